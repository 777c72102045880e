/*
 * Drives the riser block's position, starting-value, residual, Jacobian and pattern routines at
 * one collocation point, with the state held in a point vector and a lumped vector. layout() has
 * to run before the rest, and again after an option changes, because the indexes, vector sizes and
 * block columns come from it; realistic() calls it, fills the inputs and ends with the starting
 * values. The evaluation methods first rewrite molecular weights in the shared mechanism slot from
 * the lumped vector they are given, so each call leaves its mark there. pattern() and the two
 * counting functions take no state vector.
 */
#include "tests/riser/point_fixture.h"

#include "tests/support/risr_block.h"

#include <algorithm>
#include <map>

namespace risrtest {

void BlockPoint::layout() {
  const i64 one = 1;
  EQX_RIS1NIDX(iopt, s.KinCounts, s.KinSpeciesHeader, &s.NIndepRate, &s.NExtNumbered, &one, pos);
  nvp = p(P1::InsideWallHCoef) + 1;  // Riser_Volume closes the point vector
  // Positions are 1-based, so the last one is start + count - 1: a kinetic section of 50 entries
  // starting at 101 ends at 150.
  nvl = p(P1::KinL) + s.KinCounts[16] - 1;
  const i64 r = nvp + 1;
  EQX_RIS1NIDX(iopt, s.KinCounts, s.KinSpeciesHeader, &s.NIndepRate, &s.NExtNumbered, &r, cols);
  // assign() also clears values left from an earlier layout, whose places may have meant other
  // variables.
  xp.assign(static_cast<std::size_t>(nvp), 0.0);
  xl.assign(static_cast<std::size_t>(nvl), 0.0);
}

void BlockPoint::realistic() {
  layout();
  const i64 h5 = s.KinSpeciesHeader[4], h8 = s.KinSpeciesHeader[7];
  // The vapour: flows, state and mass (English units: lbmol/h, F, psia).
  double moles = 0.0, mass = 0.0;
  for (i64 i = 1; i <= h8; ++i) {
    // The sine keeps the flows unequal but between 20 and 140, so none is zero or negative.
    const double m = 80.0 + 60.0 * std::sin(static_cast<double>(i));
    x(P1::M1, i - 1) = m;
    moles += m;
    mass += m * factors[0] * s.SpeciesMW[i - 1];
  }
  x(P1::VapMoles) = moles;
  x(P1::VapTemp) = 960.0;
  x(P1::RiserPres) = 32.0;
  x(P1::VapEnth) = 2.1e4;
  // Ideal-gas volume from the temperature and pressure just set, with 459.67 turning F into R:
  // 10.73 * 1419.67 / 32 is about 476 ft3/lbmol. Change the three lines together.
  x(P1::VapMvol) = 10.73 * (960.0 + 459.67) / 32.0;
  x(P1::VapMass) = mass;
  x(P1::MassCokeOnCat) = 1.2e3;
  x(P1::MassSolid) = 1.3e6;
  x(P1::CokeWfrac) = 1.2e3 / 1.3e6;
  x(P1::SolidTemp) = 1010.0;
  x(P1::DPVap) = 1.1;
  x(P1::DPSolid) = 2.3;
  x(P1::DPBend) = 0.4;
  x(P1::Activity) = 70.0;
  if (opt(Opt::HeatVars) == 1) {
    x(P1::HCoef) = 12.0;
    x(P1::AIntphase) = 90.0;
  }
  x(P1::TempWall, 2) = 280.0;
  // The lumped inputs.
  for (i64 j = 1; j <= h5; ++j) {
    // Equal shares that add up to 100 percent: ten lumps would get 10 each.
    x(P1::WpctFd1, j - 1) = 100.0 / static_cast<double>(h5);
    // Must be filled before initial() below, which copies these entries back into the slot; left
    // at zero, they would wipe out the slot's molecular weights.
    x(P1::MWFd1, j - 1) = s.SpeciesMW[j - 1];
  }
  x(P1::FeedN) = 0.12;
  x(P1::FeedMetals) = 4.0;
  x(P1::FeedVapDuty) = 45.0;
  x(P1::CatToOil) = 6.5;
  x(P1::SolidInPres) = 34.0;
  x(P1::SolidInDiam) = 2.3e-4;
  x(P1::CatInDens) = 90.0;
  x(P1::CokeInDens) = 80.0;
  x(P1::CatInCp) = 0.27;
  x(P1::CokeInCp) = 0.4;
  // The five fractions add up to 1.
  const double coke[5] = {0.9, 0.07, 0.01, 0.01, 0.01};
  for (int e = 0; e < 5; ++e) x(P1::SolidInCokeC, e) = coke[e];
  x(P1::AMWCoke) = 13.0;
  x(P1::RiserODOverall) = 4.0;
  x(P1::WallthckOverall) = 0.06;
  x(P1::WallRoughness) = 1.5e-4;
  x(P1::InslThckOverall) = 0.4;
  x(P1::WallThCond) = 25.0;
  x(P1::InslThCond) = 0.1;
  x(P1::WallHCoefParam) = 50.0;
  x(P1::VapFricDpParam) = 0.005;
  x(P1::SolFricDpParam) = 0.01;
  x(P1::SlipParamEntry) = 2.0;
  x(P1::SlipParamBase) = 1.2;
  x(P1::SlipEntrzonePct) = 10.0;
  if (opt(Opt::HeatVars) == 1) {
    x(P1::QvapDutyEffParam) = 0.9;
    x(P1::QvapRateParam) = 50.0;
    x(P1::QvapEntrZonePct) = 5.0;
  }
  // The kinetic parameters, group by group.
  fcctest::risr::fill_groups(&x(P1::KinL), s.KinCounts[16], s.KinCounts,
              {29, 30, 31, 32, 33, 34, 35, 38, 36, 37, 39, 23, 24, 25, 26, 27, 28},
              {{29, 4.0}, {30, 3000.0}, {31, 0.5}, {32, 1.2}, {33, 1.0}, {34, 0.1}, {35, 0.5}, {38, 0.6}, {36, 0.8},
               {37, 1.0}, {39, 1.0}, {24, 3.0}, {25, 2500.0}, {26, 0.5}, {27, 1.1}, {28, 0.3}});
  fcctest::risr::fill_groups(&x(P1::KinPt), s.KinCounts[17], s.KinCounts, {40, 41, 42, 43, 44, 45},
              {{40, 0.6}, {41, 0.4}, {42, 0.3}, {43, 0.8}, {44, 0.7}, {45, 0.01}});
  // Comes last because the refresh inside it reads the feed molecular weights, the coke molecular
  // weight and the kinetic parameters from xl.
  initial(xp, xl);
}

void BlockPoint::refresh_mw(const std::vector<double>& l) {
  const i64 h5 = s.KinSpeciesHeader[4];
  // Both the position and j are 1-based, hence the two subtractions: with MWFd1 at position 5,
  // lump 2 is read from index 5.
  for (i64 j = 1; j <= h5; ++j) s.SpeciesMW[j - 1] = l[static_cast<std::size_t>(p(P1::MWFd1) - 1 + j - 1)];
  // The kinetic parameter block's refreshes of point 1: the lump-to-lump
  // coefficients from these molecular weights, the normalised group
  // weights (its residuals are not needed here).
  static double f[4000];
  // Placeholder coke amounts for a call made for its side effects; moles below is their sum, 1.0 +
  // 0.8 = 1.8.
  static const double coke_moles[5] = {1.0, 0.8, 0.0, 0.0, 0.0};
  const double coke_mass = 1.0, moles = 1.8;
  eqs_int counter = 0;
  EQX_FCCINRES(&counter, f, FCC_KIN_SLOT_ARGS(iopt, s), kCokeWeights, factors, &l[static_cast<std::size_t>(p(P1::KinL) - 1)],
               &l[static_cast<std::size_t>(p(P1::AMWCoke) - 1)], &coke_mass, &moles, coke_moles, &luerr, &lulog, &ierr);
}

// Takes the vectors as arguments instead of using xp and xl, so a caller can pass a shifted copy;
// the refresh makes a shift in a feed molecular weight reach the slot as well. The work array has
// room for 4000 rows and is cut to the number counted.
std::vector<double> BlockPoint::residuals(const std::vector<double>& pv, const std::vector<double>& lv, i64* rows) {
  refresh_mw(lv);
  std::vector<double> f(4000, 0.0);
  eqs_int counter = 0;
  EQX_RIS1NRES(&counter, f.data(), FCC_KIN_SLOT_ARGS(iopt, s), &debug, rates.data(), rconst.data(), netgen.data(),
               &zp, pv.data(), lv.data(), factors, pos, &luerr, &lulog, &ierr);
  f.resize(static_cast<std::size_t>(counter));
  if (rows != nullptr) *rows = counter;
  return f;
}

std::vector<double> BlockPoint::jacobian(const std::vector<double>& pv, const std::vector<double>& lv, i64* rows) {
  refresh_mw(lv);
  std::vector<double> a(40000, 0.0);
  eqs_int eqn = 0, nz = 0;
  EQX_RIS1NJAC(&eqn, a.data(), &nz, FCC_KIN_SLOT_ARGS(iopt, s), &debug, rates.data(), rconst.data(), netgen.data(),
               &zp, pv.data(), lv.data(), factors, pos, &cpt, &luerr, &lulog, &ierr);
  // The length returned is the number of nonzeros, while rows receives the number of equations.
  a.resize(static_cast<std::size_t>(nz));
  if (rows != nullptr) *rows = eqn;
  return a;
}

void BlockPoint::initial(std::vector<double>& pv, std::vector<double>& lv) {
  refresh_mw(lv);
  EQX_RIS1NINI(FCC_KIN_SLOT_ARGS(iopt, s), &debug, rates.data(), rconst.data(), netgen.data(), &zp, pv.data(),
               lv.data(), factors, pos, &luerr, &lulog, &ierr);
}

BlockPoint::Pattern BlockPoint::pattern() {
  std::vector<eqs_int> rows(40000, 0), cl(40000, 0);
  eqs_int row = 0, nnz = 0;
  const i64 unit = lulog;
  // Passes cols where the evaluations pass pos, so the entries are numbered by block column and
  // not by place within either vector.
  EQX_RIS1NAS(&row, &nnz, rows.data(), cl.data(), &cpt, FCC_KIN_SLOT_ARGS(iopt, s), cols, &debug, &unit);
  Pattern pt;
  pt.rows.assign(rows.begin(), rows.begin() + nnz);
  pt.cols.assign(cl.begin(), cl.begin() + nnz);
  pt.nrows = row;
  return pt;
}

// Point variables come first, so lumped position q lands at 1-based place nvp + q: with nvp = 200,
// lumped position 3 becomes 203.
std::vector<double> BlockPoint::joined() const {
  std::vector<double> v = xp;
  v.insert(v.end(), xl.begin(), xl.end());
  return v;
}

// Inverse of joined(). It cuts at the nvp of the current layout, so v needs at least that many
// values, and it must not be the same object as pv or lv.
void BlockPoint::split(const std::vector<double>& v, std::vector<double>& pv, std::vector<double>& lv) const {
  pv.assign(v.begin(), v.begin() + nvp);
  lv.assign(v.begin() + nvp, v.end());
}

KineticShare rate_block_share(BlockPoint& b) {
  // The rate block's own pattern at the block's columns.
  const fcc::kin::KinSlot k(b.s, b.iopt);
  // Built on b.cols, so the point must have been laid out already.
  const BlockView v(k, b.cols);
  std::vector<eqs_int> rows(40000, 0), cl(40000, 0);
  eqs_int row = 0, nnz = 0;
  i64 c[31];
  // The group's count word is used as its 1-based start within the section: a section at 150 and a
  // start of 3 give column 152.
  auto pt = [&](int w) { return v.p(P1::KinPt) + k.counts(w) - 1; };
  auto lp = [&](int w) { return v.p(P1::KinL) + k.counts(w) - 1; };
  // The order is that of the call's column arguments, not of the layout, so the lp() groups are
  // not sorted and VapTemp fills two places, the first and the seventh.
  const i64 list[31] = {v.p(P1::VapTemp), v.p(P1::RiserPres), v.p(P1::M1), v.p(P1::WF1), v.p(P1::VapVolume),
                        v.p(P1::CokeWfrac), v.p(P1::VapTemp), v.p(P1::SolidTemp), v.p(P1::KinBulkDens),
                        v.p(P1::VoidFrac), v.p(P1::Activity), v.p(P1::RateVar), v.p(P1::RcoefVar), pt(40), pt(41),
                        pt(42), pt(43), pt(44), v.p(P1::FeedN), v.p(P1::FeedMetals), v.p(P1::CatToOil), lp(33),
                        lp(38), lp(29), lp(30), lp(31), lp(24), lp(25), lp(26), lp(27), lp(32)};
  std::copy(std::begin(list), std::end(list), c);
  EQX_FCCRAAS(nullptr, &row, &nnz, rows.data(), cl.data(), FCC_KIN_SLOT_ARGS(b.iopt, b.s), &c[0], &c[1], &c[2], &c[3],
              &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11], &c[12], &c[13], &c[14], &c[15], &c[16],
              &c[17], &c[18], &c[19], &c[20], &c[21], &c[22], &c[23], &c[24], &c[25], &c[26], &c[27], &c[28], &c[29],
              &c[30]);
  return {row, nnz};
}

i64 light_entries(BlockPoint& b) {
  eqs_int count = 0;
  // The light species are numbered straight after the KinSpeciesHeader[7] species whose flows
  // realistic() fills: with 20 of those, the first light one is 21.
  const eqs_int first = b.s.KinSpeciesHeader[7] + 1, nlight = b.s.KinSpeciesHeader[5];
  EQX_FCCDLNZ(&count, &first, &nlight, b.iopt, b.s.KinOptions, b.s.KinSpeciesHeader, nullptr,
              &b.s.SpeciesRecord[0][0], b.s.KinKeySpecies, b.s.KinCounts, &b.s.ReactionClassRecord[0][0],
              &b.s.SelClassInt[0][0]);
  return count;
}

}  // namespace risrtest
