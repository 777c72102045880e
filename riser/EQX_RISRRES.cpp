// The residuals of one collocation point: at point 1 the inlet block (with
// the feed lumps' molecular weights copied from the lumped vector into the
// mechanism slot first, for every block of the pass), at every point the
// every-point block, at the later points the axial balances. A block that
// fails raises the error flag; the others are still evaluated.
#include "frame/guarded.h"
#include "riser/riser.h"

extern "C" void EQX_RISRRES(const char* /*model*/, double* f, FCC_KIN_SLOT_PARAMS, const eqs_int* comp_no,
                            const eqs_int* final_comp_no, const eqs_int* final_species, const double* coke_aw,
                            const eqs_int* thermo, const eqs_int* debug, const eqs_int* cpt, const double* zp,
                            const double* xp, const double* dxp, const double* xl, const double* factors,
                            const eqs_int* /*mfunit*/, double* rates, double* rconst, double* netgen,
                            const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len) {
  using namespace fcc::risr;
  using fcc::i64;
  fcc::noop_hook_once();
  eqs_int counter = 0;
  const eqs_int one = 1;
  if (*cpt == 1) {
    if (*debug >= 5) trace_line(*lulog, " Collocation Point = ", {1});
    i64 pos[kInletWords];
    EQX_RISINIDX(riser_options, kin_counts, header, nrate, ncoef, &one, pos);
    refresh_lump_weights(mw, xl, pos, header);
    EQX_RISINRES(&counter, f, FCC_KIN_SLOT_NAMES, comp_no, final_comp_no, final_species, coke_aw, thermo, xp, xl, pos,
                 factors, luerr, lulog, ierr);
  }
  i64 pos1[kRis1nWords];
  EQX_RIS1NIDX(riser_options, kin_counts, header, nrate, ncoef, &one, pos1);
  EQX_RIS1NRES(&counter, f, FCC_KIN_SLOT_NAMES, debug, rates, rconst, netgen, zp, xp, xl, factors, pos1, luerr, lulog,
               ierr);
  if (*cpt == 1) return;
  i64 pos2[kAxialWords];
  EQX_RIS2NIDX(riser_options, kin_counts, header, nrate, ncoef, &one, pos2);
  EQX_RIS2NRES(&counter, f, FCC_KIN_SLOT_NAMES, comp_no, coke_aw, thermo, xp, dxp, xl, pos2, factors, netgen, luerr,
               lulog, ierr);
}
