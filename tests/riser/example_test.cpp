// The riser's example plant: built by the console builder, square from the
// builder's flags alone, the 35 m riser at its operating case solved by the
// plant runner from the builder's files: conversion and coke on
// the catalyst rise along the riser, pressure falls, residence times rise,
// mass is conserved and the outlet fractions add up; the check mode finds
// the block clean; the same riser on two, four and eight splines converges
// on its outlet conversion as the splines are refined; full interphase
// exchange is reached by stepping its coefficient from solve to solve; the
// same riser with its mass flows in tonnes an hour is the same riser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/units/units.h"
#include "tests/support/plant_solve.h"

namespace {

namespace fs = std::filesystem;
namespace run = eqhost::runner;
namespace mdl = eqhost::mdl;

const fs::path kExample = fs::path(FCC_SOURCE_DIR) / "examples" / "riser";
const fs::path kBin = fs::path(FCC_BINARY_DIR);

using Values = std::map<std::string, double>;
using eqhost::i64;

class RiserExample : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    for (const auto& e : fs::directory_iterator(kExample))
      if (e.is_regular_file()) fs::copy_file(e.path(), dir() / e.path().filename(), fs::copy_options::overwrite_existing);
  }
  // A program of the build run in the model directory; its exit status.
  int tool(const std::string& args) const {
    const std::string cmd = "cd '" + dir().string() + "' && '" + (kBin / "").string() + args + " > tool.log 2>&1";
    return std::system(cmd.c_str());
  }
  std::string plant_text(const std::string& file) const { return fcctest::plant_text_without_report(dir() / file); }
  // The example's riser built again with MASS FLOW UNITS = T/H, from the
  // example's answers (its streams from the seeds in kg/h).
  void rebuild_in_tonnes() {
    std::string cfg = fcctest::read_file(dir() / "RISER.CFG");
    const std::string unit = "MASS FLOW UNITS = KG/H";
    ASSERT_NE(cfg.find(unit), std::string::npos);
    cfg.replace(cfg.find(unit), unit.size(), "MASS FLOW UNITS = T/H");
    write_file("RISER.CFG", cfg);
    ASSERT_EQ(tool("fccbuild' EQS_RISRMAK --answers RISER.answers --units METRIC"), 0)
        << fcctest::read_file(dir() / "tool.log");
  }
  // Solves a plant text and writes the blocks' reports (into REPORT); the
  // variables by name.
  std::optional<Values> solve_and_report(const std::string& text, std::string& report) {
    std::vector<std::string> errors;
    std::optional<run::Plant> plant = run::load_plant(text, "riser.plant", dir().string(), errors);
    if (!plant) return std::nullopt;
    run::Evaluator ev(*plant, &PLANTDSP);
    if (!ev.setup() || !run::solve(ev, *plant).converged) return std::nullopt;
    eqhost::clear_written(eqhost::kUnitRpt);
    if (!ev.reports()) return std::nullopt;
    report = eqhost::written(eqhost::kUnitRpt);
    Values v;
    const run::Block& b = plant->blocks[0];
    for (std::size_t k = 0; k < b.vars.size(); ++k) v[b.vars[k]] = plant->x[k];
    return v;
  }
  // Solves a plant text; the variables by name.
  std::optional<Values> solve(const std::string& text) {
    const std::optional<run::Plant> plant = fcctest::solve_plant(text, "riser.plant", dir().string());
    if (!plant) return std::nullopt;
    Values v;
    const run::Block& b = plant->blocks[0];
    for (std::size_t k = 0; k < b.vars.size(); ++k) v[b.vars[k]] = plant->x[k];
    return v;
  }
};

// The point tags of the distinct positions of S splines of order 3: every
// point of spline 1, then points 2.. of the later splines.
std::vector<std::string> distinct_tags(int nspl) {
  std::vector<std::string> t;
  for (int s = 1; s <= nspl; ++s)
    for (int k = s == 1 ? 1 : 2; k <= 4; ++k) t.push_back("_[" + std::to_string(s) + "_" + std::to_string(k) + "]");
  return t;
}

std::vector<std::string> lumps(const Values& v) {
  std::vector<std::string> l;
  for (const auto& [name, value] : v)
    if (name.rfind("MW_FD_", 0) == 0) l.push_back(name.substr(6));
  return l;
}

// 1 - the mass of the feed lumps 3..T at a point over the same at the inlet.
double conversion(const Values& v, const std::vector<std::string>& feed_lumps, const std::string& tag,
                  const std::string& inlet) {
  double m = 0.0, m0 = 0.0;
  for (const std::string& l : feed_lumps) {
    if (l == "FCC_C_LUMP" || l == "FCC_G_LUMP") continue;
    m += v.at("M_" + l + tag) * v.at("MW_FD_" + l);
    m0 += v.at("M_" + l + inlet) * v.at("MW_FD_" + l);
  }
  return 1.0 - m / m0;
}

