// Vector math model blocks for tests and benchmarks: a configuration read
// into a record as the entry reads it, the block's declared pattern, the
// host's structure of it (row starts, global columns, a colouring into
// derivative directions) and a realistic point on which the residuals are
// exercised. Header only.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "utility/vector/vector.h"

namespace fcctest {

// A blank-padded text of N characters.
template <std::size_t N>
struct Blank {
  char c[N];
  explicit Blank(const std::string& s = "") {
    std::fill(c, c + N, ' ');
    std::copy_n(s.data(), std::min(s.size(), N), c);
  }
};

// A configuration as the reader fills it, and one reading of a model's .CFG
// file into it with the console and the log as message units.
struct VectConfig {
  fcc::vect::VectCfg c{};
  eqs_int nvar = -1, neqn = -1, nnz = -1;
  eqs_int nerr = -1;

  eqs_int read(const std::string& model) {
    Blank<48> dir(eqhost::get_char("MDIR").value_or(""));
    Blank<32> name(model);
    const eqs_int lu1 = eqhost::kUnitStd, lu2 = eqhost::kUnitOut;
    const eqs_int ecap = 150, vcap = 25, scap = 25;
    EQX_VECTCFG(dir.c, name.c, c.title, &nvar, &neqn, &nnz, &ecap, &vcap, &scap, &c.vecnames[0][0],
                &c.elemnames[0][0], &c.scalnames[0][0], c.resname, c.finname, &c.nvec, &c.nscal, &c.nelem, &c.ioper,
                &c.isoper, &c.incscal, &c.isumfin, c.gopt, c.repopt, c.propcurve, &c.propreftemp, &c.proprefscale,
                &c.propoffset, &lu1, &lu2, &nerr, 48, 32, 80, 32, 32, 32, 32, 32, 8, 8);
    return nerr;
  }
  fcc::vect::Ints ints() const { return fcc::vect::Ints::of(c); }
  static std::string text(const char* p, std::size_t n) {
    std::string s(p, n);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  std::string vecname(int k) const { return text(c.vecnames[k - 1], 32); }
  std::string scalname(int k) const { return text(c.scalnames[k - 1], 32); }
  std::string elemname(int k) const { return text(c.elemnames[k - 1], 32); }
};

// A configuration text: NVEC vectors of NELEM elements with the element
// operation, NSCAL scalars with the scalar operation (when given) and the
// sum group.
inline std::string vect_cfg(int nvec, int nelem, const std::string& op, int nscal = 0, const std::string& sop = "",
                            bool sum = false) {
  std::string s = "MODEL TYPE = VECTOR\nNUMBER OF OPERATIONS = " + std::to_string(nelem) + "\n";
  // Long lists continue on the next line after a comma.
  const auto list = [](const std::string& word, int n) {
    std::string l;
    for (int k = 1; k <= n; ++k) l += (k == 1 ? "" : (k % 10 == 1 ? ",\n  " : ", ")) + word + std::to_string(k);
    return l + "\n";
  };
  s += "VECTOR NAMES = " + list("V", nvec);
  if (!op.empty()) s += "OPERATION = " + op + "\n";
  if (nscal > 0 || !sop.empty()) {
    s += "INCLUDE SCALARS = YES\nSCALAR NAMES = " + list("S", nscal);
    s += "SCALAR OPERATION = " + sop + "\n";
  }
  if (sum) s += "SUM FINAL VECTOR = YES\n";
  return s;
}

// The declared pattern of a configuration and the host's structure of it.
struct VectBlock {
  fcc::vect::Ints c{};
  fcc::vect::Counts k{};
  fcc::vect::Layout p{};
  std::vector<long> rows, cols;  // block-local, in declaration order
  std::vector<eqs_int> irow, jcol, idir;
  eqs_int voff = 40;
  eqs_int ndir = 0;
  std::vector<double> x;

  explicit VectBlock(const fcc::vect::Ints& ints) : c(ints), k(fcc::vect::counts_of(ints)), p(fcc::vect::layout_of(ints)) {
    std::vector<eqs_int> r(static_cast<std::size_t>(k.nnz) + 1), q(static_cast<std::size_t>(k.nnz) + 1);
    eqs_int rowctr = 0, nz = 0, u = 0, err = 0, gopt[50] = {};
    Blank<32> name("V");
    EQX_VECTAS(name.c, &rowctr, &nz, r.data(), q.data(), gopt, &c.nvec, &c.nscal, &c.nelem, &c.ioper, &c.isoper,
               &c.incscal, &c.isumfin, &p.ivec, &p.ires, &p.iscal, &p.ifin, &p.isum, &u, &u, &err, 32);
    for (eqs_int z = 0; z < nz; ++z) {
      rows.push_back(r[static_cast<std::size_t>(z)]);
      cols.push_back(q[static_cast<std::size_t>(z)]);
    }
    irow.assign(static_cast<std::size_t>(k.neqn) + 1, 1);
    for (eqs_int row = 1, z = 0; row <= k.neqn + 1; ++row) {
      while (z < nz && rows[static_cast<std::size_t>(z)] < row) ++z;
      irow[static_cast<std::size_t>(row - 1)] = z + 1;
    }
    for (long col : cols) jcol.push_back(voff + col);
    colour();
    x = point();
  }

  // Greedy colouring: no two variables of one equation share a direction.
  void colour() {
    const std::size_t nv = static_cast<std::size_t>(k.nvar);
    idir.assign(nv, 0);
    std::vector<std::vector<long>> in_rows(nv);
    std::vector<std::vector<long>> of_row(static_cast<std::size_t>(k.neqn));
    for (std::size_t z = 0; z < rows.size(); ++z) {
      in_rows[static_cast<std::size_t>(cols[z] - 1)].push_back(rows[z]);
      of_row[static_cast<std::size_t>(rows[z] - 1)].push_back(cols[z]);
    }
    ndir = 0;
    for (std::size_t j = 0; j < nv; ++j) {
      std::vector<bool> used(nv + 2, false);
      for (long row : in_rows[j])
        for (long col : of_row[static_cast<std::size_t>(row - 1)]) used[static_cast<std::size_t>(idir[col - 1])] = true;
      eqs_int d = 1;
      while (used[static_cast<std::size_t>(d)]) ++d;
      idir[j] = d;
      ndir = std::max(ndir, d);
    }
  }

  // Vectors, scalars and the multiplier at values of some size and both
  // signs; the defined variables near, not at, their solution.
  std::vector<double> point() const {
    std::vector<double> v(static_cast<std::size_t>(k.nvar));
    for (std::size_t j = 0; j < v.size(); ++j) v[j] = 0.5 + 0.37 * static_cast<double>((j * 7) % 11) - 1.3 * ((j % 5) == 3);
    return v;
  }

  // The residual routine at XV: NEQN residuals, then one word past them
  // that it must leave as it was (-99).
  std::vector<double> residuals(const std::vector<double>& xv) const {
    std::vector<double> f(static_cast<std::size_t>(k.neqn) + 1, -99.0);
    Blank<32> name("V");
    Blank<8> rep("FULL");
    eqs_int gopt[50] = {}, u = 0, mode = 2;
    EQX_VECTRES(name.c, xv.data(), f.data(), &c.nvec, &c.nscal, &c.nelem, &c.ioper, &c.isoper, &c.incscal,
                &c.isumfin, gopt, rep.c, &u, &mode, 32, 8);
    return f;
  }
};

}  // namespace fcctest
