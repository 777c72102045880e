// Enthalpy, density and heat capacity of catalyst with coke, in the host's
// current units.
#include "frame/cokeprops.h"

extern "C" void EQS_COKTHERM(const void* /*a1*/, const double* makeup, const double* t, const double* p,
                             const double* cat_dens, const double* coke_dens, const double* cat_cp,
                             const double* coke_cp, double* props, const void* /*a10*/, eqs_int* nerr) {
  fcc::coke_therm(fcc::coke_units_plain(), makeup, *t, *p, *cat_dens, *coke_dens, *cat_cp, *coke_cp, props, nerr);
}
