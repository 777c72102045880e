// The stripping zone's 62 variable positions.
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_res.h"

// Derives the positions from the two component counts alone, stores them through pointers and
// returns the heat loss position.
extern "C" eqs_int EQS_RXSZIDX(const eqs_int* /*wpos*/, const eqs_int* nc,
                               const eqs_int* ns RXSZ_POSITIONS(RXSZ_OUT_PARAM)) {
  const fcc::rxsz::Layout L = fcc::rxsz::Layout::make(*nc, *ns);
  using namespace fcc::rxsz;
#define RXSZ_STORE(e, n) *n = L.p[e];
  // Each store is unconditional, so no output pointer may be null.
  RXSZ_POSITIONS(RXSZ_STORE)
#undef RXSZ_STORE
  return L.p[kHeatLoss];
}
