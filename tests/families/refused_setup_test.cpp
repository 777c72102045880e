// A refused set-up leaves nothing to evaluate, in every family: each
// example plant is assembled and set up as the runner does it, then one
// block is set up again from a configuration rewritten so that a statement
// fails (for the equilibrium-catalyst balance, which reads no file, from a
// broken layout). A host that carries on and calls the old block in modes
// 2, 7 and 5 gets INFO -1 and the family's not-set-up box, and no word of
// the plant's arrays (guard words past their ends included) is written; the
// refresh query still answers where it evaluates nothing. A set-up that
// succeeds again makes the block usable. Blocks reached through the
// dispatcher and blocks called directly alike. The host's distributed-model
// driver refuses a block whose set-up failed before it calls the family, so
// the distributed families' entry routines are also called for point 1 as
// the driver would call them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/dsp_routes.h"
#include "frame/plantdsp.h"
#include "host/ftext.h"
#include "host/hoststate.h"
#include "host/tools/evaluate.h"
#include "host/tools/plant.h"
#include "host/tools/plantfile.h"
#include "tests/support/example_run.h"
#include "tests/support/host_fixture.h"

using DistFn = std::remove_pointer_t<EQS_DistEntry>;
extern "C" {
fcc::FullEntry EQS_RRDP2, EQS_RRSP, EQS_RRSV;
DistFn EQS_RISR, EQS_RGDB, EQS_RGFB;
}

