/*
 * Checks the prefix, makes the temporary folder's path absolute and lets mkdtemp create the
 * folder, turning a refusal at each of these steps into an exception that gives the cause.
 */
#include "tests/support/scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fcctest {

std::filesystem::path scratch_folder(std::string_view prefix) {
  namespace fs = std::filesystem;
  if (prefix.empty() || prefix.find('/') != std::string_view::npos)
    throw std::invalid_argument("a scratch folder's prefix is a plain name: \"" + std::string(prefix) + "\"");
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  if (ec) throw std::runtime_error("no temporary folder for a scratch folder (TMPDIR): " + ec.message());
  const fs::path under = fs::absolute(temp, ec).lexically_normal();
  if (ec) throw std::runtime_error("the temporary folder " + temp.string() + " has no absolute path: " + ec.message());
  // mkdtemp replaces the six X's in place, so the pattern has to be a writable string, and on
  // success it holds the finished path.
  std::string pattern = (under / (std::string(prefix) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    // errno is saved first, since building the message may change it.
    const int e = errno;
    throw std::runtime_error("no scratch folder " + pattern + " can be made: " + std::strerror(e));
  }
  return pattern;
}

}  // namespace fcctest
