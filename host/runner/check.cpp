#include "host/runner/check.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/runner/prescribed.h"
#include "host/runner/ranges.h"
#include "host/structure/structure.h"

namespace eqhost::runner {
namespace {

constexpr double kStep = 1.0e-6;
constexpr double kOffset = 1.0e-3;
constexpr double kWiden = 10.0;  // the second, longer step of a disagreeing group
constexpr std::size_t kShown = 10;  // worst entries listed per finding
constexpr double kEps = std::numeric_limits<double>::epsilon();
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

struct Finding {
  double ratio = 0.0;  // how far beyond the tolerance (> 1: inconsistent)
  i64 row = 0, col = 0;  // block-local, 0-based
  double model = 0.0, diff = 0.0;
  bool declared = true;
  bool informative = true;  // the differences' rounding is within the tolerance without it
  double prescribed = kNone;      // in a region of its family: the value the model prescribes there
  const char* reason = nullptr;  // that region's reason
};

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%12.5e", v);
  return b;
}

// What the check of one block says: its lines as the full listing prints
// them, each marked as part of a fault or not, and the figures of its line
// in the summary. With the full listing every line is said as it comes;
// otherwise only the faults, under the block's heading, once it is checked.
class BlockReport {
 public:
  BlockReport(const Block& k, bool verbose) : k_(k), verbose_(verbose) {
    if (verbose_) say(heading());
  }
  void info(const std::string& line) {
    if (verbose_) say(line);
  }
  void fault(const std::string& line) {
    if (verbose_) {
      say(line);
    } else {
      faults_.push_back(line);
    }
  }
  // The faults of a quiet check, under the block's heading.
  void close() const {
    if (verbose_ || faults_.empty()) return;
    say(heading());
    for (const std::string& l : faults_) say(l);
  }

  // The summary's figures.
  std::vector<std::string> found;  // each fault in a few words
  std::size_t twin_notes = 0;      // declared entries on which the twin does not depend
  // Jacobian entries as the model prescribes them in a region of its
  // family, counted by the region's reason (in the order first met).
  std::vector<std::pair<std::string, std::size_t>> prescribed;
  bool no_twin = false;            // no structural twin: dependences checked by differences
  bool differenced = false;        // no model Jacobian: differences only

 private:
  std::string heading() const { return "  Block " + k_.summary(); }
  const Block& k_;
  bool verbose_;
  std::vector<std::string> faults_;
};

std::string entries(std::size_t n, const char* one, const char* many) {
  return programs::counted(static_cast<long long>(n), one, many);
}

// "N declared entries on which the twin does not depend": the twin's notes.
std::string twin_notes(std::size_t n) {
  return entries(n, "declared entry on which the twin does not depend",
                 "declared entries on which the twin does not depend");
}

// "N entries REASON": the notes of a region's entries.
std::string prescribed_notes(std::size_t n, const std::string& reason) {
  return programs::counted(static_cast<long long>(n), "entry " + reason, "entries " + reason);
}

// The residuals of block b with columns moved together, each by its own
// step: DDX x (|x| + DOFF), or DDX x |x| for a variable far smaller than
// the offset. The plant's variables and the block's residuals are restored
// after each evaluation.
class Shifts {
 public:
  Shifts(Evaluator& ev, Plant& p, std::size_t b) : ev_(ev), p_(p), b_(b) {
    v0_ = p.varptr[b] - 1;
    e0_ = p.eqnptr[b] - 1;
    ne_ = p.neqns[b];
    base_.assign(p.f.begin() + e0_, p.f.begin() + e0_ + ne_);
    double ddx = get_dble("DDX").value_or(kStep), doff = get_dble("DOFF").value_or(kOffset);
    ddx_ = (ddx > 0.0 && std::isfinite(ddx)) ? ddx : kStep;
    doff_ = (doff >= 0.0 && std::isfinite(doff)) ? doff : kOffset;
  }
  ~Shifts() { std::copy(base_.begin(), base_.end(), p_.f.begin() + e0_); }
  Shifts(const Shifts&) = delete;
  Shifts& operator=(const Shifts&) = delete;

  const std::vector<double>& base() const { return base_; }

  // Whether a step relative to x alone is much smaller than the offset's:
  // then a disagreement may be the offset's step reaching far past a small
  // value (a wall roughness of 1e-6 m with DOFF 1), and the column is
  // differenced again with the relative step.
  bool offset_dominates(i64 j) const {
    const double xj = std::fabs(p_.x[v0_ + j]);
    return xj > 0.0 && std::isfinite(xj) && 100.0 * xj < doff_;
  }

