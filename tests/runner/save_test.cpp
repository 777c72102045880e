// Solved values written back into every block's variable data, the whole
// set with the report or nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "host/modelfiles/modelfiles.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/cut_off.h"
#include "tests/support/folder_reader.h"

#include <sys/wait.h>

namespace runtest {
namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;
using eqhost::runner::kExitBadInput;
using eqhost::runner::kExitFailed;
using eqhost::runner::kExitSolved;

// The files of a folder by name, its lock file aside (the folder's own).
std::map<std::string, std::string> snapshot(const fs::path& d) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::directory_iterator(d))
    if (e.path().filename() != mdl::kLockFile) m[e.path().filename().string()] = fcctest::read_file(e.path());
  return m;
}

class Save : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    ModelFiles q = quad_files();
    q.roles = "BBN";
    q.x0 = {1.0, 1.0, 6.0};
    q.labels = {"A KG/H", "B KG/H", "C KG/H"};
    model("Q1", q);
    model("DS", tdshort_files());
    // Variable data found in any case of its extension are written in place.
    fs::rename(dir() / "DS.mvd", dir() / "DS.MVD");
  }
  static constexpr const char* kPlant = "block Q1\nblock DS TDSHORT direct short\nfix DS.W 2\ntolerance 1e-12\n";

  // A run of the plant file test.plant named from its own folder, the
  // working folder of the run (a check, or with SAVE a save).
  int run_here(const std::string& text, bool check, bool save) {
    plant(text);
    const fs::path cwd = fs::current_path();
    fs::current_path(dir());
    const int rc = run_file("test.plant", check, save);
    fs::current_path(cwd);
    return rc;
  }
};

TEST_F(Save, WritesTheSolvedValuesOfEveryBlock) {
  std::string why;
  const std::optional<mdl::VariableData> q0 = mdl::read_variables(model_dir(), "Q1", &why);
  ASSERT_TRUE(q0) << why;
  auto before = snapshot(dir());
  ASSERT_EQ(run(kPlant, false, true), kExitSolved) << console();
  EXPECT_NE(console().find("Report written to "), std::string::npos);
  EXPECT_NE(console().find("Solved values saved in the variable data of 2 blocks."), std::string::npos) << console();

  const std::optional<mdl::VariableData> q = mdl::read_variables(model_dir(), "Q1", &why);
  const std::optional<mdl::VariableData> d = mdl::read_variables(model_dir(), "DS", &why);
  ASSERT_TRUE(q && d) << why;
  const double want_q[] = {2.0, 4.0, 6.0}, want_d[] = {2.0, 8.0, 2.0};
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(q->values[j], want_q[j], 1e-10) << j;
    EXPECT_NEAR(d->values[j], want_d[j], 1e-10) << j;
  }
  // Only the values change.
  mdl::VariableData q1 = *q;
  q1.values = q0->values;
  EXPECT_EQ(*mdl::encode(q1, &why), *mdl::encode(*q0, &why));
  auto after = snapshot(dir());
  EXPECT_EQ(after.size(), before.size() + 2);  // the plant and its report
  for (const char* f : {"Q1.msd", "Q1.mdl", "DS.msd", "DS.mdl"}) EXPECT_EQ(after[f], before[f]) << f;
  EXPECT_FALSE(fs::exists(dir() / "DS.mvd"));

  // A later run starts from the saved values: nothing left to solve.
  clear_units();
  ASSERT_EQ(run(kPlant, false, true), kExitSolved) << console();
  EXPECT_NE(console().find("The plant converged in 0 iterations"), std::string::npos) << console();
}

// Nothing is saved when the plant fails, nor when one file of the set
// cannot be written (the report's name is taken by a directory): the failed
// solve leaves its last iterate in a report of its own, and nothing else.
TEST_F(Save, WritesNothingOnFailure) {
  write_file("test.plant", "");
  fs::create_directory(dir() / "busy.rpt");
  const auto before = snapshot(dir());
  const struct {
    std::string text, message;
    bool last_iterate;
  } cases[] = {
      {std::string(kPlant) + "iterations 1\nguess Q1.A 100\n", "The plant did not converge in 1 iteration", true},
      {std::string(kPlant) + "report busy.rpt\n", "The report and the solved values cannot be written: ", false},
  };
  for (const auto& c : cases) {
    clear_units();
    EXPECT_EQ(run(c.text, false, true), kExitFailed) << c.text;
    EXPECT_NE(console().find(c.message), std::string::npos) << console();
    EXPECT_EQ(console().find("Solved values saved"), std::string::npos);
    auto after = snapshot(dir());
    after["test.plant"] = "";
    if (c.last_iterate) {
      EXPECT_EQ(after["test.failed.rpt"].rfind("Not a solution: ", 0), 0u) << c.text;
      after.erase("test.failed.rpt");
      fs::remove(dir() / "test.failed.rpt");
    }
    EXPECT_EQ(after, before) << c.text;
  }
}

