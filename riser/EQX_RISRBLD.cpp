// The riser's descriptor builder: the names, labels, status flags and
// stream numbers of every variable (the point-1 list laid out over all
// collocation points, then the lumped list), the names of every equation
// (the three classes laid out over the points that carry equations, then
// the junction rows), the count checks, the declared pattern and its
// listings, and the model files: the definition first, the collocation data
// only once the definition is written, so a failed build leaves the earlier
// files of the model as they were.
//
// Every list is written through a bounded cursor: a position past the
// closed-form count is counted but not written, so a mismatch reaches its
// count box without a write outside the placed arrays.
#include <algorithm>
#include <string_view>
#include <vector>

#include "frame/builder.h"
#include "frame/streams.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "kinetics/eqx_kinetics.h"
#include "kinetics/kin_desc.h"
#include "riser/riser.h"

namespace {

using fcc::i64;
using fcc::Line;
namespace build = fcc::build;
using namespace fcc::risr;
using fcc::kin::Hdr;
using fcc::kin::Rx;
using fcc::kin::CLASS_TEXT_LEN;
using fcc::kin::SPECIES_TEXT_LEN;

// Widths in characters of the fixed fields. The text arrays are flat, so the 1-based field j
// starts at (j - 1) times its width and carries no terminator.
constexpr i64 kLab = build::kLabelLen, kVar = build::kVarNameLen, kEqn = build::kEqnNameLen, kU = build::kUnitLen;

// The label kinds of the lists.
enum U : int {
  // The enumerators index the rows of Units::t, and uKinds gives the number of rows, so it has to
  // stay last. uBlank is the kind without a unit: VarList::add gives it an empty label.
  uBlank, uMolarFlow, uTemp, uPres, uMolarEnth, uMolarVol, uDens, uMassFlow, uVisc, uLength, uArea, uMassEnth,
  uEnergyFlow, uVelocity, uTime, uHeatCap, uMass, uCond, uHtc, uVolume, uVolFlow, uMassFlux, uDutyVolume,
  uPerLength, uHeatFlux, uMf, uWf, uPct, uPpm, uRate, uKinds
};

struct Units {
  char t[uKinds][kU];
};

// Fills the texts in three steps that must keep their order: the unit classes and the mass-flow
// code first, then the composites that are put together from those texts, then the fixed labels.
// All rows are blanked beforehand, so a kind that no step fills reads as empty after trimming.
Units unit_texts(i64 mfunit, i64& nerr) {
  Units u;
  for (auto& t : u.t) fcc::fblank(t, kU);
  struct Cls {
    U k;
    std::string_view example, prefix;
  };
  static constexpr Cls kClasses[] = {
      {uMolarFlow, fcc::kVaporFields[fcc::kVapMoles].example, ""},
      {uTemp, fcc::kVaporFields[fcc::kVapTemp].example, fcc::kVaporFields[fcc::kVapTemp].prefix},
      {uPres, fcc::kVaporFields[fcc::kVapPres].example, ""},
      {uMolarEnth, fcc::kVaporFields[fcc::kVapEnth].example, ""},
      {uMolarVol, fcc::kVaporFields[fcc::kVapMvol].example, ""},
      {uDens, "kg/m3", ""},
      {uVisc, "CP", ""},
      {uLength, "M", ""},
      {uArea, "M2", ""},
      {uMassEnth, "BTU/LB", ""},
      {uEnergyFlow, "MM BTU/H", ""},
      {uVelocity, "M/S", ""},
      {uTime, "S", ""},
      {uHeatCap, "kcal/kg k", ""},
      {uMass, "kg", ""},
      {uCond, "kcal/h m k", ""},
      {uHtc, "kcal/h m2 C", ""},
      {uVolume, "m3", ""},
      {uVolFlow, "M3/S", ""}};
  for (const Cls& c : kClasses) build::unit_of_class(c.example, c.prefix, u.t[c.k], nerr);
  // The mass flow comes from the unit code of the instance data and not from an example text as
  // the other classes do.
  build::unit_of_code(mfunit, u.t[uMassFlow], nerr);
  // Composite texts, short enough for the 11 columns a point label leaves
  // them before its point tag: a mass flux per second and area ("KG/S M2"),
  // a duty per volume without the duty's blanks ("MMKCAL/H M3"), a surface
  // per volume ("1/M").
  const auto text = [&](U k) { return fcc::rtrim(std::string_view(u.t[k], kU)); };
  {
    Line l;
    l.add(text(uMass)).add("/").add(text(uTime)).add(" ").add(text(uArea));
    fcc::fassign(u.t[uMassFlux], kU, l.view());
  }
  {
    Line l;
    // Blanks inside the duty are dropped to save columns: "MM BTU/H" with "m3" becomes "MMBTU/H
    // m3".
    for (const char ch : text(uEnergyFlow))
      if (ch != ' ') l.add(std::string_view(&ch, 1));
    l.add(" ").add(text(uVolume));
    fcc::fassign(u.t[uDutyVolume], kU, l.view());
  }
  {
    Line l;
    l.add("1/").add(text(uLength));
    fcc::fassign(u.t[uPerLength], kU, l.view());
  }
  // Heat flux: the coefficient's text through the character after its last "/".
  {
    const std::string_view h(u.t[uHtc], kU);
    const std::size_t slash = fcc::rtrim(h).rfind('/');
    // The cut keeps the slash and one character after it: in "kcal/h m2 C" the slash is at index
    // 4, so 6 characters remain, "kcal/h". The min covers a slash at the very end of the field,
    // and a text without a slash is taken whole.
    fcc::fassign(u.t[uHeatFlux], kU, slash == std::string_view::npos ? h : h.substr(0, std::min(slash + 2, h.size())));
  }
  static constexpr std::pair<U, std::string_view> kFixed[] = {
      {uMf, fcc::kVaporFractionLabel}, {uWf, "wf"}, {uPct, "pct"}, {uPpm, "ppm_wt"}, {uRate, "KMol/H L"}};
  for (const auto& [k, text] : kFixed) fcc::fassign(u.t[k], kU, text);
  return u;
}

// The decimal digits of a number, without leading blanks (1 to 4 digits).
Line& digits(Line& l, i64 n) { return l.I(n, n <= 9 ? 1 : n <= 99 ? 2 : n <= 999 ? 3 : 4); }

// What one build reads: the copy's data, its slot and the counts.
struct Ctx {
  // The first five members are references to data owned by the caller of the list builders, so a
  // Ctx must not outlive the build that made it.
  const InstanceData& d;
  MechSlot& s;
  const MechLists& x;
  const Counts& c;
  const Units& u;
  // Set in EQX_RISRBLD: the first four from the species header words NCounted, NHost, NLumps and
  // NProductGroups, and p as the number of collocation points over all splines.
  i64 nv, ns, nl, g, p;
  std::string_view spc(i64 i) const {
    // A species number outside 1 to MAX_SPECIES gives an empty text, so a bad entry in a species
    // list leaves a bare prefix as the name instead of reading outside the slot.
    if (i < 1 || i > MAX_SPECIES) return {};
    const i64 n = std::clamp<i64>(s.SpeciesNameLen[i - 1], 0, SPECIES_TEXT_LEN);
    return {s.SpeciesName[i - 1], static_cast<std::size_t>(n)};
  }
  i64 opt(Opt w) const { return d.iopt[static_cast<int>(w) - 1]; }
  i64 rxn(i64 r, Rx w) const { return s.ReactionRecord[r - 1][static_cast<int>(w) - 1]; }
  // The start table and the species numbers are both 1-based: a start of 7 reads
  // RxnReacSpecies[6]. Neither r nor the start is checked here; the loops that call this keep r
  // within 1 to MAX_INT_RXN.
  i64 first_reactant(i64 r) const { return s.RxnReacSpecies[s.RxnReacStart[r - 1] - 1]; }
};

// The class letters and first reactant of a reaction: "AB_" + species.
Line& letters_species(Line& l, const Ctx& c, i64 r) {
  fcc::kin::class_letters(l, c.rxn(r, Rx::ClassNo));
  return l.add("_").add(c.spc(c.first_reactant(r)));
}

// A variable list from position FIRST + 1 to at most CAP.
struct VarList {
  const build::Arrays& a;
  const Units& u;
  i64 pos, cap;
  void add(std::string_view name, U unit, char flag = 'B', int stream = 0) {
    // The position advances before the bound is tested, so after a list that is too long it still
    // holds the true count, which EQX_RISRBLD compares with the expected one.
    ++pos;
    if (pos > cap) return;
    fcc::fassign(a.names + (pos - 1) * kVar, kVar, name);
    fcc::fassign(a.labels + (pos - 1) * kLab, kLab, unit == uBlank ? std::string_view{} : fcc::rtrim(std::string_view(u.t[unit], kU)));
    a.flags[1][pos - 1] = flag;
    // The stream number is stored as one byte, so it has to stay within 0 to 255. Code that reads
    // it back should go through unsigned char, since plain char may be signed.
    a.flags[5][pos - 1] = static_cast<char>(static_cast<unsigned char>(stream));
  }
  void add(const Line& name, U unit, char flag = 'B', int stream = 0) { add(name.view(), unit, flag, stream); }
};

// A kinetic section of the lists through EQX_FCCXDESC, when its closed-form
// count fits the room left; the position advanced by that count either way.
void kinetic_section(const Ctx& c, i64 kind, i64 section, i64& pos, i64 cap, char* names, char* labels, char* flags,
                     char* streams, i64& nerr) {
  // Kind 1 (variables) asks for count 3 and kind 2 (equations) for count 4, the same selectors
  // that EQX_RISNVNMZ answers with its variables and equations.
  const i64 selector = kind == 1 ? 3 : 4;
  i64 n = 0;
  EQX_FCCNMCNT(&selector, &section, &n, FCC_KIN_SLOT_ARGS(c.d.iopt, c.s));
  // The builder called below is given no upper limit, so the room is tested before the call. When
  // it does not fit nothing is written, but the position still moves by the full count and the
  // caller sees the difference.
  if (pos + n > cap) {
    pos += n;
    return;
  }
  // One static word is passed for the arguments that a name build has nothing to give to. It is
  // shared by all of them and by later calls, so nothing may rely on its content.
  static i64 unused = 0;
  MechSlot& s = c.s;
  i64 err = 0;
  const i64 width = kind == 1 ? kVar : kEqn;
  EQX_FCCXDESC(&kind, &section, &pos, names, labels, flags, streams, &unused, &unused,
                 c.d.iopt, s.KinOptions, s.KinSpeciesHeader, &unused, &unused, &unused, &unused, &unused,
                 &s.SpeciesId[0][0], s.SpeciesIdLen, &s.SpeciesName[0][0], &unused, &unused, &s.SpeciesAtoms[0][0],
                 &unused, s.KinCounts, &s.ReactionClassRecord[0][0], &s.SelClassInt[0][0], &s.ActivityClassRecord[0][0],
                 &unused, &unused, &s.RxnClassName[0][0], &s.SelClassName[0][0], &s.ActGroupName[0][0], &unused,
                 &unused, &s.NIntRxn, &unused, &unused, &unused, &s.ReactionRecord[0][0], s.RxnReacStart,
                 s.RxnProdStart, s.RxnReacSpecies, s.RxnProdSpecies, &unused, &unused, &unused, &unused, &unused,
                 &unused, &unused, &unused, &unused, &unused, &s.NExtRxn, &unused, &unused, &unused, &unused, &unused,
                 &unused, s.ExtRxnIndex, s.ExtRxnNGroup, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
                 &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
                 &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &err, width,
                 kLab, 1, 1, SPECIES_TEXT_LEN, SPECIES_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN);
  // The section reports into its own counter, which is then added, so errors counted earlier in
  // the build are kept.
  nerr += err;
}

// The non-volatile feed block through EQX_RISNVBLD, on the same terms.
void nonvolatile_section(const Ctx& c, i64 mode, i64 cls, i64& pos, i64 cap, char* names, char* labels, char* flags,
                         char* streams, i64& nerr) {
  const i64 kind = mode == 1 ? 3 : 4;
  i64 n = 0;
  EQX_RISNVNMZ(&kind, &cls, &n, c.d.iopt, c.s.KinOptions, c.s.KinSpeciesHeader);
  // With pos = 100, n = 76 and cap = 150 the block is skipped and pos becomes 176; the later
  // comparison with the expected count then reports it.
  if (pos + n > cap) {
    pos += n;
    return;
  }
  i64 err = 0;
  // pos is handed over as the running index, so EQX_RISNVBLD itself moves it on by the number of
  // names it writes.
  EQX_RISNVBLD(&mode, &cls, &pos, names, labels, &c.d.mfunit, flags, streams, c.d.iopt, c.s.KinSpeciesHeader,
               &c.s.SpeciesName[0][0], c.s.SpeciesNameLen, &err, mode == 1 ? kVar : kEqn, kLab, 1,
               fcc::kin::SPECIES_TEXT_LEN);
  nerr += err;
}

// --- the point-1 list ---------------------------------------------------------------

// Which templates an entry marks 'N': none, the first point only, or every
// point (first, interior and last templates).
enum class Mark { None, First, Every };

// Builds the list of one point and, beside it, the flag templates for the others. A mark goes to
// point 1, and with Mark::Every also to the same entry of point 2 and of the last point.
// lay_out_points later spreads those two templates over the remaining points.
struct PointList {
  VarList v;
  i64 nvp, last;  // template offsets NVP and NVP·(P - 1)
  // The 1-based places of the two geometry entries, recorded by point_list because lay_out_points
  // treats their flags differently at a junction.
  i64 od = 0, wall = 0;  // Riser_OD and Riser_Wallthck
  void add(std::string_view name, U unit, Mark m = Mark::None) {
    v.add(name, unit);
    if (m == Mark::None || v.pos > v.cap) return;
    v.a.flags[1][v.pos - 1] = 'N';
    // With nvp = 200 and P = 5, an entry at position 7 is marked at positions 7, 207 and 807.
    if (m == Mark::Every) {
      v.a.flags[1][nvp + v.pos - 1] = 'N';
      v.a.flags[1][last + v.pos - 1] = 'N';
    }
  }
  void add(const Line& name, U unit, Mark m = Mark::None) { add(name.view(), unit, m); }
  void add_all(std::initializer_list<std::string_view> names, U unit, Mark m = Mark::None) {
    for (std::string_view n : names) add(n, unit, m);
  }
};

// Writes the entries of a single point, in the order every point will repeat. The number written
// must equal nvp whatever options are set, so an entry added here also needs its place in the
// counts, or EQX_RISRBLD stops with a count box.
void point_list(PointList& l, const Ctx& c, char* names, char* labels, char* flags, char* streams, i64& nerr) {
  const bool vertical = c.opt(Opt::Orientation) == kVertical, heat = c.opt(Opt::HeatVars) == 1;
  const bool salt = c.opt(Opt::Saltation) == 1, chok = c.opt(Opt::Choking) == 1;
  // With Geometry at 21 the diameter and wall thickness stay unmarked; with another value both are
  // marked 'N' at every point.
  const Mark geometry = c.opt(Opt::Geometry) != 21 ? Mark::Every : Mark::None;
  l.add("Vap_Moles", uMolarFlow);
  l.add("Vap_Temp", uTemp);
  l.add("Riser_Pres", uPres);
  l.add("Vap_Enth", uMolarEnth);
  l.add("Vap_Mvol", uMolarVol);
  for (i64 i = 1; i <= c.nv; ++i) l.add(Line("M_").add(c.spc(i)), uMolarFlow);
  l.add("Vap_AMW", uBlank);
  for (i64 i = 1; i <= c.nv; ++i) l.add(Line("WF_").add(c.spc(i)), uWf);
  // Species up to nv have a molar flow and a weight fraction, those from nv + 1 to ns just a
  // fraction under another prefix. With nv = 20 and ns = 23 this makes 20 M_, 20 WF_ and 3 XWF_
  // entries.
  for (i64 i = c.nv + 1; i <= c.ns; ++i) l.add(Line("XWF_").add(c.spc(i)), uWf);
  l.add("Vap_Mass", uMassFlow);
  l.add("Vap_Volume", uVolFlow);
  l.add_all({"M_Free_Hydrogen", "Moles_Coke_Yld", "M_Coke_C_Yld", "M_Coke_H_Yld", "M_Coke_O_Yld", "M_Coke_N_Yld",
             "M_Coke_S_Yld"},
            uMolarFlow);
  l.add_all({"Mass_Coke_Yld", "Mass_K_Coke_Yld", "Mass_M_Coke_Yld"}, uMassFlow);
  // The coke on the catalyst by element: molar flows, as the yields.
  l.add_all({"M_Coke_C_Cat", "M_Coke_H_Cat", "M_Coke_O_Cat", "M_Coke_N_Cat", "M_Coke_S_Cat"}, uMolarFlow);
  l.add_all({"Mass_Coke_On_Cat", "Mass_Catalyst"}, uMassFlow);
  l.add("Coke_On_Cat_Wfrac", uWf);
  l.add("Coke_On_Cat_Ratio", uBlank);
  l.add("Mass_Solid", uMassFlow);
  l.add("Solid_Temp", uTemp);
  l.add("Solid_Cp", uHeatCap);
  l.add("Solid_Enth", uMassEnth);
  l.add("Particle_Dens", uDens);
  l.add("Particle_Diam", uLength);
  l.add("Kinetic_Bulk_Dens", uDens);
  l.add("Activity_Factor", uPct, Mark::Every);
  // The rate variables: type-1 reactions numbered among themselves, whether
  // or not they hold a rate variable.
  const i64 nr = std::clamp<i64>(c.s.NIntRxn, 0, fcc::kin::MAX_INT_RXN);
  {
    i64 n = 0;
    for (i64 k = 1; k <= nr; ++k) {
      const i64 type = c.rxn(k, Rx::RateCat);
      // Counted before the test for a rate variable, so the numbers can have gaps: if the second
      // of three type-1 reactions has none, the names are Ind_RxRate(1) and Ind_RxRate(3).
      if (type == 1) ++n;
      if (c.rxn(k, Rx::RateNo) <= 0) continue;
      Line name;
      if (type == 1) {
        digits(name.add("Ind_RxRate("), n).add(")");
      } else if (type == 2) {
        letters_species(name.add("AR_"), c, k);
      } else if (type != 5) {
        letters_species(name.add("IAR_"), c, k);
      }
      // A rate of type 5 takes its place unnamed.
      if (type == 5) {
        // The position is moved directly, without add(), so the entry keeps what preset_variables
        // put there and the entries after it stay in their places.
        ++l.v.pos;
        continue;
      }
      l.add(name, uRate);
    }
  }
  for (i64 k = 1; k <= nr; ++k)
    if (c.rxn(k, Rx::ExtNo) > 0) {
      // The number in this name is the reaction's own index k, not the count among type-1
      // reactions used for the rates above.
      Line name("Rate_Coef(");
      l.add(digits(name, k).add(")"), uBlank);
    }
  kinetic_section(c, 1, 11, l.v.pos, l.v.cap, names, labels, flags, streams, nerr);
  l.add("Length", uLength);
  l.add("Z", uBlank);
  // Taken before the add, which raises the position by one, so this is the place the next entry
  // will have.
  l.od = l.v.pos + 1;
  l.add("Riser_OD", uLength, geometry);
  l.add("Riser_ID", uLength);
  l.wall = l.v.pos + 1;
  l.add("Riser_Wallthck", uLength, geometry);
  l.add_all({"Riser_Insl_OD", "Riser_Inslthck"}, uLength);
  l.add("X_Sect_Area", uArea);
  l.add_all({"Total_Enth", "Tot_Vap_Enth", "Tot_Solid_Enth"}, uEnergyFlow);
  l.add_all({"DP_Total", "DP_Vap", "DP_Solid"}, uPres);
  // Marked at point 1 alone: later_points names equations for these six from the second point on,
  // while initial_only has just the totals DP_Vap_Init and DP_Solid_Init for the first.
  l.add_all({"DP_Vap_Accl", "DP_Vap_Head", "DP_Vap_Wall_Fric", "DP_Solid_Accl", "DP_Solid_Head", "DP_Solid_Fric"}, uPres,
            Mark::First);
  l.add("DP_Bend", uPres);
  // The loading is the solids' mass per volume of riser (flux over
  // velocity); the hold-up a mass, as its inlet and outlet values.
  l.add("Solids_Loading", uDens);
  l.add("Solids_Holdup", uMass);
  l.add_all({"Vap_Fric_Fact", "Sol_Fric_Fact", "Vap_Frfact_Term1", "Sol_Frfact_Term1", "Part_Drag_Coef"}, uBlank);
  // The optional sections are chosen by the same tests as in every_point and add as many variables
  // as that list adds equations: 4 for a vertical riser, 7 for heat, 6 for saltation and 4 for
  // choking. A change to one side must be matched on the other.
  if (vertical) {
    l.add_all({"Archemedes_No", "Ndim_Part_Diam"}, uBlank);
    l.add("Part_Term_Vel", uVelocity);
    l.add("Ndim_Term_Vel", uBlank);
  }
  l.add("Slip_Ratio", uBlank);
  l.add("Slip_Velocity", uVelocity);
  l.add_all({"Slip_Fact_Param", "Pipe_Reynolds_No", "Part_Reynolds_No"}, uBlank);
  if (heat) {
    l.add_all({"Part_Nusselt_No", "Part_Prantdl_No"}, uBlank);
    l.add("H_Coef_Intphase", uHtc);
    l.add("Q_Intphase", uDutyVolume);
    l.add("A_Intphase", uPerLength);
    l.add("A_Partsurf", uArea);
    l.add("Q_Total_Latent", uEnergyFlow);
  }
  l.add_all({"Void_Frac", "Solid_Frac"}, uBlank);
  l.add_all({"Bulk_Density", "Delta_Density", "Vap_Density"}, uDens);
  l.add("Vap_Visc", uVisc);
  l.add("Vap_Heat_Cap", uHeatCap);
  l.add("Vap_Th_Cond", uCond);
  l.add("Vap_Vel", uVelocity);
  l.add("Vap_Vel_Sqrd", uBlank);
  l.add("Vap_Spfcl_Vel", uVelocity);
  l.add("Vap_Spfcl_Vsqrd", uBlank);
  l.add("Eff_Vap_Res_Time", uTime);
  l.add("Solid_Vel", uVelocity);
  l.add("Solid_Vsqrd", uBlank);
  l.add("Eff_Sol_Res_Time", uTime);
  l.add("Solid_Flux", uMassFlux);
  if (salt) {
    l.add("Saltation_Vel", uVelocity);
    l.add_all({"Salt_Vel_Term1", "Salt_Vel_Term2", "Salt_Froude_No", "Salt_Load"}, uBlank);
    l.add("Pct_Abv_Saltvel", uPct);
  }
  if (chok) {
    l.add("Choking_Vel", uVelocity);
    l.add_all({"Chok_Vel_Term1", "Choking_Void"}, uBlank);
    l.add("Pct_Abv_Chokvel", uPct);
  }
  // Marked at every point like Activity_Factor and Temp_Riser_Extern: none of the three has an
  // equation among the names that this builder's own lists write.
  l.add("Bend_Factor", uBlank, Mark::Every);
  l.add("Riser_Extern_Flux", uHeatFlux);
  l.add("Riser_Qtrans_Tot", uEnergyFlow);
  l.add_all({"Temp_Inside_Wall", "Temp_Inside_Insl"}, uTemp);
  l.add("Temp_Riser_Extern", uTemp, Mark::Every);
  l.add("Inside_Wall_HCoef", uHtc);
  l.add("Riser_Volume", uVolume);
}

// --- the lumped list ----------------------------------------------------------------

// The cut-make names of G product groups: the five named cuts when G is 5,
// else numbered; the initial makes first, then the final ones.
template <class Fn>
void make_names(i64 g, Fn fn) {
  // Calls fn for 2 * G names. The variables and the equations both come through here, which keeps
  // their order the same. For G = 3 the names run Make_Init_1 to Make_Init_3, then Make_Final_1 to
  // Make_Final_3, the leading underscore of the suffix being dropped.
  static constexpr std::string_view kCuts[5] = {"C4_Minus", "Gasoline", "C15_C24", "C25_C34", "C35_Plus"};
  for (std::string_view when : {"_Make_Init", "_Make_Final"})
    for (i64 k = 1; k <= g; ++k) {
      Line l;
      if (g == 5)
        l.add(kCuts[k - 1]).add(when);
      else
        digits(l.add(when.substr(1)).add("_"), k);
      fn(l);
    }
}

// A vapour stream of the riser: the five fields of PREFIX..SUFFIX, then the
// fractions FRACTION + species of SPECIES(1 .. N).
template <class Species>
void vapour_block(VarList& l, std::string_view prefix, std::string_view suffix, std::string_view fraction, i64 n,
                  Species species, char flag, int stream) {
  // The units are matched by index with the words of kVaporFields, so the two tables must keep the
  // same order of fields.
  static constexpr U kField[5] = {uMolarFlow, uTemp, uPres, uMolarEnth, uMolarVol};
  for (int f = 0; f < 5; ++f)
    l.add(Line(prefix).add(fcc::kVaporFields[f].word).add(suffix), kField[f], flag, stream);
  // The species come through a function so that the final stream can list them in the order of
  // final_species while the feed and outlet use the plain order.
  for (i64 i = 1; i <= n; ++i) l.add(Line(fraction).add(species(i)), uMf, flag, stream);
}

// A catalyst stream's seventeen fields, from the word at its place in the
// name (Solid_In_ / Cat_In_ / Coke_In_ ...).
void catalyst_block(VarList& l, std::string_view io, char flag, int stream) {
  struct F {
    std::string_view head, tail;
    U unit;
  };
  // The array size is fixed by kCatalystFields. A missing row would still compile and leave an
  // entry with an empty head and tail, so the table and that constant have to be changed together.
  static constexpr F kFields[fcc::kCatalystFields] = {
      {"Solid_", "_Mass", uMassFlow}, {"Solid_", "_Temp", uTemp},     {"Solid_", "_Pres", uPres},
      {"Solid_", "_Enth", uMassEnth}, {"Solid_", "_Dens", uDens},     {"Solid_", "_Diam", uLength},
      {"Cat_", "_Dens", uDens},       {"Coke_", "_Dens", uDens},      {"Cat_", "_Cp", uHeatCap},
      {"Coke_", "_Cp", uHeatCap},     {"Coke_on_Cat_", "", uWf},      {"Solid_", "_Coke_C", uWf},
      {"Solid_", "_Coke_H", uWf},     {"Solid_", "_Coke_O", uWf},     {"Solid_", "_Coke_N", uWf},
      {"Solid_", "_Coke_S", uWf},     {"Solid_", "_NiEq", uPpm}};
  // The stream word goes between the two parts: "Solid_", "In" and "_Mass" make Solid_In_Mass, and
  // with an empty tail "Coke_on_Cat_" becomes Coke_on_Cat_In.
  for (const F& f : kFields) l.add(Line(f.head).add(io).add(f.tail), f.unit, flag, stream);
}

// Writes the variables that exist once for the whole riser, after those of all points. Flag and
// stream number are given entry by entry and default to 'B' and 0. The list has to end exactly at
// nvar, so its optional parts must agree with the counts just as in point_list.
void lumped_list(VarList& l, const Ctx& c, i64& nerr) {
  const bool heat = c.opt(Opt::HeatVars) == 1;
  auto spc = [&](i64 i) { return c.spc(i); };
  vapour_block(l, "Fd_", "", "Fd_Mf_", c.nv, spc, 'N', 1);
  l.add("Tot_Fd_Mass", uMassFlow);
  for (i64 i = 1; i <= c.nl; ++i) l.add(Line("Wpct_Fd_").add(c.spc(i)), uPct, 'N', 22);
  for (i64 i = 1; i <= c.nl; ++i) l.add(Line("MW_Fd_").add(c.spc(i)), uBlank, 'N', 32);
  l.add("Vap_Delta_P_In", uPres);
  l.add("Vap_Mass_Init", uMassFlow);
  l.add("Vap_Moles_Init", uMolarFlow);
  for (i64 i = 1; i <= c.nv; ++i) l.add(Line("Vap_Mol_Init_").add(c.spc(i)), uMolarFlow);
  vapour_block(l, "Vap_", "_Out", "Mf_Out_", c.nv, spc, 'B', 3);
  l.add("Mass_Vap_Out", uMassFlow);
  for (i64 i = 1; i <= c.ns; ++i) l.add(Line("Wf_Out_").add(c.spc(i)), uWf, 'B', 4);
  // The final stream leaves out one of the ns species and follows final_species; initial_only uses
  // the same count and order for its equations.
  vapour_block(
      l, "Vap_", "_Fin", "Mf_Fin_", c.ns - 1, [&](i64 i) { return c.spc(c.x.final_species[i - 1]); }, 'B', 5);
  // Marked 'N' with NonVolatile at 0: the short form of EQX_RISNVRES has no row that determines
  // this variable.
  l.add("Mass_NonVol_Coke", uMassFlow, c.opt(Opt::NonVolatile) == 0 ? 'N' : 'B');
  l.add("Nvol_Coke_Moles", uMolarFlow);
  for (std::string_view e : {"C", "H", "O", "N", "S"}) l.add(Line("Nvol_").add(e).add("_Coke"), uMolarFlow);
  // The block adds its own variables here, or none when its calculation is off, and moves l.pos on
  // itself. Mode 1 does not look at the class argument.
  nonvolatile_section(c, 1, 12, l.pos, l.cap, l.a.names, l.a.labels, l.a.flags[1], l.a.flags[5], nerr);
  l.add("Feed_Sulfur_Wpct", uPct, 'N', 6);
  l.add("Feed_Nitrogen_Wpct", uPct, 'N', 6);
  l.add("Feed_Metals_PPM", uBlank, 'N', 6);
  l.add("Feed_Vaporization_Duty", uEnergyFlow, 'N', 7);
  l.add("Glbl_DH_Cracking", uMassEnth, 'N', 21);
  l.add("Cat_to_Oil_Ratio", uBlank, 'B', 8);
  catalyst_block(l, "In", 'N', 9);
  l.add("Cat_In_Delta_P", uPres, 'N', 0);
  l.add("Initial_Cat_Temp", uTemp);
  l.add("Initial_Cat_Enth", uMassEnth);
  l.add("Initial_Cat_Dens", uDens);
  for (std::string_view e : {"C", "H", "O", "N", "S"}) l.add(Line("Initial_wf_").add(e).add("_Coke"), uWf);
  l.add("Coke_on_Cat_Init", uWf);
  l.add("AMW_Coke", uBlank);
  catalyst_block(l, "Out", 'B', 10);
  l.add("Moles_Coke_Yld_In", uMolarFlow);
  for (std::string_view e : {"C", "H", "O", "N", "S"}) l.add(Line("Mol_In_Coke_").add(e).add("_Yld"), uMolarFlow);
  l.add("Moles_Coke_Yld_Out", uMolarFlow, 'B', 11);
  for (std::string_view e : {"C", "H", "O", "N", "S"})
    l.add(Line("Mol_Out_Coke_").add(e).add("_Yld"), uMolarFlow, 'B', 11);
  for (std::string_view n : {"Mass_Coke_on_Cat_In", "Mass_Coke_Init", "Mass_Coke_Final", "Mass_Coke_Yld_In",
                             "Mass_Coke_Yld_Out"})
    l.add(n, uMassFlow);
  // The entry for the inlet is marked 'N' and the one for the outlet is not, since initial_only
  // has an equation for Mass_K_Coke_Yld_Out and none for the inlet; the M pair follows the same
  // pattern.
  l.add("Mass_K_Coke_Yld_In", uMassFlow, 'N', 12);
  l.add("Mass_K_Coke_Yld_Out", uMassFlow);
  l.add("Mass_M_Coke_Yld_In", uMassFlow, 'N', 12);
  l.add("Mass_M_Coke_Yld_Out", uMassFlow);
  l.add("Coke_Heat_Ads", uMassEnth, 'N', 21);
  l.add("M_Free_H_Init", uMolarFlow, 'N');
  l.add("M_Free_H_Final", uMolarFlow);
  make_names(c.g, [&](const Line& n) { l.add(n, uMassFlow); });
  l.add("Riser_Length", uLength, 'N');
  l.add("Length_Init", uLength, 'N');
  l.add("Length_Final", uLength);
  for (std::string_view n : {"Riser_OD_Overall", "Riser_Wallthck_Overall", "Wall_Roughness", "Insl_Thck_Overall"})
    l.add(n, uLength, 'N');
  l.add("Wall_Th_Cond", uCond, 'N');
  l.add("Insl_Th_Cond", uCond, 'N');
  l.add("Wall_HCoef_Param", uHtc, 'N');
  l.add("QTrans_Tot_Init", uEnergyFlow, 'N');
  l.add("QTrans_Tot_Final", uEnergyFlow);
  l.add("Riser_Vol_Init", uVolume, 'N');
  l.add("Riser_Vol_Final", uVolume);
  l.add("Angle_Incl_Radians", uBlank, 'N');
  // This initial value is not marked, unlike those of the separate Vap, Solid and Bend terms
  // below: initial_only has an equation named Total_DP_Init but none for the three parts.
  l.add("Total_DP_Init", uPres);
  l.add("Total_DP_Final", uPres);
  for (std::string_view n : {"Vap_DP_", "Solid_DP_", "Bend_DP_"}) {
    l.add(Line(n).add("Init"), uPres, 'N');
    l.add(Line(n).add("Final"), uPres);
  }
  l.add("Solid_Holdup_Init", uMass, 'N');
  l.add("Solid_Holdup_Final", uMass);
  for (std::string_view n : {"Vap_Res_Time_", "Sol_Res_Time_"}) {
    l.add(Line(n).add("Init"), uTime, 'N');
    l.add(Line(n).add("Final"), uTime);
  }
  for (std::string_view n : {"Vap_Fric_Dp_Param", "Sol_Fric_Dp_Param", "Slip_Param_Entry", "Slip_Param_Base",
                             "Slip_Entrzone_Pct"})
    l.add(n, uBlank, 'N');
  // These four parameters exist only with the heat variables on. They are all marked 'N' and have
  // no counterpart in the equation lists of this builder.
  if (heat)
    for (std::string_view n : {"H_Coef_Param", "Qvap_Duty_Eff_Param", "Qvap_Rate_Param", "Qvap_EntrZone_Pct"})
      l.add(n, uBlank, 'N');
  kinetic_section(c, 1, 12, l.pos, l.cap, l.a.names, l.a.labels, l.a.flags[1], l.a.flags[5], nerr);
}

}  // namespace

