// The host's build command: a family's builder found by name in the model
// library, run on workspaces of the command with answers from a file.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <map>
#include <string>

#include "host/modelfiles/modelfiles.h"
#include "host/tools/buildcmd.h"
#include "host/tools/buildrecord.h"
#include "tests/build/build_fixture.h"
#include "tests/support/example_run.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/terminal.h"
#include "host/programs/dispatch.h"

namespace {

class BuildCommand : public fcctest::BuildTest {
 protected:
  // Run fccbuild in the model directory; its exit status.
  int fccbuild(const std::string& args) { return program("fccbuild", args); }
  int program(const std::string& name, const std::string& args) {
    const char* bin = std::getenv("FCC_BINARY_DIR");
    const std::string cmd = std::string(bin != nullptr ? bin : FCC_BINARY_DIR) + "/" + name + " " + args +
                            " > console.txt 2> errors.txt < /dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string console() const { return fcctest::read_file(dir() / "console.txt"); }
};

TEST_F(BuildCommand, BuildsFromAFileOfAnswers) {
  cfg("CSRC");
  write_file("answers", "CSRC\nN\n");
  ASSERT_EQ(fccbuild("EQS_CSRCMAK --answers answers"), 0) << console();
  EXPECT_NE(console().find("Enter the .CFG filename"), std::string::npos);
  EXPECT_NE(console().find("       CSRC model \"CSRC\" successfully generated. "), std::string::npos);
  EXPECT_NE(message_file("CSRC").find("successfully generated"), std::string::npos);
  const eqhost::mdl::Model m = load("CSRC");
  ASSERT_TRUE(m.variables && m.parameters && m.sparsity && m.plant && m.definition);
  EXPECT_EQ(m.variables->labels[9], "Solid_Temp deg F");

  // The record of what it was built from and of the files it wrote, beside them.
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* f : {"CSRC.mdl", "CSRC.mpd", "CSRC.msd", "CSRC.mvd", "CSRC.ppd"})
    files.emplace_back(f, fcctest::read_file(dir() / f));
  std::string why;
  const auto digests = eqhost::buildrecord::file_digests(files, &why);
  ASSERT_TRUE(digests) << why;
  EXPECT_EQ(digests->size(), 5u);
  EXPECT_EQ(fcctest::read_file(dir() / "CSRC.mbr"),
            eqhost::buildrecord::built_from("CSRC.CFG", fcctest::read_file(dir() / "CSRC.CFG"), *digests));

