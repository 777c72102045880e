// The built-in network "FCC10LMP" as the riser builds it (generation,
// post-processing, counting), with and without the ZSM-5 additive.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/components/compdb.h"
#include "tests/support/riser_standin.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace kintest;

// Builds the built-in riser network through build_builtin() and compares the resulting tables,
// entry by entry, with values written out here, without the ZSM-5 additive and in several tests
// also with it. Each test first builds the network, then reads the finished mechanism through s
// and the builder's working tables through b; tests that cover both catalysts call reset() before
// each build. Numbers in these tables start at 1 while the C++ arrays start at 0, hence the many
// "- 1" subscripts. The expected class and reaction tables hold one row per entry of the larger
// network, with a separate number for each catalyst and 0 where the entry is absent.
class BuiltIn : public fcctest::HostTest {
 protected:
  // Both references are bound when the fixture object is constructed, and tests that build twice
  // read both results through them.
  MechSlot& s = slot();
  MechBuild& b = build();

  // Linear search by trimmed id. A miss returns 0, which is no valid species number because
  // numbering starts at 1; ADD_FAILURE records the failure but lets the test run on.
  i64 species_number(const std::string& id) {
    for (i64 k = 1; k <= s.header()(Hdr::NSpecies); ++k)
      if (s.species_id(k).trimmed() == id) return k;
    ADD_FAILURE() << "no species " << id;
    return 0;
  }
  // Turns a class code into the class's record number, which depends on the catalyst: code 36 is
  // record 43 without the additive and 46 with it. The first match wins, so the lookup relies on a
  // code belonging to one class only.
  i64 class_of_code(i64 code) {
    for (i64 c = 1; c <= s.counts()(Cnt::NClasses); ++c)
      if (s.classes()(c, Cls::Code) == code) return c;
    ADD_FAILURE() << "no class of code " << code;
    return 0;
  }
  // Class c owns the list entries from ClassGroupStart[c - 1] up to, but not including,
  // ClassGroupStart[c], so the start array needs one closing element after the last class. The
  // names come back in list order, which lets callers check the order as well as the membership.
  std::vector<std::string> group_names_of(i64 c) {
    std::vector<std::string> names;
    for (i64 e = s.ClassGroupStart[c - 1]; e < s.ClassGroupStart[c]; ++e)
      names.emplace_back(s.group_name(s.ClassGroupList[e - 1]).trimmed());
    return names;
  }
};

// Checks the totals of both networks and the bounds that follow from them. The additive adds 3
// activity groups, 5 classes and 5 reactions, and leaves the species and selectivity classes as
// they were.
TEST_F(BuiltIn, CountsWithAndWithoutTheAdditive) {
  struct Case {
    i64 code, groups, classes, sel, species, reactions, group_entries;
  };
  // The group entries are the summed lengths of the class lists in kLists. Without the additive
  // that is 9 classes of list A with 8 names, 8 of B with 7, and so on, giving 469. With it, the
  // 58 classes not on list M gain one name each and 5 new classes bring 9 each: 469 + 58 + 45 =
  // 572.
  for (const Case& c : {Case{13, 21, 68, 12, 46, 68, 469}, Case{14, 24, 73, 12, 46, 73, 572}}) {
    SCOPED_TRACE(c.code);
    reset();
    // A failed build ends the test here, since the tables below would mean nothing; the text of
    // unit 1 is printed to help find the cause.
    ASSERT_EQ(build_builtin(c.code), 0) << out(kUnit1);
    EXPECT_EQ(s.counts()(Cnt::NActGroups), c.groups);
    EXPECT_EQ(s.counts()(Cnt::NClasses), c.classes);
    EXPECT_EQ(s.counts()(Cnt::NSelClasses), c.sel);
    EXPECT_EQ(s.header()(Hdr::NSpecies), c.species);
    EXPECT_EQ(s.NIntRxn, c.reactions);
    // The closing start is one past the last entry, so 469 entries give 470.
    EXPECT_EQ(s.ClassGroupStart[c.classes], c.group_entries + 1);
    // No add-in reactions: the first add-in number lies past the last reaction.
    EXPECT_EQ(s.FirstAddinRxn, c.reactions + 1);
    // With one reactant and one product entry per reaction, the next free position in both lists
    // is also the reaction count plus 1.
    EXPECT_EQ(b.RxnReacNext, c.reactions + 1);
    EXPECT_EQ(b.RxnProdNext, c.reactions + 1);
    // As a zero-based subscript, the reaction count addresses the entry just after the last used
    // one, which must still be 0.
    EXPECT_EQ(s.RxnReacSpecies[c.reactions], 0);
    EXPECT_EQ(s.RxnProdSpecies[c.reactions], 0);
    // Runs one step beyond the last reaction to cover the closing start too. Lists of length one
    // make each start equal to its reaction number.
    for (i64 r = 1; r <= c.reactions + 1; ++r) {
      EXPECT_EQ(s.RxnReacStart[r - 1], r);
      EXPECT_EQ(s.RxnProdStart[r - 1], r);
    }
    EXPECT_TRUE(out(kUnit1).empty()) << out(kUnit1);
    EXPECT_TRUE(out(kUnit3).empty()) << out(kUnit3);
  }
}

// Uses the additive build because it is the larger of the two: 73 classes against 68, 24 groups
// against 21 and 572 group entries against 469.
TEST_F(BuiltIn, TheNetworkFitsItsCapacities) {
  ASSERT_EQ(build_builtin(kCatalystZsm5), 0);
  EXPECT_LE(s.header()(Hdr::NSpecies), MAX_SPECIES);
  EXPECT_LE(s.header()(Hdr::NHost), MAX_COMPONENTS);
  EXPECT_LE(s.counts()(Cnt::NClasses), MAX_RXN_CLASS);
  EXPECT_LE(s.counts()(Cnt::NSelClasses), MAX_SEL_CLASS);
  EXPECT_LE(s.counts()(Cnt::NActGroups), MAX_ACT_GROUP);
  // The closing start minus 1 is the number of entries in use, here 573 - 1 = 572.
  EXPECT_LE(s.ClassGroupStart[s.counts()(Cnt::NClasses)] - 1, MAX_CLASS_GROUP_PTR);
  EXPECT_LE(s.NIntRxn, MAX_INT_RXN);
  // The comparison is strict here, unlike the ones above, so at least one position of the capacity
  // stays unused after the last reactant entry. The same holds for the products on the next line.
  EXPECT_LT(s.RxnReacStart[s.NIntRxn] - 1, MAX_INTRXN_RCOEF);
  EXPECT_LT(s.RxnProdStart[s.NIntRxn] - 1, MAX_INTRXN_PCOEF);
  EXPECT_LE(s.NO_REV_INT_RXN, MAX_REV_RXN);
  EXPECT_LE(b.NNetGenEntries, MAX_NG_PTR);
  // Group ids do not follow the group positions, and ActGroupById is subscripted by id, so the
  // largest id is searched for rather than taken from the group count.
  i64 max_id = 0;
  for (i64 g = 1; g <= s.counts()(Cnt::NActGroups); ++g) max_id = std::max(max_id, s.groups()(g, Act::Id));
  EXPECT_LE(max_id, MAX_GROUP_ID);
}

