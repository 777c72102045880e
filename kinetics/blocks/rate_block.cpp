// The rate block's shared pieces: the conversion factors of a call, the
// activity methods, and the rate of one reaction with the values of its rate
// row, which the residual, initial-value and Jacobian routines all take from
// here.
#include <cmath>

#include "frame/guarded.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "kinetics/blocks/kinblocks.h"

namespace fcc::kin::rateblk {

using namespace fcc::kin::blocks;
using ratelaw::Forward;
using ratelaw::Reverse;

namespace {

constexpr i64 kIoptRateOption = 6;  // RISR_IOPT word 6: 61 declares the rate-parameter columns
constexpr i64 kRateOptionFull = 61;
constexpr i64 kUnitSetScaled = 61;  // KinOptions word 6: S = 1e-6

struct Exp {
  double y, dy;
};
Exp dexpdx(double x) {
  Exp e{};
  EQS_DEXPDX(&x, &e.y, &e.dy);
  return e;
}
double dexp(double x) { return EQS_DEXP(&x); }

// Scratch of the kernel's derivative arrays (one reaction's entries).
double g_dc[MAX_INTRXN_RCOEF], g_dp[MAX_INTRXN_RCOEF], g_dcp[MAX_INTRXN_PCOEF];

}  // namespace

// The pressure factor and offset are fetched on the first call and kept, so a point pays for the
// lookup once. have_p is set whatever the lookup does to the error count, so a failed lookup is
// not tried again. It uses the units and error pointer that point() stored, and ierr must
// therefore outlive the point.
void Point::need_pressure() {
  if (have_p) return;
  level_factor("ATM", "PSIA", f_p, o_p, luerr, lulog, ierr);
  have_p = true;
}

Point point(const KinSlot& k, const Values<const double>& v, bool with_c, i64 luerr, i64 lulog, eqs_int* ierr) {
  Point p;
  p.luerr = luerr;
  p.lulog = lulog;
  p.ierr = ierr;
  {
    // Converting the value 1.0 gives the bare density factor, which is needed by itself because
    // the density columns of the Jacobian are multiplied by f_rho.
    const eqs_int from = current_unit("KG/M3", ierr), to = unit_code("KG/M3", ierr);
    const double one = 1.0;
    EQS_EUCX(&from, &to, &one, &p.f_rho, ierr);
  }
  level_factor("K", "K", p.a, p.b, luerr, lulog, ierr);
  {
    const eqs_int codes[3] = {unit_code("L", ierr), unit_code("H", ierr), current_unit("CFM", ierr)};
    const eqs_int expo[3] = {0, 1, 1};
    const eqs_int n = 3, ue = luerr, ul = lulog;
    EQS_EUCCONV(codes, expo, &n, &p.f_q, &p.o_q, &ue, &ul, ierr);
  }
  // The columns for species flows are multiplied by p.c, so a caller that will ask rate() for
  // derivatives has to pass with_c as true.
  if (with_c) p.c = flow_factor("LBMOL/H", "KMOL/H", ierr);
  // The scale s multiplies the flows and tf divides by it, so a first-order rate does not change:
  // with s = 1e-6, tf is 3.6e9 and s·tf is still 3600. For order n the kernel supplies s to the
  // power n.
  p.s = k.kin(KinOpt::UnitSet) == kUnitSetScaled ? 1.0e-6 : 1.0;
  p.tf = 3600.0 / p.s;
  // Both temperatures become absolute here, as the Arrhenius terms divide by them. The slope p.a
  // is kept in the point because each temperature derivative must be multiplied by it to refer to
  // the caller's unit.
  p.tv = p.a * *v.vap_temp + p.b;
  p.ts = p.a * *v.solid_temp + p.b;
  p.theta = p.ts - 273.15;
  p.rho = p.f_rho * *v.bulk_dens;
  // The activity comes in as a percentage, so 80 gives 0.8. The same 0.01 has to appear in the
  // activity column of independent_rate.
  p.alpha = 0.01 * *v.activity;
  p.q = p.f_q * *v.vap_volume + p.o_q;
  return p;
}

// The test is for a Reversible word above 0, whereas rate_row_entries reserves reverse columns for
// any non-zero word. A negative word thus gets columns in an independent reaction's row but no
// number here.
bool takes_reverse_number(const KinSlot& k, i64 i) {
  const i64 w8 = k.r(i, Rx::RateCat);
  return (w8 == 1 || w8 == 3) && k.r(i, Rx::Reversible) > 0;
}

// --- activity methods --------------------------------------------------------------

ActInputs act_inputs(const KinSlot& k, const Values<const double>& v, const Point& p) {
  // Coke is turned into a percentage here, so act_jacobian multiplies its coke entry by 100 to get
  // back to the weight fraction. The factors a and f_rho play no part in the residuals and are
  // carried only for such chain-rule steps.
  ActInputs in{};
  in.coke_pct = 100.0 * *v.coke_wfrac;
  in.cat_oil = *v.cat_oil;
  in.feed_n = *v.feed_n;
  in.metals = *v.feed_metals;
  in.rho = p.rho;
  in.theta = p.theta;
  // The key words are 1-based species numbers. A word of 0 means the lump is absent, and its
  // weight fraction then counts as 0 in method 207.
  const i64 sa = k.keys(Key::HA1Lump), sb = k.keys(Key::RA1Lump);
  in.wa = sa > 0 ? v.wf[sa - 1] : 0.0;
  in.wb = sb > 0 ? v.wf[sb - 1] : 0.0;
  in.a = p.a;
  in.f_rho = p.f_rho;
  return in;
}

namespace {

// f = p4 + (1 - p4)·h of method 208, h = (1 + tanh z)/2, z = p5·(p6 - θ).
double nitrogen_f(const double* p, double theta) {
  // At θ = p6, z is 0 and f lies midway between p4 and 1: p4 = 0.2 gives 0.6. With a positive p5,
  // f tends to 1 well below p6 and to p4 well above it. act_jacobian repeats this formula with
  // slopes, so a change must be made in both.
  const double z = p[4] * (p[5] - theta);
  const double ep = dexp(z), em = dexp(-z);
  const double t = (ep - em) / (ep + em);
  return p[3] + (1.0 - p[3]) * 0.5 * (1.0 + t);
}

}  // namespace

// The residual is zero when acls satisfies the method's equation. Methods 207 and 208 are
// multiplied through by their denominators, which makes them linear in acls. Each case must have
// act_initial's result as its root and act_jacobian's entries as its slopes, so the three switches
// change together.
double act_residual(i64 method, const double* p, double acls, const ActInputs& in) {
  switch (method) {
    case 203:
      return acls - p[0] * dexp(p[1]);
    case 204:
      return acls - 1.0 / (1.0 + p[0] * ext_pow(in.coke_pct, p[1])) + p[2] * (p[3] + p[4] * in.coke_pct);
    case 206:
      return acls - p[0] - p[1] * in.metals;
    case 207:
      // With p[0] = 0.5 and the two fractions summing to 0.02, the bracket is 1 + 0.5·100·0.02 =
      // 2, so an activity of 0.5 gives a residual of 0.
      return acls * (1.0 + p[0] * 100.0 * (in.wa + in.wb)) - 1.0;
    case 208:
      return acls * (0.01 * in.feed_n * p[1] * p[2] * nitrogen_f(p, in.theta) + in.cat_oil) - p[0] * in.cat_oil;
    case 210:
    case 211:
      return acls - p[2] * ext_pow(in.rho, p[3]) - p[4] * ext_pow(in.cat_oil, p[5]) - p[0] - (in.rho - p[0]) * p[1];
    default:
      return acls - p[0];
  }
}

// Each case is the residual's equation solved for acls, so a start from these values makes
// act_residual zero up to rounding. For method 208 with p[0] = 80, cat_oil = 6 and a nitrogen term
// of 2, it gives 80·6/(2 + 6) = 60.
double act_initial(i64 method, const double* p, const ActInputs& in) {
  switch (method) {
    case 203:
      return p[0] * dexp(p[1]);
    case 204:
      return 1.0 / (1.0 + p[0] * ext_pow(in.coke_pct, p[1])) - p[2] * (p[3] + p[4] * in.coke_pct);
    case 206:
      return p[0] + p[1] * in.metals;
    case 207:
      return 1.0 / (1.0 + p[0] * 100.0 * (in.wa + in.wb));
    case 208:
      return p[0] * in.cat_oil / (0.01 * in.feed_n * p[1] * p[2] * nitrogen_f(p, in.theta) + in.cat_oil);
    case 210:
    case 211:
      return p[2] * ext_pow(in.rho, p[3]) + p[4] * ext_pow(in.cat_oil, p[5]) + p[0] + (in.rho - p[0]) * p[1];
    default:
      return p[0];
  }
}

// The entries are the residual's slopes in a fixed order: acls first, then the parameters that
// act_params_read counts, then the inputs the method uses. The return value must equal act_entries
// for the method, and out needs room for up to 10 values.
i64 act_jacobian(i64 method, const double* p, double acls, const ActInputs& in, double* out) {
  switch (method) {
    case 203: {
      const Exp e = dexpdx(p[1]);
      out[0] = 1.0, out[1] = -e.y, out[2] = -p[0] * e.dy;
      return 3;
    }
    case 204: {
      const double c = in.coke_pct;
      const double y = ext_pow(c, p[1]);
      const PowSlopes ys = ext_pow_slopes(c, p[1], y);
      // The fraction 1/b enters the residual with a minus sign, so its slopes come out positive
      // over b squared.
      const double b = 1.0 + p[0] * y, b2 = b * b;
      out[0] = 1.0;
      out[1] = y / b2;
      out[2] = p[0] * ys.dydp / b2;
      out[3] = p[3] + p[4] * c;
      out[4] = p[2];
      out[5] = p[2] * c;
      // The slope is taken in coke percent and multiplied by 100, since the column's variable is
      // the weight fraction.
      out[6] = 100.0 * (p[0] * ys.dydx / b2 + p[2] * p[4]);
      return 7;
    }
    case 206:
      out[0] = 1.0, out[1] = -1.0, out[2] = -in.metals, out[3] = -p[1];
      return 4;
    case 207: {
      const double w = in.wa + in.wb;
      out[0] = 1.0 + 100.0 * p[0] * w;
      out[1] = 100.0 * acls * w;
      // The two lumps enter only through their sum, so their slopes are equal.
      out[2] = 100.0 * acls * p[0];
      out[3] = 100.0 * acls * p[0];
      return 4;
    }
    case 208: {
      const double z = p[4] * (p[5] - in.theta);
      const Exp ep = dexpdx(z), em = dexpdx(-z);
      const double num = ep.y - em.y, den = ep.y + em.y;
      const double t = num / den;
      // d(tanh)/dz from the slopes of the two exponentials (d e^-z/dz = -em.dy).
      const double dnum = ep.dy + em.dy, dden = ep.dy - em.dy;
      const double dt = (dnum * den - num * dden) / (den * den);
      const double h = 0.5 * (1.0 + t), hp = 0.5 * dt;
      const double f = p[3] + (1.0 - p[3]) * h;
      const double hh = 0.01 * in.feed_n * p[1] * p[2];
      // This is the residual's slope with respect to z. Entries 5, 6 and 7 multiply it by the
      // slopes of z = p5·(p6 - θ) for p5, p6 and θ, the last one also by p.a's copy for the
      // temperature unit.
      const double g = acls * hh * (1.0 - p[3]) * hp;
      out[0] = hh * f + in.cat_oil;
      out[1] = -in.cat_oil;
      out[2] = acls * 0.01 * in.feed_n * p[2] * f;
      out[3] = acls * 0.01 * in.feed_n * p[1] * f;
      out[4] = acls * hh * (1.0 - h);
      out[5] = g * (p[5] - in.theta);
      out[6] = g * p[4];
      out[7] = -g * p[4] * in.a;
      out[8] = acls * 0.01 * p[1] * p[2] * f;
      out[9] = acls - p[0];
      return 10;
    }
    case 210:
    case 211: {
      const double y1 = ext_pow(in.rho, p[3]), y2 = ext_pow(in.cat_oil, p[5]);
      const PowSlopes s1 = ext_pow_slopes(in.rho, p[3], y1), s2 = ext_pow_slopes(in.cat_oil, p[5], y2);
      out[0] = 1.0;
      // p[0] occurs twice in the residual, alone and inside (rho - p[0])·p[1], which gives -1 +
      // p[1].
      out[1] = p[1] - 1.0;
      out[2] = p[0] - in.rho;
      out[3] = -y1;
      out[4] = -p[2] * s1.dydp;
      out[5] = -y2;
      out[6] = -p[4] * s2.dydp;
      // Density acts through its power term and through the linear term; f_rho refers the sum to
      // the caller's density unit.
      out[7] = -(p[2] * s1.dydx + p[1]) * in.f_rho;
      out[8] = -p[4] * s2.dydx;
      return 9;
    }
    default:
      out[0] = 1.0, out[1] = -1.0;
      return 2;
  }
}

// Method 207 reads one parameter and so falls under the default, although it has its own case in
// act_entries. A new method needs checking against all five method switches.
i64 act_params_read(i64 method) {
  switch (method) {
    case 203:
    case 206:
      return 2;
    case 204:
      return 5;
    case 208:
    case 210:
    case 211:
      return 6;
    default:
      return 1;
  }
}

// These counts fix the row length and must match what act_jacobian writes. Method 208 has 10:
// acls, six parameters and three inputs.
i64 act_entries(i64 method) {
  switch (method) {
    case 203:
      return 3;
    case 204:
      return 7;
    case 206:
    case 207:
      return 4;
    case 208:
      return 10;
    case 210:
    case 211:
      return 9;
    default:
      return 2;
  }
}

// --- rate rows -----------------------------------------------------------------------

bool coefficient_columns(const KinSlot& k, i64 i) {
  // This must stay the same test as the Param branch of the kernel's forward_mode. Only then has
  // the kernel filled g_dp for the coefficient columns written by independent_rate.
  if (k.r(i, Rx::Kind) != kKindGroup) return false;
  const i64 form = k.r(i, Rx::Form);
  return form == kForm411 || form == kForm421 || (form == kForm601 && k.r(i, Rx::GroupKind) == kGroupVariables);
}

// The count is one more than the number of values that class_rate or independent_rate writes, the
// extra one being the leading entry. For an independent reaction with option 61, two reactants, no
// coefficient columns, two products and unequal orders it is 1 + 2 + 4 + 2 + 3 + 1 = 13, so 12
// values are written. Any change to those routines' columns must be made here too.
i64 rate_row_entries(const KinSlot& k, i64 i) {
  if (k.r(i, Rx::RateNo) <= 0) return 0;
  const i64 u61 = k.opt(kIoptRateOption) == kRateOptionFull ? 2 : 0;
  const i64 w8 = k.r(i, Rx::RateCat);
  const i64 nr = k.reac_end(i) - k.reac_first(i), np = k.prod_end(i) - k.prod_first(i);
  i64 n = 1;
  if (w8 == 5) return n;
  if (w8 == 2 || w8 == 3) {
    n += (w8 == 3 ? u61 : 0) + 4;
    if (k.r(i, Rx::RateForm) == kRateFormXPower) n += 1;
    if (k.c(k.r(i, Rx::ClassNo), Cls::Reversible) == 1) n += 3;
    return n;
  }
  n += u61 + 4 + nr;
  if (coefficient_columns(k, i)) n += nr;
  if (k.r(i, Rx::Reversible) != 0) {
    n += 1 + np;
    // With equal orders the pressure power is 0 and the rate does not depend on pressure, so there
    // is no column. Form 201 has real orders, and its column is kept whatever the two order words
    // say.
    if (k.r(i, Rx::FwdOrder) != k.r(i, Rx::RevOrder) || k.r(i, Rx::Form) == kForm201) n += 1;
  }
  return n;
}

namespace {

// The carbon number that selects a reversible class reaction's reverse
// structural factor: that of the first product's parent lump, or of the
// product itself.
i64 reverse_carbon(const KinSlot& k, i64 q) {
  const i64 parent = k.species(q, Spc::Related1);
  return k.atoms(parent > 0 ? parent : q, Atom::C);
}

// The rate is kk·G, where G holds the flow dependence and kk the constant. Category 2 takes kk
// from the class constant times a structural factor; category 3 takes it from the class factor
// times the reaction's own Arrhenius term. A null vals asks for the rate alone and skips the slope
// work.
void class_rate(const KinSlot& k, i64 i, Point& p, const Values<const double>& v, const double* flows,
                double* rates, double* rconst, double* vals) {
  const i64 c = k.r(i, Rx::ClassNo);
  const bool own = k.r(i, Rx::RateCat) == 3;
  const bool xpower = k.r(i, Rx::RateForm) == kRateFormXPower;
  const bool rev_class = k.c(c, Cls::Reversible) == 1;
  const i64 first_cn = k.c(c, Cls::AnalogyMin);
  double kk = 0.0, str = 0.0;
  Exp y{};
  double e_r = 0.0;
  if (!own) {
    // The factors of a class lie in a run ordered by Analogy. With a position word of 10 and a
    // lowest Analogy of 5, an Analogy of 7 reads index 12; no 1 is subtracted, unlike in the
    // arrays indexed by class or reaction number.
    str = v.str_fac[k.c(c, Cls::FwdTermPos) + k.r(i, Rx::Analogy) - first_cn];
    kk = v.k_cls[c - 1] * str;
  } else {
    const i64 pos = k.r(i, Rx::Cat3No);
    e_r = v.ea_ind[pos - 1];
    const double x = v.a_ind[pos - 1] - e_r / p.ts;
    y = vals != nullptr ? dexpdx(x) : Exp{dexp(x), 0.0};
    kk = v.af_cls[c - 1] * y.y;
  }
  rconst[i - 1] = kk;

  // G, the rate over its rate constant.
  double g = 0.0;
  Forward f;
  bool reverse = false;
  double mq = 0.0, rvstr = 0.0;
  Exp yk{};
  const i64 sp = k.reac_species[k.reac_first(i) - 1];
  if (xpower) {
    f = ratelaw::reactants(i, k.rxn, {k.reac_start, k.reac_species, k.reac_coef}, v.xpower, flows, p.q, p.s, p.tf,
                           vals != nullptr ? g_dc : nullptr, vals != nullptr ? g_dp : nullptr);
    // At order 1 this reduces to s·tf·flow/q, the same as the plain branch below.
    g = f.fac * f.prod * f.sn / f.qn;
  } else if (rev_class && k.r(i, Rx::Word16) > 0) {
    reverse = true;
    const i64 q = k.prod_species[k.prod_first(i) - 1];
    rvstr = v.str_fac[k.c(c, Cls::RevTermPos) + reverse_carbon(k, q) - first_cn];
    const double lnk = v.lnk_cls[k.c(c, Cls::RevOrdinal) - 1];
    yk = vals != nullptr ? dexpdx(-lnk) : Exp{dexp(-lnk), 0.0};
    mq = flows[q - 1];
    // The reverse term is taken relative to the forward one, since kk multiplies both. Only the
    // first reactant and the first product enter.
    g = (p.tf / p.q) * (p.s * flows[sp - 1] - p.s * mq * yk.y * rvstr);
  } else {
    g = p.s * (p.tf / p.q) * flows[sp - 1];
  }
  const double rate = kk * g;
  rates[i - 1] = rate;
  if (vals == nullptr) return;

  i64 n = 0;
  // From here the order of the writes is the column order, and it must follow the count in
  // rate_row_entries.
  if (!own) {
    vals[n++] = v.k_cls[c - 1] * g;
    vals[n++] = str * g;
  } else {
    const double af = v.af_cls[c - 1];
    if (k.opt(kIoptRateOption) == kRateOptionFull) {
      vals[n++] = af * y.dy * g;
      vals[n++] = -af * y.dy * g / p.ts;
    }
    vals[n++] = af * y.dy * g * e_r * p.a / (p.ts * p.ts);
    vals[n++] = y.y * g;
  }
  if (xpower) {
    vals[n++] = -rate * (f.dqn / f.qn) * p.f_q;
    vals[n++] = kk * (f.fac / f.qn) * f.sn * g_dc[0] * p.c;
    // The order n appears in the flow product and in the powers of 1000, s and q. Together the
    // powers contribute the logarithm of 1000·s/q, which needs a positive q.
    vals[n++] = kk * (f.fac * f.sn / f.qn) * (g_dp[0] + f.prod * std::log(1000.0 * p.s / p.q));
  } else {
    vals[n++] = -rate * p.f_q / p.q;
    vals[n++] = kk * p.s * (p.tf / p.q) * p.c;
  }
  // The three reverse columns belong to the class, so a reaction whose reverse term is not in use
  // writes zeros to keep its row length fixed.
  if (rev_class) {
    const double t = p.tf * kk / p.q;
    vals[n++] = reverse ? -t * p.s * mq * yk.y : 0.0;
    vals[n++] = reverse ? t * p.s * mq * rvstr * yk.dy : 0.0;
    vals[n++] = reverse ? -t * p.s * rvstr * yk.y * p.c : 0.0;
  }
}

// The index j is the reaction's 1-based place in lnk_ind and is read only if the reverse term is
// active. The rate is av·kk·w, with w the forward term less the reverse one.
void independent_rate(const KinSlot& k, i64 i, i64 j, Point& p, const Values<const double>& v, const double* flows,
                      double* rates, double* rconst, double* vals) {
  const bool catalytic = k.r(i, Rx::Word26) == 1;
  // The catalytic case goes with bulk density and the solid temperature, the other with void
  // fraction and the vapour temperature. The density or void column below makes the same choice.
  const double av = (catalytic ? p.rho : *v.void_frac) * p.alpha;
  const double t = catalytic ? p.ts : p.tv;
  const i64 pos = k.r(i, Rx::ClassNo);
  const double e_r = v.ea_ind[pos - 1];
  const double x = v.a_ind[pos - 1] - e_r / t;
  const Exp ke = vals != nullptr ? dexpdx(x) : Exp{dexp(x), 0.0};
  const double kk = ke.y;
  rconst[i - 1] = kk;
  const bool derivs = vals != nullptr;
  const Forward f = ratelaw::reactants(i, k.rxn, {k.reac_start, k.reac_species, k.reac_coef}, v.ext_coef, flows, p.q,
                                       p.s, p.tf, derivs ? g_dc : nullptr, derivs ? g_dp : nullptr);
  const double phi = f.fac * f.prod * f.sn / f.qn;
  const bool ext = k.r(i, Rx::Kind) == kKindGroup;
  const bool rev = k.r(i, Rx::Reversible) > 0;
  // A group reaction never has an active reverse term, and neither has one whose Word16 is
  // negative; its forward part is still computed.
  const bool active_rev = rev && !ext && k.r(i, Rx::Word16) > 0;
  double w = phi;
  Reverse r;
  double pi = 1.0, dpi = 0.0;
  Exp yk{};
  if (active_rev) {
    r = ratelaw::products(i, k.rxn, {k.prod_start, k.prod_species, k.prod_coef}, flows, p.s,
                          derivs ? g_dcp : nullptr);
    const double patm = p.p_atm(*v.riser_pres);
    // The pressure power is the reverse order less the forward order: orders 1 and 2 give patm to
    // the power 1 and a slope of 1. Form 201 takes the real sums of its coefficients, the others
    // the whole order words.
    if (k.r(i, Rx::Form) == kForm201) {
      const double e = r.n - f.n;
      pi = ext_pow(patm, e);
      dpi = ext_pow_slopes(patm, e, pi).dydx;
    } else {
      const i64 d = k.r(i, Rx::RevOrder) - k.r(i, Rx::FwdOrder);
      pi = d == 0 ? 1.0 : ratelaw::ipow(patm, d);
      dpi = ratelaw::ipow_slope(patm, d);
    }
    const double lnk = v.lnk_ind[j - 1];
    yk = derivs ? dexpdx(-lnk) : Exp{dexp(-lnk), 0.0};
    // The reverse part shares the forward fac and qn, so only its own product and scale power are
    // needed. The volume column can therefore use the forward dqn/qn for both parts.
    w = (f.fac / f.qn) * (f.prod * f.sn - r.prod * r.sn * pi * yk.y);
  }
  const double rate = av * kk * w;
  rates[i - 1] = rate;
  if (!derivs) return;

  i64 n = 0;
  if (k.opt(kIoptRateOption) == kRateOptionFull) {
    vals[n++] = av * ke.dy * w;
    vals[n++] = -av * ke.dy * w / t;
  }
  vals[n++] = 0.01 * (catalytic ? p.rho : *v.void_frac) * kk * w;
  vals[n++] = -av * kk * w * (f.dqn / f.qn) * p.f_q;
  vals[n++] = av * ke.dy * w * e_r * p.a / (t * t);
  vals[n++] = catalytic ? p.f_rho * p.alpha * kk * w : p.alpha * kk * w;
  const bool coefs = coefficient_columns(k, i);
  const double lnq = coefs ? std::log(1000.0 * p.s / p.q) : 0.0;
  for (i64 e = 0; e < k.reac_end(i) - k.reac_first(i); ++e) {
    vals[n++] = av * kk * (f.fac / f.qn) * f.sn * g_dc[e] * p.c;
    if (coefs) vals[n++] = av * kk * (f.fac * f.sn / f.qn) * (g_dp[e] + f.prod * lnq);
  }
  // A non-zero Reversible word reserves these columns even while the reverse term is inactive;
  // they are then written as zeros.
  if (k.r(i, Rx::Reversible) == 0) return;
  const double base = av * kk * (f.fac / f.qn);
  vals[n++] = active_rev ? base * r.prod * r.sn * pi * yk.dy : 0.0;
  if (k.r(i, Rx::FwdOrder) != k.r(i, Rx::RevOrder) || k.r(i, Rx::Form) == kForm201)
    vals[n++] = active_rev ? -base * r.prod * r.sn * yk.y * dpi * p.f_p : 0.0;
  for (i64 e = 0; e < k.prod_end(i) - k.prod_first(i); ++e)
    vals[n++] = active_rev ? -base * r.sn * pi * yk.y * g_dcp[e] * p.c : 0.0;
}

}  // namespace

void rate(const KinSlot& k, i64 i, i64 j, Point& p, const Values<const double>& v, const double* flows,
          double* rates, double* rconst, double* vals) {
  const i64 w8 = k.r(i, Rx::RateCat);
  // A zero Word16 switches the reaction off. Its row still exists, so all entries after the
  // leading one are cleared: a count of 13 clears 12, and counts of 0 and 1 clear nothing. rconst
  // is left as it was.
  if (k.r(i, Rx::Word16) == 0) {
    rates[i - 1] = 0.0;
    if (vals != nullptr)
      for (i64 e = rate_row_entries(k, i) - 1; e > 0; --e) *vals++ = 0.0;
    return;
  }
  // For category 5 neither the rate nor the constant is written, so the caller's values stand.
  if (w8 == 5) return;
  if (w8 == 2 || w8 == 3) class_rate(k, i, p, v, flows, rates, rconst, vals);
  else independent_rate(k, i, j, p, v, flows, rates, rconst, vals);
}

// Five coefficients are read, the first being a percentage scale: 100, 1, 2, 0, 0 at u = 3 gives
// 1·(1 + 6) = 7.
double reverse_log(const double* coef, double u) {
  return 0.01 * coef[0] * (coef[1] + coef[2] * u + coef[3] * u * u + coef[4] * u * u * u);
}

double group_product(const KinSlot& k, i64 c, const double* acls) {
  const i64 row = k.c(c, Cls::RecordNo);
  double prod = 1.0;
  // The starts are 1-based and the end is exclusive, so starts of 4 and 6 take list entries 4 and
  // 5. An empty list gives 1.
  for (i64 e = k.cg_start[row - 1]; e < k.cg_start[row]; ++e) prod *= acls[k.cg_list[e - 1] - 1];
  return prod;
}

void trace_reaction(i64 debug, i64 lulog, i64 i) {
  if (debug < 5) return;
  write_line(lulog, "");
  write_line(lulog, Line().add(" Reaction Number = ").list_int(i));
}

}  // namespace fcc::kin::rateblk
