// The riser's initialisation from other models' stored data: the feed
// vapour (L + 5 values), the regenerated catalyst (17) and the feed lumps'
// weight percents and molecular weights (2T), each from a model and stream
// number the user names. Each stream has its fixed place in the copied
// values, so a short stream leaves its missing values 0 and never shifts
// the streams after it.
#include "frame/builder.h"
#include "riser/riser.h"

namespace {

namespace build = fcc::build;
using fcc::i64;

constexpr std::string_view kHeadings[3] = {"... Initializing Riser Feed Stream [mf]...",
                                           "... Initializing Riser Catalyst Stream...", ""};

}  // namespace

extern "C" void EQS_RISRQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* header, eqs_int* nstreams,
                             const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw,
                             double* rw2, char* cw, eqs_int* iw, eqs_int* mfctx, const eqs_int* u1,
                             const eqs_int* u2, eqs_int* nerr, eqs_len, eqs_len) {
  if (!build::begin_initialise("Y", gopt, v, *nvar, answer, *nerr)) return;
  // The feed vapour from 1, the catalyst after its NV + 5 values, the
  // lumps' values after those; a restart blanks the model name and clears
  // what was copied. An unreadable data set is not counted: the riser's
  // count is cleared by the next good read, so only a dialogue that ends
  // without one fails the build, as it does through its own count.
  const i64 nv = header[7], nl = header[4];
  const build::StreamPlace streams[3] = {
      {kHeadings[0], 0, nv + 5}, {kHeadings[1], nv + 5, 17}, {kHeadings[2], nv + 22, 2 * nl}};
  *nstreams = 2;
  build::initialise_streams(streams, 3, *nvar, v, *lrfree, *lcw, *liw, rw2, cw, iw, mfctx, *u1, *u2, *nerr,
                            build::OnRestart::BlankNameAndClear, build::ReadFailures::Dropped);
}
