#include "host/tools/newton.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "host/hoststate.h"
#include "host/tools/sparse_lu.h"
#include "host/units.h"

namespace eqhost::runner {
namespace {

constexpr int kHalvings = 30;       // the smallest step is the damping / 2^30
constexpr std::size_t kNamed = 5;   // unmatched equations and unknowns named
constexpr double kMaxTempStep = 100.0;  // kelvin: the most a Newton step moves a temperature
constexpr std::size_t kNamedUnpivoted = 10;  // unknowns without a pivot named at a solution

double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

double two_norm(const std::vector<double>& f) {
  double s = 0.0;
  for (double v : f) s += v * v;
  return std::sqrt(s);
}

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3e", v);
  return b;
}

void progress(i64 k, double res, const double* step, const double* damp, double model_s, const double* solve_s,
              const std::string& worst) {
  char b[160];
  char st[16] = "", dm[16] = "", sv[16] = "";
  if (step) std::snprintf(st, sizeof st, "%10.3e", *step);
  if (damp) std::snprintf(dm, sizeof dm, "%8.3g", *damp);
  if (solve_s) std::snprintf(sv, sizeof sv, "%9.3f", 1e3 * *solve_s);
  std::snprintf(b, sizeof b, "%5lld  %10.3e  %10s  %8s  %9.3f  %9s  ", static_cast<long long>(k), res, st, dm,
                1e3 * model_s, sv);
  say(std::string(b) + worst);
}

// Seconds in the linear algebra over a solve, and the analysis and the
// first factorisation among them.
struct LinearTimes {
  double total = 0.0, analysis = 0.0, first = 0.0;
};

// Lines given to the console, directly or through the error unit (which a
// host program sends to the console): the models' messages.
std::uint64_t console_lines() {
  return lines_put(get_int("STD").value_or(kUnitStd)) + lines_put(get_int("ERR").value_or(kUnitErr));
}

// The message of a solution whose Jacobian has no pivot for some unknowns
// and does not determine the unknowns NS.undetermined, the first
// kNamedUnpivoted of them named.
std::string not_isolated(const Plant& p, const SparseLU::NullSpace& ns) {
  const std::vector<i64>& u = ns.undetermined;
  std::string names;
  for (std::size_t k = 0; k < u.size() && k < kNamedUnpivoted; ++k) names += (k ? ", " : "") + p.unknown_name(u[k]);
  if (u.size() > kNamedUnpivoted) names += " and " + std::to_string(u.size() - kNamedUnpivoted) + " more";
  const std::size_t np = ns.unpivoted.size();
  return "The plant converged, but the solution is not isolated: the Jacobian at the solution has no pivot for " +
         std::to_string(np) + (np == 1 ? " unknown" : " unknowns") + ", and the equations leave " +
         std::to_string(u.size()) + (u.size() == 1 ? " unknown" : " unknowns") +
         " undetermined, at the values the iteration left them: " + names + ".";
}

// The Jacobian at the converged point, factorised afresh: the unknowns it
// leaves undetermined go into R with their message. The residuals at the
// point are kept.
void check_isolation(Evaluator& ev, Plant& p, SparseLU& lu, SolveResult& r) {
  const std::vector<double> f = p.f;
  const bool evaluated = ev.jacobian();  // with the last iteration's number, as the reports see it
  p.f = f;
  std::optional<SparseLU::NullSpace> ns;
  if (evaluated) {
    std::vector<double> values;
    p.reduce(values);
    ns = lu.null_space(values);
  }
  if (!ns) {
    r.isolation = "The plant converged, but whether the solution is isolated is not known: " +
                  (evaluated ? std::string("the Jacobian at the solution cannot be factorised")
                             : ev.failure() + " at the solution") +
                  ".";
  } else if (!ns->unpivoted.empty()) {
    // The undetermined unknowns hold the unpivoted ones (SparseLU::NullSpace).
    r.unpivoted = ns->unpivoted;
    r.undetermined = ns->undetermined;
    r.isolation = not_isolated(p, *ns);
  }
  if (!r.isolation.empty()) say(r.isolation);
}

}  // namespace

std::vector<double> temperature_factors(const Plant& p) {
  std::vector<double> k(static_cast<std::size_t>(p.n), 0.0);
  for (i64 j = 0; j < p.n; ++j) {
    const units::Unit* u = units::unit(label_unit_code(p.var_label(p.unknown_var[static_cast<std::size_t>(j)])));
    if (u != nullptr && u->cls == units::kTemperature) k[static_cast<std::size_t>(j)] = std::fabs(u->factor);
  }
  return k;
}

