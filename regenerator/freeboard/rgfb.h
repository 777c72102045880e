// The regenerator freeboard in the calling form of the host boundary: the
// distributed entry routine and its members. Texts: model name 32, model
// directory 48, title 80, component abbreviations and names 32 each.
//
// The residual, twin and Jacobian routines receive each group of the
// point's variables, of their axial derivatives and of the lumped variables
// as an array that begins at the group's first value (RGFB_GROUP_PARAMS:
// the 35 point groups, the 11 derivative groups and the 32 lumped groups of
// rgfb_layout.h, in that order); RGFB_GROUP_VIEWS gathers them again into
// the views the equations are written on.
#pragma once

#include "host/eqs_host.h"
#include "regenerator/freeboard/rgfb_layout.h"

#define RGFB_GROUP_PARAMS \
  const double* p_temp, const double* p_pres, const double* p_void_frac, const double* p_solid_frac, \
  const double* p_bulk, const double* p_delta_dens, const double* p_dp, const double* p_xsect, \
  const double* p_diam, const double* p_vel, const double* p_vapvol, const double* p_holdup, \
  const double* p_regen_h, const double* p_fb_h, const double* p_z, const double* p_po2, \
  const double* p_flue, const double* p_frac, const double* p_mol, const double* p_mass_fg, \
  const double* p_vol_fg, const double* p_dens_fg, const double* p_visc_fg, const double* p_thcond_fg, \
  const double* p_cp_fg, const double* p_fb, const double* p_mass_coke, const double* p_mass_coke_burn, \
  const double* p_res_time, const double* p_tot_enth, const double* p_part_re, const double* p_vap_re, \
  const double* p_heat_loss, const double* p_surf, const double* p_kin, const double* d_pres, \
  const double* d_dp, const double* d_holdup, const double* d_mol, const double* d_mass_fg, \
  const double* d_fb_mass, const double* d_mass_coke, const double* d_mass_coke_burn, \
  const double* d_res_time, const double* d_tot_enth, const double* d_surf, const double* l_db_flue, \
  const double* l_db_flue_mass, const double* l_db_inlet_dp, const double* l_cycl_flue, \
  const double* l_cycl_flue_mass, const double* l_entrain, const double* l_cycl, const double* l_rfl_top, \
  const double* l_rfl_to_db, const double* l_coke_in, const double* l_coke_out, const double* l_vess_id, \
  const double* l_vess_h, const double* l_cycl_inlet_h, const double* l_db_h, const double* l_fb_len, \
  const double* l_eff_fb, const double* l_res_time_init, const double* l_dp_total, const double* l_dp_init, \
  const double* l_cycl_inlet_p, const double* l_interface_p, const double* l_coke_conv, const double* l_hc, \
  const double* l_mw_coke, const double* l_coke_converted, const double* l_hl_parm, const double* l_if_diam, \
  const double* l_if_xarea, const double* l_flux, const double* l_flux_term1, const double* l_kin_par

#define RGFB_GROUP_VIEWS \
  ::fcc::rgfb::Views{{p_temp, p_pres, p_void_frac, p_solid_frac, p_bulk, p_delta_dens, p_dp, p_xsect, p_diam, \
  p_vel, p_vapvol, p_holdup, p_regen_h, p_fb_h, p_z, p_po2, p_flue, p_frac, p_mol, p_mass_fg, p_vol_fg, \
  p_dens_fg, p_visc_fg, p_thcond_fg, p_cp_fg, p_fb, p_mass_coke, p_mass_coke_burn, p_res_time, p_tot_enth, \
  p_part_re, p_vap_re, p_heat_loss, p_surf, p_kin}, {d_pres, d_dp, d_holdup, d_mol, d_mass_fg, d_fb_mass, \
  d_mass_coke, d_mass_coke_burn, d_res_time, d_tot_enth, d_surf}, {l_db_flue, l_db_flue_mass, l_db_inlet_dp, \
  l_cycl_flue, l_cycl_flue_mass, l_entrain, l_cycl, l_rfl_top, l_rfl_to_db, l_coke_in, l_coke_out, l_vess_id, \
  l_vess_h, l_cycl_inlet_h, l_db_h, l_fb_len, l_eff_fb, l_res_time_init, l_dp_total, l_dp_init, \
  l_cycl_inlet_p, l_interface_p, l_coke_conv, l_hc, l_mw_coke, l_coke_converted, l_hl_parm, l_if_diam, \
  l_if_xarea, l_flux, l_flux_term1, l_kin_par}}

