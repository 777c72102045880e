// The catalyst transfer line family in the calling form of the host
// boundary: the entry routine, which the host calls directly (the line has
// no dispatcher key), its members and the forward derivatives of the
// residual routine and its structural twin. Texts: model name 32, model
// directory 48, title 80, component names 32 each, report option 8, coke
// make-up names 6 each. RES10 is the instance's reserved block of 10 words
// and FAMW a family word; both are only handed on to the coke thermal
// properties.
#pragma once

#include "host/eqs_host.h"

extern "C" {

// Entry routine, full model protocol (mode 1 set-up, 2 residuals, 7
// Jacobian values, 5 report; any other mode refreshes the instance).
void EQS_RRDP2(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
               eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
               eqs_int* ideriv, eqs_int* info);

// Configuration reader (23 arguments): the configuration record IOPT (26
// words), title, component names and numbers, mass-flow unit (UNITS word
// 1), conversion factors, report option, thermo and general options and the
// three counts. NERR receives the number of errors; messages go to LU1,
// then LU3.
void EQS_RRDP2CFG(const char* mdir, const char* name, char* title, char* names, eqs_int* iopt, const eqs_int* ncoke,
                  double* conv, eqs_int* units, char* repopt, eqs_int* topt, const eqs_int* ntopt,
                  const double* res10, eqs_int* nv, eqs_int* nums, eqs_int* gopt, const eqs_int* ngopt,
                  const eqs_int* cap, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* lu1,
                  const eqs_int* lu3, eqs_int* nerr, eqs_len mdir_len, eqs_len name_len, eqs_len title_len,
                  eqs_len names_len, eqs_len repopt_len);

// The 119 variable positions of a block (rrdp2_res.h, enum Var) into OUT;
// for a sloped line the four positions of the vertical line's particle
// variables are 1.
void EQS_RRDP2IDX(const eqs_int* iopt, const eqs_int* nv, const eqs_int* ncoke, eqs_int* out);

// Counts of variables, equations and non-zeros from IOPT words 1, 20 and
// 26, NV and NCOKE; the other arguments are not read.
void EQS_RRDP2NMZ(const char* name, const eqs_int* iopt, const eqs_int* gopt, const eqs_int* topt, const eqs_int* nv,
                  const eqs_int* ncoke, const eqs_int* nums, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz,
                  eqs_len name_len);

// Residuals (23 arguments), or the structural twin when the host flag
// "SPAR" is 1. CK receives the coke thermal properties (3 words); RL, RV (20
// words) and R3..R6 (176 words) are the thermodynamic result blocks and work
// arrays. LUERR and LULOG take the failure lines; IERR is added to.
void EQS_RRDP2RES(const char* name, const double* x, double* f, const eqs_int* iopt, const double* conv,
                  const eqs_int* units, const eqs_int* nv, const eqs_int* ncoke, const eqs_int* nums, double* ck,
                  double* famw, const double* res10, const eqs_int* topt, const eqs_int* gopt, double* rl,
                  double* rv, double* r3, double* r4, double* r5, double* r6, const eqs_int* luerr,
                  const eqs_int* lulog, eqs_int* ierr, eqs_len name_len);

// The structural twin, with the residual routine's arguments.
void EQS_RRDP2NS(const char* name, const double* x, double* f, const eqs_int* iopt, const double* conv,
                 const eqs_int* units, const eqs_int* nv, const eqs_int* ncoke, const eqs_int* nums, double* ck,
                 double* famw, const double* res10, const eqs_int* topt, const eqs_int* gopt, double* rl,
                 double* rv, double* r3, double* r4, double* r5, double* r6, const eqs_int* luerr,
                 const eqs_int* lulog, eqs_int* ierr, eqs_len name_len);

// Forward derivative of EQS_RRDP2RES over G_P directions (of the twin when
// "SPAR" is 1): X, F, CK, RL, RV and R3..R5 are active, each followed by its
// derivative array and leading dimension; R6 is plain.
void G_EQS_RRDP2RES(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                    double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* iopt, const double* conv,
                    const eqs_int* units, const eqs_int* nv, const eqs_int* ncoke, const eqs_int* nums, double* ck,
                    double* g_ck, const eqs_int* ldg_ck, double* famw, const double* res10, const eqs_int* topt,
                    const eqs_int* gopt, double* rl, double* g_rl, const eqs_int* ldg_rl, double* rv, double* g_rv,
                    const eqs_int* ldg_rv, double* r3, double* g_r3, const eqs_int* ldg_r3, double* r4,
                    double* g_r4, const eqs_int* ldg_r4, double* r5, double* g_r5, const eqs_int* ldg_r5,
                    double* r6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len name_len);

// Forward derivative of EQS_RRDP2NS, in the form of G_EQS_RRDP2RES.
void G_EQS_RRDP2NS(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                   double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* iopt, const double* conv,
                   const eqs_int* units, const eqs_int* nv, const eqs_int* ncoke, const eqs_int* nums, double* ck,
                   double* g_ck, const eqs_int* ldg_ck, double* famw, const double* res10, const eqs_int* topt,
                   const eqs_int* gopt, double* rl, double* g_rl, const eqs_int* ldg_rl, double* rv, double* g_rv,
                   const eqs_int* ldg_rv, double* r3, double* g_r3, const eqs_int* ldg_r3, double* r4,
                   double* g_r4, const eqs_int* ldg_r4, double* r5, double* g_r5, const eqs_int* ldg_r5,
                   double* r6, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len name_len);

// Jacobian values (mode 7, 35 arguments): C20 is the length of each
// thermodynamic result block; the arguments after it are the residual
// routine's from IOPT on. NNZ is not passed.
void EQS_RRDP2JAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f, double* a,
                  const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir, const eqs_int* idir,
                  const eqs_int* voff, double* work, const eqs_int* lwork, const eqs_int* c20, const eqs_int* iopt,
                  const double* conv, const eqs_int* units, const eqs_int* nv, const eqs_int* ncoke,
                  const eqs_int* nums, double* ck, double* famw, const double* res10, const eqs_int* topt,
                  const eqs_int* gopt, double* rl, double* rv, double* r3, double* r4, double* r5, double* r6,
                  const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len name_len);

