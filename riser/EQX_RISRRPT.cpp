// The riser report: the overview, the feed and effluent summaries, the
// pressure and heat balance page, the composition and operating profiles
// along the riser and, when the riser reconfigures its splines, the spline
// summary with every variable at every collocation position. Lumped values
// come from the call's lumped vector, point values from the host's stored
// profiles (EQS_QLVINT) at positions on the dimensionless length; the
// positions of both come from EQX_RISRPIDX. Everything is per instance:
// splines, factors and the mass-flow unit come with the call.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "frame/collocation.h"
#include "frame/report.h"
#include "frame/streams.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "riser/riser.h"

namespace {

using fcc::i64;
using fcc::Line;
using namespace fcc::risr;
using fcc::kin::Cnt;

constexpr i64 kRiserNumber = 10241;
// Where filtering is on, a value below this prints as 0. The test is a plain less-than, so small
// negative values are cleared too.
constexpr double kFilter = 1e-25;

void put(i64 u, const Line& l) { fcc::write_line(u, l); }
void empty(i64 u) { fcc::write_line(u, std::string_view{}); }

// A quotient whose divisor is zero prints as 0.
double ratio(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

// Unit texts for the report's headings, filled once per call by unit_texts. The one number, fh,
// scales the coke heat of formation in the heat balance.
struct Units {
  fcc::Fixed<16> flow, temp, pres, length, mass, dens, vel, cp, energy, flux;
  double fh = 1.0;
};

// What the page functions share for one call. It holds pointers and references to the caller's
// arrays, the kinetic slot and the splines, not copies, so it must not outlive the call. Only the
// unit texts are its own. EQX_RISRRPT fills it by member order, so a member moved or added here
// must be moved or added there as well.
struct Report {
  i64 u;
  const fcc::kin::KinSlot& k;
  fcc::FText model, title, mech;
  const char* species_id;
  const char* species_name;
  const i64* name_len;
  const i64* final_species;
  const double* aw;
  const i64* pt;
  const double* xl;
  const i64* lm;
  // The dimensionless position where the profile tables end; they run from 0 to this value, which
  // the caller passes as the first word of a16.
  double ze;
  i64 nvp, nlump;
  const Splines& sp;
  const double* f;
  Units un;
  i64* ierr;

  // Option words are numbered from 1, so the enum value less one is the array index.
  i64 opt(Opt w) const { return k.iopt[static_cast<int>(w) - 1]; }
  i64 ns() const { return k.hdr[1]; }
  i64 nv() const { return k.hdr[7]; }
  // A species number out of range, 0 included, gives weight 0 rather than a read outside the
  // table. Quotients with this weight as divisor then go through ratio and print 0.
  double mw(i64 s) const { return s >= 1 && s <= fcc::kin::MAX_SPECIES ? k.mw[s - 1] : 0.0; }
  double fac() const { return f[0]; }
  // The stored positions count from 1, hence the -1. The offset steps through a run of
  // neighbouring variables: with a stored position of 6, offset 2 reads xl[7].
  double L(RL v, i64 off = 0) const { return xl[lm[static_cast<int>(v)] - 1 + off]; }
  double P(RP v, double z) const { return Pn(pt[static_cast<int>(v)], z); }
  double Pn(i64 n, double z) const {
    // The host takes the variable number by address, so it needs an object of the host's integer
    // type.
    const eqs_int iv = n;
    return EQS_QLVINT(&iv, &z);
  }
  // The species moles are one run in the point list, with species 1 at M1; c therefore counts from
  // 1 and must not exceed the species that have a flow variable.
  double M(i64 c, double z) const { return Pn(pt[static_cast<int>(RP::M1)] + c - 1, z); }
  // A point variable at a position by its place in the point list after one
  // the report reads (AT and ITS in one run of the list: the vapour's moles
  // to its enthalpy, the solids' temperature to their enthalpy).
  double P(RP at, P1 from, P1 its, double z) const {
    // Only the distance between the two places is used: if they are 3 and 7, the variable four
    // after the stored position is read. The variable named by the first argument must be the one
    // at place from, or the result is another variable.
    return Pn(pt[static_cast<int>(at)] + static_cast<int>(its) - static_cast<int>(from), z);
  }
  // The second name list with its stored length, at least one character.
  std::string_view name(i64 s) const {
    if (s < 1 || s > fcc::kin::MAX_SPECIES) return " ";
    // The clamp keeps the view inside the species' own fixed-width text when the stored length is
    // zero, negative or too long.
    const i64 n = std::clamp<i64>(name_len[s - 1], 1, fcc::kin::SPECIES_TEXT_LEN);
    return {species_name + (s - 1) * fcc::kin::SPECIES_TEXT_LEN, static_cast<std::size_t>(n)};
  }
  // The dry-basis species, 0 when none or not a vapour species.
  i64 dry() const {
    const i64 s = k.key[0];
    return s >= 1 && s <= nv() ? s : 0;
  }
  // KL[i] of the kinetic lumped variables.
  double kl(i64 i) const { return L(RL::KinL, i - 1); }

  // Starts a page with the banner and the title lines. The mechanism line is asked for on the
  // overview and the spline summary only.
  void heading(bool mechanism) const {
    fcc::report_banner(u);
    put(u, Line("FCC Riser Model : ")
               .add(model.trimmed())
               .at(56, "RISR ")
               .I(kRiserNumber, 5)
               .add(" : XCCKIN ")
               .I(kRiserNumber, 5));
    put(u, Line("Description: ").add(title.trimmed()));
    if (mechanism) put(u, Line("Mechanism Data Set = ").add(mech.trimmed()));
  }
};

// Each unit class is named by an example unit, and the host writes the text of the current unit
// for that class into a 16-character field. The class code it also returns is dropped. One error
// flag serves all the calls.
Units unit_texts(i64 mfunit, eqs_int* ierr) {
  Units u;
  auto cls = [&](std::string_view example, fcc::Fixed<16>& t) {
    eqs_int code = 0;
    EQS_EUCDEF(example.data(), t.c, &code, ierr, static_cast<i64>(example.size()), 16);
  };
  cls("LBMOL/H", u.flow);
  fcc::Fixed<16> t;
  cls("F", t);
  u.temp.assign("deg ");
  // The prefix fills columns 1 to 4, so the unit text starts at 5 and is cut to 12 characters to
  // end exactly at the field's 16.
  u.temp.str().put(5, t.full().substr(0, 12));
  cls("PSIA", u.pres);
  cls("M", u.length);
  EQS_EUCUNIT(&mfunit, u.mass.c, ierr, 16);
  cls("kg/m3", u.dens);
  cls("M/S", u.vel);
  cls("kcal/kg k", u.cp);
  cls("MM BTU/H", u.energy);
  fcc::Fixed<16> h;
  cls("kcal/h m2 C", h);
  const std::string_view ht = h.trimmed();
  const std::size_t slash = ht.rfind('/');
  u.flux.assign(slash == std::string_view::npos ? ht : ht.substr(0, std::min(slash + 2, ht.size())));
  u.fh = to_current("KCAL/KG", "M BTU/LB", ierr);
  return u;
}

// "- " pairs and gaps of an underline: groups of pairs, three blanks between.
Line underline(int col, std::initializer_list<int> groups) {
  // Each pair ends in a blank, so three more blanks make a gap of four, as in the spaced titles.
  // From column 2, groups of 3 and 5 start at columns 2 and 11, under the first letters of the
  // title's words. A changed title needs changed group sizes.
  Line l;
  l.tab(col);
  bool first = true;
  for (int g : groups) {
    if (!first) l.blanks(3);
    first = false;
    for (int i = 0; i < g; ++i) l.add("- ");
  }
  return l;
}

// The unit is written before the values, so a value wins where the two meet. With the first value
// at 31, a unit has columns 24 to 30, seven characters.
Line row(std::string_view label, std::string_view unit, std::initializer_list<std::pair<int, double>> values) {
  Line l;
  l.at(2, label);
  if (!unit.empty()) l.at(24, unit);
  for (const auto& [col, v] : values) l.tab(col).PE(v, 12, 5);
  return l;
}

// --- page 1 -------------------------------------------------------------------

struct Coke {
  // Coke of one end of the riser: total moles, mass, and weight and mole percent by element, in
  // the order carbon, hydrogen, oxygen, nitrogen, sulfur. It stays all zero but for the total when
  // there is no coke to divide by.
  double mt = 0, m = 0, wt[5] = {}, mol[5] = {};
};
// The threshold is the total at or below which the composition is not worked out. Two passes are
// needed, because the weight percents divide by the mass that the first pass sums.
Coke coke(const Report& r, RL total, RL first, double zero) {
  Coke c;
  c.mt = r.L(total);
  if (c.mt <= zero) return c;
  double e[5];
  for (int i = 0; i < 5; ++i) {
    e[i] = r.L(first, i);
    c.m += r.fac() * e[i] * r.aw[i];
  }
  // With element moles 3 and 1, a total of 4, weights 12 and 1 and a factor of 1, the mass is 37,
  // the mole percents are 75 and 25 and the weight percents 97.3 and 2.7.
  for (int i = 0; i < 5; ++i) {
    c.mol[i] = 100.0 * e[i] / c.mt;
    c.wt[i] = ratio(100.0 * r.fac() * e[i] * r.aw[i], c.m);
  }
  return c;
}

// The page of lumped results. The coke figures are passed in because the heat balance page uses
// the same two.
void overview(const Report& r, const Coke& ci, const Coke& co) {
  const i64 u = r.u;
  const Units& un = r.un;
  r.heading(true);
  empty(u);
  put(u, Line().at(2, "F C C    R I S E R    O V E R V I E W"));
  put(u, underline(2, {3, 5, 8}));
  empty(u);
  put(u, Line().at(2, "FCC RISER CONFIGURATION"));
  put(u, Line().at(2, "--- ----- -------------"));
  const std::string_view len = un.length.trimmed();
  put(u, row("Riser Section Length", len, {{31, r.L(RL::RiserLength)}}));
  put(u, row("Riser Initial Length", len, {{31, r.L(RL::LengthInit)}}));
  put(u, row("Riser Final Length", len, {{31, r.L(RL::LengthFinal)}}));
  put(u, row("Riser Inside Diameter", len, {{31, r.L(RL::RiserODOverall) - 2.0 * r.L(RL::WallthckOverall)}}));
  put(u, row("Riser Outside Diameter", len, {{31, r.L(RL::RiserODOverall)}}));
  empty(u);
  const bool vertical = r.opt(Opt::Orientation) == kVertical;
  put(u, Line().at(2, "Riser Orientation").at(24, vertical ? "   Vertical" : " Horizontal"));
  // An inclined riser prints its own angle whatever the orientation says; otherwise the angle is
  // 90 or 0. The stored angle is in radians: 0.7853975 gives 180 * 0.7853975 / 3.14159 = 45.
  const double angle = r.opt(Opt::Incline) == 1 ? 180.0 * r.L(RL::AngleIncl) / 3.14159 : (vertical ? 90.0 : 0.0);
  put(u, Line().at(2, "Riser Angle of Incline").tab(31).PE(angle, 12, 5).add("  (deg from horizontal)"));
  empty(u);
  put(u, Line().at(2, "HYDROCARBON FEED/PRODUCT"));
  put(u, Line().at(2, "----------- ------------"));
  put(u, Line().at(33, "Inlet").at(48, "Outlet"));
  put(u, row("Molar Flow Rate", un.flow.trimmed(), {{31, r.L(RL::FdMoles)}, {45, r.L(RL::VapMolesFin)}}));
  put(u, row("Mass Flow Rate", un.mass.trimmed(), {{31, r.L(RL::TotFdMass)}, {45, r.L(RL::MassVapOut)}}));
  // A vapour stream is a run of lumped variables starting at its moles: offset 1 is the
  // temperature, 2 the pressure and 3 the enthalpy, which the heat balance reads.
  put(u, row("Temperature", un.temp.trimmed(), {{31, r.L(RL::FdMoles, 1)}, {45, r.L(RL::VapMolesFin, 1)}}));
  put(u, row("Pressure", un.pres.trimmed(), {{31, r.L(RL::FdMoles, 2)}, {45, r.L(RL::VapMolesFin, 2)}}));
  put(u, row("Delta P Inlet", un.pres.trimmed(), {{31, r.L(RL::VapDeltaPIn)}}));
  empty(u);
  // The solids stream includes the coke it carries, so the circulation takes that fraction off:
  // 100 of solids with a coke fraction of 0.01 gives 99 of catalyst.
  put(u, row("Catalyst Circulation", un.mass.trimmed(),
             {{31, r.L(RL::SolidInMass) * (1.0 - r.L(RL::SolidInMass, fcc::kCokeOnCat))}}));
  put(u, row("Catalyst to Oil Ratio", "", {{31, r.L(RL::CatToOil)}}));
  empty(u);
  put(u, Line().at(2, "SOLIDS (CATALYST + COKE ON CATALYST)"));
  put(u, Line().at(2, "------ -----------------------------"));
  put(u, Line().at(33, "Inlet").at(48, "Outlet"));
  // Field offsets within the solids streams, whose runs start at the mass flow; the inlet and
  // outlet runs share one layout.
  auto in = [&](int f) { return r.L(RL::SolidInMass, f); };
  auto out = [&](int f) { return r.L(RL::SolidOutMass, f); };
  put(u, row("Mass Flow Rate", un.mass.trimmed(), {{31, in(fcc::kSolidMass)}, {45, out(fcc::kSolidMass)}}));
  put(u, row("Temperature", un.temp.trimmed(), {{31, in(fcc::kSolidTemp)}, {45, out(fcc::kSolidTemp)}}));
  put(u, row("Pressure", un.pres.trimmed(), {{31, in(fcc::kSolidPres)}, {45, out(fcc::kSolidPres)}}));
  empty(u);
  put(u, row("Delta P Inlet", un.pres.trimmed(), {{31, r.L(RL::CatInDeltaP)}}));
  empty(u);
  empty(u);
  // The activity parameters: the zeolite base (group 4) and the ZSM-5 base
  // (group 22), by their running parameter index; a group the mechanism
  // lacks has no line.
  i64 a4 = 0, a22 = 0, a = 1;
  // The count is clamped so that the loop stays within the group table.
  const i64 ngrp = std::clamp<i64>(r.k.counts(8), 0, fcc::kin::MAX_ACT_GROUP);
  for (i64 g = 1; g <= ngrp; ++g) {
    // Word 0 of a group's record is its id and word 1 its number of parameters. The index is noted
    // before the group's own parameters are added, so it points at the group's first: group 4 with
    // three parameters followed by group 22 gives a4 = 1 and a22 = 4. Zero means the group was not
    // found.
    const i64 id = r.k.act[(g - 1) * fcc::kin::ACT_RECORD_WORDS];
    if (id == 4) a4 = a;
    if (id == 22) a22 = a;
    a += r.k.act[(g - 1) * fcc::kin::ACT_RECORD_WORDS + 1];
  }
  // Start positions, counted from 1, within the kinetic lumped variables. Parameter a of the
  // activities is therefore at k38 + a - 1, and k37 + 6 is the seventh value of its run, read only
  // when counts(15) is 7.
  const i64 k36 = r.k.counts(36), k37 = r.k.counts(37), k38 = r.k.counts(38);
  if (r.k.kopt[9] == 203) {
    if (a4 > 0) put(u, row("Zeolite Base Activity", "", {{31, r.kl(k38 + a4 - 1)}}));
    if (a22 > 0) put(u, row("ZSM-5 Base Activity", "", {{31, r.kl(k38 + a22 - 1)}}));
    if (r.k.counts(15) == 7) put(u, row("ZSM-5 Blend Factor", "wtpct", {{31, r.kl(k37 + 6)}}));
  } else if (a4 > 0) {
    put(u, Line().at(3, "Zeolite Base Activity").at(27, "=").blanks(2).G(r.kl(k38 + a4 - 1), 10, 3));
  }
  empty(u);
  put(u, Line().at(2, "SOLIDS PROPERTIES"));
  put(u, Line().at(2, "------ ----------"));
  put(u, Line().at(32, "Cat+Coke").at(45, "FCC Cat").at(55, "Coke Make"));
  // Three E12.5 fields from column 31: the second at 43 fills 43 to 54, so
  // the third starts at 55, under its heading (at 54 it would overwrite the
  // second value's last digit). The heat-capacity unit at 24 is still cut by
  // the first value at 31.
  auto three = [&](std::string_view label, std::string_view unit, double a1, double a2, double a3) {
    put(u, row(label, unit, {{31, a1}, {43, a2}, {55, a3}}));
  };
  // The first column is the mean of the inlet and outlet values, while the other two come from the
  // inlet stream. The factor 1e6 turns metres into microns.
  three("Particle Diameter", "microns", 0.5 * (in(fcc::kCatDiam) + out(fcc::kCatDiam)) * 1e6, in(fcc::kCatDiam) * 1e6,
        in(fcc::kCatDiam) * 1e6);
  three("Particle Density", un.dens.trimmed(), 0.5 * (in(fcc::kSolidDens) + out(fcc::kSolidDens)),
        in(fcc::kCatDens), in(fcc::kCokeDens));
  three("Heat Capacity", un.cp.trimmed(), 0.5 * (in(fcc::kCatCp) + out(fcc::kCatCp)), in(fcc::kCatCp),
        in(fcc::kCokeCp));
  empty(u);
  put(u, Line().at(2, "COKE PRODUCTION"));
  put(u, Line().at(2, "---- ----------"));
  empty(u);
  put(u, Line().at(2, "Coke Yield - (One Pass No Backmix)"));
  put(u, Line().at(2, "---- -----   ---------------------"));
  put(u, Line().at(33, "Inlet").at(50, "Outlet"));
  put(u, row("Molar Rate", un.flow.trimmed(), {{31, ci.mt}, {48, co.mt}}));
  put(u, row("Mass Rate", un.mass.trimmed(), {{31, ci.m}, {48, co.m}}));
  empty(u);
  put(u, Line().at(32, "wt%    mol%       wt%    mol%"));
  static constexpr std::string_view kElements[5] = {"Carbon", "Hydrogen", "Oxygen", "Nitrogen", "Sulfur"};
  for (int e = 0; e < 5; ++e)
    put(u, Line()
               .at(2, kElements[e])
               .tab(31)
               .F(ci.wt[e], 6, 2)
               .tab(39)
               .F(ci.mol[e], 6, 2)
               .tab(49)
               .F(co.wt[e], 6, 2)
               .tab(57)
               .F(co.mol[e], 6, 2));
  empty(u);
  // The lumped variable holds hydrogen over carbon, so the printed ratio is its inverse: 0.5
  // prints as 2, and a stored zero prints as 0.
  const double ch = ratio(1.0, r.kl(k36));
  put(u, row("Carbon/Hydrogen Ratio", "", {{31, ch}}));
  empty(u);
  put(u, Line().at(2, "Coke on Catalyst"));
  put(u, Line().at(2, "---- -- --------"));
  put(u, Line().at(32, "Inlet").at(49, "Outlet"));
  put(u, row("Weight Percent", "", {{31, 100.0 * in(fcc::kCokeOnCat)}, {48, 100.0 * out(fcc::kCokeOnCat)}}));
  // The ratio is a point variable, read at the two ends of the riser, whereas the percentages
  // above come from the lumped solids streams.
  put(u, row("Weight Ratio", "", {{31, r.P(RP::CokeOnCatRatio, 0.0)}, {48, r.P(RP::CokeOnCatRatio, 1.0)}}));
  empty(u);
  put(u, Line().at(3, "Carbon/Hydrogen Ratio").tab(31).PE(ch, 12, 5));
  empty(u);
}

// --- pages 2 and 3 ----------------------------------------------------------------

void table_head(i64 u, std::string_view w, std::string_view m) {
  put(u, Line().at(2, "Component").at(33, w).at(54, m));
  put(u, Line().at(2, "---------------------").at(33, "--------------").at(51, "--------------"));
}
void dry_head(i64 u, std::string_view w, std::string_view m) {
  empty(u);
  put(u, Line().at(2, "D R Y    B A S I S"));
  put(u, underline(2, {3, 5}));
  empty(u);
  table_head(u, w, m);
}
// The values arrive as percentages, so the filter acts after the factor of 100. It is off unless
// asked for; the feed summary never asks.
void pct_row(const Report& r, i64 s, double w, double m, bool filter = false) {
  if (filter) {
    if (w < kFilter) w = 0.0;
    if (m < kFilter) m = 0.0;
  }
  put(r.u, Line().at(2, r.name(s)).tab(31).PE(w, 12, 5).tab(48).PE(m, 12, 5));
}

void feed_summary(const Report& r) {
  const i64 u = r.u, nv = r.nv(), sd = r.dry();
  r.heading(false);
  empty(u);
  empty(u);
  put(u, Line().at(2, "F E E D    S U M M A R Y"));
  put(u, underline(2, {4, 7}));
  empty(u);
  table_head(u, "Weight %", "Mole %");
  auto x = [&](i64 k) { return r.L(RL::FdMf1, k - 1); };
  // Over the feed's own mass, the vapour species it is made of: the inlet
  // vapour's mass lacks the non-volatile part that the feed lays down as coke.
  double feed = 0.0;
  for (i64 j = 1; j <= nv; ++j) feed += x(j) * r.mw(j);
  // Mole fractions of 0.5 and 0.5 with weights 20 and 80 give a feed sum of 50 and weight percents
  // of 20 and 80.
  for (i64 k = 1; k <= nv; ++k) pct_row(r, k, ratio(100.0 * x(k) * r.mw(k), feed), 100.0 * x(k));
  empty(u);
  if (sd != 0) {
    dry_head(u, "Dry wt. %", "Dry mole %");
    // The dry-basis species is left out of the mass sum and its mole fraction is taken off the
    // divisor, so both columns add up to 100 again. With 0.2 of it in the feed, a fraction of 0.4
    // prints as 0.4 / 0.8 = 50 percent. A feed of nothing else leaves zero divisors, which ratio
    // turns into 0.
    double sum = 0.0;
    for (i64 j = 1; j <= nv; ++j)
      if (j != sd) sum += x(j) * r.mw(j);
    for (i64 k = 1; k <= nv; ++k)
      if (k != sd) pct_row(r, k, ratio(100.0 * x(k) * r.mw(k), sum), ratio(100.0 * x(k), 1.0 - x(sd)));
    empty(u);
  }
  empty(u);
}

void effluent_summary(const Report& r) {
  const i64 u = r.u, ns = r.ns(), sd = r.dry();
  const bool filter = r.opt(Opt::ProfileFilter) == 1;
  r.heading(false);
  empty(u);
  empty(u);
  put(u, Line().at(2, "E F F L U E N T    Y I E L D    S U M M A R Y"));
  put(u, underline(2, {8, 5, 7}));
  empty(u);
  table_head(u, "Weight %", "Mole %");
  auto wf = [&](i64 k) { return r.L(RL::WfOut1, k - 1); };
  auto mf_out = [&](i64 k) { return r.L(RL::MfOut1, k - 1); };
  // Slate entry i counts from 1 and its mole fraction is at offset 4 + i of the stream's run, so
  // the first is at offset 5, behind the stream's own properties.
  auto mf_fin = [&](i64 i) { return r.L(RL::VapMolesFin, 4 + i); };
  // Mole percents are worked back from mass: outlet mass 100, weight fraction 0.2, molecular
  // weight 20 and a factor of 1 make 1 mole, which is 25 percent of 4 outlet moles.
  const double mvo = r.L(RL::MassVapOut), vmo = r.L(RL::VapMolesOut), vmf = r.L(RL::VapMolesFin);
  // Every species: the lumped slate, then the detailed light species.
  for (i64 k = 1; k <= ns; ++k)
    pct_row(r, k, 100.0 * wf(k), ratio(100.0 * mvo * wf(k), r.mw(k) * r.fac() * vmo), filter);
  empty(u);
  // Every entry of the final slate, water (its last) among them.
  const i64 nf = ns - 1;
  const double mve = r.P(RP::VapMass, r.ze);
  for (i64 i = 1; i <= nf; ++i) {
    // The slate has its own order. The fraction is found by the slate entry i, the name and
    // molecular weight by the species number j that the entry maps to.
    const i64 j = r.final_species[i - 1];
    pct_row(r, j, ratio(r.fac() * vmf * 100.0 * mf_fin(i) * r.mw(j), mve), 100.0 * mf_fin(i), filter);
  }
  empty(u);
  if (sd != 0) {
    dry_head(u, "Dry wt. %", "Dry mole %");
    for (i64 k = 1; k <= ns; ++k)
      if (k != sd)
        pct_row(r, k, ratio(100.0 * wf(k), 1.0 - wf(sd)),
                ratio(100.0 * (mvo * wf(k) / r.mw(k)), r.fac() * (1.0 - mf_out(sd)) * vmo), filter);
    empty(u);
    // The final slate without its dry-basis species, renormalised.
    i64 c = 0;
    // c is the slate entry of the dry-basis species. It stays 0 when the slate lacks it, and then
    // nothing is taken out and the total moles are used as they are.
    for (i64 i = 1; i <= nf && c == 0; ++i)
      if (r.final_species[i - 1] == sd) c = i;
    const double o = c == 0 ? vmf : (1.0 - mf_fin(c)) * vmf;
    // g is the mass per remaining mole, so dividing by it turns a mole percent into a weight
    // percent with no further factor of 100. With 10 moles, fractions 0.5 (dry-basis species), 0.3
    // and 0.2, weights 10 and 20 for the last two and a factor of 1: o = 5, g = 14, mole percents
    // 60 and 40, weight percents 42.9 and 57.1.
    double g = 0.0;
    for (i64 i = 1; i <= nf; ++i)
      if (i != c) g += ratio(mf_fin(i) * vmf * r.fac() * r.mw(r.final_species[i - 1]), o);
    for (i64 i = 1; i <= nf; ++i) {
      if (i == c) continue;
      const i64 j = r.final_species[i - 1];
      const double mole = ratio(100.0 * vmf * mf_fin(i), o);
      pct_row(r, j, ratio(r.fac() * r.mw(j) * mole, g), mole, filter);
    }
    empty(u);
  }
  empty(u);
}

// --- page 4 -------------------------------------------------------------------

void balance(const Report& r, const Coke& ci, const Coke& co) {
  const i64 u = r.u;
  const Units& un = r.un;
  r.heading(false);
  empty(u);
  empty(u);
  const std::string hyphens(39, '-');
  put(u, Line().at(19, hyphens));
  auto in = [&](int f) { return r.L(RL::SolidInMass, f); };
  auto out = [&](int f) { return r.L(RL::SolidOutMass, f); };
  put(u, Line().tab(3).G(in(fcc::kSolidMass), 10, 3));
  put(u, Line().at(3, "(").add(un.mass.trimmed()).add(" cat)").blanks(1).add("----->").at(56, "----->"));
  empty(u);
  put(u, Line().tab(3).G(r.L(RL::FdMoles), 10, 3));
  put(u, Line().at(3, "(").add(un.flow.trimmed()).add(" vap)").blanks(1).add("----->").at(56, "----->"));
  empty(u);
  put(u, Line().at(19, hyphens));
  empty(u);
  const std::string_view len = un.length.trimmed();
  put(u, Line()
             .at(19, "|<----------")
             .blanks(1)
             .F(r.L(RL::RiserLength), 7, 2)
             .add(" (")
             .add(len)
             .add(")")
             .at(45, "----------->|"));
  empty(u);
  // Two values of one unit on a line, under the left and right ends of the drawing: fixed form for
  // lengths, general form where the size can vary widely.
  auto pair = [&](int c1, double v1, int c2, double v2, std::string_view unit, bool fixed) {
    Line l;
    l.tab(c1);
    fixed ? l.F(v1, 7, 2) : l.G(v1, 10, 3);
    l.add(" (").add(unit).add(")").tab(c2);
    fixed ? l.F(v2, 7, 2) : l.G(v2, 10, 3);
    l.add(" (").add(unit).add(")");
    put(u, l);
  };
  pair(13, r.L(RL::LengthInit), 57, r.L(RL::LengthFinal), len, true);
  pair(10, in(fcc::kSolidTemp), 54, out(fcc::kSolidTemp), un.temp.trimmed(), false);
  pair(10, in(fcc::kSolidPres), 54, out(fcc::kSolidPres), un.pres.trimmed(), false);
  empty(u);
  empty(u);
  auto dp = [&](std::string_view label, double v) {
    put(u, Line().at(17, label).G(v, 10, 3).add(" (").add(un.pres.trimmed()).add(")"));
  };
  // The section's drop starts upstream of the solids inlet, so the drop taken at the inlet is
  // added to the difference between the inlet and outlet pressures.
  dp("    DP Section = ", r.L(RL::CatInDeltaP) + in(fcc::kSolidPres) - out(fcc::kSolidPres));
  dp("      DP Total = ", r.P(RP::DPTotal, 1.0));
  empty(u);
  dp("DP Vapor Accel = ", r.P(RP::DPVapAccl, 1.0));
  dp(" DP Vapor Fric = ", r.P(RP::DPVapWallFric, 1.0));
  dp(" DP Vapor Head = ", r.P(RP::DPVapHead, 1.0));
  dp("  DP Vapor Tot = ", r.P(RP::DPVap, 1.0));
  empty(u);
  dp("DP Solid Accel = ", r.P(RP::DPSolidAccl, 1.0));
  dp(" DP Solid Fric = ", r.P(RP::DPSolidFric, 1.0));
  dp(" DP Solid Head = ", r.P(RP::DPSolidHead, 1.0));
  dp("  DP Solid Tot = ", r.P(RP::DPSolid, 1.0));
  empty(u);
  // The bend's profile need not start at zero, so its inlet value is taken off; the other drops
  // are printed as they stand at the riser's end.
  dp("       DP Bend = ", r.P(RP::DPBend, 1.0) - r.P(RP::DPBend, 0.0));
  empty(u);
  // The heat balance.
  put(u, Line().at(2, "HEAT BALANCE SUMMARY"));
  put(u, Line().at(2, "---- ------- -------"));
  auto heat = [&](std::string_view label, double v) {
    put(u, Line().at(2, label).at(22, un.energy.full()).tab(31).PE(v, 12, 5));
  };
  // Two factors bring flow times enthalpy to the report's energy unit: fd for molar flows, fm for
  // mass flows. Mixing them up gives a balance in the wrong unit without any error.
  const double fd = r.f[10], fm = r.f[11], fac = r.fac();
  // The heat in as the inlet rows take it. With the equilibrium model the
  // mixing balance charges the stated feed enthalpy and the catalyst's. With
  // the rate model the stated feed enthalpy enters no equation: the vapour
  // enters at the feed temperature with the enthalpy the riser computes at
  // its first point (without the feed's non-volatile part), and the
  // non-volatile part joins the catalyst there with the solids' enthalpy
  // (its heats of adsorption and formation are booked below).
  const bool rate = r.opt(Opt::HeatModel) == kRateModel;
  const double hin =
      rate ? fd * r.P(RP::VapMoles, 0.0) * r.P(RP::VapMoles, P1::VapMoles, P1::VapEnth, 0.0) +
                 fm * (in(fcc::kSolidMass) * in(fcc::kSolidEnth) +
                       r.L(RL::MassNonVolCoke) * r.P(RP::SolidTemp, P1::SolidTemp, P1::SolidEnth, 0.0))
           : fd * r.L(RL::FdMoles) * r.L(RL::FdMoles, 3) + fm * in(fcc::kSolidMass) * in(fcc::kSolidEnth);
  // The vaporisation duty the riser absorbs: with the rate heat-transfer
  // model the part its latent-heat rows take up to the riser's end (the
  // efficiency times the duty, released along the entry zone), with the
  // equilibrium model the whole duty at the inlet.
  double qv = r.L(RL::FeedVapDuty);
  if (rate) {
    // Inside this block the name rate is a number and hides the flag tested above. With an
    // efficiency of 0.9, a rate over zone of 4 and an end position of 1, the duty is scaled by 0.9
    // * (1 - exp(-4)) = 0.88. A zero zone makes the quotient 0, and no duty is released.
    const double rate = r.L(RL::QvapDutyEff, 1), zone = r.L(RL::QvapDutyEff, 2);
    qv *= r.L(RL::QvapDutyEff) * (1.0 - std::exp(-r.ze * ratio(rate, zone)));
  }
  heat("  Enthalpy In", hin);
  heat("  Heat Vaporization", qv);
  heat("Total Heat In", hin - qv);
  empty(u);
  const double hout =
      fd * r.L(RL::VapMolesOut) * r.L(RL::VapMolesOut, 3) + fm * out(fcc::kSolidMass) * out(fcc::kSolidEnth);
  // The heat the wall takes out of the riser, booked as heat out: the wall's
  // duty is negative for a loss, and a gain prints as a negative loss.
  const double ql = -r.L(RL::QTransTotInit, 1);
  const i64 sa = r.k.key[11], sb = r.k.key[12];
  // The two key species may be absent from the mechanism. A number out of range then gives a zero
  // fraction, and so no share in the cracking correction.
  auto mf_out = [&](i64 s) { return s >= 1 && s <= r.nv() ? r.L(RL::MfOut1, s - 1) : 0.0; };
  auto x = [&](i64 s) { return s >= 1 && s <= r.nv() ? r.L(RL::FdMf1, s - 1) : 0.0; };
  const double dc = co.m - ci.m;
  // The cracking heat goes with the mass made along the riser: the coke gained plus the gain of
  // the two key species from feed to outlet. If coke rises by 3 and the two species by 30, the
  // global heat is charged on 33. The vapour terms need fac to turn moles times weight into the
  // mass unit that coke already has.
  const double qc = fm * r.L(RL::GlblDH) *
                    (dc + fac * ((mf_out(sa) * r.mw(sa) + mf_out(sb) * r.mw(sb)) * r.L(RL::VapMolesOut) -
                                 (x(sa) * r.mw(sa) + x(sb) * r.mw(sb)) * r.L(RL::FdMoles)));
  const double nvc = r.L(RL::MassNonVolCoke);
  // Adsorption and formation are both booked on the coke made in the riser together with the part
  // the non-volatile feed lays down, which the coke difference alone does not hold.
  const double qa = fm * r.L(RL::CokeHeatAds) * (dc + nvc);
  const double qf = fm * (dc + nvc) * (-kCokeHeatOfFormation * r.un.fh);
  heat("  Enthalpy Out", hout);
  heat("  Heat Lost", ql);
  heat("  Heat Crk Correct", qc);
  heat("  CokeHeat of Ads.", qa);
  heat("  CokeHeat of Form.", qf);
  // The adsorption heat prints as a positive number on its own line but is subtracted in the
  // total, so the printed lines do not simply add up.
  heat("Total Heat Out", hout + ql + qc + qf - qa);
  empty(u);
  empty(u);
}

// --- the profiles -------------------------------------------------------------------

double position(const Report& r, double z) { return z * r.L(RL::RiserLength) + r.L(RL::LengthInit); }

// Prints the chosen species three to a page, each page repeating the position and temperature
// columns. The rows are evenly spaced positions from 0 to the report's end position.
void compositions(const Report& r, const ProfSel& ps) {
  const i64 u = r.u, basis = r.opt(Opt::ProfileBasis), n9 = std::max<i64>(r.opt(Opt::ReportInterval), 0);
  const bool filter = r.opt(Opt::ProfileFilter) == 1, weight = basis > 202;
  // The species of the profile list that have a flow variable.
  i64 list[fcc::kin::MAX_SPECIES];
  i64 nc = 0;
  const i64 n = std::clamp<i64>(ps.header[1], 0, fcc::kin::MAX_SPECIES);
  for (i64 i = 0; i < n; ++i)
    if (ps.list[i] >= 1 && ps.list[i] <= r.nv()) list[nc++] = ps.list[i];
  // The scale is applied to the species moles before they are divided by the vapour moles. It
  // cancels in the conversion, which is why that one uses the bare moles.
  const double s = r.k.kopt[5] == 61 ? 1e-6 : 1.0;
  const i64 sd = r.dry();
  // Without a dry-basis species the number is 0 and so is its weight, and the dry formulas below
  // reduce to the wet ones.
  const double mws = r.mw(sd);
  r.heading(false);
  empty(u);
  put(u, Line().at(3, "C O M P O S I T I O N    P R O F I L E S"));
  put(u, underline(3, {11, 8}));
  empty(u);
  put(u, Line().at(3, basis == 202   ? "DRY BASIS - MOLE FRACTIONS"
                      : basis == 203 ? "WET BASIS - WEIGHT FRACTIONS"
                      : basis == 204 ? "DRY BASIS - WEIGHT FRACTIONS"
                                     : "WET BASIS - MOLE FRACTIONS"));
  empty(u);
  empty(u);
  const double v0 = r.P(RP::VapMoles, 0.0);
  // The first block prints even with no species, leaving position and temperature alone. Seven
  // species make blocks of 3, 3 and 1, starting at 0, 3 and 6.
  for (i64 f = 0; f == 0 || f < nc; f += 3) {
    const i64 nb = std::min<i64>(nc - f, 3);
    Line h1("Riser Length   Temp"), h2("------------ ---------"), h3, h4("------------ ---------");
    h1.blanks(5);
    // The length unit without its trailing blanks, so that "deg C" and the
    // species headings sit over their hyphen runs.
    h3.blanks(5).add(r.un.length.trimmed()).blanks(9).add("deg C").blanks(2);
    for (i64 b = 0; b < nb; ++b) {
      char field[20];
      const eqs_int width = 17;
      EQS_STRCENT(field, r.species_id + (list[f + b] - 1) * fcc::kin::SPECIES_TEXT_LEN, &width, 20,
                  fcc::kin::SPECIES_TEXT_LEN);
      h1.add(std::string_view(field, 17)).blanks(2);
      h2.blanks(2).add("-----------------");
      h3.blanks(2).add(weight ? " Conv      wf    " : " Conv      mf    ");
      h4.blanks(2).add("------ ----------");
    }
    put(u, h1);
    put(u, h2);
    put(u, h3);
    put(u, h4);
    // There is one row more than the interval count: 4 intervals up to an end of 1 give 0, 0.25,
    // 0.5, 0.75 and 1. With no intervals the single row is at the inlet.
    for (i64 m = 0; m <= n9; ++m) {
      const double z = n9 < 1 ? 0.0 : static_cast<double>(m) * (r.ze / static_cast<double>(n9));
      const double v = r.P(RP::VapMoles, z), mv = r.P(RP::VapMass, z), g = ratio(s, v);
      const double xw = sd != 0 ? r.M(sd, z) * g : 0.0;
      Line l;
      l.G(position(r, z), 10, 3).blanks(4).F(r.Pn(2, z), 6, 1).blanks(2);
      for (i64 b = 0; b < nb; ++b) {
        const i64 c = list[f + b];
        const double m0 = r.M(c, 0.0);
        double q0 = ratio(m0 * s, v0), q = r.M(c, z) * g;
        if (filter) {
          if (q0 < kFilter) q0 = 0.0;
          if (q < kFilter) q = 0.0;
        }
        double frac = 0.0;
        if (weight) {
          // The species' mass flow, from its mole fraction and the vapour moles. A flow of 100 in
          // a vapour of 400 is 0.25 on the wet basis; with 80 of the dry-basis species taken off
          // the divisor it is 100 / 320 = 0.3125.
          const double hh = r.mw(c) * v * r.fac() * q;
          frac = basis == 203 ? ratio(hh, mv) : ratio(hh, mv - mws * v * xw * r.fac());
        } else {
          frac = basis == 201 || basis < 201 || basis > 204 ? q : ratio(q, 1.0 - xw);
        }
        // The conversion of what the feed brings: 1 - M(c,z)/M(c,0), the same
        // on mole and weight bases, negative where the riser makes more of a
        // species than it cracks; blank for a species the feed does not
        // bring (a "conversion" of a product has no meaning).
        l.blanks(1);
        if (m0 > 0.0 && q0 > 0.0)
          l.F(1.0 - r.M(c, z) / m0, 7, 2);
        else
          l.blanks(7);
        l.blanks(1).G(frac, 10, 3);
      }
      put(u, l);
    }
    empty(u);
    empty(u);
    // Each block ends by opening the next page. After the last block that page is left for the
    // operating profiles, which is why the caller tells operating not to write a heading of its
    // own.
    r.heading(false);
    if (nc == 0) break;
  }
}

// Six tables, one to a page, over the same positions as the composition tables.
void operating(const Report& r, bool new_page) {
  const i64 u = r.u, n9 = std::max<i64>(r.opt(Opt::ReportInterval), 0);
  const Units& un = r.un;
  if (new_page) r.heading(false);
  empty(u);
  put(u, Line().at(2, "O P E R A T I N G  /  S E V E R I T Y    P R O F I L E S"));
  {
    Line l;
    l.tab(2);
    for (int i = 0; i < 9; ++i) l.add("- ");
    // This single hyphen falls under the slash of the title, at column 21, which is why the line
    // is built by hand.
    l.add(" -  ");
    for (int i = 0; i < 8; ++i) l.add("- ");
    l.blanks(3);
    for (int i = 0; i < 8; ++i) l.add("- ");
    put(u, l);
  }
  empty(u);
  auto paren = [](std::string_view t) {
    Line l("(");
    l.add(t).add(")");
    return l;
  };
  const std::string_view len = un.length.trimmed();
  const std::string_view h4 = " ---------  ---------   ---------   ---------   --------- ";
  // Two heading lines and the hyphen line under the units; an empty hyphen line stands for the
  // common one, h4.
  struct Table {
    std::string_view h1, h2, hy;
  };
  // The table number ties three places together: the headings in kTables, the units in the first
  // switch and the values in the second. A column changed in one must be changed in all three.
  for (int t = 1; t <= 6; ++t) {
    if (t > 1) r.heading(false);
    static constexpr Table kTables[6] = {
        {"                                      Vapor       Solid   ",
         " Position    Pressure   Total DP     Res Time    Res Time ", ""},
        {"               Vapor       Solid   ", " Position      Temp        Temp    ", " ---------   ---------   --------- "},
        {"                          Vapor       Vapor       Vapor   ",
         " Position    Vapor DP   DP Accel     DP Head     DP Fric  ", ""},
        {"                          Solid       Solid       Solid   ",
         " Position    Solid DP   DP Accel     DP Head     DP Fric  ", ""},
        {"              Vapor       Solid       Slip        Slip    ",
         " Position    Velocity    Velocity    Velocity     Ratio   ", ""},
        {"                          Solid      Solid        Solid   ",
         " Position     Void       Loading     Holdup     Mass Flux ",
         " ---------  ---------   ---------  ----------   --------- "}};
    const Table& tb = kTables[t - 1];
    put(u, Line(" "));
    put(u, Line().at(2, tb.h1));
    put(u, Line().at(2, tb.h2));
    Line ul;
    ul.at(2, "   ").add(paren(len).view());
    switch (t) {
      case 1:
        ul.at(16, paren(un.pres.trimmed()).view()).at(28, paren(un.pres.trimmed()).view()).at(41, "(s)         (s)    ");
        break;
      case 2:
        ul.at(16, paren(un.temp.trimmed()).view()).at(28, paren(un.temp.trimmed()).view());
        break;
      case 3:
      case 4:
        for (int c : {16, 28, 40, 52}) ul.at(c, paren(un.pres.trimmed()).view());
        break;
      case 5:
        for (int c : {16, 28, 40}) ul.at(c, paren(un.vel.trimmed()).view());
        break;
      default:
        ul.at(14, "Fraction")
            .at(27, paren(un.dens.trimmed()).view())
            .at(40, paren(un.mass.trimmed()).view())
            .at(50, paren(un.flux.trimmed()).view());
    }
    put(u, ul);
    put(u, Line().at(2, tb.hy.empty() ? h4 : tb.hy));
    for (i64 m = 0; m <= n9; ++m) {
      const double z = n9 < 1 ? 0.0 : static_cast<double>(m) * (r.ze / static_cast<double>(n9));
      Line l;
      l.tab(3).G(position(r, z), 9, 3);
      switch (t) {
        case 1:
          // Variables 2 and 3 of the point list, the vapour's temperature and pressure, are read
          // by number, since their places do not move with the options.
          l.blanks(2).F(r.Pn(3, z), 8, 3);
          for (RP v : {RP::DPTotal, RP::EffVapResTime, RP::EffSolResTime}) l.blanks(4).F(r.P(v, z), 8, 3);
          break;
        case 2:
          l.blanks(4).F(r.Pn(2, z), 8, 3).blanks(4).F(r.P(RP::SolidTemp, z), 8, 3);
          break;
        case 3:
          l.blanks(2).F(r.P(RP::DPVap, z), 8, 4);
          for (RP v : {RP::DPVapAccl, RP::DPVapHead, RP::DPVapWallFric}) l.blanks(4).F(r.P(v, z), 8, 4);
          break;
        case 4:
          l.blanks(2).F(r.P(RP::DPSolid, z), 8, 4);
          for (RP v : {RP::DPSolidAccl, RP::DPSolidHead, RP::DPSolidFric}) l.blanks(4).F(r.P(v, z), 8, 4);
          break;
        case 5:
          l.blanks(2).F(r.P(RP::VapVel, z), 8, 3).blanks(4).F(r.P(RP::SolidVel, z), 8, 3);
          l.blanks(4).F(r.P(RP::SlipVelocity, z), 8, 4).blanks(4).F(r.P(RP::SlipRatio, z), 8, 4);
          break;
        default:
          l.blanks(2).F(r.P(RP::VoidFrac, z), 8, 4).blanks(4).F(r.P(RP::SolidsLoading, z), 8, 3);
          l.blanks(3).G(r.P(RP::SolidsHoldup, z), 10, 3).blanks(3).F(r.P(RP::SolidFlux, z), 8, 3);
      }
      put(u, l);
    }
    empty(u);
  }
}

void spline_summary(const Report& r) {
  const i64 u = r.u, n = r.sp.count;
  r.heading(true);
  empty(u);
  empty(u);
  const std::string bar = "+" + std::string(75, '=') + "+";
  put(u, Line().at(2, bar));
  put(u, Line(" + NEW SPLINE CONFIGURATION SUMMARY ..."));
  put(u, Line().at(2, bar));
  empty(u);
  put(u, Line("  Number of splines = ").list_int(n));
  empty(u);
  put(u, Line("   Spline locations/order ..."));
  empty(u);
  // There is one break more than there are splines, and orders are stored from index 1. The row of
  // break i shows the order of the spline that starts there, so the last break shows 0.
  for (i64 i = 0; i <= n; ++i)
    put(u, Line("     ").list_int(i).list_real(r.sp.breaks[i]).list_int(i < n ? r.sp.order[i + 1] : 0));
  empty(u);
  empty(u);
  i64 k = 0;
  for (i64 j = 1; j <= n; ++j) {
    // An order below 1 is raised to 1, which keeps the division in the position from failing.
    const i64 o = std::max<i64>(r.sp.order[j], 1);
    const double b0 = r.sp.breaks[j - 1], b1 = r.sp.breaks[j];
    // An order o gives o + 1 evenly spaced positions with both ends included, so an inner break is
    // printed twice. Two splines of order 3 and 4 make 4 + 5 = 9 positions, each with all nvp
    // variables.
    for (i64 t = 0; t <= o; ++t) {
      const double z = b0 + (b1 - b0) * static_cast<double>(t) / static_cast<double>(o);
      for (i64 v = 1; v <= r.nvp; ++v)
        put(u, Line().at(2, "X[").I(++k, 6).add("] = ").G(r.Pn(v, z), 15, 7));
    }
  }
  // The numbering runs on from the point values: with 9 positions, the first lumped variable is
  // number 9 * nvp + 1.
  for (i64 i = 1; i <= r.nlump; ++i) put(u, Line().at(2, "X[").I(++k, 6).add("] = ").G(r.xl[i - 1], 15, 7));
}

}  // namespace

// Gathers the call's arguments into one Report and prints the pages in order. The overview,
// summaries and balance come with each non-zero report form; form 3 adds the composition profiles.
// The error flag is handed on to the unit lookups, and the pages are printed whatever it comes
// back as.
extern "C" void EQX_RISRRPT(const char* model, const eqs_int* lurpt, const char* title, const char* mech_name,
                            FCC_KIN_SLOT_PARAMS, const ProfSel* profsel, const eqs_int* final_species,
                            const char* species_id, const char* species_name, const eqs_int* species_name_len,
                            const double* coke_aw, const eqs_int* ptpos, const double* xl, const eqs_int* lmpos,
                            const double* a16, const eqs_int* nvp, const eqs_int* nlump, const Splines* splines,
                            const double* factors, const eqs_int* mfunit, eqs_int* ierr, eqs_len model_len,
                            eqs_len title_len, eqs_len mech_len) {
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  // The values follow the member order of Report. Several neighbours share a type, so two of them
  // swapped would still compile and print wrong figures.
  Report r{*lurpt,
           k,
           fcc::FText(model, model_len),
           fcc::FText(title, title_len),
           fcc::FText(mech_name, mech_len),
           species_id,
           species_name,
           species_name_len,
           final_species,
           coke_aw,
           ptpos,
           xl,
           lmpos,
           a16[0],
           *nvp,
           *nlump,
           *splines,
           factors,
           unit_texts(*mfunit, ierr),
           ierr};
  const i64 form = r.opt(Opt::ReportForm);
  if (form != 0) {
    const Coke ci = coke(r, RL::MolesCokeYldIn, RL::MolInCoke, 0.0);
    // The outlet coke needs more than 1e-10 moles before its composition is worked out, so that a
    // trace left by the solution does not produce meaningless percentages; the inlet just needs to
    // be above zero.
    const Coke co = coke(r, RL::MolesCokeYldOut, RL::MolOutCoke, 1e-10);
    overview(r, ci, co);
    feed_summary(r);
    effluent_summary(r);
    balance(r, ci, co);
    if (form == 3) {
      compositions(r, *profsel);
      operating(r, false);
    } else {
      operating(r, true);
    }
  }
  // This stands outside the test on the report form, so it depends on its own option alone within
  // this routine.
  if (r.opt(Opt::ReportPlaces) == 1) spline_summary(r);
}
