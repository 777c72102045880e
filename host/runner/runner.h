// The plant runner: read a plant description, assemble the plant from its
// blocks' model files, set every block up (through the dispatcher, or by a
// direct call of its routine) and either solve the plant (damped Newton)
// and write the reports, with --save the solved values into every block's
// variable data as well, or check every block's Jacobian and structural
// twin at the starting point. Progress and findings go to the host's
// console unit ("STD"). On any failure nothing else is written: no report,
// no result file, no variable data; a solve that fails after it began
// writes its last iterate to a report of its own (failed_report_path),
// whose first line says it is not a solution.
#pragma once

#include <memory>
#include <string>

#include "host/programs/dispatch.h"
#include "host/runner/evaluate.h"
#include "host/runner/plant.h"

namespace eqhost::runner {

// Exit statuses.
inline constexpr int kExitSolved = 0;      // solved and reported, or checked consistent
inline constexpr int kExitFailed = 1;      // a model failed, no convergence, or the check found faults
inline constexpr int kExitBadInput = 2;    // the plant description or the model files are faulty (a set-up failed)

// Finds an exported routine by name for a direct block; nullptr, with the
// reason, when there is none.
using RoutineFinder = void* (*)(const std::string& routine, std::string* why);

struct RunOptions {
  bool check = false;
  // List every block's variables (name, stored value, unit, role, label)
  // once the plant is assembled; no model is called, nothing is solved or
  // written. A plant with faults lists the blocks that loaded, then the
  // faults. LIST_BLOCK: that block's alone ("" every block).
  bool list = false;
  std::string list_block;
  // The check lists every block's findings, every note included, before its
  // summary; otherwise the faults and the summary alone.
  bool verbose = false;
  // After a converged solve, write the solved values into each block's
  // stored variable data, every block or none (with the report).
  bool save = false;
  // Every Newton iteration's Jacobian factorised afresh, its pivots chosen
  // anew, instead of refactorised with the kept pivot order.
  bool fresh = false;
  // Where direct blocks find their routines; nullptr: libfccmodels.so.
  RoutineFinder routines = nullptr;
};

int run_plant(const std::string& plant_file, programs::Dispatcher dispatcher, const RunOptions& options);

// The report a failed solve writes its last iterate to: REPORT's name with
// ".failed" before its extension ("unit.rpt": "unit.failed.rpt"; "out":
// "out.failed"). It is checked as the report is before any block is called.
std::string failed_report_path(const std::string& report);

// A plant as a solve starts from it: read, assembled, its direct blocks'
// routines found (ROUTINES; nullptr: libfccmodels.so), the plant file's
// settings applied and every block set up, with the memory unit its
// blocks' reports go to. For tools that time the parts of a Newton
// iteration on a plant of model files.
struct PreparedPlant {
  Plant plant;
  Evaluator ev;
  i64 report_unit = 0;
  PreparedPlant(Plant&& p, programs::Dispatcher d) : plant(std::move(p)), ev(plant, d) {}
  PreparedPlant(const PreparedPlant&) = delete;
  PreparedPlant& operator=(const PreparedPlant&) = delete;
};
// kExitSolved with OUT set, or the exit status of the fault (said on the
// console) with OUT empty.
int prepare_plant(const std::string& plant_file, programs::Dispatcher dispatcher, RoutineFinder routines,
                  std::unique_ptr<PreparedPlant>& out);

}  // namespace eqhost::runner
