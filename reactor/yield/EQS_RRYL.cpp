// The yield model's entry routine (full model protocol): set-up reads the
// configuration into the instance's storage and compares its counts with
// the host's; every call checks the slot and the counts before any array is
// touched, returns the derivative option and hands the call to its member.
// The family has no report: mode 5 only clears the error flag.
#include "frame/entry.h"
#include "reactor/yield/rryl.h"
#include "reactor/yield/rryl_data.h"

extern "C" void EQS_RRYL(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a,
                         eqs_int* irow, eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work,
                         eqs_int* lwork, eqs_int* ideriv, eqs_int* info) {
  using namespace fcc;
  using namespace fcc::rryl;
  Instance& in = context();
  in.ierr = 0;

  if (*info == kModeSetup) {
    if (!registry().setup(in, info)) return;
    InstanceData& d = instance(in.slot);
    in.ierr = 0;
    char mdir[fcc::kDirLen];
    model_dir(mdir);
    EQS_RRYLCFG(mdir, in.name, d.title, d.iopt, d.conv, d.unitc, &d.nz, &d.zones[0][0], d.comp, d.mw, d.gopt,
                d.topt, &d.nvar, &d.neqn, &d.nnz, &in.luerr, &in.lulog, &in.ierr, fcc::kDirLen, kNameLen, kTitleLen,
                kZoneLen);
    if (!finish_setup(registry(), in, d.nvar, *nvar, d.neqn, *neqn, info)) return;
    *nnz = d.nnz;
    count_setup();
  }

  if (!registry().refresh(in, info)) return;
  InstanceData& d = instance(in.slot);
  if (!check_call(in, d.nvar, *nvar, d.neqn, *neqn, info)) return;
  *ideriv = d.gopt[4];

  if (*info == kModeResiduals) {
    PropArrays& p = residual_props();
    EQS_RRYLRES(in.name, x, f, d.iopt, d.conv, d.unitc, &d.nz, d.comp, d.mw, d.topt, d.gopt, p.rl, p.rv, p.r3, p.r4,
                p.r5, p.r6, &in.luerr, &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (*info == kModeJacobian) {
    if (!check_row_starts(in, irow, *neqn, *nnz, info)) return;
    in.ierr = 0;
    const eqs_int c20 = 20;
    PropArrays& p = jacobian_props();
    EQS_RRYLJAC(in.name, nvar, neqn, x, f, a, irow, jcol, ndir, idir, voff, work, lwork, &c20, d.iopt, d.conv,
                d.unitc, &d.nz, d.comp, d.mw, d.topt, d.gopt, p.rl, p.rv, p.r3, p.r4, p.r5, p.r6, &in.luerr,
                &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (*info == kModeReport) {
    in.ierr = 0;
  }
}
