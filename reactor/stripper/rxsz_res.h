// The stripping zone's equations, written once on the scalar type: the
// residual routine and the structural twin instantiate them on double, the
// generated derivative routines on fcc::Fwd. The host's property routines
// are reached through the overloads of frame/hostfwd.h and
// frame/cokeprops.h, so that each instantiation calls the routine of its own
// kind. Also here: the variable layout (the positions of EQS_RXSZIDX and the
// fields that follow each), the closed-form counts and the declared
// non-zero pattern, which the pattern routine hands to the host and the
// tests compare with the twin.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/cokeprops.h"
#include "frame/hostfwd.h"
#include "frame/streams.h"
#include "host/math/fwd.h"
#include "reactor/stripper/rxsz.h"

namespace fcc::rxsz {

using i64 = std::int64_t;

// Capacity of a component list.
inline constexpr i64 kMaxComp = 175;
// Words of the coke-property result and of the two vapour result vectors.
inline constexpr int kCokeWords = 3;
inline constexpr int kCokeColumns = 10;  // columns of its derivative in the work array
inline constexpr int kThermoWords = 20;
// Coke element weights: C, H, O, N, S.
inline constexpr double kAW[5] = {12.01115, 1.00797, 15.9994, 14.0067, 32.06};
// Gravity in metres and seconds, converted to the host's current units.
inline constexpr double kGravity = 9.806599617004395;

// Closed-form counts.
inline constexpr i64 nvar_of(i64 nc, i64 ns) { return 3 * nc + 3 * ns + 133; }
inline constexpr i64 neqn_of(i64 nc, i64 ns) { return 2 * nc + 2 * ns + 86; }
inline constexpr i64 nnz_of(i64 nc, i64 ns) { return 25 * nc + 9 * ns + 284; }
// The largest layout: both lists full.
inline constexpr i64 kMaxNvar = nvar_of(kMaxComp, kMaxComp);
inline constexpr i64 kMaxNeqn = neqn_of(kMaxComp, kMaxComp);

// The 62 positions of the index routine, in its order.
enum Pos : int {
#define RXSZ_ENUM(e, n) e,
  RXSZ_POSITIONS(RXSZ_ENUM)
#undef RXSZ_ENUM
  kPositions
};
static_assert(kPositions == 62);

// Fields of a vapour stream after its first (moles), then one fraction per
// component from kFrac on; those of a catalyst stream: frame/streams.h.
enum Vapour : int { kMoles = 0, kTemp = 1, kPres = 2, kEnth = 3, kMvol = 4, kFrac = 5 };
using Catalyst = CatalystField;
using enum CatalystField;
using fcc::kCatalystFields;

// The variable layout of a block with nc stripping-zone and ns steam
// components: the 1-based position of each of the 62 variables.
struct Layout {
  i64 nc = 0, ns = 0;
  i64 p[kPositions] = {};

  i64 nvar() const { return nvar_of(nc, ns); }
  i64 neqn() const { return neqn_of(nc, ns); }
  // 1-based position of field k after the variable at position p.
  i64 at(Pos q, i64 k = 0) const { return p[q] + k; }

  static Layout make(i64 nc, i64 ns) {
    Layout L;
    L.nc = nc;
    L.ns = ns;
    const i64 b = nc + ns + 31, c = 2 * nc + ns + 44, d = 3 * nc + ns + 65, e = 3 * nc + 3 * ns + 77;
    i64* p = L.p;
    p[kRXEfflMoles] = 1;
    p[kRXEfflVolFlowIn] = nc + 6;
    p[kVEfflPerMassCatIn] = nc + 7;
    p[kRXEfflAMW] = nc + 8;
    p[kInletSolidMass] = nc + 9;
    p[kInletStmMoles] = nc + 26;
    // Inlet_Stm_Mass .. Vol_Ent_Per_Mass_Cat, then the entrained stream.
    for (int k = 0; k < 9; ++k) p[kInletStmMass + k] = b + k;
    p[kEntrHCMass] = c;
    p[kEntrHCAMW] = c + 1;
    p[kEntrCokeC] = c + 2;
    p[kEntrCokeH2Bias] = c + 7;
    p[kAdjEntrCokeC] = c + 8;
    p[kAdjEntrCokeMoles] = c + 13;
    p[kAdjEntrCokeMass] = c + 14;
    p[kAdjEntrCokeAMW] = c + 15;
    p[kStripdHCMoles] = c + 16;
    p[kStripdHCMass] = d;
    p[kStripdHCAMW] = d + 1;
    p[kStmToDBMoles] = d + 2;
    p[kStmToSPMoles] = d + ns + 7;
    p[kFracStmToDB] = e;
    p[kSpentSolidMass] = e + 1;
    // The 39 single variables from E + 18, of which the index routine names
    // all but the second member of a pair or triple.
    static constexpr struct {
      Pos pos;
      int off;
    } kTail[] = {
        {kHToCCokeFinal, 18},     {kWtPctCokeEntr, 19},    {kWtPctCokeKin, 20},     {kMolesCokeIn, 21},
        {kMassCokeIn, 23},        {kStripWellDiam, 25},    {kStripWellHeight, 26},  {kStripWellAnnulDiam, 27},
        {kStripWellXsectArea, 28}, {kStripWellVolume, 29}, {kStripCatInventory, 30}, {kGasDensity, 31},
        {kBulkDensity, 32},       {kBulkDensityDB, 33},    {kBulkDensParam, 34},    {kStmToCatRatio, 35},
        {kStripCatDP, 36},        {kCatRateDPParam, 37},   {kStmRateDPParam, 38},   {kDPParam, 39},
        {kAvgVoidFrac, 40},       {kFracCokePrecursors, 41}, {kEntStrpdSplitFrac, 42}, {kStrippingEff, 43},
        {kEntrCokeLoParam, 44},   {kStripTerm1, 45},       {kStripEffParam1, 48},   {kStripHeatIn, 51},
        {kStripWallArea, 52},     {kHeatLoss, 53},         {kHeatLossWallParam, 54}, {kDHEntCokeAds, 56},
    };
    for (const auto& t : kTail) p[t.pos] = e + t.off;
    return L;
  }
};

// The positions as the index routine delivers them (one word each).
inline Layout layout_of(const i64* wpos, i64 nc, i64 ns) {
  Layout L;
  L.nc = nc;
  L.ns = ns;
#define RXSZ_ARG(e, n) , &L.p[e]
  EQS_RXSZIDX(wpos, &nc, &ns RXSZ_POSITIONS(RXSZ_ARG));
#undef RXSZ_ARG
  return L;
}

// The instance's data that the equations read (all passive).
struct Data {
  const double* conv = nullptr;  // the 44 unit conversion factors
  const i64* topt = nullptr;     // thermo options
  i64 nc = 0;
  const i64* hnum = nullptr;     // stripping-zone components: host numbers,
  const double* mw = nullptr;    // molecular weights,
  const double* chons = nullptr; // element numbers C, H, O, N, S (5 per component),
  const i64* prec = nullptr;     // coke-precursor flags
  i64 ns = 0;
  const i64* shnum = nullptr;    // steam components: host numbers,
  const double* smw = nullptr;   // molecular weights
  const void* rec10 = nullptr;   // handed to the coke thermal properties unread
  const void* famw = nullptr;
  i64 luerr = 0, lulog = 0;

