// The catalyst source's residuals, or its structural twin when the host
// flag "SPAR" is 1.
#include "frame/cokeprops.h"
#include "frame/csrc.h"
#include "frame/csrc_res.h"

// Fetches the group offsets, then fills f in one of two ways: with the residuals, or with the
// plain operand sums that show which variables each row uses. Both ways get their coke properties
// from fcc::coke_props through a callback.
extern "C" void EQS_CSRCRES(const char* name, const double* x, double* f, const double* conv, const eqs_int* units,
                            double* prop, double* famw, double* instw, const char* elem, const double* reserved,
                            const double* temp, const double* pres, const double* catmass, const double* diam,
                            const double* catdens, const double* cokedens, const double* catcp,
                            const double* cokemass, const double* cokecp, const double* cokecomp, const double* nieq,
                            const eqs_int* /*gopt*/, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr,
                            eqs_len name_len, eqs_len elem_len) {
  fcc::csrc::Offsets o;
  EQS_CSRCIDX(&o.o[0], &o.o[1], &o.o[2], &o.o[3], &o.o[4], &o.o[5]);
  // The flag is read on every call, so the host can switch between the two modes without any state
  // kept here.
  if (EQS_INT("SPAR", 4) == 1) {
    EQS_CSRCNS(name, f, conv, units, elem, reserved, temp, pres, catmass, diam, catdens, cokedens, catcp, cokemass,
               cokecp, cokecomp, nieq, instw, x, &o.o[0], &o.o[1], &o.o[2], &o.o[3], &o.o[4], &o.o[5], luerr, lulog,
               nerr, name_len, elem_len);
    return;
  }
  // Unlike the twin, this path hands over prop and the caller's famw; the twin uses a local word
  // instead, so a structural call leaves famw alone.
  fcc::csrc::residuals(o, x, f, conv, prop,
                       [&](const double* makeup, const double& t, const double& p, const double& catd,
                           const double& coked, const double& catc, const double& cokec, double* props) {
                         fcc::coke_props(instw, makeup, t, p, catd, coked, catc, cokec, props, famw, nerr);
                       });
}
