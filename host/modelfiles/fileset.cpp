// Sets of files put in place as one: temporaries beside the files, a
// journal of the renames put in place whole before the first of them, the
// settling of journals that a process cut off left behind, the removal of
// stray temporaries, the folder lock that keeps programs of one folder
// apart, and the files of a build held until its end.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"

namespace eqhost::mdl {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNewTag = ".fcc-new.", kOldTag = ".fcc-old.";
constexpr std::string_view kJournalStem = "fcc-journal.";
constexpr std::string_view kJournalHead = "FCCJOURNAL 2";
// The head of the journals of earlier versions, refused with what to do.
constexpr std::string_view kEarlierHead = "FCCJOURNAL 1";
constexpr std::size_t kMostJournalBytes = 1u << 20;

std::string reason(int err) { return std::strerror(err); }

WriteRecord g_writes;
SayLine g_say = nullptr;

void say_line(const std::string& line) {
  if (g_say != nullptr) g_say(line);
}

// ---- names ------------------------------------------------------------------------

// The folder of a path and the file's name in it ("." for a bare name).
std::string folder_of(const std::string& path) {
  const std::string d = fs::path(path).parent_path().string();
  return d.empty() ? std::string(".") : d;
}
std::string leaf_of(const std::string& path) { return fs::path(path).filename().string(); }
std::string in_folder(const std::string& dir, std::string_view leaf) { return (fs::path(dir) / leaf).string(); }
std::string folder_text(std::string_view dir) {
  return fcc::trim(dir).empty() ? std::string(".") : std::string(fcc::trim(dir));
}

// Six characters of a temporary name (letters and digits).
bool random_part(std::string_view s) {
  return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

std::string random_six() {
  static std::random_device device;
  static std::mt19937_64 gen(device());
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string s(6, 'A');
  for (char& c : s) c = kLetters[gen() % kLetters.size()];
  return s;
}

// Is LEAF the temporary (TAG kNewTag) or second name (kOldTag) of FINAL?
bool named_after(std::string_view leaf, std::string_view final_leaf, std::string_view tag) {
  return leaf.size() == final_leaf.size() + tag.size() + 6 && leaf.substr(0, final_leaf.size()) == final_leaf &&
         leaf.substr(final_leaf.size(), tag.size()) == tag && random_part(leaf.substr(final_leaf.size() + tag.size()));
}

// The final name of a temporary or second name; empty for any other name.
std::string base_of(std::string_view leaf) {
  for (std::string_view tag : {kNewTag, kOldTag}) {
    if (leaf.size() <= tag.size() + 6) continue;
    const std::string_view base = leaf.substr(0, leaf.size() - tag.size() - 6);
    if (named_after(leaf, base, tag)) return std::string(base);
  }
  return std::string();
}

// A plain name of a file in the folder, exactly as written (no blanks around it).
bool plain_leaf(std::string_view s) { return !s.empty() && plain_name(s) && fcc::trim(s) == s; }

bool is_journal_name(std::string_view leaf) {
  return leaf.size() == kJournalStem.size() + 6 && leaf.substr(0, kJournalStem.size()) == kJournalStem &&
         random_part(leaf.substr(kJournalStem.size()));
}
// The temporary a journal is written under before it is renamed into place.
bool is_journal_temp(std::string_view leaf) {
  const std::size_t n = kJournalStem.size() + 6;
  return leaf.size() > n && is_journal_name(leaf.substr(0, n)) && named_after(leaf, leaf.substr(0, n), kNewTag);
}

// Is PATH a regular file (not followed when it is a link)?
bool regular(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
bool present(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// PREFIX and six characters: a name not taken. Used under the folder's
// exclusive lock, where no other program of ours makes names.
std::string unused_name(const std::string& prefix) {
  for (int k = 0; k < 1000; ++k) {
    const std::string name = prefix + random_six();
    if (!present(name)) return name;
  }
  return std::string();
}

// A new file PREFIX + six characters, opened for writing with MODE (less the
// umask); -1, errno set, when none can be made.
int create_new(const std::string& prefix, mode_t mode, std::string& path) {
  for (int k = 0; k < 1000; ++k) {
    path = prefix + random_six();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool sync_folder(const std::string& dir, int* err = nullptr) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool ok = fd >= 0 && ::fsync(fd) == 0;
  if (!ok && err != nullptr) *err = errno;
  if (fd >= 0) ::close(fd);
  return ok;
}

bool write_all(int fd, std::string_view text, int* err) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *err = n < 0 ? errno : EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// ---- the folder lock ----------------------------------------------------------------
// A flock() lock on the folder's lock file: held by the open file
// description, so that the system releases it when the program ends however
// it ends, and taken exclusively without write access to the file. Taking it
// never waits inside the system: a program that waits for one lock holds none
// of that set meanwhile, so that two programs each waiting for the other's
// folder do not hold each other up. Only "would block" is another program's
// lock; any other failure means the folder cannot be locked at all (a file
// system that keeps no locks), which is said at once and never waited on.

enum class Hold { None, Shared, Exclusive };

struct FolderLock {
  std::string dir;    // the folder as first named
  int fd = -1;        // the lock file; -1 for a folder nothing can write (read without a lock)
  bool writable = false;
  Hold held = Hold::None;
  std::string since;  // when this program first took it
  // Why the folder cannot be locked, and what to do; empty when it can.
  std::string cause, remedy;
  bool read_unlocked = false;  // a program that only reads goes on without it (said once)
};

std::map<std::string, FolderLock> g_locks;  // by the folder's canonical path
pid_t g_locks_pid = 0;
double g_wait_seconds = 600.0;
bool g_reads_only = false;

std::string folder_key(const std::string& dir) {
  std::error_code ec;
  fs::path p = fs::absolute(dir, ec);
  if (ec) p = dir;
  const fs::path c = fs::weakly_canonical(p, ec);
  return (ec ? p.lexically_normal() : c).string();
}

// What the entry at PATH is, when it is no regular file.
std::string entry_kind(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "it cannot be looked at: " + reason(errno);
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "a device";
}

constexpr std::string_view kLockFileRemedy = "remove it (a run makes it again) or work in another folder";
constexpr std::string_view kLocalDisk =
    "work in a folder on a local disk (a network or special file system may keep no locks)";

// The lock of DIR, opened the first time. A lock file that is no regular
// file, or cannot be opened in a folder this program may write, leaves the
// folder without a lock (the cause said when it is taken); a folder nothing
// can write is read without one, and says so.
FolderLock& lock_of(const std::string& dir) {
  if (g_locks_pid != ::getpid()) {
    // A child of a fork: the parent's lock files are the parent's.
    for (auto& [key, l] : g_locks)
      if (l.fd >= 0) ::close(l.fd);
    g_locks.clear();
    g_locks_pid = ::getpid();
  }
  const std::string key = folder_key(dir);
  const auto it = g_locks.find(key);
  if (it != g_locks.end()) return it->second;
  FolderLock l;
  l.dir = dir;
  const std::string path = in_folder(dir, kLockFile);
  const auto not_regular = [&] {
    l.cause = path + " is not a regular file (" + entry_kind(path) + ")";
    l.remedy = kLockFileRemedy;
  };
  if (present(path) && !regular(path)) {
    not_regular();
    return g_locks.emplace(key, std::move(l)).first->second;
  }
  // Not blocking: a FIFO put there in between is not waited on.
  l.fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  const int err = errno;
  l.writable = l.fd >= 0;
  if (l.fd < 0) l.fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (l.fd >= 0 && (::fstat(l.fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(l.fd);
    l.fd = -1;
    l.writable = false;
    not_regular();
  } else if (l.fd < 0 && (err == ELOOP || (present(path) && !regular(path)))) {
    not_regular();
  } else if (l.fd < 0) {
    const bool may_write = ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    const int unwritable = errno;
    std::error_code ec;
    if (may_write) {
      l.cause = path + " cannot be opened (" + reason(err) + ")";
      l.remedy = kLockFileRemedy;
    } else if (fs::is_directory(dir, ec)) {
      // No program can write a set there: nothing to keep apart.
      say_line("Note: folder " + dir + " cannot be written (" + reason(unwritable) + "): it is read without a lock.");
    }
  }
  return g_locks.emplace(key, std::move(l)).first->second;
}

// The refusal of a program that would write in a folder that cannot be locked.
std::string refusal(const FolderLock& l) {
  return l.cause + ": " + std::string(kNoFolderLock) + " another run could write over this one's files; " + l.remedy;
}

// A folder that cannot be locked: a program that writes stops (false, with
// the refusal); one that only reads goes on without the lock (true), with a
// note the first time.
bool without_lock(FolderLock& l, std::string* why) {
  if (!g_reads_only) return fail(why, refusal(l));
  if (!l.read_unlocked)
    say_line("Note: " + l.cause + ": the folder is read without its lock, so a run that writes there meanwhile " +
             "could change files while this one reads them; " + l.remedy + ".");
  l.read_unlocked = true;
  return true;
}

void clear_holder(FolderLock& l);

// 0, or the error of the flock() that failed (EWOULDBLOCK: another program
// holds the lock).
int set_hold(FolderLock& l, Hold h) {
  if (l.held == h) return 0;
  // Let go: the lock file no longer names this program.
  if (h == Hold::None && l.held != Hold::None) clear_holder(l);
  if (l.fd >= 0) {
    const int op = h == Hold::None ? LOCK_UN : h == Hold::Shared ? LOCK_SH | LOCK_NB : LOCK_EX | LOCK_NB;
    int rc;
    while ((rc = ::flock(l.fd, op)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
      const int err = errno;
      // A conversion that fails may have given up the lock held before.
      if (h != Hold::None) {
        if (l.held != Hold::None) clear_holder(l);
        l.held = Hold::None;
        ::flock(l.fd, LOCK_UN);
      }
      return err;
    }
  }
  l.held = h;
  return 0;
}

bool held_by_another(int err) { return err == EWOULDBLOCK || err == EAGAIN; }

std::string now_text() {
  const std::time_t t = std::time(nullptr);
  std::tm tm {};
  ::localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// The program the lock file names: the last to write its line there.
struct Holder {
  std::string program, since;
  long pid = 0;
};
std::optional<Holder> holder_of(const FolderLock& l) {
  char buf[256] = {};
  const ssize_t n = l.fd >= 0 ? ::pread(l.fd, buf, sizeof buf - 1, 0) : -1;
  const std::string text = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  char program[64] = {}, date[16] = {}, time[16] = {};
  long pid = 0;
  if (std::sscanf(text.c_str(), "%63s %ld %15s %15s", program, &pid, date, time) != 4 || pid <= 0)
    return std::nullopt;
  return Holder{program, std::string(date) + " " + time, pid};
}
bool alive(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// This program, its process and since when it works in the folder, for a
// program that finds the lock held to say: written under the exclusive
// lock, and under the shared one unless the file names another live program
// (the first of the readers stays named while it lives; a program empties
// the line that names it when it lets go).
void write_holder(FolderLock& l, bool shared = false) {
  if (l.since.empty()) l.since = now_text();
  if (l.fd < 0 || !l.writable) return;
  if (shared) {
    const std::optional<Holder> h = holder_of(l);
    if (h && h->pid != ::getpid() && alive(h->pid)) return;
  }
  const std::string line = std::string(program_invocation_short_name) + " " + std::to_string(::getpid()) + " " +
                           l.since + "\n";
  if (::ftruncate(l.fd, 0) == 0) (void)!::pwrite(l.fd, line.data(), line.size(), 0);
}

// The lock file emptied if it names this program, before it lets go.
void clear_holder(FolderLock& l) {
  if (l.fd < 0 || !l.writable) return;
  const std::optional<Holder> h = holder_of(l);
  if (h && h->pid == ::getpid()) (void)!::ftruncate(l.fd, 0);
}

// "another run is working in this folder (DIR): PROGRAM, process N, since WHEN",
// as the lock file names the program that took it last.
std::string holder_text(const FolderLock& l) {
  const std::string head = std::string(kBusyFolder) + " (" + l.dir + "): ";
  const std::optional<Holder> h = holder_of(l);
  if (!h) return head + "the lock file does not say which";
  if (h->pid == ::getpid()) return head + "a program that reads here holds it";
  const std::string who = h->program + ", process " + std::to_string(h->pid);
  if (alive(h->pid)) return head + who + ", since " + h->since;
  return head + "the last to take it, " + who + " (at " + h->since + "), has ended; another that reads here holds it";
}

// Every lock of LOCKS held as WANT (Shared or Exclusive), waiting for other
// programs up to the bound, holding none of them while it waits. False, with
// the reason, when the time is up, or at once when a lock cannot be had at
// all (its cause then set: a flock() that fails for another reason than
// another program's lock): none of them is held then.
bool acquire(const std::vector<FolderLock*>& locks, Hold want, std::string* why) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(g_wait_seconds * 1000.0));
  bool said = false;
  auto pause = std::chrono::milliseconds(20);
  while (true) {
    FolderLock* busy = nullptr;
    for (FolderLock* l : locks) {
      const int err = set_hold(*l, want);
      if (err == 0) continue;
      if (!held_by_another(err)) {
        for (FolderLock* m : locks) set_hold(*m, Hold::None);
        l->cause = "the lock of folder " + l->dir + " cannot be taken (" + reason(err) + ")";
        l->remedy = kLocalDisk;
        return fail(why, refusal(*l));
      }
      busy = l;
      break;
    }
    if (busy == nullptr) return true;
    for (FolderLock* l : locks) set_hold(*l, Hold::None);
    const std::string held = holder_text(*busy);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g s", g_wait_seconds);
    if (std::chrono::steady_clock::now() >= deadline)
      return fail(why, held + "; waited " + seconds + " for it, and stopped");
    if (!said) {
      say_line("Waiting: " + held + "; waiting for it, at most " + seconds + ".");
      // Seen while it waits, whatever the output is (a log, a pipe).
      std::fflush(nullptr);
      said = true;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(250));
  }
}

// The exclusive lock of some folders for a while: taken with take(), given
// back by end() (or the destructor) to what this program held before.
class Exclusive {
 public:
  Exclusive() = default;
  Exclusive(const Exclusive&) = delete;
  Exclusive& operator=(const Exclusive&) = delete;
  ~Exclusive() { end(nullptr); }

  // False, with the reason, when another program held one past the wait, or
  // at once when one cannot be locked at all: none is then taken.
  bool take(const std::vector<std::string>& dirs, std::string* why) {
    std::set<std::string> seen;
    std::vector<std::pair<std::string, std::string>> keyed;
    for (const std::string& d : dirs)
      if (seen.insert(folder_key(d)).second) keyed.emplace_back(folder_key(d), d);
    std::sort(keyed.begin(), keyed.end());
    for (const auto& [key, d] : keyed) {
      FolderLock& l = lock_of(d);
      if (!l.cause.empty()) {
        locks_.clear();
        before_.clear();
        return fail(why, refusal(l));
      }
      locks_.push_back(&l);
      before_.push_back(l.held);
    }
    std::vector<FolderLock*> wanted;
    for (FolderLock* l : locks_)
      if (l->held != Hold::Exclusive) wanted.push_back(l);
    if (!acquire(wanted, Hold::Exclusive, why)) {
      // Given up while waiting: a shared lock held before is taken again.
      for (std::size_t k = 0; k < locks_.size(); ++k)
        if (before_[k] == Hold::Shared) set_hold(*locks_[k], Hold::Shared);
      locks_.clear();
      before_.clear();
      return false;
    }
    for (FolderLock* l : locks_) write_holder(*l);
    return true;
  }
  // Back to the locks held before; with SHARED, to a shared lock at least.
  bool end(std::string* why, bool shared = false) {
    bool ok = true;
    for (std::size_t k = 0; k < locks_.size(); ++k) {
      const Hold to = shared && before_[k] == Hold::None ? Hold::Shared : before_[k];
      if (to == Hold::Exclusive) continue;
      // A shared lock comes back at once unless another program took the
      // exclusive one in between (flock's conversions are not atomic).
      if (set_hold(*locks_[k], to) != 0 && !acquire({locks_[k]}, to, why)) ok = false;
    }
    locks_.clear();
    before_.clear();
    return ok;
  }

 private:
  std::vector<FolderLock*> locks_;
  std::vector<Hold> before_;
};

// ---- the journal's text ---------------------------------------------------------------

// A name between double quotes: a double quote, a backslash and every byte
// outside the printable ASCII range as \", \\ and \xHH.
std::string quote_name(std::string_view s) { return "\"" + escape_text(s) + "\""; }

// One quoted name of a line from P on; false when there is none.
bool take_quoted(std::string_view line, std::size_t& p, std::string& out) {
  while (p < line.size() && line[p] == ' ') ++p;
  if (p >= line.size() || line[p] != '"') return false;
  ++p;
  out.clear();
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  while (p < line.size()) {
    const char c = line[p++];
    if (c == '"') return true;
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (p >= line.size()) return false;
    const char e = line[p++];
    if (e == '"' || e == '\\') {
      out.push_back(e);
    } else if (e == 'x' && p + 1 < line.size() && hex(line[p]) >= 0 && hex(line[p + 1]) >= 0) {
      out.push_back(static_cast<char>(hex(line[p]) * 16 + hex(line[p + 1])));
      p += 2;
    } else {
      return false;
    }
  }
  return false;
}

// One rename of a set, in the folder of its journal.
struct Entry {
  std::string final_leaf, temp_leaf, old_leaf;  // old_leaf empty: no second name kept
  bool existed = false;
};

constexpr std::string_view kUndoLine = "undo\n";

// The journal of ENTRIES; with UNDO, of the set being undone.
std::string journal_text(const std::vector<Entry>& entries, bool undo) {
  std::string t = std::string(kJournalHead) + "\n";
  for (const Entry& e : entries)
    t += "put " + quote_name(e.final_leaf) + " " + quote_name(e.temp_leaf) + " " + quote_name(e.old_leaf) + " " +
         (e.existed ? "1" : "0") + "\n";
  return t + "end\n" + (undo ? std::string(kUndoLine) : std::string());
}

enum class JournalState { Complete, CutShort, Damaged, Earlier };

struct Journal {
  JournalState state = JournalState::Damaged;
  bool undo = false;
  std::vector<Entry> entries;
  std::string fault;
};

bool parse_entry(std::string_view line, Entry& e) {
  if (line.substr(0, 4) != "put ") return false;
  std::size_t p = 4;
  if (!take_quoted(line, p, e.final_leaf) || !take_quoted(line, p, e.temp_leaf) || !take_quoted(line, p, e.old_leaf))
    return false;
  const std::string_view rest = line.substr(p);
  if (rest != " 1" && rest != " 0") return false;
  e.existed = rest == " 1";
  return true;
}

// The journal TEXT. One in place (IN_PLACE) was renamed there whole, so it
// is whole or damaged; a journal's temporary may have been cut off anywhere
// while it was written, and names the temporaries of its whole lines.
Journal parse_journal(std::string_view text, bool in_place) {
  Journal j;
  std::vector<std::string_view> lines;
  std::size_t p = 0;
  bool last_whole = true;
  while (p < text.size()) {
    const std::size_t nl = text.find('\n', p);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(p));
      last_whole = false;
      break;
    }
    lines.push_back(text.substr(p, nl - p));
    p = nl + 1;
  }
  const auto damaged = [&](std::string what) {
    j.fault = std::move(what);
    return j;
  };
  if (!lines.empty() && lines[0] == kEarlierHead) {
    j.state = JournalState::Earlier;
    return j;
  }
  const std::size_t whole = last_whole ? lines.size() : lines.size() - 1;
  if (lines.empty() || lines[0] != kJournalHead) {
    if (!in_place && (lines.empty() || (whole == 0 && kJournalHead.substr(0, lines[0].size()) == lines[0]))) {
      j.state = JournalState::CutShort;
      return j;
    }
    return damaged("it does not open with \"" + std::string(kJournalHead) + "\"");
  }
  std::size_t k = 1;
  for (; k < whole && lines[k] != "end"; ++k) {
    Entry e;
    if (!parse_entry(lines[k], e)) return damaged("line " + std::to_string(k + 1) + " is not a rename of a journal");
    j.entries.push_back(e);
  }
  if (k >= whole) {
    if (in_place) return damaged("it stops before its \"end\" line");
    j.state = JournalState::CutShort;
    return j;
  }
  ++k;  // past "end"
  if (k < whole && lines[k] == "undo") {
    j.undo = true;
    ++k;
  }
  // The temporary of a mark may be cut off in its "undo" line.
  const bool cut_in_undo =
      !in_place && k == whole && !last_whole && !j.undo && kUndoLine.substr(0, lines.back().size()) == lines.back();
  if ((k != whole || !last_whole) && !cut_in_undo) return damaged("there is more after its end");
  j.state = JournalState::Complete;
  return j;
}

// The checks that keep a journal to the files of its own set in DIR.
bool valid_entries(const std::string& dir, const Journal& j, std::string* fault) {
  std::set<std::string> finals;
  for (const Entry& e : j.entries) {
    if (!plain_leaf(e.final_leaf) || is_journal_name(e.final_leaf))
      return fail(fault, "\"" + e.final_leaf + "\" is not a plain file name");
    if (!named_after(e.temp_leaf, e.final_leaf, kNewTag))
      return fail(fault, "\"" + e.temp_leaf + "\" is not a temporary of \"" + e.final_leaf + "\"");
    if (!e.old_leaf.empty() && !named_after(e.old_leaf, e.final_leaf, kOldTag))
      return fail(fault, "\"" + e.old_leaf + "\" is not a second name of \"" + e.final_leaf + "\"");
    if (!finals.insert(e.final_leaf).second) return fail(fault, "it names \"" + e.final_leaf + "\" twice");
    for (const std::string* leaf : {&e.temp_leaf, &e.old_leaf})
      if (!leaf->empty() && present(in_folder(dir, *leaf)) && !regular(in_folder(dir, *leaf)))
        return fail(fault, "\"" + *leaf + "\" is not a regular file");
    if (present(in_folder(dir, e.final_leaf)) && !regular(in_folder(dir, e.final_leaf)))
      return fail(fault, "\"" + e.final_leaf + "\" is not a regular file");
  }
  if (j.state == JournalState::Complete && j.entries.empty()) return fail(fault, "it names no file");
  if (j.state == JournalState::Complete && !j.undo) {
    // The renames go in order: the files already renamed are the first ones.
    bool seen_temp = false;
    for (const Entry& e : j.entries) {
      const bool temp = present(in_folder(dir, e.temp_leaf));
      if (seen_temp && !temp)
        return fail(fault, "its temporaries are not those of renames cut off in order (\"" + e.temp_leaf +
                               "\" is missing)");
      seen_temp = seen_temp || temp;
    }
  }
  return true;
}

void remove_leaf(const std::string& dir, const std::string& leaf) {
  if (!leaf.empty() && regular(in_folder(dir, leaf))) ::unlink(in_folder(dir, leaf).c_str());
}

// ---- one journal taken ------------------------------------------------------------------

// Finish or undo the journal LEAF of DIR (see settle_folder); a journal's
// temporary (IN_PLACE false) is dropped as one cut short. True, with what
// was done in *line; false, with why nothing was in *fault.
bool take_journal(const std::string& dir, const std::string& leaf, bool in_place, std::string* line,
                  std::string* fault) {
  const std::string path = in_folder(dir, leaf);
  const auto refuse = [&](const std::string& what) {
    return fail(fault, path + " is damaged or not a journal of this system (" + what +
                           "): nothing was renamed or removed; look at the files it names, then remove it");
  };
  WholeRead how;
  how.most = kMostJournalBytes;
  how.follow_link = false;
  std::string unread;
  const std::optional<std::string> text = read_file_text(path, how, &unread);
  if (!text) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > kMostJournalBytes)
      return refuse("it is larger than 1 MiB");
    return fail(fault, unread + ": nothing was renamed or removed");
  }
  Journal j = parse_journal(*text, in_place);
  if (j.state == JournalState::Earlier)
    return fail(fault, path + " is a journal of an earlier version of these programs (\"" + std::string(kEarlierHead) +
                           "\"), which this one does not take: nothing was renamed or removed; settle it with the "
                           "version that wrote it (its fccplant --check of a plant of this folder does), then run "
                           "this one again");
  if (j.state == JournalState::Damaged) return refuse(j.fault);
  // A journal's temporary was never in place: no rename had begun.
  if (!in_place) j.state = JournalState::CutShort;
  std::string bad;
  if (!valid_entries(dir, j, &bad)) return refuse(bad);

  const std::size_t n = j.entries.size();
  if (j.state == JournalState::CutShort) {
    // No rename had begun: the temporaries it names go, the files stay.
    for (const Entry& e : j.entries) {
      remove_leaf(dir, e.temp_leaf);
      remove_leaf(dir, e.old_leaf);
    }
    ::unlink(path.c_str());
    sync_folder(dir);
    *line = "A write in " + dir + " was cut off before any file was replaced (journal " + leaf +
            " left unfinished): the files are as they were.";
    return true;
  }
  int err = 0;
  if (!j.undo) {
    std::size_t renamed = 0;
    for (const Entry& e : j.entries) {
      const std::string temp = in_folder(dir, e.temp_leaf);
      if (!present(temp)) continue;
      if (::rename(temp.c_str(), in_folder(dir, e.final_leaf).c_str()) != 0) {
        err = errno;
        return fail(fault, "the interrupted write of journal " + path + " cannot be finished: " + e.final_leaf +
                               " cannot be put in place (" + reason(err) + ")");
      }
      ++renamed;
    }
    // The journal goes only once the renames are on disk.
    if (!sync_folder(dir, &err))
      return fail(fault, "the interrupted write of journal " + path + " cannot be finished: the folder " + dir +
                             " cannot be synced (" + reason(err) + ")");
    for (const Entry& e : j.entries) remove_leaf(dir, e.old_leaf);
    ::unlink(path.c_str());
    sync_folder(dir);
    // Cut off after its last rename (before the journal went): nothing was
    // left to do but the clearing up.
    *line = renamed == 0 ? "A write in " + dir + " was cut off after its last rename (journal " + leaf +
                               "): the set was already complete, its " + std::to_string(n) +
                               (n == 1 ? " file" : " files") + " in place."
                         : "A write in " + dir + " was cut off between two renames (journal " + leaf +
                               "): finished, " + std::to_string(renamed) + " of its " + std::to_string(n) +
                               (n == 1 ? " file" : " files") + " put in place now.";
    return true;
  }
  // Being undone when it stopped (cut off, or a file it could not put back):
  // the second names go back over the files.
  std::size_t kept_new = 0;
  for (const Entry& e : j.entries) {
    const std::string final_path = in_folder(dir, e.final_leaf), temp = in_folder(dir, e.temp_leaf);
    const std::string old = e.old_leaf.empty() ? std::string() : in_folder(dir, e.old_leaf);
    if (!old.empty() && present(old)) {
      // A second name of a file never replaced names the file itself (rename
      // then does nothing): it goes.
      if (::rename(old.c_str(), final_path.c_str()) != 0) ++kept_new;
      else remove_leaf(dir, e.old_leaf);
    } else if (!e.existed && !present(temp)) {
      remove_leaf(dir, e.final_leaf);
    } else if (e.existed && !present(temp) && e.old_leaf.empty()) {
      // Replaced, and no second name was kept (a file system without hard
      // links): the new file stays. A second name that is gone was put back.
      ++kept_new;
    }
    remove_leaf(dir, e.temp_leaf);
  }
  if (!sync_folder(dir, &err))
    return fail(fault, "the interrupted write of journal " + path + " cannot be undone: the folder " + dir +
                           " cannot be synced (" + reason(err) + ")");
  ::unlink(path.c_str());
  sync_folder(dir);
  *line = "A write in " + dir + " stopped while it was being undone (journal " + leaf + "): undone, " +
          (kept_new == 0 ? std::string("its files are as they were before it.")
                         : std::to_string(kept_new) + " of its " + std::to_string(n) +
                               " files could not be put back and hold the new data.");
  return true;
}

// ---- settling, under the folder's exclusive lock ------------------------------------------

// Every journal of DIR and every journal's temporary taken (see settle_folder).
bool settle_journals(const std::string& dir, std::vector<std::string>* said, std::string* why) {
  std::vector<std::string> journals, temps;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string leaf = it->path().filename().string();
    if (!regular(it->path().string())) continue;
    if (is_journal_name(leaf)) journals.push_back(leaf);
    if (is_journal_temp(leaf)) temps.push_back(leaf);
  }
  std::sort(journals.begin(), journals.end());
  std::sort(temps.begin(), temps.end());
  const auto take = [&](const std::string& leaf, bool in_place) {
    std::string line;
    if (!take_journal(dir, leaf, in_place, &line, why)) return false;
    if (said != nullptr) said->push_back(line);
    return true;
  };
  for (const std::string& leaf : journals)
    if (!take(leaf, true)) return false;
  for (const std::string& leaf : temps) {
    // The temporary of a journal that is in place (the mark of a set being
    // undone, not yet renamed over it): that journal decided the set.
    const std::string journal = leaf.substr(0, kJournalStem.size() + 6);
    if (std::binary_search(journals.begin(), journals.end(), journal)) {
      remove_leaf(dir, leaf);
      continue;
    }
    if (!take(leaf, false)) return false;
  }
  return true;
}

// Is A the name B, the case of B's extension aside?
bool same_file_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const std::size_t dot = b.rfind('.');
  if (dot == std::string_view::npos) return a == b;
  return a.substr(0, dot) == b.substr(0, dot) && fcc::feq_nocase(a.substr(dot), b.substr(dot));
}

// Is LEAF a temporary or second name of one of the files NAMES?
bool stray_of(const std::string& leaf, const std::vector<std::string>& names) {
  const std::string base = base_of(leaf);
  return !base.empty() &&
         std::any_of(names.begin(), names.end(), [&](const std::string& n) { return same_file_name(base, n); });
}

// Anything to settle in DIR: a journal, a journal's temporary, or a stray of
// one of the files NAMES. (Under the folder's lock, shared or exclusive, no
// set is being put in place there: what is found was left behind.)
bool work_in(const std::string& dir, const std::vector<std::string>& names) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string leaf = it->path().filename().string();
    if ((is_journal_name(leaf) || is_journal_temp(leaf) || stray_of(leaf, names)) && regular(it->path().string()))
      return true;
  }
  return false;
}