// Compares each species' id, name, stored lengths, attribute words, component number and molecular
// weight with a row of the table. A row's position is the species number, so reordering rows
// changes what is expected.
TEST_F(BuiltIn, SpeciesSlate) {
  ASSERT_EQ(build_builtin(), 0);
  struct Row {
    const char* id;
    const char* name;
    // The columns are matched by position with the Spc fields read below: word2 is LumpType, word3
    // LightIndex, word4 Related1, word8 Counted, word9 Phase, word10 InReaction, word13 LumpFlag
    // and word14 SelClass.
    i64 category, word2, word3, word4, word8, word9, word10, word13, word14;
  };
  // word 10 is 1 for every species after post-processing: all take part in a
  // reaction except the inorganic ones, which the generator leaves at 0.
  const Row rows[] = {
      {"C-Lmp", "FCC_C_Lump", 6, 219, 0, 0, 1, 1, 1, 1, 0},
      {"G-Lmp", "FCC_G_Lump", 6, 218, 0, 0, 1, 1, 1, 0, 0},
      {"L-P-Lmp", "FCC_L_P_Lump", 6, 201, 0, 0, 1, 1, 1, 0, 0},
      {"L-N-Lmp", "FCC_L_N_Lump", 6, 203, 0, 0, 1, 1, 1, 0, 0},
      {"L-AS-Lmp", "FCC_L_AS_Lump", 6, 205, 0, 0, 1, 1, 1, 0, 0},
      {"L-A1-Lmp", "FCC_L_A1_Lump", 6, 207, 0, 0, 1, 1, 1, 0, 0},
      {"L-A2-Lmp", "FCC_L_A2_Lump", 6, 209, 0, 0, 1, 1, 1, 0, 0},
      {"H-P-Lmp", "FCC_H_P_Lum", 6, 202, 0, 0, 1, 1, 1, 0, 0},
      {"H-N-Lmp", "FCC_H_N_Lump", 6, 204, 0, 0, 1, 1, 1, 0, 0},
      {"H-AS-Lmp", "FCC_H_AS_Lump", 6, 206, 0, 0, 1, 1, 1, 0, 0},
      {"H-A1-Lmp", "FCC_H_A1_Lump", 6, 208, 0, 0, 1, 1, 1, 0, 0},
      {"H-A2-Lmp", "FCC_H_A2_Lump", 6, 210, 0, 0, 1, 1, 1, 0, 0},
      {"H-A3-Lmp", "FCC_H_A3_Lump", 6, 211, 0, 0, 1, 1, 1, 0, 0},
      {"R-P-Lmp", "FCC_R_P_Lump", 6, 212, 0, 0, 1, 1, 1, 0, 0},
      {"R-N-Lmp", "FCC_R_N_Lump", 6, 213, 0, 0, 1, 1, 1, 0, 0},
      {"R-AS-Lmp", "FCC_R_AS_Lump", 6, 214, 0, 0, 1, 1, 1, 0, 0},
      {"R-A1-Lmp", "FCC_R_A1_Lump", 6, 215, 0, 0, 1, 1, 1, 0, 0},
      {"R-A2-Lmp", "FCC_R_A2_Lump", 6, 216, 0, 0, 1, 1, 1, 0, 0},
      {"R-A3-Lmp", "FCC_R_A3_Lump", 6, 217, 0, 0, 1, 1, 1, 0, 0},
      {"Water", "Water", 1, 0, 0, 0, 1, 1, 0, 0, 0},
      {"N2", "Nitrogen", 1, 0, 0, 0, 1, 1, 0, 0, 0},
      {"O2", "Oxygen", 1, 0, 0, 0, 1, 1, 0, 0, 0},
      {"CO", "Carbon Monoxide", 1, 0, 0, 0, 1, 1, 0, 0, 0},
      {"CO2", "Carbon Dioxide", 1, 0, 0, 0, 1, 1, 0, 0, 0},
      {"H2S", "Hydrogen Sulfide", 1, 0, 0, 0, 1, 1, 0, 0, 0},
      {"H2", "Hydrogen", 7, 0, 1, 1, 0, 1, 1, 2, 1},
      {"Methane", "Methane", 7, 0, 2, 1, 0, 1, 1, 2, 2},
      {"Ethane", "Ethane", 7, 0, 3, 1, 0, 1, 1, 2, 3},
      {"Ethylene", "Ethylene", 7, 0, 4, 1, 0, 1, 1, 2, 4},
      {"Propane", "Propane", 7, 0, 5, 1, 0, 1, 1, 2, 5},
      {"Propylen", "Propylene", 7, 0, 6, 1, 0, 1, 1, 2, 6},
      {"nButane", "n-Butane", 7, 0, 7, 1, 0, 1, 1, 2, 7},
      {"Isobutan", "IsoButane", 7, 0, 8, 1, 0, 1, 1, 2, 8},
      {"Butenes", "Butenes", 7, 0, 9, 1, 0, 1, 1, 2, 9},
      {"nPentane", "n-Pentane", 7, 0, 10, 2, 0, 1, 1, 2, 10},
      {"Isopenta", "Isopentane", 7, 0, 11, 2, 0, 1, 1, 2, 11},
      {"Pentenes", "Pentenes", 7, 0, 12, 2, 0, 1, 1, 2, 12},
      {"FCC_Kin_Coke", "FCC_CCoke", 4, 221, 0, 0, 0, 4, 1, 0, 0},
      {"FCC_Met_Coke", "FCC_MCoke", 4, 221, 0, 0, 0, 4, 1, 0, 0},
      {"FCC_C_PRECOKE", "FCC_C_PreCoke", 4, 221, 0, 0, 0, 4, 1, 0, 0},
      {"FCC_FREE_H", "FCC_Free_H", 4, 221, 0, 0, 0, 4, 1, 0, 0},
      {"FCC_C_COKE", "FCC_C_Coke", 4, 221, 0, 0, 0, 4, 1, 0, 0},
      {"FCC_H_COKE", "FCC_H_Coke", 4, 221, 0, 0, 0, 4, 1, 0, 0},
      {"FCC_O_COKE", "FCC_O_Coke", 4, 221, 0, 0, 0, 4, 1, 0, 0},
      {"FCC_N_COKE", "FCC_N_Coke", 4, 221, 0, 0, 0, 4, 1, 0, 0},
      {"FCC_S_COKE", "FCC_S_Coke", 4, 221, 0, 0, 0, 4, 1, 0, 0},
  };
  // Guards the fixed bound of the loop below, which would read past the table if rows were
  // removed.
  ASSERT_EQ(std::size(rows), 46u);
  for (i64 n = 1; n <= 46; ++n) {
    const Row& r = rows[n - 1];
    SCOPED_TRACE(r.id);
    EXPECT_EQ(s.species_id(n).trimmed(), r.id);
    // The length is stored apart from the text and must match the id without padding, for example
    // 5 for "C-Lmp".
    EXPECT_EQ(s.SpeciesIdLen[n - 1], static_cast<i64>(std::string(r.id).size()));
    EXPECT_EQ(s.species_name(n).trimmed(), r.name);
    EXPECT_EQ(s.SpeciesNameLen[n - 1], static_cast<i64>(std::string(r.name).size()));
    const SpcRec sp = s.species();
    const i64 got[] = {sp(n, Spc::Category),   sp(n, Spc::LumpType), sp(n, Spc::LightIndex),
                       sp(n, Spc::Related1),   sp(n, Spc::Counted),  sp(n, Spc::Phase),
                       sp(n, Spc::InReaction), sp(n, Spc::LumpFlag), sp(n, Spc::SelClass)};
    const i64 want[] = {r.category, r.word2, r.word3, r.word4, r.word8, r.word9, r.word10, r.word13, r.word14};
    // Comparing vectors reports all nine words of a species in one failure message.
    EXPECT_EQ(std::vector<i64>(got, got + 9), std::vector<i64>(want, want + 9));
    if (n <= 37) {
      // Host species: the host's component number and molecular weight.
      const i64 num = eqhost::comp::find(r.id);
      // Stops before the lookup two lines down, which dereferences the record found for num.
      ASSERT_GT(num, 0) << "the host does not hold " << r.id;
      EXPECT_EQ(s.SpeciesCompId[n - 1], num);
      EXPECT_EQ(s.SpeciesMW[n - 1], eqhost::comp::get(num)->mw);
    } else {
      // Species 38 to 46 have no component in the host, so they carry their own species number
      // instead. Only the first two of them, FCC_Kin_Coke and FCC_Met_Coke, have a molecular
      // weight.
      EXPECT_EQ(s.SpeciesCompId[n - 1], n);
      EXPECT_EQ(s.SpeciesMW[n - 1], n <= 39 ? 12.5 : 0.0);
    }
  }
  // Several words can be checked against the rows above: 46 species are 37 held by the host plus 9
  // others, and the 37 are 19 lumps, 12 light species and 6 inorganic ones. The 25 equals the rows
  // whose word 8 is 1, the lumps and the inorganic species.
  const i64 header[] = {46, 37, 0, 9, 19, 12, 0, 25, 0, 0, 0, 0, 34, 0, 0, 0};
  EXPECT_EQ(std::vector<i64>(s.KinSpeciesHeader, s.KinSpeciesHeader + 16), std::vector<i64>(header, header + 16));
}

