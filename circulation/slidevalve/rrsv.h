// The slide valve family in the calling form of the host boundary: the
// entry routine, its members and the forward derivative of the residual
// routine. Texts: model name 32, model directory 48, title 80, component
// names 32 each, report option 8 (1 in the builder's copy), coke make-up
// words 6 each. The reserved block of 10 reals and the family word are
// opaque to the family: they are only handed on to the coke properties.
#pragma once

#include "host/eqs_host.h"

extern "C" {

// Entry routine, full model protocol (mode 1 set-up, 2 residuals, 7
// Jacobian values, 5 report; any other mode makes the instance current and
// returns its derivative option). The host calls it directly.
void EQS_RRSV(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
              eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
              eqs_int* ideriv, eqs_int* info);

// Configuration reader (21 arguments): title, component names and numbers,
// mass-flow unit (UNITS word 1), the five conversion factors, report
// option, thermo and general options, the three counts. NERR receives the
// number of errors; messages go to LU1, then LU2.
void EQS_RRSVCFG(const char* mdir, const char* name, char* title, char* names, const eqs_int* m, double* conv,
                 eqs_int* units, char* repopt, eqs_int* topt, const eqs_int* ntopt, eqs_int* nc, eqs_int* nums,
                 eqs_int* gopt, const eqs_int* ngopt, const eqs_int* cap, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz,
                 const eqs_int* lu1, const eqs_int* lu2, eqs_int* nerr, eqs_len mdir_len, eqs_len name_len,
                 eqs_len title_len, eqs_len names_len, eqs_len repopt_len);

// Counts of variables, equations and non-zeros; the options are not read.
void EQS_RRSVNMZ(const eqs_int* gopt, const eqs_int* topt, const eqs_int* nc, const eqs_int* m, eqs_int* nvar,
                 eqs_int* neqn, eqs_int* nnz);

// The 51 variable positions of a block (rrsv_res.h, enum Out) into OUT.
void EQS_RRSVIDX(const eqs_int* nc, const eqs_int* m, eqs_int* out);

// Residuals (22 arguments). CK receives the coke thermal properties (10
// words); RL, RV (20 words) and R3..R6 (176 words) are the thermodynamic
// result arrays. LU1 and LU2 take the failure lines; NERR is added to.
void EQS_RRSVRES(const char* name, const double* x, double* f, const eqs_int* nc, const eqs_int* nums,
                 const eqs_int* m, const double* conv, const eqs_int* units, double* ck, double* famw,
                 const double* res10, const eqs_int* topt, const eqs_int* gopt, double* rl, double* rv, double* r3,
                 double* r4, double* r5, double* r6, const eqs_int* lu1, const eqs_int* lu2, eqs_int* nerr,
                 eqs_len name_len);

// Forward derivative of EQS_RRSVRES over G_P directions (39 arguments): X,
// F, CK, RL, RV and R3..R5 are active, each followed by its derivative
// array and leading dimension; R6 is plain.
void G_EQS_RRSVRES(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                   double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* nc, const eqs_int* nums,
                   const eqs_int* m, const double* conv, const eqs_int* units, double* ck, double* g_ck,
                   const eqs_int* ldg_ck, double* famw, const double* res10, const eqs_int* topt, const eqs_int* gopt,
                   double* rl, double* g_rl, const eqs_int* ldg_rl, double* rv, double* g_rv, const eqs_int* ldg_rv,
                   double* r3, double* g_r3, const eqs_int* ldg_r3, double* r4, double* g_r4, const eqs_int* ldg_r4,
                   double* r5, double* g_r5, const eqs_int* ldg_r5, double* r6, const eqs_int* lu1,
                   const eqs_int* lu2, eqs_int* nerr, eqs_len name_len);

// Jacobian values (mode 7, 34 arguments): C20 is the length of each of the
// first two thermodynamic result arrays and C10 that of the coke-property
// results; the others are the protocol's and the residual routine's.
void EQS_RRSVJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f, double* a,
                 const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir, const eqs_int* idir,
                 const eqs_int* voff, double* work, const eqs_int* lwork, const eqs_int* c20, const eqs_int* nc,
                 const eqs_int* nums, const eqs_int* m, const double* conv, const eqs_int* units, double* ck,
                 double* famw, const double* res10, const eqs_int* c10, const eqs_int* topt, const eqs_int* gopt,
                 double* rl, double* rv, double* r3, double* r4, double* r5, double* r6, const eqs_int* lu1,
                 const eqs_int* lu2, eqs_int* nerr, eqs_len name_len);

