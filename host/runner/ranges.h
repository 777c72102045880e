// The physical ranges of a plant's stream variables, as their labels say
// what they are, and the judgement of a point against them.
//
// Judged are the variables of the blocks' port streams (a variable whose
// port stream number in its block's variable data is not 0: the streams a
// block takes in and gives out, the unit's answers), by their labels:
// - a share (the label's last word a share word, host/runner/shares.h):
//   from 0 to its whole (1, 100, a million), within 1e-6 of the whole; a
//   ratio (a name with the word RATIO) from 0 up;
// - an absolute temperature, an absolute pressure or a density (the
//   label's unit of that class): above 0 (0 K, 0 Pa, 0 kg/m3 themselves
//   outside; a gauge pressure above 0 absolute);
// - a mass or molar flow: from 0 up, within 1e-6 of the largest flow of its
//   class among its block's stream variables (and within 1e-6 of its unit).
// Not judged: a variable whose name holds a word of a difference or a net
// rate (NET, NETGEN, GEN, DELTA, DELP, DIFF, DP, DT, DROP, CHANGE, LESS,
// ABV, ABOVE, EXCESS), whatever its label; a label that fills its width
// (its last word or its unit may be cut); an indexed label (the tag "e,p"
// in columns 22 to 29) is read from the text before its tag, which has that
// width; the variables inside a block (profiles, rates, parameters), which
// the models may legitimately hold outside these ranges (a collocation
// profile's undershoot, a net yield, a correlation's value).
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "host/runner/plant.h"

namespace eqhost::runner {

struct Range {
  enum class Kind { None, Share, Temperature, Pressure, Density, Flow, Drop, Bound, Stated };
  Kind kind = Kind::None;
  // In the variable's own unit; lo itself is outside when open.
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  double tol = 0.0;  // how far past lo or hi a value still counts as inside
  bool open = false;
  int line = 0;  // a range the plant states: its statement's line
  // A low end that is another variable's value (0-based plant variable,
  // -1 none), and that variable's name in its block.
  i64 lo_var = -1;
  std::string lo_name;
  bool judged() const { return kind != Kind::None; }
  bool holds(double v) const;
  // "0 to 1", "above -273.15", "from 0 up" (the numbers in the variable's
  // unit, to six digits, and a bound that V lies past with the digits that
  // tell the two apart); a stated range with its line ("from 0 to 100, the
  // plant's range of line 12").
  std::string text(double v = std::numeric_limits<double>::quiet_NaN()) const;
  // The bound V lies past (NaN when none).
  double passed(double v) const;
};

// X to at least SHOWN significant digits, with as many more (up to 17) as
// tell it apart from Y by the first two digits of their difference
// ("1.0000011" against 1, where six digits give "1"); never "-0".
std::string number_apart(double x, double y, int shown = 6);

// The range the row of block K's family gives its variable NAME: a word
// "LO<=NAME<=HI" of the row's judged text, a fraction its label does not
// name as such ("0<=VOID_FRAC_IN<=1": a voidage), judged as a share is
// (within 1e-6 of its span); none otherwise.
Range family_range(const Block& k, std::string_view name);

// The range a label and a variable name give a stream variable; FLOW_SCALE
// is the largest magnitude (base units) of its block's stream flows of its
// class, for the tolerance of a flow.
Range label_range(std::string_view label, std::string_view name, double flow_scale);

// The physical range of a value a plant fixes or a model file specifies,
// whatever its place in its block K: the range its label gives (a share, an
// absolute temperature, pressure or density, a flow), or the one its
// family's row gives (family_range), or, for a stream's drop where it
// enters its block, from 0 up; raised to a number the row puts under it
// ("CYCL_DELTA_P_DIPLEG>=0").
Range fixed_range(const Block& k, std::string_view label, std::string_view name);

// Per plant variable: the range of each stream variable at the plant's
// current values (their flows set the flows' tolerances), and the ranges
// the plant states (within the label's range where it has one, 1e-9 of
// the range's span past its ends still inside), none elsewhere.
std::vector<Range> variable_ranges(const Plant& p);

// Per unknown: the narrowest range among the variables of its class.
std::vector<Range> unknown_ranges(const Plant& p, const std::vector<Range>& ranges);

// Per unknown: of the unknowns' RANGES, those the plant states (a stated
// range held with its label's), none for the others.
std::vector<Range> stated_ranges(const Plant& p, const std::vector<Range>& ranges);

// The variables (0-based, ascending) whose current values lie outside
// their ranges.
std::vector<i64> outside_ranges(const Plant& p, const std::vector<Range>& ranges);

// The first ten of them, each "BLOCK.VARIABLE = value (label: range)" (the
// value and the bound it passed with the digits that tell them apart), and
// the count of the rest.
std::string named_outside(const Plant& p, const std::vector<Range>& ranges, const std::vector<i64>& outside);

}  // namespace eqhost::runner
