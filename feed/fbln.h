// The feed blender family: up to 175 liquid feeds, each with its lumps,
// qualities and named properties, blended into one riser feed, with the
// recycle streams subtracted to give the net blend. This header holds the
// family's calling forms at the host boundary, the variable layout of a
// block, its closed-form counts and the gravity, Watson-factor and enthalpy
// correlations that the residuals and the initial values share.
//
// Texts: model name 32, model directory 48, title 80, every name list 32
// characters a name (feeds, lumps, lump components, properties, recycles).
#pragma once

#include <cmath>
#include <cstdint>

#include "host/eqs_host.h"
#include "host/math/fwd.h"

namespace fcc::fbln {

using i64 = std::int64_t;

// Capacities of the name lists and of the instance registry.
inline constexpr i64 kMaxList = 175;
inline constexpr i64 kMaxModels = 5;
inline constexpr i64 kNameLen = 32, kTitleLen = 80;
inline constexpr i64 kThermoWords = 75, kGeneralWords = 50, kConvWords = 44;
// Words of the six arrays of family storage handed to the residuals.
inline constexpr i64 kStore1 = 20, kStore2 = 20, kStore3 = 176;

// Variables of one feed block, by their place in the layout (offsets 1 ..
// NPF inside the block). Pct_Vap, Vap_H_In and In_H exist only with the
// vaporised-fraction option.
enum FeedVar : int {
  kVol, kPreheat, kT50, kSG, kLump1,
  kSulfur, kTotN, kBasicN, kNi, kV, kFe, kCu, kNa, kConcarbon, kBromine,
  kProp1, kFdS, kMass, kAPI, kK, kLiqH,
  kPctVap, kVapHIn, kInH,
  kVapHOut, kVapDutyMass, kVapDutyParm, kVapDuty, kLiqHOut,
  kFeedVars
};

// Variables of the blend block, by their place (positions B + 1 .. NVAR).
enum BlendVar : int {
  kBVol, kBPreheat, kBT50, kBSG, kBLump1,
  kBSulfur, kBTotN, kBBasicN, kBNi, kBV, kBFe, kBCu, kBNa, kBConcarbon, kBBromine,
  kBProp1, kBBasicNWt, kBSProc, kBMass, kBAPI, kBK, kBSH2S, kBMassLess, kBH, kBVapTemp, kBVapDutyParm,
  kBVapDuty, kBNetVol, kBNetMass,
  kBlendVars
};
// The offsets routine returns both lists, feed offsets first.
inline constexpr int kPositions = 58;
static_assert(static_cast<int>(kFeedVars) + static_cast<int>(kBlendVars) == kPositions);

// Compositions and qualities that blend by mass: the lumps, the ten fixed
// qualities (Sulfur .. Bromine_Num) and the named properties, contiguous in
// both blocks from the first lump.
inline constexpr i64 kFixedQualities = 10;

// The vaporised-fraction option: on only when option word 1 is exactly 1.
inline int vaporised(const i64* iopt) { return iopt[0] == 1 ? 1 : 0; }

struct Counts {
  i64 nvar, neqn, nnz;
};
// The counts of a block of NF feeds, NL lumps and NP properties.
constexpr Counts counts(int v, i64 nf, i64 nl, i64 np) {
  return {nf * (nl + np + 24 + 3 * v) + nl + np + 27, nf * (8 + 2 * v) + nl + np + 24,
          nf * (64 + 8 * v) + 2 * (nf + 1) * (nl + np) + 47};
}
// Words per direction the Jacobian reserves ahead of its seed block (C20 is
// the constant 20 of the entry routine).
constexpr i64 work_constant(i64 c20, i64 nl, i64 np) { return 2 * c20 + 3 * (nl + np + 30); }

// The variable layout of a block: offsets inside a feed block and positions
// in X (both 1-based), as the offsets routine returns them.
struct Layout {
  int v = 0;
  i64 nf = 0, nl = 0, np = 0;
  i64 npf = 0;   // variables per feed (the last feed offset)
  i64 base = 0;  // variables before the blend block
  i64 f[kFeedVars] = {};
  i64 b[kBlendVars] = {};

