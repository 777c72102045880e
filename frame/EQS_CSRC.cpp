// The catalyst source's entry routine (full model protocol).
#include "frame/csrc.h"
#include "frame/csrc_data.h"
#include "frame/entry.h"

// One entry point serves all modes: *info brings the mode in and carries failure out. A set-up
// call reads the configuration into the instance's slot and, if finish_setup accepts it, goes on
// through the same refresh and count check as other calls. Those must come before the mode
// branches, which use the slot's data.
extern "C" void EQS_CSRC(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a,
                         eqs_int* irow, eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work,
                         eqs_int* lwork, eqs_int* ideriv, eqs_int* info) {
  using namespace fcc;
  using namespace fcc::csrc;
  Instance& in = context();
  in.ierr = 0;

  if (*info == kModeSetup) {
    if (!registry().setup(in, info)) return;
    InstanceData& d = instance(in.slot);
    in.ierr = 0;
    char mdir[kDirLen];
    model_dir(mdir);
    EQS_CSRCCFG(mdir, in.name, d.title, d.conv, d.units, &d.elem[0][0], &d.reserved, &d.temp, &d.pres, &d.catmass,
                &d.diam, &d.catdens, &d.cokedens, &d.catcp, &d.cokecp, d.cokecomp, &d.nieq, &d.cokemass, d.compunit,
                d.repopt, d.gopt, &d.nvar, &d.neqn, &d.nnz, &in.luerr, &in.lulog, &in.ierr, kDirLen, kNameLen,
                kTitleLen, kElemLen, kUnitTextLen, kRepOptLen);
    // The counts the reader stored in d are compared here with those the caller passed.
    if (!finish_setup(registry(), in, d.nvar, *nvar, d.neqn, *neqn, info)) return;
  }

  if (!registry().refresh(in, info)) return;
  InstanceData& d = instance(in.slot);
  if (!check_call(in, d.nvar, *nvar, d.neqn, *neqn, info)) return;
  *ideriv = d.gopt[4];

  Scratch& s = scratch();
  eqs_int o[6];
  // Only these two modes fill o; in the others it stays uninitialised and must not be read.
  if (*info == kModeResiduals || *info == kModeReport) EQS_CSRCIDX(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);

  if (*info == kModeResiduals) {
    // Here cokemass stands between catcp and cokecp, whereas the reader takes it after nieq. Keep
    // each call's own order when editing the lists.
    EQS_CSRCRES(in.name, x, f, d.conv, d.units, s.prop, s.famw, s.instw, &d.elem[0][0], &d.reserved, &d.temp,
                &d.pres, &d.catmass, &d.diam, &d.catdens, &d.cokedens, &d.catcp, &d.cokemass, &d.cokecp, d.cokecomp,
                &d.nieq, d.gopt, &in.luerr, &in.lulog, &in.ierr, kNameLen, kElemLen);
    if (in.ierr != 0) *info = -1;
  } else if (*info == kModeJacobian) {
    // The row starts in irow are checked before the Jacobian routine receives them and a.
    if (!check_row_starts(in, irow, *neqn, *nnz, info)) return;
    in.ierr = 0;
    // A named constant is needed because the routine takes its arguments by address.
    const eqs_int c20 = 20;
    EQS_CSRCJAC(in.name, nvar, neqn, x, f, a, irow, jcol, ndir, idir, voff, work, lwork, &c20, d.conv, d.units,
                s.prop, s.famw, s.instw, &d.elem[0][0], &d.reserved, &d.temp, &d.pres, &d.catmass, &d.diam,
                &d.catdens, &d.cokedens, &d.catcp, &d.cokemass, &d.cokecp, d.cokecomp, &d.nieq, d.gopt, &in.luerr,
                &in.lulog, &in.ierr, kNameLen, kElemLen);
    if (in.ierr != 0) *info = -1;
  } else if (*info == kModeReport) {
    in.ierr = 0;
    const eqs_int unused = 0;
    // The report needs only three of the six offsets: the first, second and fifth.
    EQS_CSRCRPT(in.name, d.title, x, d.repopt, &o[0], &o[1], &o[4], &d.elem[0][0], &unused, d.units, &unused,
                &in.lurpt, &in.ierr, kNameLen, kTitleLen, kRepOptLen, kElemLen);
  }
}
