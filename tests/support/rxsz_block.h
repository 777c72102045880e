// A stripping-zone instance for the tests and the benchmark: its
// configuration read by the family's reader into storage of its own, a
// realistic point from the family's initial values, and the block as the
// entry routine hands it to its members (residuals, twin, Jacobian) with
// the host's non-zero structure and a colouring of the variables into
// derivative directions. Header only.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_data.h"
#include "reactor/stripper/rxsz_res.h"

namespace fcctest {

using fcc::rxsz::InstanceData;
using fcc::rxsz::Layout;
using fcc::rxsz::Pos;

// A configuration read with the family's reader (console and log units).
struct RxszConfig {
  std::unique_ptr<InstanceData> owned = std::make_unique<InstanceData>();
  InstanceData& d = *owned;
  eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;

  // The file MODEL.CFG of the host's model directory; returns the error count.
  eqs_int read(const std::string& model) {
    eqhost::set_char("MDL", model);
    fcc::Fixed<48> dir(eqhost::char_view("MDIR"));
    fcc::Fixed<32> name(model);
    const eqs_int cap = fcc::rxsz::kMaxComp;
    eqs_int nerr = 0;
    EQS_RXSZCFG(dir.c, name.c, d.title, &cap, d.wpos, d.conv, d.units, d.gopt, d.topt, &d.nc, d.hnum,
                &d.cname[0][0], &d.hname[0][0], d.mw, &d.chons[0][0], d.prec, &d.ns, d.shnum, &d.scname[0][0],
                &d.shname[0][0], d.smw, &d.nvar, &d.neqn, &d.nnz, &luerr, &lulog, &nerr, 48, 32, 80, 32, 32, 32, 32);
    return nerr;
  }
  std::string cname(int k) const { return std::string(fcc::rtrim(std::string_view(d.cname[k], 32))); }
  std::string scname(int k) const { return std::string(fcc::rtrim(std::string_view(d.scname[k], 32))); }
  std::vector<eqs_int> prec() const { return std::vector<eqs_int>(d.prec, d.prec + d.nc); }
  Layout layout() const { return Layout::make(d.nc, d.ns); }
};

// The inlet streams of a realistic point in English units (F, PSIA,
// BTU/LBMOL, FT3/LBMOL, LB/H): effluent carried with the catalyst, spent
// catalyst and stripping steam, the vapour enthalpies and molar volumes
// from the host's properties. Failures of the host are added to *NERR.
inline std::vector<double> inlet_streams(const RxszConfig& c, const std::vector<double>& yrx, eqs_int* nerr) {
  const InstanceData& d = c.d;
  std::vector<double> buf;
  auto vapour = [&](double moles, double t, double p, const std::vector<double>& y, eqs_int n, const eqs_int* nums) {
    double rl[20], rv[20], r3[175], r4[175], r5[175], r6[175], x[175] = {};
    eqs_int one = 1, err = 0;
    EQS_THERMO(d.topt, &one, &n, nums, x, y.data(), &t, &p, rl, rv, r3, r4, r5, r6, &err);
    *nerr += err;
    buf.insert(buf.end(), {moles, t, p, rv[2], rv[1]});
    buf.insert(buf.end(), y.begin(), y.end());
  };
  vapour(25.0, 975.0, 38.0, yrx, d.nc, d.hnum);
  const double cat[17] = {2.4e6, 985.0, 41.0, 245.0, 44.0, 2.3e-4, 90.0, 62.0, 0.27, 0.4,
                          0.008, 0.93,  0.06, 0.005, 0.003, 0.002, 2200.0};
  buf.insert(buf.end(), cat, cat + 17);
  std::vector<double> z(static_cast<std::size_t>(d.ns), 0.0);
  if (d.ns > 0) z[static_cast<std::size_t>(d.wpos[1] - 1)] = 1.0;
  if (d.ns > 1) {
    for (auto& v : z) v = 0.02 / static_cast<double>(d.ns - 1);
    z[static_cast<std::size_t>(d.wpos[1] - 1)] = 0.98;
  }
  vapour(130.0, 460.0, 62.0, z, d.ns, d.shnum);
  return buf;
}

// The initial values of the family from those streams, with every
// parameter that the defaults leave at 0 given a value, so that no
// derivative vanishes by accident. Failures are added to *ERRORS.
inline std::vector<double> realistic_point(const RxszConfig& c, const std::vector<double>& yrx, eqs_int* errors) {
  const InstanceData& d = c.d;
  std::vector<double> buf = inlet_streams(c, yrx, errors);
  const eqs_int nvar = d.nvar;
  std::vector<double> x(static_cast<std::size_t>(nvar));
  buf.resize(static_cast<std::size_t>(nvar), 0.0);
  fcc::rxsz::ThermoScratch t{};
  double rec10[10] = {};
  eqs_int u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut, nerr = 0, zero = 0;
  double rw2 = 0;
  char cw = ' ';
  EQS_RXSZINI(&nvar, x.data(), buf.data(), d.wpos, d.conv, d.units, rec10, d.topt, d.gopt, &d.nc, d.hnum, d.mw,
              &d.chons[0][0], d.prec, &d.ns, d.shnum, d.smw, t.rl, t.rv, t.r3, t.r4, t.r5, t.r6, &zero, &zero, &zero,
              &rw2, &cw, &zero, &zero, &u1, &u2, &nerr, 1);
  *errors += nerr;
  const Layout L = c.layout();
  auto X = [&](Pos p, int k = 0) -> double& { return x[static_cast<std::size_t>(L.at(p, k) - 1)]; };
  using namespace fcc::rxsz;
  X(kEntrCokeLoParam) = 0.2 * X(kVEfflPerMassCatIn);
  X(kVEfflPerMassCatLo) = X(kEntrCokeLoParam);
  X(kVolEntCokeLo) = d.conv[15] * 0.001 * X(kVEfflPerMassCatLo) * X(kInletSolidMass);
  X(kMolesEntCokeLo) = X(kVolEntCokeLo) / (d.conv[9] * X(kEntrHCMoles, kMvol));
  X(kMassEntCokeLo) = X(kEntrHCAMW) * X(kMolesEntCokeLo) * d.conv[0];
  X(kEntrCokeH2Bias) = 0.003;
  X(kHeatLossWallParam) = 2.0e-4;
  X(kHeatLossWallParam, 1) = 0.35;
  X(kDHEntCokeAds) = 120.0;
  X(kBulkDensParam) = 1.5;
  X(kStripEffParam1, 1) = X(kStmToCatRatio) - 0.4;
  X(kStripEffParam1) = 0.97;
  X(kStripEffParam1, 2) = 1.7;
  X(kStripTerm1, 1) = 0.9;
  return x;
}

// The block of one configuration as the members see it.
struct RxszBlock {
  const RxszConfig& c;
  const InstanceData& d = c.d;
  Layout L = c.layout();
  std::vector<double> x;
  double coke[3] = {};
  double famw = 0.0;
  double rec10[10] = {};
  eqs_int instw = 0;
  fcc::rxsz::ThermoScratch res{}, jac{};
  eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
  char name[32];

