// The yield model's layout routine and its names: the positions for the
// zone counts and the sulfur option, the stream numbers and roles of the
// variables, and the equation names.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "reactor/yield/rryl.h"
#include "reactor/yield/rryl_names.h"

namespace {

namespace rryl = fcc::rryl;

// The 182 outputs of the offsets routine, by argument number 3 .. 184.
std::vector<eqs_int> positions(eqs_int s, eqs_int nz) {
  // Only word 1 is given; the other words of the option array are 0.
  eqs_int iopt[15] = {s};
  // Valid positions start at 1, so an output the routine leaves unwritten keeps -7 and fails the
  // comparison.
  std::vector<eqs_int> p(182, -7);
  EQS_RRYLIDX(iopt, &nz, RRYL_POSITION_ARGS(p.data()));
  return p;
}
// The routine's first two arguments are inputs, so output number k lies at index k - 3.
eqs_int arg(const std::vector<eqs_int>& p, int k) { return p[static_cast<std::size_t>(k - 3)]; }

TEST(RrylLayout, NoZonesNoSulfur) {
  const auto p = positions(0, 0);
  const eqs_int head[14] = {1, 55, 56, 57, 58, 59, 79, 80, 100, 101, 121, 122, 139, 156};
  for (int k = 3; k <= 16; ++k) EXPECT_EQ(arg(p, k), head[k - 3]) << "argument " << k;
  // The zone blocks and the sulfur variable are absent here. Their outputs are 1, not 0, and must
  // not be taken for positions of their own.
  for (int k = 17; k <= 19; ++k) EXPECT_EQ(arg(p, k), 1) << "argument " << k;
  for (int k = 20; k <= 32; ++k) EXPECT_EQ(arg(p, k), 173 + (k - 20)) << "argument " << k;
  // The blocks at 186 and 231 are 45 long each, so the next argument starts at 231 + 45 = 276 =
  // 173 + 103.
  EXPECT_EQ(arg(p, 33), 186);
  EXPECT_EQ(arg(p, 34), 231);
  for (int k = 35; k <= 69; ++k) EXPECT_EQ(arg(p, k), 173 + 103 + (k - 35)) << "argument " << k;
  const eqs_int groups[34] = {138, 183, 184, 229, 230, 273, 274, 317, 318, 363, 364, 409, 410, 440, 441, 471, 472,
                              500, 501, 529, 530, 560, 561, 572, 573, 584, 585, 594, 595, 604, 605, 616, 617, 631};
  // The offsets count from 173, the first position after the fixed part. Argument 70 is 173 + 138
  // = 311, directly after argument 69 at 310, and argument 103 is 173 + 631 = 804, directly before
  // the 805 of the next loop.
  for (int k = 70; k <= 103; ++k) EXPECT_EQ(arg(p, k), 173 + groups[k - 70]) << "argument " << k;
  for (int k = 104; k <= 174; ++k) EXPECT_EQ(arg(p, k), 805 + (k - 104)) << "argument " << k;
  for (int k = 175; k <= 184; ++k) EXPECT_EQ(arg(p, k), 1) << "argument " << k;
  EXPECT_EQ(arg(p, 174), 875) << "ORVA_H2S_FOEFR ends the vector";
}

TEST(RrylLayout, SulfurAndZones) {
  // Sulfur takes position 173 and moves everything behind it up by one, so the last position goes
  // from 875 to 876.
  const auto s1 = positions(1, 0);
  EXPECT_EQ(arg(s1, 19), 173);
  EXPECT_EQ(arg(s1, 20), 174);
  EXPECT_EQ(arg(s1, 174), 876);
  // Each zone puts 17 entering and 17 leaving values between the fixed part and the sulfur
  // variable: 173 + 2 * 34 = 241.
  const auto z2 = positions(1, 2);
  EXPECT_EQ(arg(z2, 17), 173);
  EXPECT_EQ(arg(z2, 18), 190);
  EXPECT_EQ(arg(z2, 19), 241);
  EXPECT_EQ(arg(z2, 20), 242);
  // The zone results follow the rest of the vector, which ends at 875 + 68 + 1 = 944.
  for (int k = 175; k <= 184; ++k) EXPECT_EQ(arg(z2, k), 945 + (k - 175)) << "argument " << k;
  // Zone 2's blocks and results lie 34 and 10 further (207-240, 955-964).
  const rryl::Layout l = rryl::layout(std::vector<eqs_int>{1}.data(), 2);
  // Zones count from 1 in these calls, the member within the block from 0.
  EXPECT_EQ(l.zone_in(2, 0), 207);
  EXPECT_EQ(l.zone_out(2, rryl::kCatNieq), 240);
  EXPECT_EQ(l.zone_res(2, 0), 955);
  EXPECT_EQ(l.zone_res(2, 9), 964);
  EXPECT_EQ(l.nvar(), 964);
  // Any word 1 but 1 is no sulfur; a negative zone count is none.
  EXPECT_EQ(arg(positions(2, -3), 19), 1);
  // Position 173 shows that neither the option value 2 nor the negative count has shifted
  // anything.
  EXPECT_EQ(arg(positions(2, -3), 20), 173);
}

rryl::VarInfo var(const rryl::NameSource& src, eqs_int k) {
  rryl::VarInfo v;
  EXPECT_TRUE(rryl::variable(src, k, v)) << k;
  return v;
}

TEST(RrylNames, VariablesRolesAndStreams) {
  // Zone names are fixed fields of 32 characters, one after the other, filled with blanks and
  // without a terminating zero. The source gets a pointer to the first, and the trailing blanks do
  // not appear in the variable names.
  char zones[2][32];
  for (auto& z : zones) std::fill(z, z + 32, ' ');
  std::copy_n("Riser 1", 7, zones[0]);
  std::copy_n("R2", 2, zones[1]);
  const rryl::NameSource src{2, 1, &zones[0][0]};
  struct Want {
    eqs_int k;
    std::string name;
    // N marks the variables counted as inputs below. A stream of 0 appears with both roles, so the
    // role cannot be told from the stream number.
    char role;
    int stream;
  };
  const Want want[] = {
      {1, "EF_IN_MOLES", 'N', 1},          {21, "EF_IN_c2BUTENE", 'N', 1},     {54, "EF_IN_WATER", 'N', 1},
      {55, "EF_IN_MASS", 'B', 0},          {56, "METALS_COKE_YLD", 'N', 2},    {58, "STRP_COKE_YLD", 'N', 3},
      {59, "FD_TOT_MASS", 'N', 4},         {60, "FD_TOT_C_LUMP", 'N', 5},      {79, "FD_TOT_VOL", 'N', 6},
      {100, "FD_FRSH_VOL", 'N', 9},        {121, "FD_RECY_VOL", 'N', 12},      {122, "REGEN_SOLID_MASS", 'N', 13},
      {155, "STRP_IN_CAT_NIEQ", 'N', 14},  {172, "SPNT_CAT_NIEQ", 'N', 15},    {173, "Riser 1_SOLID_MASS_IN", 'N', 16},
      {190, "Riser 1_SOLID_MASS_OUT", 'N', 17}, {207, "R2_SOLID_MASS_IN", 'N', 18}, {240, "R2_CAT_OUT_NIEQ", 'N', 19},
      {241, "S_IN_SOX_MASS", 'N', 23},     {242, "1RING_METHYLS", 'N', 20},    {245, "FOEB_C_HT_COMB", 'N', 0},
      {254, "DENS_H_LUMP_PARM", 'N', 0},   {255, "EF_DRY_MASS", 'B', 21},      {300, "EF_NET_MASS", 'B', 22},
      {345, "TOT_COKE_MASS", 'B', 0},      {380, "DET_WT_H2S", 'B', 0},        {472, "DET_VL_H2_FOE", 'B', 0},
      {242 + 632, "TOT_WT_C3", 'B', 0},    {242 + 700, "FOEB_H2S_HT_COMB", 'N', 0}, {242 + 702, "ORVA_H2S_FOEFR", 'B', 0},
      {945, "Riser 1_COKE_MASS", 'B', 0},  {964, "R2_COKEPCT_NETFD", 'B', 0},
  };
  for (const Want& w : want) {
    SCOPED_TRACE(w.k);
    const rryl::VarInfo v = var(src, w.k);
    EXPECT_EQ(v.name_text(), w.name);
    EXPECT_EQ(v.role, w.role);
    EXPECT_EQ(v.stream, w.stream);
  }
  rryl::VarInfo v;
  // 964 is the last position for two zones with sulfur; the next one is refused by the return
  // value.
  EXPECT_FALSE(rryl::variable(src, 965, v));
  // Counts: every position named once; inputs 185 + 34 nz + s.
  int inputs = 0;
  for (eqs_int k = 1; k <= 964; ++k) inputs += var(src, k).role == 'N' ? 1 : 0;
  EXPECT_EQ(inputs, 185 + 68 + 1);
  // Without zones the sulfur variable takes stream 19, after the net effluent's 18.
  EXPECT_EQ(var({0, 1, nullptr}, 173).stream, 19);
  EXPECT_EQ(var({0, 1, nullptr}, 174 + 58).stream, 18);
}

TEST(RrylNames, LabelUnits) {
  const rryl::NameSource src{0, 0, nullptr};
  struct Want {
    eqs_int k;
    rryl::Unit unit;
    // Checked apart from the unit, because the unit does not decide it: positions 55 and 122 are
    // both mass flows, but only the first has the mark.
    bool cut7;
  };
  using U = rryl::Unit;
  const Want want[] = {
      {1, U::kLbmolH, false},   {2, U::kTemp, false},       {5, U::kFt3Lbmol, false}, {6, U::kMf, false},
      {55, U::kMassFlow, true}, {59, U::kMassFlow, true},   {60, U::kWtpct, false},   {79, U::kCfm, false},
      {122, U::kMassFlow, false}, {125, U::kMBtuLb, false}, {132, U::kWf, false},     {138, U::kPpm, false},
      {173, U::kBlank, false},  {176, U::kMBtuLb, false},   {182, U::kMmBtuFoeb, false}, {186, U::kMassFlow, false},
      {276, U::kMassFlow, true}, {282, U::kWf, false},      {283, U::kMf, false},     {311, U::kMassFlow, true},
      {173 + 410 + 15, U::kMassFlow, true}, {173 + 410 + 16, U::kMassFlow, false}, {173 + 632, U::kMassFlow, false},
      {173 + 654, U::kSpgr, false}, {173 + 700, U::kMBtuLb, false}, {173 + 702, U::kBlank, false},
  };
  for (const Want& w : want) {
    SCOPED_TRACE(w.k);
    const rryl::VarInfo v = var(src, w.k);
    EXPECT_EQ(v.unit, w.unit) << v.name_text();
    EXPECT_EQ(v.cut7, w.cut7) << v.name_text();
  }
}

TEST(RrylNames, Equations) {
  char zones[32];
  std::fill(zones, zones + 32, ' ');
  std::copy_n("Riser 1", 7, zones);
  const rryl::NameSource src{1, 0, zones};
  const std::pair<eqs_int, std::string> want[] = {
      {1, "EF_IN_MASS"},    {2, "EF_DRY_MASS"},        {3, "EF_DRY_H2S"},      {92, "TOT_COKE_MASS"},
      {127, "DET_WT_H2S"},  {548, "EXT_GRp_COKE"},     {688, "BOT_CA"},        {689, "H2S_FOE_VOL"},
      {690, "H2S_FOEFR"},   {691, "Riser 1_COKE_MASS"}, {700, "Riser 1_COKEPCT_NETFD"},
  };
  for (const auto& [e, name] : want) {
    // The returned length delimits the name, so the comparison does not rely on a terminating zero
    // in the buffer.
    char out[rryl::kVarNameLen];
    const int n = rryl::equation(src, e, out);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), name) << "equation " << e;
  }
  char out[rryl::kVarNameLen];
  // One zone gives 690 + 10 = 700 equations; a number beyond them returns length 0.
  EXPECT_EQ(rryl::equation(src, 701, out), 0);
}

}  // namespace
