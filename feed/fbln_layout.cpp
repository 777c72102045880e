// The variable layout of a feed blender block: NF feed blocks of NPF
// variables each, then the blend block.
#include "feed/fbln.h"

#include <cstddef>
#include <utility>

namespace fcc::fbln {

// Computes the positions in closed form. Feed positions in f count from the start of a feed's own
// block, blend positions in b from the start of the whole block. With nl = 2, np = 3 and v = 1,
// npf is 2 + 3 + 24 + 3 = 32 and the first property sits at 17.
Layout layout(const i64* iopt, i64 nf, i64 nl, i64 np) {
  Layout L;
  L.v = vaporised(iopt);
  L.nf = nf;
  L.nl = nl;
  L.np = np;
  L.npf = nl + np + 24 + 3 * L.v;
  L.base = nf * L.npf;
  for (int k = kVol; k <= kLump1; ++k) L.f[k] = k + 1;
  for (int k = kSulfur; k <= kBromine; ++k) L.f[k] = nl + 5 + (k - kSulfur);
  L.f[kProp1] = nl + 15;
  for (int k = kFdS; k <= kLiqH; ++k) L.f[k] = nl + np + 15 + (k - kFdS);
  // Without the vaporised fraction these three positions do not exist, and the ones after them
  // move down by 3.
  if (L.v == 1)
    for (int k = kPctVap; k <= kInH; ++k) L.f[k] = nl + np + 20 + (k - kPctVap);
  for (int k = kVapHOut; k <= kLiqHOut; ++k) L.f[k] = nl + np + 20 + 3 * L.v + (k - kVapHOut);

  const i64 B = L.base;
  for (int k = kBVol; k <= kBLump1; ++k) L.b[k] = B + k + 1;
  for (int k = kBSulfur; k <= kBBromine; ++k) L.b[k] = B + nl + 5 + (k - kBSulfur);
  L.b[kBProp1] = B + nl + 15;
  for (int k = kBBasicNWt; k <= kBNetMass; ++k) L.b[k] = B + nl + np + 15 + (k - kBBasicNWt);
  return L;
}

namespace {

template <std::size_t... I>
void call_offsets(const i64* iopt, i64 nf, i64 nl, i64 np, i64* out, std::index_sequence<I...>) {
  // Expands to one pointer per element of out, in index order.
  EQS_FBLNIDX(iopt, &nf, &nl, &np, &out[I]...);
}

}  // namespace

// Takes the positions from EQS_FBLNIDX instead. The feed positions must come first in out, and
// kLiqHOut must stay the last feed variable, because its position serves as the block length npf.
Layout offsets(const i64* iopt, i64 nf, i64 nl, i64 np) {
  i64 out[kPositions] = {};
  call_offsets(iopt, nf, nl, np, out, std::make_index_sequence<kPositions>{});
  Layout L;
  L.v = vaporised(iopt);
  L.nf = nf;
  L.nl = nl;
  L.np = np;
  for (int k = 0; k < kFeedVars; ++k) L.f[k] = out[k];
  for (int k = 0; k < kBlendVars; ++k) L.b[k] = out[kFeedVars + k];
  L.npf = L.f[kLiqHOut];
  L.base = nf * L.npf;
  return L;
}

}  // namespace fcc::fbln
