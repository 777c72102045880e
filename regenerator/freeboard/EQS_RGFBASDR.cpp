// The whole non-zero pattern of a freeboard model: every point that has
// rows (the first point of each later spline has none: the junction rows
// tie its variables to the last point of the spline before), then the
// junction rows, variable after variable; then the host's checks of the
// declared entries and rows against the closed-form counts.
#include "regenerator/freeboard/rgfb.h"
#include "host/console/msgbox.h"
#include "regenerator/freeboard/rgfb_data.h"
#include "regenerator/freeboard/rgfb_pattern.h"

extern "C" void EQS_RGFBASDR(const char* name, eqs_int* neq, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                             const eqs_int* npv, const eqs_int* nspl, const eqs_int* orders, const double* /*breaks*/,
                             const eqs_int* nnz_exp, const eqs_int* neqn_exp, const eqs_int* /*iopt*/,
                             const eqs_int* kin, const void* /*a7*/, const void* /*a9*/, const eqs_int* nc,
                             const void* /*a11*/, const eqs_int* trace, const eqs_int* map, const eqs_int* u1,
                             const eqs_int* u2, eqs_int* nerr, eqs_len name_len) {
  using namespace fcc::rgfb;
  eqs_int np = 0;
  for (eqs_int s = 0; s < *nspl; ++s) np += orders[s] + 1;
  const eqs_int lastoff = (np - 1) * *npv;
  *neq = 0;
  *nnz = 0;
  // The columns of the current point's groups, then the lumped groups.
  eqs_int cur[kMapWords];
  for (int g = 0; g < kMapWords; ++g) cur[g] = map[g];

  eqs_int cpt = 0;
  for (eqs_int s = 1; s <= *nspl; ++s) {
    for (eqs_int j = 1; j <= orders[s - 1] + 1; ++j) {
      ++cpt;
      if (j > 1 || s == 1) {
        const eqs_int before = *nnz;
        EQS_RGFBPTAS(name, neq, nnz, rows, cols, &cpt, &lastoff, npv, nspl, orders, &s, &j, kin, nc, trace, cur, u1,
                     u2, nerr, name_len);
        if (*trace == 110) {
          fcc::Line l;
          l.add(" ").add("NZspar: Cpt, NZ_pt, NZ_tot = ").list_int(cpt).list_int(*nnz - before).list_int(*nnz);
          fcc::write_line(*u2, l);
        }
      }
      for (int g = 0; g < kPointGroups; ++g) cur[g] += *npv;
    }
  }

  // Junction rows: variable v at the last point of spline k, then at the
  // first point of spline k + 1.
  const PatternRows r{neq, nnz, rows, cols};
  for (eqs_int v = 1; v <= *npv; ++v) {
    eqs_int lastpt = 0;
    for (eqs_int k = 1; k < *nspl; ++k) {
      lastpt += orders[k - 1] + 1;
      r.row();
      r.entry((lastpt - 1) * *npv + v, true, true, 3);
      r.entry(lastpt * *npv + v, true, true, 3);
    }
  }

  const eqs_int build = 2;
  EQS_NZCHK(name, &build, nnz_exp, nnz, u1, u2, nerr, name_len);
  EQS_MEQNCHK(name, &build, neqn_exp, neq, u1, u2, nerr, name_len);
}
