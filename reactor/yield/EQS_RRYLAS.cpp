// The yield model's non-zero pattern, declared to the host entry by entry:
// rows in equation order, the entries of a row in a fixed order, each with
// its pair of flags. The flags follow no rule; they stand with each entry as
// given. Members come from the component sets of rryl.h.
#include <span>

#include "reactor/yield/rryl.h"

namespace {

using fcc::rryl::i64;
using namespace fcc::rryl;

// The flag pairs.
struct Flags {
  // Passed to the host as its first two arguments, 1 for true and 0 for false; the letters of the
  // constants below give a first, then b, so FT is a = 0, b = 1.
  bool a, b;
};
constexpr Flags FF{false, false}, TT{true, true}, FT{false, true}, TF{true, false};

// A cursor over the pattern: row() picks the equation and nz() hands one entry of it to the host.
// It does not check the room in the lists; the builder calls this routine only when its non-zero
// count is at least nnz_of for the same zones and sulfur option.
class Declare {
 public:
  // The count starts from zero here and is changed afterwards only through EQS_NEXT_NZ, which gets
  // its address with every entry.
  Declare(eqs_int* nnz, eqs_int* rows, eqs_int* cols) : nnz_(nnz), rows_(rows), cols_(cols) { *nnz_ = 0; }
  // The next equation.
  Declare& row() {
    // The first call leaves row_ at 1, so the first equation is row 1 and the second call moves to
    // 2. Entries added after row() stay in that row until the next call, which lets a condition
    // append to it.
    if (started_) ++row_;
    started_ = true;
    return *this;
  }
  // All arguments go by address, so the flags and constants need local variables. The column is
  // the variable's position in the model, and the row is wherever the last row() left the cursor.
  Declare& nz(i64 col, Flags f) {
    const eqs_log a = f.a ? 1 : 0, b = f.b ? 1 : 0, no = 0;
    const eqs_int kind = 1;
    EQS_NEXT_NZ(&a, &b, &kind, &no, &row_, nnz_, rows_, cols_, &col);
    return *this;
  }
  // One entry per member of a set, at pos(member).
  template <class Pos>
  Declare& each(std::span<const int> set, Pos pos, Flags f) {
    // Entries come out in the order of the set, so reordering a set reorders the declared pattern.
    // An empty set adds nothing.
    for (int m : set) nz(pos(m), f);
    return *this;
  }

 private:
  // These are the caller's arrays; the class only keeps their addresses.
  eqs_int* nnz_;
  eqs_int* rows_;
  eqs_int* cols_;
  eqs_int row_ = 1;
  bool started_ = false;
};

}  // namespace