// A save whose undo cannot put every earlier file back (a file system
// without hard links) says which files hold the solved values and that the
// next start finishes the set, not "nothing is written"; the next run does,
// and says so. Before, the runner said "nothing is written" with two of the
// three files new; later, the next start left them so for good.
TEST_F(Save, ASaveWhoseUndoCannotPutAFileBackSaysWhichAreNew) {
  ASSERT_EQ(run(kPlant), kExitSolved) << console();  // a report in place
  clear_units();
  int rc = 0;
  {
    const fcctest::NoHardLinks no_links;
    const fcctest::FailingRename failing(2, false);  // the report, Q1's, then DS's variable data
    rc = run(kPlant, false, true);
  }
  EXPECT_EQ(rc, kExitFailed);
  const std::string at = dir().string() + "/";
  // The reason both files share said once, then the files.
  EXPECT_NE(console().find("The report and the solved values cannot be written: " + at +
                           "DS.MVD cannot be put in place (Invalid cross-device link); not every file renamed before "
                           "it could be put back (no second name of the earlier file could be kept: Operation not "
                           "permitted): " + at + "test.rpt and " + at + "Q1.mvd"
                           " hold the new data, and the next run or build that starts in the folder finishes the "
                           "set.\n"),
            std::string::npos)
      << console();
  EXPECT_EQ(console().find("nothing is written"), std::string::npos) << console();
  clear_units();
  EXPECT_EQ(run(kPlant, true, false), kExitSolved) << console();
  EXPECT_NE(console().find("stopped between two renames (journal fcc-journal."), std::string::npos) << console();
  EXPECT_NE(console().find("): finished, 1 of its 3 files put in place now."), std::string::npos) << console();
  for (const auto& [name, text] : snapshot(dir()))
    EXPECT_EQ(name.find("fcc-"), std::string::npos) << name << " is left";
  std::string why;
  const std::optional<mdl::VariableData> d = mdl::read_variables(model_dir(), "DS", &why);
  ASSERT_TRUE(d) << why;
  EXPECT_NEAR(d->values[1], 8.0, 1e-10);  // the solved value
}

// A save cut off between two renames (killed: the files of 535 C and of
// 520 C side by side, temporaries about) is finished at the next start, for
// every k of its n renames: the next run starts from all the solved values,
// says so (the renames it made, or, cut off after the last, that the set
// was complete: not "0 of its 3 files put in place now"), naming the folder
// as the plant does, and no temporary is left.
TEST_F(Save, ASaveCutOffBetweenTwoRenamesIsFinishedAtTheNextStart) {
  write_file("test.plant", kPlant);
  const auto before = snapshot(dir());
  ASSERT_EQ(run(kPlant, false, true), kExitSolved) << console();
  const auto saved = snapshot(dir());
  ASSERT_EQ(saved.size(), before.size() + 1);  // the report
  const auto restore = [&] {
    for (const auto& e : fs::directory_iterator(dir())) fs::remove(e.path());
    for (const auto& [name, text] : before) write_file(name, text);
  };
  constexpr int n = 3;  // the report and two blocks' variable data
  for (int k = 0; k <= n; ++k) {
    SCOPED_TRACE("cut off after " + std::to_string(k) + " of " + std::to_string(n) + " renames");
    restore();
    clear_units();
    ASSERT_EQ(fcctest::run_cut_off(k, n, [&] { run(kPlant, false, true); }), fcctest::kCutOff);
    EXPECT_NE(snapshot(dir()), saved);
    // The next start: a check, which writes nothing itself, from the
    // plant's folder.
    clear_units();
    run_here(kPlant, true, false);
    EXPECT_EQ(snapshot(dir()), saved);
    const std::string said = console();
    const std::size_t at = said.find("A write in . stopped ");
    ASSERT_NE(at, std::string::npos) << said;
    const std::string line = said.substr(at, said.find('\n', at) - at);
    const std::string want = k < n ? "): finished, " + std::to_string(n - k) + " of its 3 files put in place now."
                                   : "): the set was already complete, its 3 files in place.";
    EXPECT_EQ(line.rfind(k < n ? "A write in . stopped between two renames (journal fcc-journal."
                               : "A write in . stopped after its last rename (journal fcc-journal.",
                         0),
              0u)
        << line;
    EXPECT_TRUE(line.ends_with(want)) << line;
    EXPECT_EQ(said.find("Removed "), std::string::npos) << said;
  }
  // A save whose rename failed, cut off while it was undone before it put a
  // file back: the next start undoes it (marked undo, it is undone), or, its
  // first rename failed (nothing to put back, no mark: cut off as its
  // journal goes), finishes it. One whose rename failed without hard links
  // (nothing can be put back): the next start finishes it, every new file
  // being at hand, or, nothing replaced yet, finds it undone.
  for (int k = 0; k < n; ++k) {
    for (const bool links : {true, false}) {
      SCOPED_TRACE("rename " + std::to_string(k + 1) + (links ? " failed, cut off while undone" : " failed, no hard links"));
      restore();
      clear_units();
      if (links) {
        ASSERT_EQ(fcctest::run_cut_off_undoing(k, [&] { run(kPlant, false, true); }), fcctest::kCutOff);
      } else {
        const fcctest::NoHardLinks no_links;
        const fcctest::FailingRename failing(k, false);
        EXPECT_EQ(run(kPlant, false, true), kExitFailed);
      }
      clear_units();
      run(kPlant, true, false);
      // Without hard links a rename that fails before a file was replaced
      // (the report is new: it goes) is undone: the set is as it was.
      if (!links && k < 2) {
        EXPECT_EQ(snapshot(dir()), before);
        continue;
      }
      if (links && k > 0) {
        EXPECT_EQ(snapshot(dir()), before);
        EXPECT_NE(console().find("stopped while it was being undone (journal fcc-journal."), std::string::npos)
            << console();
        EXPECT_NE(console().find("): undone, its files are as they were before it."), std::string::npos) << console();
        continue;
      }
      EXPECT_EQ(snapshot(dir()), saved);
      EXPECT_NE(console().find("stopped between two renames (journal fcc-journal."), std::string::npos) << console();
    }
  }
}

