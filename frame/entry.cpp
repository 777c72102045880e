/*
 * Holds a model's counts against those it is called with and turns the outcome into a bool. The
 * host's checks report through the instance's error counter, so success means that the counter did
 * not move. Set-up ends in finish_setup, which marks the instance ready; later calls go through
 * check_call or serves_mode, and check_row_starts tests the Jacobian's row starts.
 */
#include "frame/entry.h"

#include <cstdint>

#include "host/eqs_host.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace fcc {

void model_dir(char (&dir)[kDirLen]) {
  char mdir[80];
  EQS_CHAR(mdir, sizeof mdir, "MDIR", 4);
  for (i64 k = 0; k < kDirLen; ++k) dir[k] = mdir[k];
}

bool check_counts(Instance& in, i64 nvar_cfg, i64 nvar, i64 neqn_cfg, i64 neqn, i64 context) {
  // Compared with the value on entry, not with zero: an instance that already carries 2 errors
  // still passes if it leaves with 2.
  const i64 before = in.ierr;
  EQS_NVARCHK(in.name, &context, &nvar_cfg, &nvar, &in.luerr, &in.lulog, &in.ierr, sizeof in.name);
  EQS_MEQNCHK(in.name, &context, &neqn_cfg, &neqn, &in.luerr, &in.lulog, &in.ierr, sizeof in.name);
  return in.ierr == before;
}

bool check_nonzeros(Instance& in, i64 nnz_cfg, i64 nnz) {
  const i64 setup = 1;
  const i64 before = in.ierr;
  EQS_NZCHK(in.name, &setup, &nnz_cfg, &nnz, &in.luerr, &in.lulog, &in.ierr, sizeof in.name);
  return in.ierr == before;
}

bool check_call(Instance& in, i64 nvar_inst, i64 nvar, i64 neqn_inst, i64 neqn, i64* info) {
  if (check_counts(in, nvar_inst, nvar, neqn_inst, neqn)) return true;
  *info = -1;
  return false;
}

bool check_call(Instance& in, i64 nvar_inst, i64 nvar, i64 neqn_inst, i64 neqn, i64 nnz_inst, i64 nnz, i64* info) {
  // Both checks run, so a block wrong in several counts names them all.
  const bool counts = check_counts(in, nvar_inst, nvar, neqn_inst, neqn);
  const bool nonzeros = check_nonzeros(in, nnz_inst, nnz);
  if (counts && nonzeros) return true;
  *info = -1;
  return false;
}

bool finish_setup(Registry& r, Instance& in, i64 nvar_cfg, i64 nvar, i64 neqn_cfg, i64 neqn, i64* info) {
  // Errors counted earlier in set-up end it here, before the host's count checks run, and the
  // instance is not marked ready.
  if (in.ierr != 0 || !check_counts(in, nvar_cfg, nvar, neqn_cfg, neqn)) {
    *info = -1;
    return false;
  }
  r.ready(in);
  return true;
}

bool finish_setup(Registry& r, Instance& in, i64 nvar_cfg, i64 nvar, i64 neqn_cfg, i64 neqn, i64 nnz_cfg, i64 nnz,
                  i64* info) {
  if (in.ierr != 0) {
    *info = -1;
    return false;
  }
  // All three comparisons run, whatever the first ones found.
  const bool counts = check_counts(in, nvar_cfg, nvar, neqn_cfg, neqn);
  const bool nonzeros = check_nonzeros(in, nnz_cfg, nnz);
  if (!counts || !nonzeros) {
    *info = -1;
    return false;
  }
  r.ready(in);
  return true;
}

// False has two meanings: for a mode other than these three INFO keeps its value, while for failed
// counts it becomes -1.
bool serves_mode(Instance& in, i64 nvar_inst, i64 nvar, i64 neqn_inst, i64 neqn, i64 nnz_inst, i64 nnz, i64* info) {
  const i64 mode = *info;
  if (mode != kModeResiduals && mode != kModeJacobian && mode != kModeReport) return false;
  return check_call(in, nvar_inst, nvar, neqn_inst, neqn, nnz_inst, nnz, info);
}

bool check_row_starts(Instance& in, const i64* irow, i64 neqn, i64 nnz, i64* info) {
  bool ok = neqn >= 0 && nnz >= 0;
  // Reads neqn + 1 starts. Equal neighbours are an empty row: 1, 4, 4, 6 passes for three rows
  // when nnz is at least 5.
  for (i64 i = 0; ok && i < neqn; ++i) ok = irow[i + 1] >= irow[i];
  // The span in unsigned arithmetic: rising starts of any size span at most
  // 2^64 - 1, which a signed difference would wrap to a small count.
  if (ok && neqn > 0) ok = static_cast<std::uint64_t>(irow[neqn]) - static_cast<std::uint64_t>(irow[0]) <=
                           static_cast<std::uint64_t>(nnz);
  if (ok) return true;
  Box box = Box::error();
  box.text("  The Jacobian row starts of model");
  box.line().add("  ").add(in.name_text());
  box.text("  decrease or hold more entries than the");
  // Counts the digits so the number prints without padding: 42 gives width 2, and -42 gives 3 with
  // its sign.
  int width = 1;
  for (i64 v = nnz; v >= 10 || v <= -10; v /= 10) ++width;
  box.line().add("  block's ").I(nnz, nnz < 0 ? width + 1 : width).add(" non-zeros. Nothing is written.");
  box.write2(in.luerr, in.lulog);
  ++in.ierr;
  *info = -1;
  return false;
}

}  // namespace fcc
