// The riser's initial values of a build: every variable 0, the copied feed
// and catalyst streams, the feed lumps' weights, the fixed starting values
// of the geometry, wall, feed and parameter variables, the kinetic
// network's parameter defaults, the inlet and point-1 estimates, then every
// collocation point from the first. No value that is not finite is left.
#include <cmath>
#include <iterator>

#include "frame/unitcodes.h"
#include "kinetics/blocks/kinblocks.h"
#include "riser/riser.h"

namespace {

using fcc::i64;
using fcc::kin::Cls;
using fcc::kin::Cnt;

// Default tables of the kinetic parameters, in storage order.
constexpr double kDefaultA[] = {
    7.356036,   1.099036,   1.5995652,  1.2637578,  0.95157883, 4.590597,   1.006036,   1.9695652,  1.7637578,
    1.4515788,  4.5903304,  3.9695652,  3.356036,   4.2637578,  3.5637578,  3.4247452,  -20,        -20,
    -20,        3.4247452,  -20,        -20,        4.2637578,  -18.736242, -20,        -20,        -20,
    -20,        4.7247452,  4.7247452,  4.2247452,  4.2247452,  3.7247452,  -17.275255, 3.7247452,  -20,
    -20,        3.4247452,  3.7247452,  3.7247452,  3.0247452,  3.0247452,  -20,        -20,        -20,
    -2.8,       -2,         -1,         0.5,        -1.1,       0.35,       -1,         -20,        0.5,
    -20,        0.65,       -20,        -20,        0.45,       -20,        0.6,        -20,        0.75,
    -20,        0.6,        -20,        -1,         -20};
constexpr double kDefaultEa[] = {
    10000, 4500,  3800,  2520,  2000, 3800,  5000, 4500,  3000,  2520,  4500,  7500,  7000,  6500,
    6000,  4900,  10000, 10000, 10000, 4900, 10000, 10000, 6500, 10000, 10000, 10000, 3000, 3000,
    4000,  4000,  4000,  4000,  4900, 10000, 4900, 3000,  3000,  4900,  4900,  4900,  4900,  4900,
    3000,  3000,  3000,  3000,  3000, 3000,  3000, 3000,  3000,  3000,  10000, 3000,  10000, 3000,
    10000, 3000,  3000,  10000, 3000, 10000, 3000, 10000, 3000,  10000, 3000,  10000};
constexpr double kDefaultActivity[] = {
    1,       1, 0,      0,    1.3337955, 1,   1,       0,      0,    0,       0,      1,
    1,       1, 1,      1,    2,         3.8, 0,       0,      0,    0.15802, 0,      0,
    0,       0, 1,      10000, 1.2,      0.05, 0.05861, 541.21, 1,   10000,   1.83,   0.05,
    0.040652, 550.57, 1, 10000, 0.1716,  0.05, 0.042391, 546.46, 0.11512127, 0, 0, 1.448,
    1,       0, 0,      1,    0,         0,   1,       1,      1,    32,      0.5,    0,
    0,       0, 0,      0,    1,         0,   0,       0,      0,    0,       0,      0};
constexpr double kDefaultSelectivity[] = {
    1.28, 1, 1, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01,
    104.22427, -0.03857, 0.34335, 0.0294, 0.0817, 0.0737, 0.357, 0.357, 0.0659, 0.1522, 0.2005, 0.2263, 0.2263,
    0.2263, 0.0659, 0.1522, 0.2005, 0.2263, 0.2263, 0.2263,
    59.107736, -0.03857, 0.34335, 0.0294, 0.0817, 0.0737, 0.357, 0.357, 0.0659, 0.1522, 0.2005, 0.2263, 0.2263,
    0.2263, 0.0659, 0.1522, 0.2005, 0.2263, 0.2263, 0.2263,
    54.222387, -0.0258, 0.2732274, 0.0415, 0.2828, 0.4451, 0.0772, 0.0772, 0.1622, 0.2911, 0.2683, 0.0785, 0.0785,
    0.0785, 0.1622, 0.2911, 0.2683, 0.0785, 0.0785, 0.0785,
    60.991235, -0.04119, 0.60971667, 0.1199, 0.2655, 0.1921, 0.0087, 0.0087, 0.1033, 0.2066, 0.1356, 0.0069, 0.0069,
    0.0069, 0.1033, 0.2066, 0.1356, 0.0069, 0.0069, 0.0069,
    63.152221, 0.2794, 1.0957923, 0.1727, 0.0798, 0.1597, 0.1602, 0.1602, 0.2424, 0.0846, 0.169, 0.1299, 0.1299,
    0.1299, 0.2424, 0.0846, 0.169, 0.1299, 0.1299, 0.1299,
    63.364659, 0.07017, 0.0421, 0.2687, 0.3804, 0.4823, 0.0091, 0.0091, 0.3199, 0.2871, 0.1333, 0.0031, 0.0031,
    0.0031, 0.3199, 0.2871, 0.1333, 0.0031, 0.0031, 0.0031,
    74.49079, 0.15898, 0.44355, 0.2329, 0.3271, 0.2382, 0.0065, 0.0065, 0.1774, 0.2893, 0.1297, 0.0041, 0.0041,
    0.0041, 0.1774, 0.2893, 0.1297, 0.0041, 0.0041, 0.0041,
    42.421092, 0.18106, 0.28115, 0.5726, 0.2469, 0.5466, 0.4226, 0.4226, 0.7972, 0.3455, 0.554, 0.5886, 0.5886,
    0.5886, 0.7972, 0.3455, 0.554, 0.5886, 0.5886, 0.5886,
    1.3567471, 0.0816, -0.0011, 0.3557, 0.0831, 0.138, 0.4561, 0.4561, 0.2114, 0.1973, 0.1379, 0.1609, 0.1609,
    0.1609, 0.2114, 0.1973, 0.1379, 0.1609, 0.1609, 0.1609,
    1.1727628, 0.28848, -0.0013, 0.8779, 0.5228, 0.9388, 0.3287, 0.3287, 0.7797, 0.6949, 0.3467, 0.2749, 0.2749,
    0.2749, 0.7797, 0.6949, 0.3467, 0.2749, 0.2749, 0.2749,
    1.3911536, 0.1792, -0.0335, 0.2829, 0.0499, 0.7488, 0.5349, 0.5349, 1.154, 0.0437, 0.6362, 1.0965, 1.0965,
    1.0965, 1.154, 0.0437, 0.6362, 1.0965, 1.0965, 1.0965};
static_assert(std::size(kDefaultA) == 68 && std::size(kDefaultEa) == 68);
static_assert(std::size(kDefaultActivity) == 72 && std::size(kDefaultSelectivity) == 240);

// Entry K (from 0) of TABLE, FALLBACK past its end.
template <std::size_t N>
double entry(const double (&table)[N], i64 k, double fallback) {
  return k >= 0 && k < static_cast<i64>(N) ? table[k] : fallback;
}

// The unit codes of the fixed values: each named unit and the host's current
// unit of its class, looked up once all succeeded.
struct Units {
  i64 m = 0, m_cur = 0, kcalh = 0, kcalh_cur = 0, kcalkg = 0, kcalkg_cur = 0, m2 = 0, m2_cur = 0, m3 = 0, m3_cur = 0,
      c = 0, c_cur = 0, cond = 0, cond_cur = 0, htc = 0, htc_cur = 0;
  bool done = false;
};
Units g_units;

bool look_up(Units& u, i64* nerr) {
  i64 err = 0;
  fcc::unit_code("M", u.m, &err);
  fcc::unit_code("KCAL/H", u.kcalh, &err);
  fcc::unit_code("M2", u.m2, &err);
  fcc::unit_code("M3", u.m3, &err);
  fcc::unit_code("KCAL/KG", u.kcalkg, &err);
  fcc::unit_code("KCAL/H M K", u.cond, &err);
  fcc::unit_code("KCAL/H M2 C", u.htc, &err);
  fcc::unit_code("C", u.c, &err);
  fcc::current_unit_code("M", u.m_cur, &err);
  fcc::current_unit_code("MM BTU/H", u.kcalh_cur, &err);
  fcc::current_unit_code("FT2", u.m2_cur, &err);
  fcc::current_unit_code("M3", u.m3_cur, &err);
  fcc::current_unit_code("MJ/KG", u.kcalkg_cur, &err);
  fcc::current_unit_code("KCAL/H M K", u.cond_cur, &err);
  fcc::current_unit_code("KCAL/H M2 C", u.htc_cur, &err);
  fcc::current_unit_code("C", u.c_cur, &err);
  *nerr += err;
  return err == 0;
}

// V in unit FROM in the current unit TO (levels with their offsets).
double in_current(i64 from, i64 to, double v, i64* nerr) {
  double out = v;
  fcc::converted_value(from, to, v, out, nerr);
  return out;
}

// The kinetic network's parameter defaults into the NKIN position-
// independent kinetic variables from KL, each group at its start word of
// KinCounts; past a table's end "A_" -20, "Ea_R_" 10000, selectivity and
// activity 0.
void kinetic_defaults(const fcc::kin::KinSlot& k, double* kl, i64 nkin, i64* nerr) {
  auto at = [&](int word, i64 off) -> double* {
    const i64 q = k.counts(word) - 1 + off;
    return q >= 0 && q < nkin ? kl + q : nullptr;
  };
  auto put = [&](int word, i64 off, double v) {
    if (double* p = at(word, off)) *p = v;
  };
  const i64 n = k.counts(Cnt::NClasses);
  for (i64 c = 0; c < n; ++c) {
    put(static_cast<int>(Cnt::OffAClass), c, entry(kDefaultA, c, -20.0));
    put(static_cast<int>(Cnt::OffEaClass), c, entry(kDefaultEa, c, 10000.0));
  }
  for (i64 r = 0; r < k.counts(Cnt::NXPower); ++r) put(static_cast<int>(Cnt::OffXPower), r, 1.0);
  // Structural-coefficient groups: the forward group of every class and the
  // reverse group of a reversible class, each at its place in the class
  // record, 1.0 then zeros.
  auto group = [&](i64 first, i64 size) {
    for (i64 e = 0; e < size; ++e) put(static_cast<int>(Cnt::OffStrParams), first - 1 + e, e == 0 ? 1.0 : 0.0);
  };
  for (i64 c = 1; c <= n; ++c) {
    group(k.c(c, Cls::FwdParamPos), k.c(c, Cls::NFwdStr));
    if (k.c(c, Cls::Reversible) == 1) group(k.c(c, Cls::RevParamPos), k.c(c, Cls::NRevStr));
  }
  i64 q = 0;
  for (i64 s = 1; s <= k.counts(Cnt::NSelClasses); ++s)
    for (i64 e = 0; e < k.selw(s, fcc::kin::Sel::NParams); ++e, ++q)
      put(static_cast<int>(Cnt::OffSelParams), q, entry(kDefaultSelectivity, q, 0.0));
  q = 0;
  for (i64 g = 1; g <= k.counts(Cnt::NActGroups); ++g)
    for (i64 e = 0; e < k.g(g, fcc::kin::Act::NParams); ++e, ++q)
      put(static_cast<int>(Cnt::OffActParams), q, entry(kDefaultActivity, q, 0.0));
  put(static_cast<int>(Cnt::OffCokeParams), 0, 0.75856437);
  put(static_cast<int>(Cnt::OffCokeParams), 1, 0.0037766295);
  // The catalyst group: its own count of values (a ZSM-5 mass percent 0
  // seventh when the catalyst has it).
  const Units& u = g_units;
  const double cat[6] = {1.2, 0.5, 1.0, in_current(u.m2, u.m2_cur, 150.0, nerr), in_current(u.m3, u.m3_cur, 0.3, nerr),
                         5.0};
  for (i64 e = 0; e < k.counts(Cnt::NCatParams); ++e)
    put(static_cast<int>(Cnt::OffCatParams), e, e < 6 ? cat[e] : 0.0);
  put(static_cast<int>(Cnt::OffRefRate), 0, in_current(u.c, u.c_cur, 481.85, nerr));
}

}  // namespace

