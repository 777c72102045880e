// The example plants of the mixer and splitter: their model files are what
// the console builders write (the splitter from the catalyst source's
// stored stream, the mixer from the splitter's stored outlets, the second
// mixer from a stream seed); the runner solves them from the builders'
// values through the dispatcher. A split stream mixed again is the stream
// that was split; two inlets of different temperature mix to the
// mass-weighted mean enthalpy. Both plants check clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "frame/plantdsp.h"
#include "host/settings/hoststate.h"
#include "host/runner/newton.h"
#include "host/runner/plant.h"
#include "host/runner/plantfile.h"
#include "host/runner/runner.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace run = eqhost::runner;

const fs::path kExamples = fs::path(FCC_SOURCE_DIR) / "examples";

// The variables of a solved plant by BLOCK.VARIABLE, and how many are fixed.
struct Solution {
  std::map<std::string, double> v;
  long fixed = 0;
  double at(const std::string& name) const { return v.at(name); }
};

class MixerSplitterExample : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The example beside the catalyst source's, as in the source tree.
    ex_ = dir() / "mixer-splitter";
    fs::create_directories(ex_);
    fs::create_directories(dir() / "csrc");
    for (const char* f : {"CSRC.mvd", "CSRC.mpd"})
      fs::copy_file(kExamples / "csrc" / f, dir() / "csrc" / f, fs::copy_options::overwrite_existing);
    for (const auto& e : fs::directory_iterator(kExamples / "mixer-splitter"))
      fs::copy_file(e.path(), ex_ / e.path().filename(), fs::copy_options::overwrite_existing);
  }
  std::string plant_text(const std::string& file) const {
    std::istringstream in(fcctest::read_file(ex_ / file));
    std::string out, line;
    while (std::getline(in, line))
      if (line.rfind("report", 0) != 0) out += line + "\n";
    return out;
  }
  std::optional<Solution> solve(const std::string& file) {
    std::vector<std::string> errors;
    std::optional<run::Plant> plant = run::load_plant(plant_text(file), file, ex_.string(), errors);
    if (!plant) {
      for (const auto& e : errors) ADD_FAILURE() << e;
      return std::nullopt;
    }
    run::Evaluator ev(*plant, &PLANTDSP);
    if (!ev.setup()) return std::nullopt;
    const run::SolveResult r = run::solve(ev, *plant);
    if (!r.converged) return std::nullopt;
    Solution s;
    for (std::size_t b = 0; b < plant->blocks.size(); ++b) {
      const run::Block& k = plant->blocks[b];
      for (std::size_t j = 0; j < k.vars.size(); ++j) {
        const std::size_t at = static_cast<std::size_t>(plant->varptr[b] - 1) + j;
        s.v[k.name + "." + k.vars[j]] = plant->x[at];
        if (plant->fixed[at]) ++s.fixed;
      }
    }
    return s;
  }
  int fccplant(const std::string& args) const {
    const fs::path prog = fs::path(FCC_BINARY_DIR) / "fccplant";
    const std::string cmd = "cd '" + ex_.string() + "' && '" + prog.string() + "' " + args + " > run.log 2>&1";
    return std::system(cmd.c_str());
  }
  fs::path ex_;
};

TEST_F(MixerSplitterExample, ModelFilesAreWhatTheBuildersWrite) {
  const fs::path build = fs::path(FCC_BINARY_DIR) / "fccbuild";
  for (const char* m : {"RRCS", "RRCM", "RRCM2"}) {
    SCOPED_TRACE(m);
    const std::string builder = std::string(m).rfind("RRCS", 0) == 0 ? "EQS_RRCSMAK" : "EQS_RRCMMAK";
    const std::string cmd = "cd '" + ex_.string() + "' && '" + build.string() + "' " + builder + " --answers " + m +
                            ".answers --units METRIC > build.log 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << fcctest::read_file(ex_ / "build.log");
    for (const char* e : {".mvd", ".mpd", ".msd", ".ppd", ".mdl"}) {
      const std::string f = std::string(m) + e;
      EXPECT_EQ(fcctest::read_file(ex_ / f), fcctest::read_file(kExamples / "mixer-splitter" / f)) << f;
    }
  }
}

