#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/runner/check.h"
#include "host/runner/runner.h"
#include "host/settings/hoststate.h"
#include "host/structure/structure.h"
#include "host/text/ftext.h"
#include "host/units/units.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/example_run.h"
#include "tests/support/probe_block.h"

namespace runtest {
namespace {

using eqhost::runner::kExitBadInput;
using eqhost::runner::kExitFailed;
using eqhost::runner::kExitSolved;

constexpr const char* kPlant = "block Q1\nfix Q1.C 6\nguess Q1.A 1.5\n";

TEST_F(RunnerTest, CheckFindsSoundBlocksConsistent) {
  model("Q1", quad_files());
  ModelFiles fd = quad_files("TQUADFD");
  model("F1", fd);
  const std::set<std::string> before = files();
  ASSERT_EQ(run("block Q1\nblock F1\nfix Q1.C 6\nfix F1.C 6\n", true), kExitSolved) << console();
  const std::string c = console();
  EXPECT_NE(c.find("  Block Q1 (TQUAD): 3 variables, 2 equations, 5 non-zeros, model Jacobian"), std::string::npos) << c;
  EXPECT_NE(c.find("    Jacobian: consistent;"), std::string::npos) << c;
  EXPECT_NE(c.find("  Block F1 (TQUADFD): 3 variables, 2 equations, 5 non-zeros, finite-difference Jacobian"),
            std::string::npos);
  EXPECT_NE(c.find("    Jacobian: finite differences; no dependence outside the declared pattern"), std::string::npos);
  EXPECT_NE(c.find("    Structure: the twin depends on exactly the 5 declared non-zeros"), std::string::npos);
  EXPECT_NE(c.find("The check found every block consistent."), std::string::npos);
  // The check solves nothing and writes no report.
  std::set<std::string> after = before;
  after.insert("test.plant");
  EXPECT_EQ(files(), after);
  // "SPAR" is 1 only for the twin's residual calls.
  bool twin_seen = false;
  for (const Call& k : calls()) {
    if (k.spar == 1) {
      EXPECT_EQ(k.mode, 2);
      twin_seen = true;
    }
  }
  EXPECT_TRUE(twin_seen);
  EXPECT_EQ(eqhost::get_int("SPAR").value_or(-1), 0);
  EXPECT_TRUE(faults().empty());
}

// Faults the check must find, each named by equation and variable.
TEST_F(RunnerTest, CheckNamesWrongJacobiansAndPatterns) {
  ModelFiles missing = quad_files();  // the model's Sum depends on C, not declared
  missing.rows = {1, 1, 2, 2};
  missing.cols = {1, 2, 1, 2};
  struct Case {
    std::string type;
    ModelFiles files;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"TQUADBAD",
       quad_files("TQUADBAD"),
       {"    Jacobian: 1 entries disagree with central differences:",
        "      Square / A: model  1.50000e+00, differences  3.00000e+00",
        "    Structure: the twin depends on exactly the 5 declared non-zeros"}},
      {"TQUAD",
       missing,
       {"    Jacobian: 1 entries disagree with central differences:",
        "      Sum / C: not declared, differences -1.00000e+00",
        "    Structure: the twin disagrees with the declared pattern in 1 places:",
        "      Sum / C: the twin depends on it, not declared"}},
  };
  for (const Case& c : cases) {
    clear_units();
    model("Q1", c.files);
    EXPECT_EQ(run(std::string(kPlant), true), kExitFailed);
    const std::string out = console();
    for (const std::string& l : c.lines) EXPECT_NE(out.find(l), std::string::npos) << l << "\n" << out;
    EXPECT_NE(out.find("The check found 1 inconsistent block."), std::string::npos) << out;
  }
}

// A variable far smaller than the differences' offset (here A = 1e-6 with
// DOFF 1, in F1 = 1/A - B): the offset's step reaches past zero, so the
// column is differenced again with a step relative to A, and the block
// passes; a wrong Jacobian still fails at both steps.
TEST_F(RunnerTest, CheckRetriesASmallVariableWithARelativeStep) {
  model("R1", quad_files("TRECIP"));
  ASSERT_EQ(run("block R1\nfix R1.C 6\nguess R1.A 1e-6\nsetting DOFF 1\n", true), kExitSolved) << console();
  EXPECT_NE(console().find("The check found every block consistent."), std::string::npos) << console();
  clear_units();
  model("Q1", quad_files("TQUADBAD"));
  EXPECT_EQ(run("block Q1\nfix Q1.C 6\nguess Q1.A 1e-6\nsetting DOFF 1\n", true), kExitFailed) << console();
  EXPECT_NE(console().find("      Square / A: model  1.00000e-06, differences  2.0000"), std::string::npos)
      << console();
}

// A row whose large terms cancel (F1 = (A*A + 2e7) - 2e7 - B): its
// differences at the first step scatter beyond the rounding estimated from
// the row's value; the column is differenced again with a step ten times
// as long, and the block passes. A wrong Jacobian still fails.
TEST_F(RunnerTest, CheckRetriesACancellingRowWithALongerStep) {
  model("K1", quad_files("TCANCEL"));
  ASSERT_EQ(run("block K1\nfix K1.C 6\nguess K1.A 2.05\n", true), kExitSolved) << console();
  EXPECT_NE(console().find("The check found every block consistent."), std::string::npos) << console();
  clear_units();
  model("Q1", quad_files("TQUADBAD"));
  EXPECT_EQ(run("block Q1\nfix Q1.C 6\nguess Q1.A 2.05\n", true), kExitFailed) << console();
}

// Declared entries on which the twin does not depend are notes, listed with
// their count: the block passes. A dependence outside the pattern found
// beside them still fails.
TEST_F(RunnerTest, CheckNotesDeclaredEntriesTheTwinDoesNotTouch) {
  ModelFiles extra = quad_files();  // Square declared on C, which it does not use
  extra.rows = {1, 1, 1, 2, 2, 2};
  extra.cols = {1, 2, 3, 1, 2, 3};
  model("Q1", extra);
  EXPECT_EQ(run(kPlant, true), kExitSolved) << console();
  std::string c = console();
  for (const char* l : {"    Jacobian: consistent; closest to the tolerance ",
                        "    Structure: the twin depends on 5 of the 6 declared non-zeros and on nothing undeclared\n"
                        "    Note: 1 declared entry on which the twin does not depend:\n"
                        "      Square / C: declared, the twin does not depend on it\n",
                        "The check found every block consistent."})
    EXPECT_NE(c.find(l), std::string::npos) << l << "\n" << c;

  ModelFiles both = quad_files();  // Square on C declared, Sum on C not
  both.rows = {1, 1, 1, 2, 2};
  both.cols = {1, 2, 3, 1, 2};
  model("Q1", both);
  clear_units();
  EXPECT_EQ(run(kPlant, true), kExitFailed);
  c = console();
  for (const char* l : {"    Structure: the twin disagrees with the declared pattern in 1 places:\n"
                        "      Sum / C: the twin depends on it, not declared\n"
                        "    Note: 1 declared entry on which the twin does not depend:\n"
                        "      Square / C: declared, the twin does not depend on it\n",
                        "The check found 1 inconsistent block."})
    EXPECT_NE(c.find(l), std::string::npos) << l << "\n" << c;
}

// Blocks without a structural twin (their residuals whatever "SPAR" says)
// are checked by the differences alone: they pass on a sound pattern, and
// a dependence outside it fails.
TEST_F(RunnerTest, CheckPassesBlocksWithoutATwinOnDifferences) {
  model("DT", tdtwelve_files());
  model("DS", tdshort_files());
  const std::string plant = "block DT TDTWELVE direct twelve\nblock DS TDSHORT direct short\nfix DT.Z 8\nfix DS.W 2\n";
  ASSERT_EQ(run(plant, true), kExitSolved) << console();
  std::string c = console();
  const std::string none = "    Structure: no structural twin; dependences checked by differences\n";
  for (const std::string& l :
       {std::string("  Block DT (TDTWELVE, direct, twelve form): 3 variables, 2 equations, 5 non-zeros, model "
                    "Jacobian\n    Jacobian: consistent;"),
        "\n" + none + "  Block DS (TDSHORT, direct, short form): 3 variables, 2 equations, 4 non-zeros, "
                     "finite-difference Jacobian\n"
                     "    Jacobian: finite differences; no dependence outside the declared pattern\n" + none,
        std::string("The check found every block consistent.")})
    EXPECT_NE(c.find(l), std::string::npos) << l << "\n" << c;
  EXPECT_TRUE(direct_faults().empty());

  ModelFiles missing = tdtwelve_files();  // Product's dependence on Z not declared
  missing.rows = {1, 1, 2, 2};
  missing.cols = {1, 2, 1, 2};
  model("DT", missing);
  clear_units();
  EXPECT_EQ(run(plant, true), kExitFailed);
  c = console();
  for (const std::string& l : {"    Jacobian: 1 entries disagree with central differences:\n"
                               "      Product / Z: not declared, differences -1.00000e+00\n" + none,
                               std::string("The check found 1 inconsistent block.")})
    EXPECT_NE(c.find(l), std::string::npos) << l << "\n" << c;
}

// The check's console in its parts: the lines before the summary, the
// summary's lines (its heading to its totals), and the closing line.
struct CheckText {
  std::vector<std::string> listing, summary;
  std::string closing;
};
CheckText split(const std::string& console) {
  CheckText t;
  std::istringstream in(console);
  bool in_summary = false;
  for (std::string line; std::getline(in, line);) {
    // The test blocks' files are written without build records: the run's
    // notes of that come before the check and are not its own.
    if (line.rfind("Note: block ", 0) == 0 && line.find("has no build record") != std::string::npos) continue;
    if (line == "Summary of the check:") in_summary = true;
    if (line.rfind("The check found ", 0) == 0) {
      t.closing = line;
    } else {
      (in_summary ? t.summary : t.listing).push_back(line);
    }
  }
  return t;
}

// Per block of a listing, the note lines listed under its heading.
std::map<std::string, int> listed_notes(const std::vector<std::string>& listing) {
  std::map<std::string, int> n;
  std::string block;
  for (const std::string& l : listing) {
    if (l.rfind("  Block ", 0) == 0) block = l.substr(8, l.find(' ', 8) - 8);
    if (l.find(": declared, the twin does not depend on it") != std::string::npos) ++n[block];
  }
  return n;
}

// Blocks with notes of each kind (entries the twin does not depend on, a
// finite-difference Jacobian, no twin), a wrong Jacobian and a missing
// entry of the pattern: by default the console holds the faults in full
// under their blocks' headings and the summary, whose counts are those of
// the full listing; --verbose gives the full listing as before, then the
// same summary and closing line.
TEST_F(RunnerTest, QuietCheckSummarisesWhatTheFullListingLists) {
  ModelFiles extra = quad_files();  // Square declared on C, which it does not use
  extra.rows = {1, 1, 1, 2, 2, 2};
  extra.cols = {1, 2, 3, 1, 2, 3};
  model("N1", extra);
  model("N2", extra);
  model("F1", quad_files("TQUADFD"));
  model("DT", tdtwelve_files());
  model("B1", quad_files("TQUADBAD"));
  ModelFiles missing = quad_files();  // the model's Sum depends on C, not declared
  missing.rows = {1, 1, 2, 2};
  missing.cols = {1, 2, 1, 2};
  model("M1", missing);
  const std::string good = "block N1\nblock N2\nblock F1\nblock DT TDTWELVE direct twelve\n"
                           "fix N1.C 6\nfix N2.C 6\nfix F1.C 6\nfix DT.Z 8\n";
  const std::string bad = good + "block B1\nblock M1\nfix B1.C 6\nfix M1.C 6\n";
  const std::vector<std::string> faults = {
      "  Block B1 (TQUADBAD): 3 variables, 2 equations, 5 non-zeros, model Jacobian",
      "    Jacobian: 1 entries disagree with central differences:",
      "      Square / A: model  1.50000e+00, differences  3.00000e+00",
      "  Block M1 (TQUAD): 3 variables, 2 equations, 4 non-zeros, model Jacobian",
      "    Jacobian: 1 entries disagree with central differences:",
      "      Sum / C: not declared, differences -1.00000e+00",
      "    Structure: the twin disagrees with the declared pattern in 1 places:",
      "      Sum / C: the twin depends on it, not declared",
  };
  const std::vector<std::string> summary = {
      "Summary of the check:",
      "  N1: consistent; notes: 1 declared entry on which the twin does not depend",
      "  N2: consistent; notes: 1 declared entry on which the twin does not depend",
      "  F1: consistent; notes: finite-difference Jacobian",
      "  DT: consistent; notes: no structural twin",
      "  B1: inconsistent: 1 Jacobian entry disagrees with central differences",
      "  M1: inconsistent: 1 dependence outside the declared pattern; the twin depends on 1 entry not declared",
      "Notes: 2 declared entries on which the twin does not depend (2 blocks); 1 block with a finite-difference "
      "Jacobian; 1 block without a structural twin.",
  };
  for (const bool faulty : {false, true}) {
    SCOPED_TRACE(faulty ? "with faults" : "consistent");
    const std::string plant = (faulty ? bad + "guess B1.A 1.5\n" : good) + "guess N1.A 1.5\nguess N2.A 1.5\n";
    clear_units();
    ASSERT_EQ(run(plant, true, false, true), faulty ? kExitFailed : kExitSolved) << console();
    const CheckText verbose = split(console());
    clear_units();
    ASSERT_EQ(run(plant, true, false, false), faulty ? kExitFailed : kExitSolved) << console();
    const CheckText quiet = split(console());

    // The same summary and closing line in both modes.
    std::vector<std::string> want = summary;
    if (!faulty) want.erase(want.begin() + 5, want.begin() + 7);
    EXPECT_EQ(quiet.summary, want);
    EXPECT_EQ(verbose.summary, want);
    EXPECT_EQ(quiet.closing, verbose.closing);
    EXPECT_EQ(quiet.closing, faulty ? "The check found 2 inconsistent blocks." : "The check found every block consistent.");
    // The summary's counts are those of the full listing.
    const std::map<std::string, int> notes = listed_notes(verbose.listing);
    EXPECT_EQ(notes, (std::map<std::string, int>{{"N1", 1}, {"N2", 1}}));
    EXPECT_TRUE(listed_notes(quiet.listing).empty());
    std::string full;
    for (const std::string& l : verbose.listing) full += l + "\n";
    EXPECT_NE(full.find("  Block F1 (TQUADFD): 3 variables, 2 equations, 5 non-zeros, finite-difference Jacobian\n"
                        "    Jacobian: finite differences; no dependence outside the declared pattern\n"),
              std::string::npos)
        << full;
    EXPECT_NE(full.find("  Block DT (TDTWELVE, direct, twelve form): 3 variables, 2 equations, 5 non-zeros, model "
                        "Jacobian\n    Jacobian: consistent;"),
              std::string::npos)
        << full;
    EXPECT_NE(full.find("    Structure: no structural twin; dependences checked by differences\n"), std::string::npos);
    // Quietly: the check's heading and the faults in full, as the full
    // listing has them, nothing else.
    std::vector<std::string> quiet_want = {"Checking " + std::string(faulty ? "6" : "4") +
                                           " blocks at the starting point:"};
    if (faulty) quiet_want.insert(quiet_want.end(), faults.begin(), faults.end());
    EXPECT_EQ(quiet.listing, quiet_want);
    for (const std::string& l : faults)
      EXPECT_EQ(std::count(verbose.listing.begin(), verbose.listing.end(), l) > 0, faulty) << l;
  }
}

// A block of two points of a power law Y = X^P (bridged inside |X| <= 1e-4
// for P below 1, its derivative by P there Y ln 1e-4, as the family table
// says of it) and a scaled row, its columns in three groups of two, as the
// host colours them: {X_1_1, X_1_2}, {R_1_1, R_1_2}, {POW, W}. By the
// block's name: G1 sound, G2 its Scale row depending on X_1_2 undeclared
// (by 1e-3, hidden in its group behind the declared -1000 of X_1_1), G3 a
// wrong entry Scale / W, G4 a twin depending on X_1_2 undeclared where the
// residual does not.
constexpr double kBand = 1.0e-4;
struct Power {
  double y, dx, dp;  // the value, its derivative by X, the model's by P
  double exact;      // the exact derivative by P
  double band;       // Y ln 1e-4
};
Power power(double x, double p) {
  const double t = std::fabs(x), l = std::log(kBand);
  if (t > kBand) {
    const double y = std::copysign(std::pow(t, p), x);
    return {y, p * y / x, y * std::log(t), y * std::log(t), y * l};
  }
  const double a = (p - 1.0) * std::pow(kBand, p - 2.0), b = (2.0 - p) * std::pow(kBand, p - 1.0);
  const double da = std::pow(kBand, p - 2.0) * (1.0 + (p - 1.0) * l);
  const double db = std::pow(kBand, p - 1.0) * ((2.0 - p) * l - 1.0);
  const double y = x * (a * t + b);
  return {y, 2.0 * a * t + b, y * l, x * (da * t + db), y * l};
}
// The model's derivative by P: as prescribed, or, wrongly, G5's Y ln 1e-4
// at every point and G6's exact derivative inside the band.
double by_power(const std::string& name, const Power& w) {
  return name == "G5" ? w.band : name == "G6" ? w.exact : w.dp;
}

void TGRP_DSP(eqs_int*, eqs_int*, eqs_int*, eqs_int*, eqs_int*, eqs_int* varptr, eqs_int* eqnptr, eqs_int*,
              eqs_int* irow, eqs_int* jcol, eqs_int*, double* x, double* f, double* a, eqs_int* mblk, eqs_int*,
              const char* mdlname, const char*, eqs_int* ideriv, const char*, eqs_int* info, eqs_len mdlname_len,
              eqs_len) {
  const std::string name(fcc::rtrim(std::string_view(mdlname, static_cast<std::size_t>(mdlname_len))));
  const i64 b = *mblk - 1, v0 = varptr[b] - 1, e0 = eqnptr[b] - 1;
  const double* v = x + v0;  // X_1_1, X_1_2, R_1_1, R_1_2, POW, W
  const double outside = name == "G2" ? 1e-3 : 0.0;
  const Power p1 = power(v[0], v[4]), p2 = power(v[1], v[4]);
  *ideriv = 1;
  if (*info == 2 && eqhost::get_int("SPAR").value_or(0) == 1) {
    f[e0] = v[2] + v[0] + v[4];
    f[e0 + 1] = v[3] + v[1] + v[4];
    f[e0 + 2] = v[5] + v[0] + (name == "G4" ? v[1] : 0.0);
  } else if (*info == 2) {
    f[e0] = v[2] - p1.y;
    f[e0 + 1] = v[3] - p2.y;
    f[e0 + 2] = 1000.0 * v[5] - 1000.0 * v[0] - outside * v[1];
  } else if (*info == 7) {
    const double d[3][6] = {{-p1.dx, 0, 1, 0, -by_power(name, p1), 0},
                            {0, -p2.dx, 0, 1, -by_power(name, p2), 0},
                            {-1000.0, 0, 0, 0, 0, name == "G3" ? 1001.0 : 1000.0}};
    for (i64 i = 0; i < 3; ++i)
      for (i64 z = irow[e0 + i] - 1; z < irow[e0 + i + 1] - 1; ++z) a[z] = d[i][jcol[z] - 1 - v0];
  }
}

ModelFiles grouped_files() {
  ModelFiles m;
  m.vars = {"X_1_1", "X_1_2", "R_1_1", "R_1_2", "POW", "W"};
  m.eqns = {"Rate                     [  1,1]", "Rate                     [  1,2]", "Scale"};
  m.x0 = {5e-5, 0.5, 0.0, 0.0, 0.5, 5e-5};
  m.rows = {1, 1, 1, 2, 2, 2, 3, 3};
  m.cols = {1, 3, 5, 2, 4, 5, 1, 6};
  m.entry = "TGRP";
  return m;
}

constexpr FccPrescribed kGroupedRegions[] = {
    {FCC_PRESCRIBED_POWER_BAND, "Rate", "POW", "X", "KPA", kBand, "prescribed by the model below its band"},
    {},
};

// The grouped blocks' family row: its region alone.
const FccFamily& grouped_row() {
  static const FccFamily row = [] {
    FccFamily r{};
    r.key = r.routine = r.builder = r.description = r.reader = r.judged = "";
    r.prescribed = kGroupedRegions;
    return r;
  }();
  return row;
}

TEST_F(RunnerTest, GroupedCheckNamesEachFindingAndNotesPrescribedEntries) {
  ASSERT_TRUE(eqhost::units::set_current("KPA"));
  for (const char* b : {"G1", "G2", "G3", "G4"}) model(b, grouped_files());
  std::string text;
  for (const char* b : {"G1", "G2", "G3", "G4"})
    text += std::string("block ") + b + " TGRP\nfix " + b + ".X_1_1 5e-5\nfix " + b + ".X_1_2 0.5\nfix " + b +
            ".POW 0.5\n";
  std::vector<std::string> errors;
  std::optional<eqhost::runner::Plant> p = eqhost::runner::load_plant(text, "g.plant", dir().string(), errors);
  ASSERT_TRUE(p) << (errors.empty() ? "" : errors[0]);
  for (std::size_t b = 0; b < p->blocks.size(); ++b) {
    p->blocks[b].row = &grouped_row();
    i64 v = p->varptr[b] - 1;
    for (const i64 d : {1, 1, 2, 2, 3, 3}) p->idir[v++] = d;
    p->ndirs[b] = 3;
  }
  // An offset of 1: every column's step about 1e-6, so that the dependence
  // on X_1_2 shows in its group only as 1e-6 of X_1_1's entry, within its tolerance.
  eqhost::set_dble("DOFF", 1.0);
  eqhost::runner::Evaluator ev(*p, TGRP_DSP);
  ASSERT_TRUE(ev.setup()) << ev.failure();
  ASSERT_TRUE(ev.residuals()) << ev.failure();
  EXPECT_FALSE(eqhost::runner::check_plant(ev, *p, {}, true));
  const std::string c = console();
  const Power in = power(5e-5, 0.5);
  const auto e = [](double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%12.5e", v);
    return std::string(t);
  };
  for (const std::string& l : std::vector<std::string>{
           "  Block G1 (TGRP): 6 variables, 3 equations, 8 non-zeros, model Jacobian\n"
           "    Jacobian: consistent; closest to the tolerance ",
           "    Note: 1 entry prescribed by the model below its band:\n"
           "      Rate                     [  1,1] / POW: model " + e(-in.dp) + ", differences ",
           ", prescribed " + e(-in.dp).substr(0, 9),
           "  Block G2 (TGRP): 6 variables, 3 equations, 8 non-zeros, model Jacobian\n"
           "    Jacobian: 1 entries disagree with central differences:\n"
           "      Scale / X_1_2: not declared, differences -1.00000e-03\n",
           "  Block G3 (TGRP): 6 variables, 3 equations, 8 non-zeros, model Jacobian\n"
           "    Jacobian: 1 entries disagree with central differences:\n"
           "      Scale / W: model  1.00100e+03, differences  1.00000e+03\n",
           "    Structure: the twin disagrees with the declared pattern in 1 places:\n"
           "      Scale / X_1_2: the twin depends on it, not declared\n",
           "  G1: consistent; notes: 1 entry prescribed by the model below its band\n"
           "  G2: inconsistent: 1 dependence outside the declared pattern; notes: 1 entry prescribed by the model "
           "below its band\n"
           "  G3: inconsistent: 1 Jacobian entry disagrees with central differences; notes: 1 entry prescribed by "
           "the model below its band\n"
           "  G4: inconsistent: the twin depends on 1 entry not declared; notes: 1 entry prescribed by the model "
           "below its band\n"
           "Notes: 0 declared entries on which the twin does not depend (0 blocks); 0 blocks with a "
           "finite-difference Jacobian; 0 blocks without a structural twin; 4 Jacobian entries as the model "
           "prescribes them in its region (4 blocks).\n"
           "The check found 3 inconsistent blocks.\n"})
    EXPECT_NE(c.find(l), std::string::npos) << l << "\n" << c;
  // Every declared entry of the twins moves: no note of them.
  EXPECT_EQ(c.find("twin does not depend on it"), std::string::npos) << c;
}

// Where the band's derivative is not the exact law's, in the same column
// outside the region, the entry is wrong (G5: Y ln 1e-4 at X_1_2 = 0.5);
// inside the region an entry other than the prescribed one is wrong too
// (G6: the bridge's exact derivative). A region's entries are noted at
// every point inside it, none outside.
TEST_F(RunnerTest, GroupedCheckTellsAPrescribedEntryFromAWrongOne) {
  ASSERT_TRUE(eqhost::units::set_current("KPA"));
  struct Case {
    const char* block;
    double x1, x2;
    bool consistent;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"G1", 5e-5, 2e-5, true, {"  G1: consistent; notes: 2 entries prescribed by the model below its band\n"}},
      {"G1", 0.2, 0.5, true, {"  G1: consistent\n"}},
      {"G5",
       5e-5,
       0.5,
       false,
       {"      Rate                     [  1,2] / POW: model  6.51269e+00, differences  4.90129e-01\n",
        "  G5: inconsistent: 1 Jacobian entry disagrees with central differences; notes: 1 entry prescribed by the "
        "model below its band\n"}},
      {"G6",
       5e-5,
       0.5,
       false,
       {"      Rate                     [  1,1] / POW: model ",
        ", prescribed ",
        "  G6: inconsistent: 1 Jacobian entry disagrees with central differences\n"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.block) + " at " + std::to_string(k.x1) + ", " + std::to_string(k.x2));
    clear_units();
    model(k.block, grouped_files());
    const std::string b = k.block;
    std::vector<std::string> errors;
    char fixes[160];
    std::snprintf(fixes, sizeof fixes, "fix %s.X_1_1 %.17g\nfix %s.X_1_2 %.17g\nfix %s.POW 0.5\n", k.block, k.x1,
                  k.block, k.x2, k.block);
    std::optional<eqhost::runner::Plant> p =
        eqhost::runner::load_plant("block " + b + " TGRP\n" + fixes, "g.plant", dir().string(), errors);
    ASSERT_TRUE(p) << (errors.empty() ? "" : errors[0]);
    p->blocks[0].row = &grouped_row();
    eqhost::runner::Evaluator ev(*p, TGRP_DSP);
    ASSERT_TRUE(ev.setup()) << ev.failure();
    ASSERT_TRUE(ev.residuals()) << ev.failure();
    EXPECT_EQ(eqhost::runner::check_plant(ev, *p, {}, false), k.consistent) << console();
    for (const std::string& l : k.lines) EXPECT_NE(console().find(l), std::string::npos) << l << "\n" << console();
  }
}

