/*
 * Keeps the vector model's process-wide state in single static objects and hands them out by
 * reference, so every caller reads and changes the same copy.
 */
#include "utility/vector/vector_data.h"

#include <cstring>

namespace fcc::vect {
namespace {

constinit Registry g_registry{kFamily};
constinit Instance g_context{};
VectCfg g_data[kMaxModels];
constinit Counts g_counts{};
constinit Published g_published{};

}  // namespace

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }
// Slot 1 is g_data[0]; slot 0 would index before the array.
VectCfg& instance(i64 slot) { return g_data[slot - 1]; }
Counts& last_counts() { return g_counts; }
Published& published() { return g_published; }

void empty(Published& p) {
  p.value = 1e35;
  p.scale = 1.0;
  p.offset = 0;
  std::memset(p.curve, ' ', sizeof p.curve);
  p.count = 0;
}

}  // namespace fcc::vect
