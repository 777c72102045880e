// A small distributed test family for the host's distributed-model driver:
// the ODE dy/dz = -k y, dw/dz = -2 k w on [0, 1] with y(0) = w(0) = 1, on
// splines of order 2 or 3, with two lumped variables: k itself (fixed by the
// equation k = kRate) and the outlet value y(1), taken from the stored
// profile through EQS_QLVINT and EQS_QLVINTJC. Solution: y = exp(-k z),
// w = exp(-2 k z).
//
// Block layout (as the driver lays it out): point variables y, w; lumped
// variables k, y_out. Point 1 rows: y - 1, w - 1, k - kRate, y_out - y(1).
// Later point rows: dy/dz + k y, dw/dz + 2 k w. Junction rows last. The
// structural twin (host flag "SPAR" 1) is the residuals with y(1) taken just
// inside the end, so that it depends on every declared non-zero.
//
// The family is not part of the library: tests drive it through the driver
// (directly, with the dispatcher's block storage, as the dispatcher does).
#pragma once

#include <string>
#include <vector>

#include "host/eqs_host.h"

namespace fcctest::ode {

inline constexpr eqs_int kNvp = 2, kNvl = 2;  // point and lumped variables
inline constexpr eqs_int kNe1 = 4, kNel = 2;  // rows of point 1 and of a later point
inline constexpr double kRate = 0.7;

struct Splines {
  std::vector<eqs_int> orders;  // per spline
  std::vector<double> breaks;   // orders.size() + 1, from 0 to 1
  // NSPL splines of one order on equal lengths.
  static Splines even(int nspl, eqs_int order);
};

struct Counts {
  eqs_int points = 0, nvar = 0, neqn = 0, nnz = 0;
};
Counts counts(const Splines& s);
// Positions z_1 .. z_P of the points (equally spaced within each spline).
std::vector<double> positions(const Splines& s);
// Column (1-based) of point variable VAR (1 y, 2 w) at point P, and of lumped variable J.
inline eqs_int col(eqs_int p, eqs_int var) { return (p - 1) * kNvp + var; }
eqs_int lumped_col(const Splines& s, eqs_int j);

// Names of the block's variables (Y_<p>, W_<p>, then K, Y_OUT) and of its
// equations (in row order), for the model files of a plant.
struct Names {
  std::vector<std::string> vars, eqns;
};
Names names(const Splines& s);

// The model's collocation data, written through EQS_MCDFIL into DIR; false
// when the host refused.
bool write_mcd(const std::string& dir, const std::string& name, const Splines& s);

// The declared non-zeros in the order of the Jacobian values (1-based rows
// and columns) and the row starts (IROW, 1-based, NEQN + 1 words).
struct Pattern {
  std::vector<eqs_int> rows, cols, irow;
};
Pattern pattern(const Splines& s);

// What the entry routine saw at each call.
struct Seen {
  eqs_int mode = 0, cpt = 0, nvar = 0, neqn = 0, order = 0, place = 0, nz_in = 0, nz_out = 0;
  eqs_int share_rows = 0, share_end = 0;  // the point's share (argument 15)
  double zp = 0.0, end = 0.0;
  double xp[kNvp] = {}, xl[kNvl] = {}, dxp[kNvp] = {}, dwt[4] = {};
};
struct Spy {
  static constexpr int kCap = 256;
  Seen calls[kCap];
  int n = 0;             // calls (only the first kCap are kept)
  eqs_int fail_cpt = 0;  // the point at which the entry returns INFO -1 (0: never)
  eqs_int fail_mode = 0; // ... in this mode only (0: any)
  eqs_int ideriv = 1;    // the derivative option the entry returns
  void clear() { *this = Spy(); }
};
Spy& spy();

extern "C" void TSTODE_ENTRY(eqs_int* nvar, eqs_int* neqn, void* a3, void* a4, double* xp, double* xl, double* zp,
                             double* f, double* a, double* dxp, double* dwt, void* a12, void* a13, eqs_int* cpt,
                             void* a15, double* a16, eqs_int* nz_tot, void* a18, void* a19, void* a20, void* a21,
                             eqs_int* ideriv, eqs_int* info);

// One call as the dispatcher makes it: QLVIDX with the mode (a look-up in
// every mode but 1), EQS_QLVPAR at set-up, then EQS_QLVMSQLV with the
// block's storage, the block's NVAR and NEQN taken from X and the pattern's
// row starts, which IROW_SHIFT moves as plant-wide row starts would be. The
// caller keeps the host setting "MDL" on the model.
struct Result {
  eqs_int info = 0, ideriv = 0, iblk = 0;
};
Result run(const std::string& model, eqs_int mode, std::vector<double>& x, std::vector<double>& f,
           std::vector<double>& a, const Pattern& p, EQS_DistEntry entry = TSTODE_ENTRY, eqs_int irow_shift = 0);

// A starting point: y = w = 1 everywhere, k = kRate, y_out = 1.
std::vector<double> initial_guess(const Splines& s);

// Newton's method on the block through the driver (residuals in mode 2,
// Jacobian in mode 7, dense solve). Stops when the largest residual is below
// TOL.
struct Solution {
  bool converged = false;
  int iterations = 0;
  std::vector<double> x;
};
Solution solve(const std::string& model, const Splines& s, double tol = 1e-12, int max_iter = 30);

// Solve the dense system M d = r (M row-major n x n); false when singular.
bool dense_solve(std::vector<double> m, std::vector<double>& r, int n);

}  // namespace fcctest::ode
