// A catalyst-source block at a realistic point, as the entry routine hands
// it to its members: the variables, the instance's data, the host's
// non-zero structure (row starts, global columns) and a colouring of the
// variables into derivative directions. Shared by the tests and the
// benchmarks; header only.
#pragma once

#include <algorithm>
#include <vector>

#include "frame/csrc.h"
#include "frame/csrc_res.h"
#include "host/settings/hoststate.h"

namespace fcctest {

struct CsrcBlock {
  static constexpr int kNvar = static_cast<int>(fcc::csrc::kNvar);
  static constexpr int kNeqn = static_cast<int>(fcc::csrc::kNeqn);
  static constexpr int kNnz = static_cast<int>(fcc::csrc::kNnz);

  std::vector<double> x = std::vector<double>(kNvar);
  double conv[44] = {};
  eqs_int units[20] = {};
  double prop[fcc::csrc::kPropLen] = {};
  double famw = 0.0, instw = 0.0;
  char elem[6 * 40];
  double reserved = 0, temp = 690, pres = 250, catmass = 1000, diam = 70e-6, catdens = 1400, cokedens = 1800,
         catcp = 0.27, cokemass = 8, cokecp = 0.4, cokecomp[5] = {90, 7, 1, 1, 1}, nieq = 0;
  eqs_int gopt[50] = {};
  eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
  char name[32];

  // The host's structure of the block.
  eqs_int voff = 120;
  std::vector<eqs_int> irow, jcol, idir;
  eqs_int ndir = 0;
  std::vector<long> rows, cols;  // block-local row and column of each non-zero

  // A regenerated-catalyst stream with coke on catalyst r, in metric units
  // (C, kPa, kcal/kg, kg/m3, kcal/kg C).
  explicit CsrcBlock(double r) {
    std::fill(elem, elem + sizeof elem, ' ');
    std::fill(name, name + sizeof name, ' ');
    const char model[] = "CATSRC-A";
    std::copy(model, model + sizeof model - 1, name);
    conv[0] = 1.0;   // MASS FLOW UNITS
    conv[1] = 2.2;   // coke mass unit
    conv[2] = 0.45;  // catalyst mass unit
    const double cat = 1000.0, coke = cat * r;
    double* v = x.data();
    v[0] = cat * conv[2];
    v[1] = coke * conv[1];
    const double el[5] = {90, 7, 1, 1, 1};
    for (int k = 0; k < 5; ++k) v[2 + k] = el[k];
    v[7] = 100.0;
    v[8] = (cat + coke) * conv[0];
    v[9] = 690.0;
    v[10] = 250.0;
    v[11] = 180.0;
    v[12] = 1390.0;
    v[13] = 70e-6;
    v[14] = 1400.0;
    v[15] = 1800.0;
    v[16] = 0.27;
    v[17] = 0.4;
    v[18] = r;
    for (int k = 0; k < 5; ++k) v[19 + k] = el[k] / 100.0;
    v[24] = 0.5;
    v[25] = 1.0;
    const fcc::csrc::Offsets o;
    irow.push_back(1);
    for (int p = 0; p < kNnz; ++p) {
      const fcc::csrc::NonZero& nz = fcc::csrc::kPattern[p];
      if (p > 0 && nz.row != fcc::csrc::kPattern[p - 1].row) irow.push_back(p + 1);
      rows.push_back(static_cast<long>(nz.row));
      cols.push_back(static_cast<long>(fcc::csrc::column(nz, o)));
      jcol.push_back(voff + fcc::csrc::column(nz, o));
    }
    irow.push_back(kNnz + 1);
    colour();
  }

  // Greedy colouring: no two variables of one equation share a direction.
  void colour() {
    idir.assign(kNvar, 0);
    for (int j = 1; j <= kNvar; ++j) {
      std::vector<bool> used(kNvar + 2, false);
      for (int p = 0; p < kNnz; ++p)
        if (cols[p] == j)
          for (int q = 0; q < kNnz; ++q)
            if (rows[q] == rows[p] && idir[cols[q] - 1] > 0) used[idir[cols[q] - 1]] = true;
      eqs_int d = 1;
      while (used[d]) ++d;
      idir[j - 1] = d;
      ndir = std::max(ndir, d);
    }
  }

  // The residual routine at xv (the twin when the host flag "SPAR" is 1);
  // returns the error count.
  eqs_int residuals(const double* xv, double* f) {
    eqs_int nerr = 0;
    EQS_CSRCRES(name, xv, f, conv, units, prop, &famw, &instw, elem, &reserved, &temp, &pres, &catmass, &diam,
                &catdens, &cokedens, &catcp, &cokemass, &cokecp, cokecomp, &nieq, gopt, &luerr, &lulog, &nerr, 32, 40);
    return nerr;
  }

  // Mode 7: the Jacobian member into a (NNZ values); f receives the residuals.
  eqs_int jacobian(double* a, double* f, double* work, eqs_int lwork) {
    const eqs_int nvar = kNvar, neqn = kNeqn, c20 = 20;
    eqs_int nerr = 0;
    EQS_CSRCJAC(name, &nvar, &neqn, x.data(), f, a, irow.data(), jcol.data(), &ndir, idir.data(), &voff, work, &lwork,
                &c20, conv, units, prop, &famw, &instw, elem, &reserved, &temp, &pres, &catmass, &diam, &catdens,
                &cokedens, &catcp, &cokemass, &cokecp, cokecomp, &nieq, gopt, &luerr, &lulog, &nerr, 32, 40);
    return nerr;
  }
};

}  // namespace fcctest