  // The host's structure: row starts, global columns and directions.
  eqs_int voff = 37;
  std::vector<eqs_int> irow, jcol, idir;
  eqs_int ndir = 0;
  std::vector<long> rows, cols;  // block-local, in declaration order
  eqs_int declared = 0;          // the count the pattern routine reached

  explicit RxszBlock(const RxszConfig& cfg, std::vector<double> point) : c(cfg), x(std::move(point)) {
    std::fill(name, name + 32, ' ');
    std::copy_n("STRIPPER", 8, name);
    declare();
    colour();
  }

  eqs_int nvar() const { return d.nvar; }
  eqs_int neqn() const { return d.neqn; }
  std::size_t at(Pos p, int k = 0) const { return static_cast<std::size_t>(L.at(p, k) - 1); }

  // The pattern through the family's routine.
  void declare() {
    const eqs_int nnz_max = d.nnz + 1;
    std::vector<eqs_int> r(static_cast<std::size_t>(nnz_max)), cl(static_cast<std::size_t>(nnz_max));
    eqs_int nnz = 0;
    const eqs_int ne = d.neqn;
#define RXSZ_ARG(e, n) , &L.p[fcc::rxsz::e]
    EQS_RXSZAS(name, &ne, &nnz, r.data(), cl.data(), &d.nc, &d.ns, d.prec RXSZ_POSITIONS(RXSZ_ARG), 32);
#undef RXSZ_ARG
    declared = nnz;
    irow.assign(static_cast<std::size_t>(d.neqn + 1), 0);
    for (eqs_int k = 0; k < nnz; ++k) {
      rows.push_back(static_cast<long>(r[static_cast<std::size_t>(k)]));
      cols.push_back(static_cast<long>(cl[static_cast<std::size_t>(k)]));
      jcol.push_back(voff + cl[static_cast<std::size_t>(k)]);
    }
    // Row starts from the declared rows (which come in order).
    std::size_t k = 0;
    for (eqs_int i = 1; i <= d.neqn; ++i) {
      irow[static_cast<std::size_t>(i - 1)] = static_cast<eqs_int>(k) + 1;
      while (k < rows.size() && rows[k] == i) ++k;
    }
    irow[static_cast<std::size_t>(d.neqn)] = static_cast<eqs_int>(k) + 1;
  }