i64 strays_of(const std::string& dir, const std::vector<std::string>& names) {
  if (names.empty()) return 0;
  std::vector<std::string> doomed;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (stray_of(it->path().filename().string(), names) && regular(it->path().string()))
      doomed.push_back(it->path().string());
  i64 removed = 0;
  for (const std::string& p : doomed) removed += ::unlink(p.c_str()) == 0 ? 1 : 0;
  if (removed > 0) sync_folder(dir);
  return removed;
}

// ---- putting a set in place --------------------------------------------------------------

// A file this program read (text_read) must still hold what it read when it
// is replaced: otherwise another program wrote it since. (One removed since
// is written anew: nothing another program wrote is lost.)
bool unchanged_since_read(const std::string& path, std::string* why) {
  const std::optional<std::string> was = text_read(path);
  if (!was || !present(path)) return true;
  std::string fault;
  const std::optional<std::string> now = read_file_text(path, std::max(kMostTextBytes, was->size()) + 1, &fault);
  if (!now && regular(path)) return fail(why, fault);
  if (now && *now == *was) return true;
  return fail(why, path + " has changed since this run read it: another program wrote it meanwhile, and writing "
                          "over it would lose what that one wrote");
}

struct Prepared {
  std::string path, temp;
};

// The temporaries of FILES, written and synced, each with the mode of the
// file it replaces (a new one: what the umask gives). False, with the
// reason and nothing left behind, when one cannot be.
bool prepare(const std::vector<std::pair<std::string, std::string>>& files, std::vector<Prepared>& out,
             std::string* why) {
  const auto discard = [&] {
    for (const Prepared& p : out) ::unlink(p.temp.c_str());
    out.clear();
  };
  for (const auto& [path, content] : files) {
    struct stat st {};
    const bool existed = ::lstat(path.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) {
      discard();
      return fail(why, path + " is not a regular file");
    }
    std::string temp;
    const mode_t mode = existed ? (st.st_mode & 07777) : 0666;
    const int fd = create_new(path + std::string(kNewTag), mode, temp);
    if (fd < 0) {
      const int err = errno;
      discard();
      return fail(why, path + " cannot be written (" + reason(err) + ")");
    }
    out.push_back({path, temp});
    int err = 0;
    bool ok = write_all(fd, content, &err);
    // The umask took bits off a replaced file's mode at the creation: given back.
    if (ok && existed && ::fchmod(fd, mode) != 0) ok = false, err = errno;
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (!ok) {
      discard();
      return fail(why, path + " cannot be written (" + reason(err) + ")");
    }
  }
  return true;
}

