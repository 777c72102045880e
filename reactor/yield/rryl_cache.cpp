/*
 * Obtains the constants of the yield equations from the host library. reference_data makes the
 * component and unit calls in a fixed order, since later calls use the indices returned by earlier
 * ones, and the two liquid_volume overloads each make one pure-component property call. fill_plain
 * and fill_fwd wrap an overload in a lambda and hand it to the fill template, which works on a
 * temporary Cache and copies it to the caller's only after the last call succeeds.
 */
#include "reactor/yield/rryl_cache.h"

#include "host/text/fformat.h"
#include "host/math/fwd.h"
#include "host/console/msgbox.h"

namespace fcc::rryl {

// Both lines are built once before the loop, so the two units receive identical text in the same
// order.
void host_failure(std::string_view routine, std::string_view host, i64 luerr, i64 lulog) {
  Line a, b;
  a.at(2, "===== Error in ").add(routine).add(" Routine =====");
  b.at(5, "Error Returned from ").add(host).add(" Routine");
  for (i64 u : {luerr, lulog}) {
    write_line(u, a);
    write_line(u, b);
  }
}

double liquid_volume(const i64* topt, i64 num, double t, double p, double* rl, double* rv, double* r3, double* r4,
                     double* r5, double* r6, i64& st) {
  // One component with liquid fraction 1 and vapour fraction 0 makes the result that of the pure
  // member. The host takes its inputs by address, hence the named locals.
  const i64 phase = -1, n = 1;
  const double xl = 1.0, yv = 0.0;
  EQS_THERMO(topt, &phase, &n, &num, &xl, &yv, &t, &p, rl, rv, r3, r4, r5, r6, &st);
  return rl[1];
}

double liquid_volume(const FwdProps& pr, const i64* topt, i64 num, double t, double p, i64& st) {
  // Seeds of the composition, temperature and pressure: never written.
  static const double kSeedX[kMaxDirections] = {}, kSeedY[kMaxDirections] = {}, kSeedT[kMaxDirections] = {},
                      kSeedP[kMaxDirections] = {};
  // The seed arrays have kMaxDirections entries, so ld must stay equal to that size and *pr.g_p
  // must not exceed it.
  const i64 phase = -1, n = 1, ld = kMaxDirections;
  const double xl = 1.0, yv = 0.0;
  G_EQS_THERMO(pr.g_p, topt, &phase, &n, &num, &xl, kSeedX, &ld, &yv, kSeedY, &ld, &t, kSeedT, &ld, &p, kSeedP, &ld,
               pr.rl, pr.g_rl, pr.ldg_rl, pr.rv, pr.g_rv, pr.ldg_rv, pr.r3, pr.g_r3, pr.ldg_r3, pr.r4, pr.g_r4,
               pr.ldg_r4, pr.r5, pr.g_r5, pr.ldg_r5, pr.r6, &st);
  return pr.rl[1];
}

bool reference_data(Cache& c, std::string_view& host) {
  // Names the failed routine and yields false in one step. The names passed are string literals,
  // so host stays valid after the return.
  const auto fail = [&](std::string_view name) {
    host = name;
    return false;
  };
  i64 num_c = 0, num_h2 = 0, st = 0;
  // The trailing integer is the length of the text argument: 1 for "C", 2 for "H2".
  EQS_COMPLOAD("C", &num_c, &st, 1);
  if (st != 0) return fail("EQS_COMPLOAD");
  EQS_COMPLOAD("H2", &num_h2, &st, 2);
  if (st != 0) return fail("EQS_COMPLOAD");
  const i64 one = 1;
  EQS_COMPMW(&one, &num_c, &c.mw_c, &st);
  if (st != 0) return fail("EQS_COMPMW");
  EQS_COMPMW(&one, &num_h2, &c.mw_h2, &st);
  if (st != 0) return fail("EQS_COMPMW");
  char label[8];
  i64 f = 0, cur_t = 0, atm = 0, cur_p = 0;
  EQS_EUCINDEX("F", &f, &st, 1);
  if (st != 0) return fail("EQS_EUCINDEX");
  // Two text arguments need two trailing lengths, the unit type's and the label buffer's. Only the
  // returned unit index is used further on.
  EQS_EUCDEF("C", label, &cur_t, &st, 1, sizeof label);
  if (st != 0) return fail("EQS_EUCDEF");
  const double t60 = 60.0, p1 = 1.0;
  EQS_EUCX(&f, &cur_t, &t60, &c.t60, &st);
  if (st != 0) return fail("EQS_EUCX");
  EQS_EUCINDEX("ATM", &atm, &st, 3);
  if (st != 0) return fail("EQS_EUCINDEX");
  EQS_EUCDEF("PSIA", label, &cur_p, &st, 4, sizeof label);
  if (st != 0) return fail("EQS_EUCDEF");
  EQS_EUCX(&atm, &cur_p, &p1, &c.p1, &st);
  if (st != 0) return fail("EQS_EUCX");
  return true;
}

bool fill_plain(Cache& c, std::string_view routine, const i64* comp, const i64* topt, double* rl, double* rv,
                double* r3, double* r4, double* r5, double* r6, i64 luerr, i64 lulog, i64* ierr) {
  return fill(c, routine, "EQS_THERMO", comp, luerr, lulog, ierr,
              [&](i64 num, double t, double p, double& sv, i64& st) {
                sv = liquid_volume(topt, num, t, p, rl, rv, r3, r4, r5, r6, st);
              });
}

bool fill_fwd(Cache& c, const FwdProps& pr, const i64* comp, const i64* topt, i64 luerr, i64 lulog, i64* ierr) {
  return fill(c, "EQS_RRYLRES", "G_EQS_THERMO", comp, luerr, lulog, ierr,
              [&](i64 num, double t, double p, double& sv, i64& st) { sv = liquid_volume(pr, topt, num, t, p, st); });
}

}  // namespace fcc::rryl
