// The catalyst mixer's initialisation from other models' stored data: each
// inlet stream in turn from a model and stream number the user names, into
// its own 17 places of the copied values.
#include "circulation/mixer/rrcm.h"
#include "frame/builder.h"
#include "host/text/fformat.h"

extern "C" void EQS_RRCMQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nstream,
                             const eqs_int* nelem, const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw,
                             const eqs_int* liw, double* rw2, char* cw, eqs_int* iw, const eqs_int* /*elemlen*/,
                             const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len /*answer_len*/,
                             eqs_len /*cw_len*/) {
  namespace build = fcc::build;
  build::initialise_catalyst_streams(
      *nvar, v, answer, gopt, *lrfree, *lcw, *liw, rw2, cw, iw, *u1, *u2, *nerr, [&](build::StreamDialogue& d) {
        build::Step st = build::Step::Next;
        for (eqs_int s = 1; s <= *nstream && st == build::Step::Next; ++s) {
          fcc::Line heading, own;
          heading.add("... Initializing Catalyst Stream").I(s, 3).add("...");
          own.I(s, 2);
          st = d.stream(heading.view(), own.view(), *nelem, *nelem * (s - 1));
        }
        return st;
      });
}