// The group arrays handed on unchanged.
#define RGFB_GROUP_ARGS \
  p_temp, p_pres, p_void_frac, p_solid_frac, p_bulk, p_delta_dens, p_dp, p_xsect, p_diam, p_vel, p_vapvol, \
  p_holdup, p_regen_h, p_fb_h, p_z, p_po2, p_flue, p_frac, p_mol, p_mass_fg, p_vol_fg, p_dens_fg, p_visc_fg, \
  p_thcond_fg, p_cp_fg, p_fb, p_mass_coke, p_mass_coke_burn, p_res_time, p_tot_enth, p_part_re, p_vap_re, \
  p_heat_loss, p_surf, p_kin, d_pres, d_dp, d_holdup, d_mol, d_mass_fg, d_fb_mass, d_mass_coke, \
  d_mass_coke_burn, d_res_time, d_tot_enth, d_surf, l_db_flue, l_db_flue_mass, l_db_inlet_dp, l_cycl_flue, \
  l_cycl_flue_mass, l_entrain, l_cycl, l_rfl_top, l_rfl_to_db, l_coke_in, l_coke_out, l_vess_id, l_vess_h, \
  l_cycl_inlet_h, l_db_h, l_fb_len, l_eff_fb, l_res_time_init, l_dp_total, l_dp_init, l_cycl_inlet_p, \
  l_interface_p, l_coke_conv, l_hc, l_mw_coke, l_coke_converted, l_hl_parm, l_if_diam, l_if_xarea, l_flux, \
  l_flux_term1, l_kin_par

