// A catalyst source set up from its .CFG file and evaluated through the
// plant dispatcher: residuals at a hand-worked point, the structural twin
// against the declared pattern, Jacobian values against central
// differences, the report, the refresh modes and the registry's refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/csrc.h"
#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::Plant;

constexpr eqs_int kNvar = 26, kNeqn = 11, kNnz = 42;

const char* const kConfig =
    "MODEL TYPE = CATALYST SOURCE\n"
    "TITLE = Regenerated catalyst to the riser\n"
    "MASS FLOW UNITS = T/H\n"
    "CATALYST MASS UNIT = KG/H\n"
    "COKE MASS UNIT = KG/H\n"
    "MODEL SUPPLIED DERIVATIVES = YES\n"
    "COKE STREAM COMPONENTS = CARBON, HYDROGEN, OXYGEN, NITROGEN, SULFUR\n";

// The hand-worked point, by block-local number.
std::vector<double> point() {
  // Variables 3 to 7 add up to the 1.0 in variable 8, and 10 / 1000 is the ratio 0.01 in variable
  // 19. Variable 24 is 0.004 against 0.005 in variable 7, which leaves rows 10 and 11 a remainder
  // of 0.001 in size.
  return {1000, 10,   0.9,  0.08, 0.01, 0.005, 0.005, 1.0,  1.02,  700, 200, 190,   1490,
          7e-5, 1500, 900,  0.27, 0.41, 0.01,  0.9,   0.08, 0.01,  0.005, 0.004, 3000, 1.0};
}

// The declared pattern, block-local (row, column) in declaration order.
std::vector<std::pair<long, long>> declared_pattern() {
  eqs_int o[6];
  EQS_CSRCIDX(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);
  eqs_int nnz = 0, rows[kNnz + 1] = {}, cols[kNnz + 1] = {}, u = 0, err = 0;
  char name[32];
  std::fill(name, name + 32, ' ');
  EQS_CSRCAS(name, &kNeqn, &nnz, rows, cols, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &u, &u, &err, 32);
  EXPECT_EQ(nnz, kNnz);
  std::vector<std::pair<long, long>> p;
  for (eqs_int k = 0; k < nnz && k < kNnz; ++k) p.push_back({rows[k], cols[k]});
  return p;
}

// Sets up CSRC1 as the second block of a plant. With a block in front of it, a wrong offset shows
// up as a shifted result or as a write into block 1's entries.
class CsrcModel : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    write_file("CSRC1.CFG", kConfig);
    // Block 2 follows a block of two variables, one equation and one non-zero.
    const auto pat = declared_pattern();
    // Row starts and columns of block 2 from its pattern (plant-wide).
    plant.irow[0] = 1;
    plant.jcol[0] = 1;
    // Pointers are 1-based and plant-wide: position 1 belongs to block 1, so block 2 starts at 2
    // and, with 42 non-zeros, its closing pointer is 44.
    eqs_int pos = 2;
    std::size_t k = 0;
    for (eqs_int row = 1; row <= kNeqn; ++row) {
      plant.irow[static_cast<std::size_t>(row)] = pos;
      // Takes the pairs in one sweep and so needs them sorted by row; a pair out of order would
      // stall k and leave the later ones out. Block column 1 becomes plant column 3.
      while (k < pat.size() && pat[k].first == row) {
        plant.jcol[static_cast<std::size_t>(pos - 1)] = 2 + pat[k].second;
        ++pos;
        ++k;
      }
    }
    plant.irow[static_cast<std::size_t>(kNeqn + 1)] = pos;
    // Variable j gets direction j, so no two columns share a direction. Local variable 1 is at
    // index 2, behind block 1's two variables.
    for (eqs_int j = 1; j <= kNvar; ++j) plant.idir[static_cast<std::size_t>(1 + j)] = j;
    plant.f[0] = -7.0;  // block 1's residual, which no call of block 2 may touch
  }

  // Takes the name from the block table, so a test that renames the block is followed. Returns
  // INFO: the mode on success, -1 on a refusal.
  eqs_int call(eqs_int mode, eqs_int& ideriv, const char* opt = "      ") {
    set_model(plant.blocks[1].name);
    return plant.call(2, mode, ideriv, opt);
  }
  eqs_int call(eqs_int mode) {
    eqs_int ideriv = 0;
    return call(mode, ideriv);
  }
  void set_x(const std::vector<double>& x) {
    for (std::size_t j = 0; j < x.size(); ++j) plant.x[2 + j] = x[j];
  }
  // Goes through the dispatcher in mode 2 and overwrites plant.x and plant.f; the returned copy is
  // f[1] to f[11], without block 1's f[0].
  std::vector<double> residuals(const std::vector<double>& x) {
    set_x(x);
    EXPECT_EQ(call(2), 2);
    return std::vector<double>(plant.f.begin() + 1, plant.f.begin() + 1 + kNeqn);
  }

  Plant plant{{{"FEED", "LTENDC", 2, 1, 1, 1}, {"CSRC1", "EQS_CSRC", kNvar, kNeqn, kNnz, kNvar}}};
};

