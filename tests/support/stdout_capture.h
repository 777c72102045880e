// What the process writes to its standard output while an object of this
// class lives (the library's few texts that go there rather than to a host
// unit). Header only.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace fcctest {

class StdoutCapture {
 public:
  StdoutCapture() {
    std::fflush(stdout);
    file_ = std::tmpfile();
    saved_ = dup(fileno(stdout));
    if (file_ != nullptr && saved_ >= 0) dup2(fileno(file_), fileno(stdout));
  }
  ~StdoutCapture() {
    restore();
    if (file_ != nullptr) std::fclose(file_);
  }
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;

  // Stop capturing and return what was written.
  std::string text() {
    restore();
    std::string s;
    if (file_ == nullptr) return s;
    std::rewind(file_);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, file_)) > 0;) s.append(buf, n);
    return s;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stdout);
    dup2(saved_, fileno(stdout));
    close(saved_);
    saved_ = -1;
  }
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

}  // namespace fcctest