// The map holds the key words that must point to a species, given by id so that the expectation
// does not depend on the numbering.
TEST_F(BuiltIn, KeySpecies) {
  ASSERT_EQ(build_builtin(), 0);
  const std::map<int, std::string> keys = {
      {1, "Water"},         {3, "FCC_C_PRECOKE"}, {4, "FCC_FREE_H"}, {5, "FCC_C_COKE"}, {6, "FCC_H_COKE"},
      {7, "FCC_O_COKE"},    {8, "FCC_N_COKE"},    {9, "FCC_S_COKE"}, {10, "H2"},        {11, "Methane"},
      {12, "C-Lmp"},        {13, "G-Lmp"},        {14, "H-A1-Lmp"},  {15, "H-A2-Lmp"},  {16, "H-A3-Lmp"},
      {17, "FCC_Kin_Coke"}, {18, "FCC_Met_Coke"}, {19, "R-A1-Lmp"},  {20, "R-A2-Lmp"},  {21, "R-A3-Lmp"},
  };
  // Visits the whole array, not just the map, so a word without an entry, such as word 2, must be
  // exactly 0.
  for (int w = 1; w <= KEY_SPECIES_WORDS; ++w) {
    SCOPED_TRACE(w);
    const auto it = keys.find(w);
    EXPECT_EQ(s.KinKeySpecies[w - 1], it == keys.end() ? 0 : species_number(it->second));
  }
  // These two use fixed numbers instead of a search by id, which also pins the numbering itself:
  // C-Lmp comes first and FCC_Kin_Coke follows the 37 host species.
  EXPECT_EQ(s.keys()(Key::CLump), 1);
  EXPECT_EQ(s.keys()(Key::CatCoke), 38);
}