extern "C" void EQS_RISRINI(const eqs_int* nvar, double* x, const double* initvals, const eqs_int* nstreams,
                            FCC_KIN_SLOT_PARAMS, const eqs_int* final_species, const double* factors,
                            const eqs_int* debug, const eqs_int* nvp, const eqs_int* nlump, const eqs_int* nspl,
                            const eqs_int* orders, const eqs_int* lucon, const eqs_int* lumsg, eqs_int* nerr) {
  using namespace fcc::risr;
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  const i64 n = *nvar, np = *nvp;
  for (i64 i = 0; i < n; ++i) x[i] = 0.0;
  if (!g_units.done) g_units.done = look_up(g_units, nerr);
  if (!g_units.done) return;
  const Units& u = g_units;
  const double L = in_current(u.m, u.m_cur, 1.0, nerr);  // current length units per metre

  // 1. The positions, the lumped variables from B on.
  const i64 b = n - *nlump + 1;
  i64 pi[kInletWords], p1[kRis1nWords], p2[kAxialWords];
  EQX_RISINIDX(riser_options, kin_counts, header, nrate, ncoef, &b, pi);
  EQX_RIS1NIDX(riser_options, kin_counts, header, nrate, ncoef, &b, p1);
  EQX_RIS2NIDX(riser_options, kin_counts, header, nrate, ncoef, &b, p2);
  const InletPos I{pi};
  auto X = [&](i64 pos, i64 off = 0) -> double& { return x[pos - 1 + off]; };
  const i64 nl = header[4], nv = header[7];

  // 2. The copied streams: the feed vapour, the regenerated catalyst and,
  // with a third, the lumps' weight percents and molecular weights.
  const double* s = initvals;
  if (*nstreams >= 1) {
    for (i64 e = 0; e < nv + 5; ++e) X(I(PI::FdMoles), e) = s[e];
    s += nv + 5;
  }
  if (*nstreams >= 2) {
    for (i64 e = 0; e < 17; ++e) X(I(PI::SolidInMass), e) = s[e];
    s += 17;
  }
  if (*nstreams >= 3)
    for (i64 e = 0; e < 2 * nl; ++e) X(I(PI::WpctFd1), e) = s[e];

  // 3. The feed lumps' weights and weight percents from the feed fractions
  // (equal shares when the fractions give no mass).
  if (*nstreams <= 2 && nl > 0) {
    double sum = 0.0;
    for (i64 j = 0; j < nl; ++j) {
      X(I(PI::MWFd1), j) = mw[j];
      sum += mw[j] * X(I(PI::FdMf1), j);
    }
    for (i64 j = 0; j < nl; ++j)
      X(I(PI::WpctFd1), j) = sum != 0.0 ? 100.0 * mw[j] * X(I(PI::FdMf1), j) / sum : 100.0 / static_cast<double>(nl);
  }

  // 4. The non-volatile feed block's parameters.
  const NvLayout nvb = nv_layout(riser_options, header);
  if (nvb.on) nv_defaults(nvb.h8, &X(I(PI::NV1)));

  // 5. Fixed lumped values.
  const Ris1nPos P{p1};
  X(P(P1::FeedN), -1) = 1.88;  // Feed_Sulfur_Wpct
  X(P(P1::FeedN)) = 0.045;
  X(P(P1::FeedVapDuty)) = in_current(u.kcalh, u.kcalh_cur, 9800435.5, nerr);
  X(p2[static_cast<int>(P2::GlblDH) - 1]) = in_current(u.kcalkg, u.kcalkg_cur, -73.314676, nerr);
  X(I(PI::RiserLength)) = 0.1 * L;
  const double geometry[4] = {1.9, 0.0127, 1e-6, 0.5};  // Riser_OD_Overall .. Insl_Thck_Overall
  for (int e = 0; e < 4; ++e) X(P(P1::RiserODOverall), e) = geometry[e] * L;
  const double cond = in_current(u.cond, u.cond_cur, 0.001, nerr);
  X(P(P1::WallThCond)) = cond;
  X(P(P1::InslThCond)) = cond;
  X(P(P1::WallHCoefParam)) = in_current(u.htc, u.htc_cur, 0.00034482759, nerr);
  for (int e = 0; e < 4; ++e) X(P(P1::VapFricDpParam), e) = 1.0;  // .. Slip_Param_Base
  X(P(P1::SlipEntrzonePct)) = 10.0;

  // 6. The kinetic network's parameters.
  const i64 nkin = k.counts(Cnt::NNonDiscVars);
  kinetic_defaults(k, &X(P(P1::KinL)), nkin, nerr);

  // 7. Point 1: activity and the outside temperature.
  X(P(P1::Activity)) = 100.0;
  X(P(P1::TempWall), 2) = in_current(u.c, u.c_cur, 30.0, nerr);  // Temp_Riser_Extern

  // 8. The inlet and lumped estimates, then those of point 1.
  EQX_RISININI(FCC_KIN_SLOT_NAMES, final_species, kCokeWeights, x, pi, factors, lucon, lumsg, nerr);
  static double rates[fcc::kin::MAX_INT_RXN], rconst[fcc::kin::MAX_INT_RXN], netgen[MAX_SPECIES];
  const i64 one = 1;
  i64 q1[kRis1nWords];
  EQX_RIS1NIDX(riser_options, kin_counts, header, nrate, ncoef, &one, q1);
  const double z0 = 0.0;
  EQX_RIS1NINI(FCC_KIN_SLOT_NAMES, debug, rates, rconst, netgen, &z0, x, x + (b - 1), factors, q1, lucon, lumsg,
               nerr);
  for (i64 i = 0; i < n; ++i)
    if (!std::isfinite(x[i])) x[i] = 0.0;

  // 9. Every collocation point from the first.
  i64 block = 0;
  for (i64 sp = 0; sp < *nspl; ++sp)
    for (i64 j = 0; j <= orders[sp]; ++j, ++block)
      if (block > 0 && (block + 1) * np <= b - 1)
        for (i64 e = 0; e < np; ++e) x[block * np + e] = x[e];
}
