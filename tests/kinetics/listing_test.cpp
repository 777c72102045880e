// Reaction listings and product-group lines: the three styles, the arrow,
// wrapping at the term limits with continuation lines from column 9.
#include <string>
#include <utility>
#include <vector>

#include "kinetics/maxkin.h"
#include "tests/support/host_fixture.h"

namespace {

using fcc::i64;
using namespace fcc::kin;
using Terms = std::vector<std::pair<std::string, double>>;

// The writers under test print to this unit; the helpers empty it before a call and read the lines
// back afterwards.
constexpr i64 kUnit = eqhost::kUnitRpt;

// One reaction numbered rxn in lists of its own; species are numbered in the
// order their names first appear.
struct OneReaction {
  i64 rxn;
  // Slot k of names, ids and lens belongs to species k + 1; the entry lists rsp and psp hold these
  // species numbers, counted from 1.
  std::vector<std::string> names;
  std::vector<char> ids;
  std::vector<i64> lens;
  std::vector<i64> rstart, pstart, rsp, psp;
  std::vector<double> rc, pc;
  i64 rec[RXN_RECORD_WORDS] = {};

  // The lists look as if reactions 1 to r - 1 existed but were empty. For reaction 7 with one
  // reactant and two products, all starts are 1 except the last ones: rstart[7] is 2 and pstart[7]
  // is 3.
  OneReaction(i64 r, const Terms& reac, const Terms& prod) : rxn(r) {
    rstart.assign(static_cast<std::size_t>(r + 1), 1);
    pstart.assign(static_cast<std::size_t>(r + 1), 1);
    for (const auto& [n, c] : reac) {
      rsp.push_back(species(n));
      rc.push_back(c);
    }
    for (const auto& [n, c] : prod) {
      psp.push_back(species(n));
      pc.push_back(c);
    }
    rstart[static_cast<std::size_t>(r)] = 1 + static_cast<i64>(reac.size());
    pstart[static_cast<std::size_t>(r)] = 1 + static_cast<i64>(prod.size());
    // A zero entry closes each list, as in the generated tables; the starts do not count it.
    rsp.push_back(0);
    psp.push_back(0);
    rc.push_back(0);
    pc.push_back(0);
    // The text block can be sized only now, when both sides have registered their names. It is
    // blank-filled with a fixed width per name and no terminators.
    ids.assign(names.size() * SPECIES_TEXT_LEN, ' ');
    for (std::size_t k = 0; k < names.size(); ++k) {
      // The copy does not check the width: a name must fit into SPECIES_TEXT_LEN, or it would run
      // into the next slot.
      names[k].copy(&ids[k * SPECIES_TEXT_LEN], names[k].size());
      lens.push_back(static_cast<i64>(names[k].size()));
    }
  }
  // A name met again gets its old number, so a species on both sides of the arrow is one species.
  i64 species(const std::string& n) {
    for (std::size_t k = 0; k < names.size(); ++k)
      if (names[k] == n) return static_cast<i64>(k) + 1;
    names.push_back(n);
    return static_cast<i64>(names.size());
  }
  // Sets the four words on which the style and the arrow depend; the rest of the record stays
  // zero. It returns the object so that calls can be chained.
  OneReaction& words(i64 form, i64 kind, i64 reversible, i64 group_kind) {
    Words<Rx> w(rec);
    w(Rx::Form) = form;
    w(Rx::Kind) = kind;
    w(Rx::Reversible) = reversible;
    w(Rx::GroupKind) = group_kind;
    return *this;
  }
  // Emptying the unit first makes the result the lines of this call alone, so one object can be
  // listed repeatedly and by both writers. Arguments go by address, and the text length follows by
  // value at the end, as with Fortran character arguments.
  std::vector<std::string> list(bool integrated) {
    eqhost::clear_written(kUnit);
    const i64 unit = kUnit;
    if (integrated) {
      EQX_WRTXRXN(&rxn, rstart.data(), pstart.data(), rsp.data(), psp.data(), rc.data(), pc.data(), ids.data(),
                  lens.data(), rec, &unit, SPECIES_TEXT_LEN);
    } else {
      EQX_WRTRXN(&rxn, rstart.data(), pstart.data(), rsp.data(), psp.data(), rc.data(), pc.data(), ids.data(),
                 lens.data(), rec, &unit, SPECIES_TEXT_LEN);
    }
    return eqhost::written_lines(kUnit);
  }
};

class Listing : public fcctest::HostTest {};

struct StyleCase {
  const char* what;
  i64 rxn, form, kind, reversible, group_kind;
  Terms reac, prod;
  const char* integrated;   // EQX_WRTXRXN
  const char* equilibrium;  // EQX_WRTRXN
};

TEST_F(Listing, StylesOfOneLineReactions) {
  // The numbers in a case are reaction, form, kind, reversible and group kind. Kind 2 turns form
  // 301 from decimals into "x*" marks in the equilibrium writer, but not in the integrated one.
  // The double arrow does not follow from the reversible word alone: the calculated groups of form
  // 601 have it set and still expect "=>". Marked products are joined by commas, numbered ones by
  // plus signs.
  const StyleCase cases[] = {
      {"reversible form 301, decimal in both writers",
       7,
       301,
       1,
       1,
       0,
       {{"A", 1}},
       {{"B", 0.5}, {"C", 12}},
       "    7 .. 1.000*A <=> 0.500*B + 12.000*C ",
       "    7 .. 1.000*A <=> 0.500*B + 12.000*C "},
      {"form 301 of a group reaction: decimal, extended in the equilibrium set",
       3,
       301,
       2,
       0,
       0,
       {{"A", 1}},
       {{"B", 2}},
       "    3 .. 1.000*A => 2.000*B ",
       "    3 .. x*A => x*B "},
      {"form 201, decimal",
       11,
       201,
       2,
       0,
       0,
       {{"A", 1.5}},
       {{"B", 1.25}},
       "    11 .. 1.500*A => 1.250*B ",
       "    11 .. 1.500*A => 1.250*B "},
      {"integer style: coefficient 1 bare, reactant 2.5 truncated, product 2.5 with decimals",
       12,
       701,
       1,
       0,
       0,
       {{"A", 1}, {"B", 2.5}},
       {{"C", 1}, {"D", 2.5}, {"E", 3}},
       "    12 .. A + 2*B => C + 2.500*D + 3*E ",
       "    12 .. A + 2*B => C + 2.500*D + 3*E "},
      {"integer style, reversible, two-digit coefficients",
       40,
       101,
       1,
       1,
       0,
       {{"A", 12}},
       {{"B", 10.5}},
       "    40 .. 12*A <=> 10.500*B ",
       "    40 .. 12*A <=> 10.500*B "},
      {"form 601 calculated groups: numbers in the integrated listing, marked in the other",
       5,
       601,
       2,
       1,
       2,
       {{"A", 1}},
       {{"B", 0.25}, {"C", 12.5}},
       "    5 .. A => 0.250*B + 12.500*C ",
       "    5 .. x*A => x*B , x*C "},
      {"form 601 data groups: numbers in both",
       6,
       601,
       2,
       0,
       1,
       {{"A", 1}},
       {{"B", 0.5}},
       "    6 .. A => 0.500*B ",
       "    6 .. A => 0.500*B "},
      {"form 601 variable groups: marked in both",
       8,
       601,
       2,
       0,
       0,
       {{"A", 1}},
       {{"B", 0.5}},
       "    8 .. x*A => x*B ",
       "    8 .. x*A => x*B "},
      {"form 431: plain reactants, marked products",
       9,
       431,
       2,
       0,
       0,
       {{"A", 1}, {"B", 1}},
       {{"C", 1}},
       "    9 .. A , B => x*C ",
       "    9 .. A , B => x*C "},
      {"reaction number of four digits",
       1234,
       701,
       1,
       0,
       0,
       {{"A", 1}},
       {{"B", 1}},
       "    1234 .. A => B ",
       "    1234 .. A => B "},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.what);
    OneReaction r(c.rxn, c.reac, c.prod);
    r.words(c.form, c.kind, c.reversible, c.group_kind);
    // Comparing with a list of one string also proves that no continuation line was written. The
    // blank at the end of the text belongs to the layout.
    EXPECT_EQ(r.list(true), std::vector<std::string>{c.integrated});
    EXPECT_EQ(r.list(false), std::vector<std::string>{c.equilibrium});
  }
}

