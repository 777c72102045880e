#include "tests/support/cut_off.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Arm { Off, AtRename, AtRemovalAfterLast, FailThenCut, AtJournal, FailThenJournal };

Arm g_arm = Arm::Off;
int g_at = 0;       // renames to let through
int g_renames = 0;  // renames done
bool g_failed = false;
int g_after = 0;    // renames after the failure to let through

using RenameFn = int (*)(const char*, const char*);
using UnlinkFn = int (*)(const char*);
using LinkFn = int (*)(const char*, const char*);
using FsyncFn = int (*)(int);
using FlockFn = int (*)(int, int);
using ReadFn = ssize_t (*)(int, void*, size_t);
using AccessAtFn = int (*)(int, const char*, int, int);
using DigestFn = int (*)(const void*, size_t, unsigned char*, unsigned int*, const void*, void*);
using OpenFn = int (*)(const char*, int, ...);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using OpendirFn = DIR* (*)(const char*);
using ReaddirFn = dirent* (*)(DIR*);

// The pause at the first link(): the pipes to and from the parent.
int g_pause_in = -1, g_pause_out = -1;

// The failing flock, read, link and rename.
int g_flock_err = 0, g_flocks = 0;
bool g_flock_exclusive_only = false;
bool g_unwritable = false;
bool g_no_digest = false;
bool g_read_armed = false;
std::string g_read_suffix;
off_t g_read_at = 0;
int g_read_err = 0, g_reads = 0;
bool g_no_links = false;
int g_rename_at = -1, g_set_renames = 0;
bool g_rename_later = false;

// The folder's operations counted, one of them stopped or failed.
struct Operations {
  bool on = false;
  std::string folder;
  std::vector<int> failing;  // the operations that fail once
  int stop = 0;              // the one the process stops at
  bool failed = false;
  std::vector<std::string> seen;
  // The journals renamed into place since the folder's last sync that
  // succeeded, each as it was before the first of those renames (nothing:
  // there was none), and whether a sync of the folder failed since.
  std::map<std::string, std::optional<std::string>> unsynced;
  bool sync_failed = false;
};
Operations g_ops;

// The lock taken by another program meanwhile: the kind, which of them, how many so far, what it did.
int g_taken_op = 0, g_taken_at = 0, g_taken_seen = 0;
bool g_taken_came = false;
std::function<void()> g_taken_then;

// The failing listing: the listing to fail, the listings so far, and the one failing now.
int g_listing_at = 0, g_listings = 0, g_listings_failed = 0;
DIR* g_listing_failing = nullptr;

// The files of other users kept (a sticky folder): on, and the calls refused so far.
bool g_foreign_kept = false;
int g_foreign_refused = 0;
// Is PATH another user's, to be kept (EPERM set)?
bool foreign_kept(const char* path) {
  struct stat st {};
  if (!g_foreign_kept || ::lstat(path, &st) != 0 || st.st_uid == ::geteuid()) return false;
  ++g_foreign_refused;
  errno = EPERM;
  return true;
}

// The failing sync.
bool g_sync_armed = false;
fcctest::SyncOf g_sync_kind = fcctest::SyncOf::Folder;
int g_sync_at = 0, g_syncs = 0, g_sync_err = EIO;

