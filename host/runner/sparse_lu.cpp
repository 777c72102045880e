#include "host/runner/sparse_lu.h"

#include <btf.h>
#include <cs.h>
#include <klu.h>
#include <umfpack.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace eqhost::runner {

static_assert(std::is_same_v<SuiteSparse_long, i64>, "the pattern arrays are handed to KLU as they are");

Unmatched structural_check(i64 n, const std::vector<i64>& ap, const std::vector<i64>& ai) {
  Unmatched u;
  if (n <= 0) return u;
  std::vector<i64> match(static_cast<std::size_t>(n), -1), work(static_cast<std::size_t>(5 * n));
  double done = 0.0;
  // The matching routine takes non-const arrays but does not change them.
  const i64 m = btf_l_maxtrans(n, n, const_cast<i64*>(ap.data()), const_cast<i64*>(ai.data()), 0.0, &done,
                               match.data(), work.data());
  if (m == n) return u;
  std::vector<char> col_used(static_cast<std::size_t>(n), 0);
  for (i64 i = 0; i < n; ++i) {
    if (match[i] >= 0 && match[i] < n) {
      col_used[match[i]] = 1;
    } else {
      u.rows.push_back(i);
    }
  }
  for (i64 j = 0; j < n; ++j)
    if (!col_used[j]) u.cols.push_back(j);
  return u;
}

std::optional<CoarseBlocks> coarse_blocks(i64 m, i64 n, const std::vector<i64>& ap, const std::vector<i64>& ai) {
  CoarseBlocks c;
  if (m < 0 || n < 0 || ap.size() != static_cast<std::size_t>(n) + 1 || ai.size() < static_cast<std::size_t>(ap[n]))
    return std::nullopt;
  // The pattern as CXSparse takes it (no values); the decomposition reads it only.
  cs_dl a{};
  a.nzmax = std::max<i64>(ap[n], 1);
  a.m = m;
  a.n = n;
  a.p = const_cast<i64*>(ap.data());
  a.i = const_cast<i64*>(ai.data());
  a.x = nullptr;
  a.nz = -1;
  const std::unique_ptr<cs_dld, cs_dld* (*)(cs_dld*)> d(cs_dl_dmperm(&a, 0), cs_dl_dfree);
  if (!d) return std::nullopt;
  // Columns C0 (left over) and C1, then rows R3 and R0 (left over), of A(p, q).
  c.surplus_cols.assign(d->q + d->cc[0], d->q + d->cc[2]);
  c.unmatched_cols = static_cast<std::size_t>(d->cc[1] - d->cc[0]);
  c.surplus_rows.assign(d->p + d->rr[2], d->p + d->rr[4]);
  c.unmatched_rows.assign(d->p + d->rr[3], d->p + d->rr[4]);
  std::sort(c.surplus_cols.begin(), c.surplus_cols.end());
  std::sort(c.surplus_rows.begin(), c.surplus_rows.end());
  std::sort(c.unmatched_rows.begin(), c.unmatched_rows.end());
  return c;
}

double backward_error(i64 n, const std::vector<i64>& ap, const std::vector<i64>& ai,
                      const std::vector<double>& values, const std::vector<double>& x, const std::vector<double>& b) {
  std::vector<double> work;
  return backward_error(n, ap, ai, values, x, b, work);
}