double temperature_limited(double alpha, const std::vector<double>& du, const std::vector<double>& kelvin) {
  for (std::size_t j = 0; j < du.size() && j < kelvin.size(); ++j) {
    const double move = std::fabs(du[j]) * kelvin[j];  // kelvin for the full step
    if (move * alpha > kMaxTempStep) alpha = kMaxTempStep / move;
  }
  return alpha;
}

double largest_residual(const Plant& p, i64* worst) {
  double m = 0.0;
  *worst = -1;
  for (i64 e = 0; e < p.netot; ++e) {
    if (*worst < 0 || std::fabs(p.f[e]) > m) {
      m = std::fabs(p.f[e]);
      *worst = e;
    }
  }
  return m;
}

// The close of a solve: iterations, the time per iteration in the models
// and in the linear algebra (refactorisations, their checks and the solves,
// with any fresh factorisation after the first), the pattern's analysis and
// the first factorisation apart, the fresh factorisations, and the size of
// the system solved.
void summary(const Plant& p, i64 iterations, double model_s, const LinearTimes& lt, i64 fresh) {
  const double per = iterations > 0 ? 1e3 / static_cast<double>(iterations) : 0.0;
  char b[64];
  std::string line = "Solve: " + std::to_string(iterations) + (iterations == 1 ? " iteration" : " iterations");
  if (iterations > 0) {
    std::snprintf(b, sizeof b, "%.3f", model_s * per);
    line += "; per iteration " + std::string(b) + " ms in the models (residuals and Jacobians), ";
    std::snprintf(b, sizeof b, "%.3f", std::max(0.0, lt.total - lt.analysis - lt.first) * per);
    line += std::string(b) + " ms in the linear algebra (factorisation, check, solve)";
    std::snprintf(b, sizeof b, "%.3f", 1e3 * lt.analysis);
    line += ", besides " + std::string(b) + " ms for the analysis";
    std::snprintf(b, sizeof b, "%.3f", 1e3 * lt.first);
    line += " and " + std::string(b) + " ms for the first factorisation; " + std::to_string(fresh) +
            (fresh == 1 ? " fresh factorisation" : " fresh factorisations");
  }
  say(line + "; " + std::to_string(p.n) + " unknowns, " + std::to_string(p.ai.size()) + " non-zeros.");
}

