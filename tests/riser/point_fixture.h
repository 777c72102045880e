// The every-point block at one collocation point of the built-in network:
// the point and lumped vectors laid out by the block's positions, a
// realistic point (host units) with the block's own starting values, and
// its residuals, Jacobian values and pattern as the point drivers call
// them (the feed lumps' molecular weights copied from the lumped vector
// into the slot before every evaluation, as point 1 of a pass does).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "tests/riser/riser_fixture.h"

namespace risrtest {

struct BlockPoint {
  MechSlot& s;
  i64 iopt[kOptWords] = {};
  double factors[kFactorWords] = {};
  i64 pos[kRis1nWords] = {};   // positions (R = 1)
  i64 cols[kRis1nWords] = {};  // block columns (R = NVP + 1)
  i64 nvp = 0, nvl = 0;
  std::vector<double> xp, xl;
  std::vector<double> rates = std::vector<double>(fcc::kin::MAX_INT_RXN, 0.0);
  std::vector<double> rconst = std::vector<double>(fcc::kin::MAX_INT_RXN, 0.0);
  std::vector<double> netgen = std::vector<double>(MAX_SPECIES, 0.0);
  double zp = 0.3;
  i64 debug = 0, cpt = 1, luerr = kErr, lulog = kLog, ierr = 0;

  // The slot and the options and factors of a set-up (word 25 as the
  // mechanism check settles it).
  BlockPoint(MechSlot& slot, const InstanceData& d) : s(slot) {
    std::copy(std::begin(d.iopt), std::end(d.iopt), iopt);
    std::copy(std::begin(d.factors), std::end(d.factors), factors);
    iopt[24] = 1;
  }

  i64 opt(Opt w) const { return iopt[static_cast<int>(w) - 1]; }
  void set(Opt w, i64 v) { iopt[static_cast<int>(w) - 1] = v; }
  // The options that shape the block: orientation, heat-transfer variables,
  // saltation, choking and the Nusselt correlation.
  void options(i64 orientation, i64 heat, i64 salt, i64 chok, i64 coef) {
    set(Opt::Orientation, orientation);
    set(Opt::HeatVars, heat);
    set(Opt::Saltation, salt);
    set(Opt::Choking, chok);
    set(Opt::HeatCoef, coef);
  }
  i64 p(P1 q) const { return pos[static_cast<int>(q) - 1]; }
  double& x(P1 q, i64 off = 0) { return (BlockView::in_point(q) ? xp : xl)[static_cast<std::size_t>(p(q) - 1 + off)]; }

  // Positions and vector sizes of the current options.
  void layout();
  // A realistic point: inputs, the block's starting values, then the
  // kinetic parameters.
  void realistic();

  // What point 1 of a pass refreshes before every point reads it: the feed
  // lumps' molecular weights in the slot from the lumped MW_Fd_, and the
  // kinetic parameter block's coefficient refreshes.
  void refresh_mw(const std::vector<double>& l);
  std::vector<double> residuals(const std::vector<double>& p, const std::vector<double>& l, i64* rows = nullptr);
  std::vector<double> jacobian(const std::vector<double>& p, const std::vector<double>& l, i64* rows = nullptr);
  void initial(std::vector<double>& p, std::vector<double>& l);
  // The declared entries (1-based rows, block columns) and their flags and kinds.
  struct Pattern {
    std::vector<long> rows, cols;
    i64 nrows = 0;
  };
  Pattern pattern();
  // Residuals and Jacobian of the point and lumped vectors as one vector.
  std::vector<double> joined() const;
  void split(const std::vector<double>& v, std::vector<double>& p, std::vector<double>& l) const;
};

// The entries of the kinetic blocks' patterns within the block's (their
// rows and entries, for the counts of the block's own part).
struct KineticShare {
  i64 rows = 0, entries = 0;
};
KineticShare rate_block_share(BlockPoint& b);
// The light-species block's entries at one point.
i64 light_entries(BlockPoint& b);

}  // namespace risrtest
