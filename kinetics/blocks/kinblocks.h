// The kinetic equation blocks that the riser evaluates at its collocation
// points: the rate-law kernel, the rate block FCC_RA, the net generation
// FCC_NG, the species mole balances FCC_MB, the position-independent kinetic
// parameters FCC_IN, the delumped light species FCC_DL and the closed-form
// counts of all of them; and the mechanism check that refuses networks the
// blocks cannot evaluate.
//
// Calling form: every argument by pointer, integers 64-bit, reals double,
// logicals true when the lowest bit is set, arrays 1-based in their
// descriptions. Positions documented as "unread" may carry any pointer.
// Every routine writes at the next positions of the counters it is given and
// advances them by what it wrote.
//
// The slot set. Most routines take, at the place marked [SLOT], the same 37
// arguments: the riser instance's option record and the arrays of its
// mechanism data slot (kinetics/maxkin.h), in this order:
//   S1 RISR_IOPT (60)        S2 KinOptions           S3 KinSpeciesHeader
//   S4 SpeciesAtoms          S5 SpeciesRecord        S6 KinKeySpecies
//   S7 SpeciesMW             S8 KinCounts            S9 ReactionClassRecord
//   S10 SelectivityClassRecord integer words (word 5 is FCC_NG's mark)
//   S11 ActivityClassRecord  S12 ClassGroupStart     S13 ClassGroupList
//   S14 number of reactions  S15 ReactionRecord
//   S16 NRATE (NIndepRate)   S17 NCOEF (NExtNumbered)
//   S18-S20 RxnReacStart, RxnReacSpecies, RxnReacCoef
//   S21-S23 RxnProdStart, RxnProdSpecies, RxnProdCoef (FCC_IN refreshes it)
//   S24-S26 SpcConsStart, SpcConsRxn, SpcConsPos (the reactant incidences)
//   S27-S29 SpcFormStart, SpcFormRxn, SpcFormPos (the product incidences)
//   S30 NExtRxn              S31 ExtRxnIndex         S32 ExtRxnNGroup
//   S33 ExtGroupData (the product-group records)
//   S34-S36 ExtProdStart, ExtProdGroup, ExtProdCoef (the group yields)
//   S37 ExtGroupFrac (the normalised group weights; FCC_IN writes them)
// [HEAD] is S1 .. S13 alone (the light-species block). FCC_KIN_SLOT_ARGS
// and FCC_KIN_SLOT_HEAD_ARGS below expand to these arguments for a MechSlot.
//
// Point and lumped values are passed as pointers to the first variable of a
// sub-vector of the riser's XP, DXP or XL; the pattern routines take, at the
// same positions, the column numbers (within the riser block) of those first
// variables. The lists of values are named below ([RA], [NG], [MB], [IN],
// [DL]) and are the same, position for position, in the residual, Jacobian,
// pattern and initial-value routines of a block.
#pragma once

#include <string_view>

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "kinetics/maxkin.h"

// clang-format off
#define FCC_KIN_SLOT_HEAD_PARAMS                                                                          \
  const eqs_int *riser_options, const eqs_int *kin_options, const eqs_int *header, const eqs_int *atoms, \
      const eqs_int *species_record, const eqs_int *keys, const double *mw, const eqs_int *kin_counts,   \
      const eqs_int *class_record, eqs_int *sel_int, const eqs_int *act_record,                          \
      const eqs_int *class_group_start, const eqs_int *class_group_list
#define FCC_KIN_SLOT_TAIL_PARAMS                                                                          \
  const eqs_int *nrxn, const eqs_int *rxn_record, const eqs_int *nrate, const eqs_int *ncoef,            \
      const eqs_int *reac_start, const eqs_int *reac_species, const double *reac_coef,                   \
      const eqs_int *prod_start, const eqs_int *prod_species, double *prod_coef,                         \
      const eqs_int *cons_start, const eqs_int *cons_rxn, const eqs_int *cons_pos,                       \
      const eqs_int *form_start, const eqs_int *form_rxn, const eqs_int *form_pos,                       \
      const eqs_int *next_rxn, const eqs_int *ext_rxn_index, const eqs_int *ext_rxn_ngroup,              \
      const double *group_data, const eqs_int *yield_start, const eqs_int *yield_group,                  \
      const double *yield_coef, double *group_weights
#define FCC_KIN_SLOT_PARAMS FCC_KIN_SLOT_HEAD_PARAMS, FCC_KIN_SLOT_TAIL_PARAMS

// The same names, for building the typed view inside a routine.
#define FCC_KIN_SLOT_HEAD_NAMES                                                                     \
  riser_options, kin_options, header, atoms, species_record, keys, mw, kin_counts, class_record, \
      sel_int, act_record, class_group_start, class_group_list
#define FCC_KIN_SLOT_TAIL_NAMES                                                                          \
  nrxn, rxn_record, nrate, ncoef, reac_start, reac_species, reac_coef, prod_start, prod_species,       \
      prod_coef, cons_start, cons_rxn, cons_pos, form_start, form_rxn, form_pos, next_rxn,              \
      ext_rxn_index, ext_rxn_ngroup, group_data, yield_start, yield_group, yield_coef, group_weights
#define FCC_KIN_SLOT_NAMES FCC_KIN_SLOT_HEAD_NAMES, FCC_KIN_SLOT_TAIL_NAMES

// The slot set of a caller: IOPT the instance's option record, S a MechSlot.
#define FCC_KIN_SLOT_HEAD_ARGS(IOPT, S)                                                                  \
  (IOPT), (S).KinOptions, (S).KinSpeciesHeader, &(S).SpeciesAtoms[0][0], &(S).SpeciesRecord[0][0],     \
      (S).KinKeySpecies, (S).SpeciesMW, (S).KinCounts, &(S).ReactionClassRecord[0][0],                 \
      &(S).SelClassInt[0][0], &(S).ActivityClassRecord[0][0], (S).ClassGroupStart, (S).ClassGroupList