// Start values X (NVAR) from the stream buffer V (the inlet vapour, NC + 5
// values, then the inlet catalyst, 17); nothing is written when V's first
// value (the inlet vapour's molar flow) is not positive. Arguments 11 to 17
// are the builder's and are not read.
void EQS_RRSVINI(const eqs_int* nvar, double* x, const double* v, const double* conv, const eqs_int* units,
                 const eqs_int* nc, const eqs_int* m, const eqs_int* topt, const eqs_int* nums, const eqs_int* gopt,
                 const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2, char* cw, eqs_int* iw,
                 const eqs_int* nnz, const eqs_int* lu1, const eqs_int* lu2, eqs_int* nerr, eqs_len cw_len);

// Report (mode 5) on LURPT; failures are added to NERR.
void EQS_RRSVRPT(const char* name, const char* title, const double* x, const char* repopt, const eqs_int* nc,
                 const eqs_int* nums, const eqs_int* m, const double* conv, const eqs_int* units, const eqs_int* gopt,
                 const eqs_int* lurpt, eqs_int* nerr, eqs_len name_len, eqs_len title_len, eqs_len repopt_len);

// Console builder: lengths of the real, integer and character workspaces,
// the workspaces, the character workspace's element length.
void EQS_RRSVMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_len cw_len);

// Initialisation from other models' stored data: the inlet vapour (NC + 5
// values) and the inlet catalyst (17) into V in that order, each at its own
// place; ANSWER "N" when the user declines in this build. RW2 holds LRFREE
// reals for the other model; MFCTX is handed to the stored-data routines.
void EQS_RRSVQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nc, const eqs_int* m,
                  const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2,
                  char* cw, eqs_int* iw, const eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr,
                  eqs_len answer_len, eqs_len cw_len);

// Model description (names, labels, bounds, flags and stream numbers of the
// variables, the equation names, the pattern through EQS_NEXT_NZ, the row
// and entry checks) handed to the host (EQS_MDLFILE). NAMES is overwritten
// with the components' abbreviations. The character arrays have the fixed
// widths 30 (labels), 65 (names), 40 (equation names) and 1 (flags).
void EQS_RRSVBLD(const char* dir, const char* name, const char* tbox, char* names, const eqs_int* flow_unit,
                 const eqs_int* nc, const eqs_int* nums, const eqs_int* m, const char* cokenames,
                 const eqs_int* topt, eqs_int* gopt, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3,
                 const eqs_int* n4, const eqs_int* nnz, double* x, double* lo, double* up, double* b3, eqs_int* idx1,
                 eqs_int* idx2, eqs_int* ia1, eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5,
                 eqs_int* icount, eqs_int* cols, eqs_int* rows, char* labels, char* vnames, char* enames, char* f1,
                 char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti,
                 eqs_int* tr_n, double* tr, eqs_int* tc_n, char* tc, const eqs_int* mfctx, const eqs_int* u1,
                 const eqs_int* u2, eqs_int* nerr, eqs_len dir_len, eqs_len name_len, eqs_len tbox_len,
                 eqs_len names_len, eqs_len cokenames_len, eqs_len labels_len, eqs_len vnames_len,
                 eqs_len enames_len, eqs_len f1_len, eqs_len f2_len, eqs_len f3_len, eqs_len f4_len, eqs_len f5_len,
                 eqs_len fs_len, eqs_len f7_len, eqs_len tc_len);

}  // extern "C"