// A journal that is damaged or not one of ours stops the run before
// anything is read or written: nothing is renamed or removed; one of the
// form earlier versions wrote says what settles it. A journal's temporary
// cut short (its write stopped before any rename) is dropped with its
// temporaries.
TEST_F(Save, AJournalThatCannotBeTakenStopsTheRunAndMovesNothing) {
  write_file("test.plant", kPlant);
  const std::string j = "fcc-journal.Ab12Cd";
  const std::string head = "FCCJOURNAL 2\n";
  const struct {
    std::string what, journal, says;
  } cases[] = {
      {"not a journal", head + "rename everything\nend\n", j + " is damaged or not a journal of this system"},
      {"the plant file from outside the folder", head + "put \"../test.plant\" \"Q1.mvd.fcc-new.Ab12Cd\" \"\" 1\nend\n",
       j + " is damaged or not a journal of this system"},
      {"a model file from a file of another name", head + "put \"Q1.mvd\" \"test.plant\" \"\" 1\nend\n",
       j + " is damaged or not a journal of this system"},
      {"of the earlier form", "FCCJOURNAL 1\nput \"Q1.mvd\" \"Q1.mvd.fcc-new.Ab12Cd\" \"\" 1\nend\n",
       j + " is a journal of an earlier version of these programs (\"FCCJOURNAL 1\"), which this one does not take: "
           "nothing was renamed or removed; settle it with the version that wrote it (its fccplant --check of a "
           "plant of this folder does), then run this one again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(j, c.journal);
    write_file("Q1.mvd.fcc-new.Ab12Cd", "EQSDATA 1 MVD\nend\n");
    const auto before = snapshot(dir());
    clear_units();
    EXPECT_EQ(run(kPlant, false, true), kExitBadInput);
    EXPECT_NE(console().find(c.says), std::string::npos) << console();
    EXPECT_EQ(console().find("converged"), std::string::npos) << console();
    EXPECT_EQ(snapshot(dir()), before);
  }
  fs::remove(dir() / j);

  // A journal's temporary cut short: dropped, its temporary with it; the run goes on.
  write_file(j + ".fcc-new.Xy34Zw", head + "put \"Q1.mvd\" \"Q1.mvd.fcc-new.Ab12Cd\" \"\" 1\n");
  const std::string q1 = fcctest::read_file(dir() / "Q1.mvd");
  clear_units();
  EXPECT_EQ(run(kPlant), kExitSolved) << console();
  EXPECT_NE(console().find("was cut off before any file was replaced"), std::string::npos) << console();
  EXPECT_FALSE(fs::exists(dir() / (j + ".fcc-new.Xy34Zw")));
  EXPECT_FALSE(fs::exists(dir() / "Q1.mvd.fcc-new.Ab12Cd"));
  EXPECT_EQ(fcctest::read_file(dir() / "Q1.mvd"), q1);
}

// The stray temporaries of the plant's blocks and report are removed at the
// start, said once; files that only look like them stay.
// The folder is named as the plant names it: the working folder in words
// (not "from .."), another in quotes.
TEST_F(Save, StrayTemporariesOfThePlantsFilesAreRemovedAtTheStart) {
  for (bool here : {false, true}) {
    SCOPED_TRACE(here ? "from the plant's folder" : "from elsewhere");
    for (const char* f : {"Q1.mvd.fcc-new.Ab12Cd", "DS.MVD.fcc-old.Xy34Zw", "test.rpt.fcc-new.000000", "Q1.MSD.fcc-new.q1q1q1"})
      write_file(f, "stray");
    for (const char* f : {"Q1.mvd.backup", "Q2.mvd.fcc-new.Ab12Cd", "notes.txt.fcc-new.Ab12Cd"}) write_file(f, "kept");
    clear_units();
    ASSERT_EQ(here ? run_here(kPlant, false, false) : run(kPlant), kExitSolved) << console();
    const std::string from = here ? std::string("the working folder")
                                  : "folder \"" + dir().lexically_normal().string() + "\"";
    EXPECT_NE(console().find("Removed 4 stray temporary files of the plant's files from " + from + ".\n"),
              std::string::npos)
        << console();
    for (const char* f : {"Q1.mvd.fcc-new.Ab12Cd", "DS.MVD.fcc-old.Xy34Zw", "test.rpt.fcc-new.000000", "Q1.MSD.fcc-new.q1q1q1"})
      EXPECT_FALSE(fs::exists(dir() / f)) << f;
    for (const char* f : {"Q1.mvd.backup", "Q2.mvd.fcc-new.Ab12Cd", "notes.txt.fcc-new.Ab12Cd"})
      EXPECT_TRUE(fs::exists(dir() / f)) << f;
  }
}

// The report is never written over a model file, a configuration, a build
// message file, the plant file or another file the plant reads, nor under
// the name of a file of the runner's own (a journal, a temporary, the lock
// file) or of a builder's input, and the files a run writes are distinct:
// refused before any solve (exit 2), the files as they were. Before, "report
// Q1.mvd" wrote the report over the variable data and said "Report written
// to"; with --save the report was lost; "report fcc-journal.AAAAAA" was
// written, and stopped every later run in the folder.
TEST_F(Save, AReportThatWouldReplaceAFileOfThePlantIsRefusedBeforeTheSolve) {
  model("Q2", quad_files());
  write_file("hard.rpt", "");
  fs::remove(dir() / "hard.rpt");
  fs::create_hard_link(dir() / "Q1.mdl", dir() / "hard.rpt");
  fs::create_symlink("Q1.msd", dir() / "link.rpt");
  fs::create_directory(dir() / "sub");
  struct Case {
    std::string what, plant, file;
    bool save;
    std::string message;
  };
  const std::string blocks = kPlant;
  const std::vector<Case> cases = {
      {"the variable data", blocks + "report Q1.mvd\n", "test.plant", false, "would replace a model file (extension .mvd)"},
      {"the variable data, with --save", blocks + "report Q1.mvd\n", "test.plant", true, "would replace a model file"},
      {"another case of a model file's extension", blocks + "report q9.MSD\n", "test.plant", false,
       "would replace a model file (extension .msd)"},
      {"a configuration", blocks + "report Q1.cfg\n", "test.plant", false, "would replace a configuration file"},
      {"a build message file", blocks + "report Q1.ERR\n", "test.plant", false, "would replace a build message file"},
      {"a build record", blocks + "report Q1.mbr\n", "test.plant", false, "would replace a build record"},
      {"a compiled kinetic network", blocks + "report mech.xks\n", "test.plant", false,
       "would replace a compiled kinetic network"},
      {"a builder's answers", blocks + "report CSRC.answers\n", "test.plant", false,
       "would replace a builder's answers (extension .answers)"},
      {"a stream seed's description", blocks + "report FEEDS.seed\n", "test.plant", false,
       "would replace a stream seed's description"},
      {"a save journal's name", blocks + "report fcc-journal.AAAAAA\n", "test.plant", true,
       "has the name of a save journal, a file of the runner's own"},
      {"a journal's temporary", blocks + "report fcc-journal.AAAAAA.fcc-new.BBBBBB\n", "test.plant", false,
       "has the name of a save journal's temporary"},
      {"a temporary's name", blocks + "report test.rpt.fcc-new.Ab12Cd\n", "test.plant", false,
       "has the name of a temporary of a save"},
      {"a second name's name", blocks + "report Q1.mvd.fcc-old.Ab12Cd\n", "test.plant", false,
       "has the name of a temporary of a save"},
      {"the folder's lock file", blocks + "report .fcc-lock\n", "test.plant", false,
       "has the name of the folder's lock file"},
      {"the plant file", blocks + "report test.plant\n", "test.plant", false, "is the plant file itself"},
      {"the plant file as its own default report", blocks, "self.rpt", true, "is the plant file itself"},
      {"a link to a model file", blocks + "report link.rpt\n", "test.plant", false, "a file the plant reads"},
      {"a second name of a model file", blocks + "report hard.rpt\n", "test.plant", false,
       "a file the plant reads"},
      {"one variable data file for two blocks", blocks + "block Q2\n", "test.plant", true, "are one file"},
  };
  fs::remove(dir() / "Q2.mvd");
  fs::create_symlink("Q1.mvd", dir() / "Q2.mvd");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(c.file, c.plant);
    const auto before = snapshot(dir());
    clear_units();
    clear_record();
    eqhost::runner::RunOptions o;
    o.save = c.save;
    o.routines = find_direct;
    EXPECT_EQ(eqhost::runner::run_plant((dir() / c.file).string(), TEST_PLANTDSP, o), kExitBadInput);
    EXPECT_NE(console().find(c.message), std::string::npos) << console();
    EXPECT_EQ(console().find("written"), std::string::npos) << console();
    EXPECT_TRUE(calls().empty()) << "a block was called";
    EXPECT_EQ(snapshot(dir()), before);
    fs::remove(dir() / c.file);
  }
  // A report of its own name is written.
  clear_units();
  EXPECT_EQ(run(blocks + "report other.rpt\n", false, true), kExitSolved) << console();
  EXPECT_NE(console().find("Report written to "), std::string::npos);
}

}  // namespace
}  // namespace runtest

