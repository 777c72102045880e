// The dense bed's counts and declared pattern: the closed forms against the
// worked totals, the walk of every point against its closed-form count and
// against the values the Jacobian writes, the junction rows, a golden
// listing of points 1 and 2, and the count traces.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/structure/structure.h"
#include "regenerator/densebed/rgdb.h"
#include "tests/regenerator/densebed/rgdb_check.h"
#include "tests/regenerator/densebed/rgdb_config.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rgdb_block.h"

namespace {

namespace rb = fcctest::rgdb;
using fcctest::Text;

struct Grid {
  const char* what;
  rb::Options o;
  eqs_int nvar, neqn, nnz;
};

std::vector<Grid> grid() {
  std::vector<Grid> g;
  auto add = [&](const char* what, auto&& change, eqs_int nvar, eqs_int neqn, eqs_int nnz) {
    rb::Options o;
    change(o);
    g.push_back({what, o, nvar, neqn, nnz});
  };
  add("default", [](rb::Options&) {}, 2213, 2074, 7762);
  add("2 cubic (0, 0.4, 1)", [](rb::Options& o) { o.orders = {3, 3}, o.breaks = {0, 0.4, 1}; }, 1245, 1106, 4242);
  add("orders 3, 2 (0, 0.5, 1)", [](rb::Options& o) { o.orders = {3, 2}, o.breaks = {0, 0.5, 1}; }, 1124, 985, 3702);
  add("4 quadratic", [](rb::Options& o) { o.orders = {2, 2, 2, 2}; }, 1729, 1590, 5608);
  add("segregated", [](rb::Options& o) { o.segregated = true; }, 2249, 2109, 8109);
  add("2 standpipes", [](rb::Options& o) { o.standpipes = 2; }, 2217, 2077, 7770);
  add("2 outlets", [](rb::Options& o) { o.outlets = 2; }, 2235, 2095, 7806);
  add("Ergun", [](rb::Options& o) { o.method = "ERGUN"; }, 2213, 2074, 7814);
  add("Geldart", [](rb::Options& o) { o.method = "GELDART"; }, 2213, 2074, 7801);
  add("spent catalyst at the top", [](rb::Options& o) { o.spent_top = true; }, 2213, 2074, 7759);
  add("1 cubic", [](rb::Options& o) { o.orders = {3}, o.breaks = {0, 1}; }, 761, 622, 2482);
  return g;
}

class RgdbPattern : public fcctest::HostTest {
 protected:
  fcctest::RgdbConfig read(const rb::Options& o) {
    std::ofstream(dir() / "BED1.CFG") << rb::cfg_text(o);
    fcctest::RgdbConfig c;
    EXPECT_EQ(c.read("BED1"), 0) << std_text();
    return c;
  }
};

TEST_F(RgdbPattern, CountsOfTheClosedForms) {
  for (const Grid& g : grid()) {
    SCOPED_TRACE(g.what);
    fcctest::RgdbConfig c = read(g.o);
    Text<32> name("BED1");
    eqs_int r[10], trace = 0, lu = eqhost::kUnitOut, nerr = 0;
    EQS_RGDBNMNZ(name.c, &c.s.n, c.s.orders, c.s.breaks, c.d.iopt, c.d.kin, c.d.geom, c.d.topt, &c.d.ncomp, c.d.comp,
                 &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8], &r[9], &trace, &lu, &lu, &nerr, 32);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(r[7], g.nvar);
    EXPECT_EQ(r[8], g.neqn);
    EXPECT_EQ(r[9], g.nnz);
    const rb::Counts k = rb::counts(g.o);
    EXPECT_EQ(r[0], k.npv);
    EXPECT_EQ(r[1], k.nlump);
    EXPECT_EQ(r[5], k.ne1);
    EXPECT_EQ(r[6], k.nel);
    EXPECT_EQ(r[3], 95);
    EXPECT_EQ(r[4], 26 + (g.o.segregated ? 2 : 0));
  }
}

// The walk of every point declares as many entries as the closed form
// counts, and the Jacobian writes exactly them: the driver refuses a point
// that writes other than its own rows' values.
TEST_F(RgdbPattern, WalkCountAndValuesAgreeAtEveryPoint) {
  for (const Grid& g : grid()) {
    SCOPED_TRACE(g.what);
    rb::Block b("BED1", g.o);
    ASSERT_TRUE(b.write_files(model_dir()));
    const rb::Pattern p = rb::pattern(model_dir(), "BED1");
    ASSERT_TRUE(p.ok) << std_text();
    EXPECT_EQ(static_cast<eqs_int>(p.cols.size()), g.nnz);
    EXPECT_EQ(p.nrows, g.neqn);
    fcctest::RgdbConfig c = read(g.o);
    eqs_int point = 0;
    for (std::size_t s = 0; s < g.o.orders.size(); ++s)
      for (eqs_int j = 1; j <= g.o.orders[s] + 1; ++j) {
        ++point;
        const eqs_int first = b.row(point, 1);
        if (first == 0) continue;
        const eqs_int nrows = point == 1 ? b.c.ne1 : b.c.nel;
        const eqs_int walked = p.irow[static_cast<std::size_t>(first + nrows - 1)] - p.irow[static_cast<std::size_t>(first - 1)];
        Text<32> name("BED1");
        eqs_int count = 0, sp = static_cast<eqs_int>(s) + 1, trace = 0, lu = eqhost::kUnitOut, nerr = 0;
        EQS_RGDBPTNZ(name.c, &count, &point, &c.s.n, c.s.orders, c.s.breaks, &sp, &j, c.d.iopt, c.d.kin, nullptr, nullptr,
                     &c.d.ncomp, nullptr, &trace, nullptr, &lu, &nerr, 32);
        EXPECT_EQ(walked, count) << "point " << point;
      }
    ASSERT_TRUE(b.use_pattern(model_dir()));
    b.smooth_state();
    ASSERT_EQ(b.call(1), 1) << std_text();
    EXPECT_EQ(b.call(7), 7) << std_text();
  }
}

