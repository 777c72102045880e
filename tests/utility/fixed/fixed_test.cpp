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
#include <string_view>
#include <utility>
#include <vector>

#include "frame/plantdsp.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/programs/families.h"
#include "host/tools/fixedlayouts.h"
#include "host/runner/runner.h"
#include "tests/support/cut_off.h"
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

// A block written again (its files in place) whose clearing up fails, each
// of its operations in turn (a second name's removal, the journal's, the
// folder's last sync), is written (exit 0): fccfixed says so first, with
// what was left and what removes it, then its line of the block written,
// and never "not written"; a second name that cannot be removed does not
// stop the others' removal, and with every one of them left the first is
// named and the rest counted. The sync right after the renames fails the
// write, its files put back ("not written", exit 1), or, without hard
// links, says them put in place but maybe not on the disk (exit 1). The
// next write settles what was left. Before, each said "the files of M1
// were not written" (exit 1) of a block written whole.
TEST_F(Fixed, AWriteWhoseClearingUpFailsIsWrittenAndSaysSo) {
  // The working folder the test's, and back at its end however it ends.
  const struct Back {
    fs::path cwd;
    ~Back() { fs::current_path(cwd); }
  } back{fs::current_path()};
  fs::current_path(dir());
  struct Said {
    int rc = 0;
    std::string out, err;
  };
  // fccfixed EQX_MAT M1 in the folder, the AT-th of its operations there
  // failing (none when empty), with or without hard links.
  const auto write = [&](const std::vector<int>& failing, bool links, std::vector<std::string>* ops = nullptr) {
    std::optional<fcctest::NoHardLinks> no_links;
    if (!links) no_links.emplace();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Said s;
    {
      const fcctest::FolderOperations count(dir().string(), failing, 0);
      s.rc = fixed::command({"EQX_MAT", "M1"}, kResolve);
      if (ops != nullptr) *ops = count.seen();
    }
    s.out = testing::internal::GetCapturedStdout();
    s.err = testing::internal::GetCapturedStderr();
    return s;
  };
  const auto left = [&](std::string_view tag) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir()))
      if (e.path().filename().string().find(tag) != std::string::npos) names.push_back(e.path().filename());
    return names;
  };
  // The text with the six characters drawn anew each write (of a second name, a journal) as XXXXXX.
  const auto drawn = [](std::string text) {
    for (const std::string_view tag : {".fcc-old.", "fcc-journal."})
      for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
        text.replace(at + tag.size(), 6, "XXXXXX");
    return text;
  };
  const std::string block = "fccfixed: M1 written (EQX_MAT, 78 variables, 34 equations)\n";
  ASSERT_EQ(write({}, true).rc, 0);
  std::vector<std::string> ops;
  ASSERT_EQ(write({}, true, &ops).rc, 0);
  std::size_t last = fcctest::last_set_rename(ops);
  ASSERT_GT(last, 0u);
  ASSERT_EQ(ops.at(last + 1), "fsync .");
  const auto second_name = [&](std::size_t k) {
    return ops[k].rfind("unlink ", 0) == 0 && ops[k].find(".fcc-old.") != std::string::npos;
  };
  std::vector<int> olds;
  for (std::size_t k = last + 1; k < ops.size(); ++k) {
    SCOPED_TRACE(ops[k] + " fails");
    if (second_name(k)) olds.push_back(static_cast<int>(k + 1));
    const Said s = write({static_cast<int>(k + 1)}, true);
    if (k == last + 1) {  // the renames' sync: put back
      EXPECT_EQ(s.rc, 1);
      EXPECT_EQ(s.err, "fccfixed: the files of M1 were not written: the folder . cannot be synced (Input/output "
                       "error)\n");
      EXPECT_EQ(s.out, "");
      continue;
    }
    const std::string rest =
        second_name(k) ? "./" + ops[k].substr(7) + " cannot be removed (Input/output error): the next run or build "
                         "that starts in the folder removes it with the journal"
        : ops[k].rfind("unlink fcc-journal.", 0) == 0
            ? "its journal ./" + ops[k].substr(7) + " cannot be removed (Input/output error): the next run or "
              "build that starts in the folder removes it"
            : "the folder . cannot be synced once its journal was removed (Input/output error): after a system "
              "crash the journal may be back, and the next run or build that starts in the folder then removes it";
    EXPECT_EQ(s.rc, 0);
    EXPECT_EQ(drawn(s.out), drawn("fccfixed: M1 written, but " + rest + ".\n" + block));
    EXPECT_EQ(s.err, "");
    EXPECT_EQ(left(".fcc-old.").size(), second_name(k) ? 1u : 0u);
    EXPECT_EQ(write({}, true).rc, 0);  // settled by the next
  }
  // Every second name's removal failing: the five left, with the journal.
  ASSERT_EQ(olds.size(), 5u);
  Said s = write(olds, true);
  EXPECT_EQ(s.rc, 0);
  EXPECT_EQ(drawn(s.out), drawn("fccfixed: M1 written, but ./" + ops[static_cast<std::size_t>(olds[0] - 1)].substr(7) +
                                 " cannot be removed (Input/output error): the next run or build that starts in the "
                                 "folder removes it and 4 more second names, with the journal.\n" + block));
  EXPECT_EQ(left(".fcc-old.").size(), 5u);
  s = write({}, true);
  EXPECT_EQ(s.rc, 0);
  EXPECT_NE(s.out.find("fccfixed: A write in . stopped after its last rename"), std::string::npos) << s.out;
  EXPECT_EQ(left("fcc-").size(), 1u);  // the folder's lock file alone
  // Without hard links, the renames' sync failing: in place, the journal kept.
  ASSERT_EQ(write({}, false, &ops).rc, 0);
  last = fcctest::last_set_rename(ops);
  ASSERT_GT(last, 0u);
  s = write({static_cast<int>(last + 2)}, false);
  EXPECT_EQ(s.rc, 1);
  EXPECT_EQ(s.err, "fccfixed: M1 put in place, but the folder . cannot be synced (Input/output error): they may "
                   "not be on the disk; the next run or build that starts in the folder finishes the set.\n");
  EXPECT_EQ(s.out, "");
  EXPECT_EQ(left("fcc-journal.").size(), 1u);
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
