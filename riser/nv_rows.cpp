// The non-volatile feed block's layout, default parameters and rows: one
// walk over its entries for the pattern and the Jacobian, so that the k-th
// value always lands on the k-th declared entry.
#include "riser/riser.h"

namespace fcc::risr {

// The layout depends only on two sizes and two switches. Options are numbered from 1 and the array
// from 0, hence the minus one. Pattern and Jacobian must be given layouts built from the same
// inputs, because the walk branches on nothing else.
NvLayout nv_layout(const i64* iopt, const i64* header) {
  NvLayout n{};
  n.h5 = header[4];
  n.h8 = header[7];
  n.on = iopt[static_cast<int>(Opt::NonVolatile) - 1] != 0;
  n.comp = iopt[static_cast<int>(Opt::NonVolatileComp) - 1] != 0;
  return n;
}

// Three runs lie end to end: indices 0..5 hold the scalars, 6..30 the first component list and
// 31..55 the second. Changing the length of one list moves the start of the next, which
// nv_defaults computes from kNvDefaultComponents.
const double kNvDefaults[6 + 2 * kNvDefaultComponents] = {
    0.05, 1.0, 100.0, 0.1, 0.5, 1.0,
    // Nv_Fact_ of components 1 .. 25.
    0.0, 0.0, 0.1, 0.1, 0.1, 0.1, 0.1, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0,
    0.0, 0.0, 0.0,
    // CCR_Parm_ of components 1 .. 25.
    0.0, 0.0, 0.04, 0.04, 0.04, 0.04, 0.04, 0.2, 0.2, 0.2, 0.5, 0.5, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 2.0, 0.0, 0.0,
    0.0, 0.0, 0.0, 0.0};

// The array v is filled from index 1, so it needs 7 + 2·h8 elements and v[0] is left as it was.
void nv_defaults(i64 h8, double* v) {
  for (int w = 0; w < 6; ++w) v[1 + w] = kNvDefaults[w];
  for (i64 j = 1; j <= h8; ++j) {
    // Components beyond the table get zero in both lists. With h8 = 30, component 25 takes table
    // entries 30 and 55, while 26..30 get 0.0.
    const bool listed = j <= kNvDefaultComponents;
    v[6 + j] = listed ? kNvDefaults[5 + j] : 0.0;
    v[6 + h8 + j] = listed ? kNvDefaults[5 + kNvDefaultComponents + j] : 0.0;
  }
}

namespace {

// The quantities an entry names: the inlet quantities, then the block's
// own variables by their offset from V(1).
enum class Nq { Fm, Fn, X, W, Q, Y, C, V, MW };

// The walk hands each value over as a lambda, which the pattern sink drops and the Jacobian sink
// calls. Entries are matched by order alone, so a new condition here may depend on the layout but
// not on a value.
template <class S>
void walk(S& s, const NvLayout& n, double kf) {
  const i64 h8 = n.h8, h5 = n.h5;
  auto val = [&](Nq q, i64 off = 0) { return s.value(q, off); };
  auto V = [&](i64 o) { return s.value(Nq::V, o); };
  auto M = [&](i64 j) { return s.mw(j); };
  // Switched off, the block only passes the inlet through, in 2 + h8 rows with 4 + 3·h8 entries:
  // three components give 5 rows and 13 entries. Switched on, it has 14 + 5·h8 rows, or 29.
  if (!n.on) {
    s.row();
    s.e(Nq::W, 0, Fl::TT, [&] { return 1.0; });
    s.e(Nq::Fm, 0, Fl::TT, [&] { return -1.0; });
    s.row();
    s.e(Nq::Q, 0, Fl::TT, [&] { return 1.0; });
    s.e(Nq::Fn, 0, Fl::TT, [&] { return -1.0; });
    for (i64 j = 1; j <= h8; ++j) {
      s.row();
      // Derivatives of Y - Fn·X.
      s.e(Nq::Y, j - 1, Fl::FT, [&] { return 1.0; });
      s.e(Nq::X, j - 1, Fl::FF, [&] { return -val(Nq::Fn); });
      s.e(Nq::Fn, 0, Fl::FF, [&] { return -val(Nq::X, j - 1); });
    }
    return;
  }
  // The initial vapour.
  s.row();
  s.e(Nq::W, 0, Fl::TT, [&] { return 1.0; });
  s.e(Nq::C, 0, Fl::TT, [&] { return 1.0; });
  s.e(Nq::Fm, 0, Fl::TT, [&] { return -1.0; });
  s.row();
  s.e(Nq::Q, 0, Fl::TT, [&] { return 1.0; });
  for (i64 j = 1; j <= h8; ++j) s.e(Nq::Y, j - 1, Fl::TT, [&] { return -1.0; });
  for (i64 j = 1; j <= h8; ++j) {
    s.row();
    // The row is kf·M·Y - W·wf_init = 0, a mass balance in which kf scales moles times molecular
    // weight.
    s.e(Nq::Y, j - 1, Fl::FT, [&] { return kf * M(j); });
    s.e(Nq::V, n.wf_init(j), Fl::FF, [&] { return -val(Nq::W); });
    s.e(Nq::W, 0, Fl::FF, [&] { return -V(n.wf_init(j)); });
    // Only the first h5 components have a weight that is itself a variable. Later ones still use
    // M(j) as a coefficient but must get no column for it.
    if (j <= h5) s.e(Nq::MW, j - 1, Fl::FF, [&] { return kf * val(Nq::Y, j - 1); });
  }
  // The coke of the non-volatile mass and of the Conradson carbon residue.
  s.row();
  s.e(Nq::C, 0, Fl::FT, [&] { return 1.0; });
  s.e(Nq::V, n.nvcoke_parm(), Fl::FF, [&] { return -V(n.tot_nvol_coke()); });
  s.e(Nq::V, n.tot_nvol_coke(), Fl::FF, [&] { return -V(n.nvcoke_parm()); });
  s.row();
  s.e(Nq::V, n.tot_nvol_mass(), Fl::FT, [&] { return 1.0; });
  // The factor is a percentage of the feed mass: with Fm = 200 and a factor of 5 the mass is 10.
  s.e(Nq::V, n.tot_nvol_fact(), Fl::FF, [&] { return -0.01 * val(Nq::Fm); });
  s.e(Nq::Fm, 0, Fl::FF, [&] { return -0.01 * V(n.tot_nvol_fact()); });
  s.row();
  s.e(Nq::V, n.pct_nvol_ccr(), Fl::FF, [&] { return V(n.tot_nvol_mass()); });
  s.e(Nq::V, n.tot_nvol_mass(), Fl::FF, [&] { return V(n.pct_nvol_ccr()); });
  s.e(Nq::V, n.ccr_coke_mass(), Fl::FT, [&] { return -100.0; });
  s.row();
  s.e(Nq::V, n.nvol_to_coke(), Fl::FT, [&] { return 1.0; });
  // The row is nvol_to_coke - nvol_coke_fact·(mass - ccr) = 0. A mass of 10, a ccr of 2 and a
  // factor of 0.5 give 4, and slopes of -0.5, 0.5 and -8.
  s.e(Nq::V, n.tot_nvol_mass(), Fl::FF, [&] { return -V(n.nvol_coke_fact()); });
  s.e(Nq::V, n.ccr_coke_mass(), Fl::FF, [&] { return V(n.nvol_coke_fact()); });
  s.e(Nq::V, n.nvol_coke_fact(), Fl::FF, [&] { return -(V(n.tot_nvol_mass()) - V(n.ccr_coke_mass())); });
  s.row();
  s.e(Nq::V, n.nvol_to_vap(), Fl::TT, [&] { return 1.0; });
  s.e(Nq::V, n.nvol_to_coke(), Fl::TT, [&] { return 1.0; });
  s.e(Nq::V, n.tot_nvol_mass(), Fl::TT, [&] { return -1.0; });
  s.row();
  s.e(Nq::V, n.nvol_to_coke(), Fl::TT, [&] { return 1.0; });
  s.e(Nq::V, n.ccr_coke_mass(), Fl::TT, [&] { return 1.0; });
  s.e(Nq::V, n.tot_nvol_coke(), Fl::TT, [&] { return -1.0; });
  s.row();
  s.e(Nq::V, n.ccr_coke_mass(), Fl::FT, [&] { return 1.0; });
  s.e(Nq::V, n.ccr_analysis(), Fl::FF, [&] { return -0.01 * V(n.ccr_factor()) * val(Nq::Fm); });
  s.e(Nq::V, n.ccr_factor(), Fl::FF, [&] { return -0.01 * V(n.ccr_analysis()) * val(Nq::Fm); });
  s.e(Nq::Fm, 0, Fl::FF, [&] { return -0.01 * V(n.ccr_analysis()) * V(n.ccr_factor()); });
  // Coke fractions of the feed.
  s.row();
  // The fraction is kept as a product with the feed mass, so no row divides by Fm.
  s.e(Nq::V, n.frac_nvol_coke(), Fl::FF, [&] { return val(Nq::Fm); });
  s.e(Nq::Fm, 0, Fl::FF, [&] { return V(n.frac_nvol_coke()); });
  s.e(Nq::V, n.nvol_to_coke(), Fl::FT, [&] { return -1.0; });
  s.row();
  s.e(Nq::V, n.frac_ccr_coke(), Fl::FF, [&] { return val(Nq::Fm); });
  s.e(Nq::Fm, 0, Fl::FF, [&] { return V(n.frac_ccr_coke()); });
  s.e(Nq::V, n.ccr_coke_mass(), Fl::FT, [&] { return -1.0; });
  s.row();
  s.e(Nq::V, n.frac_nvol_coke(), Fl::TT, [&] { return 1.0; });
  s.e(Nq::V, n.frac_ccr_coke(), Fl::TT, [&] { return 1.0; });
  s.e(Nq::V, n.frac_feed_coke(), Fl::TT, [&] { return -1.0; });
  // The feed's weight fractions.
  for (i64 j = 1; j <= h8; ++j) {
    s.row();
    s.e(Nq::V, n.fd_wf(j), Fl::FF, [&] { return val(Nq::Fm); });
    s.e(Nq::Fm, 0, Fl::FF, [&] { return V(n.fd_wf(j)); });
    s.e(Nq::Fn, 0, Fl::FF, [&] { return -kf * val(Nq::X, j - 1) * M(j); });
    s.e(Nq::X, j - 1, Fl::FF, [&] { return -kf * val(Nq::Fn) * M(j); });
    if (j <= h5) s.e(Nq::MW, j - 1, Fl::FF, [&] { return -kf * val(Nq::Fn) * val(Nq::X, j - 1); });
  }
  // The coke spread over the components.
  for (i64 j = 1; j <= h8; ++j) {
    s.row();
    // Each component takes coke in proportion to its factor times its feed weight fraction, scaled
    // by one common adjustment.
    s.e(Nq::V, n.mx_nv(j), Fl::FT, [&] { return 1.0; });
    s.e(Nq::V, n.nvol_adj_fact(), Fl::FF, [&] { return -V(n.nv_fact(j)) * V(n.fd_wf(j)); });
    s.e(Nq::V, n.nv_fact(j), Fl::FF, [&] { return -V(n.nvol_adj_fact()) * V(n.fd_wf(j)); });
    s.e(Nq::V, n.fd_wf(j), Fl::FF, [&] { return -V(n.nvol_adj_fact()) * V(n.nv_fact(j)); });
  }
  s.row();
  // This row fixes the common adjustment: the shares of the rows above must add up to
  // frac_feed_coke. The sum runs over all components and sits inside the lambda, so the pattern
  // pass does not compute it.
  s.e(Nq::V, n.nvol_adj_fact(), Fl::FF, [&] {
    double sum = 0.0;
    for (i64 j = 1; j <= h8; ++j) sum += V(n.nv_fact(j)) * V(n.fd_wf(j));
    return sum;
  });
  s.e(Nq::V, n.frac_feed_coke(), Fl::FT, [&] { return -1.0; });
  for (i64 j = 1; j <= h8; ++j) {
    s.e(Nq::V, n.nv_fact(j), Fl::FF, [&] { return V(n.nvol_adj_fact()) * V(n.fd_wf(j)); });
    s.e(Nq::V, n.fd_wf(j), Fl::FF, [&] { return V(n.nvol_adj_fact()) * V(n.nv_fact(j)); });
  }
  for (i64 j = 1; j <= h8; ++j) {
    s.row();
    s.e(Nq::V, n.mx_ccr(j), Fl::FT, [&] { return 1.0; });
    // The second split works on the coke already given to the component, so mx_nv is a factor here
    // and has its own column.
    s.e(Nq::V, n.ccr_adj_fact(), Fl::FF, [&] { return -V(n.ccr_parm(j)) * V(n.nv_fact(j)) * V(n.mx_nv(j)); });
    s.e(Nq::V, n.ccr_parm(j), Fl::FF, [&] { return -V(n.ccr_adj_fact()) * V(n.nv_fact(j)) * V(n.mx_nv(j)); });
    s.e(Nq::V, n.nv_fact(j), Fl::FF, [&] { return -V(n.ccr_adj_fact()) * V(n.ccr_parm(j)) * V(n.mx_nv(j)); });
    s.e(Nq::V, n.mx_nv(j), Fl::FF, [&] { return -V(n.ccr_adj_fact()) * V(n.ccr_parm(j)) * V(n.nv_fact(j)); });
  }
  s.row();
  // The same closure as for the first split, now against frac_ccr_coke; each component adds three
  // entries instead of two.
  s.e(Nq::V, n.ccr_adj_fact(), Fl::FF, [&] {
    double sum = 0.0;
    for (i64 j = 1; j <= h8; ++j) sum += V(n.ccr_parm(j)) * V(n.nv_fact(j)) * V(n.mx_nv(j));
    return sum;
  });
  s.e(Nq::V, n.frac_ccr_coke(), Fl::FF, [&] { return -1.0; });
  for (i64 j = 1; j <= h8; ++j) {
    s.e(Nq::V, n.ccr_parm(j), Fl::FF, [&] { return V(n.ccr_adj_fact()) * V(n.nv_fact(j)) * V(n.mx_nv(j)); });
    s.e(Nq::V, n.nv_fact(j), Fl::FF, [&] { return V(n.ccr_adj_fact()) * V(n.ccr_parm(j)) * V(n.mx_nv(j)); });
    s.e(Nq::V, n.mx_nv(j), Fl::FF, [&] { return V(n.ccr_adj_fact()) * V(n.ccr_parm(j)) * V(n.nv_fact(j)); });
  }
  // The initial vapour's weight fractions.
  for (i64 j = 1; j <= h8; ++j) {
    s.row();
    // The row is W·wf_init - Fm·(fd_wf - mx_nv) = 0: what is left of a component after its coke
    // goes to the vapour.
    s.e(Nq::V, n.wf_init(j), Fl::FF, [&] { return val(Nq::W); });
    s.e(Nq::W, 0, Fl::FF, [&] { return V(n.wf_init(j)); });
    s.e(Nq::V, n.fd_wf(j), Fl::FF, [&] { return -val(Nq::Fm); });
    s.e(Nq::V, n.mx_nv(j), Fl::FF, [&] { return val(Nq::Fm); });
    s.e(Nq::Fm, 0, Fl::FF, [&] { return -(V(n.fd_wf(j)) - V(n.mx_nv(j))); });
  }
  // The shares add 3·h8 rows at the end, so leaving them out does not move an earlier entry.
  if (!n.comp) return;
  // The components' shares of the coke, per cent.
  for (i64 j = 1; j <= h8; ++j) {
    s.row();
    // The row is 100·mx_nv - frac_feed_coke·pct_nv = 0: 0.02 out of 0.05 gives 40 per cent.
    s.e(Nq::V, n.mx_nv(j), Fl::FT, [&] { return 100.0; });
    s.e(Nq::V, n.pct_nv(j), Fl::FF, [&] { return -V(n.frac_feed_coke()); });
    s.e(Nq::V, n.frac_feed_coke(), Fl::FF, [&] { return -V(n.pct_nv(j)); });
  }
  for (i64 j = 1; j <= h8; ++j) {
    s.row();
    s.e(Nq::V, n.pct_ccr(j), Fl::FF, [&] { return V(n.frac_ccr_coke()); });
    s.e(Nq::V, n.frac_ccr_coke(), Fl::FF, [&] { return V(n.pct_ccr(j)); });
    s.e(Nq::V, n.mx_ccr(j), Fl::FT, [&] { return -100.0; });
  }
  for (i64 j = 1; j <= h8; ++j) {
    s.row();
    // What remains of mx_nv after mx_ccr is taken off is related to frac_nvol_coke.
    s.e(Nq::V, n.pct_nvc(j), Fl::FF, [&] { return V(n.frac_nvol_coke()); });
    s.e(Nq::V, n.frac_nvol_coke(), Fl::FF, [&] { return V(n.pct_nvc(j)); });
    s.e(Nq::V, n.mx_ccr(j), Fl::FT, [&] { return 100.0; });
    s.e(Nq::V, n.mx_nv(j), Fl::FT, [&] { return -100.0; });
  }
}

// Declares columns without reading a variable; value and mw exist only so that the lambdas
// compile. The base array is indexed by Nq, so its order must follow that enumeration.
struct PatternSink {
  eqs_int *rowc, *nnz, *rows, *cols;
  const eqs_int* base[9];  // the columns of [NV]
  void row() { *rowc += 1; }
  double value(Nq, i64) const { return 0.0; }
  double mw(i64) const { return 0.0; }
  template <class Fn>
  void e(Nq q, i64 off, Fl fl, Fn) {
    declare(rowc, nnz, rows, cols, *base[static_cast<int>(q)] + off, fl);
  }
};

struct JacobianSink {
  eqs_int *eqn, *nz;
  double* a;
  const double* base[9];  // the values of [NV]
  const double* kmw;      // KinSpeciesMW
  // The row counter moves before the row's entries, so on return it stands at the last row
  // written.
  void row() { *eqn += 1; }
  double value(Nq q, i64 off) const { return base[static_cast<int>(q)][off]; }
  double mw(i64 j) const { return kmw[j - 1]; }
  template <class Fn>
  void e(Nq, i64, Fl, Fn value) {
    // A zero value is stored as well, since skipping it would shift all later values against the
    // declared pattern.
    a[*nz] = value();
    *nz += 1;
  }
};

}  // namespace

// Here kf is passed as zero because no value lambda is called.
void nv_pattern(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const NvLayout& n,
                const eqs_int* const columns[9]) {
  PatternSink s{row, nnz, rows, cols, {}};
  for (int q = 0; q < 9; ++q) s.base[q] = columns[q];
  walk(s, n, 0.0);
}

// Needs the layout given to nv_pattern, and both arrays of nine in the order of Nq.
void nv_jacobian(eqs_int* eqn, double* a, eqs_int* nz, const NvLayout& n, const double* const values[9],
                 const double* mw, double kf) {
  JacobianSink s{eqn, nz, a, {}, mw};
  for (int q = 0; q < 9; ++q) s.base[q] = values[q];
  walk(s, n, kf);
}

}  // namespace fcc::risr
