// The non-volatile feed block on the built-in network: its counts against
// its pattern and values, its Jacobian against central differences (the
// lumps' molecular weights through the slot, as point 1 of a pass copies
// them), the values of the block switched off, starting values that zero
// every residual, the default weights read by component, and the names it
// gives the model description.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "host/units/units.h"
#include "tests/riser/riser_fixture.h"
#include "tests/support/fd_check.h"

namespace {

using namespace risrtest;

// The block's values in one vector: Fm, Fn, x (H8), W, Q, y (H8), C, the
// lumps' molecular weights (H5), then the block's own variables.
struct NvPoint {
  MechSlot& s;
  i64 iopt[kOptWords] = {};
  double factors[kFactorWords] = {};
  i64 h5 = 0, h8 = 0;
  std::vector<double> v;

  NvPoint(MechSlot& slot, const InstanceData& d) : s(slot) {
    std::copy(std::begin(d.iopt), std::end(d.iopt), iopt);
    std::copy(std::begin(d.factors), std::end(d.factors), factors);
    h5 = s.KinSpeciesHeader[4];
    h8 = s.KinSpeciesHeader[7];
  }
  void options(bool on, bool comp) {
    iopt[static_cast<int>(Opt::NonVolatile) - 1] = on ? 1 : 0;
    iopt[static_cast<int>(Opt::NonVolatileComp) - 1] = comp ? 1 : 0;
    v.assign(static_cast<std::size_t>(nv_at() + layout().variables() + 1), 0.0);  // one spare word
  }
  NvLayout layout() const { return nv_layout(iopt, s.KinSpeciesHeader); }
  i64 x_at() const { return 2; }
  i64 w_at() const { return 2 + h8; }
  i64 y_at() const { return 4 + h8; }
  i64 c_at() const { return 4 + 2 * h8; }
  i64 mw_at() const { return 5 + 2 * h8; }
  i64 nv_at() const { return 5 + 2 * h8 + h5; }
  double& V(i64 o) { return v[static_cast<std::size_t>(nv_at() + o)]; }
  // A feed: flows, fractions, the lumps' weights, the defaults.
  void feed() {
    v[1] = 1500.0;
    double sum = 0.0;
    for (i64 j = 1; j <= h8; ++j) sum += v[static_cast<std::size_t>(x_at() + j - 1)] = 1.0 + 0.5 * std::sin(1.0 * j);
    for (i64 j = 1; j <= h8; ++j) v[static_cast<std::size_t>(x_at() + j - 1)] /= sum;
    for (i64 j = 1; j <= h5; ++j) v[static_cast<std::size_t>(mw_at() + j - 1)] = s.SpeciesMW[j - 1] * 1.01;
    refresh();
    double mass = 0.0;  // the feed's mass flow from its moles
    for (i64 j = 1; j <= h8; ++j) mass += factors[0] * v[1] * v[static_cast<std::size_t>(x_at() + j - 1)] * s.SpeciesMW[j - 1];
    v[0] = mass;
    if (layout().on) nv_defaults(h8, &V(0));
  }
  void refresh() {
    for (i64 j = 1; j <= h5; ++j) s.SpeciesMW[j - 1] = v[static_cast<std::size_t>(mw_at() + j - 1)];
  }
  std::vector<double> residuals(i64* rows = nullptr) {
    refresh();
    std::vector<double> f(1000, 0.0);
    i64 counter = 0;
    double* p = v.data();
    EQX_RISNVRES(&counter, f.data(), FCC_KIN_SLOT_HEAD_ARGS(iopt, s), &p[0], &p[1], &p[x_at()], &p[w_at()],
                 &p[w_at() + 1], &p[y_at()], &p[c_at()], &p[nv_at()], &p[mw_at()], factors);
    f.resize(static_cast<std::size_t>(counter));
    if (rows != nullptr) *rows = counter;
    return f;
  }
  std::vector<double> jacobian(i64* rows = nullptr) {
    refresh();
    std::vector<double> a(10000, 0.0);
    i64 eqn = 0, nz = 0;
    double* p = v.data();
    EQX_RISNVJAC(&eqn, a.data(), &nz, FCC_KIN_SLOT_HEAD_ARGS(iopt, s), &p[0], &p[1], &p[x_at()], &p[w_at()],
                 &p[w_at() + 1], &p[y_at()], &p[c_at()], &p[nv_at()], &p[mw_at()], factors);
    a.resize(static_cast<std::size_t>(nz));
    if (rows != nullptr) *rows = eqn;
    return a;
  }
  // Columns: 1-based positions in V.
  struct Pattern {
    std::vector<long> rows, cols;
    i64 nrows = 0;
  };
  Pattern pattern() {
    std::vector<eqs_int> rows(10000, 0), cols(10000, 0);
    i64 row = 0, nnz = 0;
    const i64 c[9] = {1, 2, x_at() + 1, w_at() + 1, w_at() + 2, y_at() + 1, c_at() + 1, nv_at() + 1, mw_at() + 1};
    EQX_RISNVAS(&row, &nnz, rows.data(), cols.data(), FCC_KIN_SLOT_HEAD_ARGS(iopt, s), &c[0], &c[1], &c[2], &c[3],
                &c[4], &c[5], &c[6], &c[7], &c[8]);
    return {std::vector<long>(rows.begin(), rows.begin() + nnz), std::vector<long>(cols.begin(), cols.begin() + nnz),
            row};
  }
  void initial() {
    refresh();
    double* p = v.data();
    EQX_RISNVINI(FCC_KIN_SLOT_HEAD_ARGS(iopt, s), &p[0], &p[1], &p[x_at()], &p[w_at()], &p[w_at() + 1], &p[y_at()],
                 &p[c_at()], &p[nv_at()], &p[mw_at()], factors);
  }
};

class NonVolatile : public RiserTest {
 protected:
  void SetUp() override {
    RiserTest::SetUp();
    ASSERT_EQ(read(""), 0) << joined(err_lines());
  }
  NvPoint point(bool on, bool comp) {
    NvPoint p(copy().slot, inst());
    p.options(on, comp);
    p.feed();
    return p;
  }
};

TEST_F(NonVolatile, CountsEqualThePatternAndTheValues) {
  struct Case {
    bool on, comp;
    i64 vars, eqns, entries;
  };
  for (const Case& c : {Case{false, false, 0, 27, 79}, Case{false, true, 0, 27, 79}, Case{true, false, 166, 139, 753},
                        Case{true, true, 241, 214, 1003}}) {
    SCOPED_TRACE(std::to_string(c.on) + std::to_string(c.comp));
    NvPoint p = point(c.on, c.comp);
    i64 n[3] = {0, 0, 0};
    for (eqs_int kind = 3; kind <= 5; ++kind) {
      const eqs_int cls = 12;
      EQX_RISNVNMZ(&kind, &cls, &n[kind - 3], p.iopt, p.s.KinOptions, p.s.KinSpeciesHeader);
    }
    EXPECT_EQ(n[0], c.vars);
    EXPECT_EQ(n[1], c.eqns);
    EXPECT_EQ(n[2], c.entries);
    i64 none = 7;
    const eqs_int other = 6, cls = 0;
    EQX_RISNVNMZ(&other, &cls, &none, p.iopt, p.s.KinOptions, p.s.KinSpeciesHeader);
    EXPECT_EQ(none, 7) << "another kind adds nothing";
    i64 res_rows = 0, jac_rows = 0;
    const NvPoint::Pattern pt = p.pattern();
    EXPECT_EQ(static_cast<i64>(pt.rows.size()), c.entries);
    EXPECT_EQ(pt.nrows, c.eqns);
    EXPECT_EQ(static_cast<i64>(p.residuals(&res_rows).size()), c.eqns);
    EXPECT_EQ(static_cast<i64>(p.jacobian(&jac_rows).size()), c.entries);
    EXPECT_EQ(jac_rows, c.eqns);
  }
}

TEST_F(NonVolatile, JacobianAgainstDifferences) {
  for (const auto& [on, comp] : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
    SCOPED_TRACE(std::to_string(on) + std::to_string(comp));
    NvPoint p = point(on, comp);
    if (on) p.V(p.layout().tot_nvol_fact()) = 0.5;  // a non-volatile mass beyond the Conradson-carbon coke
    p.initial();
    for (std::size_t k = 0; k < p.v.size(); ++k) p.v[k] *= 1.0 + 0.02 * std::sin(1.7 * static_cast<double>(k));
    const NvPoint::Pattern pt = p.pattern();
    const std::vector<double> a = p.jacobian();
    fcctest::ResidualFn fn = [&](const std::vector<double>& x, std::vector<double>& f) {
      p.v = x;
      f = p.residuals();
    };
    const std::vector<double> v0 = p.v;
    const fcctest::FdReport r = fcctest::check_jacobian(fn, v0, static_cast<int>(pt.nrows), pt.rows, pt.cols, a);
    EXPECT_TRUE(r.ok) << r.message;
  }
}

// Switched off: the initial vapour is the feed; the values of
// "Init_Vap_Mol_" are 1, -Fn, -x_j.
TEST_F(NonVolatile, SwitchedOffTheInitialVapourIsTheFeed) {
  NvPoint p = point(false, false);
  p.initial();
  EXPECT_EQ(p.v[static_cast<std::size_t>(p.w_at())], p.v[0]);
  EXPECT_EQ(p.v[static_cast<std::size_t>(p.w_at() + 1)], p.v[1]);
  for (i64 j = 1; j <= p.h8; ++j)
    EXPECT_EQ(p.v[static_cast<std::size_t>(p.y_at() + j - 1)], p.v[static_cast<std::size_t>(p.x_at() + j - 1)] * p.v[1]);
  for (double r : p.residuals()) EXPECT_EQ(r, 0.0);
  const std::vector<double> a = p.jacobian();
  const i64 j = 4, e = 4 + 3 * (j - 1);  // the entries of "Init_Vap_Mol_" 4
  EXPECT_EQ(a[static_cast<std::size_t>(e)], 1.0);
  EXPECT_EQ(a[static_cast<std::size_t>(e + 1)], -p.v[1]);
  EXPECT_EQ(a[static_cast<std::size_t>(e + 2)], -p.v[static_cast<std::size_t>(p.x_at() + j - 1)]);
}

// The starting values zero every residual of the block; with the default
// parameters the Conradson-carbon coke is all the non-volatile mass.
TEST_F(NonVolatile, StartingValuesZeroEveryResidual) {
  NvPoint p = point(true, true);
  p.initial();
  const NvLayout n = p.layout();
  const double fm = p.v[0], c = 0.01 * 0.05 * fm;
  EXPECT_DOUBLE_EQ(p.V(n.ccr_coke_mass()), c);
  EXPECT_DOUBLE_EQ(p.V(n.tot_nvol_mass()), c);
  EXPECT_EQ(p.V(n.nvol_to_coke()), 0.0);
  EXPECT_DOUBLE_EQ(p.V(n.tot_nvol_coke()), c);
  EXPECT_DOUBLE_EQ(p.v[static_cast<std::size_t>(p.c_at())], c);
  EXPECT_DOUBLE_EQ(p.v[static_cast<std::size_t>(p.w_at())], fm - c);
  EXPECT_DOUBLE_EQ(p.V(n.frac_feed_coke()), 0.01 * 0.05);
  EXPECT_EQ(p.V(n.frac_nvol_coke()), 0.0);
  EXPECT_DOUBLE_EQ(p.V(n.nvol_to_vap()), c);
  EXPECT_DOUBLE_EQ(p.V(n.pct_nvol_ccr()), 100.0) << "overwritten from the non-volatile content";
  // The inorganic components carry no coke.
  EXPECT_EQ(p.V(n.mx_nv(1)), 0.0);
  EXPECT_EQ(p.V(n.mx_ccr(1)), 0.0);
  EXPECT_DOUBLE_EQ(p.V(n.wf_init(1)), p.V(n.fd_wf(1)) * fm / (fm - c));
  // Frac_Nvol_Coke is 0: the "Pct_NVC_" values divide by it and start at
  // 0, and their rows (the last H8) are left to the solver.
  for (i64 j = 1; j <= p.h8; ++j) EXPECT_EQ(p.V(n.pct_nvc(j)), 0.0);
  const std::vector<double> f = p.residuals();
  for (std::size_t r = 0; r + static_cast<std::size_t>(p.h8) < f.size(); ++r)
    EXPECT_NEAR(f[r], 0.0, 1e-9 * fm) << "row " << r + 1;

  // A non-volatile mass beyond the coke: the shares add up to 100.
  p.V(n.tot_nvol_fact()) = 0.5;
  p.initial();
  for (const auto& [pct, frac] : {std::pair{n.pct_nv(1), n.frac_feed_coke()}, std::pair{n.pct_ccr(1), n.frac_ccr_coke()},
                                  std::pair{n.pct_nvc(1), n.frac_nvol_coke()}}) {
    ASSERT_GT(p.V(frac), 0.0);
    double sum = 0.0;
    for (i64 j = 0; j < p.h8; ++j) sum += p.V(pct + j);
    EXPECT_NEAR(sum, 100.0, 1e-9);
  }
  for (double r : p.residuals()) EXPECT_NEAR(r, 0.0, 1e-9 * fm);

  // No coke leaves the feed: W = Fm, yet each fraction loses its coke.
  p.V(n.nvcoke_parm()) = 0.0;
  p.initial();
  EXPECT_EQ(p.v[static_cast<std::size_t>(p.c_at())], 0.0);
  EXPECT_EQ(p.v[static_cast<std::size_t>(p.w_at())], fm);
  double wsum = 0.0;
  for (i64 j = 1; j <= p.h8; ++j) wsum += p.V(n.wf_init(j));
  EXPECT_NEAR(wsum, 1.0 - p.V(n.frac_feed_coke()), 1e-12);
}

// The default weights are read by component: entry 6 + j and 31 + j of the
// table, 0 beyond component 25.
TEST_F(NonVolatile, DefaultWeightsByComponent) {
  const double nv25[25] = {0, 0, .1, .1, .1, .1, .1, .5, .5, .5, .5, .5, .5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  const double ccr25[25] = {0, 0, .04, .04, .04, .04, .04, .2, .2, .2, .5, .5, 1, 1, 1, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0};
  for (const i64 h8 : {i64{25}, i64{20}, i64{30}}) {
    SCOPED_TRACE(h8);
    std::vector<double> v(static_cast<std::size_t>(7 + 2 * h8), -1.0);
    nv_defaults(h8, v.data());
    EXPECT_EQ(v[0], -1.0) << "Tot_Nvol_Mass is computed";
    EXPECT_EQ(std::vector<double>(v.begin() + 1, v.begin() + 7), (std::vector<double>{0.05, 1.0, 100.0, 0.1, 0.5, 1.0}));
    for (i64 j = 1; j <= h8; ++j) {
      EXPECT_EQ(v[static_cast<std::size_t>(6 + j)], j <= 25 ? nv25[j - 1] : 0.0) << "Nv_Fact_" << j;
      EXPECT_EQ(v[static_cast<std::size_t>(6 + h8 + j)], j <= 25 ? ccr25[j - 1] : 0.0) << "CCR_Parm_" << j;
    }
  }
}

// The names of the description: variables with labels, marks and the
// stream number; equations; nothing in another mode or class, nothing of
// the variables with the calculation off.
TEST_F(NonVolatile, NamesForTheModelDescription) {
  NvPoint p = point(true, true);
  const i64 n = 9 * p.h8 + 16;
  std::vector<char> names(65 * (n + 2), ' '), labels(30 * (n + 2), ' '), marks(n + 2, 'B'), streams(n + 2, 0);
  i64 index = 1, ierr = 0;
  const i64 mode1 = 1, cls12 = 12, mfunit = eqhost::units::find("KG/H");
  EQX_RISNVBLD(&mode1, &cls12, &index, names.data(), labels.data(), &mfunit, marks.data(), streams.data(), p.iopt,
               p.s.KinSpeciesHeader, &p.s.SpeciesName[0][0], p.s.SpeciesNameLen, &ierr, 65, 30, 1,
               fcc::kin::SPECIES_TEXT_LEN);
  EXPECT_EQ(index, 1 + n);
  EXPECT_EQ(ierr, 0);
  auto name = [&](i64 k) { return std::string(fcc::FText(&names[static_cast<std::size_t>(65 * (k - 1))], 65).trimmed()); };
  auto label = [&](i64 k) { return std::string(fcc::FText(&labels[static_cast<std::size_t>(30 * (k - 1))], 30).trimmed()); };
  EXPECT_EQ(name(1), "") << "the index's next positions only";
  EXPECT_EQ(name(2), "Tot_Nvol_Mass");
  EXPECT_EQ(label(2), "KG/H");
  EXPECT_EQ(name(5), "Pct_Nvol_CCR");
  EXPECT_EQ(label(5), "pct");
  const std::string first(fcc::FText(p.s.SpeciesName[0], fcc::kin::SPECIES_TEXT_LEN).trimmed());
  EXPECT_EQ(name(9), "Nv_Fact_" + first.substr(0, static_cast<std::size_t>(p.s.SpeciesNameLen[0])));
  EXPECT_EQ(name(1 + n), "Pct_NVC_" + std::string(fcc::FText(p.s.SpeciesName[p.h8 - 1], fcc::kin::SPECIES_TEXT_LEN).trimmed())
                              .substr(0, static_cast<std::size_t>(p.s.SpeciesNameLen[p.h8 - 1])));
  EXPECT_EQ(std::count(marks.begin(), marks.end(), 'N'), 2 * p.h8 + 5);
  EXPECT_EQ(marks[2], 'B') << "Tot_Nvol_Fact is not marked";
  EXPECT_EQ(streams[5], 20) << "CCR_Analysis";
  EXPECT_EQ(std::count(streams.begin(), streams.end(), 20), 1);

  std::vector<char> eqns(40 * (8 * p.h8 + 20), ' ');
  i64 e = 0;
  const i64 mode2 = 2, cls21 = 21;
  EQX_RISNVBLD(&mode2, &cls21, &e, eqns.data(), nullptr, &mfunit, nullptr, nullptr, p.iopt, p.s.KinSpeciesHeader,
               &p.s.SpeciesName[0][0], p.s.SpeciesNameLen, &ierr, 40, 30, 1, fcc::kin::SPECIES_TEXT_LEN);
  EXPECT_EQ(e, 8 * p.h8 + 14);
  auto eqn = [&](i64 k) { return std::string(fcc::FText(&eqns[static_cast<std::size_t>(40 * (k - 1))], 40).trimmed()); };
  EXPECT_EQ(eqn(1), "Init_Vap_Mass");
  EXPECT_EQ(eqn(3 + p.h8), "Nvol_Coke_Mass");
  EXPECT_EQ(eqn(12 + p.h8), "Frac_Feed_Coke");
  EXPECT_EQ(eqn(14 + 4 * p.h8), "CCR_Adj_Fact");

  // Nothing in mode 2 with another class, nor in mode 1 with the block off.
  i64 same = 5;
  EQX_RISNVBLD(&mode2, &cls12, &same, eqns.data(), nullptr, &mfunit, nullptr, nullptr, p.iopt, p.s.KinSpeciesHeader,
               &p.s.SpeciesName[0][0], p.s.SpeciesNameLen, &ierr, 40, 30, 1, fcc::kin::SPECIES_TEXT_LEN);
  EXPECT_EQ(same, 5);
  NvPoint off = point(false, false);
  EQX_RISNVBLD(&mode1, &cls12, &same, names.data(), labels.data(), &mfunit, marks.data(), streams.data(), off.iopt,
               off.s.KinSpeciesHeader, &off.s.SpeciesName[0][0], off.s.SpeciesNameLen, &ierr, 65, 30, 1,
               fcc::kin::SPECIES_TEXT_LEN);
  EXPECT_EQ(same, 5);
  e = 0;
  EQX_RISNVBLD(&mode2, &cls21, &e, eqns.data(), nullptr, &mfunit, nullptr, nullptr, off.iopt, off.s.KinSpeciesHeader,
               &off.s.SpeciesName[0][0], off.s.SpeciesNameLen, &ierr, 40, 30, 1, fcc::kin::SPECIES_TEXT_LEN);
  EXPECT_EQ(e, p.h8 + 2);
}

}  // namespace
