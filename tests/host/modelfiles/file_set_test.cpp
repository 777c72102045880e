// Sets of files put in place as one: a set cut off between two renames is
// finished (or, cut off while it was being undone, undone) by the next
// program that takes its folder, as its journal's stage says; a settle
// that cannot finish keeps the journal; a journal that is damaged or not
// one of ours makes nothing move;
// stray temporaries of named files go, other files stay; the files of a
// build are held until its end; a write that fails says why. The folder is
// taken as the programs take it (settle_for_use).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/modelfiles/modelfiles.h"
#include "tests/support/cut_off.h"
#include "tests/support/folder_reader.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;

// The files of a folder by name, its lock file aside (the folder's own, kept
// for every program that takes the folder).
std::map<std::string, std::string> snapshot(const fs::path& d) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::directory_iterator(d))
    if (e.path().filename() != mdl::kLockFile)
      m[e.path().filename().string()] = fs::is_symlink(e.path()) ? "-> " + fs::read_symlink(e.path()).string()
                                                                  : fcctest::read_file(e.path());
  return m;
}

std::vector<std::string> g_said;
void keep_line(const std::string& line) { g_said.push_back(line); }

// The first rename or removal of the operations OPS (as FolderOperations
// counts them) that comes before any sync of the folder; "" when none does.
std::string acted_before_a_sync(const std::vector<std::string>& ops) {
  for (const std::string& op : ops) {
    if (op == "fsync .") return "";
    if (op.starts_with("rename ") || op.starts_with("unlink ")) return op;
  }
  return "";
}

class FileSets : public fcctest::HostTest {
 protected:
  // The model folder one level down in the test's own: a journal's path out
  // of it, or a link out of it, reaches files the test put beside it.
  FileSets() : HostTest("model") {}
  void TearDown() override {
    mdl::drop_held();
    HostTest::TearDown();
  }
  void restore(const std::map<std::string, std::string>& files) {
    for (const auto& e : fs::directory_iterator(dir())) fs::remove_all(e.path());
    for (const auto& [name, text] : files) write_file(name, text);
  }
  std::string at(const std::string& leaf) const { return (dir() / leaf).string(); }
  // The set of three: two files in place and one new.
  void commit_new() const {
    mdl::FileSet s;
    s.add(at("A.mvd"), "new A\n");
    s.add(at("B.mvd"), "new B\n");
    s.add(at("C.rpt"), "new C\n");
    std::string why;
    s.commit(&why);
  }
  // The folder taken as a program takes it, with the lines it says and the
  // strays of NAMES: held until the program ends.
  static bool take_folder(const std::string& folder, std::vector<std::string>* said, std::string* why,
                          const std::vector<std::string>& names = {}) {
    g_said.clear();
    bool ok = false;
    {
      const mdl::FolderAccess program(keep_line);
      ok = mdl::settle_for_use(folder, names, "of the set", why);
    }
    if (said != nullptr) *said = g_said;
    return ok;
  }
  bool settle(std::vector<std::string>* said, std::string* why) const { return take_folder(model_dir(), said, why); }
};

const std::map<std::string, std::string> kOld = {{"A.mvd", "old A\n"}, {"B.mvd", "old B\n"}};
const std::map<std::string, std::string> kNew = {{"A.mvd", "new A\n"}, {"B.mvd", "new B\n"}, {"C.rpt", "new C\n"}};
// The journal of the renames of A.mvd and B.mvd, both in place before it
// (each kept under its second name).
const std::string kRenamesOfTwo = "FCCJOURNAL 2\nput \"A.mvd\" \"A.mvd.fcc-new.Ab12Cd\" \"A.mvd.fcc-old.Ab12Cd\" 1\n"
                                  "put \"B.mvd\" \"B.mvd.fcc-new.Ab12Cd\" \"B.mvd.fcc-old.Ab12Cd\" 1\nend\n";

// A set cut off after k of its n renames is all new once its folder is
// settled, for every k: the journal was synced before the first rename.
// The settle says how many files it put in place, or, cut off after the
// last rename, that the set was already complete. It syncs the folder
// before its first rename or removal, so that a machine cut off while it
// acts cannot bring back a journal the writer's last sync did not reach;
// before, its first act was a rename.
TEST_F(FileSets, ACommitCutOffAfterAnyRenameIsFinishedBySettling) {
  for (int k = 0; k <= 3; ++k) {
    SCOPED_TRACE("cut off after " + std::to_string(k) + " of 3 renames");
    restore(kOld);
    ASSERT_EQ(fcctest::run_cut_off(k, 3, [&] { commit_new(); }), fcctest::kCutOff);
    const auto cut = snapshot(dir());
    EXPECT_NE(cut, kNew);  // the journal at least is left
    std::vector<std::string> said;
    std::string why;
    {
      const fcctest::FolderOperations ops(dir().string(), fcctest::AtOperation::Count, 0);
      ASSERT_TRUE(settle(&said, &why)) << why;
      EXPECT_EQ(acted_before_a_sync(ops.seen()), "");
    }
    EXPECT_EQ(snapshot(dir()), kNew);
    ASSERT_EQ(said.size(), 1u);
    // Cut off after the last rename, the set was complete: nothing to put in place.
    if (k < 3) {
      EXPECT_NE(said[0].find("stopped between two renames"), std::string::npos) << said[0];
      EXPECT_NE(said[0].find("): finished, " + std::to_string(3 - k) + " of its 3 files put in place now."),
                std::string::npos)
          << said[0];
    } else {
      EXPECT_NE(said[0].find("stopped after its last rename"), std::string::npos) << said[0];
      EXPECT_NE(said[0].find("): the set was already complete, its 3 files in place."), std::string::npos) << said[0];
    }
    // Settled once: a second settle finds nothing.
    said.clear();
    ASSERT_TRUE(settle(&said, &why));
    EXPECT_TRUE(said.empty());
  }
}

// A rename that fails undoes the set: marked undo before anything is put
// back, a process cut off from there on is undone by the next start (all
// old), whatever it had put back. Its first rename failed, nothing is put
// back and the journal goes first: cut off there, the journal of the
// renames is finished (all new). Before, a set being undone was finished
// wherever its new files looked at hand, which a cut-off clearing up (a
// second name gone) could fake, and was undone into a mix. The settle
// syncs the folder before its first rename or removal, as above.
TEST_F(FileSets, ACommitCutOffWhileItIsUndoneIsUndone) {
  const struct {
    int failed, put_back;  // the rename that failed, and the files put back before the cut
    std::map<std::string, std::string> settled;
    std::string says;
  } cases[] = {
      {0, 0, kNew, "stopped between two renames (journal "},
      {1, 0, kOld, "): undone, its files are as they were before it."},
      {2, 0, kOld, "): undone, its files are as they were before it."},
      {1, 1, kOld, "): undone, its files are as they were before it."},
      {2, 1, kOld, "): undone, its files are as they were before it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("rename " + std::to_string(c.failed + 1) + " of 3 failed, " + std::to_string(c.put_back) +
                 " put back");
    restore(kOld);
    ASSERT_EQ(fcctest::run_cut_off_undoing(c.failed, [&] { commit_new(); }, c.put_back), fcctest::kCutOff);
    std::vector<std::string> said;
    std::string why;
    {
      const fcctest::FolderOperations ops(dir().string(), fcctest::AtOperation::Count, 0);
      ASSERT_TRUE(settle(&said, &why)) << why;
      EXPECT_EQ(acted_before_a_sync(ops.seen()), "");
    }
    EXPECT_EQ(snapshot(dir()), c.settled);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
  }
}

