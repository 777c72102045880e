// The feed blender's entry routine (full model protocol). Set-up reads the
// configuration into the instance's slot and compares all three counts
// with the host's: two configurations can share the variable and equation
// counts and differ in their non-zeros.
#include "feed/fbln.h"
#include "feed/fbln_data.h"
#include "frame/entry.h"

// Serves one host call, with the mode in *info choosing the work. Set-up fills the instance's slot
// and then, like the other modes, goes through the refresh and the count check before anything is
// evaluated. A helper that answers false ends the call at once, so the later steps can rely on the
// slot and on matching counts. Residuals, Jacobian and report then read the same slot data, and a
// non-zero ierr from the first two turns *info into -1.
extern "C" void EQS_FBLN(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
                         eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
                         eqs_int* ideriv, eqs_int* info) {
  using namespace fcc;
  using namespace fcc::fbln;
  Instance& in = context();
  in.ierr = 0;

  if (*info == kModeSetup) {
    if (!registry().setup(in, info)) return;
    InstanceData& d = instance(in.slot);
    in.ierr = 0;
    char mdir[kDirLen];
    model_dir(mdir);
    // Needs ierr at zero beforehand, whatever the registry's set-up left in it.
    read_configuration(mdir, in.name, d, &in.luerr, &in.lulog, &in.ierr);
    if (!finish_setup(registry(), in, d.nvar, *nvar, d.neqn, *neqn, d.nnz, *nnz, info)) return;
  }

  if (!registry().refresh(in, info)) return;
  // Mode 10 evaluates the residuals too.
  if (*info == kModeRefresh && !registry().check_usable(in, info)) return;
  InstanceData& d = instance(in.slot);
  if (!check_call(in, d.nvar, *nvar, d.neqn, *neqn, d.nnz, *nnz, info)) return;
  *ideriv = d.gopt[4];

  if (*info == kModeResiduals || *info == kModeRefresh) {
    Store& s = residual_store();
    EQS_FBLNRES(in.name, x, f, d.iopt, d.conv, d.units, &d.nf, &d.nl, &d.np, d.compnums, d.mws, &d.nr, d.rmap, d.topt,
                d.gopt, s.s1, s.s2, s.s3, s.s4, s.s5, s.s6, &in.luerr, &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (*info == kModeJacobian) {
    if (!check_row_starts(in, irow, *neqn, *nnz, info)) return;
    // Cleared again so that the test after the call sees what EQS_FBLNJAC reports and not a
    // leftover.
    in.ierr = 0;
    Store& s = jacobian_store();
    const eqs_int c20 = 20;
    EQS_FBLNJAC(in.name, nvar, neqn, x, f, a, irow, jcol, ndir, idir, voff, work, lwork, &c20, d.iopt, d.conv,
                d.units, &d.nf, &d.nl, &d.np, d.compnums, d.mws, &d.nr, d.rmap, d.topt, d.gopt, s.s1, s.s2, s.s3,
                s.s4, s.s5, s.s6, &in.luerr, &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (*info == kModeReport) {
    in.ierr = 0;
    // The five lengths at the end belong to the five text arguments in their order: name, title,
    // feeds, lumps, props.
    EQS_FBLNRPT(in.name, d.title, d.iopt, d.units, &d.nf, &d.nl, &d.np, &d.feeds[0][0], &d.lumps[0][0],
                &d.props[0][0], x, &in.lurpt, &in.ierr, kNameLen, kTitleLen, kNameLen, kNameLen, kNameLen);
  }
}
