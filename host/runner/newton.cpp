#include "host/runner/newton.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>

#include "host/settings/hoststate.h"
#include "host/units/labels.h"
#include "host/runner/judgements.h"
#include "host/runner/sparse_lu.h"
#include "host/units/units.h"

namespace eqhost::runner {
namespace {

constexpr int kHalvings = 30;       // the smallest step is the damping / 2^30
constexpr std::size_t kNamed = 5;   // unmatched equations and unknowns named
constexpr double kMaxTempStep = 100.0;  // kelvin: the most a Newton step moves a temperature
constexpr double kToBoundary = 0.99;  // the share of the way to its bound a judged unknown may go in one step
constexpr std::size_t kNamedUnpivoted = 10;  // unknowns without a pivot named at a solution
constexpr std::size_t kTrailIterations = 3;  // the last iterations a failure is traced through

double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

double two_norm(const std::vector<double>& f) {
  double s = 0.0;
  for (double v : f) s += v * v;
  return std::sqrt(s);
}

std::string num(double v, int digits = 3) {
  char b[40];
  std::snprintf(b, sizeof b, "%.*e", digits, v);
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

// A distributed block's point temperatures are left out: from a flat
// start every point moves far at once with the block's inlet, and a cut
// to 100 K of the farthest point stalls the whole step (the two-spline
// riser from its builder's files took 0.2 % steps); its stream
// temperatures at the ends are cut as every other.
std::vector<double> temperature_factors(const Plant& p) {
  std::vector<double> k(static_cast<std::size_t>(p.n), 0.0);
  for (i64 j = 0; j < p.n; ++j) {
    const labels::Reading l = labels::read(p.var_label(p.unknown_var[static_cast<std::size_t>(j)]));
    const units::Unit* u = units::unit(l.unit);
    if (u != nullptr && u->cls == units::kTemperature && !l.tagged) k[static_cast<std::size_t>(j)] = std::fabs(u->factor);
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
  say(line + "; " + programs::counted(p.n, "unknown", "unknowns") + ", " +
      programs::counted(static_cast<long long>(p.ai.size()), "non-zero", "non-zeros") + ".");
}

std::vector<i64> range_projected(std::vector<double>& u, const std::vector<double>& u0,
                                 const std::vector<Range>& ranges) {
  std::vector<i64> stopped;
  const std::size_t n = std::min({u.size(), u0.size(), ranges.size()});
  for (std::size_t j = 0; j < n; ++j) {
    const Range& r = ranges[j];
    if (!r.judged() || u[j] == u0[j]) continue;
    double to = u[j];
    if (u[j] < u0[j] && (r.open ? !(u[j] > r.lo) : u[j] < r.lo - r.tol)) {
      const bool at_bound = r.open ? !(u0[j] > r.lo) : u0[j] - r.lo <= r.tol;
      to = at_bound ? u0[j] : r.lo + (1.0 - kToBoundary) * (u0[j] - r.lo);
    } else if (u[j] > u0[j] && u[j] > r.hi + r.tol) {
      to = r.hi - u0[j] <= r.tol ? u0[j] : r.hi - (1.0 - kToBoundary) * (r.hi - u0[j]);
    }
    if (to != u[j]) {
      u[j] = to;
      stopped.push_back(static_cast<i64>(j));
    }
  }
  return stopped;
}

namespace {

// What a solve keeps of its iterations, to say where a failure is: the
// points its last iterations started from, and the unknowns the range rule
// stopped (how often, the last time).
class Trail {
 public:
  Trail(const Plant& p, const std::vector<Range>& ranges, bool ranged) : p_(p), ranged_(ranged) {
    // The size below which a move counts in absolute terms: a thousandth of a
    // share's whole, one of its unit for anything else.
    scale_.assign(static_cast<std::size_t>(p.n), 1.0);
    for (std::size_t j = 0; j < ranges.size(); ++j)
      if (ranges[j].kind == Range::Kind::Share && std::isfinite(ranges[j].hi)) scale_[j] = 1e-3 * ranges[j].hi;
  }
  void start(const std::vector<double>& u) {
    points_.push_back(u);
    if (points_.size() > kTrailIterations) points_.pop_front();
  }
  void ranged(i64 k, const std::vector<i64>& stopped) {
    for (i64 j : stopped) {
      auto it = std::find_if(stops_.begin(), stops_.end(), [&](const Stop& e) { return e.j == j; });
      if (it == stops_.end()) {
        stops_.push_back({j, 1, k});
      } else {
        ++it->count;
        it->last = k;
      }
    }
  }
  // The unknowns the range rule stopped in the solve (the latest first), and
  // the unknowns that moved most in its last iterations; "" before the first
  // iteration.
  std::string where(const std::vector<double>& u, i64 k) const;

 private:
  struct Stop {
    i64 j, count, last;
  };
  const Plant& p_;
  const bool ranged_;
  std::vector<double> scale_;
  std::deque<std::vector<double>> points_;
  std::vector<Stop> stops_;
};

std::string Trail::where(const std::vector<double>& u, i64 k) const {
  if (points_.empty() || k <= 0) return {};
  const i64 first = std::max<i64>(1, k - static_cast<i64>(points_.size()) + 1);
  const std::string span = first == k ? "iteration " + std::to_string(k)
                                      : "iterations " + std::to_string(first) + " to " + std::to_string(k);
  std::string s;
  if (ranged_) {
    std::vector<Stop> stops = stops_;
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.last > b.last; });
    s = "The range rule stopped " +
        (stops.empty() ? std::string("no unknown")
                       : std::to_string(stops.size()) + (stops.size() == 1 ? " unknown" : " unknowns")) +
        " short of its bounds in this solve" + (stops.empty() ? "" : ": ");
    for (std::size_t m = 0; m < stops.size() && m < kNamed; ++m) {
      const Stop& t = stops[m];
      s += (m ? ", " : "") + p_.unknown_name(t.j) + " (" +
           (t.count == 1 ? "in iteration " : "in " + std::to_string(t.count) + " iterations, the last ") +
           std::to_string(t.last) + ")";
    }
    if (stops.size() > kNamed) s += " and " + std::to_string(stops.size() - kNamed) + " more";
    s += "; in " + span;
  } else {
    s = "In " + span;
  }
  // The unknowns that moved most, relative to their size.
  const std::vector<double>& from = points_.front();
  std::vector<std::pair<double, std::size_t>> moved;
  for (std::size_t j = 0; j < u.size() && j < from.size(); ++j) {
    const double d = std::fabs(u[j] - from[j]);
    if (d > 0.0 && std::isfinite(d))
      moved.emplace_back(d / std::max({std::fabs(from[j]), std::fabs(u[j]), scale_[j]}), j);
  }
  const std::size_t shown = std::min(moved.size(), kNamed);
  std::partial_sort(moved.begin(), moved.begin() + static_cast<std::ptrdiff_t>(shown), moved.end(),
                    [](const auto& a, const auto& b) { return a.first > b.first; });
  s += shown == 0 ? " no unknown moved" : " the unknowns that moved most: ";
  for (std::size_t m = 0; m < shown; ++m) {
    const std::size_t j = moved[m].second;
    s += (m ? ", " : "") + p_.unknown_name(static_cast<i64>(j)) + " from " + num(from[j], 6) + " to " + num(u[j], 6);
  }
  return s + ".";
}

// "; N stopped at their ranges (...)" for the iteration's line.
std::string range_note(const Plant& p, const std::vector<i64>& stopped) {
  if (stopped.empty()) return {};
  std::string s = "; " + std::to_string(stopped.size()) + " stopped at their ranges (";
  for (std::size_t h = 0; h < stopped.size() && h < kNamed; ++h) s += (h ? ", " : "") + p.unknown_name(stopped[h]);
  return s + (stopped.size() > kNamed ? ", ...)" : ")");
}

// One solve: the plant, its factors and what the iterations keep.
class Solver {
 public:
  // RANGED: every trial point kept inside the unknowns' ranges (range_projected);
  // otherwise inside the ranges the plant states, from the start.
  Solver(Evaluator& ev, Plant& p, bool fresh, bool ranged)
      : ev_(ev), p_(p), lu_(p.n, p.ap, p.ai), kelvin_(temperature_factors(p)),
        ranges_(unknown_ranges(p, variable_ranges(p))), held_(ranged ? ranges_ : stated_ranges(p, ranges_)),
        ranged_(ranged || !p.stated_ranges.empty()), trail_(p, ranges_, ranged_) {
    lu_.always_fresh(fresh);
  }
  SolveResult run();

 private:
  // The failure said (with where the iterations were, once they began), the
  // result returned.
  SolveResult fail(const std::string& why) {
    r_.failure = "The plant failed: " + why + "." + outside_note();
    say(r_.failure);
    if (const std::string w = trail_.where(p_.unknowns(), r_.iterations); !w.empty()) say(w);
    return r_;
  }
  // The Newton direction of iteration K into du_: "" or the failure.
  std::string direction(i64 k, double& solve_s);
  // The damped step along du_ from the current point: "" or the failure.
  std::string step(i64 k, double& solve_s, double& alpha, std::vector<i64>& stopped);
  // The converged point judged against the ranges of the plant's variables:
  // false, said, when it lies outside them.
  bool physical();
  // Of a solve that stops unconverged: " The last iterate has N unknowns
  // outside the physical ranges: ..." when it has (more iterations would
  // not bring it back: it is not a state the plant can be in), else "".
  std::string outside_note() const;

  Evaluator& ev_;
  Plant& p_;
  SparseLU lu_;
  const std::vector<double> kelvin_;
  const std::vector<Range> ranges_;  // per unknown
  std::vector<Range> held_;          // per unknown: the ranges each trial point is kept inside
  const bool ranged_;                // some are
  Trail trail_;
  SolveResult r_;
  double model_total_ = 0.0;
  LinearTimes lt_;
  i64 worst_ = -1;
  std::vector<double> values_, du_, dbar_, u0_, u_;
};

std::string Solver::direction(i64 k, double& solve_s) {
  const std::string in = " in iteration " + std::to_string(k);
  if (!ev_.jacobian()) return ev_.failure() + in;
  const auto t0 = std::chrono::steady_clock::now();
  p_.reduce(values_);
  if (k == 1) {
    const auto ta = std::chrono::steady_clock::now();
    if (!lu_.analyse()) return "the analysis of the Jacobian's pattern failed";
    lt_.analysis = seconds_since(ta);
  }
  const bool first = lu_.fresh_count() == 0;
  const auto tf = std::chrono::steady_clock::now();
  const bool factored = lu_.factor(values_);
  if (first) lt_.first = seconds_since(tf);
  const auto singular = [&] {
    const i64 c = lu_.singular_col();
    return "the Jacobian is singular" + in + (c >= 0 ? " (no pivot for " + p_.unknown_name(c) + ")" : std::string());
  };
  if (!factored) return singular();
  du_.assign(p_.f.begin(), p_.f.end());
  for (double& v : du_) v = -v;
  // A kept refactorisation whose solution's backward error is too large
  // is replaced here by a fresh factorisation.
  if (!lu_.solve_checked(values_, du_))
    return lu_.singular_col() >= 0 ? singular() : "the linear solve failed" + in;
  solve_s = seconds_since(t0);
  return {};
}

// Damped step: the largest fraction that moves no temperature by more than
// kMaxTempStep, halved until the residuals' 2-norm falls; at each trial
// point the unknowns the step would take out of their ranges are stopped
// short of them (range_projected). A whole step (not cut by the
// temperatures, no unknown stopped) is also taken when the Newton
// correction at its trial point (from this iteration's factors) is shorter
// than half the step: that test is blind to the residuals' units, where a
// flow of 1E6 kg/h times an area makes a row whose 2-norm rises with a
// whole step even as the step brings the unknowns close to the root.
std::string Solver::step(i64 k, double& solve_s, double& alpha, std::vector<i64>& stopped) {
  const double norm0 = two_norm(p_.f);
  const double step0 = two_norm(du_);
  u0_ = p_.unknowns();
  // A low end that is another variable's value moves with it: the step's
  // start holds it.
  for (Range& r : held_)
    if (r.lo_var >= 0) r.lo = p_.x[static_cast<std::size_t>(r.lo_var)];
  alpha = temperature_limited(p_.damping, du_, kelvin_);
  const bool full = alpha == p_.damping;
  bool accepted = false, evaluated = false;
  std::string last_failure;
  for (int h = 0; h <= kHalvings && !accepted; ++h, alpha *= 0.5) {
    u_ = u0_;
    for (i64 j = 0; j < p_.n; ++j) u_[j] += alpha * du_[j];
    if (ranged_) stopped = range_projected(u_, u0_, held_);
    p_.set_unknowns(u_);
    const std::uint64_t lines = console_lines();
    if (!ev_.residuals()) {
      last_failure = ev_.failure();
      // A model's message about a trial point it refused is not a failure of the solve.
      if (h < kHalvings && console_lines() != lines)
        say("  The point above was a rejected trial point of the line search in iteration " + std::to_string(k) +
            ": the step is halved.");
      continue;
    }
    evaluated = true;
    if (two_norm(p_.f) < norm0) {
      accepted = true;
      continue;
    }
    if (h > 0 || !full || !stopped.empty()) continue;
    const auto t1 = std::chrono::steady_clock::now();
    dbar_.assign(p_.f.begin(), p_.f.end());
    const bool solved = lu_.solve(dbar_);
    solve_s += seconds_since(t1);
    if (solved && two_norm(dbar_) <= 0.5 * alpha * step0) accepted = true;
  }
  alpha *= 2.0;  // the loop halved it once more after the accepted step
  if (accepted) return {};
  p_.set_unknowns(u0_);
  ev_.residuals();
  return evaluated ? "no step along the Newton direction of iteration " + std::to_string(k) + " reduces the residuals"
                   : last_failure + " at every step tried in iteration " + std::to_string(k);
}

std::string Solver::outside_note() const {
  if (!r_.has_iterate) return {};
  const std::vector<Range> ranges = variable_ranges(p_);
  std::vector<i64> outside;
  for (i64 v : outside_ranges(p_, ranges))
    if (p_.unknown_of[v] >= 0) outside.push_back(v);
  if (outside.empty()) return {};
  return " The last iterate has " + std::to_string(outside.size()) +
         (outside.size() == 1 ? " unknown" : " unknowns") + " outside the physical ranges: " +
         named_outside(p_, ranges, outside) + "; more iterations cannot make it a solution.";
}

bool Solver::physical() {
  const std::vector<Range> ranges = variable_ranges(p_);
  const std::vector<i64> outside = outside_ranges(p_, ranges);
  if (outside.empty()) return true;
  r_.outside = true;
  for (i64 v : outside) r_.outside_unknowns += p_.unknown_of[v] >= 0 ? 1 : 0;
  r_.failure = "Newton's iteration converged in " + std::to_string(r_.iterations) +
               (r_.iterations == 1 ? " iteration" : " iterations") + " to a point outside the physical ranges: " +
               std::to_string(outside.size()) + (outside.size() == 1 ? " variable, " : " variables, ") +
               named_outside(p_, ranges, outside) + ". It is not a solution.";
  say(r_.failure);
  return false;
}

SolveResult Solver::run() {
  const Unmatched um = structural_check(p_.n, p_.ap, p_.ai);
  if (!um.rows.empty() || !um.cols.empty()) {
    std::string eq, un;
    for (std::size_t k = 0; k < um.rows.size() && k < kNamed; ++k) eq += (k ? ", " : "") + p_.eqn_name(um.rows[k]);
    for (std::size_t k = 0; k < um.cols.size() && k < kNamed; ++k) un += (k ? ", " : "") + p_.unknown_name(um.cols[k]);
    if (um.rows.size() > kNamed) eq += ", ...";
    if (um.cols.size() > kNamed) un += ", ...";
    fail("the plant is structurally singular: " + std::to_string(um.rows.size()) +
         (um.rows.size() == 1 ? " equation cannot" : " equations cannot") + " be matched with an unknown (" + eq +
         "), unknowns left over: " + un);
    for (const std::string& h : structural_hints(p_)) say("  " + h);
    return r_;
  }
  ev_.set_iteration(1);
  ev_.reset_time();
  if (!ev_.residuals()) return fail(ev_.failure() + " at the initial point");
  r_.has_iterate = true;
  model_total_ += ev_.model_seconds();
  r_.residual = largest_residual(p_, &worst_);
  say(" Iter    Residual        Step   Damping  Models ms   Solve ms  Largest residual");
  progress(0, r_.residual, nullptr, nullptr, ev_.model_seconds(), nullptr, worst_ >= 0 ? p_.eqn_name(worst_) : "");

  while (!(r_.residual <= p_.tolerance)) {
    if (r_.iterations >= p_.iterations) {
      const std::string why = "did not converge in " + std::to_string(p_.iterations) +
                              (p_.iterations == 1 ? " iteration" : " iterations") + ": largest residual " +
                              num(r_.residual) + " (tolerance " + num(p_.tolerance) + ") in " + p_.eqn_name(worst_);
      r_.failure = "The plant " + why + "." + outside_note();
      say(r_.failure);
      if (const std::string w = trail_.where(p_.unknowns(), r_.iterations); !w.empty()) say(w);
      summary(p_, r_.iterations, model_total_, lt_, lu_.fresh_count());
      return r_;
    }
    const i64 k = ++r_.iterations;
    ev_.set_iteration(k);
    ev_.reset_time();
    trail_.start(p_.unknowns());
    double solve_s = 0.0, alpha = 0.0;
    std::vector<i64> stopped;
    if (std::string why = direction(k, solve_s); !why.empty()) return fail(why);
    if (std::string why = step(k, solve_s, alpha, stopped); !why.empty()) return fail(why);
    trail_.ranged(k, stopped);
    lt_.total += solve_s;
    // The step's largest move: the step's own, or where the range rule stopped it.
    double moved = 0.0;
    for (i64 j = 0; j < p_.n; ++j)
      moved = std::max(moved, std::fabs(stopped.empty() ? alpha * du_[j] : u_[j] - u0_[j]));
    r_.residual = largest_residual(p_, &worst_);
    model_total_ += ev_.model_seconds();
    progress(k, r_.residual, &moved, &alpha, ev_.model_seconds(), &solve_s,
             (worst_ >= 0 ? p_.eqn_name(worst_) : "") + range_note(p_, stopped));
  }
  r_.converged = physical();
  if (r_.converged)
    say("The plant converged in " + std::to_string(r_.iterations) + " iteration" + (r_.iterations == 1 ? "" : "s") +
        ": largest residual " + num(r_.residual) + " (tolerance " + num(p_.tolerance) + ").");
  summary(p_, r_.iterations, model_total_, lt_, lu_.fresh_count());
  if (r_.converged) check_isolation(ev_, p_, lu_, r_);
  return r_;
}

}  // namespace

SolveResult solve(Evaluator& ev, Plant& p, bool fresh_every_iteration) {
  const std::vector<double> start = p.unknowns();
  SolveResult r = Solver(ev, p, fresh_every_iteration, false).run();
  if (!r.outside || r.outside_unknowns == 0) return r;
  // The ranges were left on the way to that point: the iteration again from
  // the start, each step kept inside them.
  say("Solving again from the starting point, every step kept inside the physical ranges:");
  p.set_unknowns(start);
  SolveResult again = Solver(ev, p, fresh_every_iteration, true).run();
  if (!again.converged) again.failure = r.failure + " Solved again inside the ranges: " + again.failure;
  return again;
}

}  // namespace eqhost::runner
