// The Jacobian values of one collocation point, block by block in the order
// of the declared pattern: the point-1 rows at point 1 (after the feed
// lumps' molecular weights are copied into the mechanism slot), the
// every-point rows at every point, the axial balances at the later points.
#include "riser/riser.h"

extern "C" void EQX_RISRJAC(const char* /*model*/, eqs_int* eqn, double* a, const double* dwt, eqs_int* nz_tot,
                            FCC_KIN_SLOT_PARAMS, const eqs_int* comp_no, const eqs_int* final_comp_no,
                            const eqs_int* final_species, const double* coke_aw, const eqs_int* thermo,
                            const eqs_int* debug, const eqs_int* cpt, const double* zp, const double* xp,
                            const double* dxp, const double* xl, const double* factors, const eqs_int* /*mfunit*/,
                            double* rates, double* rconst, double* netgen, double* work, const eqs_int* luerr,
                            const eqs_int* lulog, eqs_int* ierr, eqs_len) {
  using namespace fcc::risr;
  using fcc::i64;
  const eqs_int one = 1;
  if (*cpt == 1) {
    if (*debug >= 5) trace_line(*lulog, " Collocation Point = ", {1});
    i64 pos[kInletWords];
    EQX_RISINIDX(riser_options, kin_counts, header, nrate, ncoef, &one, pos);
    refresh_lump_weights(mw, xl, pos, header);
    EQX_RISINJAC(eqn, a, nz_tot, FCC_KIN_SLOT_NAMES, comp_no, final_comp_no, final_species, coke_aw, thermo, xp, xl,
                 pos, factors, work, debug, cpt, luerr, lulog, ierr);
  }
  i64 pos1[kRis1nWords];
  EQX_RIS1NIDX(riser_options, kin_counts, header, nrate, ncoef, &one, pos1);
  EQX_RIS1NJAC(eqn, a, nz_tot, FCC_KIN_SLOT_NAMES, debug, rates, rconst, netgen, zp, xp, xl, factors, pos1, cpt,
               luerr, lulog, ierr);
  if (*cpt == 1) return;
  i64 pos2[kAxialWords];
  EQX_RIS2NIDX(riser_options, kin_counts, header, nrate, ncoef, &one, pos2);
  EQX_RIS2NJAC(eqn, a, dwt, nz_tot, FCC_KIN_SLOT_NAMES, comp_no, coke_aw, thermo, xp, dxp, xl, pos2, factors, netgen,
               work, debug, cpt, luerr, lulog, ierr);
}
