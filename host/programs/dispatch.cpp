/*
 * Opens a shared library at run time and looks up a routine in it by name. The dispatcher and the
 * other model routines share one lookup, which leaves the handle open so that the pointers it
 * returns stay callable. The reason is written only on failure, and its pointer must not be null
 * then.
 */
#include "host/programs/dispatch.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace eqhost::programs {

namespace {
constexpr const char* kLibrary = "libfccmodels.so";
}

namespace {

void* routine_of(const std::string& library, const std::string& routine, std::string* why) {
  // RTLD_NOW makes an unresolved function fail here, with a reason, instead of at its first call.
  void* h = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (h == nullptr) {
    // Reading the error also clears it, so the text is fetched once and kept.
    const char* e = dlerror();
    *why = "cannot load " + library + (e ? std::string(": ") + e : std::string());
    return nullptr;
  }
  dlerror();
  void* s = dlsym(h, routine.c_str());
  if (s == nullptr) *why = library + " does not export " + routine;
  return s;
}

// libfccmodels.so next to the running program, in ../lib beside it, or the
// one the loader finds by name.
std::string model_library() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const fs::path& cand : {self.parent_path() / kLibrary, self.parent_path() / ".." / "lib" / kLibrary}) {
      if (fs::is_regular_file(cand, ec)) return cand.string();
    }
  }
  // A name without a slash makes dlopen search the loader's own paths.
  return kLibrary;
}

}  // namespace

Dispatcher load_dispatcher(const std::string& library, std::string* why) {
  return reinterpret_cast<Dispatcher>(routine_of(library, "PLANTDSP", why));
}

Dispatcher load_model_library(std::string* why) { return load_dispatcher(model_library(), why); }

void* load_model_routine(const std::string& routine, std::string* why) {
  return routine_of(model_library(), routine, why);
}

}  // namespace eqhost::programs
