/*
 * Carries the dense bed's row equations to the host's property, unit conversion, guarded power and
 * kinetics routines, for three scalar types. The double versions call the host directly; the twin
 * strips its operands to values and goes through the double versions; the Jacobian calls the
 * derivative routines and chains the returned slopes onto its sparse inputs. Unit factors and unit
 * codes are looked up once and kept, and must be in place before a conversion uses them. Failures
 * are counted in the caller's error counter, and several are also written to the message units.
 */
#include "regenerator/densebed/rgdb_ctx.h"

#include "frame/cokeprops.h"
#include "frame/collocation.h"
#include "frame/guarded.h"
#include "host/console/msgbox.h"

namespace fcc::rgdb {

// Offsets count from 1, so an offset of 5 gives xp + 4. A derivative group has no offset of its
// own: it sits in dxp where its variable sits in xp. The io entries stay as 1-based numbers.
Groups groups_of(const double* xp, const double* dxp, const double* xl, const Offsets& o) {
  Groups g{};
  for (int k = 0; k < kPointGroups; ++k) g.xp[k] = xp + (o.point[k] - 1);
  for (int k = 0; k < kDerivGroups; ++k) g.dx[k] = dxp + (o.point[kDerivOf[k]] - 1);
  for (int k = 0; k < kLumpedGroups; ++k) g.xl[k] = xl + (o.lumped[k] - 1);
  for (int k = 0; k < kOffsetGroups; ++k) g.io[k] = o.point[kOffsetOf[k]];
  return g;
}

namespace {

// A text padded with blanks to a width.
Line padded(std::string_view lead, std::string_view text, int width) {
  Line l;
  l.add(lead).add(text);
  // The width counts the text after the lead, and a longer text is left uncut.
  const int want = static_cast<int>(lead.size()) + width;
  if (l.size() < want) l.blanks(want - l.size());
  return l;
}

// The unit code of an exact unit and of the current unit of a class; the
// failures are added to ST.
i64 exact(std::string_view u, i64* st) {
  i64 code = 0;
  // The length goes by value as the last argument because a string_view need not end in a null.
  EQS_EUCINDEX(u.data(), &code, st, static_cast<i64>(u.size()));
  return code;
}
i64 current(std::string_view example, i64* st) {
  i64 code = 0;
  char label[16];
  EQS_EUCDEF(example.data(), label, &code, st, static_cast<i64>(example.size()), sizeof label);
  return code;
}
// Converting 1.0 yields a pure multiplier, which suits only units sharing a common zero. Pressure
// may carry an offset, so factors_lookup gets its factor and offset by another call.
double one_in(i64 from, i64 to, i64* st) {
  const double one = 1.0;
  double y = 0.0;
  EQS_EUCX(&from, &to, &one, &y, st);
  return y;
}

}  // namespace

void property_failure(i64 luerr, i64 lulog, std::string_view routine, std::string_view callee) {
  Line head;
  head.add("===== Error in ").add(routine).add(" Routine =====");
  Line from;
  from.add("Error Returned from ").add(callee).add(" Routine");
  // Both leads end at the same column: 1 + 43 and 4 + 40 are each 44.
  const Line lines[4] = {padded(" ", head.view(), 43), padded("    ", from.view(), 40),
                         padded("    ", "from Collocation Point 2..N", 40), padded("    ", "Calls to Routine", 40)};
  for (i64 unit : {luerr, lulog})
    for (const Line& l : lines) write_line(unit, l);
}

// Everything is collected in a local record and copied to k only when no look-up failed. After a
// failure k is unchanged and the next call tries again; nerr rises by one however many look-ups
// failed.
void factors_lookup(Factors& k, i64* nerr) {
  if (k.done) return;
  i64 st = 0;
  const i64 m = exact("M", &st), s = exact("S", &st), h = exact("H", &st), kgm3 = exact("KG/M3", &st),
            cp = exact("CP", &st), ms = exact("M/S", &st), m3s = exact("M3/S", &st), kcalkg = exact("KCAL/KG", &st),
            cond = exact("KCAL/H M K", &st), kpa = exact("KPA", &st), heatcap = exact("KCAL/KG K", &st);
  const i64 c_len = current("M", &st), c_time = current("S", &st), c_dens = current("KG/M3", &st),
            c_visc = current("CP", &st), c_vel = current("M/S", &st), c_vf = current("M3/S", &st),
            c_enth = current("M BTU/LB", &st), c_cond = current("KCAL/H M K", &st), c_pres = current("PSIA", &st),
            c_hc = current("KCAL/KG K", &st);
  Factors f;
  f.len = one_in(c_len, m, &st);
  // Converts length per time squared to the current units. With hours as the time unit, one second
  // is 1/3600, so dividing by its square multiplies by 12,960,000.
  f.grav = kGrav * one_in(m, c_len, &st) / (one_in(s, c_time, &st) * one_in(s, c_time, &st));
  f.hour = one_in(c_time, h, &st);
  f.dens = one_in(c_dens, kgm3, &st);
  f.visc = one_in(c_visc, cp, &st);
  f.vel = one_in(c_vel, ms, &st);
  f.volflow = one_in(c_vf, m3s, &st);
  // From here the direction turns: enthalpy, conductivity and heat capacity go from the fixed unit
  // to the current one, while the density, viscosity and velocity factors above go from the
  // current unit to the fixed one.
  f.enth = one_in(kcalkg, c_enth, &st);
  f.cond = one_in(cond, c_cond, &st);
  f.heatcap = one_in(heatcap, c_hc, &st);
  // Yields the pair for which fp * x + op is the kPa value of a current pressure x; pk applies it,
  // and the Jacobian uses fp as the slope.
  const i64 codes[2] = {kpa, c_pres}, expo[2] = {0, 1}, two = 2;
  i64 lu_std = EQS_INT("STD", 3), lu_out = EQS_INT("OUT", 3);
  EQS_EUCCONV(codes, expo, &two, &f.fp, &f.op, &lu_std, &lu_out, &st);
  f.pres_cur = c_pres;
  f.kpa = kpa;
  if (st != 0) {
    *nerr += 1;
    return;
  }
  f.done = true;
  k = f;
}

// Asks the host on each call, unlike pk, which applies the stored factor and offset.
double RowsCtx::to_kpa(double x) const {
  double y = 0.0;
  EQS_EUCX(&kf.pres_cur, &kf.kpa, &x, &y, h.nerr);
  return y;
}

double RowsCtx::from_kpa(double x) const {
  double y = 0.0;
  EQS_EUCX(&kf.kpa, &kf.pres_cur, &x, &y, h.nerr);
  return y;
}

// The tolerance must equal the one in JacCtx::pow and pow_var, or the Jacobian would describe a
// different function from the residual. The flag asks for no slopes.
double RowsCtx::pow(double x, double p) const {
  double y = 0.0, dydx = 0.0, dydp = 0.0;
  const double tol = 0.0001;
  const eqs_log no = 0;
  EQX_EXTPOW(&x, &p, &y, &dydx, &dydp, &tol, &no);
  return y;
}

// The counter may already hold earlier errors, so failure is judged by a change in it, not by its
// being non-zero. On failure v and hm are left as they were. The scratch arrays are shared, so
// results must be copied out before the next call.
bool RowsCtx::vap(const double* y, double t, double p, double& v, double& hm) const {
  const i64 vapour = 1, n = in.n, before = *h.nerr;
  EQS_THERMO(h.topt, &vapour, &n, h.comp, h.sc_xl, y, &t, &p, h.sc_rl, h.sc_rv, h.sc_r3, h.sc_r4, h.sc_r5, h.sc_r6,
             h.nerr);
  if (*h.nerr != before) {
    property_failure(h.luerr, h.lulog, "EQS_RGDBRES", "EQS_THERMO");
    return false;
  }
  v = h.sc_rv[1];
  hm = h.sc_rv[2];
  return true;
}

// Has no status to return, unlike vap: a caller has to watch the error counter. The third property
// is not passed on.
void RowsCtx::coke(const double* makeup, double t, double p, double catd, double coked, double catcp,
                   double cokecp, double& enth, double& dens) const {
  double props[3] = {0.0, 0.0, 0.0};
  EQS_COKTHERM(h.cokerec, makeup, &t, &p, &catd, &coked, &catcp, &cokecp, props, nullptr, h.nerr);
  enth = props[0];
  dens = props[1];
}

// The limit matters for memory too: kMaxGasRows sizes the local arrays in the twin's and the
// Jacobian's vap, which do not check in.n themselves. The result is always false.
bool RowsCtx::too_many_gases() const {
  Line l;
  l.add(" EQS_RGDBRES: the equations are written for ").I(kMaxGasRows, 1).add(" gases, the model has ").list_int(in.n);
  write_line(h.luerr, l);
  *h.nerr += 1;
  return false;
}

// Words of kin are numbered from 1 and hold places that also count from 1. If word 16 is 9, rate
// points at the ninth kinetic point value, g.xp[Kin_Point] + 8.
KinArgs kin_args(const Groups& g, const i64* kin, i64 io2) {
  auto pt = [&](i64 word) { return g.xp[Kin_Point] + (kin[word - 1] - 1); };
  KinArgs a{};
  a.bub_mf = g.xp[Bub_Gas_mf];
  a.bed_pres = g.xp[Bed_Pres];
  a.bub_mvol = g.xp[Bub_Gas] + kMvol;
  a.bed_dens = g.xp[Avg_Bed_Density];
  a.bed_void = g.xp[Avg_Bed_Void];
  a.lnk = pt(15), a.rate = pt(16), a.netgen = pt(17), a.ratio = pt(18), a.inv = pt(19), a.coef = pt(20);
  a.coke_rc = g.xl[CokeRC_Kinetic], a.carbon_rc = g.xl[CarbonRC_Kinetic], a.hydrogen_rc = g.xl[HydrogenRC_Kinetic];
  // Unlike the places in kin, io2 is added as it is, so it counts from 0.
  a.pp_o2 = g.xp[Partial_Pres] + io2;
  a.emul_temp = g.xl[Emulsion_Temp];
  a.emul_mf = g.xl[Emulsion];
  a.hc = g.xl[Coke_H_C_Mol_Ratio_RG];
  a.mwc = g.xl[Avg_MW_Coke];
  // Runs over kin[20] to kin[34], which are words 21 to 35.
  for (int w = 0; w < 15; ++w) a.par[w] = g.xl[Kin_Param] + (kin[20 + w] - 1);
  return a;
}

void RowsCtx::kinetics(double* f, i64& k) const {
  const KinArgs ka = kin_args(g, in.kin, in.io2);
  char name[32];
  // The routine's first argument receives the model name, while h.name is read-only, so it gets a
  // blank-padded copy of 32 characters. The message units are copied for the same reason.
  for (int c = 0; c < 32; ++c) name[c] = c < h.name_len ? h.name[c] : ' ';
  i64 lu1 = h.luerr, lu2 = h.lulog;
  const double fdens = kf.dens, fhour = kf.hour;
  const i64 cpt = in.cpt;
  const double z = in.z;
  const double* const* q = ka.par;
  EQS_RGDKINRES(name, &k, f, in.iopt, h.geom, in.kin, h.topt, &in.n, h.comp, in.mw, h.trace, &cpt, &z,
                g.xp[Bed_Tot_Mol_Gas], ka.bub_mf, ka.bed_pres, ka.bub_mvol, ka.bed_dens, ka.bed_void, ka.lnk, ka.rate,
                ka.netgen, ka.ratio, ka.inv, ka.coef, ka.coke_rc, ka.carbon_rc, ka.hydrogen_rc, ka.pp_o2,
                ka.emul_temp, ka.emul_mf, ka.hc, ka.mwc, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9],
                q[10], q[11], q[12], q[13], q[14], &fdens, &fhour, &lu1, &lu2, h.nerr, 32);
}

