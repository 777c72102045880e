// The reading of a variable's label, told apart once for every reader: the
// text before a point tag, the name words, the unit the label names and
// the share word it ends in. Connections, the physical ranges, the
// runner's step limit, the listings and a builder's initialisation from
// another model all take a label's unit and share from here.
//
// A label is the variable's name, then its unit or share word, in 30
// characters. A distributed model's point variable ends in its point tag
// "e,p", digits, a comma and digits starting in column 22 or 23 with
// nothing but blanks after it up to column 29: its text is what stands
// before the tag, in that width ("Bed_Temp deg C        4,4" reads as
// "Bed_Temp deg C" of 22 characters). A text that reaches its width may have
// lost the end of its last word: its unit is taken only when no unit the
// host knows begins with it and is longer (a cut "KG" of "KG/H", "KCAL/K" of
// "KCAL/KG", "MM KCAL" of "MM KCAL/H" name none; "KMOL/H" and "KCAL/KG C",
// which no longer unit extends, are read), and no shorter tail is tried
// once a tail is such a beginning ("KCAL/H M" of "KCAL/H M C" does not
// fall back to "M"); after "deg " only temperatures are weighed, so a cut
// cannot hide there. Its share word is taken only when every share word it
// begins has the same whole and meaning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eqhost::labels {

using i64 = std::int64_t;

inline constexpr std::size_t kWidth = 30;  // the width of a label

// The share words of labels: the last word of a label that marks its number
// as a share of a whole (a composition, a percent, parts per million), with
// the size of that whole and its meaning. One table for every reader.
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

struct Reading {
  std::string_view text;  // the label before its tag, without trailing blanks
  std::size_t width = kWidth;  // the width the text had: the label's, or the tag's column
  bool tagged = false;    // a point variable's label
  bool filled = false;    // the text reaches its width: its last word may be cut
  std::string_view tag;   // "e,p" (empty when untagged)
  std::string_view name;  // the text before its unit or share word (the whole text when it names neither)
  std::string_view unit_text;  // the text the unit was read from ("deg C", "KG/H"; empty when none)
  i64 unit = 0;                // the host's code of that unit (0 when none)
  const ShareWord* share = nullptr;  // the share word it ends in (nullptr when none)
};

// The reading of a model file's label.
Reading read(std::string_view label);

// The share word a label ends in (nullptr when none): read(label).share.
const ShareWord* share_of(std::string_view label);
// The host's code of the unit a label names (0 when none): read(label).unit.
i64 unit_of(std::string_view label);

}  // namespace eqhost::labels
