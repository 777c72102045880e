// A slide valve at a realistic point, as the entry routine hands it to its
// members: the instance's data read from a configuration file by the
// family's reader, start values from a flue-gas and a catalyst stream (the
// family's start-value routine) moved off the solution, the block's
// non-zero structure (row starts, global columns) and a colouring of its
// variables into derivative directions. Shared by the tests and the
// benchmark; header only, no test framework.
#pragma once

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"
#include "frame/cokeprops.h"
#include "host/hoststate.h"

namespace fcctest {

// The streams of a point, in the host's metric units (C, kPa, kmol/h,
// kg/h, kg/m3, kcal/kg C, m).
struct RrsvStreams {
  double vap_moles = 2900, vap_temp = 710, vap_pres = 240;
  double solid_mass = 1.0e6, solid_temp = 680, solid_pres = 250, cat_diam = 7e-5, cat_dens = 1450;
  std::map<std::string, double> vap = {{"N2", 0.79}, {"O2", 0.015}, {"CO", 0.005}, {"CO2", 0.135}, {"H2O", 0.055}};
};

struct RrsvBlock {
  char name[32];
  char title[80];
  char names[fcc::rrsv::kMaxComp * 32];
  char repopt[8];
  double conv[44] = {}, res10[10] = {};
  eqs_int units[4] = {}, topt[75] = {}, gopt[50] = {};
  eqs_int nc = 0, nums[fcc::rrsv::kMaxComp] = {};
  eqs_int nvar = 0, neqn = 0, nnz = 0;
  eqs_int m = fcc::rrsv::kCoke;
  double ck[10] = {}, famw = 0, rl[20] = {}, rv[20] = {}, r3[176] = {}, r4[176] = {}, r5[176] = {}, r6[176] = {};
  eqs_int lu1 = eqhost::kUnitStd, lu2 = eqhost::kUnitOut;
  eqs_int nerr = 0;  // the reader's, then the start values' errors

  std::vector<double> x, start_values, buffer;
  fcc::rrsv::Offsets o;

  eqs_int voff = 40, ndir = 0;
  std::vector<eqs_int> irow, jcol, idir;
  std::vector<long> rows, cols;  // block-local row and column of each non-zero

  // Read the configuration CFG of model MODEL from directory DIR (with a
  // trailing "/"), then the start values of STREAMS; OFF moves them off the
  // solution.
  RrsvBlock(const std::string& dir, const std::string& model, const std::string& cfg,
            const RrsvStreams& streams = RrsvStreams(), bool off = true) {
    std::fill(name, name + sizeof name, ' ');
    std::copy(model.begin(), model.begin() + static_cast<long>(std::min<std::size_t>(model.size(), 32)), name);
    std::fill(title, title + sizeof title, ' ');
    std::fill(names, names + sizeof names, ' ');
    std::fill(repopt, repopt + sizeof repopt, ' ');
    std::ofstream(dir + model + ".CFG") << cfg;
    char mdir[48];
    std::fill(mdir, mdir + 48, ' ');
    std::copy(dir.begin(), dir.begin() + static_cast<long>(std::min<std::size_t>(dir.size(), 48)), mdir);
    const eqs_int ntopt = 75, ngopt = 50, cap = fcc::rrsv::kMaxComp;
    EQS_RRSVCFG(mdir, name, title, names, &m, conv, units, repopt, topt, &ntopt, &nc, nums, gopt, &ngopt, &cap, &nvar,
                &neqn, &nnz, &lu1, &lu2, &nerr, 48, 32, 80, 32, 8);
    if (nerr != 0) return;
    o = fcc::rrsv::offsets(nc, m);
    start(streams, off);
    structure();
  }

  bool ok() const { return nerr == 0 && nvar > 0; }
  double& at(int out, long k = 0) { return x[static_cast<std::size_t>(o.at(out, k) - 1)]; }

  // The stream buffer of the streams (the catalyst's enthalpy and density
  // from the coke properties), the start values from it (kept), then, with
  // OFF, a point off the solution.
  void start(const RrsvStreams& s, bool off) {
    buffer.assign(static_cast<std::size_t>(nc) + 22, 0.0);
    vapour(s.vap_moles, s.vap_temp, s.vap_pres, s.vap, buffer.data());
    double* cat = buffer.data() + nc + 5;
    const double solid[17] = {s.solid_mass, s.solid_temp, s.solid_pres, 0, 0, s.cat_diam, s.cat_dens, 1200, 0.27, 0.4,
                              0.005, 0.92, 0.06, 0.01, 0.005, 0.005, 1500};
    std::copy(solid, solid + 17, cat);
    double props[10] = {};
    EQS_COKTHERM(res10, cat + 10, cat + 1, cat + 2, cat + 6, cat + 7, cat + 8, cat + 9, props, &famw, &nerr);
    cat[3] = props[0];
    cat[4] = props[1];
    x.assign(static_cast<std::size_t>(nvar), 0.0);
    ini(x.data());
    start_values = x;
    if (!off) return;
    using namespace fcc::rrsv;
    at(kValve, kHeatLoss) = 0.02;
    at(kInDp) = 2.0;
    at(kValve, kCvParam) = 1.4;
    at(kOutVap, kTemp) -= 20.0;
    at(kOutVap, kPres) -= 1.0;
    at(kOutSolid, kSolidTemp) += 2.0;
    at(kOutSolid, kSolidPres) += 0.5;
    at(kValve, kDeltaP) *= 1.1;
    at(kValve, kFlux) *= 0.97;
    at(kValve, kEffDiam) *= 1.02;
    for (long k = 0; k < nc; ++k) at(kOutFrac, k) *= 1.0 + 0.01 * static_cast<double>(k + 1);
  }