// The probe block's files (tests/support/probe_block.h) of N X's with the
// values X (X1 .. XN, W, Y).
ModelFiles probe_files(std::size_t n, const std::vector<double>& x) {
  ModelFiles m;
  for (std::size_t j = 1; j <= n; ++j) {
    m.vars.push_back("X" + std::to_string(j));
    m.eqns.push_back("R" + std::to_string(j));
  }
  m.vars.insert(m.vars.end(), {"W", "Y"});
  m.eqns.push_back("S");
  m.x0 = x;
  const i64 w = static_cast<i64>(n) + 1;
  for (i64 i = 1; i <= w; ++i) {
    m.rows.insert(m.rows.end(), {i, i});
    m.cols.insert(m.cols.end(), {i < w ? i : w, i < w ? w : w + 1});
  }
  m.entry = "TPROBE";
  return m;
}

// The findings a check of the probe block NAME of N X's must list, and
// only them: each undeclared entry of S by its column, in the values' check
// (its differences -0.01 s_j) unless not VALUES, and in the twin's.
void expect_probe_findings(const std::string& name, std::size_t n, const std::string& c, bool values = true) {
  for (std::size_t j = 0; j < n; ++j) {
    if (name[j + 1] == '0') continue;
    const std::string col = "      S / X" + std::to_string(j + 1);
    if (values) {
      const std::string listed = col + ": not declared, differences ";
      const std::size_t at = c.find(listed);
      ASSERT_NE(at, std::string::npos) << listed << "\n" << c;
      const double d = std::strtod(c.c_str() + at + listed.size(), nullptr);
      EXPECT_NEAR(d, name[j + 1] == 'P' ? -0.01 : 0.01, 1e-8) << col << "\n" << c;
    }
    EXPECT_NE(c.find(col + ": the twin depends on it, not declared\n"), std::string::npos) << col << "\n" << c;
  }
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Row S of the probe block depends, outside its pattern, on a combination
// of one to four columns of one group, signs + - - + among them: at equal
// values and at zero values (every step then the offset's) the group's
// move and any half of it can cancel the combination where the columns are
// moved alike. The check finds each entry by its row and column, as column
// by column, in the values and in the twin, with S's declared column Y in
// the X's group or in one of its own, and with S's declared entry 1000 (H:
// the combination within its tolerance). In groups of seven and nine
// columns, Y last (at place 6 and 8), combinations that the first set of
// probes alone, with steps of one length, would not see: in the probes
// where Y stays, X3 moves exactly where X1 or X2 does (SMMP000H, 0.01 (X3 -
// X1 - X2) at 3 x atol), X2 exactly where X7 does (S0P0000M0H, 0.01 (X2 -
// X7) at 1.1 x atol). At 0.9 x atol the latter is within the tolerance:
// the values' check, as column by column, finds nothing, the twin both.
TEST_F(RunnerTest, GroupedCheckNamesEveryColumnOfACancellingCombination) {
  struct Row {
    const char* name;
    std::size_t n;  // the X's
    double atol = eqhost::runner::CheckTolerances{}.atol;
    bool values = true;  // the values' check finds the entries
  };
  const Row rows[] = {
      {"SP000", 4}, {"S0M00", 4}, {"SPM00", 4}, {"S0MM0", 4}, {"SP00P", 4}, {"SPMM0", 4}, {"S0MMP", 4}, {"SPMMP", 4},
      {"SP000H", 4}, {"S0MM0H", 4}, {"SPMMPH", 4},
      {"SMMP000H", 6, 0.01 / 3.0},                                           // X3 - X1 - X2 at 3 x atol
      {"S0P0000M0H", 8, 0.01 / 1.1}, {"S0P0000M0H", 8, 0.01 / 0.9, false}};  // X2 - X7 at 1.1 and 0.9 x atol
  // X1 .. Xn, W, Y.
  const auto equal = [](std::size_t n) { return std::vector<double>(n + 2, 2.0); };
  const auto zero = [](std::size_t n) { return std::vector<double>(n + 2, 0.0); };
  const auto different = [](std::size_t n) {
    static constexpr double xs[] = {2, 5, 3, 7, 4, 6, 8, 9};
    std::vector<double> x(xs, xs + n);
    x.insert(x.end(), {2.0, 1.0});
    return x;
  };
  struct Values {
    const char* what;
    std::vector<double> (*x)(std::size_t);
  };
  const Values values[] = {{"equal", equal}, {"zero", zero}, {"different", different}};
  // The directions of X1 .. Xn, W, Y: Y in the X's group or in one of its own.
  struct Colouring {
    const char* what;
    i64 y;
  };
  const Colouring colourings[] = {{"Y with the X's", 1}, {"Y apart", 3}};
  for (const Row& r : rows) {
    const std::string name = r.name;
    for (const Values& v : values) {
      for (const Colouring& g : colourings) {
        SCOPED_TRACE(name + " (atol " + std::to_string(r.atol) + ") at " + v.what + " values, " + g.what);
        const std::vector<double> x = v.x(r.n);
        std::vector<i64> directions(r.n, 1);
        directions.insert(directions.end(), {2, g.y});
        clear_units();
        model(name, probe_files(r.n, x));
        std::vector<std::string> errors;
        std::optional<eqhost::runner::Plant> p = eqhost::runner::load_plant(
            "block " + name + " TPROBE\nfix " + name + ".W " + std::to_string(x[r.n]) + "\n", "probe.plant",
            dir().string(), errors);
        ASSERT_TRUE(p) << (errors.empty() ? "" : errors[0]);
        std::copy(directions.begin(), directions.end(), p->idir.begin());
        p->ndirs[0] = *std::max_element(directions.begin(), directions.end());
        eqhost::runner::Evaluator ev(*p, fcctest::probe_dispatch);
        ASSERT_TRUE(ev.setup()) << ev.failure();
        ASSERT_TRUE(ev.residuals()) << ev.failure();
        eqhost::runner::CheckTolerances tol;
        tol.atol = r.atol;
        EXPECT_FALSE(eqhost::runner::check_plant(ev, *p, tol, true));
        const std::string c = console();
        const std::size_t undeclared = static_cast<std::size_t>(
            std::count_if(name.begin() + 1, name.begin() + 1 + static_cast<std::ptrdiff_t>(r.n),
                          [](char s) { return s != '0'; }));
        const std::string u = std::to_string(undeclared);
        for (const std::string& l :
             {r.values ? "    Jacobian: " + u + " entries disagree with central differences:\n"
                       : "    Jacobian: consistent; ",
              "    Structure: the twin disagrees with the declared pattern in " + u + " places:\n"})
          EXPECT_NE(c.find(l), std::string::npos) << l << c;
        expect_probe_findings(name, r.n, c, r.values);
        EXPECT_EQ(occurrences(c, "not declared, differences"), r.values ? undeclared : 0) << c;
        EXPECT_EQ(occurrences(c, "the twin depends on it, not declared"), undeclared) << c;
        // No declared entry found wrong (where consistent, the line of the
        // entry closest to the tolerance).
        EXPECT_EQ(occurrences(c, ": model "), r.values ? 0u : 1u) << c;
      }
    }
  }
}

// fccplant --check on the probe block with the undeclared 0.01 (X1 - X2 -
// X3 + X4) in one group of the block's own colouring, at X = 2, 2, 2, 2
// and at 0, 0, 0, 0: it names the four entries in the values and in the
// twin, and exits 1; run again, it says the same. The program loads the
// probe block's model library from beside a copy of it.
TEST_F(RunnerTest, ProgramNamesEachEntryOfACancellingCombination) {
  namespace fs = std::filesystem;
  const fs::path bin = dir() / "bin";
  fs::create_directories(bin);
  fs::copy_file(fs::path(FCC_BINARY_DIR) / "fccplant", bin / "fccplant");
  fs::create_symlink(fs::path(FCC_BINARY_DIR) / "libeqhost.so", bin / "libeqhost.so");
  fs::create_symlink(FCC_PROBE_LIBRARY, bin / "libfccmodels.so");
  for (const double x : {2.0, 0.0}) {
    SCOPED_TRACE("at X = " + std::to_string(x));
    model("SPMMP", probe_files(4, {x, x, x, x, x, x}));
    // The block's own colouring puts the four columns in one group.
    const ModelFiles pattern = probe_files(4, {});
    const std::optional<eqhost::Colouring> own = eqhost::colour_columns(pattern.rows, pattern.cols, 6);
    ASSERT_TRUE(own);
    for (i64 j = 1; j < 4; ++j) EXPECT_EQ(own->dir[j], own->dir[0]);
    write_file("probe.plant", "block SPMMP TPROBE\nfix SPMMP.W " + std::to_string(x) + "\n");
    std::string first;
    for (int run = 0; run < 2; ++run) {
      ASSERT_EQ(fcctest::run_program_at(dir(), bin / "fccplant", "--check probe.plant"), kExitFailed)
          << fcctest::read_file(dir() / "out.txt") << fcctest::read_file(dir() / "err.txt");
      const std::string out = fcctest::read_file(dir() / "out.txt");
      expect_probe_findings("SPMMP", 4, out);
      for (const char* l : {"    Jacobian: 4 entries disagree with central differences:\n",
                            "    Structure: the twin disagrees with the declared pattern in 4 places:\n",
                            "  SPMMP: inconsistent: 4 dependences outside the declared pattern; the twin depends on 4 "
                            "entries not declared\n",
                            "The check found 1 inconsistent block.\n"})
        EXPECT_NE(out.find(l), std::string::npos) << l << out;
      if (run == 0) first = out;
      EXPECT_EQ(out, first);
    }
  }
}

// The program: the summary by default, the full listing with --verbose,
// which only the check takes.
TEST_F(RunnerTest, ProgramChecksQuietlyUnlessVerbose) {
  namespace fs = std::filesystem;
  for (const auto& e : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "examples" / "csrc"))
    if (e.path().extension() != ".rpt") fs::copy_file(e.path(), dir() / e.path().filename());
  ASSERT_EQ(fcctest::run_program(dir(), "fccplant", "--check csrc.plant"), kExitSolved);
  EXPECT_EQ(fcctest::read_file(dir() / "out.txt"),
            "Checking 1 block at the starting point:\n"
            "Summary of the check:\n"
            "  CSRC: consistent\n"
            "Notes: 0 declared entries on which the twin does not depend (0 blocks); 0 blocks with a "
            "finite-difference Jacobian; 0 blocks without a structural twin.\n"
            "The check found every block consistent.\n");
  ASSERT_EQ(fcctest::run_program(dir(), "fccplant", "--check --verbose csrc.plant"), kExitSolved);
  const std::string v = fcctest::read_file(dir() / "out.txt");
  EXPECT_NE(v.find("  Block CSRC (EQS_CSRC): 26 variables, 11 equations, 42 non-zeros, model Jacobian\n"
                   "    Jacobian: consistent; closest to the tolerance "),
            std::string::npos)
      << v;
  EXPECT_NE(v.find("    Structure: the twin depends on exactly the 42 declared non-zeros\n"
                   "Summary of the check:\n  CSRC: consistent\n"),
            std::string::npos)
      << v;
  EXPECT_EQ(fcctest::run_program(dir(), "fccplant", "--verbose csrc.plant"), kExitBadInput);
  EXPECT_FALSE(fs::exists(dir() / "csrc.rpt"));
}

}  // namespace
}  // namespace runtest
