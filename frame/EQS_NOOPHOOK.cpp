// An empty hook: the riser and freeboard residuals call it once per process
// (under a first-call flag they share). It reads nothing and returns at once.
#include "frame/guarded.h"

namespace fcc {

void EQS_NOOPHOOK(const std::int64_t* /*code*/) {}

namespace {
bool g_hook_called = false;  // shared by the riser and the freeboard
}  // namespace

void noop_hook_once() {
  if (g_hook_called) return;
  g_hook_called = true;
  const std::int64_t code = -23;
  EQS_NOOPHOOK(&code);
}

}  // namespace fcc
