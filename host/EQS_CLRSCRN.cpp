#include <unistd.h>

#include <cstdio>

#include "host/eqs_host.h"
#include "host/hoststate.h"

// Clears a terminal console; a console that is a file, a pipe or a buffer
// gets nothing, so logs and captured dialogues stay plain text.
extern "C" void EQS_CLRSCRN() {
  eqhost::note_clear();
  const eqhost::TextUnit* u = eqhost::find_unit(eqhost::get_int("STD").value_or(eqhost::kUnitStd));
  if (u == nullptr || u->kind != eqhost::TextUnit::Kind::Console || u->fp == nullptr) return;
  if (isatty(fileno(u->fp)) != 1) return;
  std::fputs("\033[H\033[2J", u->fp);
  std::fflush(u->fp);
}
