// A feed blender block at a realistic point, as the entry routine hands it
// to its members: the instance's data (without a configuration file), the
// variables from the family's initial values of a plausible feed table, the
// host's non-zero structure (row starts, global columns from the declared
// pattern) and a colouring of the variables into derivative directions.
// Shared by the tests and the benchmarks; header only.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "feed/fbln.h"
#include "feed/fbln_res.h"
#include "host/settings/hoststate.h"

namespace fcctest {

struct FblnBlock {
  eqs_int iopt[5] = {};
  double conv[44] = {};
  eqs_int units[4] = {};
  eqs_int nf = 0, nl = 0, np = 0, nr = 0;
  eqs_int compnums[175] = {};
  double mws[175] = {};
  eqs_int rmap[175] = {};
  eqs_int topt[75] = {}, gopt[50] = {};
  double s1[20] = {}, s2[20] = {}, s3[176] = {}, s4[176] = {}, s5[176] = {}, s6[176] = {};
  eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
  char name[32];

  fcc::fbln::Layout L;
  fcc::fbln::Counts c{};
  std::vector<double> x;

  // The host's structure of the block.
  eqs_int voff = 40;
  std::vector<eqs_int> irow, jcol, idir;
  eqs_int ndir = 0;
  std::vector<long> rows, cols;  // block-local row and column of each non-zero

  // NF feeds of NL lumps and NP properties, the vaporised fraction V, the
  // recycle map RMAP (feed numbers, 0 for none), in the host's current units.
  FblnBlock(eqs_int feeds, eqs_int lumps, eqs_int properties, int v, std::vector<eqs_int> map = {}) {
    std::fill(name, name + sizeof name, ' ');
    const std::string model = "BLEND-A";
    std::copy(model.begin(), model.end(), name);
    nf = feeds;
    nl = lumps;
    np = properties;
    iopt[0] = v;
    gopt[4] = 1;
    nr = static_cast<eqs_int>(map.size());
    for (std::size_t r = 0; r < map.size(); ++r) rmap[r] = map[r];
    factors();
    L = fcc::fbln::layout(iopt, nf, nl, np);
    c = L.count();
    x.assign(static_cast<std::size_t>(c.nvar), 0.0);
    initial_values(table());
    structure();
  }

  // The unit factors the reader computes (UF(12), UF(42)).
  void factors() {
    eqs_int st = 0, heat = 0, flow = 0, enth = 0, vol = 0, grav = 0, lbgal = 0;
    char label[16];
    EQS_EUCDEF("kcal/H", label, &heat, &st, 6, 16);
    EQS_EUCDEF("KG/H", label, &flow, &st, 4, 16);
    EQS_EUCDEF("kcal/kg", label, &enth, &st, 7, 16);
    EQS_EUCDEF("FT3/H", label, &vol, &st, 5, 16);
    EQS_EUCDEF("SPGR", label, &grav, &st, 4, 16);
    EQS_EUCINDEX("LB/GAL", &lbgal, &st, 6);
    units[0] = flow;
    double off = 0.0;
    const eqs_int d[3] = {heat, flow, enth}, de[3] = {0, 1, 1}, m[4] = {flow, vol, grav, lbgal}, me[4] = {0, 1, 1, 1};
    const eqs_int n3 = 3, n4 = 4;
    EQS_EUCCONV(d, de, &n3, &conv[11], &off, &luerr, &lulog, &st);
    EQS_EUCCONV(m, me, &n4, &conv[41], &off, &luerr, &lulog, &st);
  }

  // A value given in an English unit, in the host's current unit of its class.
  static double current(double v, const char* english, eqs_int len) {
    eqs_int from = 0, to = 0, st = 0;
    char label[16];
    EQS_EUCINDEX(english, &from, &st, len);
    EQS_EUCDEF(english, label, &to, &st, len, 16);
    double y = v;
    EQS_EUCX(&from, &to, &v, &y, &st);
    return y;
  }

  // The feed stream table: feeds of rising rate, temperature and gravity.
  std::vector<double> table() const {
    const eqs_int rec = nl + np + 15;
    std::vector<double> t(static_cast<std::size_t>(c.nvar), 0.0);
    for (eqs_int f = 0; f < nf; ++f) {
      // Six kinds of feed, repeated in larger blenders.
      double* r = t.data() + f * rec;
      const eqs_int k = f % 6;
      r[0] = current(1000.0 + 300.0 * k, "FT3/H", 5);
      r[1] = current(400.0 + 40.0 * k, "F", 1);
      r[2] = current(750.0 + 25.0 * k, "F", 1);
      r[3] = 0.88 + 0.01 * k;
      for (eqs_int i = 0; i < nl; ++i) r[4 + i] = (100.0 + 5.0 * (i - k)) / static_cast<double>(nl);
      const double q[10] = {1.0 + 0.2 * k, 800.0, 250.0 + 10 * k, 5.0, 8.0, 3.0, 0.5, 1.0, 2.0 + 0.3 * k, 10.0};
      for (int i = 0; i < 10; ++i) r[4 + nl + i] = q[i];
      for (eqs_int i = 0; i < np; ++i) r[14 + nl + i] = 1.0 + k + 0.1 * i;
      r[14 + nl + np] = 0.3 + 0.05 * k;
    }
    return t;
  }

