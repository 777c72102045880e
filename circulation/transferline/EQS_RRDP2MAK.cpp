// The transfer line's console builder: the configuration-file dialogue, the
// build message file (the "OUT" unit), the configuration read into the
// builder's own copy (never an instance's slot), the build arrays in the
// host's workspaces, the initialisation from other models, the start values
// and the model definition.
#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_data.h"
#include "circulation/transferline/rrdp2_res.h"
#include "frame/builder.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace rrdp2 = fcc::rrdp2;

constexpr build::Family kFamily{.upper = "RRDP",
                                .banner_col = 16,
                                .banner = "=====  RRDPMAK ROUTINE  =====",
                                .clear_before_read_failure = true};

constexpr char kCokeNames[rrdp2::kCoke][6] = {{'O', 'N', '_', 'C', 'A', 'T'}, {'C', ' ', ' ', ' ', ' ', ' '},
                                              {'H', ' ', ' ', ' ', ' ', ' '}, {'O', ' ', ' ', ' ', ' ', ' '},
                                              {'N', ' ', ' ', ' ', ' ', ' '}, {'S', ' ', ' ', ' ', ' ', ' '}};

// The builder's copy of the model data and the start values' property
// scratch: one copy, overwritten by every build.
struct Copy {
  build::Target target;
  char title[build::kTitleLen];
  char tbox[build::kTitleLines * build::kTitleLen];
  char names[rrdp2::kMaxComp][32];
  i64 iopt[rrdp2::kOptWords];
  double conv[44];
  i64 units[4];
  char repopt[8];
  i64 topt[75];
  i64 gopt[50];
  i64 nv, nums[rrdp2::kMaxComp];
  double res10[10];
  i64 nvar, neqn, nnz, n3, n4;
  double ck[rrdp2::kCkWords], famw;
  double rl[rrdp2::kThermoLen], rv[rrdp2::kThermoLen];
  double r3[rrdp2::kThermoWork], r4[rrdp2::kThermoWork], r5[rrdp2::kThermoWork], r6[rrdp2::kThermoWork];
  char answer;
};
Copy g;

}  // namespace

extern "C" void EQS_RRDP2MAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                             char* cw, eqs_int* mfctx, eqs_len /*cw_len*/) {
  // Nothing of an earlier build decides this one.
  g.answer = ' ';
  i64 nerr = 0;
  const i64 ustd = EQS_INT("STD", 3);

  i64 uout = 0;
  if (!build::open_build(ustd, kFamily, g.target, uout, nerr)) return;
  build::frame_title_box(g.tbox);

  nerr = 0;
  const eqs_int ncoke = rrdp2::kCoke, ntopt = 75, ngopt = 50, cap = rrdp2::kMaxComp;
  rrdp2::builder_reading() = true;
  EQS_RRDP2CFG(g.target.dir.c, g.target.name.c, g.title, &g.names[0][0], g.iopt, &ncoke, g.conv, g.units, g.repopt,
               g.topt, &ntopt, g.res10, &g.nv, g.nums, g.gopt, &ngopt, &cap, &g.nvar, &g.neqn, &g.nnz, &ustd, &uout,
               &nerr, build::kDirLen, build::kNameLen, build::kTitleLen, 32, 8);
  rrdp2::builder_reading() = false;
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
  EQS_RRDP2QINI(&g.nvar, a.lo, &g.answer, &g.nv, &ncoke, g.gopt, &lrfree, lcw, liw, a.up, cw, iw, mfctx, &ustd, &uout,
                &nerr, 1, 1);
  // An MSDONLY build asks nothing and has no streams to start from: its
  // values are the workspace's, as when the initialisation is declined (no
  // variable data are written at that level).
  if (g.answer != 'N' && g.gopt[0] != 4) {
    if (nerr != 0) {
      ++nerr;
      return build::fail(kFamily, g.target, ustd, uout);
    }
    EQS_RRDP2INI(&g.nvar, a.x, a.lo, g.iopt, g.conv, g.units, &g.nv, &ncoke, g.ck, &g.famw, g.res10, g.topt, g.nums,
                 g.gopt, g.rl, g.rv, g.r3, g.r4, g.r5, g.r6, &lrfree, lcw, liw, a.up, cw, iw, mfctx, &ustd, &uout, &nerr,
                 1);
    if (nerr != 0) return build::fail(kFamily, g.target, ustd, uout);
  }

  EQS_RRDP2BLD(g.target.dir.c, g.target.name.c, g.tbox, g.iopt, g.topt, &g.nv, g.nums, &ncoke, &kCokeNames[0][0],
               g.units, g.gopt, &g.nvar, &g.neqn, &g.n3, &g.n4, &g.nnz, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2, a.ia[0],
               a.ia[1], a.ia[2], a.ia[3], a.ia[4], &a.count, a.cols, a.rows, a.labels, a.names, a.enames, a.flags[0],
               a.flags[1], a.flags[2], a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti, &a.tr_n, a.tr,
               &a.tc_n, a.tc, mfctx, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, build::kTitleLen, 6, 1, 1, 1,
               1, 1, 1, 1, 1, 1, 1, 1);
  build::finish(kFamily, g.target, ustd, uout, nerr);
}
