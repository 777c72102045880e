// The riser's descriptor builder called directly on a reader's copy: counts
// that the lists miss give their boxes and no model file (no write outside
// the arrays placed for the counts), and the debug level's class lines.
#include <filesystem>
#include <string>
#include <vector>

#include "frame/builder.h"
#include "host/settings/hoststate.h"
#include "tests/riser/riser_fixture.h"

namespace {

using namespace risrtest;
namespace fs = std::filesystem;

class Descriptors : public RiserTest {
 protected:
  // EQX_RISRBLD with the copy's data and the counts C; the error count.
  i64 describe(const Counts& c) {
    const i64 nv = c.nvar + 8, ne = c.neqn + 8;  // a guard past the counts' arrays
    x.assign(static_cast<std::size_t>(nv), 0.0);
    lo = up = b3 = x;
    idx1.assign(static_cast<std::size_t>(nv), 0);
    idx2 = idx1;
    ia.assign(static_cast<std::size_t>(nv), 0);
    rows.assign(static_cast<std::size_t>(c.nnz + 64), 0);
    cols = rows;
    labels.assign(static_cast<std::size_t>(30 * nv), '#');
    names.assign(static_cast<std::size_t>(65 * nv), '#');
    enames.assign(static_cast<std::size_t>(40 * ne), '#');
    for (auto& f : flags) f.assign(static_cast<std::size_t>(nv), '#');
    const fcc::Fixed<48> dir(model_dir());
    const fcc::Fixed<32> name("RISER1");
    std::vector<char> tbox(400, ' ');
    i64 count = 0, tn = 0, mfctx = 0, nerr = 0;
    const i64 ucon = eqhost::kUnitStd, umsg = eqhost::kUnitOut;
    double tr = 0.0;
    char tc = ' ';
    i64 ti = 0;
    EQX_RISRBLD(dir.c, name.c, tbox.data(), tbox.data(), &copy().inst[0], &copy().slot, &copy().lists, &c, x.data(),
                lo.data(), up.data(), b3.data(), idx1.data(), idx2.data(), ia.data(), ia.data(), ia.data(), ia.data(),
                ia.data(), &count, cols.data(), rows.data(), labels.data(), names.data(), enames.data(),
                flags[0].data(), flags[1].data(), flags[2].data(), flags[3].data(), flags[4].data(), flags[5].data(),
                flags[6].data(), &tn, &ti, &tn, &tr, &tn, &tc, &mfctx, &ucon, &umsg, &nerr, 48, 32, 80);
    return nerr;
  }
  bool any_file() const {
    for (const char* e : {".mvd", ".mpd", ".msd", ".ppd", ".mcd", ".mdl"})
      if (fs::exists(dir() / (std::string("RISER1") + e))) return true;
    return false;
  }
  std::vector<double> x, lo, up, b3;
  std::vector<i64> idx1, idx2, ia, rows, cols;
  std::vector<char> labels, names, enames;
  std::vector<char> flags[7];
};

// A point count one short stops before the layout; a total one short of
// the equations stops before the pattern and the files. Nothing is written
// past the counts.
TEST_F(Descriptors, CountBoxes) {
  ASSERT_EQ(read(fcctest::risr::cfg_text({})), 0) << joined(log_lines());
  const Counts good = riser_counts(fcc::Fixed<32>("RISER1").c, copy().inst[0], copy().slot, 0, 0);
  struct Case {
    const char* name;
    Counts c;
    std::string line;
  };
  Counts short_nvp = good, short_neqn = good;
  short_nvp.nvp -= 1;
  short_neqn.neqn -= 1;
  for (const Case& k : {Case{"points", short_nvp, "  Number of discretized variables during descriptor"},
                        Case{"equations", short_neqn, "  Number of total equations during descriptor"}}) {
    SCOPED_TRACE(k.name);
    clear_messages();
    EXPECT_EQ(describe(k.c), 1);
    const std::string con = joined(fcctest::HostTest::lines(eqhost::kUnitStd));
    EXPECT_NE(con.find(k.line), std::string::npos) << con;
    EXPECT_NE(con.find("  generation does not equal calculated."), std::string::npos);
    const bool points = k.c.nvp != good.nvp;
    const i64 should_be = points ? good.nvp - 1 : good.neqn - 1, is = points ? good.nvp : good.neqn;
    const std::string should = "  Should be = " + std::string(fcc::Line().I(should_be, 7).view()) + " is = " +
                               std::string(fcc::Line().I(is, 7).view());
    EXPECT_NE(con.find(should), std::string::npos) << con;
    EXPECT_EQ(joined(log_lines()).find(k.line) != std::string::npos, true);
    EXPECT_FALSE(any_file());
    // The guard past the counts' arrays is untouched.
    for (i64 j = k.c.nvar; j < k.c.nvar + 8; ++j) EXPECT_EQ(names[static_cast<std::size_t>(65 * j)], '#') << j;
    for (i64 i = k.c.neqn; i < k.c.neqn + 8; ++i) EXPECT_EQ(enames[static_cast<std::size_t>(40 * i)], '#') << i;
  }
}

// The unit texts of the point labels that name a composite or a class of
// their own, in either unit set, each within the 11 columns the label
// leaves before its point tag: the interphase heat a duty per volume, the
// solids' flux a mass per second and area, the hold-up a mass, the
// specific surface per length, the loading a density, the coke on the
// catalyst by element molar flows.
TEST_F(Descriptors, CompositeAndClassLabels) {
  struct Want {
    const char* name;
    const char* metric;
    const char* english;
  };
  const Want want[] = {{"Q_Intphase", "MMKCAL/H M3", "MMBTU/H FT3"}, {"Solid_Flux", "KG/S M2", "LB/S FT2"},
                       {"Solids_Holdup", "KG", "LB"},                  {"A_Intphase", "1/M", "1/FT"},
                       {"Solids_Loading", "KG/M3", "LB/FT3"},          {"M_Coke_C_Cat", "KMOL/H", "LBMOL/H"},
                       {"M_Coke_S_Cat", "KMOL/H", "LBMOL/H"}};
  for (const bool metric : {true, false}) {
    SCOPED_TRACE(metric ? "METRIC" : "ENGLISH");
    new_riser_process();  // a set a process
    ASSERT_TRUE(eqhost::set_char("UNITSET", metric ? "METRIC" : "ENGLISH"));
    ASSERT_EQ(read(fcctest::risr::cfg_text({})), 0) << joined(log_lines());
    const Counts c = riser_counts(fcc::Fixed<32>("RISER1").c, copy().inst[0], copy().slot, 0, 0);
    ASSERT_EQ(describe(c), 0) << joined(fcctest::HostTest::lines(eqhost::kUnitStd));
    for (const Want& w : want) {
      SCOPED_TRACE(w.name);
      // The variable at spline 1, point 1: its cleaned, upper-cased name.
      std::string tagged = std::string(w.name) + "_[1_1]";
      for (char& ch : tagged) ch = fcc::to_upper(ch);
      i64 at = -1;
      for (i64 v = 0; v < c.nvar && at < 0; ++v)
        if (std::string(&names[static_cast<std::size_t>(65 * v)], 65).rfind(tagged + " ", 0) == 0) at = v;
      ASSERT_GE(at, 0);
      const std::string label(&labels[static_cast<std::size_t>(30 * at)], 22);
      const std::string unit = metric ? w.metric : w.english;
      EXPECT_EQ(label, (std::string(w.name) + " " + unit + std::string(22, ' ')).substr(0, 22));
      EXPECT_LE(std::string(w.name).size() + 1 + unit.size(), 22u);
    }
  }
}

// Debug level 110: the five class lines, list-directed on the build
// listing, and the counts they report.
TEST_F(Descriptors, DebugLines) {
  ASSERT_EQ(read(fcctest::risr::cfg_text({.extra = "DEBUG LEVEL = 110\n"})), 0) << joined(log_lines());
  const Counts c = riser_counts(fcc::Fixed<32>("RISER1").c, copy().inst[0], copy().slot, 0, 0);
  clear_messages();
  EXPECT_EQ(describe(c), 0) << joined(fcctest::HostTest::lines(eqhost::kUnitStd));
  const std::string log = joined(log_lines());
  for (const char* t : {" Initial Only Eqn Non-FCC = ", " Initial Only Eqn after FCC = ", " 1..N Eqn non-FCC = ",
                        " 1..N Eqn after FCC = ", " 2..N Eqn = "})
    EXPECT_NE(log.find(t), std::string::npos) << t;
  EXPECT_NE(log.find(" Initial Only Eqn after FCC = " + std::string(fcc::Line().list_int(c.nei).view())),
            std::string::npos)
      << log;
  EXPECT_TRUE(any_file());
}

}  // namespace
