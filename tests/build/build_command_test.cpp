// The build command's builders and their calling forms, how it judges a
// build, and the message file it closes: the library's table against the
// builders in the source tree, a builder of each form, the refusals, and
// builds judged by the writers and the console rather than by a box.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "host/modelfiles/modelfiles.h"
#include "host/tools/buildcmd.h"
#include "host/tools/fixedlayouts.h"
#include "tests/build/build_fixture.h"
#include "tests/support/cut_off.h"
#include "tests/support/six_builder.h"

namespace {

namespace fs = std::filesystem;
namespace cmd = eqhost::buildcmd;
using cmd::Form;

// The folders the model library is made of.
const char* const kLibraryFolders[] = {"frame", "kinetics", "riser", "feed", "regenerator", "reactor", "circulation",
                                       "utility"};

// Builders in the source tree: the files EQS_*MAK.cpp and EQX_*MAK.cpp of
// the library's folders (one exported routine a file, named after it).
std::set<std::string> builders_in_the_sources() {
  std::set<std::string> found;
  for (const char* folder : kLibraryFolders) {
    const fs::path root = fs::path(FCC_SOURCE_DIR) / folder;
    if (!fs::is_directory(root)) continue;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
      const std::string stem = e.path().stem().string();
      if (e.path().extension() == ".cpp" && stem.size() > 7 && (stem.rfind("EQS_", 0) == 0 || stem.rfind("EQX_", 0) == 0) &&
          stem.compare(stem.size() - 3, 3, "MAK") == 0)
        found.insert(stem);
    }
  }
  return found;
}

TEST(BuilderTable, NamesEveryBuilderOfTheLibraryOnceWithItsForm) {
  const auto table = cmd::library_builders();
  std::set<std::string> listed;
  for (const cmd::Builder& b : table) {
    EXPECT_TRUE(listed.insert(std::string(b.routine)).second) << b.routine << " listed twice";
    EXPECT_FALSE(b.model.empty()) << b.routine;
  }
  const std::set<std::string> sources = builders_in_the_sources();
  ASSERT_EQ(sources.count("EQS_CSRCMAK"), 1u) << "the scan finds no builder";
  for (const std::string& s : sources) EXPECT_EQ(listed.count(s), 1u) << s << " is not in the build command's table";

  // The forms of the builders' calling forms.
  struct Case {
    const char* routine;
    Form form;
  };
  for (const Case& c : {Case{"EQS_CSRCMAK", Form::HostWord}, Case{"EQS_RISRMAK", Form::HostWord},
                        Case{"EQX_VECTMAK", Form::HostWord}, Case{"EQX_VSRCMAK", Form::HostWord},
                        Case{"EQS_RGCYMAK", Form::Six}, Case{"EQS_RRSPMAK", Form::Six}, Case{"EQS_RRCMMAK", Form::Six},
                        Case{"EQS_RRCSMAK", Form::Six}, Case{"EQS_RRSVMAK", Form::Six}, Case{"EQS_RRYLMAK", Form::Six}}) {
    const cmd::Builder* b = cmd::find_builder(table, c.routine);
    ASSERT_NE(b, nullptr) << c.routine;
    EXPECT_EQ(b->form, c.form) << c.routine;
  }
  EXPECT_EQ(cmd::find_builder(table, "EQS_CSRC"), nullptr);
}

