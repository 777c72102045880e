/*
 * Passes the model name and both numbers to check_count and adds one to IERR when that returns
 * false, keeping errors counted earlier.
 */
#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/structure/structure.h"

extern "C" void EQS_MEQNCHK(const char* mdl, const eqs_int* context, const eqs_int* n1, const eqs_int* n2,
                            const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len mdl_len) {
  if (!eqhost::check_count(eqhost::CountKind::Equations, fcc::FText(mdl, mdl_len).full(), *context, *n1, *n2, *luerr,
                           *lulog))
    ++*ierr;
}
