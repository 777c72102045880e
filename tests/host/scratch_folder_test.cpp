// The tests' scratch folders: each a new, empty folder of the test's own
// (mode 0700, a name no other call gives) made in the temporary folder that
// TMPDIR names, however that is written (relative, with a trailing slash, a
// blank, 150 characters); no folder where TMPDIR names none or the prefix is
// no plain name.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// TMPDIR set to a value while an object lives, then put back as it was.
class TmpdirAs {
 public:
  explicit TmpdirAs(const std::string& value) {
    if (const char* v = std::getenv("TMPDIR")) saved_ = v;
    ::setenv("TMPDIR", value.c_str(), 1);
  }
  ~TmpdirAs() {
    if (saved_)
      ::setenv("TMPDIR", saved_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  TmpdirAs(const TmpdirAs&) = delete;
  TmpdirAs& operator=(const TmpdirAs&) = delete;

 private:
  std::optional<std::string> saved_;
};

class ScratchFolders : public ::testing::Test {
 protected:
  void SetUp() override { base_ = fcctest::scratch_folder("fcc_scratch"); }
  void TearDown() override {
    std::error_code ec;
    if (!base_.empty()) fs::remove_all(base_, ec);
  }
  fs::path base_;
};

TEST_F(ScratchFolders, EachIsANewFolderOfItsOwnWhereTmpdirSays) {
  const fs::path blank = base_ / "with a blank";
  const std::size_t at = base_.string().size() + 1;
  const fs::path deep = base_ / std::string(at < 149 ? 150 - at : 1, 'd');
  for (const fs::path& p : {blank, deep}) fs::create_directory(p);
  ASSERT_GE(deep.string().size(), 150u);
  const struct {
    std::string what, tmpdir;
    fs::path in;  // where the folder is to be
  } cases[] = {
      {"a folder", base_.string(), base_},
      {"with a trailing slash", base_.string() + "/", base_},
      {"with a doubled slash and a dot", base_.parent_path().string() + "//" + base_.filename().string() + "/./",
       base_},
      {"relative to the working folder", fs::relative(base_, fs::current_path()).string(), base_},
      {"with a blank in it", blank.string(), blank},
      {"150 characters long", deep.string(), deep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what + ": " + c.tmpdir);
    const TmpdirAs tmpdir(c.tmpdir);
    const fs::path one = fcctest::scratch_folder("fcc_case");
    const fs::path two = fcctest::scratch_folder("fcc_case");
    EXPECT_NE(one, two);
    for (const fs::path& made : {one, two}) {
      EXPECT_TRUE(made.is_absolute()) << made;
      EXPECT_EQ(made.parent_path(), c.in) << made;
      EXPECT_EQ(made.filename().string().rfind("fcc_case-", 0), 0u) << made;
      EXPECT_EQ(made.filename().string().size(), std::string("fcc_case-XXXXXX").size()) << made;
      struct stat st {};
      ASSERT_EQ(::lstat(made.c_str(), &st), 0) << made;
      EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
      EXPECT_EQ(st.st_mode & 07777, 0700u) << made;
      EXPECT_TRUE(fs::is_empty(made)) << made;
      fs::remove(made);
    }
  }
}

// TMPDIR one level down in the test's folder, so that a folder made
// beside it would be the test's too.
TEST_F(ScratchFolders, NoFolderWhereTmpdirNamesNoneOrThePrefixIsNoPlainName) {
  const fs::path in = base_ / "in";
  fs::create_directory(in);
  std::ofstream(in / "a file") << "not a folder\n";
  const struct {
    std::string what, tmpdir, prefix;
  } cases[] = {
      {"a missing folder", (in / "missing").string(), "fcc_case"},
      {"a file", (in / "a file").string(), "fcc_case"},
      {"a prefix out of the folder", in.string(), "../fcc_case"},
      {"no prefix", in.string(), ""},
  };
  const auto entries = [](const fs::path& d) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(d)) ++n;
    return n;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TmpdirAs tmpdir(c.tmpdir);
    EXPECT_ANY_THROW(fcctest::scratch_folder(c.prefix));
    EXPECT_EQ(entries(base_), 1u) << "only the folder \"in\" is there";
    EXPECT_EQ(entries(in), 1u) << "only the file is there";
  }
}

}  // namespace
