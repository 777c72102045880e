// The check of every block at the plant's current point: its Jacobian
// values against central differences of its residuals (every declared
// entry, and any dependence outside the declared pattern), and its
// structural twin (host flag "SPAR" = 1) against the declared pattern: a
// dependence of the twin outside the pattern is a fault, a declared entry
// the twin does not depend on a note, listed with their count. A block
// whose residuals with "SPAR" = 1 are bitwise those with "SPAR" = 0 has no
// twin; its pattern is checked by the differences alone. The columns are
// differenced in the groups of the block's colouring, each column of a
// group by its own step times a factor of its own, and moved again in
// probes where a row's declared column stays: a row's dependence on one or
// two columns of its group besides its declared one, each by more than
// atol per unit step, is found whatever their signs and sizes; one on
// three or more, each beyond atol, hides at no more than 1 in 4 of the
// places of the steps' fixed pseudo-random sequence, and a term beyond
// atol beside smaller ones may hide more often (at up to 25-29 % of the
// places in a group of 4, 15-22 % in groups of 5 to 12, by a replica),
// where a check column by column would find it (docs/runner.md gives a
// replica's figures).
// A group in doubt is differenced again column by column, so that each
// finding names its entry as a check column by column would.
// An entry in a region where the family prescribes another derivative
// than the exact one (host/runner/prescribed.h) is compared with the
// prescribed value and noted with its reason. The
// block's stream variables are judged against their physical ranges
// (host/runner/ranges.h): one outside is a fault. Findings go to the
// console, the worst entries named by equation and variable.
#pragma once

#include "host/runner/evaluate.h"
#include "host/runner/plant.h"

namespace eqhost::runner {

// Relative and absolute tolerances of the value comparison: an entry agrees
// when |model - difference| <= atol + rtol * max(|model|, |difference|) +
// the rounding error of the difference.
struct CheckTolerances {
  double rtol = 1e-5;
  double atol = 1e-7;
};

// True when every block is consistent. The residuals must be those of the
// current point. By default the console gets the faults in full, each under
// its block's heading, and a summary: a line per block (consistent, or its
// faults in a few words, and its notes counted by kind) and the notes of
// each kind over the plant (the prescribed entries where there are any). VERBOSE lists every block's findings as they
// come, every note included, before the same summary.
bool check_plant(Evaluator& ev, Plant& p, const CheckTolerances& tol = {}, bool verbose = false);

}  // namespace eqhost::runner
