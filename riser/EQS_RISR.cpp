// The riser's entry routine (distributed entry protocol): the instance
// registry and set-up (mode 1), the refresh query (mode 10), and for modes
// 2, 7 and 5 the hand-over of the point to the residual, Jacobian and report
// drivers of the instance's mechanism slot. Every call of an instance that
// is set up compares the host's counts of a point (arguments 1 and 2: the
// variables of a point and the lumped ones) with the configuration's
// before any array is read; a point whose rows or Jacobian values would
// leave the share the host's driver gives it (argument 15) is refused
// before anything is written.
#include <cstring>
#include <string_view>

#include "frame/entry.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "riser/riser.h"

namespace {

using namespace fcc;
using namespace fcc::risr;

constexpr i64 kDebugCounts = 110;

// The rows and Jacobian values of point CPT by the configuration, against
// the share the host's driver gives the point (SHARE: its rows, and in
// mode 7 the count NZ_tot reaches with its values); no share, no check.
bool within_share(const Instance& in, const InstanceData& d, i64 cpt, i64 mode, i64 nz_tot, const eqs_int* share) {
  if (share == nullptr) return true;
  i64 order = -1;
  for_each_point(d.splines.count, &d.splines.order[1], [&](i64 c, i64 spline, i64) {
    if (c == cpt) order = d.splines.order[spline];
  });
  const PointCounts& n = d.counts;
  const i64 rows = cpt == 1 ? n.rows1 : n.rows;
  const i64 values = cpt == 1 ? n.nz1 : order >= 1 && order <= kMaxOrder ? n.nz[order + 1] : -1;
  const bool rows_ok = order >= 1 && share[0] == rows;
  const bool values_ok = mode != kModeJacobian || share[1] - nz_tot == values;
  if (rows_ok && values_ok) return true;
  auto width = [](i64 v) {
    int w = v < 0 ? 2 : 1;
    for (i64 x = v; x >= 10 || x <= -10; x /= 10) ++w;
    return w;
  };
  auto num = [&](Line& l, i64 v) -> Line& { return l.add(" ").I(v, width(v)); };
  Box b = Box::error();
  b.line().add("  FCCRISER model \"").add(in.name_text()).add("\":");
  if (mode == kModeJacobian) {
    num(num(b.line().add("  collocation point"), cpt).add(" has"), rows).add(" rows and");
    num(b.line().add(" "), values).add(" Jacobian values; the host's pattern");
    num(num(b.line().add("  gives it"), share[0]).add(" rows and"), share[1] - nz_tot).add(" values.");
  } else {
    num(num(b.line().add("  collocation point"), cpt).add(" has"), rows).add(" rows; the host's");
    num(b.line().add("  pattern gives it"), share[0]).add(".");
  }
  b.text("  Nothing is written: rebuild the model after");
  b.text("  changing its configuration.");
  b.write2(in.luerr, in.lulog);
  return false;
}

void set_up(Instance& in, const eqs_int* nvar, const eqs_int* neqn, eqs_int* ideriv, eqs_int* info) {
  if (!registry().setup(in, info)) return;
  InstanceData& d = instance(in.slot);
  FamilyData& fam = family();
  d.ready = false;
  in.ierr = 0;
  if (!fam.names_blanked) {
    std::memset(fam.mech_names, ' ', sizeof fam.mech_names);
    fam.names_blanked = true;
  }
  // Offer slot 1 while no network is loaded in this process.
  d.mechslot = FText(fam.mech_names[0], kMechNameLen).len_trim() == 0 ? 1 : 0;
  model_dir(fam.dir);
  const i64 offered = d.mechslot > 0 ? d.mechslot : 1;
  in.ierr = kinetic_setup(fam.dir, in.name, d, mech(offered), mech_lists(offered), mech_build(), &fam.mech_names[0][0],
                          &fam.names_ws[0][0], fcc::kin::kMaxkin, in.luerr, in.lulog);
  if (in.ierr != 0) {
    *info = -1;
    return;
  }
  if (d.mechslot < 1 || d.mechslot > MAX_MECH) {
    *info = -1;
    return;
  }
  fam.cur_mech = d.mechslot;
  MechSlot& s = mech(d.mechslot);
  in.ierr = check_domain(in.name, d, s, fam.mech_names[d.mechslot - 1], in.luerr, in.lulog);
  if (in.ierr != 0) {
    *info = -1;
    return;
  }
  // The configuration's counts against the host's.
  d.counts = point_counts(in.name, d, s);
  if (!check_call(in, d.counts.nvp, *nvar, d.counts.nvl, *neqn, info)) return;
  *ideriv = d.iopt[static_cast<int>(Opt::Derivatives) - 1];
  std::memcpy(fam.coke_weights, kCokeWeights, sizeof kCokeWeights);
  d.ready = true;
  registry().ready(in);
}

}  // namespace

