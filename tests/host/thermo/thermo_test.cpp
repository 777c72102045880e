// Thermodynamic routines: values against published data, units and offsets,
// the derivative routines against central differences (molar flows
// included), the option record and statements, and failures as status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/components/compdb.h"
#include "host/eqs_host.h"
#include "host/thermo/thermo.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::Text;
namespace th = eqhost::thermo;

// The tests share the host state set up by the fixture. The helpers below look up unit codes and
// component numbers through the host's own routines, so they may be called only inside a running
// test.
class Thermo : public fcctest::HostTest {};

// Looks up the code of a named unit. The name is passed with its length and needs no terminator; a
// failed lookup is reported with the unit's name but does not stop the test.
eqs_int code(std::string_view unit) {
  eqs_int c = 0, ierr = 0;
  EQS_EUCINDEX(unit.data(), &c, &ierr, static_cast<eqs_len>(unit.size()));
  EXPECT_EQ(ierr, 0) << unit;
  return c;
}

// Gives the code of the unit the host currently uses for the quantity that the example measures.
// The example is just a representative: current("K") and current("C") both ask for the temperature
// unit. The label is an output the call demands and is dropped here.
eqs_int current(std::string_view example) {
  char label[16];
  eqs_int c = 0, ierr = 0;
  EQS_EUCDEF(example.data(), label, &c, &ierr, static_cast<eqs_len>(example.size()), 16);
  return c;
}

// x converted between two units (codes).
double conv(eqs_int from, eqs_int to, double x) {
  double y = 0.0;
  eqs_int ierr = 0;
  // Offsets are part of the conversion, not just factors: 60 F becomes 288.7 K, and a gauge
  // pressure is shifted by the atmosphere.
  EQS_EUCX(&from, &to, &x, &y, &ierr);
  EXPECT_EQ(ierr, 0);
  return y;
}

// Component numbers are looked up by name in each test, so the tests hold no numbers of the
// component table.
eqs_int num(std::string_view name) {
  eqs_int k = 0, ierr = 0;
  EQS_COMPLOAD(name.data(), &k, &ierr, static_cast<eqs_len>(name.size()));
  EXPECT_EQ(ierr, 0) << name;
  return k;
}

// Options as a caller presets them (-1), with the units of T, P, H and V.
std::vector<eqs_int> options(std::string_view t, std::string_view p, std::string_view h, std::string_view v) {
  // The option words are numbered from 1, hence the - 1 in each index. Words that stay at -1 leave
  // the choice to the host, such as its current units.
  std::vector<eqs_int> o(th::kOptionWords, -1);
  o[th::kWordTempUnit - 1] = code(t);
  o[th::kWordPresUnit - 1] = code(p);
  o[th::kWordEnthUnit - 1] = code(h);
  o[th::kWordVolUnit - 1] = code(v);
  return o;
}

// SI-like options: K, kPa, kcal/kmol, m3/kmol.
std::vector<eqs_int> si() { return options("K", "KPA", "KCAL/KMOL", "M3/KMOL"); }

// Outputs of one EQS_THERMO call: 20 property words for the liquid and 20 for the vapour, then
// four arrays with one entry per component. rl and rv have no initial values, so a word compared
// later must have been written by the call.
struct Result {
  double rl[20], rv[20];
  std::vector<double> r3, r4, r5, r6;
  eqs_int ierr = 0;
};

// Calls EQS_THERMO for one phase: negative for liquid, positive for vapour. ierr goes in as well
// as out, because the routine adds to it; callers pass a nonzero start to tell adding from
// setting.
Result thermo(const std::vector<eqs_int>& topt, eqs_int phase, const std::vector<eqs_int>& nums,
              const std::vector<double>& z, double t, double p, eqs_int ierr = 0) {
  Result r;
  r.ierr = ierr;
  // One entry more than there are components. The -9 in it must survive the call, which shows that
  // nothing is written past entry N.
  const std::size_t m = nums.size() + 1;
  r.r3.assign(m, -9.0);
  r.r4.assign(m, -9.0);
  r.r5.assign(m, -9.0);
  r.r6.assign(m, -9.0);
  const eqs_int n = static_cast<eqs_int>(nums.size());
  // The composition of the phase not asked for is filled with 0.123 instead of zeros, so reading
  // the wrong array would change the results. With phase 0 both arrays are this filler.
  std::vector<double> junk(nums.size() + 1, 0.123);
  EQS_THERMO(topt.data(), &phase, &n, nums.data(), phase < 0 ? z.data() : junk.data(),
             phase > 0 ? z.data() : junk.data(), &t, &p, r.rl, r.rv, r.r3.data(), r.r4.data(), r.r5.data(),
             r.r6.data(), &r.ierr);
  return r;
}

// One property word of a pure vapour; word counts from 1 as in the routine's description, and the
// default pressure is one atmosphere in kPa.
double vapour(std::string_view name, int word, double t_k, double p_kpa = 101.325) {
  return thermo(si(), 1, {num(name)}, {1.0}, t_k, p_kpa).rv[word - 1];
}

// Heat capacity per mass in kcal/(kg K) from the current unit.
double cp_kcal(double rv7) { return conv(current("KCAL/KG K"), code("KCAL/KG K"), rv7); }

// The expected values are molar and the routine's heat capacity is per mass, so the molar mass
// from the component table enters the comparison too.
TEST_F(Thermo, IdealGasHeatCapacityNear298K) {
  struct Case {
    const char* name;
    double cp;  // J/(mol K) at 298.15 K (JANAF tables)
  };
  const Case cases[] = {{"N2", 29.124}, {"O2", 29.376}, {"CO2", 37.135}, {"H2O", 33.590}, {"Methane", 35.695},
                        {"H2", 28.836}, {"CO", 29.142}, {"Ethane", 52.49}, {"Propane", 73.60}};
  for (const Case& c : cases) {
    const double mw = eqhost::comp::get(num(c.name))->mw;
    // kcal/(kg K) times 4.1868 gives kJ/(kg K), and times kg/kmol gives J/(mol K). For N2, 0.2483
    // * 4.1868 * 28.01 is about 29.12.
    const double cp = cp_kcal(vapour(c.name, th::kCpMass, 298.15)) * 4.1868 * mw;
    EXPECT_NEAR(cp / c.cp, 1.0, 0.01) << c.name << " " << cp;
  }
}

TEST_F(Thermo, EnthalpyIsSensibleHeatAboveZeroCelsius) {
  // Zero at 0 C in any temperature unit.
  EXPECT_NEAR(vapour("N2", th::kEnthalpy, 273.15), 0.0, 1e-9);
  // 32 F is the same zero point, so the result must vanish for a mixture in English units as well;
  // a missed temperature offset would show here.
  const std::vector<eqs_int> eng = options("F", "PSIA", "BTU/LBMOL", "FT3/LBMOL");
  EXPECT_NEAR(thermo(eng, 1, {num("N2"), num("O2")}, {0.79, 0.21}, 32.0, 14.7).rv[2], 0.0, 1e-9);
  // N2 from 0 C to 1000 K: JANAF H(1000) - H(298.15) = 21.463 kJ/mol and
  // H(298.15) - H(273.15) = 0.728 kJ/mol.
  const double h = vapour("N2", th::kEnthalpy, 1000.0) * 4.1868;
  // kcal/kmol times 4.1868 is kJ/kmol, which equals J/mol. The expected 22191 J/mol is about 5300
  // kcal/kmol.
  EXPECT_NEAR(h / (21463.0 + 728.0), 1.0, 0.01) << h;
  // CO2 to 800 K: 22.806 + 0.911 kJ/mol.
  EXPECT_NEAR(vapour("CO2", th::kEnthalpy, 800.0) * 4.1868 / 23717.0, 1.0, 0.01);
}

