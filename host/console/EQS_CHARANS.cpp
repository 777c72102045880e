#include <cstdio>
#include <string>

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"

// The prompt goes to the console unit; the answer comes from the scripted
// answers, then standard input when enabled. An answer that does not fit the
// result is refused and asked again (a path cut short could name another
// file); when no input is left the answer is "QUIT". An answer that was not
// typed at a terminal (scripted, from a file of answers, from standard input
// that is no terminal) is shown after its prompt, as the answer taken: a
// transcript of the dialogue reads as it went. A blank answer shows the
// default it takes, at a terminal too (the typed line showed nothing).
extern "C" void EQS_CHARANS(char* answer, eqs_len answer_len, const char* prompt, const char* dflt,
                            eqs_len prompt_len, eqs_len dflt_len) {
  const eqs_int console = eqhost::get_int("STD").value_or(eqhost::kUnitStd);
  const std::string text(fcc::FText(prompt, prompt_len).trimmed());
  // Copy the default first: the result may share storage with it.
  const std::string deflt(fcc::FText(dflt, dflt_len).full());
  const auto echo = [&](bool typed, const std::string& shown) {
    if (!typed) eqhost::put_line(console, "  > " + shown);
  };
  for (;;) {
    eqhost::put_line(console, text);
    bool typed = false;
    const std::optional<std::string> got = eqhost::next_answer(&typed);
    if (!got) {
      echo(false, "QUIT (no answers left)");
      fcc::fassign(answer, answer_len, "QUIT");
      return;
    }
    const std::string_view a = fcc::rtrim(*got);
    if (a.empty()) {
      const std::string_view d = fcc::trim(deflt);
      if (!d.empty())
        eqhost::put_line(console, "  > " + std::string(d) + " (the default)");
      else
        echo(typed, "(blank)");
      fcc::fassign(answer, answer_len, deflt);
      return;
    }
    echo(typed, std::string(a));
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