// --- the twin ---------------------------------------------------------------------

bool TwinCtx::vap(const Twin* y, Twin t, Twin p, Twin& v, Twin& hm) const {
  // Only the operands' values reach the host. A failure is reported by RowsCtx::vap, hence under
  // the residual routine's name, and leaves v and hm unset here.
  double yv[kMaxGasRows], vv = 0.0, hv = 0.0;
  for (i64 i = 0; i < in.n; ++i) yv[i] = y[i].v;
  if (!h.vap(yv, t.v, p.v, vv, hv)) return false;
  v = vv;
  hm = hv;
  return true;
}

void TwinCtx::coke(const Twin* makeup, Twin t, Twin p, Twin catd, Twin coked, Twin catcp, Twin cokecp, Twin& enth,
                   Twin& dens) const {
  double mk[6], e = 0.0, d = 0.0;
  for (int j = 0; j < 6; ++j) mk[j] = makeup[j].v;
  h.coke(mk, t.v, p.v, catd.v, coked.v, catcp.v, cokecp.v, e, d);
  enth = e;
  dens = d;
}

// The 28 rows are computed into a local array from index 0 and then moved into place. With k = 100
// they fill f[100] to f[127] and k becomes 128, the same advance as in the Jacobian's context.
void TwinCtx::kinetics(Twin* f, i64& k) const {
  double rows[28];
  i64 local = 0;
  h.kinetics(rows, local);
  for (int i = 0; i < 28; ++i) f[k + i] = rows[i];
  k += 28;
}