  // The unit set of the plant the model is built for.
  ASSERT_EQ(fccbuild("EQS_CSRCMAK --answers answers --units METRIC"), 0) << console();
  EXPECT_EQ(load("CSRC").variables->labels[9], "Solid_Temp deg C");
}

TEST_F(BuildCommand, BuiltModelRunsInThePlantRunner) {
  cfg("CSRC");
  write_file("answers", "CSRC\nN\n");
  ASSERT_EQ(fccbuild("EQS_CSRCMAK --answers answers"), 0) << console();
  // The free variables fixed at their initial values: the plant is square
  // and its starting point already solves it.
  std::string plant = "block CSRC EQS_CSRC\n";
  const eqhost::mdl::Model m = load("CSRC");
  ASSERT_TRUE(m.variables.has_value());
  for (std::size_t j = 0; j < m.variables->names.size(); ++j)
    if (m.variables->flags[1][j] == 'N')
      plant += "fix CSRC." + m.variables->names[j] + " " + std::to_string(m.variables->values[j]) + "\n";
  write_file("csrc.plant", plant);
  EXPECT_EQ(program("fccplant", "csrc.plant"), 0) << console() << fcctest::read_file(dir() / "errors.txt");
  EXPECT_EQ(program("fccplant", "--check csrc.plant"), 0) << console();
}

TEST_F(BuildCommand, OutcomesAndRefusals) {
  cfg("CSRC");
  write_file("quit", "QUIT\n");
  write_file("bad", "NOPE\nQ\n");
  struct Case {
    std::string args;
    int rc;
  };
  const Case cases[] = {
      {"EQS_CSRCMAK --answers quit", 1},      // the dialogue left
      {"EQS_CSRCMAK --answers bad", 1},       // no such file, then quit
      {"EQS_CSRCMAK", 1},                     // no console input: QUIT
      {"EQS_CSRCMAK --answers missing", 2},   // answers that cannot be read
      {"EQS_CSRCMAK --answers ''", 2},        // no file named: not the console instead
      {"EQS_CSRCRES --answers quit", 2},      // not a builder
      {"'EQS_CSRC;MAK'", 2},                  // not a routine name
      {"EQS_NONEMAK --answers quit", 2},      // not in the library
      {"EQS_CSRCMAK --units KELVIN", 2},
      {"", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(fccbuild(c.args), c.rc) << c.args << "\n" << console();
  EXPECT_FALSE(any_file("CSRC"));
}

namespace fs = std::filesystem;

// The regular files of a folder by name, its lock file aside (the folder's own).
std::map<std::string, std::string> snapshot(const fs::path& d) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::directory_iterator(d))
    if (e.is_regular_file() && e.path().filename() != eqhost::mdl::kLockFile)
      m[e.path().filename().string()] = fcctest::read_file(e.path());
  return m;
}

// The record goes with the model files it describes: a build that fails
// writes neither, and the earlier files and record stay, so that the runner
// still refuses the block for its changed configuration.
TEST_F(BuildCommand, TheRecordIsWrittenWithTheModelFilesAndNeverByAFailedBuild) {
  cfg("CSRC");
  write_file("answers", "CSRC\nN\n");
  ASSERT_EQ(fccbuild("EQS_CSRCMAK --answers answers"), 0) << console();
  const auto built = snapshot(dir());
  ASSERT_EQ(built.count("CSRC.mbr"), 1u);
  cfg("CSRC", "NO SUCH STATEMENT = 1\n");  // a fault of the configuration
  EXPECT_EQ(fccbuild("EQS_CSRCMAK --answers answers"), 1) << console();
  auto after = snapshot(dir());
  for (const char* f : {"CSRC.mvd", "CSRC.mpd", "CSRC.msd", "CSRC.ppd", "CSRC.mdl", "CSRC.mbr"})
    EXPECT_EQ(after[f], built.at(f)) << f;
  write_file("csrc.plant", "block CSRC EQS_CSRC\n");
  EXPECT_EQ(program("fccplant", "--check csrc.plant"), 2);
  EXPECT_NE(console().find("CSRC.CFG has changed since its model files were built"), std::string::npos) << console();
}

// A builder that writes its files in several hand-overs (the riser: the
// model definition, then the collocation data) wrote the first ones over
// the earlier files when a later one failed. Now the files of a build are
// put in place together at its end, or not at all.
TEST_F(BuildCommand, ABuildWhoseLastFileFailsWritesNoneOfItsFiles) {
  fcctest::copy_example_folders(dir(), {"riser"});
  const fs::path here = dir() / "riser";
  for (const char* e : {"mvd", "mpd", "msd", "ppd", "mdl", "mbr"})
    write_file(std::string("riser/RISER.") + e, "an earlier build's file\n");
  fs::remove(here / "RISER.mcd");
  fs::create_directory(here / "RISER.mcd");  // the collocation data cannot be put in place
  const auto before = snapshot(here);
  EXPECT_EQ(fcctest::run_program(here, "fccbuild", "EQS_RISRMAK --answers RISER.answers --units METRIC"), 1)
      << fcctest::read_file(here / "out.txt");
  auto after = snapshot(here);
  for (const char* f : {"out.txt", "err.txt", "RISER.ERR"}) after.erase(f);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(fs::is_directory(here / "RISER.mcd"));
}

// A save cut off in the folder the build writes to (its journal and
// temporaries left) is finished before the build's files are put in place,
// and the build says so; the stray temporaries of the model go.
TEST_F(BuildCommand, AWriteCutOffInTheFolderIsFinishedBeforeTheBuildWrites) {
  cfg("CSRC");
  write_file("answers", "CSRC\nN\n");
  write_file("CSRC.mvd", "an earlier build's variable data\n");
  write_file("CSRC.mvd.fcc-new.Ab12Cd", "the variable data of a save cut off\n");
  write_file("fcc-journal.Ab12Cd", "FCCJOURNAL 2\nput \"CSRC.mvd\" \"CSRC.mvd.fcc-new.Ab12Cd\" \"\" 1\nend\n");
  write_file("CSRC.mpd.fcc-old.Xy34Zw", "a stray second name");
  ASSERT_EQ(fccbuild("EQS_CSRCMAK --answers answers"), 0) << console();
  EXPECT_NE(console().find("stopped between two renames (journal fcc-journal.Ab12Cd): finished, 1 of its 1 file"),
            std::string::npos)
      << console();
  EXPECT_NE(console().find("Removed 1 stray temporary file of model \"CSRC\"."), std::string::npos) << console();
  for (const char* f : {"fcc-journal.Ab12Cd", "CSRC.mvd.fcc-new.Ab12Cd", "CSRC.mpd.fcc-old.Xy34Zw"})
    EXPECT_FALSE(fs::exists(dir() / f)) << f;
  EXPECT_TRUE(load("CSRC").variables.has_value());
}

// A builder of the test's own: it reads its configuration FAKE.CFG as a
// builder does (unless g_reads is false), then the configuration changes
// as the build runs (g_then: replaced, removed), and it writes its model's
// variable data.
enum class Then { Kept, Changed, Removed };
bool g_reads = true;
Then g_then = Then::Kept;

void fake_builder(const eqs_int*, const eqs_int*, const eqs_int*, double*, eqs_int*, char*, eqs_int*, eqs_len) {
  if (g_reads) {
    eqhost::attach_file(eqhost::kUnitCfg, "FAKE.CFG", "r");
    for (std::string line; eqhost::get_line(eqhost::kUnitCfg, line) == 0;) {
    }
    eqhost::close_unit(eqhost::kUnitCfg);
  }
  if (g_then == Then::Changed) std::ofstream("FAKE.CFG") << "TITLE = changed while the build ran\n";
  if (g_then == Then::Removed) fs::remove("FAKE.CFG");
  eqhost::mdl::VariableData v;
  v.list3 = {0};
  std::string why;
  eqhost::mdl::write("", "FAKE", eqhost::mdl::Kind::MVD, v, &why);
}

// The record names the configuration as the builder read it, not as the
// file is at the end of the build; one the build cannot read then fails the
// build. Before, the record took the file at the end (a .CFG changed during
// the build was recorded as the one built from; a removed one left model
// files without a record; one that could not be read was recorded as empty).
TEST_F(BuildCommand, TheRecordNamesTheConfigurationAsTheBuilderReadIt) {
  const std::string cfg = "TITLE = as read\n";
  const struct {
    std::string what;
    bool reads;
    Then then;
    std::string file;  // the .CFG's text ("" as CFG)
    int rc;
  } cases[] = {
      {"read and kept", true, Then::Kept, "", 0},
      {"read, then changed", true, Then::Changed, "", 0},
      {"read, then removed", true, Then::Removed, "", 0},
      {"not read, and too large to read", false, Then::Kept, std::string(eqhost::kMostTextBytes + 1, '!'), 1},
  };
  const eqhost::buildcmd::Builder table[] = {{"EQX_FAKEMAK", "a test model", eqhost::buildcmd::Form::HostWord}};
  const auto resolve = [](const std::string&, std::string*) { return reinterpret_cast<void*>(&fake_builder); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* f : {"FAKE.CFG", "FAKE.mvd", "FAKE.mbr"}) fs::remove(dir() / f);
    write_file("FAKE.CFG", c.file.empty() ? cfg : c.file);
    write_file("answers", "");
    g_reads = c.reads;
    g_then = c.then;
    EXPECT_EQ(eqhost::buildcmd::command({"EQX_FAKEMAK", "--answers", "answers"}, table, resolve), c.rc);
    if (c.rc != 0) {
      EXPECT_FALSE(fs::exists(dir() / "FAKE.mvd"));
      EXPECT_FALSE(fs::exists(dir() / "FAKE.mbr"));
      continue;
    }
    std::string why;
    const auto r = eqhost::buildrecord::parse(fcctest::read_file(dir() / "FAKE.mbr"), &why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->cfg_file, "FAKE.CFG");
    EXPECT_EQ(r->digest, eqhost::buildrecord::configuration_digest(cfg));
    ASSERT_EQ(r->files.size(), 1u);
    EXPECT_EQ(r->files[0].file, "FAKE.mvd");
  }
  g_reads = true;
  g_then = Then::Kept;
}

