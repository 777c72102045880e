// A save stopped, and failed, at every file operation it makes: a set of a
// handful of model files and a report (with and without hard links), one
// of a model file and a report in place (with hard links: an undo puts its
// first file back) and a report written alone. For each operation P the save makes in a clean run
// (each creation, write, sync, link, rename and removal, the folder's syncs
// too), the save is (a) stopped there, in a process of its own, as a kill
// stops it, and (b) run with that operation failing once; then, from the
// folder it left (its hard links kept), the next start, clean, with each
// of its own operations (its first three at least) failing once, and
// stopped at each of them (the settle cut off); then a clean start. And
// (c) the save failing at P is stopped at each later operation of that
// failing run (its undo, or what it does about the failure, cut off), and
// so is one failing at P and at the first sync of the folder after it (an
// undo's mark maybe not on the disk), where the stop is the machine's:
// the journals renamed since the folder's last sync as a disk may hold
// them (see fcctest::FolderOperations); then the next start, clean, and a
// clean start. And (d) the save failing at its last rename is stopped
// between the rename of its undo's mark and the folder's sync after it
// (the point (c) stops at as a process's stop), and the next start
// stopped at each of its operations, the stop the machine's until that
// start has synced the folder (the disk may hold the journal of the
// renames again); then a clean start.
// After each: the set is all old or all new, no run that succeeded found
// it otherwise, every line a settle said is true of the folder it left, and
// a settle that failed says the system's reason and keeps the journal of a
// set it left part old, part new. (A database's crash and I/O-error tests
// are the model.)
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/modelfiles/modelfiles.h"
#include "tests/support/cut_off.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;
using fcctest::AtOperation;

// What a run did: cut off (a process of its own stopped), or its result,
// its reason, the lines it said, the operations it made, and whether its
// fault came.
struct Ran {
  bool cut_off = false;
  bool ok = false, partly = false, fault = false;
  std::string why;
  std::vector<std::string> said, operations;
};

// BODY run in this process, every folder's lock given up after it as a
// program that ends gives them up, or (OWN) in a process of its own, which
// the operation it stops at ends at once, as a kill would.
Ran run(bool own, const std::function<void(Ran&)>& body) {
  Ran r;
  if (!own) {
    body(r);
    mdl::release_folders();
    return r;
  }
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    body(r);
    _exit(0);
  }
  int status = 0;
  r.cut_off = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
              WEXITSTATUS(status) == fcctest::kCutOff;
  return r;
}

std::vector<std::string> g_said;
void keep_line(const std::string& line) { g_said.push_back(line); }

// Does the operation OP (as FolderOperations names it) put a journal in place?
bool renames_a_journal(const std::string& op) {
  const std::string to = op.substr(op.rfind(' ') + 1);
  return op.starts_with("rename ") && to.size() == 18 && to.starts_with("fcc-journal.");
}

enum class SetIs { Old, New, Torn };
const char* text(SetIs s) { return s == SetIs::Old ? "all old" : s == SetIs::New ? "all new" : "part old, part new"; }

struct Case {
  std::string what;
  bool links;            // a file system with hard links
  bool report_existed;   // the report is replaced (else it is new)
  int models;            // model files in the set, beside the report
};

class CrashPoints : public fcctest::HostTest {
 protected:
  // The set's files as they were (nullopt: none) and as the save writes them.
  std::map<std::string, std::optional<std::string>> old_, new_;
  std::vector<std::string> order_;  // the report first, as the runner puts it

  void prepare(const Case& c) {
    old_.clear();
    new_.clear();
    order_ = {"UNIT.rpt"};
    for (int k = 0; k < c.models; ++k) order_.push_back(std::string(1, static_cast<char>('A' + k)) + ".mvd");
    for (const std::string& f : order_) {
      const bool report = f == "UNIT.rpt";
      old_[f] = report && !c.report_existed ? std::nullopt : std::optional<std::string>("old " + f + "\n");
      new_[f] = "new " + f + "\n";
    }
  }
  std::string folder() const { return dir().string(); }
  std::string at(const std::string& leaf) const { return (dir() / leaf).string(); }

  // The folder as it was before the save: the old files, its lock file, nothing else.
  void restore() {
    for (const auto& e : fs::directory_iterator(dir())) fs::remove_all(e.path());
    for (const auto& [f, content] : old_)
      if (content) write_file(f, *content);
    write_file(std::string(mdl::kLockFile), "");
  }

