// The common pieces of the console builders: dialogue, texts, title box,
// build arrays, initialisation from another model and the model definition.
#include "frame/builder.h"

#include <cmath>

#include "frame/streams.h"
#include "host/settings/hoststate.h"
#include "host/text/fformat.h"
#include "host/units/labels.h"
#include "host/units/units.h"

namespace fcc::build {
namespace {

// Carries a console build from the first question to the closing box: it names the configuration
// file, opens the message file, cuts the caller's workspaces into arrays, copies streams out of
// stored models, fills in the descriptors and passes the result to the host. Failures travel as a
// running error count plus Outcome or Step values, so a caller must look at both to know whether
// to go on, ask again or stop. The title box has to be framed before a title is centred in it, and
// another model's counts have to be read and checked for room before its variables are loaded. The
// one piece of state kept between calls is the unit declaration that BuildUnits sets and
// read_other_variables consults.
constexpr std::string_view kDq = "\"";
// Needed as an object because EQS_MDLPTR takes its arguments by address.
constexpr i64 kOne = 1;

// The units of the model being built, while its builder's BuildUnits lives.
struct HeldUnits {
  // Separates "no BuildUnits object is alive" from "one is alive with mass_flow 0", which still
  // converts, using the host's current mass-flow unit.
  bool declared = false;
  i64 mass_flow = 0;
};
// There is a single slot, not a stack: a second BuildUnits object made while one is alive replaces
// its value, and the first of the two to be destroyed clears the slot for both.
constinit HeldUnits g_held{};

void write_empty(i64 unit) { write_line(unit, std::string_view{}); }

}  // namespace

// ---- texts -------------------------------------------------------------------

void banner(i64 unit, const Family& f) {
  // A header routine takes precedence over both the banner text and banner_col, but the gap and
  // the QUIT line below still follow it.
  if (f.header != nullptr) {
    f.header(unit);
  } else {
    Line l;
    if (f.banner.empty())
      l.at(f.banner_col, "=====  EQS ").add(f.lower).add(" Model Generation  =====");
    else
      l.at(f.banner_col, f.banner);
    write_line(unit, l);
  }
  for (int k = 0; k < f.banner_gap; ++k) write_empty(unit);
  write_line(unit, Line().at(2, "Type QUIT at any time to exit."));
  write_empty(unit);
  write_empty(unit);
}

Box missing_cfg_box(std::string_view path) {
  Box b = Box::error();
  b.line().add("  Model file ").add(kDq).add(path).add(".CFG").add(kDq).add(" does not exist.");
  b.text("  Please reenter the model name and directory.");
  b.trailing(2);
  return b;
}

Box not_generated_box(const Family& f, std::string_view what) {
  Box b(f.error_title, f.error_closing);
  b.line().add("  ").add(f.upper).add(" model ").add(kDq).add(what).add(kDq).add(" NOT generated. ");
  b.text("  Processing halted due to errors or user request.");
  return b;
}

Box success_box(const Family& f, std::string_view name) {
  Box b(f.success_title, f.success_closing);
  Line& l = b.line();
  l.blanks(f.success_indent).add(f.upper).add(" model ").add(kDq).add(name).add(kDq);
  l.add(f.success_tail);
  return b;
}

void stream_heading(i64 unit, std::string_view text) {
  write_empty(unit);
  write_line(unit, Line().at(21, text));
  write_empty(unit);
}

Box missing_data_box(std::string_view kind, std::string_view entry) {
  Box b = Box::error();
  b.line().add("  ").add(kind).add(" data for ").add(kDq).add(entry).add(kDq).add(" does not exist.");
  b.text("  Please reenter the model name and directory.");
  b.trailing(2);
  return b;
}

Box workspace_box(std::string_view last) {
  Box b = Box::error();
  b.text("  Error due to insufficient workspace for the model.");
  b.empty();
  b.text("  Use EQSSIZE to increase the maximum number of ");
  b.text(last);
  return b;
}

Box short_stream_box(i64 stream, std::string_view entry, i64 count, i64 expected) {
  Box b = Box::warning();
  b.line().add("  Stream ").I(stream, 3).add(" in model ").add(kDq).add(entry).add(kDq).add(" only has ").I(count, 3);
  b.line().add("  elements. ").I(expected, 3).add(" elements are expected. ");
  b.trailing(2);
  return b;
}

// ---- answers -------------------------------------------------------------------

bool is_quit(FText answer) { return answer.cols(1, 4) == std::string_view("QUIT"); }

char choice(FText answer) { return to_upper(answer.at(1)); }

// The host takes plain character pointers, with the lengths of prompt and default following at the
// end in the same order as the texts. The answer comes back as a fixed 40-character field without
// a terminator, so callers wrap it in FText with kAnswerLen.
void ask(FText prompt, FText dflt, char (&answer)[kAnswerLen]) {
  EQS_CHARANS(answer, kAnswerLen, prompt.data(), dflt.data(), prompt.size(), dflt.size());
}

void name_answers(std::string_view answers, FText given, char taken) {
  Line l;
  l.add("  Answer ").add(answers);
  // The default '\0' marks a question that is about to be asked again; a letter marks one that
  // goes on with that letter as the answer.
  if (taken == '\0')
    l.add(".");
  else
    l.add(": ").add(kDq).add(given.trimmed()).add(kDq).add(" is taken as ").add(std::string_view(&taken, 1)).add(".");
  write_line(EQS_INT("STD", 3), l);
}

// ---- the configuration file --------------------------------------------------------

Outcome ask_configuration(i64 ustd, const Family& f, Target& t, i64& nerr) {
  char answer[kAnswerLen];
  // The loop is left only by a return: a blank name, or an answer other than Q after a missing
  // file, starts again from a cleared screen and the banner.
  for (;;) {
    EQS_CLRSCRN();
    banner(ustd, f);
    ask(FText("Enter the .CFG filename"), FText(" "), answer);
    t.path.assign(FText(answer, kAnswerLen).full());
    if (t.path.trimmed().empty()) continue;
    // Tested on the text as typed, before it is split, so QUIT is never looked up as a file.
    // Lower-case "quit" does not match here and is treated as a file name.
    if (is_quit(t.path.text())) return Outcome::Quit;
    EQS_EXTRACT(t.path.c, t.dir.c, t.name.c, &nerr, kPathLen, kDirLen, kNameLen);
    i64 status = 0, exists = 0, unit = 0;
    char reply = ' ';
    // The trailing numbers are the lengths of the text arguments in order: directory, name, "CFG"
    // (3), "EXIST" (5) and the one-character reply. Changing one of the literals means changing
    // its length too.
    EQS_INQUIRE(&unit, t.dir.c, t.name.c, "CFG", "EXIST", &reply, &exists, &status, kDirLen, kNameLen, 3, 5, 1);
    // Status comes first because the existence flag decides nothing unless the inquiry itself
    // worked.
    if (status != 0) return Outcome::InquiryFailed;
    if (is_true(exists)) {
      // What the reader's open of it says is this build's.
      eqhost::note_open_failure(EQS_INT("CFG", 3), {});
      return Outcome::Found;
    }
    EQS_CLRSCRN();
    missing_cfg_box(t.path.trimmed()).write(ustd);
    ask(FText(kCrqPrompt), FText("R"), answer);
    const char c = choice(FText(answer, kAnswerLen));
    if (c == 'Q') return Outcome::Quit;
    // C and R alike ask for the file again, and so does any other answer:
    // the line says so.
    if (c != 'C' && c != 'R') name_answers(kContinueRespecifyQuit, FText(answer, kAnswerLen), 'R');
  }
}

// The message file is opened only after a configuration file was found, so quitting or a failed
// inquiry opens none, and uout then keeps the value the caller gave it.
bool open_build(i64 ustd, const Family& f, Target& t, i64& uout, i64& nerr) {
  switch (ask_configuration(ustd, f, t, nerr)) {
    case Outcome::Quit:
      return false;
    case Outcome::InquiryFailed:
      fail_inquiry(f, t, ustd);
      return false;
    case Outcome::Found:
      break;
  }
  uout = open_message_file(f, t);
  return true;
}

// Writes to the console alone, since at this point the message file has not been opened.
void fail_inquiry(const Family& f, const Target& t, i64 ustd) {
  EQS_CLRSCRN();
  not_generated_box(f, t.path.trimmed()).write(ustd);
  closing_pause();
}

i64 open_message_file(const Family& f, const Target& t) {
  const i64 uout = EQS_INT(f.message_unit.data(), static_cast<i64>(f.message_unit.size()));
  i64 status = 0;
  EQS_OPEN(&uout, t.dir.c, t.name.c, "ERR", "STATUS=NEW", &status, kDirLen, kNameLen, 3, 10);
  return uout;
}

// A default Family has "OUT" as its message_unit, which is what selects the unit here.
i64 open_message_file(const Target& t) { return open_message_file(Family{}, t); }

bool start(i64 ustd, const Family& f, Target& t, char* tbox, i64& uout) {
  // This count is local to the opening: it collects what EQS_EXTRACT adds but does not reach the
  // caller, whose own build count starts separately.
  i64 nerr = 0;
  if (!open_build(ustd, f, t, uout, nerr)) return false;
  frame_title_box(tbox);
  return true;
}

// ---- the title box -------------------------------------------------------------

void frame_title_box(char* box) {
  // Each line is blanked before its asterisks are set, so the box can be framed again for a later
  // build without keeping the old title. Line and column numbers start at 1.
  for (int k = 1; k <= kTitleLines; ++k) {
    FStr l = text_elem(box, kTitleLen, k);
    l.blank();
    if (k == 1 || k == kTitleLines) {
      for (i64 c = 2; c <= 79; ++c) l(c) = '*';
    } else {
      l(2) = '*';
      l(79) = '*';
    }
  }
}

void centre_title(char* box, FText title) {
  // The length is measured before the left trim, so leading blanks in the title count towards it
  // and shift the start column to the left.
  i64 len = EQS_STRLEN(title.data(), title.size());
  // The cap keeps the start column at 3 or more, which protects the asterisk in column 2.
  if (len > 74) len = 74;
  // A title of length 20 starts at (80 - 20) / 2 = 30; one of 74 or more starts at 3.
  const i64 c = (80 - len) / 2;
  char trimmed[kTitleLen];
  EQS_LTRIM(trimmed, kTitleLen, title.data(), title.size());
  FStr l = text_elem(box, kTitleLen, 3);
  // Copying ends at column 78 so that the asterisk in column 79 survives. From column 3 that gives
  // room for 76 characters, so the highest index read is 75, inside the 80 of trimmed.
  for (i64 col = c; col <= 78; ++col) l(col) = trimmed[col - c];
}

// ---- the end of a build ----------------------------------------------------------

void closing_pause() {
  // The flag is raised only around this one pause; left on, it would also mark later pauses, such
  // as those after an unreadable data set, as the end of a build.
  eqhost::set_closing_pause(true);
  EQS_PAUSE();
  eqhost::set_closing_pause(false);
}

namespace {

// Kept apart from the pause so that fail and finish share the same text on both units. The extra
// line follows the box on each unit, and only for families that write their files in one
// hand-over.
void write_failure(const Family& f, const Target& t, i64 ustd, i64 uout) {
  const Box b = not_generated_box(f, t.name.trimmed());
  for (i64 u : {ustd, uout}) {
    b.write(u);
    if (f.one_hand_over) write_line(u, kFilesKept);
  }
}

}  // namespace

void fail(const Family& f, const Target& t, i64 ustd, i64 uout) {
  write_failure(f, t, ustd, uout);
  closing_pause();
}

void read_failed(const Family& f, const Target& t, i64 ustd, i64 uout) {
  // A file the inquiry found that the reader could not open: the reader's
  // box names the model, the host the file and the system's reason.
  if (const std::string_view why = eqhost::open_failure(EQS_INT("CFG", 3)); !why.empty()) {
    const Line reason = Line().at(8, why).add(".");
    write_line(ustd, reason);
    write_line(uout, reason);
  }
  if (f.clear_before_read_failure) EQS_CLRSCRN();
  fail(f, t, ustd, uout);
}

// Has three endings: errors counted, success, and success refused by the host. In the refused case
// the box is written directly instead of through write_failure, so kFilesKept is left out and the
// host's own reason is what tells which files were written.
void finish(const Family& f, const Target& t, i64 ustd, i64 uout, i64 nerr) {
  if (nerr != 0) {
    if (f.clear_before_build_failure) EQS_CLRSCRN();
    write_failure(f, t, ustd, uout);
    closing_pause();
    return;
  }
  if (f.clear_before_success) EQS_CLRSCRN();
  // This write has to come before success_refused is asked, because the host replaces the box with
  // its reason at this moment.
  success_box(f, t.name.trimmed()).write2(ustd, uout);
  if (eqhost::success_refused()) {
    // The host could not put the files in place: it left the SUCCESS box
    // out and wrote its reason in its place, which says what was written.
    not_generated_box(f, t.name.trimmed()).write2(ustd, uout);
    closing_pause();
    return;
  }
  if (f.pause_after_success) closing_pause();
}

// ---- the build arrays --------------------------------------------------------------

bool place(i64 nvar, i64 neqn, i64 nnz, i64 lw, i64 liw, i64 lcw, double* rw, i64* iw, char* cw, Arrays& a,
           i64 ustd, i64 uout) {
  // Receives 24 one-based positions, numbered in the order of the fields of Arrays up to the
  // flags; the assignments below depend on that order.
  i64 o[24] = {};
  i64 tail_r = 0, tail_i = 0, tail_c = 0, status = 0;
  EQS_MDLPTR(&kOne, &nvar, &neqn, &nnz, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9],
             &o[10], &o[11], &o[12], &o[13], &o[14], &o[15], &o[16], &o[17], &o[18], &o[19], &o[20], &o[21],
             &o[22], &o[23], &lw, &liw, &lcw, &tail_r, &tail_i, &tail_c, &ustd, &uout, &status);
  // On refusal the caller's Arrays object has not been touched, so its pointers must not be used.
  if (status != 0) return false;
  // Positions count from 1, hence the minus one: position 1 is rw itself, and position 201 is rw +
  // 200.
  a.x = rw + (o[0] - 1);
  a.lo = rw + (o[1] - 1);
  a.up = rw + (o[2] - 1);
  a.b3 = rw + (o[3] - 1);
  // Kept as a position besides the pointer because room_from_upper needs it: with lw = 1000 and
  // position 201, the room is 1000 - 200 = 800 reals.
  a.o3 = o[2];
  a.idx1 = iw + (o[4] - 1);
  a.idx2 = iw + (o[5] - 1);
  // Offsets 6 to 10 are the five integer arrays; offset 11 is a plain count and is therefore taken
  // without pointer arithmetic.
  for (int k = 0; k < 5; ++k) a.ia[k] = iw + (o[6 + k] - 1);
  a.count = o[11];
  a.cols = iw + (o[12] - 1);
  a.rows = iw + (o[13] - 1);
  a.labels = cw + (o[14] - 1);
  a.names = cw + (o[15] - 1);
  a.enames = cw + (o[16] - 1);
  for (int k = 0; k < 7; ++k) a.flags[k] = cw + (o[17 + k] - 1);
  // The tails are the last elements of each workspace (an empty tail still
  // points into it).
  a.ti_n = tail_i;
  a.tr_n = tail_r;
  a.tc_n = tail_c;
  // With liw = 500 and a tail of 20, the tail starts at iw + 480 and ends with the workspace. A
  // tail of 0 is treated as 1 and gives iw + 499, so the pointer stays inside the workspace.
  a.ti = iw + (liw - (tail_i > 0 ? tail_i : 1));
  a.tr = rw + (lw - (tail_r > 0 ? tail_r : 1));
  a.tc = cw + (lcw - (tail_c > 0 ? tail_c : 1));
  return true;
}

