// What the vapour-and-catalyst families' console builders hold alike
// beyond the outline of frame/builder.h: the copy's component list and
// thermodynamic options, and the six coke components' names of the model
// definition (the catalyst word written as each family writes it).
#pragma once

#include "frame/builder.h"
#include "frame/gascat.h"

namespace fcc::gascat {

// The coke components of the catalyst stream.
inline constexpr int kCokeComponents = 6;
using CokeNames = char[kCokeComponents][6];
// "On_Cat", C, H, O, N, S (slide valve, cyclone) and "ON_CAT", ... (standpipe,
// transfer line).
inline constexpr CokeNames kCokeNamesMixed = {{'O', 'n', '_', 'C', 'a', 't'}, {'C', ' ', ' ', ' ', ' ', ' '},
                                              {'H', ' ', ' ', ' ', ' ', ' '}, {'O', ' ', ' ', ' ', ' ', ' '},
                                              {'N', ' ', ' ', ' ', ' ', ' '}, {'S', ' ', ' ', ' ', ' ', ' '}};
inline constexpr CokeNames kCokeNamesUpper = {{'O', 'N', '_', 'C', 'A', 'T'}, {'C', ' ', ' ', ' ', ' ', ' '},
                                              {'H', ' ', ' ', ' ', ' ', ' '}, {'O', ' ', ' ', ' ', ' ', ' '},
                                              {'N', ' ', ' ', ' ', ' ', ' '}, {'S', ' ', ' ', ' ', ' ', ' '}};

// The builder's copy of a vapour-and-catalyst model: the common head, the
// vapour list's names as read and the thermodynamic options.
template <i64 MaxComp>
struct BuildCopy : build::CopyHead {
  char names[MaxComp][32];
  i64 topt[75];
};

}  // namespace fcc::gascat
