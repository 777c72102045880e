// The rate block's Jacobian values at one collocation point, in the order
// its pattern declares them; the rates and rate constants are rewritten as
// the residuals write them.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using namespace fcc::kin::rateblk;
using fcc::i64;

namespace {

// Values of a reverse-constant row with coefficients P and u = 1/T.
i64 reverse_values(const double* p, double u, double a, double* out) {
  // The row is the variable less 0.01 * p[0] times a cubic in u. Temperature acts through u = 1/T,
  // whose slope -a * u * u cancels the minus sign in the last entry. With p = {100, 1, 300, 0, 0},
  // u = 0.001 and a = 1, out[1] is -0.013 and out[6] is 0.0003.
  out[0] = 1.0;
  out[1] = -0.01 * (p[1] + p[2] * u + p[3] * u * u + p[4] * u * u * u);
  out[2] = -0.01 * p[0];
  out[3] = -0.01 * p[0] * u;
  out[4] = -0.01 * p[0] * u * u;
  out[5] = -0.01 * p[0] * u * u * u;
  out[6] = 0.01 * p[0] * (p[2] + 2.0 * p[3] * u + 3.0 * p[4] * u * u) * a * u * u;
  return 7;
}

}  // namespace

// Follows EQX_FCCRAAS row by row, with the same running numbers j, m and b. The rate routine also
// runs for reactions without a row, since it refreshes rates and rconst; it then gets a null place
// for the partials.
extern "C" void EQX_FCCRAJAC(eqs_int* eqn, double* a, const void* /*weights*/, eqs_int* nz_tot, FCC_KIN_SLOT_PARAMS,
                             const eqs_int* debug, FCC_RA_VALUES(const double), double* rates, double* rconst,
                             const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const Values<const double> v{FCC_RA_VALUE_NAMES};
  Point p = point(k, v, true, *luerr, *lulog, ierr);
  double* out = a + *nz_tot;
  i64 n = 0, rows = 0, j = 0;
  for (i64 i = 1; i <= k.nrxn; ++i) {
    trace_reaction(*debug, *lulog, i);
    if (takes_reverse_number(k, i)) ++j;
    const bool row = k.r(i, Rx::RateNo) > 0;
    rate(k, i, j, p, v, v.m_flow, rates, rconst, row ? out + n + 1 : nullptr);
    if (!row) continue;
    // The rate residual is the rate less its variable, so this entry is -1 where the class rows
    // below lead with 1. The partials already stand behind it, from out + n + 1.
    out[n] = -1.0;
    n += rate_row_entries(k, i);
    ++rows;
  }

  const i64 nc = k.counts(Cnt::NClasses);
  for (i64 c = 1; c <= nc; ++c) {
    const double x = v.a_cls[c - 1] - v.ea_cls[c - 1] / p.ts;
    double y = 0.0, dy = 0.0;
    EQS_DEXPDX(&x, &y, &dy);
    const double af = v.af_cls[c - 1];
    out[n++] = 1.0;
    out[n++] = -y;
    out[n++] = -af * dy;
    out[n++] = af * dy / p.ts;
    // The exponent rises by ea / (ts * ts) per degree of ts, and p.a carries that over to the
    // temperature variable's own scale.
    out[n++] = -af * dy * v.ea_cls[c - 1] * p.a / (p.ts * p.ts);
    ++rows;
  }
  i64 m = 0;
  for (i64 c = 1; c <= nc; ++c)
    if (k.c(c, Cls::Reversible) == 1) {
      ++m;
      n += reverse_values(v.kr_cls + 5 * (m - 1), 1.0 / p.ts, p.a, out + n);
      ++rows;
    }
  for (i64 r = 1; r <= k.counts(Cnt::NRevRate); ++r) {
    n += reverse_values(v.kr_ind + 5 * (r - 1), 1.0 / p.tv, p.a, out + n);
    ++rows;
  }
  const ActInputs in = act_inputs(k, v, p);
  i64 b = 0;
  for (i64 g = 1; g <= k.counts(Cnt::NActGroups); ++g) {
    n += act_jacobian(k.g(g, Act::Method), v.act_par + b, v.acls[g - 1], in, out + n);
    b += k.g(g, Act::NParams);
    ++rows;
  }
  for (i64 c = 1; c <= nc; ++c) {
    out[n++] = 1.0;
    const i64 rr = k.c(c, Cls::RecordNo);
    const i64 first = k.cg_start[rr - 1], end = k.cg_start[rr];
    double whole = 1.0;
    for (i64 e = first; e < end; ++e) whole *= v.acls[k.cg_list[e - 1] - 1];
    for (i64 e = first; e < end; ++e) {
      const double own = v.acls[k.cg_list[e - 1] - 1];
      // A zero activity cannot be divided out, so its partial is the product of the others. For
      // 0.5, 0 and 0.8 the middle entry is -0.4 and the other two are zero.
      if (own != 0.0) {
        out[n++] = -whole / own;
        continue;
      }
      double others = 1.0;
      for (i64 o = first; o < end; ++o)
        if (o != e) others *= v.acls[k.cg_list[o - 1] - 1];
      out[n++] = -others;
    }
    ++rows;
  }
  *eqn += rows;
  *nz_tot += n;
}