// Checks the order of the groups, their ids and methods, and the parameter and variable positions
// that the counting step gives them. The first 21 rows serve both catalysts; the last three exist
// only with the additive.
TEST_F(BuiltIn, ActivityGroups) {
  struct Row {
    i64 id;
    const char* name;
    i64 params, method;
  };
  // Rows stand in group position order. Positions 4 to 7 carry the ids 5, 7, 6 and 4, so position
  // and id cannot be swapped for one another.
  const Row rows[] = {
      {1, "Glbl_Base", 1, 201},         {2, "Glbl_Decay", 3, 203},       {3, "Gen_Cracking", 1, 201},
      {5, "Zeol_Acidity", 6, 202},      {7, "Zeolite_FrshCat", 2, 202},  {6, "Zeolite_EqCat", 2, 202},
      {4, "Zeolite_Base", 1, 202},      {8, "Coke_Deact", 5, 204},       {9, "Arom_Adsrp", 5, 207},
      {10, "Nitro_Deact", 6, 208},      {11, "G_Pr_NDeact", 6, 208},     {12, "CokePr_NDeact", 6, 208},
      {13, "Coke_Prod_Act", 3, 205},    {14, "Gen_Coking", 1, 201},      {15, "Contam_Coke_Act", 3, 206},
      {16, "Gas_Make_Act", 3, 209},     {17, "Resid_Crk_Act", 1, 201},   {18, "Resid_Coke_Act", 1, 201},
      {19, "Condensation_Act", 1, 201}, {20, "Crk_Blk_Den_Act", 6, 210}, {21, "Coke_Blk_Den_Act", 6, 211},
      {22, "ZSM5_Base", 1, 201},        {23, "Zeol_Blend_Act", 1, 202},  {24, "ZSM5_Blend_Act", 1, 202},
  };
  for (const i64 code : {kCatalystBase, kCatalystZsm5}) {
    SCOPED_TRACE(code);
    reset();
    ASSERT_EQ(build_builtin(code), 0);
    const i64 n = code == kCatalystZsm5 ? 24 : 21;
    ASSERT_EQ(s.counts()(Cnt::NActGroups), n);
    // The group parameters follow the blocks counted before them: 1 + 68 + 68 + 6 + 136 + 204 +
    // 240 = 723. The additive's 5 extra classes enlarge four of these blocks by 5, 5, 10 and 15,
    // which gives the shift of 35.
    i64 first_param = 723 + (code == kCatalystZsm5 ? 35 : 0);  // KinCounts word 38
    for (i64 g = 1; g <= n; ++g) {
      const Row& r = rows[g - 1];
      SCOPED_TRACE(r.name);
      EXPECT_EQ(s.group_name(g).trimmed(), r.name);
      EXPECT_EQ(s.groups()(g, Act::Id), r.id);
      EXPECT_EQ(s.groups()(g, Act::NParams), r.params);
      EXPECT_EQ(s.groups()(g, Act::Method), r.method);
      // Counting: parameter positions from KinCounts word 38, variables from word 43.
      EXPECT_EQ(s.groups()(g, Act::FirstParam), first_param);
      // A group takes a single variable whatever its number of parameters, so these numbers rise
      // by one per group.
      EXPECT_EQ(s.groups()(g, Act::VarNo), s.counts()(Cnt::OffActGroupPt) + g - 1);
      // The next group starts right after this group's parameters: without the additive, group 1
      // is at 723, group 2 at 724 and, as group 2 has three parameters, group 3 at 727.
      first_param += r.params;
    }
    // The inverse of the id column: id 4 is found at position 7, id 5 at position 4, id 6 at
    // position 6 and id 7 at position 5. From id 8 on, id and position agree.
    const i64 by_id[] = {1, 2, 3, 7, 4, 6, 5, 8};
    EXPECT_EQ(std::vector<i64>(b.ActGroupById, b.ActGroupById + 8), std::vector<i64>(by_id, by_id + 8));
    for (i64 id = 9; id <= n; ++id) EXPECT_EQ(b.ActGroupById[id - 1], id);
  }
}

