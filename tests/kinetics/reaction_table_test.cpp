// The reaction table on altered slates, its refusals, and the loader's
// record words.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/synthetic_net.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace kintest;

// Builds the reaction table from a generated built-in network whose header, species, key or class
// words were changed beforehand, then checks rows, coefficients and refusals. The table tests
// share one slot and build, and each generates the network with reactions switched off, makes its
// changes, and only then runs the table. The loader tests need no network: they pass local arrays
// to the loader routine and inspect what comes back in a plain struct.
class ReactionTable : public fcctest::HostTest {
 protected:
  MechSlot& s = slot();
  MechBuild& b = build();

  // Everything of the built-in network but its reactions.
  void generate_without_reactions(i64 code = kCatalystBase) {
    reset();
    preset_builtin(code);
    // Cleared before the generator runs, so the table is left for the test to build with
    // run_reaction_table() after its own changes.
    b.generator()(GenOpt::Reactions) = 0;
    // ASSERT_EQ needs a void function, so no status is returned; a failure ends this helper, not
    // the calling test.
    ASSERT_EQ(run_generator(), 0);
  }
  std::vector<std::pair<i64, i64>> reactions() const {
    std::vector<std::pair<i64, i64>> v;
    // Reactions are numbered from 1 while these arrays start at 0, hence r - 1; the reactions()
    // accessor used in codes() takes r itself.
    for (i64 r = 1; r <= s.NIntRxn; ++r) v.emplace_back(s.RxnReacSpecies[r - 1], s.RxnProdSpecies[r - 1]);
    return v;
  }
  std::vector<i64> codes() {
    std::vector<i64> v;
    for (i64 r = 1; r <= s.NIntRxn; ++r) v.push_back(s.reactions()(r, Rx::ClassCode));
    return v;
  }
};

TEST_F(ReactionTable, SlateWithoutLumpsKeepsTheKeySpeciesRows) {
  struct Case {
    i64 code;
    std::vector<i64> codes;
  };
  for (const Case& c : {Case{kCatalystBase, {11, 36}}, Case{kCatalystZsm5, {11, 35, 36, 46}}}) {
    SCOPED_TRACE(c.code);
    generate_without_reactions(c.code);
    // Set after generation, so the species are still in place and just the lump count is gone.
    // Rows that remain must all start from the GLump key species.
    s.header()(Hdr::NLumps) = 0;
    EXPECT_EQ(run_reaction_table(), 0);
    EXPECT_EQ(codes(), c.codes);
    for (const auto& [a, p] : reactions()) EXPECT_EQ(a, s.keys()(Key::GLump));
    EXPECT_EQ(s.FirstAddinRxn, static_cast<i64>(c.codes.size()));
  }
}

TEST_F(ReactionTable, ReactantLoopIsTheOuterOne) {
  generate_without_reactions();
  // Two lumps of type 202 (species 8 and 9) and two of type 201 (3 and 4).
  s.species()(9, Spc::LumpType) = 202;
  s.species()(4, Spc::LumpType) = 201;
  EXPECT_EQ(run_reaction_table(), 0);
  const std::vector<std::pair<i64, i64>> all = reactions();
  // Two reactants of type 202 with six products each give the first 12 rows. With the product loop
  // outside, {9, 3} would follow {8, 3} instead of {8, 4}.
  const std::vector<std::pair<i64, i64>> first(all.begin(), all.begin() + 12);
  const std::vector<std::pair<i64, i64>> expected = {{8, 3}, {8, 4}, {8, 2}, {8, 1}, {8, 10}, {8, 11},
                                                     {9, 3}, {9, 4}, {9, 2}, {9, 1}, {9, 10}, {9, 11}};
  EXPECT_EQ(first, expected);
}

