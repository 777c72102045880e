#include "host/math/fwd.h"

#include <cstdio>
#include <cstdlib>

namespace fcc {

void fwd_too_many_directions() {
  // List-directed output begins with a blank.
  std::fputs(" Parameter g_p_ is greater than g_pmax_\n", stdout);
  std::fflush(stdout);
  std::exit(1);
}

}  // namespace fcc
