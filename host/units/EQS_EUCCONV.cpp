/*
 * Computes the factor and offset that convert a group of units. When group_factor refuses the
 * group, it adds one error and writes one box saying why to the error and log outputs.
 */
#include "host/eqs_host.h"
#include "host/console/msgbox.h"
#include "host/units/units.h"

namespace {

// Columns of an integer written without blanks.
int width(eqs_int v) {
  int w = v < 0 ? 2 : 1;
  // Dividing before negating keeps the most negative integer from overflowing. For -120, w starts
  // at 2 and a runs through 12 and 1, giving 4 columns.
  for (eqs_int a = v < 0 ? -(v / 10) : v / 10; a != 0; a /= 10) ++w;
  return w;
}

}  // namespace

extern "C" void EQS_EUCCONV(const eqs_int* codes, const eqs_int* expo, const eqs_int* n, double* factor,
                            double* offset, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr) {
  using eqhost::units::GroupResult;
  const GroupResult r = eqhost::units::group_factor(codes, expo, *n, *factor, *offset);
  if (r.status == GroupResult::Ok) return;
  *ierr += 1;

  fcc::Box box = fcc::Box::error();
  box.line().add("Invalid unit conversion group of ").I(*n, width(*n)).add(" units:");
  // 1-based, hence p - 1 below; it stays 0 for BadCount, which does not use it.
  const eqs_int p = r.position;
  switch (r.status) {
    case GroupResult::BadCount:
      box.line().add("a group holds 1 to ").I(eqhost::units::kMaxGroup, width(eqhost::units::kMaxGroup)).add(" units.");
      break;
    case GroupResult::BadCode:
      box.line().add("unit code ").I(codes[p - 1], width(codes[p - 1])).add(" at position ").I(p, width(p));
      box.text("is not a unit of the host.");
      break;
    case GroupResult::BadExponent:
      box.line().add("exponent ").I(expo[p - 1], width(expo[p - 1])).add(" at position ").I(p, width(p));
      box.text("is not 0, +1 or -1.");
      break;
    case GroupResult::Ok:
      break;
  }
  box.write(*luerr);
  // With one output for both, the box is written once.
  if (*lulog != *luerr) box.write(*lulog);
}
