// The closed-form counts of a freeboard model: 80 variables per point and
// 136 lumped, 161 equations at point 1 and 80 at every later point with
// rows, the junction rows, and the non-zeros point by point as the pattern
// declares them.
#include "regenerator/freeboard/rgfb.h"
#include "host/console/msgbox.h"
#include "regenerator/freeboard/rgfb_data.h"

extern "C" void EQS_RGFBNMNZ(const char* name, const eqs_int* nspl, const eqs_int* orders, const eqs_int* trace,
                             const eqs_int* nc, const eqs_int* unit, eqs_int* npv, eqs_int* nlump, eqs_int* ne1only,
                             eqs_int* neevery, eqs_int* nelater, eqs_int* ne1, eqs_int* nepoint, eqs_int* nvar,
                             eqs_int* neqn, eqs_int* nnz, eqs_len name_len) {
  using namespace fcc::rgfb;
  *npv = kPointVars;
  *nlump = kLumpedVars;
  *ne1only = kPoint1Only;
  *neevery = kEveryPoint;
  *nelater = kLaterOnly;
  *ne1 = kPoint1Eqns;
  *nepoint = kLaterEqns;
  eqs_int np = 0;
  for (eqs_int s = 0; s < *nspl; ++s) np += orders[s] + 1;
  *nvar = kLumpedVars + kPointVars * np;
  *neqn = kPoint1Eqns + kLaterEqns * (np - 1);

  *nnz = 0;
  eqs_int cpt = 0;
  for (eqs_int s = 1; s <= *nspl; ++s) {
    for (eqs_int j = 1; j <= orders[s - 1] + 1; ++j) {
      ++cpt;
      if (j == 1 && s > 1) continue;
      eqs_int nzpt = 0;
      EQS_RGFBPTNZ(name, &nzpt, &cpt, &s, orders, nc, trace, unit, name_len);
      *nnz += nzpt;
      if (*trace == 110) {
        fcc::Line l;
        l.add(" ").add("NZcount: Cpt, NZ_pt, NZ_tot = ").list_int(cpt).list_int(nzpt).list_int(*nnz);
        fcc::write_line(*unit, l);
      }
    }
  }
  if (*nspl > 1) *nnz += kJunctionEntries * (*nspl - 1);
}
