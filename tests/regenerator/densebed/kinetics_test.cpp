// The combustion kinetics' 28 rows: the burn option, the temperature guard,
// the oxygen power law near zero pressure, the CO/CO2 ratio against values
// worked by hand, and the element balances its net generations keep.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "host/units/units.h"
#include "regenerator/densebed/rgdb.h"
#include "tests/support/host_fixture.h"

namespace {

// Marks slots of the value array that the Jacobian must leave alone, so a write before its first
// value or past its last one shows up.
constexpr double kUnsetValue = -777.0;

// The arguments of one call of EQS_RGDKINRES, in kelvin, kPa and kg/m3 (the
// test makes those the current units).
struct Kin {
  // Options are addressed by word number, counted from 1, so word 26, the burn option, is
  // iopt[25].
  eqs_int iopt[27] = {};
  eqs_int index[41] = {};
  double bub_mf[5] = {0.75, 0.02, 0.01, 0.15, 0.07};
  double bed_pres = 250.0, bub_mvol = 1.0, bed_dens = 500.0, bed_void = 0.6;
  double lnk[7] = {1.1, 0.2, -0.3, 1.4, 0.5, -0.6, 2.7};
  double rate[10] = {0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.19, 0.2};
  double netgen[5] = {0.01, 0.02, 0.03, 0.04, 0.05};
  double ratio = 1.7, inv = 0.37, coef[4] = {0.78, 0.62, 0.37, 0.19};
  double coke_rc = 0.001, carbon_rc = 0.0009, hydrogen_rc = 0.0001;
  double pp_o2 = 5.0, temp = 973.15, emul_mf[5] = {};
  double hc = 0.38848973, mwc = 12.4;
  double param[28] = {};
  double fdens = 1.0, fhour = 1.0;
  eqs_int lu1 = eqhost::kUnitStd, lu2 = eqhost::kUnitOut, nerr = 0, count = 0;
  // Holds 28 rows written from f[count] on, so a starting count above 12 would run past the 40
  // slots.
  double f[40] = {};
  char name[32];

  // Sets up a state whose numbers are distinct rather than consistent, so a residual that reads
  // the wrong slot gives a wrong number. EQS_RGDKINSET must have filled index before p() is used,
  // because p() finds its slot in param through it.
  Kin() {
    const eqs_int n = 5;
    EQS_RGDKINSET(index, &n, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 7; ++i) {
      param[i] = 2.0 + 0.5 * i;         // Ln_A
      param[7 + i] = 1000.0 + 100 * i;  // EA over R
      // Gives 0.5, 0.6 and so on to 1.1, so the first five exponents lie below 1, where the bridge
      // about zero oxygen pressure applies, and the last two do not.
      param[18 + i] = 0.5 + 0.1 * i;    // oxygen exponents
    }
    param[14] = -6.955896;   // A_Intr_Ratio
    param[15] = -6239.8194;  // EA_Intr_Ratio
    param[16] = 1.2;         // Cat_Burn_Act
    param[17] = 0.8;         // Gas_Burn_Act
    param[25] = 1.3;         // COKE_Kinetic_Parm
    param[26] = 0.7;         // CHNS_Kinetic_Parm
    param[27] = 0.0;
    // The name is a fixed 32-character field padded with blanks, not a terminated string; its
    // length goes as the last argument of the call.
    std::fill(name, name + 32, ' ');
    // Rows the routine does not write keep -999, which lets a test check both ends of the written
    // range.
    for (double& v : f) v = -999.0;
  }
  // Both the word and the position stored in index count from 1, hence the two subtractions. The
  // pointer leads into param itself, so a test may change param after construction and the next
  // call sees it.
  double* p(int word) { return &param[index[word - 1] - 1]; }
  // Each call adds 28 to count and writes its rows from there, so a second call on the same object
  // needs count set back to 0 if the rows are to land at f[0] again.
  void call() {
    EQS_RGDKINRES(name, &count, f, iopt, nullptr, index, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, bub_mf, &bed_pres, &bub_mvol, &bed_dens, &bed_void, lnk, rate, netgen, &ratio, &inv, coef,
                  &coke_rc, &carbon_rc, &hydrogen_rc, &pp_o2, &temp, emul_mf, &hc, &mwc, p(21), p(22), p(23), p(24),
                  p(25), p(26), p(27), p(28), p(29), p(30), p(31), p(32), p(33), p(34), p(35), &fdens, &fhour, &lu1,
                  &lu2, &nerr, 32);
  }
};

// The numbers in Kin and the expected values are in kelvin and kPa and are compared without
// conversion, so these units must be current before the first call into the kinetics.
class Kinetics : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The kinetics look their unit codes up once per process.
    ASSERT_TRUE(eqhost::units::set_current("K"));
    ASSERT_TRUE(eqhost::units::set_current("KPA"));
  }
};

