#include "frame/dsp_routes.h"

#include <type_traits>

#include "host/siblings.h"

// Every routine of the table is referenced weakly: one that is not loaded
// has the address 0 and its key then reaches nothing.
using DistFn = std::remove_pointer_t<EQS_DistEntry>;

extern "C" {
fcc::FullEntry EQS_VECTOR, EQS_FBLN, EQS_CSRC, EQS_RRCS, EQS_RRCM, EQS_RXSZ, EQS_RRYL, EQS_RGCY;
fcc::TwelveEntry EQX_MAT;
fcc::ShortEntry EQX_VSRC, EQX_LMPRP, YLDPARM, EQS_HRXN, EQS_SPGRCOR, EQS_SULFCOR, EQS_SBALANCE;
DistFn EQS_RISR, EQS_RGDB, EQS_RGFB;
}

#pragma weak EQS_VECTOR
#pragma weak EQS_FBLN
#pragma weak EQS_CSRC
#pragma weak EQS_RRCS
#pragma weak EQS_RRCM
#pragma weak EQS_RXSZ
#pragma weak EQS_RRYL
#pragma weak EQS_RGCY
#pragma weak EQX_MAT
#pragma weak EQX_VSRC
#pragma weak EQX_LMPRP
#pragma weak YLDPARM
#pragma weak EQS_HRXN
#pragma weak EQS_SPGRCOR
#pragma weak EQS_SULFCOR
#pragma weak EQS_SBALANCE
#pragma weak EQS_RISR
#pragma weak EQS_RGDB
#pragma weak EQS_RGFB
#pragma weak ISOMCALC
#pragma weak LTENDC
#pragma weak NETCALC
#pragma weak OCTCALC
#pragma weak REACT_AC
#pragma weak REACT_BC
#pragma weak REACT_CC
#pragma weak TST
#pragma weak DEACTC
#pragma weak HCRLTEND

namespace fcc {
namespace {

constexpr DspRoute full(std::string_view key, FullEntry* f) { return {key, DspForm::Full, f, nullptr, nullptr, nullptr}; }
constexpr DspRoute twelve(std::string_view key, TwelveEntry* f) {
  return {key, DspForm::Twelve, nullptr, f, nullptr, nullptr};
}
constexpr DspRoute brief(std::string_view key, ShortEntry* f) {
  return {key, DspForm::Short, nullptr, nullptr, f, nullptr};
}
constexpr DspRoute dist(std::string_view key, EQS_DistEntry f) {
  return {key, DspForm::Distributed, nullptr, nullptr, nullptr, f};
}

constexpr DspRoute kRoutes[kDspRoutes] = {
    brief("EQX_VSRC", EQX_VSRC),      brief("EQX_LMPR", EQX_LMPRP),   brief("YLDPARM ", YLDPARM),
    full("EQS_VECT", EQS_VECTOR),     full("EQS_FBLN", EQS_FBLN),     dist("EQS_RISR", EQS_RISR),
    brief("EQS_HRXN", EQS_HRXN),      full("EQS_CSRC", EQS_CSRC),     full("EQS_RRCS", EQS_RRCS),
    full("EQS_RRCM", EQS_RRCM),       twelve("EQX_MAT ", EQX_MAT),    full("EQS_RXSZ", EQS_RXSZ),
    full("EQS_RRYL", EQS_RRYL),       dist("EQS_RGDB", EQS_RGDB),     dist("EQS_RGFB", EQS_RGFB),
    full("EQS_RGCY", EQS_RGCY),       brief("EQS_SPGR", EQS_SPGRCOR), brief("EQS_SULF", EQS_SULFCOR),
    brief("EQS_SBAL", EQS_SBALANCE),  brief("ISOMCALC", ISOMCALC),    brief("LTENDC", LTENDC),
    brief("NETCALC", NETCALC),        brief("OCTCALC", OCTCALC),      brief("REACT_AC", REACT_AC),
    brief("REACT_BC", REACT_BC),      brief("REACT_CC", REACT_CC),    brief("TST", TST),
    brief("DEACTC", DEACTC),          brief("HCRLTEND", HCRLTEND),
};

// Equality of two texts with the shorter padded by blanks.
bool padded_equal(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() > b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char ca = i < a.size() ? a[i] : ' ';
    const char cb = i < b.size() ? b[i] : ' ';
    if (ca != cb) return false;
  }
  return true;
}

}  // namespace

const DspRoute* dsp_routes() { return kRoutes; }

int dsp_match(const char* mdltype, std::int64_t len) {
  const std::string_view t(mdltype, len > 0 ? static_cast<std::size_t>(len) : 0);
  for (int k = 0; k < kDspRoutes; ++k)
    if (padded_equal(t, kRoutes[k].key)) return k + 1;
  return 0;
}

}  // namespace fcc
