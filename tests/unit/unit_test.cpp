// The FCC unit's example (examples/unit): its path to a solution run by
// scripts/unit from a clean copy of the examples, the solution compared with
// the committed model files, the regenerator's balances recomputed from the
// plant report's listing of the solved streams, the check mode on the
// committed solution, the unit's responses to its inputs from the solved
// state, and partial burn.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/components/compdb.h"
#include "host/modelfiles/modelfiles.h"
#include "host/runner/shares.h"
#include "tests/support/host_fixture.h"
#include "tests/support/report_listing.h"
#include "tests/unit/unit_support.h"

namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;
using namespace unitex;

// The models the sequence builds, in the order of their builds.
const char* const kModels[] = {"BLEND",  "RISCAT",   "TLINE",  "RGDB",   "FREEBRD", "CYC1",     "STPIPE",
                                "SLVALVE", "RISER",   "STRIPPER", "FDMASS", "FDMOL",  "SUMS",    "SPLIT",   "MIX",
                                "NETMOL",  "FINMOL",  "STRMOL",   "EFFMIX", "BUTENES", "PENTENES", "SLPCT",
                                "FRESH",   "YIELD",   "ECAT",     "GASRON", "GASSPGR", "EFFLU",    "SULF",
                                "SBAL"};

class UnitExample : public fcctest::HostTest {
 public:
  // A command run in a shell, its console in out.txt of the test's folder;
  // its exit status.
  int run(const std::string& cmd) { return run_command(cmd, dir() / "out.txt"); }
  std::string out() const { return fcctest::read_file(dir() / "out.txt"); }
  // The command run in folder HERE.
  int run_in(const fs::path& here, const std::string& cmd) { return run("cd '" + here.string() + "' && " + cmd); }
  static std::string bin(const std::string& program) { return unitex::bin(program); }
  using HostTest::dir;
  // PLANT solved in a copy of the committed example (its reports left out):
  // in no iteration, and clean under the check mode; the report it wrote.
  // A statement the copy's PLANT fixes may be replaced first (`fix` lines of
  // that variable): the value the committed state holds.
  std::string committed_solution(const std::string& plant, const std::string& report,
                                 const std::string& fixed = "", const std::string& value = "") {
    const fs::path copy = copy_committed(dir());
    if (!fixed.empty()) {
      EXPECT_TRUE(std::regex_search(fcctest::read_file(copy / plant), fix_line(fixed))) << plant << " fixes no " << fixed;
      set_fix(copy / plant, fixed, value);
    }
    const std::string here = "cd '" + copy.string() + "' && ";
    EXPECT_EQ(run(here + bin("fccplant") + " " + plant), 0) << out();
    EXPECT_NE(out().find("The plant converged in 0 iterations"), std::string::npos) << out();
    const std::string text = fcctest::read_file(copy / report);
    EXPECT_EQ(run(here + bin("fccplant") + " --check " + plant), 0) << out();
    EXPECT_NE(out().find("The check found every block consistent."), std::string::npos) << out();
    return text;
  }
};

// Steps of unit.steps that are not comments.
int step_count() {
  std::ifstream in(kExample / "unit.steps");
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find_first_not_of(" \t");
    if (at != std::string::npos && line[at] != '#') ++n;
  }
  return n;
}

// The catalyst column the cyclones' dipleg holds: its density (a fluidised
// dipleg's, kg/m3), g, and the most a dipleg below the cyclone's cone
// holds (m).
constexpr double kDiplegDensity = 600, kGravity = 9.80665, kDiplegColumn = 3;

// Stream values of a solved plant, read from the report's listing.
using fcctest::Listing;

const char* const kGases[] = {"N2", "O2", "CO", "CO2", "H2O"};

double mw_of(const char* gas) {
  namespace db = eqhost::comp;
  EXPECT_TRUE(db::ensure_loaded());
  const eqhost::i64 n = db::find(gas);
  EXPECT_GT(n, 0) << gas;
  return n > 0 ? db::get(n)->mw : NAN;
}

// A vapour stream: moles, molar enthalpy and the mole fractions of the
// flue-gas slate (a component the stream does not carry counts 0).
struct Gas {
  double moles = 0, enth = 0;
  std::map<std::string, double> y;
  double mass() const {
    double m = 0;
    for (const char* g : kGases) m += y.at(g) * mw_of(g);
    return moles * m;
  }
  double carbon() const { return moles * (y.at("CO") + y.at("CO2")); }
  double hydrogen() const { return 2 * moles * y.at("H2O"); }
  double oxygen() const { return moles * (2 * y.at("O2") + y.at("CO") + 2 * y.at("CO2") + y.at("H2O")); }
};

// A vapour stream of a block's listing: PREFIX then the field words (the
// molar flow's word MOLES or MOLE, as the family names it) and, for each
// component the stream carries, PREFIX, INFIX and the component.
Gas gas(const Listing& l, const std::string& block, const std::string& prefix, const std::string& moles,
        const std::string& infix, std::vector<std::string> carried = {"N2", "O2", "CO", "CO2", "H2O"}) {
  Gas s;
  s.moles = l(block, prefix + moles);
  s.enth = l(block, prefix + "ENTH");
  for (const char* g : kGases) s.y[g] = 0.0;
  for (const std::string& g : carried) s.y[g] = l(block, prefix + infix + g);
  return s;
}

// A catalyst stream: solid mass (catalyst with its coke), coke on the solid,
// the coke's carbon and hydrogen, enthalpy per mass.
struct Solid {
  double mass = 0, coke = 0, c = 0, h = 0, enth = 0;
  double coke_mass() const { return mass * coke; }
  double catalyst() const { return mass - coke_mass(); }
};

Solid solid(const Listing& l, const std::string& block, const std::string& prefix) {
  return {l(block, prefix + "SOLID_MASS"), l(block, prefix + "COKE_ON_CAT"), l(block, prefix + "COKE_C"),
          l(block, prefix + "COKE_H"), l(block, prefix + "SOLID_ENTH")};
}

// What a catalyst stream and some vapour streams carry: mass, the elements
// (kmol) and enthalpy.
struct Totals {
  double mass = 0, carbon = 0, hydrogen = 0, oxygen = 0, enthalpy = 0;
};

template <std::size_t N>
Totals totals(const Solid& s, const Gas (&gases)[N]) {
  Totals t{s.mass, s.coke_mass() * s.c / kC, s.coke_mass() * s.h / kH, 0.0, s.mass * s.enth};
  for (const Gas& g : gases) {
    t.mass += g.mass();
    t.carbon += g.carbon();
    t.hydrogen += g.hydrogen();
    t.oxygen += g.oxygen();
    t.enthalpy += g.moles * g.enth;
  }
  return t;
}

void expect_closes(const char* what, double in, double out, double rel) {
  EXPECT_LE(std::abs(in - out), rel * std::abs(in)) << what << ": in " << in << ", out " << out;
}

// How the regenerator burns: in full burn (oxygen left over) or in partial
// burn (the oxygen spent, carbon monoxide left in the flue gas).
enum class Burn { kFull, kPartial };

// The regenerator side's balances, from the solved streams: what enters
// (the spent catalyst, the gas it carries and the lift steam into the
// transfer line, the air and the enrichment air into the bed, the aeration
// steam into the standpipe) against what leaves (the flue gas leaving the
// cyclones, the regenerated catalyst and its gas below the slide valve).
void expect_regenerator_balances(const std::string& report, Burn burn = Burn::kFull) {
  const Listing l{report};
  const Solid spent = solid(l, "TLINE", "INLET_"), regen = solid(l, "SLVALVE", "OUTLET_");
  const Gas gas_in[] = {gas(l, "TLINE", "INLET_VAP_", "MOLE", ""), gas(l, "TLINE", "INLET_STM_", "MOLE", "", {"H2O"}),
                        gas(l, "RGDB", "REGEN_AIR_", "MOLES", "MF_"), gas(l, "RGDB", "ENRICH_AIR_", "MOLES", "MF_"),
                        gas(l, "STPIPE", "INLET_AER_", "MOLE", "", {"H2O"})};
  const Gas gas_out[] = {gas(l, "CYC1", "OUTLET_VAP_", "MOLES", ""), gas(l, "SLVALVE", "OUTLET_VAP_", "MOLES", "")};

  const Totals in = totals(spent, gas_in), out = totals(regen, gas_out);
  expect_closes("mass", in.mass, out.mass, 1e-6);
  expect_closes("carbon", in.carbon, out.carbon, 1e-6);
  expect_closes("hydrogen", in.hydrogen, out.hydrogen, 1e-6);
  expect_closes("oxygen", in.oxygen, out.oxygen, 1e-6);
  expect_closes("catalyst", spent.catalyst(), regen.catalyst(), 1e-9);
  // The same catalyst flow through every block of the circuit.
  for (const auto& [block, prefix] : {std::pair{"TLINE", "OUTLET_"}, {"RGDB", "SPENT_"}, {"RGDB", "REGEN_"},
                                      {"STPIPE", "INLET_"}, {"STPIPE", "OUTLET_"}, {"SLVALVE", "INLET_"}})
    expect_closes(block, spent.catalyst(), solid(l, block, prefix).catalyst(), 1e-9);
  // The coke burns: in full burn the regenerated catalyst carries little of
  // it, in partial burn less than the spent catalyst brings.
  EXPECT_LT(regen.coke, (burn == Burn::kFull ? 0.05 : 1.0) * spent.coke);

  // Energy: the enthalpy the streams carry in less what they carry out is
  // the heat lost through the walls and the heat the burnt coke takes, in
  // each vessel's convention (coke burnt in the bed and in the freeboard
  // from their catalyst streams). The freeboard loses no heat here.
  EXPECT_EQ(l("FREEBRD", "HEAT_LOSS_PARM"), 0.0);
  const Solid bed_in = solid(l, "RGDB", "SPENT_"), cycl = solid(l, "RGDB", "CYCL_"),
              reflux = solid(l, "RGDB", "REFLUX_"), bed_out = solid(l, "RGDB", "REGEN_"),
              entr = solid(l, "RGDB", "ENTR_"), fb_out = solid(l, "FREEBRD", "CYCL_");
  const double burnt_bed = bed_in.coke_mass() + cycl.coke_mass() + reflux.coke_mass() - bed_out.coke_mass() -
                           entr.coke_mass();
  const double burnt_fb = entr.coke_mass() - fb_out.coke_mass();
  EXPECT_GT(burnt_bed, 0.0);
  EXPECT_GE(burnt_fb, 0.0);
  // Heat losses and duties in MM kcal/h; enthalpies in kcal/kg and kcal/kmol.
  const double losses = 1e6 * regenerator_losses(l);
  const double coke_heat = regenerator_coke_heat(l, burnt_bed, burnt_fb);
  expect_closes("energy", in.enthalpy - out.enthalpy, losses + coke_heat, 1e-6);
}

// What component flows, vapour streams and catalyst streams carry: mass and
// the carbon and hydrogen (kmol/h).
struct Carried : Elements {
  using Elements::add;
  void add(const Gas& g) {
    for (const char* s : kGases) add(s, g.moles * g.y.at(s));
  }
  void add(const Solid& s) {
    mass += s.catalyst();
    add_coke(s.coke_mass(), s.c, s.h);
  }
};

// The value a committed plant file's `fix` line gives VARIABLE (BLOCK.NAME),
// as written there; empty (a failure) when the plant fixes no such variable.
std::string fixed_in(const std::string& plant, const std::string& variable) {
  const std::string text = fcctest::read_file(kExample / plant);
  std::smatch m;
  EXPECT_TRUE(std::regex_search(text, m, fix_line(variable))) << plant << " fixes no " << variable;
  return m.empty() ? std::string() : m[2].str();
}

// The unit's split of the spent catalyst (the share sent on to the
// regenerator): the value split.plant fixes, which the closed unit keeps as
// the splitter's stored one.
double split_fraction() {
  const std::string v = fixed_in("split.plant", "SPLIT.OUTLET_1_SOLID_FRACTION");
  return v.empty() ? NAN : std::stod(v);
}

