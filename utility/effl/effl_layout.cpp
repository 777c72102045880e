// The effluent calculation as the host describes it: its 190 positions
// over the component table, their units, inputs and start values (fccfixed
// writes the block's model files from them).
#include <array>
#include <string_view>

#include "frame/fixed_layout.h"
#include "utility/effl/effl.h"

namespace fcc::effl {
namespace {

using fixed::plain;

// Builds the position table at compile time, in the numbering residuals() reads. The leading
// blocks are set by index; from 115 on a running counter hands out positions in the order the
// percentage, cumulative and cut equations use them. Moving or inserting a name therefore changes
// which variable carries it, while the equations stay as they are. The finished table is published
// through kLayout.
constexpr fixed::Positions<kVars> positions() {
  fixed::Positions<kVars> l;
  // A cracked effluent, moles per mole (normalised below).
  constexpr std::array<double, kComponents> kMoles{
      0.01,  0.0,   0.002, 0.003, 0.01,  0.06,  0.12,  0.06,  0.05,  0.04,  0.10,  0.02,  0.04,  0.02,  0.015, 0.015,
      0.02,  0.001, 0.005, 0.02,  0.002, 0.002, 0.005, 0.008, 0.005, 0.008, 0.01,  0.002, 0.001, 0.003, 0.15,  0.01,
      0.01,  0.01,  0.01,  0.005, 0.004, 0.004, 0.004, 0.004, 0.004, 0.004, 0.002, 0.002, 0.002, 0.002, 0.002, 0.002,
      0.05};
  // The raw moles add up to 0.938, so each is divided by the total: the 0.15 of G-Lmp starts at
  // about 0.16.
  double total = 0.0;
  for (double m : kMoles) total += m;
  l.set(1, "EFF_MOLES", "LBMOL/H", 3000.0);
  l.set(2, "EFF_TEMP", "F", 980.0);
  l.set(3, "EFF_PRES", "PSIA", 35.0);
  l.set(4, "EFF_ENTH", "BTU/LBMOL", 20000.0);
  l.set(5, "EFF_MVOL", "FT3/LBMOL", 600.0);
  // Component i has its mole fraction at 5 + i and its mass flow at 54 + i; entry 31, for
  // instance, takes 36 and 85.
  for (i64 i = 1; i <= kComponents; ++i) {
    l.set(5 + i, "Y_" + plain(kNames[i - 1]), {}, kMoles[i - 1] / total);
    l.set(54 + i, "M_" + plain(kNames[i - 1]), "LB/H");
  }
  l.set(104, "SPLIT_P", {}, 0.45);
  l.set(105, "SPLIT_N", {}, 0.15);
  l.set(106, "SPLIT_A", {}, 0.40);
  constexpr std::string_view kTotals[] = {"HC_TOTAL",   "LE_TOTAL",   "PARAFFINS", "LE_PARAFFINS",
                                          "NAPHTHENES", "NAPH_NO_CP", "AROMATICS", "AROM_NO_BZ"};
  for (i64 k = 0; k < 8; ++k) l.set(107 + k, kTotals[k], "LB/H");
  i64 v = 115;
  for (std::string_view p : {"PCT", "PPCT"})
    for (std::string_view r : {"LE", "GASOLINE", "LIGHT", "HEAVY", "RESID"})
      l.set(v++, fixed::Text(p) + "_" + r);
  for (std::string_view p : {"NPCT", "APCT"})
    for (std::string_view r : {"GASOLINE", "LIGHT", "HEAVY", "RESID"}) l.set(v++, fixed::Text(p) + "_" + r);
  for (int e : kBoiling) l.set(v++, "CUM_" + plain(kNames[e - 1]));
  for (std::string_view r : {"GASOLINE", "LIGHT", "HEAVY"}) l.set(v++, "CUM_" + fixed::Text(r));
  // These must stay the components of kPoints in residuals(): entry 9 is at 134 among the
  // cumulative points and at 158 here.
  for (int e : {9, 8, 11, 13, 16}) l.set(v++, "PCUM_" + plain(kNames[e - 1]));
  for (std::string_view r : {"LE", "GASOLINE", "LIGHT", "HEAVY"}) l.set(v++, "PCUM_" + fixed::Text(r));
  for (std::string_view r : {"GASOLINE", "LIGHT", "HEAVY"}) l.set(v++, "NCUM_" + fixed::Text(r));
  l.set(v++, "ACUM_BENZENE");
  for (std::string_view r : {"GASOLINE", "LIGHT", "HEAVY"}) l.set(v++, "ACUM_" + fixed::Text(r));
  for (std::string_view r : {"LIGHT_PPCT", "LIGHT_NPCT", "HEAVY_PPCT", "HEAVY_NPCT"}) l.set(v++, r);
  for (std::string_view r : {"XFER_LA_P", "XFER_HA_P", "XFER_RA_P", "XFER_LA_N", "XFER_HA_N", "XFER_RA_N"})
    l.set(v++, r, "LB/H");
  for (std::string_view r : {"CUT_INORG", "CUT_C1C4", "CUT_C5GAS", "CUT_LIGHT", "CUT_HEAVY", "CUT_WATER", "CUT_TOTAL"})
    l.set(v++, r, "LB/H");
  // Reached during constant evaluation, the throw stops the build. It catches a wrong number of
  // names, not a wrong order.
  if (v != kVars + 1) throw "the effluent's positions do not fill the block";
  // The 54 + 3 + 6 = 63 inputs leave 127 unknowns, as many as there are equations.
  l.inputs(1, 54);
  l.inputs(104, 106);
  l.inputs(178, 183);
  return l;
}

constexpr fixed::Positions<kVars> kPositions = positions();

}  // namespace

constexpr FccFixedLayout kLayout{"Reactor effluent", "EQX_EFFLCALC", kVars, kEqns, kPositions.at.data()};

}  // namespace fcc::effl
