// The host's side of one block called through a family's entry routine of
// the full calling form: the block's point and structure (BLOCK: x, irow,
// jcol, ndir, idir, voff, and its counts), the residual, Jacobian and work
// arrays, and a call in a mode for a model name. Header only, no test
// framework.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/dsp_routes.h"
#include "host/settings/hoststate.h"

namespace fcctest {

template <class Block, fcc::FullEntry* Entry>
struct EntryCall {
  Block b;
  eqs_int nvar, neqn, nnz, lwork = 500000;
  std::vector<double> f, a, work;
  template <class... Args>
  explicit EntryCall(Args&&... args) : b(std::forward<Args>(args)...), nvar(b.nvar), neqn(b.neqn), nnz(b.nnz) {
    f.assign(static_cast<std::size_t>(neqn), 0.0);
    a.assign(static_cast<std::size_t>(nnz), 0.0);
    work.assign(static_cast<std::size_t>(lwork), 0.0);
  }
  // The entry routine for MODEL in MODE; returns INFO, the derivative option
  // into IDERIV_OUT.
  eqs_int call(const std::string& model, eqs_int mode, eqs_int* ideriv_out = nullptr) {
    eqhost::set_char("MDL", model);
    eqs_int info = mode, ideriv = -5;
    Entry(&nvar, &neqn, &nnz, b.x.data(), f.data(), a.data(), b.irow.data(), b.jcol.data(), &b.ndir, b.idir.data(),
          &b.voff, work.data(), &lwork, &ideriv, &info);
    if (ideriv_out) *ideriv_out = ideriv;
    return info;
  }
};

}  // namespace fcctest
