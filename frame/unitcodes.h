// The host's unit codes and one-value conversions as the models' first
// calls take them: each look-up with a status word of its own, a failure
// counted once in the caller's error count, so that a family marks its
// cache done only when every look-up succeeded.
#pragma once

#include <cstdint>
#include <string_view>

namespace fcc {

using i64 = std::int64_t;

// The code of the host's current unit of the class of EXAMPLE.
bool current_unit_code(std::string_view example, i64& code, i64* nerr);
// The code of exactly the unit UNIT.
bool unit_code(std::string_view unit, i64& code, i64* nerr);
// V in unit FROM converted to unit TO (V itself when the host refuses).
bool converted_value(i64 from, i64 to, double v, double& out, i64* nerr);

}  // namespace fcc
