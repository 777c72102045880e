// The SCD element and macro look-ups and the component-profile selection
// that the reader builds with them.
#include <cstring>
#include <string>
#include <vector>

#include "tests/riser/riser_fixture.h"

namespace {

using namespace risrtest;

// A small element tree:
//   1 HYDROCARBON (HC)  2 LIGHTS  3 METHANE (C1)  4 ETHANE (C2)  5 PROPANE (C3)
//                       6 AROMATICS  7 BENZENE  8 TOLUENE (excluded)
//   9 INERTS  10 NITROGEN (N2)
// and the macros GASES (3, 4, 10) and BTX (7, 8).
void fill_tables() {
  ScdTables& t = scd_tables();
  std::memset(static_cast<void*>(&t), 0, sizeof t);
  struct E {
    const char* n1;
    const char* n2;
    i64 child, sibling, excluded;
  };
  const E e[] = {{"HYDROCARBON", "HC", 2, 9, 0}, {"LIGHTS", "", 3, 6, 0},     {"Methane", "C1", 0, 4, 0},
                 {"ETHANE", "C2", 0, 5, 0},      {"PROPANE", "C3", 0, 0, 0},  {"AROMATICS", "", 7, 0, 0},
                 {"BENZENE", "", 0, 8, 0},       {"TOLUENE", "", 0, 0, 1},    {"INERTS", "", 10, 0, 0},
                 {"NITROGEN", "N2", 0, 0, 0}};
  t.count = 10;
  t.first = 1;
  for (i64 k = 0; k < t.count; ++k) {
    ScdElement& el = t.elem[k];
    el.name_no = k + 1;
    el.len1 = static_cast<i64>(std::strlen(e[k].n1));
    el.len2 = static_cast<i64>(std::strlen(e[k].n2));
    el.child = e[k].child;
    el.sibling = e[k].sibling;
    el.excluded = e[k].excluded;
    fcc::fassign(t.name1[k], kScdNameLen, e[k].n1);
    fcc::fassign(t.name2[k], kScdNameLen, e[k].n2);
  }
  t.nmacro = 2;
  fcc::fassign(t.macro_name[0], kScdNameLen, "Gases");
  t.macro_count[0] = 3;
  t.macro_members[0][0] = 3, t.macro_members[0][1] = 4, t.macro_members[0][2] = 10;
  fcc::fassign(t.macro_name[1], kScdNameLen, "BTX");
  t.macro_count[1] = 2;
  t.macro_members[1][0] = 7, t.macro_members[1][1] = 8;
}

class Scd : public RiserTest {
 protected:
  void SetUp() override {
    RiserTest::SetUp();
    fill_tables();
  }
  // Names to numbers (NUMBERS in, 0 for a name), with the error count.
  static i64 lookup(std::vector<std::string>& names, std::vector<i64>& numbers) {
    std::vector<char> text(names.size() * 32, ' ');
    for (std::size_t k = 0; k < names.size(); ++k) fcc::fassign(&text[k * 32], 32, names[k]);
    const i64 n = static_cast<i64>(names.size());
    i64 errors = 0;
    EQX_SCDELIDX(&n, text.data(), numbers.data(), &errors, 32);
    for (std::size_t k = 0; k < names.size(); ++k) names[k] = std::string(fcc::FText(&text[k * 32], 32).trimmed());
    return errors;
  }
  static std::vector<i64> expand(const std::string& item, bool macro, i64* errors) {
    std::vector<i64> list(static_cast<std::size_t>(kScdMaxElements), -1);
    i64 n = -1;
    *errors = 0;
    fcctest::Text<32> t(item);
    if (macro)
      EQX_SCDMACRO(t.c, &n, list.data(), errors, 32);
    else
      EQX_SCDELEXP(t.c, &n, list.data(), errors, 32);
    list.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return list;
  }
};

TEST_F(Scd, NamesAndNumbers) {
  // By either name, in any case, left-trimmed.
  std::vector<std::string> names = {"methane", "  C2", "n2", "TOLUENE", "lights"};
  std::vector<i64> numbers(names.size(), 0);
  EXPECT_EQ(lookup(names, numbers), 0);
  EXPECT_EQ(numbers, (std::vector<i64>{3, 4, 10, 8, 2}));
  // Numbers to first names; one beyond the table is an error of its own.
  names = {"", "", ""};
  numbers = {7, 11, 3};
  EXPECT_EQ(lookup(names, numbers), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"BENZENE", "", "Methane"}));
  // An unknown name, or an excluded element, sets the count to the items.
  names = {"ETHANE", "XYLENE", "PROPANE"};
  numbers = {0, 0, 0};
  EXPECT_EQ(lookup(names, numbers), 3);
  EXPECT_EQ(numbers, (std::vector<i64>{4, 0, 0}));
  names = {"", ""};
  numbers = {8, 7};
  EXPECT_EQ(lookup(names, numbers), 2);
  names = {" "};
  numbers = {0};
  EXPECT_EQ(lookup(names, numbers), 1) << "a blank name";
}

TEST_F(Scd, ATreeDeeperThanTheStackIsAnError) {
  ScdTables& t = scd_tables();
  std::memset(static_cast<void*>(&t), 0, sizeof t);
  t.count = 60;
  t.first = 1;
  for (i64 k = 0; k < t.count; ++k) {
    t.elem[k].name_no = k + 1;
    t.elem[k].child = k + 1 < t.count ? k + 2 : 0;
    const std::string n = "E" + std::to_string(k + 1);
    fcc::fassign(t.name1[k], kScdNameLen, n);
    t.elem[k].len1 = static_cast<i64>(n.size());
  }
  std::vector<std::string> names = {"E40"};
  std::vector<i64> numbers = {0};
  EXPECT_EQ(lookup(names, numbers), 0);
  EXPECT_EQ(numbers[0], 40);
  names = {"E60"};
  numbers = {0};
  EXPECT_EQ(lookup(names, numbers), 1);
  i64 errors = 0;
  expand("E1", false, &errors);
  EXPECT_EQ(errors, 1);
}

