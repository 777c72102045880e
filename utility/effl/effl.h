// The effluent calculation: the reactor effluent's component masses, class
// totals and distributions over a fixed table of 49 components.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/registry.h"
#include "host/eqs_host.h"

extern "C" {
// Reactor effluent over 49 components: mass flows, class totals and
// distributions, cut totals; 190 variables, 127 equations (called by the
// host directly; set-up takes the slot after the evaluated one, no limit).
void EQX_EFFLCALC(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);
}  // extern "C"

namespace fcc::effl {

inline constexpr i64 kVars = 190, kEqns = 127, kComponents = 49;
// The component table's names (the host's keys), entry i at [i - 1].
extern const std::string_view kNames[kComponents];

// The 127 residuals of X(1..190) (x[0] is X(1)) with the table's molecular
// weights MW[0..48] and the mass-per-mole factor FAC.
void residuals(const double* x, const double* mw, double fac, double* f);

}  // namespace fcc::effl