// The declared pattern through EQS_NEXT_NZ into ROWS and COLS (at most
// NNZ_EXPECTED entries are written; every entry is counted), then the
// host's checks of the entries against NNZ_EXPECTED and of the rows
// against NEQN_EXPECTED. POS holds the 119 positions of EQS_RRDP2IDX.
void EQS_RRDP2AS(const char* name, eqs_int* row, eqs_int* count, eqs_int* rows, eqs_int* cols,
                 const eqs_int* nnz_expected, const eqs_int* neqn_expected, const eqs_int* iopt, const eqs_int* topt,
                 const eqs_int* nv, const eqs_int* nums, const eqs_int* ncoke, const eqs_int* pos, const eqs_int* u1,
                 const eqs_int* u2, eqs_int* nerr, eqs_len name_len);

// Descriptor builder (50 arguments): names, labels, bounds, flags and stream
// numbers of the variables, twelve parameters' initial values, the equation
// names, the count checks, the pattern, the sparsity listings of general
// option 2 and the definition to the host (EQS_MDLFILE). The character
// arrays have the fixed widths 30 (labels), 65 (names), 40 (equation names)
// and 1 (flags), whatever lengths are passed.
void EQS_RRDP2BLD(const char* dir, const char* name, const char* tbox, const eqs_int* iopt, const eqs_int* topt,
                  const eqs_int* nv, const eqs_int* nums, const eqs_int* ncoke, const char* cokenames,
                  const eqs_int* units, eqs_int* gopt, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3,
                  const eqs_int* n4, const eqs_int* nnz, double* x, double* lo, double* up, double* b3,
                  eqs_int* idx1, eqs_int* idx2, eqs_int* ia1, eqs_int* ia2, eqs_int* ia3, eqs_int* ia4,
                  eqs_int* ia5, eqs_int* icount, eqs_int* cols, eqs_int* rows, char* labels, char* vnames,
                  char* enames, char* f1, char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7,
                  eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n, double* tr, eqs_int* tc_n, char* tc, eqs_int* mfctx,
                  const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len dir_len, eqs_len name_len,
                  eqs_len tbox_len, eqs_len cokenames_len, eqs_len labels_len, eqs_len vnames_len,
                  eqs_len enames_len, eqs_len f1_len, eqs_len f2_len, eqs_len f3_len, eqs_len f4_len,
                  eqs_len f5_len, eqs_len fs_len, eqs_len f7_len, eqs_len tc_len);

// Console builder: lengths of the real, integer and character workspaces,
// the workspaces, the host word handed on to the model-file routines, the
// character workspace's element length.
void EQS_RRDP2MAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                  eqs_int* mfctx, eqs_len cw_len);

// Initialisation from other models' stored data: the vapour (NV + 5
// values), the steam (6) and the catalyst (17) into V in that order, each at
// its own place; ANSWER "N" when the user declines. RW2 holds LRFREE reals
// for the other model.
void EQS_RRDP2QINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nv, const eqs_int* ncoke,
                   const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2,
                   char* cw, eqs_int* iw, eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr,
                   eqs_len answer_len, eqs_len cw_len);

// Start values X (NVAR) from the streams in V and the line's built-in
// geometry. CK, FAMW, RES10 and RL..R6 are the property calls' scratch; the
// workspace arguments are not read.
void EQS_RRDP2INI(const eqs_int* nvar, double* x, const double* v, const eqs_int* iopt, const double* conv,
                  const eqs_int* units, const eqs_int* nv, const eqs_int* ncoke, double* ck, double* famw,
                  const double* res10, const eqs_int* topt, const eqs_int* nums, const eqs_int* gopt, double* rl,
                  double* rv, double* r3, double* r4, double* r5, double* r6, const eqs_int* lrfree,
                  const eqs_int* lcw, const eqs_int* liw, double* rw2, char* cw, eqs_int* iw, eqs_int* mfctx,
                  const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len cw_len);

// Report (mode 5) on LURPT: the summary of eight values; nothing with a
// report option beginning "NONE". NUMS and GOPT are not read; the unit
// calls' failures are added to NERR.
void EQS_RRDP2RPT(const char* name, const char* title, const eqs_int* iopt, const eqs_int* nv, const eqs_int* nums,
                  const eqs_int* ncoke, const eqs_int* units, const eqs_int* gopt, const double* x,
                  const char* repopt, const eqs_int* lurpt, eqs_int* nerr, eqs_len name_len, eqs_len title_len,
                  eqs_len repopt_len);

}  // extern "C"
