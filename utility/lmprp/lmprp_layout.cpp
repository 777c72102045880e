// The lump-property model as the host describes it: its 191 positions over
// the 19 kinetic lumps, their units, inputs and start values (fccfixed
// writes the block's model files from them).
#include <array>
#include <string_view>

#include "frame/fixed_layout.h"
#include "utility/lmprp/lmprp.h"

namespace fcc::lmprp {
namespace {

constexpr fixed::Positions<kVars> positions() {
  fixed::Positions<kVars> l;
  constexpr std::array<std::string_view, kLumps> kShort{"C",  "G",  "LP", "LN",  "LAS", "LA1", "LA2",
                                                        "HP", "HN", "HAS", "HA1", "HA2", "HA3", "RP",
                                                        "RN", "RAS", "RA1", "RA2", "RA3"};
  l.set(1, "LMP_WORD");
  for (i64 k = 2; k <= kLumps; ++k) {
    const fixed::Text lump(kShort[k - 1]);
    l.set(k, "UPD_A_" + lump);
    l.set(18 + k, "UPD_B_" + lump);
    l.set(36 + k, "UPD_C_" + lump);
  }
  l.set(75, "MASS_TOTAL", "LB/H", 200000.0);
  l.set(76, "MEAN_MW", {}, 250.0);
  l.set(96, "MOLES_TOTAL", {}, 1.0);
  for (i64 k = 1; k <= kLumps; ++k) {
    const fixed::Text lump(kShort[k - 1]);
    l.set(55 + k, "MASS_" + lump, "LB/H");
    l.set(76 + k, "MOLES_" + lump, {}, k == 1 ? 0.01 : 0.02 + 0.1 * ((k * 7) % 5) / 4.0);
    l.set(96 + k, "MW_" + lump);
    l.set(115 + k, "TB_" + lump, "F");
    l.set(134 + k, "SG_" + lump);
    l.set(153 + k, "C_" + lump);
    l.set(172 + k, "H_" + lump);
  }
  l.inputs(1, 55);
  l.inputs(75, 75);
  l.inputs(77, 95);
  return l;
}

constexpr fixed::Positions<kVars> kPositions = positions();

}  // namespace

constexpr FccFixedLayout kLayout{"Kinetic lump properties", "EQX_LMPRP", kVars, kEqns, kPositions.at.data()};

}  // namespace fcc::lmprp
