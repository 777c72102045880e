#include "host/runner/check.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "host/settings/hoststate.h"
#include "host/runner/ranges.h"

namespace eqhost::runner {
namespace {

constexpr double kStep = 1.0e-6;
constexpr double kOffset = 1.0e-3;
constexpr double kWiden = 10.0;  // the second, longer step of a disagreeing column
constexpr std::size_t kShown = 10;  // worst entries listed per finding
constexpr double kEps = std::numeric_limits<double>::epsilon();

struct Finding {
  double ratio = 0.0;  // how far beyond the tolerance (> 1: inconsistent)
  i64 row = 0, col = 0;  // block-local, 0-based
  double model = 0.0, diff = 0.0;
  bool declared = true;
  bool informative = true;  // the differences' rounding is within the tolerance without it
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
  bool no_twin = false;            // no structural twin: dependences checked by differences
  bool differenced = false;        // no model Jacobian: differences only

 private:
  std::string heading() const { return "  Block " + k_.summary(); }
  const Block& k_;
  bool verbose_;
  std::vector<std::string> faults_;
};

std::string entries(std::size_t n, const char* one, const char* many) {
  return counted(static_cast<long long>(n), one, many);
}

// "N declared entries on which the twin does not depend": the twin's notes.
std::string twin_notes(std::size_t n) {
  return entries(n, "declared entry on which the twin does not depend",
                 "declared entries on which the twin does not depend");
}

// Central-difference column j of block b: (F(x + h) - F(x - h)) / 2h into
// col, and the rounding error of each quotient into noise. The plant's
// variables and the block's residuals are restored.
class Columns {
 public:
  Columns(Evaluator& ev, Plant& p, std::size_t b) : ev_(ev), p_(p), b_(b) {
    v0_ = p.varptr[b] - 1;
    e0_ = p.eqnptr[b] - 1;
    ne_ = p.neqns[b];
    base_.assign(p.f.begin() + e0_, p.f.begin() + e0_ + ne_);
    double ddx = get_dble("DDX").value_or(kStep), doff = get_dble("DOFF").value_or(kOffset);
    ddx_ = (ddx > 0.0 && std::isfinite(ddx)) ? ddx : kStep;
    doff_ = (doff >= 0.0 && std::isfinite(doff)) ? doff : kOffset;
  }
  ~Columns() { std::copy(base_.begin(), base_.end(), p_.f.begin() + e0_); }

  // Whether a step relative to x alone is much smaller than the offset's:
  // then a disagreement may be the offset's step reaching far past a small
  // value (a wall roughness of 1e-6 m with DOFF 1), and the column is
  // differenced again with the relative step.
  bool offset_dominates(i64 j) const {
    const double xj = std::fabs(p_.x[v0_ + j]);
    return xj > 0.0 && std::isfinite(xj) && 100.0 * xj < doff_;
  }

  // col: the quotients; noise: their rounding error; change: F(x + h) - F(x - h);
  // rounding: the rounding error of the change.
  // relative: the step DDX x |x| alone, without the offset (for a variable
  // far smaller than the offset); widen: a factor on the step.
  bool column(i64 j, std::vector<double>& col, std::vector<double>& noise, std::vector<double>& change,
              std::vector<double>& rounding, bool relative = false, double widen = 1.0) {
    const double xj = p_.x[v0_ + j];
    double h = widen * (relative ? ddx_ * std::fabs(xj) : ddx_ * (std::fabs(xj) + doff_));
    if (!(h > 0.0)) h = ddx_;
    std::vector<double> fp(static_cast<std::size_t>(ne_)), fm(static_cast<std::size_t>(ne_));
    p_.x[v0_ + j] = xj + h;
    const double hp = p_.x[v0_ + j] - xj;
    bool ok = ev_.block_residuals(b_);
    if (ok) std::copy(p_.f.begin() + e0_, p_.f.begin() + e0_ + ne_, fp.begin());
    p_.x[v0_ + j] = xj - h;
    const double hm = xj - p_.x[v0_ + j];
    ok = ok && ev_.block_residuals(b_);
    if (ok) std::copy(p_.f.begin() + e0_, p_.f.begin() + e0_ + ne_, fm.begin());
    p_.x[v0_ + j] = xj;
    std::copy(base_.begin(), base_.end(), p_.f.begin() + e0_);
    if (!ok) return false;
    col.resize(static_cast<std::size_t>(ne_));
    noise.resize(static_cast<std::size_t>(ne_));
    change.resize(static_cast<std::size_t>(ne_));
    rounding.resize(static_cast<std::size_t>(ne_));
    for (i64 i = 0; i < ne_; ++i) {
      change[i] = fp[i] - fm[i];
      col[i] = change[i] / (hp + hm);
      rounding[i] = 8.0 * kEps * (std::fabs(fp[i]) + std::fabs(fm[i]) + std::fabs(base_[i]));
      noise[i] = rounding[i] / (hp + hm);
    }
    return true;
  }

