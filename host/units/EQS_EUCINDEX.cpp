/*
 * Turns a unit text into its code; an unknown text gives 0 and an error.
 */
#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/units/units.h"

extern "C" void EQS_EUCINDEX(const char* unit, eqs_int* code, eqs_int* ierr, eqs_len unit_len) {
  *code = eqhost::units::find(fcc::FText(unit, unit_len).full());
  if (*code == 0) *ierr += 1;
}
