// The reactor yield report (family RRYL): the calling forms of its routines,
// the effluent component slate and its name suffixes, the component sets the
// equations sum over (one table of members: slate positions and the tags of
// the four fuel-oil-equivalent entries, the light- and heavy-lump groups and
// the coke), and the layout of the variable vector: the 182 positions that
// the offsets routine returns, kept as one struct so that no routine counts
// positions of its own.
//
// Texts: model name 32, model directory 48, title 80, zone names 32 each.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "host/eqs_host.h"
#include "reactor/yield/rryl_args.h"

extern "C" {

// Entry routine, full model protocol.
void EQS_RRYL(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
              eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
              eqs_int* ideriv, eqs_int* info);

// Configuration reader (18 arguments; IERR counts the errors, 0 on success).
void EQS_RRYLCFG(const char* mdir, const char* name, char* title, eqs_int* iopt, double* conv, eqs_int* unitc,
                 eqs_int* nz, char* zones, eqs_int* comp, double* mw, eqs_int* gopt, eqs_int* topt, eqs_int* nvar,
                 eqs_int* neqn, eqs_int* nnz, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr,
                 eqs_len mdir_len, eqs_len name_len, eqs_len title_len, eqs_len zones_len);

// Counts: NVAR = 875 + 44 nz + s, NEQN = 690 + 10 nz, NNZ = 2694 + 56 nz + 2 s.
void EQS_RRYLNMNZ(const eqs_int* iopt, const eqs_int* nz, const eqs_int* gopt, eqs_int* nvar, eqs_int* neqn,
                  eqs_int* nnz);

// Layout (184 arguments): IOPT and NZ in, P3 .. P184 out (the 182
// positions, 1 for an absent item).
void EQS_RRYLIDX(const eqs_int* iopt, const eqs_int* nz, RRYL_POSITION_OUTPUTS);

// Residuals (20 arguments), or the structural twin when the host flag "SPAR" is 1.
void EQS_RRYLRES(const char* name, const double* x, double* f, const eqs_int* iopt, const double* conv,
                 const eqs_int* unitc, const eqs_int* nz, const eqs_int* comp, const double* mw, const eqs_int* topt,
                 const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4, double* r5, double* r6,
                 const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len name_len);

// The structural twin, with the residual routine's arguments.
void EQS_RRYLNS(const char* name, const double* x, double* f, const eqs_int* iopt, const double* conv,
                const eqs_int* unitc, const eqs_int* nz, const eqs_int* comp, const double* mw, const eqs_int* topt,
                const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4, double* r5, double* r6,
                const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len name_len);

// Initial values (27 arguments): X (NVAR) from the stream buffer V, the
// parameter defaults and the equations solved in order. Arguments 18 to 24
// are the builder's and are not read.
void EQS_RRYLINI(const eqs_int* nvar, double* x, const double* v, const eqs_int* iopt, const double* conv,
                 const eqs_int* unitc, const eqs_int* topt, const eqs_int* gopt, const eqs_int* nz,
                 const eqs_int* comp, const double* mw, double* rl, double* rv, double* r3, double* r4, double* r5,
                 double* r6, const eqs_int* a18, const eqs_int* a19, const eqs_int* a20, double* a21, char* a22,
                 eqs_int* a23, const eqs_int* a24, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr,
                 eqs_len a22_len);

// The declared non-zero pattern through EQS_NEXT_NZ (189 arguments: name,
// equation count, NNZ out, rows, columns, IOPT, NZ, then the 182 positions).
void EQS_RRYLAS(const char* name, const eqs_int* neqn, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                const eqs_int* iopt, const eqs_int* nz, RRYL_POSITION_INPUTS, eqs_len name_len);

// Forward derivative of the residuals (35 arguments): X, F and the first five
// property arrays active; with "SPAR" = 1 the call goes on to G_EQS_RRYLNS.
void G_EQS_RRYLRES(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                   double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* iopt, const double* conv,
                   const eqs_int* unitc, const eqs_int* nz, const eqs_int* comp, const double* mw,
                   const eqs_int* topt, const eqs_int* gopt, double* rl, double* g_rl, const eqs_int* ldg_rl,
                   double* rv, double* g_rv, const eqs_int* ldg_rv, double* r3, double* g_r3, const eqs_int* ldg_r3,
                   double* r4, double* g_r4, const eqs_int* ldg_r4, double* r5, double* g_r5, const eqs_int* ldg_r5,
                   double* r6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len name_len);

// Forward derivative of the structural twin, in the same calling form.
void G_EQS_RRYLNS(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                  double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* iopt, const double* conv,
                  const eqs_int* unitc, const eqs_int* nz, const eqs_int* comp, const double* mw,
                  const eqs_int* topt, const eqs_int* gopt, double* rl, double* g_rl, const eqs_int* ldg_rl,
                  double* rv, double* g_rv, const eqs_int* ldg_rv, double* r3, double* g_r3, const eqs_int* ldg_r3,
                  double* r4, double* g_r4, const eqs_int* ldg_r4, double* r5, double* g_r5, const eqs_int* ldg_r5,
                  double* r6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len name_len);

// Jacobian values (mode 7), 31 arguments: arguments 15 to 31 are the
// residual routine's 4 to 20; C20 is the constant 20 (not read).
void EQS_RRYLJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f, double* a,
                 const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir, const eqs_int* idir,
                 const eqs_int* voff, double* work, const eqs_int* lwork, const eqs_int* c20, const eqs_int* iopt,
                 const double* conv, const eqs_int* unitc, const eqs_int* nz, const eqs_int* comp, const double* mw,
                 const eqs_int* topt, const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4,
                 double* r5, double* r6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr,
                 eqs_len name_len);

