// The general statements the host takes for every family, and their presets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "host/config/genopts.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::Text;

// A statement line as the configuration reader hands it on: the keyword
// words before "=", their stems, and the value columns after "=".
struct Parsed {
  Text<80> line;
  // A stem is a keyword word cut to four characters and upper-cased, so "Regenerator" would give
  // "REGE". Entries beyond the last keyword word get an empty text.
  Text<4> stems[5];
  // Columns count from 1 and include both ends; vfirst greater than vlast means the value is
  // empty.
  eqs_int vfirst = 0, vlast = 0, linelen = 0;
};

// Splits at the first "=" only, so these tests can call EQS_GENCFG without a configuration file.
// Parentheses get no special treatment here and would end up in the keyword words.
Parsed parse(const std::string& s) {
  Parsed p;
  p.line = Text<80>(s);
  p.linelen = static_cast<eqs_int>(s.size());
  const std::size_t eq = s.find('=');
  // Without "=", eq is npos and substr takes the whole line as keyword text.
  const std::string keys = s.substr(0, eq);
  std::size_t pos = 0;
  // Runs five times whatever the word count. Once the words are used up, pos stays at keys.size(),
  // where substr still returns an empty string instead of throwing.
  for (int k = 0; k < 5; ++k) {
    while (pos < keys.size() && keys[pos] == ' ') ++pos;
    std::size_t end = pos;
    while (end < keys.size() && keys[end] != ' ') ++end;
    std::string w = keys.substr(pos, std::min<std::size_t>(end - pos, 4));
    // The unsigned char cast is needed because toupper is undefined for negative char values.
    for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    p.stems[k] = Text<4>(w);
    pos = end;
  }
  if (eq == std::string::npos) {
    p.vfirst = 1;
    p.vlast = 0;
  } else {
    std::size_t v = eq + 1;
    while (v < s.size() && s[v] == ' ') ++v;
    std::size_t last = s.size();
    while (last > v && s[last - 1] == ' ') --last;
    // v is a zero-based index, hence the + 1, while last is one past the final character and so
    // already its column. "REPORT UNITS = SI" gives 16 and 17; "TITLE =" gives 8 and 7, an empty
    // value.
    p.vfirst = static_cast<eqs_int>(v + 1);
    p.vlast = static_cast<eqs_int>(last);
  }
  return p;
}

class GeneralOptions : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    const eqs_int n = 50;
    // The fields start with other text, so the preset test can tell that they were really
    // overwritten. n must not exceed the size of gopt, and the field lengths follow by value in
    // the order of the text arguments.
    EQS_GENINIT(title.c, repopt.c, gopt, &n, title.len(), repopt.len());
  }

  // Offer one statement; returns whether it was taken.
  bool offer(const std::string& statement, eqs_int lineno = 7) {
    Parsed p = parse(statement);
    Text<32> mdl("RGN1");
    const eqs_int namelen = 4, zero = 0, err = eqhost::kUnitStd, log = eqhost::kUnitOut;
    // Starts at neither 0 nor 1, so the check after the call fails if the flag is never set.
    eqs_log handled = -1;
    // The stems go in as the address of the first one plus the element length 4, so the five
    // fields must lie next to each other in memory. ierr is the fixture's member and keeps
    // counting over all offers of one test.
    EQS_GENCFG(mdl.c, &namelen, &handled, p.line.c, &p.linelen, &lineno, &zero, &zero, &p.vfirst, &p.vlast,
               p.stems[0].c, title.c, repopt.c, gopt, &err, &log, &ierr, mdl.len(), p.line.len(), 4, title.len(),
               repopt.len());
    // EXPECT and not ASSERT, because the fatal form can only be used in functions returning void.
    EXPECT_TRUE(handled == 0 || handled == 1) << statement;
    return handled == 1;
  }

  Text<80> title{"left over"};
  Text<8> repopt{"SUMMARY"};
  eqs_int gopt[50];
  eqs_int ierr = 0;
};

