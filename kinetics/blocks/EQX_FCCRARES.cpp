// The rate block's residuals at one collocation point: per reaction its rate
// row, then the class rate constants, the reverse constants of the
// reversible classes and reactions, the group activities and the class
// activity factors. The rates and rate constants stay in the two work arrays.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using namespace fcc::kin::rateblk;

extern "C" void EQX_FCCRARES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, const eqs_int* debug,
                             FCC_RA_VALUES(const double), double* rates, double* rconst, const eqs_int* luerr,
                             const eqs_int* lulog, eqs_int* ierr) {
  blocks::read_spar();
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const Values<const double> v{FCC_RA_VALUE_NAMES};
  Point p = point(k, v, false, *luerr, *lulog, ierr);
  double* out = f + *counter;
  fcc::i64 n = 0, j = 0;
  for (fcc::i64 i = 1; i <= k.nrxn; ++i) {
    trace_reaction(*debug, *lulog, i);
    if (takes_reverse_number(k, i)) ++j;
    rate(k, i, j, p, v, v.m_flow, rates, rconst, nullptr);
    const fcc::i64 w7 = k.r(i, Rx::RateNo), w11 = k.r(i, Rx::ExtNo);
    if (w7 > 0) out[n++] = rates[i - 1] - v.rate_var[w7 - 1];
    if (w11 > 0) out[n++] = rconst[i - 1] - v.rcoef_var[w11 - 1];
  }

  const fcc::i64 nc = k.counts(Cnt::NClasses);
  for (fcc::i64 c = 1; c <= nc; ++c) {
    const double x = v.a_cls[c - 1] - v.ea_cls[c - 1] / p.ts;
    out[n++] = v.k_cls[c - 1] - v.af_cls[c - 1] * EQS_DEXP(&x);
  }
  fcc::i64 m = 0;
  for (fcc::i64 c = 1; c <= nc; ++c) {
    if (k.c(c, Cls::Reversible) != 1) continue;
    ++m;
    out[n++] = v.lnk_cls[m - 1] - reverse_log(v.kr_cls + 5 * (m - 1), 1.0 / p.ts);
  }
  for (fcc::i64 r = 1; r <= k.counts(Cnt::NRevRate); ++r)
    out[n++] = v.lnk_ind[r - 1] - reverse_log(v.kr_ind + 5 * (r - 1), 1.0 / p.tv);
  const ActInputs in = act_inputs(k, v, p);
  fcc::i64 b = 0;
  for (fcc::i64 g = 1; g <= k.counts(Cnt::NActGroups); ++g) {
    out[n++] = act_residual(k.g(g, Act::Method), v.act_par + b, v.acls[g - 1], in);
    b += k.g(g, Act::NParams);
  }
  for (fcc::i64 c = 1; c <= nc; ++c) out[n++] = v.af_cls[c - 1] - group_product(k, c, v.acls);
  *counter += n;
}
