#include "host/eqs_host.h"
#include "host/settings/hoststate.h"

// A new page: a line holding a form feed. A unit that is not open gets nothing.
extern "C" void EQS_PAGE(const eqs_int* unit) { eqhost::put_line(*unit, "\f"); }