struct Folder {
  std::string dir;
  std::vector<std::size_t> members;  // indices into the set
  std::string journal;               // its path, once one is in place
};

enum class Journalled { No, InPlace, Synced };

// The journal TEXT of folder F put in place whole (over F.journal, or under
// a new name): written and synced under a temporary name, renamed over the
// journal, the folder synced. No, with the error and no temporary left, when
// it cannot be put in place; InPlace when the folder then cannot be synced.
Journalled write_journal(Folder& f, const std::string& text, int* err) {
  const std::string journal = f.journal.empty() ? unused_name(in_folder(f.dir, kJournalStem)) : f.journal;
  if (journal.empty()) {
    *err = EEXIST;
    return Journalled::No;
  }
  std::string temp;
  const int fd = create_new(journal + std::string(kNewTag), 0666, temp);
  if (fd < 0) {
    *err = errno;
    return Journalled::No;
  }
  bool ok = write_all(fd, text, err);
  if (ok && ::fsync(fd) != 0) ok = false, *err = errno;
  if (::close(fd) != 0 && ok) ok = false, *err = errno;
  if (ok && ::rename(temp.c_str(), journal.c_str()) != 0) ok = false, *err = errno;
  if (!ok) {
    ::unlink(temp.c_str());
    return Journalled::No;
  }
  f.journal = journal;
  return sync_folder(f.dir, err) ? Journalled::Synced : Journalled::InPlace;
}

