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

constexpr std::string_view kHeadings[3] = {"... Initializing Riser Feed Stream [mf]...",
                                           "... Initializing Riser Catalyst Stream...", ""};

}  // namespace

extern "C" void EQS_RISRQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* header, eqs_int* nstreams,
                             const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw,
                             double* rw2, char* cw, eqs_int* iw, eqs_int* mfctx, const eqs_int* u1,
                             const eqs_int* u2, eqs_int* nerr, eqs_len, eqs_len) {
  if (!build::begin_initialise("Y", gopt, v, *nvar, answer, *nerr)) return;
  const eqs_int expected[3] = {header[7] + 5, 17, 2 * header[4]};
restart:
  for (eqs_int j = 0; j < *nvar; ++j) v[j] = 0.0;
  *nstreams = 2;
  build::OtherModel o;
  o.entry.blank();
  eqs_int fill = 0;
  for (int k = 0; k < 3; ++k) {
    const build::Step s =
        build::open_other_model(*u1, *u2, kHeadings[k], o, *nvar, *lrfree, *lcw, *liw, rw2, iw, cw, mfctx, *nerr);
    if (s == build::Step::Quit) return;
    if (s == build::Step::Again) goto restart;
    eqs_int number = 0;
    if (build::ask_stream(*u1, *u2, o, cw, expected[k], number, *nerr) == build::Step::Quit) return;
    const eqs_int room = fill + expected[k] <= *nvar ? expected[k] : *nvar - fill;
    if (room > 0) build::copy_stream(o, rw2, cw, number, v + fill, room);
    fill += expected[k];
  }
}
