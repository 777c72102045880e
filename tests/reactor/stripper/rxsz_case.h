// The stripping-zone test instance (tests/support/rxsz_block.h) with the
// checks of the tests: a realistic point that must build, the declared
// entries on which the twin does not depend, and configuration files.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/cokeprops.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rxsz_block.h"

namespace fcctest {

// The realistic point of rxsz_block.h; the host's failures fail the test.
inline std::vector<double> realistic_point(const RxszConfig& c, const std::vector<double>& yrx) {
  eqs_int errors = 0;
  std::vector<double> x = realistic_point(c, yrx, &errors);
  EXPECT_EQ(errors, 0) << "the realistic point";
  return x;
}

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