// The rate laws, written out for the checks (0-based rates).
double law(const Kin& k, int i) {
  const double t = k.temp, po2 = k.pp_o2, p = k.bed_pres, rho = k.bed_dens * k.fdens, yco = k.bub_mf[2];
  // Takes ln k from the state, not from the Arrhenius parameters, so an error in a rate constant's
  // row cannot hide or imitate one in a rate's row.
  auto kk = [&](int j) { return std::exp(k.lnk[j]); };
  // A plain power, good only above the bridge about zero pressure; the tests that use law() keep
  // the default 5 kPa.
  auto q = [&](int j) { return std::pow(po2, k.param[18 + j]); };
  const double aC = k.param[16], aG = k.param[17], pk = k.param[25], pc = k.param[26];
  (void)t;
  switch (i) {
    case 0: return pk * 0.01 * kk(0) * q(0) * k.coke_rc * aC;
    // Uses the stored first rate, not law(k, 0), because the residual couples the two unknowns.
    // With the defaults this is 500 * 0.11 / 12.4 = 4.435, so the row gives 0.12 - 4.435. The
    // cases for the sixth and tenth rates do the same with the fifth and ninth.
    case 1: return rho * k.rate[0] / k.mwc;
    case 2: return 0.01 * pk * kk(1) * q(1) * p * yco * aC * rho;
    case 3: return 0.01 * pk * kk(2) * aG * k.bed_void * q(2) * p * yco;
    case 4: return 0.01 * pc * kk(3) * q(3) * k.carbon_rc * aC;
    case 5: return rho * k.rate[4] / 12.01115;
    case 6: return 0.01 * pc * kk(4) * aC * rho * q(4) * p * yco;
    case 7: return pc * 0.01 * k.bed_void * aG * kk(5) * q(5) * p * yco;
    case 8: return pc * 0.01 * aC * kk(6) * q(6) * k.hydrogen_rc;
    default: return rho * k.rate[8] / 1.00797;
  }
}

TEST_F(Kinetics, BurnOptionSelectsTheRateLaws) {
  // Only the value 1 selects the segregated set; 2 and -1 must behave like 0.
  for (eqs_int word26 : {0, 1, 2, -1}) {
    SCOPED_TRACE(word26);
    Kin k;
    k.iopt[25] = word26;
    // A start other than 0 proves that the rows are appended: they fill f[3] to f[30] and the
    // count ends at 31.
    k.count = 3;
    k.call();
    EXPECT_EQ(k.count, 31);
    EXPECT_EQ(k.nerr, 0);
    EXPECT_EQ(k.f[2], -999.0) << "nothing before the counter";
    EXPECT_EQ(k.f[31], -999.0) << "nothing after the 28 rows";
    const double* r = k.f + 3;
    const bool seg = word26 == 1;
    for (int i = 0; i < 10; ++i) {
      const bool lumped_set = i < 4;
      // The rates of the set not chosen have the residual rate = 0. For word 26 = 0 the first rate
      // gives 0.11 less its law, while the fifth gives its bare value 0.15; for word 26 = 1 it is
      // the other way round.
      const double want = lumped_set != seg ? k.rate[i] - law(k, i) : k.rate[i];
      EXPECT_NEAR(r[7 + i], want, 1e-12 * (1.0 + std::fabs(want))) << "rate " << i + 1;
    }
    // The rate constants: ln k - (ln A - EA/T).
    for (int i = 0; i < 7; ++i)
      EXPECT_NEAR(r[i], k.lnk[i] - (k.param[i] - k.param[7 + i] / k.temp), 1e-12) << "constant " << i + 1;
  }
}