// Descriptor builder (48 arguments): names, labels, bounds, flags, stream
// numbers and equation names, the pattern, the count checks and the model
// definition to the host. The character arrays have the fixed widths 30
// (labels), 65 (names), 40 (equation names) and 1 (flags); OWN is the
// builder's word handed on to the model-file routine.
void EQS_RRYLBLD(const char* dir, const char* name, const char* tbox, const eqs_int* iopt, const eqs_int* unitc,
                 eqs_int* gopt, const eqs_int* topt, const eqs_int* nz, const char* zones, const eqs_int* nvar,
                 const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz, double* x,
                 double* lo, double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ia1, eqs_int* ia2,
                 eqs_int* ia3, eqs_int* ia4, eqs_int* ia5, eqs_int* icount, eqs_int* cols, eqs_int* rows,
                 char* labels, char* vnames, char* enames, char* f1, char* f2, char* f3, char* f4, char* f5,
                 char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n, double* tr, eqs_int* tc_n,
                 char* tc, eqs_int* own, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len dir_len,
                 eqs_len name_len,
                 eqs_len tbox_len, eqs_len zones_len, eqs_len labels_len, eqs_len vnames_len, eqs_len enames_len,
                 eqs_len f1_len, eqs_len f2_len, eqs_len f3_len, eqs_len f4_len, eqs_len f5_len, eqs_len fs_len,
                 eqs_len f7_len, eqs_len tc_len);

// Console builder, the six-argument form of the build command.
void EQS_RRYLMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_len cw_len);

// Initialisation from other models' stored data (17 arguments): the stream
// buffer V (NVAR, zeroed first) filled stream by stream, ANSWER 'N' when
// declined (blank otherwise).
void EQS_RRYLQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nz, const eqs_int* gopt,
                  const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2, char* cw, eqs_int* iw,
                  const eqs_int* cw_len, const eqs_int* ustd, const eqs_int* uout, eqs_int* nerr,
                  eqs_len answer_len, eqs_len cw_len2);

}  // extern "C"