#define FCC_KIN_SLOT_TAIL_ARGS(S)                                                                         \
  &(S).NIntRxn, &(S).ReactionRecord[0][0], &(S).NIndepRate, &(S).NExtNumbered, (S).RxnReacStart,       \
      (S).RxnReacSpecies, (S).RxnReacCoef, (S).RxnProdStart, (S).RxnProdSpecies, (S).RxnProdCoef,      \
      (S).SpcConsStart, (S).SpcConsRxn, (S).SpcConsPos, (S).SpcFormStart, (S).SpcFormRxn,              \
      (S).SpcFormPos, &(S).NExtRxn, (S).ExtRxnIndex, (S).ExtRxnNGroup, &(S).ExtGroupData[0][0],        \
      (S).ExtProdStart, (S).ExtProdGroup, (S).ExtProdCoef, (S).ExtGroupFrac
#define FCC_KIN_SLOT_ARGS(IOPT, S) FCC_KIN_SLOT_HEAD_ARGS(IOPT, S), FCC_KIN_SLOT_TAIL_ARGS(S)

// Each value list below is one X-macro list: FCC_x_VALUES(T) the
// parameters (pointers to T), FCC_x_VALUE_NAMES their names,
// FCC_x_LIST(FCC_KIN_DECL, T, ;) the members of a struct of the same pointers.
#define FCC_KIN_COMMA ,
#define FCC_KIN_DECL(T, n) T *n
#define FCC_KIN_NAME(T, n) n
// FCC_x_LIST(FCC_KIN_MEMBER, s, FCC_KIN_COMMA): the members of a struct s of
// the list's pointers, as the routine's arguments.
#define FCC_KIN_MEMBER(S, n) (S).n

// [RA] the rate block's values: V1 Vap_Temp, V2 Riser_Pres, V3 M_ of species
// 1 (the L molar flows, in kmol/h in the residual and Jacobian, in the host's
// unit in the initial values), V4 WF_ of species 1 (the weight fractions of
// species 1 .. M), V5 Vap_Volume, V6 Coke_On_Cat_Wfrac, V7 Vap_Temp again
// (unread), V8 Solid_Temp, V9 Kinetic_Bulk_Dens, V10 Void_Frac,
// V11 Activity_Factor, V12 the first rate variable, V13 the first
// rate-coefficient variable, V14-V18 the point kinetic parameters at KinCounts
// words 40 ("k_"), 41 ("LnK_"), 42 ("LnKrv_Ind("), 43 ("Acls_"), 44 ("Af_"),
// V19 Feed_Nitrogen_Wpct, V20 Feed_Metals_PPM, V21 Cat_to_Oil_Ratio,
// V22-V31 the position-independent parameters at KinCounts words 33
// (structural factors), 38 (activity parameters), 29 ("A_"), 30 ("Ea_R_"),
// 31 (class reverse-constant coefficients), 24 ("A_Ind("), 25 ("Ea_R_Ind("),
// 26 (independent reverse-constant coefficients), 27 (extended-reaction
// coefficients), 32 (X-power orders).
#define FCC_RA_LIST(X, T, S) X(T, vap_temp) S X(T, riser_pres) S X(T, m_flow) S X(T, wf) S X(T, vap_volume) \
  S X(T, coke_wfrac) S X(T, vap_temp2) S X(T, solid_temp) S X(T, bulk_dens) S X(T, void_frac) \
  S X(T, activity) S X(T, rate_var) S X(T, rcoef_var) S X(T, k_cls) S X(T, lnk_cls) S X(T, lnk_ind) \
  S X(T, acls) S X(T, af_cls) S X(T, feed_n) S X(T, feed_metals) S X(T, cat_oil) S X(T, str_fac) \
  S X(T, act_par) S X(T, a_cls) S X(T, ea_cls) S X(T, kr_cls) S X(T, a_ind) S X(T, ea_ind) S X(T, kr_ind) \
  S X(T, ext_coef) S X(T, xpower)
#define FCC_RA_VALUES(T) FCC_RA_LIST(FCC_KIN_DECL, T, FCC_KIN_COMMA)
#define FCC_RA_VALUE_NAMES FCC_RA_LIST(FCC_KIN_NAME, , FCC_KIN_COMMA)

// [NG] the net-generation block's values: N1 the first rate variable,
// N2 the point kinetic parameters at KinCounts word 45 (the eleven coke and
// hydrogen terms NG_FCC_CCoke .. NG_FCC_S_Coke), N3 the first "Net_Gen_"
// variable (present with RISR_IOPT word 25 = 1), N4 MW_Fd_ of lump 1,
// N5 AMW_Coke, N6-N19 the position-independent parameters at KinCounts words
// 33, 34, 35 (selectivity parameters), 38, 36 (Coke_H_To_C_Ratio,
// Coke_CH4_Factor), 37, 29, 30, 31, 24, 25, 26, 27 (extended-reaction
// coefficients), 28. Only N1, N2, N3, N5, N8, N10 and N18 are read (N4 and
// N8 as columns only); the values of the lumps' molecular weights are taken
// from S7, which the riser refreshes from MW_Fd_ at point 1.
#define FCC_NG_LIST(X, T, S) X(T, rate_var) S X(T, ng_terms) S X(T, net_gen) S X(T, mw_fd) S X(T, amw_coke) \
  S X(T, p33) S X(T, p34) S X(T, sel_par) S X(T, p38) S X(T, coke_par) S X(T, p37) S X(T, p29) S X(T, p30) \
  S X(T, p31) S X(T, p24) S X(T, p25) S X(T, p26) S X(T, ext_coef) S X(T, p28)
#define FCC_NG_VALUES(T) FCC_NG_LIST(FCC_KIN_DECL, T, FCC_KIN_COMMA)
#define FCC_NG_VALUE_NAMES FCC_NG_LIST(FCC_KIN_NAME, , FCC_KIN_COMMA)

// [MB] the mole-balance block's values: B1 M_ of species 1 (XP), B2 its
// axial derivative (DXP), B3 M_Coke_C_Yld (XP; M_Coke_H_Yld follows),
// B4 d(M_Coke_O_Yld)/dz (DXP; N and S follow), B5 Mass_Coke_Yld (XP),
// B6 d(Mass_K_Coke_Yld)/dz (DXP; Mass_M_Coke_Yld follows), B7
// d(M_Free_Hydrogen)/dz (DXP), B8 Moles_Coke_Yld (XP), B9 X_Sect_Area (XP),
// B10 Riser_Length (XL), B11 AMW_Coke (XL), B12 Coke_H_To_C_Ratio (XL, at
// KinCounts word 36), B13 the eleven coke and hydrogen terms (XP, at
// KinCounts word 45), B14 the first "Net_Gen_" variable (XP), and for the
// species rows of the net generation: B15 the first rate variable (XP),
// B16 MW_Fd_ of lump 1 (XL, column only), B17 the selectivity parameters (XL,
// at KinCounts word 35, column only), B18 the extended-reaction coefficients
// (XL, at KinCounts word 27). In the pattern routine B2, B4, B6 and B7 are
// the columns of the differentiated point variables at the current point.
#define FCC_MB_LIST(X, T, S) X(T, m_flow) S X(T, dm_flow) S X(T, coke_ch) S X(T, dcoke_ons) \
  S X(T, mass_coke) S X(T, dmass_km) S X(T, dfree_h) S X(T, moles_coke) S X(T, area) S X(T, riser_len) \
  S X(T, amw_coke) S X(T, hc_ratio) S X(T, ng_terms) S X(T, net_gen) S X(T, rate_var) S X(T, mw_fd) \
  S X(T, sel_par) S X(T, ext_coef)