  // Position in X of variable WHICH of feed K (1-based).
  i64 feed(i64 k, int which) const { return (k - 1) * npf + f[which]; }
  // Quality q (0-based, of nqual()) of feed K and of the blend.
  i64 feed_quality(i64 k, i64 q) const { return (k - 1) * npf + f[kLump1] + q; }
  i64 blend_quality(i64 q) const { return b[kBLump1] + q; }
  i64 nqual() const { return nl + kFixedQualities + np; }
  // The inlet enthalpy of a feed: In_H with the vaporised fraction, else Liq_H.
  int hin() const { return v == 1 ? kInH : kLiqH; }
  Counts count() const { return counts(v, nf, nl, np); }
};

// The layout computed from the option words and the three counts.
Layout layout(const i64* iopt, i64 nf, i64 nl, i64 np);
// The layout as the offsets routine EQS_FBLNIDX returns it (the members
// take their positions through it).
Layout offsets(const i64* iopt, i64 nf, i64 nl, i64 np);

// ---- correlations ----------------------------------------------------------------
// T in degrees Fahrenheit, API gravity and Watson factor K as held; the
// bracket is in BTU/lb, HF the value of 1 BTU/lb in the enthalpy unit held.

// Liquid enthalpy.
template <class T>
inline T liquid_enthalpy(const T& t, const T& api, const T& k, double hf) {
  return hf * ((0.00024 * t + 0.31) * t + (t - 100.0) * 0.0025 * (api - 10.0) - 13.5 + (t - 150.0) * 0.04 * (k - 10.0));
}
// Vapour enthalpy.
template <class T>
inline T vapour_enthalpy(const T& t, const T& api, const T& k, double hf) {
  return hf * ((0.000161 * t + 0.29) * t + (t - 450.0) * 0.075 * (k - 10.0) + (api - 10.0) * 1.3 + 135.0);
}

// The 0.333 power of an absolute temperature (not a cube root: the
// correlation's own exponent). Below 0 degrees Rankine it is not a number.
// At exactly 0 the derivative is taken as 0, the value being 0.
inline double power333(double t) { return std::pow(t, 0.333); }
inline Fwd power333(const Fwd& t) {
  if (t.v == 0.0) return Fwd(0.0);
  const double y = std::pow(t.v, 0.333);
  return Fwd::chain(y, 0.333 * y / t.v, t);
}

}  // namespace fcc::fbln