namespace {

// --- the equation lists -----------------------------------------------------------

struct EqnList {
  char* enames;
  i64 pos, cap;
  void add(std::string_view name) {
    // Works like VarList::add: the position counts past the cap while writing stops there, so the
    // final position still tells how many names the list wanted.
    ++pos;
    if (pos <= cap) fcc::fassign(enames + (pos - 1) * kEqn, kEqn, name);
  }
  void add(const Line& name) { add(name.view()); }
  void add_all(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) add(n);
  }
};

// A list-directed debug line: the text and a position.
void debug_line(const Ctx& c, i64 unit, std::string_view text, i64 pos) {
  if (c.d.debug == 110) trace_line(unit, text, {pos});
}

// Names the equations that exist once, from the first row on. A name is tied to its row by
// position alone, so an insertion in the middle shifts all names after it and has to go together
// with the row itself.
void initial_only(EqnList& e, const Ctx& c, i64 umsg, i64& nerr) {
  e.add_all({"Feed_Mass_In", "Vap_Delta_P_In"});
  // Equations have no labels, flags or streams, hence the null pointers. The section still adds
  // its initial-vapour names when the non-volatile calculation is off.
  nonvolatile_section(c, 2, 21, e.pos, e.cap, e.enames, nullptr, nullptr, nullptr, nerr);
  auto stream = [&](std::string_view suffix, std::string_view fraction, i64 n, auto species) {
    for (int f = 0; f < 5; ++f) e.add(Line("Vap_").add(fcc::kVaporFields[f].word).add(suffix));
    for (i64 i = 1; i <= n; ++i) e.add(Line(fraction).add(species(i)));
  };
  stream("_Out", "Mf_Out_", c.nv, [&](i64 i) { return c.spc(i); });
  e.add("Mass_Vap_Out");
  for (i64 i = 1; i <= c.ns; ++i) e.add(Line("Wf_Out_").add(c.spc(i)));
  stream("_Fin", "Mf_Fin_", c.ns - 1, [&](i64 i) { return c.spc(c.x.final_species[i - 1]); });
  static constexpr std::string_view kElements[5] = {"C", "H", "O", "N", "S"};
  e.add("Nvol_Coke_Moles");
  for (std::string_view x : kElements) e.add(Line("Nvol_").add(x).add("_Coke"));
  e.add_all({"Cat_to_Oil_Ratio", "Initial_Cat_Temp", "Initial_Cat_Enth", "Initial_Cat_Dens"});
  for (std::string_view x : kElements) e.add(Line("Initial_wf_").add(x).add("_Coke"));
  e.add("Coke_on_Cat_Init");
  e.add_all({"Solid_Out_Mass", "Solid_Out_Temp", "Solid_Out_Pres", "Solid_Out_Enth", "Solid_Out_Dens", "Cat_Out_Diam",
             "Cat_Out_Dens", "Coke_Out_Dens", "Cat_Out_Cp", "Coke_Out_Cp", "Coke_on_Cat_Out"});
  for (std::string_view x : kElements) e.add(Line("Solid_Out_wf_").add(x).add("_Coke"));
  e.add("Solid_Out_NiEq");
  e.add("Moles_Coke_Yld_Out");
  for (std::string_view x : kElements) e.add(Line("Mol_Out_Coke_").add(x).add("_Yld"));
  e.add_all({"Mass_Coke_on_Cat_In", "Mass_Coke_Init", "Mass_Coke_Final", "Mass_Coke_Yld_In", "Mass_Coke_Yld_Out",
             "Mass_K_Coke_Yld_Out", "Mass_M_Coke_Yld_Out", "M_Free_H_Final"});
  make_names(c.g, [&](const Line& n) { e.add(n); });
  e.add_all({"Length_Final", "Total_DP_Init", "Total_DP_Final", "Vap_DP_Final", "Solid_DP_Final", "Bend_DP_Final",
             "Solid_Holdup_Final", "Vap_Res_Time_Final", "Sol_Res_Time_Final", "Riser_Qtrans_Tot_Final",
             "Riser_Volume_Final"});
  e.add_all({"Vap_Moles_Init", "Vap_Temp_Init", "Riser_Pres_Init", "Vap_Enth_Init", "Vap_Mvol_Init"});
  for (i64 i = 1; i <= c.nv; ++i) e.add(Line("M_Init_").add(c.spc(i)));
  e.add_all({"Tot_Fd_Mass", "M_Free_Hydrogen_Init", "Moles_Coke_Yld_Init"});
  for (std::string_view x : kElements) e.add(Line("M_Coke_").add(x).add("_Yld_Init"));
  for (std::string_view x : kElements) e.add(Line("M_Coke_").add(x).add("_Cat_Init"));
  e.add_all({"Mass_Coke_On_Cat_Init", "Mass_Solid_Init", "Solid_Temp_Init", "Length_Init", "DP_Vap_Init",
             "DP_Solid_Init", "DP_Bend_Init", "Solids_Holdup_Init", "Eff_Vap_Res_Time_Init", "Eff_Sol_Res_Time_Init",
             "Riser_Qtrans_Tot_Init", "Riser_Volume_Init", "Mass_Coke_Yld_Init", "Mass_K_Coke_Yld_Init",
             "Mass_M_Coke_Yld_Init"});
  debug_line(c, umsg, " Initial Only Eqn Non-FCC = ", e.pos);
  // The kinetic names come after this builder's own, and the debug lines on both sides show the
  // position reached before and after them, which helps to locate a miscount.
  kinetic_section(c, 2, 21, e.pos, e.cap, e.enames, nullptr, nullptr, nullptr, nerr);
  debug_line(c, umsg, " Initial Only Eqn after FCC = ", e.pos);
}