namespace fcc::rryl {

using i64 = std::int64_t;

// ---- sizes -----------------------------------------------------------------------

inline constexpr i64 kNameLen = 32, kTitleLen = 80, kZoneLen = 32;
inline constexpr i64 kZoneCap = 175;    // storage of the zone list
inline constexpr i64 kZoneMax = 50;     // zones a configuration may name
inline constexpr i64 kListCap = 175;    // component numbers and weights
inline constexpr int kPositions = 182;  // outputs of the offsets routine

inline constexpr i64 kFixedVars = 875, kVarsPerZone = 44;
inline constexpr i64 kFixedEqns = 690, kEqnsPerZone = 10;
inline constexpr i64 kFixedNnz = 2694, kNnzPerZone = 56, kNnzSulfur = 2;
inline constexpr i64 kMaxVars = kFixedVars + kVarsPerZone * kZoneMax + 1;  // 3076
inline constexpr i64 kMaxEqns = kFixedEqns + kEqnsPerZone * kZoneMax;      // 1190

// The sulfur option: exactly 1 in word 1 of the option block.
inline int sulfur(const i64* iopt) { return iopt[0] == 1 ? 1 : 0; }
inline i64 zones(const i64* nz) { return *nz > 0 ? *nz : 0; }

inline i64 nvar_of(i64 nz, int s) { return kFixedVars + kVarsPerZone * (nz > 0 ? nz : 0) + s; }
inline i64 neqn_of(i64 nz) { return kFixedEqns + kEqnsPerZone * (nz > 0 ? nz : 0); }
inline i64 nnz_of(i64 nz, int s) { return kFixedNnz + kNnzPerZone * (nz > 0 ? nz : 0) + kNnzSulfur * s; }

// ---- the effluent component slate ---------------------------------------------------

inline constexpr int kSlate = 49;

// Names looked up in the host's component data, and the name suffixes.
inline constexpr std::string_view kSlateNames[kSlate] = {
    "N2",       "O2",       "CO",       "CO2",      "H2S",      "H2",       "Methane",  "Ethane",   "Ethylene",
    "Propane",  "Propylen", "nButane",  "isoButan", "ISOBUTEN", "1BUTENE",  "c2BUTENE", "t2BUTENE", "BUTADIEN",
    "nPentane", "Isopenta", "CyPENTAN", "3M1BUTEN", "1PENTENE", "2M1BUTEN", "c2PENTEN", "t2PENTEN", "2M2BUTEN",
    "CyPENTEN", "ISOPRENE", "Benzene",  "G-Lmp",    "L-P-Lmp",  "L-N-Lmp",  "L-AS-Lmp", "L-A1-Lmp", "L-A2-Lmp",
    "H-P-Lmp",  "H-N-Lmp",  "H-AS-Lmp", "H-A1-Lmp", "H-A2-Lmp", "H-A3-Lmp", "R-P-Lmp",  "R-N-Lmp",  "R-AS-Lmp",
    "R-A1-Lmp", "R-A2-Lmp", "R-A3-Lmp", "H2O"};
inline constexpr std::string_view kSlateSuffix[kSlate] = {
    "N2",         "O2",         "CO",         "CO2",        "H2S",        "H2",         "METHANE",
    "ETHANE",     "ETHYLENE",   "PROPANE",    "PROPYLENE",  "NBUTANE",    "ISOBUTANE",  "ISOBUTENE",
    "1BUTENE",    "c2BUTENE",   "t2BUTENE",   "BUTADIENE",  "NPENTANE",   "iPENTANE",   "CyPENTANE",
    "3M1BUTENE",  "1PENTENE",   "2M1BUTENE",  "c2PENTENE",  "t2PENTENE",  "2M2BUTENE",  "CyPENTENE",
    "ISOPRENE",   "BENZENE",    "G_LUMP",     "PL_LUMP",    "NL_LUMP",    "AS_L_LUMP",  "AR1_L_LUMP",
    "AR2_L_LUMP", "PH_LUMP",    "NH_LUMP",    "AS_H_LUMP",  "AR1_H_LUMP", "AR2_H_LUMP", "AR3_H_LUMP",
    "R_P_LUMP",   "R_N_LUMP",   "R_AS_LUMP",  "R_A1_LUMP",  "R_A2_LUMP",  "R_A3_LUMP",  "WATER"};

// Members of the equations: slate positions 1 .. 49, then tags for what is
// not a slate member.
enum Member : int {
  kH2S = 5, kH2 = 6, kMethane = 7, kEthane = 8, kEthylene = 9, kPropane = 10, kPropylene = 11, kNButane = 12,
  kIsobutane = 13, kIsobutene = 14, k1Butene = 15, kC2Butene = 16, kT2Butene = 17, kButadiene = 18,
  kNPentane = 19, kIPentane = 20, kCyPentane = 21, k3M1Butene = 22, k1Pentene = 23, kIsoprene = 29,
  kBenzene = 30, kGLump = 31, kPLLump = 32, kNLLump = 33, kASLLump = 34, kAr1LLump = 35, kAr2LLump = 36,
  kPHLump = 37, kAr1HLump = 40, kAr2HLump = 41, kAr3HLump = 42, kRPLump = 43, kRA1Lump = 46, kRA2Lump = 47,
  kRA3Lump = 48, kWater = 49,
  // The fuel-oil-equivalent entries of the volume groups (hydrogen, methane,
  // ethane, ethylene), the light- and heavy-lump groups, the coke, a group's total.
  kFoeH2 = 50, kFoeC1 = 51, kFoeC2 = 52, kFoeC2O = 53, kLLump = 54, kHLump = 55, kCoke = 56, kTot = 57,
};

namespace detail {
template <int N>
constexpr std::array<int, N> run(int first) {
  std::array<int, N> a{};
  for (int k = 0; k < N; ++k) a[k] = first + k;
  return a;
}
template <std::size_t A, std::size_t B>
constexpr std::array<int, A + B> cat(const std::array<int, A>& a, const std::array<int, B>& b) {
  std::array<int, A + B> r{};
  for (std::size_t k = 0; k < A; ++k) r[k] = a[k];
  for (std::size_t k = 0; k < B; ++k) r[A + k] = b[k];
  return r;
}
}  // namespace detail

// ---- component sets (members in slate order) ------------------------------------------

inline constexpr auto kAll = detail::run<49>(1);
inline constexpr auto kLight = detail::run<26>(kH2S);                  // H2S .. BENZENE
inline constexpr auto kLumps = detail::run<18>(kGLump);                // G_LUMP .. R_A3_LUMP
inline constexpr auto kDry = detail::run<44>(kH2S);                    // light components and lumps
inline constexpr auto kC3Plus = detail::run<39>(kPropane);             // PROPANE .. R_A3_LUMP
inline constexpr auto kLightToGasoline = detail::run<27>(kH2S);        // light components and G_LUMP
inline constexpr auto kC3ToGasoline = detail::run<22>(kPropane);       // PROPANE .. G_LUMP
inline constexpr auto kFoe = detail::run<4>(kFoeH2);
inline constexpr auto kLightOil = detail::run<5>(kPLLump);             // PL_LUMP .. AR2_L_LUMP
inline constexpr auto kHeavy = detail::run<12>(kPHLump);               // PH_LUMP .. R_A3_LUMP
inline constexpr auto kFuelGas = detail::run<4>(kH2);                  // H2 .. ETHYLENE
inline constexpr auto kButenes = detail::run<5>(kIsobutene);           // ISOBUTENE .. BUTADIENE
inline constexpr auto kC3 = detail::run<2>(kPropane);                  // PROPANE, PROPYLENE
inline constexpr auto kC4 = detail::run<7>(kNButane);                  // NBUTANE .. BUTADIENE
inline constexpr auto kC5 = detail::run<11>(kNPentane);                // NPENTANE .. ISOPRENE
inline constexpr auto kIsoC5 = detail::run<2>(kIPentane);              // iPENTANE, CyPENTANE
inline constexpr auto kC5Olefins = detail::run<8>(k3M1Butene);         // 3M1BUTENE .. ISOPRENE
inline constexpr auto kH2ToC4 = detail::run<13>(kH2);                  // fuel gas, C3 and C4
inline constexpr auto kC5PlusLight = detail::run<12>(kNPentane);       // NPENTANE .. BENZENE
inline constexpr auto kC5PlusGasoline = detail::run<13>(kNPentane);    // and G_LUMP
inline constexpr std::array<int, 1> kCokeOnly = {kCoke};
inline constexpr std::array<int, 2> kGroups = {kLLump, kHLump};
inline constexpr std::array<int, 3> kExtLumps = {kGLump, kLLump, kHLump};
// Members of the detailed weight groups (DET_WT_, DET_Wp_, DET_GR_, DET_GRp_).
inline constexpr auto kDetWeights = detail::cat(kDry, kCokeOnly);
// Members of the detailed volume groups (DET_VL_, DET_Vp_).
inline constexpr auto kDetVolumes = detail::cat(kFoe, kC3Plus);
// The extended components (EXT_WT_, EXT_Wp_, EXT_GRp_).
inline constexpr auto kExtended = detail::cat(detail::cat(kLight, kExtLumps), kCokeOnly);
// Members of the extended volume groups (EXT_VL_, EXT_Vp_), and those their totals sum.
inline constexpr auto kExtVolumes = detail::cat(detail::cat(kFoe, kC3ToGasoline), kGroups);
inline constexpr auto kExtVolumeTotal = detail::cat(kC3ToGasoline, kGroups);

// The standard cuts, in the order of the standard groups.
enum Cut : int { kCutH2S, kCutFuelGas, kCutPropane, kCutPropylene, kCutNButane, kCutIsobutane, kCutButenes,
                 kCutGasoline, kCutLLump, kCutHLump, kCutCoke, kCuts };
// A cut's members in the extended groups.
inline constexpr std::array<int, 1> kOnlyH2S = {kH2S}, kOnlyPropane = {kPropane}, kOnlyPropylene = {kPropylene},
                                    kOnlyNButane = {kNButane}, kOnlyIsobutane = {kIsobutane}, kOnlyLLump = {kLLump},
                                    kOnlyHLump = {kHLump};
inline constexpr std::span<const int> kCutMembers[kCuts] = {
    kOnlyH2S,  kFuelGas,        kOnlyPropane, kOnlyPropylene, kOnlyNButane, kOnlyIsobutane,
    kButenes,  kC5PlusGasoline, kOnlyLLump,   kOnlyHLump,     kCokeOnly};
// A cut's members among the detailed components (the lump groups spelled out).
inline constexpr std::span<const int> kCutDetailed[kCuts] = {
    kOnlyH2S,  kFuelGas,        kOnlyPropane, kOnlyPropylene, kOnlyNButane, kOnlyIsobutane,
    kButenes,  kC5PlusGasoline, kLightOil,    kHeavy,         kCokeOnly};
// The members of a lump group among the detailed components.
constexpr std::span<const int> detailed(int group) { return group == kLLump ? std::span<const int>(kLightOil)
                                                                           : std::span<const int>(kHeavy); }

// The cuts of the lumped single results TOT_WT_ (and TOT_VL_, which has no H2_C4).
enum TotCut : int { kTotC3, kTotC4, kTotC5, kTotH2C4, kTotIC5, kTotC5Ole, kTotCuts };
inline constexpr std::span<const int> kTotCutMembers[kTotCuts] = {kC3, kC4, kC5, kH2ToC4, kIsoC5, kC5Olefins};
// The TOT_VL_ cuts, in their order.
inline constexpr TotCut kTotVolumeCuts[5] = {kTotC3, kTotC4, kTotC5, kTotIC5, kTotC5Ole};

// ---- the layout -----------------------------------------------------------------------

// Index of each of the 182 positions (output k + 3 of the offsets routine).
enum Pos : int {
  kEfIn = 0, kEfInMass, kMetalsYld, kKineticYld, kStrpYld,
  kFdTotMass, kFdTotVol, kFdFrshMass, kFdFrshVol, kFdRecyMass, kFdRecyVol,
  kRegen, kStrpIn, kSpnt, kZoneIn, kZoneOut, kSox,
  // the thirteen parameters
  k1Ring, k2Ring, k3Ring, kFoebC, kFoebH, kFoebH2, kFoebC1, kFoebC2, kFoebC2O, kFoebValue, kDensG, kDensL, kDensH,
  kEfDry, kEfNet,
  // coke results: the TOT_ group (9), KIN_ and STRP_ (10 each), the six percentages
  kTotCoke, kKinCoke = kTotCoke + 9, kStrpCoke = kKinCoke + 10,
  kMetalsCokePct = kStrpCoke + 10, kKineticCokePct, kStrpInCokePct, kMCokePctNetfd, kKCokePctNetfd,
  kStrpInCokePctNetfd,
  kDetWt, kDetWtTot, kDetWp, kDetWpTot, kDetVl, kDetVlTot, kDetVp, kDetVpTot, kDetGr, kDetGrTot, kDetGrp, kDetGrpTot,
  kExtWt, kExtWtTot, kExtWp, kExtWpTot, kExtVl, kExtVlTot, kExtVp, kExtVpTot, kExtGrp, kExtGrpTot,
  kStdWt, kStdWtTot, kStdWp, kStdWpTot, kStdVl, kStdVlTot, kStdVp, kStdVpTot, kStdGrp, kStdGrpTot,
  kYldWp, kYldWpTot,
  // the 71 single results
  kTotWt, kTotWp = kTotWt + 6, kTotVl = kTotWp + 6, kTotVp = kTotVl + 5, kSg = kTotVp + 5, kApi = kSg + 3,
  kFoeVol = kApi + 3, kFoeCokeVol = kFoeVol + 4, kOrva, kOrvaCokeFoefr = kOrva + 12, kConv,
  kLco = kConv + 3, kLcoCa = kLco + 5, kBot, kBotCa = kBot + 12, kFoebH2S, kOrvaH2SFoe, kOrvaH2SFoefr,
  // zone 1's ten coke results
  kZoneRes, kPosCount = kZoneRes + 10
};
static_assert(kPosCount == kPositions);
static_assert(kOrvaH2SFoefr == kZoneRes - 1 && kTotWt == 101);

// Places within a coke result group: _COKE_MASS, _COKE_C .. _COKE_S,
// _H_TO_C_WF, _H_TO_C_MF, then (not in TOT_) _COKE_PCT, and _COKEPCT_NETFD.
enum CokePlace : int { kCokeMass = 0, kCokeC = 1, kCokeH = 2, kHtoCWf = 6, kHtoCMf = 7, kCokePct = 8,
                       kCokePctNetfd = 9, kTotCokePctNetfd = 8 };
// Fields of a catalyst stream (17 values).
enum CatField : int { kSolidMass = 0, kSolidTemp, kSolidPres, kSolidEnth, kSolidDens, kCatDiam, kCatDens,
                      kCokeDens, kCatCp, kCokeCp, kCokeOnCat, kCokeOfC, kCokeOfH, kCokeOfO, kCokeOfN, kCokeOfS,
                      kCatNieq, kCatFields };
inline constexpr int kZoneBlock = 2 * kCatFields;  // 34

struct Layout {
  i64 p[kPositions] = {};
  i64 nz = 0;
  int s = 0;

