/*
 * Builds and solves a small test model: two profiles that decay along a length split into splines,
 * with the rate and the outlet value as lumped unknowns. The counts, names, sparsity pattern and
 * model entry rest on one numbering of points, columns and rows, so a change to the order of
 * equations or entries has to be made in all of them. `run` passes a point vector and a pattern to
 * the collocation library together with the entry to call, and `solve` alternates its residual
 * (mode 2) and Jacobian (mode 7) runs in a Newton loop. What the entry is called with is kept in
 * the static `spy()`.
 */
#include "tests/support/ode_family.h"

#include <algorithm>
#include <cmath>

#include "frame/collocation.h"
#include "frame/qlvstore.h"
#include "host/driver/qlv.h"
#include "tests/support/host_fixture.h"

namespace fcctest::ode {

Splines Splines::even(int nspl, eqs_int order) {
  Splines s;
  s.orders.assign(static_cast<std::size_t>(nspl), order);
  for (int k = 0; k <= nspl; ++k) s.breaks.push_back(k == nspl ? 1.0 : static_cast<double>(k) / nspl);
  return s;
}

// A spline of order o has o + 1 points, so a junction counts twice, once from each side. Two
// splines of order 3 give 8 points, 2 * 8 + 2 = 18 unknowns, 4 + 2 * 6 + 2 = 18 equations and 8 +
// 60 + 4 = 72 entries. Unknowns and equations have to stay equal in number, since `solve` treats
// the matrix as square.
Counts counts(const Splines& s) {
  Counts c;
  const eqs_int nspl = static_cast<eqs_int>(s.orders.size());
  for (eqs_int o : s.orders) c.points += o + 1;
  c.nvar = kNvp * c.points + kNvl;
  c.neqn = kNe1 + kNel * (c.points - nspl) + kNvp * (nspl - 1);
  // Four entries are the single ones on Y, W, K and Y_OUT; the outlet row also has one on each
  // point of the last spline. The layout must hold at least one spline for `back()` to be valid.
  c.nnz = 4 + (s.orders.back() + 1);  // point 1
  // Every spline has o points with rows besides its first: two rows of
  // o + 1 derivative entries and one entry of k each.
  for (eqs_int o : s.orders) c.nnz += o * 2 * (o + 2);
  // Each junction row ties two columns: the last point of one spline and the first of the next.
  c.nnz += 2 * kNvp * (nspl - 1);
  return c;
}

std::vector<double> positions(const Splines& s) {
  std::vector<double> z;
  for (std::size_t k = 0; k < s.orders.size(); ++k) {
    const double lo = s.breaks[k], hi = s.breaks[k + 1];
    const eqs_int o = s.orders[k];
    // The last point takes `hi` itself, not a computed sum, so both copies of a junction are
    // exactly equal.
    for (eqs_int j = 0; j <= o; ++j) z.push_back(j == o ? hi : lo + (hi - lo) * static_cast<double>(j) / o);
  }
  return z;
}

// Columns count from 1 and the lumped ones follow all the profile columns: with 8 points K is
// column 17 and Y_OUT column 18.
eqs_int lumped_col(const Splines& s, eqs_int j) { return kNvp * counts(s).points + j; }

// Variables run point by point, Y before W. Equations follow the row order of `pattern`: the four
// of point 1, the two of each later point that has rows, then the junctions.
Names names(const Splines& s) {
  const Counts c = counts(s);
  const eqs_int nspl = static_cast<eqs_int>(s.orders.size());
  Names n;
  for (eqs_int p = 1; p <= c.points; ++p) {
    n.vars.push_back("Y_" + std::to_string(p));
    n.vars.push_back("W_" + std::to_string(p));
  }
  n.vars.push_back("K");
  n.vars.push_back("Y_OUT");
  n.eqns = {"Y_INLET", "W_INLET", "RATE", "Y_OUTLET"};
  eqs_int pt = 0;
  for (eqs_int sp = 1; sp <= nspl; ++sp)
    for (eqs_int j = 1; j <= s.orders[sp - 1] + 1; ++j) {
      ++pt;
      // The first point of a later spline has no equations of its own; the JOIN rows below make up
      // the count.
      if (pt == 1 || j == 1) continue;
      n.eqns.push_back("DY_" + std::to_string(pt));
      n.eqns.push_back("DW_" + std::to_string(pt));
    }
  // The variable is the outer loop, as in `pattern`, so all Y junctions come before the W ones.
  // The number in the name is the last point of the left spline: 4 for two splines of order 3.
  for (const char* v : {"Y", "W"}) {
    eqs_int last = 0;
    for (eqs_int sp = 1; sp < nspl; ++sp) {
      last += s.orders[sp - 1] + 1;
      n.eqns.push_back(std::string("JOIN_") + v + "_" + std::to_string(last));
    }
  }
  return n;
}

bool write_mcd(const std::string& dir, const std::string& name, const Splines& s) {
  const Counts c = counts(s);
  const eqs_int nspl = static_cast<eqs_int>(s.orders.size()), maxspl = 20, zero = 0, one = 1, nvp = kNvp,
                nlump = kNvl, ne_later = kNel, ne_pt1 = kNe1;
  std::vector<eqs_int> npts;
  for (eqs_int o : s.orders) npts.push_back(o + 1);
  std::vector<eqs_int> idx(static_cast<std::size_t>(c.nvar), 0);
  // Where the last spline starts: breaks of 0, 0.5 and 1 give 0.5.
  const double zlast = s.breaks[s.breaks.size() - 2];
  const double x_first[kNvp] = {1.0, 1.0}, x_last[kNvp] = {1.0, 1.0}, xl[kNvl] = {kRate, 1.0};
  Text<48> d(dir);
  Text<32> n(name);
  Text<80 * 5> title("ODE test model");
  Text<65 * kNvp> pnames;
  // Names lie in fixed fields of 65 characters, so W starts at offset 65; the lumped names below
  // use fields of 30.
  std::copy_n("Y", 1, pnames.c);
  std::copy_n("W", 1, pnames.c + 65);
  Text<30 * kNvl> lumped;
  std::copy_n("K", 1, lumped.c);
  std::copy_n("Y_OUT", 5, lumped.c + 30);
  eqs_int counter = 0, nerr = 0;
  // The five numbers at the end are the text lengths of one element each, so the title is passed
  // as 80 and not as the 400 of its whole buffer. They must agree with the field widths above.
  EQS_MCDFIL(d.c, n.c, title.c, &nvp, &nlump, &ne_later, &ne_pt1, &ne_later, &nspl, &maxspl, &zero, &zlast, &one,
             s.breaks.data(), npts.data(), idx.data(), idx.data(), &counter, &nvp, x_first, x_last, pnames.c, lumped.c,
             xl, xl, &nerr, 48, 32, 80, 65, 30);
  return nerr == 0;
}

// Records rows and columns in the very order in which the Jacobian values are written, because a
// value is matched to its place by position alone.
Pattern pattern(const Splines& s) {
  const Counts c = counts(s);
  const eqs_int nspl = static_cast<eqs_int>(s.orders.size());
  Pattern p;
  p.rows.assign(static_cast<std::size_t>(c.nnz) + 8, 0);
  p.cols.assign(static_cast<std::size_t>(c.nnz) + 8, 0);
  eqs_int nz = 0, row = 0, nerr = 0;
  const eqs_log no = 0, yes = 1;
  const eqs_int kind1 = 1, kind3 = 3, unread = 0, imode = 0, nvp = kNvp;
  auto entry = [&](eqs_int column, bool junction) {
    EQS_NEXT_NZ(junction ? &yes : &no, junction ? &yes : &no, junction ? &kind3 : &kind1, &no, &row, &nz,
                p.rows.data(), p.cols.data(), &column);
  };
  const eqs_int k_col = lumped_col(s, 1), yout_col = lumped_col(s, 2);
  eqs_int pt = 0;
  for (eqs_int sp = 1; sp <= nspl; ++sp) {
    for (eqs_int j = 1; j <= s.orders[sp - 1] + 1; ++j) {
      ++pt;
      if (sp > 1 && j == 1) continue;
      if (pt == 1) {
        ++row, entry(col(1, 1), false);
        ++row, entry(col(1, 2), false);
        ++row, entry(k_col, false);
        ++row, entry(yout_col, false);
        // The outlet row goes on with the Y profile's entries after its Y_OUT entry; mode 7 of the
        // entry writes the 1.0 and then the weights in the same order.
        const eqs_int jvar = col(1, 1);
        const double end = 1.0;
        EQS_QLVINTAS(&row, &nz, p.rows.data(), p.cols.data(), &nspl, s.orders.data(), s.breaks.data(), &nvp, &jvar,
                     &end, &imode, &nerr);
      } else {
        for (eqs_int var = 1; var <= kNvp; ++var) {
          ++row;
          const eqs_int jvar = col(pt, var);
          EQS_QLVDELAS(&row, &nz, p.rows.data(), p.cols.data(), &jvar, &unread, s.orders.data(), &nvp, &sp, &j);
          // K comes after the profile entries of the row, where the entry appends its derivative
          // by the rate.
          entry(k_col, false);
        }
      }
    }
  }
  for (eqs_int var = 1; var <= kNvp; ++var) {
    eqs_int last = 0;
    for (eqs_int sp = 1; sp < nspl; ++sp) {
      last += s.orders[sp - 1] + 1;
      ++row;
      entry(col(last, var), true);
      entry(col(last + 1, var), true);
    }
  }
  p.rows.resize(static_cast<std::size_t>(nz));
  p.cols.resize(static_cast<std::size_t>(nz));
  // One start more than there are rows: the last is one past the final entry, and `run` takes the
  // number of equations from this length.
  p.irow.assign(static_cast<std::size_t>(row) + 1, 0);
  eqs_int k = 0;
  // Relies on the entries being in rising row order. For one spline of order 3 the first four rows
  // hold 1, 1, 1 and 5 entries, so the starts are 1, 2, 3, 4 and then 9.
  for (eqs_int r = 1; r <= row + 1; ++r) {
    while (k < nz && p.rows[static_cast<std::size_t>(k)] < r) ++k;
    p.irow[static_cast<std::size_t>(r - 1)] = k + 1;
  }
  return p;
}

namespace {
// Inside the last spline of every layout the tests use.
constexpr double kTwinEnd = 1.0 - 1.0 / 1024;
}  // namespace

// One record for the whole process: the call count, the failure settings and `ideriv` carry over
// from one run to the next until a test changes them.
Spy& spy() {
  static Spy s;
  return s;
}

// The model itself: `info` brings the mode in, and is changed only to report a failure. Mode 2
// fills the residuals of point `cpt`, mode 7 appends its Jacobian entries; other modes are just
// recorded.
extern "C" void TSTODE_ENTRY(eqs_int* nvar, eqs_int* neqn, void*, void*, double* xp, double* xl, double* zp, double* f,
                             double* a, double* dxp, double* dwt, void*, void*, eqs_int* cpt, void* share,
                             double* a16, eqs_int* nz_tot, void*, void*, void*, void*, eqs_int* ideriv, eqs_int* info) {
  Spy& sp = spy();
  const eqs_int mode = *info;
  // Calls past the capacity are still counted, but leave no record.
  Seen* seen = sp.n < Spy::kCap ? &sp.calls[sp.n] : nullptr;
  ++sp.n;
  if (seen != nullptr) {
    seen->mode = mode, seen->cpt = *cpt, seen->nvar = *nvar, seen->neqn = *neqn;
    seen->order = EQS_QLVINFO("ORDER", 5), seen->place = EQS_QLVINFO("POINT", 5);
    seen->nz_in = seen->nz_out = *nz_tot, seen->zp = *zp, seen->end = a16[0];
    if (share != nullptr) {
      const eqs_int* w = static_cast<const eqs_int*>(share);
      seen->share_rows = w[0], seen->share_end = w[1];
    }
    // There is one weight for each point of the spline, order + 1 in all; at most the first four
    // are kept.
    const eqs_int n = std::min<eqs_int>(seen->order + 1, 4);
    for (eqs_int j = 0; j < n; ++j) seen->dwt[j] = dwt[j];
    for (int k = 0; k < kNvp; ++k) seen->xp[k] = xp[k], seen->dxp[k] = dxp[k];
    for (int k = 0; k < kNvl; ++k) seen->xl[k] = xl[k];
  }
  *ideriv = sp.ideriv;
  // A failure asked for by the test: a `fail_mode` of 0 matches every mode. It returns before any
  // residual or Jacobian value is written, and the recorded `nz_out` stays equal to `nz_in`.
  if (sp.fail_cpt == *cpt && (sp.fail_mode == 0 || sp.fail_mode == mode)) {
    *info = -1;
    return;
  }
  const double k = xl[0];
  const eqs_int one_var = 1;
  const double end = 1.0, minus = -1.0, unit = 1.0;
  if (mode == 2) {
    if (*cpt == 1) {
      f[0] = xp[0] - 1.0;
      f[1] = xp[1] - 1.0;
      f[2] = k - kRate;
      // The structural twin takes the profile just inside the end: at the
      // end itself only the last point's weight is non-zero, while the row
      // is declared on every point of the last spline.
      const bool twin = EQS_INT("SPAR", 4) == 1;
      f[3] = xl[1] - EQS_QLVINT(&one_var, twin ? &kTwinEnd : &end);
    } else {
      // With Y and W at 1 at the inlet, the exact profiles are exp(-k z) and exp(-2 k z), which
      // gives a solution to compare with.
      f[0] = dxp[0] + k * xp[0];
      f[1] = dxp[1] + 2.0 * k * xp[1];
    }
  } else if (mode == 7) {
    // The total so far is also the zero-based index of the next free value, so each point carries
    // on where the one before it stopped.
    eqs_int nz = *nz_tot;
    if (*cpt == 1) {
      a[nz++] = 1.0;
      a[nz++] = 1.0;
      a[nz++] = 1.0;
      a[nz++] = 1.0;
      EQS_QLVINTJC(&end, &minus, &nz, a);
    } else {
      const double d1 = k, d2 = 2.0 * k;
      // The row's derivative by its own profile is the derivative weights times 1, plus k at the
      // point itself (2 k for W). The derivative by K follows, to match the pattern.
      EQS_QLVDELJC(&nz, dwt, &d1, &unit, a);
      a[nz++] = xp[0];
      EQS_QLVDELJC(&nz, dwt, &d2, &unit, a);
      a[nz++] = 2.0 * xp[1];
    }
    *nz_tot = nz;
  }
  if (seen != nullptr) seen->nz_out = *nz_tot;
}

// The caller sizes `f` and `a` beforehand. `info` starts as the mode and ends as the status: a
// negative value is a failure, and `solve` takes the mode coming back unchanged as success.
Result run(const std::string& model, eqs_int mode, std::vector<double>& x, std::vector<double>& f,
           std::vector<double>& a, const Pattern& p, EQS_DistEntry entry, eqs_int irow_shift) {
  std::vector<eqs_int> shifted;
  const eqs_int* irow = p.irow.data();
  // Moves every row start by the same amount on a copy, leaving the caller's pattern as it was.
  if (irow_shift != 0) {
    shifted = p.irow;
    for (eqs_int& v : shifted) v += irow_shift;
    irow = shifted.data();
  }
  Result r;
  r.info = mode;
  const eqs_int c20 = qlv::kMaxBlocks, c1000 = qlv::kRealLen, c10 = qlv::kRecLen, c5 = qlv::kCap5,
                cwork = qlv::kWorkLen;
  QLVIDX(model.data(), &r.iblk, &c20, &r.info, static_cast<eqs_len>(model.size()));
  if (r.info < 0) return r;
  qlv::Block* b = fcc::qlv_block(r.iblk);
  if (b == nullptr) {
    r.info = -1;
    return r;
  }
  if (r.info == 1) {
    EQS_QLVPAR(&c1000, &c10, &c5, &r.info);
    if (r.info < 0) return r;
  }
  // The scratch is shared by all models, while the work arrays taken from `b` belong to this
  // model's block.
  double(*s)[qlv::kScratchLen] = fcc::qlv_scratch().s;
  eqs_int* w = b->w1_7;
  eqs_int* v = b->w13_23;
  const eqs_int nvar = static_cast<eqs_int>(x.size()), neqn = static_cast<eqs_int>(p.irow.size()) - 1;
  EQS_QLVMSQLV(&nvar, &neqn, f.data(), x.data(), s[0], &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &c10, &c5,
               &b->w8_10[0], &b->w8_10[1], &b->w8_10[2], b->rec11, b->rec10a, b->rec10b, &c1000, b->ra[0], b->ra[1],
               b->ra[2], b->ra[3], &b->w11_12[0], &b->w11_12[1], &cwork, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
               &v[6], &v[7], &v[8], &v[9], &v[10], b->work, s[1], s[2], s[3], s[4], s[5], &r.info, a.data(), &b->w24,
               &r.ideriv, p.cols.data(), irow, entry);
  return r;
}

// Flat profiles at 1 with K at its rate already meet the four rows of point 1 and the junctions,
// leaving residuals of k and 2 k at the other points.
std::vector<double> initial_guess(const Splines& s) {
  const Counts c = counts(s);
  std::vector<double> x(static_cast<std::size_t>(c.nvar), 1.0);
  x[static_cast<std::size_t>(lumped_col(s, 1) - 1)] = kRate;
  return x;
}

// Gaussian elimination with row exchanges on a row-major matrix. The matrix is a copy and is used
// up; `r` enters as the right-hand side and leaves as the solution, or partly reduced when false
// is returned.
bool dense_solve(std::vector<double> m, std::vector<double>& r, int n) {
  auto at = [&](int i, int j) -> double& { return m[static_cast<std::size_t>(i) * n + j]; };
  for (int c = 0; c < n; ++c) {
    int piv = c;
    for (int i = c + 1; i < n; ++i)
      if (std::fabs(at(i, c)) > std::fabs(at(piv, c))) piv = i;
    if (at(piv, c) == 0.0) return false;
    if (piv != c) {
      for (int j = 0; j < n; ++j) std::swap(at(c, j), at(piv, j));
      std::swap(r[static_cast<std::size_t>(c)], r[static_cast<std::size_t>(piv)]);
    }
    for (int i = c + 1; i < n; ++i) {
      const double f = at(i, c) / at(c, c);
      if (f == 0.0) continue;
      for (int j = c; j < n; ++j) at(i, j) -= f * at(c, j);
      r[static_cast<std::size_t>(i)] -= f * r[static_cast<std::size_t>(c)];
    }
  }
  for (int i = n - 1; i >= 0; --i) {
    double v = r[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < n; ++j) v -= at(i, j) * r[static_cast<std::size_t>(j)];
    r[static_cast<std::size_t>(i)] = v / at(i, i);
  }
  return true;
}

// Newton's method from the initial guess. K starts at its rate, so its step is zero and the
// remaining equations are linear in the profiles: one step is enough, up to rounding.
Solution solve(const std::string& model, const Splines& s, double tol, int max_iter) {
  const Counts c = counts(s);
  const Pattern p = pattern(s);
  Solution sol;
  sol.x = initial_guess(s);
  std::vector<double> f(static_cast<std::size_t>(c.neqn)), a(static_cast<std::size_t>(c.nnz));
  const int n = static_cast<int>(c.nvar);
  for (int it = 0; it <= max_iter; ++it) {
    if (run(model, 2, sol.x, f, a, p).info != 2) return sol;
    double worst = 0.0;
    for (double v : f) worst = std::max(worst, std::fabs(v));
    if (worst < tol) {
      sol.converged = true;
      // Counts the steps taken, so a guess that already meets the tolerance gives 0.
      sol.iterations = it;
      return sol;
    }
    if (run(model, 7, sol.x, f, a, p).info != 7) return sol;
    std::vector<double> m(static_cast<std::size_t>(n) * n, 0.0);
    // Entries are placed by position, so `counts` and `pattern` must agree on their number; two on
    // the same place would add up.
    for (std::size_t k = 0; k < a.size(); ++k)
      m[static_cast<std::size_t>(p.rows[k] - 1) * n + static_cast<std::size_t>(p.cols[k] - 1)] += a[k];
    // The step solves J dx = -f; after the solve `f` holds the step, not the residuals.
    for (double& v : f) v = -v;
    if (!dense_solve(m, f, n)) return sol;
    for (int j = 0; j < n; ++j) sol.x[static_cast<std::size_t>(j)] += f[static_cast<std::size_t>(j)];
  }
  return sol;
}

}  // namespace fcctest::ode
