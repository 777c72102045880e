// Test-only model blocks behind a dispatcher of PLANTDSP's calling form,
// their model files, and a record of every call the runner makes.
//
// The blocks have three variables A, B, C and two equations
//   F1 = A*A - B        ("Square")
//   F2 = A + B - C      ("Sum")
// with the structural twin F1 = A + B, F2 = A + B + C; the report (mode 5)
// is the line "Report of <name>". Types:
//   TQUAD     supplies its Jacobian (IDERIV 1)
//   TQUADFD   supplies none (IDERIV 0): mode 7 writes nothing
//   TQUADBAD  supplies a wrong one (dF1/dA given as A instead of 2A)
//   TFAILSET  fails its set-up
//   TRECIP    as TQUAD with F1 = 1/A - B
//   TCANCEL   as TQUAD with F1 = (A*A + 2e7) - 2e7 - B (terms that cancel)
//   TQUADSENS, TQUADFORM  as TQUAD, recording at set-up the sensible-heat or
//             the formation enthalpy method as their thermodynamic options'
//   TSHUT     F1 = A*(B - 2), F2 = A - C: with C fixed at 0 a shut stream,
//             A = 0 and B undetermined (no pivot at the solution)
//   TCROSS    as TQUAD with F1 = (A - 0.3)(A + 0.5)/(1 + 2A^2) - B: with B
//             fixed at 0 the roots A = 0.3 and -0.5, Newton from A = 0.9
//             crossing 0 on its way to the second
//   TBOUND    as TQUAD, but its residuals refuse A > 2.2 (INFO -1), writing
//             a message to the error and log units as the models do, and
//             counting the refusals (refusals())
// Any other type goes to the fallback dispatcher when one is set, and is
// refused (INFO -1) otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/programs/dispatch.h"

namespace runtest {

using i64 = std::int64_t;

struct Call {
  std::string block;
  i64 mode = 0;
  i64 mndx = 0, iter = 0, spar = 0;
};
// Every call of the test dispatcher since the last clear.
std::vector<Call>& calls();
// Protocol faults the dispatcher noticed in its arguments (pointers, row
// starts, columns, directions, host settings); empty when all were sound.
std::vector<std::string>& faults();
void clear_record();
// Residual calls TBOUND refused since the last clear.
int& refusals();
inline constexpr double kBoundA = 2.2;

void set_fallback(eqhost::programs::Dispatcher d);

extern "C" void TEST_PLANTDSP(eqs_int* nvtot, eqs_int* netot, eqs_int* nvars, eqs_int* neqns, eqs_int* ndirs,
                              eqs_int* varptr, eqs_int* eqnptr, eqs_int* nzptr, eqs_int* irow, eqs_int* jcol,
                              eqs_int* idir, double* x, double* f, double* a, eqs_int* mblk, eqs_int* nmdl,
                              const char* mdlname, const char* mdltype, eqs_int* ideriv, const char* dspopt,
                              eqs_int* info, eqs_len mdlname_len, eqs_len mdltype_len);

// The model files of a block.
struct ModelFiles {
  std::vector<std::string> vars, eqns;
  std::vector<std::string> labels;  // empty: the variable names
  std::string roles;                // per variable 'N' (to be specified) or 'B'; empty: all blank
  std::string streams;              // per variable its port stream number (a character code); empty: all blank
  std::vector<double> x0;
  std::vector<i64> rows, cols;  // the declared pattern, equation after equation
  std::string entry;            // the entry routine named in the model definition
  std::string kind = "KRTANA";  // the analysis kind named beside it
};
// The three-variable block above with its full pattern (5 non-zeros).
ModelFiles quad_files(const std::string& entry = "TQUAD");
// Write the variable data, sparsity data and model definition; false with the reason.
bool write_model(const std::string& dir, const std::string& name, const ModelFiles& m, std::string* why);

}  // namespace runtest