TEST(BuildOutcome, JudgedByTheWritersAndTheConsoleNeverByABoxsWidth) {
  const std::string success52 =
      "\n     +-------------------- SUCCESS ---------------------+\n\n       M model \"A\" successfully generated. \n";
  const std::string success58 =
      "\n+----------------------- SUCCESS ------------------------+\n\n Vector model \"V\" successfully generated.\n";
  const std::string error57 = "+------------------------- ERROR -----------------------+\n  Vector model \"V\" NOT generated. \n";
  const std::string error53 = "               +---------------------- ERROR ----------------------+\n";
  struct Case {
    const char* what;
    eqhost::i64 written, failed;
    std::string console;
    bool generated;
  };
  const Case cases[] = {
      {"files and the usual box", 5, 0, success52, true},
      {"files and the vector builder's wider box", 4, 0, success58, true},
      {"files and no box at all", 2, 0, "Enter the .CFG filename\n", true},
      {"an error mentioned in a text line", 5, 0, success52 + "  ERROR count 0 \n  + ERROR +\n", true},
      {"a success box but no file written", 0, 0, success52, false},
      {"a writer refused", 5, 1, success52, false},
      {"an ERROR box of another width", 5, 0, error57 + success58, false},
      {"the dispatcher's ERROR box", 5, 0, success52 + error53, false},
      {"an ERROR box as the last line", 5, 0, success52 + "     +----- ERROR -----+", false},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd::generated(c.written, c.failed, c.console), c.generated) << c.what;
}

// The build command run in this process with a table of its own.
class BuildCommandForms : public fcctest::BuildTest {
 protected:
  int run(const std::vector<std::string>& args, Form form) {
    const cmd::Builder table[] = {{"EQS_TSIXMAK", "six-argument test model", form},
                                  {"EQS_CSRCMAK", "catalyst source", Form::HostWord}};
    const int rc = cmd::command(args, table, [](const std::string& routine, std::string* why) -> void* {
      if (routine == "EQS_TSIXMAK") return reinterpret_cast<void*>(&EQS_TSIXMAK);
      *why = "the test library does not define " + routine;
      return nullptr;
    });
    console_ = eqhost::written(eqhost::kUnitStd);
    return rc;
  }
  // The catalyst source built from its answers: the model of the rebuild tests.
  int build_csrc() {
    write_file("answers", "CSRC\nN\n");
    const cmd::Builder table[] = {{"EQS_CSRCMAK", "catalyst source", Form::HostWord}};
    return cmd::command({"EQS_CSRCMAK", "--answers", "answers"}, table,
                        [](const std::string&, std::string*) { return reinterpret_cast<void*>(&EQS_CSRCMAK); });
  }
  // Its files and its build record, as they are.
  std::vector<std::string> csrc_built() {
    std::vector<std::string> v = files("CSRC");
    v.push_back(fcctest::read_file(dir() / "CSRC.mbr"));
    return v;
  }
  // The older files, then the configuration of the rebuild that replaces
  // them (another catalyst flow).
  void older_csrc() {
    cfg("CSRC");
    ASSERT_EQ(build_csrc(), 0) << eqhost::written(eqhost::kUnitStd);
    cfg("CSRC", "CATALYST MASS FLOW (KG/H) = 2000\n");
  }
  std::string console_;
};

TEST_F(BuildCommandForms, SixArgumentBuilderWithItsMessageFileOnTheErrUnit) {
  write_file("TSIX.CFG", "! any content\n");
  write_file("answers", "TSIX\nN\n");
  ASSERT_EQ(run({"EQS_TSIXMAK", "--answers", "answers"}, Form::Six), 0) << console_;
  const eqhost::mdl::Model m = load("TSIX");
  ASSERT_TRUE(m.variables && m.parameters && m.sparsity && m.plant && m.definition);
  EXPECT_EQ(m.variables->values, (std::vector<double>{100, 500, 2}));
  EXPECT_EQ(m.definition->entry, "EQS_TSIX");
  // The message file was opened on the "ERR" unit and closed whole.
  const eqhost::TextUnit* err = eqhost::find_unit(eqhost::kUnitErr);
  EXPECT_TRUE(err == nullptr || err->kind != eqhost::TextUnit::Kind::File);
  EXPECT_NE(message_file("TSIX").find("TSIX model \"TSIX\" successfully generated."), std::string::npos)
      << message_file("TSIX");
}

