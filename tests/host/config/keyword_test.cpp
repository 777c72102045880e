// The configuration statement reader: stems, parenthesised units, value
// fields, comments and blank lines, line numbers, end of file and the
// errors it adds; the unit text and the numbers read from the fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::Text;

// One statement as EQS_KEYWORD delivers it.
struct Stmt {
  // Set when the call found no further statement; the stems and the line are then blank.
  bool eof = false;
  std::vector<std::string> stems;
  std::string line, value, paren;
  // Columns count from 1. worda is the column of "=", or 0 without one, and wordb counts the
  // keyword words, including those beyond the requested stems.
  eqs_int vfirst = 0, vlast = 0, pfirst = 0, plast = 0, worda = 0, wordb = 0, linelen = 0;
};

class Keyword : public fcctest::HostTest {
 protected:
  // An ASSERT that fails in here leaves only this helper; the calling test goes on.
  void open(const std::string& content) {
    write_file("case.CFG", content);
    eqs_int st = 0;
    const Text<48> dir(model_dir());
    const Text<32> name("case");
    // The trailing numbers are the lengths of the four text arguments in order; 19 is the length
    // of "STATUS=OLD,READONLY" and must change with it.
    EQS_OPEN(&unit_, dir.c, name.c, "CFG", "STATUS=OLD,READONLY", &st, 48, 32, 3, 19);
    ASSERT_EQ(st, 0);
  }
  // Reads one statement and cuts its value and parenthesised text out of line_ by the returned
  // columns. nstems must not exceed 5, the size of the local buffer.
  Stmt next(eqs_int nstems = 5) {
    Stmt s;
    char stems[5 * 4];
    eqs_log eof = 0;
    EQS_KEYWORD(&unit_, &nstems, stems, &eof, line_.c, &s.vfirst, &s.vlast, &s.pfirst, &s.plast, &s.worda, &s.wordb,
                &s.linelen, &lineno_, &ierr_, 4, 80);
    // Only the lowest bit of the logical is tested.
    s.eof = (eof & 1) != 0;
    // The stems are packed four characters apiece with no terminating null, so the length has to
    // be given.
    for (eqs_int k = 0; k < nstems; ++k) s.stems.emplace_back(stems + 4 * k, 4);
    s.line = line_.str();
    // Columns 25 to 27 become offset 24 and length 3. An empty value has vlast below vfirst and
    // leaves the string empty.
    if (s.vlast >= s.vfirst) s.value = std::string(line_.c + s.vfirst - 1, static_cast<std::size_t>(s.vlast - s.vfirst + 1));
    // The test for pfirst > 0 is needed because a line without parentheses returns 0 and 0, which
    // would otherwise pass as one character at offset -1.
    if (s.plast >= s.pfirst && s.pfirst > 0)
      s.paren = std::string(line_.c + s.pfirst - 1, static_cast<std::size_t>(s.plast - s.pfirst + 1));
    return s;
  }

  eqs_int unit_ = eqhost::kUnitCfg;
  Text<80> line_;
  // Line number and error count live in the fixture because the reader adds to them from call to
  // call.
  eqs_int lineno_ = 0;
  eqs_int ierr_ = 0;
};