// Names the equations that each evaluated point carries, written once behind the Initial Only
// names. lay_out_equations then uses this block as the template for all points.
void every_point(EqnList& e, const Ctx& c, i64 umsg, i64& nerr) {
  const bool vertical = c.opt(Opt::Orientation) == kVertical, heat = c.opt(Opt::HeatVars) == 1;
  const bool salt = c.opt(Opt::Saltation) == 1, chok = c.opt(Opt::Choking) == 1;
  e.add("Vap_AMW");
  for (i64 i = 1; i <= c.ns; ++i) e.add(Line("Wf_").add(c.spc(i)));
  e.add_all({"Vap_Volume", "Mass_Catalyst", "Coke_On_Cat_Wfrac", "Coke_On_Cat_Ratio", "Solid_Cp", "Solid_Enth",
             "Particle_Dens", "Particle_Diam", "Kinetic_Bulk_Dens", "Dimless Length", "Riser_OD", "Riser_ID",
             "Riser_Wallthck", "X_Sect_Area", "Total_Enth", "Tot_Vap_Enth", "Tot_Solid_Enth", "DP_Total",
             "Solids_Loading", "Vap_Fric_Fact", "Sol_Fric_Fact", "Vap_Frfact_Term1", "Sol_Frfact_Term1",
             "Part_Drag_Coef"});
  if (vertical) e.add_all({"Archemedes_No", "Ndim_Part_Diam", "Part_Term_Vel", "Ndim_Term_Vel"});
  e.add_all({"Slip_Ratio", "Slip_Velocity", "Slip_Fact_Param", "Pipe_Reynolds_No", "Part_Reynolds_No"});
  if (heat)
    e.add_all({"Part_Nusselt_No", "Part_Prantdl_No", "H_Coef_Intphase", "Q_Intphase", "A_Intphase", "A_Partsurf",
               "Q_Total_Latent"});
  e.add_all({"Void_Frac", "Solid_Frac", "Bulk_Density", "Delta_Density", "Vap_Density", "Vap_Visc", "Vap_Heat_Cap",
             "Vap_Th_Cond", "Vap_Vel", "Vap_Vel_Sqrd", "Vap_Spfcl_Vel", "Vap_Spfcl_Vsqrd", "Solid_Vel", "Solid_Vsqrd",
             "Solid_Flux", "Riser_Insl_OD", "Riser_Inslthck", "Inside_Wall_HCoef", "Temp_Inside_Wall",
             "Temp_Inside_Insl", "Riser_Extern_Flux"});
  if (salt)
    e.add_all({"Saltation_Vel", "Salt_Vel_Term1", "Salt_Vel_Term2", "Salt_Froude_No", "Salt_Load", "Pct_Abv_Saltvel"});
  if (chok) e.add_all({"Choking_Vel", "Choking_Vel_Term1", "Choking_Void", "Pct_Abv_Chokvel"});
  // The rate equations and the rate-coefficient equations, each named from
  // its own reaction.
  const i64 nr = std::clamp<i64>(c.s.NIntRxn, 0, fcc::kin::MAX_INT_RXN);
  i64 n = 0;
  for (i64 k = 1; k <= nr; ++k) {
    const i64 type = c.rxn(k, Rx::RateCat);
    // Counted in the same way as in point_list, so "Ind Reaction Rate (3)" belongs to the variable
    // Ind_RxRate(3).
    if (type == 1) ++n;
    if (c.rxn(k, Rx::RateNo) > 0) {
      Line name;
      if (type == 1)
        digits(name.add("Ind Reaction Rate ("), n).add(")");
      else if (type == 2)
        letters_species(name.add("AR_"), c, k);
      else if (type != 5)
        letters_species(name.add("IAR_"), c, k);
      // A type 5 rate takes a row without a name, just as its variable takes an unnamed place, so
      // the following names stay on their rows.
      if (type == 5)
        ++e.pos;
      else
        e.add(name);
    }
    // The coefficient equation follows directly on its reaction's rate equation. The variables are
    // arranged otherwise: point_list gives all rates first and all coefficients after them.
    if (c.rxn(k, Rx::ExtNo) > 0) {
      Line name;
      if (type == 1)
        digits(name.add("Ind Rxn Rate Coef "), n).add(")");
      else
        letters_species(name.add("AnaRxn RCoef "), c, k);
      e.add(name);
    }
  }
  debug_line(c, umsg, " 1..N Eqn non-FCC = ", e.pos);
  kinetic_section(c, 2, 22, e.pos, e.cap, e.enames, nullptr, nullptr, nullptr, nerr);
  debug_line(c, umsg, " 1..N Eqn after FCC = ", e.pos);
}