// The whole unit's balances, from the solved streams of unit.plant: what
// enters (the feed, the stripping steam, the transfer line's aeration gas
// and lift steam, the air, the standpipe's aeration steam, the mixed
// catalyst into the riser) against what leaves (the reactor's vapour: the
// riser's effluent less what the catalyst carries into the stripper, with
// what the stripper returns; the flue gas; the gas the regenerated catalyst
// carries below the slide valve; the mixed catalyst the mixing zone makes
// of the regenerated and the recycled), and the yield report on the
// reactor's vapour.
void expect_unit_balances(const std::string& report, Burn burn = Burn::kFull) {
  ASSERT_TRUE(eqhost::comp::ensure_loaded());
  const Listing l{report};
  Carried in, out;
  const double feed = l("RISER", "FD_MOLES");
  for (const Species& s : kFeed) in.add(s.comp, feed * l("RISER", std::string("FD_MF_") + s.riser));
  // The feed is the blender's blend with the dispersion steam: its mass,
  // and each blend lump's share of the oil by the riser's molecular weights.
  const double blend = l("BLEND", "BLND_MASS_RATE"), steam = l("FDMOL", "MASS_13_WATER");
  // With the slide valve's gas, which joins the riser's feed.
  expect_closes("the riser's feed", blend + steam + l("SLVALVE", "OUTLET_VAP_MASS"), l("RISER", "TOT_FD_MASS"),
                1e-8);
  for (const char* lump : {"FCC_H_P_LUM", "FCC_H_N_LUMP", "FCC_H_AS_LUMP", "FCC_H_A1_LUMP", "FCC_H_A2_LUMP",
                           "FCC_H_A3_LUMP", "FCC_R_P_LUMP", "FCC_R_N_LUMP", "FCC_R_AS_LUMP", "FCC_R_A1_LUMP",
                           "FCC_R_A2_LUMP", "FCC_R_A3_LUMP"}) {
    const std::string x = lump;
    EXPECT_NEAR(100.0 * feed * l("RISER", "FD_MF_" + x) * l("RISER", "MW_FD_" + x) / blend,
                l("BLEND", "BLND_" + (x == "FCC_H_P_LUM" ? std::string("FCC_H_P_LUMP") : x)), 1e-8)
        << lump;
  }
  in.add("H2O", l("STRIPPER", "INLET_STM_MOLES") * l("STRIPPER", "INLET_STM_WATER"));
  for (const Gas& g : {gas(l, "TLINE", "INLET_VAP_", "MOLE", ""), gas(l, "TLINE", "INLET_STM_", "MOLE", "", {"H2O"}),
                       gas(l, "RGDB", "REGEN_AIR_", "MOLES", "MF_"), gas(l, "RGDB", "ENRICH_AIR_", "MOLES", "MF_"),
                       gas(l, "STPIPE", "INLET_AER_", "MOLE", "", {"H2O"})})
    in.add(g);
  const Solid riser_in = {l("RISER", "SOLID_IN_MASS"), l("RISER", "COKE_ON_CAT_IN"), l("RISER", "SOLID_IN_COKE_C"),
                          l("RISER", "SOLID_IN_COKE_H"), l("RISER", "SOLID_IN_ENTH")};
  in.add(riser_in);

  const double fin = l("RISER", "VAP_MOLES_FIN"), carried = l("STRIPPER", "RXEFFL_MOLES"),
               stripped = l("STRIPPER", "STRIPD_HC_MOLES");
  for (const Effluent& e : kEffluent)
    out.add(e.comp, fin * l("RISER", std::string("MF_FIN_") + e.riser) -
                        carried * l("STRIPPER", std::string("RXEFFL_") + e.stripper) +
                        stripped * l("STRIPPER", std::string("STRIPD_HC_") + e.stripper));
  out.add("H2O", l("STRIPPER", "STM_TO_DB_MOLES") * l("STRIPPER", "STM_TO_DB_WATER"));
  // The yield report takes that vapour: its effluent's molar flow.
  expect_closes("the yield report's effluent", fin - carried + stripped + l("STRIPPER", "STM_TO_DB_MOLES"),
                l("YIELD", "EF_IN_MOLES"), 1e-9);
  // The utility models on the unit's streams: the equilibrium catalyst's
  // nickel equivalent carried round the circuit to the slide valve, the
  // effluent calculation's cuts holding the report's effluent mass.
  EXPECT_EQ(l("RISER", "SOLID_IN_NIEQ"), l("ECAT", "ECAT_SUM1"));
  EXPECT_NEAR(l("SLVALVE", "OUTLET_CAT_NIEQ"), l("ECAT", "ECAT_SUM1"), 1e-9);
  // The catalyst balance's feed is the blend: its nickel and vanadium, and
  // its mass rate in the balance's lb/h.
  EXPECT_EQ(l("ECAT", "FEED_C1"), l("BLEND", "BLND_NI"));
  EXPECT_EQ(l("ECAT", "FEED_C2"), l("BLEND", "BLND_V"));
  expect_closes("the catalyst balance's feed, lb/h", l("BLEND", "BLND_MASS_RATE") / 0.45359237, l("ECAT", "FEED_RATE"),
                1e-8);
  expect_closes("the effluent calculation's cuts", l("YIELD", "EF_IN_MASS"), l("EFFLU", "CUT_TOTAL"), 1e-9);
  // All the stripping steam rises: none goes down with the catalyst.
  EXPECT_EQ(l("STRIPPER", "STM_TO_SP_MOLES"), 0.0);
  for (const Gas& g : {gas(l, "CYC1", "OUTLET_VAP_", "MOLES", ""), gas(l, "SLVALVE", "OUTLET_VAP_", "MOLES", "")})
    out.add(g);
  const Solid regen = solid(l, "SLVALVE", "OUTLET_"), mixed = solid(l, "MIX", "MIX_");
  out.add(mixed);

  expect_closes("unit mass", in.mass, out.mass, 1e-6);

  // Carbon and hydrogen, past the riser: its lumped cracking keeps mass,
  // not the elements of the lumps' formulas, so its outlet (the effluent
  // and the spent catalyst) stands for what enters in its place.
  Carried past = in;
  past.carbon -= riser_in.coke_mass() * riser_in.c / kC;
  past.hydrogen -= riser_in.coke_mass() * riser_in.h / kH;
  for (const Species& s : kFeed) {
    Carried f;
    f.add(s.comp, feed * l("RISER", std::string("FD_MF_") + s.riser));
    past.carbon -= f.carbon;
    past.hydrogen -= f.hydrogen;
  }
  for (const Effluent& e : kEffluent) past.add(e.comp, fin * l("RISER", std::string("MF_FIN_") + e.riser));
  const Solid riser_out = {l("RISER", "SOLID_OUT_MASS"), l("RISER", "COKE_ON_CAT_OUT"),
                           l("RISER", "SOLID_OUT_COKE_C"), l("RISER", "SOLID_OUT_COKE_H"), 0.0};
  past.carbon += riser_out.coke_mass() * riser_out.c / kC;
  past.hydrogen += riser_out.coke_mass() * riser_out.h / kH;
  expect_closes("carbon past the riser", past.carbon, out.carbon, 1e-6);
  expect_closes("hydrogen past the riser", past.hydrogen, out.hydrogen, 1e-6);

  // The circulation: the riser's catalyst through the stripper into the
  // splitter; its outlet 1 (the split's share) the same catalyst through
  // every block of the regenerator side into the mixer's inlet 1, its
  // outlet 2 (the rest) the recycle into the mixer's inlet 2; the mixed
  // flow the riser's inlet (free, not connected), and the coke the
  // regenerator burns the coke the riser and the stripper lay down.
  const Solid spent = solid(l, "STRIPPER", "SPENT_");
  for (const auto& [block, prefix] : {std::pair{"STRIPPER", "INLET_"}, {"STRIPPER", "SPENT_"}, {"SPLIT", "INLET_"}})
    expect_closes(block, riser_in.catalyst(), solid(l, block, prefix).catalyst(), 1e-9);
  const double share = l("SPLIT", "OUTLET_1_SOLID_FRACTION");
  EXPECT_EQ(share, split_fraction());
  EXPECT_NEAR(l("SPLIT", "OUTLET_2_SOLID_FRACTION"), 1.0 - share, 1e-12);
  const Solid to_regen = solid(l, "SPLIT", "OUTLET_1_"), recycle = solid(l, "SPLIT", "OUTLET_2_");
  expect_closes("the split's share", share * spent.mass, to_regen.mass, 1e-9);
  expect_closes("the recycle", (1.0 - share) * spent.mass, recycle.mass, 1e-9);
  for (const auto& [block, prefix] : {std::pair{"TLINE", "INLET_"}, {"TLINE", "OUTLET_"}, {"RGDB", "SPENT_"},
                                      {"RGDB", "REGEN_"}, {"STPIPE", "INLET_"}, {"STPIPE", "OUTLET_"},
                                      {"SLVALVE", "INLET_"}, {"SLVALVE", "OUTLET_"}, {"MIX", "INLET_1_"}})
    expect_closes(block, to_regen.catalyst(), solid(l, block, prefix).catalyst(), 1e-9);
  expect_closes("MIX inlet 2", recycle.mass, l("MIX", "INLET_2_SOLID_MASS"), 1e-12);
  expect_closes("mixed catalyst", regen.mass + recycle.mass, mixed.mass, 1e-9);
  expect_closes("circulation", riser_in.mass, mixed.mass, 1e-9);
  // The mixed catalyst: its coke the two inlets' by mass, its temperature
  // between theirs (the recycle the cooler).
  expect_closes("mixed coke", regen.coke_mass() + recycle.coke_mass(), mixed.coke_mass(), 1e-9);
  EXPECT_LT(l("MIX", "MIX_SOLID_TEMP"), l("SLVALVE", "OUTLET_SOLID_TEMP"));
  EXPECT_GT(l("MIX", "MIX_SOLID_TEMP"), l("SPLIT", "OUTLET_2_SOLID_TEMP"));
  EXPECT_GT(spent.coke, (burn == Burn::kFull ? 10.0 : 1.0) * regen.coke);

  // The coke's carbon and hydrogen round the circuit: what the regenerator
  // burns (the carbon oxides and water its gases carry out, less what its
  // gases bring in) is the coke the riser and the stripper lay down (what
  // leaves each on the catalyst less what enters it), and the coke the
  // regenerator takes in less what the regenerated catalyst carries back.
  const Gas regen_in[] = {gas(l, "TLINE", "INLET_VAP_", "MOLE", ""), gas(l, "TLINE", "INLET_STM_", "MOLE", "", {"H2O"}),
                          gas(l, "RGDB", "REGEN_AIR_", "MOLES", "MF_"), gas(l, "RGDB", "ENRICH_AIR_", "MOLES", "MF_"),
                          gas(l, "STPIPE", "INLET_AER_", "MOLE", "", {"H2O"})};
  const Gas regen_out[] = {gas(l, "CYC1", "OUTLET_VAP_", "MOLES", ""), gas(l, "SLVALVE", "OUTLET_VAP_", "MOLES", "")};
  double burnt_c = 0, burnt_h = 0;
  for (const Gas& g : regen_out) burnt_c += g.carbon(), burnt_h += g.hydrogen();
  for (const Gas& g : regen_in) burnt_c -= g.carbon(), burnt_h -= g.hydrogen();
  const auto coke_c = [](const Solid& s) { return s.coke_mass() * s.c / kC; };
  const auto coke_h = [](const Solid& s) { return s.coke_mass() * s.h / kH; };
  const Solid stripper_in = solid(l, "STRIPPER", "INLET_");
  const double made_c = coke_c(riser_out) - coke_c(riser_in) + coke_c(spent) - coke_c(stripper_in),
               made_h = coke_h(riser_out) - coke_h(riser_in) + coke_h(spent) - coke_h(stripper_in);
  EXPECT_GT(burnt_c, 0.0);
  expect_closes("carbon burnt = coke carbon made in the riser and the stripper", made_c, burnt_c, 1e-6);
  expect_closes("hydrogen burnt = coke hydrogen made in the riser and the stripper", made_h, burnt_h, 1e-6);
  expect_closes("carbon burnt = coke carbon in less carried back", coke_c(to_regen) - coke_c(regen), burnt_c, 1e-6);
  expect_closes("hydrogen burnt = coke hydrogen in less carried back", coke_h(to_regen) - coke_h(regen), burnt_h,
                1e-6);
}

// The closed unit's riser at full interphase exchange, the builder's
// coefficient that the riser's steps reach and unit.plant fixes:
// its vapour and its catalyst leave it at one temperature, the catalyst
// having given up its heat on the way (it entered far hotter).
void expect_full_exchange(const std::string& report) {
  EXPECT_EQ(fixed_in("unit.plant", "RISER.H_Coef_Param"), "1");
  const Listing l{report};
  EXPECT_EQ(l("RISER", "H_COEF_PARAM"), 1.0);
  EXPECT_NEAR(l("RISER", "VAP_TEMP_FIN"), l("RISER", "SOLID_OUT_TEMP"), 1.0);
  EXPECT_GT(l("RISER", "SOLID_IN_TEMP") - l("RISER", "SOLID_OUT_TEMP"), 100.0);
}

// Every variable of BLOCK's listing whose name starts with PREFIX, with its
// solved value.
std::map<std::string, double> listed_from(const std::string& report, const std::string& block,
                                          const std::string& prefix) {
  std::map<std::string, double> v;
  const std::size_t at = report.find(" Block " + block + " (");
  if (at == std::string::npos) return v;
  const std::size_t end = report.find(" Block ", at + 8);
  const std::string text = report.substr(at, end == std::string::npos ? std::string::npos : end - at);
  const std::regex line("\\n +[0-9]+  (" + prefix + "\\S*) +([-+0-9.eE]+)");
  for (std::sregex_iterator it(text.begin(), text.end(), line), stop; it != stop; ++it)
    v[(*it)[1].str()] = std::stod((*it)[2].str());
  return v;
}

// The value of a point variable VAR_e_p of BLOCK at the last point its
// listing names (the top of the bed).
double at_top(const std::string& report, const std::string& block, const std::string& var) {
  int best_e = 0, best_p = 0;
  double v = NAN;
  const std::regex point(var + "_([0-9]+)_([0-9]+)");
  for (const auto& [name, x] : listed_from(report, block, var + "_")) {
    std::smatch m;
    if (!std::regex_match(name, m, point)) continue;
    const int e = std::stoi(m[1]), p = std::stoi(m[2]);
    if (e > best_e || (e == best_e && p > best_p)) best_e = e, best_p = p, v = x;
  }
  EXPECT_FALSE(std::isnan(v)) << block << "." << var << " has no points listed";
  return v;
}

// A block's solved values by variable name.
using Values = std::map<std::string, double>;

// BLOCK's values in the model files of folder DIR (a saved solve).
Values saved_values(const fs::path& dir, const std::string& block) {
  std::string why;
  const auto v = mdl::read_variables(dir.string(), block, &why);
  EXPECT_TRUE(v) << block << ": " << why;
  Values out;
  if (v)
    for (std::size_t i = 0; i < v->names.size(); ++i) out[v->names[i]] = v->values[i];
  return out;
}

// Where a case's solved values are read from: a report's listing, or the
// model files of a folder it was saved in.
struct Solved {
  std::string report;
  fs::path folder;
  Values operator()(const std::string& block) const {
    return folder.empty() ? listed_from(report, block, "") : saved_values(folder, block);
  }
};

// A label's parts, as the committed model files write them: the unit after
// the variable's name (a point tag, "e,p" at the end, cut off), and the
// last word (a share word such as mf or wf).
struct LabelWords {
  std::string unit, last;
};
LabelWords label_words(const std::string& label) {
  const std::string text = std::regex_replace(label, std::regex(" *[0-9]+,[0-9]+ *$"), "");
  std::istringstream in(text);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return {w.size() > 1 ? w[1] : std::string(), w.empty() ? std::string() : w.back()};
}

// The labels of BLOCK's variables in the committed example, by name (one
// read a block).
const std::map<std::string, std::string>& committed_labels(const std::string& block) {
  static std::map<std::string, std::map<std::string, std::string>> cache;
  auto [it, fresh] = cache.try_emplace(block);
  if (fresh) {
    std::string why;
    const auto v = mdl::read_variables(kExample.string(), block, &why);
    EXPECT_TRUE(v) << block << ": " << why;
    if (v)
      for (std::size_t i = 0; i < v->names.size(); ++i) it->second[v->names[i]] = v->labels[i];
  }
  return it->second;
}

// NAME's words, split at '_'.
std::set<std::string> name_words(const std::string& name) {
  std::set<std::string> w;
  std::istringstream in(name);
  for (std::string x; std::getline(in, x, '_');) w.insert(x);
  return w;
}

// The unit's inlet drops: every variable of its blocks whose name holds a
// difference word and IN or INLET and whose label's unit is a pressure, a
// stream's own drop where it enters its block.
const char* const kInletDrops[] = {"RISER.VAP_DELTA_P_IN",         "RISER.CAT_IN_DELTA_P",
                                   "MIX.INLET_1_SOLID_DP_IN",      "MIX.INLET_2_SOLID_DP_IN",
                                   "RGDB.REGEN_AIR_DP_INLET",      "RGDB.ENRICH_AIR_DP_INLET",
                                   "RGDB.SPENT_SOLID_DP_IN",       "SLVALVE.INLET_VAP_DP_IN",
                                   "STPIPE.INLET_VAP_DP",          "STPIPE.INLET_SOLID_DP",
                                   "STPIPE.INLET_AER_DP",          "STRIPPER.INLET_STM_DP",
                                   "TLINE.INLET_VAP_DP_IN",        "TLINE.INLET_STM_DP_IN",
                                   "TLINE.INLET_SOLID_DP_IN",      "FREEBRD.DB_FLUE_INLET_DP",
                                   "CYC1.INLET_VAP_DELTA_P",       "CYC1.INLET_SOLID_DELTA_P",
                                   "CYC1.CYCL_DELTA_P_VEL_IN"};