// A read that fails once the file is open is a failure, not an empty text:
// a directory opens, and its read fails. Before, it was taken as empty.
TEST(BuildRecordFiles, AReadThatFailsAfterTheOpeningIsAFailure) {
  const fs::path d = fcctest::scratch_folder("fcc-record-read");
  std::string why;
  EXPECT_FALSE(eqhost::buildrecord::file_text(d.string(), &why));
  EXPECT_NE(why.find(d.string()), std::string::npos) << why;
  fs::remove_all(d);
}


// fccbuild BUILDER in a child process at the terminal TTY, in the folder
// HERE; the child's id.
pid_t build_at_terminal(const fcctest::PseudoTerminal& tty, const std::string& builder, const fs::path& here) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int t = ::open(tty.device().c_str(), O_RDWR);
    if (t < 0 || ::chdir(here.c_str()) != 0) _exit(3);
    ::dup2(t, STDIN_FILENO);
    ::dup2(t, STDOUT_FILENO);
    std::string why;
    _exit(eqhost::buildcmd::command({builder}, eqhost::buildcmd::library_builders(&why),
                                    [](const std::string& routine, std::string* w) {
                                      return eqhost::programs::load_model_routine(routine, w);
                                    }));
  }
  return pid;
}

// At a terminal a builder's files and record are in place when its SUCCESS
// box is shown: the pause after the box says what it waits for, and an
// interrupt there (Ctrl-C) leaves what the box said. The catalyst source
// (the README's tour), the riser, and the standpipe of the common frame.
// Before, the files were put in place only after the Enter that ended the
// pause, with no word of it: an interrupt there left no model file.
TEST_F(BuildCommand, AtATerminalTheFilesAreInPlaceWhenTheBoxIsShown) {
  fcctest::copy_example_folders(dir(), {"csrc", "riser", "standpipe", "seeds"});
  const struct {
    std::string builder, folder, model, answers;
  } cases[] = {
      {"EQS_CSRCMAK", "csrc", "CSRC", "CSRC\nN\n"},
      {"EQS_RISRMAK", "riser", "RISER", fcctest::read_file(dir() / "riser" / "RISER.answers")},
      {"EQS_RRSPMAK", "standpipe", "SP1", fcctest::read_file(dir() / "standpipe" / "SP1.answers")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.builder);
    const fs::path here = dir() / c.folder;
    const auto files_in_place = [&] {
      for (const char* e : {"mvd", "mpd", "msd", "ppd", "mbr"})
        if (!fs::exists(here / (c.model + "." + e))) return false;
      return true;
    };
    for (const char* e : {"mvd", "mpd", "msd", "ppd", "mdl", "mcd", "mbr"}) fs::remove(here / (c.model + "." + e));
    fcctest::PseudoTerminal tty(40, 100);
    ASSERT_TRUE(tty.ok()) << tty.why();
    const pid_t pid = build_at_terminal(tty, c.builder, here);
    ASSERT_TRUE(tty.type(c.answers));
    std::string shown;
    bool at_box = false, box_seen = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (shown.find("Press Enter to close the builder.") == std::string::npos &&
           std::chrono::steady_clock::now() < until && ::waitpid(pid, nullptr, WNOHANG) == 0) {
      shown += tty.take(50);
      if (!box_seen && shown.find("-- SUCCESS --") != std::string::npos) {
        box_seen = true;
        at_box = files_in_place();  // written before the box was
      }
    }
    EXPECT_TRUE(box_seen) << shown;
    EXPECT_TRUE(at_box);
    EXPECT_NE(shown.find("successfully generated."), std::string::npos) << shown;
    EXPECT_NE(shown.find("Press Enter to close the builder."), std::string::npos) << shown;
    ::kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    EXPECT_TRUE(files_in_place());
    std::string why;
    EXPECT_TRUE(eqhost::mdl::read_variables(here.string(), c.model, &why)) << why;
    for (const auto& e : fs::directory_iterator(here))
      if (e.path().filename() != eqhost::mdl::kLockFile)
        EXPECT_EQ(e.path().filename().string().find(".fcc-"), std::string::npos) << e.path();
  }
}