// The class table: record numbers without and with the additive (0: only
// with it), slot, code, name, rate form and activity-group list.
struct ClassRow {
  // The slot cannot be computed from the code by a fixed offset: slot 3 holds code 14 while slot 4
  // holds code 13. Both are therefore listed.
  i64 rec13, rec14, slot, code;
  const char* name;
  i64 rate_form;
  char list;  // 'A' .. 'H', 'M', or '1' .. '3' for Z1 .. Z3
};
// Rows must stay in ascending record order for both catalysts, because the test advances its
// structural-term position row by row. The additive's classes sit in the middle as well as at the
// end, so later records shift: code 36 moves from 43 to 46.
const ClassRow kClassRows[] = {
    {1, 1, 1, 11, "Gasoline_to_C", 1, 'A'},         {2, 2, 2, 12, "L_Par_Crk_to_C", 1, 'A'},
    {3, 3, 3, 14, "H_Par_Crk_to_C", 1, 'A'},        {4, 4, 4, 13, "L_Par_Crk_to_G", 1, 'B'},
    {5, 5, 5, 15, "H_Par_Crk_to_G", 1, 'B'},        {6, 6, 6, 16, "HPar_Crk_to_Lpar", 1, 'C'},
    {7, 7, 7, 17, "LN_Crk_to_C", 1, 'A'},           {8, 8, 8, 19, "HN_Crk_to_C", 1, 'A'},
    {9, 9, 9, 18, "LN_Crk_to_G", 1, 'B'},           {10, 10, 10, 20, "HN_Crk_to_G", 1, 'B'},
    {11, 11, 11, 21, "HN_Crk_to_LN", 1, 'C'},       {12, 12, 13, 23, "LASC_Crk_to_C", 101, 'A'},
    {13, 13, 14, 25, "HASC_Crk_to_C", 101, 'A'},    {14, 14, 15, 24, "LASC_Crk_to_G", 101, 'B'},
    {15, 15, 16, 26, "HASC_Crk_to_G", 101, 'B'},    {16, 16, 17, 27, "HASC_to_LASC", 101, 'C'},
    {17, 17, 18, 28, "HASC_to_ArRing", 101, 'C'},   {18, 18, 19, 29, "LARG_Crk_to_C", 1, 'A'},
    {19, 19, 20, 30, "HARG_Crk_to_C", 1, 'A'},      {20, 20, 21, 31, "HARG_Crk_to_LARG", 1, 'C'},
    {21, 21, 22, 32, "HARG_to_MCoke", 1, 'M'},      {22, 22, 12, 22, "HN_to_MCoke", 1, 'M'},
    {23, 23, 37, 47, "LARG_Crk_to_G", 1, 'B'},      {24, 24, 38, 48, "HARG_Crk_to_G", 1, 'B'},
    {25, 25, 39, 49, "HPar_Cyc_to_HASC", 1, 'D'},   {26, 26, 40, 50, "HPar_Cyc_to_HARG", 1, 'D'},
    {27, 27, 41, 51, "HNap_Cnd_to_HASC", 1, 'D'},   {28, 28, 42, 52, "HNap_Cnd_to_HARG", 1, 'D'},
    {29, 29, 43, 53, "PRsd_Crk_to_LPar", 1, 'E'},   {30, 30, 44, 54, "PRsd_Crk_to_HPar", 1, 'E'},
    {31, 31, 45, 55, "NRsd_Crk_to_LNap", 1, 'E'},   {32, 32, 46, 56, "NRsd_Crk_to_HNap", 1, 'E'},
    {33, 33, 47, 57, "ASRsd_Crk_to_HAsc", 1, 'E'},  {34, 34, 48, 58, "ASRsd_Crk_to_LAsc", 1, 'E'},
    {35, 35, 49, 59, "A1Rsd_Crk_to_HArg", 1, 'E'},  {36, 36, 50, 60, "HASC_to_HAr2rg", 0, 'C'},
    {37, 37, 51, 61, "HA1rg_to_HAr2rg", 0, 'C'},    {38, 38, 52, 62, "HAr2rg_to_LAr2rg", 0, 'C'},
    {39, 39, 53, 63, "A2Rsd_Crk_to_HA2rg", 1, 'E'}, {40, 40, 54, 64, "A3Rsd_Crk_to_HA3rg", 1, 'E'},
    {41, 41, 55, 65, "ASRsd_Crk_to_LPar", 1, 'E'},  {42, 42, 56, 66, "ASRsd_Crk_to_HPar", 1, 'E'},
    {0, 43, 23, 33, "LPar_ZCrk_to_G", 1, '1'},      {0, 44, 24, 34, "LPar_ZCrk_to_C", 1, '2'},
    {0, 45, 25, 35, "G_ZCrk_to_C", 1, '2'},         {43, 46, 26, 36, "Gasoline_to_CCoke", 1, 'F'},
    {44, 47, 27, 37, "L_Par_to_CCoke", 1, 'F'},     {45, 48, 28, 38, "H_Par_to_CCoke", 1, 'F'},
    {46, 49, 29, 39, "LN_to_Ccoke", 1, 'F'},        {47, 50, 30, 40, "HN_to_CCoke", 1, 'F'},
    {48, 51, 31, 41, "LASC_to_CCoke", 1, 'G'},      {49, 52, 32, 42, "HASC_to_CCoke", 1, 'F'},
    {50, 53, 33, 43, "LARG_to_CCoke", 1, 'F'},      {51, 54, 34, 44, "HARG_to_CCoke", 1, 'F'},
    {52, 55, 57, 67, "LAr2Rg_to_CCoke", 1, 'F'},    {53, 56, 58, 68, "LAr2rg_to_MCoke", 1, 'M'},
    {54, 57, 59, 69, "HAr2Rg_to_CCoke", 1, 'F'},    {55, 58, 60, 70, "HAr2rg_to_MCoke", 1, 'M'},
    {56, 59, 61, 71, "HAr3Rg_to_CCoke", 1, 'F'},    {57, 60, 62, 72, "HAr3rg_to_MCoke", 1, 'M'},
    {58, 61, 63, 73, "PRsd_to_CCoke", 1, 'H'},      {59, 62, 64, 74, "A1Rsd_to_CCoke", 1, 'H'},
    {60, 63, 65, 75, "A1Rsd_to_MCoke", 1, 'M'},     {61, 64, 66, 76, "A2Rsd_to_CCoke", 1, 'H'},
    {62, 65, 67, 77, "A2Rsd_to_MCoke", 1, 'M'},     {63, 66, 68, 78, "A3Rsd_to_CCoke", 1, 'H'},
    {64, 67, 69, 79, "A3Rsd_to_MCoke", 1, 'M'},     {65, 68, 70, 80, "ASRsd_to_CCoke", 1, 'H'},
    {66, 69, 71, 81, "ASRsd_to_MCoke", 1, 'M'},     {67, 70, 72, 82, "NRsd_to_CCoke", 1, 'H'},
    {68, 71, 73, 83, "NRsd_to_MCoke", 1, 'M'},      {0, 72, 35, 45, "LPar_Z_to_CCoke", 1, '3'},
    {0, 73, 36, 46, "G_Z_to_CCoke", 1, '3'},
};

// Group names in the order in which a class must list them. F and G hold the same names but swap
// Coke_Prod_Act and Coke_Blk_Den_Act, so the order matters. Zeol_Blend_Act is not shown here,
// since the test adds it for the additive case.
const std::map<char, std::vector<std::string>> kLists = {
    {'A',
     {"Glbl_Base", "Glbl_Decay", "Coke_Deact", "Arom_Adsrp", "Nitro_Deact", "Gas_Make_Act", "Crk_Blk_Den_Act",
      "Gen_Cracking"}},
    {'B',
     {"Glbl_Base", "Glbl_Decay", "Coke_Deact", "Arom_Adsrp", "G_Pr_NDeact", "Crk_Blk_Den_Act", "Gen_Cracking"}},
    {'C',
     {"Glbl_Base", "Glbl_Decay", "Coke_Deact", "Arom_Adsrp", "Nitro_Deact", "Crk_Blk_Den_Act", "Gen_Cracking"}},
    {'D',
     {"Glbl_Base", "Glbl_Decay", "Coke_Deact", "Arom_Adsrp", "Condensation_Act", "Crk_Blk_Den_Act",
      "Gen_Cracking"}},
    {'E',
     {"Glbl_Base", "Glbl_Decay", "Coke_Deact", "Arom_Adsrp", "Resid_Crk_Act", "Crk_Blk_Den_Act", "Gen_Cracking"}},
    {'F',
     {"Glbl_Base", "Glbl_Decay", "Coke_Deact", "Arom_Adsrp", "CokePr_NDeact", "Coke_Prod_Act", "Coke_Blk_Den_Act",
      "Gen_Coking"}},
    {'G',
     {"Glbl_Base", "Glbl_Decay", "Coke_Deact", "Arom_Adsrp", "CokePr_NDeact", "Coke_Blk_Den_Act", "Coke_Prod_Act",
      "Gen_Coking"}},
    {'H',
     {"Glbl_Base", "Glbl_Decay", "Coke_Deact", "Arom_Adsrp", "CokePr_NDeact", "Coke_Prod_Act", "Resid_Coke_Act",
      "Coke_Blk_Den_Act", "Gen_Coking"}},
    {'M', {"Contam_Coke_Act", "Coke_Blk_Den_Act", "Gen_Coking"}},
    {'1',
     {"Glbl_Base", "Glbl_Decay", "Coke_Deact", "Arom_Adsrp", "G_Pr_NDeact", "ZSM5_Base", "ZSM5_Blend_Act",
      "Crk_Blk_Den_Act", "Gen_Cracking"}},
    {'2',
     {"Glbl_Base", "Glbl_Decay", "Coke_Deact", "Arom_Adsrp", "Nitro_Deact", "ZSM5_Base", "ZSM5_Blend_Act",
      "Crk_Blk_Den_Act", "Gen_Cracking"}},
    {'3',
     {"Glbl_Base", "Glbl_Decay", "Coke_Deact", "Arom_Adsrp", "CokePr_NDeact", "ZSM5_Base", "ZSM5_Blend_Act",
      "Coke_Blk_Den_Act", "Gen_Coking"}},
};

