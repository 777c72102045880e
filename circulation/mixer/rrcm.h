// The catalyst mixer family in the calling form of the host boundary: the
// entry routine and its members. Texts: model name 32, model directory 48,
// title 80, report option 8. CFGREC (10 words) and INSTW (10 reals) are the
// instance's configuration record and reserved block, FAMW the family's
// reserved word: none of them is read, the last two only handed to the coke
// thermal properties.
#pragma once

#include "host/eqs_host.h"

extern "C" {

// Entry routine, full model protocol.
void EQS_RRCM(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
              eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
              eqs_int* ideriv, eqs_int* info);

// Configuration reader: title, factors (slot 12 the energy factor), unit
// choice (word 1 the mass-flow unit), general options, N and the counts;
// NERR the number of errors.
void EQS_RRCMCFG(const char* mdir, const char* name, char* title, double* conv, eqs_int* units, eqs_int* gopt,
                 eqs_int* n, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* luerr,
                 const eqs_int* lulog, eqs_int* nerr, eqs_len mdir_len, eqs_len name_len, eqs_len title_len);

// Counts of N inlets: 19N + 20 variables, 2N + 17 equations, 33N + 44
// non-zeros (W1 and W2 are not read).
void EQS_RRCMNMNZ(const eqs_int* w1, const eqs_int* w2, const eqs_int* n, eqs_int* nvar, eqs_int* neqn,
                  eqs_int* nnz);

// The seven offsets: 1, 18, 19, 19N+1, 19N+18, 19N+19, 19N+20 (CFGREC is not read).
void EQS_RRCMIDX(const eqs_int* cfgrec, const eqs_int* n, eqs_int* o1, eqs_int* o2, eqs_int* o3, eqs_int* o4,
                 eqs_int* o5, eqs_int* o6, eqs_int* o7);

// Residuals F(1 .. 2N+17), or the structural twin when the host flag "SPAR"
// is 1. PROP receives the coke thermal properties (10 words).
void EQS_RRCMRES(const char* name, const double* x, double* f, const eqs_int* cfgrec, const double* conv,
                 const eqs_int* units, double* prop, double* famw, double* instw, const eqs_int* n,
                 const eqs_int* gopt, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len name_len);

// The structural twin: MIX holds the mixed stream's 17 fields, TOT, DP and
// Q the total coke mass flow, the common pressure difference and the heat
// loss, as the residual routine copied them.
void EQS_RRCMNS(const char* name, double* f, const eqs_int* cfgrec, const double* conv, const eqs_int* units,
                const eqs_int* n, const double* x, const eqs_int* o1, const eqs_int* o2, const eqs_int* o3,
                const double* mix, const double* tot, const double* dp, const double* q, double* instw,
                const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len name_len);

// Jacobian values (mode 7) in passes; C20 is a constant 20 that is not read.
void EQS_RRCMJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f, double* a,
                 const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir, const eqs_int* idir,
                 const eqs_int* voff, double* work, const eqs_int* lwork, const eqs_int* c20, const eqs_int* cfgrec,
                 const double* conv, const eqs_int* units, double* prop, double* famw, double* instw,
                 const eqs_int* n, const eqs_int* gopt, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr,
                 eqs_len name_len);

// Forward derivative of EQS_RRCMRES: X, F and PROP are active.
void G_EQS_RRCMRES(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                   double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* cfgrec, const double* conv,
                   const eqs_int* units, double* prop, double* g_prop, const eqs_int* ldg_prop, double* famw,
                   double* instw, const eqs_int* n, const eqs_int* gopt, const eqs_int* luerr, const eqs_int* lulog,
                   eqs_int* nerr, eqs_len name_len);

// Forward derivative of EQS_RRCMNS: F, X and the copies of the mixed values
// are active.
void G_EQS_RRCMNS(const eqs_int* g_p, const char* name, double* f, double* g_f, const eqs_int* ldg_f,
                  const eqs_int* cfgrec, const double* conv, const eqs_int* units, const eqs_int* n, const double* x,
                  const double* g_x, const eqs_int* ldg_x, const eqs_int* o1, const eqs_int* o2, const eqs_int* o3,
                  const double* mix, const double* g_mix, const eqs_int* ldg_mix, const double* tot,
                  const double* g_tot, const eqs_int* ldg_tot, const double* dp, const double* g_dp,
                  const eqs_int* ldg_dp, const double* q, const double* g_q, const eqs_int* ldg_q, double* instw,
                  const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len name_len);

