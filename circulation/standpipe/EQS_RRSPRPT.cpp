// The standpipe's report: one page under the common report head, the
// summary section with nine values of the block as the host holds them.
// Unit texts are taken at every report, so a report follows the host's
// current units. A report option beginning with "NONE" writes nothing.
#include <string_view>

#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"
#include "frame/report.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace {

using fcc::i64;
namespace rrsp = fcc::rrsp;

constexpr i64 kUnitLen = 16;
enum Unit { kMolar, kTemp, kPres, kLength, kMass, kNone, kUnits };
constexpr std::string_view kExamples[] = {"LBMOL/H", "F", "PSIA", "M"};

struct Row {
  std::string_view label;
  Unit unit;
  int out;
  int k = 0;
};
constexpr Row kRows[] = {
    {"Flue Gas In    ", kMolar, rrsp::kInMole},
    {"Cata In        ", kMass, rrsp::kInSolid, rrsp::kSolidMass},
    {"Top Aeratio Gas", kMolar, rrsp::kAerMole},
    {"Cat Temp In    ", kTemp, rrsp::kInSolid, rrsp::kSolidTemp},
    {"Void Frac In   ", kNone, rrsp::kVoidIn},
    {"Cat Pres In    ", kPres, rrsp::kInSolid, rrsp::kSolidPres},
    {"Total Length   ", kLength, rrsp::kLength},
    {"Void Frac Out  ", kNone, rrsp::kVoidOut},
    {"Cat Pres Out   ", kPres, rrsp::kOutSolid, rrsp::kSolidPres},
};

}  // namespace

extern "C" void EQS_RRSPRPT(const char* name, const char* title, const eqs_int* iopt, const eqs_int* nv,
                            const eqs_int* /*vnums*/, const eqs_int* ncoke, const eqs_int* na,
                            const eqs_int* /*anums*/, const eqs_int* units, const eqs_int* /*gopt*/, const double* x,
                            const char* repopt, const eqs_int* lurpt, eqs_int* ierr, eqs_len name_len,
                            eqs_len title_len, eqs_len repopt_len) {
  if (fcc::report_off(fcc::FText(repopt, repopt_len))) return;
  char unit[kUnits][kUnitLen];
  for (int k = 0; k < 4; ++k) {
    i64 code = 0;
    EQS_EUCDEF(kExamples[k].data(), unit[k], &code, ierr, static_cast<i64>(kExamples[k].size()), kUnitLen);
  }
  EQS_EUCUNIT(&units[0], unit[kMass], ierr, kUnitLen);
  fcc::fblank(unit[kNone], kUnitLen);
  const rrsp::Offsets o = rrsp::offsets(iopt, *nv, *ncoke, *na);

  const i64 u = *lurpt;
  fcc::report_head(u, "FCC Stand Pipe          : ", fcc::FText(name, name_len), "RRSP ", 10241,
                   fcc::FText(title, title_len));
  fcc::write_line(u, std::string_view{});
  fcc::write_line(u, std::string_view{});
  fcc::write_line(u, fcc::Line().at(3, "F C C    S T A N D P I P E    S E C T I O N    S U M M A R Y"));
  for (const Row& r : kRows) {
    fcc::Line l;
    l.at(2, r.label);
    if (r.unit != kNone) l.at(18, std::string_view(unit[r.unit], kUnitLen));
    l.at(31, "").PE(x[o.at(r.out, r.k) - 1], 12, 5);
    fcc::write_line(u, l);
  }
}