// Options of the formation enthalpy method (word 6 = 2).
std::vector<eqs_int> formation(std::vector<eqs_int> o) {
  // The record came in by value, so the caller's own options keep their method.
  o[th::kWordEnthMethod - 1] = th::kEnthFormation;
  return o;
}

// Checks the slope and the integral separately: a heat capacity that fits at the tabulated
// temperatures could still give a wrong enthalpy if the pieces between them did not.
TEST_F(Thermo, HeatCapacityAndEnthalpyAgainstPublishedTables) {
  // Ideal gas: Cp in J/(mol K), H(T) - H(298.15 K) in J/mol. Sources:
  //   J  NIST-JANAF Thermochemical Tables, 4th ed. (Chase 1998), Cp and H - H298 columns
  //   S  NIST Chemistry WebBook Shomate equation of H2S (from the JANAF tables):
  //      Cp and H - H298 evaluated at T
  //   T  TRC ideal-gas tables of ethane and propane (Chao, Wilhoit & Hall 1973):
  //      Cp as tabulated; H - H298 the integral of the tabulated Cp column
  //      (natural cubic spline through the table's points); ethane's first
  //      row is the table's 298.15 K entry
  struct Case {
    const char* name;
    double t, cp, dh;
  };
  const Case cases[] = {
      {"N2", 300, 29.125, 54},        {"N2", 600, 30.110, 8894},      {"N2", 1000, 32.697, 21463},
      {"N2", 1500, 34.843, 38405},    {"O2", 300, 29.385, 54},        {"O2", 600, 32.090, 9244},
      {"O2", 1000, 34.870, 22703},    {"O2", 1500, 36.544, 40599},    {"CO", 300, 29.142, 54},
      {"CO", 600, 30.443, 8942},      {"CO", 1000, 33.183, 21690},    {"CO", 1500, 35.217, 38850},
      {"CO2", 300, 37.221, 69},       {"CO2", 600, 47.321, 12906},    {"CO2", 1000, 54.308, 33397},
      {"CO2", 1500, 58.379, 61705},   {"H2O", 300, 33.596, 62},       {"H2O", 600, 36.325, 10501},
      {"H2O", 1000, 41.268, 26000},   {"H2O", 1500, 47.090, 48151},   {"H2", 300, 28.849, 53},
      {"H2", 600, 29.327, 8811},      {"H2", 1000, 30.205, 20680},    {"H2", 1500, 32.298, 36290},
      {"CH4", 300, 35.708, 66},       {"CH4", 600, 52.227, 13130},    {"CH4", 1000, 71.795, 38179},
      {"CH4", 1500, 86.556, 78153},   {"H2S", 300, 34.215, 63.3},     {"H2S", 600, 38.975, 10990.3},
      {"H2S", 1000, 45.754, 27973.7}, {"H2S", 1500, 51.484, 52425.0}, {"C2H6", 298.15, 52.49, 0},
      {"C2H6", 600, 89.19, 21551},    {"C2H6", 1000, 122.55, 64452},  {"C2H6", 1500, 145.90, 132213},
      {"C3H8", 300, 73.93, 136.5},    {"C3H8", 600, 128.70, 30952},   {"C3H8", 1000, 174.60, 92449},
      {"C3H8", 1500, 205.89, 188455},
  };
  for (const Case& c : cases) {
    const double mw = eqhost::comp::get(num(c.name))->mw;
    const double cp = cp_kcal(vapour(c.name, th::kCpMass, c.t)) * 4186.8 * mw / 1000.0;
    EXPECT_NEAR(cp / c.cp, 1.0, 0.003) << c.name << " at " << c.t << ": " << cp;
    // In kcal/kmol, so J/mol after the factor 4.1868.
    const double dh = (vapour(c.name, th::kEnthalpy, c.t) - vapour(c.name, th::kEnthalpy, 298.15)) * 4.1868;
    // Subtracting the value at 298.15 K removes the zero point of the enthalpy. The tolerance is
    // 0.3 percent but at least 5 J/mol: N2 at 300 K, with 54 J/mol, is held to 5, and at 1000 K,
    // with 21463, to about 64.
    EXPECT_NEAR(dh, c.dh, std::max(5.0, 0.003 * std::fabs(c.dh))) << c.name << " at " << c.t;
  }
}

TEST_F(Thermo, FormationEnthalpyOfCarbonDioxideInEveryUnitSet) {
  // -393.51 kJ/mol at 298.15 K in the host's current units: the option
  // words left at -1 but word 6.
  const std::vector<eqs_int> cur = formation(std::vector<eqs_int>(th::kOptionWords, -1));
  // The same physical state is evaluated under two unit sets. Inputs are converted to the host's
  // units and the enthalpy back from them, so a method that ignored the set would miss the
  // expected value.
  for (const char* set : {"METRIC", "ENGLISH"}) {
    new_process();  // the host keeps the units looked up
    ASSERT_TRUE(eqhost::set_char("UNITSET", set));
    // The option words name no units, so temperature and pressure must be handed over in whatever
    // the host currently uses.
    const double t = conv(code("K"), current("K"), 298.15), p = conv(code("KPA"), current("KPA"), 101.325);
    const Result r = thermo(cur, 1, {num("CO2")}, {1.0}, t, p);
    ASSERT_EQ(r.ierr, 0) << set;
    EXPECT_NEAR(conv(current("KJ/KMOL"), code("KJ/KMOL"), r.rv[th::kEnthalpy - 1]), -393510.0, 1e-6) << set;
    // For a pure component the entry in R3 must equal the mixture enthalpy exactly, with no
    // rounding between them.
    EXPECT_EQ(r.r3[0], r.rv[th::kEnthalpy - 1]) << set;
  }
  // The two methods differ by a constant per component: the heat of
  // formation less the sensible heat from 0 C to 25 C; elements carry none.
  const std::vector<eqs_int> sens = si(), form = formation(si());
  for (const char* name : {"N2", "CO", "H2O", "SO2", "Methane"}) {
    // hf is in J/mol, so dividing by 4.1868 gives kcal/kmol. For CO that is about -26400 before
    // the sensible heat from 0 C to 25 C is taken off; for N2 hf is 0 and just that sensible heat
    // remains.
    const double shift = eqhost::comp::get(num(name))->hf / 4.1868 - vapour(name, th::kEnthalpy, 298.15);
    // The shift must not depend on temperature, so it is compared well below and far above the
    // reference point.
    for (double t : {250.0, 700.0, 1200.0, 1800.0}) {
      const double h = thermo(form, 1, {num(name)}, {1.0}, t, 200.0).rv[th::kEnthalpy - 1];
      EXPECT_NEAR(h - thermo(sens, 1, {num(name)}, {1.0}, t, 200.0).rv[th::kEnthalpy - 1], shift, 1e-7)
          << name << " " << t;
    }
  }
  EXPECT_EQ(eqhost::comp::get(num("N2"))->hf, 0.0);
  EXPECT_NEAR(eqhost::comp::get(num("CO"))->hf, -110530.0, 1e-9);
  EXPECT_NEAR(eqhost::comp::get(num("H2O"))->hf, -241826.0, 1e-9);
}