TEST_F(RiserExample, SolvesPhysicallyAndChecksClean) {
  // The builder's files flag exactly as many variables as the equations
  // leave free.
  std::string why;
  const auto mv = mdl::read_variables(dir().string(), "RISER", &why);
  ASSERT_TRUE(mv) << why;
  EXPECT_EQ(std::count(mv->flags[1].begin(), mv->flags[1].end(), 'N'), 882);
  EXPECT_EQ(mv->nvar - mv->neqn, 882);

  const std::optional<Values> s = solve(plant_text("riser.plant"));
  ASSERT_TRUE(s);
  const Values& v = *s;
  const std::vector<std::string> tags = distinct_tags(4), feed = lumps(v);
  ASSERT_EQ(tags.size(), 13u);
  ASSERT_EQ(feed.size(), 19u);
  double last_conv = -1.0, last_coke = -1.0, last_p = 1e300, last_t = -1.0;
  for (const std::string& t : tags) {
    SCOPED_TRACE(t);
    const double c = conversion(v, feed, t, tags[0]);
    if (t == tags[0]) {
      EXPECT_EQ(c, 0.0);
    }
    EXPECT_GT(c, last_conv);
    EXPECT_GT(v.at("COKE_ON_CAT_WFRAC" + t), last_coke);
    EXPECT_LT(v.at("RISER_PRES" + t), last_p);
    EXPECT_GE(v.at("EFF_VAP_RES_TIME" + t), last_t);
    last_conv = c;
    last_coke = v.at("COKE_ON_CAT_WFRAC" + t);
    last_p = v.at("RISER_PRES" + t);
    last_t = v.at("EFF_VAP_RES_TIME" + t);
  }
  EXPECT_GT(last_conv, 0.5);
  const double in = v.at("TOT_FD_MASS") + v.at("SOLID_IN_MASS"), out = v.at("MASS_VAP_OUT") + v.at("SOLID_OUT_MASS");
  EXPECT_NEAR(out / in, 1.0, 1e-8);
  // The vapour species 1..NV in list order: the first 25 outlet fractions.
  std::vector<std::pair<std::size_t, double>> ordered;
  for (std::size_t k = 0; k < mv->names.size(); ++k)
    if (mv->names[k].rfind("WF_OUT_", 0) == 0) ordered.push_back({k, v.at(mv->names[k])});
  ASSERT_EQ(ordered.size(), 37u);
  double wf = 0.0;
  for (std::size_t k = 0; k < 25; ++k) wf += ordered[k].second;
  EXPECT_NEAR(wf, 1.0, 1e-8);
  // The coke yield's moles at the inlet are its carbon's (the coke's
  // moles are counted by its carbon; the non-volatile coke once).
  EXPECT_GT(v.at("MOLES_COKE_YLD" + tags[0]), 0.0);
  EXPECT_NEAR(v.at("MOLES_COKE_YLD" + tags[0]), v.at("M_COKE_C_YLD" + tags[0]), 1e-9 * v.at("M_COKE_C_YLD" + tags[0]));
  // The choking velocity of a riser of this flux (Yang): a few metres a
  // second at the foot, where the vapour is slower than it; the percent
  // above choking its row's.
  for (const std::string& t : tags) {
    SCOPED_TRACE(t);
    EXPECT_GT(v.at("CHOKING_VEL" + t), 1.0);
    EXPECT_LT(v.at("CHOKING_VEL" + t), 30.0);
    EXPECT_NEAR(v.at("PCT_ABV_CHOKVEL" + t),
                100.0 * (v.at("VAP_SPFCL_VEL" + t) - v.at("CHOKING_VEL" + t)) / v.at("CHOKING_VEL" + t), 1e-6);
  }
  EXPECT_LT(v.at("PCT_ABV_CHOKVEL" + tags[0]), 0.0);

  // The check mode, at the builder's starting values.
  EXPECT_EQ(tool("fccplant' --check --verbose riser.plant"), 0) << fcctest::read_file(dir() / "tool.log");
  const std::string log = fcctest::read_file(dir() / "tool.log");
  EXPECT_NE(log.find("no structural twin; dependences checked by differences"), std::string::npos) << log;
  EXPECT_NE(log.find("The check found every block consistent."), std::string::npos) << log;
}

// The heat balance of the solved riser, recomputed from its variables in
// the example's metric units, in kcal/h (flows per hour, kcal per kmol
// and kg; the one duty given, the feed's latent heat, in MM kcal/h): the
// enthalpy of vapour and solids at the first point and at the outlet
// differ by the wall's heat, the feed's latent heat and the heats of
// cracking and coke. The wall's heat is the flux through the insulation's
// outer surface integrated over the length (pi·D_insl·Lr·∫q dz, each
// spline's integral the quadrature exact for the quadratic through its
// three collocation points after the first, as the collocated balance
// integrates it), and the booked loss is that heat. The vapour gains what
// the interphase coefficient, surface and temperature difference carry
// over the riser's volume, and Q_Intphase is that heat per volume in the
// model's duty unit; the catalyst gives heat to the colder vapour and
// leaves colder than it came.
TEST_F(RiserExample, HeatBalanceAndInterphaseFlow) {
  const std::optional<Values> s = solve(plant_text("riser.plant"));
  ASSERT_TRUE(s);
  const Values& v = *s;
  constexpr double kCokeFormation = 417.0206048, kPi = 3.14159;  // pi as the wall's row holds it
  // kcal/h per unit of the duties (MM KCAL/H).
  const double duty = eqhost::units::unit(eqhost::units::find("MM KCAL/H"))->factor /
                      eqhost::units::unit(eqhost::units::find("KCAL/H"))->factor;
  const std::vector<std::string> tags = distinct_tags(4);
  const std::string first = tags.front(), last = tags.back();
  auto at = [&](const std::string& name, const std::string& tag) { return v.at(name + tag); };
  auto tag = [](int sp, int k) { return "_[" + std::to_string(sp) + "_" + std::to_string(k) + "]"; };
  auto enthalpy = [&](const std::string& t) {
    return at("VAP_MOLES", t) * at("VAP_ENTH", t) + at("MASS_SOLID", t) * at("SOLID_ENTH", t);
  };
  // The solids' enthalpy is their heat capacity above 0 C.
  for (const std::string& t : {first, last})
    EXPECT_NEAR(at("SOLID_ENTH", t), at("SOLID_CP", t) * at("SOLID_TEMP", t), 1e-9 * at("SOLID_ENTH", t)) << t;

  // The wall: kcal/(h m2) times m2.
  double flux = 0.0;  // ∫q dz
  for (int sp = 1; sp <= 4; ++sp) {
    const double h = (at("Z", tag(sp, 4)) - at("Z", tag(sp, 1))) / 3.0;
    flux += h * (2.25 * at("RISER_EXTERN_FLUX", tag(sp, 2)) + 0.75 * at("RISER_EXTERN_FLUX", tag(sp, 4)));
  }
  const double wall = kPi * at("RISER_INSL_OD", first) * v.at("RISER_LENGTH") * flux;
  ASSERT_LT(wall, 0.0) << "the wall is colder than the solids";
  EXPECT_NEAR(at("RISER_QTRANS_TOT", last) * duty, wall, 1e-6 * std::fabs(wall)) << "the booked loss";
  EXPECT_NEAR(v.at("QTRANS_TOT_FINAL") * duty, wall, 1e-6 * std::fabs(wall));

  const double dh = v.at("GLBL_DH_CRACKING");
  const double coke = at("MASS_COKE_YLD", last) - at("MASS_COKE_YLD", first);
  double made = coke;
  for (const char* lump : {"FCC_C_LUMP", "FCC_G_LUMP"})
    made += (at(std::string("M_") + lump, last) - at(std::string("M_") + lump, first)) *
            v.at(std::string("MW_FD_") + lump);
  const double reaction = dh * made - (v.at("COKE_HEAT_ADS") + kCokeFormation) * coke;
  const double latent = duty * v.at("FEED_VAPORIZATION_DUTY") * v.at("QVAP_DUTY_EFF_PARAM") *
                        (1.0 - std::exp(-v.at("QVAP_RATE_PARAM") / v.at("QVAP_ENTRZONE_PCT")));
  ASSERT_GT(latent, 1.0e6);
  EXPECT_NEAR(enthalpy(last) - enthalpy(first), wall - latent - reaction, 1e-6 * enthalpy(first))
      << "in " << enthalpy(first) << ", out " << enthalpy(last) << ", wall " << wall << ", latent " << latent
      << ", reaction " << reaction;

  // At every collocation point the slope of the vapour's enthalpy flow
  // (the cubic through the four evenly spaced points of its spline) is the
  // heat that the interphase coefficient, surface and temperature
  // difference carry over the riser's volume per unit of z: kcal/(h m2 C)
  // times 1/m times C times m3, with no factor; Q_Intphase times the
  // volume is the same heat in the duty unit.
  const double volume = v.at("RISER_LENGTH") * at("X_SECT_AREA", first);
  constexpr double kSlope[3][4] = {{-2, -3, 6, -1}, {1, -6, 3, 2}, {-2, 9, -18, 11}};
  for (int sp = 1; sp <= 4; ++sp) {
    const double h = (at("Z", tag(sp, 4)) - at("Z", tag(sp, 1))) / 3.0;
    for (int k = 2; k <= 4; ++k) {
      double slope = 0.0, booked = 0.0;
      for (int j = 1; j <= 4; ++j) {
        slope += kSlope[k - 2][j - 1] * at("VAP_MOLES", tag(sp, j)) * at("VAP_ENTH", tag(sp, j));
        booked += kSlope[k - 2][j - 1] * at("TOT_VAP_ENTH", tag(sp, j));
      }
      slope /= 6.0 * h;
      booked /= 6.0 * h;
      const double heat = at("H_COEF_INTPHASE", tag(sp, k)) * at("A_INTPHASE", tag(sp, k)) *
                          (at("SOLID_TEMP", tag(sp, k)) - at("VAP_TEMP", tag(sp, k))) * volume;
      EXPECT_GT(heat, 0.0) << tag(sp, k);
      EXPECT_NEAR(slope, heat, 1e-6 * heat) << tag(sp, k);
      EXPECT_NEAR(at("Q_INTPHASE", tag(sp, k)) * volume * duty, heat, 1e-6 * heat) << tag(sp, k);
      EXPECT_NEAR(booked * duty, heat, 1e-6 * heat) << tag(sp, k);
    }
  }

  double last_solid = 1e300;
  for (const std::string& t : tags) {
    SCOPED_TRACE(t);
    EXPECT_GT(at("SOLID_TEMP", t), at("VAP_TEMP", t));
    EXPECT_LE(at("SOLID_TEMP", t), last_solid);
    last_solid = at("SOLID_TEMP", t);
  }
  EXPECT_LT(v.at("SOLID_OUT_TEMP"), v.at("SOLID_IN_TEMP"));
}