extern "C" void EQS_RISR(eqs_int* nvar, eqs_int* neqn, void*, void*, double* xp, double* xl, double* zp, double* f,
                         double* a, double* dxp, double* dwt, void*, void*, eqs_int* cpt, void* share, double* a16,
                         eqs_int* nz_tot, void*, void*, void*, void*, eqs_int* ideriv, eqs_int* info) {
  Instance& in = context();
  in.ierr = 0;
  const i64 mode = *info;
  if (mode == kModeSetup) {
    set_up(in, nvar, neqn, ideriv, info);
    return;
  }
  if (mode != kModeRefresh && mode != kModeResiduals && mode != kModeJacobian && mode != kModeReport) return;

  if (!registry().refresh(in, info)) return;
  InstanceData& d = instance(in.slot);
  FamilyData& fam = family();
  if (d.ready && !check_call(in, d.counts.nvp, *nvar, d.counts.nvl, *neqn, info)) return;
  fam.cur_mech = d.mechslot;
  *ideriv = d.iopt[static_cast<int>(Opt::Derivatives) - 1];
  if (mode == kModeRefresh) return;
  if ((mode == kModeResiduals || mode == kModeJacobian) &&
      !within_share(in, d, *cpt, mode, *nz_tot, static_cast<const eqs_int*>(share))) {
    *info = -1;
    return;
  }

  MechSlot& s = mech(d.mechslot);
  MechLists& x = mech_lists(d.mechslot);
  if (mode == kModeResiduals) {
    EQX_RISRRES(in.name, f, FCC_KIN_SLOT_ARGS(d.iopt, s), x.comp_no, x.final_comp_no, x.final_species,
                fam.coke_weights, d.topt, &d.debug, cpt, zp, xp, dxp, xl, d.factors, &d.mfunit, fam.rates, fam.rconst,
                fam.netgen, &in.luerr, &in.lulog, &in.ierr, kNameLen);
    if (in.ierr != 0) *info = -1;
  } else if (mode == kModeJacobian) {
    if (*cpt == 1) fam.jac_eqn = 0;
    const i64 eqn0 = fam.jac_eqn, nz0 = *nz_tot;
    std::memset(fam.jac_work, 0, sizeof fam.jac_work);
    EQX_RISRJAC(in.name, &fam.jac_eqn, a, dwt, nz_tot, FCC_KIN_SLOT_ARGS(d.iopt, s), x.comp_no, x.final_comp_no,
                x.final_species, fam.coke_weights, d.topt, &d.debug, cpt, zp, xp, dxp, xl, d.factors, &d.mfunit,
                fam.rates, fam.rconst, fam.netgen, fam.jac_work, &in.luerr, &in.lulog, &in.ierr, kNameLen);
    if (d.debug == kDebugCounts) {
      trace_line(in.lulog, "Jac Point: Cpt, NZ_pt, NZ_tot = ", {*cpt, *nz_tot - nz0, *nz_tot});
      trace_line(in.lulog, "            RES_pt, RES_tot = ", {fam.jac_eqn - eqn0, fam.jac_eqn});
    }
    if (in.ierr != 0) *info = -1;
  } else {
    // The report's own failures do not reach INFO.
    {
      const i64 limit = kMaxSplines;
      EQX_RISRPTDR(in.name, &in.lurpt, d.title, fam.mech_names[d.mechslot - 1], FCC_KIN_SLOT_ARGS(d.iopt, s),
                   &d.profsel, x.comp_no, x.final_comp_no, x.final_species, &s.SpeciesId[0][0], s.SpeciesIdLen,
                   &s.SpeciesName[0][0], s.SpeciesNameLen, &s.RxnClassName[0][0], &s.SelClassName[0][0],
                   &s.ActGroupName[0][0], fam.coke_weights, d.topt, &d.debug, xp, dxp, xl, a16, &limit, nvar, neqn,
                   &d.splines, d.factors, &d.mfunit, &in.luerr, &in.lulog, &in.ierr, kNameLen, kTitleLen,
                   kMechNameLen, fcc::kin::SPECIES_TEXT_LEN, fcc::kin::SPECIES_TEXT_LEN, fcc::kin::CLASS_TEXT_LEN,
                   fcc::kin::CLASS_TEXT_LEN, fcc::kin::CLASS_TEXT_LEN);
    }
  }
}