TEST_F(Thermo, ALumpIsRefusedInTheFormationMethod) {
  // No heat of formation: the vapour call fails; the liquid call gives no
  // enthalpy and stays valid; the sensible-heat method takes the lump.
  const std::vector<eqs_int> form = formation(si());
  // ierr enters as 2 and must leave as 3: one failure adds one, however many lumps the mixture
  // holds.
  const Result r = thermo(form, 1, {num("N2"), num("G-Lmp")}, {0.5, 0.5}, 700.0, 200.0, 2);
  EXPECT_EQ(r.ierr, 3);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(r.rv[k], 0.0);
  // The zero status of a liquid call matters to callers that want just the volume of a lump while
  // the formation method is set.
  EXPECT_EQ(thermo(form, -1, {num("G-Lmp")}, {1.0}, 288.7, 101.3).ierr, 0);
  EXPECT_EQ(thermo(si(), 1, {num("N2"), num("G-Lmp")}, {0.5, 0.5}, 700.0, 200.0).ierr, 0);
}

TEST_F(Thermo, EnthalpyMethodRecordedPerModel) {
  // The model is the host's "MDL" when the set-up writes its options.
  Text<16> len(" 75");
  // A model name that no record may appear under: the lookup of "IGNORED" at the end must still
  // give 0.
  Text<32> arg("IGNORED");
  eqs_int ierr = 0, zero = 0;
  std::vector<eqs_int> o(th::kOptionWords, -1);
  // Sends one enthalpy statement for the given model and returns its error count. It first changes
  // "MDL", which stays changed after the call.
  const auto statement = [&](const char* model, const char* text) {
    eqhost::set_char("MDL", model);
    const std::string s = std::string("THERMO ENTHALPY METHOD = ") + text;
    Text<80> line(s.c_str());
    // The value starts in column 26: "THERMO ENTHALPY METHOD = " takes 25 characters, and columns
    // count from 1.
    const eqs_int vfirst = 26, vlast = static_cast<eqs_int>(s.size()), lineno = 3, lu = eqhost::kUnitStd;
    eqs_int handled = 0, i1 = 0, i2 = 0, e = 0;
    Text<48> t48;
    EQS_THERMCFG(arg.c, &handled, line.c, &vlast, &lineno, &zero, &zero, &vfirst, &vlast, "THER", "ENTH", "METH",
                 o.data(), &i1, &i2, t48.c, &lu, &lu, &e, 32, 80, 4, 4, 4, 48);
    return e;
  };
  // 0 means that nothing is recorded for the model, as distinct from either method.
  EXPECT_EQ(th::enthalpy_method_of("RGDB1"), 0);
  // Two models are set up so that the later statement for one can be seen to leave the other
  // alone.
  for (const char* model : {"RGDB1", "RGCY1"}) {
    eqhost::set_char("MDL", model);
    EQS_THERMOP(arg.c, &zero, "Initialize", &zero, len.c, o.data(), &ierr, 32, 10, 16);
  }
  EXPECT_EQ(th::enthalpy_method_of("RGDB1"), th::kEnthSensible);
  EXPECT_EQ(statement("RGDB1", "FORMATION"), 0);
  EXPECT_EQ(o[th::kWordEnthMethod - 1], th::kEnthFormation);
  EXPECT_EQ(statement("RGDB1", "HEAT OF MIXING"), 1);  // refused: the record stays
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(th::enthalpy_method_of("RGDB1"), th::kEnthFormation);
  // Blanks around the name must not matter, since model names arrive in blank-padded fields.
  EXPECT_EQ(th::enthalpy_method_of(" RGDB1  "), th::kEnthFormation);
  EXPECT_EQ(th::enthalpy_method_of("RGCY1"), th::kEnthSensible);
  EXPECT_EQ(th::enthalpy_method_of("IGNORED"), 0);
  EXPECT_EQ(th::enthalpy_method_of(""), 0);
  // A host reset drops the recorded methods, so a later run can't inherit one from a model of the
  // same name.
  eqhost::reset();
  EXPECT_EQ(th::enthalpy_method_of("RGDB1"), 0);
}

// Air appears beside pure gases so that the mixing rules are tested as well as the component
// values.
TEST_F(Thermo, TransportPropertiesNear300K) {
  struct Case {
    std::vector<const char*> names;
    std::vector<double> y;
    int word;
    double value;  // uPa s or mW/(m K), published
  };
  const Case cases[] = {
      {{"N2", "O2", "Ar"}, {0.7812, 0.2096, 0.0092}, th::kViscosity, 18.54},  // air
      {{"N2"}, {1.0}, th::kViscosity, 17.89},
      {{"CO2"}, {1.0}, th::kViscosity, 15.02},
      {{"N2"}, {1.0}, th::kConductivity, 25.98},
      {{"N2", "O2", "Ar"}, {0.7812, 0.2096, 0.0092}, th::kConductivity, 26.24},  // air
  };
  // The option words set no unit for viscosity or conductivity, so these come out in the host's
  // current units and are converted before the comparison.
  const eqs_int cp_unit = current("CP"), k_unit = current("KCAL/H M K");
  for (const Case& c : cases) {
    std::vector<eqs_int> nums;
    for (const char* n : c.names) nums.push_back(num(n));
    const Result r = thermo(si(), 1, nums, c.y, 300.0, 101.325);
    ASSERT_EQ(r.ierr, 0);
    double v = r.rv[c.word - 1];
    // For conductivity, 4186.8 J per 3600 s gives W, and a thousand times that mW: a factor of
    // 1163. N2 at 25.98 mW/(m K) is therefore about 0.0223 kcal/(h m K).
    if (c.word == th::kViscosity) v = conv(cp_unit, code("CP"), v) * 1000.0;  // cP -> uPa s
    else v = conv(k_unit, code("KCAL/H M K"), v) * 4186.8 / 3.6;              // -> mW/(m K)
    EXPECT_NEAR(v / c.value, 1.0, 0.03) << c.names[0] << " word " << c.word << ": " << v;
  }
}