TEST_F(Keyword, StatementsGiveStemsUnitAndValue) {
  struct Case {
    std::string text;
    std::vector<std::string> stems;
    std::string paren, value;
    eqs_int words;
  };
  const std::vector<Case> cases = {
      {"SOLID TEMPERATURE (C) = 500", {"SOLI", "TEMP", "    ", "    ", "    "}, "C", "500", 2},
      {"MASS FLOW UNITS = KG/H", {"MASS", "FLOW", "UNIT", "    ", "    "}, "", "KG/H", 3},
      {"COKE STREAM COMPONENTS = CARBON, HYDROGEN", {"COKE", "STRE", "COMP", "    ", "    "}, "",
       "CARBON, HYDROGEN", 3},
      // The value keeps its case and inner blanks; a "(" inside it is text.
      {"TITLE = Riser test (case 2)", {"TITL", "    ", "    ", "    ", "    "}, "", "Riser test (case 2)", 1},
      // Keyword words are upper-cased; short words are blank-filled.
      {"number of splines = 6", {"NUMB", "OF  ", "SPLI", "    ", "    "}, "", "6", 3},
      // A value may follow the parentheses without "=".
      {"SPLINE POINT LOCATION (2) 0.3", {"SPLI", "POIN", "LOCA", "    ", "    "}, "2", "0.3", 3},
      {"  CATA NIEQ ( ppmw )=0.5", {"CATA", "NIEQ", "    ", "    ", "    "}, " ppmw ", "0.5", 2},
      // Without "=" or "(" every word is a keyword word.
      {"MODEL SUPPLIED DERIVATIVES YES", {"MODE", "SUPP", "DERI", "YES ", "    "}, "", "", 4},
      // More words than stems: the count still tells them all.
      {"A B C D E F G = 1", {"A   ", "B   ", "C   ", "D   ", "E   "}, "", "1", 7},
      {"TITLE =", {"TITL", "    ", "    ", "    ", "    "}, "", "", 1},
  };
  // All cases go into one file and are read in sequence, so a statement that consumed too much or
  // too little would also upset the cases after it.
  std::string file;
  for (const auto& c : cases) file += c.text + "\n";
  open(file);
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].text);
    const Stmt s = next();
    ASSERT_FALSE(s.eof);
    EXPECT_EQ(s.stems, cases[k].stems);
    EXPECT_EQ(s.paren, cases[k].paren);
    EXPECT_EQ(s.value, cases[k].value);
    // Counts all keyword words, so "A B C D E F G" gives 7 although five stems are returned.
    EXPECT_EQ(s.wordb, cases[k].words);
    EXPECT_EQ(s.line, cases[k].text);
    EXPECT_EQ(s.linelen, static_cast<eqs_int>(cases[k].text.size()));
    // Equals k + 1 only because the file has no comment or blank lines; adding one to the cases
    // would shift the numbers.
    EXPECT_EQ(lineno_, static_cast<eqs_int>(k + 1));
    if (s.value.empty()) {
      // An empty value is marked by first = last + 1, not by zeros.
      EXPECT_EQ(s.vfirst, s.vlast + 1);
    }
  }
  // One more call past the last statement reports end of file and adds no error.
  EXPECT_TRUE(next().eof);
  EXPECT_EQ(ierr_, 0);
}

TEST_F(Keyword, PositionsAreColumnsOfTheLine) {
  open("SOLID TEMPERATURE (C) = 500\nSOLID TEMPERATURE = 500\nSOLID TEMPERATURE () = 1\nSOLID TEMPERATURE\n");
  Stmt s = next();
  // "SOLID" fills columns 1 to 5 and "TEMPERATURE" 7 to 17, so "(" is in 19, the unit in 20, "="
  // in 23 and the value in 25 to 27.
  EXPECT_EQ(s.pfirst, 20);
  EXPECT_EQ(s.plast, 20);
  EXPECT_EQ(s.worda, 23);
  EXPECT_EQ(s.vfirst, 25);
  EXPECT_EQ(s.vlast, 27);
  s = next();
  // Without parentheses both columns are 0, unlike the empty pair further down, which gives 20 and
  // 19.
  EXPECT_EQ(s.pfirst, 0);
  EXPECT_EQ(s.plast, 0);
  EXPECT_EQ(s.worda, 19);
  EXPECT_EQ(s.vfirst, 21);
  s = next();  // empty parentheses: first = last + 1
  EXPECT_EQ(s.pfirst, 20);
  EXPECT_EQ(s.plast, 19);
  EXPECT_EQ(s.value, "1");
  s = next();  // neither "=" nor "(": empty value after the line
  EXPECT_EQ(s.worda, 0);
  // The line is 17 characters long, so the empty value starts in column 18.
  EXPECT_EQ(s.vfirst, 18);
  EXPECT_EQ(s.vlast, 17);
}