#define FCC_MB_VALUES(T) FCC_MB_LIST(FCC_KIN_DECL, T, FCC_KIN_COMMA)
#define FCC_MB_VALUE_NAMES FCC_MB_LIST(FCC_KIN_NAME, , FCC_KIN_COMMA)

// [IN] the kinetic parameter block's values: I1 the first position-independent
// kinetic variable (XL; its groups lie at the KinCounts start words),
// I2 AMW_Coke, I3 Mass_Coke_Yld_In, I4 Moles_Coke_Yld_In, I5
// Mol_In_Coke_C_Yld (the H, O, N and S moles follow).
#define FCC_IN_LIST(X, T, S) X(T, kin_par) S X(T, amw_coke) S X(T, mass_coke_in) S X(T, moles_coke_in) \
  S X(T, mol_coke_in)
#define FCC_IN_VALUES(T) FCC_IN_LIST(FCC_KIN_DECL, T, FCC_KIN_COMMA)
#define FCC_IN_VALUE_NAMES FCC_IN_LIST(FCC_KIN_NAME, , FCC_KIN_COMMA)

// [DL] the light-species block's values: D1 WF_ of species 1 (the weight
// fractions of species 1 .. M, the light species' XWF_ after the vapour
// species' WF_), D2 the point activities (at KinCounts word 43), D3
// Wpct_Fd_ of lump 1 (XL), D4 the selectivity parameters (XL, at KinCounts
// word 35).
#define FCC_DL_LIST(X, T, S) X(T, wf) S X(T, acls) S X(T, wpct_fd) S X(T, sel_par)
#define FCC_DL_VALUES(T) FCC_DL_LIST(FCC_KIN_DECL, T, FCC_KIN_COMMA)
#define FCC_DL_VALUE_NAMES FCC_DL_LIST(FCC_KIN_NAME, , FCC_KIN_COMMA)
// clang-format on

extern "C" {

// ---------------------------------------------------------------------------
// Rate-law kernel
// ---------------------------------------------------------------------------

// The concentration product of reaction RXN's reactants and the factors of a
// concentration-based rate: rate = k·FAC·PROD·SN/QN. Positions: 1 RXN;
// 2 ReactionRecord; 3-5 the reactant start pointers, species and stored reals
// (orders, or parameter positions); 6 the parameter array (extended-reaction
// coefficients or X-power orders); 7 the species values by species number;
// 8 Q; 9 S; 10 PROD (out); 11 N (out); 12 TF; 13 FAC (out); 14 QN (out);
// 15 SN (out).
void EQX_PIREAC(const eqs_int* rxn, const eqs_int* rxn_record, const eqs_int* start, const eqs_int* species,
                const double* coef, const double* params, const double* values, const double* q, const double* s,
                double* prod, double* n, const double* tf, double* fac, double* qn, double* sn);

// The same product over the reaction's products. Positions: 1 RXN;
// 2 ReactionRecord; 3-5 the product start pointers, species and orders;
// 6 the species values; 7 unread; 8 S; 9 PROD (out); 10 N (out); 11 SN (out).
void EQX_PIPROD(const eqs_int* rxn, const eqs_int* rxn_record, const eqs_int* start, const eqs_int* species,
                const double* coef, const double* values, const void* q, const double* s, double* prod, double* n,
                double* sn);

// EQX_PIREAC with derivatives: positions 1-14 as EQX_PIREAC, 15 DQN = dQN/dQ
// (out), 16 SN (out), 17 DC (out: dPROD by each reactant entry's value, in
// list order), 18 DP (out: dPROD by each entry's order; written in the
// parameter modes only).
void EQX_DPIREAC(const eqs_int* rxn, const eqs_int* rxn_record, const eqs_int* start, const eqs_int* species,
                 const double* coef, const double* params, const double* values, const double* q, const double* s,
                 double* prod, double* n, const double* tf, double* fac, double* qn, double* dqn, double* sn,
                 double* dc, double* dp);

// EQX_PIPROD with derivatives: positions 1-11 as EQX_PIPROD, 12 DC (out).
void EQX_DPIPROD(const eqs_int* rxn, const eqs_int* rxn_record, const eqs_int* start, const eqs_int* species,
                 const double* coef, const double* values, const void* q, const double* s, double* prod, double* n,
                 double* sn, double* dc);

// Derivatives of a product of one or two integer powers. Positions:
// 1 number of factors (1 or 2); 2 the derivative array (out); 3 the running
// index into it (in/out); 4 the bases; 5 the orders (used through their
// integer part); 6 the multiplier.
void EQX_PDRATEXI(const eqs_int* nfac, double* deriv, eqs_int* index, const double* bases, const double* orders,
                  const double* mult);

// ---------------------------------------------------------------------------
// Rate block FCC_RA
// ---------------------------------------------------------------------------

// Residuals. Positions: 1 the residual counter (in/out); 2 F; 3-39 [SLOT];
// 40 RISR_DEBUG; 41-71 [RA]; 72 RISR_RATES, 73 RISR_RCONST (MAX_INT_RXN
// reals each, out); 74 LUERR; 75 LULOG; 76 the error flag (added).
void EQX_FCCRARES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, const eqs_int* debug,
                  FCC_RA_VALUES(const double), double* rates, double* rconst, const eqs_int* luerr,
                  const eqs_int* lulog, eqs_int* ierr);