// The C library's own FN (the one after this program's), looked up once.
template <class Fn>
Fn real(const char* name, Fn& cached) {
  if (cached == nullptr) cached = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
  return cached;
}
RenameFn g_rename = nullptr;
UnlinkFn g_unlink = nullptr;
LinkFn g_link = nullptr;
FsyncFn g_fsync = nullptr;
FlockFn g_flock = nullptr;
ReadFn g_read = nullptr;
AccessAtFn g_accessat = nullptr;
DigestFn g_digest = nullptr;
OpenFn g_open = nullptr;
WriteFn g_write = nullptr;
OpendirFn g_opendir = nullptr;
ReaddirFn g_readdir = nullptr;
RenameFn real_rename() { return real("rename", g_rename); }
OpenFn real_open() { return real("open", g_open); }
WriteFn real_write() { return real("write", g_write); }
OpendirFn real_opendir() { return real("opendir", g_opendir); }
ReaddirFn real_readdir() { return real("readdir", g_readdir); }
UnlinkFn real_unlink() { return real("unlink", g_unlink); }
LinkFn real_link() { return real("link", g_link); }
FsyncFn real_fsync() { return real("fsync", g_fsync); }
FlockFn real_flock() { return real("flock", g_flock); }
ReadFn real_read() { return real("read", g_read); }
AccessAtFn real_accessat() { return real("faccessat", g_accessat); }
// libcrypto's own, also where the link left it out (this program's stands for it).
DigestFn real_digest() {
  if (g_digest == nullptr) g_digest = reinterpret_cast<DigestFn>(dlsym(RTLD_NEXT, "EVP_Digest"));
  if (g_digest == nullptr)
    if (void* lib = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL)) g_digest = reinterpret_cast<DigestFn>(dlsym(lib, "EVP_Digest"));
  return g_digest;
}

