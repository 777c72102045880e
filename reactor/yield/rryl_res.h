// The yield equations and their structural twin, written once on the scalar
// type: the residual routine and the twin instantiate them on double, the
// generated derivative routines on fcc::Fwd. Every variable (parameters
// included) is of the scalar type; the constants of the instance (unit
// factors, slate molecular weights) and of the process (standard volumes,
// the weights of carbon and hydrogen) are plain numbers.
//
// The rows stand in equation order; their members come from the component
// sets of rryl.h, so that residuals, twin, pattern and initial values sum
// over one list.
#pragma once

#include <span>

#include "reactor/yield/rryl.h"

namespace fcc::rryl {

// The constants the rows read.
struct Consts {
  // Plain doubles even when T is fcc::Fwd, so the rows carry no derivative with respect to these
  // factors. They have to be filled before either routine runs: with them left at 0 the effluent's
  // mass row would reduce to mass = 0.
  double u1 = 0, u10 = 0, u42 = 0, u43 = 0;  // unit conversion factors 1, 10, 42, 43
  // Member k of the slate sits at index k - 1, which is why the rows read mw[k - 1] and sv[k - 1].
  double mw[kSlate] = {};                    // slate molecular weights
  double sv[kSlate] = {};                    // standard liquid molar volumes (members 5 .. 48)
  // Half of mw_h2 serves as the weight of one hydrogen atom in the H to C mole ratios.
  double mw_c = 0, mw_h2 = 0;                // molecular weights of "C" and "H2"
};

// Constants of the yield equations.
inline constexpr double kWaterLbPerGal = 8.32817;      // pounds per gallon of water at 60 F
// Used as (API + 131.5) * gravity = 141.5, so a specific gravity of 1 gives 10 degrees API.
inline constexpr double kApiA = 131.5, kApiB = 141.5;  // API gravity
// The single-precision value of 0.01 that the coke fuel-oil equivalent carries.
inline constexpr double kCokeFoeFactor = 0.009999999776482582;
// Aromatic cores of one, two and three rings: MW_H2 and MW_C counts (C6H6, C10H8, C14H10).
inline constexpr double kCoreH2[3] = {3, 4, 5}, kCoreC[3] = {6, 10, 14};

namespace detail_rows {

using Set = std::span<const int>;

// Reading the variables and writing the rows in order.
template <class T>
struct Rows {
  // Rows borrows the layout and both arrays and owns nothing; they must outlive it, and f must not
  // overlap x because the callers hold references into x while they write.
  const Layout& L;
  const T* x;
  T* f;
  // Rows written so far, which makes it the 0-based index of the next one.
  i64 n = 0;

