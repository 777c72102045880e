#include <cstdio>
#include <string>

#include "host/files/keyword_list.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"

// Closing a unit that is not open does nothing. A specifier that is not
// understood keeps the file and counts as a failure.
extern "C" void EQS_CLOSE(const eqs_int* unit, const char* spec, eqs_int* status, eqs_len spec_len) {
  bool remove = false;
  const bool spec_ok =
      eqhost::parse_keyword_list(fcc::FText(spec, spec_len).full(), [&](std::string_view key, std::string_view value) {
        if (key != "STATUS") return false;
        if (value == "KEEP") return true;
        if (value == "DELETE") return remove = true;
        return false;
      });
  const eqhost::TextUnit* u = eqhost::find_unit(*unit);
  const std::string path = u != nullptr && u->kind == eqhost::TextUnit::Kind::File ? u->path : std::string();
  bool ok = eqhost::close_unit(*unit) && spec_ok;
  if (spec_ok && remove && !path.empty()) ok = std::remove(path.c_str()) == 0 && ok;
  if (!ok) *status += 1;
}
