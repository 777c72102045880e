// The folder lock that keeps programs of one folder apart (see "the folder
// lock" in host/modelfiles/modelfiles.h).
// A flock() lock on the folder's lock file: held by the open file
// description, so that the system releases it when the program ends however
// it ends, and taken exclusively without write access to the file. Taking it
// never waits inside the system: a program that waits for one lock holds none
// of that set meanwhile, so that two programs each waiting for the other's
// folder do not hold each other up. Only "would block" is another program's
// lock; any other failure means the folder cannot be locked at all (a file
// system that keeps no locks), which is said at once and never waited on.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/modelfiles/fileset_parts.h"
#include "host/settings/hoststate.h"

namespace eqhost::mdl {
namespace sets {
namespace {

namespace fs = std::filesystem;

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

void clear_holder(FolderLock& l);

// Is the open lock file still only a lock file: a regular file of one name?
// Nothing is written into it otherwise (it would be another file's data).
bool only_a_lock_file(int fd) {
  struct stat st {};
  return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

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

// The lock file emptied if it names this program, before it lets go.
void clear_holder(FolderLock& l) {
  if (l.fd < 0 || !l.writable || !only_a_lock_file(l.fd)) return;
  const std::optional<Holder> h = holder_of(l);
  if (h && h->pid == ::getpid()) (void)!::ftruncate(l.fd, 0);
}

}  // namespace

bool held_by_another(int err) { return err == EWOULDBLOCK || err == EAGAIN; }

int try_hold(FolderLock& l, Hold want) { return set_hold(l, want); }

// The refusal of a program that would write in a folder that cannot be locked.
std::string refusal(const FolderLock& l) {
  return l.cause + ": " + std::string(kNoFolderLock) + " another run could write over this one's files; " + l.remedy;
}

std::string lock_file_remedy(const FolderLock& l) {
  if (l.remedy != kLockFileRemedy) return l.remedy;
  return "remove the lock file " + in_folder(l.dir, kLockFile) + " (a run makes it again) or work in another folder";
}

std::chrono::steady_clock::time_point wait_deadline() {
  return std::chrono::steady_clock::now() +
         std::chrono::milliseconds(static_cast<long long>(state().wait_seconds * 1000.0));
}

std::string wait_text() {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g s", state().wait_seconds);
  return seconds;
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

// The lock of DIR, opened the first time, never through a link. A lock file
// that is no regular file, has another name beside its own (a hard link: it
// would be another file's data), or cannot be opened in a folder this
// program may write, leaves the folder without a lock (the cause said when
// it is taken), nothing written into it; a folder nothing can write is read
// without one, and says so.
FolderLock& lock_of(const std::string& dir) {
  if (state().locks_pid != ::getpid()) {
    // A child of a fork: the parent's lock files are the parent's.
    for (auto& [key, l] : state().locks)
      if (l.fd >= 0) ::close(l.fd);
    state().locks.clear();
    state().locks_pid = ::getpid();
  }
  const std::string key = canonical_path(dir);
  const auto it = state().locks.find(key);
  if (it != state().locks.end()) return it->second;
  FolderLock l;
  l.dir = dir;
  const std::string path = in_folder(dir, kLockFile);
  const auto not_regular = [&] {
    l.cause = path + " is not a regular file (" + entry_kind(path) + ")";
    l.remedy = kLockFileRemedy;
  };
  if (present(path) && !regular(path)) {
    not_regular();
    return state().locks.emplace(key, std::move(l)).first->second;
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
  } else if (l.fd >= 0 && st.st_nlink != 1) {
    ::close(l.fd);
    l.fd = -1;
    l.writable = false;
    l.cause = path + " is not only the folder's lock file: it is one of " + std::to_string(st.st_nlink) +
              " names of one file (a hard link), whose data a lock file's line would replace";
    l.remedy = kLockFileRemedy;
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
  return state().locks.emplace(key, std::move(l)).first->second;
}

// A folder that cannot be locked: a program that writes stops (false, with
// the refusal); one that only reads goes on without the lock (true), with a
// note the first time.
bool without_lock(FolderLock& l, std::string* why) {
  if (!state().reads_only) return fail(why, refusal(l));
  if (!l.read_unlocked)
    say_line("Note: " + l.cause + ": the folder is read without its lock, so a run that writes there meanwhile " +
             "could change files while this one reads them; " + l.remedy + ".");
  l.read_unlocked = true;
  return true;
}

// This program, its process and since when it works in the folder, for a
// program that finds the lock held to say: written under the exclusive
// lock, and under the shared one unless the file names another live program
// (the first of the readers stays named while it lives; a program empties
// the line that names it when it lets go).
void write_holder(FolderLock& l, bool shared) {
  if (l.since.empty()) l.since = now_text();
  // A run that only reads writes no file; nor is anything written into a
  // lock file that has become another file's name since it was opened.
  if (l.fd < 0 || !l.writable || state().reads_only || !only_a_lock_file(l.fd)) return;
  if (shared) {
    const std::optional<Holder> h = holder_of(l);
    if (h && h->pid != ::getpid() && alive(h->pid)) return;
  }
  const std::string line = std::string(program_invocation_short_name) + " " + std::to_string(::getpid()) + " " +
                           l.since + "\n";
  if (::ftruncate(l.fd, 0) == 0) (void)!::pwrite(l.fd, line.data(), line.size(), 0);
}

// Every lock of LOCKS held as WANT (Shared or Exclusive), waiting for other
// programs up to the bound, holding none of them while it waits. False, with
// the reason, when the time is up, or at once when a lock cannot be had at
// all (its cause then set: a flock() that fails for another reason than
// another program's lock): none of them is held then.
bool acquire(const std::vector<FolderLock*>& locks, Hold want, std::string* why) {
  const auto deadline = wait_deadline();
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
    if (std::chrono::steady_clock::now() >= deadline)
      return fail(why, held + "; waited " + wait_text() + " for it, and stopped");
    if (!said) {
      say_line("Waiting: " + held + "; waiting for it, at most " + wait_text() + ".");
      // Seen while it waits, whatever the output is (a log, a pipe).
      std::fflush(nullptr);
      said = true;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(250));
  }
}

bool Exclusive::take(const std::vector<std::string>& dirs, std::string* why) {
  std::set<std::string> seen;
  std::vector<std::pair<std::string, std::string>> keyed;
  for (const std::string& d : dirs)
    if (const std::string key = canonical_path(d); seen.insert(key).second) keyed.emplace_back(key, d);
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

void Exclusive::end() {
  for (std::size_t k = 0; k < locks_.size(); ++k) {
    const Hold to = before_[k];
    if (to == Hold::Exclusive) continue;
    // A shared lock comes back at once unless another program took the
    // exclusive one in between (flock's conversions are not atomic). Then
    // it is waited for, and the folder is looked at again at its next
    // access (that program may have been cut off in a write there); one not
    // had back within the wait is said: the folder is held no more, until
    // that access takes it again.
    FolderLock& l = *locks_[k];
    if (set_hold(l, to) == 0) continue;
    l.looked = false, l.taken_back = true;
    std::string why;
    if (!acquire({&l}, to, &why))
      say_line("Note: the shared lock of folder " + l.dir + " could not be had back after this run wrote there (" +
               why + "): the folder is not held by this run until its next read there takes the lock again.");
  }
  locks_.clear();
  before_.clear();
}

}  // namespace sets

using namespace sets;

void set_lock_wait(double seconds) { state().wait_seconds = seconds; }

void set_reads_only(bool on) { state().reads_only = on; }

bool stopped_by_lock(std::string_view why) {
  return why.find(kBusyFolder) != std::string_view::npos || why.find(kNoFolderLock) != std::string_view::npos;
}

void release_folders() {
  if (state().locks_pid != ::getpid()) return;
  for (auto& [key, l] : state().locks) {
    if (l.held != Hold::None) clear_holder(l);
    if (l.fd >= 0) ::close(l.fd);
  }
  state().locks.clear();
}

}  // namespace eqhost::mdl
