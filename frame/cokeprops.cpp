// Shared pieces of the coke thermal properties: the unit caches of the plain
// and the forward-mode routine, their first-call look-ups and the message of
// a failed unit conversion.
#include "frame/cokeprops.h"

#include "host/msgbox.h"

namespace fcc {
namespace {

CokeUnits g_plain;
CokeUnits g_fwd;

// 21 dashes before the title word and 22 after: the title of the unit
// messages of the coke properties and of the freeboard kinetics.
constexpr std::string_view kCokeErrorTitle = "+--------------------- ERROR ----------------------+";

// A failed look-up adds 1 to the count; true when it succeeded.
bool current_unit(std::string_view example, i64& code, i64* nerr) {
  Fixed<8> label;  // the unit's text is not used
  i64 st = 0;
  EQS_EUCDEF(example.data(), label.c, &code, &st, static_cast<i64>(example.size()), label.size());
  if (st != 0) ++*nerr;
  return st == 0;
}

bool fixed_unit(std::string_view unit, i64& code, i64* nerr) {
  i64 st = 0;
  EQS_EUCINDEX(unit.data(), &code, &st, static_cast<i64>(unit.size()));
  if (st != 0) ++*nerr;
  return st == 0;
}

}  // namespace

CokeUnits& coke_units_plain() { return g_plain; }
CokeUnits& coke_units_fwd() { return g_fwd; }

void coke_units_lookup(CokeUnits& u, i64* nerr) {
  bool ok = current_unit("R", u.t_cur, nerr);
  ok = fixed_unit("K", u.t_fix, nerr) && ok;
  ok = current_unit("PSIA", u.p_cur, nerr) && ok;
  ok = fixed_unit("PSIA", u.p_fix, nerr) && ok;
  ok = current_unit("Kcal/kg", u.h_cur, nerr) && ok;
  ok = fixed_unit("kcal/kg", u.h_fix, nerr) && ok;
  ok = current_unit("kg/m3", u.d_cur, nerr) && ok;
  ok = fixed_unit("kg/m3", u.d_fix, nerr) && ok;
  ok = current_unit("Kcal/Kg K", u.c_cur, nerr) && ok;
  ok = fixed_unit("Kcal/Kg K", u.c_fix, nerr) && ok;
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