// One state is evaluated in three sets of units and must give the same volume each time, which
// tests the conversions on the way in and on the way out.
TEST_F(Thermo, MolarVolumeOfTheIdealGasInEveryUnit) {
  // Propane at 500 K and 2 bar: RT/P = 20.786 m3/kmol, Z = 1.
  const Result r = thermo(si(), 1, {num("Propane")}, {1.0}, 500.0, 200.0);
  EXPECT_NEAR(r.rv[0], 1.0, 1e-12);
  EXPECT_NEAR(r.rv[1], 8.314462618 * 500.0 / 200.0, 1e-9);
  // The same state in F, gauge psi and ft3/lbmol (option words), and in the
  // host's current units (option words not positive).
  const std::vector<eqs_int> gauge = options("F", "PSIG", "BTU/LBMOL", "FT3/LBMOL");
  // 500 K is about 440.3 F, and 200 kPa about 14.3 psi gauge, the absolute 29.0 psi less one
  // atmosphere.
  const double t_f = conv(code("K"), code("F"), 500.0), p_g = conv(code("KPA"), code("PSIG"), 200.0);
  // The amount is 3 instead of 1: amounts are flows, and the molar results must not change with
  // their scale.
  const Result g = thermo(gauge, 1, {num("Propane")}, {3.0}, t_f, p_g);
  EXPECT_NEAR(conv(code("FT3/LBMOL"), code("M3/KMOL"), g.rv[1]), r.rv[1], 1e-9);
  EXPECT_NEAR(conv(code("BTU/LBMOL"), code("KCAL/KMOL"), g.rv[2]), r.rv[2], 1e-8);
  std::vector<eqs_int> cur(th::kOptionWords, -1);
  const double t_c = conv(code("K"), current("K"), 500.0), p_c = conv(code("KPA"), current("KPA"), 200.0);
  const Result c = thermo(cur, 1, {num("Propane")}, {1.0}, t_c, p_c);
  EXPECT_NEAR(conv(current("M3/KMOL"), code("M3/KMOL"), c.rv[1]), r.rv[1], 1e-9);
  // Per component: enthalpy, volume, fraction, fugacity coefficient.
  EXPECT_NEAR(r.r3[0], r.rv[2], 1e-9);
  EXPECT_NEAR(r.r4[0], r.rv[1], 1e-12);
  EXPECT_EQ(r.r5[0], 1.0);
  EXPECT_EQ(r.r6[0], 1.0);
  EXPECT_EQ(r.r3[1], -9.0);  // nothing beyond N entries
  // A vapour call must also write the liquid words, as zeros; rl had no values before it.
  for (int k = 0; k < 20; ++k) EXPECT_EQ(r.rl[k], 0.0);
}

TEST_F(Thermo, StandardLiquidVolumeOfEveryEffluentMember) {
  // Water at 60 F: 18.03 cm3/mol.
  const std::vector<eqs_int> o = si();
  // cm3/mol and 0.001 m3/kmol are the same size, so 18.03 becomes 0.01803 here; 288.71 K is 60 F.
  EXPECT_NEAR(thermo(o, -1, {num("H2O")}, {1.0}, 288.71, 101.325).rl[1], 0.01803, 1e-5);
  // The yield model asks for members 5 to 48 one by one at 60 F and 1 atm,
  // in the host's current units; each must be defined.
  const char* members[] = {"H2S",      "H2",       "Methane",  "Ethane",   "Ethylene", "Propane",  "Propylen",
                           "nButane",  "isoButan", "ISOBUTEN", "1BUTENE",  "c2BUTENE", "t2BUTENE", "BUTADIEN",
                           "nPentane", "Isopenta", "CyPENTAN", "3M1BUTEN", "1PENTENE", "2M1BUTEN", "c2PENTEN",
                           "t2PENTEN", "2M2BUTEN", "CyPENTEN", "ISOPRENE", "Benzene",  "G-Lmp",    "L-P-Lmp",
                           "L-N-Lmp",  "L-AS-Lmp", "L-A1-Lmp", "L-A2-Lmp", "H-P-Lmp",  "H-N-Lmp",  "H-AS-Lmp",
                           "H-A1-Lmp", "H-A2-Lmp", "H-A3-Lmp", "R-P-Lmp",  "R-N-Lmp",  "R-AS-Lmp", "R-A1-Lmp",
                           "R-A2-Lmp", "R-A3-Lmp"};
  std::vector<eqs_int> cur(th::kOptionWords, -1);
  // current("C") and current("PSIA") just ask for the host's temperature and pressure units; the
  // values themselves are converted from F and atm.
  const double t60 = conv(code("F"), current("C"), 60.0), p1 = conv(code("ATM"), current("PSIA"), 1.0);
  std::vector<eqs_int> nums;
  std::vector<double> vols;
  for (const char* m : members) {
    // Each member is evaluated alone, so one without volume data is named in the failure message
    // and not hidden in a mixture.
    const Result r = thermo(cur, -1, {num(m)}, {1.0}, t60, p1);
    EXPECT_EQ(r.ierr, 0) << m;
    EXPECT_GT(r.rl[1], 0.0) << m;
    for (int k = 0; k < 20; ++k) EXPECT_EQ(r.rv[k], 0.0) << m;
    nums.push_back(num(m));
    vols.push_back(r.rl[1]);
  }
  // Volumes are additive: a mixture given as flows has the mole-weighted volume.
  std::vector<double> flows(nums.size());
  double total = 0.0, mixed = 0.0;
  // The flows repeat 1, 1.25, 1.5, 1.75, 2, and each is stored and summed in the same statement.
  // For the 44 members the total is 65.5, so the flows are clearly not fractions.
  for (std::size_t i = 0; i < nums.size(); ++i) total += flows[i] = 1.0 + 0.25 * static_cast<double>(i % 5);
  for (std::size_t i = 0; i < nums.size(); ++i) mixed += flows[i] / total * vols[i];
  const Result mix = thermo(cur, -1, nums, flows, t60, p1);
  EXPECT_NEAR(mix.rl[1] / mixed, 1.0, 1e-12);
  // R5 holds mole fractions; the fourth entry must be 1.75 / 65.5, about 0.0267.
  EXPECT_NEAR(mix.r5[3], flows[3] / total, 1e-15);
}

// Inputs of the derivative checks: the composition entries, T and P.
struct State {
  // The options carry the units in which t and p below are given, so the derivatives are per that
  // unit as well.
  std::vector<eqs_int> topt;
  int phase;
  std::vector<eqs_int> nums;
  std::vector<double> z;
  double t, p;
};

// Builds the states on each call, because unit codes, component numbers and current units come
// from the host of the running test. Tests pick some states by position, so the order of the list
// matters.
std::vector<State> states() {
  const std::vector<eqs_int> eng = options("F", "PSIG", "BTU/LBMOL", "FT3/LBMOL");
  std::vector<eqs_int> cur(th::kOptionWords, -1);
  const std::vector<eqs_int> riser = {num("G-Lmp"), num("H-A2-Lmp"), num("Water"), num("Methane"), num("C-Lmp"),
                                      num("R-P-Lmp")};
  return {
      // riser molar flows, unnormalised, kPa and K
      {si(), 1, riser, {120.0, 35.0, 60.0, 8.0, 40.0, 3.0}, 790.0, 250.0},
      // flue gas in English units with a gauge pressure
      {eng, 1, {num("N2"), num("O2"), num("CO"), num("CO2"), num("H2O")}, {0.75, 0.02, 0.01, 0.15, 0.07}, 1300.0,
       25.0},
      // hot gas beyond the polynomial range, current units
      {cur, 1, {num("N2"), num("H2O"), num("CO2")}, {5.0, 2.0, 1.0}, 2200.0, 30.0},
      // a liquid mixture as flows
      {si(), -1, {num("nPentane"), num("Benzene"), num("L-A1-Lmp")}, {2.0, 1.0, 0.5}, 288.7, 101.3},
      // regenerator flue gas in the formation method, English units
      {formation(eng), 1, {num("N2"), num("O2"), num("CO"), num("CO2"), num("SO2"), num("H2O")},
       {70.0, 2.0, 1.5, 14.0, 0.05, 9.0}, 1350.0, 20.0},
      // formation method above the last range, and below the first
      {formation(si()), 1, {num("H2"), num("CH4"), num("C2H6")}, {3.0, 1.0, 1.0}, 1900.0, 150.0},
      {formation(si()), 1, {num("H2S"), num("NH3"), num("C3H8")}, {1.0, 1.0, 2.0}, 170.0, 150.0},
      // lift gas with no oxygen and no carbon oxides: the transport
      // properties' derivatives by the absent components (the first two)
      {formation(si()), 1, {num("O2"), num("CO"), num("N2"), num("CO2"), num("H2O")},
       {0.0, 0.0, 0.1, 0.0, 0.9}, 793.15, 260.0},
  };
}

