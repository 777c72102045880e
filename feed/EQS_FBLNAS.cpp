// The feed blender's declared non-zero pattern, entry by entry through the
// host, with block-local rows and columns (the walk: fbln_res.h).
#include "feed/fbln.h"
#include "feed/fbln_res.h"

// Rebuilds the block layout from the counts and the 58 position arguments, then has pattern() walk
// it and passes each entry it yields to EQS_NEXT_NZ. The positions arrive in the order in which
// EQS_FBLNBLD packs them, feed positions before blend positions. No length of rows or cols is
// passed in, so the caller has to make sure of the room before the call.
extern "C" void EQS_FBLNAS(const char* /*name*/, const eqs_int* /*neqn*/, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                           const eqs_int* iopt, const eqs_int* nf, const eqs_int* nl, const eqs_int* np,
                           const eqs_int* p10, const eqs_int* p11, const eqs_int* p12, const eqs_int* p13,
                           const eqs_int* p14, const eqs_int* p15, const eqs_int* p16, const eqs_int* p17,
                           const eqs_int* p18, const eqs_int* p19, const eqs_int* p20, const eqs_int* p21,
                           const eqs_int* p22, const eqs_int* p23, const eqs_int* p24, const eqs_int* p25,
                           const eqs_int* p26, const eqs_int* p27, const eqs_int* p28, const eqs_int* p29,
                           const eqs_int* p30, const eqs_int* p31, const eqs_int* p32, const eqs_int* p33,
                           const eqs_int* p34, const eqs_int* p35, const eqs_int* p36, const eqs_int* p37,
                           const eqs_int* p38, const eqs_int* p39, const eqs_int* p40, const eqs_int* p41,
                           const eqs_int* p42, const eqs_int* p43, const eqs_int* p44, const eqs_int* p45,
                           const eqs_int* p46, const eqs_int* p47, const eqs_int* p48, const eqs_int* p49,
                           const eqs_int* p50, const eqs_int* p51, const eqs_int* p52, const eqs_int* p53,
                           const eqs_int* p54, const eqs_int* p55, const eqs_int* p56, const eqs_int* p57,
                           const eqs_int* p58, const eqs_int* p59, const eqs_int* p60, const eqs_int* p61,
                           const eqs_int* p62, const eqs_int* p63, const eqs_int* p64, const eqs_int* p65,
                           const eqs_int* p66, const eqs_int* p67, eqs_len /*name_len*/) {
  using namespace fcc::fbln;
  const eqs_int* const in[kPositions] = {
      p10, p11, p12, p13, p14, p15, p16, p17, p18, p19, p20, p21, p22, p23, p24, p25, p26, p27, p28, p29,
      p30, p31, p32, p33, p34, p35, p36, p37, p38, p39, p40, p41, p42, p43, p44, p45, p46, p47, p48, p49,
      p50, p51, p52, p53, p54, p55, p56, p57, p58, p59, p60, p61, p62, p63, p64, p65, p66, p67};
  Layout L;
  L.v = vaporised(iopt);
  L.nf = *nf;
  L.nl = *nl;
  L.np = *np;
  for (int k = 0; k < kFeedVars; ++k) L.f[k] = *in[k];
  // The blend positions follow the feed ones directly, so b[0] is taken from in[kFeedVars].
  for (int k = 0; k < kBlendVars; ++k) L.b[k] = *in[kFeedVars + k];
  // The outlet liquid enthalpy is the last variable of a feed block, so its position, counted from
  // 1, is also the block's length. Without vaporisation, 5 lumps and 2 properties give 4 + 5 + 10
  // + 2 + 5 + 5 = 31.
  L.npf = L.f[kLiqHOut];
  // Number of variables ahead of the blend block: 3 feeds of 31 give 93, so the blend starts at
  // variable 94.
  L.base = L.nf * L.npf;

  *nnz = 0;
  const eqs_int kind = 1;
  const eqs_log no = 0;
  pattern(L, [&](i64 row, i64 col, bool first, bool second) {
    // Logicals: true -1, false 0.
    const eqs_log f1 = first ? -1 : 0, f2 = second ? -1 : 0;
    // The flags, row and col are passed by address and live only for this one call of the lambda.
    EQS_NEXT_NZ(&f1, &f2, &kind, &no, &row, nnz, rows, cols, &col);
  });
}
