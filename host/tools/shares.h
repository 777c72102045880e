// The share words of variable labels: the last word of a label that marks
// its number as a share of a whole (a composition, a percent, parts per
// million), with the size of that whole and its meaning. One table for
// every reader of labels: connections, the physical ranges of a solution,
// the listings.
#pragma once

#include <cstddef>
#include <string_view>

#include "host/ftext.h"

namespace eqhost::runner {

struct ShareWord {
  std::string_view word;     // upper case; labels are compared in any case
  double whole;              // the number that stands for all of it
  std::string_view meaning;  // shown where the host has no unit text for it
};

inline constexpr ShareWord kShareWords[] = {
    {"MF", 1.0, "mole fraction"},
    {"WF", 1.0, "weight fraction"},
    {"WFRAC", 1.0, "weight fraction"},
    {"WTPCT", 100.0, "weight %"},
    {"WT_PCT", 100.0, "weight %"},
    {"VOLPCT", 100.0, "volume %"},
    {"MOL_P", 100.0, "mol %"},
    {"PCT", 100.0, "percent"},
    {"%", 100.0, "percent"},
    {"PPM", 1.0e6, "parts per million"},
    {"PPM_WT", 1.0e6, "parts per million by weight"},
};
// The share word a label's last word is (a label of the name alone has
// none); nullptr when it is none.
inline const ShareWord* label_share(std::string_view label) {
  label = fcc::trim(label);
  const std::size_t at = label.find_last_of(' ');
  if (at == std::string_view::npos) return nullptr;  // the name alone
  const std::string_view last = label.substr(at + 1);
  for (const ShareWord& s : kShareWords)
    if (fcc::feq_nocase(last, s.word)) return &s;
  return nullptr;
}

}  // namespace eqhost::runner
