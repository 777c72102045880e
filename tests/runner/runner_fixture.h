// A fresh host with a model directory, test blocks' model files, plant files
// written into the directory, and runs of the plant runner on them with the
// test dispatcher and the directly called test families.
#pragma once

#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "host/runner/runner.h"
#include "host/units/units.h"
#include "tests/runner/direct_models.h"
#include "tests/runner/test_models.h"
#include "tests/support/host_fixture.h"
#include "tests/support/report_listing.h"

namespace runtest {

using fcctest::listed;

class RunnerTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // A current unit chosen by one test (psig for the pressures) is not another's.
    ASSERT_TRUE(eqhost::units::clear_overrides());
    clear_record();
    clear_direct();
    set_fallback(nullptr);
  }
  void TearDown() override {
    set_fallback(nullptr);
    HostTest::TearDown();
  }

  void model(const std::string& name, const ModelFiles& m) {
    std::string why;
    ASSERT_TRUE(write_model(model_dir(), name, m, &why)) << why;
  }
  std::string plant(const std::string& text, const std::string& file = "test.plant") {
    write_file(file, text);
    return (dir() / file).string();
  }
  // A check lists every finding (verbose), as these tests read it, unless
  // VERBOSE is false.
  int run(const std::string& text, bool check = false, bool save = false, bool verbose = true) {
    return run_file(plant(text), check, save, verbose);
  }
  // The same of a plant file already written, named as the runner is given it.
  int run_file(const std::string& path, bool check = false, bool save = false, bool verbose = true) {
    eqhost::runner::RunOptions o;
    o.check = check;
    o.verbose = verbose;
    o.save = save;
    o.routines = find_direct;
    return eqhost::runner::run_plant(path, TEST_PLANTDSP, o);
  }
  // The files in the model directory (the folder's lock file aside).
  std::set<std::string> files() const {
    std::set<std::string> s;
    for (const auto& e : std::filesystem::directory_iterator(dir()))
      if (e.path().filename() != eqhost::mdl::kLockFile) s.insert(e.path().filename().string());
    return s;
  }
  static std::string console() { return std_text(); }
};

}  // namespace runtest
