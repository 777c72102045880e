// The kinetics' Jacobian values of one point: the 28 rows on the sparse
// scalar, each input keyed by its place, then one value per declared entry
// of the kinetics' pattern, in the pattern's order.
#include "regenerator/densebed/rgdb_ctx.h"
#include "regenerator/densebed/rgdb_pattern.h"

namespace {

using fcc::i64;
using fcc::SparseFwd;
using namespace fcc::rgdb;

// Derivatives come from running the shared row formulas once on numbers that carry their own
// partial derivatives. Each input gets a value and a local key, kinetics_rows turns the inputs
// into 28 rows, and declare_kinetics then walks the pattern with the same keys while Gather stores
// one derivative per entry. Both calls must get the same segregated-burning switch, or values and
// pattern no longer match.
constinit KinUnits g_units{};

// The keys of the inputs: the pattern's columns, numbered locally.
constexpr KinCols kKeys{1,  10, 11, 12, 20, 30, 40, 50, 51, 52, 60, 61,  62, 63,
                        64, 65, 66, 70, 80, 90, 92, 93, {100, 101, 102, 103, 104, 105, 106}, 110, 111};

// One value per declared entry: the row's derivative by the entry's key.
struct Gather {
  const SparseFwd* rows;
  double* a;
  // Bound to the caller's running non-zero count, so storing a value also advances it: with 200 on
  // entry, the first value goes to a[200].
  i64& written;
  // Starts one before the first row, because row() is called ahead of a row's entries and makes it
  // 0.
  int r = -1;
  void row(const RowName&) { ++r; }
  void nz(i64 key, bool, bool) { a[written++] = rows[r].deriv(key); }
};

}  // namespace

extern "C" void EQS_RGDKINJAC(char* name, eqs_int* count, double* a, const void*, eqs_int* nz, const eqs_int* iopt,
                              const void*, const eqs_int* kin_index, const void*, const void*, const void*,
                              const void*, const void*, const void*, const void*, const void*, const double* bub_mf,
                              const double* bed_pres, const double* bub_mvol, const double* bed_dens,
                              const double* bed_void, const double* lnk, const double* rate, const double* netgen,
                              const double* ratio, const double* inv_ratio, const double* coef,
                              const double* coke_rc, const double* carbon_rc, const double* hydrogen_rc,
                              const double* pp_o2, const double* emul_temp, const double*, const double* hc_ratio,
                              const double* mw_coke, const double* ln_a, const double* ea, const double* a_ratio,
                              const double* cat_act, const double* gas_act, const double* m1, const double* m2,
                              const double* m3, const double* m4, const double* m5, const double* m6,
                              const double* m7, const double* pk, const double* pc, const double*,
                              const double* f_dens, const double*, eqs_int* lu1, eqs_int* lu2, eqs_int* nerr,
                              eqs_len name_len) {
  (void)bub_mvol;
  *count += 28;
  double t = 0.0, po2 = 0.0, p = 0.0;
  // On failure the row count has already moved by 28, while a and nz stay as they were.
  if (!kin_begin(g_units, name, name_len, lu1, lu2, nerr, *emul_temp, *pp_o2, *bed_pres, t, po2, p)) return;
  // The unit factors of temperature and pressure, on every call.
  double ft = 1.0, fp = 1.0, off = 0.0;
  const i64 two = 2, expo[2] = {0, 1}, tc[2] = {g_units.t_k, g_units.t_cur}, pcodes[2] = {g_units.p_kpa, g_units.p_cur};
  // A constant offset drops out of a derivative, so only the factors ft and fp are used below.
  EQS_EUCCONV(tc, expo, &two, &ft, &off, lu1, lu2, nerr);
  EQS_EUCCONV(pcodes, expo, &two, &fp, &off, lu1, lu2, nerr);

  const KinCols& k = kKeys;
  auto key = [](double v, i64 kk) { return SparseFwd(v, kk); };
  KinIn<SparseFwd> in;
  // The value is already converted, but the column is the caller's variable, so the slope carries
  // the factor: with fp at 0.001, a slope of 2 by p becomes 0.002 by bed_pres.
  in.t = SparseFwd::chain(t, ft, key(*emul_temp, k.emul_temp));
  in.po2 = SparseFwd::chain(po2, fp, key(*pp_o2, k.pp_o2));
  in.p = SparseFwd::chain(p, fp, key(*bed_pres, k.bed_pres));
  in.dens = key(*bed_dens, k.bed_dens);
  in.bvoid = key(*bed_void, k.bed_void);
  // Positions in kin_index are one-based. With the 3 that EQS_RGDKINSET stores here, the value is
  // bub_mf[2] and its key k.bub_mf + 2.
  in.yco = key(bub_mf[kin_index[37] - 1], k.bub_mf + kin_index[37] - 1);
  for (int i = 0; i < 7; ++i) {
    in.lnk[i] = key(lnk[i], k.lnk + i);
    in.ln_a[i] = key(ln_a[i], k.ln_a + i);
    in.ea[i] = key(ea[i], k.ea + i);
  }
  for (int i = 0; i < 10; ++i) in.rate[i] = key(rate[kin_index[4 + i] - 1], k.rate + kin_index[4 + i] - 1);
  for (int i = 0; i < 5; ++i) in.netgen[i] = key(netgen[kin_index[35 + i] - 1], k.netgen + kin_index[35 + i] - 1);
  in.ratio = key(*ratio, k.ratio);
  in.inv = key(*inv_ratio, k.inv);
  for (int i = 0; i < 4; ++i) in.coef[i] = key(coef[i], k.coef + i);
  in.coke_rc = key(*coke_rc, k.coke_rc);
  in.carbon_rc = key(*carbon_rc, k.carbon_rc);
  in.hydrogen_rc = key(*hydrogen_rc, k.hydrogen_rc);
  in.hc = key(*hc_ratio, k.hc);
  in.mwc = key(*mw_coke, k.mwc);
  in.a_ratio = key(a_ratio[0], k.a_ratio);
  in.ea_ratio = key(a_ratio[1], k.a_ratio + 1);
  in.cat_act = key(*cat_act, k.cat_act);
  in.gas_act = key(*gas_act, k.gas_act);
  const double* m[7] = {m1, m2, m3, m4, m5, m6, m7};
  for (int i = 0; i < 7; ++i) in.m[i] = key(*m[i], k.m[i]);
  in.pk = key(*pk, k.pk);
  in.pc = key(*pc, k.pc);

  // Static storage is shared by all calls, so two calls must not overlap.
  static constinit SparseFwd rows[28];
  KinJacCtx kc;
  // f_dens enters as a plain number and gets no derivative.
  kinetics_rows(kc, iopt[25] == 1, in, *f_dens, rows);
  Gather g{rows, a, *nz};
  declare_kinetics(g, k, kin_index, iopt[25] == 1);
}