 private:
  Evaluator& ev_;
  Plant& p_;
  std::size_t b_;
  i64 v0_ = 0, e0_ = 0, ne_ = 0;
  double ddx_ = kStep, doff_ = kOffset;
  std::vector<double> base_;
};

// The worst findings first (at most `shown` of them), in block order among
// equals: lines of a fault, or of notes.
void list(const Plant& p, std::size_t b, std::vector<Finding>& f, bool values, BlockReport& out, bool fault,
          std::size_t shown = kShown) {
  const auto put = [&](const std::string& line) { fault ? out.fault(line) : out.info(line); };
  std::stable_sort(f.begin(), f.end(), [](const Finding& x, const Finding& y) { return x.ratio > y.ratio; });
  const Block& k = p.blocks[b];
  for (std::size_t n = 0; n < f.size() && n < shown; ++n) {
    const Finding& e = f[n];
    std::string line = "      " + k.eqns[e.row] + " / " + k.vars[e.col] + ": ";
    if (values) {
      line += e.declared ? "model " + num(e.model) + ", differences " + num(e.diff)
                         : "not declared, differences " + num(e.diff);
    } else {
      line += e.declared ? "declared, the twin does not depend on it" : "the twin depends on it, not declared";
    }
    put(line);
  }
  if (f.size() > shown) put("      ... and " + std::to_string(f.size() - shown) + " more");
}

// The declared entries of each column: positions in the block's pattern.
std::vector<std::vector<i64>> by_column(const Block& k) {
  std::vector<std::vector<i64>> c(static_cast<std::size_t>(k.nvar));
  for (i64 z = 0; z < k.nnz; ++z) c[k.cols[z] - 1].push_back(z);
  return c;
}

// PROGRESS (when given) shows HEADING and the column reached.
bool check_values(Evaluator& ev, Plant& p, std::size_t b, const CheckTolerances& tol, BlockReport& out,
                  ProgressLine* progress, const std::string& heading) {
  const Block& k = p.blocks[b];
  const i64 z0 = p.nzptr[b] - 1;
  const bool analytic = k.analytic();
  out.differenced = !analytic;
  const auto failed = [&](const std::string& where) {
    out.fault("    Jacobian: " + ev.failure() + where);
    out.found.push_back("the Jacobian's check failed: " + ev.failure() + where);
    return false;
  };
  if (analytic && !ev.block_jacobian(b)) return failed("");
  const std::vector<std::vector<i64>> cols = by_column(k);
  std::vector<Finding> bad;
  Finding worst;
  worst.ratio = -1.0;
  std::vector<double> col, noise, change, rounding;
  std::vector<char> declared(static_cast<std::size_t>(k.neqn));
  Columns fd(ev, p, b);
  // Column j's findings: each declared entry (in pattern order) and each
  // undeclared row the differences depend on.
  std::vector<Finding> found, again;
  const auto assess = [&](i64 j, std::vector<Finding>& out) {
    out.clear();
    std::fill(declared.begin(), declared.end(), 0);
    for (i64 z : cols[j]) {
      const i64 i = k.rows[z] - 1;
      declared[i] = 1;
      if (!analytic) continue;
      const double a = p.a[z0 + z], d = col[i];
      const double exact = tol.atol + tol.rtol * std::max(std::fabs(a), std::fabs(d));
      out.push_back({std::fabs(a - d) / (exact + noise[i]), i, j, a, d, true, noise[i] <= exact});
    }
    for (i64 i = 0; i < k.neqn; ++i) {
      if (declared[i]) continue;
      out.push_back({std::fabs(col[i]) / (tol.atol + noise[i]), i, j, 0.0, col[i], false, noise[i] <= tol.atol});
    }
  };
  const auto any_bad = [](const std::vector<Finding>& f) {
    return std::any_of(f.begin(), f.end(), [](const Finding& e) { return e.ratio > 1.0; });
  };
  // Differences column j again with another step; each entry keeps the
  // better of its findings where the new one is informative.
  const auto retry = [&](i64 j, bool relative, double widen) {
    if (!fd.column(j, col, noise, change, rounding, relative, widen)) return failed(" at a shifted point");
    assess(j, again);
    for (std::size_t n = 0; n < found.size(); ++n)
      if (again[n].informative && again[n].ratio < found[n].ratio) found[n] = again[n];
    return true;
  };
  for (i64 j = 0; j < k.nvar; ++j) {
    if (progress != nullptr)
      progress->show(heading + ": column " + std::to_string(j + 1) + " of " + std::to_string(k.nvar));
    if (!fd.column(j, col, noise, change, rounding)) return failed(" at a shifted point");
    assess(j, found);
    // An entry that agrees at either step agrees, unless the second step's
    // differences drown in their rounding.
    if (any_bad(found) && fd.offset_dominates(j) && !retry(j, true, 1.0)) return false;
    // The rounding estimate from the residuals' values misses a row whose
    // large terms cancel: its differences scatter about the model's entry by
    // more than the estimate. A step ten times as long divides that scatter
    // by ten, while a wrong entry stays wrong: an entry that agrees there
    // agrees.
    if (any_bad(found) && !retry(j, false, kWiden)) return false;
    for (const Finding& f : found) {
      if (f.declared && f.ratio > worst.ratio) worst = f;
      if (f.ratio > 1.0) bad.push_back(f);
    }
  }
  if (!bad.empty()) {
    out.fault("    Jacobian: " + std::to_string(bad.size()) + " entries disagree with central differences:");
    list(p, b, bad, true, out, true);
    const std::size_t undeclared =
        static_cast<std::size_t>(std::count_if(bad.begin(), bad.end(), [](const Finding& e) { return !e.declared; }));
    if (bad.size() > undeclared)
      out.found.push_back(entries(bad.size() - undeclared, "Jacobian entry disagrees", "Jacobian entries disagree") +
                          " with central differences");
    if (undeclared > 0)
      out.found.push_back(entries(undeclared, "dependence", "dependences") + " outside the declared pattern");
    return false;
  }
  if (!analytic) {
    out.info("    Jacobian: finite differences; no dependence outside the declared pattern");
  } else if (worst.ratio < 0.0) {
    out.info("    Jacobian: no non-zeros declared; no dependence found");
  } else {
    out.info("    Jacobian: consistent; closest to the tolerance " + k.eqns[worst.row] + " / " + k.vars[worst.col] +
             ": model " + num(worst.model) + ", differences " + num(worst.diff));
  }
  return true;
}

// The twin against the declared pattern: a dependence the pattern does not
// declare is a fault; a declared entry the twin does not depend on is a
// note (a family may declare entries that vanish at every point). A block
// whose residuals with "SPAR" = 1 are bitwise those with "SPAR" = 0 has no
// twin: its pattern is checked by the differences alone.
bool check_twin(Evaluator& ev, Plant& p, std::size_t b, BlockReport& out) {
  const Block& k = p.blocks[b];
  const i64 e0 = p.eqnptr[b] - 1;
  const std::vector<double> saved(p.f.begin() + e0, p.f.begin() + e0 + k.neqn);
  const auto failed = [&](const std::string& where) {
    out.fault("    Structure: " + ev.failure() + where);
    out.found.push_back("the structure's check failed: " + ev.failure() + where);
  };
  // The residuals at the point, evaluated afresh, to compare the twin's with.
  if (!ev.block_residuals(b)) {
    failed("");
    std::copy(saved.begin(), saved.end(), p.f.begin() + e0);
    return false;
  }
  const std::vector<double> plain(p.f.begin() + e0, p.f.begin() + e0 + k.neqn);
  ev.set_twin(true);
  struct Off {
    Evaluator& ev;
    ~Off() { ev.set_twin(false); }
  } off{ev};
  // The twin's own values at the point are the base of its differences.
  if (!ev.block_residuals(b)) {
    failed(" with \"SPAR\" = 1");
    std::copy(saved.begin(), saved.end(), p.f.begin() + e0);
    return false;
  }
  if (std::memcmp(plain.data(), p.f.data() + e0, plain.size() * sizeof(double)) == 0) {
    std::copy(saved.begin(), saved.end(), p.f.begin() + e0);
    out.info("    Structure: no structural twin; dependences checked by differences");
    out.no_twin = true;
    return true;
  }
  const std::vector<std::vector<i64>> cols = by_column(k);
  std::vector<Finding> bad, notes;
  std::vector<double> col, noise, change, rounding;
  std::vector<char> declared(static_cast<std::size_t>(k.neqn));
  bool ok = true;
  {
    Columns fd(ev, p, b);
    for (i64 j = 0; j < k.nvar && ok; ++j) {
      if (!fd.column(j, col, noise, change, rounding)) {
        failed(" with \"SPAR\" = 1 at a shifted point");
        ok = false;
        break;
      }
      std::fill(declared.begin(), declared.end(), 0);
      for (i64 z : cols[j]) declared[k.rows[z] - 1] = 1;
      for (i64 i = 0; i < k.neqn; ++i) {
        const bool depends = std::fabs(change[i]) > rounding[i];
        if (depends && !declared[i]) bad.push_back({1.0, i, j, 0.0, col[i], false});
        if (!depends && declared[i]) notes.push_back({1.0, i, j, 0.0, col[i], true});
      }
    }
  }
  std::copy(saved.begin(), saved.end(), p.f.begin() + e0);
  if (!ok) return false;
  const i64 touched = k.nnz - static_cast<i64>(notes.size());
  if (!bad.empty()) {
    out.fault("    Structure: the twin disagrees with the declared pattern in " + std::to_string(bad.size()) +
              " places:");
    list(p, b, bad, false, out, true);
    out.found.push_back("the twin depends on " + entries(bad.size(), "entry", "entries") + " not declared");
  } else if (notes.empty()) {
    out.info("    Structure: the twin depends on exactly the " + std::to_string(k.nnz) + " declared non-zeros");
  } else {
    out.info("    Structure: the twin depends on " + std::to_string(touched) + " of the " + std::to_string(k.nnz) +
             " declared non-zeros and on nothing undeclared");
  }
  if (!notes.empty()) {
    out.info("    Note: " + twin_notes(notes.size()) + ":");
    list(p, b, notes, false, out, false, notes.size());
  }
  out.twin_notes = notes.size();
  return bad.empty();
}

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
  std::size_t notes = 0, noted = 0, no_twin = 0, differenced = 0;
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
    if (e.differenced) kinds.push_back("finite-difference Jacobian");
    if (e.no_twin) kinds.push_back("no structural twin");
    for (std::size_t n = 0; n < kinds.size(); ++n) line += (n == 0 ? "; notes: " : ", ") + kinds[n];
    say(line);
    notes += e.twin_notes;
    noted += e.twin_notes > 0 ? 1 : 0;
    no_twin += e.no_twin ? 1 : 0;
    differenced += e.differenced ? 1 : 0;
  }
  say("Notes: " +
      twin_notes(notes) +
      " (" + entries(noted, "block", "blocks") + "); " + entries(differenced, "block", "blocks") +
      " with a finite-difference Jacobian; " + entries(no_twin, "block", "blocks") + " without a structural twin.");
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
    const bool values = check_values(ev, p, b, tol, out, verbose ? nullptr : &progress, heading);
    if (!verbose) progress.show(heading + ": structural twin", true);
    const bool twin = check_twin(ev, p, b, out);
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
