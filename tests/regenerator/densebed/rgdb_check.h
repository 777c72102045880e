// Checks of a dense-bed block's Jacobian and twin: the names of its rows
// (from the declaration walk) and columns (from the layout), and central
// differences of its rows, column by column, through the dispatcher.
#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/settings/hoststate.h"
#include "regenerator/densebed/rgdb_pattern.h"
#include "tests/support/rgdb_block.h"

namespace fcctest::rgdb {

namespace rg = fcc::rgdb;
using rg::i64;

inline std::string row_name(const rg::RowName& n) {
  std::string s = n.pre;
  if (n.num > 0) s += std::to_string(n.num);
  s += n.mid;
  if (n.comp >= 0) s += rg::kGasNames[n.comp];
  s += n.post;
  return s;
}

// Row names of the whole block in row order (junction rows named by their
// variable's column).
struct NameSink {
  std::vector<std::string>* names;
  const i64* kin;
  void row(const rg::RowName& n) { names->push_back(row_name(n)); }
  void nz(i64, bool, bool) {}
  void spline(i64) {}
  void top(i64) {}
  void kinetics(const rg::KinCols& k, bool seg) { rg::declare_kinetics(*this, k, kin, seg); }
};

struct Names {
  std::vector<std::string> rows;  // 1-based row r at rows[r - 1]
  std::vector<std::string> cols;  // "stem[+i]@p" for point variables, "stem[+i]" for lumped ones
  std::vector<eqs_int> col_point; // the point of a column, 0 for a lumped one
};

inline Names names_of(const Block& b, const i64* iopt, const i64* kin) {
  Names nm;
  const rg::Offsets o = rg::layout(rg::shape_of(iopt, 5));
  auto stem_at = [&](const i64* off, const rg::GroupInfo* info, int ngroups, i64 pos) {
    std::string best;
    i64 start = 0;
    for (int g = 0; g < ngroups; ++g)
      if (off[g] <= pos && off[g] >= start && rg::present(info[g].opt, rg::shape_of(iopt, 5)) &&
          pos < off[g] + rg::length(info[g].len, rg::shape_of(iopt, 5))) {
        start = off[g];
        best = info[g].stem;
      }
    return pos == start ? best : best + "+" + std::to_string(pos - start);
  };
  for (eqs_int p = 1; p <= b.c.points; ++p)
    for (eqs_int k = 1; k <= b.c.npv; ++k) {
      nm.cols.push_back(stem_at(o.point, rg::kPointInfo, rg::kPointGroups, k) + "@" + std::to_string(p));
      nm.col_point.push_back(p);
    }
  for (eqs_int k = 1; k <= b.c.nlump; ++k) {
    nm.cols.push_back(stem_at(o.lumped, rg::kLumpedInfo, rg::kLumpedGroups, k));
    nm.col_point.push_back(0);
  }
  eqs_int pt = 0;
  for (std::size_t s = 0; s < b.opt.orders.size(); ++s)
    for (eqs_int j = 1; j <= b.opt.orders[s] + 1; ++j) {
      ++pt;
      if (s > 0 && j == 1) continue;
      rg::WalkArgs w{};
      for (int g = 0; g < rg::kPointGroups; ++g) w.pt[g] = (pt - 1) * o.npv + o.point[g];
      for (int g = 0; g < rg::kLumpedGroups; ++g) w.lm[g] = b.c.points * o.npv + o.lumped[g];
      w.point = pt;
      w.nc = 5;
      w.iopt = iopt;
      w.kin = kin;
      NameSink s{&nm.rows, kin};
      rg::declare_point(s, w);
    }
  while (static_cast<eqs_int>(nm.rows.size()) < b.c.neqn) nm.rows.push_back("junction");
  return nm;
}

// Central differences of the block's rows by every column (SPAR as set):
// the non-zero derivatives, by (row, column), 1-based.
using Derivs = std::map<std::pair<eqs_int, eqs_int>, double>;
inline Derivs differences(Block& b, double rel = 1e-6, double floor = 1e-300) {
  Derivs d;
  const std::vector<double> x0 = b.x;
  std::vector<double> fp, fm;
  for (std::size_t j = 0; j < x0.size(); ++j) {
    const double h = rel * (std::fabs(x0[j]) + 1e-3);
    b.x = x0;
    b.x[j] = x0[j] + h;
    if (b.call(2) != 2) return {};
    fp = b.f;
    b.x[j] = x0[j] - h;
    if (b.call(2) != 2) return {};
    fm = b.f;
    for (std::size_t i = 0; i < fp.size(); ++i) {
      const double v = (fp[i] - fm[i]) / (2.0 * h);
      if (std::fabs(v) > floor) d[{static_cast<eqs_int>(i) + 1, static_cast<eqs_int>(j) + 1}] = v;
    }
  }
  b.x = x0;
  return d;
}

}  // namespace fcctest::rgdb
