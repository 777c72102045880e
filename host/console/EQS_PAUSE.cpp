#include "host/eqs_host.h"
#include "host/settings/hoststate.h"

// Takes one line of input when there is one; returns at once otherwise.
extern "C" void EQS_PAUSE() {
  eqhost::note_pause();
  (void)eqhost::next_answer();
}