// Walks the class table once per catalyst and checks the slot map, the class record and the group
// list of each row.
TEST_F(BuiltIn, ClassRecordsSlotsAndGroupLists) {
  ASSERT_EQ(std::size(kClassRows), 73u);
  for (const i64 code : {kCatalystBase, kCatalystZsm5}) {
    SCOPED_TRACE(code);
    reset();
    ASSERT_EQ(build_builtin(code), 0);
    const bool additive = code == kCatalystZsm5;
    i64 q = 1;  // structural-term position of the class (counting)
    for (const ClassRow& row : kClassRows) {
      const i64 c = additive ? row.rec14 : row.rec13;
      SCOPED_TRACE(row.name);
      if (c == 0) {
        // A class that this catalyst leaves out must have an empty slot, not merely lack a record.
        EXPECT_EQ(b.RxnClassSlot[row.slot - 1], 0);
        continue;
      }
      EXPECT_EQ(b.RxnClassSlot[row.slot - 1], c);
      EXPECT_EQ(s.class_name(c).trimmed(), row.name);
      const ClsRec cl = s.classes();
      EXPECT_EQ(cl(c, Cls::Code), row.code);
      EXPECT_EQ(cl(c, Cls::RateForm), row.rate_form);
      EXPECT_EQ(cl(c, Cls::Reversible), 0);
      EXPECT_EQ(cl(c, Cls::BaseCN), 0);
      EXPECT_EQ(cl(c, Cls::NFwdStr), 3);
      EXPECT_EQ(cl(c, Cls::FwdStrForm), 101);
      EXPECT_EQ(cl(c, Cls::RevStrForm), 101);
      EXPECT_EQ(cl(c, Cls::RecordNo), c);
      // One reaction of analogy number 1 per class.
      EXPECT_EQ(cl(c, Cls::NRxn), 1);
      EXPECT_EQ(cl(c, Cls::AnalogyMin), 1);
      EXPECT_EQ(cl(c, Cls::AnalogyMax), 1);
      EXPECT_EQ(cl(c, Cls::FwdTermPos), q);
      // Each class reserves three parameters but, as q shows, only two structural terms: class 2
      // starts at parameter 4 and term 3.
      EXPECT_EQ(cl(c, Cls::FwdParamPos), 3 * (c - 1) + 1);
      // Advanced only for classes that exist, since absent ones have left the loop body above.
      q += 2;
      std::vector<std::string> list = kLists.at(row.list);
      // With the additive, the classes on lists A to H gain this group as their last entry. List M
      // is outside the range and stays at three names, and the lists 1 to 3 already contain
      // ZSM5_Blend_Act instead.
      if (additive && row.list >= 'A' && row.list <= 'H') list.push_back("Zeol_Blend_Act");
      EXPECT_EQ(group_names_of(c), list);
      EXPECT_EQ(cl(c, Cls::NGroups), static_cast<i64>(list.size()));
    }
    // The first four classes use lists A, A, A and B, of lengths 8, 8, 8 and 7; with the additive
    // each is one longer, so the starts move from 9, 17, 25, 32 to 10, 19, 28, 36.
    EXPECT_EQ(std::vector<i64>(s.ClassGroupStart, s.ClassGroupStart + 5),
              additive ? (std::vector<i64>{1, 10, 19, 28, 36}) : (std::vector<i64>{1, 9, 17, 25, 32}));
    // Records past the generated classes keep the generator's presets.
    const i64 n = s.counts()(Cnt::NClasses);
    // Looks at the first unused record and at the very last one, the two ends of the unused range.
    EXPECT_EQ(s.classes()(n + 1, Cls::AnalogyMin), kAnalogyMinPreset);
    EXPECT_EQ(s.classes()(MAX_RXN_CLASS, Cls::AnalogyMin), kAnalogyMinPreset);
    // No class lists the four zeolite groups.
    for (i64 e = 1; e < s.ClassGroupStart[n]; ++e) {
      const i64 g = s.ClassGroupList[e - 1];
      // Positions 4 to 7 are Zeol_Acidity, Zeolite_FrshCat, Zeolite_EqCat and Zeolite_Base. The
      // test is on the position in the group table, not on the id.
      EXPECT_TRUE(g < 4 || g > 7) << "entry " << e;
    }
  }
}

// The twelve classes follow the order of the light species H2 to Pentenes, whose SelClass word in
// the species table runs from 1 to 12 in the same way.
TEST_F(BuiltIn, SelectivityClasses) {
  ASSERT_EQ(build_builtin(), 0);
  const char* names[] = {"DL_H2",     "DL_CH4",    "DL_C2H6", "DL_C2H4",   "DL_C3H8",   "DL_C3H6",
                         "DL_NC4H10", "DL_IC4H10", "DL_C4H8", "DL_NC5H12", "DL_IC5H12", "DL_C5H10"};
  for (i64 k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(s.sel_name(k).trimmed(), names[k - 1]);
    EXPECT_EQ(b.SelClassList[k - 1], k);
    EXPECT_EQ(s.sel_classes()(k, Sel::ClassNo), k);
    EXPECT_EQ(s.sel_classes()(k, Sel::NParams), 20);
    // Blocks of 20 parameters follow each other without gaps: class 12 starts at 221 and ends at
    // 240, the total in KinCounts word 13.
    EXPECT_EQ(s.sel_classes()(k, Sel::FirstParam), 1 + 20 * (k - 1));
    EXPECT_EQ(s.sel_classes()(k, Sel::NGroups), 0);
  }
}

