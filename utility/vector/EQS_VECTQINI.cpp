// The vector math model's initialisation from other models' stored data:
// for every vector (and every scalar, when the scalars are included) the
// model and the stream that supply its values, read anew for each stream,
// the values appended to the copy list.
#include <string_view>

#include "frame/builder.h"
#include "host/text/fformat.h"
#include "utility/vector/vector.h"

namespace {

using fcc::i64;
namespace build = fcc::build;

// A stream of the dialogue: its name and how many values it expects.
struct Stream {
  std::string_view name;
  i64 expected;
};

}  // namespace

extern "C" void EQS_VECTQINI(const eqs_int* nvar, double* xcopy, char* answer, const eqs_int* nvec,
                             const eqs_int* nscal, const eqs_int* nelem, const eqs_int* incscal, const char* vecnames,
                             const char* scalnames, const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw,
                             const eqs_int* liw, double* rw, char* cw, eqs_int* iw, eqs_int* mfctx,
                             const eqs_int* ustd, const eqs_int* uout, eqs_int* nerr, eqs_len /*answer_len*/,
                             eqs_len vecnames_len, eqs_len scalnames_len, eqs_len /*cw_len*/) {
  if (!build::begin_initialise("Y", gopt, xcopy, *nvar, answer, *nerr)) return;

  const i64 nv = *nvec < 0 ? 0 : (*nvec > fcc::vect::kMaxVectors ? fcc::vect::kMaxVectors : *nvec);
  const i64 ns = *incscal == 1 ? (*nscal < 0 ? 0 : (*nscal > fcc::vect::kMaxScalars ? fcc::vect::kMaxScalars : *nscal))
                               : 0;
  const auto stream = [&](i64 g) {
    if (g <= nv) return Stream{fcc::text_elem(vecnames, vecnames_len, g).trimmed(), *nelem};
    return Stream{fcc::text_elem(scalnames, scalnames_len, g - nv).trimmed(), 1};
  };

  build::OtherModel o;
  // A pass runs over every stream from the first; missing or unreadable
  // data start a new pass. An unreadable data set is not counted: the next
  // pass's reads write their own status over it.
  i64 dropped = 0;
  for (bool again = true; again;) {
    again = false;
    o.entry.blank();
    i64 p = 0;  // values copied so far
    for (i64 g = 1; g <= nv + ns && !again; ++g) {
      const Stream s = stream(g);
      fcc::Line heading;
      heading.add("... Initializing  ").add(s.name.empty() ? std::string_view(" ") : s.name).add(" ...");
      build::Step st = build::ask_other_model(*ustd, *uout, heading.view(), o, *nerr);
      if (st == build::Step::Quit) return;
      if (st == build::Step::Next) st = build::read_other_counts(o, mfctx, dropped);
      if (st == build::Step::Next && !build::room_for_other(o, *nvar, *lrfree, *lcw, *liw, *ustd, *uout, *nerr))
        return;
      if (st == build::Step::Next) st = build::read_other_variables(o, rw, iw, cw, mfctx, dropped);
      if (st == build::Step::Again) {
        again = true;
        break;
      }
      eqs_int number = 0;
      if (build::ask_stream(*ustd, *uout, o, cw, s.expected, number, *nerr) == build::Step::Quit) return;
      const i64 room = *nvar - p;
      p += build::copy_stream(o, rw, cw, number, xcopy + p, s.expected < room ? s.expected : room);
    }
  }
}