TEST_F(Keyword, CommentsAndBlankLinesAreSkippedButCounted) {
  open("! heading\n\n   # note\n* star\n\t\nTITLE\t=\tTab case\n\n");
  const Stmt s = next();
  ASSERT_FALSE(s.eof);
  // Five lines come before the statement: three comments, one empty and one holding just a tab. A
  // comment mark may follow leading blanks.
  EXPECT_EQ(lineno_, 6);
  EXPECT_EQ(s.stems[0], "TITL");
  EXPECT_EQ(s.value, "Tab case");  // tabs become blanks
  EXPECT_EQ(s.line, "TITLE = Tab case");
  const Stmt e = next();
  EXPECT_TRUE(e.eof);
  EXPECT_EQ(lineno_, 7);  // the trailing blank line was read too
  EXPECT_EQ(e.line, "");
  EXPECT_EQ(e.stems[0], "    ");
  EXPECT_EQ(ierr_, 0);
}

TEST_F(Keyword, StemsAreWrittenOnlyAsFarAsAsked) {
  open("COKE HEAT CAPACITY = 1.2\n");
  char stems[5 * 4];
  // Filled with a mark so that any write past the three requested stems, 12 characters, shows up.
  std::fill(stems, stems + 20, '#');
  eqs_int nstems = 3, vf, vl, pf, pl, wa, wb, len;
  eqs_log eof;
  EQS_KEYWORD(&unit_, &nstems, stems, &eof, line_.c, &vf, &vl, &pf, &pl, &wa, &wb, &len, &lineno_, &ierr_, 4, 80);
  EXPECT_EQ(std::string(stems, 12), "COKEHEATCAPA");
  EXPECT_EQ(std::string(stems + 12, 8), "########");
}

TEST_F(Keyword, ErrorsAreAddedAndReported) {
  // 8 + 90 = 98 characters, 18 more than the line field holds.
  const std::string longline = "TITLE = " + std::string(90, 'x');
  open(longline + "\nSOLID TEMPERATURE (C = 500\nMASS FLOW UNITS = KG/H\n");
  ierr_ = 5;  // a running count is only ever added to
  Stmt s = next();
  EXPECT_EQ(ierr_, 6);
  // The overlong line is still delivered, cut to 80 characters, as well as being counted as an
  // error.
  EXPECT_EQ(s.linelen, 80);
  EXPECT_EQ(s.line, longline.substr(0, 80));
  s = next();
  EXPECT_EQ(ierr_, 7);
  // With the ")" missing, the "= 500" behind it is not taken as a value.
  EXPECT_EQ(s.value, "");
  s = next();
  // The next good line reads normally, and the count stays where it was.
  EXPECT_EQ(ierr_, 7);
  EXPECT_EQ(s.value, "KG/H");
  const auto msgs = lines(eqhost::kUnitErr);
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0], "  Configuration line 1: longer than 80 characters.");
  EXPECT_EQ(msgs[1], "  Configuration line 2: \"(\" without \")\".");
}

TEST_F(Keyword, UnreadableUnitEndsWithAnError) {
  eqs_int nstems = 3, vf, vl, pf, pl, wa, wb, len;
  eqs_log eof = 0;
  char stems[12];
  eqs_int unit = 77;  // never opened
  EQS_KEYWORD(&unit, &nstems, stems, &eof, line_.c, &vf, &vl, &pf, &pl, &wa, &wb, &len, &lineno_, &ierr_, 4, 80);
  // End of file is set together with the error, so a loop that reads until end of file also stops
  // on a unit that cannot be read.
  EXPECT_EQ(eof, 1);
  EXPECT_EQ(ierr_, 1);
}

