// The dense bed's sparsity driver: the pattern of every point that carries
// rows, the junction rows (kind 3, variable after variable, junctions within
// a variable), then the host's count checks in context 2.
#include "host/console/msgbox.h"
#include "regenerator/densebed/rgdb_pattern.h"

#define RGDB_COL_PT1_(stem, ...) pt[::fcc::rgdb::stem] = *cp_##stem;
#define RGDB_CALL_PT_(stem, ...) , &pt[::fcc::rgdb::stem]
#define RGDB_CALL_LM_(stem, ...) , cl_##stem

extern "C" void EQS_RGDBASDR(const char* name, eqs_int* row, eqs_int* nz, eqs_int* rows, eqs_int* cols,
                             const eqs_int* npv, const eqs_int* nspl, const eqs_int* orders, const double* breaks,
                             const eqs_int* nz_expected, const eqs_int* rows_expected, const eqs_int* iopt,
                             const eqs_int* kin_index, const double* geom, const void* a15, const eqs_int* ncomp,
                             const void* a17, const eqs_int* trace RGDB_COL_PARAMS, const eqs_int* lu1,
                             const eqs_int* lu2, eqs_int* nerr, eqs_len name_len) {
  using namespace fcc::rgdb;
  eqs_int pt[kPointGroups];
  RGDB_POINT_GROUPS(RGDB_COL_PT1_)
  *row = 0;
  *nz = 0;
  const eqs_int n = *npv;
  eqs_int npts = 0;
  for (eqs_int s = 0; s < *nspl; ++s) npts += orders[s] + 1;
  const eqs_int last = (npts - 1) * n;
  eqs_int point = 0;
  for (eqs_int s = 1; s <= *nspl; ++s)
    for (eqs_int j = 1; j <= orders[s - 1] + 1; ++j) {
      ++point;
      if (s == 1 || j > 1) {
        const eqs_int before = *nz;
        EQS_RGDBPTAS(name, row, nz, rows, cols, &point, &last, npv, nspl, orders, breaks, &s, &j, iopt, kin_index,
                     geom, a15, ncomp, a17, trace RGDB_POINT_GROUPS(RGDB_CALL_PT_) RGDB_LUMPED_GROUPS(RGDB_CALL_LM_),
                     lu1, lu2, nerr, name_len);
        if (*trace == 110)
          fcc::write_line(*lu2,
                          fcc::Line(" NZspar: Cpt, NZ_pt, NZ_tot = ").list_int(point).list_int(*nz - before).list_int(*nz));
      }
      for (eqs_int& c : pt) c += n;
    }
  // Junction rows: variable i at the last point of spline s against its
  // copy at the first point of spline s + 1.
  const eqs_log yes = 1, arg4 = 0;
  const eqs_int kind = 3;
  for (eqs_int i = 1; i <= n; ++i) {
    eqs_int c = i;
    for (eqs_int s = 1; s < *nspl; ++s) {
      c += n * (orders[s - 1] + 1);
      ++*row;
      const eqs_int a = c - n;
      EQS_NEXT_NZ(&yes, &yes, &kind, &arg4, row, nz, rows, cols, &a);
      EQS_NEXT_NZ(&yes, &yes, &kind, &arg4, row, nz, rows, cols, &c);
    }
  }
  const eqs_int build = 2;
  EQS_NZCHK(name, &build, nz_expected, nz, lu1, lu2, nerr, name_len);
  EQS_MEQNCHK(name, &build, rows_expected, row, lu1, lu2, nerr, name_len);
}