  SetIs set_is() const {
    bool old = true, now_new = true;
    for (const auto& [f, was] : old_) {
      const std::optional<std::string> is =
          fs::exists(dir() / f) ? std::optional<std::string>(fcctest::read_file(dir() / f)) : std::nullopt;
      old = old && is == was;
      now_new = now_new && is == new_.at(f);
    }
    return old ? SetIs::Old : now_new ? SetIs::New : SetIs::Torn;
  }

  // The files of the folder that are not the set's own nor its lock file:
  // journals, their temporaries, the temporaries and second names of the set.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir())) {
      const std::string leaf = e.path().filename().string();
      if (leaf != mdl::kLockFile && old_.count(leaf) == 0) left.push_back(leaf);
    }
    std::sort(left.begin(), left.end());
    return left;
  }
  // The journals in place (not their temporaries).
  std::vector<std::string> journals() const {
    std::vector<std::string> j;
    for (const std::string& leaf : leftovers())
      if (leaf.rfind("fcc-journal.", 0) == 0 && leaf.size() == 18) j.push_back(leaf);
    return j;
  }
  // The temporaries and second names of the set that no journal (or
  // journal's temporary) names: the strays a settle removes and counts.
  std::set<std::string> strays() const {
    std::string named;
    for (const std::string& leaf : leftovers())
      if (leaf.rfind("fcc-journal.", 0) == 0) named += fcctest::read_file(dir() / leaf);
    std::set<std::string> s;
    for (const std::string& leaf : leftovers())
      if (leaf.rfind("fcc-journal.", 0) != 0 && named.find("\"" + leaf + "\"") == std::string::npos) s.insert(leaf);
    return s;
  }

  // The save: the set committed (one file: the report written alone), each
  // of FAILING failing once, in a process of its own where it is stopped
  // (at STOP; 0: not).
  Ran save(const Case& c, const std::vector<int>& failing, int stop) const {
    return run(stop != 0, [&](Ran& r) {
      std::optional<fcctest::NoHardLinks> no_links;
      if (!c.links) no_links.emplace();
      const fcctest::FolderOperations ops(folder(), failing, stop);
      if (c.models == 0) {
        r.ok = mdl::write_whole(at(order_[0]), *new_.at(order_[0]), &r.why);
      } else {
        mdl::FileSet s;
        for (const std::string& f : order_) s.add(at(f), *new_.at(f));
        r.ok = s.commit(&r.why);
      }
      r.partly = mdl::set_partly_written();
      r.fault = ops.failed();
      r.operations = ops.seen();
    });
  }

  // A journal the save renamed into place, its sync not made: its path and
  // what it held before.
  struct Unsynced {
    std::string path, was;
  };

  // A start: the folder taken as a program takes it, its AT-th operation
  // failing once or stopping it (in a process of its own) as WHAT says
  // (a stop the machine's while the journal CUT is not synced); every lock
  // given up after it, as a program that ends gives them up.
  Ran start(const Case& c, AtOperation what, int at, const Unsynced* cut = nullptr) const {
    return run(what == AtOperation::Stop, [&](Ran& r) {
      std::optional<fcctest::NoHardLinks> no_links;
      if (!c.links) no_links.emplace();
      fcctest::FolderOperations ops(folder(), what, at);
      if (cut != nullptr) ops.unsynced_journal(cut->path, cut->was);
      g_said.clear();
      {
        const mdl::FolderAccess program(keep_line);
        r.ok = mdl::settle_for_use(model_dir(), order_, "of the set", &r.why);
      }
      r.said = g_said;
      r.fault = ops.failed();
      r.operations = ops.seen();
    });
  }

  // A start checked against the folder it leaves: what is wrong, "" when nothing.
  std::string check_start(const Case& c, int failing, std::size_t* operations = nullptr) const {
    const std::set<std::string> strays_before = strays();
    const Ran r = start(c, failing == 0 ? AtOperation::Count : AtOperation::Fail, failing);
    if (operations != nullptr) *operations = r.operations.size();
    const SetIs is = set_is();
    const std::string found = std::string(" (the set is ") + text(is) + ")";
    // Every line true of the folder left.
    for (const std::string& line : r.said) {
      std::smatch m;
      const bool ends_new =
          line.find("): finished, ") != std::string::npos || line.find("the set was already complete") != std::string::npos;
      const bool ends_old = line.ends_with("undone, its files are as they were before it.") ||
                            line.ends_with("the files are as they were.");
      if ((ends_new && is != SetIs::New) || (ends_old && is != SetIs::Old) ||
          (line.find("its one file, ") != std::string::npos && is == SetIs::Torn))
        return "said \"" + line + "\"" + found;
      if (std::regex_match(line, m, std::regex("Removed ([0-9]+) stray temporary files? of the set\\."))) {
        std::size_t gone = strays_before.size();
        for (const std::string& stray : strays()) gone -= strays_before.count(stray);
        if (std::stoul(m[1]) != gone) return "said \"" + line + "\", " + std::to_string(gone) + " removed";
      } else if (!ends_new && !ends_old && line.find("its one file, ") == std::string::npos) {
        return "said a line no settle says here: \"" + line + "\"";
      }
    }
    // A fault that came is the settle's failure, with the system's reason.
    if (r.fault && (r.ok || r.why.find(std::strerror(EIO)) == std::string::npos))
      return "its fault came, and it " + (r.ok ? std::string("succeeded") : "failed with: " + r.why);
    if (r.ok) {
      // A run that goes on reads the set: never torn, nothing of a write left.
      if (is == SetIs::Torn) return "it succeeded on a set part old, part new";
      if (!leftovers().empty()) return "it succeeded and left " + leftovers().front();
      return "";
    }
    if (!r.fault) return "it failed with no fault: " + r.why;
    // A set left torn keeps its journal, which every later run names.
    if (is == SetIs::Torn && (journals().size() != 1 || r.why.find(at(journals()[0])) == std::string::npos))
      return "it left the set part old, part new, " +
             (journals().empty() ? std::string("with no journal") : "and said: " + r.why);
    return "";
  }

  // The folder as a save left it: each file's content, and the names that
  // are another name of a file before them (a second name is a hard link).
  struct Left {
    std::vector<std::pair<std::string, std::string>> files, links;
  };
  Left left_now() const {
    Left l;
    std::map<std::pair<dev_t, ino_t>, std::string> named;
    std::vector<std::string> leaves;
    for (const auto& e : fs::directory_iterator(dir())) leaves.push_back(e.path().filename().string());
    std::sort(leaves.begin(), leaves.end());
    for (const std::string& leaf : leaves) {
      struct stat st {};
      if (::lstat(at(leaf).c_str(), &st) != 0) continue;
      const auto [it, first] = named.emplace(std::make_pair(st.st_dev, st.st_ino), leaf);
      if (first) l.files.emplace_back(leaf, fcctest::read_file(dir() / leaf));
      else l.links.emplace_back(leaf, it->second);
    }
    return l;
  }
  void put_back(const Left& l) {
    for (const auto& e : fs::directory_iterator(dir())) fs::remove_all(e.path());
    for (const auto& [leaf, content] : l.files) write_file(leaf, content);
    for (const auto& [leaf, of] : l.links) fs::create_hard_link(dir() / of, dir() / leaf);
  }

  // What is wrong once the save S left the folder LEFT, the next start's
  // operation AT failing once (its OPERATIONS counted), or (STOP) stopping
  // it (the machine's while the journal CUT is not synced): "" when nothing.
  std::string check_after(const Case& c, const Ran& s, const Left& left, int at, std::size_t* operations,
                          bool stop = false, const Unsynced* cut = nullptr) {
    put_back(left);
    if (stop) {
      if (!start(c, AtOperation::Stop, at, cut).cut_off) return "the next start was not stopped";
    } else if (std::string w = check_start(c, at, operations); !w.empty()) {
      return "the next start: " + w;
    }
    if (std::string w = check_start(c, 0); !w.empty()) return "a clean start after it: " + w;
    // The end: all old or all new, with nothing left; a save that said it
    // wrote nothing left the files as they were.
    const SetIs end = set_is();
    if (end == SetIs::Torn || !leftovers().empty())
      return std::string("at the end the set is ") + text(end) + (leftovers().empty() ? "" : ", " + leftovers().front() + " left");
    if (!s.cut_off && s.ok && end != SetIs::New) return "the save succeeded, and the set ended all old";
    if (!s.cut_off && !s.ok && !s.partly && end != SetIs::Old)
      return "the save said nothing was written (" + s.why + "), and the set ended all new";
    return "";
  }

  // What is wrong with the save S (stopped or failing once): "" when nothing.
  std::string check_save(AtOperation what, const Ran& s) const {
    if (s.cut_off != (what == AtOperation::Stop)) return s.cut_off ? "the save was cut off" : "the save was not stopped";
    if (s.cut_off) return "";
    if (!s.fault) return "the save's fault did not come";
    // Written: all new, and nothing of the write left.
    if (s.ok && (set_is() != SetIs::New || !leftovers().empty()))
      return std::string("the save succeeded, the set ") + text(set_is()) +
             (leftovers().empty() ? "" : ", " + leftovers().front() + " left");
    if (!s.ok && s.why.find(std::strerror(EIO)) == std::string::npos) return "the save failed with: " + s.why;
    return "";
  }

  // (c): the save failing at P (its operations OPERATIONS) stopped at each
  // later operation, and so the save failing at P and at the first sync of
  // the folder after it; the next start clean after each, then a clean one.
  void cut_off_after_failing(const Case& c, int p, const std::vector<std::string>& operations,
                             const std::string& point, std::vector<std::string>& wrong) {
    std::vector<std::vector<int>> failing = {{p}};
    std::vector<std::vector<std::string>> seen = {operations};
    const auto sync = std::find(operations.begin() + p, operations.end(), "fsync .");
    if (sync != operations.end()) {
      const int again = static_cast<int>(sync - operations.begin()) + 1;
      restore();
      const Ran twice = save(c, {p, again}, 0);
      failing.push_back({p, again});
      seen.push_back(twice.operations);
      // Not stopped, it ends as one failing once does.
      std::string w = check_save(AtOperation::Fail, twice);
      if (w.empty()) w = check_after(c, twice, left_now(), 0, nullptr);
      if (!w.empty()) wrong.push_back(point + " and at the folder's next sync: " + w);
    }
    for (std::size_t m = 0; m < failing.size(); ++m) {
      const std::string how = m == 0 ? point : point + " and at the folder's next sync";
      for (std::size_t q = static_cast<std::size_t>(failing[m].back()) + 1; q <= seen[m].size(); ++q) {
        restore();
        const Ran s = save(c, failing[m], static_cast<int>(q));
        const std::string at = how + ", stopped at its operation " + std::to_string(q) + " of " +
                               std::to_string(seen[m].size()) + " (" + seen[m][q - 1] + ")";
        if (const std::string w = check_save(AtOperation::Stop, s); !w.empty()) {
          wrong.push_back(at + ": " + w);
          continue;
        }
        if (const std::string w = check_after(c, s, left_now(), 0, nullptr); !w.empty())
          wrong.push_back(at + ", the next start clean: " + w);
      }
    }
  }

  // (d): the save failing at P (its operations OPERATIONS) stopped between
  // the rename of the undo's mark and the folder's sync after it (the mark
  // maybe not on the disk), then the next start stopped at each of its
  // operations, the stop the machine's until that start has synced the
  // folder: the disk may then hold the journal of the renames again.
  void cut_off_after_the_mark(const Case& c, int p, const std::vector<std::string>& operations,
                              const std::string& point, std::vector<std::string>& wrong) {
    const auto mark = std::find_if(operations.begin() + p, operations.end(), renames_a_journal);
    if (mark == operations.end() || mark + 1 == operations.end()) return;
    restore();
    const int stop = static_cast<int>(mark - operations.begin()) + 2;
    const Ran s = save(c, {p}, stop);
    const std::string how = point + ", stopped at its operation " + std::to_string(stop) + " (" +
                            operations[stop - 1] + ") after its journal's rename";
    if (const std::string w = check_save(AtOperation::Stop, s); !w.empty()) {
      wrong.push_back(how + ": " + w);
      return;
    }
    const std::vector<std::string> in_place = journals();
    const std::string marked = in_place.size() == 1 ? fcctest::read_file(dir() / in_place[0]) : "";
    if (!marked.ends_with("\nend\nundo\n")) return;  // not the undo's mark
    const Unsynced renames{at(in_place[0]), marked.substr(0, marked.size() - 5)};
    const Left left = left_now();
    std::size_t made = 0;
    if (const std::string w = check_after(c, s, left, 0, &made); !w.empty()) {
      wrong.push_back(how + ", the next start clean: " + w);
      return;
    }
    for (std::size_t q = 1; q <= made; ++q)
      if (const std::string w = check_after(c, s, left, static_cast<int>(q), nullptr, true, &renames); !w.empty())
        wrong.push_back(how + ", the next start's machine stopped at its operation " + std::to_string(q) + ": " + w);
  }

  void run_case(const Case& c) {
    SCOPED_TRACE(c.what);
    prepare(c);
    restore();
    // The save's operations, counted in a clean run.
    const Ran clean = save(c, {}, 0);
    ASSERT_FALSE(clean.cut_off);
    ASSERT_TRUE(clean.ok) << clean.why;
    ASSERT_EQ(set_is(), SetIs::New);
    ASSERT_TRUE(leftovers().empty()) << leftovers().front();
    const std::vector<std::string> operations = clean.operations;
    ASSERT_GT(operations.size(), 5u);
    // The set's last rename: where (d) fails it (its undo puts back every
    // file but the last; the other renames' undos do a part of the same).
    std::size_t last_rename = 0;
    for (std::size_t p = 1; p <= operations.size(); ++p)
      if (operations[p - 1].starts_with("rename ") && !renames_a_journal(operations[p - 1])) last_rename = p;
    std::vector<std::string> wrong;
    for (std::size_t p = 1; p <= operations.size(); ++p) {
      for (const AtOperation what : {AtOperation::Stop, AtOperation::Fail}) {
        const std::string point = std::string(what == AtOperation::Stop ? "stopped at " : "failing once at ") +
                                  "operation " + std::to_string(p) + " of " + std::to_string(operations.size()) +
                                  " (" + operations[p - 1] + ")";
        // The save run once; each next start from the folder it left.
        restore();
        const int at = static_cast<int>(p);
        const Ran s = what == AtOperation::Stop ? save(c, {}, at) : save(c, {at}, 0);
        if (const std::string w = check_save(what, s); !w.empty()) {
          wrong.push_back(point + ": " + w);
          continue;
        }
        // The next start clean, then with each of its operations failing
        // in turn (its first three at least), then stopped at each.
        const Left left = left_now();
        std::size_t next = 3, made_clean = 0;
        for (std::size_t failing = 0; failing <= next; ++failing) {
          std::size_t made = 0;
          if (const std::string w = check_after(c, s, left, static_cast<int>(failing), &made); !w.empty())
            wrong.push_back(point + ", the next start " +
                            (failing == 0 ? std::string("clean") : "with its operation " + std::to_string(failing) +
                                                                        " failing") +
                            ": " + w);
          if (failing == 0) next = std::max(next, made_clean = made);
        }
        for (std::size_t stop = 1; stop <= made_clean; ++stop)
          if (const std::string w = check_after(c, s, left, static_cast<int>(stop), nullptr, true); !w.empty())
            wrong.push_back(point + ", the next start stopped at its operation " + std::to_string(stop) + ": " + w);
        if (what == AtOperation::Fail) cut_off_after_failing(c, at, s.operations, point, wrong);
        if (what == AtOperation::Fail && p == last_rename) cut_off_after_the_mark(c, at, s.operations, point, wrong);
      }
    }
    std::string shown;
    for (std::size_t k = 0; k < wrong.size() && k < 40; ++k) shown += "\n  " + wrong[k];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " points end wrong:" << shown;
  }
};

