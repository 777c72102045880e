#include "frame/entry.h"

#include "host/eqs_host.h"

namespace fcc {

void model_dir(char (&dir)[kDirLen]) {
  char mdir[80];
  EQS_CHAR(mdir, sizeof mdir, "MDIR", 4);
  for (i64 k = 0; k < kDirLen; ++k) dir[k] = mdir[k];
}

bool check_counts(Instance& in, i64 nvar_cfg, i64 nvar, i64 neqn_cfg, i64 neqn) {
  const i64 setup = 1;
  const i64 before = in.ierr;
  EQS_NVARCHK(in.name, &setup, &nvar_cfg, &nvar, &in.luerr, &in.lulog, &in.ierr, sizeof in.name);
  EQS_MEQNCHK(in.name, &setup, &neqn_cfg, &neqn, &in.luerr, &in.lulog, &in.ierr, sizeof in.name);
  return in.ierr == before;
}

bool check_nonzeros(Instance& in, i64 nnz_cfg, i64 nnz) {
  const i64 setup = 1;
  const i64 before = in.ierr;
  EQS_NZCHK(in.name, &setup, &nnz_cfg, &nnz, &in.luerr, &in.lulog, &in.ierr, sizeof in.name);
  return in.ierr == before;
}

}  // namespace fcc
