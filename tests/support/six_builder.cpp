/*
 * Runs a console dialogue that sets up a fixed model of three variables and one equation in the
 * caller's workspaces. The entry point asks for the configuration, opens the message file, places
 * the arrays, fills them with start values or a stream taken from another model, and hands them
 * over. The error count nerr is passed through these steps, and a nonzero count after the
 * initialisation ends the build through build::fail.
 */
#include "tests/support/six_builder.h"

#include "frame/builder.h"
#include "host/config/genopts.h"

namespace {

using fcc::i64;
namespace build = fcc::build;

constexpr build::Family kFamily{"tsix", "TSIX"};
constexpr i64 kNvar = fcctest::kSixValues, kNeqn = 1, kNnz = 3;
constexpr const char* kNames[kNvar] = {"Flow", "Temp", "Pres"};
constexpr const char* kUnits[kNvar] = {"kg/h", "K", "bar"};
constexpr double kStart[kNvar] = {100.0, 500.0, 2.0};

// Initialisation from another model's stream: the values into V, or false
// (V untouched) when the user declines. A quit counts an error.
bool initialise(double* v, i64 lrfree, i64 lcw, i64 liw, double* rw2, char* cw, i64* iw, i64 ustd, i64 uerr,
                i64& nerr) {
  switch (build::ask_initialise("N")) {
    case 'Q':
      ++nerr;
      return false;
    case 'N':
      return false;
    default:
      break;
  }
  const i64 before = nerr;
  const i64 no_host_word = 0;
  build::OtherModel o;
  i64 unreadable = 0;  // an unreadable model asks again, as the catalyst source's dialogue
  // The order matters: the counts are read first, then the room is checked against them, and after
  // that the variables are read into rw2, iw and cw. An Again from any step starts over with a
  // blanked entry, while unreadable keeps its value from one try to the next.
  for (;;) {
    o.entry.blank();
    const build::Step st = build::ask_other_model(ustd, uerr, "... Initializing Test Stream...", o, nerr);
    if (st == build::Step::Quit) return false;
    if (st == build::Step::Again) continue;
    if (build::read_other_counts(o, &no_host_word, unreadable) == build::Step::Again) continue;
    if (!build::room_for_other(o, kNvar, lrfree, lcw, liw, ustd, uerr, nerr)) return false;
    if (build::read_other_variables(o, rw2, iw, cw, &no_host_word, unreadable) == build::Step::Again) continue;
    break;
  }
  i64 s = 0;
  if (build::ask_stream(ustd, uerr, o, cw, kNvar, s, nerr) == build::Step::Quit) return false;
  build::copy_stream(o, rw2, cw, s, v, kNvar);
  // An error counted since entry gives false even though V is filled by now; the caller then
  // ignores V and stops on the count.
  return nerr == before;
}

}  // namespace

extern "C" void EQS_TSIXMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_len cw_len) {
  i64 nerr = 0;
  const i64 ustd = EQS_INT("STD", 3);
  build::Target t;
  // Both early returns come before the message file is opened, so they have no use for its unit.
  switch (build::ask_configuration(ustd, kFamily, t, nerr)) {
    case build::Outcome::Quit:
      return;
    case build::Outcome::InquiryFailed:
      build::fail_inquiry(kFamily, t, ustd);
      return;
    case build::Outcome::Found:
      break;
  }
  const i64 uerr = EQS_INT("ERR", 3);
  i64 status = 0;
  EQS_OPEN(&uerr, t.dir.c, t.name.c, "ERR", "STATUS=NEW", &status, build::kDirLen, build::kNameLen, 3, 10);
  if (cw_len != 1) return build::fail(kFamily, t, ustd, uerr);

  char tbox[build::kTitleLines * build::kTitleLen];
  build::frame_title_box(tbox);
  build::centre_title(tbox, fcc::FText("Six-argument test model"));
  build::Arrays a;
  if (!build::place(kNvar, kNeqn, kNnz, *lw, *liw, *lcw, rw, iw, cw, a, ustd, uerr))
    return build::fail(kFamily, t, ustd, uerr);

  for (i64 j = 0; j < kNvar; ++j) a.x[j] = kStart[j];
  double stream[kNvar];
  // The stream goes into a local array first, so that a false result leaves the start values 100,
  // 500 and 2 in place.
  if (initialise(stream, build::room_from_upper(a, *lw), *lcw, *liw, a.up, cw, iw, ustd, uerr, nerr))
    for (i64 j = 0; j < kNvar; ++j) a.x[j] = stream[j];
  if (nerr != 0) return build::fail(kFamily, t, ustd, uerr);

  build::preset_variables(a, kNvar);
  for (i64 j = 1; j <= kNvar; ++j) {
    build::set_variable(a, j, kNames[j - 1], fcc::FText(kUnits[j - 1]), 'B', fcctest::kSixStream);
    // The pattern is one entry per variable, all in row 1 and numbered from 1: (1,1), (1,2),
    // (1,3). Their number has to agree with kNnz.
    a.rows[j - 1] = 1;
    a.cols[j - 1] = j;
  }
  build::set_equation(a, 1, "Flow balance");
  i64 gopt[eqhost::kGeneralOptionWords] = {};
  const i64 no_host_word = 0;
  build::hand_over(gopt, t.dir.text(), t.name.text(), tbox, kNvar, kNeqn, kNvar, kNvar, kNnz, a, "EQS_TSIX",
                   "KRTANA", &no_host_word, ustd, uerr, nerr);
  build::finish(kFamily, t, ustd, uerr, nerr);
}
