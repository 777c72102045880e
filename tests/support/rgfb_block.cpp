/*
 * Builds a freeboard block from its splines and runs it through the dispatcher. The family's own
 * routine supplies the counts, which size the pattern, the state and the block's arrays.
 * Everything here relies on one column layout: 80 variables for each point in turn, then 136
 * lumped variables. The constructor writes no files, and call works on whatever model the host has
 * current, so select comes first.
 */
#include "tests/support/rgfb_block.h"

#include <algorithm>
#include <cmath>

#include "frame/plantdsp.h"
#include "host/settings/hoststate.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_layout.h"
#include "tests/support/host_fixture.h"

namespace fcctest::rgfb {

namespace fb = fcc::rgfb;

Splines Splines::standard() { return Splines{{3, 3, 3, 3}, {0.0, 0.02, 0.1, 0.55, 1.0}}; }

// Four splines of order 3 give breaks 0, 0.25, 0.5, 0.75 and 1, and 16 points.
Splines Splines::even(int nspl, eqs_int order) {
  Splines s;
  s.orders.assign(static_cast<std::size_t>(nspl), order);
  for (int k = 0; k <= nspl; ++k) s.breaks.push_back(k == nspl ? 1.0 : static_cast<double>(k) / nspl);
  return s;
}

// A spline of order o has o + 1 points and neighbours do not share the one at their join, so the
// standard set has 4 * 4 = 16.
eqs_int Splines::points() const {
  eqs_int n = 0;
  for (eqs_int o : orders) n += o + 1;
  return n;
}

Counts counts(const Splines& s) {
  Counts c;
  const eqs_int nspl = s.nspl(), trace = 0, nc = 5, unit = 0;
  // Receives seven further results of the count routine that are not passed on to the caller.
  eqs_int fixed[7];
  Text<32> name("FREEBRD");
  EQS_RGFBNMNZ(name.c, &nspl, s.orders.data(), &trace, &nc, &unit, &fixed[0], &fixed[1], &fixed[2], &fixed[3],
               &fixed[4], &fixed[5], &fixed[6], &c.nvar, &c.neqn, &c.nnz, 32);
  return c;
}

std::string cfg_text(const Splines& s, std::string_view extra) {
  std::string t = "MODEL TYPE = RGFB\n";
  const Splines std4 = Splines::standard();
  // The comparison is exact, so the standard set yields just the model type and the extra lines.
  if (s.orders != std4.orders || s.breaks != std4.breaks) {
    t += "NUMBER OF SPLINES = " + std::to_string(s.nspl()) + "\n";
    // An order statement is written when the splines agree on one order. At least one spline is
    // needed, as orders[0] is read.
    bool one_order = std::all_of(s.orders.begin(), s.orders.end(), [&](eqs_int o) { return o == s.orders[0]; });
    if (one_order) t += std::string("SPLINE POLYNOMIAL ORDER = ") + (s.orders[0] == 2 ? "QUADRATIC" : "CUBIC") + "\n";
    for (std::size_t k = 0; k < s.breaks.size(); ++k) {
      char v[40];
      // Seventeen significant digits are enough to recover the same double, so the breaks in the
      // text agree with those write_mcd passes on.
      std::snprintf(v, sizeof v, "%.17g", s.breaks[k]);
      t += "SPLINE POINT LOCATION (" + std::to_string(k) + ") = " + v + "\n";
    }
  }
  t += extra;
  return t;
}

// For the standard splines, lumped variable 1 is column 80 * 16 + 1 = 1281.
eqs_int lumped_col(const Splines& s, eqs_int j) { return 80 * s.points() + j; }

Pattern pattern(const Splines& s, eqs_int trace, eqs_int unit) {
  const Counts c = counts(s);
  Pattern p;
  p.rows.assign(static_cast<std::size_t>(c.nnz) + 64, 0);
  p.cols.assign(static_cast<std::size_t>(c.nnz) + 64, 0);
  eqs_int map[fb::kMapWords];
  // With 136 lumped variables at the end, nvar - 135 is the column of the first of them.
  const eqs_int nc = 5, base = c.nvar - 135, npv = 80, nspl = s.nspl();
  eqs_int opt[25] = {}, kin[30] = {};
  // The order matters: kin is filled here, then used to build the map, and both go into the
  // pattern routine.
  EQS_RGKINSET(kin, &nc, nullptr, nullptr);
  EQS_RGFBVIDX(opt, kin, &nc, &base, map);
  eqs_int nnz = 0;
  Text<32> name("FREEBRD");
  EQS_RGFBASDR(name.c, &p.neq, &nnz, p.rows.data(), p.cols.data(), &npv, &nspl, s.orders.data(), s.breaks.data(),
               &c.nnz, &c.neqn, opt, kin, nullptr, nullptr, &nc, nullptr, &trace, map, &unit, &unit, &p.nerr, 32);
  p.rows.resize(static_cast<std::size_t>(nnz));
  p.cols.resize(static_cast<std::size_t>(nnz));
  p.irow.assign(static_cast<std::size_t>(p.neq) + 1, 0);
  // Needs the entries in ascending row order. Rows {1, 2, 2, 4} give starts {1, 2, 4, 4, 5}, so
  // the empty row 3 has equal start and end.
  eqs_int k = 0;
  for (eqs_int r = 1; r <= p.neq + 1; ++r) {
    while (k < nnz && p.rows[static_cast<std::size_t>(k)] < r) ++k;
    p.irow[static_cast<std::size_t>(r - 1)] = k + 1;
  }
  return p;
}

bool write_mcd(const std::string& dir, const std::string& name, const Splines& s) {
  const Counts c = counts(s);
  // nvp and nlump must match the layout that state fills, and the widths of the name tables below.
  const eqs_int nspl = s.nspl(), maxspl = 20, zero = 0, one = 1, nvp = 80, nlump = 136, ne_later = 80, ne_pt1 = 161;
  std::vector<eqs_int> npts;
  for (eqs_int o : s.orders) npts.push_back(o + 1);
  std::vector<eqs_int> idx(static_cast<std::size_t>(c.nvar), 0);
  const double zlast = s.breaks[s.breaks.size() - 2];
  const std::vector<double> x = state(s);
  // The state doubles as start values: x begins with the first point, last is the final point
  // (offset 1200 for the standard splines) and xl the lumped part (offset 1280).
  const double* last = x.data() + 80 * (s.points() - 1);
  const double* xl = x.data() + 80 * s.points();
  Text<48> d(dir);
  Text<32> n(name);
  Text<80 * 5> title("Freeboard test model");
  std::vector<char> pnames(65 * 80, ' '), lumped(30 * 136, ' ');
  // Names are blank-padded fields of fixed width without a terminator, so V2 begins at character
  // 65. The widths 65 and 30 are repeated as lengths in the EQS_MCDFIL call.
  for (int k = 0; k < 80; ++k) {
    const std::string v = "V" + std::to_string(k + 1);
    std::copy(v.begin(), v.end(), pnames.begin() + 65 * k);
  }
  for (int k = 0; k < 136; ++k) {
    const std::string v = "L" + std::to_string(k + 1);
    std::copy(v.begin(), v.end(), lumped.begin() + 30 * k);
  }
  eqs_int counter = 0, nerr = 0;
  EQS_MCDFIL(d.c, n.c, title.c, &nvp, &nlump, &ne_later, &ne_pt1, &ne_later, &nspl, &maxspl, &zero, &zlast, &one,
             s.breaks.data(), npts.data(), idx.data(), idx.data(), &counter, &nvp, x.data(), last, pnames.data(),
             lumped.data(), xl, xl, &nerr, 48, 32, 80, 65, 30);
  return nerr == 0;
}

namespace {

// The composition of the flue gas: N2, O2, CO, CO2, H2O.
constexpr double kGas[5] = {0.78, 0.02, 0.01, 0.15, 0.04};

// A catalyst stream (17 fields) at temperature T and pressure P.
void catalyst(double* c, double mass, double t, double p, double coke) {
  // Five of the 17 fields come from the arguments; the rest are the same for every catalyst stream
  // built here.
  const double v[17] = {mass, t, p, 300.0, 52.0, 2.3e-4, 90.0, 70.0, 0.27, 0.4, coke, 0.9, 0.07, 0.01, 0.01, 0.01,
                        1200.0};
  std::copy(v, v + 17, c);
}

}  // namespace

std::vector<double> state(const Splines& s, bool band) {
  const Counts c = counts(s);
  const eqs_int np = s.points();
  std::vector<double> x(static_cast<std::size_t>(c.nvar), 0.0);
  eqs_int m[fb::kMapWords];
  // The map holds 1-based positions. Built with base 1, its lumped entries count from the start of
  // the lumped part, which suits lp below; pattern passes the real column instead.
  fb::build_map(5, 1, m);
  // Positions along the height: the points of each spline evenly spaced.
  std::vector<double> z;
  for (std::size_t k = 0; k < s.orders.size(); ++k)
    for (eqs_int j = 0; j <= s.orders[k]; ++j)
      z.push_back(s.breaks[k] + (s.breaks[k + 1] - s.breaks[k]) * static_cast<double>(j) / s.orders[k]);

  for (eqs_int p = 0; p < np; ++p) {
    double* v = x.data() + 80 * p;
    auto at = [&](int g, int k = 0) -> double& { return v[m[g] - 1 + k]; };
    // A mild curve along the height, from about 0.99 to 1.05, so that the flow quantities are not
    // simply linear in h.
    const double h = z[static_cast<std::size_t>(p)], w = 1.0 + 0.05 * std::sin(3.0 * h + 0.4);
    at(fb::mTemp) = 1300.0 + 12.0 * h;
    at(fb::mPres) = 40.0 - 0.4 * h;
    // Keep this and the next line in step: the two fractions add up to 1 at each height.
    at(fb::mVoid) = 0.993 - 0.002 * h;
    at(fb::mSolid) = 0.007 + 0.002 * h;
    at(fb::mBulk) = 0.45 * w;
    at(fb::mDeltaDens) = 51.9;
    // Equals the fall of mPres from its value of 40 at the bottom, so the two slopes belong
    // together.
    at(fb::mDP) = -0.4 * h;
    at(fb::mXSect) = 700.0;
    at(fb::mDiam) = 30.0;
    at(fb::mVel) = 2.4 * w;
    at(fb::mVapVol) = 6.0e6 * w;
    at(fb::mHoldup) = 1500.0 * h;
    // The regenerator height is the bed height mDBH of 10 plus the freeboard height, reaching 40
    // at the top, the value given to mVessH and mCyclInletH.
    at(fb::mRegenH) = 10.0 + 30.0 * h;
    at(fb::mFbH) = 30.0 * h;
    at(fb::mZ) = h;
    // Outside the band this starts at 0.8, the oxygen fraction 0.02 times the pressure 40. Inside
    // it the top value is 6.0e-6, which read as psi is about 4.1e-5 kPa and so below the 1e-4
    // limit.
    at(fb::mPO2) = band ? 3.0e-6 * (1.0 + h) : 0.8 - 0.1 * h;
    const double moles = 5200.0 * w;
    const double flue[5] = {moles, 1300.0 + 12.0 * h, 40.0 - 0.4 * h, 4200.0 + 60.0 * h, 620.0};
    std::copy(flue, flue + 5, &at(fb::mFlue));
    for (int i = 0; i < 5; ++i) {
      // The fractions are not renormalised: they sum to 1 at h = 0 but to 1.013 at h = 1.
      at(fb::mFrac, i) = kGas[i] * (1.0 + 0.02 * i * h);
      at(fb::mMol, i) = kGas[i] * moles * (1.0 + 0.01 * (i + 1) * h);
    }
    at(fb::mMassFG) = 1.5e5 * w;
    at(fb::mVolFG) = 6.0e6 * w;
    at(fb::mDensFG) = 0.025 * w;
    at(fb::mViscFG) = 0.04;
    at(fb::mThCondFG) = 0.05;
    at(fb::mCpFG) = 0.3;
    // At the bottom, 2.0e4 of catalyst with coke fraction 0.005 carries the 100 that mMassCoke has
    // there, apart from the common factor w.
    catalyst(&at(fb::mFB), 2.0e4 * w, 1300.0 + 12.0 * h, 40.0 - 0.4 * h, 0.005 - 0.001 * h);
    at(fb::mMassCoke) = 100.0 * w;
    at(fb::mMassCokeBurn) = 20.0 * h;
    at(fb::mResTime) = 12.0 * h;
    at(fb::mTotEnth) = 40.0 + 2.0 * h;
    at(fb::mPartRe) = 4.0 * w;
    at(fb::mVapRe) = 9.0e4 * w;
    at(fb::mHeatLoss) = 0.2 * h;
    at(fb::mSurf) = 2800.0 * h;
    const double kin[18] = {0.5, 1.0, -1.0, 2.0e-3 * w, 1.6e-5, 3.0e-4, 4.0e-4, 0.0, -0.3, 0.2, 0.3, 0.01,
                            0.8,  0.55,  0.9, 0.44,       0.55,   0.05};
    std::copy(kin, kin + 18, &at(fb::mKin));
  }
  double* l = x.data() + 80 * np;
  auto lp = [&](int g, int k = 0) -> double& { return l[m[g] - 1 + k]; };
  const double db[5] = {5200.0, 1295.0, 40.2, 4150.0, 615.0};
  std::copy(db, db + 5, &lp(fb::mDBFlue));
  std::copy(db, db + 5, &lp(fb::mCyclFlue));
  // The fractions follow the five stream values, hence the offset 5; both streams get the same
  // ones.
  for (int i = 0; i < 5; ++i) lp(fb::mDBFlue, 5 + i) = lp(fb::mCyclFlue, 5 + i) = kGas[i] * (1.0 - 0.01 * i);
  lp(fb::mDBFlueMass) = 1.49e5;
  lp(fb::mDBInletDP) = 0.15;
  lp(fb::mCyclFlueMass) = 1.51e5;
  catalyst(&lp(fb::mEntrain), 2.2e4, 1295.0, 40.2, 0.006);
  catalyst(&lp(fb::mCycl), 2.1e4, 1310.0, 39.6, 0.0045);
  catalyst(&lp(fb::mRflTop), 3.0, 1310.0, 39.6, 0.0045);
  catalyst(&lp(fb::mRflToDB), 2.0, 1295.0, 40.2, 0.006);
  // These agree closely with the streams: 2.2e4 * 0.006 = 132 entering and 2.1e4 * 0.0045 = 94.5
  // leaving. Their difference, 130 - 95 = 35, is mCokeConverted, and 35 / 130 is the 27 percent of
  // mCokeConv.
  lp(fb::mCokeIn) = 130.0;
  lp(fb::mCokeOut) = 95.0;
  lp(fb::mVessID) = 30.0;
  lp(fb::mVessH) = 40.0;
  lp(fb::mCyclInletH) = 40.0;
  lp(fb::mDBH) = 10.0;
  lp(fb::mFbLen) = 30.0;
  lp(fb::mEffFB) = 12.5;
  lp(fb::mResTimeInit) = 0.3;      // Eff_Res_Time_Init
  lp(fb::mResTimeInit, 1) = 12.8;  // Eff_Res_Time_Final
  lp(fb::mDPTotal) = -0.38;
  lp(fb::mDPInit) = 0.02;      // Delta_P_Init
  lp(fb::mDPInit, 1) = -0.39;  // Delta_P_Final
  lp(fb::mCyclInletP) = 39.55;
  lp(fb::mInterfaceP) = 40.1;
  lp(fb::mCokeConv) = 27.0;
  lp(fb::mHC) = 0.93;
  lp(fb::mMWCoke) = 13.3;
  lp(fb::mCokeConverted) = 35.0;
  lp(fb::mHLParm) = 1.0e-4;
  lp(fb::mIfDiam) = 30.0;
  lp(fb::mIfXarea) = 690.0;
  lp(fb::mFlux) = 0.03;
  const double flux[5] = {-9.0, 1.2, 0.6, 2.304345, 2.2225707};  // Term1, Term2, Parm1 .. Parm3
  std::copy(flux, flux + 5, &lp(fb::mFluxTerm1));
  const double par[17] = {15.219583, -30.0, 11.216006, 13185.7, 7000.0, 15000.0, -6.955896, -6239.6388, 100.0,
                          100.0,     1.0,   0.5,       1.0,     0.0,    1.0,     0.0,       1450.0};
  std::copy(par, par + 17, &lp(fb::mKinPar));
  // Replaces entries 10 to 12, which were 1.0, 0.5 and 1.0, so that the three oxygen exponents all
  // lie below 1.
  if (band) {
    lp(fb::mKinPar, 10) = 0.8;
    lp(fb::mKinPar, 11) = 0.5;
    lp(fb::mKinPar, 12) = 0.7;
  }
  return x;
}

// The model name and splines are moved in first; the later steps therefore use the member s. The
// counts must precede f and idir, and the pattern must precede a, which has one value per declared
// entry.
Block::Block(std::string model, Splines splines) : name(std::move(model)), s(std::move(splines)) {
  c = counts(s);
  p = pattern(s);
  x = state(s);
  f.assign(static_cast<std::size_t>(c.neqn), 0.0);
  a.assign(p.rows.size(), 0.0);
  idir.assign(static_cast<std::size_t>(c.nvar), 1);
}

void Block::select() const { eqhost::set_char("MDL", name); }

// Runs on the block's own arrays, so results stay in f and a, and ideriv carries over from one
// call to the next. info takes the mode in and brings the status out.
eqs_int Block::call(eqs_int mode) {
  eqs_int nvtot = c.nvar, netot = c.neqn, nvars = c.nvar, neqns = c.neqn, ndirs = 0;
  // One past the last variable, equation and non-zero closes each range, all 1-based.
  eqs_int varptr[2] = {1, c.nvar + 1}, eqnptr[2] = {1, c.neqn + 1},
          nzptr[2] = {1, static_cast<eqs_int>(p.rows.size()) + 1};
  eqs_int mblk = 1, nmdl = 1, info = mode;
  const std::string type = "EQS_RGFB";
  PLANTDSP(&nvtot, &netot, &nvars, &neqns, &ndirs, varptr, eqnptr, nzptr, p.irow.data(), p.cols.data(), idir.data(),
           x.data(), f.data(), a.data(), &mblk, &nmdl, name.data(), type.data(), &ideriv, "      ", &info,
           static_cast<eqs_len>(name.size()), static_cast<eqs_len>(type.size()));
  return info;
}

}  // namespace fcctest::rgfb
