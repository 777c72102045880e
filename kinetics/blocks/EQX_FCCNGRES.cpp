// The net-generation block's residuals: the explicit net generation of the
// vapour species (when they carry variables), then the eleven coke and
// hydrogen terms; the net generation of every species stays in
// RISR_NETGEN, hydrogen and methane with what the coke makes of them.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

extern "C" void EQX_FCCNGRES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, FCC_NG_VALUES(const double),
                             const double* /*rates*/, double* netgen) {
  blocks::read_spar();
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const netgen::Values<const double> v{FCC_NG_VALUE_NAMES};
  netgen::net_generation(k, v.rate_var, v.ext_coef, netgen);
  double* out = f + *counter;
  i64 n = 0;
  if (netgen::explicit_rows(k))
    for (i64 i = 1; i <= k.header(Hdr::NCounted); ++i) {
      out[n++] = v.net_gen[i - 1] - netgen[i - 1];
      netgen[i - 1] = v.net_gen[i - 1];
    }
  auto ng = [&](Key key) { return netgen[k.keys(key) - 1]; };
  const double* t = v.ng_terms;
  out[n++] = t[0] - ng(Key::CatCoke);
  out[n++] = t[1] - ng(Key::MetCoke);
  out[n++] = t[2] - ng(Key::PreCoke);
  out[n++] = t[3] - ng(Key::FreeH);
  out[n++] = t[4];
  out[n++] = t[5];
  out[n++] = t[6] - t[2] + t[5];
  out[n++] = t[7] - v.coke_par[0] * t[6];
  out[n++] = t[8] - ng(Key::OCoke);
  out[n++] = t[9] - ng(Key::NCoke);
  out[n++] = t[10] - ng(Key::SCoke);
  if (k.keys(Key::H2) > 0) netgen[k.keys(Key::H2) - 1] += t[4];
  if (k.keys(Key::Methane) > 0) netgen[k.keys(Key::Methane) - 1] += t[5];
  *counter += n;
}