  double c(int w) const { return conv[w - 1]; }
  bool precursor(i64 k) const { return prec[k] == 1; }
  double atoms(i64 k, int e) const { return chons[5 * k + e]; }
};

// Where the property routines put their results: the two vapour vectors
// (RL, RV) and three per-component vectors of EQS_THERMO, its sixth vector
// (never active), and the coke thermal properties.
template <class T>
struct Results {
  T* rl;
  T* rv;
  T* r3;
  T* r4;
  T* r5;
  double* r6;
  T* coke;
};

// The three lines of a failed vapour property call, to LUERR and LULOG.
void property_failure(std::string_view routine, i64 luerr, i64 lulog);

// Gravity in the host's current length and time units, looked up once per
// cache: each look-up with a status word of its own, failures added to
// IERR; the cache is done only when all succeeded (until then the value is
// formed from whatever the look-ups returned).
struct Gravity {
  bool done = false;
  double g = kGravity;
};
void gravity_lookup(Gravity& cache, i64* ierr);
template <class T>
T gravity(Gravity& cache, i64* ierr) {
  if (!cache.done) gravity_lookup(cache, ierr);
  return T(cache.g);
}

// The liquid composition handed to the vapour property calls: zeros, never
// read for the vapour phase.
inline const double* no_liquid(const double*) {
  static const double zeros[kMaxComp] = {};
  return zeros;
}
inline const Fwd* no_liquid(const Fwd*) { return nullptr; }

// Variable access by position and field.
template <class T>
struct View {
  const T* x;
  const Layout& L;
  const T& operator()(Pos q, i64 k = 0) const { return x[L.p[q] - 1 + k]; }
  // Fraction of component k (from 0) of the vapour stream at q.
  const T& y(Pos q, i64 k) const { return x[L.p[q] - 1 + kFrac + k]; }
  const T* fractions(Pos q) const { return x + (L.p[q] - 1 + kFrac); }
};

// One vapour property call of stream Q over the stripping-zone list (steam
// false) or the steam list; a failure writes ROUTINE's three lines. False
// when the host refused.
template <class T>
bool vapour(const Data& d, const View<T>& v, Pos q, bool steam, const Results<T>& r, std::string_view routine,
            i64* ierr) {
  i64 st = 0;
  const i64 n = steam ? d.ns : d.nc;
  thermo_props(d.topt, 1, n, steam ? d.shnum : d.hnum, no_liquid(v.x), v.fractions(q), v(q, kTemp), v(q, kPres),
               r.rl, r.rv, r.r3, r.r4, r.r5, r.r6, &st);
  if (st == 0) return true;
  *ierr += st;
  property_failure(routine, d.luerr, d.lulog);
  return false;
}

// The coke thermal properties of the stripped catalyst into r.coke; a
// failure is added to IERR and the evaluation goes on.
template <class T>
void spent_coke(const Data& d, const View<T>& v, const Results<T>& r, i64* ierr) {
  T makeup[6];
  for (int k = 0; k < 6; ++k) makeup[k] = v(kSpentSolidMass, kCokeOnCat + k);
  i64 st = 0;
  coke_props(d.rec10, makeup, v(kSpentSolidMass, kSolidTemp), v(kSpentSolidMass, kSolidPres),
             v(kSpentSolidMass, kCatDens), v(kSpentSolidMass, kCokeDens), v(kSpentSolidMass, kCatCp),
             v(kSpentSolidMass, kCokeCp), r.coke, d.famw, &st);
  *ierr += st;
}

// The residual routine's name in the property-failure lines (the twin and
// the derivatives write the same lines).
inline constexpr std::string_view kResRoutine = "EQS_RXSZRES";

// The NEQN residuals at x into f. Returns the number of rows written: NEQN,
// or the rows before a vapour property call that the host refused.
template <class T>
i64 residuals(const Layout& L, const Data& d, const T* x, T* f, const Results<T>& r, const T& g, i64* ierr) {
  const View<T> v{x, L};
  const i64 nc = d.nc, ns = d.ns;
  const double c1 = d.c(1), c4 = d.c(4), c10 = d.c(10), c11 = d.c(11), c12 = d.c(12), c13 = d.c(13),
               c14 = d.c(14), c15 = d.c(15), c16 = d.c(16), c37 = d.c(37);
  const T& h = r.rv[2];
  const T& vol = r.rv[1];
  i64 i = 0;

  // Carried effluent, steam in, low-end entrainment, entrained volume.
  f[i++] = v(kRXEfflVolFlowIn) - v(kRXEfflMoles) * c10 * v(kRXEfflMoles, kMvol);
  f[i++] = 0.001 * v(kVEfflPerMassCatIn) * c16 * v(kInletSolidMass) - v(kRXEfflVolFlowIn);
  {
    T s = 0.0;
    for (i64 k = 0; k < nc; ++k) s += v.y(kRXEfflMoles, k) * d.mw[k];
    f[i++] = v(kRXEfflAMW) - s;
  }
  {
    T s = 0.0;
    for (i64 j = 0; j < ns; ++j) s += v.y(kInletStmMoles, j) * d.smw[j];
    f[i++] = v(kInletStmMass) - s * v(kInletStmMoles) * c1;
  }
  f[i++] = v(kInletStmVol) - v(kInletStmMoles) * c10 * v(kInletStmMoles, kMvol);
  f[i++] = v(kInletStmDP) - v(kInletStmMoles, kPres) + v(kStmToSPMoles, kPres);
  f[i++] = v(kMassEntCokeLo) - v(kEntrHCAMW) * v(kMolesEntCokeLo) * c1;
  f[i++] = c10 * v(kMolesEntCokeLo) * v(kEntrHCMoles, kMvol) - v(kVolEntCokeLo);
  f[i++] = v(kVolEntCokeLo) - c16 * 0.001 * v(kInletSolidMass) * v(kVEfflPerMassCatLo);
  f[i++] = v(kVEfflPerMassCatLo) - v(kEntrCokeLoParam);
  f[i++] = v(kVolEntPerMassCat) - v(kFracCokePrecursors) * v(kStripTerm1, 1) *
                                      (v(kVEfflPerMassCatIn) - 0.01 * v(kStrippingEff) * v(kStripTerm1));
  f[i++] = v(kEntrHCMoles) * v(kEntrHCMoles, kMvol) - c37 * 0.001 * v(kInletSolidMass) * v(kVolEntPerMassCat);

  // Entrained hydrocarbons.
  f[i++] = v(kEntrHCMoles, kTemp) - v(kStmToSPMoles, kTemp);
  f[i++] = v(kEntrHCMoles, kPres) - v(kStmToSPMoles, kPres);
  if (!vapour(d, v, kEntrHCMoles, false, r, kResRoutine, ierr)) return i;
  f[i++] = v(kEntrHCMoles, kEnth) - h;
  f[i++] = v(kEntrHCMoles, kMvol) - vol;
  // Split of the carried vapour: non-precursors are not entrained.
  for (i64 k = 0; k < nc; ++k) {
    if (d.precursor(k))
      f[i++] = v.y(kEntrHCMoles, k) * v(kEntrHCMoles) + v.y(kStripdHCMoles, k) * v(kStripdHCMoles) -
               v.y(kRXEfflMoles, k) * v(kRXEfflMoles);
    else
      f[i++] = v.y(kEntrHCMoles, k);
  }
  f[i++] = v(kEntrHCMass) - v(kEntrHCMoles) * c1 * v(kEntrHCAMW);
  {
    T s = 0.0;
    for (i64 k = 0; k < nc; ++k) s += v.y(kEntrHCMoles, k) * d.mw[k];
    f[i++] = v(kEntrHCAMW) - s;
  }
  for (int e = 0; e < 5; ++e) {
    T s = 0.0;
    for (i64 k = 0; k < nc; ++k)
      if (d.precursor(k)) s += v.y(kEntrHCMoles, k) * d.atoms(k, e) * kAW[e];
    f[i++] = v(kEntrCokeC, e) * v(kEntrHCAMW) - s;
  }
  f[i++] = v(kAdjEntrCokeC) - v(kEntrCokeC) + v(kEntrCokeH2Bias);
  f[i++] = v(kAdjEntrCokeC, 1) - v(kEntrCokeC, 1) - v(kEntrCokeH2Bias);
  for (int e = 2; e < 5; ++e) f[i++] = v(kAdjEntrCokeC, e) - v(kEntrCokeC, e);
  f[i++] = v(kAdjEntrCokeMoles) * c1 * v(kAdjEntrCokeAMW) - v(kAdjEntrCokeMass);
  f[i++] = v(kAdjEntrCokeMass) - v(kEntrHCMass);
  f[i++] = v(kAdjEntrCokeC) * v(kAdjEntrCokeAMW) - 12.01115;

  // Stripped hydrocarbons.
  f[i++] = v(kEntrHCMoles) - v(kRXEfflMoles) + v(kStripdHCMoles);
  f[i++] = v(kStripdHCMoles, kTemp) - v(kStmToDBMoles, kTemp);
  f[i++] = v(kStripdHCMoles, kPres) - v(kStmToDBMoles, kPres);
  if (!vapour(d, v, kStripdHCMoles, false, r, kResRoutine, ierr)) return i;
  f[i++] = v(kStripdHCMoles, kEnth) - h;
  f[i++] = v(kStripdHCMoles, kMvol) - vol;
  // Non-precursors leave entirely with the stripped hydrocarbons.
  for (i64 k = 0; k < nc; ++k) {
    if (d.precursor(k))
      f[i++] = v.y(kStripdHCMoles, k) * v(kStripdHCMoles) -
               v(kEntStrpdSplitFrac) * v(kRXEfflMoles) * v.y(kRXEfflMoles, k);
    else
      f[i++] = v.y(kStripdHCMoles, k) * v(kStripdHCMoles) - v.y(kRXEfflMoles, k) * v(kRXEfflMoles);
  }
  {
    T s = 0.0;
    for (i64 k = 0; k < nc; ++k) s += v.y(kStripdHCMoles, k);
    f[i++] = s - 1.0;
  }
  f[i++] = v(kStripdHCMass) - v(kStripdHCMoles) * c1 * v(kStripdHCAMW);
  {
    T s = 0.0;
    for (i64 k = 0; k < nc; ++k) s += v.y(kStripdHCMoles, k) * d.mw[k];
    f[i++] = v(kStripdHCAMW) - s;
  }

  // Steam leaving upward with the stripped hydrocarbons.
  f[i++] = v(kStmToDBMoles) - v(kFracStmToDB) * v(kInletStmMoles);
  f[i++] = v(kStmToDBMoles, kTemp) - v(kInletSolidMass, kSolidTemp);
  f[i++] = v(kStmToDBMoles, kPres) - v(kInletSolidMass, kSolidPres);
  if (!vapour(d, v, kStmToDBMoles, true, r, kResRoutine, ierr)) return i;
  f[i++] = v(kStmToDBMoles, kEnth) - h;
  f[i++] = v(kStmToDBMoles, kMvol) - vol;
  for (i64 j = 0; j < ns; ++j) f[i++] = v.y(kStmToDBMoles, j) - v.y(kInletStmMoles, j);

  // Steam going down with the catalyst, and the energy balance.
  f[i++] = v(kStmToDBMoles) - v(kInletStmMoles) + v(kStmToSPMoles);
  f[i++] = c12 * (v(kSpentSolidMass) * v(kSpentSolidMass, kSolidEnth) -
                  (v(kAdjEntrCokeMass) * v(kDHEntCokeAds) + v(kInletSolidMass) * v(kInletSolidMass, kSolidEnth))) +
           c11 * (v(kStmToDBMoles) * v(kStmToDBMoles, kEnth) + v(kEntrHCMoles) * v(kEntrHCMoles, kEnth) +
                  v(kStripdHCMoles) * v(kStripdHCMoles, kEnth) + v(kStmToSPMoles) * v(kStmToSPMoles, kEnth) -
                  (v(kRXEfflMoles) * v(kRXEfflMoles, kEnth) + v(kInletStmMoles) * v(kInletStmMoles, kEnth))) +
           v(kHeatLoss);
  f[i++] = v(kStmToSPMoles, kPres) - v(kStripCatDP) - v(kInletSolidMass, kSolidPres);
  if (!vapour(d, v, kStmToSPMoles, true, r, kResRoutine, ierr)) return i;
  f[i++] = v(kStmToSPMoles, kEnth) - h;
  f[i++] = v(kStmToSPMoles, kMvol) - vol;
  for (i64 j = 0; j < ns; ++j) f[i++] = v.y(kStmToSPMoles, j) - v.y(kInletStmMoles, j);

  // Stripped catalyst.
  f[i++] = (v(kSpentSolidMass) - v(kInletSolidMass) - v(kAdjEntrCokeMass)) * 1e-6;
  f[i++] = v(kSpentSolidMass, kSolidTemp) - v(kStmToSPMoles, kTemp);
  f[i++] = v(kSpentSolidMass, kSolidPres) - v(kStmToSPMoles, kPres);
  spent_coke(d, v, r, ierr);
  f[i++] = v(kSpentSolidMass, kSolidEnth) - r.coke[0];
  f[i++] = v(kSpentSolidMass, kSolidDens) - r.coke[1];
  // The property copies: heat capacities, densities, diameter.
  for (Catalyst c : {kCatCp, kCokeCp, kCatDens, kCokeDens, kCatDiam})
    f[i++] = v(kSpentSolidMass, c) - v(kInletSolidMass, c);
  f[i++] = (v(kSpentSolidMass, kCokeOnCat) * v(kSpentSolidMass) - v(kMassCokeIn, 1)) * 0.001;
  for (int e = 0; e < 5; ++e)
    f[i++] = v(kSpentSolidMass, kCokeOnCat + 1 + e) * v(kMassCokeIn, 1) -
             (v(kAdjEntrCokeC, e) * v(kAdjEntrCokeMass) + v(kInletSolidMass, kCokeOnCat + 1 + e) * v(kMassCokeIn));
  f[i++] = v(kSpentSolidMass, kCatNiEq) - v(kInletSolidMass, kCatNiEq);

  // Coke ratios and balances (moles in the molar-flow unit through C1).
  f[i++] = v(kHToCCokeFinal) * v(kSpentSolidMass, kCokeOnCat + 1) / 12.01115 -
           v(kSpentSolidMass, kCokeOnCat + 2) / 1.00797;
  f[i++] = 0.01 * v(kMassCokeIn, 1) * v(kWtPctCokeEntr) - v(kAdjEntrCokeMass);
  f[i++] = v(kWtPctCokeKin) - 100.0 + v(kWtPctCokeEntr);
  f[i++] = 12.01115 * c1 * v(kMolesCokeIn) - v(kInletSolidMass, kCokeOnCat + 1) * v(kMassCokeIn);
  f[i++] = v(kMolesCokeIn, 1) - v(kAdjEntrCokeMoles) - v(kMolesCokeIn);
  f[i++] = v(kMassCokeIn) - v(kInletSolidMass, kCokeOnCat) * v(kInletSolidMass);
  f[i++] = v(kMassCokeIn, 1) - v(kAdjEntrCokeMass) - v(kMassCokeIn);

  // Well geometry, densities, pressure drop.
  f[i++] = v(kStripWellXsectArea) -
           0.7853975 * c14 * (v(kStripWellDiam) * v(kStripWellDiam) - v(kStripWellAnnulDiam) * v(kStripWellAnnulDiam));
  f[i++] = v(kStripWellVolume) - c15 * v(kStripWellXsectArea) * v(kStripWellHeight);
  f[i++] = v(kStripCatInventory) - v(kStripWellVolume) * (1.0 - v(kAvgVoidFrac));
  f[i++] = (v(kStmToSPMoles) * v(kStmToSPMoles, kMvol) + v(kStmToDBMoles) * v(kStmToDBMoles, kMvol)) * c4 *
               v(kGasDensity) -
           v(kInletStmMass);
  f[i++] = v(kBulkDensity) - v(kInletSolidMass, kSolidDens) * (1.0 - v(kAvgVoidFrac)) -
           v(kAvgVoidFrac) * v(kGasDensity);
  f[i++] = v(kBulkDensity) - v(kBulkDensityDB) + v(kBulkDensParam);
  f[i++] = 0.001 * v(kInletSolidMass) * v(kStmToCatRatio) - v(kInletStmMass);
  f[i++] = v(kStripCatDP) - g * v(kDPParam) * c13 * v(kStripWellHeight) * v(kBulkDensity);
  {
    T s = 0.0;
    for (i64 k = 0; k < nc; ++k)
      if (d.precursor(k)) s += v.y(kRXEfflMoles, k);
    f[i++] = v(kFracCokePrecursors) - s;
  }

  // Stripping efficiency: tanh t from four guarded exponentials.
  {
    const T t = (v(kStmToCatRatio) - v(kStripEffParam1, 1)) * v(kStripEffParam1, 2);
    const T ep = dexp(t);
    const T em = dexp(-t);
    const T ep2 = dexp(t);
    const T em2 = dexp(-t);
    const T th = (ep - em) / (ep2 + em2);
    f[i++] = 0.01 * v(kStrippingEff) - 0.5 * v(kStripEffParam1) * (1.0 + th);
  }
  f[i++] = v(kStripTerm1) - v(kVEfflPerMassCatIn) + v(kVEfflPerMassCatLo);
  f[i++] = v(kStripWallArea) - 3.14159 * v(kStripWellHeight) * v(kStripWellDiam) * c14;
  f[i++] = v(kHeatLoss) - v(kStripWallArea) * v(kHeatLossWallParam) -
           1e-6 * v(kInletSolidMass) * v(kHeatLossWallParam, 1);
  return i;
}

// The structural twin: the same rows, each the plain sum of every operand
// its residual combines (variables, property results, unit factors,
// constants; a square's base twice). Its derivative is non-zero exactly
// where a row depends on a variable. Returns the rows written.
template <class T>
i64 twin(const Layout& L, const Data& d, const T* x, T* f, const Results<T>& r, const T& g, i64* ierr) {
  const View<T> v{x, L};
  const i64 nc = d.nc, ns = d.ns;
  const double c1 = d.c(1), c4 = d.c(4), c10 = d.c(10), c11 = d.c(11), c12 = d.c(12), c13 = d.c(13),
               c14 = d.c(14), c15 = d.c(15), c16 = d.c(16), c37 = d.c(37);
  const T& h = r.rv[2];
  const T& vol = r.rv[1];
  i64 i = 0;

  f[i++] = v(kRXEfflVolFlowIn) + c10 + v(kRXEfflMoles) + v(kRXEfflMoles, kMvol);
  f[i++] = 0.001 + v(kVEfflPerMassCatIn) + c16 + v(kInletSolidMass) + v(kRXEfflVolFlowIn);
  {
    T s = v(kRXEfflAMW);
    for (i64 k = 0; k < nc; ++k) s += v.y(kRXEfflMoles, k) + d.mw[k];
    f[i++] = s;
  }
  {
    T s = v(kInletStmMass);
    for (i64 j = 0; j < ns; ++j) s += v.y(kInletStmMoles, j) + d.smw[j];
    f[i++] = s + v(kInletStmMoles) + c1;
  }
  f[i++] = v(kInletStmVol) + v(kInletStmMoles) + c10 + v(kInletStmMoles, kMvol);
  f[i++] = v(kInletStmDP) + v(kInletStmMoles, kPres) + v(kStmToSPMoles, kPres);
  f[i++] = v(kMassEntCokeLo) + v(kEntrHCAMW) + v(kMolesEntCokeLo) + c1;
  f[i++] = c10 + v(kMolesEntCokeLo) + v(kEntrHCMoles, kMvol) + v(kVolEntCokeLo);
  f[i++] = v(kVolEntCokeLo) + c16 + 0.001 + v(kInletSolidMass) + v(kVEfflPerMassCatLo);
  f[i++] = v(kVEfflPerMassCatLo) + v(kEntrCokeLoParam);
  f[i++] = v(kVolEntPerMassCat) + v(kFracCokePrecursors) + v(kStripTerm1, 1) + v(kVEfflPerMassCatIn) + 0.01 +
           v(kStrippingEff) + v(kStripTerm1);
  f[i++] = v(kEntrHCMoles) + v(kEntrHCMoles, kMvol) + c37 + 0.001 + v(kInletSolidMass) + v(kVolEntPerMassCat);

  f[i++] = v(kEntrHCMoles, kTemp) + v(kStmToSPMoles, kTemp);
  f[i++] = v(kEntrHCMoles, kPres) + v(kStmToSPMoles, kPres);
  if (!vapour(d, v, kEntrHCMoles, false, r, kResRoutine, ierr)) return i;
  f[i++] = v(kEntrHCMoles, kEnth) + h;
  f[i++] = v(kEntrHCMoles, kMvol) + vol;
  for (i64 k = 0; k < nc; ++k) {
    if (d.precursor(k))
      f[i++] = v.y(kEntrHCMoles, k) + v(kRXEfflMoles) + v(kEntrHCMoles) + v(kStripdHCMoles) +
               v.y(kStripdHCMoles, k) + v.y(kRXEfflMoles, k);
    else
      f[i++] = v.y(kEntrHCMoles, k);
  }
  f[i++] = v(kEntrHCMass) + v(kEntrHCMoles) + c1 + v(kEntrHCAMW);
  {
    T s = v(kEntrHCAMW);
    for (i64 k = 0; k < nc; ++k) s += v.y(kEntrHCMoles, k) + d.mw[k];
    f[i++] = s;
  }
  for (int e = 0; e < 5; ++e) {
    T s = v(kEntrCokeC, e) + v(kEntrHCAMW);
    for (i64 k = 0; k < nc; ++k)
      if (d.precursor(k)) s += v.y(kEntrHCMoles, k) + d.atoms(k, e) + kAW[e];
    f[i++] = s;
  }
  f[i++] = v(kAdjEntrCokeC) + v(kEntrCokeC) + v(kEntrCokeH2Bias);
  f[i++] = v(kAdjEntrCokeC, 1) + v(kEntrCokeC, 1) + v(kEntrCokeH2Bias);
  for (int e = 2; e < 5; ++e) f[i++] = v(kAdjEntrCokeC, e) + v(kEntrCokeC, e);
  f[i++] = v(kAdjEntrCokeMoles) + c1 + v(kAdjEntrCokeAMW) + v(kAdjEntrCokeMass);
  f[i++] = v(kAdjEntrCokeMass) + v(kEntrHCMass);
  f[i++] = v(kAdjEntrCokeC) + v(kAdjEntrCokeAMW) + 12.01115;

  f[i++] = v(kEntrHCMoles) + v(kRXEfflMoles) + v(kStripdHCMoles);
  f[i++] = v(kStripdHCMoles, kTemp) + v(kStmToDBMoles, kTemp);
  f[i++] = v(kStripdHCMoles, kPres) + v(kStmToDBMoles, kPres);
  if (!vapour(d, v, kStripdHCMoles, false, r, kResRoutine, ierr)) return i;
  f[i++] = v(kStripdHCMoles, kEnth) + h;
  f[i++] = v(kStripdHCMoles, kMvol) + vol;
  for (i64 k = 0; k < nc; ++k) {
    const T rest = v(kStripdHCMoles) + v(kRXEfflMoles) + v.y(kStripdHCMoles, k) + v.y(kRXEfflMoles, k);
    if (d.precursor(k))
      f[i++] = v(kEntStrpdSplitFrac) + rest;
    else
      f[i++] = rest;
  }
  {
    T s = 1.0;
    for (i64 k = 0; k < nc; ++k) s += v.y(kStripdHCMoles, k);
    f[i++] = s;
  }
  f[i++] = v(kStripdHCMass) + v(kStripdHCMoles) + c1 + v(kStripdHCAMW);
  {
    T s = v(kStripdHCAMW);
    for (i64 k = 0; k < nc; ++k) s += v.y(kStripdHCMoles, k) + d.mw[k];
    f[i++] = s;
  }

  f[i++] = v(kStmToDBMoles) + v(kFracStmToDB) + v(kInletStmMoles);
  f[i++] = v(kStmToDBMoles, kTemp) + v(kInletSolidMass, kSolidTemp);
  f[i++] = v(kStmToDBMoles, kPres) + v(kInletSolidMass, kSolidPres);
  if (!vapour(d, v, kStmToDBMoles, true, r, kResRoutine, ierr)) return i;
  f[i++] = v(kStmToDBMoles, kEnth) + h;
  f[i++] = v(kStmToDBMoles, kMvol) + vol;
  for (i64 j = 0; j < ns; ++j) f[i++] = v.y(kStmToDBMoles, j) + v.y(kInletStmMoles, j);

  f[i++] = v(kStmToDBMoles) + v(kInletStmMoles) + v(kStmToSPMoles);
  // The heat balance: the two heat-flow factors are each added twice.
  f[i++] = v(kHeatLoss) + v(kAdjEntrCokeMass) + v(kDHEntCokeAds) + v(kStmToDBMoles) + v(kStmToDBMoles, kEnth) +
           v(kEntrHCMoles) + v(kEntrHCMoles, kEnth) + v(kStripdHCMoles) + v(kStripdHCMoles, kEnth) + 2.0 * c11 +
           2.0 * c12 + v(kRXEfflMoles) + v(kRXEfflMoles, kEnth) + v(kInletSolidMass) +
           v(kInletSolidMass, kSolidEnth) + v(kInletStmMoles) + v(kInletStmMoles, kEnth) + v(kStmToSPMoles) +
           v(kStmToSPMoles, kEnth) + v(kSpentSolidMass) + v(kSpentSolidMass, kSolidEnth);
  f[i++] = v(kStmToSPMoles, kPres) + v(kStripCatDP) + v(kInletSolidMass, kSolidPres);
  if (!vapour(d, v, kStmToSPMoles, true, r, kResRoutine, ierr)) return i;
  f[i++] = v(kStmToSPMoles, kEnth) + h;
  f[i++] = v(kStmToSPMoles, kMvol) + vol;
  for (i64 j = 0; j < ns; ++j) f[i++] = v.y(kStmToSPMoles, j) + v.y(kInletStmMoles, j);

  f[i++] = v(kSpentSolidMass) + v(kInletSolidMass) + v(kAdjEntrCokeMass) + 1e-6;
  f[i++] = v(kSpentSolidMass, kSolidTemp) + v(kStmToSPMoles, kTemp);
  f[i++] = v(kSpentSolidMass, kSolidPres) + v(kStmToSPMoles, kPres);
  spent_coke(d, v, r, ierr);
  f[i++] = v(kSpentSolidMass, kSolidEnth) + r.coke[0];
  f[i++] = v(kSpentSolidMass, kSolidDens) + r.coke[1];
  for (Catalyst c : {kCatCp, kCokeCp, kCatDens, kCokeDens, kCatDiam})
    f[i++] = v(kSpentSolidMass, c) + v(kInletSolidMass, c);
  f[i++] = v(kSpentSolidMass, kCokeOnCat) + v(kSpentSolidMass) + v(kMassCokeIn, 1) + 0.001;
  for (int e = 0; e < 5; ++e)
    f[i++] = v(kSpentSolidMass, kCokeOnCat + 1 + e) + v(kMassCokeIn, 1) + v(kAdjEntrCokeC, e) +
             v(kAdjEntrCokeMass) + v(kInletSolidMass, kCokeOnCat + 1 + e) + v(kMassCokeIn);
  f[i++] = v(kSpentSolidMass, kCatNiEq) + v(kInletSolidMass, kCatNiEq);

  f[i++] = v(kHToCCokeFinal) + v(kSpentSolidMass, kCokeOnCat + 1) + 12.01115 + v(kSpentSolidMass, kCokeOnCat + 2) +
           1.00797;
  f[i++] = 0.01 + v(kMassCokeIn, 1) + v(kWtPctCokeEntr) + v(kAdjEntrCokeMass);
  f[i++] = v(kWtPctCokeKin) + 100.0 + v(kWtPctCokeEntr);
  f[i++] = 12.01115 + c1 + v(kMolesCokeIn) + v(kInletSolidMass, kCokeOnCat + 1) + v(kMassCokeIn);
  f[i++] = v(kMolesCokeIn, 1) + v(kAdjEntrCokeMoles) + v(kMolesCokeIn);
  f[i++] = v(kMassCokeIn) + v(kInletSolidMass, kCokeOnCat) + v(kInletSolidMass);
  f[i++] = v(kMassCokeIn, 1) + v(kAdjEntrCokeMass) + v(kMassCokeIn);

  // The annulus: the residual's 0.7853975 is 3.14159 x 0.25; here 3.14159 + 0.25.
  f[i++] = 3.39159 + c14 + v(kStripWellXsectArea) + 2.0 * v(kStripWellDiam) + 2.0 * v(kStripWellAnnulDiam);
  f[i++] = v(kStripWellVolume) + c15 + v(kStripWellXsectArea) + v(kStripWellHeight);
  f[i++] = v(kStripCatInventory) + v(kStripWellVolume) + 1.0 + v(kAvgVoidFrac);
  f[i++] = v(kStmToSPMoles) + v(kStmToSPMoles, kMvol) + v(kStmToDBMoles) + v(kStmToDBMoles, kMvol) + c4 +
           v(kGasDensity) + v(kInletStmMass);
  f[i++] = v(kBulkDensity) + v(kInletSolidMass, kSolidDens) + 1.0 + 2.0 * v(kAvgVoidFrac) + v(kGasDensity);
  f[i++] = v(kBulkDensity) + v(kBulkDensityDB) + v(kBulkDensParam);
  f[i++] = 0.001 + v(kInletSolidMass) + v(kStmToCatRatio) + v(kInletStmMass);
  f[i++] = v(kStripCatDP) + g + v(kDPParam) + c13 + v(kStripWellHeight) + v(kBulkDensity);
  {
    T s = v(kFracCokePrecursors);
    for (i64 k = 0; k < nc; ++k)
      if (d.precursor(k)) s += v.y(kRXEfflMoles, k);
    f[i++] = s;
  }
  // Stripping efficiency: Strip_Eff_Param1 enters through s only.
  {
    const T s = v(kStmToCatRatio) + v(kStripEffParam1) + v(kStripEffParam1, 1) + v(kStripEffParam1, 2);
    const T e1 = dexp(s);
    const T e2 = dexp(-s);
    const T e3 = dexp(s);
    const T e4 = dexp(-s);
    f[i++] = 0.01 + v(kStrippingEff) + 1.5 + e1 + e2 + e3 + e4;
  }
  f[i++] = v(kStripTerm1) + v(kVEfflPerMassCatIn) + v(kVEfflPerMassCatLo);
  f[i++] = v(kStripWallArea) + 3.14159 + v(kStripWellHeight) + v(kStripWellDiam) + c14;
  f[i++] = v(kHeatLoss) + v(kStripWallArea) + v(kHeatLossWallParam) + 1e-6 + v(kInletSolidMass) +
           v(kHeatLossWallParam, 1);
  return i;
}

// ---- the declared pattern ------------------------------------------------------

// Rows and entries in declaration order, independent of the precursor
// flags: SINK.row() opens each equation (the first opens row 1), then
// SINK.nz(column, flag1, flag2) for each entry (block-local columns).
template <class Sink>
void pattern(const Layout& L, Sink& s) {
  const i64 nc = L.nc, ns = L.ns;
  auto at = [&L](Pos q, i64 k = 0) { return L.at(q, k); };
  auto frac = [&L](Pos q, i64 k) { return L.at(q, kFrac + k); };
  auto row = [&s](std::initializer_list<i64> cols) {
    s.row();
    for (i64 c : cols) s.nz(c, false, false);
  };
  auto tt = [&s](std::initializer_list<i64> cols) {  // a row of unit coefficients
    s.row();
    for (i64 c : cols) s.nz(c, true, true);
  };
  auto ft = [&s](i64 c) { s.nz(c, false, true); };    // an entry of constant coefficient
  auto nz = [&s](i64 c) { s.nz(c, false, false); };
  auto fractions = [&](Pos q, i64 n) {
    for (i64 k = 0; k < n; ++k) nz(frac(q, k));
  };
  // A stream property row: the property [FT] or not, T, P, the fractions.
  auto property = [&](Pos q, Vapour what, bool flag, i64 n) {
    s.row();
    if (flag)
      ft(at(q, what));
    else
      nz(at(q, what));
    nz(at(q, kTemp));
    nz(at(q, kPres));
    fractions(q, n);
  };

  row({at(kRXEfflVolFlowIn), at(kRXEfflMoles), at(kRXEfflMoles, kMvol)});
  row({at(kVEfflPerMassCatIn), at(kInletSolidMass), at(kRXEfflVolFlowIn)});
  row({at(kRXEfflAMW)});
  fractions(kRXEfflMoles, nc);
  row({at(kInletStmMass), at(kInletStmMoles)});
  fractions(kInletStmMoles, ns);
  row({at(kInletStmVol), at(kInletStmMoles), at(kInletStmMoles, kMvol)});
  row({at(kInletStmDP), at(kInletStmMoles, kPres), at(kStmToSPMoles, kPres)});
  row({at(kMassEntCokeLo), at(kMolesEntCokeLo), at(kEntrHCAMW)});
  row({at(kMolesEntCokeLo), at(kEntrHCMoles, kMvol), at(kVolEntCokeLo)});
  row({at(kVolEntCokeLo), at(kVEfflPerMassCatLo), at(kInletSolidMass)});
  row({at(kVEfflPerMassCatLo), at(kEntrCokeLoParam)});
  row({at(kFracCokePrecursors), at(kVolEntPerMassCat), at(kStripTerm1), at(kStripTerm1, 1), at(kVEfflPerMassCatIn),
       at(kStrippingEff)});
  row({at(kEntrHCMoles), at(kEntrHCMoles, kMvol), at(kVolEntPerMassCat), at(kInletSolidMass)});
  tt({at(kEntrHCMoles, kTemp), at(kStmToSPMoles, kTemp)});
  tt({at(kEntrHCMoles, kPres), at(kStmToSPMoles, kPres)});
  property(kEntrHCMoles, kEnth, true, nc);
  property(kEntrHCMoles, kMvol, true, nc);
  for (i64 k = 0; k < nc; ++k)
    row({at(kEntrHCMoles), frac(kEntrHCMoles, k), at(kStripdHCMoles), frac(kStripdHCMoles, k), at(kRXEfflMoles),
         frac(kRXEfflMoles, k)});
  s.row();
  ft(at(kEntrHCMass));
  nz(at(kEntrHCMoles));
  nz(at(kEntrHCAMW));
  row({at(kEntrHCAMW)});
  fractions(kEntrHCMoles, nc);
  for (int e = 0; e < 5; ++e) {
    row({at(kEntrCokeC, e), at(kEntrHCAMW)});
    fractions(kEntrHCMoles, nc);
  }
  tt({at(kAdjEntrCokeC), at(kEntrCokeC), at(kEntrCokeH2Bias)});
  tt({at(kAdjEntrCokeC, 1), at(kEntrCokeC, 1), at(kEntrCokeH2Bias)});
  for (int e = 2; e < 5; ++e) tt({at(kAdjEntrCokeC, e), at(kEntrCokeC, e)});
  row({at(kAdjEntrCokeMoles), at(kAdjEntrCokeAMW)});
  ft(at(kAdjEntrCokeMass));
  tt({at(kAdjEntrCokeMass), at(kEntrHCMass)});
  row({at(kAdjEntrCokeAMW), at(kAdjEntrCokeC)});
  s.row();
  ft(at(kStripdHCMoles));
  nz(at(kRXEfflMoles));
  nz(at(kEntrHCMoles));
  tt({at(kStripdHCMoles, kTemp), at(kStmToDBMoles, kTemp)});
  tt({at(kStripdHCMoles, kPres), at(kStmToDBMoles, kPres)});
  property(kStripdHCMoles, kEnth, true, nc);
  property(kStripdHCMoles, kMvol, true, nc);
  for (i64 k = 0; k < nc; ++k)
    row({at(kStripdHCMoles), frac(kStripdHCMoles, k), at(kRXEfflMoles), frac(kRXEfflMoles, k),
         at(kEntStrpdSplitFrac)});
  s.row();
  for (i64 k = 0; k < nc; ++k) s.nz(frac(kStripdHCMoles, k), true, true);
  s.row();
  ft(at(kStripdHCMass));
  nz(at(kStripdHCMoles));
  nz(at(kStripdHCAMW));
  s.row();
  ft(at(kStripdHCAMW));
  fractions(kStripdHCMoles, nc);
  row({at(kStmToDBMoles), at(kFracStmToDB), at(kInletStmMoles)});
  row({at(kStmToDBMoles, kTemp), at(kInletSolidMass, kSolidTemp)});
  row({at(kStmToDBMoles, kPres), at(kInletSolidMass, kSolidPres)});
  property(kStmToDBMoles, kEnth, true, ns);
  property(kStmToDBMoles, kMvol, false, ns);
  for (i64 j = 0; j < ns; ++j) row({frac(kStmToDBMoles, j), frac(kInletStmMoles, j)});
  row({at(kStmToSPMoles), at(kInletStmMoles), at(kStmToDBMoles)});
  row({at(kStmToDBMoles), at(kStmToDBMoles, kEnth), at(kStmToSPMoles), at(kStmToSPMoles, kEnth), at(kEntrHCMoles),
       at(kEntrHCMoles, kEnth), at(kStripdHCMoles), at(kStripdHCMoles, kEnth), at(kSpentSolidMass),
       at(kSpentSolidMass, kSolidEnth), at(kHeatLoss), at(kInletStmMoles), at(kInletStmMoles, kEnth),
       at(kRXEfflMoles), at(kRXEfflMoles, kEnth), at(kInletSolidMass), at(kInletSolidMass, kSolidEnth),
       at(kAdjEntrCokeMass), at(kDHEntCokeAds)});
  row({at(kStmToSPMoles, kPres), at(kInletSolidMass, kSolidPres), at(kStripCatDP)});
  property(kStmToSPMoles, kEnth, false, ns);
  property(kStmToSPMoles, kMvol, false, ns);
  for (i64 j = 0; j < ns; ++j) row({frac(kStmToSPMoles, j), frac(kInletStmMoles, j)});

  // Stripped catalyst.
  row({at(kSpentSolidMass), at(kInletSolidMass), at(kAdjEntrCokeMass)});
  row({at(kSpentSolidMass, kSolidTemp), at(kStmToSPMoles, kTemp)});
  row({at(kSpentSolidMass, kSolidPres), at(kStmToSPMoles, kPres)});
  auto coke_inputs = [&](Catalyst last) {
    s.row();
    for (int k = 0; k < 6; ++k) nz(at(kSpentSolidMass, kCokeOnCat + k));
    for (Catalyst c : {kSolidTemp, kSolidPres, kCatDens, kCokeDens, kCatCp, kCokeCp}) nz(at(kSpentSolidMass, c));
    nz(at(kSpentSolidMass, last));
  };
  coke_inputs(kSolidEnth);
  coke_inputs(kSolidDens);
  for (Catalyst c : {kCatCp, kCokeCp, kCatDens, kCokeDens, kCatDiam}) tt({at(kSpentSolidMass, c), at(kInletSolidMass, c)});
  row({at(kSpentSolidMass, kCokeOnCat), at(kSpentSolidMass)});
  ft(at(kMassCokeIn, 1));
  for (int e = 0; e < 5; ++e)
    row({at(kSpentSolidMass, kCokeOnCat + 1 + e), at(kMassCokeIn, 1), at(kMassCokeIn),
         at(kInletSolidMass, kCokeOnCat + 1 + e), at(kAdjEntrCokeMass), at(kAdjEntrCokeC, e)});
  tt({at(kSpentSolidMass, kCatNiEq), at(kInletSolidMass, kCatNiEq)});
  row({at(kHToCCokeFinal), at(kSpentSolidMass, kCokeOnCat + 1), at(kSpentSolidMass, kCokeOnCat + 2)});
  row({at(kWtPctCokeEntr), at(kMassCokeIn, 1), at(kAdjEntrCokeMass)});
  row({at(kWtPctCokeKin), at(kWtPctCokeEntr)});
  row({at(kMolesCokeIn), at(kInletSolidMass, kCokeOnCat + 1), at(kMassCokeIn)});
  row({at(kMolesCokeIn, 1), at(kMolesCokeIn), at(kAdjEntrCokeMoles)});
  row({at(kMassCokeIn), at(kInletSolidMass), at(kInletSolidMass, kCokeOnCat)});
  row({at(kMassCokeIn, 1), at(kMassCokeIn), at(kAdjEntrCokeMass)});
  row({at(kStripWellXsectArea), at(kStripWellDiam), at(kStripWellAnnulDiam)});
  row({at(kStripWellVolume), at(kStripWellXsectArea), at(kStripWellHeight)});
  row({at(kStripCatInventory), at(kStripWellVolume), at(kAvgVoidFrac)});
  row({at(kGasDensity), at(kStmToDBMoles), at(kStmToDBMoles, kMvol), at(kStmToSPMoles), at(kStmToSPMoles, kMvol),
       at(kInletStmMass)});
  row({at(kBulkDensity), at(kGasDensity), at(kInletSolidMass, kSolidDens), at(kAvgVoidFrac)});
  row({at(kBulkDensity), at(kBulkDensityDB), at(kBulkDensParam)});
  row({at(kStmToCatRatio), at(kInletSolidMass), at(kInletStmMass)});
  row({at(kStripCatDP), at(kDPParam), at(kBulkDensity), at(kStripWellHeight)});
  tt({at(kFracCokePrecursors)});
  for (i64 k = 0; k < nc; ++k) s.nz(frac(kRXEfflMoles, k), true, true);
  row({at(kStripEffParam1), at(kStripEffParam1, 1), at(kStripEffParam1, 2), at(kStmToCatRatio), at(kStrippingEff)});
  row({at(kStripTerm1), at(kVEfflPerMassCatIn), at(kVEfflPerMassCatLo)});
  row({at(kStripWallArea), at(kStripWellHeight), at(kStripWellDiam)});
  row({at(kInletSolidMass), at(kHeatLoss), at(kHeatLossWallParam), at(kHeatLossWallParam, 1), at(kStripWallArea)});
}

}  // namespace fcc::rxsz
