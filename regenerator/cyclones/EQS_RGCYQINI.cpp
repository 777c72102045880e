// The cyclone's initialisation from other models' stored data: the inlet
// vapour, the inlet catalyst and, with quench, the quench vapour, each taken
// from a stream of a model named at the console and copied to its own place
// of the hand-over array (a stream accepted short leaves the rest of its
// place 0).
#include "frame/builder.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

extern "C" void EQS_RGCYQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nc, const eqs_int* /*ncoke*/,
                             const eqs_int* quench, const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw,
                             const eqs_int* liw, double* rw2, char* cw, eqs_int* iw, const eqs_int* u1,
                             const eqs_int* u2, eqs_int* nerr, eqs_len /*answer_len*/, eqs_len /*cw_len*/) {
  namespace build = fcc::build;
  for (fcc::i64 j = 0; j < *nvar; ++j) v[j] = 0.0;
  if (gopt[0] == 4) return;

  if (!build::initialisation_wanted("Y", *answer, *nerr)) return;

  const fcc::i64 vap = *nc + 5;
  const build::StreamPlace streams[3] = {{"... Initializing Vapor Stream...", 0, vap},
                                         {"... Initializing Catalyst Stream...", vap, fcc::rgcy::kStreamFields},
                                         {"... Initializing Quench Stream...", vap + fcc::rgcy::kStreamFields, vap}};
  // An unreadable data set of another model stays counted: the build fails
  // however the dialogue goes on.
  const eqs_int no_host_word = 0;
  build::initialise_streams(streams, *quench == 1 ? 3 : 2, *nvar, v, *lrfree, *lcw, *liw, rw2, cw, iw, &no_host_word,
                            *u1, *u2, *nerr, build::OnRestart::KeepName, build::ReadFailures::Kept);
}
