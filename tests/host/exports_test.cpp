// The built libraries load as a host loads them, and every routine of the
// calling form that host/ defines is found by its name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path binary_dir() {
  const char* env = std::getenv("FCC_BINARY_DIR");
  return env != nullptr && *env != '\0' ? fs::path(env) : fs::path(FCC_BINARY_DIR);
}

// Names of the routines defined as `extern "C" <type> NAME(` in the host
// library's sources: host/*/*.cpp but the runner's and the tools'.
std::set<std::string> exported_names() {
  const std::regex def(R"(extern\s+"C"\s+[A-Za-z_][\w:]*(?:\s*\*)?\s+\*?\s*([A-Za-z_]\w*)\s*\()");
  std::set<std::string> names;
  const fs::path host = fs::path(FCC_SOURCE_DIR) / "host";
  for (const auto& e : fs::recursive_directory_iterator(host)) {
    const fs::path folder = *fs::relative(e.path(), host).begin();
    if (folder == "runner" || folder == "tools") continue;
    if (e.path().extension() != ".cpp") continue;
    std::ifstream f(e.path());
    std::stringstream s;
    s << f.rdbuf();
    const std::string text = s.str();
    for (std::sregex_iterator it(text.begin(), text.end(), def), end; it != end; ++it) names.insert((*it)[1]);
  }
  return names;
}

struct Library {
  explicit Library(const fs::path& p) : handle(dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() {
    if (handle != nullptr) dlclose(handle);
  }
  void* handle;
};

TEST(Exports, LibrariesLoadAndHostRoutinesResolveByName) {
  const Library host(binary_dir() / "libeqhost.so");
  ASSERT_NE(host.handle, nullptr) << dlerror();
  // Every symbol the model library needs must be there when it loads.
  const Library models(binary_dir() / "libfccmodels.so");
  ASSERT_NE(models.handle, nullptr) << dlerror();

  const std::set<std::string> names = exported_names();
  // The scan itself must find the routines, or the check proves nothing.
  for (const char* known : {"EQS_OPEN", "EQS_KEYWORD", "EQS_MODLINIT", "EQS_ATOD", "EQS_CHARANS", "TST"})
    EXPECT_EQ(names.count(known), 1u) << known;
  for (const std::string& n : names) {
    dlerror();
    EXPECT_NE(dlsym(host.handle, n.c_str()), nullptr) << n << " is not exported";
  }
}

}  // namespace
