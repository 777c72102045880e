#include "tests/runner/direct_models.h"

#include <cstring>

#include "host/settings/hoststate.h"
#include "host/programs/dispatch.h"

namespace runtest {
namespace {

constexpr i64 kWork = 500000;
constexpr i64 kTwelveNnz = 5;

void fault(const std::string& s) { direct_faults().push_back(s); }

// The host settings are read at the moment of the call, so the entry shows what the runner had set
// for that call. Callers pass -1 for an argument their form lacks.
void record(const char* routine, i64 mode, i64 nvar, i64 neqn, i64 nnz, i64 voff, i64 lwork) {
  direct_calls().push_back({routine, eqhost::current_model(), mode, nvar, neqn, nnz, voff, lwork,
                            eqhost::get_int("ITER").value_or(-1), eqhost::get_int("SPAR").value_or(-1),
                            eqhost::get_int("MNDX").value_or(-1)});
}

bool twin() { return eqhost::get_int("SPAR").value_or(0) == 1; }

// The row starts and columns of a block of three variables: every entry's
// column inside the block and its direction inside 1 .. NDIR.
bool sound_slices(const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir, const eqs_int* idir, i64 voff,
                  i64 most) {
  // Only differences from irow[0] matter, so the starts may have any base. Two rows need three
  // starts, the last marking the end of row 2.
  if (irow[1] < irow[0] || irow[2] < irow[1] || irow[2] - irow[0] > most) {
    fault("row starts outside the block's entries");
    return false;
  }
  for (i64 z = 0; z < irow[2] - irow[0]; ++z) {
    const i64 j = jcol[z] - voff;
    if (j < 1 || j > 3) {
      fault("a column outside the block");
      return false;
    }
    // A bad direction is logged but does not stop the values being written, since scatter never
    // uses it.
    if (idir[j - 1] < 1 || idir[j - 1] > *ndir) fault("a direction outside 1 .. NDIR");
  }
  return true;
}

// Values of a dense 2 x 3 Jacobian d written at the block's entries.
void scatter(const double* d, const eqs_int* irow, const eqs_int* jcol, i64 voff, double* a) {
  // With voff 3, a jcol of 4 is column 1 of the block and takes d[3 * i]. Entries of d outside the
  // pattern are never copied.
  for (i64 i = 0; i < 2; ++i)
    for (i64 z = irow[i] - irow[0]; z < irow[i + 1] - irow[0]; ++z) a[z] = d[3 * i + (jcol[z] - voff - 1)];
}

}  // namespace

std::vector<DirectCall>& direct_calls() {
  static std::vector<DirectCall> c;
  return c;
}
std::vector<std::string>& direct_faults() {
  static std::vector<std::string> f;
  return f;
}
void clear_direct() {
  direct_calls().clear();
  direct_faults().clear();
}

extern "C" void TDFULL(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
                       eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
                       eqs_int* ideriv, eqs_int* info) {
  record("TDFULL", *info, *nvar, *neqn, *nnz, *voff, *lwork);
  if (*nvar != 3 || *neqn != 2 || *lwork < kWork) {
    *info = -1;
    return;
  }
  *ideriv = 1;
  const double A = x[0], B = x[1], C = x[2];
  switch (*info) {
    case 2:
      // The twin's derivative in A is 1 everywhere, while that of A * A is 2A and vanishes at A =
      // 0, hiding a declared non-zero.
      f[0] = twin() ? A + B : A * A - B;
      f[1] = twin() ? A + B + C : A + B - C;
      break;
    case 7: {
      if (!sound_slices(irow, jcol, ndir, idir, *voff, *nnz)) {
        *info = -1;
        return;
      }
      // Row by row, at A = 2: 4, -1, 0 and 1, 1, -1. The zero is not in the declared pattern.
      const double d[6] = {2.0 * A, -1.0, 0.0, 1.0, 1.0, -1.0};
      std::memcpy(work, d, sizeof d);
      scatter(work, irow, jcol, *voff, a);
      break;
    }
    case 5:
      eqhost::put_line(eqhost::get_int("RPT").value_or(eqhost::kUnitRpt), "Report of " + eqhost::current_model());
      break;
    default:
      break;
  }
}

extern "C" void TDTWELVE(eqs_int* nvar, eqs_int* neqn, double* x, double* f, double* a, eqs_int* irow, eqs_int* jcol,
                         eqs_int* ndir, eqs_int* idir, eqs_int* voff, eqs_int* ideriv, eqs_int* info) {
  record("TDTWELVE", *info, *nvar, *neqn, -1, *voff, -1);
  if (*nvar != 3 || *neqn != 2) {
    *info = -1;
    return;
  }
  *ideriv = 1;
  const double X = x[0], Y = x[1], Z = x[2];
  if (*info == 2) {
    f[0] = X * Y - Z;
    f[1] = X - 2.0 * Y;
  } else if (*info == 7) {
    // This form passes no non-zero count, so the row starts are held to the constant.
    if (!sound_slices(irow, jcol, ndir, idir, *voff, kTwelveNnz)) {
      *info = -1;
      return;
    }
    const double d[6] = {Y, X, -1.0, 1.0, -2.0, 0.0};
    scatter(d, irow, jcol, *voff, a);
  }
}

extern "C" void TDSHORT(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info) {
  record("TDSHORT", *info, *nvar, *neqn, -1, -1, -1);
  if (*nvar != 3 || *neqn != 2) {
    *info = -1;
    return;
  }
  if (*info == 2) {
    f[0] = x[0] * x[0] * x[0] - x[1];
    f[1] = x[1] + x[2] - 10.0;
  }
}

void* find_direct(const std::string& routine, std::string* why) {
  // Names match exactly, in upper case; why is left untouched for these three.
  if (routine == "TDFULL") return reinterpret_cast<void*>(&TDFULL);
  if (routine == "TDTWELVE") return reinterpret_cast<void*>(&TDTWELVE);
  if (routine == "TDSHORT") return reinterpret_cast<void*>(&TDSHORT);
  return eqhost::programs::load_model_routine(routine, why);
}

namespace {
// rows and cols pair up entry by entry, counted from 1; every variable starts at 1.
ModelFiles files(std::vector<std::string> vars, std::vector<std::string> eqns, std::vector<i64> rows,
                 std::vector<i64> cols, const char* entry) {
  ModelFiles m;
  m.vars = std::move(vars);
  m.eqns = std::move(eqns);
  m.x0 = {1.0, 1.0, 1.0};
  m.rows = std::move(rows);
  m.cols = std::move(cols);
  m.entry = entry;
  return m;
}
}  // namespace

ModelFiles tdfull_files() { return files({"A", "B", "C"}, {"Square", "Sum"}, {1, 1, 2, 2, 2}, {1, 2, 1, 2, 3}, "TDFULL"); }
ModelFiles tdtwelve_files() {
  return files({"X", "Y", "Z"}, {"Product", "Ratio"}, {1, 1, 1, 2, 2}, {1, 2, 3, 1, 2}, "TDTWELVE");
}
ModelFiles tdshort_files() { return files({"U", "V", "W"}, {"Cube", "Balance"}, {1, 1, 2, 2}, {1, 2, 2, 3}, "TDSHORT"); }

}  // namespace runtest
