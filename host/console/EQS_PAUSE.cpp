#include <cstdio>
#include <string_view>

#include "host/eqs_host.h"
#include "host/settings/hoststate.h"

namespace {

// What a pause at a terminal waits for: after a builder's closing box, or
// any other.
constexpr std::string_view kPauseLines[] = {"Press Enter to close the builder.", "Press Enter to go on."};

}  // namespace

// Takes one line of input when there is one; returns at once otherwise. At a
// terminal it says in one line what it waits for. Everything written before
// it is sent out first: a program ended at the pause (an interrupt) has
// lost nothing of it.
extern "C" void EQS_PAUSE() {
  eqhost::note_pause();
  if (eqhost::console_waits_at_terminal())
    eqhost::put_line(eqhost::get_int("STD").value_or(eqhost::kUnitStd), kPauseLines[eqhost::closing_pause() ? 0 : 1]);
  std::fflush(nullptr);
  (void)eqhost::next_answer();
}
