// The mole-balance block's residuals at a point after the first: the
// species' axial balances (or, in form 21, zero net generation of the
// species without a weight fraction), then the nine coke and free-hydrogen
// rows.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

extern "C" void EQX_FCCMBRES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, FCC_MB_VALUES(const double),
                             const double* coke_aw, const double* factors, const double* netgen) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const molebal::Values<const double> v{FCC_MB_VALUE_NAMES};
  const double f1 = factors[0], f36 = factors[35];
  const double phi = 1000.0 * *v.area * *v.riser_len * f36;
  const i64 nl = k.header(Hdr::NCounted), m = k.header(Hdr::NHost), form = k.kin(KinOpt::MoleBalanceForm);
  double* out = f + *counter;
  i64 n = 0;
  if (form == molebal::kMoleBalanceAll || form == molebal::kMoleBalanceHeld) {
    const i64 integrated = form == molebal::kMoleBalanceAll ? nl : m;
    for (i64 i = 1; i <= integrated; ++i) out[n++] = v.dm_flow[i - 1] - phi * netgen[i - 1];
    for (i64 i = integrated + 1; i <= nl; ++i) out[n++] = netgen[i - 1];
  }
  const double hc = *v.hc_ratio, amw = *v.amw_coke;
  out[n++] = (coke_aw[0] * v.coke_ch[0] + coke_aw[1] * v.coke_ch[1]) * f1 - *v.mass_coke;
  out[n++] = v.coke_ch[1] - hc * v.coke_ch[0];
  for (i64 q = 0; q < 3; ++q) out[n++] = v.dcoke_ons[q];
  out[n++] = v.dmass_km[0] - v.ng_terms[0] * phi * f1 * amw;
  out[n++] = v.dmass_km[1] - v.ng_terms[1] * phi * f1 * amw;
  out[n++] = *v.dfree_h - v.ng_terms[3] * phi;
  out[n++] = *v.moles_coke - v.coke_ch[0];
  *counter += n;
}
