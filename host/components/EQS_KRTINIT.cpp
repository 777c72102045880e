#include "host/components/compdb.h"
#include "host/eqs_host.h"

// Loads the component data on the first call; later calls find it loaded.
extern "C" void EQS_KRTINIT(eqs_int* ierr) {
  if (!eqhost::comp::ensure_loaded()) *ierr += 1;
}
