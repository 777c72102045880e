// The effluent calculation: the reactor effluent's component masses, class
// totals and distributions over a fixed table of 49 components.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/registry.h"
#include "host/eqs_host.h"
#include "host/family_table.h"

extern "C" {
// Reactor effluent over 49 components: mass flows, class totals and
// distributions, cut totals; 190 variables, 127 equations (called by the
// host directly; set-up takes the slot after the evaluated one, no limit).
void EQX_EFFLCALC(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);
}  // extern "C"

namespace fcc::effl {

inline constexpr i64 kVars = 190, kEqns = 127, kComponents = 49;
// The component table's names (the host's keys), entry i at [i - 1].
inline constexpr std::string_view kNames[kComponents] = {
    "N2",       "O2",       "CO",       "CO2",      "H2S",      "H2",       "Methane",  "Ethane",   "Ethylene",
    "Propane",  "Propylen", "nButane",  "isoButan", "ISOBUTEN", "1BUTENE",  "c2BUTENE", "t2BUTENE", "BUTADIEN",
    "nPentane", "Isopenta", "CyPENTAN", "3M1BUTEN", "1PENTENE", "2M1BUTEN", "c2PENTEN", "t2PENTEN", "2M2BUTEN",
    "CyPENTEN", "ISOPRENE", "Benzene",  "G-Lmp",    "L-P-Lmp",  "L-N-Lmp",  "L-AS-Lmp", "L-A1-Lmp", "L-A2-Lmp",
    "H-P-Lmp",  "H-N-Lmp",  "H-AS-Lmp", "H-A1-Lmp", "H-A2-Lmp", "H-A3-Lmp", "R-P-Lmp",  "R-N-Lmp",  "R-AS-Lmp",
    "R-A1-Lmp", "R-A2-Lmp", "R-A3-Lmp", "Water"};
// The light ends in boiling order, as table entries.
inline constexpr int kBoiling[22] = {7, 9, 8, 11, 10, 13, 14, 15, 18, 12, 17, 16, 22, 20, 23, 24, 29, 19, 26, 25, 27, 28};

// The block as the host describes it (effl_layout.cpp).
extern const FccFixedLayout kLayout;

// The 127 residuals of X(1..190) (x[0] is X(1)) with the table's molecular
// weights MW[0..48] and the mass-per-mole factor FAC.
void residuals(const double* x, const double* mw, double fac, double* f);

}  // namespace fcc::effl
