// The rate block's initial values at one point, each solved from its own
// residual: reverse constants, activities, activity factors, class rate
// constants, then the rates (and rate constants) of the reactions, from a
// copy of the species flows converted to kmol/h.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using namespace fcc::kin::rateblk;

namespace {
double g_flows[MAX_SPECIES];
}  // namespace

extern "C" void EQX_FCCRAINI(FCC_KIN_SLOT_PARAMS, const eqs_int* debug, FCC_RA_VALUES(double), double* rates,
                             double* rconst, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr) {
  blocks::read_spar();
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const Values<const double> v{FCC_RA_VALUE_NAMES};
  Point p = point(k, v, true, *luerr, *lulog, ierr);
  const fcc::i64 nl = k.header(Hdr::NCounted);
  for (fcc::i64 s = 0; s < nl && s < MAX_SPECIES; ++s) g_flows[s] = p.c * m_flow[s];

  const fcc::i64 nc = k.counts(Cnt::NClasses);
  fcc::i64 m = 0;
  for (fcc::i64 c = 1; c <= nc; ++c)
    if (k.c(c, Cls::Reversible) == 1) {
      ++m;
      lnk_cls[m - 1] = reverse_log(kr_cls + 5 * (m - 1), 1.0 / p.ts);
    }
  for (fcc::i64 r = 1; r <= k.counts(Cnt::NRevRate); ++r) lnk_ind[r - 1] = reverse_log(kr_ind + 5 * (r - 1), 1.0 / p.tv);
  const ActInputs in = act_inputs(k, v, p);
  fcc::i64 b = 0;
  for (fcc::i64 g = 1; g <= k.counts(Cnt::NActGroups); ++g) {
    acls[g - 1] = act_initial(k.g(g, Act::Method), act_par + b, in);
    b += k.g(g, Act::NParams);
  }
  for (fcc::i64 c = 1; c <= nc; ++c) af_cls[c - 1] = group_product(k, c, acls);
  for (fcc::i64 c = 1; c <= nc; ++c) {
    const double x = a_cls[c - 1] - ea_cls[c - 1] / p.ts;
    k_cls[c - 1] = af_cls[c - 1] * EQS_DEXP(&x);
  }

  fcc::i64 j = 0;
  for (fcc::i64 i = 1; i <= k.nrxn; ++i) {
    trace_reaction(*debug, *lulog, i);
    if (takes_reverse_number(k, i)) ++j;
    rate(k, i, j, p, v, g_flows, rates, rconst, nullptr);
    const fcc::i64 w7 = k.r(i, Rx::RateNo), w11 = k.r(i, Rx::ExtNo);
    if (w7 > 0) rate_var[w7 - 1] = rates[i - 1];
    if (w11 > 0) rcoef_var[w11 - 1] = rconst[i - 1];
  }
}