// Did the last set that failed leave files holding its new data?
bool g_partly_written = false;

// Rename the prepared files into place under journals (see FileSet). False,
// with the reason, when the set cannot be put in place: the files renamed
// before a rename that failed are put back and every temporary is removed;
// a file that cannot be put back is named, and its journal left for the
// next settle.
bool put_in_place(std::vector<Prepared> set, std::string* why) {
  const std::size_t n = set.size();
  std::vector<Entry> entries(n);
  std::vector<int> unlinked(n, 0);  // why no second name was kept
  std::vector<Folder> folders;
  std::map<std::string, std::size_t> folder_index;
  for (std::size_t k = 0; k < n; ++k) {
    Entry& e = entries[k];
    e.final_leaf = leaf_of(set[k].path);
    e.temp_leaf = leaf_of(set[k].temp);
    // The file in place now is kept under a second name (a hard link) until
    // every new one is in place, so a rename that fails can put it back. A
    // file system without hard links keeps no second name.
    e.existed = present(set[k].path);
    if (e.existed) {
      const std::string old = unused_name(set[k].path + std::string(kOldTag));
      if (old.empty()) unlinked[k] = EEXIST;
      else if (::link(set[k].path.c_str(), old.c_str()) == 0) e.old_leaf = leaf_of(old);
      else unlinked[k] = errno;
    }
    const std::string dir = folder_of(set[k].path);
    const auto [it, added] = folder_index.emplace(dir, folders.size());
    if (added) folders.push_back({dir, {}, {}});
    folders[it->second].members.push_back(k);
  }
  const auto old_path = [&](std::size_t k) {
    return entries[k].old_leaf.empty() ? std::string() : in_folder(folder_of(set[k].path), entries[k].old_leaf);
  };
  const auto mine = [&](const Folder& f) {
    std::vector<Entry> of;
    for (std::size_t k : f.members) of.push_back(entries[k]);
    return of;
  };
  const auto remove_journals = [&] {
    for (Folder& f : folders) {
      if (f.journal.empty()) continue;
      ::unlink(f.journal.c_str());
      f.journal.clear();
      sync_folder(f.dir);
    }
  };
  const auto abandon = [&](std::size_t renamed) {
    for (std::size_t k = renamed; k < n; ++k) ::unlink(set[k].temp.c_str());
    for (std::size_t k = 0; k < n; ++k)
      if (!old_path(k).empty()) ::unlink(old_path(k).c_str());
    remove_journals();
  };

  // The journals, in place whole and synced with their folders before the first rename.
  for (Folder& f : folders) {
    int err = 0;
    if (write_journal(f, journal_text(mine(f), false), &err) != Journalled::Synced) {
      abandon(0);
      return fail(why, "the journal of the files in " + f.dir + " cannot be written (" + reason(err) + ")");
    }
  }

  // Undone from rename K on, for the reason WHAT: marked in every journal
  // first (a whole journal renamed over it), so that a process cut off while
  // it undoes is undone the whole way by the next settle.
  const auto undo = [&](std::size_t k, const std::string& what) {
    for (Folder& f : folders) {
      int err = 0;
      if (write_journal(f, journal_text(mine(f), true), &err) == Journalled::No) {
        // Not marked: the journals stay, and the next settle finishes the set.
        g_partly_written = k > 0;
        return fail(why, what + "; the set cannot be undone either (the journal in " + f.dir + " cannot be written: " +
                             reason(err) + "), and the next program that settles the folder finishes it");
      }
    }
    // The files renamed before K that still hold the new data, each with why.
    std::vector<std::string> kept;
    for (std::size_t j = 0; j < k; ++j) {
      const std::string& path = set[j].path;
      if (!entries[j].existed) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
          kept.push_back(path + " (it cannot be removed: " + reason(errno) + ")");
      } else if (old_path(j).empty()) {
        kept.push_back(path + " (no second name of the earlier file could be kept: " + reason(unlinked[j]) + ")");
      } else if (::rename(old_path(j).c_str(), path.c_str()) != 0) {
        kept.push_back(path + " (the earlier file cannot be put back: " + reason(errno) + ")");
      }
    }
    for (const Folder& f : folders) sync_folder(f.dir);
    if (kept.empty()) {
      for (std::size_t j = 0; j < k; ++j) entries[j].old_leaf.clear();  // put back: no second name left
      abandon(k);
      return fail(why, what);
    }
    // The marked journals stay with the temporaries and second names they
    // name: the next settle puts back what it can and says what it cannot.
    g_partly_written = true;
    std::string list;
    for (std::size_t i = 0; i < kept.size(); ++i)
      list += (i == 0 ? "" : i + 1 == kept.size() ? " and " : ", ") + kept[i];
    return fail(why, what + "; not every file renamed before it could be put back: " + list +
                         (kept.size() == 1 ? " holds" : " hold") +
                         " the new data, and the next run or build that starts in the folder settles the set");
  };

  for (std::size_t k = 0; k < n; ++k)
    if (::rename(set[k].temp.c_str(), set[k].path.c_str()) != 0)
      return undo(k, set[k].path + " cannot be put in place (" + reason(errno) + ")");
  // The set is written once its renames are on disk.
  for (const Folder& f : folders) {
    int err = 0;
    if (!sync_folder(f.dir, &err)) return undo(n, "the folder " + f.dir + " cannot be synced (" + reason(err) + ")");
  }
  for (std::size_t k = 0; k < n; ++k)
    if (!old_path(k).empty()) ::unlink(old_path(k).c_str());
  remove_journals();
  return true;
}

