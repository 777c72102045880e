// The dense bed's counts by their closed forms: variables per point, lumped
// variables, the rows of the point classes, and the totals of variables,
// equations and non-zeros over the spline configuration.
#include "host/console/msgbox.h"
#include "regenerator/densebed/rgdb.h"

// Fills the caller's counts in two stages: formulas in the component count and the option words
// give the per-point and lumped figures, then one pass over the splines accumulates the totals.
// Non-zeros are gathered point by point through EQS_RGDBPTNZ, which needs the running point
// number, and the spline junctions are added at the end.
extern "C" void EQS_RGDBNMNZ(const char* name, const eqs_int* nspl, const eqs_int* orders, const double* breaks,
                             const eqs_int* iopt, const eqs_int* kin_index, const double* geom, const eqs_int* topt,
                             const eqs_int* ncomp, const eqs_int* comp, eqs_int* npv, eqs_int* nlump,
                             eqs_int* ne_pt1only, eqs_int* ne_every, eqs_int* ne_diff, eqs_int* ne_pt1,
                             eqs_int* ne_later, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* trace,
                             const eqs_int* /*lucon*/, const eqs_int* lulist, eqs_int* nerr, eqs_len name_len) {
  (void)geom, (void)topt, (void)comp;
  // Only the value 1 in iopt[25] switches the s terms on; nstan and ngass add terms from 2 upward,
  // so 0 and 1 count alike.
  const eqs_int n = *ncomp, s = iopt[25] == 1 ? 1 : 0, nstan = iopt[5], ngass = iopt[13];
  *npv = 4 * n + 101 + 2 * s;
  *nlump = 10 * n + 227 + 4 * s + (nstan >= 2 ? 2 * nstan : 0) + (ngass >= 2 ? ngass * (n + 6) : 0);
  *ne_pt1only = n + 159 + 5 * s + (nstan >= 2 ? nstan + 1 : 0) + (ngass >= 2 ? ngass * (n + 5) + 1 : 0);
  *ne_every = 95;
  *ne_diff = n + 21 + 2 * s;
  *ne_pt1 = *ne_pt1only + 95;
  *ne_later = n + 116 + 2 * s;
  *nvar = *nlump;
  *neqn = *ne_pt1;
  *nnz = 0;
  eqs_int point = 0;
  for (eqs_int sp = 1; sp <= *nspl; ++sp) {
    // A spline of order o has o + 1 points. Orders 3 and 2 give 7 points, so nvar is nlump + 7 npv
    // and neqn is ne_pt1 + 5 ne_later + npv.
    const eqs_int o = orders[sp - 1];
    *nvar += *npv * (o + 1);
    *neqn += sp == 1 ? *ne_later * o : *npv + *ne_later * o;
    for (eqs_int j = 1; j <= o + 1; ++j) {
      ++point;
      // The first point of a later spline carries npv junction equations instead of model rows, so
      // it is skipped here, but only after point has advanced; with orders 3 and 2 that is point
      // 5.
      if (sp > 1 && j == 1) continue;
      const eqs_int before = *nnz;
      EQS_RGDBPTNZ(name, nnz, &point, nspl, orders, breaks, &sp, &j, iopt, kin_index, nullptr, nullptr, ncomp,
                   nullptr, trace, nullptr, lulist, nerr, name_len);
      if (*trace == 110)
        fcc::write_line(*lulist,
                        fcc::Line(" NZcount: Cpt, NZ_pt, NZ_tot = ").list_int(point).list_int(*nnz - before).list_int(*nnz));
    }
  }
  // Two non-zeros for each of the npv equations at each of the nspl - 1 junctions, the points the
  // loop skipped.
  if (*nspl > 1) *nnz += 2 * *npv * (*nspl - 1);
}