// The reaction table: numbers without and with the additive (0: only with
// it), reactant, product and class code.
struct RxnRow {
  // Here too the additive's reactions are inserted among the others, so later numbers shift: H-N
  // to L-N is reaction 8 without the additive and 10 with it.
  i64 n13, n14;
  const char* reac;
  const char* prod;
  i64 code;
};
// Reactant and product do not identify a reaction: L-P to G occurs under code 13 and, with the
// additive, again under code 33. Only the class code tells them apart. The rows must rise in
// reaction number, because the test numbers the XPower reactions in row order.
const RxnRow kRxnRowsExpected[] = {
    {1, 1, "H-P", "L-P", 16},     {2, 2, "H-P", "G", 15},       {3, 3, "H-P", "C", 14},
    {4, 4, "H-P", "H-AS", 49},    {5, 5, "H-P", "H-A1", 50},    {6, 6, "L-P", "G", 13},
    {7, 7, "L-P", "C", 12},       {0, 8, "L-P", "G", 33},       {0, 9, "L-P", "C", 34},
    {8, 10, "H-N", "L-N", 21},    {9, 11, "H-N", "G", 20},      {10, 12, "H-N", "C", 19},
    {11, 13, "H-N", "H-AS", 51},  {12, 14, "H-N", "H-A1", 52},  {13, 15, "H-N", "Met", 22},
    {14, 16, "L-N", "G", 18},     {15, 17, "L-N", "C", 17},     {16, 18, "H-AS", "L-AS", 27},
    {17, 19, "H-AS", "L-A1", 28}, {18, 20, "H-AS", "H-A2", 60}, {19, 21, "H-AS", "G", 26},
    {20, 22, "H-AS", "C", 25},    {21, 23, "L-AS", "G", 24},    {22, 24, "L-AS", "C", 23},
    {23, 25, "H-A1", "L-A1", 31}, {24, 26, "H-A1", "G", 48},    {25, 27, "H-A1", "C", 30},
    {26, 28, "H-A1", "H-A2", 61}, {27, 29, "H-A1", "Met", 32},  {28, 30, "L-A1", "G", 47},
    {29, 31, "L-A1", "C", 29},    {30, 32, "G", "C", 11},       {0, 33, "G", "C", 35},
    {31, 34, "H-P", "Kin", 38},   {32, 35, "L-P", "Kin", 37},   {0, 36, "L-P", "Kin", 45},
    {33, 37, "H-N", "Kin", 40},   {34, 38, "L-N", "Kin", 39},   {35, 39, "H-AS", "Kin", 42},
    {36, 40, "L-AS", "Kin", 41},  {37, 41, "H-A1", "Kin", 44},  {38, 42, "L-A1", "Kin", 43},
    {39, 43, "G", "Kin", 36},     {0, 44, "G", "Kin", 46},      {40, 45, "H-A2", "L-A2", 62},
    {41, 46, "H-A2", "Kin", 69},  {42, 47, "H-A2", "Met", 70},  {43, 48, "L-A2", "Kin", 67},
    {44, 49, "L-A2", "Met", 68},  {45, 50, "H-A3", "Kin", 71},  {46, 51, "H-A3", "Met", 72},
    {47, 52, "R-P", "H-P", 54},   {48, 53, "R-P", "L-P", 53},   {49, 54, "R-P", "Kin", 73},
    {50, 55, "R-N", "H-N", 56},   {51, 56, "R-N", "L-N", 55},   {52, 57, "R-N", "Kin", 82},
    {53, 58, "R-N", "Met", 83},   {54, 59, "R-AS", "H-P", 66},  {55, 60, "R-AS", "L-P", 65},
    {56, 61, "R-AS", "H-AS", 57}, {57, 62, "R-AS", "L-AS", 58}, {58, 63, "R-AS", "Kin", 80},
    {59, 64, "R-AS", "Met", 81},  {60, 65, "R-A1", "H-A1", 59}, {61, 66, "R-A1", "Kin", 74},
    {62, 67, "R-A1", "Met", 75},  {63, 68, "R-A2", "H-A2", 63}, {64, 69, "R-A2", "Kin", 76},
    {65, 70, "R-A2", "Met", 77},  {66, 71, "R-A3", "H-A3", 64}, {67, 72, "R-A3", "Kin", 78},
    {68, 73, "R-A3", "Met", 79},
};

// The table's short names become species ids by adding "-Lmp", so "R-A3" gives "R-A3-Lmp". The two
// coke species do not follow that pattern and are spelled out.
std::string species_id_of(const std::string& short_name) {
  if (short_name == "C" || short_name == "G") return short_name + "-Lmp";
  if (short_name == "Kin") return "FCC_Kin_Coke";
  if (short_name == "Met") return "FCC_Met_Coke";
  return short_name + "-Lmp";
}

