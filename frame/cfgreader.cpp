/*
 * Reads a keyword-driven configuration file through the host's EQS routines and turns its
 * statements into checked values, with a boxed message for what it refuses. open() sets the unit
 * number that the later reads and close() use. next() then refreshes the shared line, stems and
 * column positions, from which value(), unit() and the typed readers work, so they belong after a
 * successful next(). fail() writes a box to both message units and adds one to nerr_, and next()
 * ends the reading loop once that count passes kMaxErrors.
 */
#include "frame/cfgreader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fcc {
namespace {

constexpr std::string_view kDq = "\"";

// The result is never empty: a blank name yields its first character and a zero-length one a
// literal blank, so messages have something to quote.
std::string_view message_name(FText name) {
  const std::string_view t = name.trimmed();
  if (!t.empty()) return t;
  return name.size() > 0 ? name.full().substr(0, 1) : std::string_view(" ");
}

}  // namespace

CfgReader::CfgReader(FText dir, FText name, i64 luerr, i64 lulog, i64& nerr)
    : dir_(dir), name_(message_name(name)), name_field_(name), luerr_(luerr), lulog_(lulog), nerr_(nerr) {}

// --- thermo options and host failures ---------------------------------------------

void thermo_options(FText name, i64 integer_word, i64* topt, i64& nerr) {
  // Both calls below work on the same array, so an option word that neither of them writes reads
  // -1 afterwards.
  for (i64 k = 0; k < kThermoOptionWords; ++k) topt[k] = -1;
  const i64 zero = 0;
  static constexpr std::string_view kLength = " 75             ";
  static constexpr std::string_view kInit = "Initialize", kProps = "Thermo Properties", kList = "Z, V, H";
  EQS_THERMOP(name.data(), &zero, kInit.data(), &integer_word, kLength.data(), topt, &nerr, name.size(),
              static_cast<i64>(kInit.size()), static_cast<i64>(kLength.size()));
  EQS_THERMOP(name.data(), &zero, kProps.data(), &integer_word, kList.data(), topt, &nerr, name.size(),
              static_cast<i64>(kProps.size()), static_cast<i64>(kList.size()));
}

// Writes the same two lines to both units and leaves counting the error to the caller.
void host_failure_lines(std::string_view routine, i64 luerr, i64 lulog) {
  Line head;
  head.at(2, "===== Error in ").add(routine).add(" Routine =====");
  const Line cause = Line().at(5, "Invalid Vapor Compressibility Method Specified Internally");
  for (i64 u : {luerr, lulog}) {
    write_line(u, head);
    write_line(u, cause);
  }
}

// --- file ---------------------------------------------------------------------

bool CfgReader::open() { return open("CFG", "STATUS=OLD,READONLY"); }

bool CfgReader::open(std::string_view ext, std::string_view spec) {
  unit_ = EQS_INT("CFG", 3);
  i64 st = 0;
  // The host gets the name field at full length; name_ is the form for messages. Text lengths
  // follow by value after the other arguments, in the order of the texts.
  EQS_OPEN(&unit_, dir_.data(), name_field_.data(), ext.data(), spec.data(), &st, dir_.size(), name_field_.size(),
           static_cast<i64>(ext.size()), static_cast<i64>(spec.size()));
  if (st == 0) return true;
  Box b = Box::error();
  b.line().add("  Opening ").add(kDq).add(name_).add(kDq).add(" configuration file.");
  fail(b);
  return false;
}

// False has three causes: the error count was already past kMaxErrors and nothing was read, the
// file ended, or this read itself pushed the count past the limit. A count equal to kMaxErrors
// still continues.
bool CfgReader::next(i64 nstems) {
  if (nerr_ > kMaxErrors) return false;
  if (nstems > kMaxStems) nstems = kMaxStems;
  i64 eof = 0;
  // Blanking first keeps stems of the previous statement from matching in is() when the host fills
  // fewer this time.
  std::memset(stems_, ' ', sizeof stems_);
  EQS_KEYWORD(&unit_, &nstems, stems_, &eof, line_, &vfirst_, &vlast_, &pfirst_, &plast_, &worda_, &wordb_,
              &linelen_, &lineno_, &nerr_, 4, kLineLen);
  if (is_true(eof)) return false;
  return nerr_ <= kMaxErrors;
}

