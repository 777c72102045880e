/*
 * Turns a distributed model's collocation data into tables in the lent work area, and supplies the
 * interpolation arithmetic that works on them. set_up checks the counts, divides the work area and
 * fills in breaks, orders, point positions and derivative weights. QLVVAL later views those tables
 * as a Layout and calls layout_ok, spline_at and lagrange in that order, since spline_at reads the
 * arrays unchecked. The current point and the recorded capacities are single objects shared by all
 * callers.
 */
#include "host/driver/qlvdriver.h"

#include <cmath>
#include <optional>
#include <string>

#include "host/modelfiles/modelfiles.h"

namespace eqhost::dist {

CurrentPoint& current_point() {
  static CurrentPoint p;
  return p;
}

Capacities& recorded_capacities() {
  static Capacities c;
  return c;
}

bool layout_ok(const Layout& l) {
  if (l.nspl < 1 || l.nspl > kMaxSplines || !l.breaks || !l.orders || !l.nodes) return false;
  i64 total = 0;
  for (i64 s = 0; s < l.nspl; ++s) {
    const double o = l.orders[s];
    // Written as a negated range test so that a NaN order is refused too; the cast below then sees
    // only whole numbers in range.
    if (!(o >= static_cast<double>(kMinOrder) && o <= static_cast<double>(kMaxOrder)) || o != std::floor(o))
      return false;
    total += static_cast<i64>(o) + 1;
  }
  return total == l.npts;
}

bool spline_at(const Layout& l, double z, Span* span) {
  // The negation also turns away a NaN position, for which both comparisons are false.
  if (!(z >= l.breaks[0] && z <= l.breaks[l.nspl])) return false;
  i64 s = l.nspl;
  for (i64 j = 1; j <= l.nspl; ++j)
    if (z < l.breaks[j]) {
      // The strict comparison hands an inner break to the spline beginning there; at the very end
      // no break is greater, so s keeps the last spline. With breaks 0, 0.3, 1 and orders 2, 3, z
      // = 0.3 gives spline 2 and first = 1 + 3 = 4.
      s = j;
      break;
    }
  i64 first = 1;
  for (i64 j = 1; j < s; ++j) first += static_cast<i64>(l.orders[j - 1]) + 1;
  span->spline = s;
  span->first = first;
  span->order = static_cast<i64>(l.orders[s - 1]);
  return true;
}

// The nodes must be distinct, or a divisor is zero. When z is a node, its own factors are equal
// differences divided, exactly 1, and every other product contains a zero.
void lagrange(const double* x, i64 n, double z, double* w) {
  for (i64 i = 0; i < n; ++i) {
    double v = 1.0;
    for (i64 m = 0; m < n; ++m)
      if (m != i) v *= (z - x[m]) / (x[i] - x[m]);
    w[i] = v;
  }
}

// Uses products of node differences: with c(i) the product of x_i - x_m over m != i, weight i is
// c(j) / (c(i) (x_j - x_i)), and weight j is the sum of 1 / (x_j - x_i). Nodes 0, 0.5, 1 at j = 1
// give -3, 4, -1.
void lagrange_slope_at_node(const double* x, i64 n, i64 j, double* w) {
  const i64 jj = j - 1;
  auto c = [&](i64 i) {
    double p = 1.0;
    for (i64 m = 0; m < n; ++m)
      if (m != i) p *= x[i] - x[m];
    return p;
  };
  const double cj = c(jj);
  double diag = 0.0;
  for (i64 i = 0; i < n; ++i) {
    if (i == jj) continue;
    w[i] = cj / (c(i) * (x[jj] - x[i]));
    diag += 1.0 / (x[jj] - x[i]);
  }
  w[jj] = diag;
}

namespace {

std::string num(i64 v) { return std::to_string(v); }

}  // namespace

bool set_up(const Storage& s, std::string_view dir, std::string_view model, i64 nvar, i64 neqn, std::string* why) {
  // Cleared before any check, so each early return leaves the block marked as not set up, even if
  // words of an earlier layout remain.
  s.hdr[kHdrTag] = 0;
  s.hdr[kHdrProfile] = 0;
  std::string reason;
  const std::optional<mdl::CollocationData> read = mdl::read_collocation(dir, model, &reason);
  if (!read) {
    *why = "its collocation data cannot be read: " + reason;
    return false;
  }
  const mdl::CollocationData& c = *read;
  const i64 nspl = c.nsplines;
  if (nspl < 1 || nspl > kMaxSplines) {
    *why = "its collocation data give " + num(nspl) + " splines; 1 to " + num(kMaxSplines) + " are accepted";
    return false;
  }
  i64 npts = 0;
  for (i64 k = 0; k < nspl; ++k) {
    const i64 n = c.points[k];
    if (n < kMinOrder + 1 || n > kMaxOrder + 1) {
      *why = "spline " + num(k + 1) + " has " + num(n) + " points; splines of order " + num(kMinOrder) + " to " +
             num(kMaxOrder) + " (" + num(kMinOrder + 1) + " to " + num(kMaxOrder + 1) + " points) are accepted";
      return false;
    }
    npts += n;
  }
  bool rising = c.breaks[0] == 0.0 && c.breaks[nspl] == 1.0;
  // Strict increase keeps the nodes of a spline apart, which the weight formulas divide by; a NaN
  // break fails here as well.
  for (i64 k = 1; k <= nspl; ++k) rising = rising && c.breaks[k] > c.breaks[k - 1];
  if (!rising) {
    *why = "its break points do not increase from 0 at the start to 1 at the end";
    return false;
  }
  if (c.nvp < 1 || c.nvp > s.cap_real) {
    *why = "its collocation data give " + num(c.nvp) + " variables per point; 1 to " + num(s.cap_real) +
           " fit the driver's arrays";
    return false;
  }
  if (c.nvp2 != c.nvp || c.neq_later2 != c.neq_later) {
    *why = "its collocation data repeat the counts of a point with other values";
    return false;
  }
  // Bounds the row counts so that the products below cannot overflow: at most 60 later points
  // times 2^40 stays far below 2^63.
  constexpr i64 kMostRows = i64{1} << 40;
  if (c.neq_first < 0 || c.neq_later < 0 || c.neq_first > kMostRows || c.neq_later > kMostRows) {
    *why = "its collocation data give equation counts out of range";
    return false;
  }
  // Each spline loses one point: the first spline its point 1, the others their junction copy.
  // Orders 2 and 3 give 7 points, 5 of them later.
  const i64 later = npts - nspl;  // points with rows after point 1
  const i64 njn = c.nvp * (nspl - 1);
  const i64 mcd_nvar = c.nvp * npts + c.nlump;
  const i64 mcd_neqn = c.neq_first + c.neq_later * later + njn;
  if (mcd_nvar != nvar) {
    *why = "the block has " + num(nvar) + " variables, its collocation data give " + num(mcd_nvar) + " (" +
           num(c.nvp) + " at each of " + num(npts) + " points and " + num(c.nlump) + " lumped)";
    return false;
  }
  if (mcd_neqn != neqn) {
    *why = "the block has " + num(neqn) + " equations, its collocation data give " + num(mcd_neqn) + " (" +
           num(c.neq_first) + " at point 1, " + num(c.neq_later) + " at each of " + num(later) +
           " later points and " + num(njn) + " junction rows)";
    return false;
  }
  // Tables lie end to end from position 1. For 2 splines, 7 points and 4 variables per point:
  // breaks 1, orders 4, nodes 6, weights 13, profile 41, need 68.
  const i64 p_breaks = 1, p_orders = p_breaks + nspl + 1, p_nodes = p_orders + nspl, p_dwt = p_nodes + npts,
            p_profile = p_dwt + kMaxPoints * npts, need = p_profile - 1 + npts * c.nvp;
  if (need > s.cap_work) {
    *why = "its layout needs " + num(need) + " reals of work area; the area holds " + num(s.cap_work);
    return false;
  }

  *s.nvp = c.nvp;
  *s.nvl = c.nlump;
  *s.ne1 = c.neq_first;
  *s.nel = c.neq_later;
  *s.njn = njn;
  *s.nspl = nspl;
  *s.npts = npts;
  *s.nvar = nvar;
  *s.neqn = neqn;
  s.pos_breaks() = p_breaks;
  s.pos_orders() = p_orders;
  s.pos_nodes() = p_nodes;
  s.pos_dwt() = p_dwt;
  s.pos_profile() = p_profile;
  double* breaks = s.at(p_breaks);
  double* orders = s.at(p_orders);
  double* nodes = s.at(p_nodes);
  double* dwt = s.at(p_dwt);
  for (i64 k = 0; k <= nspl; ++k) breaks[k] = c.breaks[k];
  i64 p = 0;  // points laid out so far
  for (i64 k = 0; k < nspl; ++k) {
    const i64 n = c.points[k], order = n - 1;
    orders[k] = static_cast<double>(order);
    const double lo = breaks[k], hi = breaks[k + 1];
    double* z = nodes + p;
    // The ends are the break points themselves, so that a spline's last
    // point and the next spline's first lie at one position.
    for (i64 j = 0; j < n; ++j)
      z[j] = j == 0 ? lo : j == order ? hi : lo + (hi - lo) * static_cast<double>(j) / static_cast<double>(order);
    for (i64 j = 1; j <= n; ++j) {
      double* w = dwt + (p + j - 1) * kMaxPoints;
      // Rows have a fixed stride of kMaxPoints, so an order 2 spline fills three weights and the
      // fourth must be cleared.
      for (i64 i = 0; i < kMaxPoints; ++i) w[i] = 0.0;
      lagrange_slope_at_node(z, n, j, w);
    }
    p += n;
  }
  s.ra[0][0] = breaks[nspl];  // the end position, handed to the entry routine
  s.hdr[kHdrVersion] = kVersion;
  // Set last, once all tables are filled, because the tag is what readers such as QLVVAL test
  // first.
  s.hdr[kHdrTag] = kTag;
  return true;
}

void message(std::string_view routine, std::string_view text) { mdl::report_failure(routine, text); }

}  // namespace eqhost::dist
