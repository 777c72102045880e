// The equilibrium-catalyst balance's registry and call context (the family
// keeps no per-instance data).
#include "utility/mat/mat.h"

namespace fcc::mat {
namespace {

constinit Registry g_registry{kFamily};
constinit Instance g_context{};

}  // namespace

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }

}  // namespace fcc::mat