// --- the Jacobian -------------------------------------------------------------------

namespace {

// value + sum of c_i x_i in the derivatives.
SparseFwd linear(double value, const double* c, const SparseFwd* const* x, int n) {
  SparseFwd r(value);
  // Each step passes the same value and weight 1 for the sum so far, so only derivatives
  // accumulate. Slopes 2 and 3 give 2 dx0 + 3 dx1.
  for (int i = 0; i < n; ++i) r = SparseFwd::combine(value, 1.0, r, c[i], *x[i]);
  return r;
}

}  // namespace

bool JacCtx::vap(const SparseFwd* y, const SparseFwd& t, const SparseFwd& p, SparseFwd& v, SparseFwd& hm) const {
  const i64 vapour = 1, n = in.n, before = *h.nerr;
  double yv[kMaxGasRows];
  for (i64 i = 0; i < n; ++i) yv[i] = y[i].v;
  const double tv = t.v, pv = p.v;
  EQS_THERMODX(h.topt, &vapour, &n, h.comp, h.sc_xl, yv, &tv, &pv, h.sc_rl, h.sc_rv, h.sc_r3, h.sc_r4, h.sc_r5, sc_dx,
               h.nerr);
  if (*h.nerr != before) {
    property_failure(h.luerr, h.lulog, "EQS_RGDBJAC", "EQS_THERMODX");
    return false;
  }
  // The host's block: volume by y1..yN, T, P, then enthalpy likewise.
  const SparseFwd* x[kMaxGasRows + 2];
  for (i64 i = 0; i < n; ++i) x[i] = &y[i];
  x[n] = &t;
  x[n + 1] = &p;
  v = linear(h.sc_rv[1], sc_dx, x, static_cast<int>(n + 2));
  // Each property takes n + 2 slopes. With 3 gases the volume uses sc_dx[0] to [4] and the
  // enthalpy [5] to [9], its last two being for T and P.
  hm = linear(h.sc_rv[2], sc_dx + n + 2, x, static_cast<int>(n + 2));
  return true;
}

