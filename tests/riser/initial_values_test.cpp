// The riser's initial values of a build (EQS_RISRINI) on a reader's copy of
// the model data: the copied streams and the feed lumps' weights, the fixed
// values in the host's current units, the kinetic network's defaults at the
// places its counts give, every collocation point equal to point 1, and
// nothing left that is not finite.
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "host/text/ftext.h"
#include "kinetics/blocks/kinblocks.h"
#include "tests/riser/riser_fixture.h"

namespace {

using namespace risrtest;
namespace rb = fcctest::risr;
using fcc::kin::Cnt;

class InitialValues : public RiserTest {
 protected:
  Counts c{};
  std::vector<double> x, streams;
  i64 b = 0;  // the first lumped position
  std::vector<i64> pi, p1;

  static InstanceData& d() { return copy().inst[0]; }
  static MechSlot& s() { return copy().slot; }
  i64 nl() const { return s().KinSpeciesHeader[4]; }
  i64 nv() const { return s().KinSpeciesHeader[7]; }

  // Reads the configuration of OPT into the copy and takes its counts;
  // CHANGE alters the copy's mechanism before the counts are taken.
  template <class Change>
  void prepare(const rb::Options& opt, Change change) {
    ASSERT_EQ(read(rb::cfg_text(opt)), 0) << joined(log_lines());
    change(s());
    c = riser_counts(fcc::Fixed<32>("RISER1").c, d(), s(), 0, 0);
    x.assign(static_cast<std::size_t>(c.nvar), -1.0);
    streams.assign(static_cast<std::size_t>(c.nvar), 0.0);
    b = c.nvar - c.nvl + 1;
    pi.assign(static_cast<std::size_t>(kInletWords), 0);
    p1.assign(static_cast<std::size_t>(kRis1nWords), 0);
    EQX_RISINIDX(d().iopt, s().KinCounts, s().KinSpeciesHeader, &s().NIndepRate, &s().NExtNumbered, &b, pi.data());
    EQX_RIS1NIDX(d().iopt, s().KinCounts, s().KinSpeciesHeader, &s().NIndepRate, &s().NExtNumbered, &b, p1.data());
  }
  void prepare(const rb::Options& opt = {}) {
    prepare(opt, [](MechSlot&) {});
  }
  // The feed vapour (L + 5 values) and the catalyst (17) of a dialogue.
  void fill_streams() {
    const double head[5] = {1500.0, 600.0, 40.0, 2.0e4, 270.0};
    for (int e = 0; e < 5; ++e) streams[e] = head[e];
    for (i64 i = 0; i < nv(); ++i) streams[5 + i] = i < nl() ? 0.9 / static_cast<double>(nl()) : 0.1 / (nv() - nl());
    for (int e = 0; e < 17; ++e) streams[5 + nv() + e] = 10.0 + e;
  }
  i64 run(i64 nstreams) {
    i64 nerr = 0;
    const i64 lucon = kErr, lumsg = kLog;
    EQS_RISRINI(&c.nvar, x.data(), streams.data(), &nstreams, FCC_KIN_SLOT_ARGS(d().iopt, s()),
                copy().lists.final_species, d().factors, &d().debug, &c.nvp, &c.nvl, &d().splines.count,
                &d().splines.order[1], &lucon, &lumsg, &nerr);
    return nerr;
  }
  double& at(PI q, i64 off = 0) { return x[static_cast<std::size_t>(pi[static_cast<int>(q) - 1] - 1 + off)]; }
  double& at(P1 q, i64 off = 0) { return x[static_cast<std::size_t>(p1[static_cast<int>(q) - 1] - 1 + off)]; }
  // Entry OFF of the kinetic group that KinCounts word W starts.
  double& kin(Cnt w, i64 off = 0) {
    return x[static_cast<std::size_t>(p1[static_cast<int>(P1::KinL) - 1] - 1 + s().KinCounts[static_cast<int>(w) - 1] -
                                      1 + off)];
  }
  i64 blocks() const { return (b - 1) / c.nvp; }
};

// The default riser (four cubic splines) from a completed dialogue: the
// streams where they belong, the lumps' weights from the copied fractions,
// the fixed values in the host's English units, the kinetic defaults, and
// 16 point blocks equal to point 1.
TEST_F(InitialValues, DefaultRiserFromTwoStreams) {
  prepare();
  fill_streams();
  ASSERT_EQ(run(2), 0) << joined(log_lines());
  for (double v : x) ASSERT_TRUE(std::isfinite(v));
  EXPECT_EQ(blocks(), 16);
  for (i64 p = 1; p < blocks(); ++p)
    for (i64 e = 0; e < c.nvp; ++e) ASSERT_EQ(x[p * c.nvp + e], x[e]) << "point " << p + 1 << " variable " << e + 1;

  for (i64 e = 0; e < nv() + 5; ++e) EXPECT_EQ(at(PI::FdMoles, e), streams[e]) << e;
  for (i64 e = 0; e < 17; ++e) EXPECT_EQ(at(PI::SolidInMass, e), streams[nv() + 5 + e]) << e;
  double total = 0.0;
  for (i64 j = 0; j < nl(); ++j) {
    EXPECT_EQ(at(PI::MWFd1, j), s().SpeciesMW[j]);
    total += at(PI::WpctFd1, j);
  }
  EXPECT_NEAR(total, 100.0, 1e-10);
  EXPECT_NEAR(at(PI::WpctFd1, 2) / at(PI::WpctFd1, 3), s().SpeciesMW[2] / s().SpeciesMW[3], 1e-12);

  EXPECT_NEAR(at(PI::RiserLength), 0.328084, 1e-6) << "0.1 m in feet";
  EXPECT_NEAR(at(P1::RiserODOverall), 1.9 / 0.3048, 1e-9);
  EXPECT_EQ(at(P1::FeedN, -1), 1.88);
  EXPECT_EQ(at(P1::FeedN), 0.045);
  EXPECT_NEAR(at(P1::FeedVapDuty), 9800435.5 * 3.96832e-6, 1e-3) << "kcal/h in MM Btu/h";
  EXPECT_EQ(at(P1::SlipParamEntry), 1.0);
  EXPECT_EQ(at(P1::SlipEntrzonePct), 10.0);
  EXPECT_EQ(at(P1::Activity), 100.0);
  EXPECT_NEAR(at(P1::TempWall, 2), 86.0, 1e-9) << "30 C";

  EXPECT_EQ(kin(Cnt::OffAClass), 7.356036);
  EXPECT_EQ(kin(Cnt::OffEaClass, 1), 4500.0);
  EXPECT_EQ(kin(Cnt::OffCokeParams), 0.75856437);
  EXPECT_EQ(kin(Cnt::OffCokeParams, 1), 0.0037766295);
  EXPECT_EQ(kin(Cnt::OffCatParams), 1.2);
  EXPECT_NEAR(kin(Cnt::OffCatParams, 3), 150.0 / (0.3048 * 0.3048), 1e-6) << "m2 in ft2";
  EXPECT_EQ(kin(Cnt::OffCatParams, 5), 5.0);
  EXPECT_NEAR(kin(Cnt::OffRefRate), 481.85 * 1.8 + 32.0, 1e-9) << "a temperature level";
  EXPECT_EQ(kin(Cnt::OffSelParams), 1.28);
}

// Without copied streams the feed fractions give no mass: every lump takes
// an equal share; a third stream brings the lumps' weight percents and
// weights with it.
TEST_F(InitialValues, FeedLumpsWithoutStreamsAndFromAThirdStream) {
  prepare();
  ASSERT_EQ(run(0), 0);
  for (double v : x) ASSERT_TRUE(std::isfinite(v));
  for (i64 j = 0; j < nl(); ++j) EXPECT_EQ(at(PI::WpctFd1, j), 100.0 / static_cast<double>(nl()));
  EXPECT_EQ(at(PI::FdMoles), 0.0);

  fill_streams();
  for (i64 j = 0; j < 2 * nl(); ++j) streams[nv() + 22 + j] = 1.0 + static_cast<double>(j);
  ASSERT_EQ(run(3), 0);
  for (i64 j = 0; j < nl(); ++j) {
    EXPECT_EQ(at(PI::WpctFd1, j), 1.0 + static_cast<double>(j));
    EXPECT_EQ(at(PI::MWFd1, j), 1.0 + static_cast<double>(nl() + j));
  }
}

// In metric units the fixed values stand as the table gives them.
TEST_F(InitialValues, MetricUnits) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  prepare();
  fill_streams();
  ASSERT_EQ(run(2), 0);
  EXPECT_NEAR(at(PI::RiserLength), 0.1, 1e-12);
  EXPECT_NEAR(at(P1::WallThCond), 0.001, 1e-15);
  EXPECT_NEAR(kin(Cnt::OffRefRate), 481.85, 1e-9);
  EXPECT_NEAR(at(P1::TempWall, 2), 30.0, 1e-9);
}