namespace {

namespace fs = std::filesystem;
namespace run = eqhost::runner;

constexpr double kGuard = -6.02214076e23;  // a value no routine writes
constexpr std::size_t kGuardWords = 32;    // past the end of the residuals and the Jacobian values

// How the block's routine is reached: a full or twelve-argument form, the
// short form (the dispatcher hands it neither mode 7 nor a Jacobian), or
// the host's distributed-model driver with the family's point routine.
enum class Form { Block, Short, Distributed };

struct Case {
  const char* name;     // the test's name
  const char* folder;   // examples/FOLDER
  const char* plant;    // its plant file
  const char* block;    // the block set up again
  const char* tag;      // the family's word in the not-set-up box
  const char* refused;  // lines appended to the block's .CFG; nullptr: a layout the set-up refuses
  Form form = Form::Block;
  DistFn* point = nullptr;         // a distributed family's entry routine
  bool refresh_evaluates = false;  // mode 10 evaluates the residuals
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Appended last, so that every statement of the file is read before it.
constexpr const char* kBadStatement = "NO SUCH STATEMENT = 1\n";

const Case kCases[] = {
    {"CatalystSource", "csrc", "csrc.plant", "CSRC", "csrc", kBadStatement},
    {"FeedBlender", "feed", "blend.plant", "BLEND", "FBLN", kBadStatement, Form::Block, nullptr, true},
    {"Cyclones", "cyclones", "cyclones.plant", "CYC1", "Cyclone", kBadStatement},
    {"DenseBed", "densebed", "rgdb.plant", "RGDB", "RGDB", kBadStatement, Form::Distributed, EQS_RGDB},
    // A six-gas list, refused by the reader.
    {"Freeboard", "freeboard", "freeboard.plant", "FREEBRD", "RGFB",
     "REGENERATOR COMPONENTS = N2, O2, CO, CO2, H2O, SO2\n", Form::Distributed, EQS_RGFB},
    {"Riser", "riser", "riser.plant", "RISER", "FCCRISER", kBadStatement, Form::Distributed, EQS_RISR},
    {"Splitter", "mixer-splitter", "mixer-splitter.plant", "RRCS", "RRCS", kBadStatement},
    {"Mixer", "mixer-splitter", "mixer-splitter.plant", "RRCM", "RRCM", kBadStatement},
    // A longer list read, then a statement that fails: the counts of the
    // block stay those of the shorter list.
    {"StrippingZone", "stripper", "stripper.plant", "STRIPPER", "RXSZ",
     "STRIPPING ZONE COMPONENTS = METHANE, ETHANE, PROPANE, G-LMP, L-P-LMP, H2O\nNO SUCH STATEMENT = 1\n"},
    {"YieldReport", "yield", "yield.plant", "YIELD", "RRYL", kBadStatement},
    {"VectorModel", "vector", "vector.plant", "DENS", "VECTOR", kBadStatement},
    {"ValueSource", "utility", "vsrc.plant", "SRC3", "VSRC", kBadStatement, Form::Short},
    {"EquilibriumCatalyst", "utility", "mat.plant", "MAT1", "MAT", nullptr},
    // Called directly.
    {"TransferLine", "transferline", "transferline.plant", "TL1", "RRDP", kBadStatement},
    {"Standpipe", "standpipe", "standpipe.plant", "SP1", "Stand pipe", kBadStatement},
    {"SlideValve", "slidevalve", "slidevalve.plant", "SV1", "Slide Valve", kBadStatement},
};

void* direct_routine(const std::string& type) {
  const std::string r(fcc::rtrim(type));
  if (r == "EQS_RRDP2") return reinterpret_cast<void*>(&EQS_RRDP2);
  if (r == "EQS_RRSP") return reinterpret_cast<void*>(&EQS_RRSP);
  if (r == "EQS_RRSV") return reinterpret_cast<void*>(&EQS_RRSV);
  return nullptr;
}

void write_text(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

class RefusedSetUp : public fcctest::HostTest, public ::testing::WithParamInterface<Case> {
 protected:
  // The example's plant, assembled and set up.
  void SetUp() override {
    HostTest::SetUp();
    const Case& c = GetParam();
    fcctest::copy_example_folders(dir(), {c.folder});
    here_ = dir() / c.folder;
    std::vector<std::string> errors;
    const std::optional<run::PlantText> t = run::parse_plant(fcctest::read_file(here_ / c.plant), c.plant, errors);
    ASSERT_TRUE(t) << (errors.empty() ? "" : errors[0]);
    plant_ = run::assemble(*t, here_.string(), errors);
    ASSERT_TRUE(plant_) << (errors.empty() ? "" : errors[0]);
    run::Plant& p = *plant_;
    for (run::Block& k : p.blocks) {
      if (k.form == run::CallForm::Dispatcher) continue;
      k.routine = direct_routine(k.type);
      ASSERT_NE(k.routine, nullptr) << k.type;
    }
    ev_.emplace(p, &PLANTDSP);
    for (const run::SettingDecl& s : p.settings) {
      if (s.name == "DDX" || s.name == "DOFF") {
        eqhost::set_dble(s.name, s.value);
      } else if (s.name == "ITER") {
        ev_->hold_iteration(static_cast<run::i64>(s.value));
      } else {
        eqhost::set_int(s.name, static_cast<run::i64>(s.value));
      }
    }
    ASSERT_TRUE(ev_->setup()) << ev_->failure() << "\n" << std_text();
    b_ = p.blocks.size();
    for (std::size_t k = 0; k < p.blocks.size(); ++k)
      if (p.blocks[k].name == c.block) b_ = k;
    ASSERT_LT(b_, p.blocks.size());
    p.f.resize(static_cast<std::size_t>(p.netot) + kGuardWords, kGuard);
    p.a.resize(static_cast<std::size_t>(p.nztot) + kGuardWords, kGuard);
  }

  // Every word of the residuals and Jacobian values, and the guard words.
  void guard_all() {
    std::fill(plant_->f.begin(), plant_->f.end(), kGuard);
    std::fill(plant_->a.begin(), plant_->a.end(), kGuard);
  }
  static std::size_t written(const std::vector<double>& v) {
    return static_cast<std::size_t>(std::count_if(v.begin(), v.end(), [](double e) { return e != kGuard; }));
  }
  bool guards_intact() const {
    const run::Plant& p = *plant_;
    return std::all_of(p.f.end() - kGuardWords, p.f.end(), [](double e) { return e == kGuard; }) &&
           std::all_of(p.a.end() - kGuardWords, p.a.end(), [](double e) { return e == kGuard; });
  }

  // The set-up of the block refused: its configuration rewritten, or for the
  // balance that reads none, one column of its layout moved for the call.
  run::i64 refused_setup() {
    const Case& c = GetParam();
    run::Plant& p = *plant_;
    if (c.refused != nullptr) {
      const fs::path cfg = here_ / (std::string(c.block) + ".CFG");
      good_cfg_ = fcctest::read_file(cfg);
      write_text(cfg, good_cfg_ + c.refused);
      return ev_->call(b_, 1);
    }
    const std::size_t z = static_cast<std::size_t>(p.nzptr[b_] - 1);
    const run::i64 kept = p.jcol[z];
    p.jcol[z] = kept + 1;
    const run::i64 info = ev_->call(b_, 1);
    p.jcol[z] = kept;
    return info;
  }
  void restore_cfg() {
    const Case& c = GetParam();
    if (c.refused != nullptr) write_text(here_ / (std::string(c.block) + ".CFG"), good_cfg_);
  }

  fs::path here_;
  std::optional<run::Plant> plant_;
  std::optional<run::Evaluator> ev_;
  std::size_t b_ = 0;
  std::string good_cfg_;
};

TEST_P(RefusedSetUp, OldBlockIsNotEvaluatedUntilASetUpSucceeds) {
  const Case& c = GetParam();
  run::Plant& p = *plant_;
  // The block works before.
  guard_all();
  ASSERT_EQ(ev_->call(b_, 2), 2) << std_text();
  ASSERT_TRUE(guards_intact());

  clear_units();
  ASSERT_EQ(refused_setup(), -1);
  EXPECT_NE(std_text(), "") << "the refusal's own message";

  const std::vector<double> x0 = p.x;
  const std::string box = std::string(c.tag) + " model \"" + c.block + "\" is not set up.";
  const std::string said =
      c.form == Form::Distributed ? std::string("model \"") + c.block + "\": its distributed block is not set up" : box;
  for (const run::i64 mode : {2, 7, 5}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    guard_all();
    clear_units();
    // The dispatcher never hands mode 7 to a routine of the short form.
    const bool reached = c.form != Form::Short || mode != 7;
    EXPECT_EQ(ev_->call(b_, mode), reached ? -1 : mode);
    EXPECT_EQ(written(p.f), 0u);
    EXPECT_EQ(written(p.a), 0u);
    EXPECT_EQ(p.x, x0);
    EXPECT_EQ(rpt_text(), "");
    if (!reached) continue;
    EXPECT_NE(std_text().find(said), std::string::npos) << std_text();
    EXPECT_NE(out_text().find(said), std::string::npos) << "on both units";
  }
  if (c.form == Form::Distributed) {
    // The family's routine at point 1, as the driver would call it: refused
    // at once, nothing read or written.
    const std::size_t v0 = static_cast<std::size_t>(p.varptr[b_] - 1), e0 = static_cast<std::size_t>(p.eqnptr[b_] - 1),
                      z0 = static_cast<std::size_t>(p.nzptr[b_] - 1);
    for (const run::i64 mode : {2, 7, 5}) {
      SCOPED_TRACE("point 1, mode " + std::to_string(mode));
      guard_all();
      clear_units();
      std::vector<double> dxp(200, kGuard), dwt(8, kGuard), a16(64, kGuard);
      eqs_int nvar = 1, neqn = 1, cpt = 1, nz = 0, ideriv = -5, info = mode;
      double zp = 0.0;
      eqhost::set_char("MDL", c.block);
      c.point(&nvar, &neqn, nullptr, nullptr, p.x.data() + v0, p.x.data() + v0, &zp, p.f.data() + e0, p.a.data() + z0,
              dxp.data(), dwt.data(), nullptr, nullptr, &cpt, nullptr, a16.data(), &nz, nullptr, nullptr, nullptr,
              nullptr, &ideriv, &info);
      EXPECT_EQ(info, -1);
      EXPECT_EQ(nz, 0);
      EXPECT_EQ(written(p.f), 0u);
      EXPECT_EQ(written(p.a), 0u);
      EXPECT_EQ(written(dxp) + written(dwt) + written(a16), 0u);
      EXPECT_EQ(p.x, x0);
      EXPECT_EQ(rpt_text(), "");
      EXPECT_NE(std_text().find(box), std::string::npos) << std_text();
      EXPECT_EQ(out_text(), std_text()) << "the box on both units";
    }
  }
  // The refresh query (the slot and IDERIV only) still answers, unless it
  // evaluates; the driver refuses a block it holds as not set up.
  guard_all();
  EXPECT_EQ(ev_->call(b_, 10), c.refresh_evaluates || c.form == Form::Distributed ? -1 : 10);
  EXPECT_EQ(written(p.f), 0u);
  EXPECT_EQ(written(p.a), 0u);

  // A set-up that succeeds makes the block usable again.
  restore_cfg();
  clear_units();
  ASSERT_EQ(ev_->call(b_, 1), 1) << std_text();
  guard_all();
  EXPECT_EQ(ev_->call(b_, 2), 2) << std_text();
  EXPECT_TRUE(guards_intact());
  const std::size_t e0 = static_cast<std::size_t>(p.eqnptr[b_] - 1),
                    e1 = static_cast<std::size_t>(p.eqnptr[b_ + 1] - 1);
  EXPECT_EQ(written(p.f), e1 - e0) << "the block's residuals, and nothing else";
  for (std::size_t e = e0; e < e1; ++e) EXPECT_TRUE(std::isfinite(p.f[e])) << p.eqn_name(static_cast<run::i64>(e));
  if (p.blocks[b_].analytic()) {
    guard_all();
    EXPECT_EQ(ev_->call(b_, 7), 7) << std_text();
    EXPECT_TRUE(guards_intact());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, RefusedSetUp, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
