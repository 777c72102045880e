/*
 * Reads one record into the caller's buffer, passing a negative capacity on as 0, not as a huge
 * size.
 */
#include "host/eqs_host.h"
#include "host/settings/hoststate.h"

extern "C" void EQS_RECREAD(const eqs_int* unit, void* buf, const eqs_int* cap, eqs_int* nbytes, eqs_int* ios) {
  std::size_t n = 0;
  *ios = eqhost::get_record(*unit, buf, *cap > 0 ? static_cast<std::size_t>(*cap) : 0, &n);
  *nbytes = static_cast<eqs_int>(n);
}