TEST_F(CsrcModel, ResidualsAtAHandWorkedPoint) {
  eqs_int ideriv = 99;
  ASSERT_EQ(call(1, ideriv), 1) << std_text();
  EXPECT_EQ(ideriv, 1);
  EXPECT_EQ(std_text(), "");
  const std::vector<double> f = residuals(point());
  // c1 = 0.001 (t/h per kg/h), c2 = c3 = 1; T in C, cp in kcal/(kg C).
  const double want[kNeqn] = {
      1.02 / 0.001 - 1000 - 10,
      0.01 * 1.02 / 0.001 - 10,
      190 - 700 * (0.41 * 0.01 + 0.27) / 1.01,
      1490 - 1.01 / (1 / 1500.0 + 0.01 / 900.0),
      0, 0, 0, 0, 0,
      0.004 - 0.005,
      1.0 - 0.999,
  };
  // The first four rows work out to 10, 0.2, about 0.03 and about -0.164, so the point is no
  // solution and a residual left at zero would be noticed there.
  for (int i = 0; i < kNeqn; ++i) EXPECT_NEAR(f[static_cast<std::size_t>(i)], want[i], 1e-9) << "row " << i + 1;
  EXPECT_EQ(plant.f[0], -7.0);
  EXPECT_EQ(plant.f[12], 0.0);
}

TEST_F(CsrcModel, DerivativeOptionAndTheRefreshModes) {
  ASSERT_EQ(call(1), 1);
  set_x(point());
  struct Case {
    eqs_int mode;
    const char* opt;
  };
  // The dispatcher's preset would be 0 for blanks and -1 for NOTMSD; the model's own 1 has to win
  // in both cases.
  for (const Case& c : {Case{10, "      "}, Case{6, "      "}, Case{10, "NOTMSD"}, Case{3, "NOTMSD"}}) {
    std::fill(plant.f.begin(), plant.f.end(), 0.0);
    std::fill(plant.a.begin(), plant.a.end(), 0.0);
    eqs_int ideriv = 99;
    EXPECT_EQ(call(c.mode, ideriv, c.opt), c.mode);
    EXPECT_EQ(ideriv, 1) << "the family's option replaces the preset";
    for (double v : plant.f) EXPECT_EQ(v, 0.0) << "mode " << c.mode << " wrote residuals";
    for (double v : plant.a) EXPECT_EQ(v, 0.0) << "mode " << c.mode << " wrote Jacobian values";
  }
  EXPECT_EQ(rpt_text(), "");
}

TEST_F(CsrcModel, TwinChangesExactlyOnTheDeclaredPattern) {
  ASSERT_EQ(call(1), 1);
  // Makes the same residual calls run the structural twin. It is set before f0 is taken, so that
  // both sides of the comparison come from the twin.
  eqhost::set_int("SPAR", 1);
  const std::vector<double> x = point();
  const std::vector<double> f0 = residuals(x);
  // Row 1 adds the three conversion factors to its flows.
  EXPECT_NEAR(f0[0], 1 + 1000 + 0.001 + 10 + 1 + 1.02, 1e-12);
  std::set<std::pair<long, long>> changed;
  for (int j = 0; j < kNvar; ++j) {
    std::vector<double> xp = x;
    // The added 1.0 keeps the step well above rounding for small variables: 7e-5 moves by about
    // 0.001, and 1000 by about 1.001.
    xp[static_cast<std::size_t>(j)] += 1e-3 * (std::fabs(xp[static_cast<std::size_t>(j)]) + 1.0);
    // The comparison below is exact: a row that does not use variable j repeats the same
    // arithmetic and gives the same bits, so a difference of whatever size counts as a dependence.
    const std::vector<double> f1 = residuals(xp);
    for (int i = 0; i < kNeqn; ++i)
      if (f1[static_cast<std::size_t>(i)] != f0[static_cast<std::size_t>(i)]) changed.insert({i + 1, j + 1});
  }
  const auto pat = declared_pattern();
  const std::set<std::pair<long, long>> want(pat.begin(), pat.end());
  EXPECT_EQ(changed, want);
}

