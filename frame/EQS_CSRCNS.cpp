// The catalyst source's structural twin: each row the plain sum of the
// operands of its residual.
#include "frame/cokeprops.h"
#include "frame/csrc.h"
#include "frame/csrc_res.h"

extern "C" void EQS_CSRCNS(const char* /*name*/, double* f, const double* conv, const eqs_int* /*units*/,
                           const char* /*elem*/, const double* /*reserved*/, const double* /*temp*/,
                           const double* /*pres*/, const double* /*catmass*/, const double* /*diam*/,
                           const double* /*catdens*/, const double* /*cokedens*/, const double* /*catcp*/,
                           const double* /*cokemass*/, const double* /*cokecp*/, const double* /*cokecomp*/,
                           const double* /*nieq*/, double* instw, const double* x, const eqs_int* o1,
                           const eqs_int* o2, const eqs_int* o3, const eqs_int* o4, const eqs_int* o5,
                           const eqs_int* o6, const eqs_int* /*luerr*/, const eqs_int* /*lulog*/, eqs_int* nerr,
                           eqs_len /*name_len*/, eqs_len /*elem_len*/) {
  const fcc::csrc::Offsets o = fcc::csrc::Offsets::of(o1, o2, o3, o4, o5, o6);
  double own_word = 0.0;
  fcc::csrc::twin(o, x, f, conv,
                  [&](const double* makeup, const double& t, const double& p, const double& catd, const double& coked,
                      const double& catc, const double& cokec, double* props) {
                    fcc::coke_props(instw, makeup, t, p, catd, coked, catc, cokec, props, &own_word, nerr);
                  });
}