// The split stream mixed again: the mixed mass, enthalpy (no heat loss),
// state and coke make-up are the splitter's inlet; the fractions add to 1.
TEST_F(MixerSplitterExample, SplitAndMixedAgain) {
  const auto s = solve("mixer-splitter.plant");
  ASSERT_TRUE(s) << std_text();
  EXPECT_EQ(s->fixed, 21);
  EXPECT_NEAR(s->at("RRCS.OUTLET_1_SOLID_FRACTION") + s->at("RRCS.OUTLET_2_SOLID_FRACTION"), 1.0, 1e-14);
  const struct {
    const char *in, *mix;
  } same[] = {{"SOLID_MASS", "SOLID_MASS"}, {"SOLID_ENTH", "SOLID_ENTH"}, {"SOLID_TEMP", "SOLID_TEMP"},
              {"SOLID_PRES", "SOLID_PRES"}, {"SOLID_DENS", "SOLID_DENS"}, {"COKE_ON_CAT", "COKE_ON_CAT"},
              {"COKE_C", "COKE_C"},         {"COKE_H", "COKE_H"},         {"COKE_S", "COKE_S"},
              {"CAT_CP", "CAT_CP"},         {"COKE_DENS", "COKE_DENS"},   {"CAT_NIEQ", "CAT_NIEQ"}};
  for (const auto& p : same) {
    const double in = s->at(std::string("RRCS.INLET_") + p.in), mix = s->at(std::string("RRCM.MIX_") + p.mix);
    EXPECT_NEAR(mix, in, 1e-10 * std::max(1.0, std::fabs(in))) << p.mix;
  }
  EXPECT_NEAR(s->at("RRCM.TOT_MASS_COKE"), s->at("RRCS.INLET_SOLID_MASS") * s->at("RRCS.INLET_COKE_ON_CAT"), 1e-6);
  EXPECT_EQ(s->at("RRCM.HEAT_LOSS"), 0.0);
}

// Regenerated catalyst at 700 C and spent catalyst at 530 C: the mixed
// enthalpy is the mass-weighted mean of the inlets', the mixed temperature
// that of the coke thermal properties at it.
TEST_F(MixerSplitterExample, InletsOfDifferentTemperatureMix) {
  const auto s = solve("mixer.plant");
  ASSERT_TRUE(s) << std_text();
  const double m1 = s->at("RRCM2.INLET_1_SOLID_MASS"), m2 = s->at("RRCM2.INLET_2_SOLID_MASS");
  const double h1 = s->at("RRCM2.INLET_1_SOLID_ENTH"), h2 = s->at("RRCM2.INLET_2_SOLID_ENTH");
  ASSERT_NE(h1, h2);
  const double h = (m1 * h1 + m2 * h2) / (m1 + m2);
  EXPECT_NEAR(s->at("RRCM2.MIX_SOLID_ENTH"), h, 1e-10 * h);
  EXPECT_NEAR(s->at("RRCM2.MIX_SOLID_MASS"), m1 + m2, 1e-6);
  const double r = s->at("RRCM2.MIX_COKE_ON_CAT");
  const double cp = (s->at("RRCM2.MIX_COKE_CP") * r + s->at("RRCM2.MIX_CAT_CP")) / (1.0 + r);
  EXPECT_NEAR(s->at("RRCM2.MIX_SOLID_TEMP"), h / cp, 1e-9 * h / cp);
  EXPECT_GT(s->at("RRCM2.MIX_SOLID_TEMP"), s->at("RRCM2.INLET_2_SOLID_TEMP"));
  EXPECT_LT(s->at("RRCM2.MIX_SOLID_TEMP"), s->at("RRCM2.INLET_1_SOLID_TEMP"));
}

TEST_F(MixerSplitterExample, PlantsSolveAndCheckClean) {
  for (const char* p : {"mixer-splitter.plant", "mixer.plant"}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(fccplant(p), 0) << fcctest::read_file(ex_ / "run.log");
    EXPECT_EQ(fccplant(std::string("--check ") + p), 0) << fcctest::read_file(ex_ / "run.log");
    EXPECT_NE(fcctest::read_file(ex_ / "run.log").find("The check found every block consistent."), std::string::npos);
  }
}

}  // namespace