// Names the equations a point carries in addition to those of every_point, from the second
// evaluated point on. The kinetic section stands inside this list, not at its end as in the other
// two, so names added after it belong behind its rows.
void later_points(EqnList& e, const Ctx& c, i64 umsg, i64& nerr) {
  e.add_all({"Vap_Moles", "Vap_Temp", "Riser_Pres", "Vap_Enth", "Vap_Mvol"});
  kinetic_section(c, 2, 33, e.pos, e.cap, e.enames, nullptr, nullptr, nullptr, nerr);
  e.add_all({"Vap_Mass", "Mass_Coke_Yld", "M_Coke_C_Cat", "M_Coke_H_Cat", "M_Coke_O_Cat", "M_Coke_N_Cat",
             "M_Coke_S_Cat", "Mass_Coke_On_Cat", "Mass_Solid", "Solid_Temp", "Length", "DP_Vap", "DP_Solid",
             "DP_Vap_Accl", "DP_Vap_Head", "DP_Vap_Wall_Fric", "DP_Solid_Accl", "DP_Solid_Head", "DP_Solid_Fric",
             "DP_Bend", "Solids_Holdup", "Eff_Vap_Res_Time", "Eff_Sol_Res_Time", "Riser_Qtrans_Tot",
             "Riser_Volume"});
  debug_line(c, umsg, " 2..N Eqn = ", e.pos);
}

