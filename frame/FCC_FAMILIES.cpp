// The library's family table: one row a family, the one list of them. The
// dispatcher routes a model type by its row's key, the build command lists
// and calls the rows' builders in their forms, the runner explains a failed
// set-up by a row's configuration reader and instance limit, and fccfixed
// writes the blocks of the rows that have a layout. A family is added by
// its row here.
//
// Rows are in the order the tools list them: the families with a console
// builder, then the blocks the host describes, then the routines of the
// sibling libraries the dispatcher reaches (the host's stand-ins). Every
// entry routine is referenced weakly: one that is not loaded has the address
// 0, and its key then reaches nothing. The table is a constant expression:
// loading the library runs nothing of it.
#include <algorithm>
#include <cstdint>

#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_data.h"
#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_data.h"
#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_data.h"
#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_data.h"
#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_data.h"
#include "feed/fbln.h"
#include "feed/fbln_data.h"
#include "frame/csrc.h"
#include "frame/csrc_data.h"
#include "frame/families.h"
#include "frame/registry.h"
#include "host/siblings/siblings.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_data.h"
#include "reactor/yield/rryl.h"
#include "reactor/yield/rryl_data.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_data.h"
#include "regenerator/densebed/rgdb.h"
#include "regenerator/densebed/rgdb_data.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"
#include "riser/riser.h"
#include "utility/corr/corr.h"
#include "utility/effl/effl.h"
#include "utility/lmprp/lmprp.h"
#include "utility/mat/mat.h"
#include "utility/vector/vector.h"
#include "utility/vector/vector_data.h"
#include "utility/vsrc/vsrc.h"

#pragma weak EQS_CSRC
#pragma weak EQS_RISR
#pragma weak EQS_FBLN
#pragma weak EQS_RGDB
#pragma weak EQS_RGFB
#pragma weak EQS_RXSZ
#pragma weak EQS_RGCY
#pragma weak EQS_RRDP2
#pragma weak EQS_RRSP
#pragma weak EQS_RRCM
#pragma weak EQS_RRCS
#pragma weak EQS_RRSV
#pragma weak EQS_RRYL
#pragma weak EQS_VECTOR
#pragma weak EQX_VSRC
#pragma weak EQX_MAT
#pragma weak EQX_EFFLCALC
#pragma weak EQX_LMPRP
#pragma weak EQS_HRXN
#pragma weak EQS_RONCOR
#pragma weak EQS_SPGRCOR
#pragma weak EQS_SULFCOR
#pragma weak EQS_SBALANCE
#pragma weak YLDPARM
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

// The instances a family's registry holds: its MAX_MODELS, as the
// registry bounds it.
constexpr std::int64_t held(const FamilyId& f) { return std::min(f.max_models, Registry::kCap); }

// A row of each entry form; the builder, reader, limit and layout are the
// row's own fields.
struct Row {
  const char* key;
  const char* routine;
  const char* description;
  const char* builder = "";
  std::int32_t builder_form = FCC_BUILDER_NONE;
  const char* reader = "";
  std::int64_t max_models = 0;
  const FccFixedLayout* layout = nullptr;
  const char* judged = "";
  const FccPrescribed* prescribed = nullptr;
};
constexpr FccFamily full(const Row& r, FccFullEntry* e) {
  return {r.key, r.routine, FCC_FORM_FULL, {.full = e}, r.builder, r.builder_form, r.description, r.reader,
          r.max_models, r.layout, r.judged, r.prescribed};
}
constexpr FccFamily twelve(const Row& r, FccTwelveEntry* e) {
  return {r.key, r.routine, FCC_FORM_TWELVE, {.twelve = e}, r.builder, r.builder_form, r.description, r.reader,
          r.max_models, r.layout, r.judged, r.prescribed};
}
constexpr FccFamily brief(const Row& r, FccShortEntry* e) {
  return {r.key, r.routine, FCC_FORM_SHORT, {.brief = e}, r.builder, r.builder_form, r.description, r.reader,
          r.max_models, r.layout, r.judged, r.prescribed};
}
constexpr FccFamily dist(const Row& r, EQS_DistEntry e) {
  return {r.key, r.routine, FCC_FORM_DISTRIBUTED, {.dist = e}, r.builder, r.builder_form, r.description, r.reader,
          r.max_models, r.layout, r.judged, r.prescribed};
}
constexpr const char* kSibling = "a sibling library's routine (the host's stand-in)";
// The regenerator's gas profiles hold only what a stream can (the
// collocation may undershoot where the oxygen runs out, and a negative
// oxygen burns backwards); a standpipe below its minimum-fluidisation
// voidage is packed, a state its model does not describe. A stream that
// enters at a port with no drop of its own enters at or above the block's
// pressure where it comes in (else it flows uphill): the dense bed's lift
// gas with the spent catalyst, its cyclone return and reflux at the bed's
// top, the freeboard's entrained catalyst at its foot, the stripper's
// carried effluent with the catalyst at its top. A cyclone's dipleg holds
// a head of catalyst, from 0 up (below 0 the catalyst is pushed up it).
// Voidages are fractions of a volume, from 0 to 1, whose labels name no
// share word ("VOID_FRAC_IN", "Avg_Void_Frac"): a value outside is no state
// of the plant.
constexpr const char* kBed =
    "PROFILES SPENT_VAP_PRES>=PRES_SPENT_CAT_IN CYCL_SOLID_PRES>=BED_PRESSURE_TOP "
    "REFLUX_SOLID_PRES>=BED_PRESSURE_TOP 0<=EM_VOID_REGEN_CAT<=1 0<=BED_VOID_REGEN_CAT<=1";
