// The kinetics' structural twin: the 28 rows on the twin's scalar, with its
// own first-call look-ups.
#include "regenerator/densebed/rgdb_ctx.h"

namespace {

// Evaluates the same kinetics_rows formulas as the residual routine, but on fcc::Twin inputs built
// by kin_in, then copies each row's v into f. The unit record is this routine's own and persists
// between calls.
constinit fcc::rgdb::KinUnits g_units{};

}  // namespace

extern "C" void EQS_RGDKINNS(RGDB_KIN_PARAMS) {
  using namespace fcc::rgdb;
  // Taken before the count advances: with 40 on entry, the rows go to f[40] through f[67] and the
  // count becomes 68.
  const fcc::i64 start = *count;
  *count += 28;
  double t = 0.0, po2 = 0.0, p = 0.0;
  if (!kin_begin(g_units, name, name_len, lu1, lu2, nerr, *emul_temp, *pp_o2, *bed_pres, t, po2, p)) return;
  const KinArgs args{bub_mf,  bed_pres, bub_mvol, bed_dens,  bed_void, lnk,      rate,       netgen,
                     ratio,   inv_ratio, coef,    coke_rc,   carbon_rc, hydrogen_rc, pp_o2, emul_temp,
                     emul_mf, hc_ratio, mw_coke,
                     {ln_a, ea, a_ratio, cat_act, gas_act, m1, m2, m3, m4, m5, m6, m7, pk, pc, dh_desorp}};
  const KinIn<fcc::Twin> in = kin_in<fcc::Twin>(kin_index, args, t, po2, p);
  fcc::Twin rows[28];
  KinTwinCtx kc;
  kinetics_rows(kc, iopt[25] == 1, in, *f_dens, rows);
  for (int i = 0; i < 28; ++i) f[start + i] = rows[i].v;
  (void)a5, (void)a7, (void)a8, (void)a9, (void)a10, (void)a11, (void)a12, (void)a13, (void)a14, (void)f_hour;
}