// The report's lines of a table: the rows after the line HEAD (and the
// column line and the hyphen line under it) up to the next empty line, each
// row's name (columns 2 to 30) and its E12.5 values at columns 31 and 48.
struct ReportRow {
  std::string name;
  double a = 0.0, b = 0.0;
};
std::vector<std::string> report_lines(const std::string& report) {
  std::vector<std::string> l;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) l.push_back(line);
  return l;
}
// The rows from FROM to the next empty line (FROM left there).
std::vector<ReportRow> rows_from(const std::vector<std::string>& l, std::size_t& from) {
  std::vector<ReportRow> rows;
  for (; from < l.size() && !l[from].empty(); ++from) {
    const std::string& t = l[from];
    ReportRow r;
    r.name = t.substr(1, std::min<std::size_t>(29, t.size() - 1));
    r.name.erase(r.name.find_last_not_of(' ') + 1);
    r.a = std::stod(t.substr(30, 12));
    r.b = std::stod(t.substr(47, 12));
    rows.push_back(r);
  }
  return rows;
}
// From line FROM on, the table whose first heading line starts with
// " Component" and whose column headings hold W; FROM moves past it.
std::vector<ReportRow> table(const std::vector<std::string>& l, std::size_t& from, const std::string& w) {
  while (from < l.size() && !(l[from].rfind(" Component", 0) == 0 && l[from].find(w) != std::string::npos)) ++from;
  from += 2;
  return rows_from(l, from);
}
// The value at column 31 of the first line from FROM that starts with LABEL
// at column 2.
double labelled(const std::vector<std::string>& l, std::size_t from, const std::string& label) {
  for (std::size_t k = from; k < l.size(); ++k)
    if (l[k].rfind(" " + label, 0) == 0 && l[k].size() >= 42) return std::stod(l[k].substr(30, 12));
  ADD_FAILURE() << "no line " << label;
  return 0.0;
}
// A printed E12.5 value against its recomputed value: six digits, or 1e-9
// absolute (the report recomputes fractions the solve met to its tolerance).
::testing::AssertionResult printed(double got, double want) {
  if (std::fabs(got - want) <= 6e-6 * std::fabs(want) + 1e-9) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " printed for " << want;
}

// The half unit of the last digit of each printed E12.5 value of a column,
// added up: how far the printed column's sum may stand from its true sum.
double rounding(const std::vector<ReportRow>& rows, bool weight) {
  double r = 0.0;
  for (const ReportRow& row : rows) {
    const double v = std::fabs(weight ? row.a : row.b);
    if (v > 0.0) r += 0.5 * std::pow(10.0, std::floor(std::log10(v)) - 5.0);
  }
  return r;
}

