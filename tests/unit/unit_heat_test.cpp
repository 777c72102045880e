// The FCC unit's heat balance, recomputed from the report of the solved
// unit.plant: each stream's enthalpy flow (molar enthalpy times moles, the
// catalyst's specific enthalpy times its mass, as each family reports them),
// the heat lost through the walls, the catalyst cooler's duty, the feed's
// vaporisation duty and the heats each family books for the reactions.
//
// The reactor side's vapours carry ideal-gas enthalpies, the regenerator
// side's gases formation enthalpies: the two sides meet only through the
// catalyst (its enthalpy Cp T on both sides), so the balance that means
// something is each side's, joined by the heat the catalyst carries from
// the regenerator to the riser. The whole unit's is their sum.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>
#include <string>

#include "host/components/compdb.h"
#include "tests/support/host_fixture.h"
#include "tests/support/report_listing.h"
#include "tests/unit/unit_support.h"

namespace {

namespace fs = std::filesystem;
using fcctest::Listing;
using namespace unitex;

// Enthalpy flows in MM kcal/h from kcal/kmol x kmol/h and kcal/kg x kg/h.
constexpr double kMM = 1e-6;
// The riser's heat of formation of coke (kcal/kg): released where the
// kinetics lay coke down along the riser and, with its heat of adsorption,
// where the feed's non-volatile coke lands on the catalyst at the inlet.
constexpr double kCokeFormation = 417.0206048;

// The value of VAR at the first or the last collocation point a block lists
// (VAR_[e_p]).
double at_point(const std::string& report, const std::string& block, const std::string& var, bool last) {
  const std::size_t from = report.find(" Block " + block + " (");
  const std::size_t to = report.find(" Block ", from + 1);
  const std::string seg = report.substr(from, to == std::string::npos ? std::string::npos : to - from);
  const std::regex re("\\n +[0-9]+  " + var + "_\\[[0-9]+_[0-9]+\\] +([-+0-9.eE]+)");
  double v = NAN;
  for (auto it = std::sregex_iterator(seg.begin(), seg.end(), re); it != std::sregex_iterator(); ++it) {
    v = std::stod((*it)[1]);
    if (!last) break;
  }
  EXPECT_FALSE(std::isnan(v)) << block << "." << var << " has no points listed";
  return v;
}

// Enthalpy flows (MM kcal/h) of a block's vapour stream (PREFIX with the
// family's word for its molar flow) and of its catalyst stream.
double vapour(const Listing& l, const std::string& block, const std::string& prefix, const std::string& moles) {
  return kMM * l(block, prefix + moles) * l(block, prefix + "ENTH");
}
double catalyst(const Listing& l, const std::string& block, const std::string& prefix) {
  return kMM * l(block, prefix + "SOLID_MASS") * l(block, prefix + "SOLID_ENTH");
}
double coke_mass(const Listing& l, const std::string& block, const std::string& prefix) {
  return l(block, prefix + "SOLID_MASS") * l(block, prefix + "COKE_ON_CAT");
}

// A balance: what the streams carry in less what they carry out against the
// heat the block takes (losses, duties, reaction heats).
struct Heat {
  double in = 0, out = 0, taken = 0;
  double gap() const { return in - out - taken; }
  Heat& operator+=(const Heat& o) {
    in += o.in;
    out += o.out;
    taken += o.taken;
    return *this;
  }
};

void expect_closes(const char* what, const Heat& h, double rel = 1e-6) {
  std::cout << what << ": in " << h.in << ", out " << h.out << ", taken " << h.taken << ", gap " << h.gap()
            << " MM kcal/h\n";
  EXPECT_LE(std::abs(h.gap()), rel * std::max(std::abs(h.in), std::abs(h.out)))
      << what << ": in " << h.in << ", out " << h.out << ", taken " << h.taken;
}

// The riser: the feed and the regenerated catalyst in, its vapour and the
// spent catalyst out. It takes the vaporisation duty its rate model has
// absorbed by the outlet, the heat through the wall, the cracking heat
// (GLBL_DH_CRACKING per kg of the gas and gasoline lumps and coke made
// along it), gives the coke's heat of formation back; at the inlet the
// non-volatile coke laid down releases its heats of adsorption and
// formation to the catalyst, its vapour leaves at the feed's enthalpy and
// it joins the catalyst at the catalyst's.
Heat riser(const Listing& l, const std::string& report) {
  Heat h;
  h.in = vapour(l, "RISER", "FD_", "MOLES") + kMM * l("RISER", "SOLID_IN_MASS") * l("RISER", "SOLID_IN_ENTH");
  h.out = kMM * (l("RISER", "VAP_MOLES_OUT") * l("RISER", "VAP_ENTH_OUT") +
                 l("RISER", "SOLID_OUT_MASS") * l("RISER", "SOLID_OUT_ENTH"));
  auto lumps = [&](const std::string& mf, double moles) {
    return moles * (l("RISER", mf + "FCC_C_LUMP") * l("RISER", "MW_FD_FCC_C_LUMP") +
                    l("RISER", mf + "FCC_G_LUMP") * l("RISER", "MW_FD_FCC_G_LUMP"));
  };
  const double made = lumps("MF_OUT_", l("RISER", "VAP_MOLES_OUT")) - lumps("FD_MF_", l("RISER", "FD_MOLES"));
  const double coke = l("RISER", "MASS_COKE_YLD_OUT") - l("RISER", "MASS_COKE_YLD_IN");
  const double nvc = l("RISER", "MASS_NONVOL_COKE"), ads = l("RISER", "COKE_HEAT_ADS");
  const double dh = l("RISER", "GLBL_DH_CRACKING");
  const double inlet = -nvc * (ads + kCokeFormation) +
                       (l("RISER", "FD_MOLES") - l("RISER", "VAP_MOLES_INIT")) * l("RISER", "FD_ENTH") -
                       l("RISER", "VAP_MOLES_INIT") * (at_point(report, "RISER", "VAP_ENTH", false) -
                                                       l("RISER", "FD_ENTH")) -
                       nvc * l("RISER", "INITIAL_CAT_ENTH");
  h.taken = at_point(report, "RISER", "Q_TOTAL_LATENT", true) - l("RISER", "QTRANS_TOT_FINAL") +
            kMM * (dh * (made + coke) - (ads + kCokeFormation) * coke + inlet);
  return h;
}

// The stripper: the carried effluent, the spent catalyst and the stripping
// steam in; the stripped vapour, the steam, the entrained hydrocarbons and
// the stripped catalyst out. It takes its wall loss and gives the heat the
// entrained hydrocarbons release as they adsorb as coke (their vapour's
// enthalpy leaves with them).
Heat stripper(const Listing& l) {
  Heat h;
  h.in = vapour(l, "STRIPPER", "RXEFFL_", "MOLES") + vapour(l, "STRIPPER", "INLET_STM_", "MOLES") +
         catalyst(l, "STRIPPER", "INLET_");
  h.out = vapour(l, "STRIPPER", "STRIPD_HC_", "MOLES") + vapour(l, "STRIPPER", "STM_TO_DB_", "MOLES") +
          vapour(l, "STRIPPER", "STM_TO_SP_", "MOLES") + vapour(l, "STRIPPER", "ENTR_HC_", "MOLES") +
          catalyst(l, "STRIPPER", "SPENT_");
  h.taken = l("STRIPPER", "HEAT_LOSS") - kMM * l("STRIPPER", "ADJ_ENTR_COKE_MASS") * l("STRIPPER", "DH_ENT_COKE_ADS");
  return h;
}

// The regenerator side (transfer line to slide valve): the spent catalyst,
// the gas and steam into the transfer line, the air, the standpipe's
// aeration steam in; the flue gas, the regenerated catalyst and its gas out.
// It takes the losses, the catalyst cooler's duty and the coke's heats in
// each vessel's convention; the heat of the burn is in the gases' formation
// enthalpies.
Heat regenerator(const Listing& l) {
  Heat h;
  h.in = catalyst(l, "TLINE", "INLET_") + vapour(l, "TLINE", "INLET_VAP_", "MOLE") +
         vapour(l, "TLINE", "INLET_STM_", "MOLE") + vapour(l, "RGDB", "REGEN_AIR_", "MOLES") +
         vapour(l, "RGDB", "ENRICH_AIR_", "MOLES") + vapour(l, "STPIPE", "INLET_AER_", "MOLE");
  h.out = vapour(l, "CYC1", "OUTLET_VAP_", "MOLES") + vapour(l, "SLVALVE", "OUTLET_VAP_", "MOLES") +
          catalyst(l, "SLVALVE", "OUTLET_");
  EXPECT_EQ(l("FREEBRD", "HEAT_LOSS_PARM"), 0.0);
  const double bed = coke_mass(l, "RGDB", "SPENT_") + coke_mass(l, "RGDB", "CYCL_") + coke_mass(l, "RGDB", "REFLUX_") -
                     coke_mass(l, "RGDB", "REGEN_") - coke_mass(l, "RGDB", "ENTR_");
  const double board = coke_mass(l, "RGDB", "ENTR_") - coke_mass(l, "FREEBRD", "CYCL_");
  h.taken = regenerator_losses(l) + kMM * regenerator_coke_heat(l, bed, board);
  return h;
}

class UnitHeat : public fcctest::HostTest {
 protected:
  // unit.plant solved (in no iteration) in a copy of the committed example;
  // its report.
  std::string solved_unit() {
    const fs::path copy = copy_committed(dir());
    const std::string log = (dir() / "out.txt").string();
    const int rc = std::system(("cd '" + copy.string() + "' && '" + (fs::path(FCC_BINARY_DIR) / "fccplant").string() +
                                "' unit.plant >'" + log + "' 2>&1 </dev/null")
                                   .c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << fcctest::read_file(log);
    EXPECT_NE(fcctest::read_file(log).find("The plant converged in 0 iterations"), std::string::npos)
        << fcctest::read_file(log);
    return fcctest::read_file(copy / "unit.rpt");
  }
};

// Each side's heat balance closes, and the two sides exchange heat only
// through the catalyst: the heat the burn releases (net of the gases'
// heat-up, in formation enthalpies) is the heat the catalyst carries to the
// riser plus the regenerator's losses and the cooler's duty; the heat the
// catalyst carries is what the reactor side's vapour takes up (ideal-gas
// enthalpies) plus its losses, duties and cracking heats. The whole unit's
// balance over every stream entering and leaving it is their sum, once the
// riser's final effluent (the light lumps split into their species, the
// stream the stripper and the fractionator receive) is valued as the riser
// balances it.
TEST_F(UnitHeat, ReactorAndRegeneratorHeatBalancesCloseThroughTheCatalyst) {
  const std::string report = solved_unit();
  const Listing l{report};

  // The circulating catalyst is one stream where the two sides meet: the
  // slide valve's into the mixing zone, the splitter's outlet 1 into the
  // transfer line; the recycle (the splitter's outlet 2 into the mixer) and
  // the mixed catalyst (into the riser, its flow not connected) stay on the
  // reactor side.
  EXPECT_EQ(catalyst(l, "SLVALVE", "OUTLET_"), catalyst(l, "MIX", "INLET_1_"));
  EXPECT_EQ(catalyst(l, "SPLIT", "OUTLET_1_"), catalyst(l, "TLINE", "INLET_"));
  EXPECT_EQ(catalyst(l, "SPLIT", "OUTLET_2_"), catalyst(l, "MIX", "INLET_2_"));
  EXPECT_EQ(catalyst(l, "STRIPPER", "SPENT_"), catalyst(l, "SPLIT", "INLET_"));
  EXPECT_NEAR(l("RISER", "SOLID_IN_MASS"), l("MIX", "MIX_SOLID_MASS"), 1e-9 * l("MIX", "MIX_SOLID_MASS"));
  EXPECT_EQ(l("RISER", "SOLID_IN_ENTH"), l("MIX", "MIX_SOLID_ENTH"));
  EXPECT_EQ(l("RISER", "SOLID_OUT_MASS"), l("STRIPPER", "INLET_SOLID_MASS"));
  EXPECT_EQ(l("RISER", "SOLID_OUT_ENTH"), l("STRIPPER", "INLET_SOLID_ENTH"));

  const Heat r = riser(l, report), s = stripper(l), g = regenerator(l);
  expect_closes("riser", r);
  expect_closes("stripper", s);
  expect_closes("regenerator side", g);
  // The splitter divides the catalyst at one enthalpy; the mixing zone
  // joins the two streams, losing the heat it is given (none here).
  Heat splitter, mixing;
  splitter.in = catalyst(l, "SPLIT", "INLET_");
  splitter.out = catalyst(l, "SPLIT", "OUTLET_1_") + catalyst(l, "SPLIT", "OUTLET_2_");
  mixing.in = catalyst(l, "MIX", "INLET_1_") + catalyst(l, "MIX", "INLET_2_");
  mixing.out = catalyst(l, "MIX", "MIX_");
  mixing.taken = l("MIX", "HEAT_LOSS");
  expect_closes("splitter", splitter, 1e-9);
  expect_closes("mixing zone", mixing, 1e-9);

  // The riser's final effluent: its enthalpy flow against the riser
  // outlet's, from which the riser's balance takes its vapour.
  const double fin = kMM * l("RISER", "VAP_MOLES_FIN") * l("RISER", "VAP_ENTH_FIN"),
               out = kMM * l("RISER", "VAP_MOLES_OUT") * l("RISER", "VAP_ENTH_OUT");
  std::cout << "riser final effluent " << fin << " against its outlet vapour " << out << " MM kcal/h\n";
  Heat split;  // the final effluent split, as heat the riser outlet takes
  split.taken = out - fin;

  // The reactor side (riser, stripper, splitter and mixing zone): the
  // catalyst's heat drop across it, from the slide valve's outlet to the
  // splitter's outlet 1, is what the vapour takes up plus the losses, duties
  // and reaction heats.
  const double carried = l("STRIPPER", "RXEFFL_MOLES") * l("STRIPPER", "RXEFFL_ENTH") * kMM;
  const double rx_vapour = fin - carried + vapour(l, "STRIPPER", "STRIPD_HC_", "MOLES") +
                           vapour(l, "STRIPPER", "STM_TO_DB_", "MOLES") + vapour(l, "STRIPPER", "STM_TO_SP_", "MOLES");
  const double cat_to_riser = catalyst(l, "SLVALVE", "OUTLET_"), cat_back = catalyst(l, "SPLIT", "OUTLET_1_");
  Heat reactor;
  reactor.in = cat_to_riser - cat_back;
  reactor.out = rx_vapour + vapour(l, "STRIPPER", "ENTR_HC_", "MOLES") - vapour(l, "RISER", "FD_", "MOLES") -
                vapour(l, "STRIPPER", "INLET_STM_", "MOLES");
  reactor.taken = r.taken + s.taken + split.taken + splitter.taken + mixing.taken;
  expect_closes("reactor side: catalyst heat in = vapour heat up + losses", reactor);

  // The regenerator side: the heat the burn releases (the gases' formation
  // enthalpy drop less the coke's heats) = the heat the catalyst carries to
  // the riser + the losses and the cooler's duty.
  const double cat_spent = catalyst(l, "TLINE", "INLET_"), cat_regen = catalyst(l, "SLVALVE", "OUTLET_");
  const double gas_in = g.in - cat_spent, gas_out = g.out - cat_regen, losses = regenerator_losses(l);
  Heat burn;
  burn.in = gas_in - gas_out - (g.taken - losses);
  burn.out = cat_regen - cat_spent;
  burn.taken = losses;
  expect_closes("regenerator side: burn = catalyst heat to the riser + losses + cooler", burn);
  EXPECT_EQ(l("RGDB", "EXT_HEAT_REMOVAL"), 0.0);  // no cooler: the burn heats the catalyst alone

  // The whole unit over the streams entering and leaving it (the feed, the
  // steams, the aeration gas, the air; the reactor's vapour, the flue gas,
  // the gas below the slide valve), every block's heats, the entrained
  // hydrocarbons' vapour that becomes coke in the stripper, and the split.
  Heat unit;
  unit.in = vapour(l, "RISER", "FD_", "MOLES") + vapour(l, "STRIPPER", "INLET_STM_", "MOLES") + gas_in;
  unit.out = rx_vapour + gas_out;
  unit.taken = r.taken + s.taken + g.taken + splitter.taken + mixing.taken +
               vapour(l, "STRIPPER", "ENTR_HC_", "MOLES") + split.taken;
  expect_closes("whole unit", unit);
  // What the whole unit misses when the final effluent is taken at its own
  // enthalpy: the split's heat, against the unit's enthalpy throughput.
  std::cout << "whole unit without the split term misses " << split.taken << " MM kcal/h ("
            << split.taken / unit.in << " of the enthalpy in)\n";
}

// Carbon and hydrogen across the riser: the lumped network keeps mass, not
// the lumps' formulas in the component table, so the elements do not close
// across it while its mass does (the numbers are printed).
TEST_F(UnitHeat, RiserKeepsMassNotTheLumpsElements) {
  ASSERT_TRUE(eqhost::comp::ensure_loaded());
  const std::string report = solved_unit();
  const Listing l{report};
  Elements in, out;
  const double feed = l("RISER", "FD_MOLES"), fin = l("RISER", "VAP_MOLES_FIN");
  for (const Species& s : kFeed) in.add(s.comp, feed * l("RISER", std::string("FD_MF_") + s.riser));
  in.add_coke(l("RISER", "SOLID_IN_MASS") * l("RISER", "COKE_ON_CAT_IN"), l("RISER", "SOLID_IN_COKE_C"),
              l("RISER", "SOLID_IN_COKE_H"));
  for (const Effluent& e : kEffluent) out.add(e.comp, fin * l("RISER", std::string("MF_FIN_") + e.riser));
  out.add_coke(l("RISER", "SOLID_OUT_MASS") * l("RISER", "COKE_ON_CAT_OUT"), l("RISER", "SOLID_OUT_COKE_C"),
               l("RISER", "SOLID_OUT_COKE_H"));
  std::cout << "across the riser: mass in " << in.mass << " out " << out.mass << " kg/h; carbon in " << in.carbon
            << " out " << out.carbon << " (" << (out.carbon - in.carbon) / in.carbon << "); hydrogen in "
            << in.hydrogen << " out " << out.hydrogen << " (" << (out.hydrogen - in.hydrogen) / in.hydrogen
            << ") kmol/h\n";
  EXPECT_LE(std::abs(in.mass - out.mass), 1e-6 * in.mass) << in.mass << " " << out.mass;
  // The elements miss by far more than the mass: the lumps' formulas are
  // not what the network's mass-based cracking conserves.
  EXPECT_GT(std::abs(out.hydrogen - in.hydrogen), 1e3 * std::abs(in.mass - out.mass) / in.mass * in.hydrogen);
}

}  // namespace
