// A probe block for the runner's check, behind a dispatcher of PLANTDSP's
// calling form (in the test programs, and as the PLANTDSP of a stand-in
// model library, tests/support/probe_library, that fccplant loads from
// beside a copy of it). Type TPROBE: variables X1 .. Xn, W, Y (n of 1 to 8,
// the block's variables less two); equations
//   R1 .. Rn:  Ri = Xi - W
//   S:         S  = K Y - W - 0.01 (s1 X1 + ... + sn Xn)
// declaring R_i on X_i and W, and S on Y and W only: its dependence on the
// X's is outside the declared pattern. The signs s_j come from the block's
// name, its second to (n+1)-th characters, P (+1), M (-1) or 0 (none):
// "SPMMP" is 0.01 (X1 - X2 - X3 + X4), "SMMP000" 0.01 (X3 - X1 - X2). K is
// 1, or 1000 where the name's next character is H (the undeclared terms
// then within the tolerance of S's declared entry on Y). The structural
// twin (SPAR = 1) is the same sums with every declared coefficient 1 and
// the same undeclared terms, plus 1.
#pragma once

#include "host/programs/dispatch.h"

namespace fcctest {

void probe_dispatch(eqs_int* nvtot, eqs_int* netot, eqs_int* nvars, eqs_int* neqns, eqs_int* ndirs, eqs_int* varptr,
                    eqs_int* eqnptr, eqs_int* nzptr, eqs_int* irow, eqs_int* jcol, eqs_int* idir, double* x, double* f,
                    double* a, eqs_int* mblk, eqs_int* nmdl, const char* mdlname, const char* mdltype, eqs_int* ideriv,
                    const char* dspopt, eqs_int* info, eqs_len mdlname_len, eqs_len mdltype_len);

}  // namespace fcctest
