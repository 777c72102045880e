// Name and number lists of a statement's value field, on one line or
// continued over several lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::Text;

class Lists : public fcctest::HostTest {
 protected:
  // Opens a file of statements and reads its first statement.
  void start(const std::string& content) {
    write_file("list.cfg", content);
    eqs_int st = 0;
    const Text<48> dir(model_dir());
    const Text<32> name("list");
    EQS_OPEN(&unit_, dir.c, name.c, "CFG", "STATUS=OLD", &st, 48, 32, 3, 10);
    ASSERT_EQ(st, 0);
    statement();
  }
  void statement() {
    eqs_int nstems = 3, pf, pl, wa, wb;
    char stems[12];
    eqs_log eof = 0;
    EQS_KEYWORD(&unit_, &nstems, stems, &eof, line_.c, &vf_, &vl_, &pf, &pl, &wa, &wb, &len_, &lineno_, &kwerr_, 4,
                80);
    ASSERT_EQ(eof, 0);
  }
  // Reads the names of the current statement into a list of `cap` places
  // (each `Width` characters), preset with "old".
  template <std::size_t Width = 32>
  std::vector<std::string> names(eqs_int cap, eqs_int* count, eqs_int* status, std::size_t places = 8) {
    std::vector<Text<Width>> out(places, Text<Width>("old"));
    EQS_READNAME(&unit_, line_.c, &len_, &lineno_, &vf_, &vl_, out.data()->c, count, &cap, status, 80, Width);
    std::vector<std::string> r;
    for (const auto& t : out) r.push_back(t.str());
    return r;
  }

  eqs_int unit_ = eqhost::kUnitCfg;
  Text<80> line_;
  eqs_int vf_ = 0, vl_ = 0, len_ = 0, lineno_ = 0, kwerr_ = 0;
};

TEST_F(Lists, NamesOnOneLine) {
  struct Case {
    std::string value;
    std::vector<std::string> names;
    eqs_int errors;
  };
  const std::vector<Case> cases = {
      {"CARBON, HYDROGEN, OXYGEN, NITROGEN, SULFUR", {"CARBON", "HYDROGEN", "OXYGEN", "NITROGEN", "SULFUR"}, 0},
      {"CARBON HYDROGEN  OXYGEN", {"CARBON", "HYDROGEN", "OXYGEN"}, 0},
      // With commas, inner blanks belong to the name; quotes keep them too.
      {"N BUTANE, propane", {"N BUTANE", "propane"}, 0},
      {"'N BUTANE' \"I  PENTANE\" H2", {"N BUTANE", "I  PENTANE", "H2"}, 0},
      {"'N BUTANE', H2", {"N BUTANE", "H2"}, 0},
      {"A,,B", {"A", "B"}, 1},
      {", A", {"A"}, 1},
      {"'OPEN, B", {"OPEN, B"}, 1},
      {"'A' B, C", {"'A' B", "C"}, 1},
      {"", {}, 0},
  };
  std::string file;
  for (const auto& c : cases) file += "COKE STREAM COMPONENTS = " + c.value + "\n";
  start(file);
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].value);
    if (k > 0) statement();
    eqs_int count = -1, status = 0;
    const auto got = names(8, &count, &status);
    ASSERT_EQ(count, static_cast<eqs_int>(cases[k].names.size()));
    for (std::size_t i = 0; i < cases[k].names.size(); ++i) EXPECT_EQ(got[i], cases[k].names[i]);
    for (std::size_t i = cases[k].names.size(); i < got.size(); ++i) EXPECT_EQ(got[i], "old");
    EXPECT_EQ(status, cases[k].errors);
  }
}

