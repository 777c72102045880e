// The number of non-zeros of one species' net-generation row.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;

extern "C" void EQX_FCCNGINZ(const eqs_int* species, eqs_int* count, FCC_KIN_SLOT_PARAMS) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  *count += netgen::species_row(k, *species, nullptr, nullptr, nullptr, 0.0, nullptr).n;
}
