// Items listed as a sentence lists them, for every floor's messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eqhost {

// "A", "A and B", "A, B and C" (with " or ": "A, B or C").
inline std::string listed_text(const std::vector<std::string>& items, std::string_view last = " and ") {
  std::string s;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k > 0) s += k + 1 == items.size() ? std::string(last) : ", ";
    s += items[k];
  }
  return s;
}

}  // namespace eqhost
