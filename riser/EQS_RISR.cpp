// The riser's entry routine (distributed entry protocol): the instance
// registry and set-up (mode 1), the refresh query (mode 10), and for modes
// 2, 7 and 5 the hand-over of the point to the residual, Jacobian and report
// drivers of the instance's mechanism slot.
#include <cstring>
#include <string_view>

#include "frame/entry.h"
#include "host/fformat.h"
#include "host/msgbox.h"
#include "riser/riser.h"

#pragma weak EQX_RISRRES
#pragma weak EQX_RISRJAC
#pragma weak EQX_RISRPTDR

namespace {

using namespace fcc;
using namespace fcc::risr;

constexpr i64 kDebugCounts = 110;

void missing_box(const Instance& in, std::string_view what, std::string_view routine, std::string_view result) {
  Box b = Box::error();
  b.line().add("  Riser ").add(what).add(" ").add(routine);
  b.line().add("  is not loaded: ").add(result);
  b.write2(in.luerr, in.lulog);
}

void not_set_up_box(const Instance& in) {
  Box b = Box::error();
  b.line().add("  FCCRISER model \"").add(in.name_text()).add("\" is not set up.");
  b.write2(in.luerr, in.lulog);
}

void list_line(i64 unit, std::string_view text, std::initializer_list<i64> values) {
  Line l;
  l.add(text);
  for (const i64 v : values) l.list_int(v);
  write_line(unit, l);
}

void set_up(Instance& in, eqs_int* ideriv, eqs_int* info) {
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
  const i64* c = fcc::kin::kMaxkin;
  EQX_MECHXCHK(in.name, &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11], &c[12],
               &c[13], &c[14], &c[15], &c[16], &c[17], &c[18], fam.mech_names[d.mechslot - 1], d.iopt, s.KinOptions,
               s.KinSpeciesHeader, s.KinCounts, &s.ReactionRecord[0][0], s.KinKeySpecies, &s.NIntRxn, &s.NIndepRate,
               &s.NExtNumbered, &s.NO_REV_INT_RXN, &s.FirstAddinRxn, &s.NExtRxn, &s.NExpParam, &s.NExtGroup,
               &in.luerr, &in.lulog, &in.ierr, kNameLen, kMechNameLen);
  if (in.ierr != 0) {
    *info = -1;
    return;
  }
  *ideriv = d.iopt[static_cast<int>(Opt::Derivatives) - 1];
  std::memcpy(fam.coke_weights, kCokeWeights, sizeof kCokeWeights);
  d.ready = true;
}

}  // namespace

extern "C" void EQS_RISR(eqs_int* nvar, eqs_int* neqn, void*, void*, double* xp, double* xl, double* zp, double* f,
                         double* a, double* dxp, double* dwt, void*, void*, eqs_int* cpt, void*, double* a16,
                         eqs_int* nz_tot, void*, void*, void*, void*, eqs_int* ideriv, eqs_int* info) {
  Instance& in = context();
  in.ierr = 0;
  const i64 mode = *info;
  if (mode == kModeSetup) {
    set_up(in, ideriv, info);
    return;
  }
  if (mode != kModeRefresh && mode != kModeResiduals && mode != kModeJacobian && mode != kModeReport) return;

  if (!registry().refresh(in, info)) return;
  InstanceData& d = instance(in.slot);
  FamilyData& fam = family();
  fam.cur_mech = d.mechslot;
  *ideriv = d.iopt[static_cast<int>(Opt::Derivatives) - 1];
  if (mode == kModeRefresh) return;
  // A set-up that did not succeed leaves no slot or a half-written record.
  if (!d.ready) {
    not_set_up_box(in);
    *info = -1;
    return;
  }

  MechSlot& s = mech(d.mechslot);
  MechLists& x = mech_lists(d.mechslot);
  if (mode == kModeResiduals) {
    if (EQX_RISRRES != nullptr) {
      EQX_RISRRES(in.name, f, FCC_KIN_SLOT_ARGS(d.iopt, s), x.comp_no, x.final_comp_no, x.final_species,
                  fam.coke_weights, d.topt, &d.debug, cpt, zp, xp, dxp, xl, d.factors, &d.mfunit, fam.rates,
                  fam.rconst, fam.netgen, &in.luerr, &in.lulog, &in.ierr, kNameLen);
    } else {
      missing_box(in, "residual driver", "EQX_RISRRES", "no residuals evaluated.");
      in.ierr += 1;
    }
    if (in.ierr != 0) *info = -1;
  } else if (mode == kModeJacobian) {
    if (*cpt == 1) fam.jac_eqn = 0;
    const i64 eqn0 = fam.jac_eqn, nz0 = *nz_tot;
    std::memset(fam.jac_work, 0, sizeof fam.jac_work);
    if (EQX_RISRJAC != nullptr) {
      EQX_RISRJAC(in.name, &fam.jac_eqn, a, dwt, nz_tot, FCC_KIN_SLOT_ARGS(d.iopt, s), x.comp_no, x.final_comp_no,
                  x.final_species, fam.coke_weights, d.topt, &d.debug, cpt, zp, xp, dxp, xl, d.factors, &d.mfunit,
                  fam.rates, fam.rconst, fam.netgen, fam.jac_work, &in.luerr, &in.lulog, &in.ierr, kNameLen);
    } else {
      missing_box(in, "Jacobian driver", "EQX_RISRJAC", "no Jacobian evaluated.");
      in.ierr += 1;
    }
    if (d.debug == kDebugCounts) {
      list_line(in.lulog, "Jac Point: Cpt, NZ_pt, NZ_tot = ", {*cpt, *nz_tot - nz0, *nz_tot});
      list_line(in.lulog, "            RES_pt, RES_tot = ", {fam.jac_eqn - eqn0, fam.jac_eqn});
    }
    if (in.ierr != 0) *info = -1;
  } else {
    // The report's own failures do not reach INFO.
    if (EQX_RISRPTDR != nullptr) {
      const i64 limit = kMaxSplines;
      EQX_RISRPTDR(in.name, &in.lurpt, d.title, fam.mech_names[d.mechslot - 1], FCC_KIN_SLOT_ARGS(d.iopt, s),
                   &d.profsel, x.comp_no, x.final_comp_no, x.final_species, &s.SpeciesId[0][0], s.SpeciesIdLen,
                   &s.SpeciesName[0][0], s.SpeciesNameLen, fam.coke_weights, d.topt, &d.debug, xp, dxp, xl, a16,
                   &limit, nvar, neqn, &d.splines, d.factors, &d.mfunit, &in.luerr, &in.lulog, &in.ierr, kNameLen,
                   kTitleLen, kMechNameLen, fcc::kin::SPECIES_TEXT_LEN, fcc::kin::SPECIES_TEXT_LEN);
    } else {
      missing_box(in, "report driver", "EQX_RISRPTDR", "no report written.");
    }
  }
}
