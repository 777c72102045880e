// The marks of the riser's point and lumped vectors, from which every block
// counts the positions of its variables.
#include "riser/riser.h"

namespace fcc::risr {

Marks layout_marks(const i64* iopt, const i64* kin_counts, const i64* header, i64 nrate, i64 ncoef, i64 f0) {
  auto o = [&](Opt w) { return iopt[static_cast<int>(w) - 1]; };
  const i64 m = header[1], t = header[4], l = header[7], g = header[11];
  Marks k{};
  k.v = m + l + 7;
  k.rate = k.v + 29;
  k.kin_pt = k.rate + nrate + ncoef;
  const bool netgen = o(Opt::NetGenDomain) == 1;
  k.net_gen = netgen ? k.kin_pt + kin_counts[17] : 1;
  k.pl = k.kin_pt + kin_counts[17] + (netgen ? l : 0);
  k.ps = k.pl + 28 + (o(Opt::Orientation) == kVertical ? 4 : 0) + (o(Opt::HeatVars) == 1 ? 12 : 5);
  k.pb = k.ps + (o(Opt::Saltation) == 1 ? 23 : 17) + (o(Opt::Choking) == 1 ? 4 : 0);
  k.nvp = k.pb + 7;
  k.nv = o(Opt::NonVolatile) > 0 ? o(Opt::NonVolatile) : 0;
  k.r0 = f0 + 2 * m + 3 * l + 2 * t + 26 + k.nv;
  k.r1 = k.r0 + 2 * g + 75;
  k.kin = k.r1 + (o(Opt::HeatVars) == 1 ? 38 : 34);
  k.nvl = k.kin - f0 + kin_counts[16];
  return k;
}

void shift_point_positions(i64* pos, i64 npoint, i64 offset) {
  for (i64 k = 0; k < npoint; ++k) pos[k] += offset;
}

}  // namespace fcc::risr

namespace fcc::risr {

void refresh_lump_weights(const double* mw, const double* xl, const i64* pos, const i64* header) {
  // The species weights are the slot's own storage, which the slot set
  // hands to the blocks read-only; point 1 of a pass is where they change.
  double* w = const_cast<double*>(mw);
  const InletPos p{pos};
  for (i64 i = 0; i < header[4]; ++i) w[i] = xl[p(PI::MWFd1) - 1 + i];
}

}  // namespace fcc::risr
