// The spline configuration of the distributed families (riser, dense bed,
// freeboard): the number of splines, one polynomial order per spline and
// the break points on the dimensionless length, with the statements that
// set them. Spline s has order + 1 collocation points and shares its first
// point with the last point of spline s - 1.
//
// The statements keep a refused value out of the configuration: a count
// outside 1 .. the capacity, an order that is neither quadratic nor cubic,
// or a break-point index outside 0 .. the capacity leaves what was there
// and counts one error, so no later loop runs past the 21 entries and no
// order of 0 reaches a division.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/cfgreader.h"

namespace fcc::splines {

using i64 = std::int64_t;

inline constexpr i64 kCap = 20;          // splines at most
inline constexpr i64 kEntries = kCap + 1;  // orders and break points kept

// The defaults: 4 cubic splines on 0, 0.02, 0.1, 0.55, 1.0; every other
// order 3 and break point 0.
void preset(i64& n, i64* orders, double* breaks);

// NUMBER OF SPLINES: Taken with a count of 1 .. cap; Above (nothing stored,
// requested holds the value) for a count above cap, whose box is the
// family's; Refused (boxed and counted here) for a count below 1 or a value
// that is not an integer.
enum class Count { Taken, Above, Refused };
Count count(CfgReader& rd, i64 cap, i64& n, i64& requested);
// The box of a count above the capacity: "NUMBER OF SPLINES for build or
// reconfig: " with the count and "exceeds maximum allowed: " with the
// capacity; one error.
void above_box(CfgReader& rd, i64 requested, i64 cap);

// SPLINE POINT LOCATION (i): break point i (0 .. cap) := the value.
void location(CfgReader& rd, i64 cap, double* breaks);

// SPLINE POLYNOMIAL ORDER: QUADRATIC or 2, CUBIC or 3 (by the first four
// letters), for splines 1 .. n.
void order(CfgReader& rd, i64 n, i64* orders);

// Whether the break points rise strictly from exactly 0 to exactly 1 over
// n splines (1 <= n <= cap).
bool rising(i64 n, i64 cap, const double* breaks);

}  // namespace fcc::splines
