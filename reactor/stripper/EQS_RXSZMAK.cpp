// The stripping zone's console builder: the configuration-file dialogue,
// the build message file, the configuration read into the builder's own
// copy (never an instance's slot), the build arrays in the host's
// workspaces, the initialisation from another model, the initial values and
// the model definition. No build level is tested here.
#include "frame/builder.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_data.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
using fcc::rxsz::kCompLen;
using fcc::rxsz::kMaxComp;

constexpr build::Family kFamily{.lower = "RXSZ", .upper = "RXSZ", .clear_before_read_failure = true};

// The builder's copy of the model data: one copy, overwritten by every build.
struct Copy {
  build::Target target;
  char tbox[build::kTitleLines * build::kTitleLen];
  fcc::rxsz::InstanceData d;
  i64 n3, n4;
  fcc::rxsz::ThermoScratch thermo;
  char answer;
};
constinit Copy g{};

}  // namespace

extern "C" void EQS_RXSZMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_int* mfctx, eqs_len /*cw_len*/) {
  // Nothing of an earlier build decides this one.
  g.answer = ' ';
  EQS_INIT(lw, liw, lcw, rw);
  i64 nerr = 0;
  const i64 ustd = EQS_INT("STD", 3);

  i64 uout = 0;
  if (!build::start(ustd, kFamily, g.target, g.tbox, uout)) return;

  nerr = 0;
  fcc::rxsz::InstanceData& d = g.d;
  const eqs_int cap = kMaxComp;
  EQS_RXSZCFG(g.target.dir.c, g.target.name.c, d.title, &cap, d.wpos, d.conv, d.units, d.gopt, d.topt, &d.nc, d.hnum,
              &d.cname[0][0], &d.hname[0][0], d.mw, &d.chons[0][0], d.prec, &d.ns, d.shnum, &d.scname[0][0],
              &d.shname[0][0], d.smw, &d.nvar, &d.neqn, &d.nnz, &ustd, &uout, &nerr, build::kDirLen,
              build::kNameLen, build::kTitleLen, kCompLen, kCompLen, kCompLen, kCompLen);
  if (nerr != 0) return build::read_failed(kFamily, g.target, ustd, uout);
  // Values in the host's current units, mass flows in the MASS FLOW UNITS:
  // the streams of other models are taken so.
  const build::BuildUnits held(d.units[0]);
  g.n3 = d.nvar;
  g.n4 = d.nvar;
  build::Arrays a;
  if (!build::place_titled(kFamily, g.target, g.tbox, fcc::FText(d.title, build::kTitleLen), d.nvar, d.neqn, d.nnz, *lw,
                           *liw, *lcw, rw, iw, cw, a, ustd, uout))
    return;

  // The copied streams go into the lower-bound array, the other model's
  // data from the upper-bound array on.
  const i64 lwrest = build::room_from_upper(a, *lw);
  const eqs_int ncat = fcc::kCatalystFields;
  EQS_RXSZQINI(&d.nvar, a.lo, &g.answer, &ncat, &d.nc, &d.ns, d.gopt, &lwrest, lcw, liw, a.up, cw, iw, mfctx, &ustd,
               &uout, &nerr, 1, 1);
  // An MSDONLY build asks nothing and has no streams to start from: its
  // values are the workspace's, as when the initialisation is declined (no
  // variable data are written at that level).
  if (g.answer != 'N' && d.gopt[0] != 4) {
    if (nerr != 0) {
      ++nerr;
      return build::fail(kFamily, g.target, ustd, uout);
    }
    fcc::rxsz::ThermoScratch& t = g.thermo;
    EQS_RXSZINI(&d.nvar, a.x, a.lo, d.wpos, d.conv, d.units, d.rec10, d.topt, d.gopt, &d.nc, d.hnum, d.mw,
                &d.chons[0][0], d.prec, &d.ns, d.shnum, d.smw, t.rl, t.rv, t.r3, t.r4, t.r5, t.r6, &lwrest, lcw, liw,
                a.up, cw, iw, mfctx, &ustd, &uout, &nerr, 1);
    if (nerr != 0) return build::fail(kFamily, g.target, ustd, uout);
  }

  EQS_RXSZBLD(g.target.dir.c, g.target.name.c, g.tbox, d.wpos, d.units, d.gopt, &d.nc, &d.cname[0][0], d.prec, &d.ns,
              &d.scname[0][0], &d.nvar, &d.neqn, &g.n3, &g.n4, &d.nnz, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2,
              a.ia[0], a.ia[1], a.ia[2], a.ia[3], a.ia[4], &a.count, a.cols, a.rows, a.labels, a.names, a.enames,
              a.flags[0], a.flags[1], a.flags[2], a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti,
              &a.tr_n, a.tr, &a.tc_n, a.tc, mfctx, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen,
              build::kTitleLen, kCompLen, kCompLen, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  build::finish(kFamily, g.target, ustd, uout, nerr);
}