  i64 at(int k) const { return p[k]; }
  i64 operator[](int k) const { return p[k]; }
  i64 cu() const { return p[k1Ring]; }
  i64 nvar() const { return nvar_of(nz, s); }
  i64 neqn() const { return neqn_of(nz); }

  // The effluent's state (0 .. 4) and mole fraction of slate member k.
  i64 ef_in(int k) const { return p[kEfIn] + 4 + k; }
  // Dry and net effluent of a dry component; the group's mass at its first place.
  i64 ef_dry(int k) const { return p[kEfDry] + 1 + (k - kH2S); }
  i64 ef_net(int k) const { return p[kEfNet] + 1 + (k - kH2S); }
  // Feed lump content of a lump (FD_RECY_MASS, FD_RECY_C_LUMP, then the lumps).
  i64 fd_recy(int k) const { return p[kFdRecyMass] + 2 + (k - kGLump); }
  // A field of a catalyst stream (kRegen, kStrpIn, kSpnt).
  i64 cat(int stream, int field) const { return p[stream] + field; }
  // Zone z (1-based): inlet and outlet fields, coke results.
  i64 zone_in(i64 z, int field) const { return p[kZoneIn] + kZoneBlock * (z - 1) + field; }
  i64 zone_out(i64 z, int field) const { return p[kZoneOut] + kZoneBlock * (z - 1) + field; }
  i64 zone_res(i64 z, int place) const { return p[kZoneRes] + kEqnsPerZone * (z - 1) + place; }

