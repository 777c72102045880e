// The residuals of the non-volatile feed block: the initial vapour that
// enters point 1, and, with the calculation on, the coke that the
// non-volatile part of the feed lays down and its spread over the feed
// components.
#include "riser/riser.h"

extern "C" void EQX_RISNVRES(eqs_int* counter, double* f, FCC_KIN_SLOT_HEAD_PARAMS, FCC_NV_VALUES(const double),
                             const double* factors) {
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_HEAD_NAMES);
  using fcc::i64;
  (void)mw_fd;
  const fcc::risr::NvLayout n = fcc::risr::nv_layout(k.iopt, k.hdr);
  // The counter is the 0-based place of the next residual and is left one past the last. A row is
  // known by its place alone, so the order of the calls must stay that of the mode 2 names in
  // EQX_RISNVBLD.
  auto put = [&](double r) { f[(*counter)++] = r; };
  const double fm = *tot_fd_mass, fn = *fd_moles, w = *vap_mass_init, q = *vap_moles_init, c = *mass_nonvol_coke;
  const double kf = factors[0];
  const i64 h8 = n.h8;
  if (!n.on) {
    put(w - fm);
    put(q - fn);
    for (i64 j = 1; j <= h8; ++j) put(vap_mol_init[j - 1] - fd_mf[j - 1] * fn);
    return;
  }
  auto V = [&](i64 o) { return nv[o]; };
  // This balance replaces the off form's w = fm: the coke laid down is taken out of the mass that
  // enters as vapour.
  put(w + c - fm);
  double ysum = 0.0;
  for (i64 j = 1; j <= h8; ++j) ysum += vap_mol_init[j - 1];
  put(q - ysum);
  // Written as a product, like the other ratio rows below, so a zero mass or molecular weight
  // gives no division by 0 here.
  for (i64 j = 1; j <= h8; ++j) put(kf * mw[j - 1] * vap_mol_init[j - 1] - V(n.wf_init(j)) * w);
  put(c - V(n.nvcoke_parm()) * V(n.tot_nvol_coke()));
  put(V(n.tot_nvol_mass()) - 0.01 * V(n.tot_nvol_fact()) * fm);
  put(V(n.pct_nvol_ccr()) * V(n.tot_nvol_mass()) - 100.0 * V(n.ccr_coke_mass()));
  put(V(n.nvol_to_coke()) - (V(n.tot_nvol_mass()) - V(n.ccr_coke_mass())) * V(n.nvol_coke_fact()));
  put(V(n.nvol_to_vap()) - V(n.tot_nvol_mass()) + V(n.nvol_to_coke()));
  put(V(n.ccr_coke_mass()) - V(n.tot_nvol_coke()) + V(n.nvol_to_coke()));
  put(V(n.ccr_coke_mass()) - 0.01 * V(n.ccr_analysis()) * V(n.ccr_factor()) * fm);
  put(fm * V(n.frac_nvol_coke()) - V(n.nvol_to_coke()));
  put(fm * V(n.frac_ccr_coke()) - V(n.ccr_coke_mass()));
  put(V(n.frac_nvol_coke()) + V(n.frac_ccr_coke()) - V(n.frac_feed_coke()));
  for (i64 j = 1; j <= h8; ++j) put(V(n.fd_wf(j)) * fm - kf * fn * fd_mf[j - 1] * mw[j - 1]);
  // Both sums are gathered while the component rows are written. The row after each loop then
  // fixes its adjustment factor: nvol_adj_fact times nvsum must equal frac_feed_coke, which makes
  // the mx_nv values add up to that fraction.
  double nvsum = 0.0, ccrsum = 0.0;
  for (i64 j = 1; j <= h8; ++j) {
    put(V(n.mx_nv(j)) - V(n.nvol_adj_fact()) * V(n.nv_fact(j)) * V(n.fd_wf(j)));
    nvsum += V(n.nv_fact(j)) * V(n.fd_wf(j));
  }
  put(V(n.nvol_adj_fact()) * nvsum - V(n.frac_feed_coke()));
  for (i64 j = 1; j <= h8; ++j) {
    // The same product serves the component's row and the sum, so the closing row stays consistent
    // with the rows it closes.
    const double share = V(n.ccr_parm(j)) * V(n.nv_fact(j)) * V(n.mx_nv(j));
    put(V(n.mx_ccr(j)) - V(n.ccr_adj_fact()) * share);
    ccrsum += share;
  }
  put(V(n.ccr_adj_fact()) * ccrsum - V(n.frac_ccr_coke()));
  for (i64 j = 1; j <= h8; ++j) put(V(n.wf_init(j)) * w - (V(n.fd_wf(j)) - V(n.mx_nv(j))) * fm);
  if (!n.comp) return;
  // These 3 * h8 rows exist only with the component part on, matching the last three name groups
  // of EQX_RISNVBLD.
  for (i64 j = 1; j <= h8; ++j) put(100.0 * V(n.mx_nv(j)) - V(n.frac_feed_coke()) * V(n.pct_nv(j)));
  for (i64 j = 1; j <= h8; ++j) put(V(n.pct_ccr(j)) * V(n.frac_ccr_coke()) - 100.0 * V(n.mx_ccr(j)));
  for (i64 j = 1; j <= h8; ++j)
    put(V(n.pct_nvc(j)) * V(n.frac_nvol_coke()) - 100.0 * (V(n.mx_nv(j)) - V(n.mx_ccr(j))));
}