// The outputs of THERMO as one vector: RL, RV, R3, R4, R5.
std::vector<double> outputs(const State& s, const std::vector<double>& z, double t, double p) {
  // The result is laid out as rows for the Jacobian: RL in 0 to 19, RV in 20 to 39, then n entries
  // each of R3, R4 and R5 from 40. R6 is not part of it.
  const Result r = thermo(s.topt, s.phase, s.nums, z, t, p);
  // Runs for each displaced point too, so a step that leaves the valid range is reported here and
  // not as a wrong derivative.
  EXPECT_EQ(r.ierr, 0);
  std::vector<double> out(r.rl, r.rl + 20);
  out.insert(out.end(), r.rv, r.rv + 20);
  const std::size_t n = s.nums.size();
  out.insert(out.end(), r.r3.begin(), r.r3.begin() + static_cast<long>(n));
  out.insert(out.end(), r.r4.begin(), r.r4.begin() + static_cast<long>(n));
  out.insert(out.end(), r.r5.begin(), r.r5.begin() + static_cast<long>(n));
  return out;
}

// Dense central-difference Jacobian of the outputs by (z..., T, P).
std::vector<double> fd(const State& s, int nout) {
  // The inputs are the n amounts, then T, then P, so a row has n + 2 columns. Callers read the
  // result as j[row * (n + 2) + column], in the same units as the outputs.
  const std::size_t n = s.nums.size();
  std::vector<double> x(s.z);
  x.push_back(s.t);
  x.push_back(s.p);
  return fcctest::fd_jacobian(
      [&](const std::vector<double>& v, std::vector<double>& f) {
        f = outputs(s, std::vector<double>(v.begin(), v.begin() + static_cast<long>(n)), v[n], v[n + 1]);
      },
      x, nout);
}

void expect_close(double a, double b, const std::string& what) {
  // The tolerance is relative to the size of both numbers; the absolute 1e-9 is needed where a
  // derivative is zero, since the difference quotient then leaves rounding noise.
  EXPECT_NEAR(a, b, 1e-6 * (std::fabs(a) + std::fabs(b)) + 1e-9) << what;
}

// Compares the compact derivative form with differences of the plain routine, and its values with
// the plain values.
TEST_F(Thermo, VolumeAndEnthalpyDerivativesMatchCentralDifferences) {
  for (const State& s : states()) {
    const int n = static_cast<int>(s.nums.size());
    // With the six riser components there are 8 inputs and 40 + 18 = 58 outputs.
    const int nin = n + 2, nout = 40 + 3 * n;
    const std::vector<double> j = fd(s, nout);
    Result r;
    // The words are dV by the n amounts, T and P, then dH in the same order, 2n + 4 in total. One
    // more is added as a guard: for six components the results fill 0 to 15, and d[16] must keep
    // its -7.
    std::vector<double> d(2 * n + 5, -7.0);
    r.r3.resize(n);
    r.r4.resize(n);
    r.r5.resize(n);
    std::vector<double> junk(n, 0.5);
    const eqs_int ne = n, ph = s.phase;
    EQS_THERMODX(s.topt.data(), &ph, &ne, s.nums.data(), s.phase < 0 ? s.z.data() : junk.data(),
                 s.phase > 0 ? s.z.data() : junk.data(), &s.t, &s.p, r.rl, r.rv, r.r3.data(), r.r4.data(),
                 r.r5.data(), d.data(), &r.ierr);
    ASSERT_EQ(r.ierr, 0);
    const Result plain = thermo(s.topt, s.phase, s.nums, s.z, s.t, s.p);
    // Equality is exact on purpose: asking for derivatives must not alter the values by even a
    // rounding error.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(r.rv[k], plain.rv[k]);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(r.rl[k], plain.rl[k]);
    // The vapour words follow the 20 liquid ones, and property words count from 1, so the vapour
    // volume, word 2, is row 21.
    const int vrow = (s.phase > 0 ? 20 : 0) + th::kVolume - 1;
    const int hrow = (s.phase > 0 ? 20 : 0) + th::kEnthalpy - 1;
    for (int c = 0; c < nin; ++c) {
      expect_close(d[c], j[vrow * nin + c], "dV column " + std::to_string(c));
      expect_close(d[nin + c], j[hrow * nin + c], "dH column " + std::to_string(c));
    }
    EXPECT_EQ(d[2 * n + 4], -7.0);  // exactly 2N+4 words
  }
}

