// Component data: every name the library loads, aliases, list routines with
// invalid numbers, the data against published values, the database reader's
// checks and the write-back of lump properties.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/components/compdb.h"
#include "host/eqs_host.h"
#include "host/components/heat_capacity.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::Text;
namespace comp = eqhost::comp;

// Adds nothing to the host fixture; it gives these tests a suite name of their own.
class Components : public fcctest::HostTest {};

// COMPLOAD as the library calls it: a name in a field of the given width.
eqs_int load(std::string_view name, eqs_int* ierr, std::size_t width = 32) {
  // A name shorter than the width is filled up with blanks, and a longer one goes over whole,
  // never cut. The length passed on is that of the field, not of the name.
  std::string field(name);
  if (field.size() < width) field.resize(width, ' ');
  // The preset is neither a component number nor the 0 of a failed look-up, so a call that leaves
  // the number unwritten fails either kind of check.
  eqs_int num = -7;
  EQS_COMPLOAD(field.data(), &num, ierr, static_cast<eqs_len>(field.size()));
  return num;
}

// Goes through the list routine with a list of one. The error count is dropped, because an invalid
// number already shows as an empty text, which differs from each expected abbreviation.
std::string abbr_of(eqs_int num) {
  Text<32> t;
  eqs_int ierr = 0;
  const eqs_int one = 1;
  EQS_COMPABBR(&one, &num, t.c, &ierr, Text<32>::len());
  return t.str();
}

struct NameCase {
  // The spelling handed to the look-up. It may differ from the abbreviation in case, as isoButan
  // does from Isobutan, or altogether, as FCC_C_Lump does from C-Lmp.
  const char* name;
  const char* abbr;  // the component it must resolve to
};

// Every name that the model families load by name, with the spellings they
// use, and the component each must be.
const NameCase kLoadedNames[] = {
    // the kinetic slate (species IDs)
    {"C-Lmp", "C-Lmp"}, {"G-Lmp", "G-Lmp"}, {"L-P-Lmp", "L-P-Lmp"}, {"L-N-Lmp", "L-N-Lmp"},
    {"L-AS-Lmp", "L-AS-Lmp"}, {"L-A1-Lmp", "L-A1-Lmp"}, {"L-A2-Lmp", "L-A2-Lmp"}, {"H-P-Lmp", "H-P-Lmp"},
    {"H-N-Lmp", "H-N-Lmp"}, {"H-AS-Lmp", "H-AS-Lmp"}, {"H-A1-Lmp", "H-A1-Lmp"}, {"H-A2-Lmp", "H-A2-Lmp"},
    {"H-A3-Lmp", "H-A3-Lmp"}, {"R-P-Lmp", "R-P-Lmp"}, {"R-N-Lmp", "R-N-Lmp"}, {"R-AS-Lmp", "R-AS-Lmp"},
    {"R-A1-Lmp", "R-A1-Lmp"}, {"R-A2-Lmp", "R-A2-Lmp"}, {"R-A3-Lmp", "R-A3-Lmp"}, {"Water", "H2O"},
    {"H2O", "H2O"}, {"N2", "N2"}, {"O2", "O2"}, {"CO", "CO"}, {"CO2", "CO2"}, {"H2S", "H2S"}, {"H2", "H2"},
    {"Methane", "Methane"}, {"Ethane", "Ethane"}, {"Ethylene", "Ethylene"}, {"Propane", "Propane"},
    {"Propylen", "Propylen"}, {"nButane", "nButane"}, {"Isobutan", "Isobutan"}, {"Butenes", "Butenes"},
    {"nPentane", "nPentane"}, {"Isopenta", "Isopenta"}, {"Pentenes", "Pentenes"},
    // the effluent slates
    {"isoButan", "Isobutan"}, {"ISOBUTEN", "ISOBUTEN"}, {"1BUTENE", "1BUTENE"}, {"c2BUTENE", "c2BUTENE"},
    {"t2BUTENE", "t2BUTENE"}, {"BUTADIEN", "BUTADIEN"}, {"CyPENTAN", "CyPENTAN"}, {"3M1BUTEN", "3M1BUTEN"},
    {"1PENTENE", "1PENTENE"}, {"2M1BUTEN", "2M1BUTEN"}, {"c2PENTEN", "c2PENTEN"}, {"t2PENTEN", "t2PENTEN"},
    {"2M2BUTEN", "2M2BUTEN"}, {"CyPENTEN", "CyPENTEN"}, {"ISOPRENE", "ISOPRENE"}, {"Benzene", "Benzene"},
    // the lump-property model: primary and fallback names
    {"FCC_C_Lump", "C-Lmp"}, {"FCC_G_Lump", "G-Lmp"}, {"FCC_L_P_Lump", "L-P-Lmp"}, {"FCC_L_N_Lump", "L-N-Lmp"},
    {"FCC_L_AS_Lump", "L-AS-Lmp"}, {"FCC_L_A1_Lump", "L-A1-Lmp"}, {"FCC_L_A2_Lump", "L-A2-Lmp"},
    {"FCC_H_P_Lump", "H-P-Lmp"}, {"FCC_H_N_Lump", "H-N-Lmp"}, {"FCC_H_AS_Lump", "H-AS-Lmp"},
    {"FCC_H_A1_Lump", "H-A1-Lmp"}, {"FCC_H_A2_Lump", "H-A2-Lmp"}, {"FCC_H_A3_Lump", "H-A3-Lmp"},
    {"FCC_R_P_Lump", "R-P-Lmp"}, {"FCC_R_N_Lump", "R-N-Lmp"}, {"FCC_R_AS_Lump", "R-AS-Lmp"},
    {"FCC_R_A1_Lump", "R-A1-Lmp"}, {"FCC_R_A2_Lump", "R-A2-Lmp"}, {"FCC_R_A3_Lump", "R-A3-Lmp"},
    {"C-LMP", "C-Lmp"}, {"G-LMP", "G-Lmp"}, {"L-P-LMP", "L-P-Lmp"}, {"L-N-LMP", "L-N-Lmp"},
    {"L-AS-LMP", "L-AS-Lmp"}, {"L-A1-LMP", "L-A1-Lmp"}, {"L-A2-LMP", "L-A2-Lmp"}, {"H-P-LMP", "H-P-Lmp"},
    {"H-N-LMP", "H-N-Lmp"}, {"H-AS-LMP", "H-AS-Lmp"}, {"H-A1-LMP", "H-A1-Lmp"}, {"H-A2-LMP", "H-A2-Lmp"},
    {"H-A3-LMP", "H-A3-Lmp"}, {"R-P-LMP", "R-P-Lmp"}, {"R-N-LMP", "R-N-Lmp"}, {"R-AS-LMP", "R-AS-Lmp"},
    {"R-A1-LMP", "R-A1-Lmp"}, {"R-A2-LMP", "R-A2-Lmp"}, {"R-A3-LMP", "R-A3-Lmp"},
    // feed blender, yield model, correlation models, stripping zone
    {"G_Lump", "G-Lmp"}, {"S", "S"}, {"C", "C"}, {"methane", "Methane"}, {"water", "H2O"}, {"h2o", "H2O"},
};