// The path FD is open on; empty when it cannot be told.
std::string path_of_fd(int fd) {
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}
bool ends_with(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The name of PATH in the folder of the operations ("." for the folder); "" outside it.
std::string operation_leaf(const std::string& named) {
  const std::string& f = g_ops.folder;
  // A path relative to the working folder (a build's files) as the system names it.
  std::string path = named;
  if (!path.empty() && path[0] != '/') {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return std::string();
    while (path.rfind("./", 0) == 0) path.erase(0, 2);
    path = path == "." ? std::string(cwd) : std::string(cwd) + "/" + path;
  }
  if (path == f) return ".";
  if (path.size() > f.size() && path.compare(0, f.size(), f) == 0 && path[f.size()] == '/')
    return path.substr(f.size() + 1);
  return std::string();
}

// The whole text of the file PATH, read past the guards; nothing when there is none.
std::optional<std::string> text_of(const std::string& path) {
  const int fd = real_open()(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = real_read()(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

// The journals renamed since the folder's last sync that succeeded, put
// back as they were before (see FolderOperations).
void journals_as_on_disk() {
  g_ops.on = false;
  for (const auto& [path, was] : g_ops.unsynced) {
    if (!was) {
      real_unlink()(path.c_str());
      continue;
    }
    const int fd = real_open()(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0) (void)!real_write()(fd, was->data(), was->size());
    if (fd >= 0) ::close(fd);
  }
}

// An operation KIND on PATH (and OTHER, a rename's or a link's second
// name) in the folder of the operations: counted, and true (errno set)
// when it is to fail; the process ends here when it is to stop. One on a
// path outside the folder is not counted.
bool operation_fails(const char* kind, const std::string& path, const std::string& other = std::string()) {
  if (!g_ops.on) return false;
  const std::string a = operation_leaf(path);
  if (a.empty()) return false;
  std::string text = std::string(kind) + " " + a;
  if (!other.empty()) text += " " + (operation_leaf(other).empty() ? other : operation_leaf(other));
  g_ops.seen.push_back(text);
  const int n = static_cast<int>(g_ops.seen.size());
  if (n == g_ops.stop) {
    if (g_ops.sync_failed) journals_as_on_disk();
    _exit(fcctest::kCutOff);
  }
  const bool fails = std::find(g_ops.failing.begin(), g_ops.failing.end(), n) != g_ops.failing.end();
  if (a == "." && std::strcmp(kind, "fsync") == 0) {
    if (fails) g_ops.sync_failed = true;
    else g_ops.unsynced.clear(), g_ops.sync_failed = false;
  }
  if (!fails) return false;
  g_ops.failed = true;
  errno = EIO;
  return true;
}

// Is FD that of a sync of KIND?
bool sync_of(int fd, fcctest::SyncOf kind) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (kind == fcctest::SyncOf::Folder) return S_ISDIR(st.st_mode);
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n <= 0) return false;
  target[n] = '\0';
  const char* leaf = std::strrchr(target, '/');
  return S_ISREG(st.st_mode) && leaf != nullptr && std::strncmp(leaf + 1, "fcc-journal.", 12) == 0;
}


int in_child(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  g_arm = Arm::Off;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Does the rename put a journal in place (a name fcc-journal.XXXXXX)?
bool to_journal(const char* to) {
  const char* leaf = std::strrchr(to, '/');
  leaf = leaf == nullptr ? to : leaf + 1;
  return std::strlen(leaf) == 18 && std::strncmp(leaf, "fcc-journal.", 12) == 0;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  if (operation_fails("rename", from, to)) return -1;
  // (A name that is not there is no file of anyone's: the rename's own
  // error. Two names of one file the system leaves as they are, whoever's
  // they are: such a rename does nothing, and succeeds.)
  struct stat there {}, over {};
  const bool from_there = ::lstat(from, &there) == 0;
  const bool one_file =
      from_there && ::lstat(to, &over) == 0 && there.st_dev == over.st_dev && there.st_ino == over.st_ino;
  if (from_there && !one_file && (foreign_kept(from) || foreign_kept(to))) return -1;
  if (g_ops.on && to_journal(to) && !operation_leaf(to).empty() && g_ops.unsynced.count(to) == 0)
    g_ops.unsynced.emplace(to, text_of(to));
  if (to_journal(to)) {
    if (g_arm == Arm::AtJournal || (g_arm == Arm::FailThenJournal && g_failed)) _exit(fcctest::kCutOff);
    return real_rename()(from, to);
  }
  if (g_rename_at >= 0) {
    const int k = g_set_renames++;
    if (k == g_rename_at || (g_rename_later && k > g_rename_at)) {
      errno = EXDEV;
      return -1;
    }
  }
  switch (g_arm) {
    case Arm::Off:
      break;
    case Arm::AtRename:
      if (g_renames == g_at) _exit(fcctest::kCutOff);
      break;
    case Arm::AtRemovalAfterLast:
      break;
    case Arm::FailThenCut:
    case Arm::FailThenJournal:
      if (g_failed && g_arm == Arm::FailThenCut && g_after-- == 0) _exit(fcctest::kCutOff);
      if (!g_failed && g_renames == g_at) {
        g_failed = true;
        errno = EXDEV;
        return -1;
      }
      break;
    case Arm::AtJournal:
      break;
  }
  ++g_renames;
  return real_rename()(from, to);
}

extern "C" int flock(int fd, int op) {
  if (g_taken_op != 0 && (op & ~LOCK_NB) == g_taken_op && ends_with(path_of_fd(fd), "/.fcc-lock") &&
      ++g_taken_seen == g_taken_at) {
    g_taken_came = true;
    if (g_taken_then) g_taken_then();
    errno = EWOULDBLOCK;
    return -1;
  }
  if (g_flock_err != 0 && (op & LOCK_UN) == 0 && (!g_flock_exclusive_only || (op & LOCK_EX) != 0) &&
      ends_with(path_of_fd(fd), "/.fcc-lock")) {
    ++g_flocks;
    errno = g_flock_err;
    return -1;
  }
  return real_flock()(fd, op);
}

extern "C" ssize_t read(int fd, void* buf, size_t count) {
  if (g_read_armed) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ends_with(path_of_fd(fd), g_read_suffix.c_str())) {
      const off_t at = ::lseek(fd, 0, SEEK_CUR);
      if (at >= g_read_at) {
        ++g_reads;
        errno = g_read_err;
        return -1;
      }
      count = std::min<size_t>(count, static_cast<size_t>(g_read_at - at));
    }
  }
  return real_read()(fd, buf, count);
}

extern "C" int link(const char* from, const char* to) {
  if (g_pause_out >= 0) {
    const char paused = 'p';
    (void)!::write(g_pause_out, &paused, 1);
    char go = 0;
    (void)!::read(g_pause_in, &go, 1);
    ::close(g_pause_out);
    ::close(g_pause_in);
    g_pause_out = g_pause_in = -1;
  }
  if (operation_fails("link", from, to)) return -1;
  if (g_no_links) {
    errno = EPERM;
    return -1;
  }
  return real_link()(from, to);
}

extern "C" int fsync(int fd) {
  // A process stopped (not the machine) keeps every write it made: the
  // disk's own sync of the folder's files adds nothing but time there.
  if (g_ops.on && !operation_leaf(path_of_fd(fd)).empty()) return operation_fails("fsync", path_of_fd(fd)) ? -1 : 0;
  if (g_sync_armed && sync_of(fd, g_sync_kind) && ++g_syncs == g_sync_at) {
    errno = g_sync_err;
    return -1;
  }
  return real_fsync()(fd);
}

extern "C" int unlink(const char* path) {
  if (operation_fails("unlink", path)) return -1;
  if (foreign_kept(path)) return -1;
  if ((g_arm == Arm::AtRemovalAfterLast && g_renames == g_at) || (g_arm == Arm::FailThenCut && g_failed))
    _exit(fcctest::kCutOff);
  return real_unlink()(path);
}

extern "C" int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  // A creation: a new file made, or tried for (O_EXCL).
  if (g_ops.on && (flags & O_CREAT) != 0) {
    struct stat st {};
    if (((flags & O_EXCL) != 0 || ::lstat(path, &st) != 0) && operation_fails("create", path)) return -1;
  }
  return real_open()(path, flags, mode);
}