// Checks, for both catalysts, each reaction's species, coefficients and 21 words of its record,
// then the totals over all reactions.
TEST_F(BuiltIn, ReactionsListsAndRecords) {
  ASSERT_EQ(std::size(kRxnRowsExpected), 73u);
  for (const i64 code : {kCatalystBase, kCatalystZsm5}) {
    SCOPED_TRACE(code);
    reset();
    ASSERT_EQ(build_builtin(code), 0);
    const bool additive = code == kCatalystZsm5;
    // Running number of the reactions whose class has the XPower rate form, counted in reaction
    // order and separate from the reaction number.
    i64 xpower = 0;
    for (const RxnRow& row : kRxnRowsExpected) {
      const i64 r = additive ? row.n14 : row.n13;
      if (r == 0) continue;
      SCOPED_TRACE(testing::Message() << "reaction " << r);
      const i64 a = species_number(species_id_of(row.reac));
      const i64 p = species_number(species_id_of(row.prod));
      EXPECT_EQ(s.RxnReacSpecies[r - 1], a);
      EXPECT_EQ(s.RxnProdSpecies[r - 1], p);
      EXPECT_EQ(s.RxnReacCoef[r - 1], 1.0);
      const double divisor = std::string(row.prod) == "Met" ? 12.5 : s.SpeciesMW[p - 1];
      // One mole of reactant yields as many moles of product as keep the mass equal. A reactant of
      // molecular weight 200 would give 200 / 12.5 = 16 moles of coke.
      EXPECT_DOUBLE_EQ(s.RxnProdCoef[r - 1], s.SpeciesMW[a - 1] / divisor);
      // Reactions are ordered by reactant and classes are not, so the two numbers differ: reaction
      // 1 has code 16, which is class 6.
      const i64 c = class_of_code(row.code);
      const RxnRec rec = s.reactions();
      const i64 rate_form = s.classes()(c, Cls::RateForm);
      // Must come before the expected words are built, since they use the updated number.
      if (rate_form == kRateFormXPower) ++xpower;
      const i64 got[] = {rec(r, Rx::Kind),       rec(r, Rx::Form),       rec(r, Rx::ClassCode),
                         rec(r, Rx::XPowerNo),   rec(r, Rx::Reversible), rec(r, Rx::RateForm),
                         rec(r, Rx::RateNo),     rec(r, Rx::RateCat),    rec(r, Rx::ClassNo),
                         rec(r, Rx::Cat3No),     rec(r, Rx::ExtNo),      rec(r, Rx::FwdOrder),
                         rec(r, Rx::RevOrder),   rec(r, Rx::Square),     rec(r, Rx::Word16),
                         rec(r, Rx::AnalogyPos), rec(r, Rx::Word20),     rec(r, Rx::Word21),
                         rec(r, Rx::Analogy),    rec(r, Rx::GroupKind),  rec(r, Rx::Word26)};
      // Matches the list above position by position. Without the additive, reactions 16 and 17 get
      // XPower numbers 1 and 2, reaction 18 has rate form 0 and gets 0, and reaction 19 goes on
      // with 3.
      const i64 want[] = {1, 701,       row.code, rate_form == kRateFormXPower ? xpower : 0,
                          0, rate_form, r,        2,
                          c, 0,         0,        1,
                          0, 0,         1,        1,
                          0, 0,         1,        0,
                          1};
      EXPECT_EQ(std::vector<i64>(got, got + 21), std::vector<i64>(want, want + 21));
    }
    // One for each of the six classes with rate form 101 in kClassRows; the additive brings no
    // further ones.
    EXPECT_EQ(xpower, 6);
    // No two reactions share a rate number, in line with RateNo being the reaction number in the
    // records above.
    EXPECT_EQ(s.NIndepRate, s.NIntRxn);
    EXPECT_EQ(s.NExtNumbered, 0);
    EXPECT_EQ(s.NO_REV_INT_RXN, 0);
  }
}

// Checks the reverse lookup from a species to the reactions that consume or form it, using the
// network without the additive.
TEST_F(BuiltIn, PerSpeciesListsAndAnEmptyNetGenerationMap) {
  ASSERT_EQ(build_builtin(), 0);
  // Every reaction has one reactant and one product entry: 68 of each.
  EXPECT_EQ(s.SpcConsStart[46], 69);
  EXPECT_EQ(s.SpcFormStart[46], 69);
  // The builder's own count must agree with the closing start above, 69 - 1.
  EXPECT_EQ(b.NFormEntries, 68);
  // The consuming list of each species names exactly the reactions whose reactant it is.
  for (i64 t = 1; t <= 46; ++t)
    for (i64 e = s.SpcConsStart[t - 1]; e < s.SpcConsStart[t]; ++e)
      EXPECT_EQ(s.RxnReacSpecies[s.SpcConsPos[e - 1] - 1], t);
  // The catalytic coke species is formed by 18 reactions, the metal coke species by 10.
  EXPECT_EQ(s.SpcFormStart[38] - s.SpcFormStart[37], 18);
  // These are the ten classes on list M, and the 18 are those on lists F, G and H: 11 + 1 + 6.
  EXPECT_EQ(s.SpcFormStart[39] - s.SpcFormStart[38], 10);
  // Every reaction has an independent rate number, so no species collects any.
  EXPECT_EQ(b.NNetGenEntries, 0);
  // Covers the 46 species and the closing start. Equal neighbouring starts mean an empty range, so
  // a loop over any species' entries does nothing.
  for (i64 t = 1; t <= 47; ++t) EXPECT_EQ(s.NetGenStart[t - 1], 1);
}

// Pins the sizes and offsets that the counting step leaves in KinCounts, for both catalysts.
TEST_F(BuiltIn, KinCountsAfterCounting) {
  struct Word {
    int w;
    i64 v13, v14;
  };
  // Words 2 to 18 hold mostly sizes and the later ones running starts, so one changed size moves
  // all starts after it. Without the additive, word 30 is 1 + 68 = 69, word 34 is word 33 plus
  // word 11, 143 + 136 = 279, and word 35 adds word 12, 279 + 204 = 483. Adding word 13 gives 723
  // in word 38, and adding word 9 to that gives 792 in word 36, so the starts do not follow word
  // order. Words 40 to 46 begin again at 1 for the variables.
  const Word words[] = {
      {1, 0, 0},      {2, 68, 73},    {3, 12, 12},    {4, 0, 0},      {5, 6, 6},      {6, 0, 0},
      {7, 0, 0},      {8, 21, 24},    {9, 69, 72},    {10, 4, 6},     {11, 136, 146}, {12, 204, 219},
      {13, 240, 240}, {14, 2, 2},     {15, 6, 7},     {16, 11, 11},   {17, 868, 912}, {18, 168, 181},
      {19, 0, 0},     {20, 0, 0},     {21, 0, 0},     {22, 0, 0},     {23, 869, 913}, {24, 869, 913},
      {25, 869, 913}, {26, 869, 913}, {27, 869, 913}, {28, 869, 913}, {29, 1, 1},     {30, 69, 74},
      {31, 137, 147}, {32, 137, 147}, {33, 143, 153}, {34, 279, 299}, {35, 483, 518}, {36, 792, 830},
      {37, 794, 832}, {38, 723, 758}, {39, 800, 839}, {40, 1, 1},     {41, 69, 74},   {42, 69, 74},
      {43, 69, 74},   {44, 90, 98},   {45, 158, 171}, {46, 169, 182},
  };
  for (const i64 code : {kCatalystBase, kCatalystZsm5}) {
    SCOPED_TRACE(code);
    reset();
    ASSERT_EQ(build_builtin(code), 0);
    for (const Word& w : words)
      EXPECT_EQ(s.KinCounts[w.w - 1], code == kCatalystZsm5 ? w.v14 : w.v13) << "word " << w.w;
  }
}

}  // namespace