double backward_error(i64 n, const std::vector<i64>& ap, const std::vector<i64>& ai,
                      const std::vector<double>& values, const std::vector<double>& x, const std::vector<double>& b,
                      std::vector<double>& work) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  if (n <= 0) return 0.0;
  const std::size_t un = static_cast<std::size_t>(n);
  if (x.size() != un || b.size() != un || ap.size() != un + 1 ||
      values.size() != static_cast<std::size_t>(ap[un]) || ai.size() < values.size())
    return kInf;
  // Per row: the residual, |A| |x| + |b| and the row's largest magnitude,
  // by one pass over the columns.
  work.resize(3 * un);
  double* r = work.data();
  double* d = r + un;
  double* amax = d + un;
  for (std::size_t i = 0; i < un; ++i) {
    r[i] = -b[i];
    d[i] = std::fabs(b[i]);
    amax[i] = 0.0;
  }
  double xmax = 0.0;
  for (std::size_t j = 0; j < un; ++j) {
    xmax = std::max(xmax, std::fabs(x[j]));
    for (i64 k = ap[j]; k < ap[j + 1]; ++k) {
      const std::size_t i = static_cast<std::size_t>(ai[static_cast<std::size_t>(k)]);
      const double v = values[static_cast<std::size_t>(k)], t = v * x[j];
      r[i] += t;
      d[i] += std::fabs(t);
      amax[i] = std::max(amax[i], std::fabs(v));
    }
  }
  // A row whose |A| |x| + |b| is at rounding level against its own scale
  // (an unknown the step should leave at zero, solved as 1e-30) takes
  // that scale into its denominator, as sparse solvers measure it
  // (Arioli, Demmel and Duff): the componentwise error of such rows alone
  // is dominated by rounding in the other unknowns.
  const double eps = std::numeric_limits<double>::epsilon();
  double w1 = 0.0, w2 = 0.0;
  for (std::size_t i = 0; i < un; ++i) {
    const double e = std::fabs(r[i]);
    if (!std::isfinite(e) || !std::isfinite(d[i])) return kInf;
    if (e == 0.0) continue;
    const double scale = amax[i] * xmax;
    if (d[i] > 1000.0 * static_cast<double>(n) * eps * (scale + std::fabs(b[i]))) {
      w1 = std::max(w1, e / d[i]);
    } else {
      const double den = d[i] + scale;
      w2 = std::max(w2, den > 0.0 ? e / den : kInf);
    }
  }
  return w1 + w2;
}

struct SparseLU::Impl {
  i64 n;
  const std::vector<i64>& ap;
  const std::vector<i64>& ai;
  klu_l_common common{};
  klu_l_symbolic* symbolic = nullptr;
  klu_l_numeric* numeric = nullptr;
  bool usable = false;  // numeric holds a factorisation that solves may use
  Impl(i64 n_, const std::vector<i64>& ap_, const std::vector<i64>& ai_) : n(n_), ap(ap_), ai(ai_) {
    klu_l_defaults(&common);
    // COLAMD on the block triangular form's diagonal blocks: fewer entries
    // in the factors of a plant's Jacobian than AMD on the symmetric pattern
    // (about 140 against 180 thousand on the closed unit), so less work in
    // each refactorisation.
    common.ordering = 1;
  }
  ~Impl() {
    if (numeric) klu_l_free_numeric(&numeric, &common);
    if (symbolic) klu_l_free_symbolic(&symbolic, &common);
  }
  i64* p() const { return const_cast<i64*>(ap.data()); }
  i64* i() const { return const_cast<i64*>(ai.data()); }
};

SparseLU::SparseLU(i64 n, const std::vector<i64>& ap, const std::vector<i64>& ai)
    : impl_(std::make_unique<Impl>(n, ap, ai)) {}

SparseLU::~SparseLU() = default;

bool SparseLU::analyse() {
  Impl& m = *impl_;
  if (m.symbolic) return true;
  m.symbolic = klu_l_analyze(m.n, m.p(), m.i(), &m.common);
  return m.symbolic != nullptr;
}

void SparseLU::drop() {
  Impl& m = *impl_;
  if (m.numeric) klu_l_free_numeric(&m.numeric, &m.common);
  m.usable = false;
  kept_now_ = false;
}

// The ratio of the smallest to the largest pivot magnitude of the factors
// (0 when a pivot is zero or the factors are not usable).
double SparseLU::pivot_ratio() {
  Impl& m = *impl_;
  if (!m.usable || !klu_l_rcond(m.symbolic, m.numeric, &m.common)) return 0.0;
  return m.common.rcond;
}