// The abbreviation is compared with its case, so a name that resolves to a neighbouring component
// fails even though it was found.
TEST_F(Components, EveryNameTheLibraryLoadsResolves) {
  for (const NameCase& c : kLoadedNames) {
    // Starts at 0 for each name, since the look-up adds to the count and never clears it; a shared
    // one would blame later names for an earlier failure.
    eqs_int ierr = 0;
    const eqs_int num = load(c.name, &ierr);
    EXPECT_EQ(ierr, 0) << c.name;
    // Ends the test at the first unresolved name, because an abbreviation asked for with number 0
    // would only repeat the failure.
    ASSERT_GT(num, 0) << c.name;
    EXPECT_EQ(abbr_of(num), c.abbr) << c.name;
  }
}

TEST_F(Components, FoundByFormula) {
  // Each formula finds the one component it names, and its atoms are the
  // formula's (C, H, O, N, S); a formula several components share finds none.
  struct Case {
    const char* formula;
    const char* abbr;
    // In the order C, H, O, N, S, so that CO2 is 1, 0, 2, 0, 0 and NH3 is 0, 3, 0, 1, 0.
    double atoms[5];
  };
  const Case cases[] = {
      {"CH4", "Methane", {1, 4, 0, 0, 0}},  {"C2H6", "Ethane", {2, 6, 0, 0, 0}},  {"C3H8", "Propane", {3, 8, 0, 0, 0}},
      {"H2O", "H2O", {0, 2, 1, 0, 0}},      {"CO2", "CO2", {1, 0, 2, 0, 0}},      {"CO", "CO", {1, 0, 1, 0, 0}},
      {"N2", "N2", {0, 0, 0, 2, 0}},        {"O2", "O2", {0, 0, 2, 0, 0}},        {"H2S", "H2S", {0, 2, 0, 0, 1}},
      {"NH3", "NH3", {0, 3, 0, 1, 0}},      {"SO2", "SO2", {0, 0, 2, 0, 1}},      {"H2", "H2", {0, 2, 0, 0, 0}},
      {"C2H4", "Ethylene", {2, 4, 0, 0, 0}}, {"c3h6", "Propylen", {3, 6, 0, 0, 0}}, {"C4H6", "BUTADIEN", {4, 6, 0, 0, 0}},
      {" C6H6", "Benzene", {6, 6, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    eqs_int ierr = 0;
    const eqs_int num = load(c.formula, &ierr);
    // Must be fatal: the component pointer is dereferenced below for its atoms, which needs a
    // valid number.
    ASSERT_GT(num, 0) << c.formula;
    EXPECT_EQ(abbr_of(num), c.abbr) << c.formula;
    for (int e = 0; e < 5; ++e) EXPECT_EQ(comp::get(num)->atoms[e], c.atoms[e]) << c.formula;
  }
  // Isomers share these formulas. C4H10, for one, fits both nButane and Isobutan, and picking
  // either would silently give the caller the wrong component, so the look-up has to answer 0.
  for (const char* shared : {"C4H10", "C4H8", "C5H12", "C5H10", "C5H8"}) {
    eqs_int ierr = 0;
    EXPECT_EQ(load(shared, &ierr), 0) << shared;
  }
}

TEST_F(Components, NamesMatchWhateverTheFieldWidthAndBlanks) {
  eqs_int ierr = 0;
  const eqs_int water = load("H2O", &ierr);
  // The effluent table's 10-character fields, the yield model's 1- and
  // 2-character texts, leading blanks and NUL padding.
  EXPECT_EQ(load("Water", &ierr, 10), water);
  // The text is nine characters with its blanks, exactly the width, so nothing is added and both
  // the leading and the trailing blanks reach the look-up.
  EXPECT_EQ(load("  water  ", &ierr, 9), water);
  eqs_int num = 0;
  // The length of 6 takes in the three letters and three of the NULs, which therefore have to
  // count as padding and not as part of the name.
  EQS_COMPLOAD("H2O\0\0\0", &num, &ierr, 6);
  EXPECT_EQ(num, water);
  // A field without any blank or NUL after the name: the look-up must stop at the length given.
  // The single letter must also match as a whole name and not as the start of CO or CO2.
  EQS_COMPLOAD("C", &num, &ierr, 1);
  EXPECT_EQ(abbr_of(num), "C");
  // In the same way H2 must not be taken for H2O or H2S, which begin with it.
  EQS_COMPLOAD("H2", &num, &ierr, 2);
  EXPECT_EQ(abbr_of(num), "H2");
  // One check covers the calls above, as a failure in any of them would have stayed in the running
  // count.
  EXPECT_EQ(ierr, 0);
}

TEST_F(Components, UnknownNamesAddOneAndGiveZero) {
  // Near misses of known names: nothing at all, one letter too many, one letter cut from
  // FCC_H_P_Lump, a blank inside H2O, and a blank where G_Lump has its underscore. Only blanks
  // around a name may be ignored.
  const char* unknown[] = {"", "Waterx", "FCC_H_P_Lum", "Nitrogen gas", "H2 O", "G Lump"};
  eqs_int ierr = 4;  // a running count: added to, never cleared
  for (const char* name : unknown) {
    const eqs_int before = ierr;
    EXPECT_EQ(load(name, &ierr), 0) << name;
    EXPECT_EQ(ierr, before + 1) << name;
  }
  load("N2", &ierr);
  // Six failures on top of the initial 4 make 10. The N2 look-up just before succeeds, and so
  // neither adds to the count nor resets it.
  EXPECT_EQ(ierr, 4 + 6);
}

// Component numbers are held by callers between calls, so initialising again must not renumber the
// table: the number taken before the three repeats has to come back after them.
TEST_F(Components, RepeatedInitialisationKeepsTheNumbers) {
  eqs_int ierr = 0;
  EQS_KRTINIT(&ierr);
  const eqs_int co2 = load("CO2", &ierr);
  for (int i = 0; i < 3; ++i) EQS_KRTINIT(&ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(load("CO2", &ierr), co2);
}

TEST_F(Components, ListRoutinesMarkInvalidNumbersAndGoOn) {
  eqs_int ierr = 0;
  const eqs_int n2 = load("N2", &ierr), co2 = load("CO2", &ierr);
  // Valid numbers stand first and third, with the three kinds of invalid ones between and after
  // them: zero, a negative number and one beyond the table. A routine that stopped at the first
  // bad entry would miss CO2.
  const eqs_int nums[] = {n2, 0, co2, -3, 999999};
  const eqs_int n = 5;
  double mw[5], nbp[5], sg[5], chons[25];
  // Each array is handed over as one run of 32-character fields, starting at its first element.
  // This works only while a Text<32> takes exactly 32 bytes, with nothing between neighbours.
  Text<32> names[5], abbrs[5];
  eqs_int e_mw = 0, e_nbp = 0, e_sg = 0, e_ch = 0, e_nm = 0, e_ab = 0;
  EQS_COMPMW(&n, nums, mw, &e_mw);
  EQS_COMPNBP(&n, nums, nbp, &e_nbp);
  EQS_COMPSPGR(&n, nums, sg, &e_sg);
  EQS_GETCHONS(&n, nums, chons, &e_ch);
  EQS_COMPNAME(&n, nums, names[0].c, &e_nm, 32);
  EQS_COMPABBR(&n, nums, abbrs[0].c, &e_ab, 32);
  // Each routine has its own counter, so each must report the three invalid entries by itself, one
  // for each entry and not one for the call.
  for (eqs_int e : {e_mw, e_nbp, e_sg, e_ch, e_nm, e_ab}) EXPECT_EQ(e, 3);
  EXPECT_DOUBLE_EQ(mw[0], 28.014);
  EXPECT_DOUBLE_EQ(mw[2], 44.010);
  EXPECT_EQ(names[0].str(), "Nitrogen");
  EXPECT_EQ(names[2].str(), "Carbon Dioxide");
  EXPECT_EQ(abbrs[2].str(), "CO2");
  const double co2_atoms[5] = {1, 0, 2, 0, 0};
  // Each component takes five places, so the atoms of list entry j start at 5 * j; CO2 is entry 2
  // and fills places 10 to 14.
  for (int e = 0; e < 5; ++e) EXPECT_EQ(chons[10 + e], co2_atoms[e]);
  // The number arrays were not initialised, so zeros here show that the routines write the invalid
  // entries too and do not just skip them.
  for (int j : {1, 3, 4}) {
    EXPECT_EQ(mw[j], 0.0);
    EXPECT_EQ(nbp[j], 0.0);
    EXPECT_EQ(sg[j], 0.0);
    for (int e = 0; e < 5; ++e) EXPECT_EQ(chons[5 * j + e], 0.0);
    EXPECT_EQ(names[j].str(), "");
    EXPECT_EQ(abbrs[j].str(), "");
  }
}

TEST_F(Components, EmptyListsDoNothing) {
  const eqs_int nums[] = {0};
  // A negative count has to act as an empty list, not as a very large one after a conversion to an
  // unsigned type.
  for (eqs_int n : {0, -2}) {
    // The sevens and the text are marks: with no entries, the list routines may not write even the
    // first element.
    double v = 7.0, ch[5] = {7, 7, 7, 7, 7};
    Text<32> t("untouched");
    eqs_int ierr = 0, pos = 9;
    EQS_COMPMW(&n, nums, &v, &ierr);
    EQS_COMPNBP(&n, nums, &v, &ierr);
    EQS_COMPSPGR(&n, nums, &v, &ierr);
    EQS_GETCHONS(&n, nums, ch, &ierr);
    EQS_COMPNAME(&n, nums, t.c, &ierr, 32);
    EQS_COMPABBR(&n, nums, t.c, &ierr, 32);
    EXPECT_EQ(v, 7.0);
    EXPECT_EQ(ch[0], 7.0);
    EXPECT_EQ(t.str(), "untouched");
    EXPECT_EQ(ierr, 0);
    // A position is a single answer and not a list, so it is written even for an empty list: the
    // preset 9 becomes 0, for not found.
    EQS_SPCIDX(&n, nums, "H2O", &pos, 3);
    EXPECT_EQ(pos, 0);
    double mw = 5.0;
    // The same holds for a sum over no species, which is 0 and must replace the preset 5. The
    // array v only stands in for the mole numbers and is not read.
    EQS_STREAMMW(&n, nums, &v, &mw);
    EXPECT_EQ(mw, 0.0);
  }
}

TEST_F(Components, PublishedValues) {
  struct Case {
    const char* name;
    // Boiling points are expected in degrees Rankine, while the database text gives them in
    // kelvin: nitrogen at 77.35 K is 77.35 * 1.8 = 139.23.
    double mw, nbp_r, sg;
    double atoms[5];
  };
  const Case cases[] = {
      {"N2", 28.014, 139.23, 0.8094, {0, 0, 0, 2, 0}},
      {"Water", 18.015, 671.67, 1.0, {0, 2, 1, 0, 0}},
      {"Propane", 44.097, 415.84, 0.507, {3, 8, 0, 0, 0}},
      {"Benzene", 78.114, 635.83, 0.8845, {6, 6, 0, 0, 0}},
      {"H2S", 34.082, 383.11, 0.8014, {0, 2, 0, 0, 1}},
      {"S", 32.06, 1291.95, 2.07, {0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    eqs_int ierr = 0;
    const eqs_int num = load(c.name, &ierr);
    const eqs_int one = 1;
    double mw = 0, nbp = 0, sg = 0, at[5] = {};
    EQS_COMPMW(&one, &num, &mw, &ierr);
    EQS_COMPNBP(&one, &num, &nbp, &ierr);
    EQS_COMPSPGR(&one, &num, &sg, &ierr);
    EQS_GETCHONS(&one, &num, at, &ierr);
    EXPECT_EQ(ierr, 0) << c.name;
    EXPECT_NEAR(mw, c.mw, 1e-9) << c.name;
    // Wider than the other two tolerances because the boiling point passes through a unit
    // conversion and the expected values are rounded to two decimals.
    EXPECT_NEAR(nbp, c.nbp_r, 0.01) << c.name;
    EXPECT_NEAR(sg, c.sg, 1e-9) << c.name;
    for (int e = 0; e < 5; ++e) EXPECT_EQ(at[e], c.atoms[e]) << c.name;
  }
}

// The database's own consistency: the molecular weight agrees with the atom
// counts, abbreviations fit 12 characters without blanks, vapour data exist
// for every non-element, and the lumps are plausible FCC cuts.
TEST_F(Components, DatabaseIsConsistent) {
  ASSERT_TRUE(comp::ensure_loaded());
  // Atomic weights in the order of the atom counts: C, H, O, N, S.
  const double aw[5] = {12.011, 1.008, 15.999, 14.007, 32.06};
  ASSERT_GT(comp::count(), 50);
  for (eqs_int k = 1; k <= comp::count(); ++k) {
    const comp::Component& c = *comp::get(k);
    const std::string a(c.abbr_view());
    EXPECT_FALSE(a.empty());
    EXPECT_LE(a.size(), 12u) << a;
    EXPECT_EQ(a.find(' '), std::string::npos) << a;
    double from_atoms = 0.0;
    for (int e = 0; e < 5; ++e) from_atoms += aw[e] * c.atoms[e];
    // A component with none of the five atoms has no weight to compare with, and the ratio would
    // divide by zero. For CO2 the sum is 12.011 + 2 * 15.999 = 44.009 against the stored 44.010,
    // well inside one part in a thousand.
    if (from_atoms > 0.0) {
      EXPECT_NEAR(c.mw / from_atoms, 1.0, 1e-3) << a;
    }
    EXPECT_EQ(c.vapour, c.kind != comp::Kind::Element) << a;
    if (c.vapour) {
      EXPECT_GT(c.tc, c.tb) << a;
      EXPECT_GT(c.pc, 0.0) << a;
      EXPECT_GT(c.vc, 0.0) << a;
    }
    // The density and Watson limits are those of liquid petroleum cuts, so the light gas lump is
    // left out.
    if (c.kind == comp::Kind::Pseudo && a != "C-Lmp") {
      EXPECT_GT(c.sg, 0.7) << a;
      EXPECT_LT(c.sg, 1.15) << a;
      // The Watson factor is the cube root of the boiling point in degrees Rankine over the
      // specific gravity: 550 K and 0.85 give 9.97 / 0.85 = 11.7. Aromatic cuts lie low in the
      // range and paraffinic ones high. This k hides the loop's component number up to the end of
      // the block.
      const double k = comp::watson_k(c.tb, c.sg);
      EXPECT_GT(k, 9.8) << a;
      EXPECT_LT(k, 13.8) << a;
    }
  }
  // Boiling order of the cuts: light gas < gasoline < light cycle oil <
  // heavy cycle oil < residue.
  const auto tb = [](const char* name) { return comp::get(comp::find(name))->tb; };
  EXPECT_LT(tb("C-Lmp"), tb("G-Lmp"));
  EXPECT_LT(tb("G-Lmp"), tb("L-P-Lmp"));
  EXPECT_LT(tb("L-A2-Lmp"), tb("H-P-Lmp"));
  EXPECT_LT(tb("H-A3-Lmp"), tb("R-P-Lmp"));
  // Gasoline 430 F end point, light cycle oil 430-650 F, heavy 650-950 F.
  EXPECT_LT(tb("G-Lmp"), 494.0);
  // The limits are the cut points in kelvin: 430 F is (430 + 459.67) / 1.8 = 494, 650 F is 616 and
  // 950 F is 783.
  EXPECT_GT(tb("L-N-Lmp"), 494.0);
  EXPECT_LT(tb("L-N-Lmp"), 616.0);
  EXPECT_GT(tb("H-N-Lmp"), 616.0);
  EXPECT_LT(tb("H-N-Lmp"), 783.0);
  EXPECT_GT(tb("R-N-Lmp"), 783.0);
}

// Cp, its slope and its integral are continuous at every join of every
// component (the ends of its ranges), and every real component has two
// ranges covering 250 K to 1500 K and a heat of formation.
TEST_F(Components, HeatCapacityIsContinuousAtEveryJoin) {
  namespace th = eqhost::thermo;
  ASSERT_TRUE(comp::ensure_loaded());
  for (eqs_int k = 1; k <= comp::count(); ++k) {
    const comp::Component& c = *comp::get(k);
    // Elements carry no vapour data, so there is no heat capacity to follow.
    if (!c.vapour) continue;
    const std::string a(c.abbr_view());
    if (c.kind == comp::Kind::Real) {
      EXPECT_TRUE(c.two_ranges()) << a;
      EXPECT_LE(c.t_lo, 250.0) << a;
      EXPECT_GE(c.t_hi, 1500.0) << a;
      EXPECT_TRUE(c.has_hf) << a;
    }
    for (double t : {c.t_lo, c.t_mid, c.t_hi}) {
      // The step grows with the temperature, so that it stays well above the rounding of t; at 600
      // K it is 0.0006 K.
      const double e = 1e-6 * t;
      // The two points are so close that a smooth curve cannot differ between them by the
      // tolerance; what is left is a jump between the formulas on either side.
      const double below = th::cp_r(c, t * (1.0 - 1e-12)), above = th::cp_r(c, t * (1.0 + 1e-12));
      EXPECT_NEAR(below / above, 1.0, 1e-7) << a << " at " << t;
      // A central difference of the integral has to give back Cp at the join. Dividing by the tiny
      // 2e magnifies a wrong integration constant: at 600 K a jump of J shows as J / 0.0012.
      const double step = th::cp_integral(c, t + e) - th::cp_integral(c, t - e);
      EXPECT_NEAR(step / (2.0 * e * th::cp_r(c, t)), 1.0, 1e-5) << a << " at " << t;
      // Each slope comes from two points on its own side, at e and 3e from the join. Neither
      // difference spans the join, where a kink would be averaged away.
      const double s_below = (th::cp_r(c, t - e) - th::cp_r(c, t - 3 * e)) / (2 * e);
      const double s_above = (th::cp_r(c, t + 3 * e) - th::cp_r(c, t + e)) / (2 * e);
      // The small constant keeps the tolerance above zero where the slope is zero, as for a
      // constant Cp, and rounding alone would fail a purely relative test.
      EXPECT_NEAR(s_below, s_above, 1e-4 * (std::fabs(s_below) + 1e-3)) << a << " slope at " << t;
    }
  }
}

TEST_F(Components, SpeciesPositionByComponentIdentity) {
  eqs_int ierr = 0;
  // A steam list loaded as "water", a list with oxygen in third place.
  const eqs_int nums[] = {load("N2", &ierr), load("water", &ierr), load("O2", &ierr), load("h2o", &ierr)};
  const eqs_int n = 4, n2 = 2;
  struct Case {
    const char* name;
    // A pointer, so that a case can present the same list with a shorter count; with n2 only the
    // first two entries may be searched.
    const eqs_int* count;
    eqs_int pos;
  };
  // Water stands second and fourth in the list under two spellings, and the first match is the
  // answer. Matching goes by component number, so each spelling of water finds position 2.
  const Case cases[] = {
      {"H2O", &n, 2}, {"Water", &n, 2}, {"O2", &n, 3}, {"o2", &n, 3}, {"CO2", &n, 0}, {"nothing", &n, 0},
      {"O2", &n2, 0},  // beyond the count
  };
  for (const Case& c : cases) {
    eqs_int pos = -5;
    const std::string s(c.name);
    EQS_SPCIDX(c.count, nums, s.data(), &pos, static_cast<eqs_len>(s.size()));
    EXPECT_EQ(pos, c.pos) << c.name;
  }
}

TEST_F(Components, StreamMolecularWeightAndItsDerivative) {
  eqs_int ierr = 0;
  const eqs_int nums[] = {load("N2", &ierr), 0, load("H2O", &ierr)};
  const eqs_int n = 3;
  // The sum is 2 * 28.014 + 1 * 18.015 = 74.043. It is not divided by the total of x, so a caller
  // wanting a mean has to pass fractions.
  const double x[] = {2.0, 5.0, 1.0};  // not normalised; the invalid entry adds nothing
  double mw = 0.0;
  EQS_STREAMMW(&n, nums, x, &mw);
  EXPECT_NEAR(mw, 2.0 * 28.014 + 18.015, 1e-12);

  // Two directions in a seed array of leading dimension 4; the result's
  // derivative array must receive exactly two entries.
  const eqs_int gp = 2, ldx = 4, ldm = 5;
  // One row of four for each species, of which only the first two places are directions. The nines
  // are padding up to the leading dimension and would show in the result if the stride or the
  // number of directions were wrong.
  const double gx[] = {1.0, 0.5, 9.0, 9.0,  /* element 1 */
                       3.0, 3.0, 9.0, 9.0,  /* element 2 (invalid number) */
                       0.0, 2.0, 9.0, 9.0}; /* element 3 */
  // The -1 marks beyond the two directions must survive, although the leading dimension would
  // leave room for five.
  double gmw[5] = {-1, -1, -1, -1, -1};
  double mw2 = 0.0;
  G_EQS_STREAMMW(&gp, &n, nums, x, gx, &ldx, &mw2, gmw, &ldm);
  // Exact equality: the derivative routine has to form the value itself just as the plain one
  // does.
  EXPECT_EQ(mw2, mw);
  EXPECT_NEAR(gmw[0], 28.014, 1e-12);
  // The second direction is 0.5 * 28.014 + 2 * 18.015 = 50.037. The 3.0 of the invalid species
  // adds nothing, as its weight counts as 0.
  EXPECT_NEAR(gmw[1], 0.5 * 28.014 + 2.0 * 18.015, 1e-12);
  EXPECT_EQ(gmw[2], -1.0);
}

TEST_F(Components, MoreThanOneHundredDirectionsStops) {
  // One direction more than the limit, with an empty list: the stop must depend on the number of
  // directions alone, even when there is nothing to sum.
  const eqs_int gp = 101, n = 0, ld = 101;
  const eqs_int nums[] = {0};
  double x = 0, gx[101] = {}, mw = 0, gmw[101] = {};
  // The call runs in a child process, so its exit does not end the test program. The empty pattern
  // accepts whatever is written to standard error; only the exit code 1 is checked.
  EXPECT_EXIT(G_EQS_STREAMMW(&gp, &n, nums, &x, gx, &ld, &mw, gmw, &ld), ::testing::ExitedWithCode(1), "");
}

TEST_F(Components, AMissingDatabaseFailsEveryCallAndIsRetried) {
  eqhost::set_char("COMPDB", dir().string() + "/absent.dat");
  eqs_int ierr = 0;
  EQS_KRTINIT(&ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_NE(out(eqhost::kUnitErr).find(" Component data: " + dir().string() +
                                       "/absent.dat cannot be opened (No such file or directory)"),
            std::string::npos)
      << out(eqhost::kUnitErr);
  // With no database even a common name fails, and the count goes on from 1 to 2 since it is not
  // reset between the calls.
  EXPECT_EQ(load("N2", &ierr), 0);
  EXPECT_EQ(ierr, 2);
  // Number 1 would be valid in any loaded table, so the zero weight and the third error below come
  // from the missing data and not from a bad number.
  const eqs_int one = 1, num = 1;
  double mw = 3.0;
  EQS_COMPMW(&one, &num, &mw, &ierr);
  EXPECT_EQ(mw, 0.0);
  EXPECT_EQ(ierr, 3);

  write_file("small.dat",
             "component N2\n name Nitrogen\n kind real\n mw 28.014\n tb 77.35\n sg 0.8094\n"
             " atoms 0 0 0 2 0\n tc 126.2\n pc 33.98\n vc 90.1\n omega 0.037\n cp 3.5\nend\n");
  // The path is changed within the same process, so the load succeeds only if the earlier failure
  // is not remembered as final.
  eqhost::set_char("COMPDB", dir().string() + "/small.dat");
  ierr = 0;
  EQS_KRTINIT(&ierr);
  EXPECT_EQ(ierr, 0);
  // The sole component of the new file gets number 1, as numbering starts there.
  EXPECT_EQ(load("n2", &ierr), 1);
  EXPECT_EQ(comp::count(), 1);
}

TEST_F(Components, TheReaderRefusesDamagedData) {
  const std::string good =
      "component N2\n name Nitrogen\n kind real\n mw 28.014\n tb 77.35\n sg 0.8094\n"
      " atoms 0 0 0 2 0\n tc 126.2\n pc 33.98\n vc 90.1\n omega 0.037\n cp 3.5\nend\n";
  ASSERT_TRUE(comp::load_text(good, "good"));
  // Left open, without its end line, so that each case can add one faulty field and then close the
  // record.
  const std::string lump = "component X-Lmp\n name X\n kind pseudo\n mw 200\n tb 550\n sg 0.85\n atoms 14 26 0 0 0\n";
  struct Case {
    std::string text;
    // A fragment of the expected message. It ties each case to its own check, since a text refused
    // for some other reason would otherwise pass.
    const char* why;
  };
  // Most texts start with the good record, so the fault lies in a later one and must still reject
  // the whole text. Where a text breaks off after a bad field, that field has to be reported and
  // not the missing end. In the case of ranges that do not meet, Cp is 3.5 below 600 K and 3.6
  // above it.
  const Case cases[] = {
      {good + "component O2\n name Oxygen\n kind real\n", "has no end"},
      {"component N2\n name Nitrogen\n kind real\n mw 28\n tb 77\n sg 0.8\n atoms 0 0 0 2 0\n tc 126\n pc 34\n"
       " vc 90\n omega 0.04\nend\n",
       "needs tc, pc, vc, omega and cp"},
      {good + lump + " colour blue\nend\n", "unknown field colour"},
      {good + lump + " alias n2\nend\n", "the name n2 is used twice"},
      {good + "component ABCDEFGHIJKLM\n", "longer than 12"},
      {good + lump + " mw 12x\nend\n", "a field is given twice"},
      {good + "component Y-Lmp\n name Y\n kind pseudo\n mw 1e\n", "not a number: 1e"},
      {good + "component Y-Lmp\n name Y\n kind pseudo\n atoms 1 -2 0 0 0\n", "not negative"},
      {good + "component Y-Lmp\n name Y\n kind pseudo\n atoms 1 2 0 0\n", "needs 5 numbers"},
      {good + "component Z\n name Zed\n kind element\n mw 12\n tb 3000\n sg 2\n atoms 1 0 0 0 0\n tc 9\nend\n",
       "element takes"},
      {good + "component Q\n name Q\n kind real\n mw 12\n tb 300\n sg 2\n atoms 1 0 0 0 0\n tc 400\n pc 40\n"
              " vc 100\n omega 0.1\n cp 0.5\nend\n",
       "implausible heat capacity"},
      {good + "component Q\n name Q\n kind real\n mw nan\n", "not a number: nan"},
      {"mw 3\n", "statement outside a component"},
      {good + "component Q\n name Q\n kind real\n mw 12\n tb 300\n sg 2\n atoms 1 0 0 0 0\n tc 400\n pc 40\n"
              " vc 100\n omega 0.1\n cp 3.5\n cp2 3.5\nend\n",
       "cp2 goes with a cprange of three temperatures"},
      {good + "component Q\n name Q\n kind real\n mw 12\n tb 300\n sg 2\n atoms 1 0 0 0 0\n tc 400\n pc 40\n"
              " vc 100\n omega 0.1\n cp 3.5\n cprange 200 600 1500\nend\n",
       "cp2 goes with a cprange of three temperatures"},
      {good + "component Q\n name Q\n kind real\n mw 12\n tb 300\n sg 2\n atoms 1 0 0 0 0\n tc 400\n pc 40\n"
              " vc 100\n omega 0.1\n cp 3.5\n cp2 3.6\n cprange 200 600 1500\nend\n",
       "the two heat-capacity ranges do not meet"},
      {good + lump + " cprange 600 200\nend\n", "positive and rising"},
      {good + lump + " cprange 200 600 600\nend\n", "positive and rising"},
      {good + lump + " cprange 200 600\nend\n", "cprange without cp"},
      {good + lump + " hf -20\n hf -21\nend\n", "a field is given twice"},
      {good + "component Z\n name Zed\n kind element\n mw 12\n tb 3000\n sg 2\n atoms 1 0 0 0 0\n hf 0\nend\n",
       "element takes"},
      {"# only a comment\n", "no component"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(comp::load_text(c.text, "db", &why)) << c.why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    // The message has to begin with the label given to the reader, so that it names its source;
    // rfind with position 0 tests just the start.
    EXPECT_EQ(why.rfind("db:", 0), 0u) << why;
    // Nothing changed: the good data stay.
    EXPECT_EQ(comp::count(), 1);
    EXPECT_EQ(comp::find("N2"), 1);
  }
}

TEST_F(Components, EstimatesOfPseudoComponentConstants) {
  struct Case {
    const char* what;
    double tb, sg, mw;      // K, 60/60 F, kg/kmol
    double tc, pc, omega;   // published: K, bar
    double cp298;           // ideal-gas J/(mol K)
  };
  const Case cases[] = {
      {"n-octane", 398.83, 0.7068, 114.23, 568.7, 24.90, 0.399, 188.9},
      {"toluene", 383.78, 0.8719, 92.14, 591.75, 41.08, 0.264, 103.6},
      {"benzene", 353.24, 0.8845, 78.11, 562.05, 48.95, 0.210, 82.44},
  };
  for (const Case& c : cases) {
    // Only the boiling point, gravity and molecular weight go in. Substances with known constants
    // serve as the check on what is estimated for lumps, which have none published.
    const comp::Estimate e = comp::estimate(c.tb, c.sg, c.mw);
    // Ratios make the tolerances relative: 1.5 per cent of benzene's 562.05 K allows about 8.4 K.
    EXPECT_NEAR(e.tc / c.tc, 1.0, 0.015) << c.what;
    EXPECT_NEAR(e.pc / c.pc, 1.0, 0.05) << c.what;
    EXPECT_NEAR(e.omega / c.omega, 1.0, 0.05) << c.what;
    const double t = 298.15;
    // The coefficients give Cp over the gas constant as a quadratic in kelvin, so the factor in
    // J/(mol K) brings it to the unit of the published value.
    const double cp = 8.314462618 * (e.cp[0] + e.cp[1] * t + e.cp[2] * t * t);
    EXPECT_NEAR(cp / c.cp298, 1.0, 0.03) << c.what;
  }
}

TEST_F(Components, LumpPropertiesAreWrittenBack) {
  eqs_int ierr = 0;
  const eqs_int g = load("G-Lmp", &ierr), l = load("L-P-Lmp", &ierr), n2 = load("N2", &ierr);
  // A copy and not a reference: the update may change the record in place, and a reference would
  // then compare the new values with themselves.
  const comp::Component before_l = *comp::get(l);
  const double tc_g = comp::get(g)->tc;
  // Names of a host that holds the lumps by their fallback names only: the
  // numbers decide; an invalid number falls back on the name.
  Text<32> names[4] = {Text<32>("FCC_G_Lump"), Text<32>("FCC_L_P_Lump"), Text<32>("N2"), Text<32>("FCC_H_P_Lump")};
  const eqs_int nums[] = {g, l, n2, 0};
  const eqs_int n = 4;
  // -999 marks a property as not given. The whole array stands for each property this test does
  // not supply.
  const double none[4] = {-999.0, -999.0, -999.0, -999.0};
  // By position: G-Lmp gets new values, L-P-Lmp gets none, N2 gets values that must be refused,
  // and the last entry has number 0 and can be found only by its name.
  const double mw[4] = {110.0, -999.0, 30.0, 400.0};
  const double nbp[4] = {720.0, -999.0, 150.0, 1300.0};  // degrees Rankine
  const double sg[4] = {0.76, -999.0, 0.9, 0.82};
  const eqs_int zero = 0, std_unit = eqhost::kUnitStd, out_unit = eqhost::kUnitOut;
  EQS_PSUPDATE(names[0].c, &n, nums, mw, none, nbp, none, none, none, none, sg, none, none, none, none, none, none,
               none, &zero, &zero, &zero, &zero, &zero, &zero, &std_unit, &out_unit, &ierr, 32);
  // Neither the entry without values nor the one found by name counts as an error, and the refusal
  // of N2 does not keep the entry after it from being updated.
  EXPECT_EQ(ierr, 1);  // N2 is not a pseudo-component
  EXPECT_NE(std_text().find("N2 is not a pseudo-component"), std::string::npos);
  EXPECT_NE(out_text().find("N2 is not a pseudo-component"), std::string::npos);

  // H-P-Lmp is looked up here by its primary name, though the update knew it as FCC_H_P_Lump; both
  // must lead to the same record.
  const eqs_int list[] = {g, l, n2, load("H-P-Lmp", &ierr)};
  double m[4], b[4], s[4];
  eqs_int e = 0;
  EQS_COMPMW(&n, list, m, &e);
  EQS_COMPNBP(&n, list, b, &e);
  EQS_COMPSPGR(&n, list, s, &e);
  EXPECT_EQ(e, 0);
  EXPECT_DOUBLE_EQ(m[0], 110.0);
  // Not compared exactly, as the value is stored in kelvin and converted both ways: 720 / 1.8 =
  // 400 K and back.
  EXPECT_NEAR(b[0], 720.0, 1e-9);
  EXPECT_DOUBLE_EQ(s[0], 0.76);
  EXPECT_NE(comp::get(g)->tc, tc_g);  // estimated again from the new boiling point
  EXPECT_EQ(m[1], before_l.mw);       // -999 everywhere: unchanged
  EXPECT_EQ(comp::get(l)->tc, before_l.tc);
  EXPECT_DOUBLE_EQ(m[2], 28.014);     // a real component is not overwritten
  EXPECT_DOUBLE_EQ(m[3], 400.0);      // found by its name
  EXPECT_NEAR(b[3], 1300.0, 1e-9);
}

}  // namespace
