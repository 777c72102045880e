// The stripping zone's initialisation from another model's stored data:
// three streams (hydrocarbon vapour, catalyst, steam), each from a model
// named at the console, copied to fixed places of BUF.
#include "frame/builder.h"
#include "reactor/stripper/rxsz.h"

namespace {

namespace build = fcc::build;
using fcc::i64;

constexpr std::string_view kHeadings[3] = {"... Initializing Hydrocarbon Stream...",
                                           "... Initializing Catalyst Stream...", "... Initializing Steam Stream..."};

enum class Pass { Done, Again, Quit };

// One pass of the dialogue over the three streams; Again restarts it at
// the first stream with a blank default and the copied values cleared (an
// unreadable data set counts no error).
Pass copy_streams(i64 nvar, double* buf, const i64 (&first)[3], const i64 (&count)[3], i64 lwrest, i64 lcw, i64 liw,
                  double* rscr, char* cw, i64* iw, const i64* mfctx, i64 u1, i64 u2, i64& nerr) {
  build::OtherModel o;
  o.entry.blank();
  i64 dropped = 0;
  for (int s = 0; s < 3; ++s) {
    switch (build::ask_other_model(u1, u2, kHeadings[s], o, nerr)) {
      case build::Step::Quit:
        return Pass::Quit;
      case build::Step::Again:
        return Pass::Again;
      case build::Step::Next:
        break;
    }
    if (build::read_other_counts(o, mfctx, dropped) == build::Step::Again) return Pass::Again;
    if (!build::room_for_other(o, nvar, lwrest, lcw, liw, u1, u2, nerr)) return Pass::Quit;
    if (build::read_other_variables(o, rscr, iw, cw, mfctx, dropped) == build::Step::Again) return Pass::Again;
    i64 stream = 0;
    if (build::ask_stream(u1, u2, o, cw, count[s], stream, nerr) == build::Step::Quit) return Pass::Quit;
    // Elements the stream lacks stay 0; the next stream keeps its place.
    build::copy_stream(o, rscr, cw, stream, buf + first[s], count[s]);
  }
  return Pass::Done;
}

}  // namespace

extern "C" void EQS_RXSZQINI(const eqs_int* nvar, double* buf, char* answer, const eqs_int* ncat, const eqs_int* nc,
                             const eqs_int* ns, const eqs_int* gopt, const eqs_int* lwrest, const eqs_int* lcw,
                             const eqs_int* liw, double* rscr, char* cw, eqs_int* iw, eqs_int* mfctx,
                             const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len /*answer_len*/,
                             eqs_len /*cw_len*/) {
  // The effluent, the catalyst and the steam, one block after the other.
  const i64 count[3] = {*nc + 5, *ncat, *ns + 5};
  const i64 first[3] = {0, count[0], count[0] + count[1]};
  const i64 used = count[0] + count[1] + count[2] < *nvar ? count[0] + count[1] + count[2] : *nvar;
  auto clear = [&] {
    for (i64 k = 0; k < used; ++k) buf[k] = 0.0;
  };
  clear();
  if (*nc < 0 || *ns < 0 || *ncat < 0 || count[0] + count[1] + count[2] > *nvar) {
    ++*nerr;
    return;
  }
  if (gopt[0] == 4) return;

  if (!build::initialisation_wanted("Y", *answer, *nerr)) return;

  for (;;) {
    const Pass p = copy_streams(*nvar, buf, first, count, *lwrest, *lcw, *liw, rscr, cw, iw, mfctx, *u1, *u2, *nerr);
    if (p != Pass::Again) return;
    clear();
  }
}
