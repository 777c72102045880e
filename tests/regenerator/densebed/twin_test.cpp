// The dense bed's structural twin: as many rows as the residuals at every
// point for every option set, the same dependences as the residuals (but in
// the CO/CO2 ratio row, whose exponential underflows), all inside the
// declared pattern, and independent of exactly the declared entries the
// residuals do not depend on by design.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "frame/cokeprops.h"
#include "host/settings/hoststate.h"
#include "regenerator/densebed/rgdb.h"
#include "tests/regenerator/densebed/rgdb_check.h"
#include "tests/regenerator/densebed/rgdb_config.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rgdb_block.h"

namespace {

namespace rb = fcctest::rgdb;
namespace rg = fcc::rgdb;

// Counts the rows the twin writes against the expected counts and the residuals, then compares the
// two by their dependences. Setting SPAR to 0 makes the entry fill its rows with the residuals,
// and 1 with the twin, so both go through the same calls on the same state. The dependences come
// from central differences over every column, and are held against the declared pattern and
// against a list of expected independences. That list is partly fixed and partly probed from the
// host's property routines. Each run needs the set-up call (mode 1) before any evaluation (mode
// 2), and SPAR goes back to 0 after the twin's turn.
constexpr double kUnset = -12345.0;

class RgdbTwin : public fcctest::HostTest {};

TEST_F(RgdbTwin, RowsOfEveryOptionSet) {
  rb::Options seg, stan, gass, top, ergun, geldart;
  seg.segregated = true, stan.standpipes = 3, gass.outlets = 3, top.spent_top = true;
  ergun.method = "ERGUN", geldart.method = "GELDART";
  for (const rb::Options& o : {rb::Options{}, seg, stan, gass, top, ergun, geldart}) {
    std::ofstream(dir() / "BED1.CFG") << rb::cfg_text(o);
    set_model("BED1");
    const rb::Counts c = rb::counts(o);
    // Calls the entry once with fresh inputs, every variable 1 and every derivative 0, so no state
    // passes between calls except what the instance itself keeps. The returned mode equals the one
    // sent on success, which is what the assertions compare.
    auto call = [&](eqs_int mode, eqs_int cpt, std::vector<double>& f) {
      std::vector<double> xp(static_cast<std::size_t>(c.npv), 1.0), xl(static_cast<std::size_t>(c.nlump), 1.0),
          dxp(static_cast<std::size_t>(c.npv), 0.0), dwt(4, 0.0);
      eqs_int nvar = c.npv, neqn = c.nlump, nz = 0, ideriv = 0, info = mode;
      double z = 0.5, a16 = 1.0;
      EQS_RGDB(&nvar, &neqn, nullptr, nullptr, xp.data(), xl.data(), &z, f.data(), nullptr, dxp.data(), dwt.data(),
               nullptr, nullptr, &cpt, nullptr, &a16, &nz, nullptr, nullptr, nullptr, nullptr, &ideriv, &info);
      return info;
    };
    std::vector<double> none;
    // The set-up must come first for each option set, since the configuration file has just been
    // rewritten. It is not expected to write rows, so an empty vector serves.
    ASSERT_EQ(call(1, 1, none), 1) << std_text();
    for (eqs_int cpt : {1, 2}) {
      const eqs_int want = cpt == 1 ? c.ne1 : c.nel;
      for (eqs_int spar : {0, 1}) {
        eqhost::set_int("SPAR", spar);
        std::vector<double> f(2000, kUnset);
        ASSERT_EQ(call(2, cpt, f), 2) << std_text();
        // The count stops at the first entry still holding the sentinel, and the loop below then
        // requires the sentinel in all the rest. A row skipped in the middle therefore shows up as
        // well as a wrong total.
        eqs_int n = 0;
        while (f[static_cast<std::size_t>(n)] != kUnset) ++n;
        EXPECT_EQ(n, want) << "point " << cpt << ", SPAR " << spar;
        for (std::size_t k = static_cast<std::size_t>(n); k < f.size(); ++k) ASSERT_EQ(f[k], kUnset);
      }
      eqhost::set_int("SPAR", 0);
    }
  }
}

// Which inputs of the host's properties a result depends on, probed.
struct Depends {
  bool enth_on_pres = true, vol_on_fractions = true;
  bool coke_enth[12] = {}, coke_dens[12] = {};  // T, P, densities, heat capacities, make-up (the rows' order)
};

// Finds by trial which inputs matter, so that the expected list follows the property methods in
// use: with an ideal gas, for example, enthalpy ignores pressure and molar volume ignores
// composition. Results are compared exactly, because an unused input leaves every bit unchanged.
Depends probe() {
  Depends d;
  eqs_int topt[75], nerr = 0, comp[5];
  for (eqs_int& t : topt) t = -1;
  const eqs_int zero = 0, iword = 22;
  EQS_THERMOP("X", &zero, "Initialize", &iword, " 75", topt, &nerr, 1, 10, 3);
  EQS_THERMOP("X", &zero, "Thermo Properties", &iword, "Z, V, H", topt, &nerr, 1, 17, 7);
  const char* gases[5] = {"N2", "O2", "CO", "CO2", "H2O"};
  for (int i = 0; i < 5; ++i) EQS_COMPLOAD(gases[i], &comp[i], &nerr, static_cast<eqs_len>(std::string(gases[i]).size()));
  double xl[175] = {}, rl[20], rv[20], r3[175], r4[175], r5[175], r6[175];
  auto vh = [&](const double* y, double t, double p, double& v, double& h) {
    const eqs_int one = 1, n = 5;
    EQS_THERMO(topt, &one, &n, comp, xl, y, &t, &p, rl, rv, r3, r4, r5, r6, &nerr);
    // The results stand in the order requested above, "Z, V, H", so the volume is at index 1 and
    // the enthalpy at index 2.
    v = rv[1], h = rv[2];
  };
  double y[5] = {0.7, 0.1, 0.05, 0.1, 0.05}, v0, h0, v1, h1;
  vh(y, 1250.0, 30.0, v0, h0);
  vh(y, 1250.0, 31.0, v1, h1);
  d.enth_on_pres = h1 != h0;
  // Only the first fraction moves, from 0.7 to 0.8, and the sum becomes 1.1; the pressure is back
  // at 30 so that nothing else differs from the base call.
  y[0] += 0.1;
  vh(y, 1250.0, 30.0, v1, h1);
  d.vol_on_fractions = v1 != v0;
  EXPECT_EQ(nerr, 0);
  // The coke properties: inputs in the order of the rows' entries after the
  // property itself: T, P, Cat_Dens, Coke_Dens, Cat_Cp, Coke_Cp, the make-up.
  double in[12] = {1250.0, 30.0, 90.0, 60.0, 0.27, 0.4, 0.01, 0.9, 0.07, 0.01, 0.01, 0.01};
  auto props = [&](const double* v, double* out) {
    // The six make-up fractions start at index 6 and go in as one array; the six scalars before
    // them go in one by one.
    EQS_COKTHERM(nullptr, v + 6, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], out, nullptr, &nerr);
  };
  double base[3], moved[3];
  props(in, base);
  for (int k = 0; k < 12; ++k) {
    double w[12];
    std::copy(in, in + 12, w);
    // A relative step moves each input because none of them is zero: the temperature goes from
    // 1250 to 1262.5, for instance. The copy is renewed for each k, so one input moves at a time.
    w[k] *= 1.01;
    props(w, moved);
    d.coke_enth[k] = moved[0] != base[0];
    d.coke_dens[k] = moved[1] != base[1];
  }
  return d;
}

