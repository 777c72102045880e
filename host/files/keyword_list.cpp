/*
 * Cuts a list at its commas and hands each item to the callback, going on after a refused or empty
 * item, so later items still take effect when the result is false.
 */
#include "host/files/keyword_list.h"

#include <string>

#include "host/text/ftext.h"

namespace eqhost {

bool parse_keyword_list(std::string_view text, const std::function<bool(std::string_view, std::string_view)>& take) {
  // A blank list is valid, but "STATUS=OLD," fails for the empty item after its comma.
  if (fcc::trim(text).empty()) return true;
  bool ok = true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string_view raw =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    std::string s;
    for (char c : raw)
      if (c != ' ' && c != '\t') s.push_back(fcc::to_upper(c));
    if (s.empty()) {
      ok = false;
    } else {
      const std::size_t eq = s.find('=');
      // Key and value point into a string that lasts for this item only, so a callback must copy
      // what it keeps.
      const std::string_view key = std::string_view(s).substr(0, eq);
      const std::string_view value = eq == std::string::npos ? std::string_view() : std::string_view(s).substr(eq + 1);
      if (key.empty() || !take(key, value)) ok = false;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return ok;
}

}  // namespace eqhost
