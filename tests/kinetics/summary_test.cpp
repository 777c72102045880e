// The network summary report, in full against golden files: the built-in
// network, and a small network with reversible, analogy-rated, special and
// extended reactions, product groups in detail and both equilibrium sets.
#include <string>

#include "tests/kinetics/extended_net.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace kintest;

// One of the two equilibrium sets: a few reactions of one entry each way.
struct EqSet {
  // Counts the reactions added so far and is also the 0-based index where add() writes the next
  // one.
  i64 n = 0;
  // The start arrays hold 1-based positions and begin at 1. An entry one past the last reaction
  // closes the list: after two calls of add() reac_start is {1, 2, 3, 0}, so reaction 2 runs from
  // position 2 up to, but not including, 3.
  i64 reac_start[4] = {1}, prod_start[4] = {1}, reac_species[4] = {}, prod_species[4] = {};
  double reac_coef[4] = {}, prod_coef[4] = {};
  // Room for three records, so a set takes at most three calls of add(), which does no range
  // check.
  i64 record[3][RXN_RECORD_WORDS] = {};
  // Appends the reaction ca a -> cb b. Since either side has exactly one entry, the species, the
  // coefficients and the record share the index n.
  void add(i64 a, double ca, i64 b, double cb, i64 word1) {
    reac_species[n] = a;
    reac_coef[n] = ca;
    prod_species[n] = b;
    prod_coef[n] = cb;
    // Just the first word of the record is given; the others stay zero from the initialiser.
    record[n][0] = word1;
    ++n;
    // Written after n has grown, so this is the end of the new reaction and the start of the next.
    reac_start[n] = n + 1;
    prod_start[n] = n + 1;
  }
};

struct SummaryInput {
  // The fifth switch is on by default; the extended test also sets the sixth.
  i64 switches[6] = {0, 0, 0, 0, 1, 0};
  i64 calc_groups = 0, used_slots = 0, used_entries = 0;
  EqSet dyn, eql;
};

// Runs the report routine on one slot and returns all text it wrote to the report unit. The two
// equilibrium sets go in as separate groups of arguments, dyn first.
std::string summary(MechSlot& s, SummaryInput& in) {
  // One zero shared by all arguments these tests do not vary. It is passed by address, so it needs
  // storage that the call can point to.
  static i64 unused = 0;
  fcctest::Text<32> name("FCC10LMP");
  const i64 caps[12] = {MAX_INT_RXN,   MAX_EXT_RXN,      MAX_REV_RXN,      50,  50, MAX_EXTGRP_IDX, MAX_EXTGRP_PTR,
                        MAX_EXT_GROUP, MAX_INTRXN_RCOEF, MAX_INTRXN_PCOEF, 200, 200};
  const i64 unit = eqhost::kUnitRpt;
  // The expanded count is the integrated reactions plus the dyn set, so it has to be worked out
  // after the test has filled in.dyn.
  i64 expanded = s.NIntRxn + in.dyn.n;
  // Drops text left on the unit by an earlier call, so the result holds this report alone.
  eqhost::clear_written(unit);
  EQX_KRXNSUMM(name.c, &unused, &caps[0], &caps[1], &caps[2], &caps[3], &caps[4], &caps[5], &caps[6], &caps[7],
               &caps[8], &caps[9], &caps[10], &caps[11], in.switches, &unused, &s.KinSpeciesHeader[0], &unused, &unused,
               &s.SpeciesId[0][0], s.SpeciesIdLen, &s.SpeciesName[0][0], s.SpeciesNameLen, &unused, s.KinCounts,
               &s.ReactionClassRecord[0][0], &s.SelClassInt[0][0], &s.ActivityClassRecord[0][0], s.ClassGroupStart,
               s.ClassGroupList, &s.RxnClassName[0][0], &s.SelClassName[0][0], &s.ActGroupName[0][0],
               &s.SelClassReal[0][0], &expanded, &s.FirstAddinRxn, &s.NIntRxn, &s.NO_REV_INT_RXN,
               &s.ReactionRecord[0][0], s.RxnReacStart, s.RxnProdStart, s.RxnReacSpecies, s.RxnProdSpecies,
               s.RxnReacCoef, s.RxnProdCoef, s.SpcConsStart, s.SpcConsRxn, &unused, s.SpcFormStart, s.SpcFormRxn,
               &unused, &s.NExtRxn, &s.NExpParam, &s.NExpParam, &unused, &s.NExtGroup, &s.ExtCount5, &unused,
               &in.calc_groups, &unused, s.ExtProdStart, s.ExtProdGroup, s.ExtProdCoef, s.ExtRxnNGroup,
               &s.ExtGroupData[0][0], s.ExtGroupFrac, &in.used_slots, &in.used_entries, &in.dyn.n, in.dyn.reac_start,
               in.dyn.prod_start, in.dyn.reac_species, in.dyn.prod_species, in.dyn.reac_coef, in.dyn.prod_coef,
               &in.dyn.record[0][0], &in.eql.n, in.eql.reac_start, in.eql.prod_start, in.eql.reac_species,
               in.eql.prod_species, in.eql.reac_coef, in.eql.prod_coef, &in.eql.record[0][0], &unused, &unused, &unused,
               &unused, &unused, &unit, &unused, &unused, &unused, name.len(), SPECIES_TEXT_LEN, SPECIES_TEXT_LEN,
               CLASS_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN);
  return eqhost::written(unit);
}

class Summary : public fcctest::HostTest {};

TEST_F(Summary, BuiltInNetwork) {
  ASSERT_EQ(build_builtin(), 0);
  SummaryInput in;
  EXPECT_TRUE(fcctest::matches_golden("kinetic_summary_builtin.txt", summary(slot(), in)));
}

TEST_F(Summary, NetworkWithEveryKindOfReaction) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0) << out(kUnit1);
  SummaryInput in;
  in.switches[5] = 3;
  in.calc_groups = n.b().NCalcGroups;
  in.used_slots = 5;
  in.used_entries = 6;
  in.dyn.add(n.sa, 1.0, n.sb, 1.0, 4);
  in.dyn.add(n.sb, 2.0, n.sc, 1.0, 1);
  in.eql.add(n.sc, 1.0, n.sd, 1.0, 1);
  // The first add-in reaction is the sixth: the title comes again there.
  n.s().FirstAddinRxn = 6;
  EXPECT_TRUE(fcctest::matches_golden("kinetic_summary_extended.txt", summary(n.s(), in)));
}

TEST_F(Summary, FirstAddInReactionOneWritesTheTitleTwiceWithoutSubtitles) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0);
  n.s().FirstAddinRxn = 1;
  SummaryInput in;
  // FirstAddinRxn must be set before this call, because the slot is read while the report is
  // written.
  const std::string text = summary(n.s(), in);
  const std::string title = " + INTEGRATED REACTIONS ... \n";
  const std::size_t first = text.find(title);
  ASSERT_NE(first, std::string::npos);
  // Searching from one character past the first match finds a second title, not the same one
  // again.
  EXPECT_NE(text.find(title, first + 1), std::string::npos);
  EXPECT_EQ(text.find("BY AUTOMATIC GENERATION"), std::string::npos);
  EXPECT_EQ(text.find("FROM ADD-IN MECHANISM FILE"), std::string::npos);
}

}  // namespace
