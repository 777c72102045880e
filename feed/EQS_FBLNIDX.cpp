// The 58 offsets of a feed blender block: 29 inside a feed block, 29
// positions of the blend variables in X.
#include "feed/fbln.h"

// Spreads the result of one layout() call over separate integers of the caller, computing no
// offset itself. The option and the three counts go in, the feed offsets come out first and the
// blend positions after them. Without the vaporised fraction three outputs are not written, so the
// caller's earlier values stay there.
extern "C" void EQS_FBLNIDX(const eqs_int* iopt, const eqs_int* nf, const eqs_int* nl, const eqs_int* np,
                            eqs_int* i5, eqs_int* i6, eqs_int* i7, eqs_int* i8, eqs_int* i9, eqs_int* i10,
                            eqs_int* i11, eqs_int* i12, eqs_int* i13, eqs_int* i14, eqs_int* i15, eqs_int* i16,
                            eqs_int* i17, eqs_int* i18, eqs_int* i19, eqs_int* i20, eqs_int* i21, eqs_int* i22,
                            eqs_int* i23, eqs_int* i24, eqs_int* i25, eqs_int* i26, eqs_int* i27, eqs_int* i28,
                            eqs_int* i29, eqs_int* i30, eqs_int* i31, eqs_int* i32, eqs_int* i33, eqs_int* i34,
                            eqs_int* i35, eqs_int* i36, eqs_int* i37, eqs_int* i38, eqs_int* i39, eqs_int* i40,
                            eqs_int* i41, eqs_int* i42, eqs_int* i43, eqs_int* i44, eqs_int* i45, eqs_int* i46,
                            eqs_int* i47, eqs_int* i48, eqs_int* i49, eqs_int* i50, eqs_int* i51, eqs_int* i52,
                            eqs_int* i53, eqs_int* i54, eqs_int* i55, eqs_int* i56, eqs_int* i57, eqs_int* i58,
                            eqs_int* i59, eqs_int* i60, eqs_int* i61, eqs_int* i62) {
  using namespace fcc::fbln;
  // Order is the contract: entry k receives L.f[k], then the blend entries follow. With 29 feed
  // entries, i5 is entry 0 and i34, entry 29, receives L.b[0].
  eqs_int* const out[kPositions] = {
      i5,  i6,  i7,  i8,  i9,  i10, i11, i12, i13, i14, i15, i16, i17, i18, i19, i20, i21, i22, i23, i24,
      i25, i26, i27, i28, i29, i30, i31, i32, i33, i34, i35, i36, i37, i38, i39, i40, i41, i42, i43, i44,
      i45, i46, i47, i48, i49, i50, i51, i52, i53, i54, i55, i56, i57, i58, i59, i60, i61, i62};
  const Layout L = layout(iopt, *nf, *nl, *np);
  // The skip is a range test, so an index added between kPctVap and kInH would be skipped too.
  for (int k = 0; k < kFeedVars; ++k) {
    // Pct_Vap, Vap_H_In and In_H exist only with the vaporised fraction.
    if (L.v == 0 && k >= kPctVap && k <= kInH) continue;
    *out[k] = L.f[k];
  }
  // Starts at kFeedVars even after skips, so i34 keeps its meaning under either option.
  for (int k = 0; k < kBlendVars; ++k) *out[kFeedVars + k] = L.b[k];
}
