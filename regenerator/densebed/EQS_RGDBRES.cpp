// The dense bed's residuals at one collocation point, or its structural
// twin when the host flag "SPAR" is 1.
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "regenerator/densebed/rgdb_ctx.h"

namespace {

constinit fcc::rgdb::Factors g_factors{};
fcc::i64 g_count = 0;  // rows of the point, from 0 at every call

}  // namespace

extern "C" void EQS_RGDBRES(RGDB_RES_PARAMS) {
  using namespace fcc::rgdb;
  if (EQS_INT("SPAR", 4) == 1) {
    if (&EQS_RGDBNS != nullptr) {
      EQS_RGDBNS(name, f, iopt, kin_index, geom, ncomp, comp, mw, trace, cpt, zp RGDB_GROUP_PARAM_NAMES, conv, unitc,
                 cokerec, topt, gopt, sc_xl, sc_rl, sc_rv, sc_r3, sc_r4, sc_r5, sc_r6, luerr, lulog, nerr, name_len);
      return;
    }
    fcc::write_line(*luerr, " EQS_RGDBRES: the structural twin EQS_RGDBNS is not part of this library.");
    *nerr += 1;
    return;
  }
  factors_lookup(g_factors, nerr);
  g_count = 0;
  if (*cpt == 1 && *trace > 4) fcc::write_line(*lulog, fcc::Line(" Collocation Point = ").list_int(1));

  Groups g;
  RGDB_PACK_GROUPS(g)
  const HostArgs host{name,  name_len, topt,  comp,  cokerec, sc_xl, sc_rl, sc_rv, sc_r3,
                      sc_r4, sc_r5,    sc_r6, *luerr, *lulog, nerr,   trace, geom};
  Inst in{iopt, kin_index, *ncomp, mw, conv, *cpt, *zp, iopt[12] - 1, iopt[11] - 1};
  RowsCtx c{in, g, g_factors, host};
  point_rows(c, f, g_count);
}