// Option sets that change the layout: every value finite, every point as
// point 1, the non-volatile block's defaults by component when it is on.
TEST_F(InitialValues, OptionsThatMoveThePositions) {
  const std::string cases[] = {"", "NONV COKE CALC = NO\n", "NONV COKE COMP = YES\n",
                               "PIPE ORIENTATION = HORIZONTAL\nHEAT TRAN MODE = EQUILIBRIUM\n"};
  for (const std::string& extra : cases) {
    SCOPED_TRACE(extra);
    rb::Options o;
    o.extra = extra;
    prepare(o);
    fill_streams();
    ASSERT_EQ(run(2), 0);
    for (double v : x) ASSERT_TRUE(std::isfinite(v));
    for (i64 p = 1; p < blocks(); ++p)
      for (i64 e = 0; e < c.nvp; ++e) ASSERT_EQ(x[p * c.nvp + e], x[e]);
    const NvLayout n = nv_layout(d().iopt, s().KinSpeciesHeader);
    if (n.on) {
      const double* v = &at(PI::NV1);
      EXPECT_EQ(v[n.tot_nvol_fact()], kNvDefaults[0]);
      EXPECT_EQ(v[n.nv_fact(1)], kNvDefaults[6]);
      EXPECT_EQ(v[n.ccr_parm(1)], kNvDefaults[31]);
    }
    EXPECT_NEAR(at(PI::RiserLength), 0.328084, 1e-6);
  }
}