void JacCtx::coke(const SparseFwd* makeup, const SparseFwd& t, const SparseFwd& p, const SparseFwd& catd,
                  const SparseFwd& coked, const SparseFwd& catcp, const SparseFwd& cokecp, SparseFwd& enth,
                  SparseFwd& dens) const {
  // The 36 slopes are three properties by 12 inputs, one property after another; the last 12 are
  // not used.
  double mk[6], props[3] = {0.0, 0.0, 0.0}, d36[36] = {};
  for (int j = 0; j < 6; ++j) mk[j] = makeup[j].v;
  const double tv = t.v, pv = p.v, cd = catd.v, kd = coked.v, cc = catcp.v, kc = cokecp.v;
  EQS_COKTHERMDX(h.cokerec, mk, &tv, &pv, &cd, &kd, &cc, &kc, props, d36, h.nerr);
  // Inputs 1 to 6 the make-up, 7 to 12 T, P, the densities and heat capacities.
  const SparseFwd* x[12] = {&makeup[0], &makeup[1], &makeup[2], &makeup[3], &makeup[4], &makeup[5],
                            &t,         &p,         &catd,      &coked,     &catcp,     &cokecp};
  enth = linear(props[0], d36, x, 12);
  dens = linear(props[1], d36 + 12, x, 12);
}

