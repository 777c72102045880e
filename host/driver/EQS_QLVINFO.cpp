#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/driver/qlvdriver.h"

// "ORDER": the order of the spline of the point being evaluated; "POINT": the
// point's place (1 .. order + 1) in that spline. -1 outside an entry call of
// the driver and for any other key.
extern "C" eqs_int EQS_QLVINFO(const char* key, eqs_len key_len) {
  const std::string_view k = fcc::FText(key, key_len).trimmed();
  const eqhost::dist::CurrentPoint& p = eqhost::dist::current_point();
  if (k == "ORDER") return p.order;
  if (k == "POINT") return p.place;
  return -1;
}