// Tests the form that carries several directions at once: each input has a row of seeds, one for
// each direction, and each output gets a row of results combined from them.
TEST_F(Thermo, ForwardDerivativeMatchesCentralDifferences) {
  for (const State& s : states()) {
    const int n = static_cast<int>(s.nums.size());
    const int nin = n + 2, nout = 40 + 3 * n;
    const std::vector<double> j = fd(s, nout);
    // Three directions: the first two entries, and T with P together; seed
    // arrays and results with leading dimension 5 so that rows 4 and 5 must
    // stay untouched.
    const eqs_int gp = 3, ld = 5;
    // Seeds are stored by column with leading dimension ld, so direction k of amount i is gz[i *
    // ld + k], both from 0. The second direction of the second amount is element 6.
    std::vector<double> gz(static_cast<std::size_t>(ld * n), 0.0), gt(ld, 0.0), gpr(ld, 0.0);
    gz[0 * ld + 0] = 1.0;
    gz[1 * ld + 1] = 1.0;
    // The third direction moves T by 1 and P by 0.5 together; a mix-up of the two would give a
    // wrong sum.
    gt[2] = 1.0;
    gpr[2] = 0.5;
    // Any word that still holds this value after the call was not written.
    const double sentinel = 1234.5;
    std::vector<double> grl(ld * 20, sentinel), grv(ld * 20, sentinel), g3(ld * n, sentinel), g4(ld * n, sentinel),
        g5(ld * n, sentinel);
    Result r;
    r.r3.resize(n);
    r.r4.resize(n);
    r.r5.resize(n);
    r.r6.resize(n);
    // The seeds of the phase not asked for are 99, large enough to spoil the results if they were
    // used.
    std::vector<double> junk(n, 0.5), gjunk(ld * n, 99.0);
    const eqs_int ne = n, ph = s.phase;
    const bool vap = s.phase > 0;
    G_EQS_THERMO(&gp, s.topt.data(), &ph, &ne, s.nums.data(), vap ? junk.data() : s.z.data(),
                 vap ? gjunk.data() : gz.data(), &ld, vap ? s.z.data() : junk.data(), vap ? gz.data() : gjunk.data(),
                 &ld, &s.t, gt.data(), &ld, &s.p, gpr.data(), &ld, r.rl, grl.data(), &ld, r.rv, grv.data(), &ld,
                 r.r3.data(), g3.data(), &ld, r.r4.data(), g4.data(), &ld, r.r5.data(), g5.data(), &ld,
                 r.r6.data(), &r.ierr);
    ASSERT_EQ(r.ierr, 0);
    // The plain call supplies the reference values, which the derivative form must reproduce
    // exactly, including R6, for which no derivatives are returned.
    const Result plain = thermo(s.topt, s.phase, s.nums, s.z, s.t, s.p);
    for (int k = 0; k < 20; ++k) {
      EXPECT_EQ(r.rv[k], plain.rv[k]);
      EXPECT_EQ(r.rl[k], plain.rl[k]);
    }
    for (int i = 0; i < n; ++i) EXPECT_EQ(r.r6[i], plain.r6[i]);
    // Directional derivatives from the difference Jacobian.
    const auto dir = [&](int row, int k) {
      // The first two directions are single columns of the Jacobian; the third adds the T column
      // to half the P column, matching the seeds above.
      if (k == 0) return j[row * nin + 0];
      if (k == 1) return j[row * nin + 1];
      return j[row * nin + n] + 0.5 * j[row * nin + n + 1];
    };
    // Compares one result array with the Jacobian rows from base onwards. The bases below repeat
    // the layout of outputs(): RL at 0, RV at 20, then R3, R4 and R5 at steps of n from 40.
    const auto check = [&](const std::vector<double>& g, int base, int count, const char* what) {
      for (int e = 0; e < count; ++e) {
        for (int k = 0; k < gp; ++k)
          expect_close(g[e * ld + k], dir(base + e, k), std::string(what) + " " + std::to_string(e + 1));
        // Elements 3 and 4 of each column lie beyond the three directions but inside the leading
        // dimension, so they belong to the caller.
        EXPECT_EQ(g[e * ld + 3], sentinel);
        EXPECT_EQ(g[e * ld + 4], sentinel);
      }
    };
    check(grl, 0, 20, "RL");
    check(grv, 20, 20, "RV");
    check(g3, 40, n, "R3");
    check(g4, 40 + n, n, "R4");
    check(g5, 40 + 2 * n, n, "R5");
  }
}

// With gp = 0 the routine must act as the plain evaluation. The leading dimensions are still 1,
// since the arrays exist although no direction uses them.
TEST_F(Thermo, ForwardDerivativeWithoutDirectionsGivesTheValues) {
  const State s = states()[0];
  const eqs_int n = static_cast<eqs_int>(s.nums.size()), ph = 1, gp = 0, ld = 1;
  double rl[20], rv[20], grl[20], grv[20];
  std::vector<double> r3(n), r4(n), r5(n), r6(n), g(n, 7.0);
  eqs_int ierr = 0;
  const double none = 0.0;
  for (double& v : grv) v = 7.0;
  G_EQS_THERMO(&gp, s.topt.data(), &ph, &n, s.nums.data(), s.z.data(), g.data(), &ld, s.z.data(), g.data(), &ld,
               &s.t, &none, &ld, &s.p, &none, &ld, rl, grl, &ld, rv, grv, &ld, r3.data(), g.data(), &ld, r4.data(),
               g.data(), &ld, r5.data(), g.data(), &ld, r6.data(), &ierr);
  EXPECT_EQ(ierr, 0);
  const Result plain = thermo(s.topt, 1, s.nums, s.z, s.t, s.p);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(rv[k], plain.rv[k]);
  // Without directions the derivative array must be left as it was and not cleared.
  for (double v : grv) EXPECT_EQ(v, 7.0);
}

// 101 is the first count above the limit. The routine ends the process with code 1 and not through
// ierr, so the call runs as a death test, in a child process.
TEST_F(Thermo, MoreThanOneHundredDirectionsStops) {
  const State s = states()[1];
  const eqs_int n = static_cast<eqs_int>(s.nums.size()), ph = 1, gp = 101, ld = 101;
  // Room for 101 directions of up to 200 entries, so that one block can stand in for each seed and
  // derivative argument.
  std::vector<double> big(200 * 101, 0.0), out(200);
  eqs_int ierr = 0;
  EXPECT_EXIT(G_EQS_THERMO(&gp, s.topt.data(), &ph, &n, s.nums.data(), s.z.data(), big.data(), &ld, s.z.data(),
                           big.data(), &ld, &s.t, big.data(), &ld, &s.p, big.data(), &ld, out.data(), big.data(), &ld,
                           out.data(), big.data(), &ld, out.data(), big.data(), &ld, out.data(), big.data(), &ld,
                           out.data(), big.data(), &ld, out.data(), &ierr),
              ::testing::ExitedWithCode(1), "");
}