// FILES put in place as one, under the exclusive lock of their folders,
// after the journals left there are settled.
bool put_set(const std::vector<std::pair<std::string, std::string>>& files, std::string* why) {
  g_partly_written = false;
  if (files.empty()) return true;
  std::vector<std::string> dirs;
  for (const auto& f : files) dirs.push_back(folder_of(f.first));
  Exclusive lock;
  if (!lock.take(dirs, why)) return false;
  std::set<std::string> settled;
  for (const std::string& dir : dirs) {
    if (!settled.insert(dir).second) continue;
    std::vector<std::string> said;
    const bool ok = settle_journals(dir, &said, why);
    for (const std::string& line : said) say_line(line);
    if (!ok) return false;
  }
  for (const auto& f : files)
    if (!unchanged_since_read(f.first, why)) return false;
  std::vector<Prepared> set;
  if (!prepare(files, set, why) || !put_in_place(std::move(set), why)) return false;
  // What this program knows of the files now: what it wrote, not what it read.
  for (const auto& [path, content] : files)
    if (text_read(path)) note_text_read(path, content);
  return true;
}

// ---- held writes ------------------------------------------------------------------------------

struct Held {
  std::string path, content;
};
bool g_holding = false;
std::vector<Held> g_held;
bool g_on_access = false;

}  // namespace

