// The feed blender's initialisation from another model's stored data: for
// each feed in turn the other model and its stream are named at the
// console, and the stream's values are copied into the feed stream table.
#include "feed/fbln.h"
#include "frame/builder.h"
#include "host/text/fformat.h"

namespace {

namespace build = fcc::build;
using fcc::i64;

// Values of one feed stream: volume rate, preheat temperature, T50,
// gravity, the lumps, the ten qualities, the properties and the processed
// fraction of the sulfur.
i64 stream_values(i64 nl, i64 np) { return nl + np + 15; }

}  // namespace

extern "C" void EQS_FBLNQINI(const eqs_int* nvar, double* table, char* answer, const eqs_int* nf, const eqs_int* nl,
                             const eqs_int* np, const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw,
                             const eqs_int* liw, double* rw2, char* cw, eqs_int* iw, eqs_int* mfctx,
                             const eqs_int* ustd, const eqs_int* uout, eqs_int* ierr, eqs_len /*answer_len*/,
                             eqs_len /*cw_len*/) {
  if (!build::begin_initialise("Y", gopt, table, *nvar, answer, *ierr)) return;

  const i64 nelem = stream_values(*nl, *np);
  build::OtherModel o;
  // The stream loop; missing data of the other model start it again at the
  // first feed, with nothing copied, and so do unreadable variable data,
  // whose error stays counted.
  for (;;) {
    o.entry.blank();
    for (i64 j = 0; j < *nvar; ++j) table[j] = 0.0;
    i64 copied = 0;
    bool again = false;
    for (i64 s = 1; s <= *nf && !again; ++s) {
      fcc::Line heading;
      heading.add("... Initializing Feed Stream").I(s, 3).add("...");
      const build::Step st = build::ask_other_model(*ustd, *uout, heading.view(), o, *ierr);
      if (st == build::Step::Quit) return;
      if (st == build::Step::Again) {
        again = true;
        break;
      }
      // Parameter data that cannot be read end the dialogue with the host's
      // status in the count: the build is not generated.
      if (build::read_other_counts(o, mfctx, *ierr) == build::Step::Again) return;
      if (!build::room_for_other(o, *nvar, *lrfree, *lcw, *liw, *ustd, *uout, *ierr)) return;
      if (build::read_other_variables(o, rw2, iw, cw, mfctx, *ierr) == build::Step::Again) {
        again = true;
        break;
      }
      i64 q = 0;
      if (build::ask_stream(*ustd, *uout, o, cw, nelem, q, *ierr) == build::Step::Quit) return;
      const i64 room = *nvar - copied;
      copied += build::copy_stream(o, rw2, cw, q, table + copied, nelem < room ? nelem : room);
    }
    if (!again) return;
  }
}
