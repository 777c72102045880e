// The standpipe's initialisation from other models' stored data: the inlet
// vapour, the inlet catalyst and the aeration gas, each taken from a stream
// of a model named at the console and copied to its own place of the
// stream buffer (a stream accepted short leaves the rest of its place 0).
#include "circulation/standpipe/rrsp.h"
#include "frame/builder.h"

extern "C" void EQS_RRSPQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nv, const eqs_int* /*ncoke*/,
                             const eqs_int* na, const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw,
                             const eqs_int* liw, double* rw2, char* cw, eqs_int* iw, const eqs_int* /*elemlen*/,
                             const eqs_int* u1, const eqs_int* u2, eqs_int* ierr, eqs_len /*answer_len*/,
                             eqs_len /*cw_len*/) {
  namespace build = fcc::build;
  using fcc::i64;
  *answer = ' ';
  for (i64 j = 0; j < *nvar; ++j) v[j] = 0.0;
  if (gopt[0] == 4) return;
  if (!build::initialisation_wanted("Y", *answer, *ierr)) return;

  const i64 vap = *nv + 5;
  const build::StreamPlace streams[3] = {{"... Initializing Vapor Stream...", 0, vap},
                                         {"... Initializing Catalyst Stream...", vap, fcc::rrsp::kStreamFields},
                                         {"... Initializing Aeration Stream...", vap + fcc::rrsp::kStreamFields,
                                          *na + 5}};
  // An unreadable data set of another model stays counted: the build fails
  // however the dialogue goes on.
  const eqs_int no_host_word = 0;
  build::initialise_streams(streams, 3, *nvar, v, *lrfree, *lcw, *liw, rw2, cw, iw, &no_host_word, *u1, *u2, *ierr,
                            build::OnRestart::BlankNameAndClear, build::ReadFailures::Kept);
}
