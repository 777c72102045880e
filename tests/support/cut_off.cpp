#include "tests/support/cut_off.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

enum class Arm { Off, AtRename, AtRemovalAfterLast, FailThenCut };

Arm g_arm = Arm::Off;
int g_at = 0;       // renames to let through
int g_renames = 0;  // renames done
bool g_failed = false;

using RenameFn = int (*)(const char*, const char*);
using UnlinkFn = int (*)(const char*);

RenameFn real_rename() {
  static RenameFn f = reinterpret_cast<RenameFn>(dlsym(RTLD_NEXT, "rename"));
  return f;
}
UnlinkFn real_unlink() {
  static UnlinkFn f = reinterpret_cast<UnlinkFn>(dlsym(RTLD_NEXT, "unlink"));
  return f;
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

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  switch (g_arm) {
    case Arm::Off:
      break;
    case Arm::AtRename:
      if (g_renames == g_at) _exit(fcctest::kCutOff);
      break;
    case Arm::AtRemovalAfterLast:
      break;
    case Arm::FailThenCut:
      if (g_failed) _exit(fcctest::kCutOff);
      if (g_renames == g_at) {
        g_failed = true;
        errno = EXDEV;
        return -1;
      }
      break;
  }
  ++g_renames;
  return real_rename()(from, to);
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

int run_cut_off_undoing(int k, const std::function<void()>& body) {
  return in_child([&] {
    g_renames = 0;
    g_at = k;
    g_failed = false;
    g_arm = Arm::FailThenCut;
    body();
  });
}

}  // namespace fcctest
