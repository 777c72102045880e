/*
 * Wraps the host's unit look-up and conversion calls: each gives a status word, and a nonzero one
 * adds one to *nerr and returns false.
 */
#include "frame/unitcodes.h"

#include "host/eqs_host.h"
#include "host/text/ftext.h"

namespace fcc {

bool current_unit_code(std::string_view example, i64& code, i64* nerr) {
  Fixed<16> label;  // the unit's text is not used
  i64 st = 0;
  EQS_EUCDEF(example.data(), label.c, &code, &st, static_cast<i64>(example.size()), label.size());
  if (st != 0) ++*nerr;
  return st == 0;
}

bool unit_code(std::string_view unit, i64& code, i64* nerr) {
  i64 st = 0;
  EQS_EUCINDEX(unit.data(), &code, &st, static_cast<i64>(unit.size()));
  if (st != 0) ++*nerr;
  return st == 0;
}

bool converted_value(i64 from, i64 to, double v, double& out, i64* nerr) {
  i64 st = 0;
  // Preset to v before the host is handed its address to fill.
  out = v;
  EQS_EUCX(&from, &to, &v, &out, &st);
  if (st != 0) ++*nerr;
  return st == 0;
}

}  // namespace fcc