bool fail(std::string* why, const std::string& text) {
  if (why != nullptr) *why = text;
  return false;
}

WriteRecord write_record() { return g_writes; }
void clear_write_record() { g_writes = WriteRecord{}; }
void note_write_failure() { ++g_writes.failed; }

std::string path_key(const std::string& path) {
  fs::path p = fs::path(path).lexically_normal();
  std::string ext = p.extension().string();
  for (char& c : ext) c = fcc::to_lower(c);
  p.replace_extension(ext);
  return p.string();
}

std::string_view own_file_kind(std::string_view leaf) {
  if (leaf == kLockFile) return "the folder's lock file";
  if (is_journal_name(leaf)) return "a save journal";
  if (is_journal_temp(leaf)) return "a save journal's temporary";
  if (!base_of(leaf).empty()) return "a temporary of a save";
  return "";
}

void FileSet::add(std::string path, std::string content) { files_.emplace_back(std::move(path), std::move(content)); }

bool FileSet::commit(std::string* why) {
  std::set<std::string> named;
  for (const auto& f : files_)
    if (!named.insert(path_key(f.first)).second) return fail(why, f.first + " is named twice in one set of files");
  if (!g_holding) {
    if (!put_set(files_, why)) return false;
    g_writes.written += static_cast<i64>(files_.size());
    return true;
  }
  for (const auto& [path, content] : files_) {
    if (present(path) && !regular(path)) return fail(why, path + " is not a regular file");
    if (!settle_on_access(folder_of(path), why)) return false;
  }
  for (const auto& [path, content] : files_) {
    const std::string key = path_key(path);
    const auto it = std::find_if(g_held.begin(), g_held.end(), [&](const Held& h) { return path_key(h.path) == key; });
    if (it != g_held.end()) it->content = content;
    else g_held.push_back({path, content});
  }
  g_writes.written += static_cast<i64>(files_.size());
  return true;
}

