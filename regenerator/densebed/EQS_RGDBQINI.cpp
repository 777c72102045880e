// The dense bed's initialisation from other models' stored data: the lift
// gas, the regenerator air, the spent catalyst and the cyclone catalyst,
// each from a model and stream number the user names. Each stream has its
// fixed place in the copied values, so a short stream leaves its missing
// values 0 and never shifts the streams after it. A missing or unreadable
// model starts the dialogue again from the lift gas; an unreadable one's
// error stays counted, so the build is not generated however the dialogue
// goes on.
#include "frame/builder.h"
#include "regenerator/densebed/rgdb.h"

namespace {

namespace build = fcc::build;

struct Stream {
  std::string_view heading;
  bool vapor;
};
constexpr Stream kStreams[4] = {{"... Initializing Lift Gas Stream...", true},
                                {"... Initializing Regenerator Air Stream...", true},
                                {"... Initializing Spent Catalyst Stream...", false},
                                {"... Initializing Cyclone Catalyst Stream...", false}};

}  // namespace

extern "C" void EQS_RGDBQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* ncomp, const eqs_int* gopt,
                             const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2, char* cw,
                             eqs_int* iw, eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr,
                             eqs_len, eqs_len) {
  if (!build::begin_initialise("Y", gopt, v, *nvar, answer, *nerr)) return;
restart:
  for (eqs_int j = 0; j < *nvar; ++j) v[j] = 0.0;
  build::OtherModel o;
  o.entry.blank();
  eqs_int fill = 0;
  for (const Stream& st : kStreams) {
    const eqs_int expected = st.vapor ? *ncomp + 5 : 17;
    for (;;) {
      const build::Step s = build::ask_other_model(*u1, *u2, st.heading, o, *nerr);
      if (s == build::Step::Quit) return;
      if (s == build::Step::Again) goto restart;
      if (build::read_other_counts(o, mfctx, *nerr) == build::Step::Again) goto restart;
      if (!build::room_for_other(o, *nvar, *lrfree, *lcw, *liw, *u1, *u2, *nerr)) return;
      if (build::read_other_variables(o, rw2, iw, cw, mfctx, *nerr) == build::Step::Again) goto restart;
      break;
    }
    eqs_int number = 0;
    if (build::ask_stream(*u1, *u2, o, cw, expected, number, *nerr) == build::Step::Quit) return;
    const eqs_int room = fill + expected <= *nvar ? expected : *nvar - fill;
    if (room > 0) build::copy_stream(o, rw2, cw, number, v + fill, room);
    fill += expected;
  }
}