// A build whose record's digest cannot be computed (no memory) writes no
// record and no model file, and says why. Before, an empty digest went into a
// record that the runner then called damaged.
TEST_F(BuildCommandForms, ADigestThatFailsWritesNoRecord) {
  write_file("TSIX.CFG", "! any content\n");
  write_file("answers", "TSIX\nN\n");
  int rc = 0;
  {
    const fcctest::FailingDigest failing;
    rc = run({"EQS_TSIXMAK", "--answers", "answers"}, Form::Six);
  }
  EXPECT_EQ(rc, 1);
  EXPECT_NE(console_.find("cannot be computed (OpenSSL's SHA-256 failed: no memory)"), std::string::npos) << console_;
  for (const char* e : {"mvd", "mpd", "msd", "ppd", "mdl", "mbr"})
    EXPECT_FALSE(fs::exists(dir() / ("TSIX." + std::string(e)))) << e;
}

// A build whose files cannot be put in place at its SUCCESS box (a rename
// of the set fails, a digest of the record cannot be computed, the values
// --keep-values asks for are not there) ends as every failed build does:
// the host's reason, then the failure box, on the console and in the
// message file, and no SUCCESS box anywhere. Before, the console had the
// reason alone and the message file one empty line.
TEST_F(BuildCommandForms, ABuildWhoseFilesCannotBePutInPlaceEndsWithTheFailureBox) {
  cfg("CSRC");
  write_file("answers", "CSRC\nN\n");
  const cmd::Builder table[] = {{"EQS_CSRCMAK", "catalyst source", Form::HostWord}};
  const auto resolve = [](const std::string&, std::string*) { return reinterpret_cast<void*>(&EQS_CSRCMAK); };
  enum class Fault { Rename, Digest, NoSavedValues };
  const struct {
    const char* what;
    Fault fault;
    std::string reason;
  } cases[] = {
      {"a rename fails", Fault::Rename, " The model files cannot be put in place: "},
      {"no digest", Fault::Digest, " The model files cannot be put in place: "},
      {"no saved values", Fault::NoSavedValues, " --keep-values: model \"CSRC\" has no saved variable data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir() / "CSRC.ERR");
    std::vector<std::string> args = {"EQS_CSRCMAK", "--answers", "answers"};
    if (c.fault == Fault::NoSavedValues) args.push_back("--keep-values");
    int rc = 0;
    {
      std::optional<fcctest::FailingRename> rename;
      std::optional<fcctest::FailingDigest> digest;
      if (c.fault == Fault::Rename) rename.emplace(0, false);
      if (c.fault == Fault::Digest) digest.emplace();
      rc = cmd::command(args, table, resolve);
    }
    const std::string console = eqhost::written(eqhost::kUnitStd);
    EXPECT_EQ(rc, 1) << console;
    const std::string message = message_file("CSRC");
    for (const std::string& text : {console, message}) {
      EXPECT_EQ(text.find("SUCCESS"), std::string::npos) << text;
      const std::size_t reason = text.find(c.reason), box = text.find("CSRC model \"CSRC\" NOT generated. ");
      EXPECT_NE(reason, std::string::npos) << text;
      EXPECT_NE(box, std::string::npos) << text;
      EXPECT_LT(reason, box) << text;
    }
    if (c.fault == Fault::Rename) {
      EXPECT_TRUE(fcctest::matches_golden("build/csrc_not_put_in_place.txt", message));
    }
    EXPECT_FALSE(any_file("CSRC"));
    EXPECT_FALSE(fs::exists(dir() / "CSRC.mbr"));
  }
}

// A rebuild whose files are all in place (their renames synced) and whose
// clearing up then fails (a second name's removal, the journal's, the
// folder's last sync) is written: the line that says what was left comes
// just before its SUCCESS box, once on the console and once in the message
// file, and the build succeeds with the new files. A failed sync of the
// renames comes before that: the set is put back, worded as any refusal.
// Before, every one of them said "cannot be put in place: the files were put
// in place, but ..." and closed with the failure box.
TEST_F(BuildCommandForms, ABuildWhoseClearingUpFailsIsWrittenAndSaysSoBeforeItsBox) {
  older_csrc();
  const std::vector<std::string> old_files = csrc_built();
  std::vector<std::string> ops;
  {
    const fcctest::FolderOperations count(dir().string(), fcctest::AtOperation::Count, 0);
    ASSERT_EQ(build_csrc(), 0) << eqhost::written(eqhost::kUnitStd);
    ops = count.seen();
  }
  const std::vector<std::string> new_files = csrc_built();
  ASSERT_NE(new_files, old_files);
  // From the renames' sync to the last one, after the journal's removal.
  const std::size_t last = fcctest::last_set_rename(ops);
  ASSERT_GT(last, 0u);
  ASSERT_LT(last + 1, ops.size());
  ASSERT_EQ(ops[last + 1], "fsync .");
  int second_names = 0, journals = 0, syncs = 0;
  for (std::size_t k = last + 1; k < ops.size() && syncs < 2; ++k) {
    const bool second_name = ops[k].rfind("unlink ", 0) == 0 && ops[k].find(".fcc-old.") != std::string::npos;
    const bool journal = ops[k].rfind("unlink fcc-journal.", 0) == 0;
    if (!second_name && !journal && ops[k] != "fsync .") continue;
    SCOPED_TRACE(ops[k] + " fails");
    older_csrc();
    int rc = 0;
    {
      const fcctest::FolderOperations failing(dir().string(), fcctest::AtOperation::Fail, static_cast<int>(k + 1));
      rc = build_csrc();
      ASSERT_TRUE(failing.failed());
    }
    const std::string console = eqhost::written(eqhost::kUnitStd), message = message_file("CSRC");
    const bool sync = !second_name && !journal;
    syncs += sync;
    if (sync && syncs == 1) {
      // The renames' sync: not in place, put back.
      EXPECT_EQ(rc, 1) << console;
      for (const std::string& text : {console, message}) {
        const std::size_t reason = text.find(" The model files cannot be put in place: the folder "),
                          box = text.find("CSRC model \"CSRC\" NOT generated. ");
        EXPECT_NE(reason, std::string::npos) << text;
        EXPECT_LT(reason, box) << text;
        EXPECT_EQ(text.find("SUCCESS"), std::string::npos) << text;
        EXPECT_EQ(text.find("were put in place"), std::string::npos) << text;
      }
      EXPECT_EQ(csrc_built(), old_files);
      continue;
    }
    second_names += second_name;
    journals += journal;
    EXPECT_EQ(rc, 0) << console;
    // (A second name's and the journal's suffix are drawn anew each build.)
    const std::string rest =
        second_name ? " ./" + ops[k].substr(7, ops[k].find(".fcc-old.") + 9 - 7)
        : journal   ? " its journal ./fcc-journal."
                    : " the folder . cannot be synced once its journal was removed (Input/output error): ";
    for (const std::string& text : {console, message}) {
      const std::string head = " The model files are written, but ";
      const std::size_t line = text.find(head), box = text.find("SUCCESS");
      ASSERT_NE(line, std::string::npos) << text;
      EXPECT_EQ(text.find(head, line + 1), std::string::npos) << "said twice: " << text;
      EXPECT_EQ(text.find(rest, line), line + head.size() - 1) << text;
      const std::size_t end = text.find('\n', line);
      EXPECT_EQ(text.find(" cannot be removed (Input/output error): ", line) < end, second_name || journal) << text;
      EXPECT_LT(text.find("the next run or build that starts in the folder", line), end) << text;
      EXPECT_EQ(text.compare(end - 1, 3, ".\n\n"), 0) << "the box's blank line: " << text;
      EXPECT_LT(line, box) << text;
      EXPECT_NE(text.find("CSRC model \"CSRC\" successfully generated.", box), std::string::npos) << text;
      EXPECT_EQ(text.find("NOT generated"), std::string::npos) << text;
      EXPECT_EQ(text.find("cannot be put in place"), std::string::npos) << text;
    }
    EXPECT_EQ(csrc_built(), new_files);
    // What was left stays for the next start, as the line says (the last
    // sync leaves nothing but a journal a crash might bring back).
    if (sync) continue;
    const std::string left = second_name ? ops[k].substr(7, ops[k].find(".fcc-old.") + 9 - 7) : "fcc-journal.";
    bool kept = false;
    for (const fs::directory_entry& e : fs::directory_iterator(dir()))
      kept = kept || e.path().filename().string().rfind(left, 0) == 0;
    EXPECT_TRUE(kept) << left;
  }
  EXPECT_EQ(syncs, 2);
  EXPECT_GT(second_names, 0);
  EXPECT_EQ(journals, 1);
  // The next build settles what the last one left: nothing of the set's own stays.
  older_csrc();
  for (const fs::directory_entry& e : fs::directory_iterator(dir()))
    if (e.path().filename() != ".fcc-lock") EXPECT_EQ(e.path().filename().string().find("fcc-"), std::string::npos) << e.path();
}

// Without hard links a rebuild keeps no second names of the files it
// replaces: one whose folder sync after its renames fails is in place but
// maybe not on the disk. Its line stands in the SUCCESS box's place, the
// build fails, its journal of the renames stays, and the next build finishes
// the set before its own.
TEST_F(BuildCommandForms, ABuildWithoutHardLinksWhoseRenamesSyncFailsSaysItIsInPlace) {
  older_csrc();
  std::vector<std::string> ops;
  {
    const fcctest::NoHardLinks no_links;
    const fcctest::FolderOperations count(dir().string(), fcctest::AtOperation::Count, 0);
    ASSERT_EQ(build_csrc(), 0) << eqhost::written(eqhost::kUnitStd);
    ops = count.seen();
  }
  const std::vector<std::string> new_files = csrc_built();
  const std::size_t last = fcctest::last_set_rename(ops);
  ASSERT_GT(last, 0u);
  ASSERT_LT(last + 1, ops.size());
  ASSERT_EQ(ops[last + 1], "fsync .");
  older_csrc();
  int rc = 0;
  {
    const fcctest::NoHardLinks no_links;
    const fcctest::FolderOperations failing(dir().string(), fcctest::AtOperation::Fail, static_cast<int>(last + 2));
    rc = build_csrc();
    ASSERT_TRUE(failing.failed());
  }
  const std::string console = eqhost::written(eqhost::kUnitStd), message = message_file("CSRC");
  EXPECT_EQ(rc, 1) << console;
  for (const std::string& text : {console, message}) {
    const std::size_t line = text.find(
                          " The model files are put in place, but the folder . cannot be synced (Input/output "
                          "error): they may not be on the disk; the next run or build that starts in the folder "
                          "finishes the set.\n"),
                      box = text.find("CSRC model \"CSRC\" NOT generated. ");
    EXPECT_NE(line, std::string::npos) << text;
    EXPECT_LT(line, box) << text;
    EXPECT_EQ(text.find("SUCCESS"), std::string::npos) << text;
    EXPECT_EQ(text.find("not every file renamed"), std::string::npos) << text;
    EXPECT_EQ(text.find("No model file was written"), std::string::npos) << text;
  }
  EXPECT_EQ(csrc_built(), new_files);
  bool journal = false;
  for (const fs::directory_entry& e : fs::directory_iterator(dir()))
    journal = journal || e.path().filename().string().rfind("fcc-journal.", 0) == 0;
  EXPECT_TRUE(journal);
  // The next build settles the set (all new already) and writes its own.
  older_csrc();
  for (const fs::directory_entry& e : fs::directory_iterator(dir()))
    if (e.path().filename() != ".fcc-lock") EXPECT_EQ(e.path().filename().string().find("fcc-"), std::string::npos) << e.path();
}

TEST_F(BuildCommandForms, TheFormComesFromTheTable) {
  // The six-argument builder called with a host word sees that word's
  // address as its element length, refuses, and writes no file.
  write_file("TSIX.CFG", "! any content\n");
  write_file("answers", "TSIX\nN\n");
  EXPECT_EQ(run({"EQS_TSIXMAK", "--answers", "answers"}, Form::HostWord), 1) << console_;
  EXPECT_FALSE(any_file("TSIX"));
  EXPECT_NE(console_.find("TSIX model \"TSIX\" NOT generated."), std::string::npos) << console_;
}

TEST_F(BuildCommandForms, UnknownAndMissingBuildersAreRefusedBeforeAnyDialogue) {
  write_file("answers", "TSIX\nN\n");
  // Listed but not in the library (a family that has not landed), and not
  // listed at all.
  for (const char* name : {"EQS_CSRCMAK", "EQS_RGCYMAK"}) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({name, "--answers", "answers"}, Form::Six), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    if (std::string(name) == "EQS_CSRCMAK") {
      EXPECT_NE(err.find("the catalyst source builder EQS_CSRCMAK is missing: the test library does not define"),
                std::string::npos)
          << err;
    } else {
      EXPECT_NE(err.find("EQS_RGCYMAK is not a console builder of the model library; the builders are:"),
                std::string::npos)
          << err;
      EXPECT_NE(err.find("  EQS_TSIXMAK    six-argument test model\n"), std::string::npos) << err;
    }
    EXPECT_EQ(console_, "") << "the dialogue began";
  }
}

