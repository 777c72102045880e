/*
 * Writes one record to a unit; a negative byte count returns 3 before anything is written.
 */
#include "host/eqs_host.h"
#include "host/settings/hoststate.h"

extern "C" void EQS_RECWRITE(const eqs_int* unit, const void* buf, const eqs_int* nbytes, eqs_int* ios) {
  if (*nbytes < 0) {
    *ios = 3;
    return;
  }
  *ios = eqhost::put_record(*unit, buf, static_cast<std::size_t>(*nbytes));
}