// A copy of equation FROM at TO with the point tag in characters 26 to 32.
void tagged_copy(char* enames, i64 from, i64 to, const char (&tag)[7]) {
  // The copy goes through a buffer because at the first point, and for the added equations of the
  // second, source and target are the same field.
  char buf[kEqn];
  std::copy(enames + (from - 1) * kEqn, enames + from * kEqn, buf);
  // Offset 25 is character 26. The tag replaces whatever stands in its seven characters, so the
  // tail of a longer equation name is lost there.
  std::copy(tag, tag + 7, buf + 25);
  std::copy(buf, buf + kEqn, enames + (to - 1) * kEqn);
}

// The equations of every class over the points that carry equations, then
// the junction rows; the position reached.
i64 lay_out_equations(char* enames, const Ctx& c, i64 ni, i64 nd, i64 na, i64 neqn) {
  // The templates already stand in their final places. With ni = 100, nd = 50 and na = 20 the
  // first point fills 101 to 150, the second 151 to 200 and 201 to 220, the third 221 to 290. The
  // second block starts at ni + 2 * nd for this reason. A template that was tagged earlier can
  // still be copied, as the new tag covers the old one.
  const Splines& sp = c.d.splines;
  i64 out = ni, visited = 0;
  for (i64 s = 1; s <= sp.count; ++s)
    for (i64 k = (s == 1 ? 1 : 2); k <= sp.order[s] + 1; ++k) {
      ++visited;
      Line t;
      t.add("[").I(s, 3).add(",").I(k, 1).add("]");
      char tag[7];
      fcc::fassign(tag, 7, t.view());
      for (i64 j = 1; j <= nd; ++j, ++out)
        if (out + 1 <= neqn) tagged_copy(enames, ni + j, out + 1, tag);
      // The first point has no equations of the third class, which need a point before them in the
      // list; its own come from the Initial Only names.
      if (visited == 1) continue;
      for (i64 j = 1; j <= na; ++j, ++out)
        if (out + 1 <= neqn) tagged_copy(enames, ni + 2 * nd + j, out + 1, tag);
    }
  // Variable after variable, and within each the junctions in order: the same nesting as the
  // junction rows in EQX_RISRASDR, so names and pattern rows agree.
  for (i64 j = 1; j <= c.c.nvp; ++j)
    for (i64 f = 1; f < sp.count; ++f) {
      ++out;
      if (out > neqn) continue;
      Line l;
      l.add("Cxn Eq Var").I(j, 4).add(": Spline ").I(f, 3).add("-> ").I(f + 1, 3);
      fcc::fassign(enames + (out - 1) * kEqn, kEqn, l.view());
    }
  return out;
}

