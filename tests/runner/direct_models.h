// Test families that the plant runner calls directly, one for each calling
// form, each a small model of three variables and two equations:
//
//   TDFULL    full form (15 arguments). Variables A, B, C:
//               F1 = A*A - B     F2 = A + B - C
//             Jacobian (IDERIV 1) laid out densely in WORK, then written
//             through IROW, JCOL and VOFF; refused (INFO -1) when LWORK is
//             below the dispatcher's 500000 words. Structural twin
//             ("SPAR" 1): F1 = A + B, F2 = A + B + C. Mode 5 writes
//             "Report of <name>".
//   TDTWELVE  twelve-argument form. Variables X, Y, Z:
//               F1 = X*Y - Z     F2 = X - 2 Y
//             Jacobian (IDERIV 1) through IROW and JCOL, its row starts
//             checked against its fixed count of 5 non-zeros; no structural
//             twin (the residuals whatever "SPAR" says).
//   TDSHORT   short form (5 arguments). Variables U, V, W:
//               F1 = U*U*U - V   F2 = V + W - 10
//             residuals only: no Jacobian, twin or report; IDERIV left as
//             the caller preset it.
//
// Each records its calls and any protocol fault it noticed in its
// arguments. find_direct resolves their names, and every other name in
// libfccmodels.so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/runner/test_models.h"

namespace runtest {

struct DirectCall {
  std::string routine, block;
  i64 mode = 0, nvar = 0, neqn = 0;
  i64 nnz = -1, voff = -1, lwork = -1;  // as passed; -1 where the form has none
  i64 iter = 0, spar = 0, mndx = 0;
};
std::vector<DirectCall>& direct_calls();
std::vector<std::string>& direct_faults();
void clear_direct();

// The routines by name: the three test families, then libfccmodels.so.
void* find_direct(const std::string& routine, std::string* why);

// Model files of each family with its declared pattern; all variables unflagged.
ModelFiles tdfull_files();
ModelFiles tdtwelve_files();
ModelFiles tdshort_files();

}  // namespace runtest