  // Greedy colouring: no two variables of one equation share a direction.
  void colour() {
    const std::size_t nv = static_cast<std::size_t>(d.nvar);
    std::vector<std::vector<long>> of_row(static_cast<std::size_t>(d.neqn) + 1), of_col(nv + 1);
    for (std::size_t p = 0; p < rows.size(); ++p) {
      of_row[static_cast<std::size_t>(rows[p])].push_back(cols[p]);
      of_col[static_cast<std::size_t>(cols[p])].push_back(rows[p]);
    }
    idir.assign(nv, 0);
    for (std::size_t j = 1; j <= nv; ++j) {
      std::set<eqs_int> used;
      for (long r : of_col[j])
        for (long q : of_row[static_cast<std::size_t>(r)])
          if (idir[static_cast<std::size_t>(q - 1)] > 0) used.insert(idir[static_cast<std::size_t>(q - 1)]);
      eqs_int dd = 1;
      while (used.count(dd)) ++dd;
      idir[j - 1] = dd;
      ndir = std::max(ndir, dd);
    }
  }

  // The residual routine at xv (the twin when "SPAR" is 1); the error count.
  eqs_int residuals(const double* xv, double* f) {
    eqs_int nerr = 0;
    EQS_RXSZRES(name, xv, f, d.wpos, d.conv, d.units, coke, &famw, rec10, d.topt, &d.nc, d.hnum, d.mw,
                &d.chons[0][0], d.prec, &d.ns, d.shnum, d.smw, &instw, d.gopt, res.rl, res.rv, res.r3, res.r4, res.r5,
                res.r6, &luerr, &lulog, &nerr, 32);
    return nerr;
  }
  std::vector<double> residuals(const std::vector<double>& xv, eqs_int* nerr = nullptr) {
    std::vector<double> f(static_cast<std::size_t>(d.neqn), 0.0);
    const eqs_int e = residuals(xv.data(), f.data());
    if (nerr != nullptr) *nerr = e;
    return f;
  }

  // Mode 7 through the Jacobian member; f receives the residuals.
  eqs_int jacobian(double* a, double* f, double* work, eqs_int lwork, const eqs_int* gopt = nullptr) {
    const eqs_int nv = d.nvar, ne = d.neqn, c20 = 20;
    eqs_int nerr = 0;
    EQS_RXSZJAC(name, &nv, &ne, x.data(), f, a, irow.data(), jcol.data(), &ndir, idir.data(), &voff, work, &lwork,
                &c20, d.wpos, d.conv, d.units, coke, &famw, rec10, d.topt, &d.nc, d.hnum, d.mw, &d.chons[0][0],
                d.prec, &d.ns, d.shnum, d.smw, gopt != nullptr ? gopt : d.gopt, jac.rl, jac.rv, jac.r3, jac.r4,
                jac.r5, jac.r6, &luerr, &lulog, &nerr, 32);
    return nerr;
  }
  // The work space of one pass of all directions.
  eqs_int optimum() const {
    const eqs_int wide = std::max(d.nc, d.ns);
    return ndir * (d.nvar + d.neqn + 50 + 3 * wide);
  }
  std::vector<double> jacobian_values(eqs_int* nerr = nullptr) {
    std::vector<double> a(rows.size(), 0.0), f(static_cast<std::size_t>(d.neqn));
    std::vector<double> work(static_cast<std::size_t>(optimum()));
    const eqs_int e = jacobian(a.data(), f.data(), work.data(), optimum());
    if (nerr != nullptr) *nerr = e;
    return a;
  }
};

}  // namespace fcctest
