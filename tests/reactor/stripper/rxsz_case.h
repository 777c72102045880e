// A stripping-zone instance for the tests: its configuration read by the
// family's reader into storage of the test, a realistic point from the
// family's initial values, and the block as the entry routine hands it to
// its members (residuals, twin, Jacobian) with the host's non-zero
// structure and a colouring of the variables into derivative directions.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/cokeprops.h"
#include "host/eqs_host.h"
#include "host/hoststate.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_data.h"
#include "reactor/stripper/rxsz_res.h"
#include "tests/support/host_fixture.h"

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
    Text<48> dir(eqhost::char_view("MDIR"));
    Text<32> name(model);
    const eqs_int cap = fcc::rxsz::kMaxComp;
    eqs_int nerr = 0;
    EQS_RXSZCFG(dir.c, name.c, d.title, &cap, d.wpos, d.conv, d.units, d.gopt, d.topt, &d.nc, d.hnum,
                &d.cname[0][0], &d.hname[0][0], d.mw, &d.chons[0][0], d.prec, &d.ns, d.shnum, &d.scname[0][0],
                &d.shname[0][0], d.smw, &d.nvar, &d.neqn, &d.nnz, &luerr, &lulog, &nerr, 48, 32, 80, 32, 32, 32, 32);
    return nerr;
  }
  std::string cname(int k) const { return Text<32>(std::string_view(d.cname[k], 32)).str(); }
  std::string scname(int k) const { return Text<32>(std::string_view(d.scname[k], 32)).str(); }
  std::vector<eqs_int> prec() const { return std::vector<eqs_int>(d.prec, d.prec + d.nc); }
  Layout layout() const { return Layout::make(d.nc, d.ns); }
};

