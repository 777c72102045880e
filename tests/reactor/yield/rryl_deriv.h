// Calls of the yield model's derivative routines for tests: a pass of
// given seeds through G_EQS_RRYLRES (or the twin's derivative), and the
// dense derivative of every row with every variable seeded in a direction
// of its own (passes of 100), and the declared pattern.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "host/settings/hoststate.h"
#include "reactor/yield/rryl.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rryl_case.h"

namespace fcctest {

struct RrylPass {
  eqs_int g_p = 0, ld = 1;
  std::vector<double> gx, gf, f;  // seeds (ld x nvar), derivatives (ld x neqn), residuals
  std::vector<double> g_rl, g_rv, g_r3, g_r4, g_r5;
  eqs_int ierr = 0;

  RrylPass(eqs_int directions, eqs_int leading, eqs_int nvar, eqs_int neqn)
      : g_p(directions), ld(leading), gx(static_cast<std::size_t>(leading * nvar), 0.0),
        gf(static_cast<std::size_t>(leading * neqn), -5.0), f(static_cast<std::size_t>(neqn), -5.0),
        g_rl(static_cast<std::size_t>(20 * leading)), g_rv(static_cast<std::size_t>(20 * leading)),
        g_r3(static_cast<std::size_t>(175 * leading)), g_r4(static_cast<std::size_t>(175 * leading)),
        g_r5(static_cast<std::size_t>(175 * leading)) {}
  double& seed(eqs_int d, eqs_int var) { return gx[static_cast<std::size_t>((var - 1) * ld + d - 1)]; }
  double der(eqs_int d, eqs_int row) const { return gf[static_cast<std::size_t>((row - 1) * ld + d - 1)]; }

  // Run G_EQS_RRYLRES (TWIN: G_EQS_RRYLNS) at X.
  void run(RrylConfig& c, const std::vector<double>& x, bool twin = false) {
    Text<32> name("RRYL");
    const eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
    auto& d = c.d;
    auto& p = c.p;
    ierr = 0;
    (twin ? G_EQS_RRYLNS : G_EQS_RRYLRES)(&g_p, name.c, x.data(), gx.data(), &ld, f.data(), gf.data(), &ld, d.iopt,
                                          d.conv, d.unitc, &d.nz, d.comp, d.mw, d.topt, d.gopt, p.rl, g_rl.data(),
                                          &ld, p.rv, g_rv.data(), &ld, p.r3, g_r3.data(), &ld, p.r4, g_r4.data(), &ld,
                                          p.r5, g_r5.data(), &ld, p.r6, &luerr, &lulog, &ierr, 32);
  }
};

// Every non-zero derivative (row, column) -> value, each variable seeded alone.
inline std::map<std::pair<int, int>, double> dense_derivative(RrylConfig& c, const std::vector<double>& x,
                                                              bool twin = false) {
  const eqs_int nvar = static_cast<eqs_int>(x.size()), neqn = fcc::rryl::neqn_of(c.d.nz);
  std::map<std::pair<int, int>, double> j;
  for (eqs_int lo = 0; lo < nvar; lo += 100) {
    const eqs_int n = std::min<eqs_int>(100, nvar - lo);
    RrylPass p(n, 100, nvar, neqn);
    for (eqs_int d = 1; d <= n; ++d) p.seed(d, lo + d) = 1.0;
    p.run(c, x, twin);
    EXPECT_EQ(p.ierr, 0);
    for (eqs_int i = 1; i <= neqn; ++i)
      for (eqs_int d = 1; d <= n; ++d)
        if (p.der(d, i) != 0.0) j[{static_cast<int>(i), static_cast<int>(lo + d)}] = p.der(d, i);
  }
  return j;
}

// The declared pattern of a configuration, (row, column) in declaration order.
inline std::vector<std::pair<int, int>> declared(const RrylConfig& c) {
  const fcc::rryl::Layout l = c.layout();
  std::vector<eqs_int> rows(6000), cols(6000);
  eqs_int nnz = 0, neqn = l.neqn();
  Text<32> name("RRYL");
  EQS_RRYLAS(name.c, &neqn, &nnz, rows.data(), cols.data(), c.d.iopt, &c.d.nz, RRYL_POSITION_ARGS(l.p), 32);
  std::vector<std::pair<int, int>> v;
  for (eqs_int k = 0; k < nnz; ++k)
    v.push_back({static_cast<int>(rows[static_cast<std::size_t>(k)]), static_cast<int>(cols[static_cast<std::size_t>(k)])});
  return v;
}

}  // namespace fcctest