void CfgReader::close() {
  i64 st = 0;
  static constexpr std::string_view kSpec = "STATUS=KEEP";
  EQS_CLOSE(&unit_, kSpec.data(), &st, static_cast<i64>(kSpec.size()));
  if (st == 0) return;
  Box b = Box::error();
  b.line().add("  Closing ").add(kDq).add(name_).add(kDq).add(" configuration file.");
  fail(b);
}

// --- the statement ------------------------------------------------------------

bool CfgReader::is(Word s1, Word s2, Word s3) const {
  // The stems are packed without separators, so those compared start at offsets 0, 4 and 8. A Word
  // with any set accepts whatever stands in its place.
  const Word w[3] = {s1, s2, s3};
  for (int k = 0; k < 3; ++k)
    if (!w[k].any && !feq(std::string_view(stems_ + 4 * k, 4), w[k].stem)) return false;
  return true;
}

// Stems count from 1 here, so k = 2 starts at offset 4; a k out of range gives four blanks instead
// of reading outside the buffer.
std::string_view CfgReader::stem(int k) const {
  if (k < 1 || k > kMaxStems) return "    ";
  return std::string_view(stems_ + (k - 1) * 4, 4);
}

std::string_view CfgReader::value() const { return line().cols(vfirst_, vlast_); }

// Brings a unit text to one spelling: "  KG/H" becomes "Kg/h".
void CfgReader::normalise(std::string_view text, FStr out) {
  out.assign(ltrim(text));
  out.lower();
  if (out.size() > 0) out(1) = to_upper(out(1));
}

i64 CfgReader::unit(char (&text)[kUnitLen]) {
  i64 n = 0;
  // A first column below 1 means the statement has no parenthesised unit; the blank text and 0
  // tell callers to use their default.
  if (pfirst_ < 1) {
    fblank(text, kUnitLen);
    return 0;
  }
  EQS_RDPAREN(line_, &pfirst_, &plast_, text, &n, kLineLen, kUnitLen);
  return n;
}

// --- values ---------------------------------------------------------------------

bool CfgReader::number(double& v) {
  const std::string_view t = value();
  i64 st = 0;
  // An empty value goes to the host as one blank of length 1, so it never receives a zero-length
  // text.
  const double x = EQS_ATOD(t.empty() ? " " : t.data(), &st, t.empty() ? 1 : static_cast<i64>(t.size()));
  // Infinities and NaN are refused even when the host reports success; v changes only when the
  // result is true.
  if (st == 0 && std::isfinite(x)) {
    v = x;
    return true;
  }
  number_box();
  return false;
}

// Reports nothing itself, so callers can test a text quietly; integer() adds the box. Blank text
// is refused before the host is asked, and v keeps its value on failure.
bool CfgReader::parse_integer(std::string_view text, i64& v) {
  text = trim(text);
  if (text.empty()) return false;
  i64 st = 0;
  const i64 x = EQS_ATOI(text.data(), &st, static_cast<i64>(text.size()));
  if (st != 0) return false;
  v = x;
  return true;
}

bool CfgReader::integer(i64& v) {
  if (parse_integer(value(), v)) return true;
  number_box();
  return false;
}

bool CfgReader::integer_in(i64 lo, i64 hi, std::string_view what, i64& v) {
  i64 x = 0;
  if (!integer(x)) return false;
  if (x >= lo && x <= hi) {
    v = x;
    return true;
  }
  // The bounds are trimmed after formatting, so 1 and 20 read "1 to 20" in the message. v is left
  // alone when the value is out of range.
  Line lo_text, hi_text, range;
  lo_text.list_int(lo);
  hi_text.list_int(hi);
  range.add(trim(lo_text.view())).add(" to ").add(trim(hi_text.view()));
  invalid_value(what, range.view());
  return false;
}

