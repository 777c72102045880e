/*
 * Loads the model library into the process and returns the address of its PLANTDSP routine, or
 * nullptr with the reason in *why, which must not be a null pointer.
 */
#include "host/tools/dispatch.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace eqhost::runner {

namespace {
constexpr const char* kLibrary = "libfccmodels.so";
}

Dispatcher load_dispatcher(const std::string& library, std::string* why) {
  // RTLD_NOW makes an unresolved function fail here and not at its first call. The handle stays
  // open on success, since the returned address is valid only while the library is loaded.
  void* h = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (h == nullptr) {
    const char* e = dlerror();
    *why = "cannot load " + library + (e ? std::string(": ") + e : std::string());
    return nullptr;
  }
  dlerror();
  void* s = dlsym(h, "PLANTDSP");
  if (s == nullptr) {
    *why = library + " does not export PLANTDSP";
    return nullptr;
  }
  return reinterpret_cast<Dispatcher>(s);
}

Dispatcher load_model_library(std::string* why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // The first file found decides, even if it then fails to load; only when neither exists is the
    // bare name left to the loader's own search.
    for (const fs::path& cand : {self.parent_path() / kLibrary, self.parent_path() / ".." / "lib" / kLibrary}) {
      if (fs::is_regular_file(cand, ec)) return load_dispatcher(cand.string(), why);
    }
  }
  return load_dispatcher(kLibrary, why);
}

}  // namespace eqhost::runner