extern "C" {

// Entry routine, distributed entry protocol (23 arguments): modes 1 set-up,
// 10 refresh, 2 residuals, 7 Jacobian values and 5 report at point CPT.
void EQS_RGFB(eqs_int* nvar, eqs_int* neqn, void* a3, void* a4, double* xp, double* xl, double* zp, double* f,
              double* a, double* dxp, double* dwt, void* a12, void* a13, eqs_int* cpt, void* a15, double* a16,
              eqs_int* nz_tot, void* a18, void* a19, void* a20, void* a21, eqs_int* ideriv, eqs_int* info);

// Configuration reader: title, options, kinetics index, unit conversion
// factors, unit choice, thermo and general options, components, trace
// level and splines (at most SPLIMIT); NERR receives the number of errors.
void EQS_RGFBCFG(const char* mdir, const char* name, char* title, const eqs_int* cap, eqs_int* iopt, eqs_int* kin,
                 double* conv, eqs_int* units, eqs_int* topt, eqs_int* gopt, eqs_int* nc, eqs_int* nums, char* abbr,
                 eqs_int* abbrlen, char* names, double* mw, eqs_int* trace, const eqs_int* splimit, eqs_int* nspl,
                 eqs_int* orders, double* breaks, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr,
                 eqs_len mdir_len, eqs_len name_len, eqs_len title_len, eqs_len abbr_len, eqs_len names_len);

// The index map MAP (67 words) for NC components and the lumped base BASE.
// IOPT and KIN are not read.
void EQS_RGFBVIDX(const eqs_int* iopt, const eqs_int* kin, const eqs_int* nc, const eqs_int* base, eqs_int* map);

// Residuals of point CPT into F: 161 at point 1, 80 at a later point (the
// structural twin when the host flag "SPAR" is 1). M_FLUE .. M_PRES are the
// map entries of the outlet values taken from the profile; RL .. XLIQ are
// the property routine's scratch. IOPT is not read.
void EQS_RGFBRES(const char* name, double* f, const eqs_int* iopt, const eqs_int* kin, const double* conv,
                 const eqs_int* topt, const eqs_int* nc, const eqs_int* nums, const double* mw, const eqs_int* trace,
                 const eqs_int* cpt, const double* zp, RGFB_GROUP_PARAMS, const eqs_int* m_flue,
                 const eqs_int* m_frac, const eqs_int* m_massfg, const eqs_int* m_fb, const eqs_int* m_restime,
                 const eqs_int* m_dp, const eqs_int* m_pres, double* rl, double* rv, double* r3, double* r4,
                 double* r5, double* r6, double* xliq, eqs_int* luerr, eqs_int* lulog, eqs_int* nerr,
                 eqs_len name_len);

// The structural twin of the residuals: the residual routine's arguments
// without the unit conversion factors, with the density factor FD after the
// map entries.
void EQS_RGFBNS(const char* name, double* f, const eqs_int* iopt, const eqs_int* kin, const eqs_int* topt,
                const eqs_int* nc, const eqs_int* nums, const double* mw, const eqs_int* trace, const eqs_int* cpt,
                const double* zp, RGFB_GROUP_PARAMS, const eqs_int* m_flue, const eqs_int* m_frac,
                const eqs_int* m_massfg, const eqs_int* m_fb, const eqs_int* m_restime, const eqs_int* m_dp,
                const eqs_int* m_pres, const double* fd, double* rl, double* rv, double* r3, double* r4, double* r5,
                double* r6, double* xliq, eqs_int* luerr, eqs_int* lulog, eqs_int* nerr, eqs_len name_len);

// Jacobian values of point CPT, in the order of the declared pattern, from
// A(NZ + 1); NZ and the row counter ROWS advance. DWT: the point's
// axial-derivative weights. DX receives the gas property derivatives.
// MODE and IOPT are not read.
void EQS_RGFBJAC(const char* name, const eqs_int* mode, eqs_int* rows, double* a, const double* dwt, eqs_int* nz,
                 const eqs_int* iopt, const eqs_int* kin, const double* conv, const eqs_int* topt, const eqs_int* nc,
                 const eqs_int* nums, const double* mw, const eqs_int* trace, const eqs_int* cpt, const double* zp,
                 RGFB_GROUP_PARAMS, const eqs_int* m_flue, const eqs_int* m_frac, const eqs_int* m_massfg,
                 const eqs_int* m_fb, const eqs_int* m_restime, const eqs_int* m_dp, const eqs_int* m_pres, double* rl,
                 double* rv, double* r3, double* r4, double* r5, double* dx, double* xliq, eqs_int* luerr,
                 eqs_int* lulog, eqs_int* nerr, eqs_len name_len);

// Closed-form counts for NSPL splines of the given orders: the fixed
// numbers (80, 136, 123, 38, 42, 161, 80) and the totals of variables,
// equations and non-zeros. Trace level 110 lists each point's count on UNIT.
void EQS_RGFBNMNZ(const char* name, const eqs_int* nspl, const eqs_int* orders, const eqs_int* trace,
                  const eqs_int* nc, const eqs_int* unit, eqs_int* npv, eqs_int* nlump, eqs_int* ne1only,
                  eqs_int* neevery, eqs_int* nelater, eqs_int* ne1, eqs_int* nepoint, eqs_int* nvar, eqs_int* neqn,
                  eqs_int* nnz, eqs_len name_len);

// Adds the non-zeros of point CPT (in spline SPL) to NZPT.
void EQS_RGFBPTNZ(const char* name, eqs_int* nzpt, const eqs_int* cpt, const eqs_int* spl, const eqs_int* orders,
                  const eqs_int* nc, const eqs_int* trace, const eqs_int* unit, eqs_len name_len);

// The whole non-zero pattern through EQS_NEXT_NZ: every point with rows,
// then the junction rows; then the host's checks of the declared entries and
// rows against NNZ_EXP and NEQN_EXP. MAP holds the columns of the first
// point's groups and of the lumped groups. A7, A9, A11 and BREAKS are not read.
void EQS_RGFBASDR(const char* name, eqs_int* neq, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const eqs_int* npv,
                  const eqs_int* nspl, const eqs_int* orders, const double* breaks, const eqs_int* nnz_exp,
                  const eqs_int* neqn_exp, const eqs_int* iopt, const eqs_int* kin, const void* a7, const void* a9,
                  const eqs_int* nc, const void* a11, const eqs_int* trace, const eqs_int* map, const eqs_int* u1,
                  const eqs_int* u2, eqs_int* nerr, eqs_len name_len);

// The pattern of point CPT, the PIS-th point of spline SPL: MAP holds the
// columns of the current point's groups and of the lumped groups; LASTOFF
// is the column offset from the first to the last point of the model.
void EQS_RGFBPTAS(const char* name, eqs_int* neq, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const eqs_int* cpt,
                  const eqs_int* lastoff, const eqs_int* npv, const eqs_int* nspl, const eqs_int* orders,
                  const eqs_int* spl, const eqs_int* pis, const eqs_int* kin, const eqs_int* nc,
                  const eqs_int* trace, const eqs_int* map, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr,
                  eqs_len name_len);

// ---- coke-burn and afterburn kinetics ----

// Fills words 1 to 29 of INDEX for NGAS gases; A3 and A4 are not read.
void EQS_RGKINSET(eqs_int* index, const eqs_int* ngas, const void* a3, const void* a4);
// NNZ + 74; A2 to A4 are not read.
void EQS_RGKINNZ(eqs_int* nnz, const void* a2, const void* a3, const void* a4);

// The 74 entries of the kinetic rows (38 arguments): counters, pattern
// arrays, the index and the columns of the block's operands.
void EQS_RGKINAS(eqs_int* neq, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const void* a5, const void* a6,
                 const eqs_int* kin, const void* a8, const void* a9, const void* a10, const void* a11,
                 const void* a12, const void* a13, const eqs_int* c_frac, const eqs_int* c_pres, const eqs_int* c_mvol,
                 const eqs_int* c_bulk, const eqs_int* c_void, const eqs_int* c_const, const eqs_int* c_rate,
                 const eqs_int* c_netgen, const eqs_int* c_ratio, const eqs_int* c_inv, const eqs_int* c_coef,
                 const eqs_int* c_coke, const eqs_int* c_po2, const eqs_int* c_temp, const eqs_int* c_frac2,
                 const eqs_int* c_hc, const eqs_int* c_mw, const eqs_int* c_preexp, const eqs_int* c_acttemp,
                 const eqs_int* c_intr, const eqs_int* c_catact, const eqs_int* c_gasact, const eqs_int* c_burnpow,
                 const eqs_int* c_hetpow, const eqs_int* c_hompow);

// The 18 kinetic residuals from F(K + 1), K advanced (46 arguments); the
// twin when the host flag "SPAR" is 1. U1 and U2 become the host units
// "STD " and "OUT " on the first call.
void EQS_RGKINRES(const char* name, eqs_int* k, double* f, const void* a4, const void* a5, const eqs_int* kin,
                  const void* a7, const void* a8, const void* a9, const void* a10, const void* a11,
                  const void* a12, const void* a13, const void* a14, const double* frac, const double* p,
                  const void* a17, const double* rho, const double* eps, const double* kconst, const double* rate,
                  const double* netgen, const double* ratio, const double* inv, const double* coef,
                  const double* coke, const double* po2, const double* t, const void* a29, const double* hc,
                  const double* mw, const double* preexp, const double* acttemp, const double* intr,
                  const double* catact, const double* gasact, const double* burnpow, const double* hetpow,
                  const double* hompow, const double* crc, const double* desorp, const double* fdens,
                  const void* a43, eqs_int* u1, eqs_int* u2, eqs_int* nerr, eqs_len name_len);

// The kinetics twin: arguments 1 to 41 and 44 to 46 of EQS_RGKINRES.
void EQS_RGKINNS(const char* name, eqs_int* k, double* f, const void* a4, const void* a5, const eqs_int* kin,
                 const void* a7, const void* a8, const void* a9, const void* a10, const void* a11, const void* a12,
                 const void* a13, const void* a14, const double* frac, const double* p, const void* a17,
                 const double* rho, const double* eps, const double* kconst, const double* rate, const double* netgen,
                 const double* ratio, const double* inv, const double* coef, const double* coke, const double* po2,
                 const double* t, const void* a29, const double* hc, const double* mw, const double* preexp,
                 const double* acttemp, const double* intr, const double* catact, const double* gasact,
                 const double* burnpow, const double* hetpow, const double* hompow, const double* crc,
                 const double* desorp, eqs_int* u1, eqs_int* u2, eqs_int* nerr, eqs_len name_len);

// The 74 Jacobian values of the kinetic rows from A(NZ + 1), NZ and the
// equation counter K advanced (48 arguments).
void EQS_RGKINJAC(const char* name, eqs_int* k, double* a, const void* a4, eqs_int* nz, const void* a6,
                  const void* a7, const eqs_int* kin, const void* a9, const void* a10, const void* a11,
                  const void* a12, const void* a13, const void* a14, const void* a15, const void* a16,
                  const double* frac, const double* p, const void* a19, const double* rho, const double* eps,
                  const double* kconst, const double* rate, const double* netgen, const double* ratio,
                  const double* inv, const double* coef, const double* coke, const double* po2, const double* t,
                  const void* a31, const void* a32, const double* mw, const double* preexp, const double* acttemp,
                  const double* intr, const double* catact, const double* gasact, const double* burnpow,
                  const double* hetpow, const double* hompow, const double* crc, const double* desorp,
                  const double* fdens, const void* a45, eqs_int* u1, eqs_int* u2, eqs_int* nerr, eqs_len name_len);

// ---- model generation ----

// The model description and its hand-over to the host as far as the model
// build level (word 19 of IOPT) goes (60 arguments): names, labels, flags
// and streams of NVAR variables, NEQN equation names, the count checks, the
// collocation, variable and parameter data, the pattern and the structure
// files. ABBR, NAMES, NUMS (arguments 7, 9, 11) go to the pattern routine
// unread; MW, TOPT, GOPT and the three group counts are not read. IA15 is
// the grouping's work length. Failures add to NERR; no file is written once
// an error is counted.
void EQS_RGFBBLD(const char* dir, const char* name, const char* tbox, const char* tbox2, eqs_int* iopt, eqs_int* kin,
                 const char* abbr, const eqs_int* flow_unit, const char* names, const eqs_int* nc,
                 const eqs_int* nums, const double* mw, const eqs_int* topt, const eqs_int* gopt,
                 const eqs_int* trace, const eqs_int* npv, const eqs_int* nlump, const eqs_int* ne1only,
                 const eqs_int* neevery, const eqs_int* nelater, const eqs_int* ne1, const eqs_int* nepoint,
                 const eqs_int* splimit, const eqs_int* nspl, const eqs_int* orders, const double* breaks,
                 const eqs_int* nvar, const eqs_int* neqn, const eqs_int* nvar2, const eqs_int* nvar3,
                 const eqs_int* nnz, double* x, double* lo, double* up, double* b3, eqs_int* idx1, eqs_int* idx2,
                 eqs_int* list3, eqs_int* rowptr, eqs_int* ia12, eqs_int* ia13, eqs_int* ia14, eqs_int* ia15,
                 eqs_int* cols, eqs_int* cols2, eqs_int* rows, char* labels, char* vnames, char* enames,
                 char* f_kind, char* f_spec, char* f3, char* f4, char* f5, char* f_stream, char* f7,
                 eqs_int* hostarg, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len dir_len,
                 eqs_len name_len, eqs_len tbox_len, eqs_len tbox2_len, eqs_len abbr_len, eqs_len names_len,
                 eqs_len labels_len, eqs_len vnames_len, eqs_len enames_len, eqs_len kind_len, eqs_len spec_len,
                 eqs_len f3_len, eqs_len f4_len, eqs_len f5_len, eqs_len stream_len, eqs_len f7_len);

// Initial values X (NVAR) of a new model from the copied streams BUF (the
// flue gas, NCOMP + 5 values, then the entrained catalyst, 17 values): the
// first point's block and the lumped variables, then a flat profile. NUMS,
// UNITS, TOPT, GOPT, TRACE and BREAKS are not read. NERR receives the
// failures of the host's unit calls.
void EQS_RGFBINI(const eqs_int* nvar, double* x, const double* buf, const eqs_int* ncomp, const eqs_int* nums,
                 const double* mw, const eqs_int* opt, const eqs_int* kin, const double* ucf, const eqs_int* units,
                 const eqs_int* topt, const eqs_int* gopt, const eqs_int* trace, const eqs_int* npt,
                 const eqs_int* nlump, const eqs_int* nspl, const eqs_int* orders, const double* breaks,
                 eqs_int* nerr);

// Console builder: the dialogue, the configuration, the counts, the
// workspace checks and partition, the initialisation, the initial values
// and the model description with its files. HOSTARG goes to the host's
// model-file routines; CW's length is not used.
void EQS_RGFBMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_int* hostarg, eqs_len cw_len);

