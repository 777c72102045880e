// Forward derivative of the coke thermal properties over G_P directions.
#include "frame/cokeprops.h"

// Copies the makeup array and six scalars, each with its derivatives, into static Fwd storage that
// every call reuses, has coke_therm compute on those copies, and writes the three results back as
// values and derivatives. NERR is only handed on to coke_therm.
extern "C" void G_EQS_COKTHERM(const eqs_int* g_p, const void* /*a1*/, const double* makeup, const double* g_makeup,
                               const eqs_int* ldg_makeup, const double* t, const double* g_t, const eqs_int* ldg_t,
                               const double* p, const double* g_pr, const eqs_int* ldg_pr, const double* cat_dens,
                               const double* g_cat_dens, const eqs_int* ldg_cat_dens, const double* coke_dens,
                               const double* g_coke_dens, const eqs_int* ldg_coke_dens, const double* cat_cp,
                               const double* g_cat_cp, const eqs_int* ldg_cat_cp, const double* coke_cp,
                               const double* g_coke_cp, const eqs_int* ldg_coke_cp, double* props, double* g_props,
                               const eqs_int* ldg_props, const void* /*a10*/, eqs_int* nerr) {
  using fcc::Fwd;
  fcc::fwd_check_directions(*g_p);
  // A negative G_P is cut to 0: -2 opens a pass of 0 directions, while 5 stays 5.
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  static constinit Fwd s_makeup[6], s_in[6], s_props[3];

  fcc::fwd_load(s_makeup, makeup, g_makeup, *ldg_makeup, 6);
  // The slots of s_in follow the order of coke_therm's scalar arguments, so a changed slot must
  // change in the call too.
  fcc::fwd_load(&s_in[0], t, g_t, *ldg_t, 1);
  fcc::fwd_load(&s_in[1], p, g_pr, *ldg_pr, 1);
  fcc::fwd_load(&s_in[2], cat_dens, g_cat_dens, *ldg_cat_dens, 1);
  fcc::fwd_load(&s_in[3], coke_dens, g_coke_dens, *ldg_coke_dens, 1);
  fcc::fwd_load(&s_in[4], cat_cp, g_cat_cp, *ldg_cat_cp, 1);
  fcc::fwd_load(&s_in[5], coke_cp, g_coke_cp, *ldg_coke_cp, 1);

  // When coke_therm returns false the store is skipped, and this routine leaves PROPS and G_PROPS
  // as the caller passed them.
  if (fcc::coke_therm(fcc::coke_units_fwd(), s_makeup, s_in[0], s_in[1], s_in[2], s_in[3], s_in[4], s_in[5],
                      s_props, nerr))
    fcc::fwd_store(s_props, props, g_props, *ldg_props, 3);
}
