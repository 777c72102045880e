// The slide valve's initialisation from other models' stored data: the
// inlet vapour and the inlet catalyst, each taken from a stream of a model
// named at the console and copied to its own place of the stream buffer (a
// stream accepted short leaves the rest of its place 0).
#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"
#include "frame/builder.h"

namespace build = fcc::build;
using fcc::i64;

extern "C" void EQS_RRSVQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nc, const eqs_int* /*m*/,
                             const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw,
                             double* rw2, char* cw, eqs_int* iw, const eqs_int* mfctx, const eqs_int* u1,
                             const eqs_int* u2, eqs_int* nerr, eqs_len /*answer_len*/, eqs_len /*cw_len*/) {
  for (i64 j = 0; j < *nvar; ++j) v[j] = 0.0;
  if (gopt[0] == 4) return;
  if (!build::initialisation_wanted("Y", *answer, *nerr)) return;

  const i64 vap = *nc + 5;
  const build::StreamPlace streams[2] = {{"... Initializing Vapor Stream...", 0, vap},
                                         {"... Initializing Catalyst Stream...", vap, fcc::rrsv::kStreamFields}};
  // An unreadable data set of another model stays counted: the build fails
  // however the dialogue goes on.
  build::initialise_streams(streams, 2, *nvar, v, *lrfree, *lcw, *liw, rw2, cw, iw, mfctx, *u1, *u2, *nerr,
                            build::OnRestart::KeepName, build::ReadFailures::Kept);
}