void CfgReader::upper_value(char (&v)[kLineLen]) const {
  FStr vs(v, kLineLen);
  vs.assign(ltrim(value()));
  vs.upper();
}

void CfgReader::model_type(std::string_view prefix, std::string_view family, std::string_view article,
                           bool whole_line) {
  char v[kLineLen];
  upper_value(v);
  const std::string_view value(v, kLineLen);
  if (starts_with(value, prefix)) return;
  Box b = reading_box();
  const std::string_view shown = whole_line ? line_text() : rtrim(value);
  b.line().add("  The model type is specified as ").add(kDq).add(shown).add(kDq).add(" ");
  b.line().add("  but ").add(article).add(" ").add(family).add(" model was called.");
  fail(b);
}

// Only the first letter counts, in either case: "yes" and "Y" give 1, "none" gives 0. Anything
// else is reported and leaves word as it was.
void CfgReader::yes_no(i64& word) {
  char v[kLineLen];
  upper_value(v);
  if (v[0] == 'Y' || v[0] == 'N') {
    word = v[0] == 'Y' ? 1 : 0;
    return;
  }
  Box b = reading_box();
  b.line().add("  Invalid option on line ").I(lineno_, 6);
  b.line().add("  in field ").add(kDq).add(line_text()).add(kDq).add(".");
  b.text("  Valid options are YES or NO.");
  fail(b);
}

bool CfgReader::name_list(std::string_view statement, char* names, i64 len, i64 cap, i64& count) {
  // names() lets the host add to nerr_ directly, so comparing the count before and after is how a
  // faulty list is noticed.
  const i64 before = nerr_;
  // The clamp keeps later loops over the names within the caller's cap entries, whatever count the
  // host returns.
  count = std::clamp<i64>(this->names(names, len, cap), 0, cap);
  if (nerr_ == before) return true;
  // The host counted the list's faults; the box adds none.
  Box b = reading_box();
  b.text("  Error during reading of the");
  b.line().add("  ").add(statement).add(" statement.");
  b.line().add("  near line ").I(lineno_, 6);
  b.write2(luerr_, lulog_);
  return false;
}

CfgReader::NameList CfgReader::component_list(std::string_view statement, char* names, i64 len, i64 cap,
                                              i64* nums, ListRules rules) {
  NameList r;
  // r.read tells whether the list itself was read without faults, r.known whether the host
  // resolved all names tried, and r.stop that the caller should give up. Without refused_list_box
  // a faulty list is not boxed here, and the names obtained are still looked up.
  const i64 before = nerr_;
  if (rules.refused_list_box) {
    if (!name_list(statement, names, len, cap, r.count)) {
      r.stop = true;
      return r;
    }
  } else {
    r.count = std::clamp<i64>(this->names(names, len, cap), 0, cap);
  }
  r.read = nerr_ == before;
  r.known = true;
  auto name = [&](i64 k) {
    const std::string_view n = rtrim(std::string_view(names + k * len, static_cast<std::size_t>(len)));
    return n.empty() && rules.name_at_least_one && len > 0 ? std::string_view(names + k * len, 1) : n;
  };
  for (i64 k = 0; k < r.count; ++k) {
    i64 st = 0;
    nums[k] = 0;
    EQS_COMPLOAD(names + k * len, &nums[k], &st, len);
    if (st == 0) continue;
    r.known = false;
    // The status is added as a number of errors, so the box below is written with write2() and not
    // fail(), which would count the name again.
    nerr_ += st;
    // box_past_limit decides only whether the name that crosses the limit still gets its box; the
    // lookup stops there either way.
    if (nerr_ > kMaxErrors && !rules.box_past_limit) {
      r.stop = true;
      return r;
    }
    Box b = reading_box();
    b.line().add("  Invalid component name ").add(kDq).add(name(k)).add(kDq).add(" specified.");
    b.text("  Check the EQS property file for valid components ");
    b.text("  and correct spellings.");
    b.write2(luerr_, lulog_);
    if (nerr_ > kMaxErrors) {
      r.stop = true;
      return r;
    }
  }
  // Repeats are sought only while the whole run is free of errors. Unresolved names may share the
  // number 0 and would otherwise be reported as duplicates of each other.
  if (nerr_ != 0) return r;
  // A position: two columns, or all its digits from 100 on.
  auto position = [&](Line& l, i64 p) -> Line& {
    return l.I(p, p < 100 || !rules.full_positions ? 2 : (p < 1000 ? 3 : 6));
  };
  for (i64 k = 0; k + 1 < r.count; ++k)
    for (i64 l = k + 1; l < r.count; ++l) {
      if (nums[l] != nums[k]) continue;
      Box b = reading_box();
      b.line().add("  Component ").add(kDq).add(name(k)).add(kDq).add(" specified more than once ");
      position(position(b.line().add("  as components "), k + 1).add(" and "), l + 1).add(".");
      fail(b);
      // One box per position, for its nearest repeat: the numbers 5, 5, 5 report components 1 and
      // 2, then 2 and 3, but not 1 and 3.
      break;
    }
  return r;
}

