#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/config/genopts.h"

// Presets before a configuration file is read: blank title, report option
// "FULL", every general-options word 0 (a full build, no listings) but the
// derivative option, which is 1: every full-form family supplies its
// Jacobian unless its configuration says MODEL SUPPLIED DERIVATIVES = NO.
extern "C" void EQS_GENINIT(char* title, char* repopt, eqs_int* gopt, const eqs_int* ngopt, eqs_len title_len,
                            eqs_len repopt_len) {
  fcc::fblank(title, title_len);
  fcc::fassign(repopt, repopt_len, "FULL");
  if (gopt != nullptr && ngopt != nullptr)
    for (eqs_int k = 0; k < *ngopt; ++k) gopt[k] = (k + 1 == eqhost::kGoptDerivatives) ? 1 : 0;
}
