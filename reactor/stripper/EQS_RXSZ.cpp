// The stripping zone's entry routine (full model protocol).
#include "frame/entry.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_data.h"

namespace {

// The configuration as it is read, taken into the slot only when the read
// succeeded: a refused read leaves no list of one read with counts of another.
fcc::rxsz::InstanceData g_read;

}  // namespace

extern "C" void EQS_RXSZ(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a,
                         eqs_int* irow, eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work,
                         eqs_int* lwork, eqs_int* ideriv, eqs_int* info) {
  using namespace fcc;
  using namespace fcc::rxsz;
  Instance& in = context();
  in.ierr = 0;
  Scratch& s = scratch();

  if (*info == kModeSetup) {
    if (!registry().setup(in, info)) return;
    InstanceData& d = instance(in.slot);
    InstanceData& r = g_read;
    r = d;
    in.ierr = 0;
    char mdir[kDirLen];
    model_dir(mdir);
    const eqs_int cap = kMaxComp;
    // The host's NNZ is compared, never overwritten: the counts of
    // variables and equations alone do not tell every layout apart.
    EQS_RXSZCFG(mdir, in.name, r.title, &cap, r.wpos, r.conv, r.units, r.gopt, r.topt, &r.nc, r.hnum,
                &r.cname[0][0], &r.hname[0][0], r.mw, &r.chons[0][0], r.prec, &r.ns, r.shnum, &r.scname[0][0],
                &r.shname[0][0], r.smw, &r.nvar, &r.neqn, &r.nnz, &in.luerr, &in.lulog, &in.ierr, kDirLen, kNameLen,
                kTitleLen, kCompLen, kCompLen, kCompLen, kCompLen);
    if (in.ierr != 0) {
      *info = -1;
      return;
    }
    d = r;
    if (!finish_setup(registry(), in, d.nvar, *nvar, d.neqn, *neqn, d.nnz, *nnz, info)) return;
  }

  if (!registry().refresh(in, info)) return;
  InstanceData& d = instance(in.slot);
  if (!check_call(in, d.nvar, *nvar, d.neqn, *neqn, d.nnz, *nnz, info)) return;
  *ideriv = d.gopt[4];

  if (*info == kModeResiduals) {
    in.ierr = 0;
    ThermoScratch& t = s.res;
    EQS_RXSZRES(in.name, x, f, d.wpos, d.conv, d.units, s.coke, &s.famw, d.rec10, d.topt, &d.nc, d.hnum, d.mw,
                &d.chons[0][0], d.prec, &d.ns, d.shnum, d.smw, &d.instw, d.gopt, t.rl, t.rv, t.r3, t.r4, t.r5, t.r6,
                &in.luerr, &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (*info == kModeJacobian) {
    if (!check_row_starts(in, irow, *neqn, *nnz, info)) return;
    in.ierr = 0;
    ThermoScratch& t = s.jac;
    const eqs_int c20 = 20;
    EQS_RXSZJAC(in.name, nvar, neqn, x, f, a, irow, jcol, ndir, idir, voff, work, lwork, &c20, d.wpos, d.conv,
                d.units, s.coke, &s.famw, d.rec10, d.topt, &d.nc, d.hnum, d.mw, &d.chons[0][0], d.prec, &d.ns,
                d.shnum, d.smw, d.gopt, t.rl, t.rv, t.r3, t.r4, t.r5, t.r6, &in.luerr, &in.lulog, &in.ierr,
                kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (*info == kModeReport) {
    in.ierr = 0;
    EQS_RXSZRPT(in.name, d.title, d.wpos, d.units, &d.nc, d.hnum, d.mw, &d.ns, d.shnum, d.smw, x, &d.instw,
                &in.luerr, &in.lulog, &in.lurpt, &in.ierr, kNameLen, kTitleLen);
  }
}