// A catalyst group of seven values (a ZSM-5 catalyst): the seventh, the
// ZSM-5 mass percent, starts at 0 and the reference temperature follows it;
// each class's structural group starts at its own place with 1.0.
TEST_F(InitialValues, KineticGroupsAtTheirPlaces) {
  prepare({}, [](MechSlot& m) {
    i64* k = m.KinCounts;
    auto w = [&](Cnt c) -> i64& { return k[static_cast<int>(c) - 1]; };
    // One catalyst value more: the groups after it one place later.
    w(Cnt::NCatParams) = 7;
    w(Cnt::OffRefRate) += 1;
    w(Cnt::NNonDiscVars) += 1;
  });
  fill_streams();
  ASSERT_EQ(run(2), 0);
  EXPECT_EQ(kin(Cnt::OffCatParams, 5), 5.0);
  EXPECT_EQ(kin(Cnt::OffCatParams, 6), 0.0) << "Cat_ZSM5_Mass_Pct";
  EXPECT_NEAR(kin(Cnt::OffRefRate), 899.33, 1e-9);

  const i64 n = s().KinCounts[static_cast<int>(Cnt::NClasses) - 1];
  ASSERT_GE(n, 1);
  for (i64 cl = 1; cl <= n; ++cl) {
    const i64* r = s().ReactionClassRecord[cl - 1];
    const i64 first = r[static_cast<int>(fcc::kin::Cls::FwdParamPos) - 1];
    const i64 size = r[static_cast<int>(fcc::kin::Cls::NFwdStr) - 1];
    for (i64 e = 0; e < size; ++e)
      EXPECT_EQ(kin(Cnt::OffStrParams, first - 1 + e), e == 0 ? 1.0 : 0.0) << "class " << cl << " entry " << e;
  }
}

}  // namespace
