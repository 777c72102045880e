#include "host/tools/sparse_lu.h"

#include <btf.h>
#include <klu.h>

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
  fresh_ratio_ = ratio_ = pivot_ratio();
  return true;
}

bool SparseLU::refactor(const std::vector<double>& values) {
  Impl& m = *impl_;
  if (m.numeric == nullptr || static_cast<i64>(values.size()) != m.ap[static_cast<std::size_t>(m.n)]) return false;
  // At a zero pivot KLU stops and leaves the factors partly computed.
  m.usable = klu_l_refactor(m.p(), m.i(), const_cast<double*>(values.data()), m.symbolic, m.numeric, &m.common) != 0;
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

}  // namespace eqhost::runner
