// The dense bed's Jacobian values at one collocation point: the point's rows
// evaluated once on the sparse scalar, then one value per declared entry in
// the pattern's order (the walk of rgdb_pattern.h over a gather): explicit
// entries from the row's derivatives, the axial groups through EQS_QLVDELJC
// (factor: the derivative by the axial key; addend: by the variable at the
// point), the two void rows' profile terms through EQS_QLVINTJC, and the
// kinetics rows through EQS_RGDKINJAC. A derivative the pattern does not
// declare is not written.
#include "host/console/msgbox.h"
#include "regenerator/densebed/rgdb_ctx.h"
#include "regenerator/densebed/rgdb_data.h"
#include "regenerator/densebed/rgdb_pattern.h"

namespace {

using fcc::i64;
using fcc::SparseFwd;
using namespace fcc::rgdb;

constinit Factors g_factors{};
constexpr int kMaxRows = 2048;
constinit SparseFwd g_rows[kMaxRows];

struct Gather {
  const SparseFwd* rows;
  double* a;
  i64& written;
  i64& jcount;
  const double* dwt;
  const RowsCtx& host;  // the kinetics' arguments
  double* sc_ignored;
  int r = -1;

  void row(const RowName&) {
    ++r;
    ++jcount;
  }
  void nz(i64 col, bool, bool) { a[written++] = rows[r].deriv(col); }
  void spline(i64 col) {
    const double factor = rows[r].deriv(kAxial + col), addend = rows[r].deriv(col);
    EQS_QLVDELJC(&written, dwt, &addend, &factor, a);
  }
  void top(i64) {
    const double end = 1.0, minus = -1.0;
    EQS_QLVINTJC(&end, &minus, &written, a);
  }
  void kinetics(const KinCols&, bool) {
    const KinArgs ka = kin_args(host.g, host.in.kin, host.in.io2);
    const HostArgs& h = host.h;
    char name[32];
    for (int c = 0; c < 32; ++c) name[c] = c < h.name_len ? h.name[c] : ' ';
    i64 lu1 = h.luerr, lu2 = h.lulog;
    const double fdens = host.kf.dens, fhour = host.kf.hour;
    const double* const* q = ka.par;
    EQS_RGDKINJAC(name, &jcount, a, nullptr, &written, host.in.iopt, nullptr, host.in.kin, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr, nullptr, nullptr, ka.bub_mf, ka.bed_pres, ka.bub_mvol, ka.bed_dens,
                  ka.bed_void, ka.lnk, ka.rate, ka.netgen, ka.ratio, ka.inv, ka.coef, ka.coke_rc, ka.carbon_rc,
                  ka.hydrogen_rc, ka.pp_o2, ka.emul_temp, ka.emul_mf, ka.hc, ka.mwc, q[0], q[1], q[2], q[3], q[4], q[5],
                  q[6], q[7], q[8], q[9], q[10], q[11], q[12], q[13], q[14], &fdens, &fhour, &lu1, &lu2, h.nerr, 32);
    r += 28;
  }
};

// Where the walk stands at point CPT of a block of NPTS points.
WalkArgs walk_at(const Offsets& o, i64 cpt, i64 npts, i64 nc, const i64* iopt, const i64* kin) {
  WalkArgs w{};
  for (int g = 0; g < kPointGroups; ++g) w.pt[g] = (cpt - 1) * o.npv + o.point[g];
  for (int g = 0; g < kLumpedGroups; ++g) w.lm[g] = npts * o.npv + o.lumped[g];
  w.to_last = (npts - cpt) * o.npv;
  w.point = cpt;
  w.nc = nc;
  w.iopt = iopt;
  w.kin = kin;
  return w;
}

void overflow_box(i64 luerr, i64 lulog) {
  fcc::Box b = fcc::Box::error();
  b.text("  EQS_RGDBJAC: a row of the dense bed depends on more");
  b.line().add("  variables than its derivative holds (").I(fcc::kSparseCap, 3).add(").");
  b.write2(luerr, lulog);
}

}  // namespace

extern "C" void EQS_RGDBJAC(const char* name, eqs_int*, eqs_int* jcount, double* a, const double* dwt,
                            eqs_int* nz_tot, const eqs_int* iopt, const eqs_int* kin_index, const double* geom,
                            const eqs_int* topt, const eqs_int* ncomp, const eqs_int* comp, const double* mw,
                            const eqs_int* trace, const eqs_int* cpt, const double* zp RGDB_GROUP_PARAMS,
                            const double* conv, double* sc_xl, double* sc_rl, double* sc_rv, double* sc_r3,
                            double* sc_r4, double* sc_r5, double* sc_dx, const eqs_int* luerr, const eqs_int* lulog,
                            eqs_int* nerr, eqs_len name_len) {
  factors_lookup(g_factors, nerr);
  if (*cpt == 1 && *trace > 4) fcc::write_line(*lulog, fcc::Line(" Collocation Point = ").list_int(1));
  Groups g;
  RGDB_PACK_GROUPS(g)
  const Offsets o = layout(shape_of(iopt, *ncomp));
  const Splines& spl = family().splines;
  i64 npts = 0;
  for (i64 s = 0; s < spl.n; ++s) npts += spl.orders[s] + 1;
  FamilyWords& fw = family();
  double* sc_r6 = fw.scratch.r6;
  const HostArgs host{name,  name_len, topt,  comp,  fw.scratch.cokerec, sc_xl, sc_rl, sc_rv, sc_r3,
                      sc_r4, sc_r5,    sc_r6, *luerr, *lulog,             nerr,  trace, geom};
  const Inst in{iopt, kin_index, *ncomp, mw, conv, *cpt, *zp, iopt[12] - 1, iopt[11] - 1};

  fcc::sparse_overflow() = false;
  JacCtx c{in, g, o, npts, g_factors, host, sc_dx};
  i64 rows = 0;
  if (!point_rows(c, g_rows, rows)) return;
  if (fcc::sparse_overflow()) {
    overflow_box(*luerr, *lulog);
    *nerr += 1;
    return;
  }
  const RowsCtx kin_host{in, g, g_factors, host};
  Gather sink{g_rows, a, *nz_tot, *jcount, dwt, kin_host, nullptr};
  declare_point(sink, walk_at(o, *cpt, npts, *ncomp, iopt, kin_index));
}