// Only collects the pointers; the memory stays the caller's and must outlive the result. The
// member o3 is not set and keeps its default of 1, so room_from_upper is meant for an object
// filled by place. The argument fstream lands in flags[5], where set_variable writes the stream
// number.
Arrays arrays(double* x, double* lo, double* up, double* b3, i64* idx1, i64* idx2, i64* ia1, i64* ia2, i64* ia3,
              i64* ia4, i64* ia5, const i64* count, i64* cols, i64* rows, char* labels, char* names, char* enames,
              char* f1, char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7, const i64* ti_n, i64* ti,
              const i64* tr_n, double* tr, const i64* tc_n, char* tc) {
  Arrays a;
  a.x = x;
  a.lo = lo;
  a.up = up;
  a.b3 = b3;
  a.idx1 = idx1;
  a.idx2 = idx2;
  i64* const ia[5] = {ia1, ia2, ia3, ia4, ia5};
  for (int k = 0; k < 5; ++k) a.ia[k] = ia[k];
  a.count = *count;
  a.cols = cols;
  a.rows = rows;
  a.labels = labels;
  a.names = names;
  a.enames = enames;
  char* const flags[7] = {f1, f2, f3, f4, f5, fstream, f7};
  for (int k = 0; k < 7; ++k) a.flags[k] = flags[k];
  a.ti_n = *ti_n;
  a.ti = ti;
  a.tr_n = *tr_n;
  a.tr = tr;
  a.tc_n = *tc_n;
  a.tc = tc;
  return a;
}

