// The stand-in model library of the probe block (tests/support/probe_block.h):
// its dispatcher, which fccplant loads as libfccmodels.so from beside a copy
// of the program.
#include "tests/support/probe_block.h"

extern "C" void PLANTDSP(eqs_int* nvtot, eqs_int* netot, eqs_int* nvars, eqs_int* neqns, eqs_int* ndirs,
                         eqs_int* varptr, eqs_int* eqnptr, eqs_int* nzptr, eqs_int* irow, eqs_int* jcol, eqs_int* idir,
                         double* x, double* f, double* a, eqs_int* mblk, eqs_int* nmdl, const char* mdlname,
                         const char* mdltype, eqs_int* ideriv, const char* dspopt, eqs_int* info, eqs_len mdlname_len,
                         eqs_len mdltype_len) {
  fcctest::probe_dispatch(nvtot, netot, nvars, neqns, ndirs, varptr, eqnptr, nzptr, irow, jcol, idir, x, f, a, mblk,
                          nmdl, mdlname, mdltype, ideriv, dspopt, info, mdlname_len, mdltype_len);
}
