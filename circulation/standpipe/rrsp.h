// The catalyst standpipe family in the calling form of the host boundary:
// the entry routine, its members, the forward derivatives of the residual
// routine and its structural twin, and the block's layout constants. Texts:
// model name 32, model directory 48, title 80, component names 32 each,
// report option 8. The reserved instance block (10 words) and the family
// word are opaque to the family: they are only handed on to the coke
// thermal properties.
#pragma once

#include <cstdint>

#include "host/eqs_host.h"

namespace fcc::rrsp {

using i64 = std::int64_t;

inline constexpr i64 kMaxComp = 175;      // components of a list
inline constexpr i64 kCoke = 6;           // coke make-up of a catalyst stream
inline constexpr i64 kStreamFields = 17;  // fields of a catalyst stream
inline constexpr int kCkLen = 10;         // coke-property result scratch
inline constexpr int kThermoLen = 20;     // RL, RV
inline constexpr int kThermoWork = 176;   // R3 .. R6
inline constexpr i64 kIoptLen = 25;       // configuration record RRSP_IOPT
inline constexpr i64 kReserved = 10;      // reserved instance block
// The largest block: 175 flue-gas and 175 aeration components.
inline constexpr i64 kMaxVar = 3 * kMaxComp + 107;
inline constexpr i64 kMaxEqn = kMaxComp + 65;
// The minimum-fluidisation methods of configuration word 5.
inline constexpr i64 kKuni = 1, kErgu = 2, kGeld = 3;

// The 100 positions that EQS_RRSPIDX returns, by output number - 1: every
// named variable of the block and the first member of each group.
enum Out : int {
  kInMole = 0, kInTemp, kInPres, kInEnth, kInMvol,
  kInFrac,        // first inlet vapour mole fraction
  kInMass, kInDp,
  kInSolid,       // 9..18: INLET_SOLID_MASS .. INLET_COKE_CP (enum Solid)
  kInCoke = 18,   // first of the inlet coke make-up
  kInNiEq, kInSolidDp,
  kAerMole, kAerTemp, kAerPres, kAerEnth, kAerMvol,
  kAerFrac,       // first aeration mole fraction
  kAerMass, kAerDp, kHeatLoss, kHeatLossParm, kSurArea,
  kOutMole, kOutTemp, kOutPres, kOutEnth, kOutMvol,
  kOutFrac,       // first outlet vapour mole fraction
  kOutMass, kMeanMvol, kMeanDens, kMeanPres, kViscosity,
  kOutSolid,      // 44..53: OUTLET_SOLID_MASS .. OUTLET_COKE_CP
  kOutCoke = 53,  // first of the outlet coke make-up
  kOutNiEq,
  kVoidIn, kVoidOut, kVoidMean, kLenInit, kLenEnd, kLength, kRoughness, kBulkDens, kCatInv, kOuterDiam, kWallThck,
  kInnerDiam, kSecArea, kVolume, kDeltaP, kVapDp, kVapDpParm, kSolidDp, kSolidDpParm, kVapHeadDp, kVapHeadDpParm,
  kVapFricDp, kVapFricDpParm, kSolidHeadDp, kSolidHeadDpParm, kSolidFricDp, kSolidFricDpParm, kVapFricTerm,
  kVapFricFact, kVapFricParm, kSolidFricTerm, kSolidFricFact, kSolidFricParm, kArchimedes, kReyPipe, kReyPart,
  kReyMfl, kVelMfl, kVoidMfl, kAbvMflVoid, kAbvMflVel, kVapVel, kVapSpfVel, kSolidVel, kTotEnth,
  kOuts,
};
static_assert(kOuts == 100);
// A catalyst stream's ten leading fields, from kInSolid or kOutSolid.
enum Solid : int { kSolidMass = 0, kSolidTemp, kSolidPres, kSolidEnth, kSolidDens, kCatDiam, kCatDens, kCokeDens,
                   kCatCp, kCokeCp };

}  // namespace fcc::rrsp