// The report of the solved example against the solved variables: the feed
// summary (wet and dry) against the feed's own mole and weight fractions,
// the effluent summary against the outlet's and the final (detailed)
// slate's fractions, and the heat balance lines recomputed from the
// variables in the example's metric units (kmol/h, kg/h, kcal; duties in
// MM kcal/h). Each table's columns add up to 100 to their printed
// precision: the feed's weight percentages are taken over the feed's own
// mass (not over the vapour's at the inlet, which lacks the feed's
// non-volatile coke); the effluent's outlet table runs over every species
// (the lumped slate, whose rows add up to 100, then the detailed light
// species, the breakdown of the C lump and of the G lump's pentanes and
// pentenes) and the final table over every entry of the detailed slate,
// water (its last) among them, its dry column without water and
// renormalised.
TEST_F(RiserExample, ReportNumbersFromTheSolution) {
  std::string report;
  const std::optional<Values> s = solve_and_report(plant_text("riser.plant"), report);
  ASSERT_TRUE(s);
  const Values& v = *s;
  std::string why;
  const auto mv = mdl::read_variables(dir().string(), "RISER", &why);
  ASSERT_TRUE(mv) << why;
  // The species suffixes of a group of lumped variables, in block order.
  auto suffixes = [&](const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& n : mv->names)
      if (n.rfind(prefix, 0) == 0 && n.find('[') == std::string::npos) out.push_back(n.substr(prefix.size()));
    return out;
  };
  const std::vector<std::string> vap = suffixes("FD_MF_"), all = suffixes("WF_OUT_"), fin = suffixes("MF_FIN_");
  ASSERT_EQ(vap.size(), 25u);
  ASSERT_EQ(all.size(), 37u);
  ASSERT_EQ(fin.size(), 36u);
  ASSERT_EQ(fin.back(), "WATER");
  const std::vector<std::string> l = report_lines(report);
  auto sum = [](const std::vector<ReportRow>& rows, bool weight, std::size_t n) {
    double t = 0.0;
    for (std::size_t k = 0; k < n && k < rows.size(); ++k) t += weight ? rows[k].a : rows[k].b;
    return t;
  };

  // Feed: the 25 vapour species; water is the dry basis's species.
  std::size_t at = 0;
  const std::vector<ReportRow> wet = table(l, at, "Weight %");
  ASSERT_EQ(wet.size(), vap.size());
  const double inlet = v.at("TOT_FD_MASS") / v.at("FD_MOLES") * v.at("VAP_MOLES_[1_1]") / v.at("VAP_MASS_[1_1]");
  EXPECT_GT(inlet, 1.0);
  EXPECT_LT(inlet, 1.0 + 2.0 * v.at("MASS_NONVOL_COKE") / v.at("TOT_FD_MASS"));
  double fed = 0.0;  // the feed's mole fractions as the plant fixes them
  for (std::size_t k = 0; k < vap.size(); ++k) {
    SCOPED_TRACE(vap[k]);
    EXPECT_TRUE(printed(wet[k].a, 100.0 * v.at("FD_WF_" + vap[k])));
    EXPECT_TRUE(printed(wet[k].b, 100.0 * v.at("FD_MF_" + vap[k])));
    fed += v.at("FD_MF_" + vap[k]);
  }
  EXPECT_NEAR(sum(wet, true, 25), 100.0, rounding(wet, true));
  EXPECT_NEAR(sum(wet, false, 25), 100.0 * fed, rounding(wet, false));
  const std::vector<ReportRow> dry = table(l, at, "Dry wt. %");
  ASSERT_EQ(dry.size(), vap.size() - 1);
  const double ww = v.at("FD_WF_WATER"), xw = v.at("FD_MF_WATER");
  ASSERT_GT(xw, 0.0);
  for (std::size_t k = 0, r = 0; k < vap.size(); ++k) {
    if (vap[k] == "WATER") continue;
    SCOPED_TRACE(vap[k]);
    EXPECT_TRUE(printed(dry[r].a, 100.0 * v.at("FD_WF_" + vap[k]) / (1.0 - ww)));
    EXPECT_TRUE(printed(dry[r].b, 100.0 * v.at("FD_MF_" + vap[k]) / (1.0 - xw)));
    ++r;
  }
  EXPECT_NEAR(sum(dry, true, 24), 100.0, rounding(dry, true));
  EXPECT_NEAR(sum(dry, false, 24), 100.0 * (fed - xw) / (1.0 - xw), rounding(dry, false));

  // Effluent, outlet table: weight fractions of all 37 species, mole
  // fractions of the 25 vapour species.
  const std::vector<ReportRow> out = table(l, at, "Weight %");
  ASSERT_EQ(out.size(), all.size());
  EXPECT_EQ(out.back().name, "Pentenes");
  for (std::size_t k = 0; k < out.size(); ++k) {
    SCOPED_TRACE(all[k]);
    EXPECT_TRUE(printed(out[k].a, 100.0 * v.at("WF_OUT_" + all[k])));
    if (k < vap.size()) {
      EXPECT_TRUE(printed(out[k].b, 100.0 * v.at("MF_OUT_" + all[k])));
    }
  }
  const std::vector<ReportRow> lumped(out.begin(), out.begin() + 25);
  EXPECT_NEAR(sum(out, true, 25), 100.0, rounding(lumped, true));
  EXPECT_NEAR(sum(out, false, 25), 100.0, rounding(lumped, false));
  // The detailed light species: the C lump and the G lump's pentanes and
  // pentenes.
  double detailed = 0.0;
  for (std::size_t k = 25; k < out.size(); ++k) detailed += out[k].a;
  const double c5 = v.at("WF_OUT_N-PENTANE") + v.at("WF_OUT_ISOPENTANE") + v.at("WF_OUT_PENTENES");
  EXPECT_NEAR(detailed, 100.0 * (v.at("WF_OUT_FCC_C_LUMP") + c5), 1e-3);
  // The final table: the detailed slate's mole fractions; a species the
  // detailed slate keeps whole has its outlet weight fraction (the gasoline
  // lump gives up its detailed pentanes and pentenes).
  ++at;
  const std::vector<ReportRow> final_rows = rows_from(l, at);
  ASSERT_EQ(final_rows.size(), fin.size());
  for (std::size_t i = 0; i < final_rows.size(); ++i) {
    SCOPED_TRACE(fin[i]);
    EXPECT_TRUE(printed(final_rows[i].b, 100.0 * v.at("MF_FIN_" + fin[i])));
    if (fin[i] != "FCC_G_LUMP") {
      EXPECT_TRUE(printed(final_rows[i].a, 100.0 * v.at("WF_OUT_" + fin[i])));
    }
  }
  EXPECT_NEAR(sum(final_rows, false, 36), 100.0, rounding(final_rows, false));
  EXPECT_NEAR(sum(final_rows, true, 36), 100.0, rounding(final_rows, true));
  // The dry outlet table: the 36 species other than water.
  const std::vector<ReportRow> dry_out = table(l, at, "Dry wt. %");
  ASSERT_EQ(dry_out.size(), out.size() - 1);
  const double wo = v.at("WF_OUT_WATER"), xo = v.at("MF_OUT_WATER");
  for (std::size_t k = 0, r = 0; k < out.size(); ++k) {
    if (all[k] == "WATER") continue;
    SCOPED_TRACE(all[k]);
    EXPECT_TRUE(printed(dry_out[r].a, 100.0 * v.at("WF_OUT_" + all[k]) / (1.0 - wo)));
    if (k < vap.size()) {
      EXPECT_TRUE(printed(dry_out[r].b, 100.0 * v.at("MF_OUT_" + all[k]) / (1.0 - xo)));
    }
    ++r;
  }
  const std::vector<ReportRow> dry_lumped(dry_out.begin(), dry_out.begin() + 24);
  EXPECT_NEAR(sum(dry_out, true, 24), 100.0, rounding(dry_lumped, true));
  EXPECT_NEAR(sum(dry_out, false, 24), 100.0, rounding(dry_lumped, false));
  // The dry final table: the 35 entries other than water, each the wet
  // fraction over 1 less water's, on both bases.
  ++at;
  const std::vector<ReportRow> dry_final = rows_from(l, at);
  ASSERT_EQ(dry_final.size(), fin.size() - 1);
  const double xf = v.at("MF_FIN_WATER");
  ASSERT_GT(xf, 0.0);
  // The G lump of the final slate without its detailed parts, by its moles.
  auto final_wf = [&](const std::string& n) {
    return n == "FCC_G_LUMP" ? v.at("MF_FIN_" + n) * v.at("VAP_MOLES_FIN") * v.at("MW_FD_" + n) / v.at("MASS_VAP_OUT")
                             : v.at("WF_OUT_" + n);
  };
  for (std::size_t i = 0; i < dry_final.size(); ++i) {
    SCOPED_TRACE(fin[i]);
    EXPECT_TRUE(printed(dry_final[i].b, 100.0 * v.at("MF_FIN_" + fin[i]) / (1.0 - xf)));
    EXPECT_TRUE(printed(dry_final[i].a, 100.0 * final_wf(fin[i]) / (1.0 - v.at("WF_OUT_WATER"))));
  }
  EXPECT_NEAR(sum(dry_final, false, 35), 100.0, rounding(dry_final, false));
  EXPECT_NEAR(sum(dry_final, true, 35), 100.0, rounding(dry_final, true));

  // The heat balance (metric: every factor of a flow times an enthalpy
  // into MM kcal/h is 1e-6, the coke's heat of formation -417.02 kcal/kg).
  std::size_t hb = 0;
  while (hb < l.size() && l[hb] != " HEAT BALANCE SUMMARY") ++hb;
  ASSERT_LT(hb, l.size());
  constexpr double kMM = 1e-6;
  constexpr double kW[5] = {12.01115, 1.00797, 15.9994, 14.0067, 32.06};
  auto coke_mass = [&](const char* side) {
    double m = 0.0;
    static const char* el[5] = {"C", "H", "O", "N", "S"};
    for (int e = 0; e < 5; ++e) m += v.at(std::string("MOL_") + side + "_COKE_" + el[e] + "_YLD") * kW[e];
    return m;
  };
  const double dc = coke_mass("OUT") - coke_mass("IN");
  // The heat in as the rate model's inlet rows take it: the vapour's moles
  // and enthalpy at the first point (the feed at its temperature, not its
  // stated enthalpy, less its non-volatile part), the catalyst's, and the
  // non-volatile part at the solids' enthalpy there.
  const double hin = kMM * (v.at("VAP_MOLES_[1_1]") * v.at("VAP_ENTH_[1_1]") +
                            v.at("SOLID_IN_MASS") * v.at("SOLID_IN_ENTH") +
                            v.at("MASS_NONVOL_COKE") * v.at("SOLID_ENTH_[1_1]"));
  const double hout =
      kMM * (v.at("VAP_MOLES_OUT") * v.at("VAP_ENTH_OUT") + v.at("SOLID_OUT_MASS") * v.at("SOLID_OUT_ENTH"));
  auto made = [&](const char* frac) {
    return std::string(frac) == "MF_OUT_"
               ? (v.at("MF_OUT_FCC_C_LUMP") * v.at("MW_FD_FCC_C_LUMP") +
                  v.at("MF_OUT_FCC_G_LUMP") * v.at("MW_FD_FCC_G_LUMP")) * v.at("VAP_MOLES_OUT")
               : (v.at("FD_MF_FCC_C_LUMP") * v.at("MW_FD_FCC_C_LUMP") +
                  v.at("FD_MF_FCC_G_LUMP") * v.at("MW_FD_FCC_G_LUMP")) * v.at("FD_MOLES");
  };
  // The duty the riser absorbs (its latent-heat rows at the outlet) and the
  // heat the wall takes out, booked as heat out.
  const double qv = v.at("Q_TOTAL_LATENT_[4_4]"), ql = -v.at("QTRANS_TOT_FINAL");
  ASSERT_LT(qv, v.at("FEED_VAPORIZATION_DUTY"));
  const double qc = kMM * v.at("GLBL_DH_CRACKING") * (dc + made("MF_OUT_") - made("FD_MF_"));
  const double burnt = dc + v.at("MASS_NONVOL_COKE");
  const double qa = kMM * v.at("COKE_HEAT_ADS") * burnt, qf = kMM * burnt * -417.0206048;
  EXPECT_TRUE(printed(labelled(l, hb, "  Enthalpy In"), hin));
  EXPECT_TRUE(printed(labelled(l, hb, "  Heat Vaporization"), qv));
  EXPECT_TRUE(printed(labelled(l, hb, "Total Heat In"), hin - qv));
  EXPECT_TRUE(printed(labelled(l, hb, "  Enthalpy Out"), hout));
  EXPECT_TRUE(printed(labelled(l, hb, "  Heat Lost"), ql));
  EXPECT_TRUE(printed(labelled(l, hb, "  Heat Crk Correct"), qc));
  EXPECT_TRUE(printed(labelled(l, hb, "  CokeHeat of Ads."), qa));
  EXPECT_TRUE(printed(labelled(l, hb, "  CokeHeat of Form."), qf));
  EXPECT_TRUE(printed(labelled(l, hb, "Total Heat Out"), hout + ql + qc + qf - qa));
  // The coke the riser makes: the outlet's coke less the inlet's, by mass.
  EXPECT_NEAR(dc, v.at("SOLID_OUT_MASS") - v.at("SOLID_IN_MASS") - v.at("MASS_NONVOL_COKE"), 1e-6 * dc);
}

