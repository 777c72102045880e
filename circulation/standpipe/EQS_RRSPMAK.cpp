// The standpipe's console builder: the configuration-file dialogue, the
// build message file, the configuration read into the builder's own copy
// (never an instance's slot), the build arrays in the host's workspaces,
// the initialisation from other models, the start values and the model
// definition.
#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"
#include "frame/builder.h"
#include "frame/gascat_build.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace rrsp = fcc::rrsp;

constexpr build::Family kFamily{.upper = "RRSP",
                                .banner_col = 16,
                                .banner = "=====  RRSPMAK ROUTINE  =====",
                                .message_unit = "OUT",
                                .clear_before_read_failure = true};

// An MSDONLY build asks nothing and has no streams to start from: its
// values are the workspace's, as when the initialisation is declined.
constexpr build::Outline kOutline{.family = kFamily, .msdonly_without_start_values = true};

// The builder's copy of the model data and the start values' property
// scratch: one copy, overwritten by every build.
struct Copy : fcc::gascat::BuildCopy<rrsp::kMaxComp> {
  i64 iopt[rrsp::kIoptLen];
  char repopt[8];
  i64 nv, vnums[rrsp::kMaxComp], na, anums[rrsp::kMaxComp];
  double res10[rrsp::kReserved];
  fcc::gascat::Scratch<rrsp::kCkLen> s;
};
constinit Copy g{};

}  // namespace

extern "C" void EQS_RRSPMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_len cw_len) {
  const eqs_int ncoke = rrsp::kCoke, ntopt = 75, ngopt = 50, cap = rrsp::kMaxComp;
  const eqs_int elemlen = static_cast<eqs_int>(cw_len);
  build::make(
      kOutline, g, lw, liw, lcw, rw, iw, cw,
      [&](build::Stage& s) {
        EQS_RRSPCFG(g.target.dir.c, g.target.name.c, g.title, &g.names[0][0], g.iopt, &ncoke, &g.na, g.anums, g.conv,
                    g.units, g.repopt, g.topt, &ntopt, g.res10, &g.nv, g.vnums, g.gopt, &ngopt, &cap, &g.nvar, &g.neqn,
                    &g.nnz, &s.ustd, &s.uout, &s.nerr, build::kDirLen, build::kNameLen, build::kTitleLen, 32, 8);
      },
      [&](build::Stage& s) {
        EQS_RRSPQINI(&g.nvar, s.a.lo, &g.answer, &g.nv, &ncoke, &g.na, g.gopt, &s.lrfree, lcw, liw, s.a.up, cw, iw,
                     &elemlen, &s.ustd, &s.uout, &s.nerr, 1, 1);
      },
      [&](build::Stage& s) {
        EQS_RRSPINI(&g.nvar, s.a.x, s.a.lo, &g.nv, &ncoke, &g.na, g.vnums, g.anums, g.iopt, g.conv, g.units, g.s.ck,
                    &g.s.famw, g.res10, g.topt, g.gopt, g.s.rl, g.s.rv, g.s.r3, g.s.r4, g.s.r5, g.s.r6, &s.ustd,
                    &s.uout, &s.nerr);
      },
      [&](build::Stage& s) {
        build::Arrays& a = s.a;
        EQS_RRSPBLD(g.target.dir.c, g.target.name.c, g.tbox, g.tbox, g.iopt, g.topt, &g.nv, g.vnums, &g.na, g.anums,
                    &ncoke, &fcc::gascat::kCokeNamesUpper[0][0], g.units, g.gopt, &g.nvar, &g.neqn, &g.n3, &g.n4,
                    &g.nnz, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2, a.ia[0], a.ia[1], a.ia[2], a.ia[3], a.ia[4],
                    &a.count, a.cols, a.rows, a.labels, a.names, a.enames, a.flags[0], a.flags[1], a.flags[2],
                    a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti, &a.tr_n, a.tr, &a.tc_n, a.tc,
                    &elemlen, &s.ustd, &s.uout, &s.nerr, build::kDirLen, build::kNameLen, build::kTitleLen,
                    build::kTitleLen, 6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
      });
}