// --- the layout of the point variables --------------------------------------------

// The label tag "s,k" in columns 23 to 29 (22 to 29 from ten splines on).
void label_tag(char* label, i64 nspl, i64 s, i64 k) {
  Line t;
  t.I(s, nspl >= 10 ? 2 : 1).add(",").I(k, 1);
  const int from = nspl >= 10 ? 22 : 23;
  for (int col = from; col <= 29; ++col) {
    const int i = col - from;
    // Columns not needed by the tag are blanked, so no rest of a long name or unit shows behind
    // it. For s = 2 and k = 3 with four splines, "2,3" stands in columns 23 to 25 and 26 to 29 are
    // blank.
    label[col - 1] = i < t.size() ? t.view()[static_cast<std::size_t>(i)] : ' ';
  }
}

// The label: the name, a blank and the unit text held in the label, cut to 30.
void name_and_unit(const char* name, char* label) {
  // Reads the unit text from the label and then overwrites that label, so it may run once per
  // variable; a second call would put the name in twice.
  Line l;
  l.add(fcc::rtrim(std::string_view(name, kVar))).add(" ").add(fcc::rtrim(std::string_view(label, kLab)));
  fcc::fassign(label, kLab, l.view());
}

// Spreads the list of point 1 over all P points. The order of the passes is fixed: the copies must
// be taken while the labels still hold bare unit texts, the labels need names without tags, and
// the names receive their tags last.
void lay_out_points(const build::Arrays& a, const Ctx& c, const PointList& pl) {
  const i64 nvp = c.c.nvp, P = c.p;
  const Splines& sp = c.d.splines;
  const bool geometry_every = c.opt(Opt::Geometry) != 21;
  // Pass 1: every point's names and unit texts from point 1.
  for (i64 p = 2; p <= P; ++p) {
    std::copy(a.names, a.names + nvp * kVar, a.names + (p - 1) * nvp * kVar);
    std::copy(a.labels, a.labels + nvp * kLab, a.labels + (p - 1) * nvp * kLab);
  }
  // Pass 2: labels, initial values, flags and stream numbers.
  i64 p = 0;
  for (i64 s = 1; s <= sp.count; ++s)
    for (i64 k = 1; k <= sp.order[s] + 1; ++k) {
      ++p;
      const i64 base = (p - 1) * nvp;
      const bool junction = s >= 2 && k == 1;
      // Interior points take flags and streams from point 2, the last point from its own block, so
      // the entries marked there by PointList::add are kept.
      const i64 tmpl = p == P ? (P - 1) * nvp : nvp;
      for (i64 j = 1; j <= nvp; ++j) {
        const i64 v = base + j;
        char* label = a.labels + (v - 1) * kLab;
        name_and_unit(a.names + (v - 1) * kVar, label);
        label_tag(label, sp.count, s, k);
        // Point 1 is the source of the initial values and holds the flags that apply to it alone,
        // such as those of Mark::First, so just its labels are changed.
        if (p == 1) continue;
        a.x[v - 1] = a.x[j - 1];
        // A junction copy is tied to the point before it by the junction
        // rows: it carries no template flag.
        const bool kept = geometry_every && (j == pl.od || j == pl.wall);
        // At a junction the flag becomes 'B' even where the template has 'N'; the two geometry
        // entries are the exception when Geometry is not 21 and keep the template's flag.
        a.flags[1][v - 1] = junction && !kept ? 'B' : a.flags[1][tmpl + j - 1];
        a.flags[5][v - 1] = a.flags[5][tmpl + j - 1];
      }
    }
  // Pass 3: the names' point tags.
  p = 0;
  for (i64 s = 1; s <= sp.count; ++s)
    for (i64 k = 1; k <= sp.order[s] + 1; ++k) {
      ++p;
      Line t;
      // From ten splines on, the spline number has two columns at every point, so the tags are of
      // equal length throughout the model.
      t.add(" [").I(s, sp.count >= 10 ? 2 : 1).add(",").I(k, 1).add("]");
      for (i64 j = 1; j <= nvp; ++j) {
        char* name = a.names + ((p - 1) * nvp + j - 1) * kVar;
        Line l;
        l.add(fcc::rtrim(std::string_view(name, kVar))).add(t.view());
        fcc::fassign(name, kVar, l.view());
      }
    }
}

