// The riser's report driver (mode 5): nothing when the report form is NONE;
// otherwise the report's positions from the instance's options and counts
// (EQX_RISRPIDX) and the report itself (EQX_RISRRPT), on the instance's own
// splines, unit factors and mass-flow unit.
#include "riser/riser.h"

namespace fcc::risr {

void report_positions(FCC_KIN_SLOT_PARAMS, const void* profsel, i64* pos) {
  // KA and KB: the rate and rate-coefficient variables, and the kinetic
  // point variables besides KinCounts word 18 and the net generations.
  const i64 sel = 3, section = 11;
  i64 xd = 0;
  EQX_FCCNMCNT(&sel, &section, &xd, FCC_KIN_SLOT_NAMES);
  const bool net_gen = riser_options[static_cast<int>(Opt::NetGenDomain) - 1] == 1;
  const i64 ka = *nrate + *ncoef, kb = xd - kin_counts[17] - (net_gen ? header[7] : 0), one = 1, unused = 0;
  EQX_RISRPIDX(riser_options, kin_options, kin_counts, header, profsel, &unused, &ka, &kb, &one, pos);
}

}  // namespace fcc::risr

extern "C" void EQX_RISRPTDR(const char* model, const eqs_int* lurpt, const char* title, const char* mech_name,
                             FCC_KIN_SLOT_PARAMS, const void* profsel, const eqs_int* /*comp_no*/,
                             const eqs_int* /*final_comp_no*/, const eqs_int* final_species, const char* species_id,
                             const eqs_int* /*species_id_len*/, const char* species_name,
                             const eqs_int* species_name_len, const char* /*rxn_class_name*/,
                             const char* /*sel_class_name*/, const char* /*act_group_name*/, const double* coke_aw,
                             const eqs_int* /*thermo*/, const eqs_int* /*debug*/, const double* /*xp*/,
                             const double* /*dxp*/, const double* xl,
                             const double* a16, const eqs_int* /*spline_limit*/, const eqs_int* nvar,
                             const eqs_int* neqn, const void* splines, const double* factors, const eqs_int* mfunit,
                             const eqs_int* /*luerr*/, const eqs_int* /*lulog*/, eqs_int* ierr, eqs_len model_len,
                             eqs_len title_len, eqs_len mech_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len) {
  using namespace fcc::risr;
  using fcc::i64;
  if (riser_options[static_cast<int>(Opt::ReportForm) - 1] == 0) return;
  i64 pos[kReportPointWords + kReportLumpedWords];
  report_positions(FCC_KIN_SLOT_NAMES, profsel, pos);
  EQX_RISRRPT(model, lurpt, title, mech_name, FCC_KIN_SLOT_NAMES, static_cast<const ProfSel*>(profsel), final_species,
              species_id, species_name, species_name_len, coke_aw, pos, xl, pos + kReportPointWords, a16, nvar, neqn,
              static_cast<const Splines*>(splines), factors, mfunit, ierr, model_len, title_len, mech_len);
}
