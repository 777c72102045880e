// The plant dispatcher as the host calls it: 21 arguments, then the lengths
// of MDLNAME and MDLTYPE (DSPOPT is six bytes without a length).
#pragma once

#include "host/eqs_host.h"

extern "C" void PLANTDSP(eqs_int* nvtot, eqs_int* netot, eqs_int* nvars, eqs_int* neqns, eqs_int* ndirs,
                         eqs_int* varptr, eqs_int* eqnptr, eqs_int* nzptr, eqs_int* irow, eqs_int* jcol,
                         eqs_int* idir, double* x, double* f, double* a, eqs_int* mblk, eqs_int* nmdl,
                         const char* mdlname, const char* mdltype, eqs_int* ideriv, const char* dspopt,
                         eqs_int* info, eqs_len mdlname_len, eqs_len mdltype_len);