TEST_F(Listing, DecimalTermsWrapAtColumn68WithContinuationLines) {
  Terms prod;
  for (int k = 1; k <= 6; ++k) prod.push_back({"ProductNumber" + std::to_string(k), 2.0});
  OneReaction r(1234, {{"LongReactantA", 1.0}}, prod);
  r.words(301, 1, 0, 0);
  // With P as the columns filled so far, a decimal term wraps when P plus the length of its name
  // passes 68. On the first line P is 55 after ProductNumber1, and 55 + 14 = 69 wraps. On the
  // second, 51 + 14 = 65 still fits, and then 74 + 14 does not. The joining sign stays on the line
  // that is left.
  const std::vector<std::string> expected = {
      "    1234 .. 1.000*LongReactantA => 2.000*ProductNumber1 +  ",
      "        2.000*ProductNumber2 + 2.000*ProductNumber3 + 2.000*ProductNumber4 +  ",
      "        2.000*ProductNumber5 + 2.000*ProductNumber6 ",
  };
  EXPECT_EQ(r.list(true), expected);
  for (const std::string& l : r.list(true)) EXPECT_LE(l.size(), 84u);
}

TEST_F(Listing, IntegerAndMarkedTermsWrapAtTheirLimits) {
  // Integer style: a term wraps when P + name + coefficient width passes 74.
  Terms reac;
  for (int k = 1; k <= 5; ++k) reac.push_back({"ReactantSpecies" + std::to_string(k), 2.0});
  OneReaction a(2, reac, {{"P", 1.0}});
  a.words(701, 1, 0, 0);
  // Three terms of 18 characters with their joints fill 69 columns, and 69 + 16 + 2 = 87 is past
  // 74. On the continuation line the reactants end at column 47, so the arrow and P follow there.
  EXPECT_EQ(a.list(true), (std::vector<std::string>{
                              "    2 .. 2*ReactantSpecies1 + 2*ReactantSpecies2 + 2*ReactantSpecies3 +  ",
                              "        2*ReactantSpecies4 + 2*ReactantSpecies5 => P ",
                          }));
  // Extended style with marked terms: the limit is P + name > 72.
  OneReaction b(3, reac, {{"P", 1.0}});
  b.words(601, 2, 0, 0);
  // The break falls at the same term as above, since 69 + 16 = 85 is past 72.
  EXPECT_EQ(b.list(true), (std::vector<std::string>{
                              "    3 .. x*ReactantSpecies1 , x*ReactantSpecies2 , x*ReactantSpecies3 ,  ",
                              "        x*ReactantSpecies4 , x*ReactantSpecies5 => x*P ",
                          }));
}

