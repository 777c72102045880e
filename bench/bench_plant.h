// What the family benchmarks of one block through the plant dispatcher
// share: a fresh host with its text units in memory and a temporary model
// directory, and the grouped finite-difference Jacobian a host computes with
// the block's directions. Header only.
#pragma once

#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "host/hoststate.h"
#include "tests/frame/plant.h"

namespace fccbench {

// A fresh host whose model directory is a new temporary folder (returned;
// empty when none could be made).
inline std::filesystem::path fresh_host() {
  eqhost::reset();
  for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
    eqhost::attach_memory(u);
  char tmpl[] = "/tmp/fccbench-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return {};
  const std::filesystem::path dir = tmpl;
  eqhost::set_model_dir(dir.string() + "/");
  return dir;
}

// Block 1 of P (starting at variable 1) at the point X with the host's
// structure: row starts IROW, block-local columns COLS, directions IDIR.
template <class X, class I, class C>
void use_structure(fcctest::Plant& p, int nvar, int neqn, int nnz, eqs_int ndir, const X& x, const I& idir,
                   const I& irow, const C& cols) {
  p.ndirs[0] = ndir;
  for (int j = 0; j < nvar; ++j) {
    p.x[j] = x[j];
    p.idir[j] = idir[j];
  }
  for (int i = 0; i <= neqn; ++i) p.irow[i] = irow[i];
  for (int k = 0; k < nnz; ++k) p.jcol[k] = cols[k];
}

// Grouped forward differences of block 1 of P as a host does them with the
// same directions: the residuals (mode 2) at X, then once per direction with
// every variable of that direction moved by its step, each non-zero read
// from its equation's difference in the direction of its column. The block
// starts at variable 1; X0 and F0 are scratch of NVAR and NEQN values.
inline void grouped_fd(fcctest::Plant& p, int nvar, int neqn, double* a, double* f0, double* x0) {
  const eqs_int ndir = p.ndirs[0];
  const double ddx = 1e-6, doff = 1e-3;
  for (int j = 0; j < nvar; ++j) x0[j] = p.x[j];
  p.call(1, 2);
  for (int i = 0; i < neqn; ++i) f0[i] = p.f[i];
  for (eqs_int d = 1; d <= ndir; ++d) {
    for (int j = 0; j < nvar; ++j)
      if (p.idir[j] == d) p.x[j] = x0[j] + ddx * (std::fabs(x0[j]) + doff);
    p.call(1, 2);
    eqs_int k = 0;
    for (int i = 0; i < neqn; ++i)
      for (eqs_int q = p.irow[i]; q < p.irow[i + 1]; ++q, ++k) {
        const eqs_int j = p.jcol[k] - 1;
        if (p.idir[j] == d) a[k] = (p.f[i] - f0[i]) / (p.x[j] - x0[j]);
      }
    for (int j = 0; j < nvar; ++j) p.x[j] = x0[j];
  }
}

}  // namespace fccbench
