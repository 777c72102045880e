// Numbers read from text as the configuration files and the host's
// statements write them: whole numbers and finite reals, nothing else.
#pragma once

#include <cstdint>
#include <string_view>

namespace eqhost {

// An integer: optional sign and decimal digits, blanks around ignored.
// False when the text is anything else or does not fit 64 bits.
bool parse_int(std::string_view text, std::int64_t* out);
// A finite real: optional sign, digits with an optional decimal point (at
// least one digit, the leading one may be missing), an optional exponent
// E or D with optional sign and digits; blanks around ignored. False for
// anything else, for infinities, NaN and values out of range.
bool parse_real(std::string_view text, double* out);

}  // namespace eqhost