// The declared pattern through EQS_NEXT_NZ (block-local rows and columns),
// O1 .. O7 the offsets.
void EQS_RRCMAS(const char* name, const eqs_int* neqn, eqs_int* nnz, eqs_int* irows, eqs_int* jcols,
                const eqs_int* cfgrec, const eqs_int* n, const eqs_int* o1, const eqs_int* o2, const eqs_int* o3,
                const eqs_int* o4, const eqs_int* o5, const eqs_int* o6, const eqs_int* o7, const eqs_int* u1,
                const eqs_int* u2, eqs_int* nerr, eqs_len name_len);

// Initial values X (NVAR) from the inlet streams (17 values per inlet, inlet
// after inlet); the seven workspace arguments W1 .. W7 are not read.
void EQS_RRCMINI(const eqs_int* nvar, double* x, const double* streams, const eqs_int* cfgrec, const double* conv,
                 const eqs_int* units, double* instw, const eqs_int* n, const eqs_int* gopt, const eqs_int* w1,
                 const eqs_int* w2, const eqs_int* w3, double* w4, eqs_int* w5, char* w6, const eqs_int* w7,
                 const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len w6_len);

// Initialisation from other models' stored data: NSTREAM streams of NELEM
// values into V, stream L at places NELEM(L-1)+1 .. NELEM L; ANSWER "N" when
// the user declines, else blank. RW2 holds LRFREE reals; CW and IW are the
// workspaces from their first element.
void EQS_RRCMQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nstream, const eqs_int* nelem,
                  const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2,
                  char* cw, eqs_int* iw, const eqs_int* elemlen, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr,
                  eqs_len answer_len, eqs_len cw_len);

// Descriptor builder: names, labels, bounds, flags, ports and the pattern,
// the count checks and the definition to the host (EQS_MDLFILE). The
// character arrays have the widths 30 (labels), 65 (names), 40 (equation
// names) and 1 (flags), whatever lengths are passed.
void EQS_RRCMBLD(const char* dir, const char* name, const char* tbox, const eqs_int* cfgrec, const eqs_int* units,
                 eqs_int* gopt, const eqs_int* n, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3,
                 const eqs_int* n4, const eqs_int* nnz, double* x, double* lo, double* up, double* b3, eqs_int* idx1,
                 eqs_int* idx2, eqs_int* ia1, eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5,
                 eqs_int* icount, eqs_int* cols, eqs_int* rows, char* labels, char* vnames, char* enames, char* f1,
                 char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti,
                 eqs_int* tr_n, double* tr, eqs_int* tc_n, char* tc, const eqs_int* elemlen, const eqs_int* u1,
                 const eqs_int* u2, eqs_int* nerr, eqs_len dir_len, eqs_len name_len, eqs_len tbox_len,
                 eqs_len labels_len, eqs_len vnames_len, eqs_len enames_len, eqs_len f1_len, eqs_len f2_len,
                 eqs_len f3_len, eqs_len f4_len, eqs_len f5_len, eqs_len fs_len, eqs_len f7_len, eqs_len tc_len);

// Console builder (six-argument form).
void EQS_RRCMMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_len cw_len);

// Report (mode 5); CONV and the general options are not read.
void EQS_RRCMRPT(const char* name, const char* title, const eqs_int* cfgrec, const eqs_int* n, const double* x,
                 const char* repopt, const eqs_int* o1, const eqs_int* o2, const eqs_int* o3, const eqs_int* o4,
                 const eqs_int* o5, const eqs_int* o6, const eqs_int* o7, const double* conv, const eqs_int* units,
                 const eqs_int* gopt, const eqs_int* lurpt, eqs_int* nerr, eqs_len name_len, eqs_len title_len,
                 eqs_len repopt_len);

}  // extern "C"
