#include "tests/support/rgdb_block.h"

#include <fstream>
#include <sstream>

#include "frame/plantdsp.h"
#include "host/hoststate.h"
#include "tests/support/host_fixture.h"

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
    if (k < o.orders.size() && o.orders[k - 1] == o.orders[k]) continue;
    s << "NUMBER OF SPLINES = " << k << "\n";
    s << "SPLINE POLYNOMIAL ORDER = " << (o.orders[k - 1] == 2 ? "QUADRATIC" : "CUBIC") << "\n";
  }
  s << "NUMBER OF SPLINES = " << o.orders.size() << "\n";
  for (std::size_t k = 0; k < o.breaks.size(); ++k) s << "SPLINE POINT LOCATION (" << k << ") = " << o.breaks[k] << "\n";
  s << o.extra;
  return s.str();
}

Counts counts(const Options& o) {
  Counts c;
  const eqs_int n = 5, seg = o.segregated ? 1 : 0;
  c.npv = 4 * n + 101 + 2 * seg;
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
  const double zlast = o.breaks[o.breaks.size() - 2];
  std::vector<double> xp(static_cast<std::size_t>(c.npv), 0.0), xl(static_cast<std::size_t>(c.nlump), 0.0);
  std::vector<char> pnames(static_cast<std::size_t>(65 * c.npv), ' '), lnames(static_cast<std::size_t>(30 * c.nlump), ' ');
  Text<48> d(dir);
  Text<32> nm(name);
  Text<80 * 5> title("dense bed test model");
  eqs_int counter = 0, nerr = 0;
  EQS_MCDFIL(d.c, nm.c, title.c, &c.npv, &c.nlump, &c.nel, &c.ne1, &c.nel, &nspl, &maxspl, &zero, &zlast, &one,
             o.breaks.data(), npts.data(), idx.data(), idx.data(), &counter, &c.npv, xp.data(), xp.data(),
             pnames.data(), lnames.data(), xl.data(), xl.data(), &nerr, 48, 32, 80, 65, 30);
  return nerr == 0;
}

Block::Block(std::string model, const Options& o) : name(std::move(model)), opt(o), c(counts(o)) {
  x.assign(static_cast<std::size_t>(c.nvar), 0.0);
  f.assign(static_cast<std::size_t>(c.neqn), 0.0);
  a.assign(1, 0.0);
  irow.assign(static_cast<std::size_t>(c.neqn) + 1, 1);
  jcol.assign(1, 1);
}

bool Block::write_files(const std::string& dir) const {
  std::ofstream(dir + name + ".CFG") << cfg_text(opt);
  return write_mcd(dir, name, opt);
}

eqs_int Block::call(eqs_int mode, eqs_int* ideriv) {
  eqhost::set_char("MDL", name);
  eqs_int nvtot = c.nvar, netot = c.neqn, nv = c.nvar, ne = c.neqn, nd = 0;
  const eqs_int nz = static_cast<eqs_int>(a.size());
  eqs_int varptr[2] = {1, 1 + c.nvar}, eqnptr[2] = {1, 1 + c.neqn}, nzptr[2] = {1, 1 + nz};
  std::vector<eqs_int> idir(x.size(), 1);
  eqs_int mblk = 1, nmdl = 1, info = mode, id = -7;
  const std::string type = "EQS_RGDB";
  PLANTDSP(&nvtot, &netot, &nv, &ne, &nd, varptr, eqnptr, nzptr, irow.data(), jcol.data(), idir.data(), x.data(),
           f.data(), a.data(), &mblk, &nmdl, name.data(), type.data(), ideriv != nullptr ? ideriv : &id, "      ",
           &info, static_cast<eqs_len>(name.size()), static_cast<eqs_len>(type.size()));
  return info;
}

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
    for (eqs_int j = 0; j <= o; ++j) z.push_back(j == 0 ? lo : j == o ? hi : lo + (hi - lo) * static_cast<double>(j) / o);
  }
  return z;
}

}  // namespace fcctest::rgdb
