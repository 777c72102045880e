// The dense bed's structural twin: the residuals' rows on the twin's scalar,
// each the plain sum of the operands its residual row combines, with
// first-call factors and a row count of its own.
#include "host/console/msgbox.h"
#include "regenerator/densebed/rgdb_ctx.h"

namespace {

constinit fcc::rgdb::Factors g_factors{};
fcc::i64 g_count = 0;
fcc::Twin g_rows[2048];

}  // namespace

extern "C" void EQS_RGDBNS(RGDB_RES_PARAMS) {
  using namespace fcc::rgdb;
  factors_lookup(g_factors, nerr);
  g_count = 0;
  if (*cpt == 1 && *trace > 4) fcc::write_line(*lulog, fcc::Line(" Collocation Point = ").list_int(1));
  Groups g;
  RGDB_PACK_GROUPS(g)
  const HostArgs host{name,  name_len, topt,  comp,  cokerec, sc_xl, sc_rl, sc_rv, sc_r3,
                      sc_r4, sc_r5,    sc_r6, *luerr, *lulog, nerr,   trace, geom};
  const Inst in{iopt, kin_index, *ncomp, mw, conv, *cpt, *zp, iopt[12] - 1, iopt[11] - 1};
  TwinCtx c{in, RowsCtx{in, g, g_factors, host}};
  const bool whole = point_rows(c, g_rows, g_count);
  (void)whole;  // rows after a failed property call stay unwritten
  for (fcc::i64 k = 0; k < g_count; ++k) f[k] = g_rows[k].v;
}
