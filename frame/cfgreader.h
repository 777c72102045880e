// The common shape of a family's configuration reader: the file named after
// the model with the extension "CFG" in the model directory, read statement
// by statement through the host, with the family's statements matched on
// their first three stems; statements the family does not know are offered
// to the general reader (and, in families with thermodynamic options, to the
// thermodynamic reader); every error is boxed to both message units and
// counted once, and reading stops after more than 100 errors.
//
// A family's reader, in outline:
//
//   CfgReader rd(dir, name, *luerr, *lulog, *nerr);
//   EQS_GENINIT(...);                         // every reading
//   if (!rd.first_call(cache, examples)) return;  // EQS_KRTINIT and unit codes
//   preset the configuration;
//   if (!rd.open()) return;
//   while (rd.next(nstems)) {
//     if (rd.is("MODE", "TYPE", "    ")) ...
//     else if (family statement) ...
//     else if (!rd.offer_general(title, repopt, gopt)) rd.invalid_keyword();
//   }
//   rd.close();
//   unit fallbacks, deferred unit checks, conversion factors, counts.
//
// The reader object is scratch of one reading; nothing here allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/console/msgbox.h"

namespace fcc {

// Once-per-process unit codes of a reader: for each example unit the code of
// the host's current unit of its class and that unit's class. Marked done
// only when every look-up succeeded, so a failed look-up is tried again.
template <int N>
struct UnitCache {
  static constexpr int kSize = N;
  bool done = false;
  i64 code[N] = {};
  i64 cls[N] = {};
};

// A group of units whose conversion factor is one word of a family's
// conversion factors: the left units (exponent 0) and the right units (+1
// or -1), each the host's current unit of an example's class, or the
// instance's mass-flow unit where the example is empty; a unit that occurs
// to a higher power is listed once per power. The word receives the factor
// (left = factor x right) or, for a cube-root group, its cube root.
struct FactorGroup {
  static constexpr int kMaxUnits = 10;
  int word;  // 1-based word of the conversion factors
  std::string_view what;
  int n;
  std::string_view unit[kMaxUnits];
  i64 expo[kMaxUnits];
  bool cube_root = false;
};

// The rules of a component-list statement (CfgReader::component_list)
// where a family's readers differ: with REFUSED_LIST_BOX false a list the
// host's reader refused goes on to the look-ups without a box (its faults
// counted); with BOX_PAST_LIMIT false the unknown name that takes the
// count past the limit stops the reading without its box; with
// FULL_POSITIONS false the repeated-component box prints its positions in
// two columns whatever their size (asterisks from 100 on).
struct ListRules {
  bool refused_list_box = true;
  bool box_past_limit = true;
  bool full_positions = true;
  bool name_at_least_one = false;  // a blank name shows as one blank in the boxes
};

// A statement's unit kept for a check against a unit-choice word once the
// whole file is read (so that statements may come in any order).
struct PendingUnit {
  bool active = false;
  i64 code = 0;
  i64 lineno = 0;
  char line[80] = {};
};

// A keyword word that CfgReader::is() does not compare: the statement may
// have any word (or none) in that place.
struct AnyWord {};
inline constexpr AnyWord kAnyWord{};

// The thermo options of a reader with thermodynamic options (75 words):
// every word -1, then the host's initialisation ("Initialize" with the
// record length 75 right-aligned in a 16-character text, then "Thermo
// Properties" with "Z, V, H"), INTEGER_WORD handed to both calls. The host
// adds its failures to NERR.
inline constexpr i64 kThermoOptionWords = 75;
void thermo_options(FText name, i64 integer_word, i64* topt, i64& nerr);
// The two lines, without a box, of a reader whose host initialisation
// failed: "===== Error in <ROUTINE> Routine =====" from column 2 and
// "Invalid Vapor Compressibility Method Specified Internally" from column
// 5, to LUERR and then LULOG.
void host_failure_lines(std::string_view routine, i64 luerr, i64 lulog);

class CfgReader {
 public:
  // A keyword word as is() compares it: four characters (blanks where the
  // statement has no such word), or kAnyWord.
  struct Word {
    constexpr Word(std::string_view s) : stem(s) {}  // NOLINT: the plain form
    constexpr Word(const char* s) : stem(s) {}       // NOLINT
    constexpr Word(AnyWord) : any(true) {}           // NOLINT
    std::string_view stem = {};
    bool any = false;
  };

