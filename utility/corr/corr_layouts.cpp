// The correlation models as the host describes them (heat of reaction,
// octane and gravity corrections, sulfur correlations and balance, yield
// parameters): their positions, units, inputs and start values (fccfixed
// writes a block's model files from them).
#include <string_view>

#include "frame/fixed_layout.h"
#include "utility/corr/corr.h"

namespace fcc::corr {
namespace {

using fixed::num;
using fixed::Positions;

// Builds one table per model at compile time, giving each position its name, unit, start value and
// input mark, and publishes it through a layout record that points into the table. Positions
// follow the one-based X(i) of the residual routines, so a change there has to be made here too.
// In each table the positions not marked as inputs equal the model's equations in number, which
// keeps the block square: here 31 - 20 = 11.
constexpr Positions<31> hrxn() {
  Positions<31> l;
  struct V {
    std::string_view name, unit;
    double start;
  };
  // Entry k-1 describes X(k), so the order of the rows is the layout; {} means no unit. DIVISOR_A,
  // X(19), starts at 1 because it multiplies the unknowns X(27) and X(29), which a zero would
  // leave undetermined.
  constexpr V kVars[31] = {
      {"MASS_FLOW_1", "LB/H", 0},        {"MOLE_FLOW_1", "LBMOL/H", 700},   {"HEAT_1", "BTU/LBMOL", 0},
      {"SPARE_4", {}, 0},                {"SPARE_5", {}, 0},                {"MASS_FLOW_2", "LB/H", 0},
      {"MOLE_FLOW_2", "LBMOL/H", 2500},  {"HEAT_2", "BTU/LBMOL", -9000},    {"HEAT_PART_1", {}, 1.5},
      {"HEAT_PART_2", {}, 2.0},          {"HEAT_PART_3", {}, 0.5},          {"HEAT_PART_4", {}, 1.0},
      {"HEAT_PART_5", {}, 0.8},          {"HEAT_PART_6", {}, 0.2},          {"HEAT_PART_7", {}, 0.1},
      {"SHARE_A", {}, 5.0},              {"CONVERSION", {}, 72.0},          {"SHARE_FACTOR", {}, 0.3},
      {"DIVISOR_A", {}, 1.0},            {"DIVISOR_B", {}, 1.1},            {"MW_1", {}, 320.0},
      {"SPEC_HEAT_1", "M BTU/LB", -0.2}, {"MW_2", {}, 85.0},                {"SPEC_HEAT_2", "M BTU/LB", 0},
      {"HEAT_CRACK", "BTU/LB", 0},       {"HEAT_NET", "BTU/LB", 0},         {"HEAT_NET_R", "BTU/LB", 0},
      {"HEAT_TOTAL", "BTU/LB", 0},       {"HEAT_TOTAL_R", "BTU/LB", 0},     {"HEAT_PART_SUM", {}, 0},
      {"HEAT_SHARE", {}, 0}};
  for (i64 k = 1; k <= 31; ++k) l.set(k, kVars[k - 1].name, kVars[k - 1].unit, kVars[k - 1].start);
  // X(4) and X(5) occur in no residual, so as unknowns they could not be solved for; marking them
  // as inputs fixes them.
  for (i64 k : {2, 4, 5, 7, 8}) l.inputs(k, k);
  l.inputs(9, 23);
  return l;
}

// Linear corrections of N outputs in three inputs (octane, gravity): 4N + 3
// inputs, then the outputs.
template <i64 N>
constexpr Positions<5 * N + 3> linear(double coef) {
  Positions<5 * N + 3> l;
  const double in[3] = {0.5, 2.0, 1.0};
  for (i64 k = 1; k <= 3; ++k) l.set(k, "INPUT_" + num(k), {}, in[k - 1]);
  for (i64 k = 1; k <= N; ++k) {
    // Block k starts at 4k, right after the three inputs. With N = 2, the blocks are X(4..7) and
    // X(8..11), the outputs X(12) and X(13).
    for (i64 j = 0; j < 3; ++j) l.set(4 * k + j, "COEF_" + num(k) + "_" + num(j + 1), {}, coef);
    l.set(4 * k + 3, "OFFSET_" + num(k), {}, 0.0);
    l.set(4 * N + 3 + k, "OUTPUT_" + num(k));
  }
  l.inputs(1, 4 * N + 3);
  return l;
}

constexpr Positions<34> sulfcor() {
  Positions<34> l;
  l.set(1, "BASE", {}, 1.2);
  for (i64 k = 1; k <= 3; ++k) l.set(1 + k, "INPUT_" + num(k), {}, 0.5 * k);
  // Each group takes five positions from 5k, the last group ending at X(29), just before the
  // outputs. With these starts, output 1 solves to 1.2 * (0.1 + 0.005 + 0.02 + 0.045) = 0.204.
  for (i64 k = 1; k <= 5; ++k) {
    const fixed::Text s = num(k);
    l.set(5 * k, "CONST_" + s, {}, 0.1 * k);
    for (i64 j = 1; j <= 3; ++j) l.set(5 * k + j, "COEF_" + s + "_" + num(j), {}, 0.01 * j);
    l.set(5 * k + 4, "MULT_" + s, {}, 1.0);
    l.set(29 + k, "OUTPUT_" + s);
  }
  l.inputs(1, 29);
  return l;
}

constexpr Positions<24> sbalance() {
  Positions<24> l;
  // The first flow carries the sulfur in: 0.01 * 200000 * 1.2 = 2400. It must not be zero, because
  // X(12) multiplies the unknown shares X(18..22).
  const double flows[5] = {200000, 90000, 40000, 15000, 5000}, pct[5] = {1.2, 0.1, 0.8, 2.5, 1.0};
  for (i64 k = 1; k <= 5; ++k) {
    l.set(k, "FLOW_" + num(k), "LB/H", flows[k - 1]);
    l.set(5 + k, "SULFUR_PCT_" + num(k), {}, pct[k - 1]);
  }
  l.set(11, "O2_RATIO", {}, 3.0);
  // Entry k is X(12 + k), in step with kUnit. The share of stream 5 comes before those of streams
  // 2 to 4, as in the residuals.
  constexpr std::string_view kOut[13] = {"S_IN",    "S_OUT",   "S_H2S",   "S_STREAM_5", "H2S_PLUS_S5",
                                         "O2_MASS", "PCT_S_H2S", "PCT_S_5", "PCT_S_2",   "PCT_S_3",
                                         "PCT_S_4", "PCT_TOTAL", "H2S_MASS"};
  constexpr std::string_view kUnit[13] = {"LB/H", "LB/H", "LB/H", "LB/H", "LB/H", "LB/H", {}, {}, {}, {}, {}, {}, "LB/H"};
  for (i64 k = 0; k < 13; ++k) l.set(12 + k, kOut[k], kUnit[k]);
  l.inputs(1, 11);
  return l;
}

constexpr Positions<146> yldparm() {
  Positions<146> l;
  for (i64 j = 1; j <= 68; ++j) {
    l.set(j, "IN_" + num(j), {}, 0.5 + 0.25 * (j % 9));
    l.set(78 + j, "OUT_" + num(j));
  }
  for (i64 k = 1; k <= 10; ++k) l.set(68 + k, "OFFSET_" + num(k), {}, 0.01 * k);
  l.inputs(1, 78);
  // This must follow inputs(1, 78), which marks X(73) too. The array is zero-based, hence 72. The
  // first residual solves X(73) as X(71) - X(72), leaving 77 inputs for 69 equations.
  l.at[72].input = 0;  // X(73), the difference of two offsets
  return l;
}

// The layouts below keep pointers into these tables, so they need static storage and cannot be
// locals.
constexpr Positions<31> kHrxn = hrxn();
constexpr Positions<13> kRoncor = linear<2>(0.1);
constexpr Positions<23> kSpgrcor = linear<4>(0.01);
constexpr Positions<34> kSulfcor = sulfcor();
constexpr Positions<24> kSbalance = sbalance();
constexpr Positions<146> kYldparm = yldparm();

}  // namespace

// The two counts must agree with those the entry routine passes to counts_fit. The extern
// declarations in corr.h give these constants external linkage, which constexpr alone would not.
constexpr FccFixedLayout kHrxnLayout{"Heat of reaction", "EQS_HRXN", 31, 11, kHrxn.at.data()};
constexpr FccFixedLayout kRoncorLayout{"Octane corrections", "EQS_RONCOR", 13, 2, kRoncor.at.data()};
constexpr FccFixedLayout kSpgrcorLayout{"Gravity corrections", "EQS_SPGRCOR", 23, 4, kSpgrcor.at.data()};
constexpr FccFixedLayout kSulfcorLayout{"Sulfur correlations", "EQS_SULFCOR", 34, 5, kSulfcor.at.data()};
constexpr FccFixedLayout kSbalanceLayout{"Sulfur balance", "EQS_SBALANCE", 24, 13, kSbalance.at.data()};
constexpr FccFixedLayout kYldparmLayout{"Yield parameters", "YLDPARM", 146, 69, kYldparm.at.data()};

}  // namespace fcc::corr