// The list above is the one the rule finds in the committed blocks.
TEST_F(UnitExample, TheInletDropsJudgedAreEveryInletDropOfTheUnitsBlocks) {
  std::set<std::string> found, listed(std::begin(kInletDrops), std::end(kInletDrops));
  for (const std::string& block : plant_blocks(kExample / "unit.plant"))
    for (const auto& [name, label] : committed_labels(block)) {
      const std::set<std::string> w = name_words(name);
      const bool diff = w.count("DP") || w.count("DELTA") || w.count("DELP") || w.count("DROP");
      if (diff && (w.count("IN") || w.count("INLET")) && label_words(label).unit == "KPA")
        found.insert(block + "." + name);
    }
  EXPECT_EQ(found, listed);
}

// A solved case is a state the unit can be in (WHAT names it): no stream
// flows uphill (every inlet drop from 0 up, within 1e-6 kPa, every stream
// that enters at a port without one at least at its block's pressure
// there, the dipleg's head from 0 up, its catalyst column below the
// cyclone's cone), the standpipe
// is fluidised (its voidage at least its minimum-fluidisation voidage), and
// the regenerator's gas profiles, every point variable of the dense bed and
// the freeboard whose label names a molar or mass flow or a share, are from
// 0 up (within 1e-6 of the largest of their class in the block, as the
// runner judges a stream's), the shares at most their whole, the bed's
// voidages within 0 to 1.
void expect_a_state_of_the_unit(const Solved& solved, const std::string& what) {
  SCOPED_TRACE(what);
  std::map<std::string, Values> blocks;
  const auto value = [&](const std::string& variable) {
    const std::size_t dot = variable.find('.');
    const std::string block = variable.substr(0, dot);
    if (!blocks.count(block)) blocks[block] = solved(block);
    const Values& v = blocks[block];
    const auto it = v.find(variable.substr(dot + 1));
    EXPECT_NE(it, v.end()) << variable << " is not among the solved values";
    return it == v.end() ? NAN : it->second;
  };
  for (const char* drop : kInletDrops) EXPECT_GE(value(drop), -1e-6) << drop << ": the stream flows uphill";
  // The streams that enter at a port without a drop of their own: at least
  // at their block's pressure there. The cyclones' catalyst leaves the
  // dipleg at the bed's top, the dipleg holding a head of catalyst.
  for (const auto& [in, at] : {std::pair{"RGDB.CYCL_SOLID_PRES", "RGDB.BED_PRESSURE_TOP"},
                               {"CYC1.OUTLET_SOLID_PRES", "RGDB.BED_PRESSURE_TOP"},
                               {"RGDB.REFLUX_SOLID_PRES", "RGDB.BED_PRESSURE_TOP"},
                               {"RGDB.SPENT_VAP_PRES", "RGDB.PRES_SPENT_CAT_IN"},
                               {"FREEBRD.ENTRAIN_SOLID_PRES", "FREEBRD.INTERFACE_PRES"},
                               {"STRIPPER.RXEFFL_PRES", "STRIPPER.INLET_SOLID_PRES"}})
    EXPECT_GE(value(in), value(at) - 1e-6) << in << " below " << at << ": the stream flows uphill";
  EXPECT_GE(value("CYC1.CYCL_DELTA_P_DIPLEG"), 0.0) << "the catalyst pushed up the dipleg";
  // The head is a column of catalyst in the dipleg (at a fluidised
  // dipleg's 600 kg/m3), which hangs below the cyclone's cone: a few metres
  // of it at most, since the cyclone's barrel and cone take most of the
  // freeboard above the bed's top; a column past them floods the cyclone.
  EXPECT_LE(1e3 * value("CYC1.CYCL_DELTA_P_DIPLEG") / (kDiplegDensity * kGravity), kDiplegColumn)
      << "m of catalyst in the dipleg: its level in the cyclone's cone";
  const double mfl = value("STPIPE.VOID_MFL");
  for (const char* v : {"STPIPE.VOID_FRAC_IN", "STPIPE.VOID_FRAC_OUT"})
    EXPECT_GE(value(v), mfl) << v << ": the standpipe is packed";
  const std::regex point(".*_[0-9]+_[0-9]+$");
  for (const char* block : {"RGDB", "FREEBRD"}) {
    const Values v = solved(block);
    const auto& labels = committed_labels(block);
    std::map<std::string, double> largest;  // the largest flow of each unit
    std::vector<std::pair<std::string, std::string>> judged;  // name, its class
    for (const auto& [name, label] : labels) {
      if (!std::regex_match(name, point)) continue;
      const std::set<std::string> w = name_words(name);
      if (w.count("NET") || w.count("NETGEN") || w.count("DELTA")) continue;
      const LabelWords l = label_words(label);
      const std::string kind = l.last == "mf" || l.last == "wf" ? "share" : l.unit;
      if (kind != "share" && kind != "KMOL/H" && kind != "KG/H") continue;
      judged.emplace_back(name, kind);
      if (v.count(name)) largest[kind] = std::max(largest[kind], std::abs(v.at(name)));
    }
    EXPECT_GT(judged.size(), 100u) << block;
    for (const auto& [name, kind] : judged) {
      const auto it = v.find(name);
      ASSERT_NE(it, v.end()) << block << "." << name;
      const double tol = kind == "share" ? 1e-6 : 1e-6 * std::max(1.0, largest[kind]);
      EXPECT_GE(it->second, -tol) << block << "." << name << " (\"" << labels.at(name) << "\")";
      if (kind == "share") {
        EXPECT_LE(it->second, 1.0 + tol) << block << "." << name;
      }
    }
  }
  const Values bed = solved("RGDB");
  for (const auto& [name, x] : bed)
    for (const char* voidage : {"AVG_BED_VOID_", "EMUL_VOID_FRAC_", "VOID_MIN_FL_", "VOID_MIN_BUB_"})
      if (name.rfind(voidage, 0) == 0 && std::regex_match(name, point) && name.find("_SQ_") == std::string::npos) {
        EXPECT_GE(x, 0.0) << "RGDB." << name;
        EXPECT_LE(x, 1.0) << "RGDB." << name;
      }
}

// The heat the burn gives the regenerator per kg of coke burnt, kcal/kg:
// the coke's carbon burnt to the flue gas's CO and CO2 (in its dry
// fractions), its hydrogen to water vapour, at the host's heats of
// formation, less the heat the regenerator's energy balances take from
// each kg burnt (the desorption heat less kCokeHeat). V(BLOCK, NAME) gives
// a solved value.
template <class V>
double burn_heat_per_kg(const V& v) {
  namespace db = eqhost::comp;
  EXPECT_TRUE(db::ensure_loaded());
  const auto hf = [](const char* c) { return db::get(db::find(c))->hf / 4.184; };  // kcal/kmol
  const auto coke = [&](const char* block, const std::string& p, const char* el) {
    return v(block, p + "SOLID_MASS") * v(block, p + "COKE_ON_CAT") * (*el ? v(block, p + "COKE_" + el) : 1.0);
  };
  const double burnt = coke("TLINE", "INLET_", "") - coke("SLVALVE", "OUTLET_", ""),
               carbon = (coke("TLINE", "INLET_", "C") - coke("SLVALVE", "OUTLET_", "C")) / kC,
               hydrogen = (coke("TLINE", "INLET_", "H") - coke("SLVALVE", "OUTLET_", "H")) / kH;
  const double co = v("CYC1", "DRY_MOLEPCT_CO"), co2 = v("CYC1", "DRY_MOLEPCT_CO2"), to_co = co / (co + co2);
  const double released = -(carbon * (to_co * hf("CO") + (1 - to_co) * hf("CO2")) + 0.5 * hydrogen * hf("H2O"));
  return released / burnt - (v("RGDB", "DH_COKE_DESORP") - kCokeHeat);
}

// The riser report's heat balance summary: its total heat in and out.
std::pair<double, double> riser_heat_totals(const std::string& report) {
  std::smatch in, out;
  EXPECT_TRUE(std::regex_search(report, in, std::regex("Total Heat In +MM KCAL/H *([-+0-9.E]+)")));
  EXPECT_TRUE(std::regex_search(report, out, std::regex("Total Heat Out +MM KCAL/H *([-+0-9.E]+)")));
  return {in.empty() ? NAN : std::stod(in[1]), out.empty() ? NAN : std::stod(out[1])};
}

void expect_within(const char* what, double v, double lo, double hi) {
  EXPECT_GE(v, lo) << what;
  EXPECT_LE(v, hi) << what;
}

