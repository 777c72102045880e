// The catalyst mixer's residuals, or its structural twin when the host flag
// "SPAR" is 1.
#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "frame/cokeprops.h"

namespace {

// The mixed stream's fields and scalars as this call found them, handed to
// the twin.
struct Copies {
  double mix[fcc::rrcm::kFields];
  double tot, dp, q;
};
// One static set, refilled by each call that passes the count check.
Copies g_copy;

}  // namespace

extern "C" void EQS_RRCMRES(const char* name, const double* x, double* f, const eqs_int* cfgrec, const double* conv,
                            const eqs_int* units, double* prop, double* famw, double* instw, const eqs_int* n,
                            const eqs_int* /*gopt*/, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr,
                            eqs_len name_len) {
  namespace rrcm = fcc::rrcm;
  // Zero inlets is accepted; a count outside the range adds 1 to NERR and leaves F unwritten.
  if (*n < 0 || *n > rrcm::kMaxInlets) {
    ++*nerr;
    return;
  }
  eqs_int o[7];
  EQS_RRCMIDX(cfgrec, n, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
  const rrcm::Layout l = rrcm::Layout::of(*n, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
  // Offsets are 1-based columns, hence the - 1: with two inlets the total coke flow is column 19*2
  // + 18 = 56, read from x[55].
  for (int k = 0; k < rrcm::kFields; ++k) g_copy.mix[k] = x[l.mixed(k) - 1];
  g_copy.tot = x[l.tot - 1];
  g_copy.dp = x[l.delta - 1];
  g_copy.q = x[l.loss - 1];
  // The copies must be filled before this branch, because the twin takes the mixed values from
  // them and not through the offsets of X.
  if (EQS_INT("SPAR", 4) == 1) {
    EQS_RRCMNS(name, f, cfgrec, conv, units, n, x, &o[0], &o[1], &o[2], g_copy.mix, &g_copy.tot, &g_copy.dp,
               &g_copy.q, instw, luerr, lulog, nerr, name_len);
    return;
  }
  // conv[11] is slot 12, the energy factor that EQS_RRCMCFG computes.
  rrcm::residuals(l, x, f, conv[11], prop,
                  [&](const double* makeup, const double& t, const double& p, const double& catd, const double& coked,
                      const double& catc, const double& cokec, double* props) {
                    // The family's reserved word goes in as the tenth argument here; the twin
                    // passes a word of its own.
                    fcc::coke_props(instw, makeup, t, p, catd, coked, catc, cokec, props, famw, nerr);
                  });
}