TEST_F(Kinetics, TemperatureOfZeroKelvinIsGuarded) {
  Kin k;
  k.temp = 0.0;
  // The default ratio of -6239.8 would make the exponent about 624000 at 1/T = 100 and overflow;
  // 2.5 gives about -257, which is still representable.
  k.param[15] = 2.5;  // an activation ratio the exponential can take at 1/T = 100
  k.call();
  EXPECT_EQ(k.nerr, 0);
  // The terms reach 1.6e5 here, where neighbouring doubles are about 3e-11 apart, so the 1e-12
  // used at normal temperatures would be too tight.
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(k.f[i], k.lnk[i] - (k.param[i] - k.param[7 + i] * 100.0), 1e-9);
  EXPECT_NEAR(k.f[22], std::exp(k.param[14] - k.param[15] * 100.0) * k.ratio - 1.0, 1e-12);
}

TEST_F(Kinetics, OxygenPressureAtAndBelowZero) {
  // Exponents below 1: zero pressure gives a zero rate; a small negative one
  // the small negative rate of the bridge about zero.
  {
    Kin k;
    k.pp_o2 = 0.0;
    k.call();
    EXPECT_EQ(k.nerr, 0);
    // With the law at zero the residual is the stored rate alone, 0.11 here and 0.13 in the row
    // below.
    EXPECT_DOUBLE_EQ(k.f[7], k.rate[0]);
    EXPECT_DOUBLE_EQ(k.f[9], k.rate[2]);
  }
  {
    Kin k;
    k.pp_o2 = -5e-5;
    k.call();
    const double m = k.param[18], x = -5e-5, e = 1e-4;
    // An odd function that meets x^m at x = e in both value e^m and slope m e^(m-1). Here m = 0.5
    // gives x * (-25 + 150) = -5e-5 * 125 = -0.00625.
    const double q = x * ((m - 1.0) * std::pow(e, m - 2.0) * std::fabs(x) + (2.0 - m) * std::pow(e, m - 1.0));
    ASSERT_LT(q, 0.0);
    const double r1 = k.param[25] * 0.01 * std::exp(k.lnk[0]) * q * k.coke_rc * k.param[16];
    EXPECT_NEAR(k.f[7], k.rate[0] - r1, 1e-15);
    // A negative law value raises the residual above the stored rate, by about 2.9e-7 here, so a
    // pressure clipped to zero would fail.
    EXPECT_GT(k.f[7], k.rate[0]);
  }
}

TEST_F(Kinetics, CarbonMonoxideRatioWorkedByHand) {
  struct Case {
    double t, r, s, c1;
  };
  // The ratio r solves exp(A - E/T) * r = 1: at 973.15 K the exponent is -6.9559 + 6.4120 =
  // -0.5439, so r = exp(0.5439) = 1.7227. Then s = 1/(1 + r) = 0.3673 and c1 = (2 + r) * s / 2 +
  // hc/4 = 0.6836 + 0.0971 = 0.7808.
  const Case cases[] = {{973.15, 1.722738037981823, 0.3672773458372186, 0.7807611054186092},
                        {1023.15, 2.3566945500400647, 1.0 / (1.0 + 2.3566945500400647), 0.7460784940499053}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    Kin k;
    k.temp = c.t;
    k.ratio = c.r;
    k.inv = c.s;
    k.coef[0] = c.c1;
    k.coef[1] = c.r * c.s;
    k.coef[2] = c.s;
    k.coef[3] = 0.5 * k.hc;
    k.call();
    for (int row = 23; row <= 28; ++row) EXPECT_NEAR(k.f[row - 1], 0.0, 1e-12) << "row " << row;
  }
}

