/*
 * Fills the table of unit texts shown beside catalyst stream values and turns stream numbers into
 * digits.
 */
#include "frame/catstream.h"

#include "frame/builder.h"

namespace fcc::catstream {

void unit_texts(i64 flow, bool heat, UnitTexts& u, i64& nerr) {
  build::unit_of_code(flow, u.t[kFlow], nerr);
  build::unit_of_class("F", "deg ", u.t[kTemp], nerr);
  build::unit_of_class("PSIA", "", u.t[kPres], nerr);
  build::unit_of_class("kcal/kg", "", u.t[kEnth], nerr);
  build::unit_of_class("kg/m3", "", u.t[kDens], nerr);
  build::unit_of_class("m", "", u.t[kLength], nerr);
  build::unit_of_class("kcal/kg k", "", u.t[kHeatCap], nerr);
  if (heat) build::unit_of_class("kcal/h", "", u.t[kHeatRate], nerr);
  fassign(u.t[kWf], kUnitLen, "wf");
  fassign(u.t[kPpm], kUnitLen, "ppm_wt");
}

// A value outside 0 to 99 becomes 0; 7 gives "7" with n = 1, 42 gives "42" with n = 2.
Number::Number(i64 k) {
  if (k < 0 || k > 99) k = 0;
  if (k >= 10) c[n++] = static_cast<char>('0' + k / 10);
  c[n++] = static_cast<char>('0' + k % 10);
}

}  // namespace fcc::catstream