TEST_F(Scd, ExpansionsAndMacros) {
  i64 errors = 0;
  EXPECT_EQ(expand("LIGHTS", false, &errors), (std::vector<i64>{3, 4, 5}));
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(expand("HC", false, &errors), (std::vector<i64>{3, 4, 5, 7, 8})) << "never past the subtree";
  EXPECT_EQ(expand("METHANE", false, &errors), (std::vector<i64>{3}));
  EXPECT_EQ(expand("TOLUENE", false, &errors), (std::vector<i64>{8}));
  scd_tables().exclusion = 1;
  EXPECT_EQ(expand("TOLUENE", false, &errors), std::vector<i64>{});
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(expand("XYLENE", false, &errors), std::vector<i64>{});
  EXPECT_EQ(errors, 1);
  // Macros by "&" or by no mark, elements by "@".
  EXPECT_EQ(expand("&gases", true, &errors), (std::vector<i64>{3, 4, 10}));
  EXPECT_EQ(expand("BTX", true, &errors), (std::vector<i64>{7, 8}));
  EXPECT_EQ(expand("@AROMATICS", true, &errors), (std::vector<i64>{7, 8}));
  EXPECT_EQ(errors, 0);
  for (const char* bad : {"&NONE", "@XYLENE", " ", "&"}) {
    expand(bad, true, &errors);
    EXPECT_GT(errors, 0) << bad;
  }
}

// The component-profile selection of the reader: each name an element, a
// mark expanding it, the species of the slot matched by element.
class Profile : public Scd {
 protected:
  void SetUp() override {
    Scd::SetUp();
    ASSERT_EQ(read(""), 0);
    i64* element = copy().lists.element;
    element[19] = 3, element[20] = 4, element[21] = 5, element[22] = 7, element[23] = 8;
  }
  // The statement after one that keeps the list (a data set the slot holds).
  i64 select(const std::string& list) { return read("FCC MECH DATA = FCC10LMP\nREPORT PROFILE COMPONENTS = " + list + "\n"); }
  std::vector<i64> profile() const {
    const ProfSel& p = copy().inst[0].profsel;
    return std::vector<i64>(p.list, p.list + p.header[1]);
  }
};

TEST_F(Profile, SpeciesOfTheNamedElements) {
  ASSERT_EQ(select("METHANE, ETHANE"), 0) << joined(err_lines());
  EXPECT_EQ(profile(), (std::vector<i64>{20, 21}));
  ASSERT_EQ(select("@LIGHTS, BENZENE"), 0);
  EXPECT_EQ(profile(), (std::vector<i64>{20, 21, 22, 23}));
  ASSERT_EQ(select("&BTX"), 0);
  EXPECT_EQ(profile(), (std::vector<i64>{23, 24}));
  ASSERT_EQ(select(""), 0);
  EXPECT_EQ(profile(), std::vector<i64>{}) << "an empty list";
  // The end of reading with the built-in mechanism puts the default list
  // in its place.
  ASSERT_EQ(read("REPORT PROFILE COMPONENTS = METHANE\n"), 0);
  EXPECT_EQ(profile().size(), 25u);
}

TEST_F(Profile, NamesThatDoNotResolve) {
  struct Case {
    std::string list;
    i64 errors;
    std::vector<std::string> body;
    i64 length;
  };
  const Case cases[] = {
      {"METHANE, XYLENE, ETHANE", 1, {"  Unknown SCD element name \"XYLENE\"."}, 3},
      {"METHANE, @XYLENE", 1, {"  Unknown SCD MACRO name \"XYLENE\"."}, 2},
      {"&HEAVY", 1, {"  Unknown SCD MACRO name \"HEAVY\"."}, 1},
      // An element that no species belongs to: the rest is still matched.
      {"&GASES",
       1,
       {"  Reactant selection element \"NITROGEN\"", "", "  does not match any loaded SCD component or structure."},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    clear_messages();
    EXPECT_EQ(select(c.list), c.errors);
    EXPECT_EQ(err_lines(), reading_box("RISER1", c.body));
    EXPECT_EQ(profile().size(), static_cast<std::size_t>(c.length));
  }
  EXPECT_EQ(profile(), (std::vector<i64>{20, 21, 0}));
}

TEST_F(Profile, TheListHoldsAtMostMaxSpeciesEntries) {
  ScdTables& t = scd_tables();
  fcc::fassign(t.macro_name[2], kScdNameLen, "MANY");
  t.macro_count[2] = kScdMaxMembers;
  for (i64 k = 0; k < kScdMaxMembers; ++k) t.macro_members[2][k] = 3;
  t.nmacro = 3;
  EXPECT_EQ(select("&MANY, &MANY, &MANY, &MANY, METHANE"), 1);
  EXPECT_EQ(err_lines(), reading_box("RISER1", {"  REPORT PROFILE COMPONENTS on line      2",
                                               "  lists more than  4800 components."}));
  const std::vector<i64> p = profile();
  ASSERT_EQ(p.size(), static_cast<std::size_t>(MAX_SPECIES));
  for (i64 s : p) ASSERT_EQ(s, 20);
}

}  // namespace