bool SparseLU::factor_fresh(const std::vector<double>& values) {
  Impl& m = *impl_;
  singular_col_ = -1;
  drop();
  if (static_cast<i64>(values.size()) != (m.n > 0 ? m.ap[static_cast<std::size_t>(m.n)] : 0) || !analyse())
    return false;
  m.numeric = klu_l_factor(m.p(), m.i(), const_cast<double*>(values.data()), m.symbolic, &m.common);
  if (m.numeric == nullptr) {
    if (m.common.status == KLU_SINGULAR && m.common.singular_col >= 0 && m.common.singular_col < m.n)
      singular_col_ = m.common.singular_col;
    return false;
  }
  ++fresh_;
  m.usable = true;
  kept_now_ = false;
  fresh_ratio_ = ratio_ = pivot_ratio();
  return true;
}

bool SparseLU::refactor(const std::vector<double>& values) {
  Impl& m = *impl_;
  kept_now_ = false;
  if (m.numeric == nullptr || static_cast<i64>(values.size()) != m.ap[static_cast<std::size_t>(m.n)]) return false;
  // At a zero pivot KLU stops and leaves the factors partly computed.
  m.usable = klu_l_refactor(m.p(), m.i(), const_cast<double*>(values.data()), m.symbolic, m.numeric, &m.common) != 0;
  kept_now_ = m.usable;
  return m.usable;
}

bool SparseLU::check() {
  ratio_ = pivot_ratio();
  // Written so that a ratio that is not a number fails; a zero one always does.
  return ratio_ > 0.0 && ratio_ >= kKeptPivotFraction * fresh_ratio_;
}

bool SparseLU::factor(const std::vector<double>& values) {
  singular_col_ = -1;
  if (!always_fresh_ && impl_->numeric != nullptr) {
    if (refactor(values) && check()) {
      ++kept_;
      return true;
    }
    ++refused_;
  }
  return factor_fresh(values);
}

bool SparseLU::solve(std::vector<double>& rhs) {
  Impl& m = *impl_;
  if (!m.usable || static_cast<i64>(rhs.size()) != m.n) return false;
  return klu_l_solve(m.symbolic, m.numeric, m.n, 1, rhs.data(), &m.common) != 0;
}

double SparseLU::kept_bound() const {
  const double fresh = kFreshBackwardFactor * fresh_backward_error_;
  return fresh > kKeptBackwardError && std::isfinite(fresh) ? fresh : kKeptBackwardError;
}

bool SparseLU::solve_checked(const std::vector<double>& values, std::vector<double>& rhs) {
  Impl& m = *impl_;
  rhs_copy_.assign(rhs.begin(), rhs.end());
  if (!solve(rhs)) return false;
  const double omega = eqhost::runner::backward_error(m.n, m.ap, m.ai, values, rhs, rhs_copy_, work_);
  if (!kept_now_) {
    fresh_backward_error_ = omega;
    return true;
  }
  backward_error_ = omega;
  // Written so that an error that is not a number refuses the factors.
  if (omega <= kept_bound()) return true;
  --kept_;
  ++refused_;
  ++backward_refused_;
  if (!factor_fresh(values)) return false;
  rhs.assign(rhs_copy_.begin(), rhs_copy_.end());
  if (!solve(rhs)) return false;
  fresh_backward_error_ = eqhost::runner::backward_error(m.n, m.ap, m.ai, values, rhs, rhs_copy_, work_);
  return true;
}

