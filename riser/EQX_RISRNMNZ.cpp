// The riser's counts in closed form: variables of a point and lumped
// variables, the equations of each class, the block's variables and
// equations over the splines, and its non-zeros over the evaluated points
// and the junction rows.
#include "riser/riser.h"

// Sizes are built up in dependency order: per-point and lumped variables, then the equation
// classes, then the block totals over the splines, and last the non-zeros, which need a call per
// point. Options switch fixed increments in and out, while the kinetic shares come from
// EQX_FCCNMCNT. The ne1 rows enter both n1 and ne12, since they hold at the inlet and again at the
// later points.
extern "C" void EQX_RISRNMNZ(const char* model, const eqs_int* nspl, const eqs_int* orders, const double* /*breaks*/,
                             FCC_KIN_SLOT_PARAMS, const eqs_int* debug, const eqs_int* trace_unit, eqs_int* nvp,
                             eqs_int* nvl, eqs_int* nei, eqs_int* ne1, eqs_int* ne2, eqs_int* n1, eqs_int* ne12,
                             eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, eqs_len model_len) {
  using namespace fcc::risr;
  using fcc::i64;
  using fcc::kin::Hdr;
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  // Opt values count from 1, so one is subtracted to index the array.
  auto o = [&](Opt w) { return riser_options[static_cast<int>(w) - 1]; };
  const i64 m = k.header(Hdr::NHost), t = k.header(Hdr::NLumps), l = k.header(Hdr::NCounted);
  const i64 g = k.header(Hdr::NProductGroups);
  const bool vertical = o(Opt::Orientation) == kVertical, heat = o(Opt::HeatVars) == 1;
  const bool salt = o(Opt::Saltation) == 1, chok = o(Opt::Choking) == 1;
  // Tracing needs exactly 110; a higher debug level does not turn it on.
  const bool trace = *debug == 110;
  // A kinetic section's size (selector 3 variables, 4 equations).
  auto kinetic = [&](eqs_int selector, eqs_int section) {
    eqs_int c = 0;
    EQX_FCCNMCNT(&selector, &section, &c, FCC_KIN_SLOT_NAMES);
    return c;
  };
  auto nv = [&](eqs_int kind) {
    eqs_int c = 0;
    const eqs_int cls = 0;
    EQX_RISNVNMZ(&kind, &cls, &c, riser_options, kin_options, header);
    return c;
  };

  *nvp = l + m + *nrate + *ncoef + 35 + kinetic(3, 11) + 28 + (vertical ? 4 : 0) + (heat ? 12 : 5) + (salt ? 23 : 17) +
         (chok ? 4 : 0) + 8;
  *nvl = 2 * t + 3 * l + 2 * m + 26 + nv(3) + 2 * g + 109 + (heat ? 4 : 0) + kinetic(3, 12);
  const i64 own = l + 2 * m + 18 + nv(4) + l + 2 * g + 85;
  if (trace) trace_line(*trace_unit, " Initial Only Eqn -Non-FCC = ", {own});
  *nei = own + kinetic(4, 21);
  if (trace) trace_line(*trace_unit, " Initial Only Equations = ", {*nei});
  *ne1 = m + (vertical ? 29 : 25) + (heat ? 12 : 5) + (salt ? 27 : 21) + (chok ? 4 : 0) + *nrate + *ncoef +
         kinetic(4, 22);
  *n1 = *nei + *ne1;
  if (trace) {
    trace_line(*trace_unit, " Discr & Initial Equations = ", {*ne1});
    trace_line(*trace_unit, " Total Initial Equations = ", {*n1});
  }
  *ne2 = 5 + kinetic(4, 33) + 25;
  *ne12 = *ne1 + *ne2;
  if (trace) {
    trace_line(*trace_unit, " Discr Only Equations = ", {*ne2});
    trace_line(*trace_unit, " Total Discr Equations = ", {*ne12});
  }
  *nvar = *nvl;
  *neqn = *n1;
  // A spline of order n holds n + 1 points of nvp variables. The first spline's opening point is
  // covered by n1; each later spline opens with nvp junction rows instead. Orders 3 and 2 give nvl
  // + 7 nvp variables and n1 + 5 ne12 + nvp equations.
  for (i64 s = 1; s <= *nspl; ++s) {
    *nvar += *nvp * (orders[s - 1] + 1);
    *neqn += s == 1 ? *ne12 * orders[0] : *nvp + *ne12 * orders[s - 1];
  }
  eqs_int total = 0;
  // Junction rows are not part of the per-point counts, so they are added afterwards at two
  // entries per variable; a single spline adds none.
  for_each_point(*nspl, orders, [&](i64 cpt, i64 spline, i64 place) {
    eqs_int point = 0;
    const eqs_int c = cpt, sp = spline, pl = place;
    EQX_RISRPTNZ(model, &point, &c, nspl, orders, &sp, &pl, FCC_KIN_SLOT_NAMES, debug, trace_unit, model_len);
    total += point;
    if (trace) trace_line(*trace_unit, "NZcount: Cpt, NZ_pt, NZ_tot = ", {cpt, point, total});
  });
  *nnz = total + 2 * *nvp * (*nspl - 1);
}
