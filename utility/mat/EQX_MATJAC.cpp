// The equilibrium-catalyst balance's hand-written Jacobian, in the calling
// form of the 78 variables one by one.
#include "utility/mat/mat.h"

// Gathers the 78 separately passed values into one array and has jacobian() fill a from it, so
// this calling form holds no derivative formulas of its own. The values come out in kPattern
// order, and a needs room for all 161. On return row and entry stand one past the last, at 35 and
// 162, and ierr is always 0.
extern "C" void EQX_MATJAC(const char* name, double* a, eqs_int* row, eqs_int* entry, const double* x1, const double* x2, const double* x3, const double* x4, const double* x5, const double* x6, const double* x7, const double* x8, const double* x9, const double* x10, const double* x11, const double* x12, const double* x13, const double* x14, const double* x15, const double* x16, const double* x17, const double* x18, const double* x19, const double* x20, const double* x21, const double* x22, const double* x23, const double* x24, const double* x25, const double* x26, const double* x27, const double* x28, const double* x29, const double* x30, const double* x31, const double* x32, const double* x33, const double* x34, const double* x35, const double* x36, const double* x37, const double* x38, const double* x39, const double* x40, const double* x41, const double* x42, const double* x43, const double* x44, const double* x45, const double* x46, const double* x47, const double* x48, const double* x49, const double* x50, const double* x51, const double* x52, const double* x53, const double* x54, const double* x55, const double* x56, const double* x57, const double* x58, const double* x59, const double* x60, const double* x61, const double* x62, const double* x63, const double* x64, const double* x65, const double* x66, const double* x67, const double* x68, const double* x69, const double* x70, const double* x71, const double* x72, const double* x73, const double* x74, const double* x75, const double* x76, const double* x77, const double* x78, const eqs_int* luerr,
                           const eqs_int* lulog, eqs_int* ierr, eqs_len name_len) {
  (void)name, (void)name_len, (void)luerr, (void)lulog;
  // The null entry at 0 makes v[k] the k-th variable. All these arguments have the same type, so a
  // swapped pair would still compile and give wrong derivatives.
  const double* v[] = {nullptr, x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11, x12, x13, x14, x15, x16, x17, x18, x19, x20, x21, x22, x23, x24, x25, x26, x27, x28, x29, x30, x31, x32, x33, x34, x35, x36, x37, x38, x39, x40, x41, x42, x43, x44, x45, x46, x47, x48, x49, x50, x51, x52, x53, x54, x55, x56, x57, x58, x59, x60, x61, x62, x63, x64, x65, x66, x67, x68, x69, x70, x71, x72, x73, x74, x75, x76, x77, x78};
  double x[fcc::mat::kVars + 1] = {};
  // Every pointer is read, so none may be null. The values are copied before jacobian() writes to
  // a, and the variables need not be adjacent in memory.
  for (int k = 1; k <= fcc::mat::kVars; ++k) x[k] = *v[k];
  fcc::mat::jacobian(x, a);
  *row = fcc::mat::kEqns + 1;
  *entry = fcc::mat::kNonzeros + 1;
  *ierr = 0;
}