// Initial values of the block's own variables: the positions of
// EQX_FCCRARES without the counter and F (1-37 [SLOT]; 38 RISR_DEBUG;
// 39-69 [RA], M_ in the host's current molar-flow unit; 70 RISR_RATES;
// 71 RISR_RCONST; 72 LUERR; 73 LULOG; 74 the error flag).
void EQX_FCCRAINI(FCC_KIN_SLOT_PARAMS, const eqs_int* debug, FCC_RA_VALUES(double), double* rates, double* rconst,
                  const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr);

// Non-zero pattern of one point. Positions: 1 unread; 2 the row counter
// (in/out); 3 the host's non-zero count (in/out); 4 the row array; 5 the
// column array; 6-42 [SLOT]; 43-73 the columns of [RA].
void EQX_FCCRAAS(const void* a1, eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, FCC_KIN_SLOT_PARAMS,
                 FCC_RA_VALUES(const eqs_int));

// Jacobian values in the declared order. Positions: 1 the equation counter
// (in/out); 2 A; 3 unread (the collocation weights); 4 NZ_tot (in/out);
// 5-41 [SLOT]; 42 RISR_DEBUG; 43-73 [RA]; 74 RISR_RATES; 75 RISR_RCONST;
// 76 LUERR; 77 LULOG; 78 the error flag.
void EQX_FCCRAJAC(eqs_int* eqn, double* a, const void* weights, eqs_int* nz_tot, FCC_KIN_SLOT_PARAMS,
                  const eqs_int* debug, FCC_RA_VALUES(const double), double* rates, double* rconst,
                  const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr);

// ---------------------------------------------------------------------------
// Net-generation block FCC_NG
// ---------------------------------------------------------------------------

// Residuals; leaves the net generation of every species in RISR_NETGEN.
// Positions: 1 the residual counter; 2 F; 3-39 [SLOT]; 40-58 [NG];
// 59 RISR_RATES (unread); 60 RISR_NETGEN (MAX_SPECIES reals, out).
void EQX_FCCNGRES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, FCC_NG_VALUES(const double),
                  const double* rates, double* netgen);

// Jacobian values. Positions: 1 the equation counter; 2 A; 3 unread (handed
// to EQX_FCCNGIJC); 4 NZ_tot; 5-41 [SLOT]; 42-60 [NG]; 61 RISR_RATES
// (unread); 62 RISR_NETGEN (out).
void EQX_FCCNGJAC(eqs_int* eqn, double* a, const void* a3, eqs_int* nz_tot, FCC_KIN_SLOT_PARAMS,
                  FCC_NG_VALUES(const double), const double* rates, double* netgen);

// Non-zero pattern. Positions: 1 the row counter; 2 the host's non-zero
// count; 3 the row array; 4 the column array; 5-41 [SLOT]; 42-60 the columns
// of [NG].
void EQX_FCCNGAS(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, FCC_KIN_SLOT_PARAMS,
                 FCC_NG_VALUES(const eqs_int));

// Initial values of the eleven terms and of the "Net_Gen_" variables.
// Positions: 1-37 [SLOT]; 38-56 [NG]; 57 RISR_RATES (unread); 58 RISR_NETGEN.
void EQX_FCCNGINI(FCC_KIN_SLOT_PARAMS, FCC_NG_VALUES(double), const double* rates, double* netgen);

// The pattern of species I's net-generation row in the current row (the
// row counter is not touched). Positions: 1 I; 2 the row counter; 3 the
// host's non-zero count; 4 the row array; 5 the column array; 6-42 [SLOT];
// 43-48 the columns of the first rate variable, of NG_FCC_CCoke, of MW_Fd_ 1,
// of AMW_Coke, of the first selectivity parameter and of the first
// extended-reaction coefficient.
void EQX_FCCNGIAS(const eqs_int* species, const eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                  FCC_KIN_SLOT_PARAMS, const eqs_int* c_rate, const eqs_int* c_terms, const eqs_int* c_mw_fd,
                  const eqs_int* c_amw_coke, const eqs_int* c_sel_par, const eqs_int* c_ext_coef);

// The values of species I's row times SCALE, after position POS of A
// (advanced); recomputes the species' net generation from the rate
// variables into RISR_NETGEN(I). Positions: 1 I; 2 A; 3 unread; 4 POS;
// 5 SCALE; 6-42 [SLOT]; 43-48 the values at the columns of EQX_FCCNGIAS
// positions 43-48 (MW_Fd_ and the selectivity parameters unread);
// 49 RISR_NETGEN.
void EQX_FCCNGIJC(const eqs_int* species, double* a, const void* a3, eqs_int* pos, const double* scale,
                  FCC_KIN_SLOT_PARAMS, const double* rate_var, const double* ng_terms, const double* mw_fd,
                  const double* amw_coke, const double* sel_par, const double* ext_coef, double* netgen);

// Adds the number of non-zeros of species I's row to COUNT. Positions: 1 I;
// 2 COUNT (in/out); 3-39 [SLOT].
void EQX_FCCNGINZ(const eqs_int* species, eqs_int* count, FCC_KIN_SLOT_PARAMS);

// ---------------------------------------------------------------------------
// Mole-balance block FCC_MB
// ---------------------------------------------------------------------------

// Residuals. Positions: 1 the residual counter; 2 F; 3-39 [SLOT]; 40-57 [MB];
// 58 the coke element weights; 59 RISR_FACTORS; 60 RISR_NETGEN (as FCC_NG's
// residual left it at this point).
void EQX_FCCMBRES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, FCC_MB_VALUES(const double),
                  const double* coke_aw, const double* factors, const double* netgen);

// Jacobian values. Positions: 1 the equation counter; 2 A; 3 the derivative
// weights of the current point (handed to EQS_QLVDELJC); 4 NZ_tot;
// 5-41 [SLOT]; 42-59 [MB]; 60 the coke element weights; 61 RISR_FACTORS;
// 62 RISR_NETGEN (rewritten through EQX_FCCNGIJC).
void EQX_FCCMBJAC(eqs_int* eqn, double* a, const double* dwt, eqs_int* nz_tot, FCC_KIN_SLOT_PARAMS,
                  FCC_MB_VALUES(const double), const double* coke_aw, const double* factors, double* netgen);

