// An empty hook: the riser and freeboard residuals call it once per process
// (under a first-call flag they share). It reads nothing and returns at once.
#include "frame/guarded.h"

namespace fcc {

void EQS_NOOPHOOK(const std::int64_t* /*code*/) {}

}  // namespace fcc
