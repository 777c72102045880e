// A small plant for dispatcher tests: blocks laid out one after the other in
// the host's concatenated arrays, and a call of PLANTDSP for one block.
#pragma once

#include <string>
#include <vector>

#include "frame/plantdsp.h"

namespace fcctest {

struct Block {
  std::string name, type;
  eqs_int nvar = 0, neqn = 0, nnz = 0, ndir = 0;
};

struct Plant {
  std::vector<Block> blocks;
  std::vector<eqs_int> nvars, neqns, ndirs, varptr, eqnptr, nzptr, irow, jcol, idir;
  std::vector<double> x, f, a;
  eqs_int nvtot = 0, netot = 0;

  explicit Plant(std::vector<Block> b) : blocks(std::move(b)) {
    eqs_int v = 1, e = 1, z = 1;
    for (const Block& k : blocks) {
      nvars.push_back(k.nvar);
      neqns.push_back(k.neqn);
      ndirs.push_back(k.ndir);
      varptr.push_back(v);
      eqnptr.push_back(e);
      nzptr.push_back(z);
      v += k.nvar;
      e += k.neqn;
      z += k.nnz;
    }
    varptr.push_back(v);
    eqnptr.push_back(e);
    nzptr.push_back(z);
    nvtot = v - 1;
    netot = e - 1;
    irow.assign(static_cast<std::size_t>(netot + 1), 1);
    jcol.assign(static_cast<std::size_t>(z), 0);
    idir.assign(static_cast<std::size_t>(nvtot + 1), 0);
    x.assign(static_cast<std::size_t>(nvtot + 1), 0.0);
    f.assign(static_cast<std::size_t>(netot + 1), 0.0);
    a.assign(static_cast<std::size_t>(z), 0.0);
  }

  // Call the dispatcher for block m (1-based) in mode info; returns INFO.
  eqs_int call(eqs_int m, eqs_int info, eqs_int& ideriv, const char* dspopt = "      ") {
    eqs_int mblk = m, nmdl = static_cast<eqs_int>(blocks.size());
    const Block& k = blocks[static_cast<std::size_t>(m - 1)];
    PLANTDSP(&nvtot, &netot, nvars.data(), neqns.data(), ndirs.data(), varptr.data(), eqnptr.data(), nzptr.data(),
             irow.data(), jcol.data(), idir.data(), x.data(), f.data(), a.data(), &mblk, &nmdl, k.name.data(),
             k.type.data(), &ideriv, dspopt, &info, static_cast<eqs_len>(k.name.size()),
             static_cast<eqs_len>(k.type.size()));
    return info;
  }
  eqs_int call(eqs_int m, eqs_int info) {
    eqs_int ideriv = 0;
    return call(m, info, ideriv);
  }
};

}  // namespace fcctest