TEST_F(Listing, EachStyleWrapsJustPastItsLimit) {
  struct Case {
    const char* what;
    i64 form, kind, group_kind;
    double coef;
    std::size_t n1, n2_at_limit;
  };
  // Both long names have the length n1, so P behind the first one can be worked out. For decimals,
  // "    1 .. 1.000*R => " takes 20 columns and the first term 27, so P is 47 and 47 + 21 = 68
  // just fits. For integers P is 44, and 44 + 28 + 2 = 74; for marks 45 + 27 = 72; for data groups
  // 44 + 24 + 6 = 74.
  const Case cases[] = {
      {"decimal terms: P + name > 68", 301, 1, 0, 1.0, 21, 21},
      {"integer terms: P + name + 2 > 74", 701, 1, 0, 2.0, 28, 28},
      {"marked terms: P + name > 72", 601, 2, 0, 1.0, 27, 27},
      {"decimal products of data groups: P + name + 6 > 74", 601, 2, 1, 1.0, 24, 24},
  };
  for (const Case& c : cases) {
    // One more letter in the second name must add exactly one line, which fixes the limit from
    // both sides.
    for (const std::size_t extra : {0u, 1u}) {
      SCOPED_TRACE(testing::Message() << c.what << (extra ? ", one past" : ", at the limit"));
      const Terms two = {{std::string(c.n1, 'A'), c.coef}, {std::string(c.n2_at_limit + extra, 'B'), c.coef}};
      // One short reactant, then the two long products: the second ends at the limit.
      OneReaction r(1, {{"R", 1.0}}, two);
      r.words(c.form, c.kind, 0, c.group_kind);
      const std::vector<std::string> lines = r.list(true);
      ASSERT_EQ(lines.size(), 1 + extra) << lines[0];
      // The second long name opens the continuation line, in output column 9.
      if (extra) {
        // The position counts from 0, so 8 is column 9.
        EXPECT_EQ(lines[1].find_first_not_of(' '), 8u);
      }
    }
  }
}

