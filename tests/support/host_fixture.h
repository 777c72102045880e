// A fresh host for each test: default settings, the text units "STD", "OUT",
// "ERR" and "RPT" captured in memory, and a model directory of the test's
// own (a scratch folder, tests/support/scratch_folder.h) that the test fills
// with configuration files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/settings/hoststate.h"
#include "tests/support/scratch_folder.h"

namespace fcctest {

class HostTest : public ::testing::Test {
 protected:
  HostTest() = default;
  // A fixture whose tests write beside the model directory (a path out of
  // it, a link out of it) has it one level down, a folder LEAF of the
  // scratch folder, so that what lies beside it is the test's own as well.
  explicit HostTest(std::string leaf) : leaf_(std::move(leaf)) {}

  void SetUp() override;
  void TearDown() override;

  // Write a file into the model directory (NAME relative to it).
  void write_file(const std::string& name, std::string_view content);
  // The model directory as the host setting "MDIR" holds it (with a trailing "/").
  std::string model_dir() const { return dir_.string() + "/"; }
  const std::filesystem::path& dir() const { return dir_; }

  // Text written to a unit, whole or as lines.
  static std::string out(eqhost::i64 unit) { return eqhost::written(unit); }
  static std::vector<std::string> lines(eqhost::i64 unit) { return eqhost::written_lines(unit); }
  static std::string std_text() { return eqhost::written(eqhost::kUnitStd); }
  static std::string out_text() { return eqhost::written(eqhost::kUnitOut); }
  static std::string rpt_text() { return eqhost::written(eqhost::kUnitRpt); }
  static void clear_units();

  // Make a model current: setting "MDL".
  static void set_model(std::string_view name) { eqhost::set_char("MDL", name); }

  // The next case of a test that tries its cases one after another, as a
  // new process: the model library and the host put back as a fresh
  // process has them (tests/support/fresh_state.h), then this test's host
  // again (its units in memory, its model directory, its files kept). A case
  // in other units than those the models of the process looked up needs
  // one: the host refuses a change of units after a look-up.
  void new_process();

 private:
  std::string leaf_;
  std::filesystem::path scratch_;  // the folder the test made, removed at its end
  std::filesystem::path dir_;
};

// The host's number of a component and code of a unit, by name; a name the
// host does not know fails the calling test (and gives 0).
std::int64_t component_number(std::string_view name);
std::int64_t unit_code(std::string_view unit);

// A page of the docs (by its path in the source tree, "docs/runner.md") as
// the build tree holds it where an installation would, the path the
// programs name.
std::filesystem::path built_docs_page(std::string_view rel);

// Read a file whole ("" when missing).
std::string read_file(const std::filesystem::path& p);
// A golden file under tests/golden/, compared exactly; with FCC_UPDATE_GOLDEN=1
// in the environment the file is written instead.
::testing::AssertionResult matches_golden(const std::string& golden_name, const std::string& actual);
// The same against any committed file (an example's model files, written by
// FCC_UPDATE_GOLDEN=1 as well).
::testing::AssertionResult matches_file(const std::filesystem::path& committed, const std::string& actual);
// A model's files MODEL.EXT that a build wrote in MADE, each present and
// matching the one committed in EXAMPLE (or written there).
::testing::AssertionResult matches_example_files(const std::filesystem::path& example,
                                                 const std::filesystem::path& made, std::string_view model,
                                                 std::initializer_list<std::string_view> exts);

// Blank-padded fixed-length text for passing to routines of the calling form.
template <std::size_t N>
struct Text {
  char c[N];
  Text() { std::fill(c, c + N, ' '); }
  Text(std::string_view s) {  // NOLINT
    std::fill(c, c + N, ' ');
    std::copy_n(s.data(), std::min(s.size(), N), c);
  }
  static constexpr std::int64_t len() { return static_cast<std::int64_t>(N); }
  std::string str() const {
    std::string s(c, N);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
};

}  // namespace fcctest
