// The host's distributed-model driver: what it keeps in the block storage
// that the dispatcher lends (host/driver/qlv.h), and the helpers its
// routines share.
//
// A distributed block is laid out point by point: S splines, spline s of
// order o_s (2 or 3) with o_s + 1 points, numbered over all splines, the
// first point of every spline after the first being its own copy of the
// junction point (same position as the last point of the spline before).
// P = sum of (o_s + 1). Variable k of point p is column (p - 1)*NVP + k; the
// NVL lumped variables follow, columns P*NVP + 1 .. NVAR. Rows: point 1's
// NE1 rows, then NEL rows for every later point that carries rows (all but
// the first point of splines 2..S), then NVP*(S - 1) junction rows, variable
// after variable, junctions within a variable. The points of spline s lie
// equally spaced between break points b_(s-1) and b_s of the length [0, 1].
//
// Modes of EQS_QLVMSQLV: 1 lays the block out from its model's collocation
// data (the .mcd file of model "MDL" in directory "MDIR") and calls the
// entry routine once at point 1; 5 and 10 call it once at point 1; 2 and 7
// are passes: point 1, then every point with rows in increasing order, then
// the junction rows, which the driver writes itself; any other mode does
// nothing. Before the entry calls of every mode the stored profile is
// refreshed from the block's variables. Each entry call gets: the point's
// variables XP, all lumped variables XL, its position ZP, its residual slice
// F, the block's Jacobian values A with the running count NZ_tot (0 at
// point 1, carried from point to point), DWT the o + 1 derivative weights of
// the point's spline at the point (with respect to the whole length), DXP(k)
// = sum_j DWT(j) * x_k(point j of the spline), the point number Cpt, NVAR :=
// NVP, NEQN := NVL, argument 15 the point's share (its rows, and in mode 7
// the count NZ_tot reaches with its values), argument 16 the real array
// whose element 1 is the end position; EQS_QLVINFO gives the point's order
// and place meanwhile.
//
// Meaning of the lent storage, by the driver argument that receives it:
//   6  NVP     variables per point             (QLVVAL reads it)
//   7  NVL     lumped variables
//   8  NE1     rows of point 1
//   9  NEL     rows of every later point with rows
//   10 NJN     junction rows, NVP*(S - 1)
//   11 S       splines                         (QLVVAL, EQS_QLVJZINT)
//   12 P       points                          (QLVVAL, EQS_QLVJZINT)
//   15 NVAR and 16 NEQN of the set-up; 17 not used (0)
//   18 record: word 1 the layout tag (kTag when the set-up succeeded, 0
//      otherwise), word 2 the layout version, word 3 1 when the stored
//      profile holds the block's variables of the latest call; others 0
//   19, 20 records: not used (0)
//   22 real array: element 1 the end position of the length (1.0), handed to
//      the entry routine as its argument 16
//   23 real array: the axial derivatives DXP of the current point
//   24 real array: the derivative weights DWT of the current point
//   25 real array, 26, 27, 30, 33, 34, 36 to 38, 48: not used
//   29 position in the work area of the derivative weights: per point p,
//      kMaxPoints values from position + (p - 1)*kMaxPoints, the first o + 1
//      of them the weights DWT of p's spline at p
//   31 position of the break points b_0 .. b_S      (S + 1 reals)
//   32 position of the spline orders, as reals      (S reals)
//   35 position of the point positions z_1 .. z_P   (P reals)
//   39 position of the stored profile: the P*NVP point variables of the
//      block, in the block's own order             (P*NVP reals)
// Positions are 1-based in the work area (argument 40). The six shared
// scratch arrays are not used.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eqhost::dist {

using i64 = std::int64_t;

inline constexpr i64 kTag = 0x514C5644;  // the layout tag of a block that is set up
inline constexpr i64 kVersion = 1;
inline constexpr i64 kMaxSplines = 20;
inline constexpr i64 kMinOrder = 2, kMaxOrder = 3;  // the orders the families accept
inline constexpr i64 kMaxPoints = kMaxOrder + 1;    // points of one spline at most

// Words of the eleven-word record.
inline constexpr int kHdrTag = 0, kHdrVersion = 1, kHdrProfile = 2;

// The point being evaluated, for EQS_QLVINFO: the order of its spline and its
// place in it; -1 outside an entry call.
struct CurrentPoint {
  i64 order = -1, place = -1;
};
CurrentPoint& current_point();

// The capacities EQS_QLVPAR recorded (0 while none is recorded).
struct Capacities {
  i64 real = 0, rec = 0, cap5 = 0;
};
Capacities& recorded_capacities();

// Forget the block numbers QLVIDX gave, as a new host process has none. For
// test programs that run many tests in one process; a host program never
// calls it, since a block number is kept for the life of the process.
void forget_block_names();

// The spline layout of a block as QLVVAL and EQS_QLVJZINT see it.
struct Layout {
  i64 nspl = 0, npts = 0;
  const double* breaks = nullptr;  // b_0 .. b_S
  const double* orders = nullptr;  // o_1 .. o_S
  const double* nodes = nullptr;   // z_1 .. z_P
};

// True when the counts and orders hold together (S within 1..kMaxSplines,
// every order accepted, P the sum of the point counts).
bool layout_ok(const Layout& l);

// The spline that holds position z (a position on an inner break point
// belongs to the spline that begins there, the end to the last spline) and
// the global number of its first point. False outside [b_0, b_S].
struct Span {
  i64 spline = 0, first = 0, order = 0;
};
bool spline_at(const Layout& l, double z, Span* span);

// Values at z of the n Lagrange basis polynomials of the nodes x_1 .. x_n.
// At a node the basis values are exactly 1 and 0.
void lagrange(const double* x, i64 n, double z, double* w);
// Derivatives at node x_j (1-based) of the n basis polynomials.
void lagrange_slope_at_node(const double* x, i64 n, i64 j, double* w);

// The lent storage of one block, as the driver receives it.
struct Storage {
  i64 *nvp, *nvl, *ne1, *nel, *njn, *nspl, *npts;  // arguments 6 to 12
  i64 *nvar, *neqn;                                // arguments 15, 16
  i64* hdr;                                        // argument 18
  double* ra[4];                                   // arguments 22 to 25
  i64* pos[11];                                    // arguments 29 to 39
  double* work;                                    // argument 40
  i64 cap_real, cap_work;                          // lengths of the real arrays and the work area

  // Work-area positions by driver argument.
  i64& pos_dwt() const { return *pos[0]; }       // 29
  i64& pos_breaks() const { return *pos[2]; }    // 31
  i64& pos_orders() const { return *pos[3]; }    // 32
  i64& pos_nodes() const { return *pos[6]; }     // 35
  i64& pos_profile() const { return *pos[10]; }  // 39
  double* at(i64 position) const { return work + (position - 1); }
  bool set_up() const { return hdr[kHdrTag] == kTag; }
};

// Lay a block out from its model's collocation data (file MODEL.mcd in DIR):
// the counts must agree with the block's NVAR and NEQN, the splines be of
// the accepted orders with break points increasing from 0 to 1, and the
// tables fit the lent storage. On success every word of the layout is
// written and the tag set; on failure the block is left without its tag and
// WHY holds the reason.
bool set_up(const Storage& s, std::string_view dir, std::string_view model, i64 nvar, i64 neqn, std::string* why);

// One line on the "STD" and "OUT" units: " <routine>: <text>".
void message(std::string_view routine, std::string_view text);

}  // namespace eqhost::dist
