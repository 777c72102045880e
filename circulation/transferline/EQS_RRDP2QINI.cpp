// The transfer line's initialisation from other models' stored data: the
// flue gas, the steam and the catalyst, each taken from a stream of a model
// named at the console and copied to its own place of the hand-over array
// (a stream accepted short leaves the rest of its place 0). A missing or
// unreadable model starts the dialogue again from the flue gas, with a
// blank name offered.
#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"
#include "frame/builder.h"

extern "C" void EQS_RRDP2QINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nv,
                              const eqs_int* /*ncoke*/, const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw,
                              const eqs_int* liw, double* rw2, char* cw, eqs_int* iw, eqs_int* mfctx,
                              const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len /*answer_len*/,
                              eqs_len /*cw_len*/) {
  namespace build = fcc::build;
  if (!build::begin_initialise("Y", gopt, v, *nvar, answer, *nerr)) return;
  const fcc::i64 vap = *nv + 5, steam = fcc::rrdp2::kSteamValues;
  const build::StreamPlace streams[3] = {{"... Initializing Vapor Stream...", 0, vap},
                                         {"... Initializing Steam Stream...", vap, steam},
                                         {"... Initializing Catalyst Stream...", vap + steam,
                                          fcc::rrdp2::kStreamFields}};
  // An unreadable data set of another model stays counted: the build fails
  // however the dialogue goes on.
  build::initialise_streams(streams, 3, *nvar, v, *lrfree, *lcw, *liw, rw2, cw, iw, mfctx, *u1, *u2, *nerr,
                            build::OnRestart::BlankName, build::ReadFailures::Kept);
}
