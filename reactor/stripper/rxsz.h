// The stripping zone (family RXSZ) in the calling form of the host boundary:
// the entry routine and its members. Texts: model name 32, model directory
// 48, title 80, component names 32 (configured and host names of both
// lists), report option 8. Lists hold 175 entries. The coke-property word
// and the 10-real array (residual arguments 8 and 9) and the per-instance
// word (argument 19) are handed on unread.
#pragma once

#include "host/eqs_host.h"

// The 62 variable positions of EQS_RXSZIDX in their order: X(enumerator of
// rxsz_res.h, parameter name). Written once here so that the index routine,
// the pattern routine and their callers agree on the order.
#define RXSZ_POSITIONS(X) \
  X(kRXEfflMoles, rxeffl_moles) \
  X(kRXEfflVolFlowIn, rxeffl_volflow_in) \
  X(kVEfflPerMassCatIn, veffl_per_mass_cat_in) \
  X(kRXEfflAMW, rxeffl_amw) \
  X(kInletSolidMass, inlet_solid_mass) \
  X(kInletStmMoles, inlet_stm_moles) \
  X(kInletStmMass, inlet_stm_mass) \
  X(kInletStmVol, inlet_stm_vol) \
  X(kInletStmDP, inlet_stm_dp) \
  X(kMassEntCokeLo, mass_ent_coke_lo) \
  X(kMolesEntCokeLo, moles_ent_coke_lo) \
  X(kVolEntCokeLo, vol_ent_coke_lo) \
  X(kVEfflPerMassCatLo, veffl_per_mass_cat_lo) \
  X(kVolEntPerMassCat, vol_ent_per_mass_cat) \
  X(kEntrHCMoles, entr_hc_moles) \
  X(kEntrHCMass, entr_hc_mass) \
  X(kEntrHCAMW, entr_hc_amw) \
  X(kEntrCokeC, entr_coke_c) \
  X(kEntrCokeH2Bias, entr_coke_h2_bias) \
  X(kAdjEntrCokeC, adj_entr_coke_c) \
  X(kAdjEntrCokeMoles, adj_entr_coke_moles) \
  X(kAdjEntrCokeMass, adj_entr_coke_mass) \
  X(kAdjEntrCokeAMW, adj_entr_coke_amw) \
  X(kStripdHCMoles, stripd_hc_moles) \
  X(kStripdHCMass, stripd_hc_mass) \
  X(kStripdHCAMW, stripd_hc_amw) \
  X(kStmToDBMoles, stm_to_db_moles) \
  X(kStmToSPMoles, stm_to_sp_moles) \
  X(kFracStmToDB, frac_stm_to_db) \
  X(kSpentSolidMass, spent_solid_mass) \
  X(kHToCCokeFinal, h_to_c_coke_final) \
  X(kWtPctCokeEntr, wt_pct_coke_entr) \
  X(kWtPctCokeKin, wt_pct_coke_kin) \
  X(kMolesCokeIn, moles_coke_in) \
  X(kMassCokeIn, mass_coke_in) \
  X(kStripWellDiam, strip_well_diam) \
  X(kStripWellHeight, strip_well_height) \
  X(kStripWellAnnulDiam, strip_well_annul_diam) \
  X(kStripWellXsectArea, strip_well_xsect_area) \
  X(kStripWellVolume, strip_well_volume) \
  X(kStripCatInventory, strip_cat_inventory) \
  X(kGasDensity, gas_density) \
  X(kBulkDensity, bulk_density) \
  X(kBulkDensityDB, bulk_density_db) \
  X(kBulkDensParam, bulk_dens_param) \
  X(kStmToCatRatio, stm_to_cat_ratio) \
  X(kStripCatDP, strip_cat_dp) \
  X(kCatRateDPParam, cat_rate_dp_param) \
  X(kStmRateDPParam, stm_rate_dp_param) \
  X(kDPParam, dp_param) \
  X(kAvgVoidFrac, avg_void_frac) \
  X(kFracCokePrecursors, frac_coke_precursors) \
  X(kEntStrpdSplitFrac, ent_strpd_split_frac) \
  X(kStrippingEff, stripping_eff) \
  X(kEntrCokeLoParam, entrcoke_lo_param) \
  X(kStripTerm1, strip_term1) \
  X(kStripEffParam1, strip_eff_param1) \
  X(kStripHeatIn, strip_heat_in) \
  X(kStripWallArea, strip_wall_area) \
  X(kHeatLoss, heat_loss) \
  X(kHeatLossWallParam, heat_loss_wall_param) \
  X(kDHEntCokeAds, dh_ent_coke_ads)

#define RXSZ_OUT_PARAM(e, n) , eqs_int* n
#define RXSZ_IN_PARAM(e, n) , const eqs_int* n

