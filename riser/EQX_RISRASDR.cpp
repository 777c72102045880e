// The declared pattern of the whole riser block: every evaluated point's
// entries, then the junction rows (each point variable at the last point of
// a spline against its copy at the first point of the next), compared with
// the expected counts by the host's checks.
#include "riser/riser.h"

extern "C" void EQX_RISRASDR(const char* model, eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols,
                             const eqs_int* nvp, const eqs_int* nvl, const eqs_int* nspl, const eqs_int* orders,
                             const double* /*breaks*/, const eqs_int* expected_nnz, const eqs_int* nvar,
                             const eqs_int* expected_neqn, FCC_KIN_SLOT_PARAMS, const eqs_int* final_species,
                             const eqs_int* debug, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr,
                             eqs_len model_len) {
  using namespace fcc::risr;
  using fcc::i64;
  *row = 0;
  *nnz = 0;
  i64 points = 0;
  for (i64 s = 1; s <= *nspl; ++s) points += orders[s - 1] + 1;
  const eqs_int last = *nvp * (points - 1);
  for_each_point(*nspl, orders, [&](i64 cpt, i64 spline, i64 place) {
    const i64 before = *nnz;
    const eqs_int c = cpt, sp = spline, pl = place;
    EQX_RISRPTAS(model, row, nnz, rows, cols, &c, &last, nvp, nvl, nvar, nspl, orders, &sp, &pl,
                 FCC_KIN_SLOT_NAMES, final_species, debug, lulog, model_len);
    if (*debug == 110) trace_line(*lulog, "NZspar: Cpt, NZ_pt, NZ_tot = ", {cpt, *nnz - before, *nnz});
  });
  // The junction rows, variable after variable.
  for (i64 i = 1; i <= *nvp; ++i) {
    i64 end = 0;  // the last point of spline s
    for (i64 s = 1; s < *nspl; ++s) {
      end += orders[s - 1] + 1;
      *row += 1;
      declare(row, nnz, rows, cols, (end - 1) * *nvp + i, Fl::TT3);
      declare(row, nnz, rows, cols, end * *nvp + i, Fl::TT3);
    }
  }
  const eqs_int context = 2;
  EQS_NZCHK(model, &context, nnz, expected_nnz, luerr, lulog, ierr, model_len);
  EQS_MEQNCHK(model, &context, row, expected_neqn, luerr, lulog, ierr, model_len);
}
