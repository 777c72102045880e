// The plant dispatcher: checks a block's pointers at set-up, presets
// IDERIV, keeps the trace settings of a pass, cuts the host's concatenated
// arrays down to the block and calls the routine its model type names, in
// that routine's calling form; distributed models go to the host's
// distributed-model driver with the storage of their block.
#include <cstring>
#include <string_view>

#include "frame/dsp_routes.h"
#include "frame/plantdsp.h"
#include "frame/qlvstore.h"
#include "host/eqs_host.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

// The distributed-model driver belongs to the host; without it a
// distributed block fails instead of the library failing to load.
#pragma weak QLVIDX
#pragma weak EQS_QLVPAR
#pragma weak EQS_QLVMSQLV

namespace {

using fcc::i64;

constexpr i64 kLwork = 500000;
double g_work[kLwork];

// Kept from the first block of a pass.
struct Trace {
  i64 level = 0, out = 0, std = 0;
};
constinit Trace g_trace{};

i64 g_nnz = 0, g_voff = 0, g_iblk = 0;

constexpr int kIndent = 15;

void consistency_box(i64 nvtot, i64 netot, i64 nv_end, i64 ne_end, i64 nmdl, std::string_view mdlname) {
  fcc::Box b(fcc::kTitleError53, fcc::kClosing53, kIndent);
  b.text("  Error detected while performing initialization.");
  b.text("  Inconsistency between total number of variables");
  b.text("  or equations and pointer data from the CXN file.");
  b.text("  was created.  This can occur if the MPD data has");
  b.text("  changed since the PLANT was built.");
  b.empty();
  b.line().add("  Number of variables  =>  MPD : ").I(nvtot, 6).add(" CXN : ").I(nv_end, 6);
  b.line().add("  Number of equations  =>  MPD : ").I(netot, 6).add(" CXN : ").I(ne_end, 6);
  b.line().add("  Number of models     =>  ").I(nmdl, 6);
  b.empty();
  b.text("  Action : Build the PLANT again or make sure MPD  ");
  b.text("  dat is compatible with the CXN data.");
  b.line().add("  The model called was : ").add(mdlname);
  // The units as they are now: the trace's may not have been read yet.
  b.write(EQS_INT("STD", 3));
  b.write(EQS_INT("OUT", 3));
}

void invalid_routine_box(std::string_view mdltype) {
  fcc::Box b(fcc::kTitleError53, fcc::kClosing53, kIndent);
  b.text("  Error detected while invoking model routines.  ");
  b.line().add("  Model routine : ").add(mdltype).add(" is invalid.");
  b.empty();
  b.text("  Action : A. Compile and link the model or plant  ");
  b.text("           B. Verify list of EQS EXTERNALs - eqs.mpd");
  b.write(EQS_INT("STD", 3));
}

void trace_lines(std::string_view mdlname, std::string_view mdltype, i64 info, i64 ideriv) {
  if (g_trace.level < 2) return;
  fcc::Line call;
  call.add("   XEQSRES: CALL Model => ").add("\"").add(mdlname).add("\"").add("     Model Type => ").add("\"")
      .add(mdltype).add("\"");
  fcc::Line modes;
  modes.add(" ").add(" INFO, IDERIV => ").list_int(info).list_int(ideriv);
  fcc::write_line(g_trace.out, call);
  fcc::write_line(g_trace.out, modes);
  if (g_trace.level >= 3) fcc::write_line(g_trace.std, call);
}

}  // namespace

extern "C" void PLANTDSP(eqs_int* nvtot, eqs_int* netot, eqs_int* nvars, eqs_int* neqns, eqs_int* ndirs,
                         eqs_int* varptr, eqs_int* eqnptr, eqs_int* nzptr, eqs_int* irow, eqs_int* jcol,
                         eqs_int* idir, double* x, double* f, double* a, eqs_int* mblk, eqs_int* nmdl,
                         const char* mdlname, const char* mdltype, eqs_int* ideriv, const char* dspopt,
                         eqs_int* info, eqs_len mdlname_len, eqs_len mdltype_len) {
  using fcc::DspForm;
  i64 lwork = kLwork;
  const i64 b = *mblk - 1;  // 0-based block index
  const std::string_view name(mdlname, mdlname_len > 0 ? static_cast<std::size_t>(mdlname_len) : 0);
  const std::string_view type(mdltype, mdltype_len > 0 ? static_cast<std::size_t>(mdltype_len) : 0);

  if (*info == 1) {
    const i64 nv_end = varptr[b + 1] - 1, ne_end = eqnptr[b + 1] - 1;
    if (*nvtot < nv_end || *netot < ne_end) {
      consistency_box(*nvtot, *netot, nv_end, ne_end, *nmdl, name);
      *info = -1;
      return;
    }
  }

  *ideriv = std::memcmp(dspopt, "NOTMSD", 6) == 0 ? -1 : 0;

  if ((*info == 1 || *info == 10) && EQS_INT("MNDX", 4) == 1) {
    g_trace.level = EQS_INT("DEQS", 4);
    g_trace.out = EQS_INT("OUT", 3);
    g_trace.std = EQS_INT("STD", 3);
  }

  trace_lines(name, type, *info, *ideriv);

  const FccFamily* row = fcc::dsp_match(mdltype, mdltype_len);
  if (row == nullptr || !fcc::dsp_present(fcc::dsp_route(*row))) {
    invalid_routine_box(type);
    *info = -1;
    return;
  }
  const fcc::DspRoute r = fcc::dsp_route(*row);

  const fcc::DspArrays h{nvars, neqns, ndirs, varptr, eqnptr, nzptr, irow, jcol, idir, x, f, a};
  if (r.form != DspForm::Distributed) {
    fcc::dsp_call(r, h, b, {&g_nnz, &g_voff, g_work, &lwork}, ideriv, info);
    return;
  }
  // Distributed: the driver calls the family's entry routine point by point.
  if (QLVIDX == nullptr || EQS_QLVPAR == nullptr || EQS_QLVMSQLV == nullptr) {
    *info = -1;
    return;
  }
  static const i64 c20 = 20, c1000 = qlv::kRealLen, c10 = qlv::kRecLen, c5 = qlv::kCap5, cwork = qlv::kWorkLen;
  g_iblk = 0;
  QLVIDX(mdlname, &g_iblk, &c20, info, mdlname_len);
  if (*info < 0) return;
  qlv::Block* blk = fcc::qlv_block(g_iblk);
  if (blk == nullptr) {
    *info = -1;
    return;
  }
  if (*info == 1) {
    EQS_QLVPAR(&c1000, &c10, &c5, info);
    if (*info < 0) return;
  }
  const fcc::DspSlices sl = fcc::dsp_slices(h, b);
  double(*s)[qlv::kScratchLen] = fcc::qlv_scratch().s;
  i64* w = blk->w1_7;
  i64* v = blk->w13_23;
  EQS_QLVMSQLV(&nvars[b], &neqns[b], sl.f, sl.x, s[0], &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &c10, &c5,
               &blk->w8_10[0], &blk->w8_10[1], &blk->w8_10[2], blk->rec11, blk->rec10a, blk->rec10b, &c1000,
               blk->ra[0], blk->ra[1], blk->ra[2], blk->ra[3], &blk->w11_12[0], &blk->w11_12[1], &cwork, &v[0], &v[1],
               &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], blk->work, s[1], s[2], s[3], s[4],
               s[5], info, sl.a, &blk->w24, ideriv, sl.jcol, sl.irow, r.entry.dist);
}