void set_lock_wait(double seconds) { g_wait_seconds = seconds; }

bool settle_folder(std::string_view dir_text, std::vector<std::string>* said, std::string* why) {
  const std::string dir = folder_text(dir_text);
  Exclusive lock;
  return lock.take({dir}, why) && settle_journals(dir, said, why);
}

i64 remove_strays(std::string_view dir_text, const std::vector<std::string>& names) {
  const std::string dir = folder_text(dir_text);
  Exclusive lock;
  return lock.take({dir}, nullptr) ? strays_of(dir, names) : -1;
}

bool settle_for_use(std::string_view dir_text, const std::vector<std::string>& names, const std::string& of_what,
                    std::string* why) {
  const std::string dir = folder_text(dir_text);
  FolderLock& l = lock_of(dir);
  // Shared first: a reader never waits for a reader.
  if (l.cause.empty() && l.held == Hold::None && !acquire({&l}, Hold::Shared, why) && l.cause.empty()) return false;
  if (!l.cause.empty()) return without_lock(l, why);
  if (l.held == Hold::Shared) write_holder(l, true);
  if (!work_in(dir, names)) return true;
  // Something was left behind: the folder taken exclusively to settle it.
  Exclusive lock;
  if (!lock.take({dir}, why)) return !l.cause.empty() && without_lock(l, why);
  std::vector<std::string> said;
  const bool ok = settle_journals(dir, &said, why);
  for (const std::string& line : said) say_line(line);
  if (!ok) return false;
  const i64 n = strays_of(dir, names);
  if (n > 0)
    say_line("Removed " + std::to_string(n) + (n == 1 ? " stray temporary file " : " stray temporary files ") +
             of_what + ".");
  return lock.end(why, true);
}