// Compares by component number, not spelling, and order matters: the same components in another
// sequence give false. A name the host cannot resolve also gives false, without a message or a
// counted error.
bool is_component_list(i64 n, const i64* nums, std::initializer_list<std::string_view> names) {
  if (n != static_cast<i64>(names.size())) return false;
  i64 k = 0;
  for (std::string_view c : names) {
    i64 num = 0, st = 0;
    EQS_COMPLOAD(c.data(), &num, &st, static_cast<i64>(c.size()));
    if (st != 0 || num != nums[k++]) return false;
  }
  return true;
}

void CfgReader::number_box() {
  Box b = reading_box();
  b.line().add("  Invalid numeric value on line ").I(lineno_, 6);
  b.line().add("  in field ").add(kDq).add(line_text()).add(kDq).add(".");
  fail(b);
}

i64 CfgReader::names(char* names, i64 len, i64 cap) {
  i64 count = 0;
  // The line, its number and the value columns go by address, so after the call they can describe
  // a later line than the one next() loaded.
  EQS_READNAME(&unit_, line_, &linelen_, &lineno_, &vfirst_, &vlast_, names, &count, &cap, &nerr_, kLineLen, len);
  return count;
}

i64 CfgReader::numbers(double* values, i64 cap) {
  // The host fills a local buffer, so the caller's values stay untouched when the list is refused.
  // A result of 0 can mean a refused list or an empty one; nerr_ tells them apart.
  double got[kMaxNumbers];
  if (cap > kMaxNumbers) cap = kMaxNumbers;
  i64 count = 0, st = 0;
  EQS_READDBLE(&unit_, line_, &linelen_, &lineno_, &vfirst_, &vlast_, got, &count, &cap, &st, kLineLen);
  if (count > cap) count = cap;
  bool finite = true;
  for (i64 k = 0; k < count; ++k) finite = finite && std::isfinite(got[k]);
  if (st != 0 || !finite || count < 0) {
    number_box();
    return 0;
  }
  for (i64 k = 0; k < count; ++k) values[k] = got[k];
  return count;
}

// dst is kept in the unit current. A value without its own unit is taken to be in that unit
// already; one with a unit must belong to class cls and is converted. dst is written only as the
// last step of a successful path.
void CfgReader::numeric(i64 current, i64 cls, std::string_view quantity, double& dst) {
  char ut[kUnitLen];
  i64 code = current;
  Line what;
  what.add(quantity).add(" units");
  if (unit(ut) > 0) {
    i64 st = 0, c = 0;
    // Starting from 0 means that a unit for which the host sets no code ends at the test below,
    // with its box written and the number not read.
    code = 0;
    EQS_EUCINDEX(ut, &code, &st, kUnitLen);
    if (st == 0) EQS_EUCCLASS(&code, &c, &st);
    if (st != 0 || c != cls) unit_box(what.view());
  }
  if (code <= 0) return;
  double v = 0.0;
  if (!number(v)) return;
  if (code == current) {
    dst = v;
    return;
  }
  i64 st = 0;
  double y = v;
  EQS_EUCX(&code, &current, &v, &y, &st);
  // A finite input can still overflow in the conversion, so the result is checked again before it
  // is stored.
  if (st != 0 || !std::isfinite(y)) {
    unit_box(what.view());
    return;
  }
  dst = y;
}