// A design case's key figures, recomputed from its solved streams where
// that is cheap, against the usual ranges of a VGO/residue unit in full
// burn. The yields: the reactor's vapour species by species (the riser's
// effluent less what the catalyst carries down, with what the stripper
// returns) over the fresh feed, the bottoms net of the slurry recycle; the
// coke the regenerator burns. Returns the net conversion.
struct CaseFigures {
  double conversion = 0, coke = 0, cat_oil = 0, delta_coke = 0;
};
CaseFigures expect_design_case(const std::string& report, bool first) {
  EXPECT_TRUE(eqhost::comp::ensure_loaded());
  const Listing l{report};
  CaseFigures f;
  // The feed: the fresh feed and the slurry recycle, at most 4 % of it.
  const double fresh = l("BLEND", "NET_BLND_MASS_RATE"), slurry = l("BLEND", "SLURRY_RECYCLE_MASS_RATE");
  expect_closes("blend = fresh + slurry", l("BLEND", "BLND_MASS_RATE"), fresh + slurry, 1e-9);
  expect_within("fresh feed, t/h", fresh / 1000, 100, 120);
  EXPECT_LE(slurry, 0.04 * fresh);
  // Cat/oil: the riser's catalyst without its coke over its hydrocarbon
  // feed, the riser's own ratio (the summary's and docs/unit.md's).
  const double oil =
      l("RISER", "TOT_FD_MASS") - l("FDMOL", "MASS_13_WATER") - l("SLVALVE", "OUTLET_VAP_MASS");
  expect_closes("the riser's oil", l("BLEND", "BLND_MASS_RATE"), oil, 1e-8);
  f.cat_oil = l("RISER", "SOLID_IN_MASS") * (1 - l("RISER", "COKE_ON_CAT_IN")) / oil;
  expect_closes("the riser's cat/oil", f.cat_oil, l("RISER", "CAT_TO_OIL_RATIO"), 1e-8);
  expect_within("cat/oil", f.cat_oil, 5, 8);
  // The reactor's vapour, kg/h by species.
  std::map<std::string, double> kg;
  const double fin = l("RISER", "VAP_MOLES_FIN"), carried = l("STRIPPER", "RXEFFL_MOLES"),
               stripped = l("STRIPPER", "STRIPD_HC_MOLES");
  for (const Effluent& e : kEffluent) {
    const double kmol = fin * l("RISER", std::string("MF_FIN_") + e.riser) -
                        carried * l("STRIPPER", std::string("RXEFFL_") + e.stripper) +
                        stripped * l("STRIPPER", std::string("STRIPD_HC_") + e.stripper);
    kg[e.riser] = kmol * eqhost::comp::get(eqhost::comp::find(e.comp))->mw;
  }
  double lco = 0, bottoms = -slurry;
  for (const auto& [name, m] : kg) {
    if (name.rfind("FCC_L_", 0) == 0) lco += m;
    if (name.rfind("FCC_H_", 0) == 0 || name.rfind("FCC_R_", 0) == 0) bottoms += m;
  }
  const double gasoline = kg["FCC_G_LUMP"] + kg["N-PENTANE"] + kg["ISOPENTANE"] + kg["PENTENES"];
  f.conversion = 100 - 100 * (lco + bottoms) / fresh;
  // The report's own, over its products.
  EXPECT_NEAR(f.conversion, l("YIELD", "CONV_NET_WTPCT"), 0.1);
  if (first)
    expect_within("net conversion at 520 C, wt %", f.conversion, 65, 74);
  else
    EXPECT_LE(f.conversion, 80.0);
  expect_within("gasoline, wt %", 100 * gasoline / fresh, 42, 52);
  EXPECT_LE(100 * gasoline / fresh, 0.72 * f.conversion) << "gasoline over conversion";
  // The light ends: dry gas (hydrogen, methane, the C2s) and LPG.
  expect_within("hydrogen, wt %", 100 * kg["HYDROGEN"] / fresh, 0.05, 0.2);
  expect_within("dry gas, wt %", 100 * (kg["HYDROGEN"] + kg["METHANE"] + kg["ETHANE"] + kg["ETHYLENE"]) / fresh, 2, 5);
  expect_within("LPG, wt %",
                100 * (kg["PROPANE"] + kg["PROPYLENE"] + kg["N-BUTANE"] + kg["ISOBUTANE"] + kg["BUTENES"]) / fresh,
                12, 22);
  // Coke: what the regenerator burns (the coke the splitter sends on less
  // what the regenerated catalyst carries back), the Conradson coke in it.
  const Solid to_regen = solid(l, "SPLIT", "OUTLET_1_"), regen = solid(l, "SLVALVE", "OUTLET_");
  const double burnt = to_regen.coke_mass() - regen.coke_mass();
  f.coke = 100 * burnt / fresh;
  expect_within("coke, wt % of the fresh feed", f.coke, 4, 7);
  // The delta coke: the coke on the spent catalyst into the regenerator less
  // the coke on the regenerated catalyst, wt % of the solids (the summary's,
  // from the bed's two streams); the coke burnt per regenerated solids but
  // for the burnt coke's own share of the spent solids.
  f.delta_coke = 100 * (to_regen.coke - regen.coke);
  expect_within("delta coke, wt %", f.delta_coke, 0.5, 1.0);
  expect_closes("the summary's delta coke", f.delta_coke,
                100 * (l("RGDB", "SPENT_COKE_ON_CAT") - l("RGDB", "REGEN_COKE_ON_CAT")), 1e-9);
  expect_closes("delta coke = coke burnt x (1 - spent coke) / regenerated solids", f.delta_coke,
                100 * burnt * (1 - to_regen.coke) / regen.mass, 1e-6);
  expect_closes("the yield report's coke", burnt, l("YIELD", "TOT_COKE_MASS"), 1e-6);
  // The yield slate is the fresh feed: the coke's sulfur is already in the
  // mass of the cuts, so the report adds none to the coke, its detailed
  // products total the fresh feed and the coke it shows is the coke burnt.
  EXPECT_EQ(l("YIELD", "S_IN_SOX_MASS"), 0.0);
  expect_closes("the yield report's products = the fresh feed", l("YIELD", "FD_FRSH_MASS"), l("YIELD", "DET_WT_TOT"),
                1e-9);
  expect_closes("the yield report's detailed coke = the coke burnt", burnt, l("YIELD", "DET_WT_COKE"), 1e-6);
  expect_closes("the summary's coke = the coke burnt", f.coke, l("YIELD", "YLD_WP_COKE"), 1e-6);
  expect_closes("the report's kinetic coke: the riser's with the Conradson coke",
                l("RISER", "MASS_K_COKE_YLD_OUT") + l("RISER", "MASS_NONVOL_COKE"), l("YIELD", "KINETIC_COKE_YLD"),
                1e-9);
  EXPECT_GT(l("RISER", "MASS_NONVOL_COKE"), 0.0);
  // No net yield is negative: the recycle is of lumps the effluent carries.
  const double net = l("YIELD", "EF_NET_MASS");
  for (const auto& [name, v] : listed_from(report, "YIELD", "EF_NET_")) EXPECT_GE(v, -1e-9 * net) << name;
  // The slide valve's gas joins the riser's feed, component by component.
  const double gas = l("SLVALVE", "OUTLET_VAP_MOLES"), fd = l("RISER", "FD_MOLES");
  for (const auto& [riser, valve] : {std::pair{"NITROGEN", "N2"}, {"OXYGEN", "O2"}, {"CARBON_MONOXIDE", "CO"},
                                     {"CARBON_DIOXIDE", "CO2"}})
    EXPECT_NEAR(fd * l("RISER", std::string("FD_MF_") + riser), gas * l("SLVALVE", std::string("OUTLET_VAP_") + valve),
                1e-9 * fd)
        << riser;
  EXPECT_NEAR(fd * l("RISER", "FD_MF_WATER"),
              l("FDMOL", "MASS_13_WATER") / l("FDMOL", "MW_13_WATER") + gas * l("SLVALVE", "OUTLET_VAP_H2O"), 1e-9 * fd);
  // The feed's properties are the blend's.
  EXPECT_EQ(l("RISER", "CCR_ANALYSIS"), l("BLEND", "BLND_CONCARBON"));
  EXPECT_EQ(l("RISER", "FEED_NITROGEN_WPCT"), l("BLEND", "BLND_BASIC_N_WTPCT"));
  EXPECT_NEAR(l("RISER", "FEED_METALS_PPM"), l("BLEND", "BLND_NI") + l("BLEND", "BLND_V"), 1e-12);
  // The feed's heat: the blender's duty, the riser's own enthalpy at the
  // feed temperature; the riser report's heat balance closes.
  EXPECT_EQ(l("RISER", "FEED_VAPORIZATION_DUTY"), l("BLEND", "BLND_VAP_DUTY"));
  EXPECT_EQ(l("RISER", "QVAP_DUTY_EFF_PARAM"), 1.0);
  EXPECT_EQ(l("RISER", "FD_TEMP"), l("BLEND", "BLND_VAP_TEMP"));
  EXPECT_EQ(l("RISER", "FD_ENTH"), l("RISER", "VAP_ENTH_\\[1_1\\]"));
  // The feed vaporises where it enters: at least 95 % of its duty is charged
  // inside the entry zone. The rate law, checked against a solved point
  // (Q_Total_Latent = duty x efficiency x (1 - exp(-z x rate / zone %))),
  // at the zone's end.
  const double duty = l("RISER", "FEED_VAPORIZATION_DUTY") * l("RISER", "QVAP_DUTY_EFF_PARAM"),
               rate = l("RISER", "QVAP_RATE_PARAM"), zone = l("RISER", "QVAP_ENTRZONE_PCT");
  EXPECT_NEAR(l("RISER", "Q_TOTAL_LATENT_\\[1_4\\]"), duty * (1 - std::exp(-l("RISER", "Z_\\[1_4\\]") * rate / zone)),
              1e-6 * duty);
  EXPECT_GE(1 - std::exp(-0.01 * zone * rate / zone), 0.95) << "the duty charged inside the entry zone";
  // The riser's slip at its outlet (clusters, not single particles).
  expect_within("riser outlet slip", l("RISER", "SLIP_RATIO_\\[4_4\\]"), 1.2, 2);
  const auto [heat_in, heat_out] = riser_heat_totals(report);
  EXPECT_LE(std::abs(heat_in - heat_out), 0.005 * heat_in) << heat_in << " in, " << heat_out << " out";
  // The riser: its outlet vapour velocity and vapour residence.
  expect_within("riser outlet velocity, m/s", l("RISER", "VAP_VEL_\\[4_4\\]"), 15, 25);
  expect_within("riser vapour residence, s", l("RISER", "VAP_RES_TIME_FINAL"), 2, 4);
  // The stripper: its bed and its steam per tonne of catalyst.
  const double void_frac = l("STRIPPER", "AVG_VOID_FRAC");
  expect_within("stripper voidage", void_frac, 0.45, 0.6);
  expect_within("stripper bed, kg/m3", l("STRIPPER", "BULK_DENSITY"), 550, 750);
  expect_within("stripper catalyst flux, kg/m2 s",
                l("STRIPPER", "INLET_SOLID_MASS") / 3600 / l("STRIPPER", "STRIP_WELL_XSECT_AREA"), 40, 80);
  expect_within("stripping efficiency, %", l("STRIPPER", "STRIPPING_EFF"), 90, 99);
  // The equilibrium catalyst's nickel equivalent, from the blend's metals:
  // the one the riser's hydrogen factor stands for.
  expect_within("nickel equivalent, ppm", l("ECAT", "ECAT_SUM1"), 2500, 3500);
  expect_within("stripping steam, kg/t", l("STRIPPER", "INLET_STM_MOLES") * l("STRIPPER", "INLET_STM_WATER") *
                                             mw_of("H2O") / (1e-3 * l("STRIPPER", "INLET_SOLID_MASS")),
                2, 5);
  // The circuit's hydraulics: every stream enters at or above the pressure
  // of what it flows into, the standpipe is fluidised, the regenerator's
  // profiles are from 0 up; the standpipe's gas enters with the catalyst, at
  // its pressure and at the bed's emulsion voidage.
  EXPECT_GE(l("RISER", "FD_PRES"), l("RISER", "SOLID_IN_PRES"));
  EXPECT_GE(l("STRIPPER", "INLET_STM_PRES"), l("STRIPPER", "SPENT_SOLID_PRES"));
  expect_a_state_of_the_unit(Solved{report, {}}, "the design case");
  EXPECT_EQ(l("STPIPE", "INLET_VAP_PRES"), l("STPIPE", "INLET_SOLID_PRES"));
  EXPECT_EQ(l("STPIPE", "VOID_FRAC_IN"), l("RGDB", "EMUL_VOID_FRAC_1_1"));
  expect_closes("the spent catalyst into the bed", l("TLINE", "OUTLET_SOLID_PRES"), l("RGDB", "SPENT_SOLID_PRES"),
                1e-12);
  // The slide valve: a discharge coefficient below 1, its inlet the
  // standpipe's outlet voidage, its opening and drop in the usual ranges.
  EXPECT_LT(l("SLVALVE", "VALVE_CV"), 1.0);
  EXPECT_EQ(l("SLVALVE", "VOID_FRACT_IN"), l("STPIPE", "VOID_FRAC_OUT"));
  expect_within("slide valve opening, %", l("SLVALVE", "VALVE_PCT_OPEN"), 20, 80);
  expect_within("slide valve drop, kPa", l("SLVALVE", "INLET_SOLID_PRES") - l("SLVALVE", "OUTLET_SOLID_PRES"), 20, 70);
  // The regenerator: the gas's superficial velocity at the bed's top, the
  // bed's density, the catalyst's residence, the cyclones, the emulsion at
  // or above minimum fluidisation.
  expect_within("regenerator superficial velocity, m/s", at_top(report, "RGDB", "TOT_VEL_SPFCL"), 0.6, 1.0);
  expect_within("regenerator bed, kg/m3", l("RGDB", "AVG_BED_BULK_DENS"), 400, 650);
  expect_within("regenerator catalyst residence, min",
                60 * l("RGDB", "BED_CATALYST_INVENTORY") / l("RGDB", "REGEN_SOLID_MASS"), 3, 10);
  expect_within("cyclone inlet, m/s", l("CYC1", "CYCL_INLET_VELOCITY"), 18, 25);
  expect_within("cyclone drop, kPa", l("CYC1", "CYCL_DELTA_P_VEL_IN"), 5, 15);
  // The dipleg's head, a column of catalyst at 600 kg/m3 below the
  // cyclone's cone (a state of the unit, above).
  expect_within("dipleg catalyst, m", 1e3 * l("CYC1", "CYCL_DELTA_P_DIPLEG") / (kDiplegDensity * kGravity), 0,
                kDiplegColumn);
  EXPECT_GE(l("RGDB", "EMUL_VOID_PARM"), at_top(report, "RGDB", "VOID_MIN_FL") / at_top(report, "RGDB", "VOID_MIN_BUB"));
  expect_within("regenerator dense bed, C", l("RGDB", "EMULSION_TEMP"), 680, 740);
  // No catalyst cooler: the bed's temperature follows from the burn. The
  // CO burns in the bed, not above it.
  EXPECT_EQ(l("RGDB", "EXT_HEAT_REMOVAL"), 0.0);
  EXPECT_LE(l("CYC1", "OUTLET_VAP_TEMP") - l("RGDB", "EMULSION_TEMP"), 15.0) << "afterburn";
  // The carbon on the regenerated catalyst, below 0.1 wt % in full burn
  // (the practice band is of carbon, not of the coke's carbon and hydrogen).
  EXPECT_LT(l("SLVALVE", "OUTLET_COKE_ON_CAT") * l("SLVALVE", "OUTLET_COKE_C"), 0.001);
  // Full burn: the flue gas leaving the cyclones, dry.
  const double dry = 1 - l("CYC1", "OUTLET_VAP_H2O");
  expect_within("flue gas O2, mol % dry", 100 * l("CYC1", "OUTLET_VAP_O2") / dry, 1, 3);
  EXPECT_LT(1e6 * l("CYC1", "OUTLET_VAP_CO") / dry, 500.0);
  // Sulfur, beside the streams: the balance's inputs are the blend, the
  // yield report's cuts and the coke burnt; the hydrogen sulfide by
  // difference.
  EXPECT_EQ(l("SBAL", "FLOW_1"), l("BLEND", "BLND_MASS_RATE"));
  EXPECT_EQ(l("SBAL", "SULFUR_PCT_1"), l("BLEND", "BLND_SULFUR"));
  EXPECT_EQ(l("SBAL", "FLOW_2"), l("YIELD", "STD_WT_G_LUMP_C5PLUS"));
  EXPECT_EQ(l("SBAL", "FLOW_3"), l("YIELD", "STD_WT_L_LUMP"));
  EXPECT_EQ(l("SBAL", "FLOW_4"), l("YIELD", "STD_WT_H_LUMP"));
  expect_closes("the sulfur balance's coke", burnt, l("SBAL", "FLOW_5"), 1e-6);
  const double s_in = 0.01 * l("BLEND", "BLND_MASS_RATE") * l("BLEND", "BLND_SULFUR");
  double share[6];
  for (int k = 2; k <= 5; ++k)
    share[k] = 100 * 0.01 * l("SBAL", "FLOW_" + std::to_string(k)) * l("SBAL", "SULFUR_PCT_" + std::to_string(k)) / s_in;
  const double h2s = 100 - share[2] - share[3] - share[4] - share[5];
  EXPECT_NEAR(h2s, l("SBAL", "PCT_S_H2S"), 1e-6);
  expect_within("hydrogen sulfide, % of the blend's sulfur", h2s, 30, 60);
  if (first) {
    expect_within("gasoline sulfur, %", share[2], 5, 10);
    expect_within("LCO sulfur, %", share[3], 15, 25);
    expect_within("bottoms sulfur, %", share[4], 15, 30);
    expect_within("coke sulfur, %", share[5], 5, 15);
  }
  return f;
}

// The fixes of the path's `case` step that writes NAME (unit.steps): the
// plant it starts from, and each VARIABLE with its VALUE.
struct PathCase {
  std::string plant;
  std::vector<std::pair<std::string, std::string>> fixes;
};
PathCase path_case(const std::string& name) {
  std::istringstream in(fcctest::read_file(kExample / "unit.steps"));
  PathCase c;
  for (std::string line; std::getline(in, line);) {
    std::istringstream w(line);
    std::string step, plant, made, variable, value;
    if (!(w >> step >> plant >> made) || step != "case" || made != name) continue;
    c.plant = plant;
    while (w >> variable >> value) c.fixes.emplace_back(variable, value);
  }
  EXPECT_FALSE(c.fixes.empty()) << "unit.steps has no case " << name;
  return c;
}

// The closed unit in partial burn as units run it (less air than full burn
// needs, the catalyst without a CO promoter): the oxygen spent (below 0.5
// mol % of the dry flue gas), 2 to 8 mol % of CO left at a CO2/CO of 1 to 5,
// the bed at 670-720 C, 0.05 to 0.3 wt % of carbon (the coke's carbon
// alone) left on the regenerated catalyst, the burn giving at least 10 %
// less heat a kg of coke than full burn's FULL_HEAT (kcal/kg), no
// afterburn without oxygen, a state the unit can be in, and the unit's and
// the regenerator's balances closing as in full burn. Returns the dry flue gas's CO, mol %.
double expect_partial_burn(const std::string& report, double full_heat) {
  const Listing l{report};
  expect_unit_balances(report, Burn::kPartial);
  expect_regenerator_balances(report, Burn::kPartial);
  expect_a_state_of_the_unit(Solved{report, {}}, "partial burn");
  const double dry = 1 - l("CYC1", "OUTLET_VAP_H2O"), co = 100 * l("CYC1", "OUTLET_VAP_CO") / dry,
               co2 = 100 * l("CYC1", "OUTLET_VAP_CO2") / dry;
  EXPECT_LT(100 * l("CYC1", "OUTLET_VAP_O2") / dry, 0.5);
  expect_within("flue gas CO, mol % dry", co, 2, 8);
  expect_within("flue gas CO2/CO", co2 / co, 1, 5);
  EXPECT_NEAR(co, l("CYC1", "DRY_MOLEPCT_CO"), 1e-9 * co);
  expect_within("regenerator dense bed, C", l("RGDB", "EMULSION_TEMP"), 670, 720);
  expect_within("carbon on regenerated catalyst, wt %",
                100 * l("SLVALVE", "OUTLET_COKE_ON_CAT") * l("SLVALVE", "OUTLET_COKE_C"), 0.05, 0.3);
  EXPECT_LE(burn_heat_per_kg(l), 0.9 * full_heat) << "the heat a kg of coke burnt gives";
  EXPECT_NEAR(l("CYC1", "OUTLET_VAP_TEMP"), l("RGDB", "EMULSION_TEMP"), 1.0) << "no afterburn without oxygen";
  // No CO promoter: the bed's catalytic CO burn the built one or less.
  EXPECT_LE(l("RGDB", "LNA_COKECOHETBURN"), -1.8782137);
  return co;
}

// The heat a kg of coke burnt gives in the committed full burn (the first
// case's solution in the committed model files), kcal/kg.
double committed_burn_heat() {
  return burn_heat_per_kg([](const std::string& b, const std::string& n) { return stored(kExample, b + "." + n); });
}

// The closures of a summary of CASES solved unit cases: each row a number
// a case, none above its tolerance (no '*').
void expect_closures_shown(const std::string& summary, int cases) {
  std::string cells;
  for (int k = 0; k < cases; ++k) cells += " +-?[0-9.]+e[-+][0-9]+ ";
  for (const char* row : {"yield slate: products less fresh feed", "coke made \\(riser, stripper\\) less burnt",
                          "regenerator carbon, in less out", "regenerator hydrogen, in less out",
                          "regenerator oxygen, in less out", "regenerator heat, less losses, coke heat"})
    EXPECT_TRUE(std::regex_search(summary, std::regex("\\n" + std::string(row) + cells + " +at most 1e-[69]\\n")))
        << row << "\n" << summary;
}

