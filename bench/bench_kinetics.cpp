// Benchmarks of the kinetic equation blocks at one collocation point of the
// built-in network: the residuals, the hand-written Jacobian values and a
// host-style grouped finite-difference Jacobian of the same residuals, its
// directions grouped by EQS_GROUP on the block's declared pattern, with the
// heap allocations per call (the closing summary: bench_common.h).
#include "bench/bench_common.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "host/settings/hoststate.h"
#include "kinetics/builtin_network.h"
#include "tests/support/kin_point.h"
#include "tests/support/ra_point.h"

namespace {

fcc::kin::MechSlot g_slot;
fcc::kin::MechBuild g_build;

// The host's grouping of a block's columns into directions: each direction's
// members and the variable's direction.
struct Groups {
  std::vector<eqs_int> grp;
  std::vector<std::vector<eqs_int>> members;
  bool ok = false;
};

Groups group_columns(eqs_int neqn, eqs_int nvar, const std::vector<eqs_int>& rows, const std::vector<eqs_int>& cols) {
  Groups g;
  g.grp.assign(static_cast<std::size_t>(nvar), 0);
  std::vector<eqs_int> rowptr(static_cast<std::size_t>(neqn) + 1), grouplist(static_cast<std::size_t>(nvar) + 2);
  eqs_int ngroups = 0, longest = 0, status = 1, work = 0;
  const eqs_int nnz = static_cast<eqs_int>(rows.size()), wl = 1;
  EQS_GROUP(&neqn, &nvar, &nnz, rows.data(), cols.data(), g.grp.data(), &ngroups, &longest, &status, rowptr.data(),
            grouplist.data(), &work, &wl);
  if (status != 1) return g;
  g.members.resize(static_cast<std::size_t>(ngroups));
  for (eqs_int j = 1; j <= nvar; ++j) g.members[static_cast<std::size_t>(g.grp[j - 1] - 1)].push_back(j);
  g.ok = true;
  return g;
}

// Grouped forward differences as a host takes them: the residuals at W,
// then once per direction with its variables moved by their steps; each
// non-zero from its row's difference in the direction of its column.
struct GroupedFd {
  std::vector<double> f0, f, a, saved;
  template <class Residuals>
  void run(const Groups& g, const std::vector<eqs_int>& rows, const std::vector<eqs_int>& cols, std::vector<double>& w,
           const Residuals& residuals) {
    const double ddx = 1e-6, doff = 1e-3;
    residuals(w, f0.data());
    for (std::size_t d = 0; d < g.members.size(); ++d) {
      for (eqs_int j : g.members[d]) w[j - 1] = saved[j - 1] + ddx * (std::fabs(saved[j - 1]) + doff);
      residuals(w, f.data());
      for (std::size_t k = 0; k < rows.size(); ++k) {
        const eqs_int j = cols[k];
        if (static_cast<std::size_t>(g.grp[j - 1] - 1) != d) continue;
        a[k] = (f[rows[k] - 1] - f0[rows[k] - 1]) / (w[j - 1] - saved[j - 1]);
      }
      for (eqs_int j : g.members[d]) w[j - 1] = saved[j - 1];
    }
  }
};

// The built-in network, built once for every case.
bool built_in() {
  static const bool ok = [] {
    eqhost::reset();
    for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
      eqhost::attach_memory(u);
    char model[32];
    std::memset(model, ' ', sizeof model);
    std::memcpy(model, "BENCH", 5);
    return fcc::kin::fill_builtin(g_slot, g_build, fcc::kin::kMaxkin, fcc::FText(model, sizeof model),
                                  eqhost::kUnitErr, eqhost::kUnitOut) == 0;
  }();
  return ok;
}

// Times CALL, counting the heap allocations per call; refused when the case
// could not be set up.
template <class Call>
void timed(benchmark::State& state, bool ok, const Call& call) {
  if (!ok) return state.SkipWithError("the built-in network could not be built");
  const std::size_t before = fccbench::allocations_so_far();
  for (auto _ : state) call();
  fccbench::count_allocations(state, before);
}

// The rate block of the built-in network at a realistic point.
struct RateCase {
  std::unique_ptr<fcctest::RaPoint> p;
  std::vector<double> w, f, a;
  std::vector<eqs_int> rows, cols;
  Groups groups;
  GroupedFd fd;
  bool ok = false;

