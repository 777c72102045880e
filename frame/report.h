// The frame of every family's report (mode 5) on the report unit: a new
// page, an empty line, the banner with the build number, the family's title
// line with the model name and, from column 71, the family code and the
// family's number, the description line with the instance's title, and an
// empty line. The family's sections follow.
#pragma once

#include <string_view>

#include "host/text/ftext.h"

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

// ---- streams side by side ----------------------------------------------------
// Reports of several streams print them in blocks of at most four columns:
// a caption over each column from columns 34, 46, 58 and 70 (always four),
// the stream numbers in three columns ending at 37, 49, 61 and 73 (one per
// stream of the block), four groups of ten dashes from columns 32, 44, 56
// and 68; then rows of a caption from column 2 (15 characters), a unit text
// from column 17 and one value per stream, in 12-character exponent fields
// (1PE12.5) from columns 31, 43, 55 and 67, or in the fixed form (F10.6,
// ten asterisks when a value does not fit) from a given column, twelve
// columns apart. A block of one stream is a single column.
inline constexpr int kBlockStreams = 4;

// N empty lines.
void write_blank_lines(i64 unit, int n);

void block_captions(i64 unit, std::string_view caption);
// LEAD (from column 8, when not empty) and the numbers FIRST .. FIRST+COUNT-1.
void block_numbers(i64 unit, std::string_view lead, i64 first, i64 count);
// The dashes, after 25 dashes from column 2 when LEAD.
void block_dashes(i64 unit, bool lead);
void value_row(i64 unit, std::string_view caption, std::string_view units, const double* v, i64 count);
void fraction_row(i64 unit, std::string_view caption, const double* v, i64 count, int col);

// The coke composition of a block: two empty lines, the "Stream" captions,
// "Composition" with the numbers FIRST .. FIRST+COUNT-1, the dashes and the
// rows "COKE_C" .. "COKE_S" of VALUE(k, e) (stream FIRST + k, element e from
// 0) in the fixed form.
inline constexpr std::string_view kCompositionRows[5] = {"COKE_C", "COKE_H", "COKE_O", "COKE_N", "COKE_S"};
template <class Value>
void composition_block(i64 unit, i64 first, i64 count, Value&& value) {
  write_blank_lines(unit, 2);
  block_captions(unit, "Stream");
  block_numbers(unit, "Composition", first, count);
  block_dashes(unit, true);
  double v[kBlockStreams];
  for (int e = 0; e < 5; ++e) {
    for (i64 k = 0; k < count && k < kBlockStreams; ++k) v[k] = value(k, e);
    fraction_row(unit, kCompositionRows[e], v, count, 31);
  }
}

}  // namespace fcc
