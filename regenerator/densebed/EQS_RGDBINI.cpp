// The dense bed's initial values of a build: every variable 0, the copied
// inlet streams at their places, the estimates of the first point and the
// lumped variables, then every collocation point from the first. No value
// that is not finite is left.
#include <cmath>

#include "regenerator/densebed/rgdb.h"

#define RGDB_INI_ARG_P_(stem, ...) , x + (o.point[::fcc::rgdb::stem] - 1)
#define RGDB_INI_ARG_L_(stem, ...) , x + (o.npv * 0 + o.lumped[::fcc::rgdb::stem] - 1)

extern "C" void EQS_RGDBINI(const eqs_int* nvar, double* x, const double* initvals, const eqs_int* ncomp,
                            const eqs_int* comp, const double* mw, const eqs_int* iopt, const eqs_int* kin_index,
                            const double* geom, const double* conv, const eqs_int* unitc, const void* rec,
                            const eqs_int* topt, const eqs_int* gopt, const eqs_int* npv, const eqs_int* nlump,
                            const eqs_int* nspl, const eqs_int* orders, double* sc_xl, double* sc_rl, double* sc_rv,
                            double* sc_r3, double* sc_r4, double* sc_r5, double* sc_r6, const void*, const void*,
                            const void*, const void*, const void*, const void*, const void*, const eqs_int* lucon,
                            const eqs_int* lumsg, eqs_int* nerr) {
  using namespace fcc::rgdb;
  const eqs_int n = *ncomp;
  // 1. The offsets, the lumped groups behind the point blocks.
  const eqs_int l0 = *nvar - *nlump + 1;
  const Offsets o = layout(shape_of(iopt, n), l0);
  for (eqs_int k = 0; k < *nvar; ++k) x[k] = 0.0;
  // 2, 3. The copied streams, and the enrichment air and reflux as copies.
  auto L = [&](LumpedGroup g) { return x + (o.lumped[g] - 1); };
  for (eqs_int k = 0; k < n + 5; ++k) L(Spent_Vap)[k] = initvals[k];
  for (eqs_int k = 0; k < n + 5; ++k) L(Regen_Air)[k] = initvals[n + 5 + k];
  for (eqs_int k = 0; k < 17; ++k) L(Spent)[k] = initvals[2 * n + 10 + k];
  for (eqs_int k = 0; k < 17; ++k) L(Cycl)[k] = initvals[2 * n + 27 + k];
  for (eqs_int k = 0; k < n + 5; ++k) L(Enrich_Air)[k] = L(Regen_Air)[k];
  for (eqs_int k = 0; k < 17; ++k) L(Reflux)[k] = L(Cycl)[k];
  L(Reflux)[0] = 0.0;
  L(Enrich_Air)[0] = 0.0;
  // 4.
  if (L(Cycl)[0] > 0.0) L(Entr)[0] = L(Cycl)[0];
  // 5.
  EQS_RGDBININI(iopt, kin_index, geom, ncomp, comp, mw RGDB_POINT_GROUPS(RGDB_INI_ARG_P_)
                                                          RGDB_LUMPED_GROUPS(RGDB_INI_ARG_L_),
                conv, unitc, rec, topt, gopt, sc_xl, sc_rl, sc_rv, sc_r3, sc_r4, sc_r5, sc_r6, lucon, lumsg, nerr);
  for (eqs_int k = 0; k < *nvar; ++k)
    if (!std::isfinite(x[k])) x[k] = 0.0;
  // 6. Every point from the first.
  eqs_int block = 0;
  for (eqs_int s = 0; s < *nspl; ++s)
    for (eqs_int j = 0; j <= orders[s]; ++j, ++block)
      if (block > 0)
        for (eqs_int k = 0; k < *npv; ++k) x[block * *npv + k] = x[k];
  // 7. The hold-up accumulates from the bottom.
  x[o.point[Bed_Mass_Holdup] - 1] = 0.0;
}