  // F at x with column COLS[n] moved by SIGN x its step (relative to x
  // alone where RELATIVE[n]; empty: nowhere) times WIDEN and FACTOR[n]
  // (empty: 1; a negative factor moves its column back), into F; the moves
  // as the variables hold them (their absolute values) into MOVED.
  bool shifted(const std::vector<i64>& cols, const std::vector<char>& relative, double widen,
               const std::vector<double>& factor, double sign, std::vector<double>& f, std::vector<double>& moved) {
    moved.resize(cols.size());
    saved_.resize(cols.size());
    for (std::size_t n = 0; n < cols.size(); ++n) {
      double& x = p_.x[v0_ + cols[n]];
      const double xj = x;
      const bool rel = !relative.empty() && relative[n];
      const double fn = factor.empty() ? 1.0 : factor[n], scale = widen * std::fabs(fn);
      double h = scale * (rel ? ddx_ * std::fabs(xj) : ddx_ * (std::fabs(xj) + doff_));
      if (!(h > 0.0)) h = scale * ddx_;
      saved_[n] = xj;
      x = xj + sign * std::copysign(h, fn);
      moved[n] = std::fabs(x - xj);
    }
    const bool ok = ev_.block_residuals(b_);
    if (ok) f.assign(p_.f.begin() + e0_, p_.f.begin() + e0_ + ne_);
    for (std::size_t n = 0; n < cols.size(); ++n) p_.x[v0_ + cols[n]] = saved_[n];
    std::copy(base_.begin(), base_.end(), p_.f.begin() + e0_);
    return ok;
  }

  // The rounding error of a change of row i between two evaluations.
  double rounding(i64 i, double a, double b) const {
    return 8.0 * kEps * (std::fabs(a) + std::fabs(b) + std::fabs(base_[i]));
  }

 private:
  Evaluator& ev_;
  Plant& p_;
  std::size_t b_;
  i64 v0_ = 0, e0_ = 0, ne_ = 0;
  double ddx_ = kStep, doff_ = kOffset;
  std::vector<double> base_, saved_;
};

// The factors of the columns' steps in a move of several columns: a fixed
// pseudo-random sequence (splitmix64) from a fixed seed for every block's
// check, so that a check repeats, each factor drawn afresh for each column
// of each move. Steps of one length would let a combination of the moved
// columns cancel (a row on X1 - X2 - X3 + X4 at equal values, or at zero
// values, where every step is the offset's); steps of unrelated lengths
// make that unlikely, though not impossible. The lengths lie between 1 and
// 1.25: no step is shorter than the column's own (its differences'
// rounding no larger than alone), none much longer (their truncation at
// most 1.6 times). The values' probes take a sign as well, from a bit of
// the same draw that the length does not use: each column forward or back,
// even odds.
class Factors {
 public:
  static constexpr double kLeast = 1.0, kSpan = 0.25;
  static constexpr std::uint64_t kSeed = 0x2545F4914F6CDD1DULL;
  explicit Factors(std::uint64_t seed = kSeed) : state_(seed) {}
  // NUMBER factors, with a sign each where SIGNED, or none (every step its
  // own, forward) for a column alone.
  const std::vector<double>& draw(std::size_t number, bool signed_ = false) {
    drawn_.clear();
    if (number < 2) return drawn_;
    for (std::size_t n = 0; n < number; ++n) {
      std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      z ^= z >> 31;
      const double length = kLeast + kSpan * static_cast<double>(z >> 11) * 0x1.0p-53;
      drawn_.push_back(signed_ && (z & 1U) != 0 ? -length : length);
    }
    return drawn_;
  }