// Puts one kind of bad input at a time through the plain call and both derivative forms. They must
// agree that it fails, so a caller can switch forms without a different error check.
TEST_F(Thermo, FailuresAddOneAndZeroTheResults) {
  const eqs_int n2 = num("N2"), o2 = num("O2");
  std::vector<eqs_int> bad_t = si();
  bad_t[th::kWordTempUnit - 1] = code("PSIA");  // a pressure unit as the temperature unit
  std::vector<eqs_int> unknown = si();
  unknown[th::kWordPresUnit - 1] = 999999;
  std::vector<eqs_int> unknown_method = si();
  // Methods 1 and 2 are known, so 3 is the first number above them.
  unknown_method[th::kWordEnthMethod - 1] = 3;
  struct Case {
    const char* what;
    std::vector<eqs_int> topt;
    eqs_int phase;
    std::vector<eqs_int> nums;
    std::vector<double> z;
    double t, p;
  };
  // Each row breaks one rule and keeps the rest valid, so a failure can be traced to that rule.
  // The 176 components are one more than the limit.
  const std::vector<Case> cases = {
      {"number 0", si(), 1, {n2, 0}, {0.5, 0.5}, 300, 100},
      {"negative number", si(), 1, {-4, o2}, {0.5, 0.5}, 300, 100},
      {"unknown number", si(), -1, {n2, 99999}, {0.5, 0.5}, 300, 100},
      {"element in the vapour", si(), 1, {n2, num("C")}, {0.5, 0.5}, 300, 100},
      {"phase 0", si(), 0, {n2}, {1.0}, 300, 100},
      {"phase 2", si(), 2, {n2}, {1.0}, 300, 100},
      {"no flow", si(), 1, {n2, o2}, {0.0, 0.0}, 300, 100},
      {"negative flow", si(), 1, {n2, o2}, {-1.0, 0.5}, 300, 100},
      {"temperature 0 K", si(), 1, {n2}, {1.0}, 0.0, 100},
      {"pressure 0", si(), 1, {n2}, {1.0}, 300, 0.0},
      {"pressure not finite", si(), 1, {n2}, {1.0}, 300, NAN},
      {"wrong unit class", bad_t, 1, {n2}, {1.0}, 300, 100},
      {"unknown unit", unknown, 1, {n2}, {1.0}, 300, 100},
      {"more than 175 components", si(), 1, std::vector<eqs_int>(176, n2), std::vector<double>(176, 1.0), 300, 100},
      {"lump in the formation method", formation(si()), 1, {n2, num("R-P-Lmp")}, {0.5, 0.5}, 900, 100},
      {"unknown enthalpy method", unknown_method, 1, {n2}, {1.0}, 300, 100},
  };
  for (const Case& c : cases) {
    // The status starts at 3 and must end at 4, which shows that a failure adds exactly one and
    // neither resets the count nor counts twice.
    const Result r = thermo(c.topt, c.phase, c.nums, c.z, c.t, c.p, 3);
    EXPECT_EQ(r.ierr, 4) << c.what;
    for (int k = 0; k < 20; ++k) {
      EXPECT_EQ(r.rv[k], 0.0) << c.what;
      EXPECT_EQ(r.rl[k], 0.0) << c.what;
    }
    // The derivative forms fail alike.
    const eqs_int n = static_cast<eqs_int>(c.nums.size());
    // One block serves as all the seeds and derivative results, so it must hold two directions for
    // the largest array: 176 components here, against room for 4000 entries.
    std::vector<double> r3(n + 1), r4(n + 1), r5(n + 1), r6(n + 1), d(2 * n + 4, 5.0), g(20 * 2 * 200, 0.0);
    double rl[20], rv[20];
    eqs_int ierr = 3;
    EQS_THERMODX(c.topt.data(), &c.phase, &n, c.nums.data(), c.z.data(), c.z.data(), &c.t, &c.p, rl, rv, r3.data(),
                 r4.data(), r5.data(), d.data(), &ierr);
    EXPECT_EQ(ierr, 4) << c.what;
    ierr = 3;
    const eqs_int gp = 2, ld = 2;
    G_EQS_THERMO(&gp, c.topt.data(), &c.phase, &n, c.nums.data(), c.z.data(), g.data(), &ld, c.z.data(), g.data(),
                 &ld, &c.t, g.data(), &ld, &c.p, g.data(), &ld, rl, g.data(), &ld, rv, g.data(), &ld, r3.data(),
                 g.data(), &ld, r4.data(), g.data(), &ld, r5.data(), g.data(), &ld, r6.data(), &ierr);
    EXPECT_EQ(ierr, 4) << c.what;
    for (int k = 0; k < 20; ++k) EXPECT_EQ(rv[k], 0.0) << c.what;
  }
  // No components at all.
  const eqs_int zero = 0, ph = 1;
  double rl[20], rv[20], t = 300, p = 100, dummy = 0;
  eqs_int ierr = 0;
  EQS_THERMO(si().data(), &ph, &zero, &n2, &dummy, &dummy, &t, &p, rl, rv, &dummy, &dummy, &dummy, &dummy, &ierr);
  // A count of zero is a failure too, though the arrays then have nothing to check; the status
  // goes from 0 to 1.
  EXPECT_EQ(ierr, 1);
}

// Follows the option record from its set-up through a property list to the check, then tries
// requests that must leave a record as it was.
TEST_F(Thermo, InitialiseAndPropertyListOfTheOptionRecord) {
  Text<16> len(" 75");
  std::vector<eqs_int> o(th::kOptionWords, -1);
  eqs_int ierr = 0, zero = 0, iword = 76;
  Text<32> mdl("RGCY1");
  EQS_THERMOP(mdl.c, &zero, "Initialize", &iword, len.c, o.data(), &ierr, 32, 10, 16);
  EXPECT_EQ(ierr, 0);
  // The set-up writes the host's current units as codes, so a model's record no longer depends on
  // the -1 default.
  EXPECT_EQ(o[th::kWordTempUnit - 1], current("C"));
  EXPECT_EQ(o[th::kWordPresUnit - 1], current("PSIA"));
  EXPECT_EQ(o[th::kWordEnthUnit - 1], current("KCAL/KMOL"));
  EXPECT_EQ(o[th::kWordVolUnit - 1], current("M3/KMOL"));
  // Index 74 is word 75; it must be written as well, which the -1 preset makes visible.
  EXPECT_EQ(o[74], 0);
  EQS_THERMOP(mdl.c, &zero, "Thermo Properties", &iword, "Z, V, H", o.data(), &ierr, 32, 17, 7);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(o[th::kWordListCount - 1], 3);
  EXPECT_EQ(o[th::kWordList - 1], th::kZ);
  // kWordList counts from 1, so the first entry is at kWordList - 1 and the third, H, at kWordList
  // + 1.
  EXPECT_EQ(o[th::kWordList + 1], th::kEnthalpy);
  EXPECT_EQ(iword, 76);
  // The record is evaluable as it stands, in the host's current units.
  eqs_int ck = 0;
  const eqs_int nums[] = {num("N2")};
  const eqs_int one = 1, k = 0, u = eqhost::kUnitStd;
  // The checker adds its findings to ck, so 0 means that the record just built passes unchanged.
  EQS_THERMCHK(mdl.c, "N2", &one, nums, o.data(), &k, &k, &k, &k, &k, &u, &u, &ck, 32, 2);
  EXPECT_EQ(ck, 0);

  struct Bad {
    const char* key;
    const char* text;
  };
  // The lengths are one short, followed by a letter, or blank; the lists have an unknown name, no
  // name, or eleven names; the last key is unknown.
  const Bad bad[] = {{"Initialize", " 74"}, {"Initialize", "75x"}, {"Initialize", ""},
                     {"Thermo Properties", "Z, Q, H"}, {"Thermo Properties", ""},
                     {"Thermo Properties", "Z V H CP VISC COND Z V H CP VISC"}, {"Thermo Method", "IDEAL"}};
  for (const Bad& b : bad) {
    std::vector<eqs_int> r(th::kOptionWords, -1);
    eqs_int e = 2;
    const std::string key(b.key), text(b.text);
    EQS_THERMOP(mdl.c, &zero, key.data(), &iword, text.data(), r.data(), &e, 32, static_cast<eqs_len>(key.size()),
                static_cast<eqs_len>(text.size()));
    EXPECT_EQ(e, 3) << b.key << " " << b.text;
    // A refused request writes nothing, not even the valid "Z" ahead of the unknown "Q", so a list
    // has to be accepted whole before it reaches the record.
    for (eqs_int v : r) EXPECT_EQ(v, -1) << b.key << " " << b.text;
  }
}

