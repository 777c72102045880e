// The catalyst splitter's initialisation from another model's stored data:
// the inlet stream from a model and stream number the user names.
#include "circulation/splitter/rrcs.h"
#include "frame/builder.h"

extern "C" void EQS_RRCSQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nelem, const eqs_int* gopt,
                             const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2, char* cw,
                             eqs_int* iw, const eqs_int* /*elemlen*/, const eqs_int* u1, const eqs_int* u2,
                             eqs_int* nerr, eqs_len /*answer_len*/, eqs_len /*cw_len*/) {
  namespace build = fcc::build;
  build::initialise_catalyst_streams(*nvar, v, answer, gopt, *lrfree, *lcw, *liw, rw2, cw, iw, *u1, *u2, *nerr,
                                     [&](build::StreamDialogue& d) {
                                       return d.stream("... Initializing Catalyst Stream...", {}, *nelem, 0);
                                     });
}