// Non-zero pattern. Positions: 1 unread; 2 the row counter; 3 the host's
// non-zero count; 4 the row array; 5 the column array; 6 the spline orders;
// 7 the number of point variables per point; 8 the current spline; 9 the
// point's place in it (from 1); 10-46 [SLOT]; 47-64 the columns of [MB].
void EQX_FCCMBAS(const void* a1, eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const eqs_int* orders,
                 const eqs_int* nvpt, const eqs_int* iel, const eqs_int* ipt, FCC_KIN_SLOT_PARAMS,
                 FCC_MB_VALUES(const eqs_int));

// ---------------------------------------------------------------------------
// Kinetic parameter block FCC_IN
// ---------------------------------------------------------------------------

// Residuals, after the two coefficient refreshes. Positions: 1 the residual
// counter; 2 F; 3-39 [SLOT]; 40 the coke element weights; 41 RISR_FACTORS;
// 42-46 [IN]; 47 LUERR; 48 LULOG; 49 the error flag.
void EQX_FCCINRES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, const double* coke_aw, const double* factors,
                  FCC_IN_VALUES(const double), const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr);

// Jacobian values, after the refreshes. Positions: 1 unread; 2 the equation
// counter; 3 A; 4 unread; 5 the value counter; 6-42 [SLOT]; 43 the coke
// element weights; 44 RISR_FACTORS; 45-49 [IN]; 50 LUERR; 51 LULOG; 52 the
// error flag.
void EQX_FCCINJAC(const void* a1, eqs_int* eqn, double* a, const void* a4, eqs_int* nz, FCC_KIN_SLOT_PARAMS,
                  const double* coke_aw, const double* factors, FCC_IN_VALUES(const double), const eqs_int* luerr,
                  const eqs_int* lulog, eqs_int* ierr);

// Non-zero pattern. Positions: 1 unread; 2 the row counter; 3 the non-zero
// counter; 4 the row array; 5 the column array; 6-42 [SLOT]; 43, 44 unread
// (the coke element weights and RISR_FACTORS); 45-49 the columns of [IN];
// 50 LUERR; 51 LULOG; 52 the error flag.
void EQX_FCCINAS(const void* a1, eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, FCC_KIN_SLOT_PARAMS,
                 const void* coke_aw, const void* factors, FCC_IN_VALUES(const eqs_int), const eqs_int* luerr,
                 const eqs_int* lulog, eqs_int* ierr);

// Initial values of the structural factors, the method-202 base activities
// and the reference rate constants, after the refreshes. Positions: 1-37
// [SLOT]; 38 the coke element weights; 39 RISR_FACTORS; 40-44 [IN]; 45 LUERR;
// 46 LULOG; 47 the error flag.
void EQX_FCCININI(FCC_KIN_SLOT_PARAMS, const double* coke_aw, const double* factors, FCC_IN_VALUES(double),
                  const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr);

// The structural factor of carbon number CN. Positions: 1 the form (101, 102,
// 103); 2 at the reference (logical); 3 unread; 4 the class's first carbon
// number; 5 CN; 6, 7 unread; 8 the three coefficients; 9 the factor (out; not
// written for another form).
void EQX_FCCSTRC(const eqs_int* form, const eqs_log* at_ref, const void* a3, const eqs_int* first_cn,
                 const eqs_int* cn, const void* a6, const void* a7, const double* coef, double* factor);

// The factor and MULT times its derivatives by the three coefficients.
// Positions: 1-5 as EQX_FCCSTRC; 6 unread; 7 the number M of derivative
// entries; 8 the coefficients; 9 the factor (out); 10 MULT; 11 the M entries
// (out; those beyond the third are 0).
void EQX_DFCCSTRC(const eqs_int* form, const eqs_log* at_ref, const void* a3, const eqs_int* first_cn,
                  const eqs_int* cn, const void* a6, const eqs_int* m, const double* coef, double* factor,
                  const double* mult, double* deriv);

// The product-group weight hooks: return at once. Positions: 1 word 1 of the
// group's selectivity class; 2 the group's record; 3 word 2 of the class;
// 4 the class's parameters; 5 (EQX_FCCPGRP only) the group weight.
void EQX_FCCPGRP(const eqs_int* sel_word1, double* group, const eqs_int* nparams, const double* params,
                 double* weight);
void EQX_DFCCPGRP(const eqs_int* sel_word1, double* group, const eqs_int* nparams, const double* params);

// The earlier net-generation row pattern of species S (called by no routine
// of the library). Positions: 1 S; 2 the row counter (not touched); 3 the
// non-zero counter; 4 the row array; 5 the column array; 6-42 [SLOT];
// 43 the column of the first rate variable; 44 the column of NG_FCC_CCoke;
// 45 the column of the first extended-reaction coefficient.
void EQX_FCCPGINI(const eqs_int* species, const eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                  FCC_KIN_SLOT_PARAMS, const eqs_int* c_rate, const eqs_int* c_terms, const eqs_int* c_ext_coef);

// ---------------------------------------------------------------------------
// Delumped light-species block FCC_DL
// ---------------------------------------------------------------------------

// Residuals. Positions: 1 the residual counter; 2 F; 3 the first light
// species (L + 1); 4 H6; 5-17 [HEAD]; 18-21 [DL]; 22 LUERR; 23 LULOG; 24 the
// error flag.
void EQX_FCCDLRES(eqs_int* counter, double* f, const eqs_int* first, const eqs_int* nlight, FCC_KIN_SLOT_HEAD_PARAMS,
                  FCC_DL_VALUES(const double), const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr);

// Jacobian values. Positions: 1 the equation counter; 2 A; 3 unread; 4 the
// value counter; 5 the first light species; 6 H6; 7-19 [HEAD]; 20-23 [DL];
// 24 LUERR; 25 LULOG; 26 the error flag.
void EQX_FCCDLJAC(eqs_int* eqn, double* a, const void* a3, eqs_int* nz, const eqs_int* first, const eqs_int* nlight,
                  FCC_KIN_SLOT_HEAD_PARAMS, FCC_DL_VALUES(const double), const eqs_int* luerr, const eqs_int* lulog,
                  eqs_int* ierr);

// Non-zero pattern. Positions: 1 the row counter; 2 the non-zero counter;
// 3 the row array; 4 the column array; 5 the first light species; 6 a record
// whose word 1 is H6; 7-19 [HEAD]; 20-23 the columns of [DL].
void EQX_FCCDLAS(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const eqs_int* first,
                 const eqs_int* nlight_rec, FCC_KIN_SLOT_HEAD_PARAMS, FCC_DL_VALUES(const eqs_int));

