// Shared pieces of the coke thermal properties: the unit caches of the plain
// and the forward-mode routine, their first-call look-ups and the message of
// a failed unit conversion.
#include "frame/cokeprops.h"

#include "frame/unitcodes.h"
#include "host/console/msgbox.h"

namespace fcc {
namespace {

CokeUnits g_plain;
CokeUnits g_fwd;

// 21 dashes before the title word and 22 after: the title of the unit
// messages of the coke properties and of the freeboard kinetics.
constexpr std::string_view kCokeErrorTitle = "+--------------------- ERROR ----------------------+";

}  // namespace

CokeUnits& coke_units_plain() { return g_plain; }
CokeUnits& coke_units_fwd() { return g_fwd; }

void coke_units_lookup(CokeUnits& u, i64* nerr) {
  bool ok = current_unit_code("R", u.t_cur, nerr);
  ok = unit_code("K", u.t_fix, nerr) && ok;
  ok = current_unit_code("PSIA", u.p_cur, nerr) && ok;
  ok = unit_code("PSIA", u.p_fix, nerr) && ok;
  ok = current_unit_code("Kcal/kg", u.h_cur, nerr) && ok;
  ok = unit_code("kcal/kg", u.h_fix, nerr) && ok;
  ok = current_unit_code("kg/m3", u.d_cur, nerr) && ok;
  ok = unit_code("kg/m3", u.d_fix, nerr) && ok;
  ok = current_unit_code("Kcal/Kg K", u.c_cur, nerr) && ok;
  ok = unit_code("Kcal/Kg K", u.c_fix, nerr) && ok;
  u.lu_std = EQS_INT("STD ", 4);
  u.lu_out = EQS_INT("OUT ", 4);
  u.done = ok;
}

bool unit_index_message(std::string_view routine, std::string_view what, i64 code, i64 u1, i64 u2,
                        std::string_view lead) {
  Fixed<8> mdl;
  EQS_CHAR(mdl.c, mdl.size(), "MDL", 3);
  std::string_view name = mdl.trimmed();
  if (name.empty()) name = " ";
  Box box(kCokeErrorTitle);
  box.line().add(lead).add("From ").add(routine).add(" in model \"").add(name).add("\".");
  box.empty();
  box.line().add(lead).add(what).I(code, 6).add(" is invalid.");
  return box.write2(u1, u2);
}

bool coke_unit_message(const CokeUnits& u, std::string_view what, i64 code) {
  return unit_index_message("EQS_COKTHERM", what, code, u.lu_std, u.lu_out);
}

}  // namespace fcc