bool place_titled(const Family& f, const Target& t, char* tbox, FText title, i64 nvar, i64 neqn, i64 nnz, i64 lw,
                  i64 liw, i64 lcw, double* rw, i64* iw, char* cw, Arrays& a, i64 ustd, i64 uout) {
  centre_title(tbox, title);
  if (place(nvar, neqn, nnz, lw, liw, lcw, rw, iw, cw, a, ustd, uout)) return true;
  fail(f, t, ustd, uout);
  return false;
}

// ---- initialisation from another model -----------------------------------------------

char ask_initialise(std::string_view dflt) {
  char answer[kAnswerLen];
  ask(FText("Initialize this model from another model?"), FText(dflt), answer);
  const char c = choice(FText(answer, kAnswerLen));
  if (c == 'Y' || c == 'N' || c == 'Q') return c;
  // Any other answer starts the copy, as Y does: the line says so.
  name_answers(kYesNoQuit, FText(answer, kAnswerLen), 'Y');
  return 'Y';
}

// Q and N both return false; the caller tells them apart by the raised error count or by the 'N'
// in answer.
bool initialisation_wanted(std::string_view dflt, char& answer, i64& nerr) {
  switch (ask_initialise(dflt)) {
    case 'Q':
      ++nerr;
      return false;
    case 'N':
      answer = 'N';
      return false;
    default:
      return true;
  }
}

