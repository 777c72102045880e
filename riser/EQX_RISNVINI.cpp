// Starting values of the non-volatile feed block, evaluated forward from
// the feed and the block's parameters so that every residual of the block
// is zero; a division by 0 gives 0 (the values are only a start).
#include "riser/riser.h"

namespace {
// The test is for exactly zero, so a very small divisor still divides and can give a very large
// start.
double quot(double a, double b) { return b == 0.0 ? 0.0 : a / b; }
}  // namespace

extern "C" void EQX_RISNVINI(FCC_KIN_SLOT_HEAD_PARAMS, FCC_NV_VALUES(double), const double* factors) {
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_HEAD_NAMES);
  using fcc::i64;
  (void)mw_fd;
  const fcc::risr::NvLayout n = fcc::risr::nv_layout(k.iopt, k.hdr);
  const double fm = *tot_fd_mass, fn = *fd_moles, kf = factors[0];
  const i64 h8 = n.h8;
  // With the calculation off the whole feed enters as vapour, which makes the 2 + h8 rows of the
  // short form of EQX_RISNVRES zero.
  if (!n.on) {
    *vap_mass_init = fm;
    *vap_moles_init = fn;
    for (i64 j = 1; j <= h8; ++j) vap_mol_init[j - 1] = fd_mf[j - 1] * fn;
    return;
  }
  auto V = [&](i64 o) -> double& { return nv[o]; };
  // Each value uses those set before it, so the order matters. With fm = 1000, analysis 5, factor
  // 1, a total factor of 20 and a coke factor of 0.4, this gives 50, then 200, then (200 - 50) *
  // 0.4 = 60, and a total coke of 110.
  V(n.ccr_coke_mass()) = 0.01 * V(n.ccr_analysis()) * V(n.ccr_factor()) * fm;
  V(n.tot_nvol_mass()) = 0.01 * V(n.tot_nvol_fact()) * fm;
  V(n.nvol_to_coke()) = (V(n.tot_nvol_mass()) - V(n.ccr_coke_mass())) * V(n.nvol_coke_fact());
  V(n.tot_nvol_coke()) = V(n.nvol_to_coke()) + V(n.ccr_coke_mass());
  *mass_nonvol_coke = V(n.nvcoke_parm()) * V(n.tot_nvol_coke());
  const double w = fm - *mass_nonvol_coke;
  *vap_mass_init = w;
  for (i64 j = 1; j <= h8; ++j) V(n.fd_wf(j)) = quot(kf * fn * fd_mf[j - 1] * mw[j - 1], fm);
  // The Conradson-carbon share of the non-volatile mass (a marked variable,
  // taken from the non-volatile content here).
  V(n.pct_nvol_ccr()) = quot(100.0 * V(n.ccr_coke_mass()), V(n.tot_nvol_mass()));
  V(n.frac_ccr_coke()) = quot(V(n.ccr_coke_mass()), fm);
  V(n.nvol_to_vap()) = V(n.tot_nvol_mass()) - V(n.nvol_to_coke());
  V(n.frac_nvol_coke()) = quot(V(n.nvol_to_coke()), fm);
  V(n.frac_feed_coke()) = V(n.frac_nvol_coke()) + V(n.frac_ccr_coke());
  // Dividing by this sum scales the mx_nv values so that they add up to frac_feed_coke; with a sum
  // of 0 they all become 0.
  double nvsum = 0.0;
  for (i64 j = 1; j <= h8; ++j) nvsum += V(n.nv_fact(j)) * V(n.fd_wf(j));
  V(n.nvol_adj_fact()) = quot(V(n.frac_feed_coke()), nvsum);
  for (i64 j = 1; j <= h8; ++j) V(n.mx_nv(j)) = V(n.nv_fact(j)) * V(n.nvol_adj_fact()) * V(n.fd_wf(j));
  // The weights use mx_nv, so this pass must follow the one above. The scaled mx_ccr values then
  // add up to frac_ccr_coke.
  double ccrsum = 0.0;
  for (i64 j = 1; j <= h8; ++j) ccrsum += V(n.ccr_parm(j)) * V(n.nv_fact(j)) * V(n.mx_nv(j));
  V(n.ccr_adj_fact()) = quot(V(n.frac_ccr_coke()), ccrsum);
  for (i64 j = 1; j <= h8; ++j)
    V(n.mx_ccr(j)) = V(n.ccr_adj_fact()) * V(n.ccr_parm(j)) * V(n.nv_fact(j)) * V(n.mx_nv(j));
  double q = 0.0;
  // The feed mass left after mx_nv is taken off is spread over w, then turned into moles. The
  // total is summed from these moles rather than taken from fn, because the residual compares it
  // with that sum.
  for (i64 j = 1; j <= h8; ++j) {
    V(n.wf_init(j)) = quot((V(n.fd_wf(j)) - V(n.mx_nv(j))) * fm, w);
    vap_mol_init[j - 1] = quot(V(n.wf_init(j)) * w, mw[j - 1] * kf);
    q += vap_mol_init[j - 1];
  }
  *vap_moles_init = q;
  if (!n.comp) return;
  for (i64 j = 1; j <= h8; ++j) {
    V(n.pct_nv(j)) = quot(100.0 * V(n.mx_nv(j)), V(n.frac_feed_coke()));
    V(n.pct_ccr(j)) = quot(100.0 * V(n.mx_ccr(j)), V(n.frac_ccr_coke()));
    V(n.pct_nvc(j)) = quot(100.0 * (V(n.mx_nv(j)) - V(n.mx_ccr(j))), V(n.frac_nvol_coke()));
  }
}