  // The start-value routine from the stream buffer into XV; its error count.
  eqs_int ini(double* xv) {
    const eqs_int zero = 0;
    double rw2 = 0;
    char cw = ' ';
    eqs_int iw = 0, err = 0;
    EQS_RRSVINI(&nvar, xv, buffer.data(), conv, units, &nc, &m, topt, nums, gopt, &zero, &zero, &zero, &rw2, &cw, &iw,
                &nnz, &lu1, &lu2, &err, 1);
    nerr += err;
    return err;
  }

  // A vapour stream (moles, T, P, H, V, fractions) with its enthalpy and
  // molar volume from the host's properties.
  void vapour(double moles, double t, double p, const std::map<std::string, double>& y, double* v) {
    double sum = 0.0;
    for (long k = 0; k < nc; ++k) {
      const std::string n(fcc::rtrim(std::string_view(names + 32 * k, 32)));
      const auto it = y.find(n);
      v[5 + k] = it == y.end() ? 0.01 : it->second;
      sum += v[5 + k];
    }
    for (long k = 0; k < nc; ++k) v[5 + k] /= sum;
    v[0] = moles;
    v[1] = t;
    v[2] = p;
    const eqs_int one = 1;
    double l[20], r[20], w3[176], w4[176], w5[176], w6[176];
    EQS_THERMO(topt, &one, &nc, nums, v + 5, v + 5, &t, &p, l, r, w3, w4, w5, w6, &nerr);
    v[3] = r[2];
    v[4] = r[1];
  }

  // The declared pattern and the host's structure from it; a greedy
  // colouring of the variables.
  void structure() {
    irow.clear();
    jcol.clear();
    rows.clear();
    cols.clear();
    long last = 0;
    fcc::rrsv::pattern(o, nc, m, [&](long row, long col, bool, bool) {
      while (last < row) {
        irow.push_back(static_cast<eqs_int>(rows.size()) + 1);
        ++last;
      }
      rows.push_back(row);
      cols.push_back(col);
      jcol.push_back(voff + col);
    });
    irow.push_back(static_cast<eqs_int>(rows.size()) + 1);
    idir.assign(static_cast<std::size_t>(nvar), 0);
    ndir = 0;
    std::vector<std::vector<long>> of_row(static_cast<std::size_t>(neqn) + 1),
        of_col(static_cast<std::size_t>(nvar) + 1);
    for (std::size_t p = 0; p < rows.size(); ++p) {
      of_row[static_cast<std::size_t>(rows[p])].push_back(cols[p]);
      of_col[static_cast<std::size_t>(cols[p])].push_back(rows[p]);
    }
    for (long j = 1; j <= nvar; ++j) {
      std::vector<bool> used(static_cast<std::size_t>(nvar) + 2, false);
      for (long r : of_col[static_cast<std::size_t>(j)])
        for (long c : of_row[static_cast<std::size_t>(r)])
          if (idir[static_cast<std::size_t>(c - 1)] > 0) used[static_cast<std::size_t>(idir[static_cast<std::size_t>(c - 1)])] = true;
      eqs_int d = 1;
      while (used[static_cast<std::size_t>(d)]) ++d;
      idir[static_cast<std::size_t>(j - 1)] = d;
      ndir = std::max(ndir, d);
    }
  }

  // The residual routine at XV; returns the error count.
  eqs_int residuals(const double* xv, double* f) {
    eqs_int err = 0;
    EQS_RRSVRES(name, xv, f, &nc, nums, &m, conv, units, ck, &famw, res10, topt, gopt, rl, rv, r3, r4, r5, r6, &lu1,
                &lu2, &err, 32);
    return err;
  }

  // The Jacobian member into A (one value per declared non-zero); F
  // receives the residuals.
  eqs_int jacobian(double* a, double* f, double* work, eqs_int lwork) {
    const eqs_int c20 = 20, c10 = 10;
    eqs_int err = 0;
    EQS_RRSVJAC(name, &nvar, &neqn, x.data(), f, a, irow.data(), jcol.data(), &ndir, idir.data(), &voff, work, &lwork,
                &c20, &nc, nums, &m, conv, units, ck, &famw, res10, &c10, topt, gopt, rl, rv, r3, r4, r5, r6, &lu1,
                &lu2, &err, 32);
    return err;
  }
};

// The slide valve's console builder with these answers, on workspaces zero-
// and blank-filled as the host's build tool hands them over; the build
// message file is closed afterwards so that it can be read.
inline void build_slide_valve(const std::vector<std::string>& answers) {
  eqhost::script_answers(answers);
  eqs_int lw = 50000, liw = 50000, lcw = 500000;
  std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
  std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
  std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
  EQS_RRSVMAK(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), 1);
  eqhost::close_unit(eqhost::kUnitErr);
}

}  // namespace fcctest
