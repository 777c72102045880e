// A pseudo-terminal as the console's terminal, and a small model of what a
// terminal shows of the bytes written to it: its screen of ROWS lines and
// the history above it that lines scrolled off the top go to. Header only.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/settings/hoststate.h"

namespace fcctest {

class PseudoTerminal {
 public:
  // A terminal of ROWS lines; ok() says whether the system gave one (why()
  // says why not).
  explicit PseudoTerminal(int rows, int cols = 80) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
      fail("posix_openpt");
      return;
    }
    const char* name = ::ptsname(master_);
    if (name == nullptr) {
      fail("ptsname");
      return;
    }
    // Not blocking: a writer that filled the terminal's buffer gets an
    // error (the test then misses text) rather than waiting for ever.
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave_ < 0) {
      fail(name);
      return;
    }
    struct winsize ws {};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    if (::ioctl(slave_, TIOCSWINSZ, &ws) != 0) {
      fail("TIOCSWINSZ");
      return;
    }
    file_ = ::fdopen(slave_, "w");
    if (file_ == nullptr) {
      fail("fdopen");
      return;
    }
  }
  ~PseudoTerminal() {
    if (file_ != nullptr)
      std::fclose(file_);
    else if (slave_ >= 0)
      ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return file_ != nullptr; }
  const std::string& why() const { return why_; }
  // The terminal's device, for a process to open as its own (blocking).
  std::string device() const {
    const char* name = master_ >= 0 ? ::ptsname(master_) : nullptr;
    return name != nullptr ? name : "";
  }
  // TEXT typed at the terminal; false when it could not be given whole.
  bool type(std::string_view text) const {
    return master_ >= 0 && ::write(master_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  // What has come from the terminal's side within MS milliseconds (nothing
  // when nothing came), as the terminal receives it.
  std::string take(int ms) {
    std::string got;
    char buf[4096];
    struct pollfd p {master_, POLLIN, 0};
    if (master_ < 0 || ::poll(&p, 1, ms) <= 0 || (p.revents & POLLIN) == 0) return got;
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    return got;
  }
  // The terminal's side a program writes to.
  std::FILE* file() const { return file_; }

  // What was written since the last call, as the terminal receives it
  // (line ends as carriage return and line feed).
  std::string drain() {
    std::string got;
    if (file_ != nullptr) std::fflush(file_);
    char buf[4096];
    // The terminal passes the text on a moment after it was written: read
    // until nothing more comes for a tenth of a second.
    for (;;) {
      struct pollfd p {master_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0 || (p.revents & POLLIN) == 0) break;
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
  }

 private:
  void fail(const char* what) {
    why_ = std::string(what) + ": " + std::strerror(errno);
  }
  int master_ = -1, slave_ = -1;
  std::FILE* file_ = nullptr;
  std::string why_;
};

// The host's console unit ("STD") on a terminal while an object lives; a
// buffer in memory again after.
class ConsoleOnTerminal {
 public:
  explicit ConsoleOnTerminal(const PseudoTerminal& t) {
    eqhost::attach_console(eqhost::kUnitStd);
    eqhost::find_unit(eqhost::kUnitStd)->fp = t.file();
  }
  ~ConsoleOnTerminal() { eqhost::attach_memory(eqhost::kUnitStd); }
  ConsoleOnTerminal(const ConsoleOnTerminal&) = delete;
  ConsoleOnTerminal& operator=(const ConsoleOnTerminal&) = delete;
};

// What a terminal of ROWS lines shows: text, carriage return, line feed
// (scrolling the top line into the history at the foot of the screen), and
// the control sequences ESC [ H (cursor to the top), ESC [ K (erase to the
// end of the line) and ESC [ n J (erase the screen: gone, not kept in the
// history, as most terminals do). Any other sequence is counted in unknown.
class Screen {
 public:
  explicit Screen(int rows) : rows_(rows), screen_(static_cast<std::size_t>(rows)) {}

  void feed(std::string_view bytes) {
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      const char c = bytes[k];
      if (c == '\r') {
        col_ = 0;
      } else if (c == '\n') {
        if (row_ + 1 < rows_) {
          ++row_;
        } else {
          history_.push_back(screen_.front());
          screen_.erase(screen_.begin());
          screen_.emplace_back();
        }
      } else if (c == '\033' && k + 1 < bytes.size() && bytes[k + 1] == '[') {
        std::size_t e = k + 2;
        while (e < bytes.size() && ((bytes[e] >= '0' && bytes[e] <= '9') || bytes[e] == ';')) ++e;
        if (e >= bytes.size()) {
          ++unknown;
          return;
        }
        const std::string_view arg = bytes.substr(k + 2, e - k - 2);
        if (bytes[e] == 'H' && arg.empty()) {
          row_ = col_ = 0;
        } else if (bytes[e] == 'K' && arg.empty()) {
          std::string& l = screen_[static_cast<std::size_t>(row_)];
          if (l.size() > col_) l.resize(col_);
        } else if (bytes[e] == 'J') {
          ++erasures;
          for (std::string& l : screen_) l.clear();
        } else {
          ++unknown;
        }
        k = e;
      } else if (static_cast<unsigned char>(c) >= 0x20) {
        std::string& l = screen_[static_cast<std::size_t>(row_)];
        if (l.size() <= col_) l.resize(col_ + 1, ' ');
        l[col_++] = c;
      } else {
        ++unknown;
      }
    }
  }

  // The lines scrolled off the top, first first.
  const std::vector<std::string>& history() const { return history_; }
  // The screen's lines, top first, trailing blanks cut.
  std::vector<std::string> screen() const {
    std::vector<std::string> s = screen_;
    for (std::string& l : s) l.erase(l.find_last_not_of(' ') + 1);
    return s;
  }
  // Every line the terminal holds, history and screen, that is not blank.
  std::vector<std::string> text_lines() const {
    std::vector<std::string> all;
    for (const std::vector<std::string>* part : {&history_, &screen_})
      for (std::string l : *part) {
        l.erase(l.find_last_not_of(' ') + 1);
        if (!l.empty()) all.push_back(l);
      }
    return all;
  }

  int erasures = 0;  // ESC [ J sequences
  int unknown = 0;   // other control characters and sequences

 private:
  int rows_;
  int row_ = 0;
  std::size_t col_ = 0;
  std::vector<std::string> screen_;
  std::vector<std::string> history_;
};

// The lines of a text that are not blank, trailing blanks cut.
inline std::vector<std::string> text_lines(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string l(text.substr(0, end));
    l.erase(l.find_last_not_of(' ') + 1);
    if (!l.empty()) out.push_back(l);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return out;
}

}  // namespace fcctest