  // A member of a yield group (kDetWt ... kExtGrp, by the group's first position).
  i64 det_weight(int group, int m) const {  // kDetWt, kDetWp, kDetGr, kDetGrp
    return p[group] + (m == kCoke ? 44 : m == kTot ? 45 : m - kH2S);
  }
  i64 det_volume(int group, int m) const {  // kDetVl, kDetVp
    return p[group] + (m >= kFoeH2 && m <= kFoeC2O ? m - kFoeH2 : m == kTot ? 43 : m - kH2);
  }
  i64 ext_weight(int group, int m) const {  // kExtWt, kExtWp, kExtGrp
    return p[group] + (m == kLLump ? 27 : m == kHLump ? 28 : m == kCoke ? 29 : m == kTot ? 30 : m - kH2S);
  }
  i64 ext_volume(int group, int m) const {  // kExtVl, kExtVp
    return p[group] + (m >= kFoeH2 && m <= kFoeC2O ? m - kFoeH2
                       : m == kLLump                ? 26
                       : m == kHLump                ? 27
                       : m == kTot                  ? 28
                                                    : m - kH2);
  }
  // The standard groups: cut c of STD_WT_, STD_Wp_, STD_GRp_ (TOT at kCuts).
  i64 std_weight(int group, int c) const { return p[group] + c; }
  // STD_VL_, STD_Vp_: FUEL_GAS_FOE, then the cuts from PROPANE (c = kCutPropane ..
  // kCutHLump), TOT at 9; c = kCutFuelGas names the fuel-gas FOE entry.
  i64 std_volume(int group, int c) const { return p[group] + (c == kCutFuelGas ? 0 : c == kCuts ? 9 : c - 1); }
  // YLD_Wp_ places 0 .. 14.
  i64 yld(int place) const { return p[kYldWp] + place; }

  // A group's position of a member, as a callable for the sums over a set.
  auto det_weights(int group) const { return [this, group](int m) { return det_weight(group, m); }; }
  auto det_volumes(int group) const { return [this, group](int m) { return det_volume(group, m); }; }
  auto ext_weights(int group) const { return [this, group](int m) { return ext_weight(group, m); }; }
  auto ext_volumes(int group) const { return [this, group](int m) { return ext_volume(group, m); }; }
  auto std_weights(int group) const { return [this, group](int c) { return std_weight(group, c); }; }
  auto std_volumes(int group) const { return [this, group](int c) { return std_volume(group, c); }; }
};

// The layout of a configuration (the offsets routine's values).
Layout layout(const i64* iopt, i64 nz);

}  // namespace fcc::rryl
