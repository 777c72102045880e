// Engineering units: the catalogue, look-up, the host's current units, single
// conversions and the factor of unit groups, through the exported routines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/support/host_fixture.h"

namespace {

namespace u = eqhost::units;
using fcctest::Text;

class Units : public fcctest::HostTest {};

eqs_int index_of(std::string_view text, eqs_int* ierr = nullptr) {
  eqs_int code = -7;
  eqs_int local = 0;
  EQS_EUCINDEX(text.data(), &code, ierr ? ierr : &local, static_cast<eqs_len>(text.size()));
  return code;
}

eqs_int class_of(eqs_int code) {
  eqs_int cls = -7;
  eqs_int ierr = 0;
  EQS_EUCCLASS(&code, &cls, &ierr);
  return cls;
}

struct Def {
  eqs_int code;
  std::string label;
  eqs_int ierr;
};
template <std::size_t N = 16>
Def def(std::string_view example, eqs_int ierr = 0) {
  Text<N> label("garbage");
  eqs_int code = -7;
  EQS_EUCDEF(example.data(), label.c, &code, &ierr, static_cast<eqs_len>(example.size()), label.len());
  return {code, label.str(), ierr};
}

double eucx(std::string_view from, std::string_view to, double x, eqs_int* ierr = nullptr) {
  const eqs_int a = index_of(from);
  const eqs_int b = index_of(to);
  double y = -1.0;
  eqs_int local = 0;
  EQS_EUCX(&a, &b, &x, &y, ierr ? ierr : &local);
  return y;
}

// One entry of a unit group: a unit code and its exponent.
struct Entry {
  eqs_int code;
  eqs_int expo;
};
struct Conv {
  double factor;
  double offset;
  eqs_int ierr;
};
Conv conv(const std::vector<Entry>& group, double factor = -5.0, double offset = -6.0, eqs_int ierr = 0) {
  std::vector<eqs_int> codes, expo;
  for (const Entry& e : group) {
    codes.push_back(e.code);
    expo.push_back(e.expo);
  }
  const eqs_int n = static_cast<eqs_int>(group.size());
  const eqs_int luerr = eqhost::kUnitErr;
  const eqs_int lulog = eqhost::kUnitOut;
  EQS_EUCCONV(codes.data(), expo.data(), &n, &factor, &offset, &luerr, &lulog, &ierr);
  return {factor, offset, ierr};
}
// The current unit of the class of an example, or exactly that unit.
eqs_int cur(std::string_view example) { return def(example).code; }
eqs_int exact(std::string_view text) { return index_of(text); }

// ---- the catalogue ----------------------------------------------------------------

TEST_F(Units, CatalogueTextsAreUniqueNormalAndEverySetUnitExists) {
  std::set<std::string> seen;
  for (eqs_int code = 1; code <= u::unit_count(); ++code) {
    const u::Unit* un = u::unit(code);
    ASSERT_NE(un, nullptr);
    char buf[64];
    const int n = u::normalise(un->text, buf, 64);
    EXPECT_EQ(std::string(buf, n), std::string(un->text)) << "not in normal form";
    EXPECT_TRUE(seen.insert(std::string(un->text)).second) << un->text << " twice";
    EXPECT_GT(un->cls, u::kNoClass);
    EXPECT_LT(un->cls, u::kClassCount);
    EXPECT_GT(un->factor, 0.0) << un->text;
    EXPECT_EQ(u::find(un->text), code);
  }
  for (u::UnitSet set : {u::UnitSet::English, u::UnitSet::Metric})
    for (int cls = 1; cls < u::kClassCount; ++cls) {
      const eqs_int code = u::find(u::set_unit_text(set, cls));
      ASSERT_GT(code, 0) << u::class_name(cls);
      EXPECT_EQ(u::unit(code)->cls, cls) << u::set_unit_text(set, cls);
    }
  EXPECT_EQ(u::unit(0), nullptr);
  EXPECT_EQ(u::unit(u::unit_count() + 1), nullptr);
}

// Every unit text the models name, as an example of its class or as a fixed
// unit, spelled as they spell it, with the class it must fall in.
TEST_F(Units, EveryUnitTheModelsNameResolvesToItsClass) {
  struct Named {
    const char* text;
    int cls;
  };
  const Named named[] = {
      {"K", u::kTemperature},         {"C", u::kTemperature},
      {"F", u::kTemperature},         {"R", u::kTemperature},
      {"PSIA", u::kPressure},         {"KPA", u::kPressure},
      {"KPa", u::kPressure},          {"kPa", u::kPressure},
      {"ATM", u::kPressure},          {"KG/H", u::kMassFlow},
      {"Kg/h", u::kMassFlow},         {"Lb/h", u::kMassFlow},
      {"LB/H", u::kMassFlow},         {"KG/S", u::kMassFlow},
      {"kg/s", u::kMassFlow},         {"T/h", u::kMassFlow},
      {"LBMOL/H", u::kMolarFlow},     {"KMOL/H", u::kMolarFlow},
      {"kmol/h", u::kMolarFlow},      {"gmol/H", u::kMolarFlow},
      {"kmol/s", u::kMolarFlow},      {"Kmol/h", u::kMolarFlow},
      {"LBMOL", u::kAmount},          {"KG", u::kMass},
      {"kg", u::kMass},               {"Kg", u::kMass},
      {"M", u::kLength},              {"m", u::kLength},
      {"FT", u::kLength},             {"M2", u::kArea},
      {"m2", u::kArea},               {"FT2", u::kArea},
      {"M3", u::kVolume},             {"m3", u::kVolume},
      {"FT3", u::kVolume},            {"L", u::kVolume},
      {"S", u::kTime},                {"s", u::kTime},
      {"H", u::kTime},                {"KG/M3", u::kDensity},
      {"kg/m3", u::kDensity},         {"LB/FT3", u::kDensity},
      {"LB/GAL", u::kDensity},        {"M/S", u::kVelocity},
      {"m/s", u::kVelocity},          {"CFM", u::kVolumeFlow},
      {"FT3/H", u::kVolumeFlow},      {"M3/H", u::kVolumeFlow},
      {"M3/S", u::kVolumeFlow},       {"CP", u::kViscosity},
      {"cP", u::kViscosity},          {"cp", u::kViscosity},
      {"KCAL/KG", u::kSpecificEnthalpy}, {"kcal/kg", u::kSpecificEnthalpy},
      {"Kcal/kg", u::kSpecificEnthalpy}, {"BTU/LB", u::kSpecificEnthalpy},
      {"Btu/lb", u::kSpecificEnthalpy},  {"M BTU/LB", u::kSpecificEnthalpy},
      {"MJ/KG", u::kSpecificEnthalpy},   {"KCAL/KMOL", u::kMolarEnthalpy},
      {"kcal/kmol", u::kMolarEnthalpy},  {"Kcal/Kmol", u::kMolarEnthalpy},
      {"M BTU/LBMOL", u::kMolarEnthalpy}, {"cal/gmol", u::kMolarEnthalpy},
      {"M3/KMOL", u::kMolarVolume},      {"m3/kmol", u::kMolarVolume},
      {"FT3/LBMOL", u::kMolarVolume},    {"MM BTU/H", u::kHeatRate},
      {"MM BTU/h", u::kHeatRate},        {"KCAL/H", u::kHeatRate},
      {"kcal/H", u::kHeatRate},          {"kcal/h", u::kHeatRate},
      {"BTU/H", u::kHeatRate},           {"Btu/h", u::kHeatRate},
      {"BTU", u::kEnergy},               {"KCAL/KG K", u::kSpecificHeat},
      {"kcal/kg k", u::kSpecificHeat},   {"Kcal/Kg K", u::kSpecificHeat},
      {"BTU/LB R", u::kSpecificHeat},    {"KJ/KMOL K", u::kMolarHeatCapacity},
      {"KCAL/H M K", u::kThermalConductivity}, {"kcal/h m k", u::kThermalConductivity},
      {"kcal/h m K", u::kThermalConductivity}, {"KCAL/H M2 C", u::kHeatTransferCoefficient},
      {"kcal/h m2 C", u::kHeatTransferCoefficient}, {"kcal/h m2 K", u::kHeatTransferCoefficient},
      {"kcal/h m2 k", u::kHeatTransferCoefficient}, {"SPGR", u::kSpecificGravity},
  };
  for (const Named& n : named) {
    eqs_int ierr = 0;
    const eqs_int code = index_of(n.text, &ierr);
    ASSERT_GT(code, 0) << n.text;
    EXPECT_EQ(ierr, 0) << n.text;
    EXPECT_EQ(class_of(code), n.cls) << n.text;
    const Def d = def(n.text);
    EXPECT_EQ(d.ierr, 0) << n.text;
    EXPECT_EQ(class_of(d.code), n.cls) << n.text;
    EXPECT_EQ(d.label, std::string(u::unit(d.code)->text)) << n.text;
  }
}

// The look-up ignores case, outer blanks and blanks next to "/", and reads a
// run of inner blanks as one; texts that differ otherwise stay apart.
TEST_F(Units, MatchingIgnoresCaseAndBlanksButKeepsDistinctUnitsApart) {
  const std::pair<const char*, const char*> same[] = {
      {"KCAL/KG K", "Kcal/Kg K"}, {"KCAL/KG K", "kcal/kg k"}, {"KCAL/KG K", "  kcal / kg   k  "},
      {"KG/H", "Kg/h"},           {"KG/H", "kg /h"},          {"KG/H", "KG/ H"},
      {"MM BTU/H", "mm  btu/h"},  {"M BTU/LB", "m btu / lb"}, {"PA S", "pa   s"},
  };
  for (const auto& [a, b] : same) {
    EXPECT_GT(exact(a), 0) << a;
    EXPECT_EQ(exact(a), exact(b)) << a << " / " << b;
  }
  const std::pair<const char*, const char*> apart[] = {
      {"M BTU", "MM BTU"},     {"M BTU/H", "MM BTU/H"},     {"M BTU/LB", "MM BTU/H"},
      {"MM", "M"},             {"PSIA", "PSIG"},            {"KPA", "KPAG"},
      {"KCAL/H M2 C", "KCAL/H M2 K"}, {"KG/H", "KMOL/H"},   {"CFM", "FT3/H"},
  };
  for (const auto& [a, b] : apart) {
    ASSERT_GT(exact(a), 0) << a;
    ASSERT_GT(exact(b), 0) << b;
    EXPECT_NE(exact(a), exact(b)) << a << " / " << b;
  }
  // Blanks inside a word are not removed, and a text longer than any unit is none.
  const std::string too_long(80, 'K');
  for (const char* none : {"MMBTU/H", "K G/H", "KG/H/", "", "   ", "DEG F", "WFRAC", too_long.c_str()}) {
    eqs_int ierr = 3;
    EXPECT_EQ(index_of(none, &ierr), 0) << none;
    EXPECT_EQ(ierr, 4) << none;
  }
}

TEST_F(Units, TextArgumentIsReadWithinItsLengthOnly) {
  // A unit taken out of a statement line: the hidden length bounds it.
  const char line[] = "SOLI TEMP (C) = 500";
  eqs_int code = 0, ierr = 0;
  EQS_EUCINDEX(line + 11, &code, &ierr, 1);
  EXPECT_EQ(code, exact("C"));
  EXPECT_EQ(ierr, 0);
}

// ---- class, text and their error rules --------------------------------------------

TEST_F(Units, ClassAndTextOfCodesFollowTheErrorRules) {
  struct Case {
    eqs_int code;
    std::string text;  // expected text ("" blank)
    eqs_int text_err;  // added by EQS_EUCUNIT
    eqs_int class_err; // added by EQS_EUCCLASS
  };
  const eqs_int h = exact("H");
  const Case cases[] = {
      {h, "H", 0, 0},
      {exact("mm btu/h"), "MM BTU/H", 0, 0},
      {0, "", 0, 1},
      {-3, "", 0, 1},
      {u::unit_count() + 1, "", 1, 1},
      {1000000, "", 1, 1},
  };
  for (const Case& c : cases) {
    Text<16> text("garbage");
    eqs_int ierr = 2;
    EQS_EUCUNIT(&c.code, text.c, &ierr, text.len());
    EXPECT_EQ(text.str(), c.text) << c.code;
    EXPECT_EQ(ierr, 2 + c.text_err) << c.code;
    eqs_int cls = -1;
    ierr = 2;
    EQS_EUCCLASS(&c.code, &cls, &ierr);
    EXPECT_EQ(ierr, 2 + c.class_err) << c.code;
    EXPECT_EQ(cls == 0, c.class_err == 1) << c.code;
  }
  // A short buffer gets the text cut, a long one blank padding.
  Text<5> small("xxxxx");
  const eqs_int code = exact("BTU/H FT2 F");
  eqs_int ierr = 0;
  EQS_EUCUNIT(&code, small.c, &ierr, small.len());
  EXPECT_EQ(std::string(small.c, 5), "BTU/H");
}

// ---- current units ----------------------------------------------------------------

TEST_F(Units, CurrentUnitsFollowTheUnitSetAndPerClassOverrides) {
  struct Case {
    const char* example;
    const char* english;
    const char* metric;
  };
  const Case cases[] = {
      {"K", "F", "C"},           {"PSIA", "PSIA", "KPA"},     {"KG/H", "LB/H", "KG/H"},
      {"kmol/s", "LBMOL/H", "KMOL/H"}, {"m", "FT", "M"},     {"kcal/kg", "BTU/LB", "KCAL/KG"},
      {"KCAL/H", "MM BTU/H", "MM KCAL/H"}, {"S", "S", "S"},  {"SPGR", "SPGR", "SPGR"},
  };
  for (const Case& c : cases) EXPECT_EQ(def(c.example).label, c.english) << c.example;
  // Each set in a process of its own: the host keeps the units looked up.
  for (const char* set : {"METRIC", "si", " Metric "}) {
    new_process();
    ASSERT_TRUE(eqhost::set_char("UNITSET", set));
    for (const Case& c : cases) EXPECT_EQ(def(c.example).label, c.metric) << set << " " << c.example;
  }
  new_process();
  ASSERT_TRUE(eqhost::set_char("UNITSET", "ENGLISH"));
  EXPECT_EQ(def("C").label, "F");

  // Overrides per class hold whatever the set, until cleared.
  new_process();
  EXPECT_TRUE(u::set_current("F"));
  EXPECT_TRUE(u::set_current("kPa"));
  EXPECT_FALSE(u::set_current("furlong"));
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  EXPECT_EQ(def("K").label, "F");
  EXPECT_EQ(def("PSIA").label, "KPA");
  EXPECT_EQ(def("M").label, "M");
  EXPECT_FALSE(u::clear_overrides()) << "the temperature override was looked up";
  EXPECT_EQ(def("K").label, "F");
  new_process();
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  EXPECT_EQ(def("K").label, "C");
}

// One unit set a process: once a model has looked a unit up, the host
// refuses whatever would give a class another current unit, says so and
// keeps its units; what changes no class's unit passes.
TEST_F(Units, OnceAModelHasLookedItsUnitsUpTheyStay) {
  EXPECT_FALSE(u::looked_up());
  // Before any look-up every choice is free.
  EXPECT_TRUE(eqhost::set_char("UNITSET", "ENGLISH"));
  EXPECT_TRUE(u::set_current("C"));
  EXPECT_TRUE(u::clear_overrides());
  EXPECT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  EXPECT_TRUE(u::set_current("PSIG"));
  EXPECT_EQ(def("K").label, "C");  // a model looks its temperature unit up
  EXPECT_TRUE(u::looked_up());

  const std::string tail = " and keep them until it ends (solve a case in ";
  struct Case {
    const char* what;
    std::function<bool()> change;
    std::string refusal;  // "" when the change passes
  };
  const Case cases[] = {
      {"the same set", [] { return eqhost::set_char("UNITSET", "METRIC"); }, ""},
      {"the same set by its other name", [] { return eqhost::set_char("unitset", " si "); }, ""},
      {"another setting", [] { return eqhost::set_char("MDL", "M2"); }, ""},
      {"the English set", [] { return eqhost::set_char("UNITSET", "ENGLISH"); },
       "The unit set cannot be changed to ENGLISH: the models of this process have looked up their units in the "
       "METRIC set" + tail + "another unit set in a process of its own)."},
      {"a class's current unit as its override", [] { return u::set_current("C"); }, ""},
      {"another temperature unit", [] { return u::set_current("K"); },
       "The current TEMPERATURE unit cannot be changed to K: the models of this process have looked up their units "
       "with C" + tail + "other units in a process of its own)."},
      {"the overrides dropped", [] { return u::clear_overrides(); },
       "The current PRESSURE unit cannot be changed to KPA: the models of this process have looked up their units "
       "with PSIG" + tail + "other units in a process of its own)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_units();
    EXPECT_EQ(c.change(), c.refusal.empty());
    EXPECT_EQ(out(eqhost::kUnitErr), c.refusal.empty() ? "" : c.refusal + "\n");
    if (!c.refusal.empty()) {
      EXPECT_EQ(u::last_refusal(), c.refusal);
    }
    // The units are as the model looked them up.
    EXPECT_EQ(u::current_set(), u::UnitSet::Metric);
    EXPECT_EQ(def("K").label, "C");
    EXPECT_EQ(def("PSIA").label, "PSIG");
  }
  EXPECT_FALSE(u::set_current("furlong")) << "an unknown unit, refused as ever";

  // A reset of the host keeps the unit set the models hold.
  eqhost::reset();
  EXPECT_EQ(u::current_set(), u::UnitSet::Metric);
  // A process whose models were put back as loaded may choose again.
  u::forget_looked_up();
  EXPECT_TRUE(eqhost::set_char("UNITSET", "ENGLISH"));
  EXPECT_TRUE(u::clear_overrides());
  EXPECT_EQ(u::current(u::kTemperature), u::find("F"));
}

// The promise rests on the hold: while the host cannot hold the unit set
// (every place of held settings taken), no model gets a unit it could not
// keep; once a place is free, the look-up holds the set as ever.
TEST_F(Units, NoUnitIsLookedUpWhileTheSetCannotBeHeld) {
  auto any = [](std::string_view) { return true; };
  // The test's own keys, let go however it ends.
  struct LetGo {
    ~LetGo() {
      for (std::size_t k = 0; k < eqhost::kMostHeld; ++k) eqhost::hold_char("OTHER" + std::to_string(k), nullptr);
    }
  } let_go;
  for (std::size_t k = 0; k < eqhost::kMostHeld; ++k)
    ASSERT_TRUE(eqhost::hold_char("OTHER" + std::to_string(k), any));
  const std::string refusal =
      "The host cannot hold the unit set for this process (it holds " + std::to_string(eqhost::kMostHeld) +
      " settings already), so a model cannot keep its units: no unit is looked up.";
  for (int call = 0; call < 2; ++call) {
    SCOPED_TRACE(call);
    clear_units();
    const Def d = def("K", 3);
    EXPECT_EQ(d.code, 0);
    EXPECT_EQ(d.label, "");
    EXPECT_EQ(d.ierr, 4);
    EXPECT_EQ(out(eqhost::kUnitErr), refusal + "\n");
    EXPECT_EQ(u::last_refusal(), refusal);
    EXPECT_FALSE(u::looked_up());
  }
  EXPECT_TRUE(eqhost::set_char("UNITSET", "ENGLISH")) << "nothing looked up, every choice free";

  eqhost::hold_char("OTHER0", nullptr);
  clear_units();
  EXPECT_EQ(def("K").label, "F");
  EXPECT_EQ(out(eqhost::kUnitErr), "");
  EXPECT_TRUE(u::looked_up());
  EXPECT_FALSE(eqhost::set_char("UNITSET", "METRIC")) << "held now";
}

TEST_F(Units, CurrentUnitLabelsAndErrors) {
  // The mass-flow text is mass/time and the heat-transfer coefficient's time
  // letter follows its last "/"; labels are bare unit texts.
  const std::string mass_flow = def("KG/H").label;
  ASSERT_NE(mass_flow.find('/'), std::string::npos);
  EXPECT_EQ(class_of(exact(mass_flow.substr(0, mass_flow.rfind('/')))), u::kMass);
  EXPECT_EQ(class_of(exact(mass_flow.substr(mass_flow.rfind('/') + 1))), u::kTime);
  for (const char* set : {"ENGLISH", "METRIC"}) {
    new_process();  // a set a process
    ASSERT_TRUE(eqhost::set_char("UNITSET", set));
    const std::string htc = def("kcal/h m2 C").label;
    const std::size_t slash = htc.rfind('/');
    ASSERT_NE(slash, std::string::npos);
    EXPECT_EQ(class_of(exact(htc.substr(slash + 1, 1))), u::kTime) << htc;
  }
  new_process();

  // Label cut to a short field; an example of one character.
  EXPECT_EQ(def<8>("kcal/h m k").label, "BTU/H FT");
  EXPECT_EQ(def<1>("F").label, "F");

  // Unknown example: code 0, blank label, one error added to the count.
  const Def bad = def("WFRAC", 4);
  EXPECT_EQ(bad.code, 0);
  EXPECT_EQ(bad.label, "");
  EXPECT_EQ(bad.ierr, 5);
  EXPECT_EQ(def("F", 4).ierr, 4);
}

// ---- single conversions -----------------------------------------------------------

TEST_F(Units, ConversionsAgainstKnownValues) {
  struct Case {
    const char* from;
    const char* to;
    double x, y, tol;
  };
  const Case cases[] = {
      {"ATM", "KPA", 1.0, 101.325, 1e-12},
      {"ATM", "PSIA", 1.0, 14.6959488, 1e-6},
      {"KPA", "PSIA", 101.325, 14.6959488, 1e-6},
      {"C", "K", 0.0, 273.15, 1e-12},
      {"C", "F", 0.0, 32.0, 1e-12},
      {"C", "R", 0.0, 491.67, 1e-12},
      {"F", "K", 32.0, 273.15, 1e-12},
      {"C", "F", 500.0, 932.0, 1e-12},
      {"F", "C", 932.0, 500.0, 1e-12},
      {"R", "F", 671.67, 212.0, 1e-12},
      {"K", "C", 0.0, -273.15, 1e-12},
      {"BTU/LB", "KCAL/KG", 1.0, 0.5555555556, 1e-9},
      {"BTU/LB", "KJ/KG", 1.0, 2.326, 1e-9},
      {"CP", "PA S", 1.0, 1.0e-3, 1e-15},
      {"PSIG", "KPA", 0.0, 101.325, 1e-12},
      {"PSIA", "PSIG", 14.6959488, 0.0, 1e-6},
      {"BARG", "BAR", 1.0, 2.01325, 1e-12},
      {"KPAG", "ATM", 0.0, 1.0, 1e-12},
      {"MM BTU", "BTU", 1.0, 1.0e6, 1e-6},
      {"M BTU", "BTU", 1.0, 1.0e3, 1e-9},
      {"MM BTU/H", "KW", 1.0, 293.07107017, 1e-6},
      {"LB/H", "KG/H", 1.0, 0.45359237, 1e-15},
      {"T/H", "KG/H", 1.0, 1000.0, 1e-9},
      {"KCAL/H M K", "W/M K", 1.0, 1.163, 1e-12},
      {"W/M K", "BTU/H FT F", 1.0, 0.5778, 1e-4},
      {"BTU/H FT2 F", "W/M2 K", 1.0, 5.678263, 1e-6},
      {"BTU/LB F", "KCAL/KG K", 1.0, 1.0, 1e-12},
      {"LB/FT3", "KG/M3", 1.0, 16.018463, 1e-6},
      {"CFM", "M3/H", 1.0, 1.6990108, 1e-7},
      {"FT", "M", 1.0, 0.3048, 1e-15},
      {"FT3/LBMOL", "M3/KMOL", 1.0, 0.062427961, 1e-9},
      // Different classes convert by their factors alone (no offsets).
      {"LBMOL/H", "KG/H", 1.0, 0.45359237, 1e-15},
      {"PSIA", "F", 1.0, 6894.757293168 * 9.0 / 5.0, 1e-6},
      {"C", "KPA", 10.0, 0.01, 1e-15},
  };
  for (const Case& c : cases) {
    eqs_int ierr = 0;
    EXPECT_NEAR(eucx(c.from, c.to, c.x, &ierr), c.y, c.tol * std::max(1.0, std::fabs(c.y)))
        << c.from << " -> " << c.to;
    EXPECT_EQ(ierr, 0);
  }
}

TEST_F(Units, ConversionInPlaceAndInvalidCodes) {
  const eqs_int c = exact("C");
  const eqs_int f = exact("F");
  double v = 100.0;
  eqs_int ierr = 0;
  EQS_EUCX(&c, &f, &v, &v, &ierr);
  EXPECT_DOUBLE_EQ(v, 212.0);
  EXPECT_EQ(ierr, 0);

  const eqs_int bad[] = {0, -1, u::unit_count() + 1};
  for (eqs_int b : bad) {
    double x = 7.5, y = -1.0;
    ierr = 1;
    EQS_EUCX(&b, &f, &x, &y, &ierr);
    EXPECT_EQ(y, 7.5);
    EXPECT_EQ(ierr, 2);
    y = -1.0;
    EQS_EUCX(&c, &b, &x, &y, &ierr);
    EXPECT_EQ(y, 7.5);
    EXPECT_EQ(ierr, 3);
  }
}

TEST_F(Units, ForwardDerivativeOfConversionScalesEveryDirection) {
  const eqs_int c = exact("C");
  const eqs_int f = exact("F");
  const eqs_int ld = 100;
  std::vector<double> gx(100), gy(100, -9.0);
  for (int k = 0; k < 100; ++k) gx[k] = k - 40.0;
  eqs_int ierr = 0;
  for (eqs_int np : {1, 3, 100}) {
    double x = 500.0, y = 0.0;
    std::fill(gy.begin(), gy.end(), -9.0);
    G_EQS_EUCX(&np, &c, &f, &x, gx.data(), &ld, &y, gy.data(), &ld, &ierr);
    EXPECT_NEAR(y, 932.0, 1e-12);
    for (int k = 0; k < 100; ++k) EXPECT_DOUBLE_EQ(gy[k], k < np ? 1.8 * gx[k] : -9.0) << k;
  }
  EXPECT_EQ(ierr, 0);

  // No directions: the value only. An invalid code: Y = X, derivatives
  // passed on unchanged, one error.
  eqs_int zero = 0, three = 3, bad = 0;
  double x = 2.0, y = 0.0;
  std::fill(gy.begin(), gy.end(), -9.0);
  G_EQS_EUCX(&zero, &c, &f, &x, gx.data(), &ld, &y, gy.data(), &ld, &ierr);
  EXPECT_NEAR(y, 35.6, 1e-12);
  EXPECT_EQ(gy[0], -9.0);
  G_EQS_EUCX(&three, &bad, &f, &x, gx.data(), &ld, &y, gy.data(), &ld, &ierr);
  EXPECT_EQ(y, 2.0);
  EXPECT_EQ(gy[2], gx[2]);
  EXPECT_EQ(ierr, 1);

  // Value and derivatives may share storage with the input.
  double v = 10.0;
  std::vector<double> g = {1.0, 2.0};
  eqs_int two = 2;
  G_EQS_EUCX(&two, &c, &f, &v, g.data(), &ld, &v, g.data(), &ld, &ierr);
  EXPECT_NEAR(v, 50.0, 1e-12);
  EXPECT_DOUBLE_EQ(g[1], 3.6);
}

TEST_F(Units, ForwardDerivativeRefusesMoreThanAHundredDirections) {
  const auto call = [] {
    const eqs_int np = 101, c = exact("C"), f = exact("F"), ld = 101;
    std::vector<double> gx(101), gy(101);
    double x = 1.0, y;
    eqs_int ierr = 0;
    G_EQS_EUCX(&np, &c, &f, &x, gx.data(), &ld, &y, gy.data(), &ld, &ierr);
  };
  EXPECT_EXIT(call(), ::testing::ExitedWithCode(1), "");
}

// ---- unit groups ------------------------------------------------------------------

TEST_F(Units, GroupFactorsAgainstHandWorkedValues) {
  const double lb = 0.45359237, ft = 0.3048, psi = 6894.757293168361, btu = 1055.05585262, kcal = 4186.8;
  const double lbft3 = lb / (ft * ft * ft);
  struct Case {
    const char* what;
    std::vector<Entry> group;
    double factor, offset;
  };
  // Current units are English (F, PSIA, LB/H, FT, S, LB/FT3, CP, ...).
  const Case cases[] = {
      {"K from F", {{exact("K"), 0}, {cur("K"), 1}}, 5.0 / 9.0, 459.67 * 5.0 / 9.0},
      {"C from F", {{exact("C"), 0}, {exact("F"), 1}}, 5.0 / 9.0, -32.0 * 5.0 / 9.0},
      {"kPa from psia", {{exact("KPA"), 0}, {cur("PSIA"), 1}}, psi / 1e3, 0.0},
      {"kPa from psig", {{exact("KPA"), 0}, {exact("PSIG"), 1}}, psi / 1e3, 101.325},
      {"psig from kPa", {{exact("PSIG"), 0}, {exact("KPA"), 1}}, 1e3 / psi, -101325.0 / psi},
      {"kg/h from lbmol/h", {{exact("KG/H"), 0}, {cur("LBMOL/H"), 1}}, lb, 0.0},
      {"lb/h from kmol/h", {{cur("LB/H"), 0}, {exact("KMOL/H"), 1}}, 1.0 / lb, 0.0},
      {"M BTU/LB from M BTU/LBMOL", {{exact("M BTU/LB"), 0}, {exact("M BTU/LBMOL"), 1}}, 1.0, 0.0},
      // psia = f kg/m3 m m s^-1 s^-1 (metres and seconds repeated)
      {"bed head",
       {{cur("PSIA"), 0}, {exact("kg/m3"), 1}, {exact("m"), 1}, {exact("m"), 1}, {exact("s"), -1}, {exact("s"), -1}},
       1.0 / psi, 0.0},
      // current: psia = f lb/ft3 ft ft s^-2
      {"bed head, current units",
       {{cur("PSIA"), 0}, {cur("kg/m3"), 1}, {cur("m"), 1}, {cur("m"), 1}, {cur("s"), -1}, {cur("s"), -1}},
       lbft3 * ft * ft / psi, 0.0},
      // two left units: cP m/s = f kg/m3 m m m s^-2
      {"two left units",
       {{exact("CP"), 0}, {exact("m/s"), 0}, {exact("kg/m3"), 1}, {exact("m"), 1}, {exact("m"), 1}, {exact("m"), 1},
        {exact("s"), -1}, {exact("s"), -1}},
       1e3, 0.0},
      {"two left units, current units",
       {{cur("CP"), 0}, {cur("m/s"), 0}, {cur("kg/m3"), 1}, {cur("m"), 1}, {cur("m"), 1}, {cur("m"), 1},
        {cur("s"), -1}, {cur("s"), -1}},
       lb / (1e-3 * ft), 0.0},
      // cP = f cP^-1 m^4 (kg/m3)^2 s^-2 (nine entries)
      {"nine entries",
       {{exact("cP"), 0}, {exact("cP"), -1}, {exact("m"), 1}, {exact("m"), 1}, {exact("m"), 1}, {exact("m"), 1},
        {exact("kg/m3"), 1}, {exact("kg/m3"), 1}, {exact("s"), -1}},
       1e6, 0.0},
      // kcal/kmol kmol/h = f MM BTU/h m^-2 m2: one MM BTU/h is 1e6 BTU/lbmol lbmol/h
      {"two left amounts, current units",
       {{cur("kcal/kmol"), 0}, {cur("kmol/h"), 0}, {cur("MM BTU/h"), 1}, {cur("m"), -1}, {cur("m"), -1},
        {cur("m2"), 1}},
       1e6, 0.0},
      // MM kcal/h = f kcal/h m2 C m m C: temperature inside a product is a difference
      {"temperature in a product",
       {{exact("MM KCAL/H"), 0}, {exact("KCAL/H M2 C"), 1}, {exact("M"), 1}, {exact("M"), 1}, {exact("C"), 1}},
       1e-6, 0.0},
      // lbmol/h = f kmol/h m3^-1 ft2 ft
      {"mixed exact and current",
       {{cur("KMOL/H"), 0}, {exact("KMOL/H"), 1}, {exact("M3"), -1}, {cur("M2"), 1}, {cur("M"), 1}},
       ft * ft * ft / lb, 0.0},
      // MM BTU/h = f lb/h kcal/kg... with current mass-flow LB/H, specific enthalpy BTU/LB
      {"heat rate from mass flow", {{exact("MM BTU/H"), 0}, {exact("KG/H"), 1}, {exact("KCAL/KG"), 1}},
       kcal / btu * 1e-6, 0.0},
      // lb/h = f ft3/h spgr lb/gal
      {"dimensionless gravity",
       {{cur("LB/H"), 0}, {cur("FT3/H"), 1}, {cur("SPGR"), 1}, {exact("LB/GAL"), 1}},
       ft * ft * ft / 3.785411784e-3, 0.0},
      // right side only, left side only
      {"right only", {{exact("FT"), 1}, {exact("FT"), 1}}, ft * ft, 0.0},
      {"left only", {{exact("H"), 0}}, 1.0 / 3600.0, 0.0},
      // a pair of one class with exponent -1 carries no offset
      {"inverse pair", {{exact("K"), 0}, {exact("C"), -1}}, 1.0, 0.0},
      // a pair of different classes carries no offset
      {"pair of two classes", {{exact("KPA"), 0}, {exact("C"), 1}}, 1e-3, 0.0},
  };
  for (const Case& c : cases) {
    const Conv r = conv(c.group);
    EXPECT_NEAR(r.factor, c.factor, 1e-12 * std::fabs(c.factor)) << c.what;
    EXPECT_NEAR(r.offset, c.offset, 1e-12 * std::max(1.0, std::fabs(c.offset))) << c.what;
    EXPECT_EQ(r.ierr, 0) << c.what;
  }
  EXPECT_EQ(eqhost::written(eqhost::kUnitErr), "");
}

TEST_F(Units, GroupFactorErrorRules) {
  const eqs_int k = exact("K"), f = exact("F");
  // A unit not chosen (code <= 0): factor 1, offset 0, no error, no message.
  for (eqs_int unset : {0, -4}) {
    const Conv r = conv({{unset, 0}, {f, 1}}, 0.0, 9.0, 2);
    EXPECT_EQ(r.factor, 1.0);
    EXPECT_EQ(r.offset, 0.0);
    EXPECT_EQ(r.ierr, 2);
  }
  EXPECT_EQ(eqhost::written(eqhost::kUnitErr), "");

  struct Case {
    const char* what;
    std::vector<Entry> group;
    const char* message;
  };
  const Case cases[] = {
      {"unknown code", {{k, 0}, {999999, 1}}, "unit code 999999 at position 2"},
      {"unknown code beside an unset one", {{0, 0}, {999999, 1}}, "unit code 999999 at position 2"},
      {"bad exponent", {{k, 0}, {f, 2}}, "exponent 2 at position 2"},
      {"bad negative exponent", {{k, -2}, {f, 1}}, "exponent -2 at position 1"},
      {"no units", {}, "group of 0 units"},
      {"too many units", std::vector<Entry>(11, Entry{k, 1}), "group of 11 units"},
  };
  for (const Case& c : cases) {
    eqhost::clear_written(eqhost::kUnitErr);
    eqhost::clear_written(eqhost::kUnitOut);
    const Conv r = conv(c.group, 0.25, 0.5, 3);
    EXPECT_EQ(r.factor, 0.25) << c.what;
    EXPECT_EQ(r.offset, 0.5) << c.what;
    EXPECT_EQ(r.ierr, 4) << c.what;
    const std::string err = eqhost::written(eqhost::kUnitErr);
    EXPECT_NE(err.find("ERROR"), std::string::npos) << c.what;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << "\n" << err;
    EXPECT_EQ(eqhost::written(eqhost::kUnitOut), err) << c.what;
  }

  // One message when both message units are one.
  eqhost::clear_written(eqhost::kUnitErr);
  const eqs_int codes[] = {k, 999999}, expo[] = {0, 1}, n = 2, unit = eqhost::kUnitErr;
  double factor = 0.0, offset = 0.0;
  eqs_int ierr = 0;
  EQS_EUCCONV(codes, expo, &n, &factor, &offset, &unit, &unit, &ierr);
  const std::string err = eqhost::written(eqhost::kUnitErr);
  EXPECT_EQ(err.find("ERROR"), err.rfind("ERROR"));
}

}  // namespace
