// Initial values of the kinetics' point variables from the rest of the
// model: the rate constants, the rates of the selected set by their laws
// (the other set 0), the net generations with the coefficients as found,
// then the CO/CO2 ratio, its inverse and the combustion coefficients. The
// laws are those of the kinetics rows: each rate row is the rate minus its
// law, so the law is minus the row at a zero rate.
#include "regenerator/densebed/rgdb_ctx.h"

namespace {

constinit fcc::rgdb::KinUnits g_units{};

}  // namespace

extern "C" void EQS_RGDKININI(const eqs_int* iopt, const void*, const eqs_int* kin_index, const void*, const void*,
                              const void*, const void*, const void*, const double* bub_mf, const double* bed_pres,
                              const void*, const double* bed_dens, const double* bed_void, double* lnk, double* rate,
                              double* netgen, double* ratio, double* inv_ratio, double* coef, const double* coke_rc,
                              const double* carbon_rc, const double* hydrogen_rc, const double* pp_o2,
                              const double* emul_temp, const void*, const double* hc_ratio, const double* mw_coke,
                              const double* ln_a, const double* ea, const double* a_ratio, const double* cat_act,
                              const double* gas_act, const double* m1, const double* m2, const double* m3,
                              const double* m4, const double* m5, const double* m6, const double* m7,
                              const double* pk, const double* pc, const void*, const double* f_dens, const void*,
                              eqs_int* lu1, eqs_int* lu2, eqs_int* nerr) {
  using namespace fcc::rgdb;
  if (!g_units.done) {
    if (!kin_units_lookup(g_units, nerr)) return;
    *lu1 = g_units.lu_std;
    *lu2 = g_units.lu_out;
  }
  char unnamed[1] = {' '};
  KinConvert cv{g_units, unnamed, 1, *lu1, *lu2, nerr, false};
  double t = 0.0, po2 = 0.0, p = 0.0;
  if (!cv.kelvin(*emul_temp, t) || !cv.kpa(*pp_o2, po2) || !cv.kpa(*bed_pres, p)) return;
  const eqs_int* kin = kin_index;
  // 2. The rate constants.
  for (int i = 0; i < 7; ++i) lnk[i] = ln_a[i] - ea[i] / t;
  const KinArgs args{bub_mf, bed_pres, nullptr, bed_dens, bed_void, lnk,     rate,    netgen, ratio,   inv_ratio,
                     coef,   coke_rc,  carbon_rc, hydrogen_rc, pp_o2, emul_temp, nullptr, hc_ratio, mw_coke,
                     {ln_a, ea, a_ratio, cat_act, gas_act, m1, m2, m3, m4, m5, m6, m7, pk, pc, nullptr}};
  const bool seg = iopt[25] == 1;
  auto rows_at = [&](double* f) {
    const KinIn<double> in = kin_in(kin, args, t, po2, p);
    KinCtx kc;
    kinetics_rows(kc, seg, in, *f_dens, f);
  };
  // 3. The rates in the order R1 to R10: a molar rate's law takes the
  // intrinsic rate just set, so the laws are read twice.
  double f[28];
  double* r[10];
  for (int i = 0; i < 10; ++i) r[i] = rate + (kin[4 + i] - 1);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 10; ++i)
      if (pass == 0 || i == 1 || i == 5 || i == 9) *r[i] = 0.0;
    rows_at(f);
    for (int i = 0; i < 10; ++i) {
      const bool selected = (i < 4) != seg;
      if (pass == 0 || i == 1 || i == 5 || i == 9) *r[i] = selected ? -f[7 + i] : 0.0;
    }
  }
  // 4. The net generations with the coefficients as found.
  for (int i = 0; i < 5; ++i) netgen[kin[35 + i] - 1] = 0.0;
  rows_at(f);
  for (int i = 0; i < 5; ++i) netgen[kin[35 + i] - 1] = -f[17 + i];
  // 5. The ratio, its inverse and the coefficients.
  const double x = a_ratio[0] - a_ratio[1] / t;
  *ratio = 1.0 / EQS_DEXP(&x);
  *inv_ratio = 1.0 / (1.0 + *ratio);
  coef[0] = (2.0 + *ratio) * 0.5 * *inv_ratio + 0.25 * *hc_ratio;
  coef[1] = *ratio * *inv_ratio;
  coef[2] = *inv_ratio;
  coef[3] = 0.5 * *hc_ratio;
}