constexpr const char* kBoard = "PROFILES ENTRAIN_SOLID_PRES>=INTERFACE_PRES";
constexpr const char* kStripper = "RXEFFL_PRES>=INLET_SOLID_PRES 0<=AVG_VOID_FRAC<=1";
constexpr const char* kDipleg = "CYCL_DELTA_P_DIPLEG>=0";
constexpr const char* kFluidised = "VOID_FRAC_IN>=VOID_MFL VOID_FRAC_OUT>=VOID_MFL"
                                   " 0<=VOID_FRAC_IN<=1 0<=VOID_FRAC_OUT<=1 0<=VOID_FRAC_MEAN<=1 0<=VOID_MFL<=1";
constexpr const char* kLineVoids = "0<=VOID_FRAC_IN<=1 0<=VOID_FRAC_OUT<=1 0<=VOID_FRAC_MEAN<=1";
// The regenerator's kinetic power laws of the oxygen partial pressure
// (EQX_KINPOW): inside the band of 1e-4 kPa the rate's derivative by its
// exponent is Y ln 1e-4 for an exponent below 1, not the bridge's own, and
// at an exponent of 1 the power's own Y ln|X|, where the bridge below 1
// makes the law's derivative jump.
constexpr const char* kBelowBand = "prescribed by the model below its band";
constexpr double kPowerBand = 1.0e-4;  // kPa
constexpr FccPrescribed power(const char* rate, const char* exponent, const char* pressure) {
  return {FCC_PRESCRIBED_POWER_BAND, rate, exponent, pressure, "KPA", kPowerBand, kBelowBand};
}
constexpr FccPrescribed kDenseBedPowers[] = {
    power("Rate_COKE_Burn_Intr", "COKECBURN_O2_POW", "PARTIAL_PRES_O2"),
    power("Rate_COKECO_Het_Burn", "COKECO_HET_O2_POW", "PARTIAL_PRES_O2"),
    power("Rate_COKECO_Hom_Burn", "COKECO_HOMO_O2_POW", "PARTIAL_PRES_O2"),
    power("Rate_C_Burn_Intr", "CBURN_O2_POW", "PARTIAL_PRES_O2"),
    power("Rate_CO_Het_Burn", "CO_HET_O2_POW", "PARTIAL_PRES_O2"),
    power("Rate_CO_Hom_Burn", "CO_HOMO_O2_POW", "PARTIAL_PRES_O2"),
    power("Rate_H_Burn_Intr", "HBURN_O2_POW", "PARTIAL_PRES_O2"),
    {},
};
constexpr FccPrescribed kFreeboardPowers[] = {
    power("Rate_C_Burn_Intr", "CBURN_O2_POW", "PART_PRES_O2"),
    power("Rate_CO_Het_Burn", "CO_HET_O2_POW", "PART_PRES_O2"),
    power("Rate_CO_Hom_Burn", "CO_HOMO_O2_POW", "PART_PRES_O2"),
    {},
};
constexpr std::int32_t kHostWord = FCC_BUILDER_HOST_WORD, kSix = FCC_BUILDER_SIX;

