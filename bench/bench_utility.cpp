// Benchmarks of the utility models. The equilibrium-catalyst balance at a
// realistic point through the plant dispatcher: residuals (mode 2), its
// hand-written Jacobian (mode 7) and host-style grouped differences of the
// same block; the residuals (mode 2) of the value source, the effluent
// calculation, the lump-property model, the heat-of-reaction model and the
// sulfur balance, with their allocations per call.
#include <fstream>
#include <vector>

#include "bench/bench_common.h"
#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/mat_point.h"
#include "utility/corr/corr.h"
#include "utility/effl/effl.h"
#include "utility/lmprp/lmprp.h"
#include "utility/mat/mat.h"
#include "utility/vsrc/vsrc.h"

namespace {

namespace mat = fcc::mat;

// Set-up runs entirely in the constructor, and any early return leaves `ok` false, which makes the
// three balance benchmarks skip instead of timing a half-filled plant.
struct MatPlant {
  // The last field is the direction count. It is 0 here because the columns are coloured only in
  // the constructor body, which then stores the count in ndirs[0].
  fcctest::Plant plant{{{"MAT_BENCH", "EQX_MAT", mat::kVars, mat::kEqns, mat::kNonzeros, 0}}};
  fccbench::ModelDir dir;
  bool ok = false;

