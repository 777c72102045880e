// The plant runner: read a plant description, assemble the plant from its
// blocks' model files, set every block up through the dispatcher and
// either solve the plant (damped Newton) and write the reports, or check
// every block's Jacobian and structural twin at the starting point.
// Progress and findings go to the host's console unit ("STD"). On any
// failure nothing else is written: no report, no result file.
#pragma once

#include <string>

#include "host/tools/dispatch.h"

namespace eqhost::runner {

// Exit statuses.
inline constexpr int kExitSolved = 0;      // solved and reported, or checked consistent
inline constexpr int kExitFailed = 1;      // a model failed, no convergence, or the check found faults
inline constexpr int kExitBadInput = 2;    // the plant description or the model files are faulty

struct RunOptions {
  bool check = false;
};

int run_plant(const std::string& plant_file, Dispatcher dispatcher, const RunOptions& options);

}  // namespace eqhost::runner
