// The yield model's initialisation from other models' stored data: stream
// by stream, the other model named at the console, its counts and variable
// data read back and one of its streams copied into the stream buffer. Each
// stream takes its place in the buffer whatever was copied into it.
#include <string_view>

#include "frame/builder.h"
#include "reactor/yield/rryl.h"

namespace {

namespace build = fcc::build;
using fcc::i64;

struct Stream {
  std::string_view heading;
  i64 values;
};
constexpr Stream kStreams[15] = {
    {"... Initializing Effluent Stream ...", 54},
    {"... Initializing Metals and Kinetic Coke  ...", 2},
    {"... Initializing Stripper Coke Yield ...", 1},
    {"... Initializing Total Feed Mass Rate ...", 1},
    {"... Initializing Total Feed Lump WtPct ...", 19},
    {"... Initializing Total Feed Volume ...", 1},
    {"... Initializing Fresh Feed Mass Rate ...", 1},
    {"... Initializing Fresh Feed Lump WtPct ...", 19},
    {"... Initializing Fresh Feed Volume ...", 1},
    {"... Initializing Recycle Mass Rate ...", 1},
    {"... Initializing Recycle Lump WtPct ...", 19},
    {"... Initializing Recycle Feed Volume ...", 1},
    {"... Initializing Regenerated Catalyst Stream ...", 17},
    {"... Initializing Stripper Inlet Catalyst Stream ...", 17},
    {"... Initializing Spent Catalyst Stream ...", 17},
};
constexpr Stream kZoneIn{"... Initializing Zone Catalyst Inlet Stream ...", 17};
constexpr Stream kZoneOut{"... Initializing Zone Catalyst Outlet Stream ...", 17};

// The stored data of other models have no host word.
constexpr eqs_int kNoHostWord = 0;

}  // namespace

extern "C" void EQS_RRYLQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nz, const eqs_int* gopt,
                             const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2, char* cw,
                             eqs_int* iw, const eqs_int* /*cw_len*/, const eqs_int* ustd, const eqs_int* uout,
                             eqs_int* nerr, eqs_len /*answer_len*/, eqs_len /*cw_len2*/) {
  for (eqs_int j = 0; j < *nvar; ++j) v[j] = 0.0;
  *answer = ' ';
  if (gopt[0] == 4) return;
  switch (build::ask_initialise("Y")) {
    case 'Q':
      ++*nerr;
      return;
    case 'N':
      *answer = 'N';
      return;
    default:
      break;
  }
  const i64 nstreams = 15 + 2 * fcc::rryl::zones(nz);
  build::OtherModel o;
  // One pass over the streams; a missing or unreadable data set begins another.
  for (bool again = true; again;) {
    again = false;
    o.entry.blank();
    i64 pos = 0;
    for (i64 k = 1; k <= nstreams && !again; ++k) {
      const Stream& s = k <= 15 ? kStreams[k - 1] : ((k - 15) % 2 == 1 ? kZoneIn : kZoneOut);
      switch (build::ask_other_model(*ustd, *uout, s.heading, o, *nerr)) {
        case build::Step::Quit:
          return;
        case build::Step::Again:
          again = true;
          continue;
        case build::Step::Next:
          break;
      }
      // An unreadable data set stays counted in NERR.
      if (build::read_other_counts(o, &kNoHostWord, *nerr) == build::Step::Again) {
        again = true;
        continue;
      }
      if (!build::room_for_other(o, *nvar, *lrfree, *lcw, *liw, *ustd, *uout, *nerr)) return;
      if (build::read_other_variables(o, rw2, iw, cw, &kNoHostWord, *nerr) == build::Step::Again) {
        again = true;
        continue;
      }
      eqs_int q = 0;
      if (build::ask_stream(*ustd, *uout, o, cw, s.values, q, *nerr) == build::Step::Quit) return;
      const i64 room = *nvar - pos;
      build::copy_stream(o, rw2, cw, q, v + pos, s.values < room ? s.values : room);
      pos += s.values;
    }
  }
}
