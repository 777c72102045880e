// The non-zeros of one collocation point: the point-1 block at point 1,
// the every-point block and the kinetic rows at every point, the axial
// block at the later points (its derivative rows of b entries each).
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"
#include "frame/collocation.h"

extern "C" void EQS_RGFBPTNZ(const char* /*name*/, eqs_int* nzpt, const eqs_int* cpt, const eqs_int* spl,
                             const eqs_int* orders, const eqs_int* nc, const eqs_int* trace, const eqs_int* unit,
                             eqs_len /*name_len*/) {
  using namespace fcc::rgfb;
  const eqs_int unread = 0;
  const eqs_int b = EQS_QLVNZJAC(spl, &unread, orders);
  if (*cpt == 1) {
    if (*trace > 4) trace_point1(*unit);
    *nzpt += point1_block_nonzeros(*nc);
  }
  *nzpt += every_point_nonzeros();
  EQS_RGKINNZ(nzpt, nc, trace, unit);
  if (*cpt != 1) *nzpt += axial_block_nonzeros(*nc, b);
}
