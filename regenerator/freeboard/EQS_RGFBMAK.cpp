// The freeboard's console builder: the configuration-file dialogue, the
// build message file, the configuration read into the builder's own copy
// (never the simulation's instance), the closed-form counts, the builder's
// own checks of the host's workspaces and their partition, the
// initialisation from other models' streams, the initial values and the
// model description with its files.
#include "frame/builder.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"

namespace {

using fcc::i64;
using namespace fcc::rgfb;
namespace build = fcc::build;

constexpr build::Family kBuilder{.upper = "RGFB",
                                .banner_col = 16,
                                .one_hand_over = false,
                                .banner = "=====  RGFBMAK ROUTINE  =====",
                                .banner_gap = 2};

// The builder's copy of the model data: one copy, overwritten by every build.
struct Copy {
  build::Target target;
  char title[kTitleLen];
  char tbox[build::kTitleLines * build::kTitleLen], tbox2[build::kTitleLines * build::kTitleLen];
  i64 iopt[kOptWords], kin[kKinWords], units[4], topt[kThermoWords], gopt[kGeneralWords];
  double conv[kConvSlots];
  i64 nc, nums[kMaxComp], abbrlen[kMaxComp], trace;
  char abbr[kMaxComp][kCompLen], names[kMaxComp][kCompLen];
  double mw[kMaxComp];
  Splines spl;
  i64 npv, nlump, ne1only, neevery, nelater, ne1, nepoint, nvar, neqn, nnz;
  char answer;
};
constinit Copy g{};

constexpr i64 kLevelNone = 191, kLevelCount = 192;

void size_lines(i64 unit, i64 minlw, i64 minliw, i64 mincw, i64 lw, i64 liw, i64 lcw) {
  fcc::Line a, b;
  a.add(" ").add("MINLW, MINLIW, MINCW = ").list_int(minlw).list_int(minliw).list_int(mincw);
  b.add(" ").add("LW, LIW, LCW = ").list_int(lw).list_int(liw).list_int(lcw);
  fcc::write_line(unit, a);
  fcc::write_line(unit, b);
}

fcc::Box size_box() {
  fcc::Box b = fcc::Box::error();
  b.text("  Error due to insufficient sizes for the problem.");
  b.empty();
  b.text("  Action : Increase parameters NMAX and NZMAX in ");
  b.text("           EQSSIZ. ");
  return b;
}

void size_failure(i64 ustd, i64 uout, i64 minlw, i64 minliw, i64 mincw, i64 lw, i64 liw, i64 lcw, i64& nerr) {
  size_lines(ustd, minlw, minliw, mincw, lw, liw, lcw);
  ++nerr;
  size_box().write2(ustd, uout);
  EQS_PAUSE();
}

}  // namespace

