// A program that reads in a model folder, in a process of its own: it
// settles the folder for use with nothing to settle and then holds it
// shared, as a build at its prompt does after it read there, until the test
// lets it go.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "host/modelfiles/modelfiles.h"

namespace fcctest {

class FolderReader {
 public:
  FolderReader() = default;
  FolderReader(const FolderReader&) = delete;
  FolderReader& operator=(const FolderReader&) = delete;
  ~FolderReader() { release(); }

  // Starts the reader in `folder`; true once it holds the folder.
  bool start(const std::string& folder) {
    int ready[2], go[2];
    if (::pipe(ready) != 0) return false;
    if (::pipe(go) != 0) {
      ::close(ready[0]);
      ::close(ready[1]);
      return false;
    }
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(go[1]);
      const bool ok = eqhost::mdl::settle_for_use(folder, {}, "", nullptr);
      (void)!::write(ready[1], ok ? "y" : "n", 1);
      char c = 0;
      (void)!::read(go[0], &c, 1);  // until the test lets it go
      _exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    go_ = go[1];
    char c = 0;
    const bool held = pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c == 'y';
    ::close(ready[0]);
    if (pid_ < 0) release();
    return held;
  }

  pid_t pid() const { return pid_; }

  // Lets the reader end and waits for it (told so, not by the end of its
  // pipe: a process forked meanwhile holds that open too).
  void release() {
    if (go_ >= 0) {
      // A reader killed meanwhile reads nothing: no SIGPIPE for the test.
      const auto old = std::signal(SIGPIPE, SIG_IGN);
      (void)!::write(go_, "g", 1);
      std::signal(SIGPIPE, old);
      ::close(go_);
    }
    go_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int go_ = -1;
};

}  // namespace fcctest
