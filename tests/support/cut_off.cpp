#include "tests/support/cut_off.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

enum class Arm { Off, AtRename, AtRemovalAfterLast, FailThenCut, AtJournal, FailThenJournal };

Arm g_arm = Arm::Off;
int g_at = 0;       // renames to let through
int g_renames = 0;  // renames done
bool g_failed = false;

using RenameFn = int (*)(const char*, const char*);
using UnlinkFn = int (*)(const char*);
using LinkFn = int (*)(const char*, const char*);
using FsyncFn = int (*)(int);

// The pause at the first link(): the pipes to and from the parent.
int g_pause_in = -1, g_pause_out = -1;

// The failing sync.
bool g_sync_armed = false;
fcctest::SyncOf g_sync_kind = fcctest::SyncOf::Folder;
int g_sync_at = 0, g_syncs = 0;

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
RenameFn real_rename() { return real("rename", g_rename); }
UnlinkFn real_unlink() { return real("unlink", g_unlink); }
LinkFn real_link() { return real("link", g_link); }
FsyncFn real_fsync() { return real("fsync", g_fsync); }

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
  if (to_journal(to)) {
    if (g_arm == Arm::AtJournal || (g_arm == Arm::FailThenJournal && g_failed)) _exit(fcctest::kCutOff);
    return real_rename()(from, to);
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
      if (g_failed && g_arm == Arm::FailThenCut) _exit(fcctest::kCutOff);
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
  return real_link()(from, to);
}

extern "C" int fsync(int fd) {
  if (g_sync_armed && sync_of(fd, g_sync_kind) && ++g_syncs == g_sync_at) {
    errno = EIO;
    return -1;
  }
  return real_fsync()(fd);
}

extern "C" int unlink(const char* path) {
  if ((g_arm == Arm::AtRemovalAfterLast && g_renames == g_at) || (g_arm == Arm::FailThenCut && g_failed))
    _exit(fcctest::kCutOff);
  return real_unlink()(path);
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

int run_cut_off_undoing(int k, const std::function<void()>& body) {
  return in_child([&] {
    g_renames = 0;
    g_at = k;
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

FailingSync::FailingSync(SyncOf kind, int n) {
  g_sync_kind = kind;
  g_sync_at = n;
  g_syncs = 0;
  g_sync_armed = true;
}
FailingSync::~FailingSync() { g_sync_armed = false; }
int FailingSync::seen() const { return g_syncs; }

}  // namespace fcctest
