// The stripping zone's initial values: the three inlet streams from the
// copied stream values, defaults for the geometry and the parameters, and
// every other variable from its own equation solved in an order in which
// each needs only values already set (estimates stand in where a value
// comes later). A division by zero gives 0 (an empty stream's composition
// that of the effluent), and no value that is not finite is handed on.
#include <cmath>

#include "frame/cokeprops.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_data.h"
#include "reactor/stripper/rxsz_res.h"

namespace {

using fcc::i64;
using namespace fcc::rxsz;

// Once-per-process unit data: the fixed and current length, time and
// density units, gravity, and the units of the adsorption enthalpy; done
// only when every look-up succeeded.
struct IniUnits {
  bool done = false;
  i64 m = 0, s = 0, kgm3 = 0, kcalkg = 0;          // fixed units
  i64 cur_m = 0, cur_s = 0, cur_dens = 0, cur_h = 0;  // current units of their classes
  double g = kGravity;
};
IniUnits g_units;

void lookup_units(i64* nerr) {
  IniUnits& u = g_units;
  i64 st[8] = {};
  char label[16];
  EQS_EUCINDEX("M", &u.m, &st[0], 1);
  EQS_EUCINDEX("S", &u.s, &st[1], 1);
  EQS_EUCINDEX("KG/M3", &u.kgm3, &st[2], 5);
  EQS_EUCDEF("M", label, &u.cur_m, &st[3], 1, sizeof label);
  EQS_EUCDEF("S", label, &u.cur_s, &st[4], 1, sizeof label);
  EQS_EUCDEF("KG/M3", label, &u.cur_dens, &st[5], 5, sizeof label);
  EQS_EUCINDEX("KCAL/KG", &u.kcalkg, &st[6], 7);
  EQS_EUCDEF("MJ/KG", label, &u.cur_h, &st[7], 5, sizeof label);
  i64 failed = 0;
  for (i64 v : st) failed += v;
  const double fl = fcc::euc_converted(u.m, u.cur_m, 1.0, &failed);
  const double ft = fcc::euc_converted(u.s, u.cur_s, 1.0, &failed);
  u.g = kGravity * fl / (ft * ft);
  *nerr += failed;
  u.done = failed == 0;
}

double quotient(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

}  // namespace

extern "C" void EQS_RXSZINI(const eqs_int* nvar, double* x, const double* buf, const eqs_int* wpos,
                            const double* conv, const eqs_int* /*units*/, double* rec10, const eqs_int* topt,
                            const eqs_int* /*gopt*/, const eqs_int* nc, const eqs_int* hnum, const double* mw,
                            const double* chons, const eqs_int* prec, const eqs_int* ns, const eqs_int* shnum,
                            const double* smw, double* rl, double* rv, double* r3, double* r4, double* r5,
                            double* r6, const eqs_int* /*lrfree*/, const eqs_int* /*lcw*/, const eqs_int* /*liw*/,
                            double* /*rw2*/, char* /*cw*/, eqs_int* /*iw*/, eqs_int* /*mfctx*/, const eqs_int* u1,
                            const eqs_int* u2, eqs_int* nerr, eqs_len /*cw_len*/) {
  if (!g_units.done) lookup_units(nerr);
  const i64 hc = *nc, st = *ns;
  if (!counts_fit(hc, st) || *nvar < nvar_of(hc, st)) {
    ++*nerr;
    return;
  }
  for (i64 j = 0; j < *nvar; ++j) x[j] = 0.0;
  const Layout L = layout_of(wpos, hc, st);
  auto X = [&](Pos q, i64 k = 0) -> double& { return x[L.at(q, k) - 1]; };
  auto y = [&](Pos q, i64 k) -> double& { return x[L.at(q, kFrac + k) - 1]; };
  const double f1 = conv[0], f4 = conv[3], f10 = conv[9], f13 = conv[12], f14 = conv[13], f15 = conv[14],
               f16 = conv[15], f37 = conv[36];
  const IniUnits& u = g_units;
  const Data d = data_of(conv, topt, nc, hnum, mw, chons, prec, ns, shnum, smw, rec10, nullptr, u1, u2);
  const View<double> v{x, L};
  double coke[kCokeWords] = {};
  const Results<double> res{rl, rv, r3, r4, r5, r6, coke};
  auto vapour_props = [&](Pos q, bool steam) {
    if (!vapour(d, v, q, steam, res, "EQS_RXSZINI", nerr)) return false;
    X(q, kEnth) = rv[2];
    X(q, kMvol) = rv[1];
    return true;
  };
  auto finish = [&] {
    for (i64 j = 0; j < *nvar; ++j)
      if (!std::isfinite(x[j])) x[j] = 0.0;
  };

  // The streams at their fixed places in the copied values.
  for (i64 k = 0; k < hc + 5; ++k) X(kRXEfflMoles, k) = buf[k];
  for (i64 k = 0; k < kCatalystFields; ++k) X(kInletSolidMass, k) = buf[hc + 5 + k];
  for (i64 k = 0; k < st + 5; ++k) X(kInletStmMoles, k) = buf[hc + 22 + k];

  // Defaults.
  X(kFracStmToDB) = 0.95;
  X(kEntrCokeLoParam) = 0.0;
  X(kCatRateDPParam) = 1.0;
  X(kStmRateDPParam) = 1.0;
  X(kStripEffParam1) = 1.0;
  X(kStripEffParam1, 2) = 1.0;
  X(kStripTerm1, 1) = 1.0;
  i64 cst = 0;
  X(kStripWellDiam) = fcc::euc_converted(u.m, u.cur_m, 5.5, &cst);
  X(kStripWellHeight) = fcc::euc_converted(u.m, u.cur_m, 9.8, &cst);
  X(kStripWellAnnulDiam) = fcc::euc_converted(u.m, u.cur_m, 1.9, &cst);
  X(kAvgVoidFrac) = 0.18261037;
  X(kBulkDensityDB) = fcc::euc_converted(u.kgm3, u.cur_dens, 784.42171, &cst);
  X(kDPParam) = 1.0;
  X(kHeatLossWallParam) = 0.0;
  X(kHeatLossWallParam, 1) = 0.0;
  X(kDHEntCokeAds) = fcc::euc_converted(u.kcalkg, u.cur_h, 0.0, &cst);
  *nerr += cst;

  const double cat = X(kInletSolidMass);
  // Reactor effluent.
  X(kRXEfflVolFlowIn) = X(kRXEfflMoles) * f10 * X(kRXEfflMoles, kMvol);
  X(kVEfflPerMassCatIn) = quotient(X(kRXEfflVolFlowIn), f16 * 0.001 * cat);
  for (i64 k = 0; k < hc; ++k) X(kRXEfflAMW) += mw[k] * y(kRXEfflMoles, k);
  // Inlet steam.
  {
    double s = 0.0;
    for (i64 j = 0; j < st; ++j) s += smw[j] * y(kInletStmMoles, j);
    X(kInletStmMass) = f1 * X(kInletStmMoles) * s;
  }
  X(kInletStmVol) = f10 * X(kInletStmMoles) * X(kInletStmMoles, kMvol);
  // Steam to the dense bed, and down with the catalyst (without the bed's
  // pressure drop, which comes later).
  X(kStmToDBMoles) = X(kFracStmToDB) * X(kInletStmMoles);
  X(kStmToDBMoles, kTemp) = X(kInletSolidMass, kSolidTemp);
  X(kStmToDBMoles, kPres) = X(kInletSolidMass, kSolidPres);
  for (i64 j = 0; j < st; ++j) y(kStmToDBMoles, j) = y(kInletStmMoles, j);
  if (!vapour_props(kStmToDBMoles, true)) return finish();
  X(kStmToSPMoles) = X(kInletStmMoles) - X(kStmToDBMoles);
  X(kStmToSPMoles, kTemp) = X(kInletSolidMass, kSolidTemp);
  X(kStmToSPMoles, kPres) = X(kStripCatDP) + X(kInletSolidMass, kSolidPres);
  X(kInletStmDP) = X(kInletStmMoles, kPres) - X(kStmToSPMoles, kPres);
  for (i64 j = 0; j < st; ++j) y(kStmToSPMoles, j) = y(kInletStmMoles, j);
  if (!vapour_props(kStmToSPMoles, true)) return finish();

  // Low-end entrainment: the effluent's molar volume and weight stand in
  // for the entrained hydrocarbons'.
  X(kVEfflPerMassCatLo) = X(kEntrCokeLoParam);
  X(kVolEntCokeLo) = f16 * 0.001 * X(kVEfflPerMassCatLo) * cat;
  X(kMolesEntCokeLo) = quotient(X(kVolEntCokeLo), X(kRXEfflMoles, kMvol));
  X(kMassEntCokeLo) = X(kRXEfflAMW) * f1 * X(kMolesEntCokeLo);

  // Stripping efficiency from the steam-to-catalyst ratio.
  X(kStmToCatRatio) = quotient(X(kInletStmMass), 0.001 * cat);
  X(kStripEffParam1, 1) = X(kStmToCatRatio) - 1.0;
  {
    const double z = X(kStripEffParam1) * X(kStripEffParam1, 2) * (X(kStmToCatRatio) - X(kStripEffParam1, 1));
    const double ep = fcc::dexp(z), em = fcc::dexp(-z), ep2 = fcc::dexp(z), em2 = fcc::dexp(-z);
    const double e = 0.5 * (1.0 + (ep - em) / (ep2 + em2));
    X(kStrippingEff) = 100.0 * e;
    X(kEntStrpdSplitFrac) = e;
  }
  X(kStripTerm1) = X(kVEfflPerMassCatIn) - X(kVEfflPerMassCatLo);
  for (i64 k = 0; k < hc; ++k)
    if (d.precursor(k)) X(kFracCokePrecursors) += y(kRXEfflMoles, k);
  X(kVolEntPerMassCat) = (X(kVEfflPerMassCatIn) - 0.01 * X(kStripTerm1) * X(kStrippingEff)) * X(kStripTerm1, 1) *
                         X(kFracCokePrecursors);

  // Entrained hydrocarbons: precursors only.
  X(kEntrHCMoles) = quotient(0.001 * f37 * X(kVolEntPerMassCat) * cat, X(kRXEfflMoles, kMvol));
  X(kEntrHCMoles, kTemp) = X(kStmToSPMoles, kTemp);
  X(kEntrHCMoles, kPres) = X(kStmToSPMoles, kPres);
  // Without entrained moles (an empty effluent) the composition of the
  // precursors in the effluent stands in, so that the properties can be
  // evaluated.
  const double kept = 1.0 - 0.01 * X(kStrippingEff);
  for (i64 k = 0; k < hc; ++k)
    y(kEntrHCMoles, k) = !d.precursor(k)           ? 0.0
                         : X(kEntrHCMoles) != 0.0 ? kept * X(kRXEfflMoles) * y(kRXEfflMoles, k) / X(kEntrHCMoles)
                                                  : quotient(y(kRXEfflMoles, k), X(kFracCokePrecursors));
  if (!vapour_props(kEntrHCMoles, false)) return finish();
  for (i64 k = 0; k < hc; ++k) X(kEntrHCAMW) += mw[k] * y(kEntrHCMoles, k);
  X(kEntrHCMass) = X(kEntrHCMoles) * f1 * X(kEntrHCAMW);
  for (int e = 0; e < 5; ++e) {
    double s = 0.0;
    for (i64 k = 0; k < hc; ++k)
      if (d.precursor(k)) s += y(kEntrHCMoles, k) * d.atoms(k, e) * kAW[e];
    X(kEntrCokeC, e) = quotient(s, X(kEntrHCAMW));
  }

  // Adjusted entrained coke (the hydrogen bias stays 0).
  X(kAdjEntrCokeC) = X(kEntrCokeC) - X(kEntrCokeH2Bias);
  X(kAdjEntrCokeC, 1) = X(kEntrCokeC, 1) + X(kEntrCokeH2Bias);
  for (int e = 2; e < 5; ++e) X(kAdjEntrCokeC, e) = X(kEntrCokeC, e);
  X(kAdjEntrCokeAMW) = quotient(12.01115, X(kEntrCokeC) - X(kEntrCokeH2Bias));
  X(kAdjEntrCokeMass) = X(kEntrHCMass);
  X(kAdjEntrCokeMoles) = quotient(X(kAdjEntrCokeMass), f1 * X(kAdjEntrCokeAMW));

  // Stripped hydrocarbons: non-precursors wholly.
  X(kStripdHCMoles) = X(kRXEfflMoles) - X(kEntrHCMoles);
  X(kStripdHCMoles, kTemp) = X(kStmToDBMoles, kTemp);
  X(kStripdHCMoles, kPres) = X(kStmToDBMoles, kPres);
  for (i64 k = 0; k < hc; ++k) {
    const double share = d.precursor(k) ? 0.01 * X(kStrippingEff) : 1.0;
    y(kStripdHCMoles, k) = X(kStripdHCMoles) != 0.0
                               ? X(kRXEfflMoles) * share * y(kRXEfflMoles, k) / X(kStripdHCMoles)
                               : y(kRXEfflMoles, k);
  }
  if (!vapour_props(kStripdHCMoles, false)) return finish();
  for (i64 k = 0; k < hc; ++k) X(kStripdHCAMW) += mw[k] * y(kStripdHCMoles, k);
  X(kStripdHCMass) = f1 * X(kStripdHCMoles) * X(kStripdHCAMW);

  // Coke balance (moles in the molar-flow unit).
  X(kMassCokeIn) = cat * X(kInletSolidMass, kCokeOnCat);
  X(kMassCokeIn, 1) = X(kAdjEntrCokeMass) + X(kMassCokeIn);
  X(kMolesCokeIn) = quotient(X(kInletSolidMass, kCokeOnCat + 1) * X(kMassCokeIn), 12.01115 * f1);
  X(kMolesCokeIn, 1) = X(kAdjEntrCokeMoles) + X(kMolesCokeIn);
  X(kWtPctCokeEntr) = quotient(X(kAdjEntrCokeMass), 0.01 * X(kMassCokeIn, 1));
  X(kWtPctCokeKin) = 100.0 - X(kWtPctCokeEntr);

  // Stripped catalyst.
  X(kSpentSolidMass) = cat + X(kAdjEntrCokeMass);
  X(kSpentSolidMass, kSolidTemp) = X(kStmToSPMoles, kTemp);
  X(kSpentSolidMass, kSolidPres) = X(kStmToSPMoles, kPres);
  for (Catalyst c : {kCatCp, kCokeCp, kCatDens, kCokeDens}) X(kSpentSolidMass, c) = X(kInletSolidMass, c);
  X(kSpentSolidMass, kCokeOnCat) = quotient(X(kMassCokeIn, 1), X(kSpentSolidMass));
  spent_coke(d, v, res, nerr);
  X(kSpentSolidMass, kSolidEnth) = coke[0];
  X(kSpentSolidMass, kSolidDens) = coke[1];
  X(kSpentSolidMass, kCatDiam) = X(kInletSolidMass, kCatDiam);
  for (int e = 0; e < 5; ++e)
    X(kSpentSolidMass, kCokeOnCat + 1 + e) =
        quotient(X(kAdjEntrCokeMass) * X(kAdjEntrCokeC, e) + X(kMassCokeIn) * X(kInletSolidMass, kCokeOnCat + 1 + e),
                 X(kMassCokeIn, 1));
  X(kHToCCokeFinal) =
      quotient(X(kSpentSolidMass, kCokeOnCat + 2) / 1.00797 * 12.01115, X(kSpentSolidMass, kCokeOnCat + 1));
  X(kSpentSolidMass, kCatNiEq) = quotient(cat * X(kInletSolidMass, kCatNiEq), X(kSpentSolidMass));

  // Geometry, densities, pressure drop and heat loss.
  X(kStripWellXsectArea) = 0.7853975 * f14 *
                           (X(kStripWellDiam) * X(kStripWellDiam) - X(kStripWellAnnulDiam) * X(kStripWellAnnulDiam));
  X(kStripWellVolume) = f15 * X(kStripWellXsectArea) * X(kStripWellHeight);
  X(kStripCatInventory) = (1.0 - X(kAvgVoidFrac)) * X(kStripWellVolume);
  X(kGasDensity) = quotient(X(kInletStmMass), (X(kStmToDBMoles) * X(kStmToDBMoles, kMvol) +
                                               X(kStmToSPMoles) * X(kStmToSPMoles, kMvol)) * f4);
  X(kBulkDensity) = (1.0 - X(kAvgVoidFrac)) * X(kInletSolidMass, kSolidDens) + X(kAvgVoidFrac) * X(kGasDensity);
  X(kBulkDensParam) = 0.0;
  X(kStripCatDP) = u.g * X(kDPParam) * f13 * X(kStripWellHeight) * X(kBulkDensity);
  X(kStripWallArea) = 3.14159 * X(kStripWellDiam) * f14 * X(kStripWellHeight);
  X(kHeatLoss) = 1e-6 * cat * X(kHeatLossWallParam, 1) + X(kHeatLossWallParam) * X(kStripWallArea);
  finish();
}
