// The judgements of a plant as it is assembled, each a function of its own
// over the plant (and its description), each adding its refusals to the one
// collection of faults. Three lists, by what they need:
//   - of a connection, before it joins its two variables: the labels'
//     unit classes, a fraction against a quantity with a unit, the
//     composition bases, the units of one class (mass flows in each model's
//     MASS FLOW UNITS); the first refusal keeps the variables apart;
//   - of the plant whose statements are sound: the unit set its blocks
//     were built in, the stored values of connected specified variables;
//   - of the unknowns chosen: the plant's squareness.
// A new judgement is one more function in its list. (The enthalpy methods
// of connected blocks are judged after set-up: see the runner.)
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/runner/assembly.h"

namespace eqhost::runner {

// The refusal of the connection C of plant variables A and B; nothing when
// they may be joined.
std::optional<std::string> connection_refusal(const Plant& p, const ConnectDecl& c, i64 a, i64 b);

// The judgements of the plant whose statements are sound, in order.
void judge_plant(const Assembly& a, Faults& faults);

// The judgements of the unknowns chosen, in order.
void judge_unknowns(const Assembly& a, Faults& faults);

// What to change of the specifications of a plant whose equations and
// unknowns cannot all be matched, by its structure alone (the blocks'
// patterns, the classes of connected variables, the fixed ones: its
// reduced pattern, once built, and its classes): a line for the equations
// a maximum matching leaves over, with the fixed variables of which each,
// freed, would take one up (those reached from them by paths alternating
// between a variable and the equation matched with it), and a line for the
// unknowns left over, with the unknowns of which each, fixed, could be the
// one left over (reached alike): the coarse Dulmage-Mendelsohn blocks of
// the pattern. At most five named, with their labels, in plant order, then
// the count of the rest and their blocks; empty when everything is
// matched.
std::vector<std::string> structural_hints(const Plant& p);

}  // namespace eqhost::runner
