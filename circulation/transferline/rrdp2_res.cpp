// The transfer line's positions and the failure lines of its property calls.
#include "circulation/transferline/rrdp2_res.h"

#include "circulation/transferline/rrdp2.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace fcc::rrdp2 {

void positions(bool vertical, i64 nv, i64 m, i64* out) {
  // Five runs of consecutive positions: the vapour inlet's leading values,
  // the inlet rows from the mass to the coke make-up, from the Ni
  // equivalent to the first outlet fraction, the outlet rows from the mass
  // to the coke make-up, and the rest.
  for (int k = INLET_VAP_MOLE; k <= INLET_VAP_Y; ++k) out[k] = k + 1;
  for (int k = INLET_VAP_MASS; k <= INLET_COKE_ON_CAT; ++k) out[k] = nv + 6 + (k - INLET_VAP_MASS);
  for (int k = INLET_CAT_NIEQ; k <= OUTLET_VAP_Y; ++k) out[k] = nv + m + 26 + (k - INLET_CAT_NIEQ);
  for (int k = OUTLET_VAP_MASS; k <= OUTLET_COKE_ON_CAT; ++k) out[k] = 2 * nv + m + 33 + (k - OUTLET_VAP_MASS);
  for (int k = OUTLET_CAT_NIEQ; k <= TOT_ENTH; ++k) {
    i64 p = 2 * nv + 2 * m + 51 + (k - OUTLET_CAT_NIEQ);
    if (!vertical) {
      if (k >= ARCHEMEDES_NO && k <= NDIM_TERM_VEL) p = 1;
      else if (k > NDIM_TERM_VEL) p -= 4;
    }
    out[k] = p;
  }
}

Offsets offsets(const i64* iopt, i64 nv, i64 m) {
  Offsets o;
  EQS_RRDP2IDX(iopt, &nv, &m, o.o);
  return o;
}

void thermo_failure(i64 luerr, i64 lulog) {
  for (i64 u : {luerr, lulog}) {
    write_line(u, Line().at(2, "===== Error in EQS_RRDP2RES Routine ====="));
    write_line(u, Line().at(5, "Error Returned from EQS_THERMO Routine"));
    write_line(u, Line().at(5, "From Call for Vapor Properties"));
  }
}

}  // namespace fcc::rrdp2