// The wall's heat of a solved riser on four cubic splines, kcal/h: the flux
// through the insulation's outer surface integrated over the length, each
// spline's integral the quadrature exact for the quadratic through its three
// collocation points after the first (negative for a loss).
double wall_heat(const Values& v) {
  constexpr double kPi = 3.14159;  // pi as the wall's row holds it
  auto at = [&](const std::string& name, int sp, int k) {
    return v.at(name + "_[" + std::to_string(sp) + "_" + std::to_string(k) + "]");
  };
  double flux = 0.0;
  for (int sp = 1; sp <= 4; ++sp) {
    const double h = (at("Z", sp, 4) - at("Z", sp, 1)) / 3.0;
    flux += h * (2.25 * at("RISER_EXTERN_FLUX", sp, 2) + 0.75 * at("RISER_EXTERN_FLUX", sp, 4));
  }
  return kPi * at("RISER_INSL_OD", 1, 1) * v.at("RISER_LENGTH") * flux;
}

// The heat balance summary of the example riser with a real wall loss (a
// conducting wall and insulation), its vaporisation efficiency of 0.9 and a
// stated feed enthalpy far from the one the riser computes (the rate
// model's equations do not take it), against totals recomputed from the
// solved variables (MM kcal/h): heat in, the enthalpy of the vapour at the
// first point, of the catalyst and of the feed's non-volatile part, which
// joins the catalyst at the inlet with the solids' enthalpy, less the duty
// that the latent-heat rows have absorbed at the outlet; the wall's heat,
// integrated from its flux, booked as a positive loss; and heat out equal
// to heat in.
TEST_F(RiserExample, HeatBalanceSummaryClosesWithAWallLoss) {
  std::string text = plant_text("riser.plant");
  const std::string insl = "fix RISER.Insl_Thck_Overall 0.1\n";
  ASSERT_NE(text.find(insl), std::string::npos);
  text.insert(text.find(insl) + insl.size(),
              "fix RISER.Wall_HCoef_Param 50\nfix RISER.Wall_Th_Cond 40\nfix RISER.Insl_Th_Cond 0.3\n");
  const std::string stated = "fix RISER.Fd_Enth 46000.37\n";
  ASSERT_NE(text.find(stated), std::string::npos);
  text.replace(text.find(stated), stated.size(), "fix RISER.Fd_Enth 50000\n");
  std::string report;
  const std::optional<Values> s = solve_and_report(text, report);
  ASSERT_TRUE(s);
  const Values& v = *s;
  constexpr double kMM = 1e-6;
  const std::string first = "_[1_1]", last = "_[4_4]";
  ASSERT_EQ(v.at("FD_ENTH"), 50000.0);
  ASSERT_GT(v.at("FD_ENTH"), 1.05 * v.at("VAP_ENTH" + first)) << "far from the computed enthalpy";
  const double loss = -kMM * wall_heat(v);
  ASSERT_GT(loss, 0.1) << "a real loss";
  EXPECT_NEAR(loss, -v.at("QTRANS_TOT_FINAL"), 1e-6 * loss);
  const double duty = v.at("FEED_VAPORIZATION_DUTY"), absorbed = v.at("Q_TOTAL_LATENT" + last);
  ASSERT_EQ(v.at("QVAP_DUTY_EFF_PARAM"), 0.9);
  ASSERT_LT(absorbed, 0.95 * duty);
  const double nonvolatile = kMM * v.at("MASS_NONVOL_COKE") * v.at("SOLID_ENTH" + first);
  ASSERT_GT(nonvolatile, 0.0);
  const double in = kMM * (v.at("VAP_MOLES" + first) * v.at("VAP_ENTH" + first) +
                           v.at("SOLID_IN_MASS") * v.at("SOLID_IN_ENTH")) +
                    nonvolatile - absorbed;

  const std::vector<std::string> l = report_lines(report);
  std::size_t hb = 0;
  while (hb < l.size() && l[hb] != " HEAT BALANCE SUMMARY") ++hb;
  ASSERT_LT(hb, l.size());
  EXPECT_TRUE(printed(labelled(l, hb, "  Enthalpy In"), in + absorbed));
  EXPECT_TRUE(printed(labelled(l, hb, "  Heat Vaporization"), absorbed));
  EXPECT_TRUE(printed(labelled(l, hb, "  Heat Lost"), loss));
  EXPECT_TRUE(printed(labelled(l, hb, "Total Heat In"), in));
  EXPECT_TRUE(printed(labelled(l, hb, "Total Heat Out"), in));
  const double printed_in = labelled(l, hb, "Total Heat In"), printed_out = labelled(l, hb, "Total Heat Out");
  EXPECT_NEAR(printed_out, printed_in, 2e-5 * printed_in);
}