 private:
  std::uint64_t state_;
  std::vector<double> drawn_;
};

// The probes that tell, in a group of N columns, a row's dependence on
// columns of the group other than its declared one: the places 0 .. N-1 get
// distinct codes of K bits, each with K/2 of them set (the first N such
// codes, K the least for which there are N); probe B of the first set moves
// the columns whose code has bit B set, probe B of the second set those
// whose code has it clear. Of two distinct codes with as many bits set,
// each has a bit the other has not: every column of the group moves, in
// each set, in some probe where any other column given stays. And two
// distinct codes differ in a bit that a third code has or has not: of any
// two columns, one moves without the other in a probe where any third
// given stays (of the first set where the third's code lacks that bit, of
// the second where it has it). With K/2 = 1 (N of 2 or 3) every probe of
// the first set moves one column alone, and the second set adds nothing.
std::vector<std::uint64_t> probe_codes(std::size_t n, int& bits) {
  std::vector<std::uint64_t> codes;
  bits = 0;
  if (n < 2) return codes;
  // The least K with C(K, K/2) >= N.
  for (bits = 2;; ++bits) {
    double c = 1.0;
    for (int t = 1; t <= bits / 2; ++t) c = c * (bits - bits / 2 + t) / t;
    if (c >= static_cast<double>(n)) break;
  }
  const int set = bits / 2;
  for (std::uint64_t v = (std::uint64_t{1} << set) - 1; codes.size() < n;) {
    codes.push_back(v);
    // The next code with as many bits set (Gosper's step).
    const std::uint64_t low = v & (~v + 1), ripple = v + low;
    v = (((ripple ^ v) >> 2) / low) | ripple;
  }
  return codes;
}

// Central differences over a group of columns moved together.
struct Central {
  std::vector<double> fp, fm;      // the residuals at x + h and at x - h
  std::vector<double> hp, width;   // per column of the group: its forward move, and both moves added
};

// The columns of a block in groups, each group's columns structurally
// orthogonal in the declared pattern (the plant's colouring of the block,
// host/structure/structure.h): a row has a declared entry in at most one
// column of a group, so one pair of evaluations differences every column
// of the group, each moved by its own step times a factor of its own
// (Factors). The model's Jacobian applied to that move changes a row by its
// declared entry times its column's move, and a row that declares none of
// the group's columns not at all; a dependence on another column of the
// group adds that column's move with its own factor, which its declared
// entry's tolerance may hide, or a combination of such columns cancel:
// the probes (probes_clean) show it. A group's rows are judged together; a
// group in doubt is differenced again column by column (a group of one),
// which names each finding's row and column.
class Groups {
 public:
  Groups(Evaluator& ev, Plant& p, std::size_t b) : k_(p.blocks[b]), shifts_(ev, p, b) {
    cols_of_.resize(static_cast<std::size_t>(k_.nvar));
    for (i64 z = 0; z < k_.nnz; ++z) cols_of_[k_.cols[z] - 1].push_back(z);
    owner_.assign(static_cast<std::size_t>(k_.neqn), -1);
    const i64 v0 = p.varptr[b] - 1;
    const std::span<const i64> dir(p.idir.data() + v0, static_cast<std::size_t>(k_.nvar));
    if (valid_colouring(k_.rows, k_.cols, dir, k_.nvar)) {
      groups_.resize(static_cast<std::size_t>(dir.empty() ? 0 : *std::max_element(dir.begin(), dir.end())));
      for (i64 j = 0; j < k_.nvar; ++j) groups_[dir[j] - 1].push_back(j);
      std::erase_if(groups_, [](const std::vector<i64>& g) { return g.empty(); });
    } else {
      for (i64 j = 0; j < k_.nvar; ++j) groups_.push_back({j});
    }
  }

  const std::vector<std::vector<i64>>& all() const { return groups_; }
  const std::vector<i64>& entries_of(i64 j) const { return cols_of_[j]; }
  Shifts& shifts() { return shifts_; }
  const Shifts& shifts() const { return shifts_; }
  // Per row: the place in the group taken (take()) of its column declared
  // there, -1 when none.
  i64 owner(i64 i) const { return owner_[i]; }
  void take(const std::vector<i64>& cols) {
    for (std::size_t n = 0; n < cols.size(); ++n)
      for (i64 z : cols_of_[cols[n]]) owner_[k_.rows[z] - 1] = static_cast<i64>(n);
  }
  void release(const std::vector<i64>& cols) {
    for (i64 j : cols)
      for (i64 z : cols_of_[j]) owner_[k_.rows[z] - 1] = -1;
  }

  // Central differences of the group, each column's step times its factor
  // of this move (the same both ways).
  bool central(const std::vector<i64>& cols, const std::vector<char>& relative, double widen, Central& c) {
    std::vector<double> hm;
    const std::vector<double> factor = factors_.draw(cols.size());
    if (!shifts_.shifted(cols, relative, widen, factor, 1.0, c.fp, c.hp) ||
        !shifts_.shifted(cols, relative, widen, factor, -1.0, c.fm, hm))
      return false;
    c.width.resize(cols.size());
    for (std::size_t n = 0; n < cols.size(); ++n) c.width[n] = c.hp[n] + hm[n];
    return true;
  }

