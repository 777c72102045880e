// The KEY=VALUE specifier lists of the open and close routines
// ("STATUS=OLD,READONLY").
#pragma once

#include <functional>
#include <string_view>

namespace eqhost {

// KEY=VALUE specifiers, comma separated, blanks and case ignored: each is
// handed to `spec` upper-cased and without blanks (VALUE empty when there is
// no "="); `spec` returns false to refuse one. False when one was refused or
// an item is empty.
bool parse_specifiers(std::string_view text, const std::function<bool(std::string_view key, std::string_view value)>& spec);

}  // namespace eqhost