bool begin_initialise(std::string_view dflt, const i64* gopt, double* v, i64 nvar, char* answer, i64& nerr) {
  // Done before any early return, so v holds zeros after a declined, quit or skipped dialogue as
  // well.
  for (i64 j = 0; j < nvar; ++j) v[j] = 0.0;
  // Here neither answer nor the error count changes, so the caller sees the answer it set
  // beforehand.
  if (gopt[0] == 4) return false;
  if (!initialisation_wanted(dflt, *answer, nerr)) return false;
  *answer = 'Y';
  return true;
}

Step open_other_model(i64 ustd, i64 uout, std::string_view heading, OtherModel& o, i64 nvar, i64 lrfree, i64 lcw,
                      i64 liw, double* rw2, i64* iw, char* cw, const i64* mfctx, i64& nerr, ReadFailures reads) {
  i64 dropped = 0;
  // Chooses where read failures are counted: the build's own count, or a local one that is thrown
  // away on return. Quits and lack of room are counted in nerr in either case.
  i64& unreadable = reads == ReadFailures::Kept ? nerr : dropped;
  Step s = ask_other_model(ustd, uout, heading, o, nerr);
  if (s == Step::Next) s = read_other_counts(o, mfctx, unreadable);
  // Must stand between the two reads: the counts just read decide how much the next call writes
  // into rw2, iw and cw. Too little room ends the dialogue instead of asking for another model.
  if (s == Step::Next && !room_for_other(o, nvar, lrfree, lcw, liw, ustd, uout, nerr)) return Step::Quit;
  if (s == Step::Next) s = read_other_variables(o, rw2, iw, cw, mfctx, unreadable);
  return s;
}

