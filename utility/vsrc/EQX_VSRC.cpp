// The value source's entry routine (short model protocol): set-up reads the
// configuration into the one instance and compares the counts with the
// host's; the residual fixes the count variable to the number of sources.
#include "frame/entry.h"
#include "utility/vsrc/vsrc.h"

extern "C" void EQX_VSRC(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info) {
  using namespace fcc;
  using namespace fcc::vsrc;
  Instance& in = context();
  in.ierr = 0;

  if (*info == kModeSetup) {
    if (!registry().setup(in, info)) return;
    InstanceData& d = instance(in.slot);
    char mdir[kDirLen];
    model_dir(mdir);
    const i64 cap = kMaxSrc;
    EQX_VSRCCFG(mdir, in.name, d.title, &d.nsrc, &d.names[0][0], &cap, &d.nvar, &d.neqn, &d.nnz, &in.luerr,
                &in.lulog, &in.ierr, kDirLen, kNameLen, kTitleLen, kSrcLen);
    if (in.ierr != 0) {
      *info = -1;
      return;
    }
    // The host's own count checks, context 2; both always run.
    if (!check_counts(in, d.nvar, *nvar, d.neqn, *neqn, 2)) {
      *info = -1;
      return;
    }
    registry().ready(in);
  }

  if (!registry().refresh(in, info)) return;
  const InstanceData& d = instance(in.slot);
  if (!check_call(in, d.nvar, *nvar, d.neqn, *neqn, info)) return;
  if (*info == kModeResiduals) f[0] = x[0] - static_cast<double>(d.nsrc);
}
