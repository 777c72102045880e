/*
 * Turns one set of options into a dense-bed block that can be run. The configuration text, the
 * sizes and the collocation data all derive from the same Options, so a change to one usually
 * needs the others changed too. The configuration must be on disk before use_pattern, because
 * pattern reads it back through the family's reader. Until then the block declares an empty
 * structure, and its calls pass that to the dispatcher as a plant of one block.
 */
#include "tests/support/rgdb_block.h"

#include <fstream>
#include <sstream>

#include <random>

#include "frame/plantdsp.h"
#include "regenerator/densebed/rgdb_data.h"
#include "host/settings/hoststate.h"
#include "host/text/ftext.h"

namespace fcctest::rgdb {

std::string cfg_text(const Options& o) {
  std::ostringstream s;
  s << "MODEL TYPE = RGDB\n";
  s << "REGENERATOR COMPONENTS = N2, O2, CO, CO2, H2O\n";
  if (o.segregated) s << "SEGREGATED COKE BURN = YES\n";
  if (o.standpipes != 1) s << "NUMBER OF STANDPIPES = " << o.standpipes << "\n";
  if (o.outlets != 1) s << "NUMBER OF GASSES = " << o.outlets << "\n";
  if (o.spent_top) s << "SPENT CATALYST STANDPIPE = YES\n";
  if (o.method != "KUNI") s << "MINIMUM FLUIDIZATION METHOD = " << o.method << "\n";
  if (o.derivatives) s << "MODEL SUPPLIED DERIVATIVES = YES\n";
  s << "NUMBER OF SPLINES = " << o.orders.size() << "\n";
  // One order for all splines: the reader applies it to the splines so far,
  // so a mixed set is written spline count by spline count.
  for (std::size_t k = o.orders.size(); k >= 1; --k) {
    // Counts run downwards because a later order statement overrides the splines it covers. Orders
    // {2, 3, 3} give count 3 with CUBIC, skip count 2 since its order equals the next one's, then
    // give count 1 with QUADRATIC.
    if (k < o.orders.size() && o.orders[k - 1] == o.orders[k]) continue;
    s << "NUMBER OF SPLINES = " << k << "\n";
    s << "SPLINE POLYNOMIAL ORDER = " << (o.orders[k - 1] == 2 ? "QUADRATIC" : "CUBIC") << "\n";
  }
  // The loop may have ended on a smaller count, so the full one is stated again before the break
  // points.
  s << "NUMBER OF SPLINES = " << o.orders.size() << "\n";
  for (std::size_t k = 0; k < o.breaks.size(); ++k) s << "SPLINE POINT LOCATION (" << k << ") = " << o.breaks[k] << "\n";
  s << o.extra;
  return s.str();
}

// Closed-form sizes for the five gases of cfg_text. The default options give npv 121, nlump 277,
// ne1 259, nel 121 and 16 points, hence nvar = 277 + 121 * 16 = 2213 and neqn = 259 + 121 * 12 +
// 121 * 3 = 2074.
Counts counts(const Options& o) {
  Counts c;
  const eqs_int n = 5, seg = o.segregated ? 1 : 0;
  c.npv = 4 * n + 101 + 2 * seg;
  // A single standpipe or outlet adds nothing; the extra terms start at two. Two outlets add 2 *
  // 11 = 22 here and 2 * 10 + 1 = 21 to r3.
  c.nlump = 10 * n + 227 + 4 * seg + (o.standpipes >= 2 ? 2 * o.standpipes : 0) +
            (o.outlets >= 2 ? o.outlets * (n + 6) : 0);
  const eqs_int r3 = n + 159 + 5 * seg + (o.standpipes >= 2 ? o.standpipes + 1 : 0) +
                     (o.outlets >= 2 ? o.outlets * (n + 5) + 1 : 0);
  c.ne1 = r3 + 95;
  c.nel = n + 116 + 2 * seg;
  const eqs_int nspl = static_cast<eqs_int>(o.orders.size());
  for (eqs_int k : o.orders) c.points += k + 1;
  c.nvar = c.nlump + c.npv * c.points;
  c.neqn = c.ne1 + c.nel * (c.points - nspl) + c.npv * (nspl - 1);
  return c;
}

bool write_mcd(const std::string& dir, const std::string& name, const Options& o) {
  const Counts c = counts(o);
  const eqs_int nspl = static_cast<eqs_int>(o.orders.size()), maxspl = 20, zero = 0, one = 1;
  std::vector<eqs_int> npts;
  for (eqs_int k : o.orders) npts.push_back(k + 1);
  std::vector<eqs_int> idx(static_cast<std::size_t>(c.nvar), 0);
  // Start of the last spline, 0.55 for the default breaks; this needs at least two break points.
  const double zlast = o.breaks[o.breaks.size() - 2];
  std::vector<double> xp(static_cast<std::size_t>(c.npv), 0.0), xl(static_cast<std::size_t>(c.nlump), 0.0);
  std::vector<char> pnames(static_cast<std::size_t>(65 * c.npv), ' '), lnames(static_cast<std::size_t>(30 * c.nlump), ' ');
  const fcc::Fixed<48> d(dir);
  const fcc::Fixed<32> nm(name);
  const fcc::Fixed<80 * 5> title("dense bed test model");
  eqs_int counter = 0, nerr = 0;
  EQS_MCDFIL(d.c, nm.c, title.c, &c.npv, &c.nlump, &c.nel, &c.ne1, &c.nel, &nspl, &maxspl, &zero, &zlast, &one,
             o.breaks.data(), npts.data(), idx.data(), idx.data(), &counter, &c.npv, xp.data(), xp.data(),
             pnames.data(), lnames.data(), xl.data(), xl.data(), &nerr, 48, 32, 80, 65, 30);
  return nerr == 0;
}

Block::Block(std::string model, const Options& o) : name(std::move(model)), opt(o), c(counts(o)) {
  x.assign(static_cast<std::size_t>(c.nvar), 0.0);
  idir.assign(x.size(), 1);
  f.assign(static_cast<std::size_t>(c.neqn), 0.0);
  a.assign(1, 0.0);
  // Equal row starts make every row empty, so the block is consistent before use_pattern supplies
  // the real structure.
  irow.assign(static_cast<std::size_t>(c.neqn) + 1, 1);
  jcol.assign(1, 1);
}

bool Block::write_files(const std::string& dir) const {
  // The temporary stream closes at the end of this statement, so the text is written out before
  // write_mcd runs. The result returned is write_mcd's.
  std::ofstream(dir + name + ".CFG") << cfg_text(opt);
  return write_mcd(dir, name, opt);
}

eqs_int Block::call(eqs_int mode, eqs_int* ideriv) {
  if (eqhost::char_view("MDL") != name) eqhost::set_char("MDL", name);
  eqs_int nvtot = c.nvar, netot = c.neqn, nv = c.nvar, ne = c.neqn, nd = 0;
  const eqs_int nz = static_cast<eqs_int>(a.size());
  // Each pair holds the 1-based start of the block and one past its end, which is how a plant of
  // one block is described.
  eqs_int varptr[2] = {1, 1 + c.nvar}, eqnptr[2] = {1, 1 + c.neqn}, nzptr[2] = {1, 1 + nz};
  eqs_int mblk = 1, nmdl = 1, info = mode, id = -7;
  static constexpr char kType[] = "EQS_RGDB";
  PLANTDSP(&nvtot, &netot, &nv, &ne, &nd, varptr, eqnptr, nzptr, irow.data(), jcol.data(), idir.data(), x.data(),
           f.data(), a.data(), &mblk, &nmdl, name.data(), kType, ideriv != nullptr ? ideriv : &id, "      ", &info,
           static_cast<eqs_len>(name.size()), 8);
  return info;
}

Pattern pattern(const std::string& dir, const std::string& name, eqs_int trace) {
  namespace rg = fcc::rgdb;
  // Static storage is shared by successive calls, so two calls must not overlap.
  static rg::InstanceData d;
  static rg::Splines spl;
  const fcc::Fixed<48> tdir(dir);
  const fcc::Fixed<32> tname(name);
  const eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut, ccap = 175, scap = 20;
  eqs_int nerr = 0;
  EQS_RGDBCFG(tdir.c, tname.c, d.title, &ccap, d.iopt, d.kin, d.geom, d.conv, d.unitc, d.topt, d.gopt, &d.ncomp,
              d.comp, &d.abbr[0][0], d.abbrlen, &d.cname[0][0], d.mw, &d.trace, &scap, &spl.n, spl.orders,
              spl.breaks, &luerr, &lulog, &nerr, 48, 32, 80, 32, 32);
  Pattern pat;
  if (nerr != 0) return pat;
  eqs_int res[10];
  EQS_RGDBNMNZ(tname.c, &spl.n, spl.orders, spl.breaks, d.iopt, d.kin, d.geom, d.topt, &d.ncomp, d.comp, &res[0],
               &res[1], &res[2], &res[3], &res[4], &res[5], &res[6], &res[7], &res[8], &res[9], &trace, &luerr, &lulog,
               &nerr, 32);
  const rg::Offsets o = rg::layout(rg::shape_of(d.iopt, d.ncomp));
  eqs_int npts = 0;
  for (eqs_int k = 0; k < spl.n; ++k) npts += spl.orders[k] + 1;
  eqs_int pt[rg::kPointGroups], lm[rg::kLumpedGroups];
  for (int g = 0; g < rg::kPointGroups; ++g) pt[g] = o.point[g];
  // Lumped columns follow those of all the points, so their offsets are shifted by npts * npv, 16
  // * 121 = 1936 for the default options. Point offsets stay relative to their point.
  for (int g = 0; g < rg::kLumpedGroups; ++g) lm[g] = npts * o.npv + o.lumped[g];
  // The 64 spare entries leave room for a pattern somewhat longer than the count in res[9]; both
  // arrays are cut to the entries written afterwards.
  pat.rows.assign(static_cast<std::size_t>(res[9]) + 64, 0);
  pat.cols.assign(pat.rows.size(), 0);
  eqs_int row = 0, nz = 0;
// Each expansion begins with its own comma, which is why the call has none between &trace and the
// group lists.
#define RGDB_T_PT_(stem, ...) , &pt[::fcc::rgdb::stem]
#define RGDB_T_LM_(stem, ...) , &lm[::fcc::rgdb::stem]
  EQS_RGDBASDR(tname.c, &row, &nz, pat.rows.data(), pat.cols.data(), &o.npv, &spl.n, spl.orders, spl.breaks, &res[9],
               &res[8], d.iopt, d.kin, d.geom, nullptr, &d.ncomp, nullptr,
               &trace RGDB_POINT_GROUPS(RGDB_T_PT_) RGDB_LUMPED_GROUPS(RGDB_T_LM_), &luerr, &lulog, &nerr, 32);
#undef RGDB_T_PT_
#undef RGDB_T_LM_
  pat.rows.resize(static_cast<std::size_t>(nz));
  pat.cols.resize(static_cast<std::size_t>(nz));
  pat.nrows = row;
  pat.irow.assign(static_cast<std::size_t>(row) + 1, 0);
  eqs_int k = 0;
  // Relies on the entries being in ascending row order. Rows {1, 1, 3} give starts {1, 3, 3, 4}:
  // the empty row 2 starts where row 3 does, and the last word is one past the end.
  for (eqs_int r = 1; r <= row + 1; ++r) {
    while (k < nz && pat.rows[static_cast<std::size_t>(k)] < r) ++k;
    pat.irow[static_cast<std::size_t>(r - 1)] = k + 1;
  }
  pat.ok = nerr == 0;
  return pat;
}

bool Block::use_pattern(const std::string& dir) {
  const Pattern p = pattern(dir, name);
  // Checks the driver's row count against counts(); on a mismatch the block's arrays keep their
  // former contents.
  if (!p.ok || p.nrows != c.neqn) return false;
  irow = p.irow;
  jcol = p.cols;
  a.assign(p.cols.size(), 0.0);
  return true;
}

void Block::smooth_state(unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.5, 1.5);
  for (double& v : x) v = u(gen);
}

