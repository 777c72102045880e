// The transfer line's entry routine (full model protocol), called by the
// host directly. Set-up takes the next slot of the set-up counter, reads the
// configuration and compares the three counts with the host's; every other
// call makes the instance current and returns its derivative option (so
// does the end of a set-up), then serves mode 2, 7 or 5 after the call's
// count checks. A failed report leaves INFO as it was.
#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_data.h"
#include "frame/entry.h"

extern "C" void EQS_RRDP2(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
                          eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
                          eqs_int* ideriv, eqs_int* info) {
  using namespace fcc;
  using namespace fcc::rrdp2;
  Instance& in = context();
  in.ierr = 0;

  if (*info == kModeSetup) {
    if (!registry().setup(in, info)) return;
    InstanceData& d = instance(in.slot);
    char mdir[kDirLen];
    model_dir(mdir);
    const eqs_int ncoke = kCoke, ntopt = kThermoOptions, ngopt = kGeneralOptions, cap = kMaxComp;
    EQS_RRDP2CFG(mdir, in.name, d.title, &d.names[0][0], d.iopt, &ncoke, d.conv, d.units, d.repopt, d.topt, &ntopt,
                 d.res10, &d.nv, d.nums, d.gopt, &ngopt, &cap, &d.nvar, &d.neqn, &d.nnz, &in.luerr, &in.lulog,
                 &in.ierr, kDirLen, kNameLen, kTitleLen, kCompNameLen, kRepOptLen);
    // The host's counts are those of the model files: a configuration
    // changed since the build fails here.
    if (!finish_setup(registry(), in, d.nvar, *nvar, d.neqn, *neqn, d.nnz, *nnz, info)) return;
  }

  if (!registry().refresh(in, info)) return;
  InstanceData& d = instance(in.slot);
  *ideriv = d.gopt[4];
  if (!serves_mode(in, d.nvar, *nvar, d.neqn, *neqn, d.nnz, *nnz, info)) return;
  const eqs_int mode = *info;

  Scratch& s = scratch();
  const eqs_int ncoke = kCoke;
  if (mode == kModeResiduals) {
    in.ierr = 0;
    EQS_RRDP2RES(in.name, x, f, d.iopt, d.conv, d.units, &d.nv, &ncoke, d.nums, s.ck, &s.famw, d.res10, d.topt,
                 d.gopt, s.rl, s.rv, s.r3, s.r4, s.r5, s.r6, &in.luerr, &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (mode == kModeJacobian) {
    if (!check_row_starts(in, irow, *neqn, *nnz, info)) return;
    in.ierr = 0;
    const eqs_int c20 = kThermoLen;
    EQS_RRDP2JAC(in.name, nvar, neqn, x, f, a, irow, jcol, ndir, idir, voff, work, lwork, &c20, d.iopt, d.conv,
                 d.units, &d.nv, &ncoke, d.nums, s.ck, &s.famw, d.res10, d.topt, d.gopt, s.rl, s.rv, s.r3, s.r4,
                 s.r5, s.r6, &in.luerr, &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else {
    // The report's failures are its own: INFO stays 5.
    EQS_RRDP2RPT(in.name, d.title, d.iopt, &d.nv, d.nums, &ncoke, d.units, d.gopt, x, d.repopt, &in.lurpt,
                 &in.ierr, kNameLen, kTitleLen, kRepOptLen);
  }
}