TEST_F(GeneralOptions, PresetsAreBlankTitleFullReportAndZeroWords) {
  EXPECT_EQ(title.str(), "");
  EXPECT_EQ(repopt.str(), "FULL");
  // Every word 0 but the derivative option: the model supplies its Jacobian.
  for (int k = 0; k < 50; ++k)
    EXPECT_EQ(gopt[k], k + 1 == eqhost::kGoptDerivatives ? 1 : 0) << "word " << k + 1;
  // The hidden lengths are honoured: a one-character report option gets "F",
  // and nothing beyond NGOPT words is touched.
  char one[2] = {'x', '#'};
  char t[3] = {'a', 'b', '#'};
  eqs_int words[4] = {9, 9, 9, 9};
  const eqs_int n = 3;
  // The passed lengths 2, 1 and 3 are each one less than the array size, which leaves the last
  // element of each array as a guard.
  EQS_GENINIT(t, one, words, &n, 2, 1);
  EXPECT_EQ(std::string(t, 3), "  #");
  EXPECT_EQ(std::string(one, 2), "F#");
  // Expecting 0 in words 2 and 3 holds only while kGoptDerivatives is neither of them.
  EXPECT_EQ(words[2], 0);
  EXPECT_EQ(words[1], 0);
  EXPECT_EQ(words[3], 9);
}

// Values match in either case, a number such as 9 goes into the sparsity word as it is, and "N" is
// enough for no.
TEST_F(GeneralOptions, StatementsTakenAndTheWordsTheySet) {
  struct Case {
    std::string statement;
    int word;  // general-options word set (0: none)
    eqs_int value;
  };
  const std::vector<Case> cases = {
      {"MODEL BUILD LEVEL = NONE", eqhost::kGoptBuildLevel, eqhost::kBuildCountOnly},
      {"MODEL BUILD LEVEL = countonly", eqhost::kGoptBuildLevel, eqhost::kBuildCountOnly},
      {"MODEL BUILD LEVEL = MVDONLY", eqhost::kGoptBuildLevel, eqhost::kBuildMvdOnly},
      {"MODEL BUILD LEVEL = MSDONLY", eqhost::kGoptBuildLevel, eqhost::kBuildMsdOnly},
      {"MODEL BUILD LEVEL = ALL", eqhost::kGoptBuildLevel, eqhost::kBuildAll},
      {"REPORT UNITS = METRIC", eqhost::kGoptReportUnits, 0},
      {"REPORT UNITS = english", eqhost::kGoptReportUnits, 1},
      {"REPORT UNITS = DEFAULT", eqhost::kGoptReportUnits, 2},
      {"SPARSITY REPORT = PROFILE", eqhost::kGoptSparsityReport, 4},
      {"SPARSITY REPORT = SUMMARY", eqhost::kGoptSparsityReport, 5},
      {"SPARSITY REPORT = DETAIL", eqhost::kGoptSparsityReport, 6},
      {"SPARSITY REPORT = 9", eqhost::kGoptSparsityReport, 9},
      {"SPARSITY REPORT = NONE", eqhost::kGoptSparsityReport, 0},
      {"JACOBIAN INFORMATION = YES", eqhost::kGoptJacobianInfo, 1},
      {"JACOBIAN INFORMATION = 2", eqhost::kGoptJacobianInfo, 2},
      {"JACOBIAN INFORMATION = no", eqhost::kGoptJacobianInfo, 0},
      {"MODEL SUPPLIED DERIVATIVES = YES", eqhost::kGoptDerivatives, 1},
      {"MODEL SUPPLIED DERIVATIVES = N", eqhost::kGoptDerivatives, 0},
  };
  for (const Case& c : cases) {
    // Refilled for each case, since several expected values equal the presets: derivatives YES
    // expects the 1 that is already there. With -5 everywhere, the loop below also shows that no
    // other word changed.
    for (eqs_int& w : gopt) w = -5;
    ASSERT_TRUE(offer(c.statement)) << c.statement;
    EXPECT_EQ(ierr, 0) << c.statement;
    for (int w = 1; w <= 50; ++w) EXPECT_EQ(gopt[w - 1], w == c.word ? c.value : -5) << c.statement << " word " << w;
  }
  EXPECT_EQ(std::string(std_text()), "");
}

