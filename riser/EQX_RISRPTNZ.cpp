// The non-zeros of one collocation point, in closed form: at point 1 the
// inlet block's with the non-volatile feed block's and the kinetic
// parameter block's, at every point the every-point block's with the light
// species', rates' and net generation's, at the later points the axial
// balances' with the mole balances'.
#include "frame/collocation.h"
#include "riser/riser.h"

// Count is a running total: the call adds one point's non-zeros to the value it is handed. The
// sums in the first branch belong to point 1, the next block runs at each point, and the terms
// scaled by the spline coupling are added after the early return for point 1. The traced point
// figure is the kinetic section's share alone, while the traced total is the whole running count.
extern "C" void EQX_RISRPTNZ(const char* /*model*/, eqs_int* count, const eqs_int* cpt, const eqs_int* /*nspl*/,
                             const eqs_int* orders, const eqs_int* spline, const eqs_int* /*place*/,
                             FCC_KIN_SLOT_PARAMS, const eqs_int* debug, const eqs_int* trace_unit, eqs_len) {
  using namespace fcc::risr;
  using fcc::i64;
  using fcc::kin::Hdr;
  using fcc::kin::Key;
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  auto o = [&](Opt w) { return riser_options[static_cast<int>(w) - 1]; };
  const i64 m = k.header(Hdr::NHost), t = k.header(Hdr::NLumps), l = k.header(Hdr::NCounted);
  const i64 g = k.header(Hdr::NProductGroups), kx = k.header(Hdr::LastC4Light);
  const i64 kc = k.keys(Key::CLump), kg = k.keys(Key::GLump);
  const bool r = o(Opt::HeatModel) == kRateModel, vertical = o(Opt::Orientation) == kVertical;
  const bool trace = *debug == 110;
  const eqs_int unread = 0;
  auto kinetic = [&](eqs_int section) {
    // The section adds to count in place, so the difference from the value saved here is its own
    // share, needed for the trace lines alone.
    const i64 before = *count;
    EQX_FCCNZCNT(&section, count, cpt, nullptr, orders, nullptr, spline, &unread, FCC_KIN_SLOT_NAMES, debug,
                 trace_unit);
    return *count - before;
  };

  if (*cpt == 1) {
    *count += l + t + 5;
    const eqs_int five = 5, cls = 0;
    EQX_RISNVNMZ(&five, &cls, count, riser_options, kin_options, header);
    // x takes in the running count, y takes in x and z takes in y. The plain assignment to count
    // at the end of this branch therefore keeps what was counted before it.
    i64 x = *count + 5 * l + 12;
    if (l < kx) x += (kx - l) * (kx - l + 2);
    // Past kx each entry counts four instead of one: with kx = 10, m = 10 gives 10, and m = 12
    // gives 4 * 12 - 30 = 18, which is 12 + 3 * 2.
    i64 y = m + t + x + (m < kx + 1 ? m : 4 * m - 3 * kx) + 9;
    for (i64 i = 1; i <= m; ++i) {
      if (i == kc) continue;
      y += 4;
      if (i == kg && l < m)
        for (i64 j = l + 1; j <= m; ++j) y += k.species(j, fcc::kin::Spc::Related1) == kg ? 1 : 0;
      if (i <= t) y += 1;
    }
    y += 2 * (t - kg - (o(Opt::CatToOil) != kNaphtha ? 1 : 0)) + 17;
    const i64 z = y + (r ? 31 : 6) + 92;
    i64 groups = 0;
    if (g >= 1) {
      i64 ngrp = 0;
      for (i64 i = 1; i <= l; ++i) {
        const i64 gi = k.species(i, fcc::kin::Spc::ProductGroup);
        if (gi >= 1 && gi <= g) ++ngrp;
      }
      groups = 6 * g + 2 * ngrp;
    }
    *count = 3 * l + z + groups + 115 - 9 * (r ? 1 : 0);
    const i64 n = kinetic(21);
    if (trace) trace_line(*trace_unit, "NZcnt FCC_IN: Cpt, NZ_pt, NZ_tot = ", {*cpt, n, *count});
  }

  *count += t + 3 * l + 3;
  const eqs_int first = l + 1, nlight = k.header(Hdr::NLight);
  EQX_FCCDLNZ(count, &first, &nlight, riser_options, kin_options, header, nullptr, species_record, keys, kin_counts,
              class_record, sel_int);
  *count += vertical ? 132 : 120;
  const i64 tail = vertical ? 34 : 35;
  if (o(Opt::HeatVars) == 1)
    *count += (o(Opt::HeatCoef) == kKothari ? 11 : 13) + 15 + tail;
  else
    *count += tail;
  *count += o(Opt::Saltation) == 1 ? 50 : 31;
  if (o(Opt::Choking) == 1) *count += 15;
  const i64 n = kinetic(22);
  if (trace) trace_line(*trace_unit, "NZcnt FCC_RA+NG: Cpt, NZ_pt, NZ_tot = ", {*cpt, n, *count});
  if (*cpt == 1) return;

  // The coupling a depends on the point's spline and the spline orders, so the axial counts can
  // differ between points.
  const i64 a = EQS_QLVNZJAC(spline, &unread, orders);
  *count += 2 * l + 2 * a + (r ? 6 * a + 5 : 5 * a + 5) + 6;
  const i64 nmb = kinetic(33);
  if (trace) trace_line(*trace_unit, "NZcnt FCC_MB: Cpt, NZ_pt, NZ_tot = ", {*cpt, nmb, *count});
  *count += o(Opt::Incline) == 1 ? 43 * a + 39 : vertical ? 43 * a + 37 : 43 * a + 32;
  if (r) *count += a + 1;
}
