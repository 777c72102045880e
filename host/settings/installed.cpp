/*
 * Asks the dynamic loader which binary holds find and takes that binary's folder as the base for
 * paths, afresh on each call. docs_file goes through find and so depends on what is on disk, while
 * expected builds its path without testing that the file exists.
 */
#include "host/settings/installed.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace eqhost::installed {
namespace {

namespace fs = std::filesystem;

// The folder of the host library in this process (empty when unknown).
fs::path library_dir() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&find), &info) == 0 || info.dli_fname == nullptr) return {};
  return fs::path(info.dli_fname).parent_path();
}

fs::path plain(const fs::path& p) {
  std::error_code ec;
  const fs::path c = fs::weakly_canonical(p, ec);
  // weakly_canonical accepts a path whose last parts do not exist, which expected needs; on an
  // error ".." is folded as text only.
  return ec ? p.lexically_normal() : c;
}

}  // namespace

std::string find(std::string_view rel) {
  const fs::path lib = library_dir();
  if (lib.empty()) return {};
  std::error_code ec;
  for (const fs::path& prefix : {lib, lib / ".."}) {
    const fs::path p = prefix / rel;
    if (fs::exists(p, ec)) return plain(p).string();
  }
  return {};
}

std::string expected(std::string_view rel) {
  const fs::path lib = library_dir();
  return lib.empty() ? std::string(rel) : plain(lib / ".." / rel).string();
}

std::string docs_file(std::string_view rel) {
  const std::string docs = find(kDocs);
  return docs.empty() ? std::string(rel) : (fs::path(docs) / rel).string();
}

}  // namespace eqhost::installed
