/*
 * Runs the plant's blocks through their modes (set-up, refresh, residuals, Jacobian, report) and
 * notes the first failure that stops a pass. The passes go through one call function, which writes
 * the block's settings to the host state, then enters the model through the dispatcher or directly
 * by its routine. Models read and write the plant's shared arrays, so a block's results are found
 * at the offsets its pointer arrays give. Set-up comes before the other passes, and residuals must
 * be current before a Jacobian, because the difference Jacobian takes the residuals already stored
 * as its base point.
 */
#include "host/runner/evaluate.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "host/dsp_call.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/units/units.h"

namespace eqhost::runner {
namespace {

// Used when DDX or DOFF is absent, and again when the value found cannot serve as a step or an
// offset.
constexpr double kDefaultStep = 1.0e-6;
constexpr double kDefaultOffset = 1.0e-3;
constexpr char kDspOpt[6] = {' ', ' ', ' ', ' ', ' ', ' '};

std::string mode_text(i64 mode) {
  switch (mode) {
    case kModeSetup:
      return "set-up (mode 1)";
    case kModeResiduals:
      return "residuals (mode 2)";
    case kModeReport:
      return "report (mode 5)";
    case kModeJacobian:
      return "Jacobian (mode 7)";
    case kModeRefresh:
      return "refresh (mode 10)";
    default:
      return "mode " + std::to_string(mode);
  }
}

}  // namespace

void say(const std::string& line) { put_line(get_int("STD").value_or(kUnitStd), line); }

// Shows at most one unforced line per 200 ms. A skipped line also returns true, so true does not
// prove that the text reached the console. A forced line restarts the interval too.
bool ProgressLine::show(const std::string& text, bool force) {
  const auto now = std::chrono::steady_clock::now();
  if (!force && now - last_ < std::chrono::milliseconds(200)) return true;
  last_ = now;
  return console_progress(text);
}

// The work array is sized only if some block is called in the full form; otherwise it stays empty
// and its length is passed as 0.
Evaluator::Evaluator(Plant& p, programs::Dispatcher d) : p_(p), d_(d) {
  for (const Block& b : p.blocks)
    if (b.form == CallForm::Full) work_.assign(static_cast<std::size_t>(kDirectWork), 0.0);
}

// Returns the model's info, where only a negative value is a failure. Info goes in holding the
// mode, so a model that leaves it alone returns a non-negative number and counts as a success. On
// failure the message, block and mode are stored for the caller to report.
i64 Evaluator::call(std::size_t b, i64 mode, i64* ideriv) {
  const Block& k = p_.blocks[b];
  // The host state is shared by all blocks, so these are written anew before each call. MNDX
  // counts from 1 while b counts from 0: block 0 is MNDX 1.
  set_char("MDL", k.name);
  set_model_dir(p_.model_dir);
  set_int("MNDX", static_cast<i64>(b) + 1);
  set_int("ITER", iter_held_ ? iter_hold_ : iter_);
  set_int("SPAR", twin_ ? 1 : 0);
  if (p_.units != UnitSetChoice::Default &&
      !set_char("UNITSET", p_.units == UnitSetChoice::Metric ? "METRIC" : "ENGLISH")) {
    // The models of this process hold the units of another set (the host
    // said so): no call.
    failure_ = "block \"" + k.name + "\" (type " + std::string(fcc::rtrim(k.type)) + ") was not called in its " +
               mode_text(mode) + ": the models of this process keep the units they have looked up";
    failed_block_ = b;
    failed_mode_ = mode;
    return -1;
  }

  char name[kNameLen];
  fcc::fassign(name, static_cast<i64>(kNameLen), k.name);
  i64 nvtot = p_.nvtot, netot = p_.netot, mblk = static_cast<i64>(b) + 1, nmdl = static_cast<i64>(p_.blocks.size());
  i64 info = mode, deriv = 0;  // IDERIV preset as the dispatcher presets it
  const auto t0 = std::chrono::steady_clock::now();
  if (k.form == CallForm::Dispatcher) {
    d_(&nvtot, &netot, p_.nvars.data(), p_.neqns.data(), p_.ndirs.data(), p_.varptr.data(), p_.eqnptr.data(),
       p_.nzptr.data(), p_.irow.data(), p_.jcol.data(), p_.idir.data(), p_.x.data(), p_.f.data(), p_.a.data(), &mblk,
       &nmdl, name, k.type.data(), &deriv, kDspOpt, &info, static_cast<eqs_len>(kNameLen),
       static_cast<eqs_len>(k.type.size()));
  } else if (k.routine == nullptr) {
    // A direct block whose routine was never resolved (find_routines not
    // called): a failure of the call, not a jump to nowhere.
    info = -1;
  } else {
    // The route starts as the full form, which the default case keeps. The form tag and the
    // pointer member set must always change together, since the tag tells which entry type the
    // pointer is.
    fcc::DspRoute r{fcc::DspForm::Full, {.full = reinterpret_cast<fcc::FullEntry*>(k.routine)}};
    switch (k.form) {
      case CallForm::Short:
        r = {fcc::DspForm::Short, {.brief = reinterpret_cast<fcc::ShortEntry*>(k.routine)}};
        break;
      case CallForm::Twelve:
        r = {fcc::DspForm::Twelve, {.twelve = reinterpret_cast<fcc::TwelveEntry*>(k.routine)}};
        break;
      default:
        break;
    }
    const fcc::DspArrays h{p_.nvars.data(), p_.neqns.data(), p_.ndirs.data(), p_.varptr.data(), p_.eqnptr.data(),
                           p_.nzptr.data(),  p_.irow.data(),  p_.jcol.data(),  p_.idir.data(),   p_.x.data(),
                           p_.f.data(),      p_.a.data()};
    // Passed by address, so the length is set from the array again before each direct call.
    lwork_ = static_cast<i64>(work_.size());
    fcc::dsp_call(r, h, static_cast<std::int64_t>(b), {&nnz_, &voff_, work_.data(), &lwork_}, &deriv, &info);
  }
  model_seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // The twin is asked for during one call only: the flag never outlives it.
  if (twin_) set_int("SPAR", 0);
  if (ideriv) *ideriv = deriv;
  if (info < 0) {
    failure_ = "block \"" + k.name + "\" (type " + std::string(fcc::rtrim(k.type)) + ") failed its " + mode_text(mode);
    failed_block_ = b;
    failed_mode_ = mode;
  }
  return info;
}

// Every block finishes its set-up before any block is refreshed. The derivative flag kept for a
// block is the one its refresh returned, replacing that of its set-up.
bool Evaluator::setup() {
  for (std::size_t b = 0; b < p_.blocks.size(); ++b)
    if (call(b, kModeSetup, &p_.blocks[b].ideriv) < 0) return false;
  for (std::size_t b = 0; b < p_.blocks.size(); ++b) {
    i64 deriv = p_.blocks[b].ideriv;
    if (call(b, kModeRefresh, &deriv) < 0) return false;
    p_.blocks[b].ideriv = deriv;
  }
  return true;
}

// The pointers count from 1 and the next block's entry ends the range: eqnptr values 4 and 7 give
// e = 3, 4, 5. A block with no equations passes.
bool Evaluator::finite_residuals(std::size_t b) {
  const i64 e0 = p_.eqnptr[b] - 1, e1 = p_.eqnptr[b + 1] - 1;
  for (i64 e = e0; e < e1; ++e) {
    if (!std::isfinite(p_.f[e])) {
      failure_ = "block \"" + p_.blocks[b].name + "\" returned a residual that is not a number for " + p_.eqn_name(e);
      return false;
    }
  }
  return true;
}

bool Evaluator::block_residuals(std::size_t b) {
  return call(b, kModeResiduals) >= 0 && finite_residuals(b);
}

// Stops at the first block that fails, so the blocks after it keep their earlier residuals.
bool Evaluator::residuals() {
  for (std::size_t b = 0; b < p_.blocks.size(); ++b)
    if (!block_residuals(b)) return false;
  return true;
}

bool Evaluator::jacobian() {
  for (std::size_t b = 0; b < p_.blocks.size(); ++b)
    if (!block_jacobian(b)) return false;
  return true;
}

bool Evaluator::block_jacobian(std::size_t b) {
  const Block& k = p_.blocks[b];
  if (!k.analytic()) return fd_jacobian(b);
  const i64 z0 = p_.nzptr[b] - 1, z1 = p_.nzptr[b + 1] - 1;
  // Cleared first so that an entry the model does not write reads as zero rather than as the value
  // of an earlier point.
  std::fill(p_.a.begin() + z0, p_.a.begin() + z1, 0.0);
  if (call(b, kModeJacobian) < 0) return false;
  for (i64 z = z0; z < z1; ++z) {
    if (!std::isfinite(p_.a[z])) {
      failure_ = "block \"" + k.name + "\" returned a Jacobian value that is not a number";
      return false;
    }
  }
  return true;
}

// Forward differences, one residual pass per direction: the variables of a
// direction share no equation, so one pass gives each of them its column.
// Variables that are fixed need no column and are not moved.
bool Evaluator::fd_jacobian(std::size_t b) {
  const Block& k = p_.blocks[b];
  const i64 v0 = p_.varptr[b] - 1, e0 = p_.eqnptr[b] - 1, z0 = p_.nzptr[b] - 1;
  double ddx = get_dble("DDX").value_or(kDefaultStep);
  double doff = get_dble("DOFF").value_or(kDefaultOffset);
  // Written as negated comparisons so that NaN is replaced as well. A zero offset is accepted, a
  // zero step is not.
  if (!(ddx > 0.0) || !std::isfinite(ddx)) ddx = kDefaultStep;
  if (!(doff >= 0.0) || !std::isfinite(doff)) doff = kDefaultOffset;

  // Both are saved because each pass overwrites the block's residuals in place and moves its
  // variables. The stored residuals must belong to the current point, or each difference would be
  // taken from the wrong base.
  base_.assign(p_.f.begin() + e0, p_.f.begin() + e0 + k.neqn);
  const std::vector<double> x0(p_.x.begin() + v0, p_.x.begin() + v0 + k.nvar);
  shifted_.resize(static_cast<std::size_t>(k.neqn));
  std::vector<double> step(static_cast<std::size_t>(k.nvar), 0.0);
  std::fill(p_.a.begin() + z0, p_.a.begin() + z0 + k.nnz, 0.0);
  bool ok = true;
  for (i64 g = 1; g <= p_.ndirs[b] && ok; ++g) {
    bool any = false;
    for (i64 j = 0; j < k.nvar; ++j) {
      step[j] = 0.0;
      if (p_.idir[v0 + j] != g || p_.fixed[v0 + j]) continue;
      const double xj = p_.x[v0 + j];
      // With the defaults, x = 2 gives h = 1e-6 * 2.001 = 2.001e-6, and x = 0 gives 1e-9. The
      // offset keeps the step above zero at x = 0; if it is itself zero there, the next line falls
      // back on ddx.
      double h = ddx * (std::fabs(xj) + doff);
      if (!(h > 0.0)) h = ddx;
      p_.x[v0 + j] = xj + h;
      step[j] = p_.x[v0 + j] - xj;  // the step as the variable holds it
      any = true;
    }
    if (!any) continue;
    ok = block_residuals(b);
    if (ok) std::copy(p_.f.begin() + e0, p_.f.begin() + e0 + k.neqn, shifted_.begin());
    // Runs after a failed pass too, so the variables are put back whatever happened. Copying the
    // saved values restores them exactly, which subtracting the steps might not.
    std::copy(x0.begin(), x0.end(), p_.x.begin() + v0);
    for (i64 z = 0; ok && z < k.nnz; ++z) {
      const i64 j = k.cols[z] - 1, i = k.rows[z] - 1;
      // Only entries whose variable moved in this direction are filled. Columns of fixed
      // variables, and of those whose step was lost in rounding, keep the zero set above, which
      // also avoids a division by zero.
      if (p_.idir[v0 + j] == g && step[j] != 0.0) p_.a[z0 + z] = (shifted_[i] - base_[i]) / step[j];
    }
  }
  // The block's residuals are those of the unshifted point again.
  std::copy(base_.begin(), base_.end(), p_.f.begin() + e0);
  // Appended to the message the failed residual call left, so it must follow that call.
  if (!ok) failure_ += " during its finite-difference Jacobian";
  return ok;
}

bool Evaluator::reports() {
  for (std::size_t b = 0; b < p_.blocks.size(); ++b)
    if (call(b, kModeReport) < 0) return false;
  return true;
}

}  // namespace eqhost::runner