// An offset between the units does not affect the derivative, so the factor fp alone is the slope.
SparseFwd JacCtx::to_kpa(const SparseFwd& x) const {
  double y = 0.0;
  EQS_EUCX(&kf.pres_cur, &kf.kpa, &x.v, &y, h.nerr);
  return SparseFwd::chain(y, kf.fp, x);
}

SparseFwd JacCtx::from_kpa(const SparseFwd& x) const {
  double y = 0.0;
  EQS_EUCX(&kf.kpa, &kf.pres_cur, &x.v, &y, h.nerr);
  // The inverse conversion has the inverse slope: psi to kPa has fp of about 6.895, so kPa to psi
  // gives about 0.145. This needs a completed factors_lookup, since fp must not be zero.
  return SparseFwd::chain(y, 1.0 / kf.fp, x);
}

// The exponent is a plain constant here, so dydp is dropped; pow_var keeps both slopes.
SparseFwd JacCtx::pow(const SparseFwd& x, double p) const {
  double y = 0.0, dydx = 0.0, dydp = 0.0;
  const double tol = 0.0001;
  const eqs_log yes = 1;
  EQX_EXTPOW(&x.v, &p, &y, &dydx, &dydp, &tol, &yes);
  return SparseFwd::chain(y, dydx, x);
}

SparseFwd JacCtx::pow_var(const SparseFwd& x, const SparseFwd& p) const {
  double y = 0.0, dydx = 0.0, dydp = 0.0;
  const double tol = 0.0001;
  const eqs_log yes = 1;
  EQX_EXTPOW(&x.v, &p.v, &y, &dydx, &dydp, &tol, &yes);
  return SparseFwd::combine(y, dydx, x, dydp, p);
}

bool JacCtx::too_many_gases() const {
  Line l;
  l.add(" EQS_RGDBJAC: the equations are written for ").I(kMaxGasRows, 1).add(" gases, the model has ").list_int(in.n);
  write_line(h.luerr, l);
  *h.nerr += 1;
  return false;
}

// Value and slope both come from the guarded routine, so they stay consistent where it departs
// from the plain exponential.
SparseFwd KinJacCtx::dexp(const SparseFwd& x) const {
  double y = 0.0, d = 0.0;
  EQS_DEXPDX(&x.v, &y, &d);
  return SparseFwd::chain(y, d, x);
}

// Keep eps equal to the one in KinCtx::kinpow, so that values and slopes belong to the same
// function.
SparseFwd KinJacCtx::kinpow(const SparseFwd& x, const SparseFwd& m) const {
  double y = 0.0, dydx = 0.0, dydp = 0.0;
  const double eps = 1e-4;
  const eqs_log yes = 1;
  EQX_KINPOW(&x.v, &m.v, &y, &dydx, &dydp, &eps, &yes);
  return SparseFwd::combine(y, dydx, x, dydp, m);
}