namespace runtest {
namespace {

// Connected variables both specified by their model files with different
// stored values (Q1.C 6, S1.A 9): the plant is refused and nothing is
// written; fixed by the plant, the fix holds for both and --save writes it
// into each block's variable data.
TEST_F(Save, AFixOfConnectedSpecificationsIsWrittenToEveryMember) {
  ModelFiles s = quad_files();
  s.roles = "NBB";
  s.x0 = {9.0, 1.0, 1.0};
  model("S1", s);
  const auto before = snapshot(dir());
  EXPECT_EQ(run("block Q1\nblock S1\nconnect Q1.C S1.A\ntolerance 1e-12\n", false, true),
            eqhost::runner::kExitBadInput);
  EXPECT_NE(console().find("test.plant:3: \"Q1.C\" (stored 6) and \"S1.A\" (stored 9) are connected and both "
                           "specified by their model files, but their stored values differ"),
            std::string::npos)
      << console();
  auto after = snapshot(dir());
  after.erase("test.plant");
  EXPECT_EQ(after, before);

  clear_units();
  ASSERT_EQ(run("block Q1\nblock S1\nconnect Q1.C S1.A\nfix S1.A 2\ntolerance 1e-12\n", false, true), kExitSolved)
      << console();
  std::string why;
  const std::optional<mdl::VariableData> q = mdl::read_variables(model_dir(), "Q1", &why);
  const std::optional<mdl::VariableData> d = mdl::read_variables(model_dir(), "S1", &why);
  ASSERT_TRUE(q && d) << why;
  EXPECT_EQ(q->values[2], 2.0);  // Q1.C
  EXPECT_EQ(d->values[0], 2.0);  // S1.A
  EXPECT_NEAR(d->values[1], 4.0, 1e-10);
}


// Two saves of one plant in one folder, the second started while the first
// writes its temporaries (held at its first second name, before its journal
// is there): the second says another run is working in the folder, which
// one and since when, and waits; then it starts from the first's solution.
// Both end with their set whole. Before, the second removed the first's
// temporaries as strays, and the first failed after converging ("./Q1.mvd
// cannot be put in place (No such file or directory)").
TEST_F(Save, ASecondRunInTheFolderWaitsForTheFirst) {
  const auto save_to = [&](const std::string& log) {
    clear_units();
    const int rc = run(kPlant, false, true);
    std::ofstream(dir() / log) << console();
    return rc;
  };
  fcctest::PausedChild first([&] { return save_to("first.log"); });
  ASSERT_TRUE(first.paused());
  const int first_pid = first.pid();
  std::fflush(nullptr);
  const pid_t second = ::fork();
  if (second == 0) _exit(save_to("second.log"));
  // The second meanwhile starts, finds the folder held and waits.
  ::usleep(500000);
  EXPECT_EQ(first.resume_and_wait(), kExitSolved) << fcctest::read_file(dir() / "first.log");
  int status = 0;
  ASSERT_EQ(::waitpid(second, &status, 0), second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kExitSolved) << fcctest::read_file(dir() / "second.log");
  const std::string one = fcctest::read_file(dir() / "first.log"), two = fcctest::read_file(dir() / "second.log");
  EXPECT_NE(one.find("Solved values saved in the variable data of 2 blocks."), std::string::npos) << one;
  EXPECT_EQ(one.find("Waiting"), std::string::npos) << one;
  EXPECT_NE(two.find("Waiting: another run is working in this folder (" + dir().string() + "): "), std::string::npos)
      << two;
  EXPECT_NE(two.find(", process " + std::to_string(first_pid) + ", since "), std::string::npos) << two;
  EXPECT_NE(two.find("The plant converged in 0 iterations"), std::string::npos) << two;
  EXPECT_NE(two.find("Solved values saved in the variable data of 2 blocks."), std::string::npos) << two;
  for (const auto& [name, text] : snapshot(dir()))
    EXPECT_EQ(name.find(".fcc-"), std::string::npos) << name << " is left";
  std::string why;
  const std::optional<mdl::VariableData> q = mdl::read_variables(model_dir(), "Q1", &why);
  ASSERT_TRUE(q) << why;
  EXPECT_NEAR(q->values[0], 2.0, 1e-10);
  EXPECT_NEAR(q->values[1], 4.0, 1e-10);
}

// A folder whose lock cannot be had is said at once, in one line with the
// folder, the system's reason and what to do: a save stops (exit 1) with
// nothing written, a check or a list (which only read) goes on with a note.
// A lock file that is another name of a file (a hard link) is not written
// into: the file stays byte for byte. Only "would block" is another run's
// lock, and is waited for as such. Before, a lock file that could not be
// opened (a symbolic link) let saves run unlocked without a word (two at
// once lost one set), and a file system without locks was taken for a busy
// folder: a false reason after 600 s; later, a lock file that was a hard
// link to the plant file or a model file emptied it.
TEST_F(Save, AFolderThatCannotBeLockedIsSaidAtOnce) {
  ASSERT_EQ(run(kPlant), kExitSolved) << console();
  const auto before = snapshot(dir());
  const std::string folder = dir().string(), lock = (dir() / mdl::kLockFile).string();
  const std::string local = "work in a folder on a local disk (a network or special file system may keep no locks)";
  const std::string remove = "remove it (a run makes it again) or work in another folder";
  const struct {
    std::string what;
    int err;           // what flock() fails with (0: it is not called upon)
    std::string link;  // the lock file a symbolic link to this ("": a regular file)
    std::string cause, remedy;
    std::string hard = "";  // the lock file a hard link to this
  } cases[] = {
      {"no locks (NFS without its lock daemon)", ENOLCK, "", "the lock of folder " + folder + " cannot be taken (No locks available)", local},
      {"locks not supported (a FUSE mount)", EOPNOTSUPP, "", "the lock of folder " + folder + " cannot be taken (Operation not supported)", local},
      {"no flock at all", ENOSYS, "", "the lock of folder " + folder + " cannot be taken (Function not implemented)", local},
      {"a dangling symbolic link", 0, "nowhere", lock + " is not a regular file (a symbolic link)", remove},
      {"a symbolic link to a file", 0, "test.plant", lock + " is not a regular file (a symbolic link)", remove},
      {"a hard link to the plant file", 0, "", lock + " is not only the folder's lock file: it is one of 2 names of "
       "one file (a hard link), whose data a lock file's line would replace", remove, "test.plant"},
      {"a hard link to a model file", 0, "", lock + " is not only the folder's lock file: it is one of 2 names of "
       "one file (a hard link), whose data a lock file's line would replace", remove, "Q1.mvd"},
      {"held by another run", EWOULDBLOCK, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Another run's lock is waited for (briefly here); a lock that cannot be
    // had is never waited on, however long the wait may be.
    mdl::set_lock_wait(c.cause.empty() ? 0.3 : 5.0);
    fs::remove(lock);
    if (!c.link.empty()) fs::create_symlink(c.link, lock);
    if (!c.hard.empty()) fs::create_hard_link(dir() / c.hard, lock);
    std::optional<fcctest::FailingFlock> failing;
    if (c.err != 0) failing.emplace(c.err);
    for (const int mode : {0, 1, 2}) {
      const bool check = mode != 0, list = mode == 2;
      SCOPED_TRACE(mode == 0 ? "a save" : list ? "a list" : "a check");
      clear_units();
      const auto start = std::chrono::steady_clock::now();
      eqhost::runner::RunOptions o;
      o.check = check && !list;
      o.list = list;
      o.save = !check;
      o.routines = find_direct;
      const int rc = eqhost::runner::run_plant(plant(kPlant), TEST_PLANTDSP, o);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      EXPECT_EQ(snapshot(dir()), before);
      if (c.cause.empty()) {
        // Busy: waited for, and given up when the time is up.
        EXPECT_EQ(rc, kExitFailed);
        EXPECT_EQ(console().rfind("Waiting: another run is working in this folder (" + folder + "): ", 0), 0u)
            << console();
        EXPECT_TRUE(console().ends_with("; waited 0.3 s for it, and stopped.\n")) << console();
        continue;
      }
      EXPECT_LT(seconds, 5.0);  // never waited on
      EXPECT_EQ(console().find("Waiting"), std::string::npos) << console();
      const std::string said = c.cause + ": without the folder's lock another run could write over this one's files; " +
                               c.remedy + ".\n";
      if (!check) {
        EXPECT_EQ(rc, kExitFailed);
        EXPECT_EQ(console(), (dir() / "test.plant").string() + ": " + said);
      } else {
        EXPECT_EQ(rc, kExitSolved) << console();
        EXPECT_EQ(console().rfind("Note: " + c.cause +
                                      ": the folder is read without its lock, so a run that writes there meanwhile "
                                      "could change files while this one reads them; " +
                                      c.remedy + ".\n",
                                  0),
                  0u)
            << console();
        EXPECT_NE(console().find(list ? " Plant " : "The check found every block consistent."), std::string::npos)
            << console();
      }
    }
  }
  mdl::set_lock_wait(600.0);
}

// A check, a list and a solve never wait for a program that reads in the
// folder (a build at its prompt holds the folder shared): they run at once,
// the solve's report put in place whole; a save, which rewrites the model
// files, says before it solves that it waits for it, and stops when the
// wait is up, nothing solved. Before, every run took the folder exclusively
// at its start and waited for every reader; later, a solve solved, then
// waited to write its report, and threw it away.
TEST_F(Save, AReaderBesideAReaderRunsAtOnce) {
  fcctest::FolderReader reader;
  ASSERT_TRUE(reader.start(model_dir()));
  // A stray of the plant's files too: left, since the folder is not free.
  write_file("Q1.mvd.fcc-new.Ab12Cd", "a stray");
  const struct {
    std::string what;
    bool check, list, save;
    int rc;
  } cases[] = {{"a check", true, false, false, kExitSolved}, {"a list", false, true, false, kExitSolved},
               {"a solve", false, false, false, kExitSolved}, {"a save", false, false, true, kExitFailed}};
  for (const auto& r : cases) {
    SCOPED_TRACE(r.what);
    clear_units();
    eqhost::runner::RunOptions o;
    o.check = r.check;
    o.list = r.list;
    o.save = r.save;
    o.routines = find_direct;
    // A reader that waited would wait the whole 5 s; the solve waits briefly here.
    mdl::set_lock_wait(r.rc == kExitSolved ? 5.0 : 0.5);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(eqhost::runner::run_plant(plant(kPlant), TEST_PLANTDSP, o), r.rc) << console();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (r.rc == kExitSolved) {
      EXPECT_LT(seconds, 5.0);
      EXPECT_EQ(console().find("Waiting"), std::string::npos) << console();
    } else {
      EXPECT_NE(console().find("Waiting: another run is working in this folder (" + dir().string() + "): " +
                               "test_runner, process " + std::to_string(reader.pid()) + ", since "),
                std::string::npos)
          << console();
      EXPECT_NE(console().find("test.plant: another run is working in this folder (" + dir().string() +
                               "): test_runner, process " + std::to_string(reader.pid()) + ", since "),
                std::string::npos)
          << console();
      EXPECT_TRUE(console().ends_with("; waited 0.5 s for it, and stopped; nothing was solved.\n")) << console();
      EXPECT_EQ(console().find("Block "), std::string::npos) << console();
    }
    if (!r.check && !r.list && !r.save) {
      EXPECT_NE(console().find("Report written to "), std::string::npos) << console();
    }
    EXPECT_TRUE(fs::exists(dir() / "Q1.mvd.fcc-new.Ab12Cd"));
  }
  mdl::set_lock_wait(600.0);
  reader.release();
}


// A set torn by a save cut off between two renames is never read: a check
// or a list that cannot settle it (no locks at all, a lock file that is no
// regular file, only the exclusive lock failing, a folder this user cannot
// write) stops (exit 2), naming the journal and the run that settles it,
// and moves nothing. Before, the two runs without a lock listed and checked
// the torn set, exit 0; later, the refusal beside the journal's name said
// "remove it" of the lock file.
TEST_F(Save, ATornSetIsNeverRead) {
  write_file("test.plant", kPlant);
  ASSERT_EQ(fcctest::run_cut_off(1, 3, [&] { run(kPlant, false, true); }), fcctest::kCutOff);
  const auto torn = snapshot(dir());
  std::string journal;
  for (const auto& [name, text] : torn)
    if (name.size() == 18 && name.rfind("fcc-journal.", 0) == 0) journal = name;
  ASSERT_FALSE(journal.empty());
  const std::string refused = (dir() / journal).string() +
                              " is the journal of a write that was cut off there: the files it names may be part old, "
                              "part new, and are not read so; it is settled (the set finished or undone) by the next "
                              "run of fccplant or fccbuild in the folder that can take its lock, such as fccplant "
                              "--check of a plant of the folder, ";
  const std::string lock = (dir() / mdl::kLockFile).string();
  const struct {
    std::string what;
    int err;
    bool exclusive_only, unwritable;
    std::string where;
    bool lock_link = false;  // the lock file a symbolic link
  } cases[] = {
      {"no locks", ENOLCK, false, false, "where its lock can be taken (work in a folder on a local disk"},
      {"a lock file that is a symbolic link", 0, false, false,
       "where its lock can be taken (remove the lock file " + lock + " (a run makes it again) or work in another "
       "folder)", true},
      {"only the exclusive lock fails", ENOLCK, true, false,
       "where the folder's exclusive lock can be taken (it cannot here: No locks available;"},
      {"a folder this user cannot write", 0, false, true,
       "run by a user who may write the folder (this one may not: Permission denied)"},
  };
  for (const auto& c : cases) {
    for (const bool list : {false, true}) {
      SCOPED_TRACE(c.what + (list ? ", a list" : ", a check"));
      clear_units();
      eqhost::runner::RunOptions o;
      o.check = !list;
      o.list = list;
      o.routines = find_direct;
      int rc = 0;
      {
        std::optional<fcctest::FailingFlock> failing;
        if (c.err != 0) failing.emplace(c.err, c.exclusive_only);
        std::optional<fcctest::UnwritableFolders> unwritable;
        if (c.unwritable) unwritable.emplace();
        if (c.lock_link) {
          fs::remove(lock);
          fs::create_symlink("nowhere", lock);
        }
        rc = eqhost::runner::run_plant((dir() / "test.plant").string(), TEST_PLANTDSP, o);
        if (c.lock_link) fs::remove(lock);
      }
      EXPECT_EQ(rc, kExitBadInput);
      EXPECT_NE(console().find(refused + c.where), std::string::npos) << console();
      EXPECT_EQ(console().find(" Plant "), std::string::npos) << console();
      EXPECT_EQ(snapshot(dir()), torn);
    }
  }
  // Where the folder can be settled, the next check finishes the set.
  clear_units();
  EXPECT_EQ(run_file((dir() / "test.plant").string(), true), kExitSolved) << console();
  EXPECT_NE(console().find("stopped between two renames (journal " + journal + "): finished, 2 of its 3 files"),
            std::string::npos)
      << console();
}

// A save killed while it prepares its files (its temporaries written, no
// file replaced) leaves nothing that a run of any plant in the folder does
// not settle: the journal that named them first. Before, its report's
// temporaries stayed until that same plant ran again.
TEST_F(Save, AKilledSavesTemporariesAreSettledByAnyRunInTheFolder) {
  ASSERT_EQ(run(kPlant), kExitSolved) << console();
  const auto before = snapshot(dir());
  const auto old_pipe = std::signal(SIGPIPE, SIG_IGN);
  {
    fcctest::PausedChild save([&] { return run(kPlant, false, true); });
    ASSERT_TRUE(save.paused());
    ::kill(save.pid(), SIGKILL);
    save.resume_and_wait();
  }
  std::signal(SIGPIPE, old_pipe);
  std::size_t left = 0;
  for (const auto& [name, text] : snapshot(dir())) left += name.find(".fcc-") != std::string::npos ? 1 : 0;
  EXPECT_GE(left, 3u);  // the temporaries of the report and of the two blocks' variable data
  // Another plant of the folder, with a report of its own.
  clear_units();
  EXPECT_EQ(run("block Q1\nfix Q1.C 6\nreport other.rpt\n", true, false, false), kExitSolved) << console();
  EXPECT_NE(console().find("was cut off before any file was replaced (journal fcc-journal."), std::string::npos)
      << console();
  auto after = snapshot(dir());
  after.erase("test.plant");
  auto want = before;
  want.erase("test.plant");
  EXPECT_EQ(after, want);
}

// A save, or a report written alone (a solve's, a failed solve's last
// iterate), whose files are all in place says so first whatever fails
// after its last rename, and its exit status says what the set is: written
// (a save or a solve: 0, the run going on as one that wrote it) when their
// renames are on the disk and only the clearing up failed (a second name's
// or the journal's removal, the last sync), the next start removing what
// is left; put in place but maybe not on the disk (1) when the sync right
// after a report's rename fails, or after the renames of a save without
// hard links (its files cannot be put back: the next start finishes it);
// the sync right after the renames of a save undoes it ("cannot be
// written", 1). Before, each said "cannot be written" (exit 1) of files all
// new, and a script ran the save again; later, the save without hard links
// said "cannot be written: ...; not every file renamed before it could be
// put back" of files all renamed.
TEST_F(Save, AFailureOnceTheFilesAreInPlaceSaysSoFirst) {
  const std::string report = (dir() / "test.rpt").string(), failed = (dir() / "test.failed.rpt").string();
  const struct {
    std::string what, text;
    bool save;
    int rc;  // of the run, the files written
    std::string unsynced, written;  // the headline, put in place but maybe not on the disk, and written
    std::string then;               // the line after a headline of files written
    bool links = true;              // a second name of each file replaced can be kept
  } cases[] = {
      {"a save", kPlant, true, kExitSolved, "The report and the solved values are put in place, but ",
       "The report and the solved values are written, but ", "Report written to " + report + ".\n"},
      {"a report", kPlant, false, kExitSolved, "The report " + report + " is put in place, but ",
       "The report " + report + " is written, but ", "Report written to " + report + ".\n"},
      {"a failed solve's last iterate", std::string(kPlant) + "iterations 1\nguess Q1.A 100\n", false, kExitFailed,
       "The last iterate (not a solution) is put in place in " + failed + ", but ",
       "The last iterate (not a solution) is written in " + failed + ", but ", ""},
      {"a save without hard links", kPlant, true, kExitSolved, "The report and the solved values are put in place, but ",
       "The report and the solved values are written, but ", "Report written to " + report + ".\n", false},
  };
  // The next run settles what was left: nothing of the set's own stays.
  const auto settled = [&](const std::string& text) {
    clear_units();
    ASSERT_EQ(run(text, true, false), kExitSolved) << console();
    for (const auto& [name, content] : snapshot(dir())) EXPECT_EQ(name.find("fcc-"), std::string::npos) << name;
  };
  for (const auto& c : cases) {
    std::optional<fcctest::NoHardLinks> no_links;
    if (!c.links) no_links.emplace();
    // Every file in place first: each later run the same.
    ASSERT_EQ(run(c.text, false, c.save), c.rc) << console();
    std::vector<std::string> ops;
    {
      clear_units();
      const fcctest::FolderOperations count(dir().string(), fcctest::AtOperation::Count, 0);
      ASSERT_EQ(run(c.text, false, c.save), c.rc) << console();
      ops = count.seen();
    }
    const std::size_t last = fcctest::last_set_rename(ops);
    ASSERT_GT(last, 0u);
    ASSERT_GE(ops.size(), last + 3);
    for (std::size_t k = last + 1; k < ops.size(); ++k) {
      SCOPED_TRACE(c.what + ", " + ops[k] + " fails");
      clear_units();
      int rc = 0;
      {
        const fcctest::FolderOperations failing(dir().string(), fcctest::AtOperation::Fail, static_cast<int>(k + 1));
        rc = run(c.text, false, c.save);
      }
      const bool renames_synced = k > last + 1;
      if (c.save && c.links && !renames_synced) {
        EXPECT_EQ(rc, kExitFailed);
        EXPECT_NE(console().find("The report and the solved values cannot be written: the folder " + dir().string() +
                                 " cannot be synced (Input/output error)"),
                  std::string::npos)
            << console();
        continue;
      }
      EXPECT_EQ(console().find("cannot be written"), std::string::npos) << console();
      if (!renames_synced) {
        EXPECT_EQ(rc, kExitFailed);
        EXPECT_NE(console().find(c.unsynced + "the folder " + dir().string() + " cannot be synced (Input/output "
                                 "error): " + (c.save ? "they may not be on the disk; the next run or build that "
                                                        "starts in the folder finishes the set.\n"
                                                      : "it may not be on the disk.\n")),
                  std::string::npos)
            << console();
        EXPECT_EQ(console().find(" written to"), std::string::npos) << console();
        EXPECT_EQ(console().find("not every file renamed"), std::string::npos) << console();
        if (c.save) settled(c.text);
        continue;
      }
      EXPECT_EQ(rc, c.rc);
      const std::size_t head = console().find(c.written);
      EXPECT_NE(head, std::string::npos) << console();
      EXPECT_NE(console().find("the next run or build that starts in the folder", head), std::string::npos)
          << console();
      if (!c.then.empty()) {
        EXPECT_NE(console().find(c.then, head), std::string::npos) << console();
      }
      if (c.save) {
        EXPECT_NE(console().find("Solved values saved in the variable data of 2 blocks."), std::string::npos);
      }
      settled(c.text);
    }
  }
}

// A save whose last sync fails (the folder's, once every file is in place)
// is written (exit 0), saying so first: the renames are on the disk, and a
// journal the crash might bring back the next start removes. Before, it was
// said to be saved; later, it was said not to be written (exit 1).
TEST_F(Save, ASaveWhoseLastSyncFailsSaysSo) {
  int rc = 0;
  {
    const fcctest::FailingSync failing(fcctest::SyncOf::Folder, 4);
    rc = run(kPlant, false, true);
  }
  EXPECT_EQ(rc, kExitSolved);
  EXPECT_NE(console().find("The report and the solved values are written, but the folder " + dir().string() +
                           " cannot be synced once its journal was removed (Input/output error): after a system "
                           "crash the journal may be back, and the next run or build that starts in the folder then "
                           "removes it.\n"),
            std::string::npos)
      << console();
  EXPECT_EQ(console().find("nothing is written"), std::string::npos) << console();
  EXPECT_NE(console().find("Solved values saved"), std::string::npos) << console();
}

}  // namespace
}  // namespace runtest
