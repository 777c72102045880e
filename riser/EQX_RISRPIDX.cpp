// The positions the riser report reads: 25 variables of a collocation point
// (numbers within the point list) and 30 lumped variables (positions within
// the lumped vector, from the first lumped position B), from the counts and
// options that lay the lists out.
#include "riser/riser.h"

extern "C" void EQX_RISRPIDX(const eqs_int* iopt, const eqs_int* /*kin_options*/, const eqs_int* kin_counts,
                             const eqs_int* header, const void* /*profsel*/, const eqs_int* /*n1*/,
                             const eqs_int* ka, const eqs_int* kb, const eqs_int* first, eqs_int* pos) {
  using fcc::i64;
  using namespace fcc::risr;
  auto o = [&](Opt w) { return iopt[static_cast<int>(w) - 1]; };
  const i64 ns = header[1], nl = header[4], nv = header[7], g = header[11];
  const i64 nvb = o(Opt::NonVolatile) > 0 ? o(Opt::NonVolatile) : 0;
  // The point list.
  const i64 pm = ns + nv + 7;
  const i64 pl = pm + kin_counts[17] + *ka + *kb + 29 + (o(Opt::NetGenDomain) == 1 ? nv : 0);
  const i64 ps = pl + 28 + (o(Opt::Orientation) == kVertical ? 4 : 0);
  const i64 pf = ps + 5 + (o(Opt::HeatVars) == 1 ? 7 : 0);
  const i64 point[kReportPointWords] = {1,       6,       pm,      pm + 20, pm + 22, pl + 11, pl + 12, pl + 13, pl + 14,
                                        pl + 15, pl + 16, pl + 17, pl + 18, pl + 19, pl + 20, pl + 21, pl + 22, ps,
                                        ps + 1,  pf,      pf + 8,  pf + 12, pf + 13, pf + 15, pf + 16};
  // The lumped list.
  const i64 lj = 2 * nv + 2 * nl + 10, lm = 3 * nv + 2 * nl + 15, lo = lm + 2 * ns + 5, la = lo + 7 + nvb;
  const i64 lr = la + 75 + 2 * g;
  const i64 lumped[kReportLumpedWords] = {1,       6,       nv + 6,  nv + 2 * nl + 7, lj,      lj + 5,  lm,
                                          lm + 1,  lm + ns + 1, lo,  la + 3,          la + 4,  la + 5,  la + 6,
                                          la + 23, la + 34, la + 51, la + 52,         la + 57, la + 58, la + 72,
                                          lr,      lr + 1,  lr + 2,  lr + 3,          lr + 4,  lr + 14, lr + 10,
                                          lr + 35, lr + (o(Opt::HeatVars) == 1 ? 38 : 34)};
  for (i64 k = 0; k < kReportPointWords; ++k) pos[k] = point[k];
  for (i64 k = 0; k < kReportLumpedWords; ++k) pos[kReportPointWords + k] = lumped[k] + *first - 1;
}