// What the path printed for its first step STEP (its first words after
// "=== unit step K/N: "), from the line after its header up to the next
// step.
std::string step_output(const std::string& log, const std::string& step) {
  const std::regex header("=== unit step [0-9]+/[0-9]+: " + std::regex_replace(step, std::regex("[.]"), "\\.") +
                          "( [^\n]*)?\n");
  std::smatch m;
  if (!std::regex_search(log, m, header)) {
    ADD_FAILURE() << "the path has no step \"" << step << "\"";
    return "";
  }
  const std::size_t from = m.position(0) + m.length(0), to = log.find("=== unit", from);
  return log.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// The variables of each of BLOCKS in the model files of folder MADE beside
// those of folder KEPT, each within 1e-6 (relative, above 1); a fault says
// to copy them from WHERE.
void expect_variables_as_kept(const fs::path& made, const fs::path& kept, const std::vector<std::string>& blocks,
                              const std::string& where) {
  for (const std::string& m : blocks) {
    std::string why;
    const auto a = mdl::read_variables(made.string(), m, &why);
    const auto b = mdl::read_variables(kept.string(), m, &why);
    ASSERT_TRUE(a && b) << m << ": " << why;
    ASSERT_EQ(a->names, b->names) << m;
    int differ = 0;
    for (std::size_t i = 0; i < a->values.size(); ++i) {
      const double x = a->values[i], y = b->values[i];
      if (std::abs(x - y) > 1e-6 * (std::abs(y) + 1.0) && ++differ <= 5)
        ADD_FAILURE() << m << "." << a->names[i] << ": the sequence gives " << x << ", " << kept.string()
                      << " holds " << y << " (rerun scripts/unit and copy " << where << ")";
    }
    EXPECT_EQ(differ, 0) << m;
  }
}

// The structure files of each of BLOCKS that the builds wrote into folder
// MADE (the definition, the sparsity, the parameter and the plant data)
// byte for byte those of folder KEPT, and their build records (whose
// digests cover these, the configuration and all of the variable data but
// its values: names, bounds, flags) but for the collocation data's line:
// the .mcd files the path writes differ from the committed ones in their
// last digits, so neither they nor their lines are compared. A fault names
// the files that differ and says to copy them from WHERE.
void expect_structure_as_kept(const fs::path& made, const fs::path& kept, const std::vector<std::string>& blocks,
                              const std::string& where) {
  const auto text = [](const fs::path& file) {
    if (!fs::exists(file)) return std::string("(none)");
    if (file.extension() != ".mbr") return fcctest::read_file(file);
    std::istringstream in(fcctest::read_file(file));
    std::string line, kept_lines;
    while (std::getline(in, line))
      if (line.find(".mcd\" sha256 ") == std::string::npos) kept_lines += line + "\n";
    return kept_lines;
  };
  std::string differ;
  for (const std::string& m : blocks)
    for (const char* ext : {".mdl", ".msd", ".mpd", ".ppd", ".mbr"}) {
      const fs::path a = made / (m + ext), b = kept / (m + ext);
      if (!fs::exists(a) && !fs::exists(b)) continue;
      if (text(a) != text(b)) differ += (differ.empty() ? "" : ", ") + m + ext;
    }
  EXPECT_EQ(differ, "") << "the builds make " << differ << " otherwise than " << kept.string()
                        << " holds (rerun scripts/unit and copy " << where << ")";
}

// The closed unit's solve from the saved state in a step's log: at most ten
// Newton iterations.
void expect_quick_from_saved(const std::string& log, const std::string& header) {
  const std::size_t at = log.rfind(header);
  ASSERT_NE(at, std::string::npos) << header;
  std::smatch m;
  const std::string rest = log.substr(at);
  ASSERT_TRUE(std::regex_search(rest, m, std::regex("The plant converged in ([0-9]+) iteration"))) << header;
  EXPECT_LE(std::stoi(m[1]), 10) << header;
}

// The sequence from a clean copy: every step runs and reports, the check is
// clean at the solution, the solution is the one committed with the example,
// and the regenerator's balances close.
TEST_F(UnitExample, SequenceFromACleanCopyReachesTheCommittedSolution) {
  const fs::path work = dir() / "work";
  ASSERT_EQ(run("'" + (fs::path(FCC_SOURCE_DIR) / "scripts" / "unit").string() + "' --bin '" + FCC_BINARY_DIR +
                "' --work '" + work.string() + "'"),
            0)
      << out();
  const std::string log = out();
  const int n = step_count();
  ASSERT_GT(n, 0);
  std::size_t at = 0;
  for (int k = 1; k <= n; ++k) {
    const std::size_t next = log.find("=== unit step " + std::to_string(k) + "/" + std::to_string(n) + ": ", at);
    ASSERT_NE(next, std::string::npos) << "step " << k << " of " << n << " not reported in order\n" << log;
    at = next;
  }
  EXPECT_NE(log.find("=== unit: " + std::to_string(n) + " steps done"), std::string::npos) << log;
  EXPECT_NE(log.find("The check found every block consistent."), std::string::npos) << log;
  // Each solve prints its iteration count and time split.
  const std::regex solve_line("Solve: [0-9]+ iterations; per iteration [0-9.]+ ms in the models");
  EXPECT_TRUE(std::regex_search(log, solve_line)) << log;
  // The regenerator solved with the families' derivatives and with the
  // runner's differences: both times per iteration, and the same solution
  // (the script fails the step when they differ by more than 1e-6).
  for (const char* kind : {"derivatives: Solve: ", "differences: Solve: "})
    EXPECT_NE(log.find(kind), std::string::npos) << kind << "\n" << log;
  for (const char* m : {"TLINE", "RGDB", "FREEBRD", "CYC1", "STPIPE", "SLVALVE"})
    EXPECT_TRUE(std::regex_search(log, std::regex(std::string(m) + ": +largest difference [0-9.e+-]+ ")))
        << m << "\n" << log;

  const fs::path ran = work / "examples" / "unit";
  expect_variables_as_kept(ran, kExample, {std::begin(kModels), std::end(kModels)},
                           "its model files into examples/unit");
  expect_structure_as_kept(ran, kExample, {std::begin(kModels), std::end(kModels)},
                           "them from build/unit/examples/unit into examples/unit");

  expect_regenerator_balances(fcctest::read_file(ran / "regen.rpt"));

  // The two design cases: the first (520 C at the riser's outlet), the
  // second (535 C, more air) from its saved state; each closed unit's solve
  // from the saved state takes at most ten iterations, and the hotter riser
  // circulates more catalyst, converts more and makes more coke.
  expect_quick_from_saved(log, ": save unit.plant");
  expect_quick_from_saved(log, ": case unit.plant unit-535.plant");
  const std::string second = fcctest::read_file(ran / "unit-535.rpt");
  expect_unit_balances(second);
  expect_regenerator_balances(second);
  EXPECT_EQ(Listing{second}("RISER", "VAP_TEMP_FIN"), 535.0);
  const CaseFigures a = expect_design_case(fcctest::read_file(ran / "unit.rpt"), true),
                    b = expect_design_case(second, false);
  EXPECT_GT(b.conversion, a.conversion + 2);
  EXPECT_GT(b.coke, a.coke);
  EXPECT_GT(b.cat_oil, a.cat_oil);
  EXPECT_LT(b.delta_coke, a.delta_coke) << "the delta coke falls as the circulation rises";

  // The partial-burn case, solved from the first case's saved state: its
  // plant and report beside the committed files, which stay the first
  // case's (compared above); the air that holds the case's CO follows.
  const std::string partial = fcctest::read_file(ran / "unit-partial.rpt");
  const double co = expect_partial_burn(partial, burn_heat_per_kg(Listing{fcctest::read_file(ran / "unit.rpt")}));
  const PathCase pc = path_case("unit-partial.plant");
  ASSERT_EQ(pc.fixes.size(), 1u);
  EXPECT_EQ(pc.fixes[0].first, "CYC1.DRY_MOLEPCT_CO");
  const std::string& steps = pc.fixes[0].second;  // its last step's value
  EXPECT_NEAR(co, std::stod(steps.substr(steps.rfind(',') + 1)), 1e-6);
  expect_within("partial burn's air, % of the first case's", 100 * Listing{partial}("RGDB", "REGEN_AIR_MOLES") /
                    std::stod(fixed_in("unit.plant", "RGDB.REGEN_AIR_MOLES")), 80, 95);
  // The state the case reaches, in the copy of the folder its steps leave,
  // is the one examples/unit-partial holds, the 75 % of the air's start:
  // its variables the sequence's, its other model files examples/unit's.
  const fs::path reached = ran.parent_path() / "unit.unit-partial";
  const std::vector<std::string> partial_blocks = plant_blocks(kPartialExample / "air75-open.plant");
  expect_variables_as_kept(reached, kPartialExample, partial_blocks,
                           "the .mvd files of build/unit/examples/unit.unit-partial into examples/unit-partial");
  for (const auto& e : fs::directory_iterator(kPartialExample)) {
    const std::string ext = e.path().extension().string();
    if (ext == ".mvd" || ext == ".plant" || ext == ".steps") continue;
    EXPECT_EQ(fcctest::read_file(e.path()), fcctest::read_file(kExample / e.path().filename()))
        << e.path() << " is not examples/unit's";
  }

  // The figures docs/unit.md quotes of the path's solves: the riser's
  // exchange stepped to full strength, the closed unit from the saved
  // values with the recycle shut, with the families' derivatives and the
  // runner's differences, the second case, and the partial burn's two
  // solves (quoted three times).
  expect_page_iteration_range("`scripts/unit` saves a copy of `riser.plant` with each value in turn, ([0-9]+) to "
                              "([0-9]+) iterations each",
                              converged_iterations(step_output(log, "stepped riser.plant")));
  expect_page_iterations("with the recycle shut \\(([0-9]+) Newton iterations\\)",
                         converged_iterations(step_output(log, "save unit.plant")));
  {
    std::vector<int> compared;
    const std::string out = "\n" + step_output(log, "compare unit.plant");
    const std::regex solve("\n(derivatives|differences): +Solve: ([0-9]+) iterations?");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), solve); it != std::sregex_iterator(); ++it)
      compared.push_back(std::stoi((*it)[2].str()));
    ASSERT_EQ(compared.size(), 2u) << out;
    for (const int n : compared)
      expect_page_iterations("with the runner's differences \\(([0-9]+) Newton iterations each\\)", {n});
  }
  expect_page_iterations("solves it from the first case's saved state \\(([0-9]+) Newton iterations\\)",
                         converged_iterations(step_output(log, "case unit.plant unit-535.plant")));
  const std::vector<int> burn = converged_iterations(step_output(log, "case partial-burn.plant unit-partial.plant"));
  ASSERT_EQ(burn.size(), 2u) << "the partial burn's two solves";
  for (const char* quoted : {"the next from it, ([0-9]+) and ([0-9]+) Newton iterations",
                             "raised to 4 %, in ([0-9]+) and ([0-9]+) iterations",
                             "along the path's two steps of the CO \\(([0-9]+) and ([0-9]+)\\)"})
    expect_page_iterations(quoted, burn);

  // The path's summary of its three cases: each judged by the bands of its
  // burn mode, the partial burn by its own, so no column has a star; the
  // closures of each, none above its tolerance.
  const std::size_t table = log.rfind("\nkey figures ");
  ASSERT_NE(table, std::string::npos) << log;
  const std::string summary = log.substr(table);
  const std::size_t legend = summary.find("\n* beside a value: outside the band of its column's burn mode\n");
  ASSERT_NE(legend, std::string::npos) << summary;
  EXPECT_EQ(summary.substr(0, legend).find('*'), std::string::npos) << summary;
  for (const char* bands : {"\nbands of unit.plant: full burn (", "\nbands of unit-535.plant: full burn (",
                            "\nbands of unit-partial.plant: partial burn (CYC1.DRY_MOLEPCT_CO 4; partial burn above "
                            "1), the partial-burn bands where a figure has one, else the usual ranges\n"})
    EXPECT_NE(summary.find(bands), std::string::npos) << bands << "\n" << summary;
  expect_closures_shown(summary, 3);
}

// The committed model files hold the regenerator side's solution at the
// closed unit's air rate (regen.plant's own rate is the one its rerun on the
// way needs): the plant solves in no iteration and every block is clean
// under the check mode.
TEST_F(UnitExample, CommittedRegeneratorSideIsSolvedAndClean) {
  const std::string air = fixed_in("unit.plant", "RGDB.REGEN_AIR_MOLES");
  ASSERT_FALSE(air.empty());
  expect_regenerator_balances(committed_solution("regen.plant", "regen.rpt", "RGDB.REGEN_AIR_MOLES", air));

  // The dipleg held at its build value instead, no head (as the plant had
  // it): the cyclones' catalyst would leave it below the bed top's
  // pressure and enter the bed uphill. The converged point is refused,
  // naming the dipleg that sets it (one iteration reaches it; the solve
  // again inside the ranges, which cannot reach a solution, cut to one).
  const fs::path copy = dir() / "unit";
  std::string text = fcctest::read_file(copy / "regen.plant");
  for (const auto& [statement, by] :
       {std::pair{std::regex("\nconnect +RGDB\\.CYCL_SOLID_PRES +RGDB\\.BED_PRESSURE_TOP *\n"), "\n"},
        {std::regex("\nfree +CYC1\\.CYCL_DELTA_P_DIPLEG *\n"), "\nfix CYC1.CYCL_DELTA_P_DIPLEG 0\n"},
        {std::regex("\niterations[ \\t]+[0-9]+\n"), "\niterations 1\n"}}) {
    ASSERT_TRUE(std::regex_search(text, statement)) << text.substr(0, 200);
    text = std::regex_replace(text, statement, by);
  }
  std::ofstream(copy / "regen.plant", std::ios::trunc) << text;
  EXPECT_EQ(run_in(copy, bin("fccplant") + " regen.plant"), 1) << out();
  EXPECT_TRUE(std::regex_search(out(), std::regex("to a point outside the physical ranges: 1 variable, "
                                                  "RGDB\\.CYCL_SOLID_PRES = 2\\.[0-9]+e\\+02 \\(\"Cycl_Solid_Pres KPA\": "
                                                  "at least BED_PRESSURE_TOP, [0-9.]+; from CYC1\\.OUTLET_SOLID_PRES, "
                                                  "set with CYC1\\.CYCL_DELTA_P_DIPLEG fixed at 0\\)\\. It is not a solution\\.")))
      << out();
}

// The committed model files hold the closed unit's solution: unit.plant
// solves in no iteration, the whole unit's balances close, the regenerator
// side's within it, its riser is at full interphase exchange, and every
// block is clean under the check mode.
TEST_F(UnitExample, CommittedUnitIsSolvedBalancedAndClean) {
  const std::string report = committed_solution("unit.plant", "unit.rpt");
  expect_unit_balances(report);
  expect_regenerator_balances(report);
  expect_full_exchange(report);
  EXPECT_EQ(Listing{report}("RISER", "VAP_TEMP_FIN"), 520.0);
  expect_design_case(report, true);
}