TEST_F(Lists, ContinuationLinesAreReadAndCounted) {
  start(
      "COKE STREAM COMPONENTS = CARBON, HYDROGEN, &\n"
      "! a comment inside the list\n"
      "   OXYGEN,\n"
      "\n"
      "   NITROGEN, SULFUR\n"
      "TITLE = after the list\n");
  eqs_int count = 0, status = 0;
  const auto got = names(8, &count, &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(count, 5);
  EXPECT_EQ(got[2], "OXYGEN");
  EXPECT_EQ(got[4], "SULFUR");
  // The caller's line now holds the last line of the list.
  EXPECT_EQ(line_.str(), "   NITROGEN, SULFUR");
  EXPECT_EQ(len_, 19);
  EXPECT_EQ(lineno_, 5);
  // The next statement is the one after the list.
  statement();
  EXPECT_EQ(lineno_, 6);
  EXPECT_EQ(std::string(line_.c + vf_ - 1, static_cast<std::size_t>(vl_ - vf_ + 1)), "after the list");
}

TEST_F(Lists, BlankSeparatedContinuation) {
  start("ZONES = A B &\nC D\n");
  eqs_int count = 0, status = 0;
  const auto got = names(8, &count, &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(got[3], "D");
}

TEST_F(Lists, ErrorsAreAddedToTheStatus) {
  struct Case {
    std::string file;
    eqs_int cap;
    eqs_int count;
    eqs_int errors;
  };
  const Case cases[] = {
      // More names than places: the first ones are kept, one error.
      {"L = A, B, C, D\n", 2, 2, 1},
      {"L = A, B, C, D\n", 0, 0, 1},
      // The list goes on past the end of the file.
      {"L = A, B,\n", 8, 2, 1},
      {"L = A &\n! only a comment\n", 8, 1, 1},
      // A continuation line longer than the line: cut to its 80 characters.
      {"L = A,\nB" + std::string(79, ' ') + "C\n", 8, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    lineno_ = 0;
    start(c.file);
    eqs_int count = -1, status = 2;
    names(c.cap, &count, &status);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(status, 2 + c.errors);
  }
}

TEST_F(Lists, NameLongerThanItsFieldIsAnError) {
  start("L = SHORT, MUCHTOOLONGNAME\n");
  eqs_int count = 0, status = 0;
  const auto got = names<8>(4, &count, &status, 4);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(got[0], "SHORT");
  EXPECT_EQ(got[1], "MUCHTOOL");
  EXPECT_EQ(status, 1);
  const auto msgs = lines(eqhost::kUnitErr);
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0], "  Configuration line 1: a name in the list is longer than its field.");
}

TEST_F(Lists, NumbersOfAStatement) {
  start(
      "COKE COMPOSITION (WFRAC) = 0.9, 0.06, 0.02, &\n"
      "  0.01, 0.01\n"
      "COKE COMPOSITION = 0.9 0.1\n"
      "COKE COMPOSITION = 0.9, X, 1e999\n"
      "COKE COMPOSITION = 1, 2, 3, 4, 5, 6\n");
  struct Case {
    std::vector<double> values;
    eqs_int errors;
  };
  const Case cases[] = {
      {{0.9, 0.06, 0.02, 0.01, 0.01}, 0},
      {{0.9, 0.1}, 0},
      // A malformed number takes its place as 0 and counts.
      {{0.9, 0.0, 0.0}, 2},
      {{1, 2, 3, 4, 5}, 1},
  };
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    if (k > 0) statement();
    double v[6] = {-1, -1, -1, -1, -1, -1};
    eqs_int count = 0, ierr = 0, cap = 5;
    EQS_READDBLE(&unit_, line_.c, &len_, &lineno_, &vf_, &vl_, v, &count, &cap, &ierr, 80);
    ASSERT_EQ(count, static_cast<eqs_int>(cases[k].values.size()));
    for (std::size_t i = 0; i < cases[k].values.size(); ++i) EXPECT_DOUBLE_EQ(v[i], cases[k].values[i]);
    EXPECT_EQ(v[5], -1);
    EXPECT_EQ(ierr, cases[k].errors);
  }
}

}  // namespace