// --- product groups -----------------------------------------------------------------

// A form-601 reaction 4 (extended reaction 1) A -> B + C with two groups:
// group 1 yields B (1.0) and C (0.25), group 2 yields C (2.5).
struct GroupReaction {
  // The reaction has number 4 but is the first extended one, so a writer that mixes up the two
  // numbers would read the wrong entries.
  OneReaction r{4, {{"A", 1}}, {{"B", 1}, {"C", 1}}};
  // Product B owns entry 1 and product C entries 2 and 3; the third start closes the list. Entry 2
  // puts C into group 1 with 0.25, entry 3 into group 2 with 2.5.
  i64 ext_prod_start[3] = {1, 2, 4};
  i64 ext_prod_group[3] = {1, 1, 2};
  double ext_prod_coef[3] = {1.0, 0.25, 2.5};
  i64 ngroup[1] = {2};
  double data[2][GROUP_RECORD_WORDS] = {};
  // The multipliers of groups 1 and 2, printed in front of the bracket with four decimals when the
  // line shows them.
  double frac[2] = {0.5, 0.25};
  char sel_names[2][CLASS_TEXT_LEN];

  GroupReaction() {
    // The names are fixed-width text, so both rows are blanked before the letters are copied in
    // without a terminator.
    std::fill(&sel_names[0][0], &sel_names[0][0] + sizeof sel_names, ' ');
    std::string("DL_H2").copy(sel_names[0], 5);
    std::string("DL_CH4").copy(sel_names[1], 6);
    GrpRec g(&data[0][0]);
    // Words 1 to 14 of the first group record, from which the detail lines are checked. The third
    // one, 26, is in no expected line.
    const double w1[] = {2, 3, 26, 1, 12, 4, 0.5, 83, 0.75, 2, 1, 20, 41, 2.0};
    for (int k = 0; k < 14; ++k) g.word(1, k + 1) = w1[k];
    g(2, Grp::SelClass) = 2;
  }
  // Selector 0 writes the heading and every group, a number just that group without heading. The
  // force flag goes over as an integer 1 or 0.
  std::vector<std::string> write(i64 selector, i64 group_kind, bool force, i64 detail) {
    r.words(601, 2, 0, group_kind);
    eqhost::clear_written(kUnit);
    const i64 ext_no = 1, first_slot = 1, unit = kUnit;
    const eqs_log f = force ? 1 : 0;
    EQX_WRTXGRP(&r.rxn, &ext_no, &selector, r.rstart.data(), r.pstart.data(), r.rsp.data(), r.psp.data(),
                &first_slot, ext_prod_start, ext_prod_group, &data[0][0], ext_prod_coef, ngroup, r.rec,
                r.ids.data(), r.lens.data(), &f, frac, &sel_names[0][0], &detail, &unit, SPECIES_TEXT_LEN,
                CLASS_TEXT_LEN);
    return eqhost::written_lines(kUnit);
  }
};