// Upper case; every later blank, comma, parenthesis or NUL an underscore,
// never two in a row, none at the end.
void clean_name(char* name) {
  // Works in place on one name field. "Ind_RxRate(3) [1,2]" becomes "IND_RXRATE_3_[1_2]": the
  // closing parenthesis and the blank after it give a single underscore, and square brackets are
  // kept.
  EQS_UPPER(name, kVar, name, kVar);
  const i64 len = fcc::len_trim(std::string_view(name, kVar));
  char out[kVar];
  i64 n = 0;
  for (i64 i = 0; i < len; ++i) {
    const char ch = name[i];
    // The first character is never treated as a separator, so out[n - 1] exists whenever a
    // separator is handled.
    const bool sep = i > 0 && (ch == ' ' || ch == ',' || ch == '(' || ch == ')' || ch == '\0');
    if (!sep)
      out[n++] = ch;
    else if (out[n - 1] != '_')
      out[n++] = '_';
  }
  if (n > 1 && out[n - 1] == '_') --n;
  fcc::fassign(name, kVar, std::string_view(out, static_cast<std::size_t>(n)));
}

}  // namespace

// Fills the descriptor in a fixed order: point-1 list, its copies, lumped list, equation names,
// pattern, files. Names are changed in place along the way, so the steps cannot be exchanged
// freely. Failures are added to *nerr; a miscount of the point variables or of the equations
// returns at once, because later steps would use those positions.
extern "C" void EQX_RISRBLD(const char* dir, const char* model, const char* tbox, const char* tbox2,
                            const InstanceData* data, MechSlot* slot, const MechLists* lists, const Counts* counts,
                            double* x, double* lo, double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ia1,
                            eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5, const eqs_int* count,
                            eqs_int* cols, eqs_int* rows, char* labels, char* vnames, char* enames, char* f1,
                            char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7, const eqs_int* ti_n,
                            eqs_int* ti, const eqs_int* tr_n, double* tr, const eqs_int* tc_n, char* tc,
                            eqs_int* mfctx, const eqs_int* lucon, const eqs_int* lumsg, eqs_int* nerr,
                            eqs_len dir_len, eqs_len model_len, eqs_len) {
  // Cleared first, so that an early return reports no files; it is set again only after the
  // definition has been handed over without an error.
  build_wrote_files() = false;
  const i64 ucon = *lucon, umsg = *lumsg;
  const InstanceData& d = *data;
  MechSlot& s = *slot;
  const Counts& cn = *counts;
  const build::Arrays a = build::arrays(x, lo, up, b3, idx1, idx2, ia1, ia2, ia3, ia4, ia5, count, cols, rows, labels,
                                        vnames, enames, f1, f2, f3, f4, f5, fstream, f7, ti_n, ti, tr_n, tr, tc_n, tc);
  const i64 nvar = cn.nvar, neqn = cn.neqn, nvp = cn.nvp, nlump = cn.nvl;
  const Splines& sp = d.splines;
  i64 P = 0;
  // The spline orders are 1-based here and a spline of order n has n + 1 points: orders 3 and 2
  // give P = 4 + 3 = 7.
  for (i64 k = 1; k <= sp.count; ++k) P += sp.order[k] + 1;

  // The variables.
  build::preset_variables(a, nvar);
  const Units u = unit_texts(d.mfunit, *nerr);
  const Ctx c{d,
              s,
              *lists,
              cn,
              u,
              s.KinSpeciesHeader[static_cast<int>(Hdr::NCounted) - 1],
              s.KinSpeciesHeader[static_cast<int>(Hdr::NHost) - 1],
              s.KinSpeciesHeader[static_cast<int>(Hdr::NLumps) - 1],
              s.KinSpeciesHeader[static_cast<int>(Hdr::NProductGroups) - 1],
              P};
  // The list may fill no more than the first point's block, and the two offsets tell PointList
  // where the templates of point 2 and of the last point stand.
  PointList pl{VarList{a, u, 0, std::min(nvp, nvar)}, nvp, nvp * (P - 1)};
  point_list(pl, c, vnames, labels, f2, fstream, *nerr);
  if (pl.v.pos != nvp) {
    build::descriptor_count_box("discretized variables", nvp, pl.v.pos).write2(ucon, umsg);
    ++*nerr;
    EQS_PAUSE();
    return;
  }
  lay_out_points(a, c, pl);
  VarList lumped{a, u, nvp * P, nvar};
  lumped_list(lumped, c, *nerr);
  // Unlike the check above this one does not return: the equation lists are still built and
  // checked, and the raised *nerr later keeps the collocation data from being written.
  if (lumped.pos != nvar) {
    build::descriptor_count_box("total variables", nvar, lumped.pos).write2(ucon, umsg);
    ++*nerr;
    EQS_PAUSE();
  }
  const i64 level = d.iopt[static_cast<int>(Opt::BuildLevel) - 1];
  // What the collocation data receive, kept as the names stand now: the
  // point-1 names with their tags and the lumped names, in mixed case.
  std::vector<char> kept_names;
  // Must be copied before the names are changed to upper case below. Its two parts, nvp names and
  // then nvar - nvp * P names, are what EQS_MCDFIL receives at the end, and it is needed there
  // under just these conditions.
  if (level != 194 && *nerr == 0) {
    kept_names.assign(vnames, vnames + nvp * kVar);
    kept_names.insert(kept_names.end(), vnames + nvp * P * kVar, vnames + nvar * kVar);
  }
  // Only the lumped labels are completed here, as lay_out_points has done those of the points. It
  // has to precede clean_name so that the labels show the names in mixed case.
  for (i64 j = nvp * P + 1; j <= nvar; ++j) name_and_unit(vnames + (j - 1) * kVar, labels + (j - 1) * kLab);
  for (i64 j = 1; j <= nvar; ++j) clean_name(vnames + (j - 1) * kVar);
  // Two variables of one name cannot be told apart in the model files.
  build::check_unique_names(a, nvar, ucon, umsg, *nerr);

  // The equations, class by class, then laid out over the points.
  const i64 ni = cn.nei, nd = cn.ne1, na = cn.ne2;
  EqnList e1{enames, 0, std::min(ni, neqn)};
  initial_only(e1, c, umsg, *nerr);
  EqnList e2{enames, ni, std::min(ni + nd, neqn)};
  every_point(e2, c, umsg, *nerr);
  // The block starts nd rows later than the end of the second list, leaving room for the copy of
  // that list that belongs to the second point.
  EqnList e3{enames, ni + 2 * nd, std::min(ni + 2 * nd + na, neqn)};
  later_points(e3, c, umsg, *nerr);
  i64 total = 0;
  // The names are spread only if each list ended on its expected position, since the copies take
  // their templates from fixed places.
  if (e1.pos == ni && e2.pos == ni + nd && e3.pos == ni + 2 * nd + na) {
    total = lay_out_equations(enames, c, ni, nd, na, neqn);
  } else {
    // A class that missed its count: the total it would have given.
    const i64 ci = e1.pos, cd = e2.pos - ni, ca = e3.pos - ni - 2 * nd;
    // The first point gives cd rows, each of the P - count later ones cd + ca. With ci = 100, cd =
    // 50, ca = 20, P = 8, two splines and nvp = 60 the total is 100 + 50 + 6 * 70 + 60 = 630.
    total = ci + cd + (P - sp.count) * (cd + ca) + nvp * (sp.count - 1);
  }
  if (total != neqn) {
    build::descriptor_count_box("total equations", neqn, total).write2(ucon, umsg);
    ++*nerr;
    EQS_PAUSE();
    return;
  }

  // The pattern and its listings.
  i64 gopt[kGenWords];
  // A local copy goes to hand_over, so the option words in the instance data stay as they were
  // given.
  std::copy(d.gopt, d.gopt + kGenWords, gopt);
  i64 prow = 0, pnz = 0;
  if (gopt[0] != 2) {
    const i64 nspl = sp.count;
    // EQX_RISRASDR reads the orders from index 0 while Splines keeps them from index 1, hence the
    // address of the second element.
    EQX_RISRASDR(model, &prow, &pnz, rows, cols, &nvp, &nlump, &nspl, &sp.order[1], sp.breaks, &cn.nnz, &nvar, &neqn,
                 FCC_KIN_SLOT_ARGS(d.iopt, s), lists->final_species, &d.debug, &ucon, &umsg, nerr, model_len);
    const i64 t = d.debug;
    // The debug value selects the reports: 20 gives the profile, 25 the summary, 30 the summary
    // with detail, 75 both reports, and 100 both with detail.
    const eqs_int detail = (t == 30 || t == 100) ? 1 : 0;
    if (t == 20 || t == 75 || t == 100) {
      fcc::write_line(ucon, " Preparing the sparsity profile report ...");
      EQS_SPRPROF(rows, cols, labels, enames, &umsg, kLab, kEqn);
    }
    if (t == 25 || t == 30 || t == 75 || t == 100) {
      fcc::write_line(ucon, " Preparing the sparsity summary report ...");
      EQS_SPRRPT(&umsg, &nvar, &neqn, &pnz, rows, cols, &detail, labels, enames, kLab, kEqn);
    }
  }

  // The model definition, then the collocation data it belongs with.
  const i64 before = *nerr;
  build::hand_over(gopt, fcc::FText(dir, dir_len), fcc::FText(model, model_len), tbox, nvar, neqn, nvar, nvar, cn.nnz,
                   a, "EQS_RISR", "QLVMSD", mfctx, ucon, umsg, *nerr);
  if (before != 0 || *nerr != 0) return;
  build_wrote_files() = true;
  if (level == 194) return;
  fcc::write_line(ucon, " Writing MCD file ...");
  // Holds kMaxSplines entries and the loop is not bounded by that, so sp.count must not exceed it.
  eqs_int npoints[kMaxSplines];
  for (i64 k = 1; k <= sp.count; ++k) npoints[k - 1] = sp.order[k] + 1;
  // per_later is the number of equations at an evaluated point after the first; first counts the
  // Initial Only equations together with those of point 1.
  const eqs_int zero = 0, one = 1, maxspl = kMaxSplines, per_later = nd + na, first = ni + nd, nspl = sp.count;
  eqs_int counter = 0;
  const double zlast = sp.breaks[sp.count - 1];
  // The values are passed as three parts of x: point 1, the last point at nvp * (P - 1), and the
  // lumped variables at nvp * P. The names come from kept_names, whose lumped part starts after
  // nvp fields because it holds a single point.
  EQS_MCDFIL(dir, model, tbox2, &nvp, &nlump, &per_later, &first, &per_later, &nspl, &maxspl, &zero, &zlast, &one,
             sp.breaks, npoints, idx2, idx2, &counter, &nvp, x, x + nvp * (P - 1), kept_names.data(),
             kept_names.data() + nvp * kVar, x + nvp * P, x + nvp * P, nerr, dir_len, model_len, build::kTitleLen, kVar,
             kVar);
}
