// The lump-property model: the 19 kinetic lumps' properties from the host's
// component data, their total, mean molecular weight and mass shares.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/registry.h"
#include "host/eqs_host.h"
#include "host/family_table.h"

extern "C" {
// The 19 kinetic lumps' properties from the host's component data, their
// total, mean molecular weight and mass shares: 191 variables, 116 equations.
void EQX_LMPRP(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);
}  // extern "C"

namespace fcc::lmprp {

inline constexpr i64 kVars = 191, kEqns = 116, kLumps = 19;
extern const std::string_view kPrimary[kLumps], kFallback[kLumps];

// The block as the host describes it (lmprp_layout.cpp).
extern const FccFixedLayout kLayout;

// The lump table as the last set-up read it.
struct Lump {
  i64 num;
  double mw, tb, sg, chons[5];
};
const Lump& lump(i64 k);  // k = 1 .. 19

}  // namespace fcc::lmprp
