// The freeboard's initialisation from other models' stored data: the flue
// gas leaving the dense bed and the entrained catalyst, each from a model
// and stream named at the console. Each stream has its fixed place in BUF
// (the flue gas from BUF(1), the catalyst from BUF(NCOMP + 6)), whatever
// the number of values the other model's stream held; values it lacked
// stay 0.
#include "frame/builder.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_layout.h"

namespace {

namespace build = fcc::build;
using fcc::i64;

struct Stream {
  std::string_view heading;
  i64 offset;  // the stream's place in BUF
  i64 values;
};

}  // namespace

extern "C" void EQS_RGFBQINI(const eqs_int* nvar, double* buf, char* answer, const eqs_int* ncomp,
                             const eqs_int* gopt, const eqs_int* lwrest, const eqs_int* lcw, const eqs_int* liw,
                             double* rscr, char* cw, eqs_int* iw, eqs_int* hostarg, const eqs_int* u1,
                             const eqs_int* u2, eqs_int* nerr, eqs_len /*answer_len*/, eqs_len /*cw_len*/) {
  using fcc::rgfb::kCatFields;
  using fcc::rgfb::kVapHead;
  const i64 gas = *ncomp + kVapHead;
  const i64 filled = gas + kCatFields < *nvar ? gas + kCatFields : *nvar;
  auto clear = [&] {
    for (i64 k = 0; k < filled; ++k) buf[k] = 0.0;
  };
  if (!build::begin_initialise("Y", gopt, buf, filled, answer, *nerr)) return;

  const Stream streams[2] = {{"... Initializing Flue Gas Stream...", 0, gas},
                             {"... Initializing Entrain Catalyst Stream...", gas, kCatFields}};
  build::OtherModel o;
  o.entry.blank();
  // An unreadable data set starts the dialogue again without counting an
  // error.
  i64 dropped = 0;
  int k = 0;
  while (k < 2) {
    const Stream& s = streams[k];
    build::Step st = build::ask_other_model(*u1, *u2, s.heading, o, *nerr);
    if (st == build::Step::Next) st = build::read_other_counts(o, hostarg, dropped);
    if (st == build::Step::Next && !build::room_for_other(o, *nvar, *lwrest, *lcw, *liw, *u1, *u2, *nerr)) return;
    if (st == build::Step::Next) st = build::read_other_variables(o, rscr, iw, cw, hostarg, dropped);
    if (st == build::Step::Quit) return;
    if (st == build::Step::Again) {
      // The whole dialogue again, from the flue gas, with nothing copied.
      o.entry.blank();
      clear();
      k = 0;
      continue;
    }
    eqs_int number = 0;
    if (build::ask_stream(*u1, *u2, o, cw, s.values, number, *nerr) == build::Step::Quit) return;
    if (s.offset + s.values <= *nvar) build::copy_stream(o, rscr, cw, number, buf + s.offset, s.values);
    ++k;
  }
}