Step ask_other_model(i64 ustd, i64 uout, std::string_view heading, OtherModel& o, i64& nerr) {
  char answer[kAnswerLen];
  // The previous entry is offered as the default, so an empty answer can only repeat the question
  // while that entry is blank as well.
  do {
    if (!heading.empty()) stream_heading(ustd, heading);
    EQS_CHARANS(answer, kAnswerLen, "Initialization model name", o.entry.c, 25, kPathLen);
    o.entry.assign(FText(answer, kAnswerLen).full());
  } while (o.entry.trimmed().empty());
  if (is_quit(o.entry.text())) {
    ++nerr;
    return Step::Quit;
  }
  // A path that cannot be split leaves a blank name, which the inquiry
  // below reports as missing data: the user is asked again.
  i64 split = 0;
  EQS_EXTRACT(o.entry.c, o.dir.c, o.name.c, &split, kPathLen, kDirLen, kNameLen);
  // Both data sets must exist before either is read, so a model with only one of them is turned
  // away here. The kinds are three-character literals because the length passed is a fixed 3.
  for (std::string_view kind : {std::string_view("MPD"), std::string_view("MVD")}) {
    i64 status = 0, exists = 0;
    EQS_INQMDL(o.dir.c, o.name.c, kind.data(), &exists, &status, kDirLen, kNameLen, 3);
    // Existence is tested before status, so an inquiry that fails and also finds nothing is shown
    // as missing data and the user can name another model.
    if (!is_true(exists)) {
      missing_data_box(kind, o.entry.trimmed()).write2(ustd, uout);
      ask(FText(kCrqPrompt40), FText("R"), answer);
      const char c = choice(FText(answer, kAnswerLen));
      if (c == 'Q') {
        ++nerr;
        return Step::Quit;
      }
      // Any answer but Q names the model again, as R does.
      if (c != 'C' && c != 'R') name_answers(kContinueRespecifyQuit, FText(answer, kAnswerLen), 'R');
      return Step::Again;
    }
    if (status != 0) {
      ++nerr;
      return Step::Quit;
    }
  }
  return Step::Next;
}

Step read_other_counts(OtherModel& o, const i64* mfctx, i64& nerr) {
  // Apart from the four counts and the status, everything this call returns goes into locals and
  // is dropped.
  char text[kTitleLen], line[12], c1 = ' ';
  i64 w[5] = {}, fl1 = 1, fl2 = 1, fl3 = 0, w19 = 0, w20 = 0, status = 0;
  double density = 0.0;
  const i64 sel = 1;
  EQS_MPDFIL(o.dir.c, o.name.c, text, mfctx, &o.m, &o.e, &o.p, &o.q, &w[0], &w[1], &w[2], &w[3], &density, line,
             &fl1, &fl2, &fl3, &c1, &w19, &w20, &sel, &status, kDirLen, kNameLen, kTitleLen, 12, 1);
  // This read's own status decides: an earlier failure the count keeps
  // must not fail a good read.
  if (status != 0) {
    nerr += status;
    EQS_PAUSE();
    return Step::Again;
  }
  return Step::Next;
}

bool room_for_other(const OtherModel& o, i64 nvar, i64 lrfree, i64 lcw, i64 liw, i64 ustd, i64 uout, i64& nerr) {
  // Counts read from a file: the needs are formed without overflow.
  using wide = __int128;
  // The products are formed in 128 bits since a damaged file may hold huge counts: in 64 bits 142
  // * m could wrap round to a small number and pass the test.
  const wide m = o.m, e = o.e, p = o.p, q = o.q;
  bool ok = true;
  // With nvar = 100, m = 50, p = 200 and q = 100 this needs 100 + 100 + 300 + 1 = 501 reals and
  // 142 * 50 + 1 = 7101 characters. The factor 142 is the sum of the text widths that
  // read_other_variables lays out per variable: 30 + 65 + 40 + 7.
  if (nvar + 2 * m + p + q + 1 > lrfree || 142 * m + 1 > lcw) {
    workspace_box(kWorkspaceVariables).write2(ustd, uout);
    ++nerr;
    ok = false;
  }
  // Tested even when the first check failed, so a model too large in both ways gets both boxes and
  // counts two errors.
  if (p + q + m + 1 - e > liw) {
    workspace_box(kWorkspaceNonzeros).write2(ustd, uout);
    ++nerr;
    ok = false;
  }
  return ok;
}

// Create it before the first read_other_variables call whose values need converting; values
// already loaded are not revisited.
BuildUnits::BuildUnits(i64 mass_flow) { g_held = HeldUnits{true, mass_flow}; }
BuildUnits::~BuildUnits() { g_held = HeldUnits{}; }