extern "C" {

// Entry routine, full model protocol.
void EQS_RXSZ(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
              eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
              eqs_int* ideriv, eqs_int* info);

// Configuration reader (27 arguments): the instance's data, the counts,
// NERR the number of errors. CAP is the capacity of each list (175).
void EQS_RXSZCFG(const char* mdir, const char* name, char* title, const eqs_int* cap, eqs_int* wpos, double* conv,
                 eqs_int* units, eqs_int* gopt, eqs_int* topt, eqs_int* nc, eqs_int* hnum, char* cname, char* hname,
                 double* mw, double* chons, eqs_int* prec, eqs_int* ns, eqs_int* shnum, char* scname, char* shname,
                 double* smw, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* luerr,
                 const eqs_int* lulog, eqs_int* nerr, eqs_len mdir_len, eqs_len name_len, eqs_len title_len,
                 eqs_len cname_len, eqs_len hname_len, eqs_len scname_len, eqs_len shname_len);

// Counts: 3nc+3ns+133 variables, 2nc+2ns+86 equations, 25nc+9ns+284
// non-zeros. WPOS and GOPT are not read.
void EQS_RXSZNMNZ(const eqs_int* wpos, const eqs_int* nc, const eqs_int* ns, const eqs_int* gopt, eqs_int* nvar,
                  eqs_int* neqn, eqs_int* nnz);

// The 62 variable positions (RXSZ_POSITIONS) of a layout with nc and ns
// components; the value is the position of Heat_Loss. WPOS is not read.
eqs_int EQS_RXSZIDX(const eqs_int* wpos, const eqs_int* nc, const eqs_int* ns RXSZ_POSITIONS(RXSZ_OUT_PARAM));

// Residuals (29 arguments), or the structural twin when the host flag
// "SPAR" is 1. COKE receives the coke thermal properties (3 words), RL, RV
// (20 words) and R3 .. R6 (175 words) the vapour property results.
void EQS_RXSZRES(const char* name, const double* x, double* f, const eqs_int* wpos, const double* conv,
                 const eqs_int* units, double* coke, double* famw, double* rec10, const eqs_int* topt,
                 const eqs_int* nc, const eqs_int* hnum, const double* mw, const double* chons, const eqs_int* prec,
                 const eqs_int* ns, const eqs_int* shnum, const double* smw, const eqs_int* instw,
                 const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4, double* r5, double* r6,
                 const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len name_len);

// The structural twin, in the residual routine's 29 arguments.
void EQS_RXSZNS(const char* name, const double* x, double* f, const eqs_int* wpos, const double* conv,
                const eqs_int* units, double* coke, double* famw, double* rec10, const eqs_int* topt,
                const eqs_int* nc, const eqs_int* hnum, const double* mw, const double* chons, const eqs_int* prec,
                const eqs_int* ns, const eqs_int* shnum, const double* smw, const eqs_int* instw,
                const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4, double* r5, double* r6,
                const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len name_len);

// Forward derivatives of the residuals (or of the twin when "SPAR" is 1)
// and of the twin (47 arguments): X, F, COKE and RL, RV, R3, R4, R5 are
// active, each followed by its derivative array and leading dimension.
void G_EQS_RXSZRES(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                   double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* wpos, const double* conv,
                   const eqs_int* units, double* coke, double* g_coke, const eqs_int* ldg_coke, double* famw,
                   double* rec10, const eqs_int* topt, const eqs_int* nc, const eqs_int* hnum, const double* mw,
                   const double* chons, const eqs_int* prec, const eqs_int* ns, const eqs_int* shnum,
                   const double* smw, const eqs_int* instw, const eqs_int* gopt, double* rl, double* g_rl,
                   const eqs_int* ldg_rl, double* rv, double* g_rv, const eqs_int* ldg_rv, double* r3, double* g_r3,
                   const eqs_int* ldg_r3, double* r4, double* g_r4, const eqs_int* ldg_r4, double* r5, double* g_r5,
                   const eqs_int* ldg_r5, double* r6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr,
                   eqs_len name_len);
void G_EQS_RXSZNS(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                  double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* wpos, const double* conv,
                  const eqs_int* units, double* coke, double* g_coke, const eqs_int* ldg_coke, double* famw,
                  double* rec10, const eqs_int* topt, const eqs_int* nc, const eqs_int* hnum, const double* mw,
                  const double* chons, const eqs_int* prec, const eqs_int* ns, const eqs_int* shnum,
                  const double* smw, const eqs_int* instw, const eqs_int* gopt, double* rl, double* g_rl,
                  const eqs_int* ldg_rl, double* rv, double* g_rv, const eqs_int* ldg_rv, double* r3, double* g_r3,
                  const eqs_int* ldg_r3, double* r4, double* g_r4, const eqs_int* ldg_r4, double* r5, double* g_r5,
                  const eqs_int* ldg_r5, double* r6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr,
                  eqs_len name_len);

// Jacobian values (mode 7, 39 arguments): arguments 15 to 29 are the
// residual routine's arguments 4 to 18, 31 to 36 the Jacobian's own vapour
// property results; C20 is a constant 20 that is not read.
void EQS_RXSZJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f, double* a,
                 const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir, const eqs_int* idir,
                 const eqs_int* voff, double* work, const eqs_int* lwork, const eqs_int* c20, const eqs_int* wpos,
                 const double* conv, const eqs_int* units, double* coke, double* famw, double* rec10,
                 const eqs_int* topt, const eqs_int* nc, const eqs_int* hnum, const double* mw, const double* chons,
                 const eqs_int* prec, const eqs_int* ns, const eqs_int* shnum, const double* smw,
                 const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4, double* r5, double* r6,
                 const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len name_len);

