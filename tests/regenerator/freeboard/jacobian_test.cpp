// Mode 7 through the dispatcher and the host's driver against central
// differences of mode 2 for the whole block, junction rows included, at a
// realistic point and with the oxygen partial pressure inside the kinetic
// power law's band; and the structural twin against the declared pattern.
//
// Allow-list, each entry with its reason:
// - rows FB_Solid_Enth and FB_Solid_Dens: their coke-property derivatives
//   are forward differences (EQS_COKTHERMDX), compared with a looser bound;
// - inside the band, the exponent columns Cburn_O2_Pow, CO_Het_O2_Pow and
//   CO_Homo_O2_Pow of the kinetic rows 4, 6 and 7 (exponents below 1): the
//   power law's exponent derivative there is Y·ln 1e-4, not the bridge's
//   own derivative; not compared.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "tests/regenerator/freeboard/fb_fixture.h"
#include "tests/support/fd_check.h"

namespace {

using namespace fbtest;

// The first row of each point's rows, by point number (0 for a point
// without rows), for the splines of a block.
std::vector<eqs_int> first_rows(const fb::Splines& s) {
  std::vector<eqs_int> first(static_cast<std::size_t>(s.points()) + 1, 0);
  eqs_int row = 1, pt = 0;
  for (eqs_int k = 1; k <= s.nspl(); ++k)
    for (eqs_int j = 1; j <= s.orders[static_cast<std::size_t>(k - 1)] + 1; ++j) {
      ++pt;
      if (k > 1 && j == 1) continue;
      first[static_cast<std::size_t>(pt)] = row;
      row += pt == 1 ? 161 : 80;
    }
  return first;
}

struct Comparison {
  int compared = 0, loose = 0, skipped = 0;
  std::string faults;
};

Comparison compare(fb::Block& b, bool band) {
  b.x = fb::state(b.s, band);
  const std::vector<double> x0 = b.x;
  const int neq = static_cast<int>(b.c.neqn), nvar = static_cast<int>(b.c.nvar);
  const fcctest::ResidualFn res = [&](const std::vector<double>& x, std::vector<double>& f) {
    b.x = x;
    EXPECT_EQ(b.call(2), 2);
    f = b.f;
  };
  // An offset of 1 keeps the step of a variable that is 0 (the profiles at
  // the bottom) clear of the rounding of the large terms beside it.
  const std::vector<double> fd = fcctest::fd_jacobian(res, x0, neq, 1e-6, 1.0);
  b.x = x0;
  EXPECT_EQ(b.call(7), 7);

  // Rows and columns of the allow-list.
  std::vector<char> coke_row(static_cast<std::size_t>(neq) + 1, 0), kin_row(static_cast<std::size_t>(neq) + 1, 0);
  const std::vector<eqs_int> first = first_rows(b.s);
  for (std::size_t pt = 1; pt < first.size(); ++pt) {
    if (first[pt] == 0) continue;
    const eqs_int kin0 = first[pt] + (pt == 1 ? 123 : 0) + 20;
    for (eqs_int j : {4, 6, 7}) kin_row[static_cast<std::size_t>(kin0 + j - 1)] = 1;
    if (pt > 1) coke_row[static_cast<std::size_t>(first[pt] + 38 + 25)] = coke_row[static_cast<std::size_t>(first[pt] + 38 + 26)] = 1;
  }
  const eqs_int pow_first = fb::lumped_col(b.s, 130), pow_last = fb::lumped_col(b.s, 132);

  Comparison c;
  std::ostringstream msg;
  std::vector<char> declared(static_cast<std::size_t>(neq) * nvar, 0);
  for (std::size_t k = 0; k < b.p.rows.size(); ++k) {
    const eqs_int i = b.p.rows[k], j = b.p.cols[k];
    declared[static_cast<std::size_t>(i - 1) * nvar + (j - 1)] = 1;
    const double a = b.a[k], d = fd[static_cast<std::size_t>(i - 1) * nvar + (j - 1)];
    if (band && kin_row[static_cast<std::size_t>(i)] && j >= pow_first && j <= pow_last) {
      ++c.skipped;
      continue;
    }
    const bool loose = coke_row[static_cast<std::size_t>(i)] != 0;
    const double rtol = loose ? 1e-4 : 1e-6, atol = loose ? 1e-6 : 1e-8;
    (loose ? c.loose : c.compared) += 1;
    if (std::fabs(a - d) > atol + rtol * std::max(std::fabs(a), std::fabs(d)))
      msg << "row " << i << " column " << j << ": " << a << " against " << d << "\n";
  }
  for (int i = 0; i < neq; ++i)
    for (int j = 0; j < nvar; ++j)
      if (!declared[static_cast<std::size_t>(i) * nvar + j] && fd[static_cast<std::size_t>(i) * nvar + j] != 0.0)
        msg << "row " << i + 1 << " depends on column " << j + 1 << " outside the pattern\n";
  c.faults = msg.str();
  return c;
}

class FreeboardJacobian : public FreeboardTest {};

TEST_F(FreeboardJacobian, MatchesCentralDifferencesAtARealisticPoint) {
  auto b = set_up(fb::Splines{{3, 2}, {0.0, 0.4, 1.0}}, "MODEL SUPPLIED DERIVATIVES = YES\n");
  const Comparison c = compare(*b, false);
  EXPECT_EQ(c.faults, "");
  EXPECT_EQ(c.skipped, 0);
  EXPECT_EQ(c.loose, 5 * 2 * 13);  // five later points, two rows of 13 entries
  EXPECT_EQ(c.compared + c.loose, 2229);
}

TEST_F(FreeboardJacobian, MatchesCentralDifferencesInsideTheOxygenBand) {
  auto b = set_up(fb::Splines{{3, 2}, {0.0, 0.4, 1.0}});
  const Comparison c = compare(*b, true);
  EXPECT_EQ(c.faults, "");
  EXPECT_EQ(c.skipped, 6 * 3);  // six points with rows, three rows each
}

TEST_F(FreeboardJacobian, TwinDependsOnNoVariableOutsideThePattern) {
  auto b = set_up(fb::Splines{{3, 2}, {0.0, 0.4, 1.0}});
  eqhost::set_int("SPAR", 1);
  const int neq = static_cast<int>(b->c.neqn), nvar = static_cast<int>(b->c.nvar);
  const fcctest::ResidualFn twin = [&](const std::vector<double>& x, std::vector<double>& f) {
    b->x = x;
    EXPECT_EQ(b->call(2), 2);
    f = b->f;
  };
  const std::vector<double> fd = fcctest::fd_jacobian(twin, fb::state(b->s), neq);
  std::vector<char> declared(static_cast<std::size_t>(neq) * nvar, 0);
  for (std::size_t k = 0; k < b->p.rows.size(); ++k)
    declared[static_cast<std::size_t>(b->p.rows[k] - 1) * nvar + (b->p.cols[k] - 1)] = 1;
  int outside = 0, inside_nonzero = 0;
  for (int i = 0; i < neq; ++i)
    for (int j = 0; j < nvar; ++j) {
      const double d = fd[static_cast<std::size_t>(i) * nvar + j];
      const bool dec = declared[static_cast<std::size_t>(i) * nvar + j] != 0;
      if (!dec && d != 0.0) {
        ++outside;
        ADD_FAILURE() << "twin row " << i + 1 << " depends on column " << j + 1;
      }
      if (dec && d != 0.0) ++inside_nonzero;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside_nonzero, 2000);
}

}  // namespace