  static constexpr i64 kLineLen = 80;
  static constexpr i64 kMaxStems = 5;
  static constexpr i64 kMaxErrors = 100;
  static constexpr i64 kUnitLen = 40;      // scratch for a unit text
  static constexpr i64 kMaxNumbers = 175;  // numbers of one statement

  CfgReader(FText dir, FText name, i64 luerr, i64 lulog, i64& nerr);

  // First-call work, until it has once succeeded: EQS_KRTINIT, then the
  // unit codes of the examples. False when EQS_KRTINIT failed (the reading
  // returns with the host's count). A failed unit look-up counts as an error
  // and leaves the work to be done again at the next reading.
  template <int N>
  bool first_call(UnitCache<N>& cache, const std::string_view (&examples)[N]);

  // Open the file with "STATUS=OLD,READONLY": the opening box and one error
  // on failure.
  bool open();
  // The same with the family's own extension text and open specifier.
  bool open(std::string_view ext, std::string_view spec);
  // The next statement with nstems stems; false at the end of the file and
  // as soon as more than 100 errors are counted.
  bool next(i64 nstems);
  // Close with "STATUS=KEEP": the closing box and one error on failure.
  void close();

  // --- the current statement ---
  // Whether the first three stems are these (each four characters, blanks
  // where the statement has no such word; kAnyWord is not compared).
  bool is(Word s1, Word s2, Word s3) const;
  // Stem k (1 .. 5) of the statement: the first four letters of its k-th
  // keyword word, upper-cased, blanks where it has no such word.
  std::string_view stem(int k) const;
  FText line() const { return FText(line_, kLineLen); }
  std::string_view line_text() const { return rtrim(std::string_view(line_, kLineLen)); }
  std::string_view value() const;  // the value field
  i64 lineno() const { return lineno_; }
  // The value field, or a unit, left-trimmed and lower-cased with an
  // upper-case first letter ("Wfrac", "Kg/h"), into a blank-padded field.
  static void normalise(std::string_view text, FStr out);
  // The unit text in parentheses (left-trimmed); its length, 0 for none.
  i64 unit(char (&text)[kUnitLen]);

