// The common shape of a family's console builder (its MAK routine), its
// initialisation from another model's stored data (QINI) and its descriptor
// builder (BLD). Every family follows it with its own words and texts.
//
// A family's builder, in outline:
//
//   const Family fam{"csrc", "CSRC"};
//   Target t;
//   const i64 ustd = EQS_INT("STD");
//   i64 uout = 0;
//   if (!start(ustd, fam, t, tbox, uout)) return;  // quit, or M3 after a failed inquiry
//   read the configuration (the family's reader) into the builder's copy;
//   nerr != 0: read_failed(fam, t, ustd, uout);
//   Arrays a; if (!place_titled(fam, t, tbox, title, nvar, neqn, nnz, lw, ..., a, ustd, uout)) return;
//   the family's QINI, INI and BLD; finish(fam, t, ustd, uout, nerr);
//
// The family's QINI uses begin_initialise (or ask_initialise), then the
// stream dialogue (initialise_streams for a fixed table of streams,
// StreamDialogue for streams counted at build time), built on
// ask_other_model, read_other_counts, room_for_other, read_other_variables,
// ask_stream and copy_stream; its BLD fills the model definition through
// preset_variables, set_variable and set_equation and hands it over with
// hand_over.
//
// All of it works on the host's workspaces and fixed texts; nothing here
// allocates.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/console/msgbox.h"

