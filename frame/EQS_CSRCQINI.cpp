// The catalyst source's initialisation from another model's stored data:
// the other model named at the console, its counts and variable data read
// back, and the values of one of its streams copied.
#include "frame/builder.h"
#include "frame/csrc.h"

namespace {

namespace build = fcc::build;
constexpr std::string_view kHeading = "... Initializing Catalyst Stream...";

}  // namespace

extern "C" void EQS_CSRCQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nelem, const eqs_int* gopt,
                             const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2, char* cw,
                             eqs_int* iw, eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr,
                             eqs_len /*answer_len*/, eqs_len /*cw_len*/) {
  if (!build::begin_initialise("N", gopt, v, *nvar, answer, *nerr)) return;

  build::OtherModel o;
  // An unreadable data set asks again without counting an error: the model
  // named next decides.
  fcc::i64 dropped = 0;
  for (;;) {
    o.entry.blank();
    build::Step st = build::ask_other_model(*u1, *u2, kHeading, o, *nerr);
    if (st == build::Step::Quit) return;
    if (st == build::Step::Again) continue;
    if (build::read_other_counts(o, mfctx, dropped) == build::Step::Again) continue;
    if (!build::room_for_other(o, *nvar, *lrfree, *lcw, *liw, *u1, *u2, *nerr)) return;
    if (build::read_other_variables(o, rw2, iw, cw, mfctx, dropped) == build::Step::Again) continue;
    break;
  }

  eqs_int s = 0;
  if (build::ask_stream(*u1, *u2, o, cw, *nelem, s, *nerr) == build::Step::Quit) return;
  build::copy_stream(o, rw2, cw, s, v, *nelem < *nvar ? *nelem : *nvar);
}
