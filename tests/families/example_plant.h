// Every family's example plant, assembled and set up as the runner does it,
// with guard words past the ends of its residuals and Jacobian values: the
// fixture of the tests that call one block of each family through the
// dispatcher (or, for the blocks the host calls directly, its routine) and
// check that a refused call writes nothing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/dsp_routes.h"
#include "frame/plantdsp.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/runner/evaluate.h"
#include "host/runner/plant.h"
#include "host/runner/plantfile.h"
#include "tests/support/example_run.h"
#include "tests/support/host_fixture.h"

using DistFn = std::remove_pointer_t<EQS_DistEntry>;
extern "C" {
fcc::FullEntry EQS_RRDP2, EQS_RRSP, EQS_RRSV;
DistFn EQS_RISR, EQS_RGDB, EQS_RGFB;
}

namespace famtest {

namespace fs = std::filesystem;
namespace run = eqhost::runner;

inline constexpr double kGuard = -6.02214076e23;  // a value no routine writes
inline constexpr std::size_t kGuardWords = 32;    // past the end of the residuals and the Jacobian values

// How the block's routine is reached: a full or twelve-argument form, the
// short form (the dispatcher hands it neither mode 7 nor a Jacobian), or
// the host's distributed-model driver with the family's point routine.
enum class Form { Block, Short, Distributed };

struct Case {
  const char* name;     // the test's name
  const char* folder;   // examples/FOLDER
  const char* plant;    // its plant file
  const char* block;    // the block the test calls
  const char* tag;      // the family's word in the not-set-up box
  const char* refused;  // lines appended to the block's .CFG for a set-up that fails; nullptr: a layout the set-up refuses
  Form form = Form::Block;
  DistFn* point = nullptr;         // a distributed family's entry routine
  bool refresh_evaluates = false;  // mode 10 evaluates the residuals
};
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Appended last, so that every statement of the file is read before it.
inline constexpr const char* kBadStatement = "NO SUCH STATEMENT = 1\n";

inline const Case kCases[] = {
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

// The case of the test's name.
inline const Case& case_named(std::string_view name) {
  for (const Case& c : kCases)
    if (name == c.name) return c;
  ADD_FAILURE() << "no case " << name;
  return kCases[0];
}

inline void* direct_routine(const std::string& type) {
  const std::string r(fcc::rtrim(type));
  if (r == "EQS_RRDP2") return reinterpret_cast<void*>(&EQS_RRDP2);
  if (r == "EQS_RRSP") return reinterpret_cast<void*>(&EQS_RRSP);
  if (r == "EQS_RRSV") return reinterpret_cast<void*>(&EQS_RRSV);
  return nullptr;
}

inline void write_text(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

class ExamplePlant : public fcctest::HostTest, public ::testing::WithParamInterface<Case> {
 protected:
  // The example's plant, assembled and set up.
  void SetUp() override {
    HostTest::SetUp();
    const Case& c = GetParam();
    fcctest::copy_example_folders(dir(), {c.folder});
    here_ = dir() / c.folder;
    std::vector<std::string> errors;
    plant_ = run::load_plant(fcctest::read_file(here_ / c.plant), c.plant, here_.string(), errors);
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

  fs::path here_;
  std::optional<run::Plant> plant_;
  std::optional<run::Evaluator> ev_;
  std::size_t b_ = 0;
};

}  // namespace famtest
