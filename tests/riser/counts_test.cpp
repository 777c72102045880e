// The riser's counts and declared pattern: the closed forms of the built-in
// network against the numbers a working riser has, point by point and for
// the block; every option's alternative, the spline sets and a network with
// product groups and no C-lump parts, each with the closed forms equal to
// what the pattern declares (the host's checks pass) and every point's
// entries equal to its closed form; the junction rows; the count traces.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/text/fformat.h"
#include "tests/riser/riser_fixture.h"

namespace {

using namespace risrtest;
namespace rb = fcctest::risr;

class RiserCounts : public RiserTest {
 protected:
  // The copy set up from the configuration, word 25 settled as the
  // entry's set-up settles it.
  void settle(const std::string& cfg) {
    write_file("RISER1.CFG", cfg);
    ASSERT_EQ(rb::read_copy(model_dir(), "RISER1", 0, true, kErr, kLog), 0) << joined(err_lines());
  }
  InstanceData& d() { return copy().inst[0]; }
  MechSlot& s() { return copy().slot; }
  Counts counts(i64 debug = 0) { return riser_counts(name.c, d(), s(), debug, kLog); }
  // The entries that point CPT (of SPLINE, at PLACE) declares, with its rows.
  struct Declared {
    i64 rows = 0, entries = 0;
    bool repeats = false;  // a column declared twice in one row
  };
  Declared declared(i64 cpt, i64 spline, i64 place, const Counts& c) {
    std::vector<eqs_int> rows(40000, 0), cols(40000, 0);
    i64 row = 0, nnz = 0, points = 0;
    for (i64 k = 1; k <= d().splines.count; ++k) points += d().splines.order[k] + 1;
    const i64 last = c.nvp * (points - 1), debug = 0, unit = kLog;
    EQX_RISRPTAS(name.c, &row, &nnz, rows.data(), cols.data(), &cpt, &last, &c.nvp, &c.nvl, &c.nvar,
                 &d().splines.count, &d().splines.order[1], &spline, &place, FCC_KIN_SLOT_ARGS(d().iopt, s()),
                 copy().lists.final_species, &debug, &unit, 32);
    Declared r{row, nnz, false};
    std::set<std::pair<i64, i64>> seen;
    for (i64 k = 0; k < nnz; ++k) r.repeats |= !seen.insert({rows[k], cols[k]}).second;
    return r;
  }
  i64 closed_form(i64 cpt, i64 spline, i64 place) {
    i64 n = 0;
    const i64 debug = 0, unit = kLog;
    EQX_RISRPTNZ(name.c, &n, &cpt, &d().splines.count, &d().splines.order[1], &spline, &place,
                 FCC_KIN_SLOT_ARGS(d().iopt, s()), &debug, &unit, 32);
    return n;
  }
  // The closed forms against the declared pattern, block and points.
  void expect_agreement() {
    const Counts c = counts();
    clear_messages();
    const rb::Pattern p = rb::pattern("RISER1");
    EXPECT_TRUE(p.ok) << joined(err_lines());
    EXPECT_EQ(static_cast<i64>(p.rows.size()), c.nnz);
    EXPECT_EQ(p.nrows, c.neqn);
    EXPECT_TRUE(err_lines().empty()) << joined(err_lines());
    for_each_point(d().splines.count, &d().splines.order[1], [&](i64 cpt, i64 spline, i64 place) {
      SCOPED_TRACE("point " + std::to_string(cpt));
      const Declared dc = declared(cpt, spline, place, c);
      EXPECT_EQ(dc.entries, closed_form(cpt, spline, place));
      EXPECT_EQ(dc.rows, cpt == 1 ? c.n1 : c.ne12);
      EXPECT_FALSE(dc.repeats);
    });
    // Every declared column lies within the block.
    for (eqs_int col : p.cols) {
      ASSERT_GE(col, 1);
      ASSERT_LE(col, c.nvar);
    }
  }
  fcctest::Text<32> name{"RISER1"};
};

TEST_F(RiserCounts, BuiltInNetworkWithTheDefaults) {
  settle("");
  const Counts c = counts();
  const i64 m = s().KinSpeciesHeader[1], l = s().KinSpeciesHeader[7];
  EXPECT_EQ(c.nvp, l + m + s().NIndepRate + s().NExtNumbered + 35 + 193 + 28 + 4 + 12 + 17 + 4 + 8);
  EXPECT_EQ(c.nvp, 431);
  EXPECT_EQ(c.nvl, 1360);
  EXPECT_EQ(c.nei, 581);
  EXPECT_EQ(c.ne1, 364);
  EXPECT_EQ(c.ne2, 64);
  EXPECT_EQ(c.n1, 581 + 364);
  EXPECT_EQ(c.ne12, 428);
  // Four cubic splines: 16 points, 13 evaluated, three junctions.
  std::vector<i64> points;
  for_each_point(d().splines.count, &d().splines.order[1], [&](i64 cpt, i64, i64) { points.push_back(cpt); });
  EXPECT_EQ(points, (std::vector<i64>{1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 14, 15, 16}));
  EXPECT_EQ(c.nvar, c.nvl + 16 * c.nvp);
  EXPECT_EQ(c.nvar, 8256);
  EXPECT_EQ(c.neqn, c.nei + c.ne1 + 12 * c.ne12 + 3 * c.nvp);
  EXPECT_EQ(c.neqn, 7374);
  const rb::Pattern p = rb::pattern("RISER1");
  ASSERT_TRUE(p.ok);
  i64 point_entries = 0;
  for_each_point(d().splines.count, &d().splines.order[1],
                 [&](i64 cpt, i64 sp, i64 pl) { point_entries += closed_form(cpt, sp, pl); });
  EXPECT_EQ(c.nnz - point_entries, 6 * c.nvp) << "two entries a junction row";

  // Point 1: the inlet block, the non-volatile feed block and FCC_IN.
  const i64 t = s().KinSpeciesHeader[4], j = s().KinSpeciesHeader[12], kg = s().KinKeySpecies[12];
  i64 parts = 0;
  for (i64 k = l + 1; k <= m; ++k) parts += s().SpeciesRecord[k - 1][3] == kg ? 1 : 0;
  const i64 inlet = 234 + 9 * l + 5 * t + 9 * m - 3 * j - 2 * kg + (j - l) * (j - l + 2) + parts + 33;
  EXPECT_EQ(inlet, 916);
  i64 nv[3] = {0, 0, 0};
  for (eqs_int kind = 3; kind <= 5; ++kind) {
    const eqs_int cls = 0;
    EQX_RISNVNMZ(&kind, &cls, &nv[kind - 3], d().iopt, s().KinOptions, s().KinSpeciesHeader);
  }
  EXPECT_EQ(nv[0], 166);
  EXPECT_EQ(nv[1], 139);
  EXPECT_EQ(nv[2], 753);
  i64 fccin = 0;
  const eqs_int section21 = 21, one = 1, unread = 0, debug = 0, unit = kLog;
  EQX_FCCNZCNT(&section21, &fccin, &one, nullptr, &d().splines.order[1], nullptr, &one, &unread,
               FCC_KIN_SLOT_ARGS(d().iopt, s()), &debug, &unit);
  EXPECT_EQ(fccin, 917);
  {
    std::vector<eqs_int> rows(10000, 0), cols(10000, 0);
    i64 row = 0, nnz = 0;
    std::vector<i64> pos(static_cast<std::size_t>(kInletWords), 0);
    const i64 f0 = 16 * c.nvp + 1, last = 15 * c.nvp;
    EQX_RISINIDX(d().iopt, s().KinCounts, s().KinSpeciesHeader, &s().NIndepRate, &s().NExtNumbered, &f0, pos.data());
    EQX_RISPT1AS(&row, &nnz, rows.data(), cols.data(), &one, &last, FCC_KIN_SLOT_ARGS(d().iopt, s()),
                 copy().lists.final_species, pos.data(), &debug, &unit);
    EXPECT_EQ(nnz, inlet + 753 + 917);
    EXPECT_EQ(row, c.nei);
  }
  // A later point of a cubic element: the axial balances' 93 entries, the
  // mole balances' 218 and the 214 after them.
  i64 mb = 0;
  const eqs_int section33 = 33, two = 2;
  EQX_FCCNZCNT(&section33, &mb, &two, nullptr, &d().splines.order[1], nullptr, &one, &unread,
               FCC_KIN_SLOT_ARGS(d().iopt, s()), &debug, &unit);
  EXPECT_EQ(mb, 218);
  EXPECT_EQ(closed_form(2, 1, 2) - closed_form(1, 1, 1) + (inlet + 753 + 917), 93 + 218 + 214);

  // One cubic spline: no junctions.
  settle("NUMBER OF SPLINES = 1\nSPLINE POINT LOCATION (1) = 1.0\n");
  const Counts one_spline = counts();
  EXPECT_EQ(one_spline.nvar, 3084);
  EXPECT_EQ(one_spline.neqn, 2229);
  i64 sum = 0;
  for (i64 cpt = 1; cpt <= 4; ++cpt) sum += closed_form(cpt, 1, cpt);
  EXPECT_EQ(one_spline.nnz, sum);
}

// The closed forms equal the declared pattern for every option's
// alternative value, the spline sets and the networks the inlet branches on.
TEST_F(RiserCounts, ClosedFormsEqualThePatternForEveryAlternative) {
  struct Case {
    std::string what, cfg;
    std::function<void(MechSlot&)> network = {};
  };
  const i64 l = 25;
  const std::vector<Case> cases = {
      {"the defaults", ""},
      {"a horizontal pipe (saltation)", "PIPE ORIENTATION = HORIZONTAL\n"},
      {"a horizontal pipe without saltation", "PIPE ORIENTATION = HORIZONTAL\nCALC SALT VELO = NO\n"},
      {"no choking", "CALC CHOK VELO = NO\n"},
      {"EQUI, no heat-transfer variables", "HEAT TRAN MODE = EQUILIBRIUM\n"},
      {"EQUI with heat-transfer variables", "HEAT TRAN MODE = EQUILIBRIUM\nHEAT TRAN VARI = YES\n"},
      {"Gunn's heat-transfer coefficient", "HEAT TRAN COEF = GUNN\n"},
      {"an angle", "ANGLE OF INCLINATION = YES\n"},
      {"NONV COKE CALC NO", "NONV COKE CALC = NO\n"},
      {"NONV COKE COMP YES", "NONV COKE COMP = YES\n"},
      {"CAT TO OIL NONA", "CAT TO OIL = NONAPHTHA\n"},
      {"LOAD KRT DATA YES", "LOAD KRT DATA = YES\n"},
      {"one quadratic spline", "NUMBER OF SPLINES = 1\nSPLINE POLYNOMIAL ORDER = QUADRATIC\nSPLINE POINT LOCATION (1) = 1.0\n"},
      {"quadratic and cubic splines", rb::cfg_text({{2, 3, 2}, {0.0, 0.2, 0.5, 1.0}, ""})},
      {"20 splines", rb::cfg_text({std::vector<i64>(20, 3), [] {
                                     std::vector<double> b;
                                     for (int k = 0; k <= 20; ++k) b.push_back(k / 20.0);
                                     return b;
                                   }(),
                                   ""})},
      {"product groups and no C-lump parts", "",
       [&](MechSlot& m) {
         m.KinSpeciesHeader[11] = 3;
         m.KinSpeciesHeader[12] = l;
         for (i64 i = 3; i <= 7; ++i) m.SpeciesRecord[i - 1][10] = 1;
         for (i64 i = 8; i <= 13; ++i) m.SpeciesRecord[i - 1][10] = 2;  // group 3 has no vapour species
       }},
      {"every species after the vapour a C-lump part", "", [&](MechSlot& m) { m.KinSpeciesHeader[12] = m.KinSpeciesHeader[1]; }},
      {"the alternatives together",
       "PIPE ORIENTATION = HORIZONTAL\nHEAT TRAN MODE = EQUILIBRIUM\nANGLE OF INCLINATION = YES\nNONV COKE COMP = YES\n"
       "CAT TO OIL = NONAPHTHA\n",
       [&](MechSlot& m) { m.KinSpeciesHeader[11] = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rb::reset_copy();
    settle(c.cfg);
    if (c.network) c.network(s());
    expect_agreement();
  }
}

// A count that the pattern does not reach fails the host's checks.
TEST_F(RiserCounts, TheHostsChecksReportACountThePatternMisses) {
  settle("");
  Counts c = counts();
  std::vector<eqs_int> rows(static_cast<std::size_t>(c.nnz) + 10, 0), cols(rows.size(), 0);
  i64 row = 0, nnz = 0, nerr = 0;
  const i64 wrong_nnz = c.nnz + 1, wrong_neqn = c.neqn - 1, debug = 0, luerr = kErr, lulog = kLog;
  clear_messages();
  EQX_RISRASDR(name.c, &row, &nnz, rows.data(), cols.data(), &c.nvp, &c.nvl, &d().splines.count,
               &d().splines.order[1], d().splines.breaks, &wrong_nnz, &c.nvar, &wrong_neqn,
               FCC_KIN_SLOT_ARGS(d().iopt, s()), copy().lists.final_species, &debug, &luerr, &lulog, &nerr, 32);
  EXPECT_EQ(nerr, 2) << "both checks run";
  EXPECT_EQ(nnz, c.nnz);
  EXPECT_EQ(row, c.neqn);
  EXPECT_FALSE(err_lines().empty());
}

// The junction rows: per point variable, per junction, the last point of a
// spline (+1) and the first of the next (-1), both constant, kind 3.
TEST_F(RiserCounts, JunctionRowsTieEachVariableAcrossTheJunctions) {
  settle(rb::cfg_text({{3, 2, 3}, {0.0, 0.2, 0.6, 1.0}, ""}));
  const Counts c = counts();
  const rb::Pattern p = rb::pattern("RISER1");
  ASSERT_TRUE(p.ok);
  const i64 first = c.neqn - 2 * c.nvp;  // rows before the junction rows
  // Variable 7 at the second junction: points 7 (the last of spline 2) and 8.
  const i64 r = first + (7 - 1) * 2 + 2;
  const i64 e = p.irow[static_cast<std::size_t>(r - 1)] - 1;
  EXPECT_EQ(p.irow[static_cast<std::size_t>(r)] - p.irow[static_cast<std::size_t>(r - 1)], 2);
  EXPECT_EQ(p.cols[static_cast<std::size_t>(e)], (7 - 1) * c.nvp + 7);
  EXPECT_EQ(p.cols[static_cast<std::size_t>(e) + 1], 7 * c.nvp + 7);
  EXPECT_EQ(static_cast<i64>(p.rows.size()) - (p.irow[static_cast<std::size_t>(first)] - 1), 4 * c.nvp);
}

// At debug level 110 the count routine writes its equation counts and one
// line a point, the pattern driver one line a point.
TEST_F(RiserCounts, CountTracesAtLevel110) {
  settle("NUMBER OF SPLINES = 1\nSPLINE POINT LOCATION (1) = 1.0\n");
  clear_messages();
  const Counts c = counts(110);
  auto line = [](const std::string& head, std::initializer_list<i64> v) {
    fcc::Line l;
    l.add(head);
    for (i64 x : v) l.list_int(x);
    return std::string(l.view());
  };
  std::vector<std::string> own;
  for (const std::string& s : log_lines())
    if (s.rfind(" Initial", 0) == 0 || s.rfind(" Discr", 0) == 0 || s.rfind(" Total", 0) == 0 ||
        s.rfind("NZcount", 0) == 0)
      own.push_back(s);
  std::vector<std::string> want = {line(" Initial Only Eqn -Non-FCC = ", {c.nei - 215}),
                                   line(" Initial Only Equations = ", {c.nei}),
                                   line(" Discr & Initial Equations = ", {c.ne1}),
                                   line(" Total Initial Equations = ", {c.n1}),
                                   line(" Discr Only Equations = ", {c.ne2}),
                                   line(" Total Discr Equations = ", {c.ne12})};
  i64 total = 0;
  for (i64 cpt = 1; cpt <= 4; ++cpt) {
    const i64 n = closed_form(cpt, 1, cpt);
    total += n;
    want.push_back(line("NZcount: Cpt, NZ_pt, NZ_tot = ", {cpt, n, total}));
  }
  EXPECT_EQ(own, want);
  // The per-block lines of a point: FCC_IN at point 1 only, FCC_MB after it.
  const std::string all = joined(log_lines());
  EXPECT_NE(all.find("NZcnt FCC_IN: Cpt, NZ_pt, NZ_tot = "), std::string::npos);
  EXPECT_NE(all.find("NZcnt FCC_RA+NG: Cpt, NZ_pt, NZ_tot = "), std::string::npos);
  EXPECT_NE(all.find("NZcnt FCC_MB: Cpt, NZ_pt, NZ_tot = "), std::string::npos);
  clear_messages();
  rb::pattern("RISER1", 110);
  std::vector<std::string> spar;
  for (const std::string& s : log_lines())
    if (s.rfind("NZspar", 0) == 0) spar.push_back(s);
  ASSERT_EQ(spar.size(), 4u);
  EXPECT_EQ(spar[0], line("NZspar: Cpt, NZ_pt, NZ_tot = ", {1, closed_form(1, 1, 1), closed_form(1, 1, 1)}));
  clear_messages();
  counts(0);
  EXPECT_TRUE(log_lines().empty()) << "no trace below 110";
}

}  // namespace
