// The catalyst mixer's entry routine (full model protocol): set-up reads the
// configuration into the instance's storage and compares its counts with
// the host's; every call checks the slot and the host's counts before any
// array is touched, returns the derivative option and hands the mode to its
// member.
#include <cstring>

#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_data.h"
#include "frame/entry.h"

extern "C" void EQS_RRCM(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a,
                         eqs_int* irow, eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work,
                         eqs_int* lwork, eqs_int* ideriv, eqs_int* info) {
  using namespace fcc;
  using namespace fcc::rrcm;
  Instance& in = context();
  in.ierr = 0;

  if (*info == kModeSetup) {
    if (!registry().setup(in, info)) return;
    InstanceData& d = instance(in.slot);
    in.ierr = 0;
    char mdir[kDirLen];
    model_dir(mdir);
    EQS_RRCMCFG(mdir, in.name, d.title, d.conv, d.units, d.gopt, &d.n, &d.nvar, &d.neqn, &d.nnz, &in.luerr,
                &in.lulog, &in.ierr, kDirLen, kNameLen, kTitleLen);
    // The report option goes with the instance, so that each mixer's report
    // follows its own configuration.
    std::memcpy(d.repopt, last_report_option(), kRepOptLen);
    if (!finish_setup(registry(), in, d.nvar, *nvar, d.neqn, *neqn, info)) return;
  }

  if (!registry().refresh(in, info)) return;
  InstanceData& d = instance(in.slot);
  if (!check_call(in, d.nvar, *nvar, d.neqn, *neqn, info)) return;
  *ideriv = d.gopt[4];

  Scratch& s = scratch();
  eqs_int o[7];
  if (*info == kModeResiduals || *info == kModeReport)
    EQS_RRCMIDX(d.cfgrec, &d.n, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);

  if (*info == kModeResiduals) {
    EQS_RRCMRES(in.name, x, f, d.cfgrec, d.conv, d.units, s.prop, &s.famw, d.instw, &d.n, d.gopt, &in.luerr,
                &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (*info == kModeJacobian) {
    if (!check_row_starts(in, irow, *neqn, *nnz, info)) return;
    in.ierr = 0;
    const eqs_int c20 = 20;
    EQS_RRCMJAC(in.name, nvar, neqn, x, f, a, irow, jcol, ndir, idir, voff, work, lwork, &c20, d.cfgrec, d.conv,
                d.units, s.prop, &s.famw, d.instw, &d.n, d.gopt, &in.luerr, &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (*info == kModeReport) {
    in.ierr = 0;
    EQS_RRCMRPT(in.name, d.title, d.cfgrec, &d.n, x, d.repopt, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                d.conv, d.units, d.gopt, &in.lurpt, &in.ierr, kNameLen, kTitleLen, kRepOptLen);
  }
}