// A statement can be not taken, taken and valid, or taken and wrong. The first must stay silent,
// because another reader may own it; the last reports an error and leaves the options alone.
TEST_F(Thermo, ConfigurationStatements) {
  struct Case {
    const char* line;      // the statement as written
    const char* stems[3];  // the first four letters of its key words
    bool taken;
    bool error;
    int word;              // the option word it sets (0: none)
    eqs_int value;
  };
  // Values are matched without regard to case, and "Form" is enough for FORMATION. Rows with an
  // error have word 0, so the check below expects the complete record unchanged.
  const Case cases[] = {
      {"THERMO PROPERTY METHOD = IDEAL GAS", {"THER", "PROP", "METH"}, true, false, th::kWordVapourMethod, 1},
      {"Thermo Enthalpy Method = ideal", {"THER", "ENTH", "METH"}, true, false, th::kWordEnthMethod, 1},
      {"THERMO ENTHALPY METHOD = FORMATION", {"THER", "ENTH", "METH"}, true, false, th::kWordEnthMethod, 2},
      {"THERMO ENTHALPY METHOD = Form", {"THER", "ENTH", "METH"}, true, false, th::kWordEnthMethod, 2},
      {"THERMO ENTHALPY METHOD = RESIDUAL", {"THER", "ENTH", "METH"}, true, true, 0, 0},
      {"THERMO LIQUID VOLUME = Standard", {"THER", "LIQU", "VOLU"}, true, false, th::kWordLiquidMethod, 1},
      {"THERMO PROPERTIES = Z, V, H, CP", {"THER", "PROP", "    "}, true, false, th::kWordListCount, 4},
      {"THERMO PROPERTY METHOD = PENG ROBINSON", {"THER", "PROP", "METH"}, true, true, 0, 0},
      {"THERMO LIQUID VOLUME = RACKETT", {"THER", "LIQU", "VOLU"}, true, true, 0, 0},
      {"THERMO PROPERTIES = Z, ENTROPY", {"THER", "PROP", "    "}, true, true, 0, 0},
      {"THERMO STUFF = 1", {"THER", "STUF", "    "}, false, false, 0, 0},
      {"VAPOR STREAM COMPONENTS = N2", {"VAPO", "STRE", "COMP"}, false, false, 0, 0},
      {"MASS FLOW UNITS = KG/H", {"MASS", "FLOW", "UNIT"}, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    clear_units();
    Text<80> line(c.line);
    const std::string s(c.line);
    // find counts from 0 and columns from 1, so + 2 gives the blank after the equals sign. In
    // "THERMO STUFF = 1" the sign is at index 13 and the value field starts in column 15; the
    // leading blank must be skipped.
    const eqs_int vfirst = static_cast<eqs_int>(s.find('=') + 2), vlast = static_cast<eqs_int>(s.size());
    const eqs_int linelen = vlast, lineno = 12, zero = 0, lerr = eqhost::kUnitStd, llog = eqhost::kUnitOut;
    std::vector<eqs_int> o(th::kOptionWords, -1);
    // Each variable starts at a value of its own: 7 shows whether handled was written, 5 and 6
    // must survive, and ierr must go from 1 to 2 on an error and otherwise stay at 1.
    eqs_int handled = 7, i1 = 5, i2 = 6, ierr = 1;
    Text<48> text("keep");
    Text<32> mdl("SP1");
    EQS_THERMCFG(mdl.c, &handled, line.c, &linelen, &lineno, &zero, &zero, &vfirst, &vlast, c.stems[0], c.stems[1],
                 c.stems[2], o.data(), &i1, &i2, text.c, &lerr, &llog, &ierr, 32, 80, 4, 4, 4, 48);
    EXPECT_EQ(handled, c.taken ? 1 : 0) << c.line;
    EXPECT_EQ(ierr, c.error ? 2 : 1) << c.line;
    EXPECT_EQ(i1, 5);
    EXPECT_EQ(i2, 6);
    EXPECT_EQ(text.str(), "keep");
    for (int w = 1; w <= th::kOptionWords; ++w) {
      // A property list also fills the words after its count, so those are exempt from the test
      // that other words stay at -1.
      const bool list = c.word == th::kWordListCount && w > th::kWordListCount &&
                        w <= th::kWordListCount + th::kMaxList;
      if (w == c.word) {
        EXPECT_EQ(o[w - 1], c.value) << c.line;
      } else if (!list) {
        EXPECT_EQ(o[w - 1], -1) << c.line << " word " << w;
      }
    }
    if (c.error) {
      EXPECT_NE(std_text().find("Invalid thermodynamic statement"), std::string::npos) << c.line;
      // The log must give the line number passed in, 12, so that a user can find the statement.
      EXPECT_NE(out_text().find("at line    12"), std::string::npos) << out_text();
    } else {
      EXPECT_EQ(std_text(), "") << c.line;
      EXPECT_EQ(out_text(), "") << c.line;
    }
  }
}

// The checker counts faults instead of stopping at the first, so the expected numbers are exact.
TEST_F(Thermo, CheckOfComponentsAndOptions) {
  Text<16> len(" 75");
  std::vector<eqs_int> o(th::kOptionWords, -1);
  eqs_int ierr = 0, zero = 0;
  Text<32> mdl("TL1");
  // Gives a valid record as the common start; each case then changes at most one word of a copy.
  EQS_THERMOP(mdl.c, &zero, "Initialize", &zero, len.c, o.data(), &ierr, 32, 10, 16);
  ASSERT_EQ(ierr, 0);
  const eqs_int k = 0, u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut;
  struct Case {
    const char* what;
    std::vector<eqs_int> nums;
    int word;
    eqs_int value;
    eqs_int errors;
  };
  // In the third row 0, S and 4242 count one each and N2 none. With an empty list even method 9
  // gives no error, so the options are not judged when there are no components. Two lumps in the
  // formation method count twice.
  const std::vector<Case> cases = {
      {"sound", {num("N2"), num("H2O"), num("G-Lmp")}, 0, 0, 0},
      {"empty list", {}, th::kWordVapourMethod, 9, 0},
      {"unknown and element", {num("N2"), 0, num("S"), 4242}, 0, 0, 3},
      {"unknown method", {num("N2")}, th::kWordVapourMethod, 2, 1},
      {"unit of the wrong class", {num("N2")}, th::kWordVolUnit, code("KCAL/KMOL"), 1},
      {"flue gas, formation method", {num("N2"), num("O2"), num("CO"), num("CO2"), num("SO2"), num("H2O")},
       th::kWordEnthMethod, 2, 0},
      {"lumps in the formation method", {num("N2"), num("G-Lmp"), num("C-Lmp")}, th::kWordEnthMethod, 2, 2},
      {"lump, sensible heat", {num("G-Lmp")}, th::kWordEnthMethod, 1, 0},
      {"enthalpy method 3", {num("N2")}, th::kWordEnthMethod, 3, 1},
  };
  for (const Case& c : cases) {
    clear_units();
    std::vector<eqs_int> r = o;
    if (c.word > 0) r[c.word - 1] = c.value;
    // One name more than there are components, so that names[0] exists for the empty list as well.
    std::vector<Text<32>> names(c.nums.size() + 1, Text<32>("NAME"));
    const eqs_int n = static_cast<eqs_int>(c.nums.size());
    eqs_int e = 5;
    EQS_THERMCHK(mdl.c, names[0].c, &n, c.nums.data(), r.data(), &k, &k, &k, &k, &k, &u1, &u2, &e, 32, 32);
    // The count starts at 5 and must grow by exactly the number of faults, so errors found earlier
    // by the caller are kept.
    EXPECT_EQ(e, 5 + c.errors) << c.what;
    // Text appears exactly when there are errors: a sound model stays silent, and a counted fault
    // is never left unexplained.
    EXPECT_EQ(std_text().empty(), c.errors == 0) << c.what;
    EXPECT_EQ(std_text(), out_text()) << c.what;
  }
}

}  // namespace