// Counts the row-carrying points before P. With the default options, row 1 of point 2 is 259 + 1 =
// 260, point 5 opens the second spline and gives 0, and row 1 of point 6 is 259 + 3 * 121 + 1 =
// 623. A point past the end also gives 0.
eqs_int Block::row(eqs_int p, eqs_int r) const {
  if (p == 1) return r;
  eqs_int pt = 0, later = 0;
  for (std::size_t s = 0; s < opt.orders.size(); ++s)
    for (eqs_int j = 1; j <= opt.orders[s] + 1; ++j) {
      ++pt;
      const bool rows = pt > 1 && (s == 0 || j > 1);
      if (pt == p) return rows ? c.ne1 + later * c.nel + r : 0;
      if (rows) ++later;
    }
  return 0;
}

std::vector<double> Block::positions() const {
  std::vector<double> z;
  for (std::size_t k = 0; k < opt.orders.size(); ++k) {
    const double lo = opt.breaks[k], hi = opt.breaks[k + 1];
    const eqs_int o = opt.orders[k];
    // End points are copied from the breaks to avoid rounding, so a join appears twice with
    // exactly the same value.
    for (eqs_int j = 0; j <= o; ++j) z.push_back(j == 0 ? lo : j == o ? hi : lo + (hi - lo) * static_cast<double>(j) / o);
  }
  return z;
}

}  // namespace fcctest::rgdb
