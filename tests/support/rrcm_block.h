// A catalyst-mixer block of N inlets at a realistic point of the metric unit
// set (C, kPa, kcal/kg, kg/m3, m, kcal/kg C, kg/h; the energy factor of
// MM kcal/h), as the entry routine hands it to its members: the variables,
// the instance's data, the host's non-zero structure (row starts, global
// columns) and a colouring of the variables into derivative directions.
// Shared by the tests and the benchmarks; header only.
#pragma once

#include <algorithm>
#include <vector>

#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "host/settings/hoststate.h"
#include "tests/support/block_structure.h"
#include "tests/support/catmix_block.h"

namespace fcctest {

struct RrcmBlock : BlockStructure, CatBlockData {
  eqs_int n;
  eqs_int nvar, neqn, nnz;
  fcc::rrcm::Layout l;
  std::vector<double> x;
  eqs_int cfgrec[10] = {};

  // Inlets that differ in every field; the mixed stream from the initial
  // values, then moved off them so that no residual is zero by chance.
  explicit RrcmBlock(eqs_int inlets, bool at_initial_values = false)
      : n(inlets), nvar(fcc::rrcm::nvar_of(inlets)), neqn(fcc::rrcm::neqn_of(inlets)),
        nnz(fcc::rrcm::nnz_of(inlets)), l(fcc::rrcm::Layout::of(inlets)), x(static_cast<std::size_t>(nvar), 0.0) {
    name_model("CATMIX-A");
    conv[11] = 1e-6;  // MM kcal/h per (kg/h)(kcal/kg)
    std::vector<double> streams(static_cast<std::size_t>(17 * n));
    for (eqs_int k = 1; k <= n; ++k) {
      double* s = streams.data() + 17 * (k - 1);
      const double r = 0.001 * static_cast<double>(2 * k + 1);
      const double cp = (0.4 * r + 0.27) / (1.0 + r);
      s[0] = 1.0e6 * (1.0 + 0.3 * static_cast<double>(k));
      s[1] = 720.0 - 55.0 * static_cast<double>(k);
      s[2] = 250.0 + 4.0 * static_cast<double>(k);
      s[3] = cp * s[1];
      s[4] = 1440.0 + static_cast<double>(k);
      s[5] = 7e-5 + 1e-6 * static_cast<double>(k);
      s[6] = 1450.0 + 10.0 * static_cast<double>(k);
      s[7] = 1200.0 - 20.0 * static_cast<double>(k);
      s[8] = 0.27 + 0.005 * static_cast<double>(k);
      s[9] = 0.40 - 0.01 * static_cast<double>(k);
      s[10] = r;
      const double el[5] = {0.92, 0.06, 0.01, 0.005, 0.005};
      for (int e = 0; e < 5; ++e) s[11 + e] = el[e] * (1.0 + 0.01 * static_cast<double>(k * (e - 2)));
      s[16] = 1500.0 + 100.0 * static_cast<double>(k);
    }
    eqs_int err = 0, w = 0;
    double rw = 0.0;
    char cw = ' ';
    EQS_RRCMINI(&nvar, x.data(), streams.data(), cfgrec, conv, units, instw, &n, gopt, &w, &w, &w, &rw, &w, &cw, &w,
                &luerr, &lulog, &err, 1);
    if (!at_initial_values)
      for (eqs_int j = 0; j < nvar; ++j) x[j] *= 1.0 + 1e-3 * static_cast<double>((j % 7) - 3);
    x[l.loss - 1] = at_initial_values ? 0.0 : 0.4;
    x[l.delta - 1] = at_initial_values ? 0.0 : 2.0;

    fcc::rrcm::walk_pattern(l, [&](long row, long col) { add(row, col); });
    finish(nvar, neqn);
  }

  double& at(eqs_int col) { return x[static_cast<std::size_t>(col - 1)]; }

  // The residual routine at xv (the twin when the host flag "SPAR" is 1);
  // returns the error count.
  eqs_int residuals(const double* xv, double* f) {
    eqs_int nerr = 0;
    EQS_RRCMRES(name, xv, f, cfgrec, conv, units, prop, &famw, instw, &n, gopt, &luerr, &lulog, &nerr, 32);
    return nerr;
  }

  // Mode 7: the Jacobian member into a (NNZ values); f receives the residuals.
  eqs_int jacobian(double* a, double* f, double* work, eqs_int lwork) {
    const eqs_int c20 = 20;
    eqs_int nerr = 0;
    EQS_RRCMJAC(name, &nvar, &neqn, x.data(), f, a, irow.data(), jcol.data(), &ndir, idir.data(), &voff, work, &lwork,
                &c20, cfgrec, conv, units, prop, &famw, instw, &n, gopt, &luerr, &lulog, &nerr, 32);
    return nerr;
  }
};

}  // namespace fcctest
