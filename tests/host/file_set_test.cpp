// Sets of files put in place as one: a set cut off between two renames is
// finished (or, cut off while it was being undone, undone) by the next
// settle of its folder; a journal that is damaged or not one of ours makes
// nothing move; stray temporaries of named files go, other files stay; the
// files of a build are held until its end; a write that fails says why.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/modelfiles.h"
#include "tests/support/cut_off.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;

std::map<std::string, std::string> snapshot(const fs::path& d) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::directory_iterator(d))
    m[e.path().filename().string()] = fs::is_symlink(e.path()) ? "-> " + fs::read_symlink(e.path()).string()
                                                                : fcctest::read_file(e.path());
  return m;
}

class FileSets : public fcctest::HostTest {
 protected:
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
  bool settle(std::vector<std::string>* said, std::string* why) const {
    return mdl::settle_folder(model_dir(), said, why);
  }
};

const std::map<std::string, std::string> kOld = {{"A.mvd", "old A\n"}, {"B.mvd", "old B\n"}};
const std::map<std::string, std::string> kNew = {{"A.mvd", "new A\n"}, {"B.mvd", "new B\n"}, {"C.rpt", "new C\n"}};

// A set cut off after k of its n renames is all new once its folder is
// settled, for every k: the journal was synced before the first rename.
TEST_F(FileSets, ACommitCutOffAfterAnyRenameIsFinishedBySettling) {
  for (int k = 0; k <= 3; ++k) {
    SCOPED_TRACE("cut off after " + std::to_string(k) + " of 3 renames");
    restore(kOld);
    ASSERT_EQ(fcctest::run_cut_off(k, 3, [&] { commit_new(); }), fcctest::kCutOff);
    const auto cut = snapshot(dir());
    EXPECT_NE(cut, kNew);  // the journal at least is left
    std::vector<std::string> said;
    std::string why;
    ASSERT_TRUE(settle(&said, &why)) << why;
    EXPECT_EQ(snapshot(dir()), kNew);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("was cut off between two renames"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(std::to_string(3 - k) + " of its 3 files put in place now."), std::string::npos) << said[0];
    // Settled once: a second settle finds nothing.
    said.clear();
    ASSERT_TRUE(settle(&said, &why));
    EXPECT_TRUE(said.empty());
  }
}

// A rename that fails undoes the set; a process cut off while it undoes is
// undone the whole way by the next settle: all old.
TEST_F(FileSets, ACommitCutOffWhileItIsUndoneIsUndoneBySettling) {
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("rename " + std::to_string(k + 1) + " of 3 failed");
    restore(kOld);
    ASSERT_EQ(fcctest::run_cut_off_undoing(k, [&] { commit_new(); }), fcctest::kCutOff);
    std::vector<std::string> said;
    std::string why;
    ASSERT_TRUE(settle(&said, &why)) << why;
    EXPECT_EQ(snapshot(dir()), kOld);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("undone, its files are as they were before it."), std::string::npos) << said[0];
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
  const std::string head = "FCCJOURNAL 1\n";
  struct Case {
    std::string what, journal, reason;
    std::map<std::string, std::string> extra;  // files beside it
  };
  const std::vector<Case> cases = {
      {"not a journal", "hello\n", "it does not open with", {}},
      {"another version", "FCCJOURNAL 2\nend\n", "it does not open with", {}},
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

// A journal cut short was being written when its process stopped: no rename
// had begun, so its temporaries go and the files stay. A journal locked by a
// live process is a write in progress: left alone, its temporaries too.
TEST_F(FileSets, AJournalCutShortIsDroppedAndOneInProgressIsLeft) {
  const std::string entry = "put \"A.mvd\" \"A.mvd.fcc-new.Ab12Cd\" \"\" 1\n";
  const struct {
    std::string text;
    bool temporary_goes;  // named in a whole line
  } cut[] = {{"FCCJOURNAL 1\n" + entry, true},
             {"FCCJOURNAL 1\n" + entry + "en", true},
             {"FCCJOURNAL 1\n" + entry.substr(0, 20), false},
             {"FCC", false},
             {"", false}};
  for (const auto& c : cut) {
    SCOPED_TRACE(c.text);
    restore(kOld);
    write_file("A.mvd.fcc-new.Ab12Cd", "half");
    write_file("fcc-journal.Ab12Cd", c.text);
    std::vector<std::string> said;
    std::string why;
    ASSERT_TRUE(settle(&said, &why)) << why;
    auto want = kOld;
    if (!c.temporary_goes) want["A.mvd.fcc-new.Ab12Cd"] = "half";
    EXPECT_EQ(snapshot(dir()), want);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("was cut off before any file was replaced"), std::string::npos) << said[0];
  }

  restore(kOld);
  write_file("A.mvd.fcc-new.Ab12Cd", "new A\n");
  write_file("fcc-journal.Ab12Cd", "FCCJOURNAL 1\n" + entry + "end\n");
  const int fd = ::open((dir() / "fcc-journal.Ab12Cd").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const auto before = snapshot(dir());
  std::vector<std::string> said;
  std::string why;
  EXPECT_TRUE(settle(&said, &why)) << why;
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(mdl::remove_strays(model_dir(), {"A.mvd"}), 0);
  EXPECT_EQ(snapshot(dir()), before);
  ::close(fd);
  ASSERT_TRUE(settle(&said, &why)) << why;
  EXPECT_EQ(fcctest::read_file(dir() / "A.mvd"), "new A\n");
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
  EXPECT_EQ(mdl::remove_strays(model_dir(), {"A.mvd", "B.mvd", "C.rpt"}), 3);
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
    // Files of at most 16 bytes: the write of the temporary fails.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &small);
    mdl::FileSet s;
    s.add(at("A.mvd"), std::string(100, 'x'));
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
  EXPECT_TRUE(fs::is_empty(dir()));

  mdl::FileSet nowhere;
  nowhere.add(at("no/such/folder/A.mvd"), "x");
  std::string why;
  EXPECT_FALSE(nowhere.commit(&why));
  EXPECT_EQ(why, at("no/such/folder/A.mvd") + " cannot be written (No such file or directory)");
}

}  // namespace
