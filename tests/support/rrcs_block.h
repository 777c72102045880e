// A catalyst-splitter block of N outlets at a realistic point of the metric
// unit set (C, kPa, kcal/kg, kg/m3, m, kcal/kg C, kg/h), as the entry
// routine hands it to its members: the variables, the instance's data, the
// host's non-zero structure (row starts, global columns) and a colouring of
// the variables into derivative directions. Shared by the tests and the
// benchmarks; header only.
#pragma once

#include <algorithm>
#include <vector>

#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "host/settings/hoststate.h"
#include "tests/support/block_structure.h"
#include "tests/support/catmix_block.h"

namespace fcctest {

// The inlet of the blocks: regenerated catalyst.
inline constexpr double kRrcsInlet[17] = {1.0e6, 700.0, 250.0, 189.0, 1449.7, 7e-5,  1450.0, 1200.0, 0.27,
                                          0.40,  0.002, 0.92,  0.06,  0.01,   0.005, 0.005,  1500.0};

struct RrcsBlock : BlockStructure, CatBlockData {
  eqs_int n;
  eqs_int nvar, neqn, nnz;
  fcc::rrcs::Layout l;
  std::vector<double> x;

  // The initial values of the inlet above, then, unless AT_INITIAL_VALUES,
  // every variable moved off them (the outlets differently) so that no
  // residual is zero by chance.
  explicit RrcsBlock(eqs_int outlets, bool at_initial_values = false)
      : n(outlets), nvar(fcc::rrcs::nvar_of(outlets)), neqn(fcc::rrcs::neqn_of(outlets)),
        nnz(fcc::rrcs::nnz_of(outlets)), l(fcc::rrcs::Layout::of(outlets, 1, 18, 35)),
        x(static_cast<std::size_t>(nvar), 0.0) {
    name_model("CATSPL-A");
    conv[0] = 1.0;
    eqs_int err = 0, w = 0;
    double rw = 0.0;
    char cw = ' ';
    EQS_RRCSINI(&nvar, x.data(), kRrcsInlet, conv, units, instw, &n, gopt, &w, &w, &w, &rw, &w, &cw, &w, &luerr,
                &lulog, &err, 1);
    if (!at_initial_values)
      for (eqs_int j = 0; j < nvar; ++j) x[j] *= 1.0 + 1e-3 * static_cast<double>((j % 7) - 3);

    fcc::rrcs::walk_pattern(l, [&](long row, long col) { add(row, col); });
    finish(nvar, neqn);
  }
  double& at(eqs_int col) { return x[static_cast<std::size_t>(col - 1)]; }

  // The residual routine at xv (the twin when the host flag "SPAR" is 1);
  // returns the error count.
  eqs_int residuals(const double* xv, double* f) {
    eqs_int nerr = 0;
    EQS_RRCSRES(name, xv, f, conv, units, prop, &famw, instw, &n, gopt, &luerr, &lulog, &nerr, 32);
    return nerr;
  }

  // Mode 7: the Jacobian member into a (NNZ values); f receives the residuals.
  eqs_int jacobian(double* a, double* f, double* work, eqs_int lwork) {
    const eqs_int c20 = 20;
    eqs_int nerr = 0;
    EQS_RRCSJAC(name, &nvar, &neqn, x.data(), f, a, irow.data(), jcol.data(), &ndir, idir.data(), &voff, work, &lwork,
                &c20, conv, units, prop, &famw, instw, &n, gopt, &luerr, &lulog, &nerr, 32);
    return nerr;
  }
};

}  // namespace fcctest
