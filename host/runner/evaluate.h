// Evaluation of a plant's blocks through the dispatcher, or for a direct
// block by a call of its routine in its calling form, made by the same code
// as the dispatcher's (host/dsp_call.h) with a work array of the
// dispatcher's 500000 words: the host settings each call needs ("MDL",
// "MDIR", "MNDX", "ITER", "SPAR", the unit set), the set-up sequence,
// residual passes, and Jacobian values, analytic where a block supplies
// them and by forward differences grouped by direction where it does not.
// Time spent in the models is accumulated.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/programs/dispatch.h"
#include "host/runner/plant.h"

namespace eqhost::runner {

// Mode numbers of the dispatcher's INFO word.
inline constexpr i64 kModeSetup = 1;
inline constexpr i64 kModeResiduals = 2;
inline constexpr i64 kModeReport = 5;
inline constexpr i64 kModeJacobian = 7;
inline constexpr i64 kModeRefresh = 10;

// Length of the work array of a direct block of the full form, as the
// dispatcher lends its own.
inline constexpr i64 kDirectWork = 500000;

class Evaluator {
 public:
  Evaluator(Plant& p, programs::Dispatcher d);

  // One call for block b (0-based) in a mode, on the plant's arrays: the
  // dispatcher's, or a direct block's routine. Returns INFO after the call;
  // the block's IDERIV goes to *ideriv.
  i64 call(std::size_t b, i64 mode, i64* ideriv = nullptr);

  // Set-up of every block (mode 1), then mode 10; records each block's
  // derivative option. False with the reason in failure().
  bool setup();
  // Residuals of every block at the plant's variables. False when a block
  // fails or returns a residual that is not finite.
  bool residuals();
  // Residuals of one block; the plant's other residuals are left as they are.
  bool block_residuals(std::size_t b);
  // Jacobian values of every block at the plant's variables; the residuals
  // must be those of the same point (the differences start from them).
  bool jacobian();
  // Jacobian values of one block, analytic or by differences.
  bool block_jacobian(std::size_t b);
  // The reports of every block (mode 5), in plant order.
  bool reports();

  // Iteration number for the host setting "ITER".
  void set_iteration(i64 k) { iter_ = k; }
  // "ITER" held at one value on every call, whatever the iteration.
  void hold_iteration(i64 k) {
    iter_held_ = true;
    iter_hold_ = k;
  }
  // Host flag "SPAR": structural twins instead of residuals.
  void set_twin(bool on) { twin_ = on; }

  double model_seconds() const { return model_seconds_; }
  void reset_time() { model_seconds_ = 0.0; }
  const std::string& failure() const { return failure_; }
  // The block (0-based) and the mode of the last call that failed.
  std::size_t failed_block() const { return failed_block_; }
  i64 failed_mode() const { return failed_mode_; }

 private:
  bool fd_jacobian(std::size_t b);
  bool finite_residuals(std::size_t b);

  Plant& p_;
  programs::Dispatcher d_;
  i64 iter_ = 0;
  bool iter_held_ = false;
  i64 iter_hold_ = 0;
  std::vector<double> work_;  // the work array lent to direct blocks of the full form
  i64 nnz_ = 0, voff_ = 0, lwork_ = 0;
  bool twin_ = false;
  double model_seconds_ = 0.0;
  std::string failure_;
  std::size_t failed_block_ = 0;
  i64 failed_mode_ = 0;
  std::vector<double> base_, shifted_;  // scratch of the difference passes
};

// Write one line to the host's console unit ("STD").
void say(const std::string& line);

// One line kept up to date on the console while a long task runs (the
// host's console_progress: only on a terminal), rewritten at most five
// times a second, cleared when the task ends.
class ProgressLine {
 public:
  ProgressLine() = default;
  ~ProgressLine() { console_progress(""); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  // TEXT in place of the line; FORCE: whatever the time since the last.
  // False when the console is no terminal (a log), where no line is kept.
  bool show(const std::string& text, bool force = false);

 private:
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace eqhost::runner