namespace fcc::build {

// Field lengths of the dialogue's texts.
inline constexpr i64 kPathLen = 60, kDirLen = 48, kNameLen = 32, kTitleLen = 80, kAnswerLen = 40;
inline constexpr int kTitleLines = 5;
// Widths of the model definition's texts.
inline constexpr i64 kLabelLen = 30, kVarNameLen = 65, kEqnNameLen = 40, kUnitLen = 16;

// The words a family puts into the common texts, and where its dialogue
// differs from the catalyst source's. A family names the fields it changes:
//   Family{.upper = "Cyclone", .banner_col = 19,
//          .banner = "=====  EQS Cyclone Model Generation  =====",
//          .success_indent = 4, .message_unit = "ERR",
//          .clear_before_build_failure = false}
struct Family {
  std::string_view lower = {};  // in the banner: "=====  EQS csrc Model Generation  ====="
  std::string_view upper = {};  // in the NOT generated and SUCCESS boxes: "  CSRC model ..."
  int banner_col = 16;          // column of the banner
  // The model files are written in one hand-over (EQS_MDLFILE) that writes
  // nothing once an error is counted, so a failed build has written none:
  // the failure box is followed by a line that says so.
  bool one_hand_over = true;
  // The banner line whole ("=====  RRDPMAK ROUTINE  ====="); when empty,
  // the one made of the word `lower`.
  std::string_view banner = {};
  // Empty lines between the banner and "Type QUIT at any time to exit.".
  int banner_gap = 1;
  // Blanks before the family word in the SUCCESS box ("    Cyclone model ...").
  int success_indent = 2;
  // Host key of the unit the build message file is opened on ("OUT" or "ERR").
  std::string_view message_unit = "OUT";
  // Whether the screen is cleared before the NOT generated box after a
  // failed configuration read (read_failed), and at the end of a failed
  // build (finish).
  bool clear_before_read_failure = false;
  bool clear_before_build_failure = true;
  // The closing boxes: title and closing line of the NOT generated box and
  // of the SUCCESS box (52 columns unless a family's are wider), and the
  // text after the quoted name in the SUCCESS box.
  std::string_view error_title = kTitleError;
  std::string_view error_closing = kClosing;
  std::string_view success_title = kTitleSuccess;
  std::string_view success_closing = kClosing;
  std::string_view success_tail = " successfully generated. ";
  // Whether the screen is cleared before the SUCCESS box and a pause follows it.
  bool clear_before_success = true;
  bool pause_after_success = true;
  // A family whose banner is more than one line writes it here, in place of
  // the banner line; banner_gap empty lines follow it.
  void (*header)(i64 unit) = nullptr;
};

// ---- texts -------------------------------------------------------------------

// The banner on the console (M1).
void banner(i64 unit, const Family& f);
// "Model file "<path>.CFG" does not exist." (M2).
Box missing_cfg_box(std::string_view path);
// "<FAMILY> model "<what>" NOT generated. " (M3 with the path, M4 with the name).
Box not_generated_box(const Family& f, std::string_view what);
// "<FAMILY> model "<name>" successfully generated. " (M5).
Box success_box(const Family& f, std::string_view name);
// A stream heading of the initialisation dialogue (M6): an empty line, the
// text from column 21, an empty line.
void stream_heading(i64 unit, std::string_view text);
// "<KIND> data for "<entry>" does not exist." (M7 "MPD", M8 "MVD").
Box missing_data_box(std::string_view kind, std::string_view entry);
// Too little workspace for another model's data: LAST is "  variables. "
// (M9) or "  nonzeros." (M10).
Box workspace_box(std::string_view last);
inline constexpr std::string_view kWorkspaceVariables = "  variables. ";
inline constexpr std::string_view kWorkspaceNonzeros = "  nonzeros.";
// "Stream s in model "<entry>" only has n elements. m elements are expected." (M11).
Box short_stream_box(i64 stream, std::string_view entry, i64 count, i64 expected);

// ---- answers -------------------------------------------------------------------

// The question of a missing file and of missing or short data.
inline constexpr std::string_view kCrqPrompt = "Continue, Respecify or Quit (C,R,Q)";
inline constexpr std::string_view kCrqPrompt40 = "Continue, Respecify or Quit? (C,R,Q)    ";

// An answer whose first four characters are "QUIT" (upper case, exactly).
bool is_quit(FText answer);
// The first character of an answer, upper-cased (a letter answer may be
// typed in either case).
char choice(FText answer);
// Ask PROMPT with DFLT into a 40-character answer.
void ask(FText prompt, FText dflt, char (&answer)[kAnswerLen]);

// The answers of the two kinds of question, as the line below names them.
inline constexpr std::string_view kYesNoQuit = "Y (yes), N (no) or Q (quit)";
inline constexpr std::string_view kContinueRespecifyQuit = "C (continue), R (respecify) or Q (quit)";
// The line on the console ("STD") after an answer whose first letter a
// question does not take, naming the answers it takes: "  Answer ANSWERS."
// before the question is asked again; with TAKEN, for a question that goes
// on as one of its answers, "  Answer ANSWERS: "<GIVEN>" is taken as TAKEN.".
void name_answers(std::string_view answers, FText given, char taken = '\0');

// ---- the configuration file --------------------------------------------------------

// The model being built: the path as typed, its directory and model name.
// Zero-filled until the file dialogue, which writes all three before any is
// read: the builders' static copies stay in zero-initialised storage.
struct Target {
  Fixed<kPathLen> path{kZeroFilled};
  Fixed<kDirLen> dir{kZeroFilled};
  Fixed<kNameLen> name{kZeroFilled};
};

enum class Outcome { Found, Quit, InquiryFailed };

// The file dialogue: banner, "Enter the .CFG filename" until an existing
// configuration file is named (M2 and "Continue, Respecify or Quit (C,R,Q)"
// otherwise, C and R both asking again, another answer too once the line
// of name_answers has said so), "QUIT" or Q ending it. EQS_EXTRACT adds its
// failures to NERR.
Outcome ask_configuration(i64 ustd, const Family& f, Target& t, i64& nerr);
// The inquiry itself failed: M3 with the path on the console, pause.
void fail_inquiry(const Family& f, const Target& t, i64 ustd);
// The opening of every build: the file dialogue (a quit ends the build
// silently, a failed inquiry with fail_inquiry), then the build message
// file (its unit into UOUT) and the framed title box. False when the build
// ends here.
bool start(i64 ustd, const Family& f, Target& t, char* tbox, i64& uout);
// The build message file: the family's message unit ("OUT" or "ERR")
// opened on the model's file with the extension "ERR", "STATUS=NEW" (an
// earlier file is replaced); the open's status is not examined. Returns the
// unit. The form without a family opens it on "OUT".
i64 open_message_file(const Family& f, const Target& t);
i64 open_message_file(const Target& t);

// The opening of a build: the file dialogue, a failed inquiry's box, then
// the build message file. False when the build ends here (left at the
// console, or the inquiry failed and its box is written); true with the
// message file's unit in UOUT.
bool open_build(i64 ustd, const Family& f, Target& t, i64& uout, i64& nerr);

// ---- the title box -------------------------------------------------------------

// Five lines of 80: asterisks in columns 2 to 79 of lines 1 and 5, and in
// columns 2 and 79 of lines 2 to 4.
void frame_title_box(char* box);
// The title, left-trimmed, into line 3 from column (80 - min(L, 74)) div 2
// through column 78, L its length without trailing blanks.
void centre_title(char* box, FText title);

// ---- the end of a build ----------------------------------------------------------

// M4 with the model name on the console and the message file, then a pause.
void fail(const Family& f, const Target& t, i64 ustd, i64 uout);
// A failed configuration read: when the reader could not open the file,
// the host's reason on both units ("./CSRC.CFG cannot be opened
// (Permission denied)."); the console cleared when the family does so,
// then as fail.
void read_failed(const Family& f, const Target& t, i64 ustd, i64 uout);
// M4 when NERR is not 0, else M5 (the console cleared first and a pause
// after, each where the family does so); both units. An M5 whose files the
// host could not put in place (it leaves the box out and writes its reason
// in its place, eqhost::success_refused) is followed by M4 on both units
// and the pause: the build failed.
void finish(const Family& f, const Target& t, i64 ustd, i64 uout, i64 nerr);
// The pause that ends a build, after its closing box: the host names it so
// at a terminal (eqhost::set_closing_pause), as it names the pause after M5.
void closing_pause();
// The line after M4 of a family whose files are written in one hand-over.
inline constexpr std::string_view kFilesKept = "  No model file was written: earlier files of this model are unchanged.";

// ---- the build arrays --------------------------------------------------------------

// The build arrays in the order of EQS_MDLPTR's 24 offsets, and the three
// tail areas.
struct Arrays {
  double* x = nullptr;  // initial values
  double* lo = nullptr;
  double* up = nullptr;
  double* b3 = nullptr;
  i64* idx1 = nullptr;
  i64* idx2 = nullptr;
  i64* ia[5] = {};
  i64 count = 0;  // offset 12: a count, not a position
  i64* cols = nullptr;
  i64* rows = nullptr;
  char* labels = nullptr;
  char* names = nullptr;
  char* enames = nullptr;
  char* flags[7] = {};
  i64 ti_n = 0, tr_n = 0, tc_n = 0;
  i64* ti = nullptr;
  double* tr = nullptr;
  char* tc = nullptr;
  i64 o3 = 1;  // position of the upper bounds in RW
};

// The build arrays as a descriptor builder receives them, in the order of
// EQS_MDLFILE's arguments (the tails with their lengths).
Arrays arrays(double* x, double* lo, double* up, double* b3, i64* idx1, i64* idx2, i64* ia1, i64* ia2, i64* ia3,
              i64* ia4, i64* ia5, const i64* count, i64* cols, i64* rows, char* labels, char* names, char* enames,
              char* f1, char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7, const i64* ti_n, i64* ti,
              const i64* tr_n, double* tr, const i64* tc_n, char* tc);

// EQS_MDLPTR (kind 1) with the counts; the offsets turned into the arrays of
// the workspaces. False (the host has written its message) when the host
// refuses.
bool place(i64 nvar, i64 neqn, i64 nnz, i64 lw, i64 liw, i64 lcw, double* rw, i64* iw, char* cw, Arrays& a,
           i64 ustd, i64 uout);
// The title box centred on TITLE, then place; when the host refuses, M4
// (fail) and false: the build ends.
bool place_titled(const Family& f, const Target& t, char* tbox, FText title, i64 nvar, i64 neqn, i64 nnz, i64 lw,
                  i64 liw, i64 lcw, double* rw, i64* iw, char* cw, Arrays& a, i64 ustd, i64 uout);
// Real room from the upper-bound array to the end of RW: where the other
// model's data go during the initialisation dialogue.
inline i64 room_from_upper(const Arrays& a, i64 lw) { return lw - (a.o3 - 1); }

// ---- initialisation from another model -----------------------------------------------

// Ask "Initialize this model from another model?": Q, N or Y by the
// answer's first letter; any other answer starts the copy as Y does, after
// the line of name_answers that says so ("... "7" is taken as Y.").
char ask_initialise(std::string_view dflt);
// The start of a QINI routine: the NVAR copied values V := 0; with general
// options word 1 at 4 (an MSDONLY build) no question; otherwise the
// question: Q counts an error, N sets ANSWER to N, Y sets it to Y. True when
// the dialogue goes on to the other model.
bool begin_initialise(std::string_view dflt, const i64* gopt, double* v, i64 nvar, char* answer, i64& nerr);

// The question of a family's initialisation routine with its default: Q
// counts an error, N sets ANSWER to 'N'; true when the dialogue is to be
// held (ANSWER left as it was).
bool initialisation_wanted(std::string_view dflt, char& answer, i64& nerr);

// The other model named in the dialogue and its stored counts: m variables,
// e equations, p and q the third and fourth counts.
struct OtherModel {
  Fixed<kPathLen> entry;
  Fixed<kDirLen> dir;
  Fixed<kNameLen> name;
  i64 m = 0, e = 0, p = 0, q = 0;
};

enum class Step { Next, Again, Quit };

// The model name: HEADING (M6; none when empty) and "Initialization model name" with the
// entry as default until it is not blank; "QUIT" counts an error and quits.
// Missing MPD or MVD data (M7, M8 to both units, the C/R/Q question):
// Q counts an error and quits, any other answer gives Again (one other than
// C or R after the line of name_answers). A failed
// inquiry of data that exist counts an error and quits.
Step ask_other_model(i64 ustd, i64 uout, std::string_view heading, OtherModel& o, i64& nerr);
// What an unreadable MPD or MVD data set of the other model leaves in the
// build's error count, as each family's dialogue says: Kept, one error that
// stays whatever the dialogue does next, so the build ends NOT generated;
// Dropped, none (the dialogue starts again and a later good read leaves the
// count as it was).
enum class ReadFailures { Kept, Dropped };

// The other model's counts from its MPD data. An unreadable file: the
// host's status added to NERR, a pause and Again (the host has named the
// fault). A family whose failures are dropped passes a count of its own.
Step read_other_counts(OtherModel& o, const i64* mfctx, i64& nerr);
// Room for the other model's data: reals NVAR + 2m + p + q + 1 against
// LRFREE, characters 142m + 1 against LCW (M9), integers p + q + m + 1 - e
// against LIW (M10); each failure counts one error. False when one failed.
bool room_for_other(const OtherModel& o, i64 nvar, i64 lrfree, i64 lcw, i64 liw, i64 ustd, i64 uout, i64& nerr);
// The units the model being built holds its values in, while an object of
// this kind lives (a builder makes one once its configuration is read, for
// the rest of its build): the host's current unit of each class, its mass
// flows in its MASS FLOW UNITS (the unit code MASS_FLOW; 0 for the host's
// current mass-flow unit). The other model's values that
// read_other_variables reads are then converted from the unit that each
// one's label names (as the plant runner reads labels) into these, so that
// a stream copied from a model of other units (or of other MASS FLOW UNITS)
// holds the same quantities. Without one the values are taken as they are
// stored, for a model whose values carry no unit of their own.
class BuildUnits {
 public:
  explicit BuildUnits(i64 mass_flow);
  ~BuildUnits();
  BuildUnits(const BuildUnits&) = delete;
  BuildUnits& operator=(const BuildUnits&) = delete;
};
// The other model's MVD data: values at RW2(1) (in the units the build
// holds them in, when it has declared them), the integer arrays from IW(1),
// the texts and flags from CW(1). An unreadable file: one error in NERR, a
// pause and Again.
Step read_other_variables(const OtherModel& o, double* rw2, i64* iw, char* cw, const i64* mfctx, i64& nerr);
// The stream number of the other model's variable j, from its flags in CW.
inline int stream_of(const OtherModel& o, const char* cw, i64 j) {
  return static_cast<unsigned char>(cw[140 * o.m + j - 1]);
}
// One model of the dialogue named and read: ask_other_model, then its
// counts, the room for its data (a failure quits) and its variables. Next
// with the data in RW2, IW and CW; Again when the dialogue starts over (an
// unreadable data set counted in NERR as READS says).
Step open_other_model(i64 ustd, i64 uout, std::string_view heading, OtherModel& o, i64 nvar, i64 lrfree, i64 lcw,
                      i64 liw, double* rw2, i64* iw, char* cw, const i64* mfctx, i64& nerr, ReadFailures reads);
// The stream dialogue: "Initialize stream<own> with <name> stream number"
// (cut to 64 characters; OWN names this model's stream, or is empty) until a
// number is given; its variables counted; a count other than NELEM warns
// (M11 once to the message file, then to the console with the C/R/Q
// question: R asks for the stream again, C takes what there is, Q counts an
// error and quits; another answer gets the line of name_answers, then the
// box and the question again). Next with the stream number in S.
Step ask_stream(i64 ustd, i64 uout, const OtherModel& o, const char* cw, i64 nelem, i64& s, i64& nerr,
                std::string_view own = {});
// Copy the values of stream S's variables, in variable order, into
// V(1..NELEM) at most; returns the number copied.
i64 copy_stream(const OtherModel& o, const double* values, const char* cw, i64 s, double* v, i64 nelem);

// The stream dialogue of a family's initialisation routine, after the
// question: streams taken one after the other, each from a model named at
// the console (its heading, the model, its counts, the room for its data,
// its variables, the stream number), its values copied to fixed places of
// V (NVAR places), so that a short stream leaves the rest of its place as
// it was and never moves the streams after it. Again (a missing or
// unreadable model) starts the streams again from the first; how a restart
// treats the name offered and the values copied so far is the family's
// (OnRestart), and whether an unreadable data set stays counted is too
// (ReadFailures). Quit (Q, QUIT or too little room) ends the dialogue with
// the error counted in NERR. RW2 (LRFREE reals), IW and CW take the other
// model's data.
//
// A family with a fixed table of streams calls initialise_streams; one
// whose streams are counted at build time drives the dialogue itself:
//
//   StreamDialogue d{nvar, v, lrfree, lcw, liw, rw2, cw, iw, mfctx, u1, u2, nerr, how, reads};
//   do {
//     d.restart();
//     for each stream: st = d.stream(heading, own, nelem, place); stop unless Next;
//   } while (st == Step::Again);
enum class OnRestart {
  KeepName,          // the name last typed offered again, the values kept
  BlankName,         // a blank default name, the values kept
  BlankNameAndClear  // a blank default name and every value 0
};
class StreamDialogue {
 public:
  StreamDialogue(i64 nvar, double* v, i64 lrfree, i64 lcw, i64 liw, double* rw2, char* cw, i64* iw,
                 const i64* mfctx, i64 ustd, i64 uout, i64& nerr, OnRestart how, ReadFailures reads)
      : nvar_(nvar), v_(v), lrfree_(lrfree), lcw_(lcw), liw_(liw), rw2_(rw2), cw_(cw), iw_(iw), mfctx_(mfctx),
        ustd_(ustd), uout_(uout), nerr_(nerr), how_(how), reads_(reads) {
    o_.entry.blank();
  }

