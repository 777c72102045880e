// The dense bed's entry routine (distributed entry protocol): set-up reads
// the configuration into the instance's storage; every call checks the slot
// and the host's counts of a point (variables per point, lumped variables)
// against the instance's layout before any array is touched, returns the
// derivative option and hands the point to the mode's member.
#include "frame/entry.h"
#include "host/console/msgbox.h"
#include "regenerator/densebed/rgdb_ctx.h"
#include "regenerator/densebed/rgdb_data.h"

namespace {

using namespace fcc::rgdb;

// The configured layout of the slot.
Offsets configured(const InstanceData& d) { return layout(shape_of(d.iopt, d.ncomp)); }

void read_configuration(fcc::Instance& in, InstanceData& d) {
  FamilyWords& fw = family();
  char mdir[fcc::kDirLen];
  fcc::model_dir(mdir);
  const i64 ccap = kCompCap, scap = kSplineCap;
  EQS_RGDBCFG(mdir, in.name, d.title, &ccap, d.iopt, d.kin, d.geom, d.conv, d.unitc, d.topt, d.gopt, &d.ncomp,
              d.comp, &d.abbr[0][0], d.abbrlen, &d.cname[0][0], d.mw, &d.trace, &scap, &fw.splines.n,
              fw.splines.orders, fw.splines.breaks, &in.luerr, &in.lulog, &in.ierr, fcc::kDirLen, kNameLen,
              kTitleLen, kCompLen, kCompLen);
}

void missing(const fcc::Instance& in, std::string_view text) { fcc::write_line(in.luerr, text); }

}  // namespace

extern "C" void EQS_RGDB(eqs_int* nvar, eqs_int* neqn, void*, void*, double* xp, double* xl, double* zp, double* f,
                         double* a, double* dxp, double* dwt, void*, void*, eqs_int* cpt, void*, double* a16,
                         eqs_int* nz_tot, void*, void*, void*, void*, eqs_int* ideriv, eqs_int* info) {
  using fcc::kModeJacobian;
  using fcc::kModeRefresh;
  using fcc::kModeReport;
  using fcc::kModeResiduals;
  using fcc::kModeSetup;
  const i64 mode = *info;
  if (mode != kModeSetup && mode != kModeResiduals && mode != kModeReport && mode != kModeJacobian &&
      mode != kModeRefresh)
    return;
  fcc::Instance& in = context();
  FamilyWords& fw = family();
  in.ierr = 0;

  if (mode == kModeSetup) {
    if (!registry().setup(in, info)) return;
    InstanceData& d = instance(in.slot);
    read_configuration(in, d);
    if (in.ierr != 0) {
      *info = -1;
      return;
    }
    const Offsets o = configured(d);
    if (!fcc::check_call(in, o.npv, *nvar, o.nlump, *neqn, info)) return;
    registry().ready(in);
    fw.off = o;
    *ideriv = d.iopt[kWordDerivatives - 1];
    return;
  }

  if (!registry().refresh(in, info)) return;
  InstanceData& d = instance(in.slot);
  const Offsets o = configured(d);
  if (!fcc::check_call(in, o.npv, *nvar, o.nlump, *neqn, info)) return;
  *ideriv = d.iopt[kWordDerivatives - 1];
  if (mode == kModeRefresh) return;

  // The offsets are rebuilt at the first point of every pass and for the
  // report; a pass that starts later keeps those of the pass before.
  if (*cpt == 1 || mode == kModeReport || fw.off.npv == 0) fw.off = o;
  Scratch& sc = fw.scratch;
  const Groups rgdb_g_ = groups_of(xp, dxp, xl, fw.off);

  if (mode == kModeResiduals) {
    EQS_RGDBRES(in.name, f, d.iopt, d.kin, d.geom, &d.ncomp, d.comp, d.mw, &d.trace, cpt, zp RGDB_GROUP_ARGS, d.conv,
                d.unitc, sc.cokerec, d.topt, d.gopt, sc.xl, sc.rl, sc.rv, sc.r3, sc.r4, sc.r5, sc.r6, &in.luerr,
                &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (mode == kModeJacobian) {
    if (*cpt == 1) fw.jcount = 0;
    if (&EQS_RGDBJAC == nullptr) {
      missing(in, " EQS_RGDB: the Jacobian routine EQS_RGDBJAC is not part of this library.");
      *info = -1;
      return;
    }
    EQS_RGDBJAC(in.name, info, &fw.jcount, a, dwt, nz_tot, d.iopt, d.kin, d.geom, d.topt, &d.ncomp, d.comp, d.mw,
                &d.trace, cpt, zp RGDB_GROUP_ARGS, d.conv, sc.xl, sc.rl, sc.rv, sc.r3, sc.r4, sc.r5, sc.dx, &in.luerr,
                &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (mode == kModeReport) {
    if (&EQS_RGDBRPT == nullptr) return;
    const i64 scap = kSplineCap;
    i64 offsets[kPointGroups + kLumpedGroups];
    for (int k = 0; k < kPointGroups; ++k) offsets[k] = fw.off.point[k];
    for (int k = 0; k < kLumpedGroups; ++k) offsets[kPointGroups + k] = fw.off.lumped[k];
    EQS_RGDBRPT(in.name, &in.lurpt, d.title, d.iopt, d.kin, d.geom, d.unitc, d.conv, d.gopt, d.topt, &d.ncomp, d.comp,
                &d.abbr[0][0], &d.cname[0][0], d.abbrlen, offsets, xl, a16, &scap, nvar, neqn, &fw.splines.n,
                fw.splines.orders, fw.splines.breaks, &in.luerr, &in.lulog, &in.ierr, kNameLen, kTitleLen, kCompLen,
                kCompLen);
  }
}
