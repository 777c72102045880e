// The every-point block's constants from the host's current units.
#include "kinetics/blocks/kinblocks.h"
#include "riser/riser.h"

namespace fcc::risr {

using namespace fcc::kin::blocks;

// Converts the value 1 from unit to the current unit belonging to example, so the result is a
// plain multiplier. That suits scales sharing a zero; pressure and temperature levels go through
// level_factor, which also returns an offset.
double to_current(std::string_view unit, std::string_view example, eqs_int* ierr) {
  const eqs_int from = unit_code(unit, ierr), to = current_unit(example, ierr);
  const double one = 1.0;
  double y = 1.0;
  EQS_EUCX(&from, &to, &one, &y, ierr);
  return y;
}

bool block_constants(BlockConst& c, i64 luerr, i64 lulog, i64* ierr) {
  // Errors are gathered locally so that the return value reflects this call alone, while the
  // caller's *ierr keeps its running total.
  eqs_int err = 0;
  const double per_m = to_current("M", "M", &err);  // current length units per metre
  const double per_s = to_current("S", "S", &err);  // current time units per second
  // The reciprocal turns a current length into metres: with feet current, per_m is about 3.2808
  // and lm about 0.3048.
  c.lm = 1.0 / per_m;
  // 9.806599617004395 m/s2: gravity as the single-precision 9.8066.
  c.gc = 9.806599617004395 * per_m / (per_s * per_s);
  c.f_rho = flow_factor("KG/M3", "KG/M3", &err);
  c.f_mu = flow_factor("CP", "CP", &err);
  c.f_v = flow_factor("M/S", "M/S", &err);
  c.f_cp = to_current("KCAL/KG K", "BTU/LB R", &err);
  c.f_k = to_current("KCAL/H M K", "KCAL/H M K", &err);
  level_factor("KPA", "PSIA", c.f_p, c.o_p, luerr, lulog, &err);
  // The offset for K goes into a local and is dropped; BlockConst receives just the temperature
  // factor here, unlike the pressure pair f_p and o_p.
  double offset = 0.0;
  level_factor("K", "K", c.f_tk, offset, luerr, lulog, &err);
  // These two are unit codes, not factors; flows_in_kmolh passes them to the converter for each
  // flow.
  c.flow_cur = current_unit("LBMOL/H", &err);
  c.flow_kmolh = unit_code("KMOL/H", &err);
  *ierr += err;
  return err == 0;
}

bool constants(BlockConst& c, i64 luerr, i64 lulog, i64* ierr) { return block_constants(c, luerr, lulog, ierr); }

bool constants(InletConst& c, i64 luerr, i64 lulog, i64* ierr) {
  eqs_int err = 0;
  level_factor("KPA", "PSIA", c.a_p, c.b_p, luerr, lulog, &err);
  level_factor("K", "K", c.a_t, c.b_t, luerr, lulog, &err);
  c.v = flow_factor("M3/KMOL", "M3/KMOL", &err);
  c.f_h = to_current("KCAL/KG", "M BTU/LB", &err);
  // Needs f_h from the line above, since it restates the heat of formation in the current enthalpy
  // unit.
  c.q_f = kCokeHeatOfFormation * c.f_h;
  *ierr += err;
  return err == 0;
}

bool constants(AxialConst& c, i64 luerr, i64 lulog, i64* ierr) {
  eqs_int err = 0;
  c.f_l = 1.0 / to_current("M", "M", &err);
  c.f_rho = flow_factor("KG/M3", "KG/M3", &err);
  c.f_v = flow_factor("M/S", "M/S", &err);
  c.f_h = to_current("KCAL/KG", "M BTU/LB", &err);
  c.f_vm = flow_factor("M3/KMOL", "M3/KMOL", &err);
  c.f_kg = flow_factor("KG", "KG", &err);
  c.f_a = flow_factor("FT2", "M2", &err);
  level_factor("KPA", "PSIA", c.a_p, c.b_p, luerr, lulog, &err);
  level_factor("K", "K", c.a_t, c.b_t, luerr, lulog, &err);
  *ierr += err;
  return err == 0;
}

}  // namespace fcc::risr

namespace fcc::risr {

namespace {
double g_flows[MAX_SPECIES];
}  // namespace

// Returns the file's shared buffer, so the next call overwrites the result and the caller must not
// free it. At most MAX_SPECIES flows are converted; entries past n keep what an earlier call left.
const double* flows_in_kmolh(const BlockConst& c, const double* m_flow, i64 h8, eqs_int* ierr) {
  const i64 n = h8 < MAX_SPECIES ? h8 : MAX_SPECIES;
  for (i64 i = 0; i < n; ++i) EQS_EUCX(&c.flow_cur, &c.flow_kmolh, &m_flow[i], &g_flows[i], ierr);
  return g_flows;
}

}  // namespace fcc::risr