// --- the kinetics ---------------------------------------------------------------

bool kin_units_lookup(KinUnits& u, i64* nerr) {
  if (u.done) return true;
  i64 st = 0;
  KinUnits v;
  v.t_cur = current("R", &st);
  v.t_k = exact("K", &st);
  v.p_cur = current("PSIA", &st);
  v.p_kpa = exact("KPA", &st);
  v.lu_std = EQS_INT("STD ", 4);
  v.lu_out = EQS_INT("OUT ", 4);
  if (st != 0) {
    *nerr += 1;
    return false;
  }
  v.done = true;
  // Copied only after every look-up succeeded, so a failed attempt leaves u untouched and is
  // repeated on the next call.
  u = v;
  return true;
}

namespace {

constexpr std::string_view kKinTitle = "+--------------------- ERROR ----------------------+";

// The result tells whether the box was written, not whether the conversion worked: after a failed
// conversion with a written box the calculation goes on. If the first unit cannot be written, the
// second is not tried.
bool kin_box(KinConvert& c, std::string_view what, i64 code) {
  *c.nerr += 1;
  Box b(kKinTitle);
  if (c.with_model) {
    // Overwrites the caller's name buffer, using at most its first 8 characters.
    EQS_CHAR(c.name, c.name_len < 8 ? c.name_len : 8, "MDL", 3);
    std::string_view shown = rtrim(std::string_view(c.name, static_cast<std::size_t>(c.name_len < 8 ? c.name_len : 8)));
    if (shown.empty()) shown = " ";
    b.line().add("     From EQS_RGDKINRES in model \"").add(shown).add("\".");
  } else {
    b.text("     From EQS_RGDKINRES");
  }
  b.empty();
  b.line().add("     ").add(what).I(code, 6).add(" is invalid.");
  return b.write(c.lu1) && b.write(c.lu2);
}

}  // namespace

bool KinConvert::kelvin(double x, double& y) {
  i64 st = 0;
  // Presetting y to x means that a conversion which leaves y alone passes on the unconverted
  // figure.
  y = x;
  EQS_EUCX(&u.t_cur, &u.t_k, &x, &y, &st);
  bool ok = true;
  if (st != 0) ok = kin_box(*this, "Input temperature index =", u.t_cur);
  // No caller gets an exact zero temperature, even after a failed conversion. Negative values pass
  // unchanged.
  if (y == 0.0) y = 0.01;
  return ok;
}

// A zero pressure is passed on as zero, unlike a zero temperature in kelvin.
bool KinConvert::kpa(double x, double& y) {
  i64 st = 0;
  y = x;
  EQS_EUCX(&u.p_cur, &u.p_kpa, &x, &y, &st);
  if (st != 0) return kin_box(*this, "Input pressure index =", u.p_cur);
  return true;
}

// The message units are set only on the call that does the look-ups; later calls write to whatever
// lu1 and lu2 hold. A true result can still come with a raised nerr.
bool kin_begin(KinUnits& u, char* name, i64 name_len, i64* lu1, i64* lu2, i64* nerr, double emul_temp, double pp_o2,
               double bed_pres, double& t, double& po2, double& p) {
  if (!u.done) {
    if (!kin_units_lookup(u, nerr)) return false;
    *lu1 = u.lu_std;
    *lu2 = u.lu_out;
  }
  KinConvert cv{u, name, name_len, *lu1, *lu2, nerr, true};
  // Stops at the first box that cannot be written, so the outputs after it are not set.
  return cv.kelvin(emul_temp, t) && cv.kpa(pp_o2, po2) && cv.kpa(bed_pres, p);
}

double KinCtx::kinpow(double x, double m) const {
  double y = 0.0, dydx = 0.0, dydp = 0.0;
  const double eps = 1e-4;
  const eqs_log no = 0;
  EQX_KINPOW(&x, &m, &y, &dydx, &dydp, &eps, &no);
  return y;
}

}  // namespace fcc::rgdb
