// The catalyst source's console builder: the configuration-file dialogue,
// the build message file, the configuration read into the builder's own
// copy (never an instance's slot), the build arrays in the host's
// workspaces, the initialisation from another model, the initial values and
// the model definition.
#include "frame/builder.h"
#include "frame/csrc.h"
#include "frame/csrc_res.h"

namespace {

using fcc::i64;
namespace build = fcc::build;

constexpr build::Family kFamily{"csrc", "CSRC"};
// Values of a catalyst stream.
constexpr i64 kStreamValues = 17;

// The builder's copy of the model data: one copy, overwritten by every build.
struct Copy {
  build::Target target;
  char title[build::kTitleLen];
  char tbox[build::kTitleLines * build::kTitleLen];
  i64 units[4];
  char elem[6][40];
  double reserved, temp, pres, catmass, diam, catdens, cokedens, catcp, cokecp;
  double cokecomp[5];
  double nieq, cokemass;
  char compunit[16];
  double conv[44];
  i64 gopt[50];
  char repopt[8];  // the reader fills 8 characters
  i64 nvar, neqn, nnz, n3, n4;
  double rec10[10];  // handed to the coke thermal properties, which ignore it
  char answer;
};
constinit Copy g{};

}  // namespace

extern "C" void EQS_CSRCMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_int* mfctx, eqs_len /*cw_len*/) {
  // Nothing of an earlier build decides this one.
  g.answer = ' ';
  i64 nerr = 0;
  const i64 ustd = EQS_INT("STD", 3);

  i64 uout = 0;
  if (!build::open_build(ustd, kFamily, g.target, uout, nerr)) return;
  build::frame_title_box(g.tbox);

  nerr = 0;
  EQS_CSRCCFG(g.target.dir.c, g.target.name.c, g.title, g.conv, g.units, &g.elem[0][0], &g.reserved, &g.temp,
              &g.pres, &g.catmass, &g.diam, &g.catdens, &g.cokedens, &g.catcp, &g.cokecp, g.cokecomp, &g.nieq,
              &g.cokemass, g.compunit, g.repopt, g.gopt, &g.nvar, &g.neqn, &g.nnz, &ustd, &uout, &nerr,
              build::kDirLen, build::kNameLen, build::kTitleLen, 40, 16, 8);
  if (nerr != 0) return build::read_failed(kFamily, g.target, ustd, uout);
  g.n3 = g.nvar;
  g.n4 = g.nvar;
  build::Arrays a;
  if (!build::place_titled(kFamily, g.target, g.tbox, fcc::FText(g.title, build::kTitleLen), g.nvar, g.neqn, g.nnz, *lw,
                           *liw, *lcw, rw, iw, cw, a, ustd, uout))
    return;

  // The copied stream goes into the lower-bound array, the other model's
  // data from the upper-bound array on.
  const i64 lrfree = build::room_from_upper(a, *lw);
  EQS_CSRCQINI(&g.nvar, a.lo, &g.answer, &kStreamValues, g.gopt, &lrfree, lcw, liw, a.up, cw, iw, mfctx, &ustd,
               &uout, &nerr, 1, 1);
  if (g.answer != 'N' && nerr != 0) {
    ++nerr;
    return build::fail(kFamily, g.target, ustd, uout);
  }

  EQS_CSRCINI(&g.nvar, a.x, a.lo, &g.answer, g.conv, g.units, &g.elem[0][0], &g.reserved, &g.temp, &g.pres,
              &g.catmass, &g.diam, &g.catdens, &g.cokedens, &g.catcp, &g.cokemass, &g.cokecp, g.cokecomp, &g.nieq,
              g.rec10, g.gopt, &lrfree, lcw, liw, a.up, cw, iw, mfctx, &ustd, &uout, &nerr, 1, 40, 1);
  if (nerr != 0) {
    ++nerr;
    return build::fail(kFamily, g.target, ustd, uout);
  }

  EQS_CSRCBLD(g.target.dir.c, g.target.name.c, g.tbox, g.units, &g.elem[0][0], g.compunit, g.gopt, &g.nvar, &g.neqn,
              &g.n3, &g.n4, &g.nnz, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2, a.ia[0], a.ia[1], a.ia[2], a.ia[3],
              a.ia[4], &a.count, a.cols, a.rows, a.labels, a.names, a.enames, a.flags[0], a.flags[1], a.flags[2],
              a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti, &a.tr_n, a.tr, &a.tc_n, a.tc, mfctx,
              &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, build::kTitleLen, 40, 16, 1, 1, 1, 1, 1, 1, 1, 1,
              1, 1, 1);
  build::finish(kFamily, g.target, ustd, uout, nerr);
}