// The air cut to 80 % of the unit's in one solve from the committed state:
// Newton's iteration meets the tolerance with a flue gas of -1 mol % O2 and
// -2 mol % CO (in 10 iterations), which is not a solution. The runner says
// so, naming the freeboard's gas, and solves again from the start with
// every step kept inside the physical ranges: a physical state is
// reported, or the solve fails (exit 1) with no report, its last iterate
// in a report of its own. Never exit 0 with a negative fraction.
TEST_F(UnitExample, AirCutToEightyPercentIsNeverReportedAsANegativeSolution) {
  const fs::path copy = copy_committed(dir());
  ASSERT_TRUE(std::regex_search(fcctest::read_file(copy / "unit.plant"), fix_line("RGDB.REGEN_AIR_MOLES")));
  set_fix(copy / "unit.plant", "RGDB.REGEN_AIR_MOLES", "2200");
  // Room for the iteration to meet the tolerance on that point.
  std::string text = fcctest::read_file(copy / "unit.plant");
  const std::regex limit("\\niterations[ \\t]+[0-9]+\\n");
  ASSERT_TRUE(std::regex_search(text, limit));
  std::ofstream(copy / "unit.plant", std::ios::trunc) << std::regex_replace(text, limit, "\niterations 40\n");
  const int rc = run_in(copy, bin("fccplant") + " unit.plant");
  const std::string log = out();
  if (rc == 0) {
    const std::string report = fcctest::read_file(copy / "unit.rpt");
    const Listing l{report};
    for (const char* gas : kGases) EXPECT_GE(l("CYC1", std::string("OUTLET_VAP_") + gas), 0.0) << gas << "\n" << log;
    expect_a_state_of_the_unit(Solved{report, {}}, "80 % of the air");
    return;
  }
  ASSERT_EQ(rc, 1) << log;
  // Newton's point has the flue gas's oxygen and CO below 0 (the first ten
  // of the variables outside named, in plant order: the freeboard's
  // profiles or its outlet, which the cyclones take).
  EXPECT_TRUE(std::regex_search(log, std::regex("to a point outside the physical ranges: [0-9]+ variables, [^\n]*"
                                                "FREEBRD\\.[A-Z_0-9]*O2[_0-9]* = -[0-9.]+e[-+][0-9]+ \\([^\n]*"
                                                "It is not a solution\\.\n")))
      << log;
  EXPECT_NE(log.find("Solving again from the starting point, every step kept inside the physical ranges:"),
            std::string::npos)
      << log;
  // docs/runner.md quotes that refusal: its iterations (within the band),
  // the count of the variables outside and the first of them, as the run
  // prints them.
  const std::regex refusal("Newton's iteration converged in ([0-9]+) iterations to a point outside the physical "
                           "ranges: ([0-9]+) variables, ([A-Z0-9_.]+ = -?[0-9.]+e[-+][0-9]+) ");
  const std::string page = folded_page("runner.md");
  std::smatch run, quoted;
  ASSERT_TRUE(std::regex_search(log, run, refusal)) << log;
  ASSERT_EQ(std::distance(std::sregex_iterator(page.begin(), page.end(), refusal), std::sregex_iterator()), 1)
      << "docs/runner.md quotes no refusal of the 80 % air, or more than one";
  ASSERT_TRUE(std::regex_search(page, quoted, refusal));
  EXPECT_LE(std::abs(std::stoi(quoted[1].str()) - std::stoi(run[1].str())), iteration_band(std::stoi(quoted[1].str())))
      << "docs/runner.md quotes " << quoted[1] << " iterations, the run took " << run[1];
  EXPECT_EQ(quoted[2].str(), run[2].str()) << "the variables outside, as docs/runner.md quotes them and the run";
  EXPECT_EQ(quoted[3].str(), run[3].str()) << "the first variable outside, as docs/runner.md quotes it and the run";
  EXPECT_FALSE(fs::exists(copy / "unit.rpt"));
  const std::string last = fcctest::read_file(copy / "unit.failed.rpt");
  EXPECT_EQ(last.rfind("Not a solution: the last iterate of a failed solve of unit.plant. ", 0), 0u)
      << last.substr(0, 300);
}

