// Forward derivative of the catalyst source's residuals (or of its
// structural twin when the host flag "SPAR" is 1): X, F and the property
// array carry derivatives; the equations are those of the residual routine.
#include "frame/cokeprops.h"
#include "frame/csrc.h"
#include "frame/csrc_g.h"
#include "frame/csrc_res.h"

extern "C" void G_EQS_CSRCRES(const eqs_int* g_p, const char* name, const double* x, const double* g_x,
                              const eqs_int* ldg_x, double* f, double* g_f, const eqs_int* ldg_f, const double* conv,
                              const eqs_int* units, double* prop, double* g_prop, const eqs_int* ldg_prop,
                              double* famw, double* instw, const char* elem, const double* reserved,
                              const double* temp, const double* pres, const double* catmass, const double* diam,
                              const double* catdens, const double* cokedens, const double* catcp,
                              const double* cokemass, const double* cokecp, const double* cokecomp,
                              const double* nieq, const eqs_int* /*gopt*/, const eqs_int* luerr, const eqs_int* lulog,
                              eqs_int* nerr, eqs_len name_len, eqs_len elem_len) {
  using fcc::Fwd;
  namespace csrc = fcc::csrc;
  fcc::fwd_check_directions(*g_p);
  static csrc::Offsets s_off;
  EQS_CSRCIDX(&s_off.o[0], &s_off.o[1], &s_off.o[2], &s_off.o[3], &s_off.o[4], &s_off.o[5]);
  if (EQS_INT("SPAR", 4) == 1) {
    G_EQS_CSRCNS(g_p, name, f, g_f, ldg_f, conv, units, elem, reserved, temp, pres, catmass, diam, catdens, cokedens,
                 catcp, cokemass, cokecp, cokecomp, nieq, instw, x, g_x, ldg_x, &s_off.o[0], &s_off.o[1],
                 &s_off.o[2], &s_off.o[3], &s_off.o[4], &s_off.o[5], luerr, lulog, nerr, name_len, elem_len);
    return;
  }
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  // The coke thermal properties fill the first three words of the property
  // array; the others keep their values and derivatives.
  constexpr long kFilled = 3;
  static constinit Fwd s_x[csrc::kNvar], s_f[csrc::kNeqn], s_prop[csrc::kPropLen];
  fcc::fwd_load(s_x, x, g_x, *ldg_x, csrc::kNvar);
  fcc::fwd_load(s_prop, prop, g_prop, *ldg_prop, kFilled);
  csrc::residuals(s_off, s_x, s_f, conv, s_prop,
                  [&](const Fwd* makeup, const Fwd& t, const Fwd& p, const Fwd& cat_dens, const Fwd& coke_dens,
                      const Fwd& cat_cp, const Fwd& coke_cp, Fwd* props) {
                    fcc::coke_props(instw, makeup, t, p, cat_dens, coke_dens, cat_cp, coke_cp, props, famw, nerr);
                  });
  fcc::fwd_store(s_f, f, g_f, *ldg_f, csrc::kNeqn);
  fcc::fwd_store(s_prop, prop, g_prop, *ldg_prop, kFilled);
}