// Every committed riser's heat balance summary closes to its printed
// precision (2e-5 of its heat in): the riser example, the ports' riser (its
// files hold the solution) and
// the FCC unit's riser, each plant solved by the plant runner from the
// committed files (a copy of its folder) and its report read.
TEST_F(RiserExample, EveryCommittedRisersHeatBalanceCloses) {
  struct Case {
    const char* folder;
    const char* plant;
    const char* report;
  };
  for (const Case& c : {Case{"riser", "riser.plant", "riser.rpt"}, Case{"ports", "riser.plant", "riser.rpt"},
                        Case{"unit", "unit.plant", "unit.rpt"}}) {
    SCOPED_TRACE(c.folder);
    const fs::path to = dir() / c.folder;
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "examples" / c.folder))
      if (e.is_regular_file()) fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
    const std::string cmd = "cd '" + to.string() + "' && '" + (kBin / "fccplant").string() + "' " + c.plant +
                            " > solve.log 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << fcctest::read_file(to / "solve.log");
    const std::vector<std::string> l = report_lines(fcctest::read_file(to / c.report));
    std::size_t hb = 0;
    while (hb < l.size() && l[hb].rfind("FCC Riser Model : RISER", 0) != 0) ++hb;
    while (hb < l.size() && l[hb] != " HEAT BALANCE SUMMARY") ++hb;
    ASSERT_LT(hb, l.size());
    const double in = labelled(l, hb, "Total Heat In"), out = labelled(l, hb, "Total Heat Out");
    ASSERT_GT(in, 0.0);
    EXPECT_NEAR(out, in, 2e-5 * in);
  }
}