  // Takes a 1-based variable position, as the layout hands them out, and shifts it to the 0-based
  // array.
  const T& at(i64 pos) const { return x[pos - 1]; }
  // Takes a layout entry, not a position: p(kOrva + 4) looks up the entry four after kOrva,
  // whereas at(L[g] + 4) moves four positions on from where g starts. Loops over p(first + k)
  // therefore rely on the entries being numbered consecutively.
  const T& p(int k) const { return x[L[k] - 1]; }
  template <class E>
  void put(const E& e) {
    // A row's number comes purely from the order of the calls: the e-th put fills f[e - 1].
    // Adding, dropping or moving a put shifts the rows after it, and the same change is needed in
    // the twin.
    f[n++] = e;
  }
  // Sum of the variables at pos(m) over a set.
  template <class Pos>
  T sum(Set s, Pos pos) const {
    // An empty set gives 0. The sum starts as a T, so that derivatives accumulate along with the
    // values.
    T r = 0.0;
    for (int m : s) r += at(pos(m));
    return r;
  }
};

}  // namespace detail_rows

// The weight percentage of a k-ring aromatic core carrying m methyl groups
// (k = 0, 1, 2 for one, two and three rings).
template <class T>
T core_percentage(int k, const T& m, double mw_h2, double mw_c) {
  // A methyl group that replaces a hydrogen adds one carbon and two hydrogens, so g is the weight
  // of CH2. With weights 2 and 12 and one methyl on one ring, the core weighs 3 * 2 + 6 * 12 = 78
  // and g is 14, giving 100 - 1400 / 92 = 84.8 percent; m = 0 gives 100.
  const double g = mw_h2 + mw_c;
  return 100.0 - 100.0 * g * m / (kCoreH2[k] * mw_h2 + kCoreC[k] * mw_c + g * m);
}

// The residuals F(1 .. 690 + 10 nz).
template <class T>
void residuals(const Layout& L, const T* x, T* f, const Consts& c) {
  using detail_rows::Set;
  // The row counter starts at 0, so the puts below fill f from its first element.
  detail_rows::Rows<T> r{L, x, f};
  const T& moles = r.p(kEfIn);
  const T& frsh_mass = r.p(kFdFrshMass);
  const T& frsh_vol = r.p(kFdFrshVol);
  const T& recy_mass = r.p(kFdRecyMass);
  // This is the same variable as the mass of the kTotCoke group below; that group's first row ties
  // it to the catalyst streams, and the shares, coke weights and zone rows read it.
  const T& tot_coke = r.at(L[kTotCoke] + kCokeMass);

  // 1: the effluent's mass flow.
  {
    // The composition-weighted sum of molecular weights; times the mole flow and the unit factor
    // it gives the mass flow. It runs over kAll, while the dry and net rows below run over kDry.
    T s = 0.0;
    for (int k : kAll) s += r.at(L.ef_in(k)) * c.mw[k - 1];
    r.put(r.p(kEfInMass) - c.u1 * moles * s);
  }
  // 2 .. 46: the dry effluent.
  r.put(r.p(kEfDry) - r.sum(kDry, [&](int k) { return L.ef_dry(k); }));
  // The same product as in the mass row, kept separate by component, so that each dry component
  // has its own weight flow.
  for (int k : kDry) r.put(r.at(L.ef_dry(k)) - r.at(L.ef_in(k)) * c.u1 * moles * c.mw[k - 1]);
  // 47 .. 91: the net effluent, the recycle's lumps taken out.
  r.put(r.p(kEfNet) - r.sum(kDry, [&](int k) { return L.ef_net(k); }));
  for (int k : kLight) r.put(r.at(L.ef_net(k)) - r.at(L.ef_dry(k)));
  // The recycle composition is in percent, hence the 0.01: a lump at 5 percent of a recycle of 200
  // has 10 taken out of its dry flow. The light components above pass through unchanged.
  for (int k : kLumps) r.put(r.at(L.ef_net(k)) - r.at(L.ef_dry(k)) + 0.01 * r.at(L.fd_recy(k)) * recy_mass);

  // 92 .. 120: the coke groups, from the coke on an upstream and a downstream catalyst stream.
  const auto coke_group = [&](int g, int up, int down, bool pct) {
    // Writes nine rows, or ten with pct: the mass, five element percentages, two H to C ratios,
    // the share of the total coke if pct is set, and the yield on fresh feed. The three calls give
    // 9 + 10 + 10 = 29 rows, which is what 92 .. 120 needs.
    const i64 b = L[g];
    const T& mass = r.at(b + kCokeMass);
    // Coke carried by a stream is its coke-on-catalyst fraction times its solid mass. The group's
    // coke is what the downstream stream carries beyond the upstream one: 10 down and 2 up leave
    // 8.
    const T cu = r.at(L.cat(up, kCokeOnCat)) * r.at(L.cat(up, kSolidMass));
    const T cd = r.at(L.cat(down, kCokeOnCat)) * r.at(L.cat(down, kSolidMass));
    r.put(mass - (cd - cu));
    // An element balance per row. With 10 down at a fraction of 0.9 and 2 up at 0.8, the group's
    // mass is 8 and its percentage 100 * (9 - 1.6) / 8 = 92.5. Kept as a product, the row needs no
    // division by the mass; at zero mass it no longer depends on the percentage.
    for (int e = 0; e < 5; ++e)
      r.put(r.at(b + kCokeC + e) * mass -
            100.0 * (r.at(L.cat(down, kCokeOfC + e)) * cd - r.at(L.cat(up, kCokeOfC + e)) * cu));
    const T& cc = r.at(b + kCokeC);
    const T& ch = r.at(b + kCokeH);
    r.put(cc * r.at(b + kHtoCWf) - ch);
    // Moles of hydrogen atoms over moles of carbon, multiplied out. With atom weights 1 and 12, 84
    // percent carbon and 7 percent hydrogen give 12 * 7 / (1 * 84) = 1.
    r.put(0.5 * c.mw_h2 * cc * r.at(b + kHtoCMf) - c.mw_c * ch);
    // The total coke would be 100 percent of itself, so its group has no such row. The flag also
    // picks the offset of the fresh-feed yield in the next row, as the two kinds of group keep it
    // in different places.
    if (pct) r.put(r.at(b + kCokePct) * tot_coke - 100.0 * mass);
    r.put(frsh_mass * r.at(b + (pct ? kCokePctNetfd : kTotCokePctNetfd)) - 100.0 * mass);
  };
  // The last two groups split the first at the stripper-inlet stream: (kStrpIn - kRegen) + (kSpnt
  // - kStrpIn) = kSpnt - kRegen, so their masses add up to the total coke at a solution.
  coke_group(kTotCoke, kRegen, kSpnt, false);
  coke_group(kKinCoke, kRegen, kStrpIn, true);
  coke_group(kStrpCoke, kStrpIn, kSpnt, true);
  // 121 .. 126: the three coke yields on the total coke and on the fresh feed.
  for (int k = 0; k < 3; ++k) r.put(tot_coke * r.p(kMetalsCokePct + k) - 100.0 * r.p(kMetalsYld + k));
  for (int k = 0; k < 3; ++k) r.put(frsh_mass * r.p(kMCokePctNetfd + k) - 100.0 * r.p(kMetalsYld + k));

  const int s = L.s;
  // 127 .. 218: detailed weights and their percentages.
  for (int k : kDry) r.put(r.at(L.det_weight(kDetWt, k)) - r.at(L.ef_net(k)));
  {
    T e = r.at(L.det_weight(kDetWt, kCoke)) - tot_coke;
    // With the sulfur option the coke weight becomes total coke plus kSox. The variable is read
    // only under this test, and the row count is the same either way.
    if (s == 1) e -= r.p(kSox);
    r.put(e);
  }
  // The 44 dry components and the coke are summed as two terms here; the twin takes the same 45
  // through kDetWeights.
  r.put(r.p(kDetWtTot) - r.sum(kDry, L.det_weights(kDetWt)) - r.at(L.det_weight(kDetWt, kCoke)));
  for (int m : kDetWeights)
    r.put(r.p(kDetWtTot) * r.at(L.det_weight(kDetWp, m)) - 100.0 * r.at(L.det_weight(kDetWt, m)));
  r.put(r.p(kDetWpTot) - r.sum(kDetWeights, L.det_weights(kDetWp)));

  // 219 .. 306: detailed volumes (fuel-oil equivalents of the light gases) and their percentages.
  for (int k = 0; k < 4; ++k)
    r.put(r.at(L.det_volume(kDetVl, kFoeH2 + k)) * r.p(kFoebValue) -
          r.at(L.det_weight(kDetWt, kH2 + k)) * r.p(kFoebH2 + k) * c.u43);
  for (int k : kC3Plus) {
    // Volume is mass over molecular weight times the standard molar volume. The row is multiplied
    // through by the molecular weight, and the unit factors stand on both sides.
    const T base = r.at(L.det_volume(kDetVl, k)) * c.mw[k - 1] * c.u1;
    const double std_vol = c.sv[k - 1] * c.u10;
    // Members below kGLump take their standard volume as it is. From kGLump on, one of three
    // parameters scales it, so a value of 1.1 makes the volume 10 percent larger. The choice
    // relies on the numbering: kGLump itself, then up to kAr2LLump, then the rest.
    if (k < kGLump) {
      r.put(base - r.at(L.ef_net(k)) * std_vol);
    } else {
      const int parm = k == kGLump ? kDensG : (k <= kAr2LLump ? kDensL : kDensH);
      r.put(base - r.p(parm) * r.at(L.ef_net(k)) * std_vol);
    }
  }
  // The total covers kC3Plus only; the four fuel-oil equivalents have volumes and percentages but
  // stay out of both totals.
  r.put(r.p(kDetVlTot) - r.sum(kC3Plus, L.det_volumes(kDetVl)));
  // The base is the fresh feed volume, not the volume total, so the percentages need not add up to
  // 100: products of 110 on a feed of 100 give 110.
  for (int m : kDetVolumes)
    r.put(frsh_vol * r.at(L.det_volume(kDetVp, m)) - 100.0 * r.at(L.det_volume(kDetVl, m)));
  r.put(r.p(kDetVpTot) - r.sum(kC3Plus, L.det_volumes(kDetVp)));

  // 307 .. 398: detailed gross weights (the dry effluent) and their percentages.
  for (int k : kDry) r.put(r.at(L.det_weight(kDetGr, k)) - r.at(L.ef_dry(k)));
  {
    T e = r.at(L.det_weight(kDetGr, kCoke)) - tot_coke;
    if (s == 1) e -= r.p(kSox);
    r.put(e);
  }
  r.put(r.p(kDetGrTot) - r.sum(kDry, L.det_weights(kDetGr)) - r.at(L.det_weight(kDetGr, kCoke)));
  // The gross total is also the base for the extended and standard gross percentages further down.
  const T& gr_tot = r.p(kDetGrTot);
  for (int m : kDetWeights) r.put(gr_tot * r.at(L.det_weight(kDetGrp, m)) - 100.0 * r.at(L.det_weight(kDetGr, m)));
  r.put(r.p(kDetGrpTot) - r.sum(kDetWeights, L.det_weights(kDetGrp)));

  // 399 .. 489: extended weights, percentages and volumes.
  for (int k : kLightToGasoline) r.put(r.at(L.ext_weight(kExtWt, k)) - r.at(L.det_weight(kDetWt, k)));
  // A group's weight is the sum of its detailed members, taken from the same detailed(g) list that
  // the volumes and gross percentages use, so the three stay consistent.
  for (int g : kGroups) r.put(r.at(L.ext_weight(kExtWt, g)) - r.sum(detailed(g), L.det_weights(kDetWt)));
  r.put(r.at(L.ext_weight(kExtWt, kCoke)) - r.at(L.det_weight(kDetWt, kCoke)));
  r.put(r.p(kExtWtTot) - r.sum(kExtended, L.ext_weights(kExtWt)));
  for (int m : kExtended)
    r.put(r.p(kExtWtTot) * r.at(L.ext_weight(kExtWp, m)) - 100.0 * r.at(L.ext_weight(kExtWt, m)));
  r.put(r.p(kExtWpTot) - r.sum(kExtended, L.ext_weights(kExtWp)));
  for (int m : kFoe) r.put(r.at(L.ext_volume(kExtVl, m)) - r.at(L.det_volume(kDetVl, m)));
  for (int k : kC3ToGasoline) r.put(r.at(L.ext_volume(kExtVl, k)) - r.at(L.det_volume(kDetVl, k)));
  for (int g : kGroups) r.put(r.at(L.ext_volume(kExtVl, g)) - r.sum(detailed(g), L.det_volumes(kDetVl)));
  // The total runs over kExtVolumeTotal, whereas the percentage rows below run over kExtVolumes; a
  // change to one set does not carry over to the other.
  r.put(r.p(kExtVlTot) - r.sum(kExtVolumeTotal, L.ext_volumes(kExtVl)));

  // 490 .. 549: extended volume percentages and gross-basis percentages.
  for (int m : kExtVolumes)
    r.put(frsh_vol * r.at(L.ext_volume(kExtVp, m)) - 100.0 * r.at(L.ext_volume(kExtVl, m)));
  r.put(r.p(kExtVpTot) - r.sum(kExtVolumeTotal, L.ext_volumes(kExtVp)));
  for (int k : kLightToGasoline)
    r.put(gr_tot * r.at(L.ext_weight(kExtGrp, k)) - 100.0 * r.at(L.det_weight(kDetGr, k)));
  // The extended list is given gross percentages but no gross weights here, so the group sum over
  // the detailed gross weights is formed inside the row.
  for (int g : kGroups) r.put(gr_tot * r.at(L.ext_weight(kExtGrp, g)) - 100.0 * r.sum(detailed(g), L.det_weights(kDetGr)));
  r.put(gr_tot * r.at(L.ext_weight(kExtGrp, kCoke)) - 100.0 * r.at(L.det_weight(kDetGr, kCoke)));
  r.put(r.p(kExtGrpTot) - r.sum(kExtended, L.ext_weights(kExtGrp)));

  // 550 .. 605: the standard cuts.
  const std::array<int, kCuts> cuts = detail::run<kCuts>(0);
  // Cuts are summed from the extended list through kCutMembers; the gross percentages at the end
  // of this block go back to the detailed list through kCutDetailed.
  for (int k : cuts) r.put(r.at(L.std_weight(kStdWt, k)) - r.sum(kCutMembers[k], L.ext_weights(kExtWt)));
  r.put(r.p(kStdWtTot) - r.sum(cuts, L.std_weights(kStdWt)));
  for (int k : cuts) r.put(r.p(kStdWtTot) * r.at(L.std_weight(kStdWp, k)) - 100.0 * r.at(L.std_weight(kStdWt, k)));
  r.put(r.p(kStdWpTot) - r.sum(cuts, L.std_weights(kStdWp)));
  const auto vcuts = detail::run<8>(kCutPropane);  // the volume cuts PROPANE .. H_LUMP
  // Fuel gas gets its volume from the fuel-oil equivalents and is handled apart from vcuts, which
  // keeps it out of the volume total and the percentage total.
  r.put(r.at(L.std_volume(kStdVl, kCutFuelGas)) - r.sum(kFoe, L.ext_volumes(kExtVl)));
  for (int k : vcuts) r.put(r.at(L.std_volume(kStdVl, k)) - r.sum(kCutMembers[k], L.ext_volumes(kExtVl)));
  r.put(r.p(kStdVlTot) - r.sum(vcuts, L.std_volumes(kStdVl)));
  r.put(frsh_vol * r.at(L.std_volume(kStdVp, kCutFuelGas)) - 100.0 * r.at(L.std_volume(kStdVl, kCutFuelGas)));
  for (int k : vcuts) r.put(frsh_vol * r.at(L.std_volume(kStdVp, k)) - 100.0 * r.at(L.std_volume(kStdVl, k)));
  r.put(r.p(kStdVpTot) - r.sum(vcuts, L.std_volumes(kStdVp)));
  for (int k : cuts)
    r.put(gr_tot * r.at(L.std_weight(kStdGrp, k)) - 100.0 * r.sum(kCutDetailed[k], L.det_weights(kDetGr)));
  r.put(r.p(kStdGrpTot) - r.sum(cuts, L.std_weights(kStdGrp)));

  // 606 .. 620: the weight yields, single components on the extended total,
  // the lumped cuts on the standard total.
  for (int k = 0; k < 9; ++k)
    r.put(r.p(kExtWtTot) * r.at(L.yld(k)) - 100.0 * r.at(L.ext_weight(kExtWt, kH2S + k)));
  // Yields 9 .. 13 take five consecutive cuts from kCutButenes on. Both the cut numbering and the
  // slot order of yld have to match, here as in the loop above with the nine components from kH2S
  // on.
  for (int k = 0; k < 5; ++k)
    r.put(r.p(kStdWtTot) * r.at(L.yld(9 + k)) - 100.0 * r.at(L.std_weight(kStdWt, kCutButenes + k)));
  {
    // Closes the block: the total equals the sum of the 14 yields just defined.
    T y = r.p(kYldWpTot);
    for (int k = 0; k < 14; ++k) y -= r.at(L.yld(k));
    r.put(y);
  }

  // 621 .. 642: the lumped cuts' weights and volumes.
  for (int k = 0; k < kTotCuts; ++k) r.put(r.p(kTotWt + k) - r.sum(kTotCutMembers[k], L.det_weights(kDetWt)));
  for (int k = 0; k < kTotCuts; ++k) r.put(r.p(kDetWtTot) * r.p(kTotWp + k) - 100.0 * r.p(kTotWt + k));
  // Five of the cuts have a volume; kTotVolumeCuts translates the volume's index to the cut's
  // index, so k here is not the k of the weight rows.
  for (int k = 0; k < 5; ++k) r.put(r.p(kTotVl + k) - r.sum(kTotCutMembers[kTotVolumeCuts[k]], L.det_volumes(kDetVl)));
  for (int k = 0; k < 5; ++k) r.put(frsh_vol * r.p(kTotVp + k) - 100.0 * r.p(kTotVl + k));

  // 643 .. 653: gravities of the liquid cuts, fuel-oil-equivalent volumes.
  for (int k = 0; k < 3; ++k)
    r.put(r.at(L.std_weight(kStdWt, kCutGasoline + k)) -
          kWaterLbPerGal * r.p(kSg + k) * r.at(L.std_volume(kStdVl, kCutGasoline + k)) * c.u42);
  // The gravity definition multiplied out: a specific gravity of 0.876 gives 141.5 / 0.876 -
  // 131.5, about 30 degrees.
  for (int k = 0; k < 3; ++k) r.put((r.p(kApi + k) + kApiA) * r.p(kSg + k) - kApiB);
  for (int k = 0; k < 4; ++k) r.put(r.p(kFoeVol + k) - r.at(L.det_volume(kDetVl, kFoeH2 + k)));
  // The carbon and hydrogen of the total coke are percentages, so the factor turns them into
  // fractions before they weight the two heating parameters. It is about 2 parts in 100 million
  // below 0.01, and writing 0.01 instead would shift the result by that much.
  r.put(r.p(kFoebValue) * r.p(kFoeCokeVol) -
        kCokeFoeFactor * (r.p(kFoebC) * r.at(L[kTotCoke] + kCokeC) + r.p(kFoebH) * r.at(L[kTotCoke] + kCokeH)) *
            tot_coke * c.u43);

  // 654 .. 669: planning fractions on the fresh feed volume, conversions.
  for (int k = 0; k < 4; ++k) r.put(frsh_vol * r.p(kOrva + k) - r.p(kFoeVol + k));
  // The order here fixes which component lands in slots 4 .. 7 of kOrva. Slots 0 .. 3 hold the
  // fuel-oil volumes, 8 the butenes and 9 .. 11 the three liquid cuts, as plain fractions without
  // the factor 100.
  const int orva_singles[4] = {kPropane, kPropylene, kNButane, kIsobutane};
  for (int k = 0; k < 4; ++k) r.put(frsh_vol * r.p(kOrva + 4 + k) - r.at(L.det_volume(kDetVl, orva_singles[k])));
  r.put(frsh_vol * r.p(kOrva + 8) - r.sum(kButenes, L.det_volumes(kDetVl)));
  for (int k = 0; k < 3; ++k)
    r.put(frsh_vol * r.p(kOrva + 9 + k) - r.at(L.std_volume(kStdVl, kCutGasoline + k)));
  r.put(frsh_vol * r.p(kOrvaCokeFoefr) - r.p(kFoeCokeVol));
  // Conversion is what is not left as light or heavy lump: 20 and 10 percent give 70. The three
  // rows take gross weight, net weight and volume percentages in turn.
  r.put(r.p(kConv) - 100.0 + r.at(L.std_weight(kStdGrp, kCutLLump)) + r.at(L.std_weight(kStdGrp, kCutHLump)));
  r.put(r.p(kConv + 1) - 100.0 + r.at(L.std_weight(kStdWp, kCutLLump)) + r.at(L.std_weight(kStdWp, kCutHLump)));
  r.put(r.p(kConv + 2) - 100.0 + r.at(L.std_volume(kStdVp, kCutLLump)) + r.at(L.std_volume(kStdVp, kCutHLump)));

  // 670 .. 688: the light-oil and bottoms make-up and their aromatic cores.
  const T w1 = core_percentage(0, r.p(k1Ring), c.mw_h2, c.mw_c);
  const T w2 = core_percentage(1, r.p(k2Ring), c.mw_h2, c.mw_c);
  const T w3 = core_percentage(2, r.p(k3Ring), c.mw_h2, c.mw_c);
  const T& ext_l = r.at(L.ext_weight(kExtWt, kLLump));
  const T& ext_h = r.at(L.ext_weight(kExtWt, kHLump));
  for (int k = 0; k < 5; ++k) r.put(ext_l * r.p(kLco + k) - 100.0 * r.at(L.det_weight(kDetWt, kLightOil[k])));
  // Entries 3 and 4 of the light-oil make-up are weighted as one-ring and two-ring aromatics, so
  // the order of kLightOil matters. With cores of 85 and 90 percent and shares of 20 and 10, the
  // aromatic carbon is (1700 + 900) / 100 = 26.
  r.put(100.0 * r.p(kLcoCa) - w1 * r.p(kLco + 3) - w2 * r.p(kLco + 4));
  for (int k = 0; k < 12; ++k) r.put(ext_h * r.p(kBot + k) - 100.0 * r.at(L.det_weight(kDetWt, kHeavy[k])));
  // Turns a heavy lump's component number into its bottoms slot, which holds as long as kHeavy
  // lists the lumps consecutively from kPHLump. The explicit return type keeps it a reference;
  // plain auto would copy a T.
  const auto bot = [&](int m) -> const T& { return r.p(kBot + (m - kPHLump)); };
  r.put(100.0 * r.p(kBotCa) - w1 * (bot(kAr1HLump) + bot(kRA1Lump)) - w2 * (bot(kAr2HLump) + bot(kRA2Lump)) -
        w3 * (bot(kAr3HLump) + bot(kRA3Lump)));

  // 689, 690: the hydrogen sulfide as fuel oil.
  r.put(r.p(kFoebValue) * r.p(kOrvaH2SFoe) - r.at(L.det_weight(kDetWt, kH2S)) * r.p(kFoebH2S) * c.u43);
  r.put(frsh_vol * r.p(kOrvaH2SFoefr) - r.p(kOrvaH2SFoe));

  // The zones: the coke a zone's catalyst takes up.
  for (i64 z = 1; z <= L.nz; ++z) {
    // Each zone adds ten rows, so zone z fills rows 691 + 10 (z - 1) to 700 + 10 (z - 1).
    const T& mass = r.at(L.zone_res(z, kCokeMass));
    // The same balance as in the coke groups, with the zone's inlet as the upstream side and its
    // outlet as the downstream one.
    const T ci = r.at(L.zone_in(z, kCokeOnCat)) * r.at(L.zone_in(z, kSolidMass));
    const T co = r.at(L.zone_out(z, kCokeOnCat)) * r.at(L.zone_out(z, kSolidMass));
    r.put(mass - (co - ci));
    for (int e = 0; e < 5; ++e)
      r.put(r.at(L.zone_res(z, kCokeC + e)) * mass -
            100.0 * (r.at(L.zone_out(z, kCokeOfC + e)) * co - r.at(L.zone_in(z, kCokeOfC + e)) * ci));
    r.put(r.at(L.zone_res(z, kCokeC)) * r.at(L.zone_res(z, kHtoCWf)) - r.at(L.zone_res(z, kCokeH)));
    // Unlike the coke groups, this row derives the mole ratio from the weight ratio alone: with
    // atom weights 1 and 12, a weight ratio of 1/12 gives 1. Carbon and hydrogen do not appear in
    // it, and the twin's row leaves them out as well.
    r.put(0.5 * c.mw_h2 * r.at(L.zone_res(z, kHtoCMf)) - c.mw_c * r.at(L.zone_res(z, kHtoCWf)));
    r.put(tot_coke * r.at(L.zone_res(z, kCokePct)) - 100.0 * mass);
    r.put(frsh_mass * r.at(L.zone_res(z, kCokePctNetfd)) - 100.0 * mass);
  }
}

// The ring term of the twin: the sum of the operands of a core's methyl
// share, kept subtracted from 100 (k = 0, 1, 2).
template <class T>
T ring_term(int k, const T& m, double mw_h2, double mw_c) {
  // Counts each operand as often as the formula uses it: m twice, and each weight three times,
  // once in the core and twice through g. With k = 0, m = 1 and weights 2 and 12 this is -9 - 2 -
  // 6 - 36 = -53.
  return -(kCoreH2[k] + kCoreC[k]) - 2.0 * m - 3.0 * mw_h2 - 3.0 * mw_c;
}

// The structural twin: each row the sum of the operands of its residual row.
template <class T>
void twin(const Layout& L, const T* x, T* f, const Consts& c) {
  // The puts follow the residuals one for one, so that row e here reads the variables of residual
  // row e. The values have no physical meaning; what has to match is the row order and which
  // variables each row touches.
  detail_rows::Rows<T> r{L, x, f};
  const T& moles = r.p(kEfIn);
  const T& frsh_mass = r.p(kFdFrshMass);
  const T& frsh_vol = r.p(kFdFrshVol);
  const T& recy_mass = r.p(kFdRecyMass);
  const T& tot_coke = r.at(L[kTotCoke] + kCokeMass);

  {
    T s = r.p(kEfInMass) + c.u1;
    // The mole flow is added once per component, as if the product were expanded, so its
    // coefficient is the number of members of kAll.
    for (int k : kAll) s += r.at(L.ef_in(k)) + moles + c.mw[k - 1];
    r.put(s);
  }
  r.put(r.p(kEfDry) + r.sum(kDry, [&](int k) { return L.ef_dry(k); }));
  for (int k : kDry) r.put(r.at(L.ef_dry(k)) + r.at(L.ef_in(k)) + moles + c.mw[k - 1] + c.u1);
  r.put(r.p(kEfNet) + r.sum(kDry, [&](int k) { return L.ef_net(k); }));
  for (int k : kLight) r.put(r.at(L.ef_net(k)) + r.at(L.ef_dry(k)));
  // Plain constants of the residual, such as this 0.01, count as operands too and shift the row's
  // value.
  for (int k : kLumps) r.put(r.at(L.ef_net(k)) + r.at(L.ef_dry(k)) + r.at(L.fd_recy(k)) + recy_mass + 0.01);

  const auto coke_group = [&](int g, int up, int down, bool pct) {
    const i64 b = L[g];
    const T& mass = r.at(b + kCokeMass);
    // A product of fraction and solid mass becomes the sum of the two. The residual's element rows
    // use that product as a factor, so the whole stream sum enters those rows again.
    const T stream_u = r.at(L.cat(up, kSolidMass)) + r.at(L.cat(up, kCokeOnCat));
    const T stream_d = r.at(L.cat(down, kSolidMass)) + r.at(L.cat(down, kCokeOnCat));
    r.put(mass + stream_d + stream_u);
    for (int e = 0; e < 5; ++e)
      r.put(r.at(b + kCokeC + e) + mass + r.at(L.cat(down, kCokeOfC + e)) + stream_d + r.at(L.cat(up, kCokeOfC + e)) +
            stream_u);
    const T& cc = r.at(b + kCokeC);
    const T& ch = r.at(b + kCokeH);
    r.put(r.at(b + kHtoCWf) + cc + ch);
    r.put(r.at(b + kHtoCMf) + cc + ch + c.mw_h2 + c.mw_c + 0.5);
    // Has to follow the same flag as the residual; otherwise the later rows would no longer line
    // up.
    if (pct) r.put(r.at(b + kCokePct) + tot_coke + mass + 100.0);
    r.put(r.at(b + (pct ? kCokePctNetfd : kTotCokePctNetfd)) + frsh_mass + mass + 100.0);
  };
  coke_group(kTotCoke, kRegen, kSpnt, false);
  coke_group(kKinCoke, kRegen, kStrpIn, true);
  coke_group(kStrpCoke, kStrpIn, kSpnt, true);
  for (int k = 0; k < 3; ++k) r.put(r.p(kMetalsCokePct + k) + tot_coke + r.p(kMetalsYld + k) + 100.0);
  for (int k = 0; k < 3; ++k) r.put(r.p(kMCokePctNetfd + k) + frsh_mass + r.p(kMetalsYld + k) + 100.0);

  const int s = L.s;
  for (int k : kDry) r.put(r.at(L.det_weight(kDetWt, k)) + r.at(L.ef_net(k)));
  {
    T e = r.at(L.det_weight(kDetWt, kCoke)) + tot_coke;
    // The sulfur test is repeated so that kSox appears in this row exactly when the residual reads
    // it.
    if (s == 1) e += r.p(kSox);
    r.put(e);
  }
  r.put(r.p(kDetWtTot) + r.sum(kDetWeights, L.det_weights(kDetWt)));
  for (int m : kDetWeights)
    r.put(r.at(L.det_weight(kDetWp, m)) + r.at(L.det_weight(kDetWt, m)) + r.p(kDetWtTot) + 100.0);
  // Some total rows, like this one, keep the residual's minus sign while others add their members;
  // either way the row depends on the same variables.
  r.put(r.p(kDetWpTot) - r.sum(kDetWeights, L.det_weights(kDetWp)));

  for (int k = 0; k < 4; ++k)
    r.put(r.at(L.det_volume(kDetVl, kFoeH2 + k)) + r.p(kFoebValue) + r.p(kFoebH2 + k) +
          r.at(L.det_weight(kDetWt, kH2 + k)) + c.u43);
  for (int k : kC3Plus) {
    T e = r.at(L.det_volume(kDetVl, k)) + r.at(L.ef_net(k)) + c.mw[k - 1] + c.sv[k - 1] + c.u1 + c.u10;
    // Same boundary and same parameter choice as in the residual, so a lump's row depends on its
    // density parameter and a pure component's row does not.
    if (k >= kGLump) e += r.p(k == kGLump ? kDensG : (k <= kAr2LLump ? kDensL : kDensH));
    r.put(e);
  }
  r.put(r.p(kDetVlTot) - r.sum(kC3Plus, L.det_volumes(kDetVl)));
  for (int m : kDetVolumes)
    r.put(r.at(L.det_volume(kDetVp, m)) + r.at(L.det_volume(kDetVl, m)) + frsh_vol + 100.0);
  r.put(r.p(kDetVpTot) - r.sum(kC3Plus, L.det_volumes(kDetVp)));

  for (int k : kDry) r.put(r.at(L.det_weight(kDetGr, k)) + r.at(L.ef_dry(k)));
  {
    T e = r.at(L.det_weight(kDetGr, kCoke)) + tot_coke;
    if (s == 1) e += r.p(kSox);
    r.put(e);
  }
  r.put(r.p(kDetGrTot) - r.sum(kDetWeights, L.det_weights(kDetGr)));
  const T& gr_tot = r.p(kDetGrTot);
  for (int m : kDetWeights)
    r.put(r.at(L.det_weight(kDetGrp, m)) + r.at(L.det_weight(kDetGr, m)) + gr_tot + 100.0);
  r.put(r.p(kDetGrpTot) - r.sum(kDetWeights, L.det_weights(kDetGrp)));

  for (int k : kLightToGasoline) r.put(r.at(L.ext_weight(kExtWt, k)) + r.at(L.det_weight(kDetWt, k)));
  for (int g : kGroups) r.put(r.at(L.ext_weight(kExtWt, g)) + r.sum(detailed(g), L.det_weights(kDetWt)));
  r.put(r.at(L.ext_weight(kExtWt, kCoke)) + r.at(L.det_weight(kDetWt, kCoke)));
  r.put(r.p(kExtWtTot) - r.sum(kExtended, L.ext_weights(kExtWt)));
  for (int m : kExtended)
    r.put(r.at(L.ext_weight(kExtWp, m)) + r.at(L.ext_weight(kExtWt, m)) + r.p(kExtWtTot) + 100.0);
  r.put(r.p(kExtWpTot) - r.sum(kExtended, L.ext_weights(kExtWp)));
  for (int m : kFoe) r.put(r.at(L.ext_volume(kExtVl, m)) + r.at(L.det_volume(kDetVl, m)));
  for (int k : kC3ToGasoline) r.put(r.at(L.ext_volume(kExtVl, k)) + r.at(L.det_volume(kDetVl, k)));
  for (int g : kGroups) r.put(r.at(L.ext_volume(kExtVl, g)) + r.sum(detailed(g), L.det_volumes(kDetVl)));
  r.put(r.p(kExtVlTot) - r.sum(kExtVolumeTotal, L.ext_volumes(kExtVl)));

  for (int m : kExtVolumes)
    r.put(r.at(L.ext_volume(kExtVp, m)) + r.at(L.ext_volume(kExtVl, m)) + frsh_vol + 100.0);
  r.put(r.p(kExtVpTot) - r.sum(kExtVolumeTotal, L.ext_volumes(kExtVp)));
  for (int k : kLightToGasoline)
    r.put(r.at(L.ext_weight(kExtGrp, k)) + r.at(L.det_weight(kDetGr, k)) + gr_tot + 100.0);
  // The group's members are added one by one, while the gross total and the 100 enter once, as the
  // residual has them outside the sum.
  for (int g : kGroups) r.put(r.at(L.ext_weight(kExtGrp, g)) + r.sum(detailed(g), L.det_weights(kDetGr)) + gr_tot + 100.0);
  r.put(r.at(L.ext_weight(kExtGrp, kCoke)) + r.at(L.det_weight(kDetGr, kCoke)) + gr_tot + 100.0);
  r.put(r.p(kExtGrpTot) - r.sum(kExtended, L.ext_weights(kExtGrp)));

  const std::array<int, kCuts> cuts = detail::run<kCuts>(0);
  for (int k : cuts) r.put(r.at(L.std_weight(kStdWt, k)) + r.sum(kCutMembers[k], L.ext_weights(kExtWt)));
  r.put(r.p(kStdWtTot) - r.sum(cuts, L.std_weights(kStdWt)));
  for (int k : cuts)
    r.put(r.at(L.std_weight(kStdWp, k)) + r.at(L.std_weight(kStdWt, k)) + r.p(kStdWtTot) + 100.0);
  r.put(r.p(kStdWpTot) - r.sum(cuts, L.std_weights(kStdWp)));
  const auto vcuts = detail::run<8>(kCutPropane);
  r.put(r.at(L.std_volume(kStdVl, kCutFuelGas)) + r.sum(kFoe, L.ext_volumes(kExtVl)));
  for (int k : vcuts) r.put(r.at(L.std_volume(kStdVl, k)) + r.sum(kCutMembers[k], L.ext_volumes(kExtVl)));
  r.put(r.p(kStdVlTot) - r.sum(vcuts, L.std_volumes(kStdVl)));
  r.put(r.at(L.std_volume(kStdVp, kCutFuelGas)) + r.at(L.std_volume(kStdVl, kCutFuelGas)) + frsh_vol + 100.0);
  for (int k : vcuts)
    r.put(r.at(L.std_volume(kStdVp, k)) + r.at(L.std_volume(kStdVl, k)) + frsh_vol + 100.0);
  r.put(r.p(kStdVpTot) - r.sum(vcuts, L.std_volumes(kStdVp)));
  // Reads the detailed gross weights through kCutDetailed, as the residual does, not the extended
  // members used for the cut weights.
  for (int k : cuts)
    r.put(r.at(L.std_weight(kStdGrp, k)) + gr_tot + 100.0 + r.sum(kCutDetailed[k], L.det_weights(kDetGr)));
  r.put(r.p(kStdGrpTot) - r.sum(cuts, L.std_weights(kStdGrp)));

  for (int k = 0; k < 9; ++k)
    r.put(r.at(L.yld(k)) + r.at(L.ext_weight(kExtWt, kH2S + k)) + r.p(kExtWtTot) + 100.0);
  for (int k = 0; k < 5; ++k)
    r.put(r.at(L.yld(9 + k)) + r.at(L.std_weight(kStdWt, kCutButenes + k)) + r.p(kStdWtTot) + 100.0);
  {
    T y = r.p(kYldWpTot);
    for (int k = 0; k < 14; ++k) y -= r.at(L.yld(k));
    r.put(y);
  }

  for (int k = 0; k < kTotCuts; ++k) r.put(r.p(kTotWt + k) + r.sum(kTotCutMembers[k], L.det_weights(kDetWt)));
  for (int k = 0; k < 3; ++k) r.put(r.p(kTotWp + k) + r.p(kTotWt + k) + r.p(kDetWtTot) + 100.0);
  // From the fourth cut on, the 100 multiplies the weight instead of standing as a separate
  // operand; the row still depends on the same three variables.
  for (int k = 3; k < kTotCuts; ++k) r.put(r.p(kTotWp + k) + r.p(kDetWtTot) + 100.0 * r.p(kTotWt + k));
  for (int k = 0; k < 5; ++k) r.put(r.p(kTotVl + k) + r.sum(kTotCutMembers[kTotVolumeCuts[k]], L.det_volumes(kDetVl)));
  for (int k = 0; k < 5; ++k) r.put(r.p(kTotVp + k) + r.p(kTotVl + k) + frsh_vol + 100.0);

  for (int k = 0; k < 3; ++k)
    r.put(r.p(kSg + k) + r.at(L.std_weight(kStdWt, kCutGasoline + k)) +
          r.at(L.std_volume(kStdVl, kCutGasoline + k)) + c.u42 + kWaterLbPerGal);
  // The two API constants keep their signs and together contribute 131.5 - 141.5 = -10.
  for (int k = 0; k < 3; ++k) r.put(r.p(kApi + k) + r.p(kSg + k) + kApiA - kApiB);
  for (int k = 0; k < 4; ++k) r.put(r.p(kFoeVol + k) + r.at(L.det_volume(kDetVl, kFoeH2 + k)));
  r.put(r.p(kFoeCokeVol) + r.p(kFoebValue) + tot_coke + r.p(kFoebC) + r.at(L[kTotCoke] + kCokeC) + r.p(kFoebH) +
        r.at(L[kTotCoke] + kCokeH) + c.u43 + kCokeFoeFactor);

  for (int k = 0; k < 4; ++k) r.put(r.p(kOrva + k) + frsh_vol + r.p(kFoeVol + k));
  const int orva_singles[4] = {kPropane, kPropylene, kNButane, kIsobutane};
  for (int k = 0; k < 4; ++k) r.put(r.p(kOrva + 4 + k) + frsh_vol + r.at(L.det_volume(kDetVl, orva_singles[k])));
  r.put(r.p(kOrva + 8) + frsh_vol + r.sum(kButenes, L.det_volumes(kDetVl)));
  for (int k = 0; k < 3; ++k)
    r.put(r.p(kOrva + 9 + k) + frsh_vol + r.at(L.std_volume(kStdVl, kCutGasoline + k)));
  r.put(r.p(kOrvaCokeFoefr) + frsh_vol + r.p(kFoeCokeVol));
  // The lump percentages are subtracted here, so the row reads conversion + 100 - light - heavy.
  r.put(r.p(kConv) + 100.0 - r.at(L.std_weight(kStdGrp, kCutLLump)) - r.at(L.std_weight(kStdGrp, kCutHLump)));
  r.put(r.p(kConv + 1) + 100.0 - r.at(L.std_weight(kStdWp, kCutLLump)) - r.at(L.std_weight(kStdWp, kCutHLump)));
  r.put(r.p(kConv + 2) + 100.0 - r.at(L.std_volume(kStdVp, kCutLLump)) - r.at(L.std_volume(kStdVp, kCutHLump)));

  // Shared by the light-oil and bottoms rows, like the core percentages they stand for.
  const T r1 = ring_term(0, r.p(k1Ring), c.mw_h2, c.mw_c);
  const T r2 = ring_term(1, r.p(k2Ring), c.mw_h2, c.mw_c);
  const T r3 = ring_term(2, r.p(k3Ring), c.mw_h2, c.mw_c);
  const T& ext_l = r.at(L.ext_weight(kExtWt, kLLump));
  const T& ext_h = r.at(L.ext_weight(kExtWt, kHLump));
  for (int k = 0; k < 5; ++k)
    r.put(r.p(kLco + k) + ext_l + r.at(L.det_weight(kDetWt, kLightOil[k])) + 100.0);
  r.put(r.p(kLcoCa) + 100.0 + (r.p(kLco + 3) + r1) + (r.p(kLco + 4) + r2));
  for (int k = 0; k < 12; ++k) r.put(r.p(kBot + k) + ext_h + r.at(L.det_weight(kDetWt, kHeavy[k])) + 100.0);
  const auto bot = [&](int m) -> const T& { return r.p(kBot + (m - kPHLump)); };
  // A ring term is added once for each lump it weights. Each of the three occurs twice here, so a
  // methyl count enters with the coefficient 2 * -2 = -4.
  r.put(r.p(kBotCa) + 100.0 + (bot(kAr1HLump) + r1) + (bot(kRA1Lump) + r1) + (bot(kAr2HLump) + r2) +
        (bot(kRA2Lump) + r2) + (bot(kAr3HLump) + r3) + (bot(kRA3Lump) + r3));

  r.put(r.p(kOrvaH2SFoe) + r.p(kFoebValue) + r.p(kFoebH2S) + r.at(L.det_weight(kDetWt, kH2S)) + c.u43);
  r.put(r.p(kOrvaH2SFoefr) + frsh_vol + r.p(kOrvaH2SFoe));

  for (i64 z = 1; z <= L.nz; ++z) {
    const T& mass = r.at(L.zone_res(z, kCokeMass));
    // The fraction and the solid mass are summed, as in the coke groups; both stream sums return
    // in the five element rows.
    const T in = r.at(L.zone_in(z, kSolidMass)) + r.at(L.zone_in(z, kCokeOnCat));
    const T out = r.at(L.zone_out(z, kSolidMass)) + r.at(L.zone_out(z, kCokeOnCat));
    r.put(mass + in + out);
    for (int e = 0; e < 5; ++e)
      r.put(r.at(L.zone_res(z, kCokeC + e)) + mass + r.at(L.zone_out(z, kCokeOfC + e)) + out +
            r.at(L.zone_in(z, kCokeOfC + e)) + in);
    r.put(r.at(L.zone_res(z, kHtoCWf)) + r.at(L.zone_res(z, kCokeC)) - r.at(L.zone_res(z, kCokeH)));
    // Only the two ratios appear as variables, matching the zone residual and not the coke-group
    // row, which also reads carbon and hydrogen.
    r.put(r.at(L.zone_res(z, kHtoCMf)) + r.at(L.zone_res(z, kHtoCWf)) + c.mw_h2 + c.mw_c + 0.5);
    r.put(r.at(L.zone_res(z, kCokePct)) + tot_coke + mass + 100.0);
    // The tenth and last row of the zone, which keeps the count at 690 + 10 nz as in the
    // residuals.
    r.put(r.at(L.zone_res(z, kCokePctNetfd)) + frsh_mass + mass + 100.0);
  }
}

}  // namespace fcc::rryl
