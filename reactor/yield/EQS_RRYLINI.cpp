// The yield model's initial values: the input streams from the stream
// buffer, the parameters at their defaults, then each equation solved for
// the variable it defines, in the order of the equations (the totals after
// their members). The volume totals take the fuel-oil-equivalent entries in
// and the two butane planning fractions take their own members here; a
// zone's make-up is solved only when it makes coke. A quotient with a zero
// denominator is 0, and no value is left that is not finite.
#include <cmath>

#include "reactor/yield/rryl.h"
#include "reactor/yield/rryl_cache.h"
#include "reactor/yield/rryl_res.h"

namespace {

using fcc::i64;
using namespace fcc::rryl;

// Only an exact zero is caught. A NaN denominator or an overflowing quotient passes through into
// whatever is computed from it, until the sweep at the end of the routine.
double q(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

// The heats of combustion, thousands of BTU per pound, and the heat of a
// fuel-oil-equivalent barrel in MM BTU.
constexpr double kHeatC = 14.0868, kHeatH = 51.5714, kHeatH2 = 51.5714, kHeatC1 = 21.502, kHeatC2 = 20.416,
                 kHeatC2O = 20.276, kHeatH2S = 6.535, kBarrel = 6.3;
// A zone's make-up is solved only above this coke make (0.0001 in single precision).
constexpr double kZoneCoke = static_cast<double>(0.0001f);
// The stream buffer has 54 effluent values, 66 for yields and feeds, and three catalyst streams of
// 17: 54 + 66 + 51 = 171.
constexpr i64 kStreamWords = 171;  // the buffer before the zones' streams

}  // namespace

// The body runs strictly top to bottom: each block reads variables that earlier blocks stored in
// x, so moving a block makes it read zeros. x and v must not overlap, because x is cleared before
// v is read. Every early return comes before the first write to x and leaves it as the caller
// passed it.
extern "C" void EQS_RRYLINI(const eqs_int* nvar, double* x, const double* v, const eqs_int* iopt, const double* conv,
                            const eqs_int* /*unitc*/, const eqs_int* topt, const eqs_int* /*gopt*/, const eqs_int* nz,
                            const eqs_int* comp, const double* mw, double* rl, double* rv, double* r3, double* r4,
                            double* r5, double* r6, const eqs_int*, const eqs_int*, const eqs_int*, double*, char*,
                            eqs_int*, const eqs_int*, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr,
                            eqs_len) {
  const Layout l = layout(iopt, *nz);
  Cache cache;
  if (!fill_plain(cache, "EQS_RRYLINI", comp, topt, rl, rv, r3, r4, r5, r6, *luerr, *lulog, ierr))
    return;
  // The heats are numbers in "M BTU/LB"; the variables hold the current unit of its class.
  double heat_factor = 1.0;
  {
    // Converting 1.0 gives a pure multiplier, so this relies on the units of the class differing
    // by scale alone, with no offset.
    i64 from = 0, to = 0, st = 0;
    char label[16];
    EQS_EUCINDEX("M BTU/LB", &from, &st, 8);
    EQS_EUCDEF("M BTU/LB", label, &to, &st, 8, sizeof label);
    const double one = 1.0;
    EQS_EUCX(&from, &to, &one, &heat_factor, &st);
    if (st != 0) {
      host_failure("EQS_RRYLINI", "EQS_EUCX", *luerr, *lulog);
      *ierr += st;
      return;
    }
  }
  // A larger count is accepted; the surplus entries are cleared with the rest and stay 0.
  if (*nvar < l.nvar()) {
    *ierr += 1;
    return;
  }
  const Consts c = consts(conv, mw, cache);
  // Layout positions count from 1, so position 1 is x[0]. A variable that the options leave out
  // also has position 1, so writing through it would overwrite the first effluent value. That is
  // why kSox is read only when l.s is 1 and zone positions are used only inside the loop over
  // l.nz.
  auto X = [x](i64 pos) -> double& { return x[pos - 1]; };
  auto P = [&](int k) -> double& { return X(l[k]); };

  for (i64 j = 0; j < *nvar; ++j) x[j] = 0.0;
  for (i64 j = 0; j < 54; ++j) x[j] = v[j];
  // The buffer has no word for position 55, so everything after the effluent moves up by one:
  // v[54] goes to x[55], which is position 56. Without zones the last word, v[170], lands at
  // position 172, just before the place where zone streams would begin.
  const i64 inputs = kStreamWords + kZoneBlock * l.nz;
  for (i64 j = 54; j < inputs; ++j) x[j + 1] = v[j];

  const double heats[7] = {kHeatC, kHeatH, kHeatH2, kHeatC1, kHeatC2, kHeatC2O, kHeatH2S};
  P(k1Ring) = 1.0;
  P(k2Ring) = 2.0;
  P(k3Ring) = 3.0;
  // The heats are stored by consecutive index, so the order of the array must match the order of
  // the layout from kFoebC on. The H2S heat has its own position and is set apart.
  for (int k = 0; k < 6; ++k) P(kFoebC + k) = heats[k] * heat_factor;
  P(kFoebH2S) = heats[6] * heat_factor;
  P(kFoebValue) = kBarrel;
  P(kDensG) = P(kDensL) = P(kDensH) = 1.0;

  // Adds the variables of a set of members, with pos turning each member into its layout position.
  // An empty set gives 0.
  const auto sum = [&](auto set, auto pos) {
    double s = 0.0;
    for (int m : set) s += X(pos(m));
    return s;
  };
  const double moles = P(kEfIn);

  // The effluent, dry and net.
  {
    double s = 0.0;
    for (int k : kAll) s += X(l.ef_in(k)) * c.mw[k - 1];
    P(kEfInMass) = c.u1 * moles * s;
  }
  for (int k : kDry) X(l.ef_dry(k)) = X(l.ef_in(k)) * c.u1 * moles * c.mw[k - 1];
  P(kEfDry) = sum(kDry, [&](int k) { return l.ef_dry(k); });
  for (int k : kLight) X(l.ef_net(k)) = X(l.ef_dry(k));
  // The recycle stream carries weight percentages of lumps only, so light components keep their
  // dry value. With 50 of a lump in the dry effluent and a recycle of 100 containing 20 percent of
  // it, the net is 50 - 0.01 * 20 * 100 = 30. Nothing stops the result from going negative.
  for (int k : kLumps) X(l.ef_net(k)) = X(l.ef_dry(k)) - 0.01 * X(l.fd_recy(k)) * P(kFdRecyMass);
  P(kEfNet) = sum(kDry, [&](int k) { return l.ef_net(k); });

  // The coke groups.
  const double frsh_mass = P(kFdFrshMass), frsh_vol = P(kFdFrshVol);
  // Coke made between two catalyst streams is the difference of their coke flows, and its
  // composition follows from a balance on each element. If 10 of coke leaves with a fraction of
  // 0.08 and 4 enters with 0.05, the 6 made holds 100 * (0.8 - 0.2) / 6 = 10 percent.
  const auto coke_group = [&](int g, int up, int down, bool pct) {
    const i64 b = l[g];
    const double cu = X(l.cat(up, kCokeOnCat)) * X(l.cat(up, kSolidMass));
    const double cd = X(l.cat(down, kCokeOnCat)) * X(l.cat(down, kSolidMass));
    const double mass = cd - cu;
    X(b + kCokeMass) = mass;
    for (int e = 0; e < 5; ++e)
      X(b + kCokeC + e) = q(100.0 * (X(l.cat(down, kCokeOfC + e)) * cd - X(l.cat(up, kCokeOfC + e)) * cu), mass);
    X(b + kHtoCWf) = q(X(b + kCokeH), X(b + kCokeC));
    // Half the weight of H2 stands for one hydrogen atom, which makes this an atomic ratio.
    X(b + kHtoCMf) = q(c.mw_c * X(b + kCokeH), 0.5 * c.mw_h2 * X(b + kCokeC));
    if (pct) X(b + kCokePct) = q(100.0 * mass, X(l[kTotCoke] + kCokeMass));
    X(b + (pct ? kCokePctNetfd : kTotCokePctNetfd)) = q(100.0 * mass, frsh_mass);
  };
  // The total must come first, because the other two groups divide by its mass. They split the
  // same path at the stripper inlet, so their masses add up to the total.
  coke_group(kTotCoke, kRegen, kSpnt, false);
  coke_group(kKinCoke, kRegen, kStrpIn, true);
  coke_group(kStrpCoke, kStrpIn, kSpnt, true);
  const double tot_coke = X(l[kTotCoke] + kCokeMass);
  for (int k = 0; k < 3; ++k) P(kMetalsCokePct + k) = q(100.0 * P(kMetalsYld + k), tot_coke);
  for (int k = 0; k < 3; ++k) P(kMCokePctNetfd + k) = q(100.0 * P(kMetalsYld + k), frsh_mass);
  const double sox = l.s == 1 ? P(kSox) : 0.0;

  // Detailed weights, volumes and gross weights.
  for (int k : kDry) X(l.det_weight(kDetWt, k)) = X(l.ef_net(k));
  X(l.det_weight(kDetWt, kCoke)) = tot_coke + sox;
  P(kDetWtTot) = sum(kDetWeights, l.det_weights(kDetWt));
  for (int m : kDetWeights) X(l.det_weight(kDetWp, m)) = q(100.0 * X(l.det_weight(kDetWt, m)), P(kDetWtTot));
  P(kDetWpTot) = sum(kDetWeights, l.det_weights(kDetWp));
  // Light gases are given as fuel-oil-equivalent volume, from weight times heat over the heat of a
  // barrel. The weight, heat and volume indices advance together and must keep the same order.
  for (int k = 0; k < 4; ++k)
    X(l.det_volume(kDetVl, kFoeH2 + k)) =
        q(X(l.det_weight(kDetWt, kH2 + k)) * P(kFoebH2 + k) * c.u43, P(kFoebValue));
  for (int k : kC3Plus) {
    // The density parameter is chosen by comparing component numbers, so the lumps must stay
    // numbered in order: gasoline, light, then heavy. At the default of 1.0 it changes nothing.
    const double parm = k < kGLump ? 1.0 : P(k == kGLump ? kDensG : (k <= kAr2LLump ? kDensL : kDensH));
    X(l.det_volume(kDetVl, k)) = q(parm * X(l.ef_net(k)) * c.sv[k - 1] * c.u10, c.mw[k - 1] * c.u1);
  }
  P(kDetVlTot) = sum(kDetVolumes, l.det_volumes(kDetVl));
  // Volume percentages are based on fresh feed, not on the product total, so they need not add up
  // to 100: 110 of product from 100 of feed gives 110.
  for (int m : kDetVolumes) X(l.det_volume(kDetVp, m)) = q(100.0 * X(l.det_volume(kDetVl, m)), frsh_vol);
  P(kDetVpTot) = sum(kDetVolumes, l.det_volumes(kDetVp));
  // Gross weights start from the dry effluent, before recycle is subtracted, while the kDetWt
  // weights use the net one. Coke is the same in both.
  for (int k : kDry) X(l.det_weight(kDetGr, k)) = X(l.ef_dry(k));
  X(l.det_weight(kDetGr, kCoke)) = tot_coke + sox;
  P(kDetGrTot) = sum(kDetWeights, l.det_weights(kDetGr));
  const double gr_tot = P(kDetGrTot);
  for (int m : kDetWeights) X(l.det_weight(kDetGrp, m)) = q(100.0 * X(l.det_weight(kDetGr, m)), gr_tot);
  P(kDetGrpTot) = sum(kDetWeights, l.det_weights(kDetGrp));

  // Extended cuts.
  for (int k : kLightToGasoline) X(l.ext_weight(kExtWt, k)) = X(l.det_weight(kDetWt, k));
  for (int g : kGroups) X(l.ext_weight(kExtWt, g)) = sum(detailed(g), l.det_weights(kDetWt));
  X(l.ext_weight(kExtWt, kCoke)) = X(l.det_weight(kDetWt, kCoke));
  P(kExtWtTot) = sum(kExtended, l.ext_weights(kExtWt));
  for (int m : kExtended) X(l.ext_weight(kExtWp, m)) = q(100.0 * X(l.ext_weight(kExtWt, m)), P(kExtWtTot));
  P(kExtWpTot) = sum(kExtended, l.ext_weights(kExtWp));
  for (int m : kFoe) X(l.ext_volume(kExtVl, m)) = X(l.det_volume(kDetVl, m));
  for (int k : kC3ToGasoline) X(l.ext_volume(kExtVl, k)) = X(l.det_volume(kDetVl, k));
  for (int g : kGroups) X(l.ext_volume(kExtVl, g)) = sum(detailed(g), l.det_volumes(kDetVl));
  P(kExtVlTot) = sum(kExtVolumes, l.ext_volumes(kExtVl));
  for (int m : kExtVolumes) X(l.ext_volume(kExtVp, m)) = q(100.0 * X(l.ext_volume(kExtVl, m)), frsh_vol);
  P(kExtVpTot) = sum(kExtVolumes, l.ext_volumes(kExtVp));
  // Extended gross weights are not stored as variables, so these percentages are taken straight
  // from the detailed gross weights.
  for (int k : kLightToGasoline) X(l.ext_weight(kExtGrp, k)) = q(100.0 * X(l.det_weight(kDetGr, k)), gr_tot);
  for (int g : kGroups) X(l.ext_weight(kExtGrp, g)) = q(100.0 * sum(detailed(g), l.det_weights(kDetGr)), gr_tot);
  X(l.ext_weight(kExtGrp, kCoke)) = q(100.0 * X(l.det_weight(kDetGr, kCoke)), gr_tot);
  P(kExtGrpTot) = sum(kExtended, l.ext_weights(kExtGrp));

  // Standard cuts and yields.
  const std::array<int, kCuts> cuts = detail::run<kCuts>(0);
  for (int k : cuts) X(l.std_weight(kStdWt, k)) = sum(kCutMembers[k], l.ext_weights(kExtWt));
  P(kStdWtTot) = sum(cuts, l.std_weights(kStdWt));
  for (int k : cuts) X(l.std_weight(kStdWp, k)) = q(100.0 * X(l.std_weight(kStdWt, k)), P(kStdWtTot));
  P(kStdWpTot) = sum(cuts, l.std_weights(kStdWp));
  const auto vcuts = detail::run<9>(kCutFuelGas);  // FUEL_GAS_FOE, then PROPANE .. H_LUMP
  X(l.std_volume(kStdVl, kCutFuelGas)) = sum(kFoe, l.ext_volumes(kExtVl));
  for (int k = kCutPropane; k <= kCutHLump; ++k) X(l.std_volume(kStdVl, k)) = sum(kCutMembers[k], l.ext_volumes(kExtVl));
  P(kStdVlTot) = sum(vcuts, l.std_volumes(kStdVl));
  for (int k : vcuts) X(l.std_volume(kStdVp, k)) = q(100.0 * X(l.std_volume(kStdVl, k)), frsh_vol);
  P(kStdVpTot) = sum(vcuts, l.std_volumes(kStdVp));
  for (int k : cuts) X(l.std_weight(kStdGrp, k)) = q(100.0 * sum(kCutDetailed[k], l.det_weights(kDetGr)), gr_tot);
  P(kStdGrpTot) = sum(cuts, l.std_weights(kStdGrp));
  // The fourteen yields come from two tables: nine consecutive extended members starting at H2S,
  // then five standard cuts starting at the butenes, each divided by the total of its own table.
  for (int k = 0; k < 9; ++k) X(l.yld(k)) = q(100.0 * X(l.ext_weight(kExtWt, kH2S + k)), P(kExtWtTot));
  for (int k = 0; k < 5; ++k) X(l.yld(9 + k)) = q(100.0 * X(l.std_weight(kStdWt, kCutButenes + k)), P(kStdWtTot));
  {
    double y = 0.0;
    for (int k = 0; k < 14; ++k) y += X(l.yld(k));
    P(kYldWpTot) = y;
  }

  // Lumped cuts, gravities, fuel-oil equivalents, planning fractions, conversions.
  for (int k = 0; k < kTotCuts; ++k) P(kTotWt + k) = sum(kTotCutMembers[k], l.det_weights(kDetWt));
  for (int k = 0; k < kTotCuts; ++k) P(kTotWp + k) = q(100.0 * P(kTotWt + k), P(kDetWtTot));
  for (int k = 0; k < 5; ++k) P(kTotVl + k) = sum(kTotCutMembers[kTotVolumeCuts[k]], l.det_volumes(kDetVl));
  for (int k = 0; k < 5; ++k) P(kTotVp + k) = q(100.0 * P(kTotVl + k), frsh_vol);
  for (int k = 0; k < 3; ++k)
    P(kSg + k) = q(X(l.std_weight(kStdWt, kCutGasoline + k)),
                   kWaterLbPerGal * X(l.std_volume(kStdVl, kCutGasoline + k)) * c.u42);
  // A cut with no volume has gravity 0, and its API value then becomes minus kApiA rather than 0.
  for (int k = 0; k < 3; ++k) P(kApi + k) = q(kApiB, P(kSg + k)) - kApiA;
  for (int k = 0; k < 4; ++k) P(kFoeVol + k) = X(l.det_volume(kDetVl, kFoeH2 + k));
  // Only carbon and hydrogen count towards the heat of the coke, and tot_coke is used without the
  // sulfur oxides.
  P(kFoeCokeVol) = q(kCokeFoeFactor *
                         (P(kFoebC) * X(l[kTotCoke] + kCokeC) + P(kFoebH) * X(l[kTotCoke] + kCokeH)) * tot_coke *
                         c.u43,
                     P(kFoebValue));
  for (int k = 0; k < 4; ++k) P(kOrva + k) = q(P(kFoeVol + k), frsh_vol);
  P(kOrva + 4) = q(X(l.det_volume(kDetVl, kPropane)), frsh_vol);
  P(kOrva + 5) = q(X(l.det_volume(kDetVl, kPropylene)), frsh_vol);
  P(kOrva + 6) = q(X(l.det_volume(kDetVl, kNButane)), frsh_vol);
  P(kOrva + 7) = q(X(l.det_volume(kDetVl, kIsobutane)) + X(l.det_volume(kDetVl, kIsobutene)), frsh_vol);
  // These are fractions of fresh feed, not percentages. The first entry of kButenes is dropped
  // here, so the order of that list matters.
  P(kOrva + 8) = q(sum(std::span<const int>(kButenes).subspan(1), l.det_volumes(kDetVl)), frsh_vol);
  for (int k = 0; k < 3; ++k) P(kOrva + 9 + k) = q(X(l.std_volume(kStdVl, kCutGasoline + k)), frsh_vol);
  P(kOrvaCokeFoefr) = q(P(kFoeCokeVol), frsh_vol);
  // Conversion is what is left after the light and heavy lumps, on gross weight, net weight and
  // volume in turn: 20 and 10 percent give 70.
  P(kConv) = 100.0 - X(l.std_weight(kStdGrp, kCutLLump)) - X(l.std_weight(kStdGrp, kCutHLump));
  P(kConv + 1) = 100.0 - X(l.std_weight(kStdWp, kCutLLump)) - X(l.std_weight(kStdWp, kCutHLump));
  P(kConv + 2) = 100.0 - X(l.std_volume(kStdVp, kCutLLump)) - X(l.std_volume(kStdVp, kCutHLump));

  // Light-oil and bottoms make-up with their aromatic cores.
  const double w1 = core_percentage(0, P(k1Ring), c.mw_h2, c.mw_c);
  const double w2 = core_percentage(1, P(k2Ring), c.mw_h2, c.mw_c);
  const double w3 = core_percentage(2, P(k3Ring), c.mw_h2, c.mw_c);
  const double ext_l = X(l.ext_weight(kExtWt, kLLump)), ext_h = X(l.ext_weight(kExtWt, kHLump));
  for (int k = 0; k < 5; ++k) P(kLco + k) = q(100.0 * X(l.det_weight(kDetWt, kLightOil[k])), ext_l);
  P(kLcoCa) = (w1 * P(kLco + 3) + w2 * P(kLco + 4)) / 100.0;
  for (int k = 0; k < 12; ++k) P(kBot + k) = q(100.0 * X(l.det_weight(kDetWt, kHeavy[k])), ext_h);
  // Finds a slot by component number, although the loop above fills the slots by list index. Both
  // agree only while kHeavy lists consecutive numbers from kPHLump.
  const auto bot = [&](int m) { return P(kBot + (m - kPHLump)); };
  P(kBotCa) = (w1 * (bot(kAr1HLump) + bot(kRA1Lump)) + w2 * (bot(kAr2HLump) + bot(kRA2Lump)) +
               w3 * (bot(kAr3HLump) + bot(kRA3Lump))) /
              100.0;
  P(kOrvaH2SFoe) = q(X(l.det_weight(kDetWt, kH2S)) * P(kFoebH2S) * c.u43, P(kFoebValue));
  P(kOrvaH2SFoefr) = q(P(kOrvaH2SFoe), frsh_vol);

  // The zones.
  for (i64 z = 1; z <= l.nz; ++z) {
    const double ci = X(l.zone_in(z, kCokeOnCat)) * X(l.zone_in(z, kSolidMass));
    const double co = X(l.zone_out(z, kCokeOnCat)) * X(l.zone_out(z, kSolidMass));
    const double mass = co - ci;
    X(l.zone_res(z, kCokeMass)) = mass;
    // The negated test also skips a NaN mass. A skipped zone keeps its coke mass, and its other
    // results stay at the 0 set at the start.
    if (!(mass > kZoneCoke)) continue;
    for (int e = 0; e < 5; ++e)
      X(l.zone_res(z, kCokeC + e)) =
          q(100.0 * (X(l.zone_out(z, kCokeOfC + e)) * co - X(l.zone_in(z, kCokeOfC + e)) * ci), mass);
    X(l.zone_res(z, kHtoCWf)) = q(X(l.zone_res(z, kCokeH)), X(l.zone_res(z, kCokeC)));
    X(l.zone_res(z, kHtoCMf)) = q(c.mw_c * X(l.zone_res(z, kHtoCWf)), 0.5 * c.mw_h2);
    X(l.zone_res(z, kCokePct)) = q(100.0 * mass, tot_coke);
    X(l.zone_res(z, kCokePctNetfd)) = q(100.0 * mass, frsh_mass);
  }

  // This has to run last: a value that is not finite has by then spread to the results that depend
  // on it, and those are cleared too.
  for (i64 j = 0; j < *nvar; ++j)
    if (!std::isfinite(x[j])) x[j] = 0.0;
}