  RateCase() {
    if (!built_in()) return;
    p = std::make_unique<fcctest::RaPoint>(g_slot);
    p->pattern(rows, cols);
    w = p->in_kmol(p->x);
    f.assign(static_cast<std::size_t>(p->rows()), 0.0);
    a.assign(rows.size(), 0.0);
    groups = group_columns(p->rows(), static_cast<eqs_int>(w.size()), rows, cols);
    fd.f0 = fd.f = f;
    fd.a = a;
    fd.saved = w;
    ok = groups.ok && rows.size() == 1313;
  }
};

RateCase& rate_case() {
  static RateCase c;
  return c;
}

void BM_KinRateResiduals(benchmark::State& state) {
  RateCase& c = rate_case();
  timed(state, c.ok, [&] {
    c.p->residuals_into(c.w, c.f.data());
    benchmark::DoNotOptimize(c.f.data());
  });
}

void BM_KinRateJacobian(benchmark::State& state) {
  RateCase& c = rate_case();
  timed(state, c.ok, [&] {
    eqs_int eqn = 0, nz = 0;
    c.p->jacobian_into(c.w, c.a.data(), eqn, nz);
    benchmark::DoNotOptimize(c.a.data());
  });
  state.counters["non-zeros"] = static_cast<double>(c.rows.size());
}

void BM_KinRateGroupedFD(benchmark::State& state) {
  RateCase& c = rate_case();
  auto residuals = [&](std::vector<double>& w, double* f) { c.p->residuals_into(w, f); };
  timed(state, c.ok, [&] {
    c.fd.run(c.groups, c.rows, c.cols, c.w, residuals);
    benchmark::DoNotOptimize(c.fd.a.data());
  });
  state.counters["directions"] = static_cast<double>(c.groups.members.size());
}

BENCHMARK(BM_KinRateResiduals);
BENCHMARK(BM_KinRateJacobian);
BENCHMARK(BM_KinRateGroupedFD);
FCC_BENCH_CASE("kinetic rate block", "BM_KinRateResiduals", "BM_KinRateJacobian", "BM_KinRateGroupedFD");

// One of the other kinetic blocks of the built-in network at a point of a
// cubic element: its residuals, its Jacobian values, and grouped differences
// of its residuals (the mole balances' after the net generation's, whose
// RISR_NETGEN they read).
using fcctest::KinPoint;

KinPoint& kin_point() {
  static KinPoint p(g_slot);
  return p;
}

struct BlockCase {
  KinPoint::Block b;
  std::vector<double> w, f, a, scratch;
  std::vector<eqs_int> rows, cols;
  Groups groups;
  GroupedFd fd;
  KinPoint::Lists<const double> v{};
  bool ok = false;

  explicit BlockCase(KinPoint::Block block) : b(block) {
    if (!built_in()) return;
    KinPoint& p = kin_point();
    w = p.x;
    p.derivatives(w);
    p.copy_weights(w);
    v = p.values(w);
    rows.assign(20000, 0);
    cols.assign(20000, 0);
    eqs_int row = 0, nnz = 0;
    p.block_pattern(b, p.columns(), row, nnz, rows.data(), cols.data());
    rows.resize(static_cast<std::size_t>(nnz));
    cols.resize(static_cast<std::size_t>(nnz));
    f.assign(static_cast<std::size_t>(row) + 1, 0.0);
    scratch.assign(2000, 0.0);
    a.assign(rows.size() + 1, 0.0);
    groups = group_columns(row, static_cast<eqs_int>(w.size()), rows, cols);
    fd.f0 = fd.f = f;
    fd.a = a;
    fd.saved = w;
    ok = groups.ok && nnz > 0;
  }
  void residuals(std::vector<double>& x, double* out) {
    KinPoint& p = kin_point();
    p.derivatives(x);
    eqs_int counter = 0;
    if (b == KinPoint::Mb) {
      eqs_int ng = 0;
      p.block_residuals(KinPoint::Ng, v, scratch.data(), ng);
    }
    p.block_residuals(b, v, out, counter);
  }
};

BlockCase& block_case(KinPoint::Block b) {
  static BlockCase cases[KinPoint::kBlocks] = {BlockCase(KinPoint::In), BlockCase(KinPoint::Dl),
                                               BlockCase(KinPoint::Ng), BlockCase(KinPoint::Mb)};
  return cases[b];
}

void block_residuals(benchmark::State& state, KinPoint::Block b) {
  BlockCase& c = block_case(b);
  timed(state, c.ok, [&] {
    eqs_int counter = 0;
    kin_point().block_residuals(b, c.v, c.f.data(), counter);
    benchmark::DoNotOptimize(c.f.data());
  });
}

void block_jacobian(benchmark::State& state, KinPoint::Block b) {
  BlockCase& c = block_case(b);
  timed(state, c.ok, [&] {
    eqs_int nz = 0, eqn = 0;
    kin_point().block_jacobian(b, c.v, c.a.data(), nz, eqn);
    benchmark::DoNotOptimize(c.a.data());
  });
  state.counters["non-zeros"] = static_cast<double>(c.rows.size());
}

void block_differences(benchmark::State& state, KinPoint::Block b) {
  BlockCase& c = block_case(b);
  auto residuals = [&](std::vector<double>& w, double* f) { c.residuals(w, f); };
  timed(state, c.ok, [&] {
    c.fd.run(c.groups, c.rows, c.cols, c.w, residuals);
    benchmark::DoNotOptimize(c.fd.a.data());
  });
  state.counters["directions"] = static_cast<double>(c.groups.members.size());
}

#define FCC_KIN_BLOCK_BENCH(NAME, LABEL, BLOCK)                                                       \
  void BM_Kin##NAME##Residuals(benchmark::State& s) { block_residuals(s, KinPoint::BLOCK); }           \
  void BM_Kin##NAME##Jacobian(benchmark::State& s) { block_jacobian(s, KinPoint::BLOCK); }             \
  void BM_Kin##NAME##GroupedFD(benchmark::State& s) { block_differences(s, KinPoint::BLOCK); }         \
  BENCHMARK(BM_Kin##NAME##Residuals);                                                                  \
  BENCHMARK(BM_Kin##NAME##Jacobian);                                                                   \
  BENCHMARK(BM_Kin##NAME##GroupedFD);                                                                  \
  FCC_BENCH_CASE(LABEL, "BM_Kin" #NAME "Residuals", "BM_Kin" #NAME "Jacobian", "BM_Kin" #NAME "GroupedFD")

FCC_KIN_BLOCK_BENCH(Params, "kinetic parameter block", In);
FCC_KIN_BLOCK_BENCH(Light, "light-species block", Dl);
FCC_KIN_BLOCK_BENCH(NetGen, "net-generation block", Ng);
FCC_KIN_BLOCK_BENCH(MoleBal, "mole-balance block", Mb);

}  // namespace
