// The host calls of residual templates on both scalar types: the Fwd form
// gives the double form's value, and derivatives equal to central
// differences of the double form, in every one of 100 directions (each
// direction seeds one input with its own weight, so a misplaced row or
// leading dimension shows); status words are added to, never cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/guarded.h"
#include "frame/hostfwd.h"
#include "host/thermo/thermo.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"

namespace {

using fcc::Fwd;
using fcc::i64;
using fcctest::unit_code;

class HostFwd : public fcctest::HostTest {};

std::vector<i64> nums_of(const std::vector<std::string>& names) {
  std::vector<i64> v;
  for (const std::string& n : names) v.push_back(fcctest::component_number(n));
  return v;
}

// Direction k of a pass seeds input k mod nin with the weight 1 + k div nin.
double seed_weight(int k, int nin) { return 1.0 + k / nin; }

// Fwd inputs seeded so: values x, one input per direction.
std::vector<Fwd> seeded(const std::vector<double>& x) {
  const int nin = static_cast<int>(x.size());
  std::vector<Fwd> a(x.size());
  for (int i = 0; i < nin; ++i) {
    a[i] = x[i];
    for (int k = 0; k < fcc::fwd_dirs(); ++k) a[i].d[k] = k % nin == i ? seed_weight(k, nin) : 0.0;
  }
  return a;
}

// The derivatives of the outputs (values v, derivative rows g) against the
// difference Jacobian j (nout x nin) of the double form.
void expect_derivatives(const std::vector<double>& v, const std::vector<std::vector<double>>& g,
                        const std::vector<double>& j, int nin, const std::function<std::string(int)>& what) {
  const int nout = static_cast<int>(v.size());
  for (int r = 0; r < nout; ++r) {
    for (int k = 0; k < fcc::fwd_dirs(); ++k) {
      const double want = seed_weight(k, nin) * j[r * nin + k % nin];
      const double tol = 1e-6 * (std::fabs(want) + std::fabs(g[r][k])) + 1e-8 * (1.0 + std::fabs(v[r]));
      ASSERT_NEAR(g[r][k], want, tol) << what(r) << ", direction " << k + 1;
    }
  }
}

// ---- properties ------------------------------------------------------------------

struct ThermoCase {
  const char* what;
  std::vector<std::string> names;
  std::vector<double> z;  // molar flows or fractions of the phase
  double t, p;
  i64 phase;
  bool own_units;  // K, kPa, kcal/kmol, m3/kmol; else the host's current units
};

// Outputs of one call as a flat list: RL, RV, then R3, R4, R5 per component.
constexpr int kWords = fcc::kThermoWords;
int outputs(int n) { return 2 * kWords + 3 * n; }

std::vector<i64> options(bool own) {
  std::vector<i64> o(eqhost::thermo::kOptionWords, -1);
  if (own) {
    o[eqhost::thermo::kWordTempUnit - 1] = unit_code("K");
    o[eqhost::thermo::kWordPresUnit - 1] = unit_code("KPA");
    o[eqhost::thermo::kWordEnthUnit - 1] = unit_code("KCAL/KMOL");
    o[eqhost::thermo::kWordVolUnit - 1] = unit_code("M3/KMOL");
  }
  return o;
}

TEST_F(HostFwd, PropertiesOnFwdAreTheHostsWithTheirDerivatives) {
  const ThermoCase cases[] = {
      {"flue gas at 1000 K", {"N2", "O2", "CO", "CO2", "H2O"}, {700.0, 30.0, 5.0, 150.0, 115.0}, 1000.0, 250.0, 1,
       true},
      {"cracked gas, host units", {"H2", "Methane", "Ethane", "Propane", "nButane", "G-Lmp", "H2O"},
       {0.05, 0.12, 0.08, 0.10, 0.05, 0.35, 0.25}, 980.0, 40.0, 1, false},
      {"hydrocarbon liquid", {"Propane", "nButane", "G-Lmp", "H-A2-Lmp"}, {0.1, 0.2, 0.5, 0.2}, 60.0, 14.7, -1,
       false},
  };
  for (const ThermoCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<i64> topt = options(c.own_units), nums = nums_of(c.names);
    const int n = static_cast<int>(nums.size()), nin = n + 2, nout = outputs(n);
    // The double form on (z, T, P); the composition it does not read stays 0.
    std::vector<double> other(static_cast<std::size_t>(n), 0.0);
    const auto plain = [&](const std::vector<double>& in, std::vector<double>& f, i64* ierr) {
      f.assign(static_cast<std::size_t>(nout), 0.0);
      std::vector<double> r6(static_cast<std::size_t>(n));
      const double* z = in.data();
      fcc::thermo_props(topt.data(), c.phase, n, nums.data(), c.phase < 0 ? z : other.data(),
                        c.phase > 0 ? z : other.data(), in[n], in[n + 1], &f[0], &f[kWords], &f[2 * kWords],
                        &f[2 * kWords + n], &f[2 * kWords + 2 * n], r6.data(), ierr);
    };
    std::vector<double> in(c.z);
    in.push_back(c.t);
    in.push_back(c.p);
    i64 ierr = 0;
    std::vector<double> want;
    plain(in, want, &ierr);
    ASSERT_EQ(ierr, 0);
    const std::vector<double> j = fcctest::fd_jacobian(
        [&](const std::vector<double>& x, std::vector<double>& f) {
          i64 e = 0;
          plain(x, f, &e);
        },
        in, nout);

    fcc::FwdPass pass(fcc::kMaxDirections);
    const std::vector<Fwd> a = seeded(in);
    std::vector<Fwd> zero(static_cast<std::size_t>(n), Fwd(0.0));
    std::vector<Fwd> f(static_cast<std::size_t>(nout), Fwd(-9.0));
    std::vector<double> r6(static_cast<std::size_t>(n), -9.0);
    ierr = 0;
    fcc::thermo_props(topt.data(), c.phase, n, nums.data(), c.phase < 0 ? a.data() : zero.data(),
                      c.phase > 0 ? a.data() : zero.data(), a[n], a[n + 1], &f[0], &f[kWords], &f[2 * kWords],
                      &f[2 * kWords + n], &f[2 * kWords + 2 * n], r6.data(), &ierr);
    ASSERT_EQ(ierr, 0);
    std::vector<double> v(static_cast<std::size_t>(nout));
    std::vector<std::vector<double>> g(static_cast<std::size_t>(nout));
    for (int r = 0; r < nout; ++r) {
      v[r] = f[r].v;
      g[r].assign(f[r].d, f[r].d + fcc::kMaxDirections);
      EXPECT_DOUBLE_EQ(v[r], want[r]) << "output " << r + 1;
    }
    for (int i = 0; i < n; ++i) EXPECT_EQ(r6[i], c.phase > 0 ? 1.0 : 0.0);
    expect_derivatives(v, g, j, nin, [&](int r) {
      if (r < kWords) return "RL(" + std::to_string(r + 1) + ")";
      if (r < 2 * kWords) return "RV(" + std::to_string(r - kWords + 1) + ")";
      const int k = r - 2 * kWords;
      return "R" + std::to_string(3 + k / n) + "(" + c.names[k % n] + ")";
    });
  }
}

TEST_F(HostFwd, OneCompositionForBothPhasesAndNoneForTheOther) {
  // The same array as both compositions (as the standpipe passes its outlet
  // vapour), and a null liquid composition for the vapour.
  const std::vector<i64> topt = options(true), nums = nums_of({"N2", "O2", "CO2", "H2O"});
  const std::vector<double> y = {0.75, 0.03, 0.14, 0.08};
  fcc::FwdPass pass(6);
  std::vector<double> in(y);
  in.push_back(950.0);
  in.push_back(200.0);
  const std::vector<Fwd> a = seeded(in);
  Fwd rl1[kWords], rv1[kWords], r31[4], r41[4], r51[4], rl2[kWords], rv2[kWords], r32[4], r42[4], r52[4];
  double r61[4], r62[4];
  i64 ierr = 0;
  fcc::thermo_props(topt.data(), 1, 4, nums.data(), a.data(), a.data(), a[4], a[5], rl1, rv1, r31, r41, r51, r61,
                    &ierr);
  fcc::thermo_props(topt.data(), 1, 4, nums.data(), nullptr, a.data(), a[4], a[5], rl2, rv2, r32, r42, r52, r62,
                    &ierr);
  ASSERT_EQ(ierr, 0);
  for (int w = 0; w < kWords; ++w)
    for (int k = 0; k < 6; ++k) EXPECT_EQ(rv1[w].d[k], rv2[w].d[k]) << "RV(" << w + 1 << ") direction " << k + 1;
  // The enthalpy moves with the temperature.
  EXPECT_GT(rv1[eqhost::thermo::kEnthalpy - 1].d[4], 0.0);
}

TEST_F(HostFwd, FailedPropertiesAddToTheStatusAndZeroTheResults) {
  const std::vector<i64> topt = options(true), nums = nums_of({"N2", "O2", "CO", "CO2", "H2O"});
  const std::vector<double> y = {700.0, 30.0, 5.0, 150.0, 115.0};
  struct Case {
    const char* what;
    i64 n;
    double t;
  } cases[] = {{"a temperature of 0 K", 5, 0.0}, {"more components than a call holds", 176, 1000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<i64> nn(static_cast<std::size_t>(c.n));
    for (i64 i = 0; i < c.n; ++i) nn[i] = nums[i % 5];
    std::vector<double> in;
    for (i64 i = 0; i < c.n; ++i) in.push_back(y[i % 5]);
    in.push_back(c.t);
    in.push_back(250.0);
    fcc::FwdPass pass(7);
    const std::vector<Fwd> a = seeded(in);
    const std::size_t m = static_cast<std::size_t>(std::min<i64>(c.n, fcc::kHostComponents));
    Fwd rl[kWords], rv[kWords];
    std::vector<Fwd> r3(m, Fwd(5.0)), r4(m, Fwd(5.0)), r5(m, Fwd(5.0));
    std::vector<double> r6(m, 5.0);
    // A status the caller already holds: the failure adds one.
    i64 ierr = 3;
    fcc::thermo_props(topt.data(), 1, c.n, nn.data(), nullptr, a.data(), a[c.n], a[c.n + 1], rl, rv, r3.data(),
                      r4.data(), r5.data(), r6.data(), &ierr);
    EXPECT_EQ(ierr, 4);
    for (int w = 0; w < kWords; ++w) {
      EXPECT_EQ(rv[w].v, 0.0);
      for (int k = 0; k < 7; ++k) EXPECT_EQ(rv[w].d[k], 0.0);
    }
    for (std::size_t i = 0; i < m; ++i) {
      EXPECT_EQ(r3[i].v, 0.0);
      EXPECT_EQ(r5[i].d[0], 0.0);
      EXPECT_EQ(r6[i], 0.0);
    }
  }
  // A success later leaves the count as it was.
  fcc::FwdPass pass(7);
  std::vector<double> in(y);
  in.push_back(1000.0);
  in.push_back(250.0);
  const std::vector<Fwd> a = seeded(in);
  Fwd rl[kWords], rv[kWords], r3[5], r4[5], r5[5];
  double r6[5];
  i64 ierr = 3;
  fcc::thermo_props(topt.data(), 1, 5, nums.data(), nullptr, a.data(), a[5], a[6], rl, rv, r3, r4, r5, r6, &ierr);
  EXPECT_EQ(ierr, 3);
}

TEST_F(HostFwd, StreamMolecularWeightAndItsDerivative) {
  const std::vector<i64> five = nums_of({"N2", "O2", "CO", "CO2", "H2O"});
  struct Case {
    const char* what;
    int n;
  } cases[] = {{"a flue gas", 5}, {"a list longer than one call holds", 183}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<i64> nums;
    std::vector<double> x;
    for (int i = 0; i < c.n; ++i) {
      nums.push_back(five[i % 5]);
      x.push_back(0.01 * (1 + i % 7));
    }
    const double want = fcc::stream_mw(c.n, nums.data(), x.data());
    fcc::FwdPass pass(fcc::kMaxDirections);
    const std::vector<Fwd> a = seeded(x);
    const Fwd mw = fcc::stream_mw(c.n, nums.data(), a.data());
    EXPECT_NEAR(mw.v, want, 1e-14 * want);
    if (c.n <= fcc::kHostComponents) {
      EXPECT_EQ(mw.v, want);
    }
    // Linear in the entries: the slope by entry i is its molecular weight.
    for (int k = 0; k < fcc::fwd_dirs(); ++k) {
      const int i = k % c.n;
      double mwi = 0.0;
      i64 ierr = 0, one = 1;
      EQS_COMPMW(&one, &nums[i], &mwi, &ierr);
      EXPECT_NEAR(mw.d[k], seed_weight(k, c.n) * mwi, 1e-12 * mwi) << "direction " << k + 1;
    }
  }
}

// ---- conversions and guarded math --------------------------------------------------

// A function of one input, on both scalar types.
struct ScalarCase {
  std::string what;
  std::function<double(double)> plain;
  std::function<Fwd(const Fwd&)> fwd;
  double x;
  double slope = NAN;  // a prescribed slope instead of the differences
};

TEST_F(HostFwd, ScalarCallsOnFwdAreTheHostsWithTheirDerivatives) {
  const i64 f = unit_code("F"), k = unit_code("K"), psig = unit_code("PSIG"), kpa = unit_code("KPA");
  const auto conv = [](i64 from, i64 to) {
    return std::pair{std::function<double(double)>([=](double x) {
                       i64 st = 0;
                       return fcc::euc_converted(from, to, x, &st);
                     }),
                     std::function<Fwd(const Fwd&)>([=](const Fwd& x) {
                       i64 st = 0;
                       return fcc::euc_converted(from, to, x, &st);
                     })};
  };
  const auto dln = std::pair{std::function<double(double)>([](double x) { return fcc::dln(x); }),
                             std::function<Fwd(const Fwd&)>([](const Fwd& x) { return fcc::dln(x); })};
  const auto dexp = std::pair{std::function<double(double)>([](double x) { return fcc::dexp(x); }),
                              std::function<Fwd(const Fwd&)>([](const Fwd& x) { return fcc::dexp(x); })};
  const auto pow_of = [](double p) {
    return std::pair{std::function<double(double)>([=](double x) { return fcc::epow(x, p, 1e-6); }),
                     std::function<Fwd(const Fwd&)>([=](const Fwd& x) { return fcc::epow(x, p, 1e-6); })};
  };
  // The power as the active input, at a fixed base.
  const auto pow_by_power = [](double x) {
    return std::pair{std::function<double(double)>([=](double p) { return fcc::epow(x, p, 1e-6); }),
                     std::function<Fwd(const Fwd&)>([=](const Fwd& p) { return fcc::epow(Fwd(x), p, 1e-6); })};
  };
  std::vector<ScalarCase> cases;
  const auto add = [&](std::string what, auto fns, double x, double slope = NAN) {
    cases.push_back({std::move(what), fns.first, fns.second, x, slope});
  };
  add("F to K", conv(f, k), 1300.0);
  add("PSIG to KPA", conv(psig, kpa), 20.0);
  add("ln", dln, 0.37);
  add("ln below its floor", dln, -2e-6);
  add("exp", dexp, -3.2);
  add("exp beyond 700", dexp, 702.0);
  for (double p : {0.3, 0.5, 0.6, 1.0 / 3.0, 1.5}) {
    add("power " + std::to_string(p), pow_of(p), 2.7);
    add("power " + std::to_string(p) + " of a negative base", pow_of(p), -0.8);
  }
  add("power 0.5 in its bridge", pow_of(0.5), 4e-7);
  add("power 0.5 at 0", pow_of(0.5), 0.0, 0.0);
  add("power 1.5 at 0", pow_of(1.5), 0.0, 0.0);
  add("power by its exponent", pow_by_power(2.7), 0.6);
  add("power by its exponent in the bridge", pow_by_power(4e-7), 0.6);

  fcc::FwdPass pass(fcc::kMaxDirections);
  for (const ScalarCase& c : cases) {
    SCOPED_TRACE(c.what);
    const double want = c.plain(c.x);
    const Fwd y = c.fwd(seeded({c.x})[0]);
    EXPECT_EQ(y.v, want);
    double slope = c.slope;
    if (std::isnan(slope)) slope = fcctest::fd_jacobian([&](const std::vector<double>& x, std::vector<double>& r) {
                                     r.assign(1, c.plain(x[0]));
                                   }, {c.x}, 1)[0];
    for (int d = 0; d < fcc::fwd_dirs(); ++d) {
      const double dw = seed_weight(d, 1) * slope;
      ASSERT_NEAR(y.d[d], dw, 1e-6 * std::fabs(dw) + 1e-9) << "direction " << d + 1;
    }
  }
}

TEST_F(HostFwd, HostPowerIsTheFramesBandedPower) {
  // The Fwd form goes through the host's derivative; the frame's banded
  // power gives the same values and derivatives, base and power active.
  fcc::FwdPass pass(2);
  for (double p : {0.3, 0.5, 0.6, 1.0 / 3.0, 1.5, 0.87, 0.066, 1.8, 0.934})
    for (double x : {-1e-6, -4e-7, 0.0, 3e-7, 1e-6, 0.02}) {
      Fwd xf(x), pf(p);
      xf.d[0] = 1.0;
      pf.d[1] = 1.0;
      const Fwd host = fcc::epow(xf, pf, 1e-6), frame = fcc::band_pow(xf, pf, 1e-6);
      EXPECT_EQ(host.v, frame.v) << p << " " << x;
      for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(host.d[k], frame.d[k], 1e-12 * (1.0 + std::fabs(frame.d[k]))) << p << " " << x << " " << k;
    }
}

TEST_F(HostFwd, ConversionStatusIsAddedOnEitherType) {
  fcc::FwdPass pass(3);
  Fwd x(250.0);
  x.d[0] = 2.0;
  i64 st = 2;
  const Fwd y = fcc::euc_converted(99999, unit_code("K"), x, &st);
  EXPECT_EQ(st, 3);
  EXPECT_EQ(y.v, 250.0);  // an invalid unit leaves the value
  EXPECT_EQ(y.d[0], 2.0);
  double yd = fcc::euc_converted(99999, unit_code("K"), 250.0, &st);
  EXPECT_EQ(st, 4);
  EXPECT_EQ(yd, 250.0);
  fcc::euc_converted(unit_code("F"), unit_code("K"), x, &st);
  EXPECT_EQ(st, 4);
}

}  // namespace