extern "C" void EQS_RGFBMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_int* hostarg, eqs_len /*cw_len*/) {
  EQS_INIT(lw, liw, lcw, rw);
  g.answer = ' ';  // nothing of an earlier build decides this one
  i64 nerr = 0;
  const i64 ustd = EQS_INT("STD", 3);

  i64 uout = 0;
  if (!build::open_build(ustd, kBuilder, g.target, uout, nerr)) return;
  build::frame_title_box(g.tbox);

  nerr = 0;
  const eqs_int cap = kMaxComp, splimit = kMaxSplines;
  EQS_RGFBCFG(g.target.dir.c, g.target.name.c, g.title, &cap, g.iopt, g.kin, g.conv, g.units, g.topt, g.gopt, &g.nc,
              g.nums, &g.abbr[0][0], g.abbrlen, &g.names[0][0], g.mw, &g.trace, &splimit, &g.spl.nspl, g.spl.orders,
              g.spl.breaks, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, build::kTitleLen, kCompLen,
              kCompLen);
  if (nerr != 0) return build::read_failed(kBuilder, g.target, ustd, uout);
  // Values in the host's current units, mass flows in the MASS FLOW UNITS:
  // the streams of other models are taken so.
  const build::BuildUnits held(g.units[0]);
  if (g.iopt[oBuildLevel - 1] == kLevelNone) return;

  EQS_RGFBNMNZ(g.target.name.c, &g.spl.nspl, g.spl.orders, &g.trace, &g.nc, &uout, &g.npv, &g.nlump, &g.ne1only,
               &g.neevery, &g.nelater, &g.ne1, &g.nepoint, &g.nvar, &g.neqn, &g.nnz, build::kNameLen);
  if (g.iopt[oBuildLevel - 1] == kLevelCount) return;
  build::centre_title(g.tbox, fcc::FText(g.title, kTitleLen));
  for (std::size_t k = 0; k < sizeof g.tbox; ++k) g.tbox2[k] = g.tbox[k];
  g.tbox2[2 * build::kTitleLen + 78] = ' ';  // column 79 of line 3

  // The workspaces: the build arrays first, then what the structure writer
  // needs of the integer workspace.
  const i64 nv = g.nvar, ne = g.neqn, nz = g.nnz;
  const i64 minlw = 4 * nv + 1, mincw = 142 * nv + 1;
  i64 minliw = 3 * nv - ne + 1;
  if (*lw < minlw || *liw < minliw || *lcw < mincw)
    return size_failure(ustd, uout, minlw, minliw, mincw, *lw, *liw, *lcw, nerr);
  const i64 kwork = ne > 6 * nv ? ne : 6 * nv;
  minliw = kwork + 5 * nv + 3 * nz + 3004;
  if (*liw < minliw) return size_failure(ustd, uout, minlw, minliw, mincw, *lw, *liw, *lcw, nerr);

  // The partition: initial values, the copied streams, the other model's
  // data; the integer arrays of the description and the structure writer;
  // labels, names, equation names and the seven flag columns.
  double* x = rw;
  double* buf = rw + nv;
  double* rest = rw + 2 * nv;
  const i64 lwrest = *lw - 2 * nv;
  const i64 j = 3 * nv - ne + 1, d = nv + ne + j + 3;
  eqs_int* idx1 = iw;
  eqs_int* idx2 = iw + nv;
  eqs_int* list3 = iw + 2 * nv;
  eqs_int* rowptr = iw + (j - 1);
  eqs_int* ia12 = iw + (ne + j);
  eqs_int* ia13 = iw + (d - 1);
  eqs_int* ia14 = iw + (d + nv - 1);
  eqs_int* cols = iw + (kwork + d + nv - 1);
  eqs_int* cols2 = iw + (kwork + d + nv + nz + 1000 - 1);
  eqs_int* rows = iw + (kwork + d + nv + 2 * nz + 2000 - 1);
  char* labels = cw;
  char* vnames = cw + 30 * nv;
  char* enames = cw + 95 * nv;
  char* flags[7];
  for (int k = 0; k < 7; ++k) flags[k] = cw + (135 + k) * nv;

  EQS_RGFBQINI(&g.nvar, buf, &g.answer, &g.nc, g.gopt, &lwrest, lcw, liw, rest, cw, iw, hostarg, &ustd, &uout, &nerr,
               1, 1);
  if (g.answer != 'N') {
    if (nerr != 0) {
      ++nerr;
      return build::fail(kBuilder, g.target, ustd, uout);
    }
    EQS_RGFBINI(&g.nvar, x, buf, &g.nc, g.nums, g.mw, g.iopt, g.kin, g.conv, g.units, g.topt, g.gopt, &g.trace,
                &g.npv, &g.nlump, &g.spl.nspl, g.spl.orders, g.spl.breaks, &nerr);
    if (nerr != 0) return build::fail(kBuilder, g.target, ustd, uout);
  }

  eqs_int k = kwork;
  EQS_RGFBBLD(g.target.dir.c, g.target.name.c, g.tbox, g.tbox2, g.iopt, g.kin, &g.abbr[0][0], &g.units[0],
              &g.names[0][0], &g.nc, g.nums, g.mw, g.topt, g.gopt, &g.trace, &g.npv, &g.nlump, &g.ne1only,
              &g.neevery, &g.nelater, &g.ne1, &g.nepoint, &splimit, &g.spl.nspl, g.spl.orders, g.spl.breaks, &g.nvar,
              &g.neqn, &g.nvar, &g.nvar, &g.nnz, x, buf, rest, rw + 3 * nv, idx1, idx2, list3, rowptr, ia12, ia13,
              ia14, &k, cols, cols2, rows, labels, vnames, enames, flags[0], flags[1], flags[2], flags[3], flags[4],
              flags[5], flags[6], hostarg, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen, build::kTitleLen,
              build::kTitleLen, kCompLen, kCompLen, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  build::finish(kBuilder, g.target, ustd, uout, nerr);
}