TEST_F(Kinetics, NetGenerationKeepsTheElements) {
  // The fixed seed makes every run draw the same rates and ratios.
  std::mt19937 gen(42);
  std::uniform_real_distribution<double> u(0.01, 2.0);
  for (eqs_int word26 : {0, 1}) {
    for (int trial = 0; trial < 5; ++trial) {
      SCOPED_TRACE(testing::Message() << "word 26 " << word26 << ", trial " << trial);
      Kin k;
      k.iopt[25] = word26;
      for (double& r : k.rate) r = u(gen);
      k.ratio = u(gen);
      // Rows 24 to 28 solved for s and the coefficients, rows 18 to 22 for
      // the net generations (each row is linear in its variable, slope 1).
      k.inv = 1.0 / (1.0 + k.ratio);
      k.coef[0] = (2.0 + k.ratio) * 0.5 * k.inv + 0.25 * k.hc;
      k.coef[1] = k.ratio * k.inv;
      k.coef[2] = k.inv;
      k.coef[3] = 0.5 * k.hc;
      // With the net generations at zero, rows 18 to 22 hold minus the values that would satisfy
      // them, so one call solves them by a change of sign.
      for (double& g : k.netgen) g = 0.0;
      k.call();
      double ng[5];
      for (int i = 0; i < 5; ++i) ng[i] = -k.f[17 + i];
      for (int i = 0; i < 5; ++i) k.netgen[i] = ng[i];
      // Without this the second call would start at f[28] and run past the end of f, and the
      // checks below would read the first call's rows.
      k.count = 0;
      k.call();
      // Row 23 ties the ratio to the temperature; the ratio is free here.
      for (int row = 18; row <= 28; ++row)
        if (row != 23) EXPECT_NEAR(k.f[row - 1], 0.0, 1e-12) << "row " << row;
      const double r2 = k.rate[1], r6 = k.rate[5], r10 = k.rate[9];
      // The net generations follow the order N2, O2, CO, CO2, H2O. Rates that only turn CO into
      // CO2 move carbon between two of them and so drop out of this sum.
      EXPECT_NEAR(ng[2] + ng[3], r2 + r6, 1e-12);                       // carbon
      EXPECT_NEAR(2.0 * ng[4], k.hc * r2 + r10, 1e-12);                 // hydrogen
      EXPECT_NEAR(-2.0 * ng[1], ng[2] + 2.0 * ng[3] + ng[4], 1e-12);    // oxygen
      EXPECT_EQ(ng[0], 0.0);                                            // nitrogen
    }
  }
}

}  // namespace

