#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/units/units.h"

// A code <= 0 is "no unit" (an unset unit choice): a blank text, no error.
extern "C" void EQS_EUCUNIT(const eqs_int* code, char* text, eqs_int* ierr, eqs_len text_len) {
  const eqs_int c = *code;
  const eqhost::units::Unit* u = eqhost::units::unit(c);
  if (u == nullptr) {
    fcc::fblank(text, text_len);
    if (c > 0) *ierr += 1;
    return;
  }
  fcc::fassign(text, text_len, u->text);
}
