// The regenerator cyclone family in the calling form of the host boundary:
// the entry routine, its members and the forward derivatives of the
// residual routine and its structural twin. Texts: model name 32, model
// directory 48, title 80, component names 32 each, report option 8 (1 in
// the builder's copy), coke make-up names 6 each. The reserved blocks (15
// reals, 80 characters) and the family word are opaque to the family: they
// are only handed on.
#pragma once

#include "host/eqs_host.h"

extern "C" {

// Entry routine, full model protocol (mode 1 set-up, 2 residuals, 7
// Jacobian values, 5 report; any other mode refreshes the instance).
void EQS_RGCY(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
              eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
              eqs_int* ideriv, eqs_int* info);

// Configuration reader (22 arguments): title, component names and numbers,
// quench flag, mass-flow unit (UNITS word 1), ten conversion factors,
// report option, thermo and general options, the three counts. NERR
// receives the number of errors; messages go to LU1, then LU2.
void EQS_RGCYCFG(const char* mdir, const char* name, char* title, char* names, const eqs_int* ncoke, double* conv,
                 eqs_int* units, char* repopt, eqs_int* topt, const eqs_int* ntopt, eqs_int* nc, eqs_int* nums,
                 eqs_int* quench, eqs_int* gopt, const eqs_int* ngopt, const eqs_int* cap, eqs_int* nvar,
                 eqs_int* neqn, eqs_int* nnz, const eqs_int* lu1, const eqs_int* lu2, eqs_int* nerr,
                 eqs_len mdir_len, eqs_len name_len, eqs_len title_len, eqs_len names_len, eqs_len repopt_len);

// The 68 variable positions of a block (rgcy_res.h, enum Out) into OUT;
// without quench the nine quench positions are 1. RES15 is not read.
void EQS_RGCYIDX(const eqs_int* nc, const eqs_int* ncoke, const eqs_int* quench, const double* res15, eqs_int* out);

// Counts of variables, equations and non-zeros; the options are not read.
void EQS_RGCYNMZ(const eqs_int* gopt, const eqs_int* topt, const eqs_int* nc, const eqs_int* nums,
                 const eqs_int* quench, const eqs_int* ncoke, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz);

// Residuals (26 arguments), or the structural twin when the host flag
// "SPAR" is 1. MW is refreshed from the host; CK receives the coke thermal
// properties (10 words); RL, RV (20 words) and R3..R6 (176 words) are the
// thermodynamic result blocks and work arrays. LU1 and LU3 take the
// failure lines; NERR is added to.
void EQS_RGCYRES(const char* name, const double* x, double* f, const double* res15, const double* conv,
                 const eqs_int* units, const eqs_int* nc, const eqs_int* nums, double* mw, const eqs_int* quench,
                 const eqs_int* ncoke, double* ck, double* famw, const char* res80, const eqs_int* topt,
                 const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4, double* r5, double* r6,
                 const eqs_int* lu1, const eqs_int* lu3, eqs_int* nerr, eqs_len name_len);

// The structural twin, with the residual routine's arguments.
void EQS_RGCYNS(const char* name, const double* x, double* f, const double* res15, const double* conv,
                const eqs_int* units, const eqs_int* nc, const eqs_int* nums, double* mw, const eqs_int* quench,
                const eqs_int* ncoke, double* ck, double* famw, const char* res80, const eqs_int* topt,
                const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4, double* r5, double* r6,
                const eqs_int* lu1, const eqs_int* lu3, eqs_int* nerr, eqs_len name_len);

// Forward derivative of EQS_RGCYRES over G_P directions (of the twin when
// "SPAR" is 1): X, F, CK, RL, RV and R3..R5 are active, each followed by its
// derivative array and leading dimension; R6 is plain.
void G_EQS_RGCYRES(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                   double* f, double* g_f, const eqs_int* ldg_f, const double* res15, const double* conv,
                   const eqs_int* units, const eqs_int* nc, const eqs_int* nums, double* mw, const eqs_int* quench,
                   const eqs_int* ncoke, double* ck, double* g_ck, const eqs_int* ldg_ck, double* famw,
                   const char* res80, const eqs_int* topt, const eqs_int* gopt, double* rl, double* g_rl,
                   const eqs_int* ldg_rl, double* rv, double* g_rv, const eqs_int* ldg_rv, double* r3, double* g_r3,
                   const eqs_int* ldg_r3, double* r4, double* g_r4, const eqs_int* ldg_r4, double* r5, double* g_r5,
                   const eqs_int* ldg_r5, double* r6, const eqs_int* lu1, const eqs_int* lu3, eqs_int* nerr,
                   eqs_len name_len);

// Forward derivative of EQS_RGCYNS, in the form of G_EQS_RGCYRES.
void G_EQS_RGCYNS(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                  double* f, double* g_f, const eqs_int* ldg_f, const double* res15, const double* conv,
                  const eqs_int* units, const eqs_int* nc, const eqs_int* nums, double* mw, const eqs_int* quench,
                  const eqs_int* ncoke, double* ck, double* g_ck, const eqs_int* ldg_ck, double* famw,
                  const char* res80, const eqs_int* topt, const eqs_int* gopt, double* rl, double* g_rl,
                  const eqs_int* ldg_rl, double* rv, double* g_rv, const eqs_int* ldg_rv, double* r3, double* g_r3,
                  const eqs_int* ldg_r3, double* r4, double* g_r4, const eqs_int* ldg_r4, double* r5, double* g_r5,
                  const eqs_int* ldg_r5, double* r6, const eqs_int* lu1, const eqs_int* lu3, eqs_int* nerr,
                  eqs_len name_len);

// Jacobian values (mode 7, 38 arguments): C20 is the length of each
// thermodynamic result block and C10 that of the coke-property block; the
// arguments between are the residual routine's. NNZ is not passed.
void EQS_RGCYJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f, double* a,
                 const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir, const eqs_int* idir,
                 const eqs_int* voff, double* work, const eqs_int* lwork, const eqs_int* c20, const double* res15,
                 const double* conv, const eqs_int* units, const eqs_int* nc, const eqs_int* nums, double* mw,
                 const eqs_int* quench, const eqs_int* ncoke, double* ck, double* famw, const char* res80,
                 const eqs_int* c10, const eqs_int* topt, const eqs_int* gopt, double* rl, double* rv, double* r3,
                 double* r4, double* r5, double* r6, const eqs_int* lu1, const eqs_int* lu3, eqs_int* nerr,
                 eqs_len name_len);