// Nothing is converted here: dst takes the number as written, and a valid unit is remembered until
// check_pending() can compare it with the chosen flow unit.
void CfgReader::mass_flow(i64 flow_cls, PendingUnit& pending, double& dst) {
  char ut[kUnitLen];
  pending.active = false;
  if (unit(ut) > 0) {
    i64 st = 0, code = 0, c = 0;
    EQS_EUCINDEX(ut, &code, &st, kUnitLen);
    if (st == 0) EQS_EUCCLASS(&code, &c, &st);
    if (st != 0 || c != flow_cls) {
      unit_box("MASS FLOW UNITS specified");
    } else {
      pending.active = true;
      pending.code = code;
      pending.lineno = lineno_;
      // The text is copied, along with its line number, because the next statement overwrites
      // line_ before the comparison is made.
      std::memcpy(pending.line, line_, sizeof pending.line);
    }
  }
  double v = 0.0;
  if (number(v)) dst = v;
}

// A positive cut limits the text to that many characters and normalises its case; otherwise the
// value goes to the host as it stands. word takes the code even when the class is refused, so
// callers must rely on nerr_.
void CfgReader::unit_choice(i64 cls, i64& word, i64 cut) {
  char u[kLineLen];
  i64 st = 0, code = 0, c = 0;
  if (cut > 0) {
    const i64 n = std::min(cut, kLineLen);
    normalise(value(), FStr(u, n));
    EQS_EUCINDEX(u, &code, &st, n);
  } else {
    const std::string_view v = value();
    EQS_EUCINDEX(v.data(), &code, &st, static_cast<i64>(v.size()));
  }
  if (st == 0) EQS_EUCCLASS(&code, &c, &st);
  word = code;
  if (st != 0 || c != cls) unit_box("MASS FLOW UNITS specified");
}

void CfgReader::check_pending(const PendingUnit& pending, i64 word) {
  if (!pending.active || pending.code == word) return;
  // The message quotes the line where the unit was given, not the line the reader has reached
  // since.
  unit_box_at("MASS FLOW UNITS specified", pending.lineno, rtrim(std::string_view(pending.line, sizeof pending.line)));
}

double CfgReader::group_factor(const i64* codes, const i64* expo, i64 n, std::string_view what) {
  double factor = 0.0, offset = 0.0;
  i64 st = 0;
  EQS_EUCCONV(codes, expo, &n, &factor, &offset, &luerr_, &lulog_, &st);
  if (st != 0) {
    nerr_ += 1;
    return factor;
  }
  // Written as a negated comparison so that NaN is caught as well as zero and negative factors.
  // The factor is returned regardless, and nerr_ carries the refusal.
  if (!(factor > 0.0) || !std::isfinite(factor)) {
    Box b = reading_box();
    b.line().add("  The conversion factor of the ").add(what);
    b.text("  is not positive.");
    b.text("  Check the EQS manual for valid units.");
    fail(b);
  }
  return factor;
}

