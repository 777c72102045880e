// The freeboard's entry routine of a test program, standing in for the
// library's: defined in the program, it takes the place of the library's
// own EQS_RGFB and forwards to the ODE test family, so that the library's
// dispatcher routes model type EQS_RGFB to the family. Include it in one
// source of a test program only (it defines the routine).
#pragma once

#include "tests/support/ode_family.h"

extern "C" void EQS_RGFB(eqs_int* nvar, eqs_int* neqn, void* a3, void* a4, double* xp, double* xl, double* zp,
                         double* f, double* a, double* dxp, double* dwt, void* a12, void* a13, eqs_int* cpt, void* a15,
                         double* a16, eqs_int* nz_tot, void* a18, void* a19, void* a20, void* a21, eqs_int* ideriv,
                         eqs_int* info) {
  fcctest::ode::TSTODE_ENTRY(nvar, neqn, a3, a4, xp, xl, zp, f, a, dxp, dwt, a12, a13, cpt, a15, a16, nz_tot, a18,
                             a19, a20, a21, ideriv, info);
}