SolveResult solve(Evaluator& ev, Plant& p, bool fresh_every_iteration) {
  SolveResult r;
  double model_total = 0.0;
  LinearTimes lt;
  auto fail = [&](const std::string& why) {
    say("The plant failed: " + why + ".");
    return r;
  };
  const Unmatched um = structural_check(p.n, p.ap, p.ai);
  if (!um.rows.empty() || !um.cols.empty()) {
    std::string eq, un;
    for (std::size_t k = 0; k < um.rows.size() && k < kNamed; ++k) eq += (k ? ", " : "") + p.eqn_name(um.rows[k]);
    for (std::size_t k = 0; k < um.cols.size() && k < kNamed; ++k) un += (k ? ", " : "") + p.unknown_name(um.cols[k]);
    if (um.rows.size() > kNamed) eq += ", ...";
    if (um.cols.size() > kNamed) un += ", ...";
    return fail("the plant is structurally singular: " + std::to_string(um.rows.size()) +
                (um.rows.size() == 1 ? " equation cannot" : " equations cannot") + " be matched with an unknown (" +
                eq + "), unknowns left over: " + un);
  }
  SparseLU lu(p.n, p.ap, p.ai);
  lu.always_fresh(fresh_every_iteration);
  const std::vector<double> kelvin = temperature_factors(p);

  ev.set_iteration(1);
  ev.reset_time();
  if (!ev.residuals()) return fail(ev.failure() + " at the initial point");
  model_total += ev.model_seconds();
  i64 worst = -1;
  r.residual = largest_residual(p, &worst);
  say(" Iter    Residual        Step   Damping  Models ms   Solve ms  Largest residual");
  progress(0, r.residual, nullptr, nullptr, ev.model_seconds(), nullptr, worst >= 0 ? p.eqn_name(worst) : "");

  std::vector<double> values, du, dbar, u0, u;
  while (!(r.residual <= p.tolerance)) {
    if (r.iterations >= p.iterations) {
      say("The plant did not converge in " + std::to_string(p.iterations) +
          (p.iterations == 1 ? " iteration" : " iterations") + ": largest residual " +
          num(r.residual) + " (tolerance " + num(p.tolerance) + ") in " + p.eqn_name(worst) + ".");
      summary(p, r.iterations, model_total, lt, lu.fresh_count());
      return r;
    }
    const i64 k = ++r.iterations;
    ev.set_iteration(k);
    ev.reset_time();
    if (!ev.jacobian()) return fail(ev.failure() + " in iteration " + std::to_string(k));
    const auto t0 = std::chrono::steady_clock::now();
    p.reduce(values);
    if (k == 1) {
      const auto ta = std::chrono::steady_clock::now();
      if (!lu.analyse()) return fail("the analysis of the Jacobian's pattern failed");
      lt.analysis = seconds_since(ta);
    }
    const bool first = lu.fresh_count() == 0;
    const auto tf = std::chrono::steady_clock::now();
    const bool factored = lu.factor(values);
    if (first) lt.first = seconds_since(tf);
    if (!factored) {
      const i64 c = lu.singular_col();
      return fail("the Jacobian is singular in iteration " + std::to_string(k) +
                  (c >= 0 ? " (no pivot for " + p.unknown_name(c) + ")" : std::string()));
    }
    du.assign(p.f.begin(), p.f.end());
    for (double& v : du) v = -v;
    // A kept refactorisation whose solution's backward error is too large
    // is replaced here by a fresh factorisation.
    if (!lu.solve_checked(values, du)) {
      const i64 c = lu.singular_col();
      return fail(c >= 0 ? "the Jacobian is singular in iteration " + std::to_string(k) + " (no pivot for " +
                               p.unknown_name(c) + ")"
                         : "the linear solve failed in iteration " + std::to_string(k));
    }
    double solve_s = seconds_since(t0);

    // Damped step: the largest fraction that moves no temperature by more
    // than kMaxTempStep, halved until the residuals' 2-norm falls. A whole
    // step (not cut by the temperature limit) is also taken when the Newton correction
    // at its trial point (from this iteration's factors) is shorter than
    // half the step: that test is blind to the residuals' units, where a
    // flow of 1E6 kg/h times an area makes a row whose 2-norm rises with a
    // whole step even as the step brings the unknowns close to the root.
    const double norm0 = two_norm(p.f);
    const double step0 = two_norm(du);
    u0 = p.unknowns();
    double alpha = temperature_limited(p.damping, du, kelvin);
    const bool full = alpha == p.damping;
    bool accepted = false, evaluated = false;
    std::string last_failure;
    for (int h = 0; h <= kHalvings && !accepted; ++h, alpha *= 0.5) {
      u = u0;
      for (i64 j = 0; j < p.n; ++j) u[j] += alpha * du[j];
      p.set_unknowns(u);
      const std::uint64_t lines = console_lines();
      if (!ev.residuals()) {
        last_failure = ev.failure();
        // A model's message about a trial point it refused is not a failure of the solve.
        if (h < kHalvings && console_lines() != lines)
          say("  The point above was a rejected trial point of the line search in iteration " + std::to_string(k) +
              ": the step is halved.");
        continue;
      }
      evaluated = true;
      if (two_norm(p.f) < norm0) {
        accepted = true;
        continue;
      }
      if (h > 0 || !full) continue;
      const auto t1 = std::chrono::steady_clock::now();
      dbar.assign(p.f.begin(), p.f.end());
      const bool solved = lu.solve(dbar);
      solve_s += seconds_since(t1);
      if (solved && two_norm(dbar) <= 0.5 * alpha * step0) accepted = true;
    }
    if (!accepted) {
      p.set_unknowns(u0);
      ev.residuals();
      return fail(evaluated ? "no step along the Newton direction of iteration " + std::to_string(k) +
                                  " reduces the residuals"
                            : last_failure + " at every step tried in iteration " + std::to_string(k));
    }
    lt.total += solve_s;
    alpha *= 2.0;  // the loop halved it once more after the accepted step
    double step = 0.0;
    for (i64 j = 0; j < p.n; ++j) step = std::max(step, std::fabs(alpha * du[j]));
    r.residual = largest_residual(p, &worst);
    model_total += ev.model_seconds();
    progress(k, r.residual, &step, &alpha, ev.model_seconds(), &solve_s, worst >= 0 ? p.eqn_name(worst) : "");
  }
  r.converged = true;
  say("The plant converged in " + std::to_string(r.iterations) + " iteration" + (r.iterations == 1 ? "" : "s") +
      ": largest residual " + num(r.residual) + " (tolerance " + num(p.tolerance) + ").");
  summary(p, r.iterations, model_total, lt, lu.fresh_count());
  check_isolation(ev, p, lu, r);
  return r;
}

}  // namespace eqhost::runner
