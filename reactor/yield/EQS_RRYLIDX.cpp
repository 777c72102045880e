// The yield model's layout: the position of every group and single
// variable of the vector for a zone count and the sulfur option.
#include "reactor/yield/rryl.h"

namespace fcc::rryl {
namespace {

// Offsets from cu of the positions after the coke results (kDetWt ..
// kYldWpTot), in the order of the layout.
constexpr i64 kGroupOffsets[kTotWt - kDetWt] = {
    138, 183, 184, 229, 230, 273, 274, 317, 318, 363, 364, 409,  // DET_
    410, 440, 441, 471, 472, 500, 501, 529, 530, 560,            // EXT_
    561, 572, 573, 584, 585, 594, 595, 604, 605, 616,            // STD_
    617, 631};                                                   // YLD_Wp_
constexpr i64 kFixedHead[kZoneIn] = {1, 55, 56, 57, 58, 59, 79, 80, 100, 101, 121, 122, 139, 156};

}  // namespace

Layout layout(const i64* iopt, i64 nz_in) {
  Layout l;
  const i64 nz = nz_in > 0 ? nz_in : 0;
  const int s = sulfur(iopt);
  l.nz = nz;
  l.s = s;
  const i64 cu = 173 + kZoneBlock * nz + s;
  for (int k = 0; k < kZoneIn; ++k) l.p[k] = kFixedHead[k];
  l.p[kZoneIn] = nz > 0 ? 173 : 1;
  l.p[kZoneOut] = nz > 0 ? 190 : 1;
  l.p[kSox] = s == 1 ? 173 + kZoneBlock * nz : 1;
  for (int k = k1Ring; k <= kDensH; ++k) l.p[k] = cu + (k - k1Ring);
  l.p[kEfDry] = cu + 13;
  l.p[kEfNet] = cu + 58;
  for (int k = kTotCoke; k < kDetWt; ++k) l.p[k] = cu + 103 + (k - kTotCoke);
  for (int k = kDetWt; k < kTotWt; ++k) l.p[k] = cu + kGroupOffsets[k - kDetWt];
  for (int k = kTotWt; k < kZoneRes; ++k) l.p[k] = cu + 632 + (k - kTotWt);
  for (int k = kZoneRes; k < kPosCount; ++k) l.p[k] = nz > 0 ? cu + 703 + (k - kZoneRes) : 1;
  return l;
}

}  // namespace fcc::rryl

extern "C" void EQS_RRYLIDX(const eqs_int* iopt, const eqs_int* nz, RRYL_POSITION_OUTPUTS) {
  const fcc::rryl::Layout l = fcc::rryl::layout(iopt, *nz);
  eqs_int* const out[fcc::rryl::kPositions] = {RRYL_POSITION_LIST};
  for (int k = 0; k < fcc::rryl::kPositions; ++k) *out[k] = l.p[k];
}