extern "C" {

// Entry routine, full model protocol (mode 1 set-up, 2 residuals, 7
// Jacobian values, 5 report; any other mode refreshes the instance).
void EQS_RRSP(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
              eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
              eqs_int* ideriv, eqs_int* info);

// Configuration reader (27 arguments): title, the component-name work list,
// configuration record, NA and the aeration list, conversion factors, unit
// choice record, report option, thermo options, NV and the flue-gas list,
// general options and the three counts. IERR receives the number of errors;
// messages go to LUERR, then LULOG.
void EQS_RRSPCFG(const char* mdir, const char* name, char* title, char* names, eqs_int* iopt, const eqs_int* ncoke,
                 eqs_int* na, eqs_int* anums, double* conv, eqs_int* units, char* repopt, eqs_int* topt,
                 const eqs_int* ntopt, const double* res10, eqs_int* nv, eqs_int* vnums, eqs_int* gopt,
                 const eqs_int* ngopt, const eqs_int* cap, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz,
                 const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len mdir_len, eqs_len name_len,
                 eqs_len title_len, eqs_len names_len, eqs_len repopt_len);

// Counts of variables, equations and non-zeros from NV, NA, the method
// (configuration word 5) and the two lists; the options are not read.
void EQS_RRSPNMZ(const char* name, const eqs_int* iopt, const eqs_int* gopt, const eqs_int* topt, const eqs_int* nv,
                 const eqs_int* ncoke, const eqs_int* na, const eqs_int* vnums, const eqs_int* anums, eqs_int* nvar,
                 eqs_int* neqn, eqs_int* nnz, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr,
                 eqs_len name_len);

// The 100 positions of a block (enum Out) into OUT; IOPT is not read.
void EQS_RRSPIDX(const eqs_int* iopt, const eqs_int* nv, const eqs_int* ncoke, const eqs_int* na, eqs_int* out);

// Residuals (25 arguments), or the structural twin when the host flag
// "SPAR" is 1. CK receives the coke thermal properties; FAMW and RES10 are
// handed to them unread; RL, RV (20 words) and R3..R6 (176 words) are the
// thermodynamic result blocks. LU1 and LU3 take the failure lines; IERR is
// added to.
void EQS_RRSPRES(const char* name, const double* x, double* f, const eqs_int* iopt, const double* conv,
                 const eqs_int* units, const eqs_int* nv, const eqs_int* ncoke, const eqs_int* na,
                 const eqs_int* vnums, const eqs_int* anums, double* ck, double* famw, const double* res10,
                 const eqs_int* topt, const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4, double* r5,
                 double* r6, const eqs_int* lu1, const eqs_int* lu3, eqs_int* ierr, eqs_len name_len);

// The structural twin (23 arguments): the residual routine's without the
// conversion factors and the unit choice record.
void EQS_RRSPNS(const char* name, const double* x, double* f, const eqs_int* iopt, const eqs_int* nv,
                const eqs_int* ncoke, const eqs_int* na, const eqs_int* vnums, const eqs_int* anums, double* ck,
                double* famw, const double* res10, const eqs_int* topt, const eqs_int* gopt, double* rl, double* rv,
                double* r3, double* r4, double* r5, double* r6, const eqs_int* lu1, const eqs_int* lu3,
                eqs_int* ierr, eqs_len name_len);

// Forward derivative of EQS_RRSPRES over G_P directions (42 arguments; of
// the twin when "SPAR" is 1): X, F, CK, RL, RV and R3..R5 are active, each
// followed by its derivative array and leading dimension; R6 is plain.
void G_EQS_RRSPRES(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                   double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* iopt, const double* conv,
                   const eqs_int* units, const eqs_int* nv, const eqs_int* ncoke, const eqs_int* na,
                   const eqs_int* vnums, const eqs_int* anums, double* ck, double* g_ck, const eqs_int* ldg_ck,
                   double* famw, const double* res10, const eqs_int* topt, const eqs_int* gopt, double* rl,
                   double* g_rl, const eqs_int* ldg_rl, double* rv, double* g_rv, const eqs_int* ldg_rv, double* r3,
                   double* g_r3, const eqs_int* ldg_r3, double* r4, double* g_r4, const eqs_int* ldg_r4, double* r5,
                   double* g_r5, const eqs_int* ldg_r5, double* r6, const eqs_int* lu1, const eqs_int* lu3,
                   eqs_int* ierr, eqs_len name_len);

// Forward derivative of EQS_RRSPNS (40 arguments), in the form of
// G_EQS_RRSPRES without the conversion factors and the unit choice record.
void G_EQS_RRSPNS(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                  double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* iopt, const eqs_int* nv,
                  const eqs_int* ncoke, const eqs_int* na, const eqs_int* vnums, const eqs_int* anums, double* ck,
                  double* g_ck, const eqs_int* ldg_ck, double* famw, const double* res10, const eqs_int* topt,
                  const eqs_int* gopt, double* rl, double* g_rl, const eqs_int* ldg_rl, double* rv, double* g_rv,
                  const eqs_int* ldg_rv, double* r3, double* g_r3, const eqs_int* ldg_r3, double* r4, double* g_r4,
                  const eqs_int* ldg_r4, double* r5, double* g_r5, const eqs_int* ldg_r5, double* r6,
                  const eqs_int* lu1, const eqs_int* lu3, eqs_int* ierr, eqs_len name_len);

// Jacobian values (mode 7, 36 arguments): C20 is the length of each
// thermodynamic result block; the arguments after it are the residual
// routine's from the configuration record on. NNZ is not passed.
void EQS_RRSPJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f, double* a,
                 const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir, const eqs_int* idir,
                 const eqs_int* voff, double* work, const eqs_int* lwork, const eqs_int* c20, const eqs_int* iopt,
                 const double* conv, const eqs_int* units, const eqs_int* nv, const eqs_int* ncoke,
                 const eqs_int* na, const eqs_int* vnums, const eqs_int* anums, double* ck, double* famw,
                 const double* res10, const eqs_int* topt, const eqs_int* gopt, double* rl, double* rv, double* r3,
                 double* r4, double* r5, double* r6, const eqs_int* lu1, const eqs_int* lu3, eqs_int* ierr,
                 eqs_len name_len);

