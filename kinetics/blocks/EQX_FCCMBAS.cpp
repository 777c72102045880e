// The mole-balance block's non-zero pattern: net-generation entries (the
// "Net_Gen_" variable or the species' net-generation row), the geometry,
// and the axial-derivative entries of the integrated variable.
#include "frame/collocation.h"
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

// Walks the block's rows in a fixed order and declares the columns of each. EQX_FCCMBJAC writes
// its values in this same order, so an entry moved, added or dropped here needs the same change
// there. Where net generation has its own variables a row names that one column; otherwise the
// species' whole net-generation row is spliced in. The coke and free-hydrogen rows follow the
// species rows.
extern "C" void EQX_FCCMBAS(const void* /*a1*/, eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                            const eqs_int* orders, const eqs_int* nvpt, const eqs_int* iel, const eqs_int* ipt,
                            FCC_KIN_SLOT_PARAMS, FCC_MB_VALUES(const eqs_int)) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const molebal::Values<const eqs_int> col{FCC_MB_VALUE_NAMES};
  const blocks::Declarer d{row, nnz, rows, cols};
  const netgen::RowColumns rc{*col.rate_var, *col.ng_terms, *col.mw_fd, *col.amw_coke, *col.sel_par, *col.ext_coef};
  const bool on = netgen::explicit_rows(k);
  constexpr bool F = false, T = true;
  const eqs_int unread = 0;
  auto derivative = [&](i64 var) {
    const eqs_int c = var;
    EQS_QLVDELAS(row, nnz, rows, cols, &c, &unread, orders, nvpt, iel, ipt);
  };
  // The net generation of species I: its variable, or its row (returned).
  auto generation = [&](i64 i, i64 variable) {
    if (on) {
      d.add(variable, F, F);
      return netgen::Row{};
    }
    return netgen::species_row(k, i, &d, &rc, nullptr, 0.0, nullptr);
  };
  const i64 nl = k.header(Hdr::NCounted), m = k.header(Hdr::NHost), form = k.kin(KinOpt::MoleBalanceForm);
  if (form == molebal::kMoleBalanceAll || form == molebal::kMoleBalanceHeld) {
    // Species past this limit get only their net generation, with no geometry or derivative
    // entries. With nl = 3 and m = 2 the held form gives two balances and one such row.
    const i64 integrated = form == molebal::kMoleBalanceAll ? nl : m;
    for (i64 i = 1; i <= nl; ++i) {
      d.next_row();
      generation(i, *col.net_gen + i - 1);
      if (i > integrated) continue;
      d.add(*col.area, F, F);
      d.add(*col.riser_len, F, F);
      derivative(*col.dm_flow + i - 1);
    }
  }
  d.next_row();
  d.add(*col.coke_ch, F, F);
  d.add(*col.coke_ch + 1, F, F);
  d.add(*col.mass_coke, F, F);
  d.next_row();
  d.add(*col.coke_ch, F, F);
  d.add(*col.coke_ch + 1, F, F);
  d.add(*col.hc_ratio, F, F);
  for (i64 q = 0; q < 3; ++q) {
    d.next_row();
    derivative(*col.dcoke_ons + q);
  }
  for (i64 q = 0; q < 2; ++q) {
    d.next_row();
    const netgen::Row r = generation(k.keys(q == 0 ? Key::CatCoke : Key::MetCoke), *col.ng_terms + q);
    d.add(*col.area, F, F);
    d.add(*col.riser_len, F, F);
    // A spliced row may already hold the coke weight column, and then amw_at is not negative;
    // adding it again would declare the column twice in one row.
    if (on || r.amw_at < 0) d.add(*col.amw_coke, F, F);
    derivative(*col.dmass_km + q);
  }
  d.next_row();
  d.add(*col.ng_terms + 3, F, F);
  d.add(*col.area, F, F);
  d.add(*col.riser_len, F, F);
  derivative(*col.dfree_h);
  d.next_row();
  d.add(*col.moles_coke, T, T);
  d.add(*col.coke_ch, T, T);
}