// Outer blanks are dropped and inner ones kept: columns 12 to 15 hold "  C " and give "C" with
// length 1.
TEST_F(Keyword, UnitTextOfTheParentheses) {
  struct Case {
    std::string line;
    eqs_int pfirst, plast;
    std::string unit;
    eqs_int nchar;
  };
  const Case cases[] = {
      {"SOLI TEMP (  C ) = 5", 12, 15, "C", 1},
      {"X (KCAL/KG K) = 1", 4, 12, "KCAL/KG K", 9},
      {"X = 1", 0, 0, "", 0},
      {"X () = 1", 4, 3, "", 0},
      // Cut to the field: the length counts what the field holds.
      {"X (ABCDEFGHIJKLMNOPQRS) = 1", 4, 22, "ABCDEFGHIJKLMNOP", 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Text<80> line(c.line);
    // The old text and the -1 below must be replaced even when there is no unit, as for columns 0,
    // 0 and 4, 3.
    Text<16> unit("previous");
    eqs_int n = -1;
    EQS_RDPAREN(line.c, &c.pfirst, &c.plast, unit.c, &n, 80, 16);
    EXPECT_EQ(unit.str(), c.unit);
    EXPECT_EQ(n, c.nchar);
  }
}

// The integer reader refuses a decimal point, an exponent and values outside 64 bits, while the
// real reader also takes D as exponent letter. A real too small to represent becomes 0 without an
// error, but one too large, such as 1e999, is an error.
TEST(Numbers, IntegersAndRealsOfTexts) {
  struct Case {
    std::string text;
    bool int_ok;
    eqs_int i;
    bool real_ok;
    double d;
  };
  const Case cases[] = {
      {"500", true, 500, true, 500.0},
      {"  -42  ", true, -42, true, -42.0},
      {"+7", true, 7, true, 7.0},
      {"0.3", false, 0, true, 0.3},
      {".5", false, 0, true, 0.5},
      {"-.5D-3", false, 0, true, -0.5e-3},
      {"1.E5", false, 0, true, 1e5},
      {"5.", false, 0, true, 5.0},
      {"2.5e+2", false, 0, true, 250.0},
      {"1d0", false, 0, true, 1.0},
      {"9223372036854775807", true, INT64_MAX, true, 9223372036854775807.0},
      {"-9223372036854775808", true, INT64_MIN, true, -9223372036854775808.0},
      {"9223372036854775808", false, 0, true, 9223372036854775808.0},
      {"1e-400", false, 0, true, 0.0},
      // Not numbers: a configuration error, never a silent 0.
      {"", false, 0, false, 0.0},
      {"   ", false, 0, false, 0.0},
      {"abc", false, 0, false, 0.0},
      {"12abc", false, 0, false, 0.0},
      {"1 2", false, 0, false, 0.0},
      {"1,5", false, 0, false, 0.0},
      {".", false, 0, false, 0.0},
      {"-", false, 0, false, 0.0},
      {"1e", false, 0, false, 0.0},
      {"e5", false, 0, false, 0.0},
      {"1e999", false, 0, false, 0.0},
      {"inf", false, 0, false, 0.0},
      {"nan", false, 0, false, 0.0},
      {"0x10", false, 0, false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("[" + c.text + "]");
    const Text<40> t(c.text);
    // Starts at 3 so that a failure must give 4: the readers add to the count and leave it alone
    // on success.
    eqs_int ierr = 3;
    EXPECT_EQ(EQS_ATOI(t.c, &ierr, 40), c.i);
    EXPECT_EQ(ierr, c.int_ok ? 3 : 4);
    // Set back, since the integer reader may just have raised it.
    ierr = 3;
    EXPECT_DOUBLE_EQ(EQS_ATOD(t.c, &ierr, 40), c.d);
    EXPECT_EQ(ierr, c.real_ok ? 3 : 4);
  }
}

TEST(Numbers, TheTextLengthBoundsTheNumber) {
  // "12" followed by "34" outside the passed length.
  const char buf[] = "1234";
  eqs_int ierr = 0;
  // Reading must stop at the passed length and not at the terminating null: length 2 gives 12 and
  // length 3 gives 123.
  EXPECT_EQ(EQS_ATOI(buf, &ierr, 2), 12);
  EXPECT_DOUBLE_EQ(EQS_ATOD(buf, &ierr, 3), 123.0);
  EXPECT_EQ(ierr, 0);
}

}  // namespace
