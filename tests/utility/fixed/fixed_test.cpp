// The blocks the host describes: their layouts against the models' counts,
// the pattern taken from the routines (the equilibrium-catalyst balance's
// in its Jacobian's order), the committed example files as fccfixed writes
// them, and the example plants solved and checked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/plantdsp.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/programs/families.h"
#include "host/tools/fixedlayouts.h"
#include "host/runner/runner.h"
#include "tests/support/host_fixture.h"
#include "tests/utility/fixed/in_process.h"
#include "utility/mat/mat.h"

namespace {

namespace fs = std::filesystem;
namespace fixed = eqhost::fixed;

using fcctest::in_process;
const fixed::Resolver kResolve = in_process;

struct Example {
  const char* routine;
  const char* block;
  long nvar, neqn;
};
constexpr Example kExamples[] = {
    {"EQX_MAT", "MAT1", 78, 34},        {"EQX_EFFLCALC", "EFF1", 190, 127}, {"EQX_LMPRP", "LUMPS", 191, 116},
    {"EQS_HRXN", "HRXN1", 31, 11},      {"EQS_RONCOR", "RON1", 13, 2},      {"EQS_SPGRCOR", "SPGR1", 23, 4},
    {"EQS_SULFCOR", "SULF1", 34, 5},    {"EQS_SBALANCE", "SBAL1", 24, 13},  {"YLDPARM", "YLD1", 146, 69},
};

class Fixed : public fcctest::HostTest {
 protected:
  fs::path example() const { return fs::path(FCC_SOURCE_DIR) / "examples" / "utility"; }
  // ROUTINE's block written by the command in the working folder in the
  // English set (NAME_EN, the default) and the metric set (NAME_SI), read back.
  std::optional<std::pair<eqhost::mdl::VariableData, eqhost::mdl::VariableData>> in_both_sets(const char* routine,
                                                                                             const std::string& name) {
    const fs::path cwd = fs::current_path();
    fs::current_path(dir());
    const int english = fixed::command({routine, name + "_EN"}, kResolve);
    new_process();  // each set in a process of its own, as fccfixed runs
    const int metric = fixed::command({routine, name + "_SI", "--units", "metric"}, kResolve);
    fs::current_path(cwd);
    EXPECT_EQ(english, 0);
    EXPECT_EQ(metric, 0);
    std::string why;
    const auto en = eqhost::mdl::read_variables(model_dir(), name + "_EN", &why);
    const auto si = eqhost::mdl::read_variables(model_dir(), name + "_SI", &why);
    EXPECT_TRUE(en && si) << why;
    if (!en || !si) return std::nullopt;
    return std::pair{*en, *si};
  }
};

TEST_F(Fixed, LayoutsHaveTheModelsCountsAndNamesOnce) {
  // Every row of the family table with a layout is an example here.
  std::size_t described = 0;
  for (const FccFamily& f : eqhost::programs::table()) described += f.layout != nullptr ? 1 : 0;
  ASSERT_EQ(described, std::size(kExamples));
  for (const Example& e : kExamples) {
    const std::optional<fixed::Layout> l = fixed::layout(e.routine);
    ASSERT_TRUE(l) << e.routine;
    EXPECT_EQ(l->nvar, e.nvar) << e.routine;
    EXPECT_EQ(l->neqn, e.neqn) << e.routine;
    ASSERT_EQ(static_cast<long>(l->vars.size()), e.nvar);
    long inputs = 0;
    std::set<std::string> names;
    for (const fixed::Position& p : l->vars) {
      inputs += p.input;
      EXPECT_FALSE(p.name.empty()) << e.routine;
      EXPECT_TRUE(names.insert(p.name).second) << e.routine << ": " << p.name << " twice";
    }
    EXPECT_EQ(inputs, e.nvar - e.neqn) << e.routine;
  }
  EXPECT_FALSE(fixed::layout("EQX_VSRC"));
}

TEST_F(Fixed, BalancePatternIsItsJacobianOrder) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  std::string why;
  ASSERT_TRUE(fixed::write_block(*fixed::layout("EQX_MAT"), model_dir(), "M1", kResolve, &why)) << why;
  const std::optional<eqhost::mdl::SparsityData> s = eqhost::mdl::read_sparsity(model_dir(), "M1", &why);
  ASSERT_TRUE(s) << why;
  ASSERT_EQ(s->rows.size(), static_cast<std::size_t>(fcc::mat::kNonzeros));
  for (int k = 0; k < fcc::mat::kNonzeros; ++k) {
    EXPECT_EQ(s->rows[k], fcc::mat::kPattern[k].row) << k;
    EXPECT_EQ(s->cols[k], fcc::mat::kPattern[k].var) << k;
  }
}

TEST_F(Fixed, ExampleFilesAreWhatFccfixedWrites) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  for (const Example& e : kExamples) {
    std::string why;
    ASSERT_TRUE(fixed::write_block(*fixed::layout(e.routine), model_dir(), e.block, kResolve, &why))
        << e.routine << ": " << why;
    EXPECT_TRUE(fcctest::matches_example_files(example(), dir(), e.block, {"mvd", "mpd", "msd", "ppd"}));
  }
}