// Adds the block's non-zeros of one point to COUNT. Positions: 1 COUNT
// (in/out); 2 the first light species; 3 a record whose word 1 is H6;
// 4 RISR_IOPT; 5 KinOptions; 6 KinSpeciesHeader; 7 unread; 8 SpeciesRecord;
// 9 KinKeySpecies; 10 KinCounts; 11 ReactionClassRecord; 12
// SelectivityClassRecord integer words.
void EQX_FCCDLNZ(eqs_int* count, const eqs_int* first, const eqs_int* nlight_rec, const eqs_int* riser_options,
                 const eqs_int* kin_options, const eqs_int* header, const void* a7, const eqs_int* species_record,
                 const eqs_int* keys, const eqs_int* kin_counts, const eqs_int* class_record, const eqs_int* sel_int);

// Initial values. Positions: 1 the first light species; 2 H6; 3-15 [HEAD];
// 16-19 [DL]; 20 LUERR; 21 LULOG; 22 the error flag.
void EQX_FCCDLINI(const eqs_int* first, const eqs_int* nlight, FCC_KIN_SLOT_HEAD_PARAMS, FCC_DL_VALUES(double),
                  const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr);

// ---------------------------------------------------------------------------
// Kinetic block counts
// ---------------------------------------------------------------------------

// Adds the size of one kinetic section to COUNT. Positions: 1 the selector
// (3 variables, 4 equations; any other adds nothing); 2 the section code
// (11, 12 variables; 21, 22, 33 equations); 3 COUNT (in/out); 4-40 [SLOT].
void EQX_FCCNMCNT(const eqs_int* selector, const eqs_int* section, eqs_int* count, FCC_KIN_SLOT_PARAMS);

// Adds the non-zeros of one kinetic section at point CPT to COUNT.
// Positions: 1 the section code (21 FCC_IN, at point 1 only; 22 FCC_RA and
// FCC_NG; 33 FCC_MB); 2 COUNT (in/out); 3 CPT; 4 unread; 5 the spline
// orders; 6 unread; 7 the point's spline; 8 unread (handed to EQS_QLVNZJAC
// with 7 and 5); 9-45 [SLOT]; 46 RISR_DEBUG (110: traces); 47 the trace unit.
void EQX_FCCNZCNT(const eqs_int* section, eqs_int* count, const eqs_int* cpt, const void* a4, const eqs_int* orders,
                  const void* a6, const eqs_int* spline, const eqs_int* a8, FCC_KIN_SLOT_PARAMS, const eqs_int* debug,
                  const eqs_int* trace_unit);

}  // extern "C"

namespace fcc::kin {

// The slot set as typed views (S1 .. S37; the tail is null when a routine
// takes the head only).
struct KinSlot {
  const i64* iopt;
  const i64* kopt;
  const i64* hdr;
  const i64* atom;
  const i64* spc;
  const i64* key;
  const double* mw;
  const i64* cnt;
  const i64* cls;
  i64* sel;
  const i64* act;
  const i64* cg_start;
  const i64* cg_list;
  i64 nrxn = 0;
  const i64* rxn = nullptr;
  i64 nrate = 0, ncoef = 0;
  const i64* reac_start = nullptr;
  const i64* reac_species = nullptr;
  const double* reac_coef = nullptr;
  const i64* prod_start = nullptr;
  const i64* prod_species = nullptr;
  double* prod_coef = nullptr;
  const i64* cons_start = nullptr;
  const i64* cons_rxn = nullptr;
  const i64* cons_pos = nullptr;
  const i64* form_start = nullptr;
  const i64* form_rxn = nullptr;
  const i64* form_pos = nullptr;
  i64 next = 0;
  const i64* ext_index = nullptr;
  const i64* ext_ngroup = nullptr;
  const double* group_data = nullptr;
  const i64* yield_start = nullptr;
  const i64* yield_group = nullptr;
  const double* yield_coef = nullptr;
  double* group_weights = nullptr;

  KinSlot(FCC_KIN_SLOT_HEAD_PARAMS);
  KinSlot(FCC_KIN_SLOT_PARAMS);
  // The set of a MechSlot; IOPT the instance's option record (may be null
  // where no routine reads it).
  KinSlot(MechSlot& s, const i64* iopt);

  // Words of the records, 1-based.
  i64 opt(i64 w) const { return iopt[w - 1]; }
  i64 kin(KinOpt w) const { return kopt[static_cast<i64>(w) - 1]; }
  i64 header(Hdr w) const { return hdr[static_cast<i64>(w) - 1]; }
  i64 keys(Key w) const { return key[static_cast<i64>(w) - 1]; }
  i64 counts(i64 w) const { return cnt[w - 1]; }
  i64 counts(Cnt w) const { return cnt[static_cast<i64>(w) - 1]; }
  i64 species(i64 s, Spc w) const { return spc[(s - 1) * SPC_RECORD_WORDS + static_cast<i64>(w) - 1]; }
  i64 atoms(i64 s, Atom w) const { return atom[(s - 1) * ATOM_WORDS + static_cast<i64>(w) - 1]; }
  i64 r(i64 i, Rx w) const { return rxn[(i - 1) * RXN_RECORD_WORDS + static_cast<i64>(w) - 1]; }
  i64 c(i64 k, Cls w) const { return cls[(k - 1) * CLASS_RECORD_WORDS + static_cast<i64>(w) - 1]; }
  i64& selw(i64 k, Sel w) const { return sel[(k - 1) * SEL_INT_WORDS + static_cast<i64>(w) - 1]; }
  i64 g(i64 k, Act w) const { return act[(k - 1) * ACT_RECORD_WORDS + static_cast<i64>(w) - 1]; }
  double group(i64 k, i64 w) const { return group_data[(k - 1) * GROUP_RECORD_WORDS + w - 1]; }

  // Entries of reaction i's reactant and product lists: first .. last.
  i64 reac_first(i64 i) const { return reac_start[i - 1]; }
  i64 reac_end(i64 i) const { return reac_start[i]; }
  i64 prod_first(i64 i) const { return prod_start[i - 1]; }
  i64 prod_end(i64 i) const { return prod_start[i]; }
};

// The mechanism check of the kinetic blocks: refuses, with one ERROR box each
// to LUERR and then LULOG, every feature of the slot's network that the
// blocks cannot evaluate or whose declared and written entries would
// disagree. MODEL is the riser instance's model name and MECH the
// mechanism's name, both quoted in the boxes. Returns the number of
// refusals (0: the network is supported). Reads the tail of the set and not
// RISR_IOPT.
i64 check_mechanism(const KinSlot& k, FText model, FText mech, i64 luerr, i64 lulog);

}  // namespace fcc::kin

