// The standpipe's console builder: the configuration-file dialogue, the
// build message file, the configuration read into the builder's own copy
// (never an instance's slot), the build arrays in the host's workspaces,
// the initialisation from other models, the start values and the model
// definition.
#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"
#include "frame/builder.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace rrsp = fcc::rrsp;

constexpr build::Family kFamily{.upper = "RRSP",
                                .banner_col = 16,
                                .banner = "=====  RRSPMAK ROUTINE  =====",
                                .message_unit = "OUT",
                                .clear_before_read_failure = true};

constexpr char kCokeNames[rrsp::kCoke][6] = {{'O', 'N', '_', 'C', 'A', 'T'}, {'C', ' ', ' ', ' ', ' ', ' '},
                                             {'H', ' ', ' ', ' ', ' ', ' '}, {'O', ' ', ' ', ' ', ' ', ' '},
                                             {'N', ' ', ' ', ' ', ' ', ' '}, {'S', ' ', ' ', ' ', ' ', ' '}};

// The builder's copy of the model data: one copy, overwritten by every build.
struct Copy {
  build::Target target;
  char title[build::kTitleLen];
  char tbox[build::kTitleLines * build::kTitleLen];
  char names[rrsp::kMaxComp][32];
  i64 iopt[rrsp::kIoptLen];
  double conv[44];
  i64 units[4];
  char repopt[8];
  i64 topt[75];
  i64 gopt[50];
  i64 nv, vnums[rrsp::kMaxComp], na, anums[rrsp::kMaxComp];
  double res10[rrsp::kReserved];
  i64 nvar, neqn, nnz, n3, n4;
  double ck[rrsp::kCkLen], famw;
  double rl[rrsp::kThermoLen], rv[rrsp::kThermoLen];
  double r3[rrsp::kThermoWork], r4[rrsp::kThermoWork], r5[rrsp::kThermoWork], r6[rrsp::kThermoWork];
  char answer;
};
Copy g;

}  // namespace

extern "C" void EQS_RRSPMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_len /*cw_len*/) {
  // Nothing of an earlier build decides this one.
  g.answer = ' ';
  i64 nerr = 0;
  const i64 ustd = EQS_INT("STD", 3);
  i64 uout = 0;
  if (!build::start(ustd, kFamily, g.target, g.tbox, uout)) return;

  nerr = 0;
  const eqs_int ncoke = rrsp::kCoke, ntopt = 75, ngopt = 50, cap = rrsp::kMaxComp;
  EQS_RRSPCFG(g.target.dir.c, g.target.name.c, g.title, &g.names[0][0], g.iopt, &ncoke, &g.na, g.anums, g.conv,
              g.units, g.repopt, g.topt, &ntopt, g.res10, &g.nv, g.vnums, g.gopt, &ngopt, &cap, &g.nvar, &g.neqn,
              &g.nnz, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, build::kTitleLen, 32, 8);
  if (nerr != 0) return build::read_failed(kFamily, g.target, ustd, uout);
  build::centre_title(g.tbox, fcc::FText(g.title, build::kTitleLen));

  g.n3 = g.nvar;
  g.n4 = g.nvar;
  build::Arrays a;
  if (!build::place(g.nvar, g.neqn, g.nnz, *lw, *liw, *lcw, rw, iw, cw, a, ustd, uout)) {
    ++nerr;
    return build::fail(kFamily, g.target, ustd, uout);
  }

  // The streams go into the lower-bound array, the other models' data from
  // the upper-bound array on.
  const i64 lrfree = build::room_from_upper(a, *lw);
  EQS_RRSPQINI(&g.nvar, a.lo, &g.answer, &g.nv, &ncoke, &g.na, g.gopt, &lrfree, lcw, liw, a.up, cw, iw, &ustd, &uout,
               &nerr, 1, 1);
  // An MSDONLY build asks nothing and has no streams to start from: its
  // values are the workspace's, as when the initialisation is declined.
  if (g.answer != 'N' && g.gopt[0] != 4) {
    if (nerr != 0) {
      ++nerr;
      return build::fail(kFamily, g.target, ustd, uout);
    }
    EQS_RRSPINI(&g.nvar, a.x, a.lo, &g.nv, &ncoke, &g.na, g.vnums, g.anums, g.iopt, g.conv, g.units, g.ck, &g.famw,
                g.res10, g.topt, g.gopt, g.rl, g.rv, g.r3, g.r4, g.r5, g.r6, &ustd, &uout, &nerr);
    if (nerr != 0) return build::fail(kFamily, g.target, ustd, uout);
  }

  EQS_RRSPBLD(g.target.dir.c, g.target.name.c, g.tbox, g.tbox, g.iopt, g.topt, &g.nv, g.vnums, &g.na, g.anums, &ncoke,
              &kCokeNames[0][0], g.units, g.gopt, &g.nvar, &g.neqn, &g.n3, &g.n4, &g.nnz, a.x, a.lo, a.up, a.b3,
              a.idx1, a.idx2, a.ia[0], a.ia[1], a.ia[2], a.ia[3], a.ia[4], &a.count, a.cols, a.rows, a.labels,
              a.names, a.enames, a.flags[0], a.flags[1], a.flags[2], a.flags[3], a.flags[4], a.flags[5], a.flags[6],
              &a.ti_n, a.ti, &a.tr_n, a.tr, &a.tc_n, a.tc, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen,
              build::kTitleLen, build::kTitleLen, 6, 1);
  build::finish(kFamily, g.target, ustd, uout, nerr);
}
