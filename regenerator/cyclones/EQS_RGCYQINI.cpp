// The cyclone's initialisation from other models' stored data: the inlet
// vapour, the inlet catalyst and, with quench, the quench vapour, each taken
// from a stream of a model named at the console and copied to its own place
// of the hand-over array (a stream accepted short leaves the rest of its
// place 0).
#include <string_view>

#include "frame/builder.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

namespace {

namespace build = fcc::build;
using fcc::i64;

struct Stream {
  std::string_view heading;
  i64 place, count;
};

}  // namespace

extern "C" void EQS_RGCYQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nc, const eqs_int* /*ncoke*/,
                             const eqs_int* quench, const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw,
                             const eqs_int* liw, double* rw2, char* cw, eqs_int* iw, const eqs_int* u1,
                             const eqs_int* u2, eqs_int* nerr, eqs_len /*answer_len*/, eqs_len /*cw_len*/) {
  for (i64 j = 0; j < *nvar; ++j) v[j] = 0.0;
  if (gopt[0] == 4) return;

  if (!build::initialisation_wanted("Y", *answer, *nerr)) return;

  const i64 vap = *nc + 5;
  const Stream streams[3] = {{"... Initializing Vapor Stream...", 0, vap},
                             {"... Initializing Catalyst Stream...", vap, fcc::rgcy::kStreamFields},
                             {"... Initializing Quench Stream...", vap + fcc::rgcy::kStreamFields, vap}};
  const int nstreams = *quench == 1 ? 3 : 2;
  const eqs_int no_host_word = 0;
  build::OtherModel o;
  o.entry.blank();
  // A missing or unreadable model file starts the dialogue again from the
  // first stream.
  for (int s = 0; s < nstreams;) {
    const Stream& st = streams[s];
    const build::Step step = build::ask_other_model(*u1, *u2, st.heading, o, *nerr);
    if (step == build::Step::Quit) return;
    if (step == build::Step::Again || build::read_other_counts(o, &no_host_word) == build::Step::Again) {
      s = 0;
      continue;
    }
    if (!build::room_for_other(o, *nvar, *lrfree, *lcw, *liw, *u1, *u2, *nerr)) return;
    if (build::read_other_variables(o, rw2, iw, cw, &no_host_word) == build::Step::Again) {
      s = 0;
      continue;
    }
    eqs_int number = 0;
    if (build::ask_stream(*u1, *u2, o, cw, st.count, number, *nerr) == build::Step::Quit) return;
    if (st.place + st.count <= *nvar) build::copy_stream(o, rw2, cw, number, v + st.place, st.count);
    ++s;
  }
}
