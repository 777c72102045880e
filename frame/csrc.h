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

}  // extern "C"
