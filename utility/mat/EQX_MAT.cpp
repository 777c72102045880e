// The equilibrium-catalyst balance's entry routine (twelve-argument form).
// Set-up takes the slot after the one the host last wrote into the family's
// word; every call compares the host's block with the family's fixed
// layout (78 variables, 34 equations; at set-up and in mode 7 also the 161
// non-zeros in order), so a smaller block never has its neighbours read or
// overwritten.
#include "frame/entry.h"
#include "host/console/msgbox.h"
#include "utility/mat/mat.h"

namespace {

using fcc::i64;
namespace mat = fcc::mat;

void layout_box(const fcc::Instance& in, i64 nz, i64 row, i64 var, i64 expected) {
  constexpr std::string_view kDq = "\"";
  fcc::Box b = fcc::Box::error();
  b.line().add(" Error in model ").add(kDq).add(in.name_text()).add(kDq).add(".");
  b.line().add(" Non-zero ").I(nz, 3).add(" of row ").I(row, 2).add(" is variable ").I(var, 3).add(",");
  b.line().add(" the layout has variable ").I(expected, 3).add(".");
  b.write2(in.luerr, in.lulog);
}

// The host's non-zeros of the block against the family's table: as many,
// each in the table's row and variable.
bool layout_matches(fcc::Instance& in, const i64* irow, const i64* jcol, i64 voff) {
  const i64 first = irow[0];
  i64 span = irow[mat::kEqns] - first;
  if (span != mat::kNonzeros) {
    const i64 setup = 1, want = mat::kNonzeros;
    EQS_NZCHK(in.name, &setup, &want, &span, &in.luerr, &in.lulog, &in.ierr, sizeof in.name);
    return false;
  }
  for (i64 r = 1; r <= mat::kEqns; ++r) {
    if (irow[r] < irow[r - 1]) {
      layout_box(in, irow[r] - first + 1, r, 0, 0);
      return false;
    }
    for (i64 p = irow[r - 1]; p < irow[r]; ++p) {
      const i64 n = p - first;
      const i64 var = jcol[n] - voff;
      if (n < 0 || n >= mat::kNonzeros) return false;
      if (mat::kPattern[n].row != r || mat::kPattern[n].var != var) {
        layout_box(in, n + 1, r, var, mat::kPattern[n].var);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" void EQX_MAT(eqs_int* nvar, eqs_int* neqn, double* x, double* f, double* a, eqs_int* irow, eqs_int* jcol,
                        eqs_int* ndir, eqs_int* idir, eqs_int* voff, eqs_int* ideriv, eqs_int* info) {
  (void)ndir, (void)idir;
  using namespace fcc;
  Instance& in = mat::context();
  in.ierr = 0;
  *ideriv = 1;

  if (*info == kModeSetup) {
    if (!mat::registry().setup(in, info)) return;
    if (!check_counts(in, mat::kVars, *nvar, mat::kEqns, *neqn) || !layout_matches(in, irow, jcol, *voff)) {
      *info = -1;
      return;
    }
    mat::registry().ready(in);
  }
  if (!mat::registry().refresh(in, info)) return;
  if (*info == kModeRefresh) return;
  if (!check_call(in, mat::kVars, *nvar, mat::kEqns, *neqn, info)) return;

  if (*info == kModeResiduals) {
    mat::residuals_of(x, f);
  } else if (*info == kModeJacobian) {
    if (!layout_matches(in, irow, jcol, *voff)) {
      *info = -1;
      return;
    }
    mat::jacobian_of(x, a);
  }
}
