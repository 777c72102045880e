// The library and the compiling tool in a program with no test stand-ins.
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/host_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(Library, LoadsAndExportsTheKineticRoutines) {
  const std::string lib = std::string(FCC_BINARY_DIR) + "/libfccmodels.so";
  void* h = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr) << dlerror();
  EXPECT_NE(dlsym(h, "EQX_FCCINIT"), nullptr);
  EXPECT_NE(dlsym(h, "EQX_XCCXKS"), nullptr);
  dlclose(h);
}

}  // namespace

namespace {

// The compiling tool refuses a name that is not plain without writing a
// file, and writes the built-in network's file under a plain name.
TEST(CompileTool, RefusesNamesThatAreNotPlainAndWritesTheBuiltInNetwork) {
  const std::filesystem::path dir = fcctest::scratch_folder("fccxks_tool_test");
  const std::string tool = std::string(FCC_BINARY_DIR) + "/fccxks";
  ASSERT_TRUE(std::filesystem::exists(tool));
  struct Case {
    std::string name;
    int status;
  };
  auto run = [&](const Case& c) {
    const std::string cmd = tool + " '" + dir.string() + "' '" + c.name + "' 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc)) << c.name;
    EXPECT_EQ(WEXITSTATUS(rc), c.status) << c.name;
  };
  for (const Case& c : {Case{"a/b", 2}, Case{"toolongname", 2}, Case{"", 2}})
    run(c);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  run(Case{"FCC10LMP", 0});
  EXPECT_TRUE(std::filesystem::exists(dir / "fcc10lmp.xks"));
  std::filesystem::remove_all(dir);
}

}  // namespace
