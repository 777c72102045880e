// The cyclone's entry routine (full model protocol). Set-up registers the
// instance, reads its configuration and compares all three counts with the
// host's; every other call makes the instance current and returns its
// derivative option, then serves mode 2, 7 or 5 after the call's count
// checks. A failed report leaves INFO as it was.
#include "frame/entry.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_data.h"

extern "C" void EQS_RGCY(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a,
                         eqs_int* irow, eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work,
                         eqs_int* lwork, eqs_int* ideriv, eqs_int* info) {
  using namespace fcc;
  using namespace fcc::rgcy;
  Instance& in = context();

  if (*info == kModeSetup) {
    if (!registry().setup(in, info)) return;
    InstanceData& d = instance(in.slot);
    char mdir[kDirLen];
    model_dir(mdir);
    in.ierr = 0;
    const eqs_int ncoke = kCoke, ntopt = kThermoOptions, ngopt = kGeneralOptions, cap = kMaxComp;
    EQS_RGCYCFG(mdir, in.name, d.title, &d.names[0][0], &ncoke, d.conv, d.units, d.repopt, d.topt, &ntopt, &d.nc,
                d.nums, &d.quench, d.gopt, &ngopt, &cap, &d.nvar, &d.neqn, &d.nnz, &in.luerr, &in.lulog, &in.ierr,
                kDirLen, kNameLen, kTitleLen, kCompNameLen, kRepOptLen);
    finish_setup(registry(), in, d.nvar, *nvar, d.neqn, *neqn, d.nnz, *nnz, info);
    return;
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
    EQS_RGCYRES(in.name, x, f, d.res15, d.conv, d.units, &d.nc, d.nums, d.mw, &d.quench, &ncoke, s.ck, &s.famw,
                d.res80, d.topt, d.gopt, s.rl, s.rv, s.r3, s.r4, s.r5, s.r6, &in.luerr, &in.lulog, &in.ierr,
                kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (mode == kModeJacobian) {
    if (!check_row_starts(in, irow, *neqn, *nnz, info)) return;
    in.ierr = 0;
    const eqs_int c20 = kThermoLen, c10 = kCkLen;
    EQS_RGCYJAC(in.name, nvar, neqn, x, f, a, irow, jcol, ndir, idir, voff, work, lwork, &c20, d.res15, d.conv,
                d.units, &d.nc, d.nums, d.mw, &d.quench, &ncoke, s.ck, &s.famw, d.res80, &c10, d.topt, d.gopt, s.rl,
                s.rv, s.r3, s.r4, s.r5, s.r6, &in.luerr, &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else {
    // The report's failures are its own: INFO stays 5.
    EQS_RGCYRPT(in.name, d.title, d.res15, d.units, d.conv, d.gopt, d.topt, &d.nc, &ncoke, &d.quench, d.nums,
                &d.names[0][0], d.mw, x, &in.luerr, &in.lulog, &in.lurpt, &in.ierr, kNameLen, kTitleLen,
                kCompNameLen);
  }
}