TEST_F(CsrcModel, JacobianValuesThroughTheDispatcher) {
  ASSERT_EQ(call(1), 1);
  set_x(point());
  ASSERT_EQ(call(7), 7) << std_text();
  EXPECT_EQ(plant.a[0], 0.0) << "block 1's value was written";
  const auto pat = declared_pattern();
  std::vector<long> rows, cols;
  // The values lie in the order of the declared pairs, because SetUp numbered the positions that
  // way, so vals[k] belongs to rows[k] and cols[k].
  std::vector<double> vals(plant.a.begin() + 1, plant.a.begin() + 1 + kNnz);
  for (const auto& [r, c] : pat) {
    rows.push_back(r);
    cols.push_back(c);
  }
  const auto rep = fcctest::check_jacobian(
      [&](const std::vector<double>& xx, std::vector<double>& f) { f = residuals(xx); }, point(), kNeqn, rows, cols,
      vals);
  EXPECT_TRUE(rep.ok) << rep.message;
}

TEST_F(CsrcModel, ReportMatchesTheGoldenFile) {
  ASSERT_EQ(call(1), 1);
  std::vector<double> x = point();
  x[10] = -1.5;   // a negative pressure keeps the long form's field
  x[21] = 0.0;    // a zero fraction keeps the short form's field
  x[24] = 0.0;    // Ni eq 0
  set_x(x);
  clear_units();
  eqs_int ideriv = 0;
  EXPECT_EQ(call(5, ideriv), 5);
  EXPECT_EQ(ideriv, 1);
  EXPECT_TRUE(fcctest::matches_golden("csrc_report.txt", rpt_text()));
  EXPECT_EQ(std_text(), "");
}

TEST_F(CsrcModel, ReportOptionNoneWritesNothing) {
  write_file("CSRC1.CFG", std::string(kConfig) + "REPORT FORMAT = NONE\n");
  ASSERT_EQ(call(1), 1);
  set_x(point());
  clear_units();
  EXPECT_EQ(call(5), 5);
  EXPECT_EQ(rpt_text(), "");
}

// Calls the report routine directly, without the fixture, and therefore resets the host and
// attaches the report unit itself. The cases show that the first four characters decide: NONEXYZ
// suppresses the report, while a leading blank or lower case does not.
TEST(CsrcReport, OptionNoneOnlyInUpperCase) {
  eqhost::reset();
  eqhost::attach_memory(eqhost::kUnitRpt);
  const std::vector<double> x = point();
  struct Case {
    const char* opt;
    bool written;
  };
  for (const Case& c : {Case{"NONE    ", false}, Case{"NONEXYZ ", false}, Case{"none    ", true}, Case{"FULL    ", true},
                        Case{" NONE   ", true}}) {
    eqhost::clear_written(eqhost::kUnitRpt);
    fcctest::Text<32> name("CSRC1");
    fcctest::Text<80> title("t");
    fcctest::Text<8> opt(c.opt);
    char elem[6 * 40];
    std::fill(elem, elem + sizeof elem, ' ');
    eqs_int o1 = 0, o2 = 0, o5 = 0, w = 0, units[4] = {0, 0, 0, 0}, lu = eqhost::kUnitRpt, nerr = 0;
    EQS_CSRCRPT(name.c, title.c, x.data(), opt.c, &o1, &o2, &o5, elem, &w, units, &w, &lu, &nerr, 32, 80, 8, 40);
    EXPECT_EQ(!eqhost::written(eqhost::kUnitRpt).empty(), c.written) << '"' << c.opt << '"';
    // The offsets of groups 1, 2 and 5 are returned either way.
    EXPECT_EQ(o1, 1);
    EXPECT_EQ(o2, 2);
    EXPECT_EQ(o5, 9);
  }
  eqhost::reset();
}

