// The catalyst source's forward derivative routines, in the calling form of
// the generated derivatives: the number of directions first, each active
// real argument followed by its derivative array and leading dimension.
#pragma once

#include "host/eqs_host.h"

extern "C" {

// Derivative of EQS_CSRCRES (34 arguments): X, F and the property array are active.
void G_EQS_CSRCRES(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                   double* f, double* g_f, const eqs_int* ldg_f, const double* conv, const eqs_int* units,
                   double* prop, double* g_prop, const eqs_int* ldg_prop, double* famw, double* instw,
                   const char* elem, const double* reserved, const double* temp, const double* pres,
                   const double* catmass, const double* diam, const double* catdens, const double* cokedens,
                   const double* catcp, const double* cokemass, const double* cokecp, const double* cokecomp,
                   const double* nieq, const eqs_int* gopt, const eqs_int* luerr, const eqs_int* lulog,
                   eqs_int* nerr, eqs_len name_len, eqs_len elem_len);

// Derivative of EQS_CSRCNS (35 arguments): F and X are active.
void G_EQS_CSRCNS(const eqs_int* g_p, const char* name, double* f, double* g_f, const eqs_int* ldg_f,
                  const double* conv, const eqs_int* units, const char* elem, const double* reserved,
                  const double* temp, const double* pres, const double* catmass, const double* diam,
                  const double* catdens, const double* cokedens, const double* catcp, const double* cokemass,
                  const double* cokecp, const double* cokecomp, const double* nieq, double* instw, const double* x,
                  const double* g_x, const eqs_int* ldg_x, const eqs_int* o1, const eqs_int* o2, const eqs_int* o3,
                  const eqs_int* o4, const eqs_int* o5, const eqs_int* o6, const eqs_int* luerr,
                  const eqs_int* lulog, eqs_int* nerr, eqs_len name_len, eqs_len elem_len);

}  // extern "C"