  // Whether a row of the group taken depends on a column of the group
  // other than its declared one, a dependence its declared entry's
  // tolerance may hide: the group's columns are moved in the probes of
  // probe_codes, each column by its step times a factor drawn afresh, and a
  // row whose declared column stays (or that declares none of the group's)
  // must not move against the residuals at the point, the model's Jacobian
  // applied to that move being nil there. A change beyond the rounding, and
  // with TOL beyond TOL times the probe's smallest move, is a doubt. With
  // BOTH (the values' check) both sets of probes are made, each column
  // forward or back as its factor's sign is drawn; otherwise (the twin,
  // judged against the rounding alone) the first set, forward. Every column
  // of the group moves in some probe where a row's declared column stays,
  // so a dependence on any one of them shows; with BOTH, of any two, one
  // moves there without the other, so that a dependence on two shows
  // whatever their sizes (each beyond TOL per unit step), and one on more
  // (each beyond TOL: a term beside smaller ones may hide more often), in
  // each probe that moves one of its columns, at odds of at least even
  // (the signs' draw; docs/runner.md). False when an evaluation fails (the
  // group is in doubt).
  bool probes_clean(const std::vector<i64>& cols, double tol, bool both) {
    int bits = 0;
    const std::vector<std::uint64_t> codes = probe_codes(cols.size(), bits);
    std::vector<i64> moving;
    std::vector<char> moves(cols.size());
    std::vector<double> f, moved;
    const std::vector<double>& base = shifts_.base();
    const int sets = both && bits / 2 > 1 ? 2 : 1;
    for (int set = 0; set < sets; ++set) {
      for (int bit = 0; bit < bits; ++bit) {
        moving.clear();
        for (std::size_t n = 0; n < cols.size(); ++n) {
          moves[n] = ((codes[n] >> bit) & 1U) != static_cast<unsigned>(set);
          if (moves[n]) moving.push_back(cols[n]);
        }
        if (moving.empty()) continue;
        Factors& factors = set == 0 ? factors_ : second_;
        if (!shifts_.shifted(moving, {}, 1.0, factors.draw(moving.size(), both), 1.0, f, moved)) return false;
        const double hmin = *std::min_element(moved.begin(), moved.end());
        for (i64 i = 0; i < k_.neqn; ++i) {
          const i64 o = owner_[i];
          if (o >= 0 && moves[static_cast<std::size_t>(o)]) continue;
          if (std::fabs(f[i] - base[i]) > tol * hmin + shifts_.rounding(i, f[i], base[i])) return false;
        }
      }
    }
    return true;
  }

 private:
  const Block& k_;
  Shifts shifts_;
  Factors factors_;
  // The second set's factors, a sequence of their own: the moves of the
  // first set and of the central differences are drawn as without it.
  Factors second_{0x9E6C63D0676A9A99ULL};
  std::vector<std::vector<i64>> cols_of_;
  std::vector<i64> owner_;
  std::vector<std::vector<i64>> groups_;
};

// The findings of a fault, the worst first (at most `shown` of them), in
// column order among equals; or notes, in column order.
void list(const Plant& p, std::size_t b, std::vector<Finding>& f, bool values, BlockReport& out, bool fault,
          std::size_t shown = kShown) {
  const auto put = [&](const std::string& line) { fault ? out.fault(line) : out.info(line); };
  std::sort(f.begin(), f.end(), [](const Finding& x, const Finding& y) {
    if (x.col != y.col) return x.col < y.col;
    if (x.declared != y.declared) return x.declared;
    return x.row < y.row;
  });
  if (fault) std::stable_sort(f.begin(), f.end(), [](const Finding& x, const Finding& y) { return x.ratio > y.ratio; });
  const Block& k = p.blocks[b];
  for (std::size_t n = 0; n < f.size() && n < shown; ++n) {
    const Finding& e = f[n];
    std::string line = "      " + k.eqns[e.row] + " / " + k.vars[e.col] + ": ";
    if (values) {
      line += e.declared ? "model " + num(e.model) + ", differences " + num(e.diff)
                         : "not declared, differences " + num(e.diff);
      if (!std::isnan(e.prescribed)) line += ", prescribed " + num(e.prescribed);
    } else {
      line += e.declared ? "declared, the twin does not depend on it" : "the twin depends on it, not declared";
    }
    put(line);
  }
  if (f.size() > shown) put("      ... and " + std::to_string(f.size() - shown) + " more");
}

// The Jacobian's values against central differences, group by group.
// PROGRESS (when given) shows HEADING and the group reached.
class ValueCheck {
 public:
  ValueCheck(Evaluator& ev, Plant& p, std::size_t b, const CheckTolerances& tol, BlockReport& out)
      : ev_(ev), p_(p), b_(b), k_(p.blocks[b]), tol_(tol), out_(out), z0_(p.nzptr[b] - 1), analytic_(k_.analytic()) {
    kappa_.assign(static_cast<std::size_t>(k_.nnz), kNone);
    reason_.assign(static_cast<std::size_t>(k_.nnz), nullptr);
    const double* x = p.x.data() + (p.varptr[b] - 1);
    for (const PrescribedEntry& e : prescribed_entries(k_)) {
      if (const std::optional<double> f = prescribed_factor(e, k_, x)) {
        kappa_[e.entry] = *f;
        reason_[e.entry] = e.region->reason;
      }
    }
  }