// The declared non-zero pattern through EQS_NEXT_NZ, then the host's checks
// of the non-zeros and equations declared against NNZ and NEQN. POS holds
// the 100 positions of EQS_RRSPIDX; A9 is not read.
void EQS_RRSPAS(const char* name, eqs_int* neq, eqs_int* nz, eqs_int* rows, eqs_int* cols, const eqs_int* nnz,
                const eqs_int* neqn, const eqs_int* iopt, const eqs_int* a9, const eqs_int* nv, const eqs_int* vnums,
                const eqs_int* ncoke, const eqs_int* na, const eqs_int* anums, const eqs_int* pos,
                const eqs_int* lu1, const eqs_int* lu3, eqs_int* ierr, eqs_len name_len);

// Start values X (NVAR) from the three inlet streams in V (NV + 5, 17 and
// NA + 5 values); the host's failures are added to IERR.
void EQS_RRSPINI(const eqs_int* nvar, double* x, const double* v, const eqs_int* nv, const eqs_int* ncoke,
                 const eqs_int* na, const eqs_int* vnums, const eqs_int* anums, const eqs_int* iopt,
                 const double* conv, const eqs_int* units, double* ck, double* famw, const double* res10,
                 const eqs_int* topt, const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4, double* r5,
                 double* r6, const eqs_int* lu1, const eqs_int* lu3, eqs_int* ierr);

// Initialisation from another model's stored data: the vapour (NV + 5
// values), the catalyst (17) and the aeration gas (NA + 5) into V at fixed
// places; ANSWER "N" when the user declines, blank otherwise. RW2 holds
// LRFREE reals for the other model; ELEMLEN is the element length of the
// character workspace CW (not read).
void EQS_RRSPQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nv, const eqs_int* ncoke,
                  const eqs_int* na, const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw,
                  const eqs_int* liw, double* rw2, char* cw, eqs_int* iw, const eqs_int* elemlen, const eqs_int* u1,
                  const eqs_int* u2, eqs_int* ierr, eqs_len answer_len, eqs_len cw_len);

// Descriptor builder: names, labels, roles and stream numbers of the
// variables, the equation names, the count boxes, the pattern
// (EQS_RRSPAS), the listings and the definition to the host. NAMES and
// ANAMES are overwritten with the components' abbreviations. ELEMLEN is the
// element length of the character workspace (not read). The character
// arrays have the fixed widths 30 (labels), 65 (names), 40 (equation names)
// and 1 (flags), whatever lengths are passed (1 for each array of the
// character workspace).
void EQS_RRSPBLD(const char* dir, const char* name, const char* tbox, const char* tbox2, const eqs_int* iopt,
                 const eqs_int* topt, const eqs_int* nv, const eqs_int* vnums, const eqs_int* na,
                 const eqs_int* anums, const eqs_int* ncoke, const char* cokenames, const eqs_int* units,
                 eqs_int* gopt, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4,
                 const eqs_int* nnz, double* x, double* lo, double* up, double* b3, eqs_int* idx1, eqs_int* idx2,
                 eqs_int* ia1, eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5, eqs_int* icount,
                 eqs_int* cols, eqs_int* rows, char* labels, char* vnames, char* enames, char* f1, char* f2,
                 char* f3, char* f4, char* f5, char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n,
                 double* tr, eqs_int* tc_n, char* tc, const eqs_int* elemlen, const eqs_int* u1, const eqs_int* u2,
                 eqs_int* ierr, eqs_len dir_len, eqs_len name_len, eqs_len tbox_len, eqs_len tbox2_len,
                 eqs_len cokenames_len, eqs_len labels_len, eqs_len vnames_len, eqs_len enames_len, eqs_len f1_len,
                 eqs_len f2_len, eqs_len f3_len, eqs_len f4_len, eqs_len f5_len, eqs_len fs_len, eqs_len f7_len,
                 eqs_len tc_len);

// Report (mode 5) on LURPT: one page, unless the report option begins with
// "NONE". Unit look-ups' failures are added to IERR.
void EQS_RRSPRPT(const char* name, const char* title, const eqs_int* iopt, const eqs_int* nv, const eqs_int* vnums,
                 const eqs_int* ncoke, const eqs_int* na, const eqs_int* anums, const eqs_int* units,
                 const eqs_int* gopt, const double* x, const char* repopt, const eqs_int* lurpt, eqs_int* ierr,
                 eqs_len name_len, eqs_len title_len, eqs_len repopt_len);

// Console builder: lengths of the real, integer and character workspaces,
// the workspaces, the character workspace's element length.
void EQS_RRSPMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_len cw_len);

}  // extern "C"