  // --- value helpers ---
  // The value field as one number. A value that does not parse counts an
  // error with the invalid-number box; false then.
  bool number(double& v);
  // The value field as one integer; the same box and false when it is not one.
  bool integer(i64& v);
  // The value field as one integer from LO to HI: one that is not an integer
  // gets the invalid-number box, one outside the range the invalid-value box
  // naming WHAT ("  Invalid <what> on line ..."); false then, V unchanged.
  bool integer_in(i64 lo, i64 hi, std::string_view what, i64& v);
  // An integer text (the value field or the text in parentheses); false,
  // with nothing boxed, when it is not one.
  static bool parse_integer(std::string_view text, i64& v);
  // A YES/NO statement, by the value's first letter: the word becomes 1 or
  // 0; any other value gets the YES/NO box and leaves the word.
  void yes_no(i64& word);
  // A keyword value among a few, by the first four letters of the value
  // (left-trimmed, upper-cased; a choice shorter than four letters is
  // compared blank-padded, "ALL " with its blank): the word becomes the
  // choice's code; false, the word left, when the value is none of them.
  struct Choice {
    std::string_view stem;
    i64 code;
  };
  template <std::size_t N>
  bool choose(const Choice (&choices)[N], i64& word) const;
  // The value field left-trimmed and upper-cased, blank-padded to 80.
  void upper_value(char (&v)[kLineLen]) const;
  // MODEL TYPE: the value, left-trimmed and upper-cased, must begin with
  // PREFIX; otherwise the model-type box, "  The model type is specified as
  // "<VALUE>" " and "  but a <FAMILY> model was called." (with the family's
  // own ARTICLE where it is not "a"; with WHOLE_LINE the statement line,
  // without trailing blanks, in place of the value).
  void model_type(std::string_view prefix, std::string_view family, std::string_view article = "a",
                  bool whole_line = false);
  // A name list of at most CAP names (COUNT the names read, 0..CAP); false
  // when the host's list reader counted a fault, with the list-statement box
  // naming STATEMENT ("  Error during reading of the", "  <STATEMENT>
  // statement.", "  near line <no>"), which adds no error of its own.
  bool name_list(std::string_view statement, char* names, i64 len, i64 cap, i64& count);
  // A name list of host components (REGENERATOR COMPONENTS and the like):
  // the names into NAMES (LEN each, at most CAP), each looked up into NUMS;
  // an unknown name boxed and its look-up status counted (the reading stops
  // after more than 100 errors); while no error is counted, the first later
  // repetition of each component boxed (positions in two columns, in full
  // from 100 on). A list the host's reader refused gets the list-statement
  // box naming STATEMENT, with the reader's own count, and stops the
  // reading.
  struct NameList {
    i64 count = 0;          // names read
    bool read = false;      // the host's list reader took the list
    bool known = false;     // every name is a host component
    bool stop = false;      // the statement loop must end
  };
  NameList component_list(std::string_view statement, char* names, i64 len, i64 cap, i64* nums,
                          ListRules rules = {});
  // A numeric statement of a unit class: no unit takes the host's current
  // unit of the class; a unit that is unknown or of another class counts an
  // error with the box for that quantity ("temperature" ...). With a valid
  // code the number is converted into the current unit of the class.
  void numeric(i64 current, i64 cls, std::string_view quantity, double& dst);
  // A mass-flow statement: stored unconverted, in the unit of its
  // unit-choice word. A unit must be a known unit of the mass-flow class
  // (else the mass-flow-units box); whether it is the word's unit is checked
  // by check_pending after the file is read.
  void mass_flow(i64 flow_cls, PendingUnit& pending, double& dst);
  // A unit statement looked up into a unit-choice word; it must exist and
  // be of the class (else the mass-flow-units box). The riser, the feed
  // blender, the dense bed and the yield model read the value, left-trimmed,
  // lower-cased with an upper-case first letter, into a 16-character text
  // (CUT, the default), so that only its first 16 characters count; the
  // other families look the value field up as written (kUnitAsWritten).
  static constexpr i64 kUnitCut = 16, kUnitAsWritten = 0;
  void unit_choice(i64 cls, i64& word, i64 cut = kUnitCut);
  // A name list of at most cap names of len characters (it may continue on
  // the next lines); the host adds its failures to the error count. Returns
  // the number of names read; entries beyond it are left as they were.
  i64 names(char* names, i64 len, i64 cap);
  // The numbers of the value field, at most cap (and 175); a number that
  // does not parse, or too many, count one error with the invalid-number
  // box, and then nothing is stored.
  i64 numbers(double* values, i64 cap);
  // After reading: the kept statement's unit against the word it belongs to.
  void check_pending(const PendingUnit& pending, i64 word);
  // Conversion factor of a unit group (left = factor x right, offset
  // dropped). A failed or non-positive factor is an error (the host writes
  // its own message on a failure; a non-positive factor gets the box).
  double group_factor(const i64* codes, const i64* expo, i64 n, std::string_view what);
  // The factors of the groups, in their order, into CONV (each word set to
  // 0 before its call); FLOW is the instance's mass-flow unit. A current
  // unit the host cannot name counts as an error.
  void factors(std::span<const FactorGroup> groups, i64 flow, double* conv);

