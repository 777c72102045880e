#include "frame/report.h"

#include "host/eqs_host.h"
#include "host/fformat.h"
#include "host/msgbox.h"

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

}  // namespace fcc
