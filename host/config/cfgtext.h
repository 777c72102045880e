// Text helpers of the configuration reading routines: the statement lines
// of a configuration unit and the value lists that may continue over
// several lines. (The numbers in them are read by host/text/numbers.h.)
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/settings/hoststate.h"

namespace eqhost {

// The next line of a configuration unit that is neither blank nor a comment
// (first non-blank character "!", "#" or "*"), tabs turned into blanks and
// trailing blanks removed. *lineno is advanced by one for every line read.
// Returns 0, -1 at end of file, 1 when the unit cannot be read.
int next_statement_line(i64 unit, std::string& line, i64* lineno);

// A one-line host message about configuration line LINENO:
// "  Configuration line <lineno>: <what>".
void config_note(i64 lineno, std::string_view what);
// The message for a line longer than its field of `limit` characters.
void config_note_long(i64 lineno, i64 limit);

// A value list: the field line(vfirst:vlast) and, while a line ends with "&"
// or ",", the following statement lines of the unit, which then replace the
// caller's line (blank-padded to line_len; *linelen and *lineno follow).
// Within a line, items are separated by commas, or by blanks when the line
// has no comma; an item in single or double quotes keeps its inner blanks.
// Each item is handed to `item` with its 1-based position in the list.
// Returns the number of errors found (an empty item, an unclosed quote, a
// line longer than line_len, end of file while continuing), each reported
// by a one-line host message.
i64 read_list(i64 unit, char* line, i64 line_len, i64* linelen, i64* lineno, i64 vfirst, i64 vlast,
              const std::function<void(std::string_view item, i64 pos)>& item);

// read_list into at most `cap` places: store(item, pos) is called for the
// positions 1..cap and returns the errors it found in the item; items beyond
// cap count one error (with the message "more <what> in the list than it
// can hold."). Returns the number of items stored; errors are added to *errors.
i64 read_capped_list(i64 unit, char* line, i64 line_len, i64* linelen, i64* lineno, i64 vfirst, i64 vlast, i64 cap,
                     std::string_view what, const std::function<i64(std::string_view item, i64 pos)>& store,
                     i64* errors);

}  // namespace eqhost
