// The kinetic parameter block's initial values, after the coefficient
// refreshes: the structural factors, the base activities of the groups
// computed from the catalyst properties, the reference rate constants. The
// extended-reaction and inlet-coke variables are left as they are.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

// Fills the starting values through x, an alias of kin_par, in steps that build on one another:
// refresh, structural factors, group activities, then class rate constants.
extern "C" void EQX_FCCININI(FCC_KIN_SLOT_PARAMS, const double* /*coke_aw*/, const double* /*factors*/,
                             FCC_IN_VALUES(double), const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr) {
  blocks::read_spar();
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  using kinpar::at;
  kinpar::refresh(k, *amw_coke, kin_par + at(k, Cnt::OffSelParams), false);
  double* x = kin_par;
  (void)mass_coke_in, (void)moles_coke_in, (void)mol_coke_in;  // the inlet coke is not written here

  auto structural = [&](i64 c, i64 form, i64 term_pos, i64 param_pos) {
    const i64 t0 = at(k, Cnt::OffStrTerms) + term_pos - 1;
    const double* coef = x + at(k, Cnt::OffStrParams) + param_pos - 1;
    const i64 first = k.c(c, Cls::AnalogyMin);
    double ref = 0.0;
    // When str_factor returns false the stored word stays, and the ratios below divide by that
    // word. With AnalogyMin 5 and AnalogyMax 3, the words after t0 belong to 5, 6 and 7.
    if (kinpar::str_factor(form, true, first, k.c(c, Cls::BaseCN), coef, ref)) x[t0] = ref;
    for (i64 j = 0; j < k.c(c, Cls::AnalogyMax); ++j) {
      double f = 0.0;
      if (kinpar::str_factor(form, false, first, first + j, coef, f)) x[t0 + 1 + j] = f / x[t0];
    }
  };
  for (i64 c = 1; c <= k.counts(Cnt::NClasses); ++c) {
    structural(c, k.c(c, Cls::FwdStrForm), k.c(c, Cls::FwdTermPos), k.c(c, Cls::FwdParamPos));
    if (k.c(c, Cls::Reversible) == 1)
      structural(c, k.c(c, Cls::RevStrForm), k.c(c, Cls::RevTermPos), k.c(c, Cls::RevParamPos));
  }

  const kinpar::GroupIds ids = kinpar::locate_groups(k);
  const i64 pa = at(k, Cnt::OffActParams), kc = at(k, Cnt::OffCatParams);
  auto cat = [&](i64 q) { return x[kc + q - 1]; };
  i64 b = 0;
  for (i64 g = 1; g <= k.counts(Cnt::NActGroups); ++g) {
    double* p = x + pa + b;
    // Advanced before the continue, so skipped groups still take up their parameters.
    b += k.g(g, Act::NParams);
    if (k.g(g, Act::Method) != kMethodFromCatalyst) continue;
    const double f = 0.01 * cat(6);
    // Groups run in stored order: 7 reads 5, 6 reads 7, and 4 reads both 7 and 6, so each sees a
    // new value only if its source is stored earlier. For group 4, cat(6) = 20 mixes 0.8 of group
    // 7 with 0.2 of group 6.
    switch (k.g(g, Act::Id)) {
      case 5:
        p[0] = p[1] + cat(2) * p[2] + cat(3) * p[3] + cat(4) * p[4] + cat(5) * p[5];
        break;
      case 7:
        p[0] = p[1] * x[pa + ids.param_of(5)];
        break;
      case 6:
        p[0] = p[1] * x[pa + ids.param_of(7)];
        break;
      case 4:
        p[0] = (1.0 - f) * x[pa + ids.param_of(7)] + f * x[pa + ids.param_of(6)];
        break;
      case 23:
        p[0] = 1.0 - 0.01 * cat(7);
        break;
      case 24:
        p[0] = 0.01 * cat(7);
        break;
      default:
        break;
    }
  }

  double a = 1.0, off = 0.0;
  kinpar::temperature_factor(a, off, *luerr, *lulog, ierr);
  const i64 tref = at(k, Cnt::OffRefRate);
  const double t = a * x[tref] + off;
  for (i64 c = 1; c <= k.counts(Cnt::NClasses); ++c) {
    // Arrhenius form with the pre-exponential term already a logarithm. x[tref] holds the
    // temperature, so the constants start one word later.
    const double arg = x[at(k, Cnt::OffAClass) + c - 1] - x[at(k, Cnt::OffEaClass) + c - 1] / t;
    x[tref + c] = EQS_DEXP(&arg);
  }
}