// The row numbers come solely from the order of the statements below, so adding, dropping or
// moving a row() renumbers all later equations. The names from rryl::equation and the count from
// neqn() must then change with it.
extern "C" void EQS_RRYLAS(const char* /*name*/, const eqs_int* /*neqn*/, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                           const eqs_int* iopt, const eqs_int* nz, RRYL_POSITION_INPUTS, eqs_len /*name_len*/) {
  Layout l;
  {
    // The separate position arguments are gathered into the layout by index, so the list must keep
    // the order of the position constants, as the builder's argument list does.
    const eqs_int* const in[kPositions] = {RRYL_POSITION_LIST};
    for (int k = 0; k < kPositions; ++k) l.p[k] = *in[k];
    l.nz = zones(nz);
    l.s = sulfur(iopt);
  }
  Declare d(nnz, rows, cols);
  const auto P = [&](int k) { return l[k]; };
  const auto ef_in = [&](int k) { return l.ef_in(k); };
  const auto ef_dry = [&](int k) { return l.ef_dry(k); };
  const auto ef_net = [&](int k) { return l.ef_net(k); };
  const i64 moles = P(kEfIn), frsh_mass = P(kFdFrshMass), frsh_vol = P(kFdFrshVol);
  // Each of these is the column of a coke mass and also the base of its block: the five element
  // fractions sit at base + kCokeC + e for e = 0 to 4, and the ratios and percentages at further
  // fixed offsets.
  const i64 tot = P(kTotCoke), kin = P(kKinCoke), strp = P(kStrpCoke);
  const auto cat = [&](int stream, int field) { return l.cat(stream, field); };

  // 1 .. 91: the effluent.
  d.row().nz(moles, FF).each(kAll, ef_in, FF).nz(P(kEfInMass), FT);
  d.row().each(kDry, ef_dry, TT).nz(P(kEfDry), FF);
  // One balance per dry component, tying its dry value to the total moles and its inlet value.
  for (int k : kDry) d.row().nz(l.ef_dry(k), FT).nz(moles, FF).nz(l.ef_in(k), FF);
  d.row().each(kDry, ef_net, TT).nz(P(kEfNet), TT);
  for (int k : kLight) d.row().nz(l.ef_net(k), TT).nz(l.ef_dry(k), TT);
  // Unlike the light components above, which need two entries, a lump's net row also involves the
  // recycle, so it has four.
  for (int k : kLumps)
    d.row().nz(l.ef_net(k), TT).nz(l.ef_dry(k), FF).nz(l.fd_recy(k), FF).nz(P(kFdRecyMass), FF);

  // 92 .. 100: the total coke, spent less regenerated.
  d.row().nz(tot, FT).nz(cat(kSpnt, kSolidMass), FF).nz(cat(kSpnt, kCokeOnCat), FF).nz(cat(kRegen, kSolidMass), FF)
      .nz(cat(kRegen, kCokeOnCat), FF);
  for (int e = 0; e < 5; ++e)
    d.row().nz(tot, FF).nz(tot + kCokeC + e, FF).nz(cat(kSpnt, kSolidMass), FF).nz(cat(kSpnt, kCokeOnCat), FF)
        .nz(cat(kSpnt, kCokeOfC + e), FF).nz(cat(kRegen, kSolidMass), FF).nz(cat(kRegen, kCokeOnCat), FF)
        .nz(cat(kRegen, kCokeOfC + e), FF);
  // One loop serves both ratio rows because their flags agree. The kinetic block below writes them
  // separately, since its first ratio row has FF on the hydrogen entry and its second has FT.
  for (int own : {kHtoCWf, kHtoCMf}) d.row().nz(tot + own, FF).nz(tot + kCokeC, FF).nz(tot + kCokeH, FT);
  d.row().nz(tot + kTotCokePctNetfd, FF).nz(frsh_mass, FF).nz(tot, FT);

  // 101 .. 110: the kinetic coke, stripper inlet less regenerated.
  d.row().nz(kin, FT).nz(cat(kStrpIn, kSolidMass), FF).nz(cat(kStrpIn, kCokeOnCat), FF)
      .nz(cat(kRegen, kSolidMass), FF).nz(cat(kRegen, kCokeOnCat), FF);
  // Here the regenerated element fraction comes before the regenerated coke on catalyst, the
  // reverse of the total and stripper blocks, so sharing one loop would change the entry order.
  for (int e = 0; e < 5; ++e)
    d.row().nz(kin, FF).nz(kin + kCokeC + e, FF).nz(cat(kStrpIn, kSolidMass), FF).nz(cat(kStrpIn, kCokeOnCat), FF)
        .nz(cat(kStrpIn, kCokeOfC + e), FF).nz(cat(kRegen, kSolidMass), FF).nz(cat(kRegen, kCokeOfC + e), FF)
        .nz(cat(kRegen, kCokeOnCat), FF);
  d.row().nz(kin + kHtoCWf, FF).nz(kin + kCokeC, FF).nz(kin + kCokeH, FF);
  d.row().nz(kin + kHtoCMf, FF).nz(kin + kCokeC, FF).nz(kin + kCokeH, FT);
  // The share of total coke exists for the kinetic and stripper blocks but not for the total
  // itself, which is why that block has nine rows and these have ten.
  d.row().nz(kin + kCokePct, FF).nz(tot, FF).nz(kin, FT);
  d.row().nz(kin + kCokePctNetfd, FF).nz(frsh_mass, FF).nz(kin, FT);

  // 111 .. 120: the stripper coke, spent less stripper inlet.
  d.row().nz(strp, FT).nz(cat(kSpnt, kSolidMass), FF).nz(cat(kSpnt, kCokeOnCat), FF)
      .nz(cat(kStrpIn, kSolidMass), FF).nz(cat(kStrpIn, kCokeOnCat), FF);
  for (int e = 0; e < 5; ++e)
    d.row().nz(strp, FF).nz(strp + kCokeC + e, FF).nz(cat(kSpnt, kSolidMass), FF).nz(cat(kSpnt, kCokeOnCat), FF)
        .nz(cat(kSpnt, kCokeOfC + e), FF).nz(cat(kStrpIn, kSolidMass), FF).nz(cat(kStrpIn, kCokeOnCat), FF)
        .nz(cat(kStrpIn, kCokeOfC + e), FF);
  for (int own : {kHtoCWf, kHtoCMf}) d.row().nz(strp + own, FF).nz(strp + kCokeC, FF).nz(strp + kCokeH, FT);
  // The closing flag is FF here, while the same row of the kinetic block ends in FT.
  d.row().nz(strp + kCokePct, FF).nz(tot, FF).nz(strp, FF);
  d.row().nz(strp + kCokePctNetfd, FF).nz(frsh_mass, FF).nz(strp, FT);

  // 121 .. 126: the coke yields' percentages.
  for (int k = 0; k < 3; ++k) d.row().nz(P(kMetalsCokePct + k), FF).nz(tot, FF).nz(P(kMetalsYld + k), FT);
  for (int k = 0; k < 3; ++k) d.row().nz(P(kMCokePctNetfd + k), FF).nz(frsh_mass, FF).nz(P(kMetalsYld + k), FT);

  // 127 .. 218: detailed weights.
  for (int k : kDry) d.row().nz(l.det_weight(kDetWt, k), TT).nz(l.ef_net(k), TT);
  d.row().nz(l.det_weight(kDetWt, kCoke), TT).nz(tot, TT);
  // With sulfur included, the coke row gains a third entry. No row() is called, so the option
  // changes the number of non-zeros but not of equations; the gross weights do the same, making
  // two extra entries in all.
  if (l.s == 1) d.nz(P(kSox), TT);
  d.row().each(kDetWeights, l.det_weights(kDetWt), TT).nz(P(kDetWtTot), TT);
  // The pattern of the percentage rows: result, divisor, then the amount. The block's size
  // follows: 44 dry components, coke, a total, 45 percentages and their total make the 92 rows 127
  // to 218.
  for (int m : kDetWeights)
    d.row().nz(l.det_weight(kDetWp, m), FF).nz(P(kDetWtTot), FF).nz(l.det_weight(kDetWt, m), FT);
  d.row().each(kDetWeights, l.det_weights(kDetWp), TT).nz(P(kDetWpTot), TT);

  // 219 .. 306: detailed volumes.
  for (int k = 0; k < 4; ++k)
    d.row().nz(l.det_volume(kDetVl, kFoeH2 + k), FF).nz(P(kFoebValue), FF).nz(l.det_weight(kDetWt, kH2 + k), FF)
        .nz(P(kFoebH2 + k), FF);
  for (int k : kC3Plus) {
    d.row().nz(l.det_volume(kDetVl, k), TT).nz(l.ef_net(k), TT);
    // The density is chosen by comparing member numbers, so the lumps must stay numbered gasoline,
    // light, heavy. Members below kGLump get no density entry, kGLump takes kDensG, those up to
    // kAr2LLump take kDensL and the rest kDensH.
    if (k >= kGLump) d.nz(P(k == kGLump ? kDensG : (k <= kAr2LLump ? kDensL : kDensH)), TT);
  }
  // The total runs over kC3Plus, so the four fuel-oil-equivalent volumes declared first are not
  // summed.
  d.row().each(kC3Plus, l.det_volumes(kDetVl), FF).nz(P(kDetVlTot), FF);
  for (int m : kDetVolumes)
    d.row().nz(l.det_volume(kDetVp, m), FF).nz(frsh_vol, FF).nz(l.det_volume(kDetVl, m), FT);
  d.row().each(kC3Plus, l.det_volumes(kDetVp), TT).nz(P(kDetVpTot), TT);

  // 307 .. 398: detailed gross weights.
  for (int k : kDry) d.row().nz(l.det_weight(kDetGr, k), FF).nz(l.ef_dry(k), FF);
  // The one entry in the pattern that uses TF.
  d.row().nz(l.det_weight(kDetGr, kCoke), TF).nz(tot, TT);
  if (l.s == 1) d.nz(P(kSox), TT);
  d.row().each(kDetWeights, l.det_weights(kDetGr), FF).nz(P(kDetGrTot), FF);
  for (int m : kDetWeights)
    d.row().nz(l.det_weight(kDetGrp, m), FF).nz(P(kDetGrTot), FF).nz(l.det_weight(kDetGr, m), FT);
  d.row().each(kDetWeights, l.det_weights(kDetGrp), FF).nz(P(kDetGrpTot), FF);

  // 399 .. 549: extended cuts.
  for (int k : kLightToGasoline) d.row().nz(l.ext_weight(kExtWt, k), TT).nz(l.det_weight(kDetWt, k), TT);
  // The row length depends on the group: its own entry plus one for each detailed member that
  // detailed(g) returns.
  for (int g : kGroups) d.row().nz(l.ext_weight(kExtWt, g), TT).each(detailed(g), l.det_weights(kDetWt), TT);
  d.row().nz(l.ext_weight(kExtWt, kCoke), TT).nz(l.det_weight(kDetWt, kCoke), TT);
  d.row().each(kExtended, l.ext_weights(kExtWt), TT).nz(P(kExtWtTot), TT);
  for (int m : kExtended)
    d.row().nz(l.ext_weight(kExtWp, m), FF).nz(P(kExtWtTot), FF).nz(l.ext_weight(kExtWt, m), FT);
  d.row().each(kExtended, l.ext_weights(kExtWp), TT).nz(P(kExtWpTot), TT);
  for (int m : kFoe) d.row().nz(l.ext_volume(kExtVl, m), TT).nz(l.det_volume(kDetVl, m), TT);
  for (int k : kC3ToGasoline) d.row().nz(l.ext_volume(kExtVl, k), TT).nz(l.det_volume(kDetVl, k), TT);
  for (int g : kGroups) d.row().nz(l.ext_volume(kExtVl, g), TT).each(detailed(g), l.det_volumes(kDetVl), TT);
  // The summed set and the set that gets percentages are separate lists; a member added to one is
  // not thereby in the other.
  d.row().each(kExtVolumeTotal, l.ext_volumes(kExtVl), TT).nz(P(kExtVlTot), TT);
  for (int m : kExtVolumes)
    d.row().nz(l.ext_volume(kExtVp, m), FF).nz(frsh_vol, FF).nz(l.ext_volume(kExtVl, m), FT);
  d.row().each(kExtVolumeTotal, l.ext_volumes(kExtVp), TT).nz(P(kExtVpTot), TT);
  // No extended gross weights are declared: the gross percentages divide the detailed gross
  // weights directly by their total, so a group's row below lists all its detailed members.
  for (int k : kLightToGasoline)
    d.row().nz(l.ext_weight(kExtGrp, k), FF).nz(P(kDetGrTot), FF).nz(l.det_weight(kDetGr, k), FT);
  for (int g : kGroups)
    d.row().nz(l.ext_weight(kExtGrp, g), FF).nz(P(kDetGrTot), FF).each(detailed(g), l.det_weights(kDetGr), FT);
  d.row().nz(l.ext_weight(kExtGrp, kCoke), FF).nz(P(kDetGrTot), FF).nz(l.det_weight(kDetGr, kCoke), FT);
  d.row().each(kExtended, l.ext_weights(kExtGrp), TT).nz(P(kExtGrpTot), TT);

  // 550 .. 620: standard cuts and the weight yields.
  const std::array<int, kCuts> cuts = detail::run<kCuts>(0);
  // Eight consecutive cuts starting at propane. Fuel gas stays outside because its volume is built
  // from the kFoe members; it has its own volume and percentage rows but enters neither volume
  // total.
  const auto vcuts = detail::run<8>(kCutPropane);
  for (int k : cuts) d.row().nz(l.std_weight(kStdWt, k), TT).each(kCutMembers[k], l.ext_weights(kExtWt), TT);
  d.row().each(cuts, l.std_weights(kStdWt), TT).nz(P(kStdWtTot), TT);
  for (int k : cuts) d.row().nz(l.std_weight(kStdWp, k), FF).nz(P(kStdWtTot), FF).nz(l.std_weight(kStdWt, k), FT);
  d.row().each(cuts, l.std_weights(kStdWp), TT).nz(P(kStdWpTot), TT);
  d.row().nz(l.std_volume(kStdVl, kCutFuelGas), TT).each(kFoe, l.ext_volumes(kExtVl), TT);
  for (int k : vcuts) d.row().nz(l.std_volume(kStdVl, k), TT).each(kCutMembers[k], l.ext_volumes(kExtVl), TT);
  d.row().each(vcuts, l.std_volumes(kStdVl), TT).nz(P(kStdVlTot), TT);
  d.row().nz(l.std_volume(kStdVp, kCutFuelGas), FF).nz(frsh_vol, FF).nz(l.std_volume(kStdVl, kCutFuelGas), FT);
  for (int k : vcuts) d.row().nz(l.std_volume(kStdVp, k), FF).nz(frsh_vol, FF).nz(l.std_volume(kStdVl, k), FT);
  d.row().each(vcuts, l.std_volumes(kStdVp), TT).nz(P(kStdVpTot), TT);
  // As with the extended cuts, this goes straight to the detailed gross weights, through
  // kCutDetailed rather than kCutMembers.
  for (int k : cuts)
    d.row().nz(l.std_weight(kStdGrp, k), FF).nz(P(kDetGrTot), FF).each(kCutDetailed[k], l.det_weights(kDetGr), FT);
  d.row().each(cuts, l.std_weights(kStdGrp), TT).nz(P(kStdGrpTot), TT);
  // Yields 0 to 8 take consecutive extended weights from kH2S over the extended total; 9 to 13
  // take consecutive standard cuts from kCutButenes over the standard total.
  for (int k = 0; k < 9; ++k) d.row().nz(l.yld(k), FF).nz(P(kExtWtTot), FF).nz(l.ext_weight(kExtWt, kH2S + k), FT);
  for (int k = 0; k < 5; ++k)
    d.row().nz(l.yld(9 + k), FF).nz(P(kStdWtTot), FF).nz(l.std_weight(kStdWt, kCutButenes + k), FT);
  // Called once, before the loop, so the 14 yields and their total form a single row of 15
  // entries. Inside the loop it would open 14 rows.
  d.row();
  for (int k = 0; k < 14; ++k) d.nz(l.yld(k), TT);
  d.nz(P(kYldWpTot), TT);

  // 621 .. 653: lumped cuts, gravities, fuel-oil-equivalent volumes.
  for (int k = 0; k < kTotCuts; ++k) d.row().nz(P(kTotWt + k), TT).each(kTotCutMembers[k], l.det_weights(kDetWt), TT);
  for (int k = 0; k < kTotCuts; ++k) d.row().nz(P(kTotWp + k), FF).nz(P(kDetWtTot), FF).nz(P(kTotWt + k), FT);
  for (int k = 0; k < 5; ++k)
    d.row().nz(P(kTotVl + k), TT).each(kTotCutMembers[kTotVolumeCuts[k]], l.det_volumes(kDetVl), TT);
  // The fifth volume percentage departs from the other four in its last flag.
  for (int k = 0; k < 5; ++k) d.row().nz(P(kTotVp + k), FF).nz(frsh_vol, FF).nz(P(kTotVl + k), k < 4 ? FT : FF);
  for (int k = 0; k < 3; ++k)
    d.row().nz(l.std_weight(kStdWt, kCutGasoline + k), FT).nz(l.std_volume(kStdVl, kCutGasoline + k), FF)
        .nz(P(kSg + k), FF);
  for (int k = 0; k < 3; ++k) d.row().nz(P(kApi + k), FF).nz(P(kSg + k), FF);
  for (int k = 0; k < 4; ++k) d.row().nz(P(kFoeVol + k), TT).nz(l.det_volume(kDetVl, kFoeH2 + k), TT);
  // Seven entries: the coke's equivalent volume depends on the heat per barrel, the coke mass, and
  // the carbon and hydrogen fractions with their heating values.
  d.row().nz(P(kFoeCokeVol), FF).nz(P(kFoebValue), FF).nz(tot, FF).nz(tot + kCokeC, FF).nz(P(kFoebC), FF)
      .nz(tot + kCokeH, FF).nz(P(kFoebH), FF);

  // 654 .. 669: planning fractions and conversions.
  for (int k = 0; k < 4; ++k) d.row().nz(P(kOrva + k), FF).nz(frsh_vol, FF).nz(P(kFoeVol + k), FT);
  // The order fixes which fraction each component fills: propane goes to kOrva + 4, isobutane to
  // kOrva + 7. The butenes follow at + 8 as one summed row, then the three liquid cuts at + 9 to +
  // 11.
  const int singles[4] = {kPropane, kPropylene, kNButane, kIsobutane};
  for (int k = 0; k < 4; ++k)
    d.row().nz(P(kOrva + 4 + k), FF).nz(frsh_vol, FF).nz(l.det_volume(kDetVl, singles[k]), FT);
  d.row().nz(P(kOrva + 8), FF).nz(frsh_vol, FF).each(kButenes, l.det_volumes(kDetVl), FT);
  for (int k = 0; k < 3; ++k)
    d.row().nz(P(kOrva + 9 + k), FF).nz(frsh_vol, FF).nz(l.std_volume(kStdVl, kCutGasoline + k), FT);
  d.row().nz(P(kOrvaCokeFoefr), FF).nz(frsh_vol, FF).nz(P(kFoeCokeVol), FT);
  // The three conversions share one form, the light and heavy lump cuts, taken from the gross
  // weight, net weight and volume percentages in turn.
  d.row().nz(P(kConv), TT).nz(l.std_weight(kStdGrp, kCutLLump), TT).nz(l.std_weight(kStdGrp, kCutHLump), TT);
  d.row().nz(P(kConv + 1), TT).nz(l.std_weight(kStdWp, kCutLLump), TT).nz(l.std_weight(kStdWp, kCutHLump), TT);
  d.row().nz(P(kConv + 2), TT).nz(l.std_volume(kStdVp, kCutLLump), TT).nz(l.std_volume(kStdVp, kCutHLump), TT);

  // 670 .. 690: light-oil and bottoms make-up, hydrogen sulfide as fuel oil.
  const i64 ext_l = l.ext_weight(kExtWt, kLLump), ext_h = l.ext_weight(kExtWt, kHLump);
  for (int k = 0; k < 5; ++k)
    d.row().nz(P(kLco + k), TT).nz(ext_l, TT).nz(l.det_weight(kDetWt, kLightOil[k]), TT);
  // Uses the last two light-oil fractions with the one-ring and two-ring factors, so the order of
  // kLightOil matters here.
  d.row().nz(P(kLcoCa), FF).nz(P(kLco + 3), FF).nz(P(kLco + 4), FF).nz(P(k1Ring), FF).nz(P(k2Ring), FF);
  for (int k = 0; k < 12; ++k) d.row().nz(P(kBot + k), TT).nz(ext_h, TT).nz(l.det_weight(kDetWt, kHeavy[k]), TT);
  // Turns a member number into its make-up column: kPHLump gives the start of the block, the next
  // member one further. This holds only while the 12 entries of kHeavy are numbered consecutively
  // from kPHLump.
  const auto bot = [&](int m) { return P(kBot) + (m - kPHLump); };
  d.row().nz(P(kBotCa), FF).nz(bot(kAr1HLump), FF).nz(bot(kAr2HLump), FF).nz(bot(kAr3HLump), FF)
      .nz(bot(kRA1Lump), FF).nz(bot(kRA2Lump), FF).nz(bot(kRA3Lump), FF).nz(P(k1Ring), FF).nz(P(k2Ring), FF)
      .nz(P(k3Ring), FF);
  d.row().nz(P(kOrvaH2SFoe), FF).nz(P(kFoebValue), FF).nz(l.det_weight(kDetWt, kH2S), FT).nz(P(kFoebH2S), FT);
  // Depends on the equivalent volume set by the row before, now divided by the fresh feed volume.
  d.row().nz(P(kOrvaH2SFoefr), FF).nz(frsh_vol, FF).nz(P(kOrvaH2SFoe), FT);

  // The zones.
  for (i64 z = 1; z <= l.nz; ++z) {
    // Each zone adds 10 rows and 56 entries, so zone 1 takes rows 691 to 700 and zone 2 takes 701
    // to 710. With no zones the pattern ends at row 690.
    const auto in = [&](int field) { return l.zone_in(z, field); };
    const auto out = [&](int field) { return l.zone_out(z, field); };
    const auto res = [&](int place) { return l.zone_res(z, place); };
    d.row().nz(res(kCokeMass), FT).nz(out(kSolidMass), FF).nz(out(kCokeOnCat), FF).nz(in(kSolidMass), FF)
        .nz(in(kCokeOnCat), FF);
    // Coke made in the zone, element by element: outlet against inlet, eight entries a row in the
    // order of the total coke block.
    for (int e = 0; e < 5; ++e)
      d.row().nz(res(kCokeMass), FF).nz(res(kCokeC + e), FF).nz(out(kSolidMass), FF).nz(out(kCokeOnCat), FF)
          .nz(out(kCokeOfC + e), FF).nz(in(kSolidMass), FF).nz(in(kCokeOnCat), FF).nz(in(kCokeOfC + e), FF);
    d.row().nz(res(kHtoCWf), FF).nz(res(kCokeC), FF).nz(res(kCokeH), FT);
    // The second ratio is tied to the first in two entries, where the three coke blocks above go
    // back to carbon and hydrogen.
    d.row().nz(res(kHtoCMf), TT).nz(res(kHtoCWf), TT);
    // The divisor is the total coke of the whole unit, not of the zone, so this row links each
    // zone to the first coke block.
    d.row().nz(res(kCokePct), FF).nz(tot, FF).nz(res(kCokeMass), FT);
    d.row().nz(res(kCokePctNetfd), FF).nz(frsh_mass, FF).nz(res(kCokeMass), FT);
  }
}