TEST_F(CsrcModel, ASecondCatalystSourceIsRefused) {
  ASSERT_EQ(call(1), 1);
  plant.blocks[1].name = "CSRC2";
  write_file("CSRC2.CFG", kConfig);
  clear_units();
  EXPECT_EQ(call(1), -1);
  EXPECT_EQ(eqhost::slot_of("CSRC2"), 0) << "the host recorded the refused slot";
  const std::vector<std::string> want = {
      "",
      "     +---------------------- ERROR ---------------------+",
      "",
      "      The maximum number of csrc models (  1) has ",
      "      been exceeded with model \"CSRC2.",
      "      Increase the MAX_MODELS parameter in subroutine ",
      "      \"EQS_CSRC\" and recompile.",
      "",
      "     +--------------------------------------------------+",
  };
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  EXPECT_EQ(lines(eqhost::kUnitOut), want);
  // The refused model never evaluates the registered one's data.
  set_x(point());
  // The refusal has to last beyond set-up: an evaluation at this point would put 10 in row 1,
  // where the loop below expects zero.
  EXPECT_EQ(call(2), -1);
  for (int i = 1; i <= kNeqn; ++i) EXPECT_EQ(plant.f[static_cast<std::size_t>(i)], 0.0);
  // The registered model goes on; a repeated set-up re-reads its file.
  plant.blocks[1].name = "CSRC1";
  // The keyword now occurs twice, YES and then NO. The later line wins, so IDERIV goes to 0 and
  // shows that the file was read again.
  write_file("CSRC1.CFG", std::string(kConfig) + "MODEL SUPPLIED DERIVATIVES = NO\n");
  eqs_int ideriv = 99;
  EXPECT_EQ(call(1, ideriv), 1);
  EXPECT_EQ(ideriv, 0);
}

TEST_F(CsrcModel, NamesAlikeInEightCharactersAreRefused) {
  // Both names begin with CATSOURC. The registry is already full when the second one arrives, so
  // the expected box also fixes the order: the name clash is reported, not the limit.
  plant.blocks[1].name = "CATSOURCE_A";
  write_file("CATSOURCE_A.CFG", kConfig);
  write_file("CATSOURCE_B.CFG", kConfig);
  ASSERT_EQ(call(1), 1);
  plant.blocks[1].name = "CATSOURCE_B";
  clear_units();
  EXPECT_EQ(call(1), -1);
  EXPECT_EQ(eqhost::slot_of("CATSOURCE_B"), 0);
  const std::vector<std::string> want = {
      "",
      "     +---------------------- ERROR ---------------------+",
      "",
      "      The csrc model \"CATSOURCE_B\"",
      "      has the first 8 characters of model \"CATSOURCE_A\".",
      "      Model names must differ within their first",
      "      8 characters.",
      "",
      "     +--------------------------------------------------+",
  };
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  EXPECT_EQ(lines(eqhost::kUnitOut), want);
}

TEST_F(CsrcModel, SetUpFailures) {
  struct Case {
    const char* what;
    std::string config;
    eqs_int nvar, neqn;
  };
  // The last two cases keep the good file and change the host's counts: 25 variables against 26,
  // and 12 equations against 11.
  const Case cases[] = {
      {"configuration error", std::string(kConfig) + "SOLID TEMPERATURE (PSIA) = 1\n", kNvar, kNeqn},
      {"host has fewer variables", kConfig, kNvar - 1, kNeqn},
      {"host has more equations", kConfig, kNvar, kNeqn + 1},
  };
  for (const auto& c : cases) {
    write_file("CSRC1.CFG", c.config);
    Plant p({{"CSRC1", "EQS_CSRC", c.nvar, c.neqn, kNnz, kNvar}});
    clear_units();
    set_model("CSRC1");
    eqs_int ideriv = 99;
    EXPECT_EQ(p.call(1, 1, ideriv), -1) << c.what;
    EXPECT_NE(std_text(), "") << c.what << ": no message";
  }
}

}  // namespace