// At a terminal the pause after the failure box says what it waits for as
// the one after the SUCCESS box does: the builder closes after it. Before,
// it said "Press Enter to go on.".
TEST_F(BuildCommand, AtATerminalThePauseAfterTheFailureBoxSaysTheBuilderCloses) {
  cfg("CSRC");
  cfg("BAD", "NO SUCH STATEMENT = 1\n");
  const struct {
    const char* what;
    std::string answers;
  } cases[] = {
      {"a configuration fault", "BAD\n"},
      {"the initialisation left", "CSRC\nY\nQUIT\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fcctest::PseudoTerminal tty(40, 100);
    ASSERT_TRUE(tty.ok()) << tty.why();
    const pid_t pid = build_at_terminal(tty, "EQS_CSRCMAK", dir());
    ASSERT_TRUE(tty.type(c.answers));
    std::string shown;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (shown.find("Press Enter to ") == std::string::npos && std::chrono::steady_clock::now() < until &&
           ::waitpid(pid, nullptr, WNOHANG) == 0)
      shown += tty.take(50);
    shown += tty.take(50);
    const std::size_t box = shown.find("NOT generated."), pause = shown.find("Press Enter to close the builder.");
    EXPECT_NE(box, std::string::npos) << shown;
    EXPECT_NE(pause, std::string::npos) << shown;
    EXPECT_LT(box, pause) << shown;
    EXPECT_EQ(shown.find("Press Enter to go on."), std::string::npos) << shown;
    ASSERT_TRUE(tty.type("\n"));
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  }
}

}  // namespace