// Initialisation from other models' stored data: the flue gas into
// BUF(1 .. NCOMP + 5), the entrained catalyst into BUF(NCOMP + 6 .. NCOMP +
// 22); ANSWER "Y" or "N" (left as it was when the dialogue is not held).
// RSCR holds LWREST reals for the other model's data.
void EQS_RGFBQINI(const eqs_int* nvar, double* buf, char* answer, const eqs_int* ncomp, const eqs_int* gopt,
                  const eqs_int* lwrest, const eqs_int* lcw, const eqs_int* liw, double* rscr, char* cw, eqs_int* iw,
                  eqs_int* hostarg, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len answer_len,
                  eqs_len cw_len);

// The report on LURPT (mode 5): pages 1 to 5 for REPORT FORMAT SUMMARY and
// FULL, page 6 for FULL, the spline page for RECORD SPLINE PLACEMENT YES.
// DB .. CONVERTED are views of the lumped variables, XL the whole lumped
// block, HOLDUP the point position of Freeboard_Holdup; NVAR and NEQN (the
// driver's) are not read: a point holds 80 variables, the lumped block 136.
void EQS_RGFBRPT(const char* name, const eqs_int* lurpt, const char* title, const eqs_int* iopt, const eqs_int* kin,
                 const eqs_int* flow_unit, const double* conv, const double* mw, const char* abbr,
                 const eqs_int* abbrlen, const eqs_int* nc, const double* db, const double* db_mass,
                 const double* cyf, const double* cyf_mass, const double* ent, const double* cyc,
                 const double* coke_in, const double* coke_out, const double* inlet_h, const double* bed_h,
                 const double* len, const double* dp_total, const double* inlet_p, const double* conversion,
                 const double* converted, const double* xl, const eqs_int* holdup, const eqs_int* nvar,
                 const eqs_int* neqn, const eqs_int* nspl, const eqs_int* orders, const double* breaks,
                 eqs_int* nerr, eqs_len name_len, eqs_len title_len, eqs_len abbr_len);

}  // extern "C"
