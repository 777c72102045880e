/*
 * Writes the frame and the side-by-side stream tables of a report to the unit the caller names. A
 * table function fills one Line by column position and writes it once, so a table is built by
 * calling captions, numbers, dashes and then the rows in that order. Nothing is kept between
 * calls. Loops over streams stop at kBlockStreams, so further streams need another block with its
 * own first number and values.
 */
#include "frame/report.h"

#include "host/eqs_host.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace fcc {

bool report_off(FText repopt) { return repopt.cols(1, 4) == std::string_view("NONE"); }

void report_banner(i64 unit) {
  EQS_PAGE(&unit);
  write_line(unit, std::string_view{});
  write_line(unit, Line().at(1, "Quillmere Vantrel").at(70, "BUILD ").I(kBuildNumber, 5));
}

void report_head(i64 unit, std::string_view family_title, FText name, std::string_view code, i64 number,
                 FText title) {
  report_banner(unit);
  write_line(unit, Line().at(1, family_title).add(name.full()).at(71, code).I(number, 5));
  write_line(unit, Line().at(1, "Description: ").add(title.full()));
  write_line(unit, std::string_view{});
}

namespace {

// Distance between the columns of neighbouring streams, equal to the 12-character exponent field:
// the second value starts at 31 + 12 = 43.
constexpr int kColumnStep = 12;

}  // namespace

void write_blank_lines(i64 unit, int n) {
  for (int k = 0; k < n; ++k) write_line(unit, std::string_view{});
}

void block_captions(i64 unit, std::string_view caption) {
  Line l;
  for (int k = 0; k < kBlockStreams; ++k) l.at(34 + kColumnStep * k, caption);
  write_line(unit, l);
}

void block_numbers(i64 unit, std::string_view lead, i64 first, i64 count) {
  Line l;
  if (!lead.empty()) l.at(8, lead);
  // The empty text only sets the column: for k = 1 the number fills 47 to 49.
  for (i64 k = 0; k < count && k < kBlockStreams; ++k) l.at(35 + kColumnStep * static_cast<int>(k), "").I(first + k, 3);
  write_line(unit, l);
}

void block_dashes(i64 unit, bool lead) {
  Line l;
  if (lead) l.at(2, "-------------------------");
  for (int k = 0; k < kBlockStreams; ++k) l.at(32 + kColumnStep * k, "----------");
  write_line(unit, l);
}

void value_row(i64 unit, std::string_view caption, std::string_view units, const double* v, i64 count) {
  Line l;
  l.at(2, caption).at(17, units);
  for (i64 k = 0; k < count && k < kBlockStreams; ++k) l.at(31 + kColumnStep * static_cast<int>(k), "").PE(v[k], 12, 5);
  write_line(unit, l);
}

void fraction_row(i64 unit, std::string_view caption, const double* v, i64 count, int col) {
  Line l;
  l.at(2, caption);
  for (i64 k = 0; k < count && k < kBlockStreams; ++k) l.at(col + kColumnStep * static_cast<int>(k), "").F(v[k], 10, 6);
  write_line(unit, l);
}

}  // namespace fcc
