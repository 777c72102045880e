// The catalyst source's residual and structural twin on their own: values at
// hand-worked points, the twin's dependences against the declared pattern,
// the residual's dependences within it, and the forward-mode instantiation
// against central differences.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "frame/csrc.h"
#include "frame/csrc_res.h"
#include "host/math/fwd.h"
#include "tests/support/fd_check.h"

namespace {

using fcc::csrc::kNeqn;
using fcc::csrc::kNvar;

// Coke thermal properties in fixed units without conversion: the same
// dependences as the real routine (T, Cat_Cp, Coke_Cp, r for the enthalpy;
// Cat_Dens, Coke_Dens, r for the density; P nowhere).
struct FormulaProps {
  template <class T>
  void operator()(const T* mk, const T& t, const T& /*p*/, const T& catd, const T& coked, const T& catcp,
                  const T& cokecp, T* prop) const {
    const T& r = mk[0];
    const T cp = (cokecp * r + catcp) / (1.0 + r);
    prop[0] = cp * (t - 273.15);
    prop[1] = (1.0 + r) / (1.0 / catd + r / coked);
    prop[2] = cp;
  }
};

// Returns fixed properties and remembers what it was given.
struct StubProps {
  double h = 150.0, rho = 800.0;
  double got[12] = {};
  void operator()(const double* mk, const double& t, const double& p, const double& catd, const double& coked,
                  const double& catcp, const double& cokecp, double* prop) {
    for (int k = 0; k < 6; ++k) got[k] = mk[k];
    got[6] = t;
    got[7] = p;
    got[8] = catd;
    got[9] = coked;
    got[10] = catcp;
    got[11] = cokecp;
    prop[0] = h;
    prop[1] = rho;
    prop[2] = 0.25;
  }
};

// A point with every variable distinct: X(k) = value by 1-based number.
std::vector<double> point() {
  std::vector<double> x(kNvar);
  auto X = [&](int k) -> double& { return x[static_cast<std::size_t>(k - 1)]; };
  X(1) = 3;      // catalyst mass
  X(2) = 8;      // coke mass
  X(3) = 1;      // inlet C .. S
  X(4) = 2;
  X(5) = 3;
  X(6) = 4;
  X(7) = 5;
  X(8) = 20;     // inlet sum
  X(9) = 10;     // solid mass
  X(10) = 760;   // temperature
  X(11) = 200;   // pressure
  X(12) = 100;   // enthalpy
  X(13) = 700;   // density
  X(14) = 7e-5;  // diameter
  X(15) = 1500;  // catalyst density
  X(16) = 900;   // coke density
  X(17) = 0.27;  // catalyst cp
  X(18) = 0.41;  // coke cp
  X(19) = 0.3;   // coke on catalyst
  X(20) = 0.1;   // fractions C .. S
  X(21) = 0.2;
  X(22) = 0.05;
  X(23) = 0.25;
  X(24) = 0.5;
  X(25) = 3000;  // Ni eq
  X(26) = 1.5;   // fraction sum
  return x;
}

const double kConv[44] = {2.0, 4.0, 0.5};  // c1 MASS FLOW UNITS, c2 coke mass, c3 catalyst mass

TEST(CsrcEquations, ResidualsAtHandWorkedPoints) {
  const fcc::csrc::Offsets o;
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> x;  // variables set (1-based number, value) over point()
    double conv[3];
    double want[11];
  };
  const Case cases[] = {
      // 10/2 - 3/0.5 - 8/4; 0.3*10/2 - 8/4; 100-150; 700-800; 20-15; 0.1*20-1 ...; 1.5-1.1
      {"every row off balance", {}, {2.0, 4.0, 0.5}, {-3, -0.5, -50, -100, 5, 1, 2, -2, 1, 5, 0.4}},
      {"balanced masses and composition",
       {{1, 100}, {2, 1}, {9, 101}, {19, 1.0 / 101}, {3, 3}, {4, 1}, {5, 0}, {6, 0}, {7, 0}, {8, 4},
        {20, 0.75}, {21, 0.25}, {22, 0}, {23, 0}, {24, 0}, {26, 1}, {12, 150}, {13, 800}},
       {1.0, 1.0, 1.0},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // factors turn the flows into the current unit: 30/3 - 12/6 - 16/2 = 0; 0.5*30/3 - 16/2 = -3
      {"factors divide each flow", {{9, 30}, {1, 12}, {2, 16}, {19, 0.5}}, {3.0, 2.0, 6.0},
       {0, -3, -50, -100, 5, 1, 2, -2, 1, 5, 0.4}},
  };
  for (const Case& c : cases) {
    std::vector<double> x = point();
    for (auto [k, v] : c.x) x[static_cast<std::size_t>(k - 1)] = v;
    double conv[44] = {c.conv[0], c.conv[1], c.conv[2]};
    double f[kNeqn], prop[fcc::csrc::kPropLen] = {};
    StubProps props;
    fcc::csrc::residuals(o, x.data(), f, conv, prop, props);
    for (int i = 0; i < kNeqn; ++i) EXPECT_NEAR(f[i], c.want[i], 1e-12) << c.what << ", row " << i + 1;
    EXPECT_EQ(prop[0], 150.0);
    EXPECT_EQ(prop[1], 800.0);
  }
}

TEST(CsrcEquations, PropertiesReceiveTheStreamState) {
  const std::vector<double> x = point();
  double f[kNeqn], prop[fcc::csrc::kPropLen] = {};
  StubProps props;
  fcc::csrc::residuals(fcc::csrc::Offsets{}, x.data(), f, kConv, prop, props);
  // make-up X19..X24, then T X10, P X11, Cat_Dens X15, Coke_Dens X16, Cat_Cp X17, Coke_Cp X18
  const int from[12] = {19, 20, 21, 22, 23, 24, 10, 11, 15, 16, 17, 18};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(props.got[k], x[static_cast<std::size_t>(from[k] - 1)]) << "input " << k;
}

TEST(CsrcEquations, TwinIsThePlainSumOfEachRowsOperands) {
  const std::vector<double> x = point();
  double f[kNeqn];
  StubProps props;
  fcc::csrc::twin(fcc::csrc::Offsets{}, x.data(), f, kConv, props);
  const double want[kNeqn] = {0.5 + 3 + 2 + 8 + 4 + 10, 2 + 8 + 4 + 0.3 + 10, 150 + 100, 800 + 700, 15 + 20,
                              0.1 + 20 + 1, 0.2 + 20 + 2, 0.05 + 20 + 3, 0.25 + 20 + 4, 0.5 + 20 + 5,
                              1.1 + 1.5};
  for (int i = 0; i < kNeqn; ++i) EXPECT_NEAR(f[i], want[i], 1e-12) << "row " << i + 1;
}

// Rows of each variable (1-based) that change when it is perturbed.
std::set<std::pair<long, long>> dependences(void (*eval)(const std::vector<double>&, std::vector<double>&)) {
  const std::vector<double> x = point();
  std::vector<double> f0(kNeqn), f1(kNeqn);
  eval(x, f0);
  std::set<std::pair<long, long>> dep;
  for (int j = 0; j < kNvar; ++j) {
    std::vector<double> xp = x;
    xp[static_cast<std::size_t>(j)] += 1e-3 * (std::fabs(x[static_cast<std::size_t>(j)]) + 1.0);
    eval(xp, f1);
    for (int i = 0; i < kNeqn; ++i)
      if (f1[static_cast<std::size_t>(i)] != f0[static_cast<std::size_t>(i)]) dep.insert({i + 1, j + 1});
  }
  return dep;
}

std::set<std::pair<long, long>> declared() {
  std::set<std::pair<long, long>> d;
  for (const auto& nz : fcc::csrc::kPattern) d.insert({nz.row, fcc::csrc::column(nz, fcc::csrc::Offsets{})});
  return d;
}

TEST(CsrcEquations, TwinDependsExactlyOnTheDeclaredPattern) {
  const auto d = declared();
  ASSERT_EQ(d.size(), static_cast<std::size_t>(fcc::csrc::kNnz)) << "a declared entry is repeated";
  const auto dep = dependences([](const std::vector<double>& x, std::vector<double>& f) {
    fcc::csrc::twin(fcc::csrc::Offsets{}, x.data(), f.data(), kConv, FormulaProps{});
  });
  EXPECT_EQ(dep, d);
  // Declared row by row, rows 1 to 11 in order.
  long prev = 1;
  for (const auto& nz : fcc::csrc::kPattern) {
    EXPECT_TRUE(nz.row == prev || nz.row == prev + 1);
    prev = nz.row;
  }
  EXPECT_EQ(prev, kNeqn);
}

TEST(CsrcEquations, ResidualDependsOnlyOnDeclaredEntries) {
  const auto d = declared();
  const auto dep = dependences([](const std::vector<double>& x, std::vector<double>& f) {
    double prop[fcc::csrc::kPropLen] = {};
    fcc::csrc::residuals(fcc::csrc::Offsets{}, x.data(), f.data(), kConv, prop, FormulaProps{});
  });
  for (const auto& e : dep) EXPECT_TRUE(d.count(e)) << "row " << e.first << " column " << e.second;
  // At this point every declared entry is really a dependence of the residual.
  EXPECT_EQ(dep, d);
}

TEST(CsrcEquations, ForwardModeMatchesCentralDifferences) {
  const std::vector<double> x = point();
  fcc::FwdPass pass(kNvar);
  fcc::Fwd xf[kNvar], ff[kNeqn], pf[fcc::csrc::kPropLen];
  for (int j = 0; j < kNvar; ++j) {
    xf[j] = fcc::Fwd(x[static_cast<std::size_t>(j)]);
    xf[j].d[j] = 1.0;
  }
  fcc::csrc::residuals(fcc::csrc::Offsets{}, xf, ff, kConv, pf, FormulaProps{});
  std::vector<long> rows, cols;
  std::vector<double> vals;
  for (const auto& nz : fcc::csrc::kPattern) {
    const long col = fcc::csrc::column(nz, fcc::csrc::Offsets{});
    rows.push_back(nz.row);
    cols.push_back(col);
    vals.push_back(ff[nz.row - 1].d[col - 1]);
  }
  const auto rep = fcctest::check_jacobian(
      [](const std::vector<double>& xx, std::vector<double>& f) {
        double prop[fcc::csrc::kPropLen] = {};
        fcc::csrc::residuals(fcc::csrc::Offsets{}, xx.data(), f.data(), kConv, prop, FormulaProps{});
      },
      x, kNeqn, rows, cols, vals);
  EXPECT_TRUE(rep.ok) << rep.message;
}

TEST(CsrcEquations, CountsAndOffsetsRoutines) {
  eqs_int nv = 0, ne = 0, nz = 0, u = 0, err = 0, gopt[50] = {};
  EQS_CSRCNMNZ(gopt, &nv, &ne, &nz, &u, &u, &err);
  EXPECT_EQ(nv, 26);
  EXPECT_EQ(ne, 11);
  EXPECT_EQ(nz, 42);
  EXPECT_EQ(err, 0);
  eqs_int o[6] = {};
  EQS_CSRCIDX(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);
  const eqs_int want[6] = {1, 2, 3, 8, 9, 26};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(o[k], want[k]);
}

}  // namespace
