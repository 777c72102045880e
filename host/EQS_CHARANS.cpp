#include <cstdio>
#include <string>

#include "host/eqs_host.h"
#include "host/ftext.h"
#include "host/hoststate.h"

// The prompt goes to the console unit; the answer comes from the scripted
// answers, then standard input when enabled. An answer that does not fit the
// result is refused and asked again (a path cut short could name another
// file); when no input is left the answer is "QUIT".
extern "C" void EQS_CHARANS(char* answer, eqs_len answer_len, const char* prompt, const char* dflt,
                            eqs_len prompt_len, eqs_len dflt_len) {
  const eqs_int console = eqhost::get_int("STD").value_or(eqhost::kUnitStd);
  const std::string text(fcc::FText(prompt, prompt_len).trimmed());
  // Copy the default first: the result may share storage with it.
  const std::string deflt(fcc::FText(dflt, dflt_len).full());
  for (;;) {
    eqhost::put_line(console, text);
    const std::optional<std::string> typed = eqhost::next_answer();
    if (!typed) {
      fcc::fassign(answer, answer_len, "QUIT");
      return;
    }
    const std::string_view a = fcc::rtrim(*typed);
    if (a.empty()) {
      fcc::fassign(answer, answer_len, deflt);
      return;
    }
    if (static_cast<eqs_len>(a.size()) <= answer_len) {
      fcc::fassign(answer, answer_len, a);
      return;
    }
    char msg[96];
    std::snprintf(msg, sizeof msg, "  The answer is longer than %lld characters; please answer again.",
                  static_cast<long long>(answer_len));
    eqhost::put_line(console, msg);
  }
}