namespace {

// A value of the other model, in the unit its label names, in the unit the
// build holds its class in; as stored when the label names no unit the host
// knows or the conversion gives no finite number.
double held_value(FText label, double x) {
  namespace units = eqhost::units;
  const i64 from = eqhost::labels::unit_of(label.full());
  // An unknown unit is not an error: the stored number is passed on and nothing is counted.
  if (from <= 0) return x;
  const int cls = units::class_of(from);
  // The declared mass-flow code applies only if the label's unit is a mass flow and the code
  // itself belongs to that class; in other cases the host's current unit of the label's class is
  // the target.
  const i64 to = g_held.mass_flow > 0 && cls == units::kMassFlow && units::class_of(g_held.mass_flow) == cls
                     ? g_held.mass_flow
                     : units::current(cls);
  double y = x;
  // Equal units return early, so such values keep their exact stored bits instead of passing
  // through a conversion.
  if (to <= 0 || to == from || !units::convert(from, to, x, y) || !std::isfinite(y)) return x;
  return y;
}

}  // namespace

Step read_other_variables(const OtherModel& o, double* rw2, i64* iw, char* cw, const i64* mfctx, i64& nerr) {
  char text[kTitleLen];
  const i64 m = o.m, p = o.p, q = o.q, sel = 1;
  // The call takes the counts by address, so copies are passed and the const model stays
  // unchanged. Status starts at 1 because 1 is the good result of this read, unlike the MPD read,
  // where it is 0.
  i64 m_ = o.m, e_ = o.e, p_ = o.p, q_ = o.q, status = 1;
  // Packs everything back to back. For m = 50 the text blocks start at 0, 1500 and 4750, and the
  // seven one-character flag arrays at 6750, 6800 and so on up to 7050. The sixth of them, at 140
  // * m = 7000, is the one stream_of reads, so this layout, stream_of and room_for_other have to
  // change together.
  EQS_MVDFIL(o.dir.c, o.name.c, text, mfctx, &m_, &e_, &p_, &q_, rw2, rw2 + m, rw2 + m + p, rw2 + m + p + q, iw,
             iw + p, iw + p + q, cw, cw + 30 * m, cw + 95 * m, cw + 135 * m, cw + 136 * m, cw + 137 * m,
             cw + 138 * m, cw + 139 * m, cw + 140 * m, cw + 141 * m, &sel, &status, kDirLen, kNameLen, kTitleLen, 1,
             1, 1, 1, 1, 1, 1, 1, 1, 1);
  if (status != 1) {
    ++nerr;
    EQS_PAUSE();
    return Step::Again;
  }
  // Converts only the first m reals, in place, pairing value j with the 30-character label j at
  // the front of cw; the reals after them stay as read.
  if (g_held.declared)
    for (i64 j = 1; j <= m; ++j) rw2[j - 1] = held_value(text_elem(static_cast<const char*>(cw), kLabelLen, j), rw2[j - 1]);
  return Step::Next;
}

Step ask_stream(i64 ustd, i64 uout, const OtherModel& o, const char* cw, i64 nelem, i64& s, i64& nerr,
                std::string_view own) {
  char answer[kAnswerLen];
  for (;;) {
    Fixed<64> question;
    Line ql;
    ql.add("Initialize stream").add(own).add(" with ").add(o.name.trimmed()).add(" stream number");
    question.assign(ql.view());
    // Repeats the question until the answer is a number: blank text, non-digits and a failed
    // conversion all ask again without a message.
    for (;;) {
      ask(question.text(), FText(" "), answer);
      const FText a(answer, kAnswerLen);
      if (a.trimmed().empty()) continue;
      if (is_quit(a)) {
        ++nerr;
        return Step::Quit;
      }
      if (!is_true(EQS_ISDIGIT(answer, kAnswerLen))) continue;
      i64 bad = 0;
      s = EQS_ATOI(answer, &bad, kAnswerLen);
      if (bad == 0) break;
    }
    // A stream number is stored in one byte, so stream_of gives 0 to 255; a larger number, or one
    // the model does not have, counts 0 variables.
    i64 count = 0;
    for (i64 j = 1; j <= o.m; ++j)
      if (stream_of(o, cw, j) == s) ++count;
    if (count == nelem) return Step::Next;
    const Box warn = short_stream_box(s, o.entry.trimmed(), count, nelem);
    warn.write(uout);
    for (;;) {
      warn.write(ustd);
      ask(FText(kCrqPrompt40), FText("R"), answer);
      const char c = choice(FText(answer, kAnswerLen));
      if (c == 'Q') {
        ++nerr;
        return Step::Quit;
      }
      // Accepts the mismatch; copy_stream then takes what the stream has, up to its limit.
      if (c == 'C') return Step::Next;
      // Leaves only the inner loop, so the outer one asks for a stream number of the same model
      // again.
      if (c == 'R') break;
      name_answers(kContinueRespecifyQuit, FText(answer, kAnswerLen));
    }
  }
}

// With streams 1, 2, 1, 2, 2 for variables 1 to 5, s = 2 and nelem = 2, it copies variables 2 and
// 4, stops before 5 and returns 2. Places of v beyond the returned count are not written.
i64 copy_stream(const OtherModel& o, const double* values, const char* cw, i64 s, double* v, i64 nelem) {
  i64 k = 0;
  for (i64 j = 1; j <= o.m && k < nelem; ++j)
    if (stream_of(o, cw, j) == s) v[k++] = values[j - 1];
  return k;
}