extern "C" ssize_t write(int fd, const void* buf, size_t count) {
  if (g_ops.on && operation_fails("write", path_of_fd(fd))) return -1;
  return real_write()(fd, buf, count);
}

extern "C" DIR* opendir(const char* path) {
  DIR* d = real_opendir()(path);
  if (d != nullptr && g_listing_at > 0 && ++g_listings == g_listing_at) g_listing_failing = d;
  return d;
}

extern "C" dirent* readdir(DIR* d) {
  if (g_listing_failing != nullptr && d == g_listing_failing) {
    g_listing_failing = nullptr;
    ++g_listings_failed;
    errno = EIO;
    return nullptr;
  }
  return real_readdir()(d);
}

extern "C" int faccessat(int dirfd, const char* path, int mode, int flags) {
  if (g_unwritable && (mode & W_OK) != 0) {
    errno = EACCES;
    return -1;
  }
  return real_accessat()(dirfd, path, mode, flags);
}

extern "C" int EVP_Digest(const void* data, size_t count, unsigned char* md, unsigned int* size, const void* type,
                          void* impl) {
  if (g_no_digest || real_digest() == nullptr) return 0;
  return real_digest()(data, count, md, size, type, impl);
}

namespace fcctest {

int run_cut_off(int k, int n, const std::function<void()>& body) {
  return in_child([&] {
    g_renames = 0;
    g_at = k;
    g_arm = k < n ? Arm::AtRename : Arm::AtRemovalAfterLast;
    body();
  });
}

int run_cut_off_at_journal(bool undoing, int k, const std::function<void()>& body) {
  return in_child([&] {
    g_renames = 0;
    g_at = k;
    g_failed = false;
    g_arm = undoing ? Arm::FailThenJournal : Arm::AtJournal;
    body();
  });
}

int run_cut_off_undoing(int k, const std::function<void()>& body, int after) {
  return in_child([&] {
    g_renames = 0;
    g_at = k;
    g_after = after;
    g_failed = false;
    g_arm = Arm::FailThenCut;
    body();
  });
}

PausedChild::PausedChild(const std::function<int()>& body) {
  int down[2], up[2];
  if (::pipe(down) != 0) return;
  if (::pipe(up) != 0) {
    ::close(down[0]);
    ::close(down[1]);
    return;
  }
  std::fflush(nullptr);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(down[1]);
    ::close(up[0]);
    g_pause_in = down[0];
    g_pause_out = up[1];
    const int rc = body();
    _exit(rc);
  }
  ::close(down[0]);
  ::close(up[1]);
  to_child_ = down[1];
  from_child_ = up[0];
  char c = 0;
  paused_ = pid_ > 0 && ::read(from_child_, &c, 1) == 1 && c == 'p';
}

PausedChild::~PausedChild() {
  if (pid_ > 0) resume_and_wait();
}