// ---------------------------------------------------------------------------
// Shared pieces of the blocks (library-internal)
// ---------------------------------------------------------------------------

namespace fcc::kin {
inline constexpr i64 kForm421 = 421;  // an extended form whose orders are parameters, as 411
}  // namespace fcc::kin

namespace fcc::kin::ratelaw {

// The integer part of a stored real (truncated toward zero; bounded, so that
// a damaged order cannot overflow the conversion).
i64 whole(double x);
// x^m by repeated squaring (1 for m = 0, 1/x^-m for m < 0).
double ipow(double x, i64 m);
// The slope of x^m: m·x^(m-1), 0 for m = 0.
double ipow_slope(double x, i64 m);

// One side of the reaction lists.
struct Side {
  const i64* start;
  const i64* species;
  const double* coef;
};

// The forward term of reaction RXN (Q the volume base, S the scale, TF the
// time factor): PROD, N, FAC, QN, SN and DQN = N·QN/Q. With DC non-null the
// derivatives of PROD by each reactant entry's value go to DC, and in the
// parameter modes those by each entry's order to DP.
struct Forward {
  double prod = 1.0, n = 0.0, fac = 0.0, qn = 0.0, sn = 0.0, dqn = 0.0;
};
Forward reactants(i64 rxn, const i64* rec, Side side, const double* params, const double* values, double q, double s,
                  double tf, double* dc, double* dp);

// The reverse term of reaction RXN: PROD, N and SN; with DC non-null the
// derivatives of PROD by each product entry's value.
struct Reverse {
  double prod = 1.0, n = 0.0, sn = 0.0;
};
Reverse products(i64 rxn, const i64* rec, Side side, const double* values, double s, double* dc);

// The derivatives of a product of NFAC (1 or 2) integer powers, written at
// DERIV[index ..] (0-based) with INDEX advanced.
void pdratexi(i64 nfac, double* deriv, i64& index, const double* bases, const double* orders, double mult);

}  // namespace fcc::kin::ratelaw

namespace fcc::kin::blocks {

// Declares the non-zeros of the blocks' rows through the host's EQS_NEXT_NZ,
// with kind 1 unless given.
struct Declarer {
  eqs_int* row;
  eqs_int* nnz;
  eqs_int* rows;
  eqs_int* cols;
  void add(i64 col, bool f1, bool f2, i64 kind = 1) const;
  // Starts the next row.
  void next_row() const { *row += 1; }
};

// The host's unit codes and factors a block asks for on each call; each
// look-up adds its failures to IERR.
i64 unit_code(std::string_view unit, eqs_int* ierr);      // exactly that unit
i64 current_unit(std::string_view example, eqs_int* ierr);  // the current unit of its class
// FACTOR and OFFSET of "TARGET = FACTOR x current + OFFSET" for the class of
// EXAMPLE (EQS_EUCCONV over the two units, exponents 0 and 1).
void level_factor(std::string_view target, std::string_view example, double& factor, double& offset,
                  i64 luerr, i64 lulog, eqs_int* ierr);
// EQS_EUCX of 1.0 from the current unit of EXAMPLE's class to TARGET.
double flow_factor(std::string_view example, std::string_view target, eqs_int* ierr);

// Reads the host flag "SPAR" (the blocks have no structural twin).
void read_spar();

}  // namespace fcc::kin::blocks

namespace fcc::kin::rateblk {

// The rate block's values, typed.
template <class T>
struct Values {
  FCC_RA_LIST(FCC_KIN_DECL, T, ;);
};

// The conversion factors of one call and the point's derived quantities.
struct Point {
  double f_rho = 1.0, a = 1.0, b = 0.0, f_q = 1.0, o_q = 0.0, s = 1.0, tf = 3600.0, c = 1.0;
  double f_p = 1.0, o_p = 0.0;
  bool have_p = false;
  double tv = 0.0, ts = 0.0, theta = 0.0, rho = 0.0, alpha = 0.0, q = 0.0;
  i64 luerr = 0, lulog = 0;
  eqs_int* ierr = nullptr;
  // The pressure factor and offset, asked of the host on first need.
  void need_pressure();
  double p_atm(double riser_pres) {
    need_pressure();
    return f_p * riser_pres + o_p;
  }
};
// The factors (and c, the molar-flow factor, when asked) and the point's
// temperatures, flow, density and activity.
Point point(const KinSlot& k, const Values<const double>& v, bool with_c, i64 luerr, i64 lulog, eqs_int* ierr);

// Whether reaction i takes the next "LnKrv_Ind" number: a reaction of
// parameterisation 1 or 3 with a positive reversible flag, the reactions
// KinCounts word 4 counts.
bool takes_reverse_number(const KinSlot& k, i64 i);

// The inputs of the activity methods.
struct ActInputs {
  double coke_pct, cat_oil, feed_n, metals, rho, theta, wa, wb, a, f_rho;
};
ActInputs act_inputs(const KinSlot& k, const Values<const double>& v, const Point& p);
// Residual, initial value and Jacobian values (in declared order; returns
// their number) of activity group g with parameters P and activity ACLS.
double act_residual(i64 method, const double* p, double acls, const ActInputs& in);
double act_initial(i64 method, const double* p, const ActInputs& in);
i64 act_jacobian(i64 method, const double* p, double acls, const ActInputs& in, double* out);
// The number of parameters a method reads, and of its row's entries.
i64 act_params_read(i64 method);
i64 act_entries(i64 method);

// Entries of reaction i's rate row (0 when it has none), as the pattern
// declares them: the rate variable and what follows it.
i64 rate_row_entries(const KinSlot& k, i64 i);
// Whether a reactant entry of reaction i carries an extended-reaction
// coefficient column (the kernel's parameter mode).
bool coefficient_columns(const KinSlot& k, i64 i);

// The rate of reaction i (J its "LnKrv_Ind" number) at the point, written
// to RATES(i) and RCONST(i) as the block does; with VALS non-null also the
// values of its rate row after the rate variable, in declared order (zeros
// for a switched-off reaction). FLOWS are the species flows in kmol/h.
void rate(const KinSlot& k, i64 i, i64 j, Point& p, const Values<const double>& v, const double* flows,
          double* rates, double* rconst, double* vals);

// 0.01·P1·(P2 + P3·u + P4·u² + P5·u³) of a reverse-constant row.
double reverse_log(const double* coef, double u);
// The product of the activities of class c's groups (1 for none).
double group_product(const KinSlot& k, i64 c, const double* acls);

// The list-directed trace before reaction i, at debug level 5 or more.
void trace_reaction(i64 debug, i64 lulog, i64 i);

}  // namespace fcc::kin::rateblk

