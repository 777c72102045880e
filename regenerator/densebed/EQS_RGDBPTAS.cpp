// The declared non-zeros of one collocation point through EQS_NEXT_NZ: the
// walk of rgdb_pattern.h over the host's sink.
#include "host/console/msgbox.h"
#include "regenerator/densebed/rgdb_pattern.h"

// Copies the caller's column positions into a WalkArgs, one per variable group, and hands it with
// a HostSink to declare_point. The two macros do the copying: the group lists expand them once per
// stem, pairing each cp_ or cl_ argument with the slot of the same stem.
#define RGDB_COL_PT_(stem, ...) w.pt[::fcc::rgdb::stem] = *cp_##stem;
#define RGDB_COL_LM_(stem, ...) w.lm[::fcc::rgdb::stem] = *cl_##stem;

extern "C" void EQS_RGDBPTAS(const char*, eqs_int* row, eqs_int* nz, eqs_int* rows, eqs_int* cols,
                             const eqs_int* point, const eqs_int* last_offset, const eqs_int* npv,
                             const eqs_int* nspl, const eqs_int* orders, const double* breaks, const eqs_int* spline,
                             const eqs_int* place, const eqs_int* iopt, const eqs_int* kin_index, const double*,
                             const void*, const eqs_int* ncomp, const void*, const eqs_int* trace RGDB_COL_PARAMS,
                             const eqs_int*, const eqs_int* lu2, eqs_int* nerr, eqs_len) {
  using namespace fcc::rgdb;
  if (*point == 1 && *trace > 4) fcc::write_line(*lu2, fcc::Line(" Collocation Point = ").list_int(1));
  // The column bases arrive ready made, but to_last is derived as the distance from this point to
  // the last: with npv 10, last_offset 60 and point 3 it is 40.
  WalkArgs w{};
  RGDB_POINT_GROUPS(RGDB_COL_PT_)
  RGDB_LUMPED_GROUPS(RGDB_COL_LM_)
  w.to_last = *last_offset - (*point - 1) * *npv;
  w.point = *point;
  w.nc = *ncomp;
  w.iopt = iopt;
  w.kin = kin_index;
  HostSink s{*row, *nz, rows, cols, iopt, kin_index, *npv, *nspl, *spline, *place, orders, breaks, nerr};
  // EQS_RGDBJAC runs this same walk to store its values, so both must receive equivalent arguments
  // for entry and value to line up.
  declare_point(s, w);
}
