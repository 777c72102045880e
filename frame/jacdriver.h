// The Jacobian of a full-form family from the forward derivative of its
// residual routine, in passes.
//
// The host colours the block's variables with direction numbers (no two
// variables of one equation share one). A pass seeds a group of directions
// with unit vectors, runs the family's derivative routine once for all of
// them and reads each non-zero's value from its equation's derivative in
// the direction of its variable.
//
// Work array layout of a pass of leading dimension M (column-major):
//   words 1 .. E·M                 the family's own derivative arrays
//                                  (property results; E is the family constant)
//   E·M + 1 .. E·M + NVAR·M        the seed, one column per variable
//   then NEQN·M words              the residual derivatives, one column per equation
// so a pass of M directions needs M·(NVAR + NEQN + E) words.
#pragma once

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/math/fwd.h"

namespace fcc::jac {

// The pass split of NDIR directions.
struct Plan {
  i64 passes = 0;    // N; 0 when there is nothing to do
  i64 ld = 0;        // M: the largest pass, the leading dimension of every pass
  i64 need = 0;      // M·(NVAR + NEQN + E) of the chosen count, or of the last count tried
  i64 optimum = 0;   // the need of the first count tried
  bool fits = true;  // false: no count fits the work array
};

// The smallest pass count whose largest pass holds at most
// min(group limit, 100) directions and whose need fits LWORK. Passes are
// balanced (their sizes differ by at most one) and never empty.
Plan plan(i64 ndir, i64 group_limit, i64 nvar, i64 neqn, i64 e, i64 lwork);

// Directions lo + 1 .. lo + count of pass z (1 .. plan.passes).
inline void pass_range(const Plan& pl, i64 ndir, i64 z, i64& lo, i64& count) {
  const i64 base = ndir / pl.passes, rem = ndir % pl.passes;
  const i64 before = z - 1;
  lo = before * base + (before < rem ? before : rem);
  count = base + (z <= rem ? 1 : 0);
}

// The common head of every family's Jacobian routine.
struct Block {
  FText name;         // model name, printed trimmed in the boxes
  i64 nvar, neqn;
  double* a;          // Jacobian values of the block's non-zeros
  const i64* irow;    // NEQN + 1 row starts
  const i64* jcol;    // global column of each non-zero
  i64 ndir;
  const i64* idir;    // direction of each block variable
  i64 voff;           // global number of the block's first variable minus one
  double* work;
  i64 lwork;
};

// What a pass hands the family's derivative routine.
struct Pass {
  i64 g_p;        // directions of this pass
  i64 ld;         // leading dimension of every derivative array (M)
  double* work;   // word 1: the family's own derivative arrays
  double* seed;   // derivative of X
  double* fder;   // derivative of F
};

// Units of the messages: the ERROR box goes to err1 and then err2, the
// INFORMATION box to info only. A unit may be kProcessOutput
// (host/console/msgbox.h): the process's standard output.
struct MessageUnits {
  i64 err1, err2, info;
};

// The work-space boxes.
void error_box(const Block& b, const Plan& pl, const MessageUnits& u);
void information_box(const Block& b, const Plan& pl, const MessageUnits& u);

// Seed of a pass: 1.0 for each variable whose direction lies in the pass.
void seed_pass(const Block& b, i64 lo, i64 count, i64 ld, double* seed);
// Scatter of a pass: the block's non-zeros in order, equation i owning the
// next IROW(i+1) - IROW(i) of them. False when a non-zero's column lies
// outside the block (that entry is not written).
bool scatter_pass(const Block& b, i64 lo, i64 count, i64 ld, const double* fder);

// The whole Jacobian. E is the family constant, GOPT3 word 3 of the
// instance's general options (a positive value enables the INFORMATION
// box), NERR the family's error count. EVAL(const Pass&) calls the family's
// derivative routine; a non-zero count afterwards ends the Jacobian.
template <class Eval>
void run(const Block& b, i64 e, i64 gopt3, const MessageUnits& units, i64* nerr, Eval&& eval) {
  if (b.ndir < 1) return;  // no direction: nothing to write
  const Plan pl = plan(b.ndir, EQS_MAXGROUP(), b.nvar, b.neqn, e, b.lwork);
  if (!pl.fits) {
    ++*nerr;
    error_box(b, pl, units);
    return;
  }
  if (pl.passes > 1 && pl.optimum > b.lwork && gopt3 > 0 && EQS_INT("ITER", 4) == 1) information_box(b, pl, units);

  const i64 m = pl.ld;
  double* const seed = b.work + e * m;
  double* const fder = seed + b.nvar * m;
  for (i64 z = 1; z <= pl.passes; ++z) {
    i64 lo = 0, count = 0;
    pass_range(pl, b.ndir, z, lo, count);
    for (i64 k = 0; k < e * m + b.nvar * m; ++k) b.work[k] = 0.0;
    seed_pass(b, lo, count, m, seed);
    eval(Pass{count, m, b.work, seed, fder});
    if (*nerr != 0) return;
    if (!scatter_pass(b, lo, count, m, fder)) {
      ++*nerr;
      return;
    }
  }
}

}  // namespace fcc::jac