// The same riser built with MASS FLOW UNITS = T/H: at the KG/H solution
// with its mass flows in t/h (by their labels) the T/H riser's residuals
// are within the tolerance, and it solves there to the same temperatures,
// conversion, choking velocities and duties (no physical result depends on
// the instance's mass-flow unit).
TEST_F(RiserExample, TheSameRiserInTonnesAnHour) {
  namespace units = eqhost::units;
  const std::string text = plant_text("riser.plant");
  const std::optional<run::Plant> kg = fcctest::solve_plant(text, "riser.plant", dir().string());
  ASSERT_TRUE(kg);
  ASSERT_NO_FATAL_FAILURE(rebuild_in_tonnes());
  std::string th_text = text;
  const std::string catalyst = "fix RISER.Solid_In_Mass 700000.0";
  ASSERT_NE(th_text.find(catalyst), std::string::npos);
  th_text.replace(th_text.find(catalyst), catalyst.size(), "fix RISER.Solid_In_Mass 700.0");
  std::vector<std::string> errors;
  std::optional<run::Plant> th = run::load_plant(th_text, "riser.plant", dir().string(), errors);
  ASSERT_TRUE(th) << errors[0];
  ASSERT_EQ(th->blocks[0].vars, kg->blocks[0].vars);
  // Every variable from the KG/H solution, its mass flows in t/h.
  const i64 kgh = units::find("KG/H"), tph = units::find("T/H");
  int flows = 0;
  // A point label's unit stands before its point tag (columns 23 on).
  auto code_of = [](const run::Plant& p, std::size_t k) {
    const std::string& l = p.var_label(static_cast<i64>(k));
    const bool point = p.blocks[0].vars[k].find("_[") != std::string::npos;
    return run::label_unit_code(point ? l.substr(0, std::min<std::size_t>(l.size(), 22)) : l);
  };
  // The non-volatile block's two unlabelled mass flows convert as well.
  auto mass_flow = [&](std::size_t k) {
    const std::string& n = kg->blocks[0].vars[k];
    return code_of(*kg, k) == kgh || n == "NVOL_TO_COKE" || n == "NVOL_TO_VAP";
  };
  for (std::size_t k = 0; k < kg->x.size(); ++k) {
    if (mass_flow(k)) {
      if (code_of(*kg, k) == kgh) EXPECT_EQ(code_of(*th, k), tph) << kg->var_name(static_cast<i64>(k));
      th->x[k] = 1e-3 * kg->x[k];
      ++flows;
    } else {
      th->x[k] = kg->x[k];
    }
  }
  EXPECT_GT(flows, 100);
  run::Evaluator ev(*th, &PLANTDSP);
  ASSERT_TRUE(ev.setup()) << ev.failure();
  ASSERT_TRUE(ev.residuals()) << ev.failure();
  i64 worst = -1;
  const double largest = run::largest_residual(*th, &worst);
  EXPECT_LE(largest, 1e-6) << th->eqn_name(worst);
  const run::SolveResult r = run::solve(ev, *th);
  ASSERT_TRUE(r.converged);
  Values a, b;
  for (std::size_t k = 0; k < kg->x.size(); ++k) {
    a[kg->blocks[0].vars[k]] = kg->x[k];
    b[th->blocks[0].vars[k]] = th->x[k];
  }
  const std::vector<std::string> tags = distinct_tags(4), feed = lumps(a);
  auto same = [&](const std::string& name, double x, double y) {
    EXPECT_NEAR(y, x, 1e-6 * std::max(1.0, std::fabs(x))) << name;
  };
  for (const std::string& tg : tags) {
    for (const char* n : {"VAP_TEMP", "SOLID_TEMP", "CHOKING_VEL", "PCT_ABV_CHOKVEL", "Q_INTPHASE", "TOT_VAP_ENTH",
                          "TOT_SOLID_ENTH", "RISER_QTRANS_TOT", "TEMP_INSIDE_WALL"})
      same(n + tg, a.at(n + tg), b.at(n + tg));
    same("conversion" + tg, conversion(a, feed, tg, tags[0]), conversion(b, feed, tg, tags[0]));
  }
  for (const char* n : {"VAP_TEMP_FIN", "SOLID_OUT_TEMP", "INITIAL_CAT_TEMP", "QTRANS_TOT_FINAL"}) same(n, a.at(n), b.at(n));
  same("SOLID_OUT_MASS", 1e-3 * a.at("SOLID_OUT_MASS"), b.at("SOLID_OUT_MASS"));
}

