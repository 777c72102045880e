/*
 * Picks the first row of the family table whose non-empty key equals the model type, so an earlier
 * row wins over a later duplicate.
 */
#include "frame/dsp_routes.h"

#include <string_view>

#include "frame/families.h"

namespace fcc {
namespace {

// Equality of two texts with the shorter padded by blanks.
bool padded_equal(std::string_view a, std::string_view b) {
  // Running to the longer length makes "AB" equal "AB  " but not "ABC".
  const std::size_t n = a.size() > b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char ca = i < a.size() ? a[i] : ' ';
    const char cb = i < b.size() ? b[i] : ' ';
    if (ca != cb) return false;
  }
  return true;
}

}  // namespace

const FccFamily* dsp_match(const char* mdltype, std::int64_t len) {
  const std::string_view t(mdltype, len > 0 ? static_cast<std::size_t>(len) : 0);
  for (const FccFamily& f : families())
    if (f.key[0] != '\0' && padded_equal(t, f.key)) return &f;
  return nullptr;
}

}  // namespace fcc