  bool run(ProgressLine* progress, const std::string& heading) {
    out_.differenced = !analytic_;
    if (analytic_ && !ev_.block_jacobian(b_)) return failed("");
    // The differences start from the residuals the Jacobian's call leaves.
    groups_.emplace(ev_, p_, b_);
    worst_.ratio = -1.0;
    const auto& all = groups_->all();
    for (std::size_t g = 0; g < all.size(); ++g) {
      if (progress != nullptr)
        progress->show(heading + ": group " + std::to_string(g + 1) + " of " + std::to_string(all.size()));
      if (!group(all[g])) return false;
    }
    return report();
  }

 private:
  bool failed(const std::string& where) {
    out_.fault("    Jacobian: " + ev_.failure() + where);
    out_.found.push_back("the Jacobian's check failed: " + ev_.failure() + where);
    return false;
  }

  // The group's findings from central differences C: each declared entry
  // (column by column, in pattern order), compared with the model's value or,
  // in a region of its family, with the value prescribed there; and each row
  // without a declared entry in the group, whose differences must vanish
  // (judged with the group's smallest step).
  void assess(const std::vector<i64>& cols, const Central& c, std::vector<Finding>& f) const {
    f.clear();
    const Shifts& s = groups_->shifts();
    for (std::size_t n = 0; n < cols.size() && analytic_; ++n) {
      const i64 j = cols[n];
      for (i64 z : groups_->entries_of(j)) {
        const i64 i = k_.rows[z] - 1;
        const double d = (c.fp[i] - c.fm[i]) / c.width[n];
        const double noise = s.rounding(i, c.fp[i], c.fm[i]) / c.width[n];
        const double a = p_.a[z0_ + z], kappa = kappa_[z];
        if (std::isnan(kappa)) {
          const double exact = tol_.atol + tol_.rtol * std::max(std::fabs(a), std::fabs(d));
          f.push_back({std::fabs(a - d) / (exact + noise), i, j, a, d, true, noise <= exact});
        } else {
          const double e = kappa * d, scatter = std::fabs(kappa) * noise;
          const double exact = tol_.atol + tol_.rtol * std::max(std::fabs(a), std::fabs(e));
          f.push_back({std::fabs(a - e) / (exact + scatter), i, j, a, d, true, scatter <= exact, e, reason_[z]});
        }
      }
    }
    const double w = *std::min_element(c.width.begin(), c.width.end());
    const i64 col = cols.size() == 1 ? cols[0] : -1;
    for (i64 i = 0; i < k_.neqn; ++i) {
      if (groups_->owner(i) >= 0) continue;
      const double d = (c.fp[i] - c.fm[i]) / w, noise = s.rounding(i, c.fp[i], c.fm[i]) / w;
      f.push_back({std::fabs(d) / (tol_.atol + noise), i, col, 0.0, d, false, noise <= tol_.atol});
    }
  }

  static bool any_bad(const std::vector<Finding>& f) {
    return std::any_of(f.begin(), f.end(), [](const Finding& e) { return e.ratio > 1.0; });
  }

  // The group again with other steps; each entry keeps the better of its
  // findings where the new one is informative.
  bool retry(const std::vector<i64>& cols, const std::vector<char>& relative, double widen,
             std::vector<Finding>& found) {
    Central c;
    if (!groups_->central(cols, relative, widen, c)) return false;
    assess(cols, c, again_);
    for (std::size_t n = 0; n < found.size(); ++n)
      if (again_[n].informative && again_[n].ratio < found[n].ratio) found[n] = again_[n];
    return true;
  }

