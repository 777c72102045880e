/*
 * Gives each test a host with its text units in memory and a scratch model directory, and compares
 * what a test produced with committed files. Set-up resets the host before it attaches the units
 * and sets the directory; a simulated new process repeats the last two steps but keeps the files.
 * The comparisons can also rewrite the committed files, switched by an environment variable.
 */
#include "tests/support/host_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/eqs_host.h"
#include "tests/support/fresh_state.h"
#include "tests/support/scratch_folder.h"

namespace fcctest {

void HostTest::SetUp() {
  eqhost::reset();
  for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
    eqhost::attach_memory(u);
  scratch_ = scratch_folder("fcc");
  dir_ = leaf_.empty() ? scratch_ : scratch_ / leaf_;
  if (!leaf_.empty()) ASSERT_TRUE(std::filesystem::create_directory(dir_)) << dir_;
  ASSERT_TRUE(eqhost::set_model_dir(model_dir()))
      << "the model directory " << model_dir() << " does not fit the host's " << eqhost::kDirLen
      << " characters: run with a shorter TMPDIR";
}

void HostTest::new_process() {
  // The restore comes first, since the units and the model directory set below are part of the
  // state it puts back.
  restore_fresh_state();
  for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
    eqhost::attach_memory(u);
  // A failed assertion here returns from this helper only; the calling test runs on.
  ASSERT_TRUE(eqhost::set_model_dir(model_dir()));
}

void HostTest::TearDown() {
  std::error_code ec;
  // TearDown runs even when SetUp stopped early, hence the test for an empty path. The error code
  // keeps a failed removal from throwing.
  if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
  eqhost::reset();
}

void HostTest::write_file(const std::string& name, std::string_view content) {
  std::ofstream f(dir_ / name, std::ios::binary);
  f << content;
}

void HostTest::clear_units() {
  for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr, eqhost::kUnitRpt})
    eqhost::clear_written(u);
}

std::filesystem::path built_docs_page(std::string_view rel) {
  // The weak form accepts a page that does not exist.
  return std::filesystem::weakly_canonical(FCC_BINARY_DIR) / "share" / "doc" / "fccmodels" / rel;
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return std::string();
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::int64_t component_number(std::string_view name) {
  eqhost::i64 k = 0, ierr = 0;
  // The name's length goes in as the last argument, because a string_view need not end in a null
  // character.
  EQS_COMPLOAD(name.data(), &k, &ierr, static_cast<eqhost::i64>(name.size()));
  EXPECT_EQ(ierr, 0) << "component " << name;
  return k;
}

std::int64_t unit_code(std::string_view unit) {
  eqhost::i64 c = 0, ierr = 0;
  EQS_EUCINDEX(unit.data(), &c, &ierr, static_cast<eqhost::i64>(unit.size()));
  EXPECT_EQ(ierr, 0) << "unit " << unit;
  return c;
}

::testing::AssertionResult matches_golden(const std::string& golden_name, const std::string& actual) {
  return matches_file(std::filesystem::path(FCC_SOURCE_DIR) / "tests" / "golden" / golden_name, actual);
}

::testing::AssertionResult matches_example_files(const std::filesystem::path& example,
                                                 const std::filesystem::path& made, std::string_view model,
                                                 std::initializer_list<std::string_view> exts) {
  for (std::string_view ext : exts) {
    const std::string file = std::string(model) + "." + std::string(ext);
    const std::string text = read_file(made / file);
    // Checked before the comparison, so an update run does not replace a committed file with empty
    // text. A missing file and an empty one both read as "".
    if (text.empty()) return ::testing::AssertionFailure() << file << " was not written";
    ::testing::AssertionResult r = matches_file(example / file, text);
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult matches_file(const std::filesystem::path& p, const std::string& actual) {
  const std::string golden_name = p.filename().string();
  const char* upd = std::getenv("FCC_UPDATE_GOLDEN");
  if (upd != nullptr && std::string(upd) == "1") {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << actual;
    return ::testing::AssertionSuccess() << "golden file written: " << p;
  }
  const std::string expected = read_file(p);
  if (expected == actual) return ::testing::AssertionSuccess();
  // Show the first differing line.
  std::istringstream a(actual), e(expected);
  std::string la, le;
  int n = 0;
  while (true) {
    ++n;
    const bool ga = static_cast<bool>(std::getline(a, la));
    const bool ge = static_cast<bool>(std::getline(e, le));
    if (!ga && !ge) break;
    if (!ga || !ge || la != le)
      return ::testing::AssertionFailure() << "golden " << golden_name << " differs at line " << n << "\n  expected: ["
                                           << (ge ? le : "<end>") << "]\n  actual:   [" << (ga ? la : "<end>") << "]";
  }
  // Reached when the texts differ but no line does: getline drops the newline, so "a\n" and "a"
  // give the same single line.
  return ::testing::AssertionFailure() << "golden " << golden_name << " differs (line ends)";
}

}  // namespace fcctest
