// The catalyst splitter's initialisation from another model's stored data:
// the inlet stream from a model and stream number the user names.
#include "circulation/splitter/rrcs.h"
#include "frame/builder.h"

extern "C" void EQS_RRCSQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nelem, const eqs_int* gopt,
                             const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2, char* cw,
                             eqs_int* iw, const eqs_int* /*elemlen*/, const eqs_int* u1, const eqs_int* u2,
                             eqs_int* nerr, eqs_len /*answer_len*/, eqs_len /*cw_len*/) {
  namespace build = fcc::build;
  *answer = ' ';
  if (!build::begin_initialise("Y", gopt, v, *nvar, answer, *nerr)) return;
  *answer = ' ';
  // The six-argument builders hand the model-file routines no host word.
  const eqs_int no_host_word = 0;
  // An unreadable data set of another model stays counted: the build fails
  // however the dialogue goes on.
  build::StreamDialogue d{*nvar, v, *lrfree, *lcw, *liw, rw2, cw, iw, &no_host_word, *u1, *u2, *nerr,
                          build::OnRestart::BlankNameAndClear, build::ReadFailures::Kept};
  build::Step st = build::Step::Next;
  do {
    d.restart();
    st = d.stream("... Initializing Catalyst Stream...", {}, *nelem, 0);
  } while (st == build::Step::Again);
}