  // One group's check; a group of several columns in doubt is checked
  // again column by column.
  bool group(const std::vector<i64>& cols) {
    const bool single = cols.size() == 1;
    groups_->take(cols);
    bool ok = false, doubt = true;
    std::vector<Finding> found;
    Central c;
    if (groups_->central(cols, {}, 1.0, c)) {
      assess(cols, c, found);
      ok = true;
      // An entry that agrees at either step agrees, unless the second
      // step's differences drown in their rounding.
      std::vector<char> relative(cols.size(), 0);
      bool any = false;
      for (std::size_t n = 0; n < cols.size(); ++n) {
        relative[n] = groups_->shifts().offset_dominates(cols[n]) ? 1 : 0;
        any = any || relative[n] != 0;
      }
      if (ok && any_bad(found) && any) ok = retry(cols, relative, 1.0, found);
      // The rounding estimate from the residuals' values misses a row whose
      // large terms cancel: its differences scatter about the model's entry
      // by more than the estimate. A step ten times as long divides that
      // scatter by ten, while a wrong entry stays wrong: an entry that
      // agrees there agrees.
      if (ok && any_bad(found)) ok = retry(cols, {}, kWiden, found);
      doubt = !ok || any_bad(found);
      if (ok && !doubt && !single) doubt = !groups_->probes_clean(cols, tol_.atol, true);
    }
    groups_->release(cols);
    if (!single && doubt) {
      for (i64 j : cols)
        if (!group({j})) return false;
      return true;
    }
    if (!ok) return failed(" at a shifted point");
    for (const Finding& f : found) {
      if (f.declared && f.ratio > worst_.ratio) worst_ = f;
      if (f.ratio > 1.0) {
        bad_.push_back(f);
      } else if (f.declared && !std::isnan(f.prescribed)) {
        noted_.push_back(f);
      }
    }
    return true;
  }

  bool report() {
    if (!bad_.empty()) {
      out_.fault("    Jacobian: " + std::to_string(bad_.size()) + " entries disagree with central differences:");
      list(p_, b_, bad_, true, out_, true);
      const std::size_t undeclared = static_cast<std::size_t>(
          std::count_if(bad_.begin(), bad_.end(), [](const Finding& e) { return !e.declared; }));
      if (bad_.size() > undeclared)
        out_.found.push_back(entries(bad_.size() - undeclared, "Jacobian entry disagrees",
                                     "Jacobian entries disagree") +
                             " with central differences");
      if (undeclared > 0)
        out_.found.push_back(entries(undeclared, "dependence", "dependences") + " outside the declared pattern");
    } else if (!analytic_) {
      out_.info("    Jacobian: finite differences; no dependence outside the declared pattern");
    } else if (worst_.ratio < 0.0) {
      out_.info("    Jacobian: no non-zeros declared; no dependence found");
    } else {
      out_.info("    Jacobian: consistent; closest to the tolerance " + k_.eqns[worst_.row] + " / " +
                k_.vars[worst_.col] + ": model " + num(worst_.model) + ", differences " + num(worst_.diff));
    }
    // The entries of the family's regions that agree with what the model
    // prescribes there, by reason.
    std::vector<std::string> reasons;
    for (const Finding& f : noted_)
      if (std::find(reasons.begin(), reasons.end(), f.reason) == reasons.end()) reasons.push_back(f.reason);
    for (const std::string& r : reasons) {
      std::vector<Finding> these;
      for (const Finding& f : noted_)
        if (r == f.reason) these.push_back(f);
      out_.info("    Note: " + prescribed_notes(these.size(), r) + ":");
      list(p_, b_, these, true, out_, false, these.size());
      out_.prescribed.emplace_back(r, these.size());
    }
    return bad_.empty();
  }

  Evaluator& ev_;
  Plant& p_;
  std::size_t b_;
  const Block& k_;
  const CheckTolerances& tol_;
  BlockReport& out_;
  i64 z0_;
  bool analytic_;
  std::optional<Groups> groups_;  // made once the Jacobian is evaluated
  std::vector<double> kappa_;         // per entry: the factor of its region at the point (NaN: none)
  std::vector<const char*> reason_;  // per entry: its region's reason
  std::vector<Finding> bad_, noted_, again_;
  Finding worst_;
};

// The twin against the declared pattern: a dependence the pattern does not
// declare is a fault; a declared entry the twin does not depend on is a
// note (a family may declare entries that vanish at every point). A block
// whose residuals with "SPAR" = 1 are bitwise those with "SPAR" = 0 has no
// twin: its pattern is checked by the differences alone. Differenced group
// by group as the values are: a group where a row without a declared entry
// moves, or a row moves by another column than its declared one, is
// differenced again column by column.
class TwinCheck {
 public:
  TwinCheck(Evaluator& ev, Plant& p, std::size_t b, BlockReport& out) : ev_(ev), p_(p), b_(b), out_(out) {}

