// The combustion kinetics' 28 rows at one collocation point, or the
// kinetics twin when the host flag "SPAR" is 1. The counter always advances
// by 28, so the rows after the block stay in place whatever failed here.
#include "host/console/msgbox.h"
#include "regenerator/densebed/rgdb_ctx.h"

namespace {

constinit fcc::rgdb::KinUnits g_units{};

}  // namespace

extern "C" void EQS_RGDKINRES(RGDB_KIN_PARAMS) {
  using namespace fcc::rgdb;
  if (EQS_INT("SPAR", 4) == 1) {
    if (&EQS_RGDKINNS != nullptr) {
      EQS_RGDKINNS(name, count, f, iopt, a5, kin_index, a7, a8, a9, a10, a11, a12, a13, a14, bub_mf, bed_pres,
                   bub_mvol, bed_dens, bed_void, lnk, rate, netgen, ratio, inv_ratio, coef, coke_rc, carbon_rc,
                   hydrogen_rc, pp_o2, emul_temp, emul_mf, hc_ratio, mw_coke, ln_a, ea, a_ratio, cat_act, gas_act,
                   m1, m2, m3, m4, m5, m6, m7, pk, pc, dh_desorp, f_dens, f_hour, lu1, lu2, nerr, name_len);
      return;
    }
    fcc::write_line(*lu1, " EQS_RGDKINRES: the kinetics twin EQS_RGDKINNS is not part of this library.");
    *nerr += 1;
    *count += 28;
    return;
  }
  const fcc::i64 start = *count;
  *count += 28;
  double t = 0.0, po2 = 0.0, p = 0.0;
  if (!kin_begin(g_units, name, name_len, lu1, lu2, nerr, *emul_temp, *pp_o2, *bed_pres, t, po2, p)) return;
  const KinArgs args{bub_mf,  bed_pres, bub_mvol, bed_dens,  bed_void, lnk,      rate,       netgen,
                     ratio,   inv_ratio, coef,    coke_rc,   carbon_rc, hydrogen_rc, pp_o2, emul_temp,
                     emul_mf, hc_ratio, mw_coke,
                     {ln_a, ea, a_ratio, cat_act, gas_act, m1, m2, m3, m4, m5, m6, m7, pk, pc, dh_desorp}};
  const KinIn<double> in = kin_in(kin_index, args, t, po2, p);
  KinCtx kc;
  kinetics_rows(kc, iopt[25] == 1, in, *f_dens, f + start);
}
