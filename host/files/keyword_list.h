// The KEY=VALUE lists the open and close routines take
// ("STATUS=OLD,READONLY").
#pragma once

#include <functional>
#include <string_view>

namespace eqhost {

// KEY=VALUE items, comma separated, blanks and case ignored: each is handed
// to `take` upper-cased and without blanks (VALUE empty when there is no
// "="); `take` returns false to refuse one. False when one was refused or
// an item is empty.
bool parse_keyword_list(std::string_view text,
                        const std::function<bool(std::string_view key, std::string_view value)>& take);

}  // namespace eqhost