// The same riser built with MASS FLOW UNITS = T/H from the example's own
// answers, its feed vapour and regenerated catalyst taken from the seeds
// FEEDVAP and REGCAT (stored in kg/h): the builder converts what it copies
// through the seeds' labels, so every value it stores is the kilogram
// build's, its mass flows in t/h (the specified catalyst mass 650 t/h); and
// solved from those files with the catalyst the builder stored, the two
// risers reach the same temperatures, conversion and circulation. The plant
// takes half steps: the runner weighs the residual rows in their own units
// when it accepts a step, so that whole steps take the two risers along
// different paths, and from the flat start at this catalyst rate neither
// reaches the root so.
TEST_F(RiserExample, ARiserInTonnesAnHourFromTheKilogramSeeds) {
  std::string text = plant_text("riser.plant");
  auto replace_line = [&](const std::string& start, const std::string& with) {
    const std::size_t at = text.find("\n" + start);
    ASSERT_NE(at, std::string::npos) << start;
    const std::size_t end = text.find('\n', at + 1);
    text.replace(at + 1, end - at - 1, with);
  };
  replace_line("fix RISER.Solid_In_Mass", "");
  replace_line("damping", "damping 0.5");
  replace_line("iterations", "iterations 100");
  std::string why;
  const auto kg_files = mdl::read_variables(dir().string(), "RISER", &why);
  ASSERT_TRUE(kg_files) << why;
  const std::optional<Values> kg = solve(text);
  ASSERT_TRUE(kg);

  ASSERT_NO_FATAL_FAILURE(rebuild_in_tonnes());
  const auto th_files = mdl::read_variables(dir().string(), "RISER", &why);
  ASSERT_TRUE(th_files) << why;
  ASSERT_EQ(th_files->names, kg_files->names);
  // A point label's unit stands before its point tag (columns 23 on); the
  // non-volatile block's two unlabelled mass flows are mass flows as well.
  const i64 tph = eqhost::units::find("T/H");
  auto in_tph = [&](std::size_t k) {
    const std::string& l = th_files->labels[k];
    const bool point = th_files->names[k].find("_[") != std::string::npos;
    const std::string& n = th_files->names[k];
    return run::label_unit_code(point ? l.substr(0, std::min<std::size_t>(l.size(), 22)) : l) == tph ||
           n == "NVOL_TO_COKE" || n == "NVOL_TO_VAP";
  };
  int flows = 0;
  for (std::size_t k = 0; k < th_files->names.size(); ++k) {
    const double want = in_tph(k) ? 1e-3 * kg_files->values[k] : kg_files->values[k];
    flows += in_tph(k) ? 1 : 0;
    EXPECT_NEAR(th_files->values[k], want, 1e-12 * std::max(1.0, std::fabs(want))) << th_files->names[k];
  }
  EXPECT_GT(flows, 100);
  const std::optional<Values> th = solve(text);
  ASSERT_TRUE(th);

  auto same = [](const std::string& name, double x, double y) {
    EXPECT_NEAR(y, x, 1e-6 * std::max(1.0, std::fabs(x))) << name;
  };
  const Values& a = *kg;
  const Values& b = *th;
  same("SOLID_IN_MASS", 650.0, b.at("SOLID_IN_MASS"));
  const std::vector<std::string> tags = distinct_tags(4), feed = lumps(a);
  for (const std::string& tg : tags) {
    for (const char* n : {"VAP_TEMP", "SOLID_TEMP"}) same(n + tg, a.at(n + tg), b.at(n + tg));
    same("conversion" + tg, conversion(a, feed, tg, tags[0]), conversion(b, feed, tg, tags[0]));
  }
  for (const char* n : {"VAP_TEMP_FIN", "SOLID_OUT_TEMP"}) same(n, a.at(n), b.at(n));
  auto circulation = [](const Values& v) { return v.at("SOLID_IN_MASS") * (1.0 - v.at("COKE_ON_CAT_IN")); };
  same("circulation", 1e-3 * circulation(a), circulation(b));
  same("SOLID_OUT_MASS", 1e-3 * a.at("SOLID_OUT_MASS"), b.at("SOLID_OUT_MASS"));
}

// Full interphase exchange, reached as an engineer steps a parameter with
// an equation-oriented host: each solve starts from the one before it
// (--save), the coefficient at most doubled below 0.1; at full strength
// the vapour and the catalyst leave the riser at one temperature.
TEST_F(RiserExample, FullInterphaseExchangeBySteppingTheCoefficient) {
  const std::string plant = fcctest::read_file(dir() / "riser.plant");
  const std::string fixed = "fix RISER.H_Coef_Param 0.003";
  const std::size_t at = plant.find(fixed);
  ASSERT_NE(at, std::string::npos);
  for (const char* h : {"0.003", "0.006", "0.012", "0.025", "0.05", "0.07", "0.1", "0.14", "0.2", "0.3", "0.5",
                        "0.7", "1"}) {
    SCOPED_TRACE(h);
    std::string text = plant;
    text.replace(at, fixed.size(), std::string("fix RISER.H_Coef_Param ") + h);
    write_file("riser.plant", text);
    ASSERT_EQ(tool("fccplant' --save riser.plant"), 0) << fcctest::read_file(dir() / "tool.log");
  }
  const std::optional<Values> s = solve(plant_text("riser.plant"));
  ASSERT_TRUE(s);
  const Values& v = *s;
  EXPECT_NEAR(v.at("VAP_TEMP_FIN"), v.at("SOLID_OUT_TEMP"), 1.0);
  EXPECT_LT(v.at("SOLID_OUT_TEMP"), v.at("SOLID_IN_TEMP"));
  EXPECT_GT(v.at("VAP_TEMP_FIN"), v.at("FD_TEMP"));
  const double in = v.at("TOT_FD_MASS") + v.at("SOLID_IN_MASS"), out = v.at("MASS_VAP_OUT") + v.at("SOLID_OUT_MASS");
  EXPECT_NEAR(out / in, 1.0, 1e-8);
}

// The same riser on two, four and eight cubic splines: the outlet
// conversion moves less from four to eight splines than from two to four.
TEST_F(RiserExample, RefiningTheSplines) {
  struct Case {
    int n;
    const char* breaks;
  };
  std::map<int, double> conv;
  for (const Case& c : {Case{2, "0.0, 0.1, 1.0"}, Case{4, "0.0, 0.02, 0.1, 0.55, 1.0"},
                        Case{8, "0.0, 0.005, 0.02, 0.05, 0.1, 0.25, 0.55, 0.8, 1.0"}}) {
    SCOPED_TRACE(c.n);
    std::string cfg = fcctest::read_file(dir() / "RISER.CFG") + "NUMBER OF SPLINES = " + std::to_string(c.n) + "\n";
    std::istringstream b(c.breaks);
    std::string x;
    for (int k = 0; std::getline(b, x, ','); ++k)
      cfg += "SPLINE POINT LOCATION (" + std::to_string(k) + ") = " + x + "\n";
    write_file("RISER.CFG", cfg);
    ASSERT_EQ(tool("fccbuild' EQS_RISRMAK --answers RISER.answers --units METRIC"), 0)
        << fcctest::read_file(dir() / "tool.log");
    // From these files alone, on two splines too (the choking rows, in the
    // flux's own factor, converge from the builder's start).
    const std::optional<Values> s = solve(plant_text("riser.plant"));
    ASSERT_TRUE(s);
    const std::vector<std::string> tags = distinct_tags(c.n);
    conv[c.n] = conversion(*s, lumps(*s), tags.back(), tags.front());
  }
  EXPECT_LT(std::fabs(conv[8] - conv[4]), std::fabs(conv[4] - conv[2])) << conv[2] << " " << conv[4] << " " << conv[8];
  for (const auto& [n, c] : conv) EXPECT_GT(c, 0.5) << n;
}

}  // namespace