void StreamDialogue::restart() {
  if (how_ == OnRestart::BlankNameAndClear)
    for (i64 j = 0; j < nvar_; ++j) v_[j] = 0.0;
  // Only the entry needs blanking: directory and name are written anew from it by ask_other_model
  // before they are used.
  if (how_ != OnRestart::KeepName) o_.entry.blank();
}

Step StreamDialogue::stream(std::string_view heading, std::string_view own, i64 nelem, i64 place) {
  const Step got =
      open_other_model(ustd_, uout_, heading, o_, nvar_, lrfree_, lcw_, liw_, rw2_, iw_, cw_, mfctx_, nerr_, reads_);
  if (got != Step::Next) return got;
  i64 s = 0;
  if (ask_stream(ustd_, uout_, o_, cw_, nelem, s, nerr_, own) == Step::Quit) return Step::Quit;
  // The user has already answered by now; a place outside v just means that nothing is copied, and
  // the dialogue goes on.
  if (place < 0 || place >= nvar_) return Step::Next;
  // With nvar = 100, place = 95 and nelem = 10, only 5 values are copied, so nothing is written
  // past the end of v.
  const i64 room = place + nelem <= nvar_ ? nelem : nvar_ - place;
  if (room > 0) copy_stream(o_, rw2_, cw_, s, v_ + place, room);
  return Step::Next;
}

// One missing or unreadable model restarts the whole table, not just its own stream, so streams
// already copied are asked for again. Quit leaves the loop too, and the caller learns of it only
// through nerr.
void initialise_streams(const StreamPlace* streams, int nstreams, i64 nvar, double* v, i64 lrfree, i64 lcw, i64 liw,
                        double* rw2, char* cw, i64* iw, const i64* mfctx, i64 u1, i64 u2, i64& nerr,
                        OnRestart how, ReadFailures reads) {
  StreamDialogue d{nvar, v, lrfree, lcw, liw, rw2, cw, iw, mfctx, u1, u2, nerr, how, reads};
  Step st = Step::Next;
  do {
    d.restart();
    st = Step::Next;
    for (int s = 0; s < nstreams && st == Step::Next; ++s)
      st = d.stream(streams[s].heading, {}, streams[s].count, streams[s].place);
  } while (st == Step::Again);
}

// ---- the model definition ------------------------------------------------------------

void preset_variables(const Arrays& a, i64 nvar) {
  // Run this before set_variable, whose role and stream number it would otherwise overwrite.
  // Labels and names are not filled in here.
  for (i64 j = 1; j <= nvar; ++j) {
    a.lo[j - 1] = -1e20;
    a.up[j - 1] = 1e20;
    a.b3[j - 1] = 2e20;
    a.idx1[j - 1] = j;
    a.idx2[j - 1] = j;
    a.flags[0][j - 1] = 'S';
    a.flags[1][j - 1] = 'B';
    for (int k : {2, 3, 4, 6}) a.flags[k][j - 1] = ' ';
    // This flag is a number in a byte, so it is left out of the blank fill above: a blank would
    // read back as stream 32.
    a.flags[5][j - 1] = '\0';
  }
}

void set_variable(const Arrays& a, i64 j, std::string_view name, FText unit, char role, int stream) {
  set_variable(a, j, name, name, unit, role, stream);
}

void set_variable(const Arrays& a, i64 j, std::string_view name, std::string_view label, FText unit, char role,
                  int stream) {
  Line l;
  // The unit is added at its full width: with a 16-character unit, a label of 13 characters
  // exactly fills the 30, and a longer one pushes the end of the unit field out.
  l.add(label).add(" ").add(unit.full());
  // Variables are numbered from 1, so variable 3 starts at character 60.
  fassign(a.labels + (j - 1) * kLabelLen, kLabelLen, l.view());
  char* vn = a.names + (j - 1) * kVarNameLen;
  fassign(vn, kVarNameLen, name);
  EQS_UPPER(vn, kVarNameLen, vn, kVarNameLen);
  EQS_BLNK2BAR(vn, kVarNameLen);
  a.flags[1][j - 1] = role;
  // Stored as an unsigned byte, so 200 survives and reads back as 200, while 300 would be stored
  // as 44. Stream numbers must stay within 0 to 255.
  a.flags[5][j - 1] = static_cast<char>(static_cast<unsigned char>(stream));
}

namespace {
// Two fields of one width alike but for trailing blanks and NULs: the
// comparison stops at the first character that differs (most pairs of a
// large model differ early).
bool same_name(const char* a, const char* b, i64 n) {
  i64 k = 0;
  while (k < n && a[k] == b[k]) ++k;
  // Goes on from the first difference: "AB" padded with blanks equals "AB" padded with NULs, but
  // one further letter in either field makes them differ.
  for (i64 r = k; r < n; ++r)
    if ((a[r] != ' ' && a[r] != '\0') || (b[r] != ' ' && b[r] != '\0')) return false;
  return true;
}
}  // namespace

