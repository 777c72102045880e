// An empty hook: the riser and freeboard residuals call it once per process
// (under a first-call flag they share). It reads nothing and returns at once.
#include <cstdint>

namespace fcc {

__attribute__((visibility("hidden"))) void EQS_NOOPHOOK(const std::int64_t* /*code*/) {}

}  // namespace fcc