// The declared non-zero pattern through EQS_NEXT_NZ (block-local rows and
// columns); NAME, NEQN and PREC are not read.
void EQS_RXSZAS(const char* name, const eqs_int* neqn, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                const eqs_int* nc, const eqs_int* ns, const eqs_int* prec RXSZ_POSITIONS(RXSZ_IN_PARAM),
                eqs_len name_len);

// Descriptor builder: names, labels, roles and stream numbers of the
// variables, the equation names, the pattern, the count checks and the
// definition to the host (EQS_MDLFILE). The character arrays have the fixed
// widths 30 (labels), 65 (names), 40 (equation names) and 1 (flags).
void EQS_RXSZBLD(const char* dir, const char* name, const char* tbox, const eqs_int* wpos, const eqs_int* units,
                 eqs_int* gopt, const eqs_int* nc, const char* cname, const eqs_int* prec, const eqs_int* ns,
                 const char* scname, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4,
                 const eqs_int* nnz, double* x, double* lo, double* up, double* b3, eqs_int* idx1, eqs_int* idx2,
                 eqs_int* ia1, eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5, eqs_int* icount,
                 eqs_int* cols, eqs_int* rows, char* labels, char* vnames, char* enames, char* f1, char* f2,
                 char* f3, char* f4, char* f5, char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n,
                 double* tr, eqs_int* tc_n, char* tc, eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2,
                 eqs_int* nerr, eqs_len dir_len, eqs_len name_len, eqs_len tbox_len, eqs_len cname_len,
                 eqs_len scname_len, eqs_len labels_len, eqs_len vnames_len, eqs_len enames_len, eqs_len f1_len,
                 eqs_len f2_len, eqs_len f3_len, eqs_len f4_len, eqs_len f5_len, eqs_len fs_len, eqs_len f7_len,
                 eqs_len tc_len);

// Initial values X (NVAR) from the copied streams in BUF (33 arguments).
// Arguments 24 to 30 (the builder's other work arrays) are not read.
void EQS_RXSZINI(const eqs_int* nvar, double* x, const double* buf, const eqs_int* wpos, const double* conv,
                 const eqs_int* units, double* rec10, const eqs_int* topt, const eqs_int* gopt, const eqs_int* nc,
                 const eqs_int* hnum, const double* mw, const double* chons, const eqs_int* prec, const eqs_int* ns,
                 const eqs_int* shnum, const double* smw, double* rl, double* rv, double* r3, double* r4, double* r5,
                 double* r6, const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2, char* cw,
                 eqs_int* iw, eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len cw_len);

// Initialisation from another model's stored data: the hydrocarbon,
// catalyst and steam streams into BUF; ANSWER "N" when declined. RSCR
// holds LWREST reals, CW and IW are the workspaces from their first element.
void EQS_RXSZQINI(const eqs_int* nvar, double* buf, char* answer, const eqs_int* ncat, const eqs_int* nc,
                  const eqs_int* ns, const eqs_int* gopt, const eqs_int* lwrest, const eqs_int* lcw,
                  const eqs_int* liw, double* rscr, char* cw, eqs_int* iw, eqs_int* mfctx, const eqs_int* u1,
                  const eqs_int* u2, eqs_int* nerr, eqs_len answer_len, eqs_len cw_len);

// Console builder: the dialogue, the configuration, the build arrays in the
// host's workspaces, the initialisation, the initial values and the model
// definition. CW's length is not used.
void EQS_RXSZMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_int* mfctx, eqs_len cw_len);

// Report (mode 5) on LURPT. The component numbers, molecular weights, INSTW,
// LUERR and LULOG are not read.
void EQS_RXSZRPT(const char* name, const char* title, const eqs_int* wpos, const eqs_int* units, const eqs_int* nc,
                 const eqs_int* hnum, const double* mw, const eqs_int* ns, const eqs_int* shnum, const double* smw,
                 const double* x, const eqs_int* instw, const eqs_int* luerr, const eqs_int* lulog,
                 const eqs_int* lurpt, eqs_int* nerr, eqs_len name_len, eqs_len title_len);

}  // extern "C"