struct Sets {
  std::multiset<std::string> twin_free;  // declared entries the twin does not depend on
  std::vector<std::string> faults;
};

class RgdbTwinDependences : public fcctest::HostTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RgdbTwinDependences, AgainstThePatternAndTheResiduals) {
  const bool seg = GetParam();
  rb::Options o;
  o.segregated = seg;
  rb::Block b("BED1", o);
  ASSERT_TRUE(b.write_files(model_dir()));
  ASSERT_TRUE(b.use_pattern(model_dir()));
  b.smooth_state();
  // The ratio's parameters of a real bed, where the twin's exponential of
  // their sum underflows.
  const rg::Offsets lay = rg::layout(rg::Shape{5, seg, 1, 1});
  // The two parameters add up to about -6246.8, far below the roughly -745 at which a double's
  // exponential becomes zero. The twin's derivatives by them and by the emulsion temperature then
  // vanish, which is why all three are in the expected list below.
  b.xl(lay.lumped[rg::Kin_Param] + 14) = -6.955896;
  b.xl(lay.lumped[rg::Kin_Param] + 15) = -6239.8194;
  b.xl(lay.lumped[rg::Emulsion_Temp]) = 1300.0;
  ASSERT_EQ(b.call(1), 1) << std_text();
  fcctest::RgdbConfig c;
  ASSERT_EQ(c.read("BED1"), 0);
  const rb::Names nm = rb::names_of(b, c.d.iopt, c.d.kin);
  std::set<std::pair<eqs_int, eqs_int>> declared;
  for (std::size_t k = 0; k < b.jcol.size(); ++k) {
    // Finds the row of entry k + 1 from the 1-based row starts, where irow[r] is the start of row
    // r + 1. With starts 1, 3, 5, entry 3 passes the 3 and stops at the 5, giving row 2. Empty
    // rows are stepped over because their start equals the next one.
    eqs_int r = 1;
    while (b.irow[static_cast<std::size_t>(r)] <= static_cast<eqs_int>(k) + 1) ++r;
    declared.insert({r, b.jcol[k]});
  }
  const rb::Derivs res = rb::differences(b, 1e-6, 0.0);
  eqhost::set_int("SPAR", 1);
  // Starts from the same state as the residuals' differences, since the helper restores x when it
  // finishes. A failed call gives an empty map, which the assertion below catches.
  const rb::Derivs twin = rb::differences(b, 1e-6, 0.0);
  eqhost::set_int("SPAR", 0);
  ASSERT_FALSE(twin.empty());
  auto name = [&](std::pair<eqs_int, eqs_int> rc) {
    return nm.rows[static_cast<std::size_t>(rc.first - 1)] + " : " + nm.cols[static_cast<std::size_t>(rc.second - 1)];
  };
  // Dependences: a derivative above rounding.
  std::map<eqs_int, double> scale;
  // Rounding in a difference grows with the size of the row's terms, so the residuals' cutoff
  // follows the largest derivative of the row: with 1e6 as the largest, anything up to about 0.001
  // counts as noise. The twin's cutoff is a fixed 1e-6.
  for (const auto& [rc, v] : res) scale[rc.first] = std::max(scale[rc.first], std::fabs(v));
  std::set<std::pair<eqs_int, eqs_int>> on_res, on_twin;
  for (const auto& [rc, v] : res)
    if (std::fabs(v) > 1e-9 * (1.0 + scale[rc.first])) on_res.insert(rc);
  for (const auto& [rc, v] : twin)
    if (std::fabs(v) > 1e-6) on_twin.insert(rc);
  std::vector<std::string> faults;
  for (const auto& rc : on_twin)
    if (!declared.count(rc)) faults.push_back("twin outside the pattern: " + name(rc));
  for (const auto& rc : on_res)
    if (!declared.count(rc)) faults.push_back("residual outside the pattern: " + name(rc));
  // Walking the declared entries is enough here, because a dependence outside them has already
  // been reported by the two loops above.
  for (const auto& rc : declared) {
    if (nm.rows[static_cast<std::size_t>(rc.first - 1)] == "Intr_CO_CO2_Ratio") continue;
    if (on_res.count(rc) != on_twin.count(rc))
      faults.push_back(std::string(on_twin.count(rc) ? "only the twin" : "only the residual") + " depends: " + name(rc));
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << "\n" << [&] {
    std::string s;
    for (std::size_t k = 0; k < faults.size() && k < 30; ++k) s += faults[k] + "\n";
    return s;
  }();

  // The declared entries the twin does not depend on, by design.
  const Depends dep = probe();
  // A multiset, because row names carry no point: an entry in a lumped column has the same name at
  // every point, and must be listed as many times as it occurs.
  std::multiset<std::string> want;
  const rg::Offsets off = rg::layout(rg::shape_of(c.d.iopt, 5));
  // These two spell columns exactly as names_of does, leaving out the "+k" at position 0:
  // "Bub_Gas_mf@3", then "Bub_Gas_mf+1@3".
  auto pt = [&](const char* stem, int k, eqs_int p) {
    return std::string(stem) + (k > 0 ? "+" + std::to_string(k) : "") + "@" + std::to_string(p);
  };
  auto lm = [&](const char* stem, int k) { return std::string(stem) + (k > 0 ? "+" + std::to_string(k) : ""); };
  const char* kEach[5] = {"Bub_Gas_mf", "Bub_Gas_mf+1", "Bub_Gas_mf+2", "Bub_Gas_mf+3", "Bub_Gas_mf+4"};
  (void)kEach;
  for (eqs_int p = 1; p <= b.c.points; ++p) {
    // Points without rows of their own, the repeated first points of later elements, have no
    // entries to list.
    if (b.row(p, 1) == 0) continue;
    for (const char* phase : {"Bub", "Em"}) {
      const std::string gas = std::string(phase) + "_Gas", mf = gas + "_mf";
      for (const char* prop : {"Visc_", "ThCond_", "Cp_"}) {
        const std::string row = std::string(prop) + gas;
        want.insert(row + " : " + pt(gas.c_str(), 1, p));
        want.insert(row + " : " + pt(gas.c_str(), 2, p));
        for (int i = 0; i < 5; ++i) want.insert(row + " : " + pt(mf.c_str(), i, p));
      }
      if (!dep.vol_on_fractions)
        for (int i = 0; i < 5; ++i) want.insert(gas + "_Mvol : " + pt(mf.c_str(), i, p));
      if (!dep.enth_on_pres) want.insert(gas + "_Enth : " + pt(gas.c_str(), 2, p));
    }
    for (int k : {14, 15}) want.insert("Intr_CO_CO2_Ratio : " + lm("Kin_Param", k));
    want.insert("Intr_CO_CO2_Ratio : Emulsion_Temp");
    if (seg) {
      want.insert("Rate_C_Burn_Molar : " + lm("Kin_Param", 26));
      want.insert("Rate_H_Burn_Molar : " + lm("Kin_Param", 26));
    } else {
      want.insert("Rate_COKE_Burn_Molar : " + lm("Kin_Param", 25));
    }
  }
  // These gases are lumped variables, so their entries are listed once rather than per point, with
  // the fractions at positions 5 to 9.
  for (const char* gas : {"Mix_Gas_Out", "Init_Tot_Gas"}) {
    if (!dep.vol_on_fractions)
      for (int i = 0; i < 5; ++i) want.insert(std::string(gas) + "_Mvol : " + lm(gas, 5 + i));
    if (!dep.enth_on_pres) want.insert(std::string(gas) + "_Enth : " + lm(gas, 2));
  }
  // The void rows read the profile at the top: only the last point counts.
  for (eqs_int p = b.c.points - 3; p < b.c.points; ++p) {
    want.insert("Em_Void_Regen_Cat : " + pt("Emul_Void_Frac", 0, p));
    want.insert("Bed_Void_Regen_Cat : " + pt("Avg_Bed_Void", 0, p));
  }
  // Must keep the order of the probe's inputs, as k indexes both: input 2, the catalyst density,
  // is Regen+6, and the make-up starts at Regen+10.
  const int fields[12] = {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};  // Regen fields of the inputs
  for (int k = 0; k < 12; ++k) {
    if (!dep.coke_enth[k]) want.insert("Regen_Solid_Enth : " + lm("Regen", fields[k]));
    if (!dep.coke_dens[k]) want.insert("Regen_Solid_Dens : " + lm("Regen", fields[k]));
  }
  (void)off;
  std::multiset<std::string> got;
  for (const auto& rc : declared)
    if (!on_twin.count(rc)) got.insert(name(rc));
  std::vector<std::string> extra, missing;
  // Compares how often each name occurs, not just whether it does: a name listed 13 times but
  // found 12 times is reported as missing. Repeats of a reported name are then dropped, which
  // works because equal names stand next to each other.
  for (const auto& s : got)
    if (got.count(s) != want.count(s) && want.count(s) < got.count(s)) extra.push_back(s);
  for (const auto& s : want)
    if (got.count(s) < want.count(s)) missing.push_back(s);
  std::sort(extra.begin(), extra.end());
  extra.erase(std::unique(extra.begin(), extra.end()), extra.end());
  missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
  EXPECT_EQ(got.size(), want.size());
  EXPECT_TRUE(extra.empty()) << "independent beyond the list: " << [&] {
    std::string s;
    for (std::size_t k = 0; k < extra.size() && k < 30; ++k) s += extra[k] + "\n";
    return s;
  }();
  EXPECT_TRUE(missing.empty()) << "dependent though listed: " << [&] {
    std::string s;
    for (std::size_t k = 0; k < missing.size() && k < 30; ++k) s += missing[k] + "\n";
    return s;
  }();
  // 42 per point of the constant-property rows, as the family's pattern counts them.
  EXPECT_EQ(std::count_if(want.begin(), want.end(), [](const std::string& s) {
              return s.rfind("Visc_", 0) == 0 || s.rfind("ThCond_", 0) == 0 || s.rfind("Cp_", 0) == 0;
            }),
            42 * 13);
}

// Runs the comparison without and with segregated burning, which have different burning rows and
// different kinetic parameters in the expected list.
INSTANTIATE_TEST_SUITE_P(Burning, RgdbTwinDependences, ::testing::Bool());

}  // namespace