// Once the models of the process have looked their units up, the host
// refuses another unit set: the build command and fccfixed then fail with
// the host's reason (exit 1) before a builder runs or a block's routine is
// looked for, and write nothing; the set the models hold is taken. Before,
// the refusal was ignored: the model was built in the units the process
// held, under the set the command line asked for.
TEST_F(BuildCommandForms, AUnitSetTheHostRefusesBuildsNothing) {
  write_file("TSIX.CFG", "! any content\n");
  write_file("answers", "TSIX\nN\n");
  // A model's look-up of its units, in the metric set.
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  char unit[16];
  eqs_int code = 0, ierr = 0;
  EQS_EUCDEF("C", unit, &code, &ierr, 1, 16);
  ASSERT_EQ(ierr, 0);
  const std::string refusal =
      "The unit set cannot be changed to ENGLISH: the models of this process have looked up their units in the "
      "METRIC set and keep them until it ends (solve a case in another unit set in a process of its own).";

  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"EQS_TSIXMAK", "--answers", "answers", "--units", "ENGLISH"}, Form::Six), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "fccbuild: no model was built: " + refusal + "\n");
  EXPECT_EQ(console_, "") << "the dialogue began";
  EXPECT_FALSE(any_file("TSIX"));
  EXPECT_FALSE(fs::exists(dir() / "TSIX.mbr"));

  bool looked_for = false;
  const auto resolve = [&](const std::string&, std::string* why) -> void* {
    looked_for = true;
    *why = "not looked for";
    return nullptr;
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(eqhost::fixed::command({"YLDPARM", "B1", "--units", "english"}, resolve), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "fccfixed: the files of B1 were not written: " + refusal + "\n");
  EXPECT_FALSE(looked_for);
  for (const char* e : {"mvd", "mpd", "msd", "ppd", "mbr"}) EXPECT_FALSE(fs::exists(dir() / ("B1." + std::string(e)))) << e;

  // The set the models hold is no change.
  EXPECT_EQ(run({"EQS_TSIXMAK", "--answers", "answers", "--units", "METRIC"}, Form::Six), 0) << console_;
  EXPECT_TRUE(any_file("TSIX"));
}