void CfgReader::factors(std::span<const FactorGroup> groups, i64 flow, double* conv) {
  for (const FactorGroup& g : groups) {
    i64 codes[FactorGroup::kMaxUnits] = {};
    for (int k = 0; k < g.n && k < FactorGroup::kMaxUnits; ++k) {
      // An empty unit name stands for the mass-flow unit chosen at run time, so its code comes
      // from flow and not from a lookup.
      if (g.unit[k].empty()) {
        codes[k] = flow;
        continue;
      }
      char label[16];
      i64 st = 0;
      EQS_EUCDEF(g.unit[k].data(), label, &codes[k], &st, static_cast<i64>(g.unit[k].size()), sizeof label);
      if (st != 0) ++nerr_;
    }
    conv[g.word - 1] = 0.0;
    const double factor = group_factor(codes, g.expo, g.n, g.what);
    // g.word counts from 1, so word 3 lands in conv[2]. With cube_root a group factor of 8 is
    // stored as 2.
    conv[g.word - 1] = g.cube_root ? std::cbrt(factor) : factor;
  }
}

// --- hand-over ------------------------------------------------------------------

bool CfgReader::offer_general(FStr title, FStr repopt, i64* gopt) {
  // Passes the current statement to the host's general options; true means the host took it, so
  // the caller need not interpret it. namelen is the length of the message name, at least 1, while
  // the field goes at full size.
  i64 handled = 0;
  const i64 namelen = static_cast<i64>(name_.size());
  EQS_GENCFG(name_field_.data(), &namelen, &handled, line_, &linelen_, &lineno_, &pfirst_, &plast_, &vfirst_,
             &vlast_, stems_, title.data(), repopt.data(), gopt, &luerr_, &lulog_, &nerr_, name_field_.size(),
             kLineLen, 4, title.size(), repopt.size());
  return is_true(handled);
}

// --- errors -----------------------------------------------------------------------

Box CfgReader::reading_box(std::string_view title, std::string_view closing) const {
  // Starts the box shared by the reading errors. Nothing is written or counted until the caller
  // completes it and passes it on.
  Box b(title, closing);
  b.line().add("  Reading ").add(kDq).add(name_).add(kDq).add(" configuration file.");
  b.empty();
  return b;
}

// One box counts as one error although it goes to two units. Use report() or write2() where the
// error has been counted already.
void CfgReader::fail(const Box& b) {
  report(b);
  nerr_ += 1;
}

void CfgReader::report(const Box& b) const {
  b.write(luerr_);
  b.write(lulog_);
}

void CfgReader::invalid_keyword(bool advice) {
  Box b = reading_box();
  b.line().add("  Invalid keywords identified on line ").I(lineno_, 6);
  b.line().add("  in field ").add(kDq).add(line_text()).add(kDq);
  if (advice) b.text("  Check the EQS manual for valid keywords.");
  fail(b);
}

void CfgReader::invalid_value(std::string_view range) { invalid_value("value", range); }

void CfgReader::unrecognised(std::string_view head, std::string_view head2,
                             std::initializer_list<std::string_view> valid) {
  Box b = reading_box();
  // The line number ends the heading: it follows head when that stands alone, and otherwise head2
  // on the second line.
  if (head2.empty()) {
    b.line().add(head).I(lineno_, 6);
  } else {
    b.text(head);
    b.line().add(head2).I(lineno_, 6);
  }
  b.line().add("  ").add(kDq).add(line_text()).add(kDq);
  for (std::string_view v : valid) b.text(v);
  fail(b);
}

void CfgReader::invalid_value(std::string_view what, std::string_view range) {
  Box b = reading_box();
  b.line().add("  Invalid ").add(what).add(" on line ").I(lineno_, 6);
  b.line().add("  in field ").add(kDq).add(line_text()).add(kDq).add(".");
  b.line().add("  Valid values are ").add(range).add(".");
  fail(b);
}

void CfgReader::unit_box(std::string_view what) { unit_box_at(what, lineno_, line_text()); }

// Takes the line number and text as arguments so that check_pending() can report an earlier
// statement; unit_box() supplies the current ones.
void CfgReader::unit_box_at(std::string_view what, i64 lineno, std::string_view line) {
  Box b = reading_box();
  b.line().add("  Invalid ").add(what).add(" on line ").I(lineno, 6);
  b.line().add("  in field ").add(kDq).add(line).add(kDq).add(".");
  b.text("  Check the EQS manual for valid units.");
  fail(b);
}

}  // namespace fcc