// A journal is taken only when it can only be one of an interrupted set of
// this folder: anything else leaves every file as it is, and says why.
TEST_F(FileSets, ADamagedOrForeignJournalMovesNothing) {
  fs::create_directory(dir() / "sub");
  const std::string j = "fcc-journal.Ab12Cd";
  const auto put = [](const std::string& f, const std::string& t, const std::string& o = "", int existed = 1) {
    return "put \"" + f + "\" \"" + t + "\" \"" + o + "\" " + std::to_string(existed) + "\n";
  };
  const std::string head = "FCCJOURNAL 2\n";
  struct Case {
    std::string what, journal, reason;
    std::map<std::string, std::string> extra;  // files beside it
  };
  const std::vector<Case> cases = {
      {"not a journal", "hello\n", "it does not open with", {}},
      {"another version", "FCCJOURNAL 3\nend\n", "it does not open with", {}},
      // Of the form earlier versions wrote: said with what settles it.
      {"the earlier form", "FCCJOURNAL 1\n" + put("A.mvd", "A.mvd.fcc-new.Ab12Cd") + "end\n",
       "is a journal of an earlier version of these programs (\"FCCJOURNAL 1\"), which this one does not take: "
       "nothing was renamed or removed; settle it with the version that wrote it (its fccplant --check of a plant "
       "of this folder does), then run this one again",
       {{"A.mvd.fcc-new.Ab12Cd", "x"}}},
      // A journal is renamed into place whole: one in place cut short is no journal of ours.
      {"one in place cut short", head + put("A.mvd", "A.mvd.fcc-new.Ab12Cd"), "it stops before its \"end\" line",
       {{"A.mvd.fcc-new.Ab12Cd", "x"}}},
      {"a path outside the folder", head + put("../victim", "../victim.fcc-new.Ab12Cd") + "end\n",
       "is not a plain file name", {}},
      {"a path into a subfolder", head + put("sub/A.mvd", "sub/A.mvd.fcc-new.Ab12Cd") + "end\n",
       "is not a plain file name", {{"sub/A.mvd.fcc-new.Ab12Cd", "x"}}},
      {"a temporary of another file", head + put("A.mvd", "B.mvd.fcc-new.Ab12Cd") + "end\n",
       "is not a temporary of \"A.mvd\"", {{"B.mvd.fcc-new.Ab12Cd", "x"}}},
      {"a second name of another file", head + put("A.mvd", "A.mvd.fcc-new.Ab12Cd", "B.mvd") + "end\n",
       "is not a second name of \"A.mvd\"", {}},
      {"the journal itself as a file", head + put(j, j + ".fcc-new.Ab12Cd") + "end\n", "is not a plain file name", {}},
      {"one file twice", head + put("A.mvd", "A.mvd.fcc-new.Ab12Cd") + put("A.mvd", "A.mvd.fcc-new.Xy34Zw") + "end\n",
       "names \"A.mvd\" twice", {{"A.mvd.fcc-new.Ab12Cd", "x"}, {"A.mvd.fcc-new.Xy34Zw", "y"}}},
      {"renames out of order", head + put("A.mvd", "A.mvd.fcc-new.Ab12Cd") + put("B.mvd", "B.mvd.fcc-new.Ab12Cd") + "end\n",
       "renames cut off in order", {{"A.mvd.fcc-new.Ab12Cd", "x"}}},
      {"a temporary that is a folder", head + put("A.mvd", "A.mvd.fcc-new.Ab12Cd") + "end\n",
       "is not a regular file", {{"A.mvd.fcc-new.Ab12Cd/inner", "x"}}},
      {"no file named", head + "end\n", "it names no file", {}},
      {"more after its end", head + put("A.mvd", "A.mvd.fcc-new.Ab12Cd") + "end\nput\n", "more after its end",
       {{"A.mvd.fcc-new.Ab12Cd", "x"}}},
      {"a line that is no rename", head + "move A.mvd B.mvd\nend\n", "line 2 is not a rename", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restore(kOld);
    for (const auto& [name, text] : c.extra) {
      fs::create_directories((dir() / name).parent_path());
      write_file(name, text);
    }
    write_file(j, c.journal);
    write_file("../victim.fcc-new.Ab12Cd", "not to be moved");
    const auto before = snapshot(dir());
    std::vector<std::string> said;
    std::string why;
    EXPECT_FALSE(settle(&said, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_NE(why.find("nothing was renamed or removed"), std::string::npos) << why;
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(snapshot(dir()), before);
    EXPECT_EQ(fcctest::read_file(dir().parent_path() / "victim.fcc-new.Ab12Cd"), "not to be moved");
    EXPECT_FALSE(fs::exists(dir().parent_path() / "victim"));
    fs::remove(dir().parent_path() / "victim.fcc-new.Ab12Cd");
  }
  // A temporary that is a link out of the folder is not followed.
  restore(kOld);
  write_file("../outside", "outside");
  fs::create_symlink(dir().parent_path() / "outside", dir() / "A.mvd.fcc-new.Ab12Cd");
  write_file(j, head + put("A.mvd", "A.mvd.fcc-new.Ab12Cd") + "end\n");
  const auto before = snapshot(dir());
  std::string why;
  EXPECT_FALSE(settle(nullptr, &why));
  EXPECT_NE(why.find("is not a regular file"), std::string::npos) << why;
  EXPECT_EQ(snapshot(dir()), before);
  EXPECT_EQ(fcctest::read_file(dir().parent_path() / "outside"), "outside");
  fs::remove(dir().parent_path() / "outside");
}

// A journal's temporary cut short was being written when its process
// stopped: no rename had begun, so the temporaries of its whole lines go and
// the files stay. (The journal in place is renamed there whole: one cut
// short is refused above.)
TEST_F(FileSets, AJournalsTemporaryCutShortIsDropped) {
  const std::string entry = "put \"A.mvd\" \"A.mvd.fcc-new.Ab12Cd\" \"\" 1\n";
  const struct {
    std::string text;
    bool temporary_goes;  // named in a whole line
  } cut[] = {{"FCCJOURNAL 2\n" + entry, true},
             {"FCCJOURNAL 2\n" + entry + "en", true},
             {"FCCJOURNAL 2\n" + entry + "end\nun", true},
             {"FCCJOURNAL 2\n" + entry.substr(0, 20), false},
             {"FCC", false},
             {"", false}};
  for (const auto& c : cut) {
    SCOPED_TRACE(c.text);
    restore(kOld);
    write_file("A.mvd.fcc-new.Ab12Cd", "half");
    write_file("fcc-journal.Ab12Cd.fcc-new.Xy34Zw", c.text);
    std::vector<std::string> said;
    std::string why;
    ASSERT_TRUE(settle(&said, &why)) << why;
    auto want = kOld;
    if (!c.temporary_goes) want["A.mvd.fcc-new.Ab12Cd"] = "half";
    EXPECT_EQ(snapshot(dir()), want);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("was cut off before any file was replaced"), std::string::npos) << said[0];
  }
}

// The temporaries and second names of the named files go (whatever the case
// of their extensions); files that only look alike stay.
TEST_F(FileSets, StrayTemporariesOfTheNamedFilesAreRemoved) {
  restore(kOld);
  const std::vector<std::string> strays = {"A.mvd.fcc-new.Ab12Cd", "A.MVD.fcc-old.zz99ZZ", "C.rpt.fcc-new.000000"};
  const std::vector<std::string> kept = {"A.mvd.backup", "A.mvd.fcc-new.Ab12C", "A.mvd.fcc-new.Ab12Cd7",
                                         "D.mvd.fcc-new.Ab12Cd", "A.mvd.fcc-new.Ab-2Cd", "A.mvdx.fcc-new.Ab12Cd"};
  for (const std::string& f : strays) write_file(f, "stray");
  for (const std::string& f : kept) write_file(f, "kept");
  fs::create_directory(dir() / "B.mvd.fcc-new.Ab12Cd");  // not a file
  std::vector<std::string> said;
  std::string why;
  ASSERT_TRUE(take_folder(model_dir(), &said, &why, {"A.mvd", "B.mvd", "C.rpt"})) << why;
  EXPECT_EQ(said, std::vector<std::string>{"Removed 3 stray temporary files of the set."});
  for (const std::string& f : strays) EXPECT_FALSE(fs::exists(dir() / f)) << f;
  for (const std::string& f : kept) EXPECT_TRUE(fs::exists(dir() / f)) << f;
  EXPECT_TRUE(fs::is_directory(dir() / "B.mvd.fcc-new.Ab12Cd"));
}

// Held writes: prepared and read back in place of the files on disk, put in
// place with the extra files as one set, or dropped without a trace.
TEST_F(FileSets, HeldWritesArePutInPlaceTogetherOrDropped) {
  restore(kOld);
  std::string why;
  mdl::VariableData v;
  v.list3 = {0};
  const eqhost::i64 written = mdl::write_record().written;
  mdl::hold_writes(true);
  ASSERT_TRUE(mdl::write(model_dir(), "H1", mdl::Kind::MVD, v, &why)) << why;
  EXPECT_EQ(mdl::write_record().written, written + 1);
  EXPECT_EQ(mdl::exists(model_dir(), "H1", mdl::Kind::MVD), std::optional<bool>(true));
  EXPECT_TRUE(mdl::read_variables(model_dir(), "H1", &why).has_value()) << why;
  EXPECT_FALSE(fs::exists(dir() / "H1.mvd"));
  EXPECT_EQ(mdl::held_paths(), std::vector<std::string>{model_dir() + "H1.mvd"});
  mdl::FileSet extra;
  extra.add(at("H1.mbr"), "record\n");
  ASSERT_TRUE(mdl::commit_held(std::move(extra), &why)) << why;
  EXPECT_TRUE(mdl::held_paths().empty());
  auto files = snapshot(dir());
  EXPECT_EQ(files.size(), kOld.size() + 2);
  EXPECT_EQ(files["H1.mbr"], "record\n");
  EXPECT_TRUE(mdl::read_variables(model_dir(), "H1", &why).has_value()) << why;

  mdl::hold_writes(true);
  ASSERT_TRUE(mdl::write(model_dir(), "H2", mdl::Kind::MVD, v, &why)) << why;
  mdl::drop_held();
  EXPECT_EQ(snapshot(dir()), files);
  // Holding has ended: a write goes in place at once.
  ASSERT_TRUE(mdl::write(model_dir(), "H3", mdl::Kind::MVD, v, &why)) << why;
  EXPECT_TRUE(fs::exists(dir() / "H3.mvd"));
}

// A write that fails says why, in the system's words.
TEST_F(FileSets, AFailedWriteGivesItsReason) {
  int pipe_fd[2];
  ASSERT_EQ(::pipe(pipe_fd), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Files of at most 100 bytes: the journal is written, the temporary is not.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &small);
    mdl::FileSet s;
    s.add(at("A.mvd"), std::string(200, 'x'));
    std::string why;
    const bool ok = s.commit(&why);
    const std::string said = (ok ? "written" : why);
    (void)!::write(pipe_fd[1], said.data(), said.size());
    _exit(0);
  }
  ::close(pipe_fd[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = ::read(pipe_fd[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
  ::close(pipe_fd[0]);
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(said, at("A.mvd") + " cannot be written (File too large)");
  EXPECT_TRUE(snapshot(dir()).empty());

  mdl::FileSet nowhere;
  nowhere.add(at("no/such/folder/A.mvd"), "x");
  std::string why;
  EXPECT_FALSE(nowhere.commit(&why));
  EXPECT_EQ(why, at("no/such/folder/A.mvd") + " cannot be written (No such file or directory)");
}

// A journal is in place whole or not at all: written under a temporary
// name and renamed into place once complete. Cut off at the rename that puts
// the first in place (before any temporary of the set is made), no journal
// is there, and the next settle drops its temporary (all old); cut off at the
// rename that marks a set as being
// undone (a rename of the set failed), the journal in place is still the
// first, whole, and the set is finished (all new). Before, the journal was
// written in place, and a settle in between took a half-written one.
TEST_F(FileSets, AJournalIsInPlaceWholeOrNotAtAll) {
  const struct {
    std::string what;
    bool undoing;
    int failed;  // the rename of the set that failed
    std::map<std::string, std::string> settled;
    std::string says;
  } cases[] = {
      {"cut off as its journal goes in place", false, 0, kOld, "was cut off before any file was replaced"},
      {"rename 2 failed, cut off as the undo is marked", true, 1, kNew, "finished, 2 of its 3 files put in place now"},
      {"rename 3 failed, cut off as the undo is marked", true, 2, kNew, "finished, 1 of its 3 files put in place now"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restore(kOld);
    ASSERT_EQ(fcctest::run_cut_off_at_journal(c.undoing, c.failed, [&] { commit_new(); }), fcctest::kCutOff);
    // Only a journal's temporary, never a journal half written, when none was in place yet.
    int journals = 0, temporaries = 0;
    for (const auto& [name, text] : snapshot(dir())) {
      if (name.rfind("fcc-journal.", 0) != 0) continue;
      (name.size() == 18 ? journals : temporaries) += 1;
      if (name.size() == 18) EXPECT_NE(text.find("\nend\n"), std::string::npos) << text;
    }
    EXPECT_EQ(journals, c.undoing ? 1 : 0);
    EXPECT_EQ(temporaries, 1);
    std::vector<std::string> said;
    std::string why;
    ASSERT_TRUE(settle(&said, &why)) << why;
    EXPECT_EQ(snapshot(dir()), c.settled);
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
  }
}

// A file a set replaces keeps its mode (a model file kept at 0600 stays so);
// a new one takes the mode the umask gives. Before, every file came out 0644.
TEST_F(FileSets, AReplacedFileKeepsItsModeAndANewOneTakesTheUmasks) {
  const struct {
    mode_t umask, kept;
    mode_t made;  // of the new file
  } cases[] = {{022, 0600, 0644}, {077, 0640, 0600}, {002, 0664, 0664}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.umask));
    restore(kOld);
    ::chmod(at("A.mvd").c_str(), c.kept);
    const mode_t before = ::umask(c.umask);
    mdl::FileSet s;
    s.add(at("A.mvd"), "new A\n");
    s.add(at("N.mvd"), "new N\n");
    std::string why;
    const bool ok = s.commit(&why);
    ::umask(before);
    ASSERT_TRUE(ok) << why;
    struct stat st {};
    ASSERT_EQ(::stat(at("A.mvd").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.kept);
    ASSERT_EQ(::stat(at("N.mvd").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.made);
  }
}

// A sync that fails is a set that failed, with the files as they were: the
// folder's before the first rename (a journal would not survive a crash)
// and after the last (the renames would not), and the journals'. The last,
// once the files are in place and their journal gone, fails the set too,
// saying that the files may not be on the disk. Before, a failed sync of a
// folder went unnoticed and the set was said to be written; later, the last
// one still was.
TEST_F(FileSets, AFailedSyncFailsTheSet) {
  const struct {
    std::string what;
    fcctest::SyncOf of;
    int n;
    std::string says;
    std::map<std::string, std::string> left;
  } cases[] = {
      {"the folder, once the set's first journal is in place", fcctest::SyncOf::Folder, 1,
       "cannot be written (Input/output error)", kOld},
      {"the folder, once the journal of its renames is in place", fcctest::SyncOf::Folder, 2,
       "cannot be written (Input/output error)", kOld},
      {"the folder, after the renames", fcctest::SyncOf::Folder, 3, "cannot be synced (Input/output error)", kOld},
      {"the folder, once the journal is gone", fcctest::SyncOf::Folder, 4,
       "the files were put in place, but the folder " + dir().string() + " cannot be synced once its journal was "
       "removed (Input/output error): after a system crash the journal may be back, and the next run or build that "
       "starts in the folder then removes it", kNew},
      {"the first journal", fcctest::SyncOf::Journal, 1, "cannot be written (Input/output error)", kOld},
      {"the journal of its renames", fcctest::SyncOf::Journal, 2, "cannot be written (Input/output error)", kOld},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restore(kOld);
    mdl::FileSet s;
    s.add(at("A.mvd"), "new A\n");
    s.add(at("B.mvd"), "new B\n");
    s.add(at("C.rpt"), "new C\n");
    std::string why;
    bool ok = false;
    {
      const fcctest::FailingSync failing(c.of, c.n);
      ok = s.commit(&why);
      EXPECT_GE(failing.seen(), c.n);
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_EQ(snapshot(dir()), c.left);
    EXPECT_EQ(mdl::set_partly_written(), c.left == kNew);
    // The last sync's failure leaves the renames on the disk: the set is whole.
    EXPECT_EQ(mdl::set_placed(), c.left == kNew ? mdl::Placed::OnDisk : mdl::Placed::No);
  }
}

// Each operation of a set failing in turn (a set of three, a file put in
// place whole, and a set of three without hard links): from the last
// rename on, the files are in place, and the failure says so first and
// what is left; on the disk (set_placed OnDisk) once their renames were
// synced, only a clearing up failing (a second name's or the journal's
// removal, the last sync), but for the one file, or the set without second
// names to put back, whose sync after the renames fails (Unsynced: the set
// keeps its journal of the renames, and the next start finishes it). Any
// earlier failure leaves nothing in place (No). A second name that cannot
// be removed does not stop the others' removal; several left, the first is
// named and the rest counted. Before, the runner said of a whole new set
// that it "cannot be written"; later, the set without second names was
// said as one that could not be put back, the clearing up stopped at the
// first second name it could not remove, and the line named that one alone.
TEST_F(FileSets, AFailureOnceTheFilesAreInPlaceSaysSo) {
  const struct {
    bool one, links;
  } writers[] = {{false, true}, {true, true}, {false, false}};
  for (const auto& w : writers) {
    const bool one = w.one;
    std::optional<fcctest::NoHardLinks> no_links;
    if (!w.links) no_links.emplace();
    // Each write as a program's, its folder's lock given up at its end.
    const auto write = [&](std::string* why) {
      const mdl::FolderAccess program(keep_line);
      if (one) return mdl::write_whole(at("A.mvd"), "new A\n", why);
      mdl::FileSet s;
      s.add(at("A.mvd"), "new A\n");
      s.add(at("B.mvd"), "new B\n");
      s.add(at("C.rpt"), "new C\n");
      return s.commit(why);
    };
    restore(kOld);
    std::vector<std::string> ops;
    {
      const fcctest::FolderOperations count(dir().string(), fcctest::AtOperation::Count, 0);
      std::string why;
      ASSERT_TRUE(write(&why)) << why;
      ops = count.seen();
    }
    const std::size_t last = fcctest::last_set_rename(ops);
    ASSERT_GT(last, 0u);
    const std::string placed = one ? at("A.mvd") + " was put in place, but " : "the files were put in place, but ";
    const auto second_name = [&](std::size_t k) {
      return ops[k].rfind("unlink ", 0) == 0 && ops[k].find(".fcc-old.") != std::string::npos;
    };
    const auto second_names_left = [&] {
      std::size_t n = 0;
      for (const auto& [name, text] : snapshot(dir())) n += name.find(".fcc-old.") != std::string::npos;
      return n;
    };
    for (std::size_t k = 0; k < ops.size(); ++k) {
      SCOPED_TRACE((one ? "one file, " : w.links ? "three files, " : "three files without hard links, ") + ops[k] +
                   " fails");
      restore(kOld);
      std::string why;
      bool ok = true;
      {
        const fcctest::FolderOperations failing(dir().string(), fcctest::AtOperation::Fail, static_cast<int>(k + 1));
        ok = write(&why);
      }
      std::string rest;
      const mdl::Placed how = mdl::set_placed(&rest);
      if (k <= last || ok) {
        EXPECT_EQ(how, mdl::Placed::No) << why;
        EXPECT_EQ(why.find("put in place, but"), std::string::npos) << why;
        continue;
      }
      const bool sync_after_rename = k == last + 1 && ops[k] == "fsync .";
      if (!one && w.links && sync_after_rename) {  // undone: the renames may not be on the disk
        EXPECT_EQ(how, mdl::Placed::No) << why;
        continue;
      }
      EXPECT_EQ(why, placed + rest);
      EXPECT_EQ(fcctest::read_file(dir() / "A.mvd"), "new A\n");
      if (sync_after_rename) {
        EXPECT_EQ(how, mdl::Placed::Unsynced);
        EXPECT_EQ(rest, "the folder " + dir().string() + " cannot be synced (Input/output error): " +
                            (one ? "it may not be on the disk"
                                 : "they may not be on the disk; the next run or build that starts in the folder "
                                   "finishes the set"));
        if (one) continue;
        std::vector<std::string> said;
        ASSERT_TRUE(settle(&said, &why)) << why;
        EXPECT_EQ(snapshot(dir()), kNew);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("stopped after its last rename"), std::string::npos) << said[0];
        continue;
      }
      EXPECT_EQ(how, mdl::Placed::OnDisk) << why;
      EXPECT_NE(rest.find("the next run or build that starts in the folder"), std::string::npos) << rest;
      if (second_name(k)) {  // the other one removed
        EXPECT_TRUE(rest.ends_with(" removes it with the journal")) << rest;
        EXPECT_EQ(second_names_left(), 1u);
      }
    }
    if (one || !w.links) continue;
    // Both second names' removals failing: both left, the first named and the other counted.
    std::vector<int> olds;
    for (std::size_t k = 0; k < ops.size(); ++k)
      if (second_name(k)) olds.push_back(static_cast<int>(k + 1));
    ASSERT_EQ(olds.size(), 2u);
    restore(kOld);
    std::string why;
    {
      const fcctest::FolderOperations failing(dir().string(), olds, 0);
      EXPECT_FALSE(write(&why));
    }
    // (The second name's six characters are drawn anew each write.)
    const std::string named = placed + at("A.mvd.fcc-old."),
                      counted = " cannot be removed (Input/output error): the next run or build that starts in the "
                                "folder removes it and 1 more second name, with the journal";
    EXPECT_EQ(why.rfind(named, 0), 0u) << why;
    EXPECT_TRUE(why.ends_with(counted)) << why;
    EXPECT_EQ(why.size(), named.size() + 6 + counted.size()) << why;
    EXPECT_EQ(second_names_left(), 2u);
    std::vector<std::string> said;
    ASSERT_TRUE(settle(&said, &why)) << why;
    EXPECT_EQ(snapshot(dir()), kNew);
  }
}

// A file this program read and another program replaced since is not
// written over (what that one wrote would be lost without a word): the set
// is refused and nothing is written. A file read and unchanged, or removed
// since, is written.
// Before, the second of two saves wrote over the first.
TEST_F(FileSets, AFileReplacedSinceItWasReadIsNotWrittenOver) {
  mdl::VariableData v;
  v.list3 = {0};
  const struct {
    std::string what;
    bool replace, remove;
    std::string says;  // empty: written
  } cases[] = {
      {"unchanged", false, false, ""},
      {"replaced by another program", true, false, "has changed since this run read it"},
      {"removed by another program (nothing of it is lost)", false, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restore(kOld);
    eqhost::forget_texts_read();
    std::string why;
    v.title[0] = "first";
    ASSERT_TRUE(mdl::write(model_dir(), "R", mdl::Kind::MVD, v, &why)) << why;
    ASSERT_TRUE(mdl::read_variables(model_dir(), "R", &why)) << why;
    const auto other = [&] {
      mdl::VariableData w = v;
      w.title[0] = "another program's";
      std::string ignored;
      if (c.replace) mdl::write(model_dir(), "R", mdl::Kind::MVD, w, &ignored);
      if (c.remove) ::unlink(at("R.mvd").c_str());
    };
    const pid_t pid = ::fork();
    if (pid == 0) {
      other();
      _exit(0);
    }
    ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
    const auto before = snapshot(dir());
    v.title[0] = "second";
    const bool ok = mdl::write(model_dir(), "R", mdl::Kind::MVD, v, &why);
    if (c.says.empty()) {
      EXPECT_TRUE(ok) << why;
      EXPECT_NE(fcctest::read_file(dir() / "R.mvd").find("\"second\""), std::string::npos);
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(why.find(at("R.mvd") + " " + c.says), std::string::npos) << why;
    EXPECT_EQ(snapshot(dir()), before);
  }
}

// Where the undo of a failed set cannot put every earlier file back (a file
// system without hard links keeps no second name; a rename back that
// fails), the failure names each file that holds the new data (a reason
// they all share said once, then the files) and says that
// the next start settles the set. Without second names nothing is undone
// nor marked: the next start finishes the set, every new file being at
// hand. A set marked undo whose renames back failed is undone by the next
// start. Before, those files were left new without a word, and the runner
// said "nothing is written"; later, the next start undid what it could and
// left the set torn for good; later still, the reason came once per file
// (27 times in one line for a closed unit's save).
TEST_F(FileSets, AnUndoThatCannotPutAFileBackNamesTheFilesThatHoldTheNewData) {
  const std::vector<std::string> order = {"A.mvd", "B.mvd", "C.rpt"}, new_first = {"C.rpt", "A.mvd", "B.mvd"};
  const std::string no_link = "no second name of the earlier file could be kept: Operation not permitted";
  const struct {
    std::string what;
    std::vector<std::string> order;
    bool links;       // a second name of each file in place can be kept
    int failed;       // the rename of the set that fails (from 0)
    bool back_fails;  // and every rename after it: the undo's renames back
    std::string kept;  // after "not every file renamed before it could be put back" ("": nothing kept)
    std::string then;  // what the next start does, as the failure says
    std::map<std::string, std::string> settled;
    std::string says, says_end;  // the settle's line: after "A write in DIR", and its end
  } cases[] = {
      // A reason that holds for every file is said once, then the files.
      {"no hard links, rename 3 failed", order, false, 2, false,
       " (" + no_link + "): " + at("A.mvd") + " and " + at("B.mvd"), "finishes the set", kNew,
       " stopped between two renames", "): finished, 1 of its 3 files put in place now."},
      {"rename 3 failed, and the renames back", order, true, 2, true,
       " (the earlier file cannot be put back: Invalid cross-device link): " + at("A.mvd") + " and " + at("B.mvd"),
       "settles the set", kOld, " stopped while it was being undone",
       "): undone, its files are as they were before it."},
      // Files of several reasons: each reason after its files.
      {"no hard links, the new file first, rename 3 failed", new_first, false, 2, false,
       ": " + at("C.rpt") + " (new) and " + at("A.mvd") + " (" + no_link + ")", "finishes the set", kNew,
       " stopped between two renames", "): finished, 1 of its 3 files put in place now."},
      {"no hard links, rename 1 failed: nothing was replaced", order, false, 0, false, "", "", kOld, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restore(kOld);
    mdl::FileSet s;
    for (const std::string& f : c.order) s.add(at(f), "new " + f.substr(0, 1) + "\n");
    std::string why;
    bool ok = true, partly = false;
    {
      std::optional<fcctest::NoHardLinks> no_links;
      if (!c.links) no_links.emplace();
      const fcctest::FailingRename failing(c.failed, c.back_fails);
      ok = s.commit(&why);
      partly = mdl::set_partly_written();
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(mdl::set_placed(), mdl::Placed::No);
    const std::string failed = at(c.order[static_cast<std::size_t>(c.failed)]) +
                               " cannot be put in place (Invalid cross-device link)";
    EXPECT_EQ(why.rfind(failed, 0), 0u) << why;
    EXPECT_EQ(partly, !c.kept.empty());
    if (c.kept.empty()) {
      EXPECT_EQ(why, failed);
      EXPECT_EQ(snapshot(dir()), kOld);
      continue;
    }
    EXPECT_EQ(why, failed + "; not every file renamed before it could be put back" + c.kept +
                       " hold the new data, and the next run or build that starts in the folder " + c.then);
    std::vector<std::string> said;
    ASSERT_TRUE(settle(&said, &why)) << why;
    EXPECT_EQ(snapshot(dir()), c.settled);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("A write in " + model_dir() + c.says + " (journal fcc-journal.", 0), 0u) << said[0];
    EXPECT_TRUE(said[0].ends_with(c.says_end)) << said[0];
  }
}

// An undo goes on only on a mark known to be on the disk: where the
// folder's sync after the mark fails, the disk may still hold the journal
// of the renames, which would take the temporaries of files put back as
// renamed and finish only the rest. Nothing is put back then: the journal
// of the renames is in place again, the failure names the files that hold
// the new data, and the next start finishes the set. Before, the files
// were put back on a mark that might not be on the disk.
TEST_F(FileSets, AnUndoWhoseMarkIsNotOnTheDiskPutsNothingBack) {
  restore(kOld);
  std::string why;
  bool partly = false;
  {
    const fcctest::FailingRename failing(2, false);
    // The folder's syncs: the first journal's, the renames' journal's, the mark's.
    const fcctest::FailingSync mark(fcctest::SyncOf::Folder, 3);
    mdl::FileSet s;
    for (const char* f : {"A.mvd", "B.mvd", "C.rpt"}) s.add(at(f), "new " + std::string(1, f[0]) + "\n");
    EXPECT_FALSE(s.commit(&why));
    partly = mdl::set_partly_written();
    EXPECT_GE(mark.seen(), 4);
  }
  EXPECT_EQ(why, at("C.rpt") + " cannot be put in place (Invalid cross-device link); the set cannot be undone "
                 "either (the journal in " + dir().string() + " cannot be synced: Input/output error): " +
                 at("A.mvd") + " and " + at("B.mvd") + " hold the new data, and the next run or build that starts "
                 "in the folder finishes the set");
  EXPECT_TRUE(partly);
  const auto left = snapshot(dir());
  EXPECT_EQ(left.at("A.mvd"), "new A\n");
  EXPECT_EQ(left.at("B.mvd"), "new B\n");
  std::string journal;
  for (const auto& [name, text] : left)
    if (name.size() == 18 && name.rfind("fcc-journal.", 0) == 0) journal = text;
  EXPECT_TRUE(journal.ends_with("\nend\n")) << journal;  // the renames', not marked undo
  std::vector<std::string> said;
  ASSERT_TRUE(settle(&said, &why)) << why;
  EXPECT_EQ(snapshot(dir()), kNew);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_TRUE(said[0].ends_with("): finished, 1 of its 3 files put in place now.")) << said[0];
}

// A settle that cannot finish (or undo) a set keeps its journal and every
// file the set still needs, says what stopped it with the system's reason,
// and fails; every later start refuses the set, naming the journal, until
// one settles it. Here an operation of the next start fails once: its
// first act (the rename that finishes a set left by a rename that failed
// without hard links, or the first step of the undo of a set whose renames
// back failed), or the sync of the folder before it, which leaves every
// file as it was (the journal the set's writer renamed into place may not
// be on the disk). Before, the first fell to an undo that could not undo,
// dropped the journal and said the set was settled, its files part old,
// part new for good; and the settle acted on a journal not known to be on
// the disk.
TEST_F(FileSets, ASettleThatCannotFinishKeepsItsJournalUntilOneDoes) {
  const std::string unsynced = "the folder " + model_dir() + " cannot be synced (Input/output error), so the "
                               "journal may not be on the disk, and nothing was renamed or removed";
  const struct {
    std::string what;
    bool links, back_fails;
    int failing;          // the settle's operation that fails
    std::string stopped;  // the settle's failure, after "journal PATH cannot be "
    std::map<std::string, std::string> settled;
  } cases[] = {
      {"no hard links, rename 3 failed", false, false, 2, "finished: " + at("A.mvd") +
       " cannot be put in place (Input/output error)", kNew},
      {"rename 3 failed, and the renames back", true, true, 2, "undone: ", kOld},
      {"no hard links, rename 3 failed, the sync before the settle's first act", false, false, 1,
       "finished: " + unsynced, kNew},
      {"rename 3 failed, and the renames back, the sync before the settle's first act", true, true, 1,
       "undone: " + unsynced, kOld},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restore(kOld);
    {
      std::optional<fcctest::NoHardLinks> no_links;
      if (!c.links) no_links.emplace();
      const fcctest::FailingRename failing(2, c.back_fails);
      commit_new();
    }
    ASSERT_TRUE(mdl::set_partly_written());
    const auto left = snapshot(dir());
    std::string journal;
    for (const auto& [name, text] : left)
      if (name.size() == 18 && name.rfind("fcc-journal.", 0) == 0) journal = at(name);
    ASSERT_FALSE(journal.empty());
    std::vector<std::string> said;
    std::string why;
    bool ok = true;
    {
      std::optional<fcctest::NoHardLinks> no_links;
      if (!c.links) no_links.emplace();
      const fcctest::FolderOperations failing(dir().string(), fcctest::AtOperation::Fail, c.failing);
      ok = settle(&said, &why);
      EXPECT_TRUE(failing.failed());
      EXPECT_EQ(failing.seen().empty() ? "" : failing.seen()[0], "fsync .");
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(said.empty()) << said[0];
    EXPECT_EQ(why.rfind("the interrupted write of journal " + journal + " cannot be " + c.stopped, 0), 0u) << why;
    EXPECT_NE(why.find("Input/output error"), std::string::npos) << why;
    EXPECT_TRUE(why.ends_with("; the journal is kept, and the next run that settles the folder " +
                              std::string(c.links ? "undoes the set" : "finishes the set")))
        << why;
    // Stopped at its first step, a set being finished is as it was; stopped
    // before it, any set; the journal stays in any case.
    if (!c.links || c.failing == 1) {
      EXPECT_EQ(snapshot(dir()), left);
    }
    EXPECT_TRUE(fs::exists(journal));
    // A reader that cannot settle it refuses the set, naming the journal.
    {
      const fcctest::FailingFlock no_locks(ENOLCK);
      const mdl::FolderAccess program(keep_line, true);
      EXPECT_FALSE(mdl::settle_for_use(model_dir(), {}, "", &why));
      EXPECT_EQ(why.rfind(journal + " is the journal of a write that was cut off there", 0), 0u) << why;
    }
    // The next start settles it.
    said.clear();
    ASSERT_TRUE(settle(&said, &why)) << why;
    EXPECT_EQ(snapshot(dir()), c.settled);
    ASSERT_EQ(said.size(), 1u);
  }
}

// Another user's journal in a folder shared by users (a sticky folder,
// where this user may not remove that user's files; a test run as root
// makes the files another user's and refuses their removal and renames) is
// said as that user's, by name where the system has one, else by uid: a
// run of its owner, or of a user who may remove its files, settles it, not
// "the next run that settles the folder", which no run of this user is. A
// program that only reads reads on where the set it records is whole (being
// prepared, or at its renames with none made: all old; finished: all new;
// being undone with every file renamed put back: all old), saying so once;
// a torn set it never reads; any other program stops. The owner's run then
// settles it. The rows: each step of a settle that another user's file can
// refuse, in the states a cut-off write (or a settle of the owner's) leaves
// there. Before, every run of this user stopped (exit 2), promising a settle
// none of them would make; beside the journal's next stage under its
// temporary, still did, naming no owner; an undo stopped by a refusal was
// said as that user's only when the last file it tried was the one refused;
// and a reader stopped at a set being undone whose files were all put back,
// or at renames none of which was made.
TEST_F(FileSets, AnotherUsersJournalIsNamedAsTheirs) {
  const std::string journal = "fcc-journal.Ab12Cd", next_stage = journal + ".fcc-new.Xy34Zw";
  const std::string& named = kRenamesOfTwo;
  const std::map<std::string, std::string> seconds = {{"A.mvd.fcc-old.Ab12Cd", "old A\n"},
                                                      {"B.mvd.fcc-old.Ab12Cd", "old B\n"}};
  const auto with = [](std::map<std::string, std::string> m, const std::map<std::string, std::string>& more) {
    m.insert(more.begin(), more.end());
    return m;
  };
  const std::map<std::string, std::string> new_temps = {{"A.mvd.fcc-new.Ab12Cd", "new A\n"},
                                                        {"B.mvd.fcc-new.Ab12Cd", "new B\n"}};
  // A set of files that were not there before: no second names.
  const std::string fresh = "FCCJOURNAL 2\nput \"A.mvd\" \"A.mvd.fcc-new.Ab12Cd\" \"\" 0\n"
                            "put \"B.mvd\" \"B.mvd.fcc-new.Ab12Cd\" \"\" 0\nend\n";
  const std::map<std::string, std::string> all_new = {{"A.mvd", "new A\n"}, {"B.mvd", "new B\n"}};
  // The journal of a file written alone (no second name: its one rename is whole).
  const std::string alone = "FCCJOURNAL 2\nput \"A.mvd\" \"A.mvd.fcc-new.Ab12Cd\" \"\" 1\nend\nprepare\n";
  const std::string undo = named + "undo\n";
  const std::string refused = " cannot be removed (Operation not permitted)";
  const std::string not_back = " (the earlier file cannot be put back: Operation not permitted)";
  const std::string as_before = "its files are as they were before it";
  const struct {
    std::string what;
    std::string text;                         // the journal
    std::map<std::string, std::string> files;  // the rest of the folder
    std::string done, stopped;                 // the settle's failure: "cannot be DONE: STOPPED"
    std::string whole;                         // what a reader is told of the set ("": torn, not read)
    std::map<std::string, std::string> settled;  // once its owner's run settled it
    // Names that are another name of a file of the folder (a second name of
    // a file never replaced is the file itself), and whether the journal is
    // only under its temporary (next_stage), none in place.
    std::map<std::string, std::string> links = {};
    bool lone = false;
  } cases[] = {
      {"a set being prepared (all old)", named + "prepare\n", with(with(kOld, new_temps), seconds), "dropped",
       at("A.mvd.fcc-new.Ab12Cd") + " cannot be removed (Operation not permitted)", "no file it names was replaced",
       kOld},
      {"a finished set (all new)", named, with({{"A.mvd", "new A\n"}, {"B.mvd", "new B\n"}}, seconds), "finished",
       "its files are in place, but " + at("A.mvd.fcc-old.Ab12Cd") + " cannot be removed (Operation not permitted)",
       "its files are all in place, new", {{"A.mvd", "new A\n"}, {"B.mvd", "new B\n"}}},
      {"a torn set", named, with({{"A.mvd", "new A\n"}, {"B.mvd", "old B\n"}, {"B.mvd.fcc-new.Ab12Cd", "new B\n"}},
                                 seconds),
       "finished", at("B.mvd") + " cannot be put in place (Operation not permitted), and the temporaries of the rest "
       "are kept", "", {{"A.mvd", "new A\n"}, {"B.mvd", "new B\n"}}},
      // Cut off while the journal's next stage was written under its
      // temporary: the journal in place decides, and the temporary is that
      // user's as the journal is.
      {"a set being prepared, its journal of the renames being written (all old)", named + "prepare\n",
       with(with(with(kOld, new_temps), seconds), {{next_stage, named}}), "dropped",
       at("A.mvd.fcc-new.Ab12Cd") + " cannot be removed (Operation not permitted)", "no file it names was replaced",
       kOld},
      {"a torn set, its undo's mark being written", named,
       with({{"A.mvd", "new A\n"}, {"B.mvd", "old B\n"}, {"B.mvd.fcc-new.Ab12Cd", "new B\n"}, {next_stage, named + "un"}},
            seconds),
       "finished", at("B.mvd") + " cannot be put in place (Operation not permitted), and the temporaries of the rest "
       "are kept", "", {{"A.mvd", "new A\n"}, {"B.mvd", "new B\n"}}},
      {"a finished set, its undo's mark being written (all new)", named,
       with({{"A.mvd", "new A\n"}, {"B.mvd", "new B\n"}, {next_stage, named + "undo\n"}}, seconds), "finished",
       "its files are in place, but " + at("A.mvd.fcc-old.Ab12Cd") + " cannot be removed (Operation not permitted)",
       "its files are all in place, new", {{"A.mvd", "new A\n"}, {"B.mvd", "new B\n"}}},
      // New files, their renames done and the undo's mark being written (a
      // first write whose renames' sync failed): with no second name to
      // remove, the mark's temporary is the first thing the settle may not
      // remove, and is said as that user's as the journal is.
      {"new files, the undo's mark being written (all new)", fresh, with(all_new, {{next_stage, fresh + "undo\n"}}),
       "finished", "its files are in place, but " + at(next_stage) + " cannot be removed (Operation not permitted)",
       "its files are all in place, new", all_new},
      // A set being prepared, dropped in part (a settle of the owner's, or
      // the write's own clearing up, cut off): what is left of it is
      // refused, and the set is as it was.
      {"a set being prepared, its temporaries gone (all old)", named + "prepare\n", with(kOld, seconds), "dropped",
       at("A.mvd.fcc-old.Ab12Cd") + refused, "no file it names was replaced", kOld},
      {"a set being prepared, only its journal left (all old)", named + "prepare\n", kOld, "dropped",
       "the journal" + refused, "no file it names was replaced", kOld},
      {"a set being prepared, only its journal and the journal of its renames being written (all old)",
       named + "prepare\n", with(kOld, {{next_stage, named}}), "dropped", at(next_stage) + refused,
       "no file it names was replaced", kOld},
      // Cut off while its first journal was written: only that journal's
      // temporary is there, and nothing else had begun.
      {"the journal of a set being prepared under its temporary (all old)",
       "FCCJOURNAL 2\nput \"A.mvd\" \"A.mvd.fcc-new.Ab12Cd\" \"A.mvd.fcc-old.Ab12Cd\" 1\n", kOld, "dropped",
       "the journal" + refused, "no file it names was replaced", kOld, {}, true},
      // A file written alone: its temporary there, it was not renamed; gone,
      // it was renamed whole (or never written).
      {"a file written alone, before its rename (old)", alone, with(kOld, {{"A.mvd.fcc-new.Ab12Cd", "new A\n"}}),
       "dropped", at("A.mvd.fcc-new.Ab12Cd") + refused, "no file it names was replaced", kOld},
      {"a file written alone, its temporary gone (whole, old or new)", alone, {{"A.mvd", "new A\n"}, {"B.mvd", "old B\n"}},
       "dropped", "the journal" + refused, "its one file, A.mvd, is whole, the earlier one or the new one",
       {{"A.mvd", "new A\n"}, {"B.mvd", "old B\n"}}},
      // At its renames: the renames go in order, so the first file's
      // temporary still there means none was made.
      {"a set at its renames, none made (all old)", named, with(with(kOld, new_temps), seconds), "finished",
       at("A.mvd") + " cannot be put in place (Operation not permitted), and the temporaries of the rest are kept",
       "no file it names was replaced", all_new},
      {"a finished set, only its journal left (all new)", named, all_new, "finished",
       "its files are in place, but the journal" + refused, "its files are all in place, new", all_new},
      // Being undone: torn while a file renamed in holds the new data; as
      // it was once every file renamed in is put back, whatever is left of
      // the set's temporaries, second names and journals.
      {"a set being undone, nothing put back", undo,
       {{"A.mvd", "new A\n"}, {"A.mvd.fcc-old.Ab12Cd", "old A\n"}, {"B.mvd", "old B\n"},
        {"B.mvd.fcc-new.Ab12Cd", "new B\n"}},
       "undone", at("A.mvd") + not_back + " and " + at("B.mvd.fcc-new.Ab12Cd") + " (it cannot be removed: Operation not "
       "permitted)", "", kOld, {{"B.mvd.fcc-old.Ab12Cd", "B.mvd"}}},
      {"a set being undone, its last file put back, its first not", undo,
       {{"A.mvd", "new A\n"}, {"A.mvd.fcc-old.Ab12Cd", "old A\n"}, {"B.mvd", "old B\n"}}, "undone",
       at("A.mvd") + not_back, "", kOld},
      {"new files being undone, none removed", fresh + "undo\n", {{"A.mvd", "new A\n"}, {"B.mvd.fcc-new.Ab12Cd", "new B\n"}},
       "undone", at("A.mvd") + " (it cannot be removed: Operation not permitted) and " + at("B.mvd.fcc-new.Ab12Cd") +
       " (it cannot be removed: Operation not permitted)", "", {}},
      {"a set being undone, the file renamed put back, the other's temporary left (all old)", undo,
       with(kOld, {{"B.mvd.fcc-new.Ab12Cd", "new B\n"}}), "undone",
       at("B.mvd.fcc-new.Ab12Cd") + " (it cannot be removed: Operation not permitted)", as_before, kOld,
       {{"B.mvd.fcc-old.Ab12Cd", "B.mvd"}}},
      {"a set being undone, its files put back, a second name left (all old)", undo, kOld, "undone",
       at("B.mvd.fcc-old.Ab12Cd") + refused, as_before, kOld, {{"B.mvd.fcc-old.Ab12Cd", "B.mvd"}}},
      {"a set being undone, only its journal left (all old)", undo, kOld, "undone",
       "its files are as they were, but the journal" + refused, as_before, kOld},
      {"a set being undone, only its journal and the journal of its renames being put back left (all old)", undo,
       with(kOld, {{next_stage, named}}), "undone", "its files are as they were, but " + at(next_stage) + refused,
       as_before, kOld},
  };
  // The owners: a user the system names, and a uid it names none for.
  std::vector<std::pair<uid_t, std::string>> owners;
  for (uid_t u = 1; u < 100 && owners.empty(); ++u)
    if (const passwd* pw = ::getpwuid(u); pw != nullptr && u != ::geteuid()) owners.emplace_back(u, "user " + std::string(pw->pw_name));
  for (uid_t u = 43210; owners.size() < 2; ++u)
    if (::getpwuid(u) == nullptr) owners.emplace_back(u, "the user of uid " + std::to_string(u));
  for (const auto& [uid, owner] : owners)
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what + ", of " + owner);
      restore(c.files);
      for (const auto& [name, of] : c.links) fs::create_hard_link(dir() / of, dir() / name);
      const std::string taken = at(c.lone ? next_stage : journal);
      write_file(c.lone ? next_stage : journal, c.text);
      for (const auto& e : fs::directory_iterator(dir())) ASSERT_EQ(::lchown(e.path().c_str(), uid, uid), 0);
      const auto before = snapshot(dir());
      const std::string refusal = "the interrupted write of journal " + taken + " cannot be " + c.done + ": " +
                                  c.stopped + "; the journal belongs to " + owner + ", and this user may not remove "
                                  "the files it names: a run of " + owner + ", or of a user who may remove them, "
                                  "settles it";
      std::string why;
      {
        const fcctest::ForeignFilesKept sticky;
        // A program that writes stops, whatever the set.
        std::vector<std::string> said;
        EXPECT_FALSE(take_folder(model_dir(), &said, &why, {"A.mvd", "B.mvd"}));
        EXPECT_EQ(why, refusal);
        EXPECT_TRUE(said.empty()) << said[0];
        EXPECT_EQ(snapshot(dir()), before);
        // One that only reads reads on past a whole set, said once.
        g_said.clear();
        bool read = false;
        {
          const mdl::FolderAccess program(keep_line, true);
          read = mdl::settle_for_use(model_dir(), {"A.mvd", "B.mvd"}, "of the set", &why);
          // Looked at again (a second folder access of the program), said no more.
          EXPECT_EQ(mdl::settle_for_use(model_dir(), {"A.mvd", "B.mvd"}, "of the set", &why), read);
        }
        EXPECT_GT(sticky.seen(), 0);
        EXPECT_EQ(snapshot(dir()), before);
        if (c.whole.empty()) {
          EXPECT_FALSE(read);
          EXPECT_EQ(why, refusal);
          EXPECT_TRUE(g_said.empty()) << g_said[0];
        } else {
          EXPECT_TRUE(read) << why;
          EXPECT_EQ(g_said, std::vector<std::string>{"Note: journal " + taken + ", of a write of " + owner +
                                                     " cut off in this folder, cannot be " + c.done + " by this "
                                                     "user, for " + c.stopped + "; " + c.whole + ", so the folder is "
                                                     "read as it is; a run of " + owner + ", or of a user who may "
                                                     "remove the files it names, settles it."});
        }
      }
      // Its owner's run (one that may remove the files) settles it.
      std::vector<std::string> said;
      EXPECT_TRUE(settle(&said, &why)) << why;
      EXPECT_EQ(snapshot(dir()), c.settled);
    }
}

// A sync of the folder that fails in a settle of another user's journal
// stops it as the settle's own failure, whatever its error (EACCES or
// EPERM too, as the folder's open for its sync may give): a sync removes
// or renames no file of that user's. So the owner is not named, and a
// reader does not read on.
TEST_F(FileSets, AnotherUsersJournalStoppedByASyncIsNotSaidAsTheirs) {
  const std::string journal = "fcc-journal.Ab12Cd";
  const std::string& named = kRenamesOfTwo;
  const std::string unsynced = "the folder " + model_dir() + " cannot be synced (";
  const std::string before_acting = "), so the journal may not be on the disk, and nothing was renamed or removed";
  const struct {
    std::string what, text;
    std::map<std::string, std::string> files;
    int sync;                     // the settle's folder sync that fails
    std::string done, after, then;  // "cannot be DONE: the folder ... (REASON" AFTER "; ... folder THEN"
  } cases[] = {
      {"a torn set, the sync before its renames", named,
       {{"A.mvd", "new A\n"}, {"B.mvd", "old B\n"}, {"B.mvd.fcc-new.Ab12Cd", "new B\n"}}, 1, "finished",
       before_acting, "finishes the set"},
      {"a finished set, the sync after its renames", named, {{"A.mvd", "new A\n"}, {"B.mvd", "new B\n"}}, 2,
       "finished", ")", "finishes the set"},
      {"a set being undone, the sync before it acts", named + "undo\n",
       {{"A.mvd", "new A\n"}, {"A.mvd.fcc-old.Ab12Cd", "old A\n"}, {"B.mvd", "old B\n"}}, 1, "undone", before_acting,
       "undoes the set"},
      {"a set being undone, its files put back, the sync after them", named + "undo\n", kOld, 2, "undone", ")",
       "undoes the set"},
  };
  for (const int err : {EACCES, EPERM})
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what + ", " + std::strerror(err));
      restore(c.files);
      write_file(journal, c.text);
      for (const auto& e : fs::directory_iterator(dir())) ASSERT_EQ(::lchown(e.path().c_str(), 43210, 43210), 0);
      const std::string failure = "the interrupted write of journal " + at(journal) + " cannot be " + c.done + ": " +
                                  unsynced + std::strerror(err) + c.after + "; the journal is kept, and the next "
                                  "run that settles the folder " + c.then;
      const fcctest::ForeignFilesKept sticky;
      for (const bool reads_only : {false, true}) {
        const fcctest::FailingSync failing(fcctest::SyncOf::Folder, c.sync, err);
        std::string why;
        g_said.clear();
        bool ok = true;
        {
          const mdl::FolderAccess program(keep_line, reads_only);
          ok = mdl::settle_for_use(model_dir(), {"A.mvd", "B.mvd"}, "of the set", &why);
        }
        EXPECT_EQ(failing.seen(), c.sync);
        EXPECT_FALSE(ok) << (reads_only ? "a reader" : "a writer");
        EXPECT_EQ(why, failure);
        EXPECT_TRUE(g_said.empty()) << g_said[0];
      }
    }
}

// An undo of another user's set stopped by two failures, one a refusal of
// that user's file and one a fault (EIO), is that user's whichever came
// first: no run of this user can undo the set. Before, it was said as the
// owner's only when the refusal came last.
TEST_F(FileSets, AnotherUsersUndoStoppedByARefusalAndAFaultIsTheirs) {
  const std::string journal = "fcc-journal.Ab12Cd";
  const std::string undo = kRenamesOfTwo + "undo\n";
  const std::string back = at("A.mvd") + " (the earlier file cannot be put back: ";
  const std::string temp = at("B.mvd.fcc-new.Ab12Cd") + " (it cannot be removed: ";
  const struct {
    std::string what;
    int failing;  // the settle's operation that fails with EIO
    std::string op, stopped;
  } cases[] = {
      {"the fault first", 4, "rename A.mvd.fcc-old.Ab12Cd A.mvd",
       back + "Input/output error) and " + temp + "Operation not permitted)"},
      {"the refusal first", 5, "unlink B.mvd.fcc-new.Ab12Cd",
       back + "Operation not permitted) and " + temp + "Input/output error)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restore({{"A.mvd", "new A\n"}, {"A.mvd.fcc-old.Ab12Cd", "old A\n"}, {"B.mvd", "old B\n"},
             {"B.mvd.fcc-new.Ab12Cd", "new B\n"}, {journal, undo}});
    for (const auto& e : fs::directory_iterator(dir())) ASSERT_EQ(::lchown(e.path().c_str(), 43210, 43210), 0);
    const fcctest::ForeignFilesKept sticky;
    const fcctest::FolderOperations failing(dir().string(), fcctest::AtOperation::Fail, c.failing);
    std::string why;
    EXPECT_FALSE(settle(nullptr, &why));
    ASSERT_TRUE(failing.failed());
    EXPECT_EQ(failing.seen()[c.failing - 1], c.op);
    EXPECT_EQ(why, "the interrupted write of journal " + at(journal) + " cannot be undone: " + c.stopped +
                       "; the journal belongs to the user of uid 43210, and this user may not remove the files it "
                       "names: a run of the user of uid 43210, or of a user who may remove them, settles it");
  }
}

// A folder that cannot be listed is no folder without journals: each of
// the settle's listings (for what a cut-off write left, for the journals
// to take, for the strays, and the look once settled) failing stops it with
// the system's reason; what was done before stands, and was said. Before,
// a listing that failed read as an empty folder, and a torn set was read.
TEST_F(FileSets, AFolderThatCannotBeListedIsNotTakenForAnEmptyOne) {
  const std::string torn = "FCCJOURNAL 2\nput \"A.mvd\" \"A.mvd.fcc-new.Ab12Cd\" \"\" 1\nend\n";
  const struct {
    int listing;
    bool settled;  // the journal was taken before the listing failed
  } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("listing " + std::to_string(c.listing) + " fails");
    restore(kOld);
    write_file("A.mvd.fcc-new.Ab12Cd", "new A\n");
    write_file("fcc-journal.Ab12Cd", torn);
    write_file("B.mvd.fcc-old.Xy34Zw", "a stray");
    const auto before = snapshot(dir());
    std::vector<std::string> said;
    std::string why;
    bool ok = true;
    {
      const fcctest::FailingListing failing(c.listing);
      ok = take_folder(model_dir(), &said, &why, {"A.mvd", "B.mvd"});
      EXPECT_EQ(failing.seen(), 1);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(why.rfind("the folder " + model_dir() + " cannot be listed (Input/output error)", 0), 0u) << why;
    if (!c.settled) {
      EXPECT_TRUE(said.empty()) << said[0];
      EXPECT_EQ(snapshot(dir()), before);
      continue;
    }
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said[0].find("): finished, 1 of its 1 file put in place now."), std::string::npos) << said[0];
    EXPECT_EQ(fcctest::read_file(dir() / "A.mvd"), "new A\n");
    EXPECT_FALSE(fs::exists(dir() / "fcc-journal.Ab12Cd"));
  }
}

// Whoever takes the folder's lock again looks again: a reader whose try
// for the exclusive lock fails (another program took the folder then), or
// whose return to the shared lock after it settled must wait (another took
// it in between), finds the journal that other program left, cut off, and
// settles it before it goes on. Before, it went on and read the torn set.
TEST_F(FileSets, AReaderThatTakesTheFolderAgainLooksAgain) {
  const std::string cut_off = "FCCJOURNAL 2\nput \"A.mvd\" \"A.mvd.fcc-new.Xy34Zw\" \"\" 1\nend\n";
  const struct {
    std::string what;
    int op, n;  // the lock that another program takes first: kind and which
    std::string found;  // what the reader finds first: a stray or a journal of its own
  } cases[] = {
      {"the try for the exclusive lock fails", LOCK_EX, 1, "stray"},
      {"the return to shared after the settle waits", LOCK_SH, 2, "journal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restore(kOld);
    if (c.found == "stray") {
      write_file("B.mvd.fcc-old.Ab12Cd", "a stray");
    } else {
      write_file("B.mvd.fcc-new.Ab12Cd", "new B\n");
      write_file("fcc-journal.Ab12Cd", "FCCJOURNAL 2\nput \"B.mvd\" \"B.mvd.fcc-new.Ab12Cd\" \"\" 1\nend\n");
    }
    std::vector<std::string> said;
    std::string why;
    bool ok = false;
    {
      // The other program, cut off in a write of A.mvd.
      const fcctest::TakenMeanwhile other(c.op, c.n, [&] {
        write_file("A.mvd.fcc-new.Xy34Zw", "new A\n");
        write_file("fcc-journal.Xy34Zw", cut_off);
      });
      ok = take_folder(model_dir(), &said, &why, {"A.mvd", "B.mvd"});
      EXPECT_TRUE(other.came());
    }
    ASSERT_TRUE(ok) << why;
    EXPECT_FALSE(fs::exists(dir() / "fcc-journal.Xy34Zw"));
    EXPECT_EQ(fcctest::read_file(dir() / "A.mvd"), "new A\n");
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const std::string& line) {
      return line.find("(journal fcc-journal.Xy34Zw): finished, 1 of its 1 file put in place now.") != std::string::npos;
    })) << said.size() << " lines";
  }
}

// A program that held the folder shared and wrote a set there holds it
// shared again after: when it must wait for that (another program took the
// folder in between, and was cut off in a write there), its next read
// looks again and settles what that one left; when the wait is up, it says
// that it holds the folder no more, and its next read takes it again.
// Before, it read on with the folder taken as looked at, or, past the
// wait, with no lock at all and without a word.
TEST_F(FileSets, AWriterThatWaitsToHoldTheFolderAgainLooksAgain) {
  const std::string cut_off = "FCCJOURNAL 2\nput \"A.mvd\" \"A.mvd.fcc-new.Xy34Zw\" \"\" 1\nend\n";
  for (const bool wait_up : {false, true}) {
    SCOPED_TRACE(wait_up ? "the wait is up" : "had back after a wait");
    restore(kOld);
    g_said.clear();
    std::string why;
    std::optional<fcctest::FailingFlock> held_on;
    {
      const mdl::FolderAccess program(keep_line);
      ASSERT_TRUE(mdl::settle_for_use(model_dir(), {}, "", &why)) << why;
      mdl::set_lock_wait(0.3);
      {
        // The other program, cut off in a write of A.mvd, at the return to shared after the set.
        const fcctest::TakenMeanwhile other(LOCK_SH, 1, [&] {
          write_file("A.mvd.fcc-new.Xy34Zw", "another's A\n");
          write_file("fcc-journal.Xy34Zw", cut_off);
          if (wait_up) held_on.emplace(EWOULDBLOCK);
        });
        mdl::FileSet s;
        s.add(at("C.rpt"), "new C\n");
        EXPECT_TRUE(s.commit(&why)) << why;
        EXPECT_TRUE(other.came());
      }
      held_on.reset();
      mdl::set_lock_wait(600.0);
      const auto note = std::find_if(g_said.begin(), g_said.end(), [](const std::string& line) {
        return line.rfind("Note: the shared lock of folder ", 0) == 0;
      });
      if (wait_up) {
        ASSERT_NE(note, g_said.end());
        EXPECT_NE(note->find(" could not be had back after this run wrote there ("), std::string::npos) << *note;
        EXPECT_TRUE(note->ends_with("; waited 0.3 s for it, and stopped): the folder is not held by this run "
                                    "until its next read there takes the lock again."))
            << *note;
      } else {
        EXPECT_EQ(note, g_said.end()) << *note;
      }
      // The next read: the journal the other left settled first.
      EXPECT_EQ(mdl::exists(model_dir(), "A", mdl::Kind::MVD), std::optional<bool>(true));
    }
    EXPECT_FALSE(fs::exists(dir() / "fcc-journal.Xy34Zw"));
    EXPECT_EQ(fcctest::read_file(dir() / "A.mvd"), "another's A\n");
    EXPECT_TRUE(std::any_of(g_said.begin(), g_said.end(), [](const std::string& line) {
      return line.find("(journal fcc-journal.Xy34Zw): finished, 1 of its 1 file put in place now.") != std::string::npos;
    })) << g_said.size() << " lines";
  }
}

// A program that holds a folder for writing (a save from before its solve
// to its end) is waited for by one that comes to read there: said once
// (which program, its process, since when), and past the wait it stops with
// nothing done. A set put in place beside a reader waits for the reader;
// one killed holds nothing. Before, nothing kept two programs of one folder
// apart.
TEST_F(FileSets, AFolderAnotherProgramHoldsIsWaitedFor) {
  restore(kOld);
  write_file("A.mvd.fcc-new.Ab12Cd", "the temporary of a write cut off");
  for (const double hold : {0.4, 1.5}) {
    SCOPED_TRACE(hold);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t other = ::fork();
    if (other == 0) {
      // Another program holding the folder for its writes.
      std::string why;
      const bool ok = mdl::hold_for_writing({at("A.mvd")}, true, &why);
      (void)!::write(ready[1], ok ? "y" : "n", 1);
      ::usleep(static_cast<useconds_t>(hold * 1e6));
      _exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    ::close(ready[0]);
    ::close(ready[1]);
    mdl::set_lock_wait(1.0);
    std::vector<std::string> said;
    std::string why;
    const bool ok = take_folder(model_dir(), &said, &why, {"A.mvd"});
    mdl::set_lock_wait(600.0);
    ::waitpid(other, nullptr, 0);
    const std::string held = std::string(mdl::kBusyFolder) + " (" + model_dir() + "): ";
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said[0].rfind("Waiting: " + held, 0), 0u) << said[0];
    EXPECT_NE(said[0].find(", process " + std::to_string(other) + ", since "), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("; waiting for it, at most 1 s."), std::string::npos) << said[0];
    if (hold < 1.0) {
      // Once the other had let go: the stray removed.
      EXPECT_TRUE(ok) << why;
      EXPECT_EQ(said.back(), "Removed 1 stray temporary file of the set.");
    } else {
      // Stopped: nothing removed.
      EXPECT_FALSE(ok);
      EXPECT_EQ(why.rfind(held, 0), 0u) << why;
      EXPECT_NE(why.find("; waited 1 s for it, and stopped"), std::string::npos) << why;
      EXPECT_TRUE(fs::exists(dir() / "A.mvd.fcc-new.Ab12Cd"));
    }
    write_file("A.mvd.fcc-new.Ab12Cd", "the temporary of a write cut off");
  }
  fcctest::FolderReader reader;
  ASSERT_TRUE(reader.start(model_dir()));
  mdl::set_lock_wait(0.5);
  mdl::FileSet s;
  s.add(at("A.mvd"), "new A\n");
  std::string why;
  EXPECT_FALSE(s.commit(&why));
  mdl::set_lock_wait(600.0);
  EXPECT_EQ(why.rfind(std::string(mdl::kBusyFolder) + " (" + dir().string() + "): ", 0), 0u) << why;
  EXPECT_NE(why.find(", process " + std::to_string(reader.pid()) + ", since "), std::string::npos) << why;
  EXPECT_NE(why.find("; waited 0.5 s for it, and stopped"), std::string::npos) << why;
  ::kill(reader.pid(), SIGKILL);
  reader.release();
  // Killed, it holds nothing: the set goes in place at once.
  EXPECT_TRUE(s.commit(&why)) << why;
  EXPECT_EQ(fcctest::read_file(dir() / "A.mvd"), "new A\n");
}

// A reader never waits for a reader: beside another program that holds the
// folder shared (a build at its prompt after it read there), a program takes
// the folder at once, whatever the wait, when it finds nothing to settle and
// when it finds strays (left for a program that finds the folder free); two
// that find one journal both go on as soon as the first that gets the
// folder has settled it. A journal nobody can settle is waited for, and
// then the reader stops, naming the journal and who holds the folder.
// Before, a reader that found a stray waited for the other reader, and of
// two that found one journal the second waited its whole wait.
TEST_F(FileSets, AReaderNeverWaitsForAReader) {
  const std::string journal = "fcc-journal.Ab12Cd";
  const std::string torn = "FCCJOURNAL 2\nput \"A.mvd\" \"A.mvd.fcc-new.Ab12Cd\" \"\" 1\nend\n";
  const double wait = 5.0;  // a reader that waited would wait it whole
  const auto seconds_since = [](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  };
  {
    SCOPED_TRACE("nothing to settle, then a stray");
    restore(kOld);
    fcctest::FolderReader reader;
    ASSERT_TRUE(reader.start(model_dir()));
    mdl::set_lock_wait(wait);
    for (const bool stray : {false, true}) {
      if (stray) write_file("A.mvd.fcc-new.Ab12Cd", "a stray");
      const auto start = std::chrono::steady_clock::now();
      std::vector<std::string> said;
      std::string why;
      EXPECT_TRUE(take_folder(model_dir(), &said, &why, {"A.mvd"})) << why;
      EXPECT_LT(seconds_since(start), 1.0);
      EXPECT_TRUE(said.empty()) << said[0];
    }
    EXPECT_TRUE(fs::exists(dir() / "A.mvd.fcc-new.Ab12Cd"));  // left for a program that finds the folder free
    reader.release();
    std::vector<std::string> said;
    std::string why;
    EXPECT_TRUE(take_folder(model_dir(), &said, &why, {"A.mvd"})) << why;
    EXPECT_FALSE(fs::exists(dir() / "A.mvd.fcc-new.Ab12Cd"));
  }
  {
    SCOPED_TRACE("two readers find one journal");
    restore(kOld);
    fcctest::FolderReader holder;  // holds the folder until both have found the journal
    ASSERT_TRUE(holder.start(model_dir()));
    write_file("A.mvd.fcc-new.Ab12Cd", "new A\n");
    write_file(journal, torn);
    mdl::set_lock_wait(wait);
    std::vector<pid_t> readers;
    for (int k = 0; k < 2; ++k) {
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid == 0) _exit(take_folder(model_dir(), nullptr, nullptr) ? 0 : 1);
      readers.push_back(pid);
    }
    ::usleep(300000);
    holder.release();
    const auto released = std::chrono::steady_clock::now();
    for (const pid_t pid : readers) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_LT(seconds_since(released), 1.5);
    EXPECT_EQ(snapshot(dir()), (std::map<std::string, std::string>{{"A.mvd", "new A\n"}, {"B.mvd", "old B\n"}}));
  }
  {
    SCOPED_TRACE("a journal nobody settles");
    restore(kOld);
    fcctest::FolderReader holder;
    ASSERT_TRUE(holder.start(model_dir()));
    write_file("A.mvd.fcc-new.Ab12Cd", "new A\n");
    write_file(journal, torn);
    mdl::set_lock_wait(0.3);
    std::vector<std::string> said;
    std::string why;
    EXPECT_FALSE(take_folder(model_dir(), &said, &why));
    EXPECT_EQ(why.rfind(model_dir() + journal + ", the journal of a write cut off there, is to be settled before the "
                        "folder is read; " + std::string(mdl::kBusyFolder), 0),
              0u)
        << why;
    EXPECT_NE(why.find(", process " + std::to_string(holder.pid()) + ", since "), std::string::npos) << why;
    EXPECT_TRUE(why.ends_with("; waited 0.3 s for it, and stopped")) << why;
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("Waiting: " + model_dir() + journal, 0), 0u) << said[0];
    EXPECT_TRUE(fs::exists(dir() / journal));
  }
  mdl::set_lock_wait(600.0);
}