// Report (mode 5) on LURPT: four pages. NAMES is overwritten with the host's
// names of the components; failures are added to NERR.
void EQS_RGCYRPT(const char* name, const char* title, const double* res15, const eqs_int* units, const double* conv,
                 const eqs_int* gopt, const eqs_int* topt, const eqs_int* nc, const eqs_int* ncoke,
                 const eqs_int* quench, const eqs_int* nums, char* names, const double* mw, const double* x,
                 const eqs_int* luerr, const eqs_int* lulog, const eqs_int* lurpt, eqs_int* nerr, eqs_len name_len,
                 eqs_len title_len, eqs_len names_len);

// Console builder: lengths of the real, integer and character workspaces,
// the workspaces, the character workspace's element length.
void EQS_RGCYMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_len cw_len);

// Initialisation from another model's stored data: the inlet vapour
// (NC + 5 values), the inlet catalyst (17) and, with quench, the quench
// vapour (NC + 5) into V in that order, each at its own place; ANSWER "N"
// when the user declines. RW2 holds LRFREE reals for the other model.
void EQS_RGCYQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nc, const eqs_int* ncoke,
                  const eqs_int* quench, const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw,
                  const eqs_int* liw, double* rw2, char* cw, eqs_int* iw, const eqs_int* u1, const eqs_int* u2,
                  eqs_int* nerr, eqs_len answer_len, eqs_len cw_len);

// Start values X (NVAR) from the streams in V; nothing is written when V's
// first value (the inlet vapour's molar flow) is not positive.
void EQS_RGCYINI(const eqs_int* nvar, double* x, const double* v, const double* conv, const eqs_int* units,
                 const eqs_int* nc, const eqs_int* ncoke, const eqs_int* quench, const eqs_int* topt,
                 const eqs_int* nums, const eqs_int* gopt, const eqs_int* lcw, const eqs_int* liw, double* rw2,
                 char* cw, eqs_int* iw, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len cw_len);

// Descriptor builder (53 arguments): names, labels, bounds, flags and stream
// numbers of the variables, the equation names, the pattern through
// EQS_NEXT_NZ, the row and entry checks, and the definition to the host
// (EQS_MDLFILE). NAMES is overwritten with the components' abbreviations.
// The character arrays have the fixed widths 30 (labels), 65 (names), 40
// (equation names) and 1 (flags), whatever lengths are passed.
void EQS_RGCYBLD(const char* dir, const char* name, const char* tbox, char* names, const double* a5, const double* a6,
                 const eqs_int* units, const eqs_int* nc, const eqs_int* nums, const eqs_int* quench,
                 const eqs_int* ncoke, const char* cokenames, const eqs_int* topt, eqs_int* gopt, const eqs_int* nvar,
                 const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz, double* x, double* lo,
                 double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ia1, eqs_int* ia2, eqs_int* ia3,
                 eqs_int* ia4, eqs_int* ia5, eqs_int* icount, eqs_int* cols, eqs_int* rows, char* labels,
                 char* vnames, char* enames, char* f1, char* f2, char* f3, char* f4, char* f5, char* fstream,
                 char* f7, eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n, double* tr, eqs_int* tc_n, char* tc,
                 const eqs_int* hostword, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len dir_len,
                 eqs_len name_len, eqs_len tbox_len, eqs_len names_len, eqs_len cokenames_len, eqs_len labels_len,
                 eqs_len vnames_len, eqs_len enames_len, eqs_len f1_len, eqs_len f2_len, eqs_len f3_len,
                 eqs_len f4_len, eqs_len f5_len, eqs_len fs_len, eqs_len f7_len, eqs_len tc_len);

}  // extern "C"