// The inlet streams of a realistic point in English units (F, PSIA,
// BTU/LBMOL, FT3/LBMOL, LB/H): effluent carried with the catalyst, spent
// catalyst and stripping steam, the vapour enthalpies and molar volumes
// from the host's properties.
inline std::vector<double> inlet_streams(const RxszConfig& c, const std::vector<double>& yrx) {
  const InstanceData& d = c.d;
  std::vector<double> buf;
  auto vapour = [&](double moles, double t, double p, const std::vector<double>& y, eqs_int n, const eqs_int* nums) {
    double rl[20], rv[20], r3[175], r4[175], r5[175], r6[175], x[175] = {};
    eqs_int one = 1, err = 0;
    EQS_THERMO(d.topt, &one, &n, nums, x, y.data(), &t, &p, rl, rv, r3, r4, r5, r6, &err);
    EXPECT_EQ(err, 0) << "inlet vapour properties";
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
// derivative vanishes by accident.
inline std::vector<double> realistic_point(const RxszConfig& c, const std::vector<double>& yrx) {
  const InstanceData& d = c.d;
  std::vector<double> buf = inlet_streams(c, yrx);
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
  EXPECT_EQ(nerr, 0) << "initial values";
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
    EXPECT_EQ(nnz, d.nnz);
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

// The declared entries (block-local row, column) on which the structural
// twin does not depend at the point x: the entries the precursor flags drop
// (the pattern declares the flag-independent set), the entries of the four
// vapour and two coke property rows whose property does not depend on that
// input (taken from the host's derivative routines at x), and the
// efficiency's four parameter entries where its sum s is 0.
inline std::set<std::pair<long, long>> twin_notes(const RxszConfig& c, const std::vector<double>& x) {
  using namespace fcc::rxsz;
  const InstanceData& d = c.d;
  const Layout L = c.layout();
  const long nc = d.nc, ns = d.ns, p = 2 * nc + 2 * ns + 50;
  auto col = [&](Pos q, long k = 0) { return static_cast<long>(L.at(q, k)); };
  auto X = [&](Pos q, long k = 0) { return x[static_cast<std::size_t>(L.at(q, k) - 1)]; };
  std::set<std::pair<long, long>> n;
  for (long k = 0; k < nc; ++k) {
    if (d.prec[k] == 1) continue;
    for (long cc : {col(kEntrHCMoles), col(kStripdHCMoles), col(kStripdHCMoles, kFrac + k), col(kRXEfflMoles),
                    col(kRXEfflMoles, kFrac + k)})
      n.insert({17 + k, cc});
    n.insert({nc + 37 + k, col(kEntStrpdSplitFrac)});
    for (long e = 0; e < 5; ++e) n.insert({nc + 19 + e, col(kEntrHCMoles, kFrac + k)});
    n.insert({p + 32, col(kRXEfflMoles, kFrac + k)});
  }
  // Vapour property rows: (enthalpy row, molar-volume row, stream, list).
  struct Prop {
    long h_row;
    Pos q;
    bool steam;
  };
  for (const Prop& pr : {Prop{15, kEntrHCMoles, false}, Prop{nc + 35, kStripdHCMoles, false},
                         Prop{2 * nc + 43, kStmToDBMoles, true}, Prop{2 * nc + ns + 48, kStmToSPMoles, true}}) {
    eqs_int m = pr.steam ? d.ns : d.nc, one = 1, err = 0;
    std::vector<double> dd(static_cast<std::size_t>(2 * m + 4)), liq(175, 0.0);
    double rl[20], rv[20], r3[175], r4[175], r5[175];
    const double t = X(pr.q, kTemp), pp = X(pr.q, kPres);
    EQS_THERMODX(d.topt, &one, &m, pr.steam ? d.shnum : d.hnum, liq.data(), &x[static_cast<std::size_t>(L.at(pr.q, kFrac) - 1)],
                 &t, &pp, rl, rv, r3, r4, r5, dd.data(), &err);
    EXPECT_EQ(err, 0);
    for (long r = 0; r < 2; ++r) {  // r 0: the molar volume (row h_row + 1), 1: the enthalpy
      const long row = r == 0 ? pr.h_row + 1 : pr.h_row;
      const double* g = dd.data() + r * (m + 2);
      for (long k = 0; k < m; ++k)
        if (g[k] == 0.0) n.insert({row, col(pr.q, kFrac + k)});
      if (g[m] == 0.0) n.insert({row, col(pr.q, kTemp)});
      if (g[m + 1] == 0.0) n.insert({row, col(pr.q, kPres)});
    }
  }
  // Coke property rows P + 3 (enthalpy) and P + 4 (density).
  {
    double mk[6], props[3], dx[36];
    for (int k = 0; k < 6; ++k) mk[k] = X(kSpentSolidMass, kCokeOnCat + k);
    const double t = X(kSpentSolidMass, kSolidTemp), pp = X(kSpentSolidMass, kSolidPres),
                 cd = X(kSpentSolidMass, kCatDens), kd = X(kSpentSolidMass, kCokeDens),
                 cc = X(kSpentSolidMass, kCatCp), kc = X(kSpentSolidMass, kCokeCp);
    eqs_int err = 0;
    EQS_COKTHERMDX(nullptr, mk, &t, &pp, &cd, &kd, &cc, &kc, props, dx, &err);
    EXPECT_EQ(err, 0);
    // Inputs 1-6 the make-up, 7 T, 8 P, 9 Cat_Dens, 10 Coke_Dens, 11 Cat_Cp, 12 Coke_Cp.
    const int field[12] = {kCokeOnCat, kCokeOnCat + 1, kCokeOnCat + 2, kCokeOnCat + 3, kCokeOnCat + 4, kCokeOnCat + 5,
                           kSolidTemp, kSolidPres,     kCatDens,       kCokeDens,      kCatCp,         kCokeCp};
    for (int out = 0; out < 2; ++out)
      for (int j = 0; j < 12; ++j)
        if (dx[j + 12 * out] == 0.0) n.insert({p + 3 + out, col(kSpentSolidMass, field[j])});
  }
  const double s = X(kStmToCatRatio) + X(kStripEffParam1) + X(kStripEffParam1, 1) + X(kStripEffParam1, 2);
  if (s == 0.0)
    for (long cc : {col(kStripEffParam1), col(kStripEffParam1, 1), col(kStripEffParam1, 2), col(kStmToCatRatio)})
      n.insert({p + 33, cc});
  return n;
}

// The configuration file of a stripping zone with the given lists (and
// further statements).
inline std::string rxsz_config(const std::string& hydrocarbons, const std::string& steam = "WATER",
                               const std::string& more = "") {
  return "MODEL TYPE = STRIPPING ZONE\n"
         "STRIPPING ZONE COMPONENTS = " +
         hydrocarbons + "\nSTEAM STREAM COMPONENTS = " + steam + "\n" + more;
}

}  // namespace fcctest