  bool run(ProgressLine* progress, const std::string& heading) {
    const Block& k = p_.blocks[b_];
    const i64 e0 = p_.eqnptr[b_] - 1;
    const std::vector<double> saved(p_.f.begin() + e0, p_.f.begin() + e0 + k.neqn);
    struct Restore {
      Plant& p;
      const std::vector<double>& saved;
      i64 e0;
      ~Restore() { std::copy(saved.begin(), saved.end(), p.f.begin() + e0); }
    } restore{p_, saved, e0};
    // The residuals at the point, evaluated afresh, to compare the twin's with.
    if (!ev_.block_residuals(b_)) return failed("");
    const std::vector<double> plain(p_.f.begin() + e0, p_.f.begin() + e0 + k.neqn);
    ev_.set_twin(true);
    struct Off {
      Evaluator& ev;
      ~Off() { ev.set_twin(false); }
    } off{ev_};
    // The twin's own values at the point are the base of its differences.
    if (!ev_.block_residuals(b_)) return failed(" with \"SPAR\" = 1");
    if (std::memcmp(plain.data(), p_.f.data() + e0, plain.size() * sizeof(double)) == 0) {
      out_.info("    Structure: no structural twin; dependences checked by differences");
      out_.no_twin = true;
      return true;
    }
    {
      Groups groups(ev_, p_, b_);
      const auto& all = groups.all();
      for (std::size_t g = 0; g < all.size(); ++g) {
        if (progress != nullptr)
          progress->show(heading + ": structural twin, group " + std::to_string(g + 1) + " of " +
                         std::to_string(all.size()));
        if (!group(groups, all[g])) return failed(" with \"SPAR\" = 1 at a shifted point");
      }
    }
    const i64 touched = k.nnz - static_cast<i64>(notes_.size());
    if (!bad_.empty()) {
      out_.fault("    Structure: the twin disagrees with the declared pattern in " + std::to_string(bad_.size()) +
                 " places:");
      list(p_, b_, bad_, false, out_, true);
      out_.found.push_back("the twin depends on " + entries(bad_.size(), "entry", "entries") + " not declared");
    } else if (notes_.empty()) {
      out_.info("    Structure: the twin depends on exactly the " + std::to_string(k.nnz) + " declared non-zeros");
    } else {
      out_.info("    Structure: the twin depends on " + std::to_string(touched) + " of the " + std::to_string(k.nnz) +
                " declared non-zeros and on nothing undeclared");
    }
    if (!notes_.empty()) {
      out_.info("    Note: " + twin_notes(notes_.size()) + ":");
      list(p_, b_, notes_, false, out_, false, notes_.size());
    }
    out_.twin_notes = notes_.size();
    return bad_.empty();
  }

 private:
  bool failed(const std::string& where) {
    out_.fault("    Structure: " + ev_.failure() + where);
    out_.found.push_back("the structure's check failed: " + ev_.failure() + where);
    return false;
  }

  // False when an evaluation of a group of one fails.
  bool group(Groups& groups, const std::vector<i64>& cols) {
    const Block& k = p_.blocks[b_];
    const bool single = cols.size() == 1;
    groups.take(cols);
    Central c;
    bool ok = groups.central(cols, {}, 1.0, c), doubt = !ok;
    std::vector<Finding> bad, notes;
    for (i64 i = 0; ok && i < k.neqn; ++i) {
      const bool depends = std::fabs(c.fp[i] - c.fm[i]) > groups.shifts().rounding(i, c.fp[i], c.fm[i]);
      const i64 o = groups.owner(i);
      if (depends && o < 0) {
        doubt = true;
        bad.push_back({1.0, i, cols[0], 0.0, 0.0, false});
      }
      if (!depends && o >= 0) notes.push_back({1.0, i, cols[static_cast<std::size_t>(o)], 0.0, 0.0, true});
    }
    if (ok && !doubt && !single) doubt = !groups.probes_clean(cols, 0.0, false);
    groups.release(cols);
    if (!single && doubt) {
      for (i64 j : cols)
        if (!group(groups, {j})) return false;
      return true;
    }
    if (!ok) return false;
    bad_.insert(bad_.end(), bad.begin(), bad.end());
    notes_.insert(notes_.end(), notes.begin(), notes.end());
    return true;
  }