TEST_F(Fixed, FailedWriteKeepsNoFiles) {
  std::string why;
  const fixed::Resolver none = [](const std::string& r, std::string* w) -> void* {
    *w = r + " is missing";
    return nullptr;
  };
  EXPECT_FALSE(fixed::write_block(*fixed::layout("YLDPARM"), model_dir(), "Y1", none, &why));
  EXPECT_NE(why.find("YLDPARM"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir() / "Y1.mvd"));
  EXPECT_EQ(fixed::command({"YLDPARM"}, kResolve), 2);
  EXPECT_EQ(fixed::command({"NOSUCH", "B1"}, kResolve), 2);
  EXPECT_EQ(fixed::command({"YLDPARM", "../B1"}, kResolve), 2);
}

TEST_F(Fixed, CommandWritesTheFilesInTheWorkingFolderInItsUnitSet) {
  const auto both = in_both_sets("EQX_LMPRP", "L");
  ASSERT_TRUE(both);
  const auto* en = &both->first;
  const auto* si = &both->second;
  // The total mass (position 75) in the unit set's mass-flow unit, the
  // boiling points in its temperature unit.
  EXPECT_EQ(en->labels[74], "MASS_TOTAL LB/H");
  EXPECT_EQ(si->labels[74], "MASS_TOTAL KG/H");
  EXPECT_NEAR(si->values[74], en->values[74] * 0.45359237, 1e-6);
  EXPECT_NEAR(si->values[115], (en->values[115] - 32.0) / 1.8, 1e-9);
  EXPECT_EQ(en->flags[1].substr(74, 3), "NBN");
  for (const char* ext : {"mvd", "mpd", "msd", "ppd"}) EXPECT_TRUE(fs::exists(dir() / (std::string("L_SI.") + ext)));
}

// The balance's equations fix the units of its feed rate, catalyst rates,
// inventory and temperatures: those positions are labelled and started in
// them in either unit set (the runner refuses a connection in other units);
// its other positions carry no unit.
TEST_F(Fixed, BalanceKeepsTheUnitsItsEquationsFix) {
  const auto both = in_both_sets("EQX_MAT", "M");
  ASSERT_TRUE(both);
  const auto* en = &both->first;
  const auto* si = &both->second;
  const std::pair<int, const char*> own[] = {{1, "FEED_RATE LB/H"},   {7, "FRESH_RATE STON/D"},
                                             {15, "WDRAW_RATE STON/D"}, {28, "LOSS1_RATE STON/D"},
                                             {29, "LOSS2_RATE STON/D"}, {30, "LOSS_RATE STON/D"},
                                             {36, "TEMP_F F"},          {42, "INVENTORY STON"},
                                             {53, "TEMP_R R"},          {55, "TF_TREF R"}};
  for (const auto& [k, label] : own) {
    EXPECT_EQ(en->labels[k - 1], label);
    EXPECT_EQ(si->labels[k - 1], label);
  }
  EXPECT_EQ(si->labels[23], "ECAT_SUM1");
  EXPECT_EQ(si->values, en->values);
  EXPECT_EQ(si->values[35], 1300.0);
  EXPECT_NEAR(si->values[52] - si->values[35], 459.4, 1e-9);
}

// The example plants, solved from copies of the committed files; the
// balance's solution is checked against its relations.
TEST_F(Fixed, ExamplePlantsSolveAndCheckClean) {
  for (const fs::directory_entry& f : fs::directory_iterator(example()))
    fs::copy_file(f.path(), dir() / f.path().filename());
  eqhost::runner::RunOptions o;
  o.routines = in_process;
  for (const char* plant : {"mat.plant", "efflcalc.plant", "lmprp.plant", "corr.plant"}) {
    o.check = true;
    EXPECT_EQ(eqhost::runner::run_plant((dir() / plant).string(), PLANTDSP, o), eqhost::runner::kExitSolved)
        << plant << "\n" << std_text();
    o.check = false;
    o.save = true;
    EXPECT_EQ(eqhost::runner::run_plant((dir() / plant).string(), PLANTDSP, o), eqhost::runner::kExitSolved)
        << plant << "\n" << std_text();
  }
  std::string why;
  const std::optional<eqhost::mdl::VariableData> v = eqhost::mdl::read_variables(model_dir(), "MAT1", &why);
  ASSERT_TRUE(v) << why;
  const auto X = [&](int k) { return v->values[k - 1]; };
  for (int j = 1; j <= 5; ++j)
    EXPECT_NEAR(24.0 * X(1) * X(1 + j), 2000.0 * (X(15) * X(15 + j) - X(7) * X(7 + j) + X(30) * X(30 + j)),
                1e-6 * 24.0 * X(1) * X(1 + j))
        << "contaminant " << j;
  EXPECT_NEAR(X(61), X(7) / X(42), 1e-12);
  EXPECT_NEAR(X(26), 26.0 + std::log(100.0 * X(61)) / 0.161030596, 1e-8);
  // The effluent: the grand total is the sum of the component masses.
  const std::optional<eqhost::mdl::VariableData> e = eqhost::mdl::read_variables(model_dir(), "EFF1", &why);
  ASSERT_TRUE(e) << why;
  double mass = 0.0;
  for (int k = 55; k <= 103; ++k) mass += e->values[k - 1];
  EXPECT_NEAR(e->values[189], mass, 1e-9 * mass);
}

}  // namespace