extern "C" {

// Entry routine, full model protocol.
void EQS_FBLN(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
              eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
              eqs_int* ideriv, eqs_int* info);

// Configuration reader (26 arguments): the instance's title, options, unit
// factors and choice, name lists, recycle map, general and thermo options
// and its counts. IERR receives the number of errors.
void EQS_FBLNCFG(const char* mdir, const char* name, char* title, eqs_int* iopt, double* conv, eqs_int* units,
                 eqs_int* nf, eqs_int* nl, eqs_int* np, char* feeds, char* lumps, char* lumpcomp, eqs_int* compnums,
                 double* mws, char* props, eqs_int* nr, char* recycles, eqs_int* rmap, eqs_int* gopt, eqs_int* topt,
                 eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* luerr, const eqs_int* lulog,
                 eqs_int* ierr, eqs_len mdir_len, eqs_len name_len, eqs_len title_len, eqs_len feeds_len,
                 eqs_len lumps_len, eqs_len lumpcomp_len, eqs_len props_len, eqs_len recycles_len);

// Counts of variables, equations and non-zeros.
void EQS_FBLNNMNZ(const eqs_int* iopt, const eqs_int* nf, const eqs_int* nl, const eqs_int* np, eqs_int* nvar,
                  eqs_int* neqn, eqs_int* nnz);

// The 58 offsets of the layout: I5 .. I33 inside a feed block, I34 .. I62
// positions in X. I26 .. I28 are written only with the vaporised fraction.
void EQS_FBLNIDX(const eqs_int* iopt, const eqs_int* nf, const eqs_int* nl, const eqs_int* np, eqs_int* i5,
                 eqs_int* i6, eqs_int* i7, eqs_int* i8, eqs_int* i9, eqs_int* i10, eqs_int* i11, eqs_int* i12,
                 eqs_int* i13, eqs_int* i14, eqs_int* i15, eqs_int* i16, eqs_int* i17, eqs_int* i18, eqs_int* i19,
                 eqs_int* i20, eqs_int* i21, eqs_int* i22, eqs_int* i23, eqs_int* i24, eqs_int* i25, eqs_int* i26,
                 eqs_int* i27, eqs_int* i28, eqs_int* i29, eqs_int* i30, eqs_int* i31, eqs_int* i32, eqs_int* i33,
                 eqs_int* i34, eqs_int* i35, eqs_int* i36, eqs_int* i37, eqs_int* i38, eqs_int* i39, eqs_int* i40,
                 eqs_int* i41, eqs_int* i42, eqs_int* i43, eqs_int* i44, eqs_int* i45, eqs_int* i46, eqs_int* i47,
                 eqs_int* i48, eqs_int* i49, eqs_int* i50, eqs_int* i51, eqs_int* i52, eqs_int* i53, eqs_int* i54,
                 eqs_int* i55, eqs_int* i56, eqs_int* i57, eqs_int* i58, eqs_int* i59, eqs_int* i60, eqs_int* i61,
                 eqs_int* i62);

// Residuals (24 arguments), or the structural twin when the host flag
// "SPAR" is 1. S1 .. S6 are the family's storage (20, 20, 176, 176, 176
// and 176 words), not read.
void EQS_FBLNRES(const char* name, const double* x, double* f, const eqs_int* iopt, const double* conv,
                 const eqs_int* units, const eqs_int* nf, const eqs_int* nl, const eqs_int* np,
                 const eqs_int* compnums, const double* mws, const eqs_int* nr, const eqs_int* rmap,
                 const eqs_int* topt, const eqs_int* gopt, double* s1, double* s2, double* s3, double* s4, double* s5,
                 double* s6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len name_len);

// The structural twin, the residual routine's arguments.
void EQS_FBLNNS(const char* name, const double* x, double* f, const eqs_int* iopt, const double* conv,
                const eqs_int* units, const eqs_int* nf, const eqs_int* nl, const eqs_int* np,
                const eqs_int* compnums, const double* mws, const eqs_int* nr, const eqs_int* rmap,
                const eqs_int* topt, const eqs_int* gopt, double* s1, double* s2, double* s3, double* s4, double* s5,
                double* s6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len name_len);

// Forward derivatives of the residuals and of the twin (29 arguments): X
// and F each followed by its derivative array and leading dimension.
void G_EQS_FBLNRES(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                   double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* iopt, const double* conv,
                   const eqs_int* units, const eqs_int* nf, const eqs_int* nl, const eqs_int* np,
                   const eqs_int* compnums, const double* mws, const eqs_int* nr, const eqs_int* rmap,
                   const eqs_int* topt, const eqs_int* gopt, double* s1, double* s2, double* s3, double* s4,
                   double* s5, double* s6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr,
                   eqs_len name_len);
void G_EQS_FBLNNS(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                  double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* iopt, const double* conv,
                  const eqs_int* units, const eqs_int* nf, const eqs_int* nl, const eqs_int* np,
                  const eqs_int* compnums, const double* mws, const eqs_int* nr, const eqs_int* rmap,
                  const eqs_int* topt, const eqs_int* gopt, double* s1, double* s2, double* s3, double* s4,
                  double* s5, double* s6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr,
                  eqs_len name_len);

// Jacobian values (mode 7), 35 arguments: the block's protocol arguments,
// the constant 20, the residual routine's arguments 4 to 15, the six arrays
// of the Jacobian's family storage, the units and the error flag.
void EQS_FBLNJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f, double* a,
                 const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir, const eqs_int* idir,
                 const eqs_int* voff, double* work, const eqs_int* lwork, const eqs_int* c20, const eqs_int* iopt,
                 const double* conv, const eqs_int* units, const eqs_int* nf, const eqs_int* nl, const eqs_int* np,
                 const eqs_int* compnums, const double* mws, const eqs_int* nr, const eqs_int* rmap,
                 const eqs_int* topt, const eqs_int* gopt, double* s1, double* s2, double* s3, double* s4,
                 double* s5, double* s6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr,
                 eqs_len name_len);

// Report (mode 5) on LURPT, whatever the report option.
void EQS_FBLNRPT(const char* name, const char* title, const eqs_int* iopt, const eqs_int* units, const eqs_int* nf,
                 const eqs_int* nl, const eqs_int* np, const char* feeds, const char* lumps, const char* props,
                 const double* x, const eqs_int* lurpt, eqs_int* ierr, eqs_len name_len, eqs_len title_len,
                 eqs_len feeds_len, eqs_len lumps_len, eqs_len props_len);

// Console builder. CW's length is not used.
void EQS_FBLNMAK(const eqs_int* lrw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_int* mfctx, eqs_len cw_len);

// Initialisation from another model's stored data (17 arguments): TABLE
// (NVAR) receives NF feed streams of NL + NP + 15 values, ANSWER "N" when
// the user declines. LRFREE is the real room of RW2.
void EQS_FBLNQINI(const eqs_int* nvar, double* table, char* answer, const eqs_int* nf, const eqs_int* nl,
                  const eqs_int* np, const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw,
                  const eqs_int* liw, double* rw2, char* cw, eqs_int* iw, eqs_int* mfctx, const eqs_int* ustd,
                  const eqs_int* uout, eqs_int* ierr, eqs_len answer_len, eqs_len cw_len);

