// The freeboard's entry routine (distributed entry protocol), called by the
// host's distributed-model driver once per collocation point. Every call,
// set-up included, checks the slot and the point's counts (80 variables,
// 136 lumped) before any array is touched; modes 2 and 7 rebuild the index
// map at point 1, mode 5 at every point.
#include "frame/entry.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"

namespace {

using namespace fcc;
using namespace fcc::rgfb;

void build_map_of(const InstanceData& d, FamilyState& st) {
  const i64 base = 1;
  EQS_RGFBVIDX(d.iopt, d.kin, &d.nc, &base, st.map);
  st.map_built = true;
}

// The configuration as it is read, taken into the slot only when the read
// succeeded: a refused gas list is never kept.
constinit InstanceData g_read{};

}  // namespace

extern "C" void EQS_RGFB(eqs_int* nvar, eqs_int* neqn, void* /*a3*/, void* /*a4*/, double* xp, double* xl,
                         double* zp, double* f, double* a, double* dxp, double* dwt, void* /*a12*/, void* /*a13*/,
                         eqs_int* cpt, void* /*a15*/, double* /*a16*/, eqs_int* nz_tot, void* /*a18*/,
                         void* /*a19*/, void* /*a20*/, void* /*a21*/, eqs_int* ideriv, eqs_int* info) {
  Instance& in = context();
  FamilyState& st = state();
  in.ierr = 0;

  if (*info == kModeSetup) {
    if (!registry().setup(in, info)) return;
    InstanceData& r = g_read;
    r = instance(in.slot);
    in.ierr = 0;
    model_dir(st.dir);
    const eqs_int cap = kMaxComp, splimit = kMaxSplines;
    EQS_RGFBCFG(st.dir, in.name, r.title, &cap, r.iopt, r.kin, r.conv, r.units, r.topt, r.gopt, &r.nc, r.nums,
                &r.abbr[0][0], r.abbrlen, &r.names[0][0], r.mw, &r.trace, &splimit, &r.spl.nspl, r.spl.orders,
                r.spl.breaks, &in.luerr, &in.lulog, &in.ierr, rgfb::kDirLen, kNameLen, kTitleLen, kCompLen, kCompLen);
    if (in.ierr != 0) {
      *info = -1;
      return;
    }
    instance(in.slot) = r;
  }

  if (!registry().refresh(in, info)) return;
  InstanceData& d = instance(in.slot);
  if (!check_call(in, kPointVars, *nvar, kLumpedVars, *neqn, info)) return;
  if (*info == kModeSetup) registry().ready(in);
  *ideriv = d.opt(oDerivatives);

  const eqs_int mode = *info;
  if (mode != kModeResiduals && mode != kModeJacobian && mode != kModeReport) return;
  // A pass begins at point 1; a map not yet built for this process is built
  // whatever the point, so that no view is taken from an empty map.
  if (*cpt == 1 || mode == kModeReport || !st.map_built) build_map_of(d, st);

  const Views v = views_of(xp, dxp, xl, st.map);
  const OutletEntries o = outlet_entries(st.map);
  Scratch& s = scratch();
  in.ierr = 0;

  if (mode == kModeResiduals) {
    with_groups(v, [&](auto... g) {
      EQS_RGFBRES(in.name, f, d.iopt, d.kin, d.conv, d.topt, &d.nc, d.nums, d.mw, &d.trace, cpt, zp, g...,
                  &o.e[oFlue], &o.e[oFrac], &o.e[oMassFG], &o.e[oFB], &o.e[oResTime], &o.e[oDP], &o.e[oPres], s.rl,
                  s.rv, s.r3, s.r4, s.r5, s.r6, s.xliq, &in.luerr, &in.lulog, &in.ierr, kNameLen);
    });
    if (in.ierr != 0) *info = -1;
  } else if (mode == kModeJacobian) {
    if (*cpt == 1) st.jac_rows = 0;
    with_groups(v, [&](auto... g) {
      EQS_RGFBJAC(in.name, &mode, &st.jac_rows, a, dwt, nz_tot, d.iopt, d.kin, d.conv, d.topt, &d.nc, d.nums, d.mw,
                  &d.trace, cpt, zp, g..., &o.e[oFlue], &o.e[oFrac], &o.e[oMassFG], &o.e[oFB], &o.e[oResTime],
                  &o.e[oDP], &o.e[oPres], s.rl, s.rv, s.r3, s.r4, s.r5, s.dx, s.xliq, &in.luerr, &in.lulog,
                  &in.ierr, kNameLen);
    });
    if (in.ierr != 0) *info = -1;
  } else {
    // The report, after the block check of its profile values.
    if (!block_present("EQS_RGFBRPT", in.name_text(), in.luerr, in.lulog)) {
      *info = -1;
      return;
    }
    const double* l = xl;
    auto at = [&](int g) { return l + (st.map[g] - 1); };
    const eqs_int holdup = st.map[mHoldup];
    EQS_RGFBRPT(in.name, &in.lurpt, d.title, d.iopt, d.kin, &d.units[0], d.conv, d.mw, &d.abbr[0][0], d.abbrlen,
                &d.nc, at(mDBFlue), at(mDBFlueMass), at(mCyclFlue), at(mCyclFlueMass), at(mEntrain), at(mCycl),
                at(mCokeIn), at(mCokeOut), at(mCyclInletH), at(mDBH), at(mFbLen), at(mDPTotal), at(mCyclInletP),
                at(mCokeConv), at(mCokeConverted), xl, &holdup, nvar, neqn, &d.spl.nspl, d.spl.orders, d.spl.breaks,
                &in.ierr, kNameLen, kTitleLen, kCompLen);
  }
}
