#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "host/eqs_host.h"
#include "host/settings/hoststate.h"

namespace {

// The rows of the terminal on FD; 24 when it does not say (a terminal of
// no size), and no more than a screen of any terminal in use holds.
int terminal_rows(int fd) {
  constexpr int kDefaultRows = 24, kMostRows = 1000;
  struct winsize ws {};
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0) return kDefaultRows;
  return ws.ws_row < kMostRows ? static_cast<int>(ws.ws_row) : kMostRows;
}

}  // namespace

// Starts a fresh screen on a terminal console: as many new lines as the
// screen has rows scroll everything on it (the dialogue typed so far) up
// into the terminal's history rather than erasing it, and the cursor goes
// to the top of the empty screen. A console that is a file, a pipe or a
// buffer gets nothing, so logs and captured dialogues stay plain text.
extern "C" void EQS_CLRSCRN() {
  eqhost::note_clear();
  const eqhost::TextUnit* u = eqhost::find_unit(eqhost::get_int("STD").value_or(eqhost::kUnitStd));
  if (u == nullptr || u->kind != eqhost::TextUnit::Kind::Console || u->fp == nullptr) return;
  const int fd = fileno(u->fp);
  if (isatty(fd) != 1) return;
  eqhost::console_progress("");
  for (int k = terminal_rows(fd); k > 0; --k) std::fputc('\n', u->fp);
  std::fputs("\033[H", u->fp);
  std::fflush(u->fp);
}