namespace {

TEST_F(Kinetics, PatternAndValuesOfBothBurnSets) {
  for (eqs_int word26 : {0, 1}) {
    SCOPED_TRACE(word26);
    Kin k;
    k.iopt[25] = word26;
    // Columns 1000 + the argument's number, as the point pattern passes them.
    eqs_int c[33];
    // Steps of 100 keep the columns of an argument that holds several variables, such as the seven
    // rate constants, clear of the next argument's.
    for (int i = 0; i < 33; ++i) c[i] = 1000 + 100 * i;
    std::vector<eqs_int> rows(200), cols(200);
    // The row counter holds the last row already used: from 5, the 28 rows are 6 to 33.
    eqs_int row = 5, nz = 0;
    EQS_RGDKINAS(&row, &nz, rows.data(), cols.data(), k.iopt, nullptr, k.index, nullptr, nullptr, nullptr, nullptr,
                 nullptr, nullptr, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11],
                 &c[12], &c[13], &c[14], &c[15], &c[16], &c[17], &c[18], &c[19], &c[20], &c[21], &c[22], &c[23],
                 &c[24], &c[25], &c[26], &c[27], &c[28], &c[29], &c[30], &c[31], &c[32]);
    const eqs_int want = word26 == 1 ? 121 : 113;
    EXPECT_EQ(nz, want);
    EXPECT_EQ(row, 33);
    EXPECT_EQ(rows[0], 6);
    EXPECT_EQ(rows[static_cast<std::size_t>(nz - 1)], 33);
    eqs_int n = 0;
    EXPECT_EQ(EQS_RGDKINNZ(&n, k.iopt, nullptr, nullptr), want);
    // As many values as entries, from the running count on.
    std::vector<double> a(300, kUnsetValue);
    // Rows and values have separate running counts; different starts, 5 and 7, show up any mix-up
    // of the two.
    eqs_int count = 5, written = 7;
    EQS_RGDKINJAC(k.name, &count, a.data(), nullptr, &written, k.iopt, nullptr, k.index, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr, nullptr, nullptr, k.bub_mf, &k.bed_pres, &k.bub_mvol, &k.bed_dens,
                  &k.bed_void, k.lnk, k.rate, k.netgen, &k.ratio, &k.inv, k.coef, &k.coke_rc, &k.carbon_rc,
                  &k.hydrogen_rc, &k.pp_o2, &k.temp, k.emul_mf, &k.hc, &k.mwc, k.p(21), k.p(22), k.p(23), k.p(24),
                  k.p(25), k.p(26), k.p(27), k.p(28), k.p(29), k.p(30), k.p(31), k.p(32), k.p(33), k.p(34), k.p(35),
                  &k.fdens, &k.fhour, &k.lu1, &k.lu2, &k.nerr, 32);
    EXPECT_EQ(count, 33);
    EXPECT_EQ(written, 7 + want);
    EXPECT_EQ(a[6], kUnsetValue);
    EXPECT_NE(a[7], kUnsetValue);
    EXPECT_EQ(a[static_cast<std::size_t>(7 + want)], kUnsetValue);
    EXPECT_EQ(k.nerr, 0);
  }
}

// The initial values are put back through the residuals, so the two routines must agree on the
// rate constants, the rates of either burn set, the ratio and its coefficients.
TEST_F(Kinetics, InitialValuesSatisfyTheRows) {
  for (eqs_int word26 : {0, 1}) {
    SCOPED_TRACE(word26);
    Kin k;
    k.iopt[25] = word26;
    EQS_RGDKININI(k.iopt, nullptr, k.index, nullptr, nullptr, nullptr, nullptr, nullptr, k.bub_mf, &k.bed_pres,
                  nullptr, &k.bed_dens, &k.bed_void, k.lnk, k.rate, k.netgen, &k.ratio, &k.inv, k.coef, &k.coke_rc,
                  &k.carbon_rc, &k.hydrogen_rc, &k.pp_o2, &k.temp, nullptr, &k.hc, &k.mwc, k.p(21), k.p(22), k.p(23),
                  k.p(24), k.p(25), k.p(26), k.p(27), k.p(28), k.p(29), k.p(30), k.p(31), k.p(32), k.p(33), k.p(34),
                  nullptr, &k.fdens, nullptr, &k.lu1, &k.lu2, &k.nerr);
    EXPECT_EQ(k.nerr, 0);
    k.call();
    for (int row = 1; row <= 17; ++row) EXPECT_NEAR(k.f[row - 1], 0.0, 1e-12 * (1.0 + std::fabs(k.rate[0]))) << row;
    for (int row = 23; row <= 28; ++row) EXPECT_NEAR(k.f[row - 1], 0.0, 1e-14) << row;
    if (word26 == 1) {
      for (int i = 0; i < 4; ++i) EXPECT_EQ(k.rate[i], 0.0);
      // With the second rate at zero, the hydrogen balance 2 * netgen = hc * r2 + r10 leaves half
      // the tenth rate.
      EXPECT_NEAR(k.netgen[4], 0.5 * k.rate[9], 1e-15);
    } else {
      for (int i = 4; i < 10; ++i) EXPECT_EQ(k.rate[i], 0.0);
    }
  }
}

}  // namespace