// The waiting line is out at once whatever the output is: the log of a
// waiting program (a file) holds it while the program waits. Before, the
// line stayed in the output buffer for the whole wait.
TEST_F(FileSets, AWaitingProgramsLogHoldsTheWaitingLineWhileItWaits) {
  restore(kOld);
  // The folder held exclusively, as by a program putting a set in place.
  const int fd = ::open((dir() / mdl::kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const std::string log = (dir() / "waiting.log").string();
  std::fflush(nullptr);
  const pid_t waiting = ::fork();
  if (waiting == 0) {
    ::close(fd);  // the test's lock is the test's: its copy here would hold it too
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, STDOUT_FILENO);
    mdl::settle_folders_on_access([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    mdl::set_lock_wait(30.0);
    _exit(mdl::settle_for_use(model_dir(), {}, "", nullptr) ? 0 : 1);
  }
  std::string text;
  for (int k = 0; k < 200 && text.find('\n') == std::string::npos; ++k) {
    ::usleep(25000);
    text = fcctest::read_file(log);
  }
  EXPECT_EQ(text.rfind("Waiting: " + std::string(mdl::kBusyFolder) + " (" + model_dir() + "): ", 0), 0u) << text;
  int status = 0;
  EXPECT_EQ(::waitpid(waiting, &status, WNOHANG), 0);  // still waiting
  ::close(fd);
  ASSERT_EQ(::waitpid(waiting, &status, 0), waiting);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