TEST_F(RgdbPattern, RowsOfThePointsAndTheJunctions) {
  rb::Block b("BED1", rb::Options{});
  ASSERT_TRUE(b.write_files(model_dir()));
  const rb::Pattern p = rb::pattern(model_dir(), "BED1");
  ASSERT_TRUE(p.ok);
  // Point 2 starts at row 260; its first entry is Avg_Bed_Void at point 2.
  EXPECT_EQ(b.row(2, 1), 260);
  EXPECT_EQ(p.cols[static_cast<std::size_t>(p.irow[259] - 1)], 121 + 9);
  // The junction rows follow the points: the first ties variable 1 at
  // point 4 to its copy at point 5, variable after variable.
  const std::size_t j = static_cast<std::size_t>(p.irow[1711] - 1);
  EXPECT_EQ(p.rows[j], 1712);
  EXPECT_EQ(p.cols[j], 364);
  EXPECT_EQ(p.cols[j + 1], 485);
  EXPECT_EQ(p.cols[j + 2], 848);  // variable 1, second junction
  EXPECT_EQ(p.cols[j + 6], 365);  // variable 2, first junction
  const eqhost::DeclaredPattern& d = eqhost::declared_pattern();
  ASSERT_EQ(d.count, 7762);
  EXPECT_EQ(d.entries[j].kind, 3);
  EXPECT_TRUE(d.entries[j].flag1 && d.entries[j].flag2);
}

// Points 1 and 2 of the default block as the host receives them: row, its
// name, column, flags and kind.
TEST_F(RgdbPattern, ListingOfPointsOneAndTwo) {
  rb::Block b("BED1", rb::Options{});
  ASSERT_TRUE(b.write_files(model_dir()));
  const rb::Pattern p = rb::pattern(model_dir(), "BED1");
  ASSERT_TRUE(p.ok);
  fcctest::RgdbConfig c = read(rb::Options{});
  const rb::Names nm = rb::names_of(b, c.d.iopt, c.d.kin);
  const eqhost::DeclaredPattern& d = eqhost::declared_pattern();
  std::string text;
  for (std::size_t k = 0; k < p.cols.size() && p.rows[k] <= 259 + 121; ++k) {
    const auto& e = d.entries[k];
    const eqs_int r = p.rows[k];
    text += std::to_string(r) + " " + nm.rows[static_cast<std::size_t>(r - 1)] + " : " +
            nm.cols[static_cast<std::size_t>(p.cols[k] - 1)] + " " + (e.flag1 ? "T" : "F") + (e.flag2 ? "T" : "F") +
            " " + std::to_string(e.kind) + "\n";
  }
  EXPECT_TRUE(fcctest::matches_golden("densebed/pattern_points_1_2.txt", text));
}

TEST_F(RgdbPattern, CountTracesAtLevel110Only) {
  rb::Block b("BED1", rb::Options{});
  ASSERT_TRUE(b.write_files(model_dir()));
  for (eqs_int level : {100, 110, 111, 5}) {
    SCOPED_TRACE(level);
    clear_units();
    ASSERT_TRUE(rb::pattern(model_dir(), "BED1", level).ok);
    const std::string out = out_text();
    auto count = [&](const std::string& what) {
      int n = 0;
      for (std::size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("NZcount: Cpt, NZ_pt, NZ_tot ="), level == 110 ? 13 : 0);
    EXPECT_EQ(count("NZspar: Cpt, NZ_pt, NZ_tot ="), level == 110 ? 13 : 0);
    EXPECT_EQ(count("Collocation Point ="), level > 4 ? 2 : 0);
  }
}

}  // namespace

namespace {

// A block built with KUNI whose configuration says ERGUN afterwards: the
// counts agree, but every point declares four entries more than the block
// holds. The pass stops at point 1, whose excess lies inside the block's
// values (the arrays are exactly the block's, so a write beyond them shows
// under the sanitizers).
TEST_F(RgdbPattern, EditedMethodFailsTheJacobianAtPointOne) {
  for (const auto& splines : {std::vector<eqs_int>{3, 3, 3, 3}, std::vector<eqs_int>{3}}) {
    SCOPED_TRACE(splines.size());
    rb::Options kunii;
    kunii.orders = splines;
    kunii.breaks = splines.size() == 1 ? std::vector<double>{0, 1} : kunii.breaks;
    rb::Block b("BED1", kunii);
    ASSERT_TRUE(b.write_files(model_dir()));
    ASSERT_TRUE(b.use_pattern(model_dir()));
    rb::Options ergun = kunii;
    ergun.method = "ERGUN";
    std::ofstream(dir() / "BED1.CFG") << rb::cfg_text(ergun);
    b.smooth_state();
    ASSERT_EQ(b.call(1), 1) << std_text();
    clear_units();
    EXPECT_EQ(b.call(7), -1);
    EXPECT_NE(std_text().find("point 1 took the Jacobian count from 0 to " + std::string("968")),
              std::string::npos)
        << std_text();
  }
}

}  // namespace