const Case kCases[] = {
    {"five model files and a new report, with hard links", true, false, 5},
    {"five model files and a report, without hard links", false, true, 5},
    {"a report written alone", true, true, 0},
    // The first file of the set was in place: an undo puts it back first.
    {"a model file and a report, with hard links", true, true, 1},
};

// Each case a test of its own: the sanitizer build's shards of the host's
// program run them side by side (tests/CMakeLists.txt), the three longest
// registered one after the other, each so in a shard of its own.
TEST_F(CrashPoints, ASetWithHardLinksStoppedOrFailedAtAnyOperationEndsAllOldOrAllNew) { run_case(kCases[0]); }
TEST_F(CrashPoints, ASetWithoutHardLinksStoppedOrFailedAtAnyOperationEndsAllOldOrAllNew) { run_case(kCases[1]); }
TEST_F(CrashPoints, ASetWhoseFirstFileWasInPlaceStoppedOrFailedAtAnyOperationEndsAllOldOrAllNew) {
  run_case(kCases[3]);
}
TEST_F(CrashPoints, AReportWrittenAloneStoppedOrFailedAtAnyOperationEndsAllOldOrAllNew) { run_case(kCases[2]); }

// Another user's save (a model file and its report, as of the catalyst
// source) in a folder shared by users, stopped at each of its operations,
// and, its last rename failing, at each operation of its undo: every start
// of this user (a test run as root makes the files another user's, and
// refuses their removal and renames as a sticky folder does) moves nothing;
// one that writes goes on only where nothing of the save is left, and
// otherwise stops naming that user; a reader reads on exactly where the set
// is whole, all old or all new, saying the journal's note once. Before, the
// journal's next stage under its temporary stopped every start, naming no
// owner; and a reader stopped at an undo whose files were all put back.
TEST_F(CrashPoints, AnotherUsersSaveStoppedAtAnyOperationIsNamedAsTheirs) {
  const Case c{"a model file and a report, of another user", true, true, 1};
  uid_t uid = 43210;
  std::string owner = "the user of uid 43210";
  for (uid_t u = 1; u < 100; ++u)
    if (const passwd* pw = ::getpwuid(u); pw != nullptr && u != ::geteuid()) {
      uid = u, owner = "user " + std::string(pw->pw_name);
      break;
    }
  prepare(c);
  // The folder the save stopped at STOP (failing at FAILING, 0: none) left, taken by this user's starts.
  const auto check = [&](int failing, int stop) {
    restore();
    ASSERT_TRUE(save(c, failing == 0 ? std::vector<int>{} : std::vector<int>{failing}, stop).cut_off);
    for (const auto& e : fs::directory_iterator(dir()))
      if (e.path().filename() != mdl::kLockFile) {
        ASSERT_EQ(::lchown(e.path().c_str(), uid, uid), 0);
      }
    const SetIs is = set_is();
    // The folder's files but its lock file (whose line each run rewrites).
    const auto files = [&] {
      auto f = left_now().files;
      std::erase_if(f, [](const auto& file) { return file.first == mdl::kLockFile; });
      return f;
    };
    const auto before = files();
    const std::vector<std::string> left = leftovers();
    const bool journal_left = std::any_of(left.begin(), left.end(), [](const std::string& leaf) {
      return leaf.starts_with("fcc-journal.");
    });
    for (const bool reads_only : {false, true}) {
      SCOPED_TRACE(std::string(reads_only ? "a reader" : "a writer") + ", the set " + text(is));
      const fcctest::ForeignFilesKept sticky;
      std::string why;
      bool ok = false;
      g_said.clear();
      {
        const mdl::FolderAccess program(keep_line, reads_only);
        ok = mdl::settle_for_use(model_dir(), order_, "of the set", &why);
      }
      mdl::release_folders();
      EXPECT_EQ(files(), before);
      EXPECT_EQ(ok, reads_only ? is != SetIs::Torn : left.empty()) << why;
      if (!ok) EXPECT_NE(why.find(owner), std::string::npos) << why;
      if (ok && journal_left) {
        EXPECT_EQ(g_said.size(), 1u);
        for (const std::string& line : g_said) EXPECT_TRUE(line.starts_with("Note: journal ")) << line;
      }
    }
  };
  restore();
  const Ran clean = save(c, {}, 0);
  ASSERT_TRUE(clean.ok) << clean.why;
  std::size_t last_rename = 0;
  for (std::size_t p = 1; p <= clean.operations.size(); ++p) {
    SCOPED_TRACE("stopped at operation " + std::to_string(p) + " (" + clean.operations[p - 1] + ")");
    check(0, static_cast<int>(p));
    if (clean.operations[p - 1].starts_with("rename ") && !renames_a_journal(clean.operations[p - 1])) last_rename = p;
  }
  ASSERT_GT(last_rename, 0u);
  restore();
  const Ran failed = save(c, {static_cast<int>(last_rename)}, 0);
  ASSERT_FALSE(failed.ok);
  for (std::size_t p = last_rename + 1; p <= failed.operations.size(); ++p) {
    SCOPED_TRACE("its last rename failing, stopped at operation " + std::to_string(p) + " (" +
                 failed.operations[p - 1] + ")");
    check(static_cast<int>(last_rename), static_cast<int>(p));
  }
}

}  // namespace
