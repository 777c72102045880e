// The damped Newton iteration on the plant's unknowns: residuals and
// Jacobian values through the evaluator, the reduced Jacobian factorised
// by sparse LU, the step cut so that no temperature moves by more than
// 100 K in one iteration (a far start otherwise sends the linearised
// temperatures out of the thermodynamics' range), then halved while the
// residuals' 2-norm does not fall.
// Converged when no residual exceeds the plant's tolerance in magnitude and
// the point lies within the physical ranges of the plant's variables
// (host/runner/ranges.h). A point that meets the tolerance outside them is
// not a solution: its variables are named ("converged ... to a point
// outside the physical ranges: ..."), and, when some of them are unknowns,
// the iteration starts again from the starting point with the range rule
// (range_projected) keeping every trial point inside the ranges. The rule
// is not taken from the start: the committed plants' iterations pass
// outside the ranges on their way (the unit's first closed solve sends the
// vector models' fractions far below 0 in its first step) and converge
// inside them, and the rule would send them elsewhere.
// A failure after the iterations began says where they were: the unknowns
// the range rule stopped in the last three iterations, and the unknowns
// that moved most in them.
// The Jacobian is factorised afresh in the first iteration; later ones are
// refactorised with the pivot order kept and checked (SparseLU: the pivot
// ratio, then the Newton system's backward error), factorised afresh only
// when a check fails; the step's trial points use the iteration's factors.
// A trial point that a model refuses, saying so on the console, is followed
// there by a line that calls it a rejected trial point.
// After convergence the Jacobian at the solution is factorised afresh once:
// the unknowns without a pivot there, whose values the equations do not
// fix, are named ("converged, but the solution is not isolated").
// Progress, one line per iteration, and the outcome go to the console; a
// solve that ran closes with its iterations, the time per iteration in the
// models and in the linear algebra, the analysis and the first
// factorisation apart, the number of fresh factorisations, and the
// unknowns and non-zeros solved.
#pragma once

#include "host/runner/evaluate.h"
#include "host/runner/plant.h"
#include "host/runner/ranges.h"

namespace eqhost::runner {

struct SolveResult {
  bool converged = false;
  i64 iterations = 0;
  double residual = 0.0;  // largest residual magnitude at the last point
  // Of a converged solve: the unknowns (0-based, ascending) without a pivot
  // in the Jacobian at the solution, those the equations do not determine
  // there (these among them), and the message that says so (also when
  // the check could not be made); all empty for an isolated solution.
  std::vector<i64> unpivoted, undetermined;
  std::string isolation;
  // Of a failed solve: what it said, and whether it has a last iterate (the
  // starting point's residuals were evaluated; the plant's values are then
  // the last point the iterations reached or kept).
  std::string failure;
  bool has_iterate = false;
  // Converged to a point outside the physical ranges, with how many of the
  // variables outside them are unknowns (the others are fixed there).
  bool outside = false;
  i64 outside_unknowns = 0;
};

// FRESH_EVERY_ITERATION: every iteration's Jacobian factorised afresh (the
// reference for the kept pivot order).
SolveResult solve(Evaluator& ev, Plant& p, bool fresh_every_iteration = false);

// Per unknown: kelvin per unit of a temperature (by its label's unit; a
// distributed block's point temperatures aside), 0 for any other unknown.
std::vector<double> temperature_factors(const Plant& p);
// The damping ALPHA cut so that no unknown with a factor in KELVIN moves by
// more than 100 K along the step ALPHA x DU.
double temperature_limited(double alpha, const std::vector<double>& du, const std::vector<double>& kelvin);

// The range rule of a trial point U of the step from U0: an unknown with a
// range (RANGES, per unknown) that the step takes out of it, past the
// range's tolerance, is stopped short of the bound it moves towards, at
// 1 % of its distance from it (99 % of the way: fraction to the boundary);
// one at that bound already (within the tolerance) stays where it was. The
// other unknowns take their step. The unknowns stopped (ascending).
std::vector<i64> range_projected(std::vector<double>& u, const std::vector<double>& u0,
                                 const std::vector<Range>& ranges);

// The largest residual magnitude and its equation (0-based; -1 when none).
double largest_residual(const Plant& p, i64* worst);

}  // namespace eqhost::runner