int PausedChild::resume_and_wait() {
  if (to_child_ >= 0) {
    const char go = 'g';
    (void)!::write(to_child_, &go, 1);
    ::close(to_child_);
    to_child_ = -1;
  }
  if (from_child_ >= 0) ::close(from_child_), from_child_ = -1;
  if (pid_ <= 0) return -1;
  int status = 0;
  const pid_t pid = pid_;
  pid_ = -1;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

FailingSync::FailingSync(SyncOf kind, int n, int err) {
  g_sync_kind = kind;
  g_sync_err = err;
  g_sync_at = n;
  g_syncs = 0;
  g_sync_armed = true;
}
FailingSync::~FailingSync() { g_sync_armed = false; }
int FailingSync::seen() const { return g_syncs; }

FailingFlock::FailingFlock(int err, bool exclusive_only) {
  g_flocks = 0;
  g_flock_err = err;
  g_flock_exclusive_only = exclusive_only;
}
FailingFlock::~FailingFlock() {
  g_flock_err = 0;
  g_flock_exclusive_only = false;
}
int FailingFlock::seen() const { return g_flocks; }

FailingRead::FailingRead(const char* suffix, long at, int err) {
  g_reads = 0;
  g_read_at = at;
  g_read_err = err;
  g_read_suffix = suffix;
  g_read_armed = true;
}
FailingRead::~FailingRead() { g_read_armed = false; }
int FailingRead::seen() const { return g_reads; }

NoHardLinks::NoHardLinks() { g_no_links = true; }
NoHardLinks::~NoHardLinks() { g_no_links = false; }

FailingRename::FailingRename(int k, bool later) {
  g_set_renames = 0;
  g_rename_later = later;
  g_rename_at = k;
}
FailingRename::~FailingRename() { g_rename_at = -1; }

UnwritableFolders::UnwritableFolders() { g_unwritable = true; }
UnwritableFolders::~UnwritableFolders() { g_unwritable = false; }

FolderOperations::FolderOperations(const std::string& folder, AtOperation what, int at)
    : FolderOperations(folder, what == AtOperation::Fail ? std::vector<int>{at} : std::vector<int>{},
                       what == AtOperation::Stop ? at : 0) {}
FolderOperations::FolderOperations(const std::string& folder, const std::vector<int>& failing, int stop) {
  g_ops = Operations{};
  g_ops.folder = folder;
  g_ops.failing = failing;
  g_ops.stop = stop;
  g_ops.on = true;
}
FolderOperations::~FolderOperations() { g_ops.on = false; }
const std::vector<std::string>& FolderOperations::seen() const { return g_ops.seen; }
bool FolderOperations::failed() const { return g_ops.failed; }
void FolderOperations::unsynced_journal(const std::string& path, const std::string& was) {
  g_ops.unsynced[path] = was;
  g_ops.sync_failed = true;
}
std::size_t last_set_rename(const std::vector<std::string>& ops) {
  std::size_t last = 0;
  for (std::size_t k = 0; k < ops.size(); ++k)
    if (ops[k].rfind("rename ", 0) == 0 && ops[k].find(" fcc-journal.") == std::string::npos) last = k;
  return last;
}

TakenMeanwhile::TakenMeanwhile(int op, int n, std::function<void()> then) {
  g_taken_op = op;
  g_taken_at = n;
  g_taken_seen = 0;
  g_taken_came = false;
  g_taken_then = std::move(then);
}
TakenMeanwhile::~TakenMeanwhile() {
  g_taken_op = 0;
  g_taken_then = nullptr;
}
bool TakenMeanwhile::came() const { return g_taken_came; }

FailingListing::FailingListing(int n) {
  g_listing_at = n;
  g_listings = 0;
  g_listings_failed = 0;
  g_listing_failing = nullptr;
}
FailingListing::~FailingListing() {
  g_listing_at = 0;
  g_listing_failing = nullptr;
}
int FailingListing::seen() const { return g_listings_failed; }

ForeignFilesKept::ForeignFilesKept() {
  g_foreign_refused = 0;
  g_foreign_kept = true;
}
ForeignFilesKept::~ForeignFilesKept() { g_foreign_kept = false; }
int ForeignFilesKept::seen() const { return g_foreign_refused; }

FailingDigest::FailingDigest() { g_no_digest = true; }
FailingDigest::~FailingDigest() { g_no_digest = false; }

}  // namespace fcctest