bool check_unique_names(const char* names, i64 nvar, i64 u1, i64 u2, i64& nerr, RepeatedName box) {
  bool unique = true;
  // Compares each name with those after it, so the work grows with the square of nvar. With 0 or 1
  // variables no pair exists and the result is true.
  for (i64 i = 1; i < nvar; ++i) {
    const FText ni = text_elem(names, kVarNameLen, i);
    for (i64 j = i + 1; j <= nvar; ++j) {
      if (!same_name(ni.data(), names + (j - 1) * kVarNameLen, kVarNameLen)) continue;
      Box b = Box::error();
      if (box == RepeatedName::EveryRepeat) {
        b.line().add("  Variables ").I(i, 4).add(" and ").I(j, 4).add(" have the same name");
        b.line().add("  ").add(kDq).add(ni.trimmed()).add(kDq);
      } else {
        b.line().add("  Variable name ").add(kDq).add(ni.trimmed()).add(kDq).add(" is given to");
        b.line().add("  variables ").I0(i).add(" and ").I0(j).add(".");
      }
      b.write(u1);
      b.write(u2);
      ++nerr;
      if (box == RepeatedName::FirstRepeat) return false;
      unique = false;
      // Each i is reported only against its nearest repeat: three equal names give two boxes and
      // two errors, not three.
      break;
    }
  }
  return unique;
}

// Only builds the box; writing it and counting the error are left to the caller.
Box descriptor_count_box(std::string_view what, i64 should, i64 is) {
  Box b = Box::error();
  b.line().add("  Number of ").add(what).add(" during descriptor");
  b.text("  generation does not equal calculated.");
  b.line().add("  Should be = ").I(should, 7).add(" is = ").I(is, 7);
  return b;
}

void set_equation(const Arrays& a, i64 i, std::string_view name) {
  fassign(a.enames + (i - 1) * kEqnNameLen, kEqnNameLen, name);
}

void unit_of_code(i64 code, FStr text, i64& nerr) {
  i64 st = 0;
  EQS_EUCUNIT(&code, text.data(), &st, text.size());
  if (st != 0) ++nerr;
}

void unit_of_class(std::string_view example, std::string_view prefix, FStr text, i64& nerr) {
  // The prefix is limited to the field width, so the length left for the label cannot become
  // negative. A 3-character prefix in a 16-character field leaves 13 for the label, starting at
  // offset 3.
  const i64 n = static_cast<i64>(prefix.size()) < text.size() ? static_cast<i64>(prefix.size()) : text.size();
  text.assign(prefix);
  i64 code = 0, st = 0;
  EQS_EUCDEF(example.data(), text.data() + n, &code, &st, static_cast<i64>(example.size()), text.size() - n);
  if (st != 0) ++nerr;
}

void unit_of_code(i64 code, char (&text)[kUnitLen], i64& nerr) { unit_of_code(code, FStr(text, kUnitLen), nerr); }

void unit_of_class(std::string_view example, std::string_view prefix, char (&text)[kUnitLen], i64& nerr) {
  unit_of_class(example, prefix, FStr(text, kUnitLen), nerr);
}

void vapor_units(char (&units)[5][kUnitLen], i64& nerr) {
  // Each field is looked up separately, so a single call can add up to 5 errors.
  for (int f = 0; f < 5; ++f) unit_of_class(kVaporFields[f].example, kVaporFields[f].prefix, units[f], nerr);
}

// The result is a view into the caller's text and is valid only as long as that text is. A unit
// that begins with its only slash gives an empty view.
std::string_view unit_numerator(std::string_view unit) {
  unit = rtrim(unit);
  const std::size_t slash = unit.rfind('/');
  return slash == std::string_view::npos ? unit : unit.substr(0, slash);
}

void hand_over(i64* gopt, FText dir, FText name, const char* tbox, i64 nvar, i64 neqn, i64 n3, i64 n4, i64 nnz,
               const Arrays& a, std::string_view entry, std::string_view kind, const i64* mfctx, i64 u1, i64 u2,
               i64& nerr) {
  // The host expects 12-character fields for these two words, matching the two 12s among the
  // trailing lengths.
  Fixed<12> e(entry), k(kind);
  // The lengths at the end follow the order of the text arguments: directory, name, title box,
  // labels, names, equation names, seven flags of 1, the two words and the character tail. An
  // argument added or moved above needs the same change there. The error count goes in by address,
  // so the host both reads it and can raise it.
  EQS_MDLFILE(gopt, dir.data(), name.data(), tbox, &nvar, &neqn, &n3, &n4, &nnz, a.x, a.lo, a.up, a.b3, a.idx1,
              a.idx2, a.ia[0], a.ia[1], a.ia[2], a.ia[3], a.ia[4], &a.count, a.cols, a.rows, a.labels, a.names,
              a.enames, a.flags[0], a.flags[1], a.flags[2], a.flags[3], a.flags[4], a.flags[5], a.flags[6], e.c, k.c,
              &a.ti_n, a.ti, &a.tr_n, a.tr, &a.tc_n, a.tc, mfctx, &u1, &u2, &nerr, dir.size(), name.size(), kTitleLen,
              kLabelLen, kVarNameLen, kEqnNameLen, 1, 1, 1, 1, 1, 1, 1, 12, 12, 1);
}

}  // namespace fcc::build
