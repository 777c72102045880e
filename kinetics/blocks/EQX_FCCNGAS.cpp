// The net-generation block's non-zero pattern.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

// Declares one row per explicit net generation, if there are such variables, and then eleven rows
// for the coke and hydrogen terms. A row starts with its own variable, and where it balances a
// species the columns of that species' net generation follow. EQX_FCCNGJAC fills the slots in this
// order and net_generation in EQX_FCCNZCNT.cpp counts them, so the three must change together.
extern "C" void EQX_FCCNGAS(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, FCC_KIN_SLOT_PARAMS,
                            FCC_NG_VALUES(const eqs_int)) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const netgen::Values<const eqs_int> col{FCC_NG_VALUE_NAMES};
  const blocks::Declarer d{row, nnz, rows, cols};
  const netgen::RowColumns rc{*col.rate_var, *col.ng_terms, *col.mw_fd, *col.amw_coke, *col.sel_par, *col.ext_coef};
  auto species = [&](i64 s) { netgen::species_row(k, s, &d, &rc, nullptr, 0.0, nullptr); };
  constexpr bool F = false, T = true;
  if (netgen::explicit_rows(k))
    for (i64 i = 1; i <= k.header(Hdr::NCounted); ++i) {
      d.next_row();
      d.add(*col.net_gen + i - 1, F, T);
      species(i);
    }
  const i64 t = *col.ng_terms;
  auto term_row = [&](i64 q, bool f1, bool f2, Key key) {
    d.next_row();
    d.add(t + q, f1, f2);
    species(k.keys(key));
  };
  term_row(0, F, F, Key::CatCoke);
  term_row(1, F, F, Key::MetCoke);
  term_row(2, F, F, Key::PreCoke);
  d.next_row();
  d.add(t + 3, F, T);
  // This column and the next are declared although EQX_FCCNGJAC gives them zeros; its row keeps a
  // slot for both.
  d.add(t + 5, F, T);
  d.add(t + 7, F, T);
  species(k.keys(Key::FreeH));
  d.next_row();
  d.add(t + 4, T, T);
  d.next_row();
  d.add(t + 5, F, T);
  d.add(t + 2, F, F);
  d.add(*col.coke_par + 1, F, F);
  d.next_row();
  d.add(t + 6, T, T);
  d.add(t + 2, T, T);
  d.add(t + 5, T, T);
  d.next_row();
  d.add(t + 7, F, T);
  d.add(t + 6, F, F);
  d.add(*col.coke_par, F, F);
  term_row(8, F, T, Key::OCoke);
  term_row(9, F, T, Key::NCoke);
  term_row(10, F, T, Key::SCoke);
}