// Initial values X (NVAR) from the feed stream table (31 arguments). The
// workspace items LRFREE .. MFCTX are not read.
void EQS_FBLNINI(const eqs_int* nvar, double* x, const double* table, const eqs_int* iopt, const double* conv,
                 const eqs_int* units, const eqs_int* topt, const eqs_int* gopt, const eqs_int* nf,
                 const eqs_int* nl, const eqs_int* np, const eqs_int* compnums, const double* mws,
                 const eqs_int* nr, const eqs_int* rmap, double* s1, double* s2, double* s3, double* s4, double* s5,
                 double* s6, const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2, char* cw,
                 eqs_int* iw, eqs_int* mfctx, const eqs_int* ustd, const eqs_int* uout, eqs_int* ierr,
                 eqs_len cw_len);

// Model description (55 arguments): names, labels, flags and stream numbers
// of the variables, the equation names, the declared pattern, the count
// checks and the definition to the host (EQS_MDLFILE). The character
// arrays have the fixed widths 30 (labels), 65 (names), 40 (equation
// names) and 1 (flags), whatever lengths are passed.
void EQS_FBLNBLD(const char* dir, const char* name, const char* tbox, const eqs_int* iopt, const eqs_int* units,
                 eqs_int* gopt, const eqs_int* topt, const eqs_int* nf, const eqs_int* nl, const eqs_int* np,
                 const char* feeds, const char* lumps, const char* lumpcomp, const eqs_int* compnums,
                 const double* mws, const char* props, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3,
                 const eqs_int* n4, const eqs_int* nnz, double* x, double* lo, double* up, double* b3,
                 eqs_int* idx1, eqs_int* idx2, eqs_int* ia1, eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5,
                 eqs_int* icount, eqs_int* cols, eqs_int* rows, char* labels, char* vnames, char* enames, char* f1,
                 char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti,
                 eqs_int* tr_n, double* tr, eqs_int* tc_n, char* tc, eqs_int* mfctx, const eqs_int* ustd,
                 const eqs_int* uout, eqs_int* ierr, eqs_len dir_len, eqs_len name_len, eqs_len tbox_len,
                 eqs_len feeds_len, eqs_len lumps_len, eqs_len lumpcomp_len, eqs_len props_len, eqs_len labels_len,
                 eqs_len vnames_len, eqs_len enames_len, eqs_len f1_len, eqs_len f2_len, eqs_len f3_len,
                 eqs_len f4_len, eqs_len f5_len, eqs_len fs_len, eqs_len f7_len, eqs_len tc_len);

// The declared non-zero pattern through EQS_NEXT_NZ (67 arguments): rows
// and block-local columns; P10 .. P67 are the 58 offsets of EQS_FBLNIDX.
void EQS_FBLNAS(const char* name, const eqs_int* neqn, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                const eqs_int* iopt, const eqs_int* nf, const eqs_int* nl, const eqs_int* np, const eqs_int* p10,
                const eqs_int* p11, const eqs_int* p12, const eqs_int* p13, const eqs_int* p14, const eqs_int* p15,
                const eqs_int* p16, const eqs_int* p17, const eqs_int* p18, const eqs_int* p19, const eqs_int* p20,
                const eqs_int* p21, const eqs_int* p22, const eqs_int* p23, const eqs_int* p24, const eqs_int* p25,
                const eqs_int* p26, const eqs_int* p27, const eqs_int* p28, const eqs_int* p29, const eqs_int* p30,
                const eqs_int* p31, const eqs_int* p32, const eqs_int* p33, const eqs_int* p34, const eqs_int* p35,
                const eqs_int* p36, const eqs_int* p37, const eqs_int* p38, const eqs_int* p39, const eqs_int* p40,
                const eqs_int* p41, const eqs_int* p42, const eqs_int* p43, const eqs_int* p44, const eqs_int* p45,
                const eqs_int* p46, const eqs_int* p47, const eqs_int* p48, const eqs_int* p49, const eqs_int* p50,
                const eqs_int* p51, const eqs_int* p52, const eqs_int* p53, const eqs_int* p54, const eqs_int* p55,
                const eqs_int* p56, const eqs_int* p57, const eqs_int* p58, const eqs_int* p59, const eqs_int* p60,
                const eqs_int* p61, const eqs_int* p62, const eqs_int* p63, const eqs_int* p64, const eqs_int* p65,
                const eqs_int* p66, const eqs_int* p67, eqs_len name_len);

}  // extern "C"