  Evaluator& ev_;
  Plant& p_;
  std::size_t b_;
  BlockReport& out_;
  std::vector<Finding> bad_, notes_;
};

// The block's stream variables against their physical ranges at the
// check's point (host/runner/ranges.h): those outside are a fault.
bool check_ranges(const Plant& p, std::size_t b, const std::vector<Range>& ranges, const std::vector<i64>& outside,
                  BlockReport& out) {
  std::vector<i64> mine;
  for (i64 v : outside)
    if (p.block_of_var(v) == b) mine.push_back(v);
  if (mine.empty()) return true;
  const std::string count = entries(mine.size(), "variable", "variables") + " outside the physical ranges";
  out.fault("    Ranges: " + count + ": " + named_outside(p, ranges, mine));
  out.found.push_back(count);
  return false;
}

// The summary of the check: a line per block, consistent or its faults in
// a few words, with its notes counted by kind; then the notes of every
// kind over the plant.
void summary(const Plant& p, const std::vector<BlockReport>& r) {
  say("Summary of the check:");
  std::size_t notes = 0, noted = 0, no_twin = 0, differenced = 0, prescribed = 0, prescribing = 0;
  for (std::size_t b = 0; b < r.size(); ++b) {
    const BlockReport& e = r[b];
    std::string line = "  " + p.blocks[b].name + ": ";
    if (e.found.empty()) {
      line += "consistent";
    } else {
      line += "inconsistent: ";
      for (std::size_t n = 0; n < e.found.size(); ++n) line += (n > 0 ? "; " : "") + e.found[n];
    }
    std::vector<std::string> kinds;
    if (e.twin_notes > 0)
      kinds.push_back(twin_notes(e.twin_notes));
    for (const auto& [reason, n] : e.prescribed) {
      kinds.push_back(prescribed_notes(n, reason));
      prescribed += n;
    }
    prescribing += e.prescribed.empty() ? 0 : 1;
    if (e.differenced) kinds.push_back("finite-difference Jacobian");
    if (e.no_twin) kinds.push_back("no structural twin");
    for (std::size_t n = 0; n < kinds.size(); ++n) line += (n == 0 ? "; notes: " : ", ") + kinds[n];
    say(line);
    notes += e.twin_notes;
    noted += e.twin_notes > 0 ? 1 : 0;
    no_twin += e.no_twin ? 1 : 0;
    differenced += e.differenced ? 1 : 0;
  }
  // The entries of the families' regions are said where a block has them.
  const std::string regions = prescribed == 0 ? ""
                                              : "; " + entries(prescribed, "Jacobian entry", "Jacobian entries") +
                                                    " as the model prescribes them in its region (" +
                                                    entries(prescribing, "block", "blocks") + ")";
  say("Notes: " + twin_notes(notes) + " (" + entries(noted, "block", "blocks") + "); " +
      entries(differenced, "block", "blocks") + " with a finite-difference Jacobian; " +
      entries(no_twin, "block", "blocks") + " without a structural twin" + regions + ".");
}

}  // namespace

// A block's check that takes longer is said in a log.
constexpr double kSlowBlock = 1.0;  // s

bool check_plant(Evaluator& ev, Plant& p, const CheckTolerances& tol, bool verbose) {
  std::size_t failed = 0;
  std::vector<BlockReport> reports;
  reports.reserve(p.blocks.size());
  const std::vector<Range> ranges = variable_ranges(p);
  const std::vector<i64> outside = outside_ranges(p, ranges);
  // The quiet check says nothing until a block is done: on a terminal a
  // line shows which block is being checked and how far.
  ProgressLine progress;
  for (std::size_t b = 0; b < p.blocks.size(); ++b) {
    BlockReport& out = reports.emplace_back(p.blocks[b], verbose);
    const std::string heading = "  checking block " + std::to_string(b + 1) + " of " +
                                std::to_string(p.blocks.size()) + ", " + p.blocks[b].name;
    const auto started = std::chrono::steady_clock::now();
    const bool live = !verbose && progress.show(heading, true);
    const bool values = ValueCheck(ev, p, b, tol, out).run(verbose ? nullptr : &progress, heading);
    if (!verbose) progress.show(heading + ": structural twin", true);
    const bool twin = TwinCheck(ev, p, b, out).run(verbose ? nullptr : &progress, heading);
    console_progress("");
    const bool physical = check_ranges(p, b, ranges, outside, out);
    out.close();
    // Where no progress line is kept, a block that took long says so when
    // it is done, in the run log (fccplant's standard error), so that a log
    // shows the check moving while the check's own output stays its
    // findings and summary.
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!verbose && !live && took > kSlowBlock) {
      char s[32];
      std::snprintf(s, sizeof s, "%.1f", took);
      put_line(get_int("OUT").value_or(kUnitOut), "  checked block " + std::to_string(b + 1) + " of " +
                                                      std::to_string(p.blocks.size()) + ", " + p.blocks[b].name +
                                                      ", in " + s + " s");
    }
    if (!values || !twin || !physical) ++failed;
  }
  summary(p, reports);
  if (failed == 0) {
    say("The check found every block consistent.");
    return true;
  }
  say("The check found " + std::to_string(failed) + " inconsistent block" + (failed == 1 ? "" : "s") + ".");
  return false;
}

}  // namespace eqhost::runner
