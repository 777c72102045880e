// The catalyst mixer's initialisation from other models' stored data: each
// inlet stream in turn from a model and stream number the user names, into
// its own 17 places of the copied values.
#include "circulation/mixer/rrcm.h"
#include "frame/builder.h"
#include "host/fformat.h"

extern "C" void EQS_RRCMQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nstream,
                             const eqs_int* nelem, const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw,
                             const eqs_int* liw, double* rw2, char* cw, eqs_int* iw, const eqs_int* /*elemlen*/,
                             const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len /*answer_len*/,
                             eqs_len /*cw_len*/) {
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
    st = build::Step::Next;
    for (eqs_int s = 1; s <= *nstream && st == build::Step::Next; ++s) {
      fcc::Line heading, own;
      heading.add("... Initializing Catalyst Stream").I(s, 3).add("...");
      own.I(s, 2);
      st = d.stream(heading.view(), own.view(), *nelem, *nelem * (s - 1));
    }
  } while (st == build::Step::Again);
}
