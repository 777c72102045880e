// The non-zeros of the kinetic blocks at one collocation point: the kinetic
// parameters (point 1), the rates and the net generation (every point), the
// mole balances (the points after the first).
#include "frame/collocation.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

namespace {

// Sizes the non-zero storage by section: the caller's count grows by the entries of the chosen
// block at one point. Net-generation rows are measured by running netgen::species_row without
// outputs, so their size comes from the routine that also declares and fills them. Many other
// terms are fixed numbers per row and have to agree with the patterns the blocks declare. Rates
// come before net generation, and a trace line after each can show the running total.
constexpr i64 kTraceLevel = 110;

i64 kinetic_parameters(const KinSlot& k) {
  i64 nz = 0;
  const i64 n = k.counts(Cnt::NClasses);
  for (i64 c = 1; c <= n; ++c) {
    const i64 cn = k.c(c, Cls::AnalogyMax), fwd = k.c(c, Cls::NFwdStr);
    // With cn = 3 and fwd = 2 a class adds 1 + 2 + 3 * 4 = 15; a reversible one adds the same kind
    // of sum over its reverse terms.
    nz += 1 + fwd + cn * (2 + fwd);
    if (k.c(c, Cls::Reversible) == 1) {
      const i64 rev = k.c(c, Cls::NRevStr);
      nz += 1 + rev + cn * (2 + rev);
    }
  }
  for (i64 g = 1; g <= k.counts(Cnt::NActGroups); ++g) {
    if (k.g(g, Act::Method) != kMethodFromCatalyst) continue;
    switch (k.g(g, Act::Id)) {
      case 4:
        nz += 4;
        break;
      case 5:
        nz += 10;
        break;
      case 6:
      case 7:
        nz += 3;
        break;
      case 23:
      case 24:
        nz += 2;
        break;
      default:
        break;
    }
  }
  nz += 4 * n;
  // One-based place in yield_start, which runs over the products of form 601 reactions alone. It
  // moves on even when the group has no variables, or later reactions would read the wrong ranges.
  i64 row = 1;
  for (i64 m = 1; m <= k.next; ++m) {
    const i64 r = k.ext_index[m - 1], form = k.r(r, Rx::Form);
    const i64 nr = k.reac_end(r) - k.reac_first(r), np = k.prod_end(r) - k.prod_first(r);
    if (form == kForm411) nz += 2 * (nr + np);
    if (form != kForm601) continue;
    if (k.r(r, Rx::GroupKind) == kGroupVariables) {
      nz += 1 + k.ext_ngroup[m - 1];
      for (i64 p = 0; p < np; ++p) nz += 1 + k.yield_start[row + p] - k.yield_start[row + p - 1];
    }
    row += np;
  }
  return nz + 13;
}

i64 rates(const KinSlot& k) {
  i64 nz = 0;
  for (i64 i = 1; i <= k.nrxn; ++i) nz += rateblk::rate_row_entries(k, i);
  const i64 n = k.counts(Cnt::NClasses);
  // A class row has its constant, factor, two parameters and temperature; a reverse row has its
  // variable, five coefficients and temperature.
  nz += 5 * n + 7 * (k.counts(Cnt::NRevRate) + k.counts(Cnt::NRevClasses));
  for (i64 g = 1; g <= k.counts(Cnt::NActGroups); ++g) nz += rateblk::act_entries(k.g(g, Act::Method));
  for (i64 c = 1; c <= n; ++c) {
    const i64 row = k.c(c, Cls::RecordNo);
    nz += 1 + k.cg_start[row] - k.cg_start[row - 1];
  }
  return nz;
}

i64 species_row(const KinSlot& k, i64 s) { return netgen::species_row(k, s, nullptr, nullptr, nullptr, 0.0, nullptr).n; }

i64 net_generation(const KinSlot& k) {
  i64 nz = 0;
  if (netgen::explicit_rows(k))
    for (i64 s = 1; s <= k.header(Hdr::NCounted); ++s) nz += 1 + species_row(k, s);
  auto row = [&](i64 own, Key key) { nz += own + species_row(k, k.keys(key)); };
  row(1, Key::CatCoke);
  row(1, Key::MetCoke);
  row(1, Key::PreCoke);
  row(3, Key::FreeH);
  // Four rows without species entries are folded in here: 1 + 3 + 3 + 3 for terms 4 to 7, and 1
  // for term 8 itself.
  row(11, Key::OCoke);
  row(1, Key::NCoke);
  row(1, Key::SCoke);
  return nz;
}

i64 mole_balances(const KinSlot& k, i64 a) {
  const bool on = netgen::explicit_rows(k);
  const i64 nl = k.header(Hdr::NCounted), m = k.header(Hdr::NHost);
  const i64 integrated = k.kin(KinOpt::MoleBalanceForm) == molebal::kMoleBalanceHeld ? m : nl;
  i64 nz = 0;
  for (i64 s = 1; s <= nl; ++s) nz += (on ? 1 : species_row(k, s)) + (s <= integrated ? a + 2 : 0);
  // Nine closing rows: 19 plain entries (3 + 3 + 4 + 4 + 3 + 2) and six derivative blocks of a
  // entries.
  if (on) return nz + 6 * a + 19;
  // 17 is 19 less the two net-generation columns, which the loop replaces by whole species rows.
  // Where such a row holds the coke weight, one entry is taken off, as the two uses share a slot.
  nz += 6 * a + 17;
  for (const Key key : {Key::CatCoke, Key::MetCoke}) {
    const netgen::Row r = netgen::species_row(k, k.keys(key), nullptr, nullptr, nullptr, 0.0, nullptr);
    nz += r.n - (r.amw_at >= 0 ? 1 : 0);
  }
  return nz;
}

void trace(i64 debug, i64 unit, std::string_view what, i64 cpt, i64 part, i64 total) {
  if (debug != kTraceLevel) return;
  fcc::write_line(unit, fcc::Line().add(what).list_int(cpt).list_int(part).list_int(total));
}

}  // namespace

extern "C" void EQX_FCCNZCNT(const eqs_int* section, eqs_int* count, const eqs_int* cpt, const void* /*a4*/,
                             const eqs_int* orders, const void* /*a6*/, const eqs_int* spline, const eqs_int* a8,
                             FCC_KIN_SLOT_PARAMS, const eqs_int* debug, const eqs_int* trace_unit) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  switch (*section) {
    case 21:
      if (*cpt == 1) *count += kinetic_parameters(k);
      break;
    case 22: {
      const i64 ra = rates(k);
      *count += ra;
      trace(*debug, *trace_unit, "NZcnt FCC_RA: Cpt, NZ_pt, NZ_tot = ", *cpt, ra, *count);
      const i64 ng = net_generation(k);
      *count += ng;
      trace(*debug, *trace_unit, "NZcnt FCC_NG: Cpt, NZ_pt, NZ_tot = ", *cpt, ng, *count);
      break;
    }
    case 33:
      *count += mole_balances(k, EQS_QLVNZJAC(spline, a8, orders));
      break;
    default:
      break;
  }
}
