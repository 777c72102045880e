// The plant runner: read a plant description, assemble the plant from its
// blocks' model files, set every block up (through the dispatcher, or by a
// direct call of its routine) and either solve the plant (damped Newton)
// and write the reports, with --save the solved values into every block's
// variable data as well, or check every block's Jacobian and structural
// twin at the starting point. Progress and findings go to the host's
// console unit ("STD"). On any failure nothing else is written: no report,
// no result file, no variable data.
#pragma once

#include <string>

#include "host/tools/dispatch.h"

namespace eqhost::runner {

// Exit statuses.
inline constexpr int kExitSolved = 0;      // solved and reported, or checked consistent
inline constexpr int kExitFailed = 1;      // a model failed, no convergence, or the check found faults
inline constexpr int kExitBadInput = 2;    // the plant description or the model files are faulty

// Finds an exported routine by name for a direct block; nullptr, with the
// reason, when there is none.
using RoutineFinder = void* (*)(const std::string& routine, std::string* why);

struct RunOptions {
  bool check = false;
  // After a converged solve, write the solved values into each block's
  // stored variable data, every block or none (with the report).
  bool save = false;
  // Where direct blocks find their routines; nullptr: libfccmodels.so.
  RoutineFinder routines = nullptr;
};

int run_plant(const std::string& plant_file, Dispatcher dispatcher, const RunOptions& options);

}  // namespace eqhost::runner