constexpr FccFamily kFamilies[] = {
    full({"EQS_CSRC", "EQS_CSRC", "catalyst source", "EQS_CSRCMAK", kHostWord, "EQS_CSRCCFG", held(csrc::kFamily)},
         EQS_CSRC),
    dist({"EQS_RISR", "EQS_RISR", "riser", "EQS_RISRMAK", kHostWord, "EQX_RISRCFG", held(risr::kFamily)}, EQS_RISR),
    full({"EQS_FBLN", "EQS_FBLN", "feed blender", "EQS_FBLNMAK", kHostWord, "EQS_FBLNCFG", held(fbln::kFamily)},
         EQS_FBLN),
    dist({"EQS_RGDB", "EQS_RGDB", "regenerator dense bed", "EQS_RGDBMAK", kHostWord, "EQS_RGDBCFG",
          held(rgdb::kFamily), nullptr, kBed, kDenseBedPowers},
         EQS_RGDB),
    dist({"EQS_RGFB", "EQS_RGFB", "regenerator freeboard", "EQS_RGFBMAK", kHostWord, "EQS_RGFBCFG",
          held(rgfb::kFamily), nullptr, kBoard, kFreeboardPowers},
         EQS_RGFB),
    full({"EQS_RXSZ", "EQS_RXSZ", "stripping zone", "EQS_RXSZMAK", kHostWord, "EQS_RXSZCFG", held(rxsz::kFamily),
          nullptr, kStripper},
         EQS_RXSZ),
    full({"EQS_RGCY", "EQS_RGCY", "cyclones", "EQS_RGCYMAK", kSix, "EQS_RGCYCFG", held(rgcy::kFamily), nullptr,
          kDipleg},
         EQS_RGCY),
    full({"", "EQS_RRDP2", "transfer line", "EQS_RRDP2MAK", kHostWord, "EQS_RRDP2CFG", held(rrdp2::kFamily),
          nullptr, kLineVoids},
         EQS_RRDP2),
    full({"", "EQS_RRSP", "standpipe", "EQS_RRSPMAK", kSix, "EQS_RRSPCFG", held(rrsp::kFamily), nullptr,
          kFluidised},
         EQS_RRSP),
    full({"EQS_RRCM", "EQS_RRCM", "catalyst mixer", "EQS_RRCMMAK", kSix, "EQS_RRCMCFG", held(rrcm::kFamily)},
         EQS_RRCM),
    full({"EQS_RRCS", "EQS_RRCS", "catalyst splitter", "EQS_RRCSMAK", kSix, "EQS_RRCSCFG", held(rrcs::kFamily)},
         EQS_RRCS),
    full({"", "EQS_RRSV", "slide valve", "EQS_RRSVMAK", kSix, "EQS_RRSVCFG", held(rrsv::kFamily), nullptr,
          "0<=VOID_FRACT_IN<=1"},
         EQS_RRSV),
    full({"EQS_RRYL", "EQS_RRYL", "yield report", "EQS_RRYLMAK", kSix, "EQS_RRYLCFG", held(rryl::kFamily)},
         EQS_RRYL),
    full({"EQS_VECT", "EQS_VECTOR", "vector math", "EQX_VECTMAK", kHostWord, "EQX_VECTCFG", held(vect::kFamily)},
         EQS_VECTOR),
    brief({"EQX_VSRC", "EQX_VSRC", "value source", "EQX_VSRCMAK", kHostWord, "EQX_VSRCCFG", held(vsrc::kFamily)},
          EQX_VSRC),
    twelve({"EQX_MAT", "EQX_MAT", "equilibrium catalyst balance", "", FCC_BUILDER_NONE, "", held(mat::kFamily),
            &mat::kLayout},
           EQX_MAT),
    brief({"", "EQX_EFFLCALC", "reactor effluent", "", FCC_BUILDER_NONE, "", 0, &effl::kLayout}, EQX_EFFLCALC),
    brief({"EQX_LMPR", "EQX_LMPRP", "kinetic lump properties", "", FCC_BUILDER_NONE, "", 0, &lmprp::kLayout}, EQX_LMPRP),
    brief({"EQS_HRXN", "EQS_HRXN", "heat of reaction", "", FCC_BUILDER_NONE, "", 0, &corr::kHrxnLayout}, EQS_HRXN),
    brief({"", "EQS_RONCOR", "octane corrections", "", FCC_BUILDER_NONE, "", 0, &corr::kRoncorLayout}, EQS_RONCOR),
    brief({"EQS_SPGR", "EQS_SPGRCOR", "gravity corrections", "", FCC_BUILDER_NONE, "", 0, &corr::kSpgrcorLayout}, EQS_SPGRCOR),
    brief({"EQS_SULF", "EQS_SULFCOR", "sulfur correlations", "", FCC_BUILDER_NONE, "", 0, &corr::kSulfcorLayout}, EQS_SULFCOR),
    brief({"EQS_SBAL", "EQS_SBALANCE", "sulfur balance", "", FCC_BUILDER_NONE, "", 0, &corr::kSbalanceLayout}, EQS_SBALANCE),
    brief({"YLDPARM", "YLDPARM", "yield parameters", "", FCC_BUILDER_NONE, "", 0, &corr::kYldparmLayout}, YLDPARM),
    brief({"ISOMCALC", "ISOMCALC", kSibling}, ISOMCALC),
    brief({"LTENDC", "LTENDC", kSibling}, LTENDC),
    brief({"NETCALC", "NETCALC", kSibling}, NETCALC),
    brief({"OCTCALC", "OCTCALC", kSibling}, OCTCALC),
    brief({"REACT_AC", "REACT_AC", kSibling}, REACT_AC),
    brief({"REACT_BC", "REACT_BC", kSibling}, REACT_BC),
    brief({"REACT_CC", "REACT_CC", kSibling}, REACT_CC),
    brief({"TST", "TST", kSibling}, TST),
    brief({"DEACTC", "DEACTC", kSibling}, DEACTC),
    brief({"HCRLTEND", "HCRLTEND", kSibling}, HCRLTEND),
};
constexpr std::int64_t kCount = sizeof kFamilies / sizeof kFamilies[0];

}  // namespace

std::span<const FccFamily> families() { return {kFamilies, static_cast<std::size_t>(kCount)}; }

}  // namespace fcc

extern "C" const FccFamily* FCC_FAMILIES(int64_t* count, int64_t* row_bytes) {
  *count = fcc::kCount;
  *row_bytes = static_cast<int64_t>(sizeof(FccFamily));
  return fcc::kFamilies;
}
