/*
 * Keeps one shared copy of the freeboard's working storage and hands out references to it, so a
 * change made through an accessor is seen by the next caller. It also fills the unit-factor caches
 * from unit look-ups, retrying on later calls until one pass succeeds completely, and writes the
 * messages of the point routines, sending failure text to two output units in turn.
 */
#include "regenerator/freeboard/rgfb_data.h"

#include <string_view>

#include "frame/collocation.h"
#include "frame/unitcodes.h"
#include "host/eqs_host.h"
#include "host/console/msgbox.h"

namespace fcc::rgfb {
namespace {

constinit Registry g_registry{kFamily};
constinit Instance g_context{};
constinit InstanceData g_data[kFamily.max_models]{};
constinit FamilyState g_state{};
constinit Scratch g_scratch{};
constinit Factors g_res_factors{}, g_jac_factors{};
constinit KinUnits g_kin_res{}, g_kin_jac{};

// The value of one current unit of the class of EXAMPLE in the fixed unit.
bool current_in_fixed(std::string_view example, std::string_view fixed, double& v, i64* nerr) {
  i64 cur = 0, fix = 0;
  // The single & makes both look-ups run even when the first fails, so each can count its own
  // error; the conversion below runs only with both codes in hand.
  const bool ok = current_unit_code(example, cur, nerr) & unit_code(fixed, fix, nerr);
  return ok && converted_value(cur, fix, 1.0, v, nerr);
}

}  // namespace

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }
InstanceData& instance(i64 slot) { return g_data[slot - 1]; }
FamilyState& state() { return g_state; }
Scratch& scratch() { return g_scratch; }
Factors& res_factors() { return g_res_factors; }
Factors& jac_factors() { return g_jac_factors; }
KinUnits& kin_units_res() { return g_kin_res; }
KinUnits& kin_units_jac() { return g_kin_jac; }

void lookup_factors(Factors& f, i64 luerr, i64 lulog, i64* nerr) {
  if (f.done) return;
  bool ok = current_in_fixed("M", "M", f.fL, nerr);
  // From here each call stands before && ok, so it still runs and counts its own failure after an
  // earlier one has failed.
  ok = current_in_fixed("KG/M3", "KG/M3", f.fD, nerr) && ok;
  ok = current_in_fixed("CP", "CP", f.fV, nerr) && ok;
  ok = current_in_fixed("M/S", "M/S", f.fU, nerr) && ok;
  // Example and fixed unit differ here: with seconds as the current time unit, fT is 1/3600.
  ok = current_in_fixed("S", "H", f.fT, nerr) && ok;
  i64 kcal = 0, enth = 0;
  // This factor runs the other way, from a fixed unit to the current one, and the chain stops at
  // its first failure.
  ok = unit_code("KCAL/KG", kcal, nerr) && current_unit_code("M BTU/LB", enth, nerr) &&
       converted_value(kcal, enth, 1.0, f.enth, nerr) && ok;
  i64 codes[2] = {0, 0};
  const i64 expo[2] = {0, 1}, n = 2;
  if (unit_code("KPA", codes[0], nerr) && current_unit_code("PSIA", codes[1], nerr)) {
    f.p_kpa = codes[0];
    f.p_cur = codes[1];
    i64 st = 0;
    EQS_EUCCONV(codes, expo, &n, &f.a, &f.b, &luerr, &lulog, &st);
    // The conversion call reports through st, so its failure has to be added to the count here.
    if (st != 0) ++*nerr;
    ok = ok && st == 0;
  } else {
    ok = false;
  }
  // One failure leaves done false, and the next call repeats all the look-ups, including those
  // that succeeded.
  f.done = ok;
}

double top_value(i64 pos) {
  const i64 ivar = pos;
  const double top = 1.0;
  return EQS_QLVINT(&ivar, &top);
}

void trace_point1(i64 unit) {
  Line l;
  l.add(" ").add(" Collocation Point = ").list_int(1);
  write_line(unit, l);
}

namespace {
// A line of the failure messages: blank-filled to column 44.
void failure_line(i64 unit, std::string_view text) {
  Line l;
  l.add(text).tab(45);
  write_line(unit, l);
}
}  // namespace

void thermo_failure(std::string_view routine, i64 u1, i64 u2) {
  for (i64 u : {u1, u2}) {
    Line head;
    head.add(" ===== Error in ").add(routine).add(" Routine =====");
    failure_line(u, head.view());
    failure_line(u, "    Error Returned from EQS_THERMO Routine");
    failure_line(u, "    from Collocation Point 2..N");
    failure_line(u, "    Calls to Routine");
  }
}

bool block_present(std::string_view routine, std::string_view model, i64 u1, i64 u2) {
  static constinit Fixed<80> s_name;
  static i64 s_iblk = 0, s_mode = 0;
  if (colloc::current_block(s_name, s_iblk, s_mode).block != nullptr) return true;
  for (i64 u : {u1, u2}) {
    Line head, text;
    head.add(" ===== Error in ").add(routine).add(" Routine =====");
    failure_line(u, head.view());
    text.add("    No distributed block for model \"").add(model).add("\".");
    failure_line(u, text.view());
  }
  return false;
}

}  // namespace fcc::rgfb
