// The cyclone block's positions and the failure lines of its property call.
#include "regenerator/cyclones/rgcy_res.h"

#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "regenerator/cyclones/rgcy.h"

namespace fcc::rgcy {

// Lays out a cyclone block as positions counted from 1 and words the failure of its property call.
// Inlet gas and catalyst come first, then the optional quench gas, the outlet gas with its dry
// compositions, the outlet catalyst and the cyclone's own values. Quench moves all that follows it
// by nc + 8.
void positions(i64 nc, i64 ncoke, bool quench, i64* out) {
  const i64 p = quench ? 1 : 0;
  // For nc = 10, b is 36 without quench and 54 with it, which is then the last quench position, 2
  // nc + 34.
  const i64 b = nc + 26 + p * (nc + 8);  // just before the outlet vapour
  for (int k = 0; k < 5; ++k) out[kInVap + k] = 1 + k;
  out[kInFrac] = 6;
  out[kInMass] = nc + 6;
  out[kInVolume] = nc + 7;
  out[kInDp] = nc + 8;
  for (int k = 0; k < 10; ++k) out[kInSolid + k] = nc + 9 + k;
  out[kInCoke] = nc + 19;
  // The next position is fixed at nc + 26, so the two stay apart only while ncoke is at most 6.
  out[kInNiEq] = out[kInCoke] + ncoke;
  out[kInSolidDp] = nc + 26;
  for (int k = 0; k < 5; ++k) out[kQVap + k] = quench ? nc + 27 + k : 1;
  out[kQFrac] = quench ? nc + 32 : 1;
  out[kQMass] = quench ? 2 * nc + 32 : 1;
  out[kQVolume] = quench ? 2 * nc + 33 : 1;
  out[kQDp] = quench ? 2 * nc + 34 : 1;
  for (int k = 0; k < 5; ++k) out[kOutVap + k] = b + 1 + k;
  out[kOutFrac] = b + 6;
  out[kDryMoles] = b + nc + 6;
  out[kDryMolPct] = b + nc + 7;
  out[kDryWtPct] = b + 2 * nc + 6;
  for (int k = 0; k < 10; ++k) out[kOutSolid + k] = b + 3 * nc + 5 + k;
  out[kOutCoke] = b + 3 * nc + 15;
  out[kOutNiEq] = out[kOutCoke] + ncoke;
  for (int k = 0; k < 16; ++k) out[kCycl + k] = b + 3 * nc + 22 + k;
}

Offsets offsets(i64 nc, i64 ncoke, i64 quench, const double* res15) {
  Offsets o;
  EQS_RGCYIDX(&nc, &ncoke, &quench, res15, o.o);
  return o;
}

void thermo_failure(i64 lu1, i64 lu3) {
  for (i64 u : {lu1, lu3}) {
    write_line(u, Line().at(2, "===== Error in EQS_RGCYRES Routine ====="));
    write_line(u, Line().at(5, "Error Returned from EQS_THERMO Routine"));
    write_line(u, Line().at(5, "From Call for Outlet Vapor Properties"));
  }
}

}  // namespace fcc::rgcy