  MatPlant() {
    if (dir.path.empty()) return;
    std::vector<eqs_int> irow(mat::kEqns + 1), jcol(mat::kNonzeros);
    int k = 0;
    // Builds 1-based row starts from a pattern that has to be sorted by row, since k only moves
    // forward. If row 1 had three entries, irow[0] would be 1 and irow[1] would be 4; a row
    // without entries gets the same start as the next one.
    for (int r = 1; r <= mat::kEqns; ++r) {
      irow[r - 1] = k + 1;
      for (; k < mat::kNonzeros && mat::kPattern[k].row == r; ++k) jcol[k] = mat::kPattern[k].var;
    }
    // The closing entry, one past the last non-zero, gives the last row its end.
    irow[mat::kEqns] = k + 1;
    fccbench::GroupedDifferences fd;
    if (!fd.colour(irow, jcol, mat::kVars)) return;
    const std::vector<double> x = fcctest::mat_realistic();
    for (int j = 0; j < mat::kVars; ++j) {
      // The realistic point is indexed from 1, the plant's x from 0.
      plant.x[j] = x[j + 1];
      plant.idir[j] = fd.dir_of[j];
    }
    plant.ndirs[0] = fd.ndir;
    for (int i = 0; i <= mat::kEqns; ++i) plant.irow[i] = irow[i];
    for (int p = 0; p < mat::kNonzeros; ++p) plant.jcol[p] = jcol[p];
    eqhost::set_char("MDL", "MAT_BENCH");
    eqs_int ideriv = 0;
    // Each call must give back its own mode. The && chain keeps the order set-up, residuals,
    // Jacobian and stops at the first failure.
    ok = plant.call(1, 1, ideriv) == 1 && plant.call(1, 2, ideriv) == 2 && plant.call(1, 7, ideriv) == 7;
  }
};

// Built on first use and shared, so set-up and colouring stay outside the timed calls; a failed
// set-up is not retried.
MatPlant& mat_plant() {
  static MatPlant p;
  return p;
}

void BM_MatResidualsMode2(benchmark::State& state) {
  MatPlant& mp = mat_plant();
  // SkipWithError does not leave the function by itself, hence the return.
  if (!mp.ok) return state.SkipWithError("the equilibrium-catalyst balance could not be set up");
  fccbench::mode_calls(state, mp.plant, 1, 2);
}

void BM_MatJacobianMode7(benchmark::State& state) {
  MatPlant& mp = mat_plant();
  if (!mp.ok) return state.SkipWithError("the equilibrium-catalyst balance could not be set up");
  fccbench::mode_calls(state, mp.plant, 1, 7);
}

void BM_MatJacobianGroupedFD(benchmark::State& state) {
  MatPlant& mp = mat_plant();
  if (!mp.ok) return state.SkipWithError("the equilibrium-catalyst balance could not be set up");
  // Scratch on the stack, outside the measured lambda, so it adds nothing to the allocations
  // counted per call.
  double a[mat::kNonzeros], f0[mat::kEqns], x0[mat::kVars];
  fccbench::measure(state, [&] {
    fccbench::grouped_differences(mp.plant, 1, a, f0, x0);
    return a;
  });
}

// The value source of three names, set up once in its own host.
struct VsrcBlock {
  fccbench::ModelDir dir;
  // Four values for three configured names, and one residual; the sizes match nv and ne in the
  // calls below.
  std::vector<double> x = std::vector<double>(4, 3.0), f = std::vector<double>(1, 0.0);
  bool ok = false;
  VsrcBlock() {
    if (dir.path.empty()) return;
    std::ofstream(dir.path / "VSRC_BENCH.CFG") << "NUMBER OF VARIABLES = 3\n";
    eqhost::set_char("MDL", "VSRC_BENCH");
    eqs_int nv = 4, ne = 1, info = 1;
    EQX_VSRC(&nv, &ne, x.data(), f.data(), &info);
    ok = info == 1;
  }
};

void BM_VsrcResidualsMode2(benchmark::State& state) {
  static VsrcBlock b;
  if (!b.ok) return state.SkipWithError("the value source could not be set up");
  // MDL is shared host state, and the other blocks' set-ups leave their own names in it, so it is
  // set again before measuring.
  eqhost::set_char("MDL", "VSRC_BENCH");
  fccbench::measure(state, [&] {
    // info carries the mode in and the status out, so it is set afresh for every call.
    eqs_int nv = 4, ne = 1, info = 2;
    EQX_VSRC(&nv, &ne, b.x.data(), b.f.data(), &info);
    return info;
  });
}

// A short-protocol block of fixed layout, set up once in its own host, at
// a point of positive values.
struct ShortBlock {
  using Entry = void(eqs_int*, eqs_int*, double*, double*, eqs_int*);
  fccbench::ModelDir dir;
  Entry* entry;
  // Only the pointer is kept, so the name must outlive the block; the callers pass string
  // literals.
  const char* name;
  eqs_int nvar, neqn;
  std::vector<double> x, f;
  bool ok = false;
  ShortBlock(Entry* e, const char* n, eqs_int nv, eqs_int ne)
      : entry(e), name(n), nvar(nv), neqn(ne), x(static_cast<std::size_t>(nv)), f(static_cast<std::size_t>(ne)) {
    if (dir.path.empty()) return;
    // The values cycle through 0.50 to 0.86: k = 36 gives 0.86 and k = 37 starts again at 0.50.
    for (std::size_t k = 0; k < x.size(); ++k) x[k] = 0.5 + 0.01 * static_cast<double>(k % 37);
    eqhost::set_char("MDL", name);
    eqs_int info = 1;
    entry(&nvar, &neqn, x.data(), f.data(), &info);
    ok = info == 1;
  }
  // Called each time the benchmark function is entered, while the static block behind it is set up
  // only once.
  void run(benchmark::State& state) {
    if (!ok) return state.SkipWithError("the block could not be set up");
    eqhost::set_char("MDL", name);
    fccbench::measure(state, [&] {
      eqs_int info = 2;
      entry(&nvar, &neqn, x.data(), f.data(), &info);
      return info;
    });
  }
};

void BM_EfflcalcResidualsMode2(benchmark::State& state) {
  // 190 and 127 are both the counts passed to the entry and the lengths of x and f, so they must
  // agree with the model's layout.
  static ShortBlock b(EQX_EFFLCALC, "EFF_BENCH", 190, 127);
  b.run(state);
}
void BM_LmprpResidualsMode2(benchmark::State& state) {
  static ShortBlock b(EQX_LMPRP, "LMP_BENCH", 191, 116);
  b.run(state);
}
void BM_HrxnResidualsMode2(benchmark::State& state) {
  static ShortBlock b(EQS_HRXN, "HRX_BENCH", 31, 11);
  b.run(state);
}
void BM_SbalanceResidualsMode2(benchmark::State& state) {
  static ShortBlock b(EQS_SBALANCE, "SBL_BENCH", 24, 13);
  b.run(state);
}

BENCHMARK(BM_MatResidualsMode2);
BENCHMARK(BM_MatJacobianMode7);
BENCHMARK(BM_MatJacobianGroupedFD);
BENCHMARK(BM_VsrcResidualsMode2);
BENCHMARK(BM_EfflcalcResidualsMode2);
BENCHMARK(BM_LmprpResidualsMode2);
BENCHMARK(BM_HrxnResidualsMode2);
BENCHMARK(BM_SbalanceResidualsMode2);

// The strings repeat the function names registered above and must change with them. The other five
// models have only a residual benchmark here, so they form no such case.
FCC_BENCH_CASE("equilibrium-catalyst balance", "BM_MatResidualsMode2", "BM_MatJacobianMode7",
               "BM_MatJacobianGroupedFD");

}  // namespace