namespace fcc::kin::netgen {

// The net-generation block's values, typed.
template <class T>
struct Values {
  FCC_NG_LIST(FCC_KIN_DECL, T, ;);
};

// Whether the vapour species carry explicit "Net_Gen_" variables
// (RISR_IOPT word 25 positive).
bool explicit_rows(const KinSlot& k);

// Whether entry E (absolute, in the reaction's reactant or product list) of
// reaction R takes its coefficient from an extended-reaction coefficient
// variable, and the coefficient's value (VALUES the extended-reaction
// coefficients).
bool variable_coefficient(const KinSlot& k, i64 r, bool product);
double coefficient(const KinSlot& k, i64 r, i64 e, bool product, const double* ext_coef);

// The net generation of every species from the rate variables (0 for the
// species above the vapour species and below the catalytic coke).
void net_generation(const KinSlot& k, const double* rate_var, const double* ext_coef, double* ng);

// The columns and the values of one species row.
struct RowColumns {
  i64 rate, terms, mw_fd, amw_coke, sel_par, ext_coef;
};
struct RowValues {
  const double* rate;
  const double* terms;
  const double* amw_coke;
  const double* ext_coef;
};
// What a species row holds: its number of entries, its net generation and
// the place of its AMW_Coke entry in it (-1: none).
struct Row {
  i64 n = 0;
  double ng = 0.0;
  i64 amw_at = -1;
};
// One walk of species I's row: declares its entries (D and C non-null),
// writes its values times SCALE at A[0 ..] (A and V non-null), or only
// counts them. The selectivity classes' marks are 0 again on return.
Row species_row(const KinSlot& k, i64 i, const blocks::Declarer* d, const RowColumns* c, double* a, double scale,
                const RowValues* v);

// The normalised derivatives of the calculated product groups' weights by
// their classes' parameters (7 per group record), as the kinetic parameter
// block's Jacobian last wrote them.
double* group_weight_slopes();
inline constexpr i64 kGroupSlopes = 7;
// The capacity of the selectivity accumulators of one species row.
inline constexpr i64 kAccumulators = 60;

}  // namespace fcc::kin::netgen

namespace fcc::kin::kinpar {

// The kinetic parameter block's values, typed.
template <class T>
struct Values {
  FCC_IN_LIST(FCC_KIN_DECL, T, ;);
};

// The offset of a group of the position-independent kinetic variables from
// their first (KinCounts start word minus 1).
inline i64 at(const KinSlot& k, Cnt w) { return k.counts(w) - 1; }

// The structural factor of carbon number CN (false for an unknown form) and
// MULT times its derivatives by the three coefficients.
bool str_factor(i64 form, bool at_ref, i64 first_cn, i64 cn, const double* coef, double& f);
void str_slopes(i64 form, bool at_ref, i64 first_cn, i64 cn, const double* coef, double mult, double* d);

// The two coefficient refreshes: the form-701 mass ratios with the current
// AMW_Coke, and the calculated groups' normalised weights and product
// coefficients; with JACOBIAN also the normalised weight slopes.
void refresh(const KinSlot& k, double amw_coke, const double* sel_par, bool jacobian);

// The first parameter (offset in the activity parameters) of the first group
// of each id, -1 where there is none.
struct GroupIds {
  i64 first[MAX_GROUP_ID + 1];
  i64 param_of(i64 id) const { return id >= 0 && id <= MAX_GROUP_ID ? first[id] : -1; }
};
GroupIds locate_groups(const KinSlot& k);

// The reference temperature's factor and offset to K.
void temperature_factor(double& a, double& b, i64 luerr, i64 lulog, eqs_int* ierr);

// One walk over the block's rows in residual order: their residuals at
// OUT[0 ..], their declared entries, or their Jacobian values at OUT[0 ..].
enum class Mode { Residual, Pattern, Jacobian };
struct Walk {
  Mode mode;
  const KinSlot& k;
  Values<const double> v{};      // Residual, Jacobian
  Values<const eqs_int> c{};     // Pattern
  const double* coke_aw = nullptr;
  const double* factors = nullptr;
  double a = 1.0, b = 0.0;       // the reference temperature's factor and offset
  double* out = nullptr;
  const blocks::Declarer* d = nullptr;
  i64 n = 0, rows = 0;           // values (or residuals) written, rows walked
};
void walk(Walk& w);
// The refreshes, then the residuals or Jacobian values at OUT[0 ..]; how
// many values and rows.
struct Written {
  i64 n, rows;
};
Written evaluate(Mode mode, const KinSlot& k, const Values<const double>& v, const double* coke_aw,
              const double* factors, double* out, i64 luerr, i64 lulog, eqs_int* ierr);

}  // namespace fcc::kin::kinpar

namespace fcc::kin::molebal {

// The mole-balance block's values, typed.
template <class T>
struct Values {
  FCC_MB_LIST(FCC_KIN_DECL, T, ;);
};
inline constexpr i64 kMoleBalanceAll = 20, kMoleBalanceHeld = 21;

}  // namespace fcc::kin::molebal

namespace fcc::kin::light {

// The light-species block's values, typed.
template <class T>
struct Values {
  FCC_DL_LIST(FCC_KIN_DECL, T, ;);
};
inline constexpr i64 kPlain = 202, kZsm5 = 203;
inline constexpr i64 kZsm5GroupId = 22;

// The row of light species S: its residual, or the values of its entries at
// OUT[0 ..] (returning their number); Z the activity of the ZSM-5 group
// (variant 203).
double residual(const KinSlot& k, i64 s, const Values<const double>& v, double z);
i64 jacobian(const KinSlot& k, i64 s, const Values<const double>& v, double z, double* out);
// The group of id 22 (0: none), located on every call.
i64 zsm5_group(const KinSlot& k);

}  // namespace fcc::kin::light
