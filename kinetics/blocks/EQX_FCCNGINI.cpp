// The net-generation block's initial values: the net generation from the
// rate variables, the "Net_Gen_" variables and the eleven coke and
// hydrogen terms (no hydrogen or methane from coke).
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

extern "C" void EQX_FCCNGINI(FCC_KIN_SLOT_PARAMS, FCC_NG_VALUES(double), const double* /*rates*/, double* netgen) {
  blocks::read_spar();
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const netgen::Values<double> v{FCC_NG_VALUE_NAMES};
  netgen::net_generation(k, v.rate_var, v.ext_coef, netgen);
  if (netgen::explicit_rows(k))
    for (i64 i = 1; i <= k.header(Hdr::NCounted); ++i) v.net_gen[i - 1] = netgen[i - 1];
  auto ng = [&](Key key) { return netgen[k.keys(key) - 1]; };
  double* t = v.ng_terms;
  t[0] = ng(Key::CatCoke);
  t[1] = ng(Key::MetCoke);
  t[2] = ng(Key::PreCoke);
  t[3] = ng(Key::FreeH);
  t[4] = 0.0;
  t[5] = 0.0;
  t[6] = ng(Key::PreCoke);
  t[7] = v.coke_par[0] * ng(Key::PreCoke);
  t[8] = ng(Key::OCoke);
  t[9] = ng(Key::NCoke);
  t[10] = ng(Key::SCoke);
}
