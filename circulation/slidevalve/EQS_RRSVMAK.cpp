// The slide valve's console builder: the configuration-file dialogue, the
// build message file (the "ERR" unit), the configuration read into the
// builder's own copy (never an instance's slot), the build arrays in the
// host's workspaces, the initialisation from other models, the start values
// and the model description. Neither failure box of the configuration or
// of the description clears the screen first.
#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"
#include "frame/builder.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace rrsv = fcc::rrsv;

constexpr build::Family kFamily{.upper = "Slide Valve",
                                .banner_col = 19,
                                .banner = "=====  EQS Slide Valve Model Generation  =====",
                                .success_indent = 4,
                                .message_unit = "ERR",
                                .clear_before_build_failure = false};

constexpr char kCokeNames[rrsv::kCoke][6] = {{'O', 'n', '_', 'C', 'a', 't'}, {'C', ' ', ' ', ' ', ' ', ' '},
                                             {'H', ' ', ' ', ' ', ' ', ' '}, {'O', ' ', ' ', ' ', ' ', ' '},
                                             {'N', ' ', ' ', ' ', ' ', ' '}, {'S', ' ', ' ', ' ', ' ', ' '}};

// The builder's copy of the model data: one copy, overwritten by every build.
struct Copy {
  build::Target target;
  char title[build::kTitleLen];
  char tbox[build::kTitleLines * build::kTitleLen];
  char names[rrsv::kMaxComp][32];
  double conv[44];
  i64 units[4];
  char repopt;
  i64 topt[75];
  i64 gopt[50];
  i64 nc, nums[rrsv::kMaxComp];
  i64 nvar, neqn, nnz, n3, n4;
  char answer;
};
Copy g;

}  // namespace

extern "C" void EQS_RRSVMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_len /*cw_len*/) {
  // The answer belongs to this build.
  g.answer = ' ';
  i64 nerr = 0;
  const i64 ustd = EQS_INT("STD", 3);

  i64 uerr = 0;
  if (!build::open_build(ustd, kFamily, g.target, uerr, nerr)) return;
  build::frame_title_box(g.tbox);

  nerr = 0;
  const eqs_int m = rrsv::kCoke, ntopt = 75, ngopt = 50, cap = rrsv::kMaxComp;
  EQS_RRSVCFG(g.target.dir.c, g.target.name.c, g.title, &g.names[0][0], &m, g.conv, g.units, &g.repopt, g.topt, &ntopt,
              &g.nc, g.nums, g.gopt, &ngopt, &cap, &g.nvar, &g.neqn, &g.nnz, &ustd, &uerr, &nerr, build::kDirLen,
              build::kNameLen, build::kTitleLen, 32, 1);
  if (nerr != 0) return build::read_failed(kFamily, g.target, ustd, uerr);
  build::centre_title(g.tbox, fcc::FText(g.title, build::kTitleLen));

  g.n3 = g.nvar;
  g.n4 = g.nvar;
  build::Arrays a;
  if (!build::place(g.nvar, g.neqn, g.nnz, *lw, *liw, *lcw, rw, iw, cw, a, ustd, uerr)) {
    ++nerr;
    return build::fail(kFamily, g.target, ustd, uerr);
  }

  // The streams go into the lower-bound array, the other models' data from
  // the upper-bound array on.
  const i64 lrfree = build::room_from_upper(a, *lw);
  const eqs_int no_host_word = 0;
  EQS_RRSVQINI(&g.nvar, a.lo, &g.answer, &g.nc, &m, g.gopt, &lrfree, lcw, liw, a.up, cw, iw, &no_host_word, &ustd,
               &uerr, &nerr, 1, 1);
  if (g.answer != 'N') {
    if (nerr != 0) {
      ++nerr;
      return build::fail(kFamily, g.target, ustd, uerr);
    }
    EQS_RRSVINI(&g.nvar, a.x, a.lo, g.conv, g.units, &g.nc, &m, g.topt, g.nums, g.gopt, &lrfree, lcw, liw, a.up, cw,
                iw, &g.nnz, &ustd, &uerr, &nerr, 1);
    if (nerr != 0) return build::fail(kFamily, g.target, ustd, uerr);
  }

  EQS_RRSVBLD(g.target.dir.c, g.target.name.c, g.tbox, &g.names[0][0], &g.units[0], &g.nc, g.nums, &m,
              &kCokeNames[0][0], g.topt, g.gopt, &g.nvar, &g.neqn, &g.n3, &g.n4, &g.nnz, a.x, a.lo, a.up, a.b3, a.idx1,
              a.idx2, a.ia[0], a.ia[1], a.ia[2], a.ia[3], a.ia[4], &a.count, a.cols, a.rows, a.labels, a.names,
              a.enames, a.flags[0], a.flags[1], a.flags[2], a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n,
              a.ti, &a.tr_n, a.tr, &a.tc_n, a.tc, &no_host_word, &ustd, &uerr, &nerr, build::kDirLen, build::kNameLen,
              build::kTitleLen, 32, 6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  build::finish(kFamily, g.target, ustd, uerr, nerr);
}
