// The words of the programs' messages, for every program alike: a word
// quoted as a message echoes it, names compared in upper case, counts and
// lists in words, and the nearest names of a misspelt one (a statement, an
// option, a model type, a variable).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/text/listed.h"

namespace eqhost::programs {

// Upper-cased copy (names and keywords compare so).
std::string upper(std::string_view s);

// A word as messages echo it: in double quotes, with the model files'
// escapes (bytes outside printable text as \xHH); one of more than 80
// characters cut to its first 80 and "..." with its length after the quotes
// ("AB..." (4000046 characters)").
std::string quoted_word(std::string_view word);

// "1 equation", "2 equations": a count with its noun in the singular where
// there is one.
std::string counted(long long n, std::string_view one, std::string_view many);

// "A", "A and B", "A, B and C" (with " or ": "A, B or C"): the text floor's.
using eqhost::listed_text;

// "; did you mean ...?" with the names nearest a misspelt one, compared in
// upper case: first the names that are it with a point index
// ("FLUE_GAS_O2_1_4" or "FLUE_GAS_O2_[1_4]" for "FLUE_GAS_O2"; more than
// three said as one of them from the first to the last), then those within
// an edit distance of a quarter of its length (one for names of three to
// seven characters, none below), nearest first, three in all at most; ""
// when none is that close. (Faults::nearest asks it, up to its limit.)
std::string nearest_names(std::string_view name, const std::vector<std::string>& names);

}  // namespace eqhost::programs
