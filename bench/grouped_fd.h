// Grouped forward differences of a block of a benchmark plant as a host
// does them with the block's own directions: the residuals (mode 2) at X,
// then once per direction with every variable of that direction moved by
// its step, each non-zero read from its equation's difference in the
// direction of its column. The block is block 1 of the plant, starting at
// variable 1; A, F0 and X0 are the caller's scratch (NNZ, NEQN, NVAR).
#pragma once

#include <cmath>

#include "tests/frame/plant.h"

namespace fccbench {

inline void grouped_fd(fcctest::Plant& p, eqs_int nvar, eqs_int neqn, double* a, double* f0, double* x0) {
  const eqs_int ndir = p.ndirs[0];
  const double ddx = 1e-6, doff = 1e-3;
  for (eqs_int j = 0; j < nvar; ++j) x0[j] = p.x[j];
  p.call(1, 2);
  for (eqs_int i = 0; i < neqn; ++i) f0[i] = p.f[i];
  for (eqs_int d = 1; d <= ndir; ++d) {
    for (eqs_int j = 0; j < nvar; ++j)
      if (p.idir[j] == d) p.x[j] = x0[j] + ddx * (std::fabs(x0[j]) + doff);
    p.call(1, 2);
    eqs_int k = 0;
    for (eqs_int i = 0; i < neqn; ++i)
      for (eqs_int q = p.irow[i]; q < p.irow[i + 1]; ++q, ++k) {
        const eqs_int j = p.jcol[k] - 1;
        if (p.idir[j] == d) a[k] = (p.f[i] - f0[i]) / (p.x[j] - x0[j]);
      }
    for (eqs_int j = 0; j < nvar; ++j) p.x[j] = x0[j];
  }
}

}  // namespace fccbench
