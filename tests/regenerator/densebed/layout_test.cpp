// The dense bed's variable layout: the offsets of the 150 groups for the
// default configuration and the shifts each option makes.
#include <gtest/gtest.h>

#include "regenerator/densebed/rgdb.h"

namespace {

using namespace fcc::rgdb;

// The offsets through the exported routine, as the entry and the builder
// call it.
Offsets offsets(eqs_int seg, eqs_int nstan, eqs_int ngass, eqs_int l0 = 1) {
  // Word 6 carries the number of standpipes, word 14 the number of gas outlets and word 26 the
  // burn option; the remaining words stay 0.
  eqs_int iopt[27] = {};
  iopt[5] = nstan, iopt[13] = ngass, iopt[25] = seg;
  const eqs_int n = 5, kin[41] = {};
  Offsets o;
// Each expansion brings its own leading comma, so the call below has none after &l0. The arguments
// follow the order of the group lists, which must match the routine's parameters.
#define RGDB_T_ARG_P_(stem, ...) , &o.point[stem]
#define RGDB_T_ARG_L_(stem, ...) , &o.lumped[stem]
  EQS_RGDBVIDX(iopt, kin, &n, &l0 RGDB_POINT_GROUPS(RGDB_T_ARG_P_) RGDB_LUMPED_GROUPS(RGDB_T_ARG_L_));
  // Only the group offsets are filled here; npv and nlump are not passed to the routine, so the
  // tests take those totals from layout().
  return o;
}

TEST(DenseBedLayout, DefaultConfiguration) {
  const Offsets o = offsets(0, 1, 1);
  const Offsets l = layout(Shape{5, false, 1, 1});
  EXPECT_EQ(l.npv, 121);
  EXPECT_EQ(l.nlump, 277);
  // The exported routine and layout() must give the same offsets, group by group.
  for (int g = 0; g < kPointGroups; ++g) EXPECT_EQ(o.point[g], l.point[g]) << kPointInfo[g].stem;
  for (int g = 0; g < kLumpedGroups; ++g) EXPECT_EQ(o.lumped[g], l.lumped[g]) << kLumpedInfo[g].stem;
  // Positions the layout's formulas give for five gases.
  struct Case {
    PointGroup g;
    eqs_int at;
  };
  // A group with one variable per gas takes five places: Bub_Gas at 25 puts Bub_Gas_mf at 30 and
  // Mass_Bub_Gas at 35.
  for (const Case& c : {Case{Bed_Temp, 7}, Case{Coke_Burn, 24}, Case{Bub_Gas, 25}, Case{Bub_Gas_mf, 30},
                        Case{Mass_Bub_Gas, 35}, Case{Partial_Pres, 42}, Case{Bed_Frac_Bubbles, 47},
                        Case{Bub_Diam_Max, 56}, Case{Em_Gas, 60}, Case{Em_Gas_mf, 65}, Case{Mass_Em_Gas, 70},
                        Case{Kin_Point, 94}})
    EXPECT_EQ(o.point[c.g], c.at) << kPointInfo[c.g].stem;
  EXPECT_EQ(o.lumped[Mix_Gas_Out], 108);
  EXPECT_EQ(o.lumped[Entr], 118);
  EXPECT_EQ(o.lumped[Kin_Param], 250);
  EXPECT_EQ(o.lumped[Init_Tot_Gas_Mass], 162);
  EXPECT_EQ(o.lumped[Coke_Conversion], 221);
  EXPECT_EQ(o.lumped[Mass_Stripper_Coke], 227);
  // Absent groups have the offset 1.
  for (PointGroup g : {Carbon_Burn, Hydrogen_Burn}) EXPECT_EQ(o.point[g], 1);
  for (LumpedGroup g : {StPipe_Flow, StPipe_Ratio, Mix_Outlets, Mix_SplRatio, Mass_C_Burn_Init, Mass_H_Burn_Init})
    EXPECT_EQ(o.lumped[g], 1) << kLumpedInfo[g].stem;
}

TEST(DenseBedLayout, OptionsShiftTheLaterGroups) {
  const Offsets base = offsets(0, 1, 1);
  struct Case {
    const char* what;
    eqs_int seg, nstan, ngass;
    eqs_int npv, nlump;
    LumpedGroup first_shifted;  // the first lumped group that moves
    eqs_int lumped_shift;
  };
  // The shift is the room the new groups take. A second standpipe adds two groups of two
  // variables, hence 4, and a third makes it 6; segregated burning adds two pairs ahead of
  // Mass_Stripper_Coke, again 4.
  const Case cases[] = {
      {"segregated burning", 1, 1, 1, 123, 281, Mass_Stripper_Coke, 4},
      {"two standpipes", 0, 2, 1, 121, 281, Bub_Gas_Out, 4},
      {"three standpipes", 0, 3, 1, 121, 283, Bub_Gas_Out, 6},
      {"two gas outlets", 0, 1, 2, 121, 299, Entr, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Offsets o = offsets(c.seg, c.nstan, c.ngass);
    const Offsets l = layout(Shape{5, c.seg == 1, c.nstan, c.ngass});
    EXPECT_EQ(l.npv, c.npv);
    EXPECT_EQ(l.nlump, c.nlump);
    for (int g = 0; g < kLumpedGroups; ++g) {
      // An offset of 1 marks an absent group, which has no shift to compare. The group that really
      // starts at 1 is skipped too.
      if (o.lumped[g] == 1 || base.lumped[g] == 1) continue;
      // Comparing group numbers works only while the enumeration follows the order of the layout.
      EXPECT_EQ(o.lumped[g] - base.lumped[g], g >= c.first_shifted ? c.lumped_shift : 0) << kLumpedInfo[g].stem;
    }
    for (int g = 0; g < kPointGroups; ++g) {
      if (o.point[g] == 1 || base.point[g] == 1) continue;
      // Carbon_Burn and Hydrogen_Burn take positions 25 and 26 right after Coke_Burn, so Bub_Gas
      // moves from 25 to 27.
      EXPECT_EQ(o.point[g] - base.point[g], c.seg == 1 && g > Coke_Burn ? 2 : 0) << kPointInfo[g].stem;
    }
  }
  const Offsets seg = offsets(1, 1, 1);
  EXPECT_EQ(seg.point[Carbon_Burn], 25);
  EXPECT_EQ(seg.point[Hydrogen_Burn], 26);
  EXPECT_EQ(seg.lumped[Mass_C_Burn_Init], 227);
  EXPECT_EQ(seg.lumped[Mass_H_Burn_Init], 229);
  // Options add up: Mix_Outlets comes at 122, which is Entr's default 118 plus the 4 of the second
  // standpipe.
  const Offsets two = offsets(0, 2, 2);
  EXPECT_EQ(two.lumped[StPipe_Flow], 88);
  EXPECT_EQ(two.lumped[StPipe_Ratio], 90);
  EXPECT_EQ(two.lumped[Mix_Outlets], 122);
  EXPECT_EQ(two.lumped[Mix_SplRatio], 142);
}

TEST(DenseBedLayout, LumpedGroupsFromAnotherStart) {
  const Offsets a = offsets(0, 1, 1, 1), b = offsets(0, 1, 1, 1001);
  // The first group really starts at 1 and moves with the start; any other group at 1 is absent
  // and must keep that mark.
  for (int g = 0; g < kLumpedGroups; ++g) EXPECT_EQ(b.lumped[g] - a.lumped[g], a.lumped[g] == 1 && g > 0 ? 0 : 1000);
  for (int g = 0; g < kPointGroups; ++g) EXPECT_EQ(b.point[g], a.point[g]);
}

}  // namespace