namespace {

// A fresh UMFPACK factorisation of an n by n matrix, rows scaled by their
// largest magnitude as KLU scales them; a singular matrix is factorised
// whole, its zero pivots left in U.
struct Umfpack {
  double control[UMFPACK_CONTROL], info[UMFPACK_INFO];
  void* symbolic = nullptr;
  void* numeric = nullptr;
  i64 status = UMFPACK_OK;
  Umfpack(i64 n, const i64* ap, const i64* ai, const double* ax) {
    umfpack_dl_defaults(control);
    control[UMFPACK_SCALE] = UMFPACK_SCALE_MAX;
    status = umfpack_dl_symbolic(n, n, ap, ai, ax, &symbolic, control, info);
    if (status == UMFPACK_OK) status = umfpack_dl_numeric(ap, ai, ax, symbolic, &numeric, control, info);
  }
  ~Umfpack() {
    if (numeric) umfpack_dl_free_numeric(&numeric);
    if (symbolic) umfpack_dl_free_symbolic(&symbolic);
  }
  Umfpack(const Umfpack&) = delete;
  Umfpack& operator=(const Umfpack&) = delete;
  bool factored() const { return status == UMFPACK_OK || status == UMFPACK_WARNING_singular_matrix; }
};

// Per column, the largest magnitude of the matrix with its rows scaled by
// RS (multiplied by it or divided; none when RS is null).
std::vector<double> column_scales(i64 n, const std::vector<i64>& ap, const std::vector<i64>& ai,
                                  const std::vector<double>& values, const double* rs, bool rs_multiplies) {
  std::vector<double> colmax(static_cast<std::size_t>(n), 0.0);
  for (std::size_t j = 0; j < colmax.size(); ++j) {
    for (i64 k = ap[j]; k < ap[j + 1]; ++k) {
      const std::size_t i = static_cast<std::size_t>(ai[static_cast<std::size_t>(k)]);
      double a = std::fabs(values[static_cast<std::size_t>(k)]);
      if (rs != nullptr) a = rs_multiplies ? a * rs[i] : a / rs[i];
      colmax[j] = std::max(colmax[j], a);
    }
  }
  return colmax;
}

}  // namespace

// The pivots that are at most kNoPivot of their column's largest magnitude
// (pivot k being UDIAG[k], in column Q[k] and row P[k] of the matrix with
// rows scaled by RS), as (column, row) pairs, and the smallest such ratio in
// smallest_pivot_.
std::vector<std::pair<i64, i64>> SparseLU::small_pivots(const std::vector<double>& values, const i64* p,
                                                        const i64* q, const double* udiag, const double* rs,
                                                        bool rs_multiplies) {
  const Impl& m = *impl_;
  const std::vector<double> colmax = column_scales(m.n, m.ap, m.ai, values, rs, rs_multiplies);
  std::vector<std::pair<i64, i64>> small;
  smallest_pivot_ = m.n > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  for (std::size_t k = 0; k < colmax.size(); ++k) {
    const std::size_t j = static_cast<std::size_t>(q[k]);
    const double ratio = colmax[j] > 0.0 ? std::fabs(udiag[k]) / colmax[j] : 0.0;
    // Written so that a ratio that is not a number counts as no pivot.
    if (!(ratio > kNoPivot)) small.emplace_back(static_cast<i64>(j), p[k]);
    if (!(ratio >= smallest_pivot_)) smallest_pivot_ = std::isnan(ratio) ? 0.0 : ratio;
  }
  return small;
}

std::optional<SparseLU::NullSpace> SparseLU::null_space(const std::vector<double>& values) {
  Impl& m = *impl_;
  singular_col_ = -1;
  smallest_pivot_ = 0.0;
  drop();
  if (static_cast<i64>(values.size()) != (m.n > 0 ? m.ap[static_cast<std::size_t>(m.n)] : 0) || !analyse())
    return std::nullopt;
  if (m.n == 0) return NullSpace{};
  // The regular case at the cost of one factorisation in the analysed order.
  m.numeric = klu_l_factor(m.p(), m.i(), const_cast<double*>(values.data()), m.symbolic, &m.common);
  if (m.numeric == nullptr && m.common.status != KLU_SINGULAR) return std::nullopt;
  if (m.numeric != nullptr) {
    const bool regular = small_pivots(values, m.numeric->Pnum, m.symbolic->Q,
                                      static_cast<const double*>(m.numeric->Udiag), m.numeric->Rs, false)
                             .empty();
    drop();
    if (regular) return NullSpace{};
  }
  return null_space_by_umfpack(values);
}

