// The effluent calculation's 127 residuals over its component table: mass
// flows of the 49 components, the gasoline pair split into classes, the
// aromatic transfers, the range and class totals and percentages, the
// cumulative distributions and the cut totals. Percentages are held as
// products (percentage times base minus 100 times part): nothing divides
// but the split fractions, and those only by a positive sum.
#include <algorithm>

#include "utility/effl/effl.h"

namespace fcc::effl {

namespace {

constexpr double kFloor = 1e-8;

}  // namespace

void residuals(const double* x, const double* mw, double fac, double* f) {
  const auto X = [x](int k) { return x[k - 1]; };
  int row = 0;
  const auto put = [&](double r) { f[row++] = r; };

  for (int i = 1; i <= kComponents; ++i) put(X(54 + i) - X(5 + i) * X(1) * fac * mw[i - 1]);

  double s_le = 0.0;
  for (int k = 61; k <= 83; ++k)
    if (k != 75) s_le += X(k);
  const double g = X(84) + X(85);
  const double w = X(104) + X(105) + X(106);
  const double fp = w > 0.0 ? X(104) / w : 0.5, fn = w > 0.0 ? X(105) / w : 0.15, fa = w > 0.0 ? X(106) / w : 0.35;
  const double pg = fp * g, ng = fn * g, ag = fa * g;
  const double pl = X(86) + X(178), nl = X(87) + X(181) + X(75), al = X(88) + X(89) + X(90) - X(178) - X(181);
  const double ph = X(91) + X(179), nh = X(92) + X(182);
  const double ah = X(93) + X(94) + X(95) + X(96) - X(179) - X(182);
  const double pr = X(97) + X(180), nr = X(98) + X(183);
  const double ar = X(99) + X(100) + X(101) + X(102) - X(180) - X(183);
  // The range totals from the lumps themselves: the transfers cancel in
  // them exactly, not only up to rounding.
  const double tl = X(86) + X(87) + X(75) + X(88) + X(89) + X(90);
  const double th = X(91) + X(92) + X(93) + X(94) + X(95) + X(96);
  const double tr = X(97) + X(98) + X(99) + X(100) + X(101) + X(102);

  put(X(107) - std::max(kFloor, s_le + g + tl + th + tr));
  put(X(108) - s_le);
  put(X(109) - (pg + pl + ph + pr));
  put(X(110) - std::max(kFloor, s_le + pg + pl + ph + pr));
  put(X(111) - std::max(kFloor, ng + nl + nh + nr));
  put(X(112) + X(75) - X(111));
  put(X(113) - std::max(kFloor, ag + al + ah + ar));
  put(X(114) + X(84) - X(113));

  // Percentage X(v) of the part q in the base b.
  int v = 115;
  const auto pct = [&](double b, double q) { put(X(v++) * b - 100.0 * q); };
  for (double q : {X(108), g, tl, th, tr}) pct(X(107), q);
  for (double q : {X(108), pg, pl, ph, pr}) pct(X(110), q);
  for (double q : {ng, nl, nh, nr}) pct(X(111), q);
  for (double q : {ag, al, ah, ar}) pct(X(113), q);
  double c = 0.0;
  for (int j = 0; j < 21; ++j) {
    c += X(54 + kBoiling[j]);
    pct(X(107), c);
  }
  pct(X(107), X(108));
  for (double q : {X(108) + g, X(108) + g + tl, X(108) + g + tl + th}) pct(X(107), q);
  // The light-end points on the second base.
  constexpr int kPoints[5][2] = {{158, 134}, {159, 135}, {160, 136}, {161, 138}, {162, 144}};
  for (const auto& p : kPoints) put(X(p[0]) * X(110) - X(p[1]) * X(107));
  v = 163;
  for (double q : {X(108), X(108) + pg, X(108) + pg + pl, X(108) + pg + pl + ph}) pct(X(110), q);
  for (double q : {ng, ng + nl, ng + nl + nh}) pct(X(111), q);
  pct(X(113), X(84));
  for (double q : {ag, ag + al, ag + al + ah}) pct(X(113), q);
  pct(tl, pl);
  pct(tl, nl);
  pct(th, ph);
  pct(th, nh);

  // Cut totals: the sum of X(from .. to).
  const auto sum = [&](int from, int to) {
    double s = 0.0;
    for (int k = from; k <= to; ++k) s += X(k);
    return s;
  };
  put(X(184) - sum(55, 60));
  put(X(185) - sum(61, 72));
  put(X(186) - sum(73, 85));
  put(X(187) - sum(86, 90));
  put(X(188) - sum(91, 102));
  put(X(189) - X(103));
  put(X(190) - sum(184, 189));
}

}  // namespace fcc::effl