// A title keeps its case and inner blanks but loses the leading ones, and an empty value clears it
// without an error. The report format is upper-cased and not checked against a list of known
// words.
TEST_F(GeneralOptions, TitleAndReportFormat) {
  ASSERT_TRUE(offer("TITLE =   Regenerator  Cyclones  A"));
  EXPECT_EQ(title.str(), "Regenerator  Cyclones  A");
  ASSERT_TRUE(offer("TITLE ="));
  EXPECT_EQ(title.str(), "");
  ASSERT_TRUE(offer("REPORT FORMAT =   none"));
  EXPECT_EQ(repopt.str(), "NONE");
  ASSERT_TRUE(offer("REPORT FORMAT = summarized report"));
  EXPECT_EQ(repopt.str(), "SUMMARIZ");  // cut at the field
  EXPECT_EQ(ierr, 0);
}

// A known statement with a bad value is still reported as taken, so taken does not mean that a
// word was set. An empty value is bad for a yes/no option, unlike for TITLE.
TEST_F(GeneralOptions, BadValueIsTakenCountedAndBoxed) {
  struct Case {
    std::string statement, text;
  };
  const std::vector<Case> cases = {
      {"MODEL BUILD LEVEL = SOME", "  Unrecognized MODEL BUILD LEVEL statement line      7"},
      {"REPORT UNITS = SI", "  Unrecognized REPORT UNITS statement line      7"},
      {"SPARSITY REPORT = LOTS", "  Unrecognized SPARSITY REPORT statement line      7"},
      {"JACOBIAN INFORMATION = maybe", "  Invalid option on line      7"},
      {"MODEL SUPPLIED DERIVATIVES =", "  Invalid option on line      7"},
  };
  eqs_int expected = 0;
  for (const Case& c : cases) {
    // Empties the units so that the text read below holds the box of this case alone.
    clear_units();
    for (eqs_int& w : gopt) w = -5;
    ASSERT_TRUE(offer(c.statement)) << c.statement;
    // ierr is not reset between cases, so each bad statement must add exactly one: 1 after the
    // first, 5 after the last.
    EXPECT_EQ(ierr, ++expected) << c.statement;
    for (eqs_int w : gopt) EXPECT_EQ(w, -5) << c.statement;
    const std::string box = std_text();
    EXPECT_NE(box.find("     +---------------------- ERROR ---------------------+"), std::string::npos) << box;
    EXPECT_NE(box.find("       Reading \"RGN1\" configuration file."), std::string::npos) << box;
    // The 7 at the end of the text is the default lineno of offer. The closing newline makes sure
    // nothing follows it on that line.
    EXPECT_NE(box.find("     " + c.text + "\n"), std::string::npos) << box;
    EXPECT_NE(box.find(c.statement), std::string::npos) << box;
    EXPECT_EQ(out_text(), box);  // the same box on the second unit
  }
}

// Many of these are near misses: "TITLE PAGE" has a word too many, "MODEL BUILD" one too few, and
// "REPORT UNITS OF MEASURE" has OF where the third stem must be blank.
TEST_F(GeneralOptions, StatementsOfOthersAreLeftAlone) {
  const std::vector<std::string> others = {
      "THERMO METHOD = SRK",    "ENTHALPY METHOD = LK",  "K VALUE METHOD = IDEAL",
      "PROPERTY SET = A",       "MODEL TYPE = CATALYST", "REPORT = FULL",
      "TITLE PAGE = YES",       "MODEL BUILD = ALL",     "REPORT UNITS OF MEASURE = METRIC",
      "MASS FLOW UNITS = KG/H", "TRACE LEVEL = 20",      "SPARSITY = 4",
  };
  for (const std::string& s : others) {
    for (eqs_int& w : gopt) w = -5;
    EXPECT_FALSE(offer(s)) << s;
    for (eqs_int w : gopt) EXPECT_EQ(w, -5) << s;
  }
  EXPECT_EQ(title.str(), "");
  EXPECT_EQ(repopt.str(), "FULL");
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(std_text(), "");
}

TEST_F(GeneralOptions, OnlyTheFirstThreeStemsCount) {
  // Stems 4 and 5 play no part: a fourth keyword word does not hide the statement.
  ASSERT_TRUE(offer("MODEL BUILD LEVEL CHOICE NOW = MSDONLY"));
  // The build level is word 1, hence index 0.
  EXPECT_EQ(gopt[0], eqhost::kBuildMsdOnly);
}

}  // namespace
