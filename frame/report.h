// The frame of every family's report (mode 5) on the report unit: a new
// page, an empty line, the banner with the build number, the family's title
// line with the model name and, from column 71, the family code and the
// family's number, the description line with the instance's title, and an
// empty line. The family's sections follow.
#pragma once

#include <string_view>

#include "host/ftext.h"

namespace fcc {

inline constexpr i64 kBuildNumber = 10245;

// A new page, an empty line and the banner line with the build number: the
// start of every report page.
void report_banner(i64 unit);

// A report option whose first four characters are "NONE" writes nothing.
bool report_off(FText repopt);

// FAMILY_TITLE is written from column 1 and followed by the model name at
// its full width; CODE (e.g. "CSRC ") and NUMBER in five columns follow
// from column 71; the title is written at its full width.
void report_head(i64 unit, std::string_view family_title, FText name, std::string_view code, i64 number,
                 FText title);

}  // namespace fcc