  // The family's initial values of a feed table; the vaporised percentage
  // then set to a value of its own, so that its terms count.
  void initial_values(const std::vector<double>& t) {
    const eqs_int nvar = c.nvar;
    eqs_int nerr = 0, zero = 0;
    double rw = 0.0;
    char cw = ' ';
    EQS_FBLNINI(&nvar, x.data(), t.data(), iopt, conv, units, topt, gopt, &nf, &nl, &np, compnums, mws, &nr, rmap,
                s1, s2, s3, s4, s5, s6, &zero, &zero, &zero, &rw, &cw, &zero, &zero, &luerr, &lulog, &nerr, 1);
    if (L.v == 1)
      for (eqs_int k = 1; k <= nf; ++k) x[L.feed(k, fcc::fbln::kPctVap) - 1] = 5.0 + k;
    // Some of the sulfur leaves as hydrogen sulfide and sulfur oxides.
    double& mass = x[L.b[fcc::fbln::kBMass] - 1];
    x[L.b[fcc::fbln::kBSH2S] - 1] = 0.004 * mass;
    x[L.b[fcc::fbln::kBMassLess] - 1] = mass - 0.004 * mass;
  }

  // Row starts and columns of the declared pattern, and a greedy colouring:
  // no two variables of one equation share a direction.
  void structure() {
    rows.clear();
    cols.clear();
    fcc::fbln::pattern(L, [&](fcc::i64 r, fcc::i64 col, bool, bool) {
      rows.push_back(static_cast<long>(r));
      cols.push_back(static_cast<long>(col));
    });
    irow.assign(static_cast<std::size_t>(c.neqn + 1), 0);
    std::size_t p = 0;
    for (eqs_int i = 1; i <= c.neqn; ++i) {
      irow[i - 1] = static_cast<eqs_int>(p + 1);
      while (p < rows.size() && rows[p] == i) ++p;
    }
    irow[c.neqn] = static_cast<eqs_int>(rows.size() + 1);
    jcol.clear();
    for (long col : cols) jcol.push_back(voff + col);
    colour();
  }

  void colour() {
    const std::size_t nv = static_cast<std::size_t>(c.nvar);
    std::vector<std::vector<long>> rows_of(nv + 1);
    std::vector<std::vector<long>> cols_of(static_cast<std::size_t>(c.neqn) + 1);
    for (std::size_t p = 0; p < rows.size(); ++p) {
      rows_of[static_cast<std::size_t>(cols[p])].push_back(rows[p]);
      cols_of[static_cast<std::size_t>(rows[p])].push_back(cols[p]);
    }
    idir.assign(nv, 0);
    ndir = 0;
    std::vector<eqs_int> seen(nv + 2, 0);
    for (std::size_t j = 1; j <= nv; ++j) {
      for (long r : rows_of[j])
        for (long k : cols_of[static_cast<std::size_t>(r)])
          if (idir[static_cast<std::size_t>(k) - 1] > 0) seen[static_cast<std::size_t>(idir[k - 1])] = static_cast<eqs_int>(j);
      eqs_int d = 1;
      while (seen[static_cast<std::size_t>(d)] == static_cast<eqs_int>(j)) ++d;
      idir[j - 1] = d;
      ndir = std::max(ndir, d);
    }
  }

  // The residual routine at XV (the twin when "SPAR" is 1); the error count.
  eqs_int residuals(const double* xv, double* f) {
    eqs_int nerr = 0;
    EQS_FBLNRES(name, xv, f, iopt, conv, units, &nf, &nl, &np, compnums, mws, &nr, rmap, topt, gopt, s1, s2, s3, s4,
                s5, s6, &luerr, &lulog, &nerr, 32);
    return nerr;
  }

  // The Jacobian member into A (NNZ values); F receives the residuals.
  eqs_int jacobian(double* a, double* f, double* work, eqs_int lwork) {
    const eqs_int c20 = 20;
    eqs_int nerr = 0;
    EQS_FBLNJAC(name, &c.nvar, &c.neqn, x.data(), f, a, irow.data(), jcol.data(), &ndir, idir.data(), &voff, work,
                &lwork, &c20, iopt, conv, units, &nf, &nl, &np, compnums, mws, &nr, rmap, topt, gopt, s1, s2, s3, s4,
                s5, s6, &luerr, &lulog, &nerr, 32);
    return nerr;
  }
};

}  // namespace fcctest
