#include "regenerator/densebed/rgdb_ctx.h"

#include "frame/cokeprops.h"
#include "frame/collocation.h"
#include "frame/guarded.h"
#include "host/msgbox.h"

namespace fcc::rgdb {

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
  const int want = static_cast<int>(lead.size()) + width;
  if (l.size() < want) l.blanks(want - l.size());
  return l;
}

// The unit code of an exact unit and of the current unit of a class; the
// failures are added to ST.
i64 exact(std::string_view u, i64* st) {
  i64 code = 0;
  EQS_EUCINDEX(u.data(), &code, st, static_cast<i64>(u.size()));
  return code;
}
i64 current(std::string_view example, i64* st) {
  i64 code = 0;
  char label[16];
  EQS_EUCDEF(example.data(), label, &code, st, static_cast<i64>(example.size()), sizeof label);
  return code;
}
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
  const Line lines[4] = {padded(" ", head.view(), 43), padded("    ", from.view(), 40),
                         padded("    ", "from Collocation Point 2..N", 40), padded("    ", "Calls to Routine", 40)};
  for (i64 unit : {luerr, lulog})
    for (const Line& l : lines) write_line(unit, l);
}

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
  f.grav = kGrav * one_in(m, c_len, &st) / (one_in(s, c_time, &st) * one_in(s, c_time, &st));
  f.hour = one_in(c_time, h, &st);
  f.dens = one_in(c_dens, kgm3, &st);
  f.visc = one_in(c_visc, cp, &st);
  f.vel = one_in(c_vel, ms, &st);
  f.volflow = one_in(c_vf, m3s, &st);
  f.enth = one_in(kcalkg, c_enth, &st);
  f.cond = one_in(cond, c_cond, &st);
  f.heatcap = one_in(heatcap, c_hc, &st);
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

double RowsCtx::pow(double x, double p) const {
  double y = 0.0, dydx = 0.0, dydp = 0.0;
  const double tol = 0.0001;
  const eqs_log no = 0;
  EQX_EXTPOW(&x, &p, &y, &dydx, &dydp, &tol, &no);
  return y;
}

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

void RowsCtx::coke(const double* makeup, double t, double p, double catd, double coked, double catcp,
                   double cokecp, double& enth, double& dens) const {
  double props[3] = {0.0, 0.0, 0.0};
  EQS_COKTHERM(h.cokerec, makeup, &t, &p, &catd, &coked, &catcp, &cokecp, props, nullptr, h.nerr);
  enth = props[0];
  dens = props[1];
}

bool RowsCtx::too_many_gases() const {
  Line l;
  l.add(" EQS_RGDBRES: the equations are written for ").I(kMaxGasRows, 1).add(" gases, the model has ").list_int(in.n);
  write_line(h.luerr, l);
  *h.nerr += 1;
  return false;
}

void RowsCtx::kinetics(double* f, i64& k) const {
  const i64* kin = in.kin;
  auto pt = [&](PointGroup grp, i64 word) { return g.xp[grp] + (word > 0 ? kin[word - 1] - 1 : 0); };
  auto par = [&](i64 word) { return g.xl[Kin_Param] + (kin[word - 1] - 1); };
  char name[32];
  for (int c = 0; c < 32; ++c) name[c] = c < h.name_len ? h.name[c] : ' ';
  i64 lu1 = h.luerr, lu2 = h.lulog;
  const double fdens = kf.dens, fhour = kf.hour;
  const i64 cpt = in.cpt;
  const double z = in.z;
  EQS_RGDKINRES(name, &k, f, in.iopt, h.geom, kin, h.topt, &in.n, h.comp, in.mw, h.trace, &cpt, &z,
                g.xp[Bed_Tot_Mol_Gas], g.xp[Bub_Gas_mf], g.xp[Bed_Pres], g.xp[Bub_Gas] + kMvol, g.xp[Avg_Bed_Density],
                g.xp[Avg_Bed_Void], pt(Kin_Point, 15), pt(Kin_Point, 16), pt(Kin_Point, 17), pt(Kin_Point, 18),
                pt(Kin_Point, 19), pt(Kin_Point, 20), g.xl[CokeRC_Kinetic], g.xl[CarbonRC_Kinetic],
                g.xl[HydrogenRC_Kinetic], g.xp[Partial_Pres] + (kin[36] - 1), g.xl[Emulsion_Temp], g.xl[Emulsion],
                g.xl[Coke_H_C_Mol_Ratio_RG], g.xl[Avg_MW_Coke], par(21), par(22), par(23), par(24), par(25), par(26),
                par(27), par(28), par(29), par(30), par(31), par(32), par(33), par(34), par(35), &fdens, &fhour, &lu1,
                &lu2, h.nerr, 32);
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
  u = v;
  return true;
}

namespace {

constexpr std::string_view kKinTitle = "+--------------------- ERROR ----------------------+";

bool kin_box(KinConvert& c, std::string_view what, i64 code) {
  *c.nerr += 1;
  Box b(kKinTitle);
  if (c.with_model) {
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
  y = x;
  EQS_EUCX(&u.t_cur, &u.t_k, &x, &y, &st);
  bool ok = true;
  if (st != 0) ok = kin_box(*this, "Input temperature index =", u.t_cur);
  if (y == 0.0) y = 0.01;
  return ok;
}

bool KinConvert::kpa(double x, double& y) {
  i64 st = 0;
  y = x;
  EQS_EUCX(&u.p_cur, &u.p_kpa, &x, &y, &st);
  if (st != 0) return kin_box(*this, "Input pressure index =", u.p_cur);
  return true;
}

double KinCtx::kinpow(double x, double m) const {
  double y = 0.0, dydx = 0.0, dydp = 0.0;
  const double eps = 1e-4;
  const eqs_log no = 0;
  EQX_KINPOW(&x, &m, &y, &dydx, &dydp, &eps, &no);
  return y;
}

}  // namespace fcc::rgdb
