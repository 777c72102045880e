// The equilibrium-catalyst balance as the host describes it: its 78
// positions, their units, inputs and start values (fccfixed writes the
// block's model files from them).
#include <array>
#include <string_view>
#include <utility>

#include "frame/fixed_layout.h"
#include "utility/mat/mat.h"

namespace fcc::mat {
namespace {

constexpr fixed::Positions<kVars> positions() {
  fixed::Positions<kVars> l;
  constexpr std::array<std::string_view, kVars> kNames{
      "FEED_RATE",  "FEED_C1",    "FEED_C2",    "FEED_C3",    "FEED_C4",    "FEED_C5",    "FRESH_RATE",
      "FRESH_C1",   "FRESH_C2",   "FRESH_C3",   "FRESH_C4",   "FRESH_C5",   "FRESH_ACT",  "FRESH_PROP",
      "WDRAW_RATE", "ECAT_C1",    "ECAT_C2",    "ECAT_C3",    "ECAT_C4",    "ECAT_C5",    "ECAT_ACT",
      "ECAT_PROP",  "ECAT_LAID3", "ECAT_SUM1",  "ECAT_SUM2",  "REPL_PCT",   "SUM2_PCT",   "LOSS1_RATE",
      "LOSS2_RATE", "LOSS_RATE",  "LOST_C1",    "LOST_C2",    "LOST_C3",    "LOST_C4",    "LOST_C5",
      "TEMP_F",     "W1_C2",      "W1_LAID3",   "W2_C1",      "W2_C4",      "W2_C5",      "INVENTORY",
      "FRESH_KACT", "ECAT_KACT",  "APPR_C1",    "APPR_C2",    "APPR_C3",    "APPR_C4",    "APPR_C5",
      "LOST_ACT",   "LOST_ACTF",  "RED_C2",     "TEMP_R",     "TF_CUBIC",   "TF_TREF",    "TF_LINEAR",
      "TF_CONST",   "TF_CUBTERM", "TF_LINTERM", "TF_VALUE",   "REPL_FRAC",  "DEACT_EFF",  "DEACT_BASE",
      "DEACT_EXP",  "DEACT_COEF", "ACT_TFCOEF", "ACT_FRESHF", "PL_COEF",    "PL_EXP",     "PL_ACT",
      "LIN_SLOPE",  "LIN_ICPT",   "LIN_ACT",    "PROP_SLOPE", "LOST_LAID3", "LOST_SUM1",  "DEACT_LOST",
      "LOST_KACT"};
  // A catalyst inventory near a working unit: 100000 lb/h of feed, 5 t/d of
  // fresh catalyst, 150 t of inventory at 1300 F, an equilibrium activity of 68.
  constexpr std::array<double, kVars> kStart{
      100000, 0.3,  0.5,    0.2,  1.0,    0.4,   5.0,   50,     80,    30,   100,  20,    80,   0.9,  4.0,   2000,
      1500,   500,  3000,   800,  68,     0.85,  470,   1800,   4200,  30,   1260, 0.6,   0.4,  1.0,  1610,  1216,
      406,    2420, 644,    1300, 0.25,   0.9,   0.1,   0.05,   0.2,   150,  4.0,  2.1,   0.8,  0.8,  0.8,   0.8,
      0.8,    60,   0.9,    0.3,  1759.4, 1e-8,  1700,  0.002,  1.0,   2e-3, 0.12, 1.12,  5.0 / 150, 0.02, 0.015,
      0.7,    0.3,  0.05,   1.0,  10,     0.45,  67,    0.9,    5,     66,   0.004, 380, 1500, 0.018, 1.5};
  for (i64 k = 1; k <= kVars; ++k) l.set(k, kNames[k - 1], {}, kStart[k - 1]);
  // The balance converts nothing: its constants fix the feed rate in LB/H
  // and the catalyst rates in short tons a day (24 h, 2000 lb), the inventory
  // in short tons and the temperatures in F and R (459.4). These are held and
  // labelled in those units whatever the unit set, so the runner refuses a
  // connection with a stream in other units instead of passing it unconverted.
  for (auto [k, unit] : {std::pair<i64, std::string_view>{1, "LB/H"}, {7, "STON/D"}, {15, "STON/D"}, {28, "STON/D"},
                         {29, "STON/D"}, {30, "STON/D"}, {36, "F"}, {42, "STON"}, {53, "R"}, {55, "R"}})
    l.own(k, unit);
  for (auto [a, b] : {std::pair<i64, i64>{1, 14}, {28, 29}, {36, 42}, {45, 49}, {51, 52}, {54, 57}, {63, 69},
                      {71, 72}, {74, 74}})
    l.inputs(a, b);
  return l;
}

constexpr fixed::Positions<kVars> kPositions = positions();

}  // namespace

// The pattern is probed through the residual routine, one argument a position.
constexpr FccFixedLayout kLayout{"Equilibrium catalyst balance", "EQX_MATRES", kVars, kEqns, kPositions.at.data()};

}  // namespace fcc::mat