bool set_partly_written() { return g_partly_written; }

void set_reads_only(bool on) { g_reads_only = on; }

bool stopped_by_lock(std::string_view why) {
  return why.find(kBusyFolder) != std::string_view::npos || why.find(kNoFolderLock) != std::string_view::npos;
}

void release_folders() {
  if (g_locks_pid != ::getpid()) return;
  for (auto& [key, l] : g_locks) {
    if (l.held != Hold::None) clear_holder(l);
    if (l.fd >= 0) ::close(l.fd);
  }
  g_locks.clear();
}

void settle_folders_on_access(SayLine say) {
  g_say = say;
  g_on_access = say != nullptr;
}

bool settle_on_access(std::string_view dir_text, std::string* why) {
  if (!g_on_access) return true;
  const std::string dir = folder_text(dir_text);
  const FolderLock& l = lock_of(dir);
  if (l.held != Hold::None || l.read_unlocked) return true;
  return settle_for_use(dir, {}, "", why);
}

void hold_writes(bool on) { g_holding = on; }

std::vector<std::string> held_paths() {
  std::vector<std::string> out;
  for (const Held& h : g_held) out.push_back(h.path);
  return out;
}

std::optional<std::string> held_file(std::string_view dir, std::string_view name, std::string_view ext) {
  if (g_held.empty()) return std::nullopt;
  const std::string key = path_key(join_path(dir, name, ext));
  for (const Held& h : g_held)
    if (path_key(h.path) == key) return h.content;
  return std::nullopt;
}

bool commit_held(FileSet extra, std::string* why) {
  g_holding = false;
  std::vector<Held> held;
  held.swap(g_held);
  std::vector<std::pair<std::string, std::string>> all;
  for (Held& h : held) all.emplace_back(std::move(h.path), std::move(h.content));
  for (auto& f : extra.files_) all.push_back(std::move(f));
  std::set<std::string> named;
  for (const auto& f : all)
    if (!named.insert(path_key(f.first)).second) return fail(why, f.first + " is named twice in one set of files");
  return put_set(all, why);
}

void drop_held() {
  g_holding = false;
  g_held.clear();
}

}  // namespace eqhost::mdl
