// The catalyst-source family in the calling form of the host boundary: the
// entry routine and its members. Texts: model name 32, model directory 48,
// title 80, coke element names 40 each (six), composition unit 16, report
// option 8. The two words handed to the coke thermal properties (residual
// arguments 7 and 8) are opaque to the family.
#pragma once

#include "host/eqs_host.h"

extern "C" {

// Entry routine, full model protocol.
void EQS_CSRC(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
              eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
              eqs_int* ideriv, eqs_int* info);

// Configuration reader (27 arguments; NERR receives the number of errors).
void EQS_CSRCCFG(const char* mdir, const char* name, char* title, double* conv, eqs_int* units, char* elem,
                 double* reserved, double* temp, double* pres, double* catmass, double* diam, double* catdens,
                 double* cokedens, double* catcp, double* cokecp, double* cokecomp, double* nieq, double* cokemass,
                 char* compunit, char* repopt, eqs_int* gopt, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz,
                 const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len mdir_len, eqs_len name_len,
                 eqs_len title_len, eqs_len elem_len, eqs_len compunit_len, eqs_len repopt_len);

// Counts: 26 variables, 11 equations, 42 non-zeros.
void EQS_CSRCNMNZ(const eqs_int* gopt, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* u1,
                  const eqs_int* u2, eqs_int* nerr);

// The six variable-group offsets: 1, 2, 3, 8, 9, 26.
void EQS_CSRCIDX(eqs_int* o1, eqs_int* o2, eqs_int* o3, eqs_int* o4, eqs_int* o5, eqs_int* o6);

// Residuals (or the structural twin when the host flag "SPAR" is 1).
// PROP receives the coke thermal properties (10 words); FAMW and INSTW reach
// the property routine's two unread positions.
void EQS_CSRCRES(const char* name, const double* x, double* f, const double* conv, const eqs_int* units,
                 double* prop, double* famw, double* instw, const char* elem, const double* reserved,
                 const double* temp, const double* pres, const double* catmass, const double* diam,
                 const double* catdens, const double* cokedens, const double* catcp, const double* cokemass,
                 const double* cokecp, const double* cokecomp, const double* nieq, const eqs_int* gopt,
                 const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len name_len, eqs_len elem_len);

// The structural twin (30 arguments with the two lengths).
void EQS_CSRCNS(const char* name, double* f, const double* conv, const eqs_int* units, const char* elem,
                const double* reserved, const double* temp, const double* pres, const double* catmass,
                const double* diam, const double* catdens, const double* cokedens, const double* catcp,
                const double* cokemass, const double* cokecp, const double* cokecomp, const double* nieq,
                double* instw, const double* x, const eqs_int* o1, const eqs_int* o2, const eqs_int* o3,
                const eqs_int* o4, const eqs_int* o5, const eqs_int* o6, const eqs_int* luerr, const eqs_int* lulog,
                eqs_int* nerr, eqs_len name_len, eqs_len elem_len);

// The declared non-zero pattern through EQS_NEXT_NZ (block-local numbers).
void EQS_CSRCAS(const char* name, const eqs_int* neqn, eqs_int* nnz, eqs_int* irows, eqs_int* jcols,
                const eqs_int* o1, const eqs_int* o2, const eqs_int* o3, const eqs_int* o4, const eqs_int* o5,
                const eqs_int* o6, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len name_len);

// Jacobian values (mode 7): arguments 15 to 35 are the residual routine's
// arguments 4 to 24; C20 is a constant 20 that is not read.
void EQS_CSRCJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f, double* a,
                 const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir, const eqs_int* idir,
                 const eqs_int* voff, double* work, const eqs_int* lwork, const eqs_int* c20, const double* conv,
                 const eqs_int* units, double* prop, double* famw, double* instw, const char* elem,
                 const double* reserved, const double* temp, const double* pres, const double* catmass,
                 const double* diam, const double* catdens, const double* cokedens, const double* catcp,
                 const double* cokemass, const double* cokecp, const double* cokecomp, const double* nieq,
                 const eqs_int* gopt, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len name_len,
                 eqs_len elem_len);

// Report (mode 5). O1, O2, O5 receive the offsets of groups 1, 2 and 5;
// W9 and W11 are not read.
void EQS_CSRCRPT(const char* name, const char* title, const double* x, const char* repopt, eqs_int* o1, eqs_int* o2,
                 eqs_int* o5, const char* elem, const eqs_int* w9, const eqs_int* units, const eqs_int* w11,
                 const eqs_int* lurpt, eqs_int* nerr, eqs_len name_len, eqs_len title_len, eqs_len repopt_len,
                 eqs_len elem_len);

// Console builder: the dialogue, the configuration, the build arrays in the
// host's workspaces, the initialisation, the initial values and the model
// definition. CW's length is not used.
void EQS_CSRCMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_int* mfctx, eqs_len cw_len);

// Initialisation from another model's stored data: V (NVAR) receives the
// NELEM values of the chosen stream, ANSWER "Y" or "N" (left as it was when
// the dialogue is not held or is abandoned). RW2 holds LRFREE reals, CW and
// IW are the workspaces from their first element.
void EQS_CSRCQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* nelem, const eqs_int* gopt,
                  const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2, char* cw, eqs_int* iw,
                  eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len answer_len,
                  eqs_len cw_len);

// Initial values X (26) from the configuration, or from the copied stream V
// when ANSWER is "Y". REC10 is handed to the coke thermal properties; UNITS,
// ELEM, RESERVED and the workspace arguments are not read.
void EQS_CSRCINI(const eqs_int* nvar, double* x, const double* v, const char* answer, const double* conv,
                 const eqs_int* units, const char* elem, const double* reserved, const double* temp,
                 const double* pres, const double* catmass, const double* diam, const double* catdens,
                 const double* cokedens, const double* catcp, const double* cokemass, const double* cokecp,
                 const double* cokecomp, const double* nieq, double* rec10, const eqs_int* gopt,
                 const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2, char* cw, eqs_int* iw,
                 eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len answer_len,
                 eqs_len elem_len, eqs_len cw_len);

// Descriptor builder: names, labels, bounds, flags and the pattern of the
// 26 variables and 11 equations, the count checks, and the definition to the
// host (EQS_MDLFILE). The character arrays have the fixed widths 30 (labels),
// 65 (names), 40 (equation names) and 1 (flags), whatever lengths are passed.
void EQS_CSRCBLD(const char* dir, const char* name, const char* tbox, const eqs_int* units, const char* elem,
                 const char* compunit, eqs_int* gopt, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3,
                 const eqs_int* n4, const eqs_int* nnz, double* x, double* lo, double* up, double* b3, eqs_int* idx1,
                 eqs_int* idx2, eqs_int* ia1, eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5, eqs_int* icount,
                 eqs_int* cols, eqs_int* rows, char* labels, char* vnames, char* enames, char* f1, char* f2, char* f3,
                 char* f4, char* f5, char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n, double* tr,
                 eqs_int* tc_n, char* tc, eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr,
                 eqs_len dir_len, eqs_len name_len, eqs_len tbox_len, eqs_len elem_len, eqs_len compunit_len,
                 eqs_len labels_len, eqs_len vnames_len, eqs_len enames_len, eqs_len f1_len, eqs_len f2_len,
                 eqs_len f3_len, eqs_len f4_len, eqs_len f5_len, eqs_len fs_len, eqs_len f7_len, eqs_len tc_len);

}  // extern "C"
