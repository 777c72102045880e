/*
 * Finds a component's number by name; an unknown name gives 0 and counts one error.
 */
#include "host/components/compdb.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"

extern "C" void EQS_COMPLOAD(const char* name, eqs_int* num, eqs_int* ierr, eqs_len name_len) {
  *num = eqhost::comp::find(fcc::FText(name, name_len).full());
  if (*num == 0) *ierr += 1;
}
