// The catalyst splitter's residuals, or its structural twin when the host
// flag "SPAR" is 1.
#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "frame/cokeprops.h"

namespace {

// Shared by all instances and refilled on every call, so one call must finish before another
// begins.
double g_inlet[fcc::rrcs::kFields];  // the inlet stream as this call found it

}  // namespace

// Fills f with either the residuals or the twin's operand sums, from the same x and the same inlet
// copy. Too many outlets add one error and leave f untouched.
extern "C" void EQS_RRCSRES(const char* name, const double* x, double* f, const double* conv, const eqs_int* units,
                            double* prop, double* famw, double* instw, const eqs_int* n, const eqs_int* /*gopt*/,
                            const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len name_len) {
  namespace rrcs = fcc::rrcs;
  if (*n > rrcs::kMaxOutlets) {
    ++*nerr;
    return;
  }
  eqs_int o[3];
  EQS_RRCSIDX(n, &o[0], &o[1], &o[2]);
  const rrcs::Layout l = rrcs::Layout::of(*n, o[0], o[1], o[2]);
  // Taken before the branch because both paths read the inlet from this copy. Layout positions
  // count from 1, hence the - 1.
  for (int k = 0; k < rrcs::kFields; ++k) g_inlet[k] = x[l.in(k) - 1];
  if (EQS_INT("SPAR", 4) == 1) {
    // Only the outlet and fraction offsets are passed; the twin takes the inlet to start at
    // position 1.
    EQS_RRCSNS(name, f, conv, units, n, x, &o[1], &o[2], g_inlet, instw, luerr, lulog, nerr, name_len);
    return;
  }
  rrcs::residuals(l, x, g_inlet, f, prop,
                  [&](const double* makeup, const double& t, const double& p, const double& catd, const double& coked,
                      const double& catc, const double& cokec, double* props) {
                    fcc::coke_props(instw, makeup, t, p, catd, coked, catc, cokec, props, famw, nerr);
                  });
}
