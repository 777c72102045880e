// The kinetics' declared non-zeros of one point, through EQS_NEXT_NZ.
#include "regenerator/densebed/rgdb_pattern.h"

// Declares the kinetics' non-zeros of one point into the caller's row and column lists. The column
// positions arrive as separate pointers; they are gathered into one KinCols, and declare_kinetics
// then walks the rows and hands the entries to a HostSink built on the caller's counters and
// arrays.
extern "C" void EQS_RGDKINAS(eqs_int* row, eqs_int* nz, eqs_int* rows, eqs_int* cols, const eqs_int* iopt,
                             const void*, const eqs_int* kin_index, const void*, const void*, const void*,
                             const void*, const void*, const void*, const eqs_int* c_bub_mf,
                             const eqs_int* c_bed_pres, const eqs_int* /*c_bub_mvol*/, const eqs_int* c_bed_dens,
                             const eqs_int* c_bed_void, const eqs_int* c_lnk, const eqs_int* c_rate,
                             const eqs_int* c_netgen, const eqs_int* c_ratio, const eqs_int* c_inv,
                             const eqs_int* c_coef, const eqs_int* c_coke_rc, const eqs_int* c_carbon_rc,
                             const eqs_int* c_hydrogen_rc, const eqs_int* c_pp_o2, const eqs_int* c_emul_temp,
                             const eqs_int* /*c_emul_mf*/, const eqs_int* c_hc, const eqs_int* c_mwc,
                             const eqs_int* c_ln_a, const eqs_int* c_ea, const eqs_int* c_a_ratio,
                             const eqs_int* c_cat_act, const eqs_int* c_gas_act, const eqs_int* c_m1,
                             const eqs_int* c_m2, const eqs_int* c_m3, const eqs_int* c_m4, const eqs_int* c_m5,
                             const eqs_int* c_m6, const eqs_int* c_m7, const eqs_int* c_pk, const eqs_int* c_pc) {
  using namespace fcc::rgdb;
  // Filled by position, and the values share one integer type, so two swapped columns would
  // compile and put entries in the wrong place. Keep this order equal to the members of KinCols.
  const KinCols k{*c_bub_mf,   *c_bed_pres,  *c_bed_dens,    *c_bed_void, *c_lnk,     *c_rate,
                  *c_netgen,   *c_ratio,     *c_inv,         *c_coef,     *c_coke_rc, *c_carbon_rc,
                  *c_hydrogen_rc, *c_pp_o2,  *c_emul_temp,   *c_hc,       *c_mwc,     *c_ln_a,
                  *c_ea,       *c_a_ratio,   *c_cat_act,     *c_gas_act,
                  {*c_m1, *c_m2, *c_m3, *c_m4, *c_m5, *c_m6, *c_m7},
                  *c_pk,       *c_pc};
  HostSink s{*row, *nz, rows, cols, iopt, kin_index};
  // EQS_RGDBPTNZ tests iopt[25] in the same way for its closed form, so a change to this flag
  // concerns both.
  declare_kinetics(s, k, kin_index, iopt[25] == 1);
}
