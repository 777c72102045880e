#include "host/eqs_host.h"
#include "host/settings/hoststate.h"

// The group limit is the integer setting "MAXGROUP", kept within 1..100
// (the forward-mode routines take at most 100 directions).
extern "C" eqs_int EQS_MAXGROUP() {
  const eqs_int v = eqhost::get_int("MAXGROUP").value_or(100);
  return v < 1 ? 1 : (v > 100 ? 100 : v);
}