TEST_F(ReactionTable, OnlyLumpsWithinTheLumpRangeTakePart) {
  struct Case {
    const char* what;
    void (*alter)(MechSlot&);
    i64 left_out;  // species in no reaction
    i64 reactions;
  };
  const Case cases[] = {
      {"a lump type outside the lump range", [](MechSlot& m) { m.header()(Hdr::NLumps) = 18; }, 19, 65},
      {"a lump type on a species of another category", [](MechSlot& m) { m.species()(3, Spc::Category) = 7; }, 3,
       62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    generate_without_reactions();
    // The change has to follow generation, which resets the slot and would wipe it out.
    c.alter(s);
    EXPECT_EQ(run_reaction_table(), 0);
    EXPECT_EQ(s.NIntRxn, c.reactions);
    for (const auto& [a, p] : reactions()) {
      EXPECT_NE(a, c.left_out);
      EXPECT_NE(p, c.left_out);
    }
  }
}

TEST_F(ReactionTable, CokeRowsDivideByTheirOwnDivisor) {
  generate_without_reactions();
  // The two weights differ from each other and from 12.5, so a row that took the wrong divisor
  // gives a visibly different coefficient.
  s.SpeciesMW[37] = 20.0;  // catalytic coke
  s.SpeciesMW[38] = 99.0;  // metal coke: its rows divide by 12.5 whatever it holds
  EXPECT_EQ(run_reaction_table(), 0);
  const std::vector<i64> c = codes();
  auto coef_of = [&](i64 code) {
    for (std::size_t k = 0; k < c.size(); ++k)
      if (c[k] == code) return s.RxnProdCoef[k];
    // Stands for "no row with this code"; a quotient of positive weights can't equal it, so a
    // missing row fails the comparison.
    return -1.0;
  };
  const double mw_hn = s.SpeciesMW[8], mw_hp = s.SpeciesMW[7];
  EXPECT_DOUBLE_EQ(coef_of(22), mw_hn / 12.5);  // HN_to_MCoke
  EXPECT_DOUBLE_EQ(coef_of(38), mw_hp / 20.0);  // H_Par_to_CCoke
}

TEST_F(ReactionTable, UndefinedKeySpeciesOrClassRefuseTheTable) {
  struct Case {
    const char* what;
    void (*alter)(MechSlot&, MechBuild&);
    std::vector<std::string> text;
  };
  const Case cases[] = {
      {"catalytic coke not defined",
       [](MechSlot& m, MechBuild&) { m.keys()(Key::CatCoke) = 0; },
       {"  Key species of the reaction table not defined.", "  KinKeySpecies word is -     17",
        "  Species number is -      0"}},
      {"metal coke past the species",
       [](MechSlot& m, MechBuild&) { m.keys()(Key::MetCoke) = 47; },
       {"  Key species of the reaction table not defined.", "  KinKeySpecies word is -     18",
        "  Species number is -     47"}},
      {"class slot not filled",
       [](MechSlot&, MechBuild& mb) { mb.RxnClassSlot[5] = 0; },
       {"  Reaction class of the reaction table not defined.", "  Class slot is -      6",
        "  Class record number is -      0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    generate_without_reactions();
    // Drops whatever generation wrote to the units, so that the comparison below sees the refusal
    // box alone.
    clear_message_units();
    c.alter(s, b);
    EXPECT_EQ(run_reaction_table(), 1);
    std::vector<std::string> text = {"  Reading \"RISER1\" configuration file.", ""};
    text.insert(text.end(), c.text.begin(), c.text.end());
    expect_on_both_units(error_box(text));
    // A refusal leaves no partial table behind: both the row count and the add-in start stay at 0.
    EXPECT_EQ(s.NIntRxn, 0);
    EXPECT_EQ(s.FirstAddinRxn, 0);
  }
}

// --- the loader -----------------------------------------------------------------------

class Loader : public fcctest::HostTest {};

// Holds the arrays the loader writes into. The start lists have one entry more than the two
// reactions allowed, since the entry after a reaction marks where its list ends.
struct LoadResult {
  i64 rec[RXN_RECORD_WORDS];
  i64 rstart[3], pstart[3], rsp[6], psp[6];
  double rc[6], pc[6];
  i64 rnext, pnext, nerr;
};

LoadResult load(i64 numbering, bool reversible, i64 form, i64 group_kind, std::vector<i64> reac,
                std::vector<i64> prod, i64 rcap = 6, i64 pcap = 6) {
  LoadResult o{};
  // 9 marks a word the loader has not written. None of the fixed word arguments below is 9, so a 9
  // read back means untouched.
  for (i64& w : o.rec) w = 9;
  // Positions in the species lists count from 1, so the first reaction starts at 1, which is also
  // the next free position.
  o.rstart[0] = o.pstart[0] = 1;
  o.rnext = o.pnext = 1;
  // The record word arguments all have different values, so a value stored in the wrong word shows
  // up.
  const i64 kind = 2, code = 33, word4 = 4, rate_form = 101, word19 = 19, word21 = 21, analogy = 22, rate_cat = 3,
            class_no = 7, word26 = 26, word16 = 16, rxn = 1, max_rxn = 2;
  const eqs_log rev = reversible ? 1 : 0;
  const i64 nr = static_cast<i64>(reac.size()), np = static_cast<i64>(prod.size());
  std::vector<double> rcoef(reac.size(), 1.5), pcoef(prod.size(), 2.5);
  const i64 u1 = kUnit1, u2 = kUnit3;
  fcctest::Text<32> name("RISER1");
  // Scalars go by address, which is why even constants have named locals; the length of the text
  // goes last, by value.
  EQX_LDGENRXN(&numbering, &kind, &form, &code, &word4, &rate_form, &rev, &word19, &word21, &analogy, &rate_cat,
               &class_no, &group_kind, &word26, &word16, o.rec, &nr, reac.data(), &np, prod.data(), rcoef.data(),
               pcoef.data(), &rxn, &max_rxn, o.rstart, o.pstart, &o.rnext, &o.pnext, o.rsp, o.psp, o.rc, o.pc,
               &rcap, &pcap, name.c, &o.nerr, &u1, &u2, name.len());
  return o;
}

TEST_F(Loader, RecordWordsBySwitchAndFlag) {
  struct Case {
    i64 numbering;
    bool reversible;
    i64 form, group_kind;
    i64 w5, w7, w11, w25;
  };
  // A 9 means the word was left alone. Numbering 1 writes words 7 and 11, numbering 2 does not; an
  // irreversible reaction leaves word 5 alone under numbering 1 but gets 0 under numbering 2.
  // Group kind 3 is stored as 0 in the reversible kForm701 rows and kept in the irreversible
  // kForm601 row.
  const Case cases[] = {
      {1, true, kForm701, 3, 1, 1, 0, 0},
      {1, false, kForm601, 3, 9, 1, 0, 3},
      {2, true, kForm701, 3, 1, 9, 9, 0},
      {2, false, kForm601, 2, 0, 9, 9, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numbering << " " << c.reversible << " " << c.form);
    const LoadResult o = load(c.numbering, c.reversible, c.form, c.group_kind, {5}, {6});
    ASSERT_EQ(o.nerr, 0);
    const Words<Rx, const i64> w(o.rec);
    EXPECT_EQ(w(Rx::Reversible), c.w5);
    EXPECT_EQ(w(Rx::RateNo), c.w7);
    EXPECT_EQ(w(Rx::ExtNo), c.w11);
    EXPECT_EQ(w(Rx::GroupKind), c.w25);
    // Words from the arguments, the two zeroed words, and the untouched ones.
    const std::vector<std::pair<Rx, i64>> fixed = {
        {Rx::Kind, 2},     {Rx::Form, c.form}, {Rx::ClassCode, 33}, {Rx::XPowerNo, 4},     {Rx::RateForm, 101},
        {Rx::RateCat, 3},  {Rx::ClassNo, 7},   {Rx::Cat3No, 0},     {Rx::Word16, 16},      {Rx::AnalogyPos, 19},
        {Rx::Word20, 0},   {Rx::Word21, 21},   {Rx::Analogy, 22},   {Rx::Word26, 26},      {Rx::FwdOrder, 9},
        {Rx::RevOrder, 9}, {Rx::Square, 9},    {Rx::FirstGroup, 9}, {Rx::FirstProdSlot, 9}};
    for (const auto& [word, v] : fixed) EXPECT_EQ(w(word), v) << "word " << static_cast<int>(word);
    // Words 12, 17 and 18, read by index from 0, also keep their marker.
    EXPECT_EQ(o.rec[11], 9);
    EXPECT_EQ(o.rec[16], 9);
    EXPECT_EQ(o.rec[17], 9);
  }
}

TEST_F(Loader, EntriesAreClosedByAZero) {
  // Reactants 5 and 7 take positions 1 and 2, and the closing zero sits at 3. The next start is 3
  // as well, so the following reaction overwrites that zero. The empty product list moves nothing,
  // and its next position stays 1.
  const LoadResult o = load(1, false, kForm701, 0, {5, 7}, {});
  EXPECT_EQ(std::vector<i64>(o.rstart, o.rstart + 2), (std::vector<i64>{1, 3}));
  EXPECT_EQ(std::vector<i64>(o.pstart, o.pstart + 2), (std::vector<i64>{1, 1}));
  EXPECT_EQ(std::vector<i64>(o.rsp, o.rsp + 3), (std::vector<i64>{5, 7, 0}));
  EXPECT_EQ(std::vector<double>(o.rc, o.rc + 2), (std::vector<double>{1.5, 1.5}));
  EXPECT_EQ(o.psp[0], 0);
  EXPECT_EQ(o.rnext, 3);
  EXPECT_EQ(o.pnext, 1);
}

TEST_F(Loader, ReactantListExactlyFullIsAccepted) {
  // Three entries and their zero fill a list of four; a list of three refuses them.
  const LoadResult full = load(1, false, kForm701, 0, {1, 2, 3}, {4}, 4);
  EXPECT_EQ(full.nerr, 0);
  EXPECT_EQ(std::vector<i64>(full.rsp, full.rsp + 4), (std::vector<i64>{1, 2, 3, 0}));
  // Three entries plus the zero need four places, so a capacity of 3 is refused before the next
  // position moves or a species is stored.
  const LoadResult over = load(1, false, kForm701, 0, {1, 2, 3}, {4}, 3);
  EXPECT_EQ(over.nerr, 1);
  EXPECT_EQ(over.rnext, 1);
  EXPECT_EQ(over.rsp[0], 0);
  EXPECT_EQ(over.rec[static_cast<int>(Rx::Kind) - 1], 9) << "a refused reaction writes no record word";
}

}  // namespace
