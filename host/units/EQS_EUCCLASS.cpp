/*
 * Looks up a unit code's class; an invalid code adds one error.
 */
#include "host/eqs_host.h"
#include "host/units/units.h"

extern "C" void EQS_EUCCLASS(const eqs_int* code, eqs_int* cls, eqs_int* ierr) {
  *cls = eqhost::units::class_of(*code);
  if (*cls == eqhost::units::kNoClass) *ierr += 1;
}
