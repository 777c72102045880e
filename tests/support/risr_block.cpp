/*
 * Builds a riser block on disk and in memory and drives it through the plant dispatcher. Set-up
 * writes a configuration, reads it into one static copy of the model data, then takes the counts
 * and the pattern from that copy to size the block's vectors. The starting state fills point 1 and
 * the lumped variables, runs the initial-value routines and carries point 1 along the riser.
 * Set-up comes first, since the later steps use its counts and the data it left in the copy. The
 * copy is shared, so setting up a second block replaces the data behind the first.
 */
#include "tests/support/risr_block.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "frame/plantdsp.h"
#include "frame/qlvstore.h"
#include "host/driver/qlv.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"

namespace fcctest::risr {

namespace {
Copy g_copy;
}  // namespace

Copy& copy() { return g_copy; }

// The blanks go in after the zeroing, which covers the name table too; read_copy offers the slot
// on finding entry 0 blank.
void reset_copy() {
  std::memset(static_cast<void*>(&g_copy), 0, sizeof g_copy);
  std::memset(g_copy.names, ' ', sizeof g_copy.names);
}

i64 read_copy(const std::string& dir, const std::string& model, int i, bool settle, i64 luerr, i64 lulog) {
  Copy& c = g_copy;
  InstanceData& d = c.inst[i];
  d.mechslot = fcc::FText(c.names[0], kMechNameLen).len_trim() == 0 ? 1 : 0;
  const fcc::Fixed<48> dir48(dir);
  const fcc::Fixed<32> name(model);
  i64 nerr = kinetic_setup(dir48.c, name.c, d, c.slot, c.lists, c.build, &c.names[0][0], &c.ws[0][0],
                           fcc::kin::kMaxkin, luerr, lulog);
  // The check runs only on a set-up without errors, so the count returned belongs to the one step
  // that failed.
  if (nerr == 0 && settle) nerr = check_domain(name.c, d, c.slot, c.names[0], luerr, lulog);
  return nerr;
}

// The counts are written downwards, so each order statement overrides the one before for the first
// k splines. Orders {3, 3, 2, 2} give 4 QUADRATIC, then 2 CUBIC; k = 3 and k = 1 are skipped
// because they match their right neighbour. The count is then restated as 4, since the last one
// written was 2.
std::string cfg_text(const Options& o) {
  std::ostringstream s;
  const std::size_t n = o.orders.size();
  // One order for the splines so far: a mixed set is written count by count.
  for (std::size_t k = n; k >= 1; --k) {
    if (k < n && o.orders[k - 1] == o.orders[k]) continue;
    s << "NUMBER OF SPLINES = " << k << "\n";
    s << "SPLINE POLYNOMIAL ORDER = " << (o.orders[k - 1] == 2 ? "QUADRATIC" : "CUBIC") << "\n";
  }
  s << "NUMBER OF SPLINES = " << n << "\n";
  for (std::size_t k = 0; k < o.breaks.size(); ++k) s << "SPLINE POINT LOCATION (" << k << ") = " << o.breaks[k] << "\n";
  s << o.extra;
  return s.str();
}

// Asks the riser for the declared entries of instance 0, then turns their row numbers into row
// starts. The arrays get 64 places beyond the closed-form count and are cut to the nz entries
// reported.
Pattern pattern(const std::string& model, i64 debug) {
  Copy& cp = g_copy;
  InstanceData& d = cp.inst[0];
  const fcc::Fixed<32> name(model);
  const Counts c = riser_counts(name.c, d, cp.slot, 0, 0);
  Pattern p;
  p.rows.assign(static_cast<std::size_t>(c.nnz) + 64, 0);
  p.cols.assign(p.rows.size(), 0);
  const i64 nspl = d.splines.count, luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
  i64 row = 0, nz = 0, nerr = 0;
  EQX_RISRASDR(name.c, &row, &nz, p.rows.data(), p.cols.data(), &c.nvp, &c.nvl, &nspl, &d.splines.order[1],
               d.splines.breaks, &c.nnz, &c.nvar, &c.neqn, FCC_KIN_SLOT_ARGS(d.iopt, cp.slot), cp.lists.final_species,
               &debug, &luerr, &lulog, &nerr, 32);
  p.rows.resize(static_cast<std::size_t>(nz));
  p.cols.resize(static_cast<std::size_t>(nz));
  p.nrows = row;
  p.irow.assign(static_cast<std::size_t>(row) + 1, 0);
  i64 k = 0;
  // Each start is one more than the number of entries in earlier rows, which needs the entries in
  // ascending row order. Rows 1, 1, 2, 4 give starts 1, 3, 4, 4, 5: the empty row 3 shares its
  // start with row 4, and the extra last one marks the end.
  for (i64 r = 1; r <= row + 1; ++r) {
    while (k < nz && p.rows[static_cast<std::size_t>(k)] < r) ++k;
    p.irow[static_cast<std::size_t>(r - 1)] = k + 1;
  }
  p.ok = nerr == 0;
  return p;
}

bool Block::prepare(const std::string& dir) {
  reset_copy();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before read_copy opens it.
  std::ofstream(dir + name + ".CFG") << cfg_text(opt);
  if (read_copy(dir, name) != 0) return false;
  const fcc::Fixed<32> nm(name);
  InstanceData& d = g_copy.inst[0];
  c = riser_counts(nm.c, d, g_copy.slot, 0, 0);
  points = 0;
  // A spline of order o has o + 1 points, both ends included, so a junction counts twice: four
  // cubics give 16 points.
  for (i64 s = 1; s <= d.splines.count; ++s) points += d.splines.order[s] + 1;
  const Pattern p = pattern(name);
  if (!p.ok || p.nrows != c.neqn) return false;
  irow = p.irow;
  jcol = p.cols;
  rows = p.rows;
  x.assign(static_cast<std::size_t>(c.nvar), 0.0);
  idir.assign(x.size(), 1);
  f.assign(static_cast<std::size_t>(c.neqn), 0.0);
  a.assign(jcol.size(), 0.0);
  // The collocation data.
  const i64 nspl = d.splines.count, maxspl = 20, zero = 0, one = 1;
  std::vector<i64> npts;
  for (i64 s = 1; s <= nspl; ++s) npts.push_back(d.splines.order[s] + 1);
  std::vector<i64> idx(static_cast<std::size_t>(c.nvar), 0);
  // This is the start of the last spline, not the end of the riser: 0.55 with the default breaks.
  const double zlast = d.splines.breaks[nspl - 1];
  std::vector<double> xp(static_cast<std::size_t>(c.nvp), 0.0), xl(static_cast<std::size_t>(c.nvl), 0.0);
  // The widths 65 and 30 are repeated as character lengths at the end of the call below; each pair
  // must change together.
  std::vector<char> pnames(static_cast<std::size_t>(65 * c.nvp), ' '), lnames(static_cast<std::size_t>(30 * c.nvl), ' ');
  const fcc::Fixed<48> d48(dir);
  const fcc::Fixed<80 * 5> title("riser test model");
  i64 counter = 0, nerr = 0;
  EQS_MCDFIL(d48.c, nm.c, title.c, &c.nvp, &c.nvl, &c.ne12, &c.n1, &c.ne12, &nspl, &maxspl, &zero, &zlast, &one,
             d.splines.breaks, npts.data(), idx.data(), idx.data(), &counter, &c.nvp, xp.data(), xp.data(),
             pnames.data(), lnames.data(), xl.data(), xl.data(), &nerr, 48, 32, 80, 65, 30);
  return nerr == 0;
}

std::vector<i64> Block::inlet_columns() const {
  std::vector<i64> pos(static_cast<std::size_t>(kInletWords), 0);
  const MechSlot& s = g_copy.slot;
  const i64 f0 = lumped_col(1);
  EQX_RISINIDX(g_copy.inst[0].iopt, s.KinCounts, s.KinSpeciesHeader, &s.NIndepRate, &s.NExtNumbered, &f0, pos.data());
  return pos;
}

// Point 1 owns rows 1 to n1, and each later point that for_each_point visits owns ne12 rows. The
// first pass merely finds out whether p is visited, the second counts the visited points between 1
// and p. With two of them the result is n1 + 2 * ne12 + 1.
i64 Block::first_row(i64 p) const {
  if (p == 1) return 1;
  i64 row = 0;
  const InstanceData& d = g_copy.inst[0];
  for_each_point(d.splines.count, &d.splines.order[1], [&](i64 cpt, i64, i64) {
    if (cpt == p) row = c.n1 + 1;
  });
  if (row == 0) return 0;
  i64 later = 0;
  for_each_point(d.splines.count, &d.splines.order[1], [&](i64 cpt, i64, i64) {
    if (cpt > 1 && cpt < p) ++later;
  });
  return c.n1 + later * c.ne12 + 1;
}

// Points are evenly spaced within a spline: a cubic from 0.1 to 0.55 gives 0.1, 0.25, 0.4, 0.55.
// The ends are taken from the breaks rather than computed, so both copies of a junction are
// exactly equal.
std::vector<double> Block::positions() const {
  std::vector<double> z;
  const InstanceData& d = g_copy.inst[0];
  for (i64 s = 1; s <= d.splines.count; ++s) {
    const double lo = d.splines.breaks[s - 1], hi = d.splines.breaks[s];
    const i64 o = d.splines.order[s];
    for (i64 j = 0; j <= o; ++j)
      z.push_back(j == 0 ? lo : j == o ? hi : lo + (hi - lo) * static_cast<double>(j) / static_cast<double>(o));
  }
  return z;
}

// Presents the block as a problem of one block: each pointer pair holds the 1-based start and one
// past the end. info carries the mode in and the result out, and id takes the derivative option
// when the caller passes no place for it.
eqs_int Block::call(eqs_int mode, eqs_int* ideriv) {
  if (eqhost::char_view("MDL") != name) eqhost::set_char("MDL", name);
  eqs_int nvtot = c.nvar, netot = c.neqn, nv = c.nvar, ne = c.neqn, nd = 0;
  const eqs_int nz = static_cast<eqs_int>(a.size());
  eqs_int varptr[2] = {1, 1 + c.nvar}, eqnptr[2] = {1, 1 + c.neqn}, nzptr[2] = {1, 1 + nz};
  eqs_int mblk = 1, nmdl = 1, info = mode, id = -7;
  static constexpr char kType[] = "EQS_RISR";
  PLANTDSP(&nvtot, &netot, &nv, &ne, &nd, varptr, eqnptr, nzptr, irow.data(), jcol.data(), idir.data(), x.data(),
           f.data(), a.data(), &mblk, &nmdl, name.data(), kType, ideriv != nullptr ? ideriv : &id, "      ", &info,
           static_cast<eqs_len>(name.size()), 8);
  return info;
}

void Block::store_profile() const {
  eqs_int iblk = 0, mode = 2;
  const eqs_int most = qlv::kMaxBlocks;
  QLVIDX(name.data(), &iblk, &most, &mode, static_cast<eqs_len>(name.size()));
  qlv::Block* b = fcc::qlv_block(iblk);
  // A failed lookup leaves the stored profile untouched, without a report.
  if (mode < 0 || b == nullptr) return;
  const i64 at = b->w13_23[10];  // the stored profile's position in the work area
  std::copy(x.begin(), x.begin() + points * c.nvp, b->work + (at - 1));
}

// A group whose start equals the next one's is empty; on a tie the highest word number sorts last
// and takes the run. Starts 1 and 4 with n = 6 fill places 1 to 3 and 4 to 6. A base of 4.0 gives
// 4 * (1 + 0.05 sin 1), about 4.17, at place 1. The bounds on q keep a start of zero or beyond n
// from writing outside the section.
void fill_groups(double* sec, i64 n, const i64* counts, std::initializer_list<int> order,
                 const std::map<int, double>& base) {
  std::vector<std::pair<i64, int>> starts;
  for (int w : order) starts.push_back({counts[w - 1], w});
  std::sort(starts.begin(), starts.end());
  for (std::size_t g = 0; g < starts.size(); ++g) {
    const i64 first = starts[g].first, end = g + 1 < starts.size() ? starts[g + 1].first : n + 1;
    const auto it = base.find(starts[g].second);
    const double v = it == base.end() ? 1.0 : it->second;
    for (i64 q = first; q < end && q <= n; ++q)
      if (q >= 1) sec[q - 1] = v * (1.0 + 0.05 * std::sin(static_cast<double>(q)));
  }
}

void Block::initial_state() {
  Copy& cp = g_copy;
  InstanceData& d = cp.inst[0];
  MechSlot& s = cp.slot;
  const i64 t = s.KinSpeciesHeader[4], l = s.KinSpeciesHeader[7];
  std::fill(x.begin(), x.end(), 0.0);
  const std::vector<i64> pos = inlet_columns();
  // Both the PI words and the columns in pos count from 1, hence the two subtractions; off steps
  // to the variables that follow.
  auto X = [&](PI q, i64 off = 0) -> double& { return x[static_cast<std::size_t>(pos[static_cast<int>(q) - 1] - 1 + off)]; };
  const double C = d.factors[0];
  // The feed (host units: lbmol/h, F, psia): the heavy lumps, a little of
  // the G lump, steam and traces of everything else.
  for (i64 i = 1; i <= l; ++i) X(PI::FdMf1, i - 1) = 0.001;
  // The order of these assignments matters: the traces go in first and the larger fractions
  // overwrite them. With t = 21 each of the 19 heavy lumps gets 0.85 / 19, about 0.045.
  for (i64 i = 3; i <= t; ++i) X(PI::FdMf1, i - 1) = 0.85 / static_cast<double>(t - 2);
  X(PI::FdMf1, 1) = 0.03;
  X(PI::FdMf1, s.KinKeySpecies[0] - 1) = 0.1;
  X(PI::FdMoles) = 1500.0;
  X(PI::FdTemp) = 600.0;
  X(PI::FdPres) = 40.0;
  X(PI::FdEnth) = 2.0e4;
  // Ideal-gas molar volume with the temperature in Rankine: 10.73 * 1059.67 / 40 is about 284
  // ft3/lbmol.
  X(PI::FdMvol) = 10.73 * (600.0 + 459.67) / 40.0;
  double feed_mass = 0.0;
  for (i64 i = 1; i <= l; ++i) feed_mass += X(PI::FdMoles) * C * X(PI::FdMf1, i - 1) * s.SpeciesMW[i - 1];
  for (i64 j = 1; j <= t; ++j) {
    X(PI::WpctFd1, j - 1) = 100.0 / static_cast<double>(t);
    X(PI::MWFd1, j - 1) = s.SpeciesMW[j - 1];
  }
  // The regenerated catalyst.
  X(PI::SolidInMass) = 6.0 * feed_mass;
  X(PI::SolidInTemp) = 1300.0;
  X(PI::SolidInPres) = 42.0;
  X(PI::SolidInEnth) = 340.0;
  X(PI::SolidInDens) = 90.0;
  X(PI::SolidInDiam) = 2.3e-4;
  X(PI::CatInDens) = 90.0;
  X(PI::CokeInDens) = 80.0;
  X(PI::CatInCp) = 0.27;
  X(PI::CokeInCp) = 0.4;
  X(PI::CokeOnCatIn) = 0.001;
  const double coke[5] = {0.9, 0.07, 0.01, 0.01, 0.01};
  for (int e = 0; e < 5; ++e) X(PI::SolidInCoke, e) = coke[e];
  X(PI::SolidInNiEq) = 1.0;
  X(PI::CatInDeltaP) = 2.0;
  X(PI::InitialCatTemp) = 1290.0;
  X(PI::RiserPres) = 40.0;
  // Feed properties, heats, the riser's geometry and parameters.
  X(PI::FeedVapDuty) = 45.0;
  // These variables are reached from their neighbour FeedVapDuty. r0 is a 1-based column, so x[r0
  // - 1] to x[r0 + 1] are the three before it, x[r0 + 2] is FeedVapDuty itself, set above, and
  // x[r0 + 3] is the one after.
  const i64 r0 = pos[static_cast<int>(PI::FeedVapDuty) - 1] - 3;  // Feed_Sulfur_Wpct
  x[static_cast<std::size_t>(r0 - 1)] = 1.0;
  x[static_cast<std::size_t>(r0)] = 0.12;      // Feed_Nitrogen_Wpct
  x[static_cast<std::size_t>(r0 + 1)] = 4.0;   // Feed_Metals_PPM
  x[static_cast<std::size_t>(r0 + 3)] = 120.0;  // Glbl_DH_Cracking
  X(PI::CokeHeatAds) = 50.0;
  X(PI::MassKCokeYldIn) = 60.0;
  X(PI::MassMCokeYldIn) = 6.0;
  X(PI::QTransTotInit) = 10.0;
  X(PI::RiserVolInit) = 1.0;
  X(PI::LengthInit) = 0.5;
  X(PI::RiserLength) = 100.0;
  const double geometry[7] = {4.0, 0.06, 1.5e-4, 0.4, 25.0, 0.1, 50.0};  // Riser_OD_Overall .. Wall_HCoef_Param
  for (int k = 0; k < 7; ++k) X(PI::LengthFinal, 1 + k) = geometry[k];
  X(PI::RiserVolFinal, 1) = 1.2;  // Angle_Incl_Radians
  X(PI::VapDPInit) = 0.1;
  X(PI::SolidDPInit) = 0.2;
  X(PI::BendDPInit) = 0.05;
  X(PI::SolidHoldupInit) = 10.0;
  X(PI::VapResTimeInit) = 0.01;
  X(PI::SolResTimeInit) = 0.02;
  const double params[5] = {0.005, 0.01, 2.0, 1.2, 10.0};  // Vap_Fric_Dp_Param .. Slip_Entrzone_Pct
  for (int k = 0; k < 5; ++k) X(PI::SolResTimeFinal, 1 + k) = params[k];
  // The same option decides the four parameters here, placed right behind the five above, and the
  // two heat variables set at each point in the loop below.
  const bool heat = d.iopt[static_cast<int>(Opt::HeatVars) - 1] == 1;
  if (heat) {
    const double hp[4] = {1.0, 0.9, 50.0, 5.0};  // H_Coef_Param .. Qvap_EntrZone_Pct
    for (int k = 0; k < 4; ++k) X(PI::SolResTimeFinal, 6 + k) = hp[k];
  }
  const NvLayout nv = nv_layout(d.iopt, s.KinSpeciesHeader);
  if (nv.on)
    nv_defaults(nv.h8, &X(PI::NV1));
  else
    X(PI::MassNonVolCoke) = 5e-4 * feed_mass;  // without the block, a given coke from the feed
  fill_groups(&X(PI::KinL), s.KinCounts[16], s.KinCounts,
              {29, 30, 31, 32, 33, 34, 35, 38, 36, 37, 39, 23, 24, 25, 26, 27, 28},
              {{29, 4.0}, {30, 3000.0}, {31, 0.5}, {32, 1.2}, {33, 1.0}, {34, 0.1}, {35, 0.5}, {38, 0.6}, {36, 0.8},
               {37, 1.0}, {39, 1.0}, {24, 3.0}, {25, 2500.0}, {26, 0.5}, {27, 1.1}, {28, 0.3}});
  // The nitrogen activities' temperature switch about 680 C.
  double* act = &X(PI::KinL) + s.KinCounts[37] - 1;
  // b is the number of parameters of the classes before g: after classes of 3 and 4 parameters the
  // third starts at act[7]. The step adds class g's own count before g moves on. This must follow
  // fill_groups, which writes the same section.
  for (i64 g = 1, b = 0; g <= s.KinCounts[7]; b += s.ActivityClassRecord[g - 1][1], ++g)
    if (s.ActivityClassRecord[g - 1][2] == 208) {
      act[b + 4] = 0.02;
      act[b + 5] = 680.0;
    }
  // The lumps' weights in the slot, as point 1 of a pass refreshes them.
  for (i64 j = 1; j <= t; ++j) s.SpeciesMW[j - 1] = X(PI::MWFd1, j - 1);
  i64 ierr = 0;
  const i64 luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
  // Needs the feed, catalyst and parameters set above, and must run before the loop, which copies
  // point 1 to the others.
  EQX_RISININI(FCC_KIN_SLOT_ARGS(d.iopt, s), cp.lists.final_species, kCokeWeights, x.data(), pos.data(), d.factors,
               &luerr, &lulog, &ierr);

  // Along the riser: point 1 carried to every point, the flows, temperatures,
  // pressure, coke and totals varying smoothly with the position, then the
  // every-point block's starting values.
  const std::vector<double> z = positions();
  const i64 nvp = c.nvp;
  const i64 one = 1;
  std::vector<i64> p1(static_cast<std::size_t>(kRis1nWords), 0), p2(static_cast<std::size_t>(kAxialWords), 0);
  // Taken with a first column of 1, these positions are relative to a point, so P and Q reach the
  // same variable at whichever point xp addresses.
  EQX_RIS1NIDX(d.iopt, s.KinCounts, s.KinSpeciesHeader, &s.NIndepRate, &s.NExtNumbered, &one, p1.data());
  EQX_RIS2NIDX(d.iopt, s.KinCounts, s.KinSpeciesHeader, &s.NIndepRate, &s.NExtNumbered, &one, p2.data());
  const double* lumped = x.data() + lumped_col(1) - 1;
  std::vector<double> rates(fcc::kin::MAX_INT_RXN, 0.0), rconst(fcc::kin::MAX_INT_RXN, 0.0), netgen(MAX_SPECIES, 0.0);
  const double lr = X(PI::RiserLength);
  for (i64 p = 1; p <= points; ++p) {
    double* xp = x.data() + (p - 1) * nvp;
    // Point 1 is finished before it is copied, its own every-point starting values included. With
    // a first break of 0 its zz is 0, so the increments below leave its flows and temperatures as
    // they were.
    if (p > 1) std::copy(x.begin(), x.begin() + nvp, xp);
    const double zz = z[static_cast<std::size_t>(p - 1)];
    auto P = [&](P2 q, i64 off = 0) -> double& { return xp[p2[static_cast<int>(q) - 1] - 1 + off]; };
    auto Q = [&](P1 q, i64 off = 0) -> double& { return xp[p1[static_cast<int>(q) - 1] - 1 + off]; };
    const double grow = 1.0 + 0.2 * zz;
    P(P2::VapMoles) *= grow;
    for (i64 i = 1; i <= l; ++i) P(P2::M1, i - 1) *= grow * (1.0 + 0.05 * zz * std::sin(static_cast<double>(i)));
    P(P2::VapTemp) -= 40.0 * zz;
    P(P2::RiserPres) -= 1.5 * zz;
    P(P2::SolidTemp) -= 30.0 * zz;
    P(P2::MassCokeYld) += 100.0 * zz;
    P(P2::MassKCokeYld) += 80.0 * zz;
    P(P2::MassMCokeYld) += 5.0 * zz;
    for (int e = 0; e < 5; ++e) {
      P(P2::MCokeYld, e) += (8.0 - e) * zz;
      P(P2::MCokeCat, e) += (9.0 - e) * zz;
    }
    P(P2::MolesCokeYld) += 8.0 * zz;
    P(P2::MassCokeOnCat) += 100.0 * zz;
    // What the solid gains the vapour loses in the next statement, so the sum of the two masses
    // stays constant along the riser.
    P(P2::MassSolid) += 100.0 * zz;
    P(P2::VapMass) -= 100.0 * zz;
    P(P2::MFreeH) += 3.0 * zz;
    P(P2::Z) = zz;
    P(P2::Length) = X(PI::LengthInit) + lr * zz;
    const P2 dps[10] = {P2::DPTotal,     P2::DPVap,       P2::DPSolid,       P2::DPVapAccl,   P2::DPVapHead,
                        P2::DPVapWallFric, P2::DPSolidAccl, P2::DPSolidHead, P2::DPSolidFric, P2::DPBend};
    for (int k = 0; k < 10; ++k) P(dps[k]) += (0.3 + 0.05 * k) * zz;
    P(P2::SolidsHoldup) += 20.0 * zz;
    P(P2::EffVapResTime) += 2.0 * zz;
    P(P2::EffSolResTime) += 4.0 * zz;
    P(P2::RiserQtransTot) += 1.0e3 * zz;
    P(P2::RiserVolume) += 1.0e3 * zz;
    Q(P1::Activity) = 70.0;
    if (heat) {
      Q(P1::HCoef) = 12.0;
      Q(P1::AIntphase) = 90.0;
    }
    Q(P1::TempWall, 2) = 280.0;
    fill_groups(&Q(P1::KinPt), s.KinCounts[17], s.KinCounts, {40, 41, 42, 43, 44, 45},
                {{40, 0.6}, {41, 0.4}, {42, 0.3}, {43, 0.8}, {44, 0.7}, {45, 0.01}});
    // Comes last for each point, since it works on the profile values just set in xp. The rate
    // arrays are scratch shared by the points.
    EQX_RIS1NINI(FCC_KIN_SLOT_ARGS(d.iopt, s), &d.debug, rates.data(), rconst.data(), netgen.data(), &zz, xp,
                 const_cast<double*>(lumped), d.factors, p1.data(), &luerr, &lulog, &ierr);
  }
}

}  // namespace fcctest::risr