  // --- hand-over ---
  bool offer_general(FStr title, FStr repopt, i64* gopt);
  bool offer_thermo(i64* topt, i64* i1, i64* i2, char* text48);

  // --- errors ---
  // An error box that begins with the "Reading ... configuration file."
  // line and an empty line.
  Box reading_box(std::string_view title = kTitleError, std::string_view closing = kClosing) const;
  // Write a box to both message units and count one error.
  void fail(const Box& b);
  // Write a box to both message units for an error the host has counted.
  void report(const Box& b) const;
  // A statement no reader takes: the line number and the line, then the
  // advice "  Check the EQS manual for valid keywords." unless a family's
  // box has none.
  void invalid_keyword(bool advice = true);
  // The "Unrecognized ..." box of a statement: HEAD with the line number
  // (HEAD alone and HEAD2 with the number when the head is split), the
  // statement line in quotes, then the lines of the valid values.
  void unrecognised(std::string_view head, std::string_view head2, std::initializer_list<std::string_view> valid);
  // A value outside what the statement accepts: "  Invalid value on line
  // <no>", "  in field "<line>"." and "  Valid values are <range>."
  void invalid_value(std::string_view range);
  // The same box naming what is invalid: "  Invalid <what> on line <no>".
  void invalid_value(std::string_view what, std::string_view range);
  // The box of a wrong unit on the current line: "  Invalid <what> on line
  // <no>" and "  in field "<line>"." and "  Check the EQS manual for valid
  // units."
  void unit_box(std::string_view what);

  std::string_view name() const { return name_; }
  i64& errors() { return nerr_; }

 private:
  void number_box();
  void unit_box_at(std::string_view what, i64 lineno, std::string_view line);

  FText dir_;
  std::string_view name_;  // without trailing blanks, at least one character
  FText name_field_;
  i64 luerr_, lulog_;
  i64& nerr_;
  i64 unit_ = 0;

  char line_[kLineLen] = {};
  char stems_[kMaxStems * 4] = {};
  i64 vfirst_ = 1, vlast_ = 0, pfirst_ = 0, plast_ = 0, worda_ = 0, wordb_ = 0, linelen_ = 0, lineno_ = 0;
};

template <int N>
bool CfgReader::first_call(UnitCache<N>& cache, const std::string_view (&examples)[N]) {
  if (cache.done) return true;
  const i64 before = nerr_;
  EQS_KRTINIT(&nerr_);
  if (nerr_ != before) return false;
  i64 st = 0;
  for (int k = 0; k < N; ++k) {
    char label[16];
    EQS_EUCDEF(examples[k].data(), label, &cache.code[k], &st, static_cast<i64>(examples[k].size()), sizeof label);
    EQS_EUCCLASS(&cache.code[k], &cache.cls[k], &st);
  }
  if (st != 0) {
    nerr_ += 1;
    return true;
  }
  cache.done = true;
  return true;
}

template <std::size_t N>
bool CfgReader::choose(const Choice (&choices)[N], i64& word) const {
  char v[kLineLen];
  upper_value(v);
  const std::string_view four(v, 4);
  for (const Choice& c : choices)
    if (feq(four, c.stem)) {
      word = c.code;
      return true;
    }
  return false;
}

// Whether the component numbers NUMS (N of them) are the host's components
// NAMES, in that order.
bool is_component_list(i64 n, const i64* nums, std::initializer_list<std::string_view> names);

inline bool CfgReader::offer_thermo(i64* topt, i64* i1, i64* i2, char* text48) {
  i64 handled = 0;
  EQS_THERMCFG(name_field_.data(), &handled, line_, &linelen_, &lineno_, &pfirst_, &plast_, &vfirst_, &vlast_,
               stems_, stems_ + 4, stems_ + 8, topt, i1, i2, text48, &luerr_, &lulog_, &nerr_,
               name_field_.size(), kLineLen, 4, 4, 4, 48);
  return is_true(handled);
}

}  // namespace fcc
