// Derivative of the host's floored natural logarithm.
#include "frame/guarded.h"
#include "host/eqs_host.h"

extern "C" double EQS_DDLNDX(const double* x) { return fcc::ddlndx(*x); }