TEST_F(Listing, GroupLinesWithAndWithoutMultiplier) {
  struct Case {
    const char* what;
    i64 selector, group_kind;
    bool force;
    std::vector<std::string> expected;
  };
  // Data groups show their multiplier unasked, variable groups only when forced. Inside the
  // bracket a coefficient of 1 is left out and others have two decimals, so 2.5 becomes 2.50.
  const Case cases[] = {
      {"every group with the heading, variable groups",
       0,
       0,
       false,
       {"", "      Product Group Summary", "", "         1 .. ( B + 0.25*C)", "         2 .. ( 2.50*C)"}},
      {"one group without heading, data groups show the group value",
       2,
       1,
       false,
       {"         2 .. 0.2500*( 2.50*C)"}},
      {"forced multiplier on variable groups", 1, 0, true, {"         1 .. 0.5000*( B + 0.25*C)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GroupReaction g;
    EXPECT_EQ(g.write(c.selector, c.group_kind, c.force, 0), c.expected);
  }
}

// Text placed at 1-based columns, blank-filled between.
std::string at_cols(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string s;
  for (const auto& [col, text] : parts) {
    // Fills up to the column before the text, so column 14 means 13 blanks first. A column inside
    // text already placed would cut that text off, so the parts must come in rising order.
    s.resize(static_cast<std::size_t>(col - 1), ' ');
    s += text;
  }
  return s;
}

TEST_F(Listing, CalculatedGroupDetailLines) {
  GroupReaction g;
  // Group kind 2 with detail level 3 brings the record out below the group line. Counts are
  // printed as integers and the other numbers in exponent form, so the 12 of the record reads
  // 1.200E+01, and a blank line closes the block.
  const std::vector<std::string> lines = g.write(1, 2, false, 3);
  const std::vector<std::string> expected = {
      "         1 .. 0.5000*( B + 0.25*C)",
      at_cols({{14, ". Grp Calc Class"}, {34, "= DL_H2"}, {49, ". Unnorm Coef"}, {70, "=  2.000E+00"}}),
      at_cols(
          {{14, ". No. Rxn Prod Grps"}, {34, "=          2"}, {49, ". No. Species in Grp"}, {70, "=          3"}}),
      at_cols({{14, ". Cnum Reactant"}, {34, "=  1.200E+01"}, {49, ". Cnum ProdRef"}, {70, "=  4.000E+00"}}),
      at_cols({{14, ". Cnum RefRatio"}, {34, "=  5.000E-01"}, {49, ". Grp Contrib"}, {70, "=  7.500E-01"}}),
      at_cols({{14, ". Dealk Chain"}, {34, "=  2.000E+00"}, {49, ". Prod Cls Code"}, {70, "=  8.300E+01"}}),
      at_cols({{14, ". Branch Code"}, {34, "=  1.000E+00"}}),
      at_cols(
          {{14, ". No. Select Parms"}, {34, "=         20"}, {49, ". Rel PrmIdx Offset"}, {70, "=         41"}}),
      "",
  };
  EXPECT_EQ(lines, expected);
  // Detail level 2 writes the group line alone.
  EXPECT_EQ(g.write(1, 2, false, 2).size(), 1u);
}

// With a group count of 0 the arrays still hold two groups, so the test shows that the count
// decides. Asking for group 1 by number then writes nothing, not even the heading.
TEST_F(Listing, GroupWriterWithoutGroupsWritesOnlyTheHeading) {
  GroupReaction g;
  g.ngroup[0] = 0;
  EXPECT_EQ(g.write(0, 0, false, 0), (std::vector<std::string>{"", "      Product Group Summary", ""}));
  EXPECT_TRUE(g.write(1, 0, false, 0).empty());
}

}  // namespace
