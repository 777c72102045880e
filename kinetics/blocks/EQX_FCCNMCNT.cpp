// The sizes of the kinetic sections of the riser's variables and equations.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

// Adds a section's size to *count, for variables when the selector is 3 and for equations when it
// is 4; other selectors leave it alone. One per-point size serves both, which keeps them in step.
extern "C" void EQX_FCCNMCNT(const eqs_int* selector, const eqs_int* section, eqs_int* count, FCC_KIN_SLOT_PARAMS) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const i64 n = k.counts(Cnt::NClasses), nl = k.header(Hdr::NCounted);
  const i64 nu = netgen::explicit_rows(k) ? nl : 0;
  // Three classes, one of them reversible, two reverse rates, four activity groups and 20 explicit
  // species give 6 + 1 + 2 + 4 + 11 + 20 = 44.
  const i64 point = 2 * n + k.counts(Cnt::NRevClasses) + k.counts(Cnt::NRevRate) + k.counts(Cnt::NActGroups) + 11 + nu;
  if (*selector == 3) {
    *count += *section == 11 ? point : k.counts(Cnt::NNonDiscVars);
  } else if (*selector == 4) {
    if (*section == 21) {
      i64 ext = 0;
      for (i64 m = 1; m <= k.next; ++m) {
        const i64 r = k.ext_index[m - 1], form = k.r(r, Rx::Form);
        if (form == kForm411) ext += 2;
        if (form == kForm601 && k.r(r, Rx::GroupKind) == kGroupVariables) ext += 1 + k.prod_end(r) - k.prod_first(r);
      }
      *count += k.counts(Cnt::NStrTerms) + k.counts(Cnt::NActBase) + n + 7 + ext;
    } else if (*section == 22) {
      *count += point;
    } else {
      *count += nl + 9;
    }
  }
}