  // Before the first stream and after an Again, as the family's OnRestart
  // says.
  void restart();
  // One stream: HEADING (M6), the other model (its name's default the one
  // given for the stream before), its data, the stream number (OWN in the
  // prompt, see ask_stream) and at most NELEM values into V from PLACE
  // (0-based; what does not fit in NVAR is dropped).
  Step stream(std::string_view heading, std::string_view own, i64 nelem, i64 place);

 private:
  i64 nvar_;
  double* v_;
  i64 lrfree_, lcw_, liw_;
  double* rw2_;
  char* cw_;
  i64* iw_;
  const i64* mfctx_;
  i64 ustd_, uout_;
  i64& nerr_;
  OnRestart how_;
  ReadFailures reads_;
  OtherModel o_;
};
// One stream of a fixed table: its heading (M6), its place (0-based) in V
// and its number of values.
struct StreamPlace {
  std::string_view heading;
  i64 place, count;
};
// The dialogue over a fixed table of streams, in order, until every stream
// is copied or the dialogue quits.
void initialise_streams(const StreamPlace* streams, int nstreams, i64 nvar, double* v, i64 lrfree, i64 lcw, i64 liw,
                        double* rw2, char* cw, i64* iw, const i64* mfctx, i64 u1, i64 u2, i64& nerr,
                        OnRestart how, ReadFailures reads);

// ---- the model definition ------------------------------------------------------------

// Every variable j = 1..NVAR: bounds -1e20, 1e20, 2e20, index words j, kind
// "S", role "B", blank flags, stream number 0.
void preset_variables(const Arrays& a, i64 nvar);
// Variable j: label NAME + " " + UNIT (16 characters) cut at 30; name
// upper-cased with its inner blanks turned into underscores (EQS_UPPER,
// EQS_BLNK2BAR); role flag ROLE; stream number STREAM.
void set_variable(const Arrays& a, i64 j, std::string_view name, FText unit, char role, int stream);
// The same with a label stem other than the name.
void set_variable(const Arrays& a, i64 j, std::string_view name, std::string_view label, FText unit, char role,
                  int stream);
// The box of a variable name given twice, as the family words it.
enum class RepeatedName {
  // For each name that a later variable repeats: "  Variables i and j have
  // the same name" and "  "<NAME>"" (A, A, A: variables 1 and 2, then 2
  // and 3).
  EveryRepeat,
  // The first name given twice only: "  Variable name "<NAME>" is given to"
  // and "  variables i and j.".
  FirstRepeat
};
// No two of the first NVAR variable names (NAMES, 65 characters each) alike:
// a repeated name gets an ERROR box, to U1 and to U2, and one error. True
// when no name repeats.
bool check_unique_names(const char* names, i64 nvar, i64 u1, i64 u2, i64& nerr,
                        RepeatedName box = RepeatedName::EveryRepeat);
// The same over the build arrays' names.
inline bool check_unique_names(const Arrays& a, i64 nvar, i64 u1, i64 u2, i64& nerr,
                               RepeatedName box = RepeatedName::EveryRepeat) {
  return check_unique_names(a.names, nvar, u1, u2, nerr, box);
}
// A descriptor count the lists missed: "  Number of <WHAT> during
// descriptor", "  generation does not equal calculated.", "  Should be = "
// SHOULD (I7) " is = " IS (I7).
Box descriptor_count_box(std::string_view what, i64 should, i64 is);
// Equation i's name, as written.
void set_equation(const Arrays& a, i64 i, std::string_view name);
// The unit text of a unit code, of the host's current unit of the class of
// an example unit (with PREFIX before a label of 16 - |PREFIX| characters),
// or a fixed text, 16 characters. A host failure adds 1 to NERR.
void unit_of_code(i64 code, char (&text)[kUnitLen], i64& nerr);
void unit_of_class(std::string_view example, std::string_view prefix, char (&text)[kUnitLen], i64& nerr);
// The same into a unit field of another width (the label then carries the
// whole field).
void unit_of_code(i64 code, FStr text, i64& nerr);
void unit_of_class(std::string_view example, std::string_view prefix, FStr text, i64& nerr);
// The unit texts of a vapour stream's five leading fields (frame/streams.h)
// in the host's current units; a host failure adds 1 to NERR.
void vapor_units(char (&units)[5][kUnitLen], i64& nerr);
// The part of a unit text before its last "/" ("FT3/H" gives "FT3"), or the
// whole text without trailing blanks when it has no "/"; the piece of the
// combined units of the labels and reports ("FT3/1E3*LB").
std::string_view unit_numerator(std::string_view unit);

// The definition to the host (EQS_MDLFILE), whatever NERR holds: the host
// writes nothing once NERR is not 0.
void hand_over(i64* gopt, FText dir, FText name, const char* tbox, i64 nvar, i64 neqn, i64 n3, i64 n4, i64 nnz,
               const Arrays& a, std::string_view entry, std::string_view kind, const i64* mfctx, i64 u1, i64 u2,
               i64& nerr);

// ---- a console build in outline ---------------------------------------------------------

// What every builder's copy of the model data holds: the model built, its
// title and title box, the factors, units (word 1 the MASS FLOW UNITS) and
// general options, the counts and the answer of the initialisation question. A family's copy adds its
// own configuration.
struct CopyHead {
  Target target;
  char title[kTitleLen];
  char tbox[kTitleLines * kTitleLen];
  double conv[44];
  i64 units[4];
  i64 gopt[50];
  i64 nvar, neqn, nnz, n3, n4;
  char answer;
};

// Where one family's build differs from another's in the outline.
enum class Declined {
  KeepWorkspace,  // a declined initialisation leaves the workspace's values as the start values
  ZeroValues      // ... or every start value 0
};
struct Outline {
  const Family& family;
  Declined declined = Declined::KeepWorkspace;
  // An MSDONLY build (general options word 1 at 4) computes no start values.
  bool msdonly_without_start_values = false;
};

// What the family's steps work with: the placed build arrays, the real
// room from the upper-bound array on, the console and message units and
// the build's error count.
struct Stage {
  Arrays a;
  i64 lrfree = 0;
  i64 ustd = 0, uout = 0;
  i64 nerr = 0;
};

// A family's console build (its MAK routine) from its own four steps on
// its copy G: READ the configuration into G (failures in s.nerr), QINI the
// initialisation dialogue, INI the start values, BLD the model definition.
// In between, the outline every family shares: the build's opening
// (start), a failed read's box, the build arrays placed under the centred
// title, INI only when the initialisation was not declined and the
// dialogue counted no error, and the closing box.
template <class Read, class Qini, class Ini, class Bld>
void make(const Outline& o, CopyHead& g, const i64* lw, const i64* liw, const i64* lcw, double* rw, i64* iw, char* cw,
          Read&& read, Qini&& qini, Ini&& ini, Bld&& bld) {
  const Family& f = o.family;
  // Nothing of an earlier build decides this one.
  g.answer = ' ';
  Stage s;
  s.ustd = EQS_INT("STD", 3);
  if (!start(s.ustd, f, g.target, g.tbox, s.uout)) return;
  read(s);
  if (s.nerr != 0) return read_failed(f, g.target, s.ustd, s.uout);
  // The family's values are in the host's current units, its mass flows in
  // its MASS FLOW UNITS (units word 1): the streams of other models are
  // taken so.
  const BuildUnits held(g.units[0]);
  g.n3 = g.nvar;
  g.n4 = g.nvar;
  if (!place_titled(f, g.target, g.tbox, FText(g.title, kTitleLen), g.nvar, g.neqn, g.nnz, *lw, *liw, *lcw, rw, iw,
                    cw, s.a, s.ustd, s.uout))
    return;
  // The copied streams go into the lower-bound array, the other models'
  // data from the upper-bound array on.
  s.lrfree = room_from_upper(s.a, *lw);
  qini(s);
  if (g.answer == 'N') {
    if (o.declined == Declined::ZeroValues)
      for (i64 j = 0; j < g.nvar; ++j) s.a.x[j] = 0.0;
  } else if (!(o.msdonly_without_start_values && g.gopt[0] == 4)) {
    if (s.nerr != 0) return fail(f, g.target, s.ustd, s.uout);
    ini(s);
    if (s.nerr != 0) return fail(f, g.target, s.ustd, s.uout);
  }
  bld(s);
  finish(f, g.target, s.ustd, s.uout, s.nerr);
}

// The initialisation of a catalyst-only family (mixer, splitter) from
// other models' catalyst streams: the question (default Y, none in an
// MSDONLY build), then STREAMS(d) over the stream dialogue D until it does
// not start again; an unreadable data set of another model stays counted
// (the build fails however the dialogue goes on), a restart offers a blank
// name and clears the values, and the six-argument builders hand the
// model-file routines no host word.
template <class Streams>
void initialise_catalyst_streams(i64 nvar, double* v, char* answer, const i64* gopt, i64 lrfree, i64 lcw, i64 liw,
                                 double* rw2, char* cw, i64* iw, i64 u1, i64 u2, i64& nerr, Streams&& streams) {
  *answer = ' ';
  if (!begin_initialise("Y", gopt, v, nvar, answer, nerr)) return;
  *answer = ' ';
  const i64 no_host_word = 0;
  StreamDialogue d{nvar, v, lrfree, lcw, liw, rw2, cw, iw, &no_host_word, u1, u2, nerr,
                   OnRestart::BlankNameAndClear, ReadFailures::Kept};
  Step st = Step::Next;
  do {
    d.restart();
    st = streams(d);
  } while (st == Step::Again);
}

}  // namespace fcc::build