class BuildProgram : public fcctest::BuildTest {
 protected:
  int fccbuild(const std::string& args) {
    const char* bin = std::getenv("FCC_BINARY_DIR");
    const std::string cmd = std::string(bin != nullptr ? bin : FCC_BINARY_DIR) + "/fccbuild " + args +
                            " > console.txt 2> errors.txt < /dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string errors() const { return fcctest::read_file(dir() / "errors.txt"); }
};

TEST_F(BuildProgram, UnknownBuilderIsRefusedWithTheListOfBuilders) {
  EXPECT_EQ(fccbuild("EQS_NONEMAK"), 2);
  const std::string err = errors();
  EXPECT_NE(err.find("fccbuild: EQS_NONEMAK is not a console builder of the model library; the builders are:"),
            std::string::npos)
      << err;
  for (const cmd::Builder& b : cmd::library_builders())
    EXPECT_NE(err.find("  " + std::string(b.routine) + " "), std::string::npos) << b.routine << "\n" << err;
  EXPECT_NE(err.find("  EQS_RRYLMAK    yield report\n"), std::string::npos) << err;

  // A name of another shape (the family's, typed for its builder's): the
  // usage, then the same list.
  EXPECT_EQ(fccbuild("csrc"), 2);
  const std::string shaped = errors();
  EXPECT_NE(shaped.find("fccbuild: \"csrc\" is no builder's name"), std::string::npos) << shaped;
  EXPECT_NE(shaped.find("usage: fccbuild "), std::string::npos) << shaped;
  EXPECT_NE(shaped.find("The builders are:\n"), std::string::npos) << shaped;
  for (const cmd::Builder& b : cmd::library_builders())
    EXPECT_NE(shaped.find("  " + std::string(b.routine) + " "), std::string::npos) << b.routine << "\n" << shaped;
}

// A configuration the reader refuses: its box sends the reader to "the EQS
// manual", and the command names the page that lists the statements; a
// build that fails otherwise says nothing of it.
TEST_F(BuildProgram, AConfigurationFaultPointsToTheStatementsPage) {
  const std::string pointer = "fccbuild: the configuration's statements of each family are listed in " +
                              fcctest::built_docs_page("docs/statements.md").string() + ".";
  cfg("CSRC", "NO SUCH STATEMENT = 1\n");
  write_file("answers", "CSRC\nN\n");
  EXPECT_EQ(fccbuild("EQS_CSRCMAK --answers answers"), 1);
  std::string console = fcctest::read_file(dir() / "console.txt");
  EXPECT_NE(console.find("Check the EQS manual for valid keywords."), std::string::npos) << console;
  EXPECT_NE(console.find(pointer), std::string::npos) << console;

  cfg("CSRC");
  fs::create_directory(dir() / "CSRC.mvd");
  EXPECT_EQ(fccbuild("EQS_CSRCMAK --answers answers"), 1);
  console = fcctest::read_file(dir() / "console.txt");
  EXPECT_EQ(console.find(pointer), std::string::npos) << console;
}

TEST_F(BuildProgram, AFailedWriteIsAFailedBuild) {
  // A folder where the first model file belongs: the writer cannot put the
  // files in place, and nothing is renamed.
  cfg("CSRC");
  write_file("answers", "CSRC\nN\n");
  fs::create_directory(dir() / "CSRC.mvd");
  EXPECT_EQ(fccbuild("EQS_CSRCMAK --answers answers"), 1) << fcctest::read_file(dir() / "console.txt");
  EXPECT_TRUE(fs::is_directory(dir() / "CSRC.mvd"));
  for (const char* e : {"mpd", "msd", "ppd", "mdl"}) EXPECT_FALSE(fs::exists(dir() / ("CSRC." + std::string(e)))) << e;
}

}  // namespace
