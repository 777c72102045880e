// The kinetic set-up in a program without the riser's configuration reader:
// the library loads, and a set-up fails with a box instead of calling a
// routine that is not there.
#include <dlfcn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/kinetics/setup_call.h"

namespace {

using namespace kintest;

MechSlot g_slot;
fcctest::Text<MECH_NAME_LEN> g_names;

class NoReader : public fcctest::HostTest {};

TEST_F(NoReader, LibraryLoadsWithoutTheReader) {
  const std::string lib = std::string(FCC_BINARY_DIR) + "/libfccmodels.so";
  void* h = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr) << dlerror();
  EXPECT_NE(dlsym(h, "EQX_FCCINIT"), nullptr);
  EXPECT_NE(dlsym(h, "EQX_XCCXKS"), nullptr);
  dlclose(h);
}

TEST_F(NoReader, SetUpFailsWithABox) {
  Instance inst;
  EXPECT_EQ(call_fccinit(g_slot, g_names.c, inst, model_dir(), Caps()), 1);
  EXPECT_EQ(inst.slot, 0);
  EXPECT_EQ(inst.instance_count, 0);
  const std::vector<std::string> box = {"",
                                        "     +---------------------- ERROR ---------------------+",
                                        "",
                                        "       Riser configuration reader EQX_RISRCFG",
                                        "       is not loaded: no kinetic system set up.",
                                        "",
                                        "     +--------------------------------------------------+"};
  EXPECT_EQ(lines(kUnit1), box);
  EXPECT_EQ(lines(kUnit3), box);
  EXPECT_EQ(g_names.str(), "");
}

}  // namespace

namespace {

// The compiling tool refuses a name that is not plain, and without the
// riser's option presets writes no file.
TEST(CompileTool, RefusesWithoutWritingAFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fccxks_tool_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string tool = std::string(FCC_BINARY_DIR) + "/fccxks";
  ASSERT_TRUE(std::filesystem::exists(tool));
  struct Case {
    std::string name;
    int status;
  };
  for (const Case& c : {Case{"a/b", 2}, Case{"toolongname", 2}, Case{"", 2}, Case{"FCC10LMP", 1}}) {
    const std::string cmd = tool + " '" + dir.string() + "' '" + c.name + "' 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc)) << c.name;
    EXPECT_EQ(WEXITSTATUS(rc), c.status) << c.name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

}  // namespace