// KLU stops at an exactly zero pivot and spoils the factors after a tiny
// one; UMFPACK factorises a singular matrix whole. Each pivot that is none
// gives a direction of the null space: with column c of its pivot replaced
// by the unit column of its pivot row, the elimination takes that row as a
// pivot of 1 and goes on as before, so the matrix so changed is regular, and
// its solution w of A' w = A(:, c) gives A z = 0 for z = e_c - w (w's entries
// in the replaced columns vanish). The unknowns where some z is more than
// kNullEntry of column c's scale (both measured by their columns' scaled
// magnitudes) are not determined.
std::optional<SparseLU::NullSpace> SparseLU::null_space_by_umfpack(const std::vector<double>& values) {
  const Impl& m = *impl_;
  const std::size_t n = static_cast<std::size_t>(m.n);
  const Umfpack a(m.n, m.ap.data(), m.ai.data(), values.data());
  if (!a.factored()) return std::nullopt;
  std::vector<i64> p(n), q(n);
  std::vector<double> d(n), rs(n);
  i64 recip = 0;
  if (umfpack_dl_get_numeric(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, p.data(), q.data(), d.data(),
                             &recip, rs.data(), a.numeric) != UMFPACK_OK)
    return std::nullopt;
  const std::vector<std::pair<i64, i64>> small = small_pivots(values, p.data(), q.data(), d.data(), rs.data(),
                                                              recip != 0);
  NullSpace ns;
  if (small.empty()) return ns;
  std::vector<i64> row_of(n, -1);  // per replaced column, its pivot row
  for (const auto& [col, row] : small) {
    row_of[static_cast<std::size_t>(col)] = row;
    ns.unpivoted.push_back(col);
  }
  std::sort(ns.unpivoted.begin(), ns.unpivoted.end());

  std::vector<i64> bp{0}, bi;
  std::vector<double> bx;
  for (std::size_t j = 0; j < n; ++j) {
    if (row_of[j] >= 0) {
      bi.push_back(row_of[j]);
      bx.push_back(1.0);
    } else {
      for (i64 k = m.ap[j]; k < m.ap[j + 1]; ++k) {
        bi.push_back(m.ai[static_cast<std::size_t>(k)]);
        bx.push_back(values[static_cast<std::size_t>(k)]);
      }
    }
    bp.push_back(static_cast<i64>(bi.size()));
  }
  std::vector<char> moves(n, 0);
  for (i64 c : ns.unpivoted) moves[static_cast<std::size_t>(c)] = 1;
  const Umfpack b(m.n, bp.data(), bi.data(), bx.data());
  if (b.status == UMFPACK_OK) {
    const std::vector<double> colmax = column_scales(m.n, m.ap, m.ai, values, rs.data(), recip != 0);
    std::vector<double> rhs(n), w(n);
    for (i64 c : ns.unpivoted) {
      std::fill(rhs.begin(), rhs.end(), 0.0);
      for (i64 k = m.ap[static_cast<std::size_t>(c)]; k < m.ap[static_cast<std::size_t>(c) + 1]; ++k)
        rhs[static_cast<std::size_t>(m.ai[static_cast<std::size_t>(k)])] = values[static_cast<std::size_t>(k)];
      if (umfpack_dl_solve(UMFPACK_A, bp.data(), bi.data(), bx.data(), w.data(), rhs.data(), b.numeric, b.control,
                           nullptr) != UMFPACK_OK)
        continue;
      const double scale = colmax[static_cast<std::size_t>(c)];
      for (std::size_t j = 0; j < n; ++j)
        if (row_of[j] < 0 && std::fabs(w[j]) * colmax[j] > kNullEntry * scale) moves[j] = 1;
    }
  }
  for (std::size_t j = 0; j < n; ++j)
    if (moves[j]) ns.undetermined.push_back(static_cast<i64>(j));
  return ns;
}

}  // namespace eqhost::runner
