// The slide valve's entry routine (full model protocol), called by the host
// directly. Set-up takes the next slot of the family's counter, reads the
// instance's configuration and, when it read without error, compares all
// three counts with the host's; a successful set-up has the flux units
// looked up again (they depend on the host's current units). Every other
// call makes the instance current and returns its derivative option, then
// serves mode 2, 7 or 5 after the call's count checks. The report's
// failures are its own: INFO stays 5.
#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_data.h"
#include "frame/entry.h"

extern "C" void EQS_RRSV(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a,
                         eqs_int* irow, eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work,
                         eqs_int* lwork, eqs_int* ideriv, eqs_int* info) {
  using namespace fcc;
  using namespace fcc::rrsv;
  Instance& in = context();
  const eqs_int m = kCoke;

  if (*info == kModeSetup) {
    if (!registry().setup(in, info)) return;
    InstanceData& d = instance(in.slot);
    char mdir[kDirLen];
    model_dir(mdir);
    in.ierr = 0;
    const eqs_int ntopt = kThermoOptions, ngopt = kGeneralOptions, cap = kMaxComp;
    EQS_RRSVCFG(mdir, in.name, d.title, configured_names(), &m, d.conv, d.units, d.repopt, d.topt, &ntopt, &d.nc,
                d.nums, d.gopt, &ngopt, &cap, &d.nvar, &d.neqn, &d.nnz, &in.luerr, &in.lulog, &in.ierr, kDirLen,
                kNameLen, kTitleLen, kCompNameLen, kRepOptLen);
    if (finish_setup(registry(), in, d.nvar, *nvar, d.neqn, *neqn, d.nnz, *nnz, info)) flux_units_stale();
    return;
  }

  if (!registry().refresh(in, info)) return;
  InstanceData& d = instance(in.slot);
  *ideriv = d.gopt[4];
  if (!serves_mode(in, d.nvar, *nvar, d.neqn, *neqn, d.nnz, *nnz, info)) return;
  const eqs_int mode = *info;

  Scratch& s = scratch();
  if (mode == kModeResiduals) {
    in.ierr = 0;
    EQS_RRSVRES(in.name, x, f, &d.nc, d.nums, &m, d.conv, d.units, s.ck, &s.famw, d.res10, d.topt, d.gopt, s.rl, s.rv,
                s.r3, s.r4, s.r5, s.r6, &in.luerr, &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (mode == kModeJacobian) {
    if (!check_row_starts(in, irow, *neqn, *nnz, info)) return;
    in.ierr = 0;
    const eqs_int c20 = kThermoLen, c10 = kCkLen;
    EQS_RRSVJAC(in.name, nvar, neqn, x, f, a, irow, jcol, ndir, idir, voff, work, lwork, &c20, &d.nc, d.nums, &m,
                d.conv, d.units, s.ck, &s.famw, d.res10, &c10, d.topt, d.gopt, s.rl, s.rv, s.r3, s.r4, s.r5, s.r6,
                &in.luerr, &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else {
    EQS_RRSVRPT(in.name, d.title, x, d.repopt, &d.nc, d.nums, &m, d.conv, d.units, d.gopt, &in.lurpt, &in.ierr,
                kNameLen, kTitleLen, kRepOptLen);
  }
}
