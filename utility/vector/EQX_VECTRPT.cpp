// The vector math model's report: the common head and the three counts.
#include "frame/report.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "utility/vector/vector.h"

namespace {

// The printed length of a text: a negative length counts as 0.
fcc::i64 printed(fcc::i64 n) { return n < 0 ? 0 : n; }

}  // namespace

extern "C" void EQX_VECTRPT(const double* /*x*/, const eqs_int* nvec, const eqs_int* nscal, const eqs_int* nelem,
                            const eqs_int* /*ioper*/, const eqs_int* /*isoper*/, const eqs_int* /*incscal*/,
                            const eqs_int* /*isumfin*/, const char* name, const char* title, const char* repopt,
                            const eqs_int* lurpt, const eqs_int* /*mode*/, eqs_len name_len, eqs_len title_len,
                            eqs_len repopt_len) {
  if (fcc::report_off(fcc::FText(repopt, repopt_len))) return;
  const fcc::i64 nlen = printed(EQS_STRLEN(name, name_len));
  const fcc::i64 tlen = printed(EQS_STRLENB(title, title_len));
  const fcc::i64 u = *lurpt;
  fcc::report_head(u, "FCC Vector Math Model   : ", fcc::FText(name, nlen), "VECT ", 10243, fcc::FText(title, tlen));

  const struct {
    const char* text;
    eqs_int value;
  } counts[] = {
      {"Number of Vector Elements   :    ", *nelem},
      {"Number of Vectors           :    ", *nvec},
      {"Number of Scalars           :    ", *nscal},
  };
  for (const auto& c : counts) {
    fcc::write_line(u, std::string_view{});
    fcc::write_line(u, fcc::Line().at(2, c.text).I(c.value, 3));
  }
  fcc::write_line(u, std::string_view{});
}