// The main job's summary of the unit on the committed solution: every
// figure of examples/unit/summary.figures is found in the closed unit's
// report (none "n/a"), with the values of its listing.
TEST_F(UnitExample, SummaryShowsEveryFigureOfTheCommittedUnit) {
  const fs::path copy = copy_committed(dir());
  ASSERT_EQ(run_in(copy, bin("fccplant") + " unit.plant"), 0) << out();
  const std::string script = (fs::path(FCC_SOURCE_DIR) / "scripts" / "unit-summary").string();
  ASSERT_EQ(run("'" + script + "' '" + copy.string() + "' unit.plant"), 0) << out();
  const std::string text = out();
  EXPECT_EQ(text.find("n/a"), std::string::npos) << text;
  const Listing l{fcctest::read_file(copy / "unit.rpt")};
  char cat_oil[32];
  std::snprintf(cat_oil, sizeof cat_oil, "%.3g", l("RISER", "CAT_TO_OIL_RATIO"));
  EXPECT_TRUE(std::regex_search(text, std::regex("\\ncat/oil[^\\n]* " + std::string(cat_oil) + " +5-8\\n"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\\nreport of unit.plant: [^\\n]*unit/unit\\.rpt\\n"))) << text;
  expect_closures_shown(text, 1);
}

// The summary reads figures by block and variable name: a report that
// lists only the riser's cat/oil shows it, and "n/a" for every other
// figure, one column per plant.
TEST_F(UnitExample, SummaryShowsNaForAFigureTheReportDoesNotList) {
  std::ofstream(dir() / "a.plant") << "report a.rpt\n";
  std::ofstream(dir() / "a.rpt") << "RISER REPORT\n Block RISER (EQS_RISR)\n     1  CAT_TO_OIL_RATIO  9.9e+01\n"
                                  << "\n Plant a.plant: converged in 0 iterations, largest residual 0.000e+00\n\n"
                                  << " Block RISER (EQS_RISR)\n     1  CAT_TO_OIL_RATIO            6.250000000000e+00\n"
                                  << " Block YIELD (EQS_RRYL)\n     1  CONV_NET_WTPCT              7.000000000000e+01\n"
                                  << "     2  YLD_WP_H2                   1.000000000000e+00\n";
  const std::string script = (fs::path(FCC_SOURCE_DIR) / "scripts" / "unit-summary").string();
  ASSERT_EQ(run("'" + script + "' '" + dir().string() + "' a.plant a.plant"), 0) << out();
  const std::string text = out();
  // The report's own text before the listing is not read as the listing.
  EXPECT_TRUE(std::regex_search(text, std::regex("\\ncat/oil[^\\n]* 6.25 +6.25 +5-8\\n"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\\nnet conversion[^\\n]* 70.00 +70.00 "))) << text;
  // A sum with a term missing is not a number.
  EXPECT_TRUE(std::regex_search(text, std::regex("\\ndry gas[^\\n]* n/a +n/a "))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\\nflue gas O2[^\\n]* n/a +n/a "))) << text;
}

// The summary's first rows are each case's riser outlet temperature and
// fresh feed; a value outside its usual range is marked '*' (explained
// under the table), a range "at T C" holding only for the case at that
// riser outlet temperature; a value within its range, a range the summary
// does not read and a figure shown "n/a" are not marked.
TEST_F(UnitExample, SummaryMarksAFigureOutsideItsUsualRange) {
  const auto report = [&](const std::string& name, double outlet) {
    std::ofstream(dir() / (name + ".plant")) << "report " << name << ".rpt\n";
    std::ofstream(dir() / (name + ".rpt"))
        << " Plant " << name << ".plant: converged in 0 iterations, largest residual 0.000e+00\n\n"
        << " Block RISER (EQS_RISR)\n     1  VAP_TEMP_FIN                " << outlet << "\n"
        << "     2  CAT_TO_OIL_RATIO            9.0\n"
        << " Block BLEND (EQS_FBLN)\n     1  NET_BLND_MASS_RATE          110000\n"
        << " Block YIELD (EQS_RRYL)\n     1  CONV_NET_WTPCT              76.0\n"
        << "     2  YLD_WP_H2                   0.1\n"
        << " Block CYC1 (EQS_RGCY)\n     1  DRY_MOLEPCT_CO              0.06\n"
        << "     2  OUTLET_VAP_TEMP             800\n"
        << " Block RGDB (EQS_RGDB)\n     1  SPENT_COKE_ON_CAT           0.012\n"
        << "     2  REGEN_COKE_ON_CAT           0.0005\n";
  };
  report("a", 520);
  report("b", 535);
  const std::string script = (fs::path(FCC_SOURCE_DIR) / "scripts" / "unit-summary").string();
  ASSERT_EQ(run("'" + script + "' '" + dir().string() + "' a.plant b.plant"), 0) << out();
  const std::string text = out();
  EXPECT_TRUE(std::regex_search(text, std::regex("^key figures[^\\n]*\\nriser outlet temperature, C +520\\.0  +535\\.0  "
                                                 "[^\\n]*\\nfresh feed, t/h +110\\.0  +110\\.0  ")))
      << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\\ncat/oil[^\\n]* 9\\* +9\\* +5-8\\n"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\\nnet conversion[^\\n]* 76\\.00\\* +76\\.00  +65-74 at 520 C"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\\nhydrogen, wt %[^\\n]* 0\\.1  +0\\.1  +0\\.05-0\\.2\\n"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\\nflue gas CO[^\\n]* 600\\.0\\* +600\\.0\\* +below 500\\n"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\\ncyclone outlet, C +800\\.0  +800\\.0  "))) << text;
  // A difference of two variables: the delta coke, spent less regenerated.
  EXPECT_TRUE(std::regex_search(text, std::regex("\\ndelta coke[^\\n]* 1\\.15\\* +1\\.15\\* +0\\.5-1\\.0\\n"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\\ndry gas[^\\n]* n/a  +n/a  "))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\\n\\* beside a value: outside the band of its column's burn mode\\n"
                                                 "bands of a\\.plant: full burn \\(CYC1\\.DRY_MOLEPCT_CO 0\\.06; ")))
      << text;
}

// The summary reads each plant's own report: the file its `report`
// statement names, or without one the plant's name with .rpt, as the runner
// writes it; a report that another plant file wrote (a copy of the plant
// that kept its `report` statement, solved after it), a plant whose report
// went to standard output, one with no report and one that is not there are
// refused with exit 1, naming the files.
TEST_F(UnitExample, SummaryReadsOnlyAPlantsOwnReport) {
  const auto listing = [](const std::string& plant) {
    return " Plant " + plant + ": converged in 3 iterations, largest residual 1.000e-09\n\n" +
           " Block RISER (EQS_RISR)\n     1  VAP_TEMP_FIN                520\n";
  };
  struct Case {
    const char* what;
    const char* plant;       // the summary's argument
    const char* plant_text;  // of a.plant
    const char* report;      // the file written beside it, "" for none
    std::string text;        // the report's text
    const char* says;        // "" when it is read, else what the refusal says
  };
  const Case cases[] = {
      {"its own report", "a.plant", "report a.rpt\n", "a.rpt", listing("a.plant"), ""},
      {"the runner's default name", "a.plant", "units metric\n", "a.rpt", listing("a.plant"), ""},
      {"the path the runner was given", "a.plant", "report r1.rpt\n", "r1.rpt", listing("/some/where/a.plant"), ""},
      {"a copy's report", "a.plant", "report a.rpt\n", "a.rpt", listing("copy.plant"),
       "was written by the plant file copy.plant"},
      {"a copy given with its folder", "a.plant", "report a.rpt\n", "a.rpt", listing("b/copy.plant"),
       "was written by the plant file b/copy.plant"},
      {"on standard output", "a.plant", "report STDOUT\n", "", "", "writes its report on standard output"},
      {"none written", "a.plant", "report a.rpt\n", "", "", "has no report written"},
      {"no listing", "a.plant", "report a.rpt\n", "a.rpt", "RISER REPORT\n", "holds no solved plant's listing"},
      {"no plant", "missing.plant", "report a.rpt\n", "a.rpt", listing("a.plant"), "is not a plant file"},
  };
  const std::string script = (fs::path(FCC_SOURCE_DIR) / "scripts" / "unit-summary").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir())) fs::remove(e.path());
    std::ofstream(dir() / "a.plant") << c.plant_text;
    if (*c.report) std::ofstream(dir() / c.report) << c.text;
    const int rc = run("'" + script + "' '" + dir().string() + "' " + c.plant);
    if (*c.says == 0) {
      EXPECT_EQ(rc, 0) << out();
      EXPECT_TRUE(std::regex_search(out(), std::regex("\\nriser outlet temperature, C +520\\.0 "))) << out();
      EXPECT_NE(out().find("report of a.plant: " + (dir() / c.report).string() + "\n"), std::string::npos) << out();
    } else {
      EXPECT_EQ(rc, 1) << out();
      EXPECT_NE(out().find(c.says), std::string::npos) << out();
      EXPECT_EQ(out().find("key figures"), std::string::npos) << out();
    }
  }
}

// The brief path (the main job's): a failing step prints its one line, the
// last lines of its log and ends the path with a non-zero status.
TEST_F(UnitExample, BriefPathStopsAtAFailingStepWithItsLogsLastLines) {
  const fs::path fake = dir() / "bin";
  fs::create_directories(fake);
  for (const char* p : {"fccbuild", "fccplant", "fccfixed"}) {
    const fs::path f = fake / p;
    std::ofstream(f) << "#!/bin/sh\nfor i in $(seq 1 40); do echo \"" << p << " line $i\"; done\nexit 3\n";
    fs::permissions(f, fs::perms::owner_all);
  }
  const std::string script = (fs::path(FCC_SOURCE_DIR) / "scripts" / "unit").string();
  EXPECT_EQ(run("'" + script + "' --bin '" + fake.string() + "' --work '" + (dir() / "work").string() + "' --brief"),
            1)
      << out();
  const std::string text = out();
  EXPECT_TRUE(std::regex_search(text, std::regex("^step  1/[0-9]+ build +BLEND .*failed \\(exit 1\\); the last lines of "
                                                 "[^\\n]*/logs/01-build-BLEND.log:\\n")))
      << text;
  EXPECT_NE(text.find("fccbuild line 40\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("fccbuild line 1\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("step  2/"), std::string::npos) << text;
}

// The path's `case` step, in a copy of the script with a steps file of its
// own and a runner that only reports a solve (and writes the report its
// plant names, with its command line): it writes NAME, a copy of PLANT with
// each named variable's `fix` set to the value after it and the report
// renamed, and solves it; a value of several numbers joined by commas is
// taken in as many solves, saved in a copy of the folder, whose last plant
// and report come back; a variable the plant does not fix once, and a list
// of values of another length than the others', are refused before the
// copy.
TEST_F(UnitExample, CaseStepWritesThePlantWithItsFixesAndRefusesAnUnfixedVariable) {
  const fs::path root = dir() / "tree", fake = dir() / "bin";
  fs::create_directories(root / "scripts");
  fs::create_directories(root / "examples" / "unit");
  fs::create_directories(fake);
  for (const char* s : {"unit", "jobs.sh", "lines.sh"})
    fs::copy_file(fs::path(FCC_SOURCE_DIR) / "scripts" / s, root / "scripts" / s);
  for (const char* p : {"fccbuild", "fccplant", "fccfixed"}) {
    const fs::path f = fake / p;
    std::ofstream(f) << "#!/bin/sh\nfor a; do p=\"$a\"; done\n"
                        "r=$(awk 'tolower($1) == \"report\" { print $2 }' \"$p\" 2>/dev/null)\n"
                        "[ -z \"$r\" ] || echo \"solved: $*\" >\"$r\"\n"
                        "echo \"The plant converged in 3 iterations: largest residual 1.0e-09 (tolerance 1.000e-06).\"\n";
    fs::permissions(f, fs::perms::owner_all);
  }
  std::ofstream(root / "examples" / "unit" / "p.plant")
      << "block A\nfix A.X 1   # a comment\nfix B.Y 2\nfix A.XX 3\nreport p.rpt\n";
  const auto path = [&](const std::string& steps) {
    std::ofstream(root / "examples" / "unit" / "unit.steps", std::ios::trunc) << steps;
    return run("'" + (root / "scripts" / "unit").string() + "' --bin '" + fake.string() + "' --work '" +
               (dir() / "work").string() + "' --brief");
  };
  ASSERT_EQ(path("# one case\ncase p.plant q.plant A.X 5 B.Y 7\n"), 0) << out();
  EXPECT_TRUE(std::regex_search(out(), std::regex("step  1/1 case +p.plant q.plant +1 solve, 3 iterations"))) << out();
  const std::string q = fcctest::read_file(dir() / "work" / "examples" / "unit" / "q.plant");
  EXPECT_NE(q.find("fix A.X 5 # a comment\n"), std::string::npos) << q;
  EXPECT_NE(q.find("fix B.Y 7\n"), std::string::npos) << q;
  EXPECT_NE(q.find("fix A.XX 3\n"), std::string::npos) << q;
  EXPECT_NE(q.find("report q.rpt\n"), std::string::npos) << q;
  // The plant itself is left as it was.
  EXPECT_NE(fcctest::read_file(dir() / "work" / "examples" / "unit" / "p.plant").find("fix A.X 1 "),
            std::string::npos);
  EXPECT_EQ(fcctest::read_file(dir() / "work" / "examples" / "unit" / "q.rpt"), "solved: q.plant\n");

  // In steps: A.X through 5, 6 and 7, B.Y at 7 in each.
  ASSERT_EQ(path("case p.plant q.plant A.X 5,6,7 B.Y 7\n"), 0) << out();
  EXPECT_TRUE(std::regex_search(out(), std::regex("step  1/1 case +p.plant q.plant +3 solves, 9 iterations"))) << out();
  const std::string log = fcctest::read_file(dir() / "work" / "logs" / "01-case-p.plant.log");
  for (const char* step : {"--- q.plant, step 1 of 3: A.X 5, B.Y 7\n", "--- q.plant, step 3 of 3: A.X 7, B.Y 7\n"})
    EXPECT_NE(log.find(step), std::string::npos) << log;
  const std::string last = fcctest::read_file(dir() / "work" / "examples" / "unit" / "q.plant");
  EXPECT_NE(last.find("fix A.X 7 # a comment\n"), std::string::npos) << last;
  EXPECT_NE(last.find("fix B.Y 7\n"), std::string::npos) << last;
  EXPECT_EQ(fcctest::read_file(dir() / "work" / "examples" / "unit" / "q.rpt"), "solved: --save q.plant\n");
  EXPECT_FALSE(fs::exists(dir() / "work" / "examples" / "unit.q")) << "the steps' copy of the folder is left";
  EXPECT_NE(fcctest::read_file(dir() / "work" / "examples" / "unit" / "p.plant").find("fix A.X 1 "),
            std::string::npos);
  // A variable named in another case than the plant's: the same (the
  // runner reads names so).
  ASSERT_EQ(path("case p.plant q.plant a.x 4\n"), 0) << out();
  EXPECT_NE(fcctest::read_file(dir() / "work" / "examples" / "unit" / "q.plant").find("fix A.X 4 # a comment\n"),
            std::string::npos);

  // Refused before the copy (exit 2).
  EXPECT_EQ(path("case p.plant q.plant A.X 5,6 B.Y 1,2,3\n"), 2) << out();
  EXPECT_NE(out().find("A.X has 2 values, not 1 or 3"), std::string::npos) << out();
  EXPECT_EQ(path("case p.plant q.plant A.Z 5\n"), 2) << out();
  EXPECT_NE(out().find("unit.steps:1: p.plant does not fix \"A.Z\": a case moves only what the plant fixes; did you "
                       "mean \"A.X\"?"),
            std::string::npos)
      << out();
  EXPECT_EQ(path("case p.plant q.plant A.X\n"), 2) << out();
  EXPECT_NE(out().find("expected \"case PLANT NAME VARIABLE VALUE"), std::string::npos) << out();
}

// PLANT of the committed example, its `fix` of VARIABLE set to VALUE (a
// solve of several iterations from the committed state), solved and saved
// in two copies: with the Jacobian refactorised in the pivot order kept
// from the first iteration (the runner's way), and factorised afresh every
// iteration (fccplant --fresh). Both take the same iterations to the same
// solution (to 1e-9, relative above 1, absolute below, as the path's
// `compare` measures); the kept order factorises afresh fewer times than it
// iterates, the fresh way once per iteration.
void expect_kept_pivots_solve_as_fresh(UnitExample& t, const fs::path& dir, const std::string& plant,
                                       const std::string& variable, const std::string& value) {
  std::map<std::string, std::string> logs;
  for (const char* kind : {"kept", "fresh"}) {
    const fs::path copy = copy_committed(dir / kind);
    ASSERT_TRUE(std::regex_search(fcctest::read_file(copy / plant), fix_line(variable))) << plant << " fixes no " << variable;
    set_fix(copy / plant, variable, value);
    const std::string flags = std::string(kind) == "fresh" ? " --fresh --save " : " --save ";
    ASSERT_EQ(t.run_in(copy, UnitExample::bin("fccplant") + flags + plant), 0) << t.out();
    logs[kind] = t.out();
  }
  const std::regex close("converged in ([0-9]+) iterations?:[^\\n]*\\nSolve: [^\\n]*; ([0-9]+) fresh factorisations?;");
  std::smatch kept, fresh;
  ASSERT_TRUE(std::regex_search(logs["kept"], kept, close)) << logs["kept"];
  ASSERT_TRUE(std::regex_search(logs["fresh"], fresh, close)) << logs["fresh"];
  const int iterations = std::stoi(kept[1]);
  EXPECT_GE(iterations, 3) << "the change of " << variable << " should take a few iterations";
  EXPECT_EQ(std::stoi(fresh[1]), iterations);
  EXPECT_LT(std::stoi(kept[2]), iterations);
  EXPECT_EQ(std::stoi(fresh[2]), iterations);

  int blocks = 0;
  for (const std::string& name : plant_blocks(dir / "kept" / "unit" / plant)) {
    ++blocks;
    std::string why;
    const auto a = mdl::read_variables((dir / "kept" / "unit").string(), name, &why);
    const auto b = mdl::read_variables((dir / "fresh" / "unit").string(), name, &why);
    ASSERT_TRUE(a && b) << name << ": " << why;
    ASSERT_EQ(a->values.size(), b->values.size()) << name;
    double worst = 0.0;
    for (std::size_t i = 0; i < a->values.size(); ++i)
      worst = std::max(worst, std::abs(a->values[i] - b->values[i]) / (std::abs(b->values[i]) + 1.0));
    EXPECT_LE(worst, 1e-9) << name;
  }
  EXPECT_GT(blocks, 0) << plant;
}

// The riser alone, from the committed state at full interphase exchange to
// 0.7 of it.
TEST_F(UnitExample, RiserSolvesWithTheKeptPivotOrderAsWithFreshFactorisations) {
  expect_kept_pivots_solve_as_fresh(*this, dir(), "riser.plant", "RISER.H_Coef_Param", "0.7");
}

// The closed unit, its riser outlet moved from the committed 520 C to 530 C.
TEST_F(UnitExample, UnitSolvesWithTheKeptPivotOrderAsWithFreshFactorisations) {
  expect_kept_pivots_solve_as_fresh(*this, dir(), "unit.plant", "RISER.VAP_TEMP_FIN", "530");
}

// The closed unit's responses, as one table: each case a copy of the
// committed (solved) example with some of unit.plant's `fix` values moved,
// or another plant of the example solved after it, solved from the saved
// state and saved in the copy. Each case converges (or fails as the table
// says), keeps every fraction of its model files within 0 to 1, is a state
// the unit can be in, and moves the conversion, the cat/oil, the flue
// gas's oxygen and the regenerator's bed the way an FCC engineer expects
// (the reason beside each row).
// The direction a figure moves: up, down, or hardly at all (within the
// figure's flat band below).
enum Move { kDown = -1, kFlat = 0, kUp = 1 };

using Fixes = std::vector<std::pair<std::string, std::string>>;

// A solve of a case: a plant of the copy with its `fix` values moved (each
// VARIABLE to its VALUE; a VALUE of several numbers, comma-separated, is
// taken in that many solves, each saved and the next started from it). The
// plant "PATH" names the path's `case` step that writes the plant FIXES'
// one name: its plant and fixes.
struct Solve {
  std::string plant;
  Fixes fixes;
};

// A case: its solves in turn, the expected moves of the net conversion,
// the cat/oil, the flue gas's O2 and the regenerator's bed temperature, why
// an FCC engineer expects them, how the regenerator burns (partial burn's
// figures and balances checked as such), whether its last solve fails
// because the slide valve cannot open further (no moves then), and whether
// it starts from the partial burn's state (examples/unit-partial, a plant
// it lacks taken from examples/unit) instead of the committed full burn.
struct Response {
  const char* name;
  std::vector<Solve> solves;
  Move conversion, cat_oil, o2, bed;
  const char* why;
  Burn burn = Burn::kFull;
  bool valve_runs_out = false;
  bool from_partial_burn = false;
};

// The figures, by block and variable of the model files, and how far a
// figure may move and still count as flat.
struct Figure {
  const char* block;
  const char* var;
  double flat;
};
const Figure kFigures[] = {{"YIELD", "CONV_NET_WTPCT", 0.5},
                           {"RISER", "CAT_TO_OIL_RATIO", 0.1},
                           {"CYC1", "DRY_MOLEPCT_O2", 0.2},
                           {"RGDB", "EMULSION_TEMP", 1.0}};

// The three feeds (vacuum gas oil, atmospheric residue, slurry recycle)
// moved alike: their rates by a factor ("x0.9"), their preheats by a
// difference ("+20").
Fixes feeds(const std::string& by) {
  return {{"BLEND.VGO_VOL_RATE", by}, {"BLEND.RESID_VOL_RATE", by}, {"BLEND.SLURRY_RECYCLE_VOL_RATE", by}};
}
Fixes preheats(const std::string& by) {
  return {{"BLEND.VGO_LIQ_PREHEAT_TEMP", by},
          {"BLEND.RESID_LIQ_PREHEAT_TEMP", by},
          {"BLEND.SLURRY_RECYCLE_LIQ_PREHEAT_TEMP", by}};
}
// unit.plant with its fixes moved.
std::vector<Solve> unit(const Fixes& fixes) { return {{"unit.plant", fixes}}; }

// The partial burn of the path; its unit at 75 % of unit.plant's air with
// the slide valve fully open and its riser's outlet free, from the partial
// burn's state.
const Solve kPartialBurn{"PATH", {{"unit-partial.plant", ""}}};
const Solve kAir75Open{"air75-open.plant", {}};

const Response kResponses[] = {
    {"Outlet510", unit({{"RISER.VAP_TEMP_FIN", "510"}}), kDown, kDown, kUp, kDown,
     "a cooler riser cracks less and needs less catalyst for its heat; less coke burns in the same air"},
    {"Outlet530", unit({{"RISER.VAP_TEMP_FIN", "530"}}), kUp, kUp, kDown, kFlat,
     "a hotter riser cracks more and needs more catalyst; more coke burns in the same air, and the bed "
     "holds: the delta coke falls as the circulation rises, so the burn heats the larger circulation as far"},
    {"FeedLess10", unit(feeds("x0.9")), kUp, kFlat, kUp, kFlat,
     "the riser's heat and catalyst follow the feed (cat/oil and bed hold), its vapour stays longer and "
     "converts more; less coke burns in the same air"},
    {"FeedMore10", unit(feeds("x1.1")), kDown, kFlat, kDown, kFlat,
     "the riser's heat and catalyst follow the feed (cat/oil and bed hold), its vapour passes faster and "
     "converts less; more coke burns in the same air"},
    {"Air90", unit({{"RGDB.REGEN_AIR_MOLES", "x0.9"}}), kDown, kDown, kDown, kUp,
     "full burn with less excess air to heat: a hotter bed, so less catalyst circulates and converts"},
    {"PartialBurn", {kPartialBurn}, kUp, kUp, kDown, kDown,
     "partial burn: without a CO promoter part of the carbon leaves as CO, the burn gives less heat a kg of "
     "coke, the bed runs cooler, and more catalyst circulates for the riser's heat and converts more",
     Burn::kPartial},
    {"Air75ValveOpen", {kAir75Open}, kDown, kUp, kDown, kDown,
     "the air cut to 75 %: the bed cools and keeps more carbon, the slide valve fully open passes too little "
     "catalyst for 520 C, so the riser's outlet falls and its less active catalyst converts less",
     Burn::kPartial, false, true},
    {"Air75Held",
     {kAir75Open, {"unit.plant", {{"RGDB.LNA_COKECOHETBURN", "-1.8782137"}, {"RGDB.REGEN_AIR_MOLES", "x0.75"}}}},
     kFlat, kFlat, kFlat, kFlat,
     "the same unit held at 520 C: the riser needs more catalyst than the fully open slide valve passes",
     Burn::kPartial, true, true},
    {"PreheatLess20", unit(preheats("-20")), kUp, kUp, kDown, kFlat,
     "the catalyst brings the heat the feed lacks: more circulates and converts, more coke burns; the bed "
     "holds, the larger circulation taking a little less coke a tonne to it"},
    {"PreheatMore20", unit(preheats("+20")), kDown, kDown, kUp, kFlat,
     "the feed brings more of its heat: less catalyst circulates and converts, less coke burns; the bed "
     "holds, each tonne carrying a little more coke to it"},
    {"ActivityLess10", unit({{"RISER.P_ACT_GLBL_BASE", "x0.9"}}), kFlat, kUp, kFlat, kDown,
     "a less active catalyst cokes less a tonne: the bed cools and more catalyst circulates for the riser's "
     "heat, which makes up the conversion and the coke (within half a point, the flue gas's oxygen holding)"},
    {"ActivityMore10", unit({{"RISER.P_ACT_GLBL_BASE", "x1.1"}}), kFlat, kDown, kFlat, kUp,
     "a more active catalyst cokes more a tonne: the bed heats and less catalyst circulates, which takes "
     "back the conversion and the coke (within half a point, the flue gas's oxygen holding)"},
};

// A case by its name, in the test's messages.
void PrintTo(const Response& r, std::ostream* os) { *os << r.name; }

class UnitResponse : public fcctest::HostTest, public ::testing::WithParamInterface<Response> {
 public:
  using HostTest::dir;
};

// TEXT's pieces between the separator's occurrences.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> pieces;
  std::istringstream in(text);
  for (std::string p; std::getline(in, p, sep);) pieces.push_back(p);
  return pieces;
}

// How far a fraction may stray past its range by round-off (an absent
// species' fraction solved to -1e-29).
constexpr double kRoundOff = 1e-12;

// Every fraction of BLOCK's model files in folder DIR (a label whose last
// word is a share word of the whole 1, mf or wf: host/runner/shares.h; an
// indexed label's, "Flue_Gas_O2 mf 2,3", before its point's tag) within 0
// to 1: of its streams, as the runner judges a solution, and its lumped
// variables; the regenerator's profiles are judged with the unit's state
// (expect_a_state_of_the_unit), not the riser's, which may stray between
// its points (docs/runner.md: a riser's delumped light species). The
// hydrogen-to-carbon ratios of the yield report carry the basis of their
// moles or weights, and are ratios, not fractions.
void expect_fractions_in_range(const fs::path& dir, const std::string& block) {
  std::string why;
  const auto v = mdl::read_variables(dir.string(), block, &why);
  ASSERT_TRUE(v) << block << ": " << why;
  const std::regex tag(" +[0-9]+,[0-9]+ *$");
  const std::string& streams = v->flags[mdl::kStreamFlag];
  for (std::size_t i = 0; i < v->names.size(); ++i) {
    const bool stream = i < streams.size() && streams[i] != '\0';
    const std::string label = std::regex_replace(v->labels[i], tag, "");
    if ((!stream && label != v->labels[i]) || v->names[i].find("_H_TO_C_") != std::string::npos) continue;
    const eqhost::runner::ShareWord* share = eqhost::runner::label_share(label);
    if (share == nullptr || share->whole != 1.0) continue;
    EXPECT_GE(v->values[i], -kRoundOff) << block << "." << v->names[i] << " (\"" << v->labels[i] << "\")";
    EXPECT_LE(v->values[i], 1.0 + kRoundOff) << block << "." << v->names[i] << " (\"" << v->labels[i] << "\")";
  }
}

// A case's value of VARIABLE, as written: a number, or "x" and a factor or
// "+"/"-" and a difference on the committed value (the plant's `fix`, or
// the model files' stored value where the plant fixes none).
std::string moved(const std::string& variable, const std::string& value) {
  if (value[0] != 'x' && value[0] != '+' && value[0] != '-') return value;
  const double base = stored(kExample, variable);
  const double v = value[0] == 'x' ? base * std::stod(value.substr(1)) : base + std::stod(value);
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// SOLVE of the copy COPY of the committed example, its plant's fixes moved,
// solved and saved there (a stepped fix in turn, the other fixes at every
// step), each solve's console in LOG; its exit status (the first failing
// solve's), the plant solved in PLANT, the iterations of each solve that
// converged added to ITERATIONS.
int run_solve(const fs::path& copy, const Solve& solve, const fs::path& log, std::string* plant,
              std::vector<int>* iterations) {
  Solve s = solve;
  if (s.plant == "PATH") {
    const PathCase c = path_case(s.fixes[0].first);
    s = {c.plant, c.fixes};
  }
  *plant = s.plant;
  std::vector<std::string> steps = {""};
  for (const auto& [variable, value] : s.fixes)
    if (value.find(',') != std::string::npos) steps = split(value, ',');
  for (const std::string& step : steps) {
    for (const auto& [variable, value] : s.fixes)
      set_fix(copy / s.plant, variable, moved(variable, value.find(',') != std::string::npos ? step : value));
    const int rc = run_command("cd '" + copy.string() + "' && '" + bin("fccplant") + "' --save " + s.plant, log);
    if (rc != 0) return rc;
    for (const int n : converged_iterations(fcctest::read_file(log))) iterations->push_back(n);
  }
  return 0;
}

// The report a plant of the copy writes (its `report` statement's file).
fs::path report_of(const fs::path& copy, const std::string& plant) {
  std::smatch m;
  const std::string text = fcctest::read_file(copy / plant);
  EXPECT_TRUE(std::regex_search(text, m, std::regex("\\nreport[ \\t]+(\\S+)"))) << plant;
  return copy / (m.empty() ? std::string() : m[1].str());
}

TEST_P(UnitResponse, MovesTheWayAnEngineerExpects) {
  const Response& r = GetParam();
  const fs::path copy = copy_committed(dir(), r.from_partial_burn ? kPartialExample : kExample),
                 log = dir() / "out.txt";
  for (const Solve& s : r.solves)
    if (s.plant != "PATH" && !fs::exists(copy / s.plant)) fs::copy_file(kExample / s.plant, copy / s.plant);
  std::string plant;
  std::vector<int> iterations;
  for (std::size_t k = 0; k < r.solves.size(); ++k) {
    const int rc = run_solve(copy, r.solves[k], log, &plant, &iterations);
    const std::string out = fcctest::read_file(log);
    if (r.valve_runs_out && k + 1 == r.solves.size()) {
      // The slide valve cannot pass what the riser needs: the runner keeps
      // its opening inside its travel (unit.plant's range) and fails naming
      // it, in the words the page quotes; the last iterate has the valve
      // fully open, the drop across it and the riser's catalyst (the
      // mixer's outlet) the page gives.
      ASSERT_EQ(rc, 1) << out;
      EXPECT_NE(out.find("\nThe range rule stopped 1 unknown short of its bounds in this solve: "
                         "SLVALVE.VALVE_PCT_OPEN ("),
                std::string::npos)
          << out;
      const std::string page = unit_page();
      std::smatch quote;
      if (std::regex_search(page, quote, std::regex("fails saying so \\(`(The range rule stopped [^`]+)`\\)")))
        EXPECT_NE(out.find("\n" + quote[1].str() + ";"), std::string::npos) << quote[1] << "\n" << out;
      else
        ADD_FAILURE() << "docs/unit.md quotes no refusal of the valve held at 520 C";
      const fs::path failed = report_of(copy, plant).replace_extension(".failed.rpt");
      const Listing last{fcctest::read_file(failed)};
      EXPECT_GT(last("SLVALVE", "VALVE_PCT_OPEN"), 99.0);
      EXPECT_LE(last("SLVALVE", "VALVE_PCT_OPEN"), 100.0);
      const std::vector<double> quoted =
          page_figures("has the valve fully open, ([0-9.]+) kPa across it and ([0-9]+) t/h of riser catalyst");
      ASSERT_EQ(quoted.size(), 2u);
      EXPECT_EQ(std::round(10 * last("SLVALVE", "VALVE_DELTA_P")) / 10, quoted[0]);
      EXPECT_EQ(std::round(last("MIX", "MIX_SOLID_MASS") / 1000), quoted[1]);
      return;
    }
    ASSERT_EQ(rc, 0) << r.solves[k].plant << "\n" << out;
    ASSERT_NE(out.find("The plant converged in "), std::string::npos) << out;
  }
  // Every fraction stays within 0 to 1; no stream flows uphill, the
  // standpipe is fluidised, the regenerator's profiles are from 0 up.
  for (const std::string& block : plant_blocks(copy / plant)) expect_fractions_in_range(copy, block);
  expect_a_state_of_the_unit(Solved{{}, copy}, r.name);
  const Move want[] = {r.conversion, r.cat_oil, r.o2, r.bed};
  for (int k = 0; k < 4; ++k) {
    const Figure& f = kFigures[k];
    const std::string variable = std::string(f.block) + "." + f.var;
    const double before = stored(kExample, variable), after = stored(copy, variable), by = after - before;
    const Move got = by > f.flat ? kUp : by < -f.flat ? kDown : kFlat;
    EXPECT_EQ(got, want[k]) << variable << " " << before << " -> " << after << " (flat within " << f.flat
                            << "): " << r.why;
  }
  // The iterations docs/unit.md quotes of the table's solves: unit.plant's
  // with its fixes moved, the partial burn's two in all, the 75 % of the
  // air's from the partial burn's state.
  int all = 0;
  for (const int n : iterations) all += n;
  if (r.burn == Burn::kFull)
    expect_page_iteration_range("solved from the saved state \\(([0-9]+)-([0-9]+) Newton iterations;", iterations);
  else if (r.from_partial_burn)
    expect_page_iterations("; the 75 % of the air ([0-9]+) from the partial burn's state", {all});
  else
    expect_page_iterations("Newton iterations; the partial burn ([0-9]+) in the path's two steps", {all});
  const std::string report = fcctest::read_file(report_of(copy, plant));
  if (r.burn == Burn::kPartial && !r.from_partial_burn) expect_partial_burn(report, committed_burn_heat());
  // Where the bed's oxygen runs out the check is clean, the oxygen
  // exponents' entries the models prescribe below their band noted (the
  // unit at 75 % of the air from there is checked on the unit's path).
  if (r.burn == Burn::kPartial && !r.from_partial_burn) {
    const int rc = run_command("cd '" + copy.string() + "' && '" + bin("fccplant") + "' --check " + plant, log);
    const std::string checked = fcctest::read_file(log);
    EXPECT_EQ(rc, 0) << checked;
    EXPECT_NE(checked.find("\n  RGDB: consistent; notes: "), std::string::npos) << checked;
    EXPECT_NE(checked.find(" entries prescribed by the model below its band\n  FREEBRD: consistent; "),
              std::string::npos)
        << checked;
  }
  if (r.valve_runs_out || plant != "air75-open.plant") return;
  // At 75 % of the air with the valve fully open: the riser's outlet below
  // its 520 C, the balances closing.
  const Listing l{report};
  EXPECT_EQ(l("SLVALVE", "VALVE_PCT_OPEN"), 100.0);
  EXPECT_LT(l("RISER", "VAP_TEMP_FIN"), 520.0);
  EXPECT_EQ(l("RGDB", "REGEN_AIR_MOLES"), 0.75 * std::stod(fixed_in("unit.plant", "RGDB.REGEN_AIR_MOLES")));
  expect_unit_balances(report, Burn::kPartial);
  expect_regenerator_balances(report, Burn::kPartial);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnitResponse, ::testing::ValuesIn(kResponses),
                         [](const ::testing::TestParamInfo<Response>& p) { return std::string(p.param.name); });

// The air swapped for the flue gas's oxygen (docs/unit.md, "Swapping a
// specification") one statement at a time, each in a copy of the solved
// folder: the oxygen's fix alone, then the air's free alone, each refused
// before any model is called with the lines the page quotes (its numbers
// of variables, fixed ones and connections, the names it gives, the count
// of the rest), and the count of the variables that could be freed as the
// page says it (five named and the rest).
TEST_F(UnitExample, EachHalfOfTheAirSwapIsRefusedAsThePageQuotes) {
  const std::vector<std::vector<std::string>> quoted = page_refusals("Swapping a specification");
  ASSERT_EQ(quoted.size(), 2u);
  for (std::size_t half = 0; half < 2; ++half) {
    SCOPED_TRACE(half == 0 ? "the oxygen fixed, the air not freed" : "the air freed, the oxygen not fixed");
    fs::remove_all(dir() / "unit");
    const fs::path copy = copy_committed(dir());
    if (half == 0)
      set_fix(copy / "unit.plant", "CYC1.DRY_MOLEPCT_O2", "2.0");
    else
      free_fix(copy / "unit.plant", "RGDB.REGEN_AIR_MOLES");
    EXPECT_EQ(run_in(copy, bin("fccplant") + " unit.plant"), 2) << out();
    EXPECT_EQ(out().find("Iter "), std::string::npos) << "a model was called:\n" << out();
    expect_quoted(quoted[half], out());
    std::smatch m;
    const std::string text = out();
    if (half == 0 && std::regex_search(text, m, std::regex("takes one up: [^\n]* and ([0-9]+) more \\(of "))) {
      const std::vector<double> freed = page_figures("the air is among the ([0-9]+) that could be freed");
      ASSERT_EQ(freed.size(), 1u);
      EXPECT_EQ(freed[0], 5 + std::stoi(m[1].str())) << text;
    } else if (half == 0) {
      ADD_FAILURE() << "five fixed variables named and a count of the rest:\n" << text;
    }
  }
}

// The plants of the example that are unit.plant with a few statements
// changed state only those (comments aside): the partial burn's (its
// catalyst without a CO promoter, its air on the flue gas's CO, the damped
// iteration) and the 75 % air's with the slide valve fully open (beside
// the partial burn's state it starts from, examples/unit-partial).
TEST_F(UnitExample, SwappedPlantsDifferFromTheUnitOnlyInTheirStatedStatements) {
  const auto statements = [](const fs::path& plant) {
    std::vector<std::string> out;
    std::istringstream in(fcctest::read_file(plant));
    for (std::string line; std::getline(in, line);) {
      line = line.substr(0, line.find('#'));
      std::istringstream w(line);
      std::string words, x;
      while (w >> x) words += (words.empty() ? "" : " ") + x;
      if (!words.empty()) out.push_back(words);
    }
    return out;
  };
  const std::vector<std::string> base = statements(kExample / "unit.plant");
  struct Swap {
    fs::path plant;
    std::set<std::string> gone, added;
  };
  const Swap swaps[] = {
      {kExample / "partial-burn.plant",
       {"fix RGDB.LNA_COKECOHETBURN 0", "fix RGDB.REGEN_AIR_MOLES 2750", "iterations 25", "report unit.rpt"},
       {"fix RGDB.LNA_COKECOHETBURN -1.8782137", "free RGDB.REGEN_AIR_MOLES", "fix CYC1.DRY_MOLEPCT_CO 4",
        "damping 0.3", "iterations 150", "report partial-burn.rpt"}},
      {kPartialExample / "air75-open.plant",
       {"fix RGDB.LNA_COKECOHETBURN 0", "fix RGDB.REGEN_AIR_MOLES 2750", "fix RISER.VAP_TEMP_FIN 520",
        "free SLVALVE.VALVE_PCT_OPEN", "iterations 25", "report unit.rpt"},
       {"fix RGDB.LNA_COKECOHETBURN -1.8782137", "fix RGDB.REGEN_AIR_MOLES 2062.5", "fix SLVALVE.VALVE_PCT_OPEN 100",
        "damping 0.8", "iterations 60", "report air75-open.rpt"}},
  };
  for (const Swap& sw : swaps) {
    SCOPED_TRACE(sw.plant.string());
    const std::vector<std::string> mine = statements(sw.plant);
    std::multiset<std::string> a(base.begin(), base.end()), b(mine.begin(), mine.end());
    std::set<std::string> gone, added;
    for (const std::string& x : a)
      if (a.count(x) > b.count(x)) gone.insert(x);
    for (const std::string& x : b)
      if (b.count(x) > a.count(x)) added.insert(x);
    EXPECT_EQ(gone, sw.gone);
    EXPECT_EQ(added, sw.added);
  }
}

}  // namespace
