// The standpipe block's positions and the failure lines of its property call.
#include "circulation/standpipe/rrsp_res.h"

#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace fcc::rrsp {

// Lays the block out as consecutive 1-based runs, each starting where the previous one ends, so
// nv, ncoke and na shift everything behind their own lists.
void positions(i64 nv, i64 ncoke, i64 na, i64* out) {
  for (int k = 0; k < 5; ++k) out[kInMole + k] = 1 + k;
  out[kInFrac] = 6;
  out[kInMass] = nv + 6;
  out[kInDp] = nv + 7;
  for (int k = 0; k < 10; ++k) out[kInSolid + k] = nv + 8 + k;
  out[kInCoke] = nv + 18;
  out[kInNiEq] = nv + ncoke + 18;
  out[kInSolidDp] = nv + ncoke + 19;
  // With nv 10, ncoke 6 and na 3, a is 35: the aeration moles start at 36, the fractions at 41 and
  // the mass at 44.
  const i64 a = nv + ncoke + 19;  // just before the aeration gas
  for (int k = 0; k < 5; ++k) out[kAerMole + k] = a + 1 + k;
  out[kAerFrac] = a + 6;
  out[kAerMass] = a + na + 6;
  out[kAerDp] = a + na + 7;
  out[kHeatLoss] = a + na + 8;
  out[kHeatLossParm] = a + na + 9;
  out[kSurArea] = a + na + 10;
  const i64 v = a + na + 10;  // just before the outlet vapour
  for (int k = 0; k < 5; ++k) out[kOutMole + k] = v + 1 + k;
  out[kOutFrac] = v + 6;
  for (int k = 0; k < 5; ++k) out[kOutMass + k] = v + nv + 6 + k;
  for (int k = 0; k < 10; ++k) out[kOutSolid + k] = v + nv + 11 + k;
  out[kOutCoke] = v + nv + 21;
  out[kOutNiEq] = v + nv + ncoke + 21;
  // In the same example v is 48 and this run covers 86 to 130, ending at variable_count. The
  // enumerators from kVoidIn up to kOuts must therefore keep the block's order.
  for (int k = 0; k < kOuts - kVoidIn; ++k) out[kVoidIn + k] = v + nv + ncoke + 22 + k;
}

Offsets offsets(const i64* iopt, i64 nv, i64 ncoke, i64 na) {
  Offsets o;
  EQS_RRSPIDX(iopt, &nv, &ncoke, &na, o.o);
  return o;
}

void thermo_failure(std::string_view head, i64 lu1, i64 lu3) {
  // Equal units receive the three lines twice.
  for (i64 u : {lu1, lu3}) {
    write_line(u, Line().at(2, head));
    write_line(u, Line().at(5, "Error Returned from EQS_THERMO Routine "));
    write_line(u, Line().at(5, "From Call for Vapor Properties        "));
  }
}

}  // namespace fcc::rrsp
