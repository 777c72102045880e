// The feed blender's entry routine: set-up and its count checks (the
// non-zeros too), the modes, the registry's refusals and two instances
// evaluated in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feed/fbln.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

// The host's side of one block: counts, arrays and the protocol call.
struct Host {
  eqs_int nvar, neqn, nnz, ndir = 1, voff = 0, lwork = 500000, ideriv = -99;
  std::vector<double> x, f, a, work;
  std::vector<eqs_int> irow, jcol, idir;

  Host(eqs_int v, eqs_int e, eqs_int z) : nvar(v), neqn(e), nnz(z) {
    x.assign(static_cast<std::size_t>(v), 1.0);
    f.assign(static_cast<std::size_t>(e), -7.0);
    a.assign(static_cast<std::size_t>(z), 0.0);
    work.assign(static_cast<std::size_t>(lwork), 0.0);
    irow.assign(static_cast<std::size_t>(e + 1), 1);
    jcol.assign(static_cast<std::size_t>(z), 1);
    idir.assign(static_cast<std::size_t>(v), 1);
  }
  eqs_int call(eqs_int mode) {
    eqs_int info = mode;
    EQS_FBLN(&nvar, &neqn, &nnz, x.data(), f.data(), a.data(), irow.data(), jcol.data(), &ndir, idir.data(), &voff,
             work.data(), &lwork, &ideriv, &info);
    return info;
  }
};

class FblnEntry : public fcctest::HostTest {
 protected:
  // Set up MODEL from its file; the host's counts given.
  eqs_int setup(const std::string& model, Host& h) {
    set_model(model);
    return h.call(1);
  }
};

TEST_F(FblnEntry, ModesAfterSetUp) {
  write_file("B1.CFG", "MODEL TYPE = FBLN\nMODEL SUPPLIED DERIVATIVES = NO\n");
  Host h(53, 33, 115);
  ASSERT_EQ(setup("B1", h), 1) << std_text();
  EXPECT_EQ(h.ideriv, 0);
  EXPECT_EQ(h.nnz, 115);
  ASSERT_EQ(h.call(2), 2);
  const std::vector<double> f2 = h.f;
  EXPECT_NE(f2[0], -7.0);
  // Mode 10 evaluates the residuals as mode 2 does.
  std::fill(h.f.begin(), h.f.end(), -7.0);
  ASSERT_EQ(h.call(10), 10);
  EXPECT_EQ(h.f, f2);
  // Modes 3, 4 and 6 refresh the instance and the derivative option only.
  std::fill(h.f.begin(), h.f.end(), -7.0);
  for (eqs_int mode : {3, 4, 6}) {
    h.ideriv = -99;
    EXPECT_EQ(h.call(mode), mode);
    EXPECT_EQ(h.ideriv, 0);
  }
  for (double v : h.f) EXPECT_EQ(v, -7.0);
  // The report goes to the report unit whatever its outcome.
  EXPECT_EQ(h.call(5), 5);
  EXPECT_NE(rpt_text().find("FCC Feed Blender Model : B1"), std::string::npos);
  EXPECT_EQ(std_text(), "");
}

TEST_F(FblnEntry, SetUpComparesAllThreeCounts) {
  // Two feeds of 13 lumps and three of 3 lumps, both vaporised: the same
  // variables and equations (120, 57) but 269 and 287 non-zeros. An edited
  // file is refused instead of filling the host's old pattern.
  std::string lumps13 = "FEED LUMP NAMES = FCC_C_Lump, FCC_G_Lump, FCC_L_P_Lump, FCC_L_N_Lump, &\n"
                        "  FCC_L_AS_Lump, FCC_L_A1_Lump, FCC_L_A2_Lump, FCC_H_P_Lump, &\n"
                        "  FCC_H_N_Lump, FCC_H_AS_Lump, FCC_H_A1_Lump, FCC_H_A2_Lump, &\n"
                        "  FCC_H_A3_Lump\n";
  write_file("TWO.CFG", "FEED STREAM NAMES = A, B\nFEED VAPORIZED FRACTION = YES\n" + lumps13);
  Host h(120, 57, 287);
  EXPECT_EQ(setup("TWO", h), -1);
  EXPECT_EQ(h.nnz, 287);  // the host's count is never written
  EXPECT_NE(std_text().find("287"), std::string::npos) << std_text();
  EXPECT_NE(std_text().find("269"), std::string::npos);
  clear_units();
  Host ok(120, 57, 269);
  EXPECT_EQ(setup("TWO", ok), 1) << std_text();
  // Every later call checks the counts again before any array is touched.
  ok.nnz = 287;
  EXPECT_EQ(ok.call(2), -1);
  for (double v : ok.f) EXPECT_EQ(v, -7.0);
  // A variable or equation count off by one fails set-up.
  clear_units();
  Host off(121, 57, 269);
  EXPECT_EQ(setup("TWO", off), -1);
  EXPECT_NE(std_text(), "");
}

TEST_F(FblnEntry, JacobianFailuresReachInfo) {
  write_file("B1.CFG", "MODEL TYPE = FBLN\n");
  Host h(53, 33, 115);
  ASSERT_EQ(setup("B1", h), 1);
  // Row starts that decrease are refused before the Jacobian routine.
  h.irow[3] = 0;
  EXPECT_EQ(h.call(7), -1);
  // Too little work space: the routine's ERROR box.
  for (eqs_int i = 0; i <= h.neqn; ++i) h.irow[i] = 1;
  clear_units();
  h.lwork = 10;
  EXPECT_EQ(h.call(7), -1);
  EXPECT_NE(std_text().find("The analytical derivative workspace is too small."), std::string::npos);
}

TEST_F(FblnEntry, RegistryKeepsSlotsAndRefusesBeforeRecording) {
  const std::vector<std::string> names = {"LONGNAME1", "BLEND2", "BLEND3", "BLEND4", "BLEND5", "BLEND6", "LONGNAME2"};
  for (const std::string& n : names) write_file(n + ".CFG", "MODEL TYPE = FBLN\n");
  Host h(53, 33, 115);
  for (int k = 0; k < 5; ++k) ASSERT_EQ(setup(names[k], h), 1) << names[k];
  // The same name again keeps its slot.
  EXPECT_EQ(setup("BLEND2", h), 1);
  EXPECT_EQ(eqhost::slot_of("BLEND2"), 2);
  // A sixth name is refused with the max-models box, and gets no slot.
  clear_units();
  EXPECT_EQ(setup("BLEND6", h), -1);
  EXPECT_EQ(eqhost::slot_of("BLEND6"), 0);
  EXPECT_EQ(out_text(), std_text());
  std::string boxes = std_text();
  for (int k = 0; k < 5; ++k) {
    set_model(names[k]);
    EXPECT_EQ(h.call(2), 2) << names[k];
  }
  // A name equal to a registered one in its first 8 characters is refused.
  clear_units();
  EXPECT_EQ(setup("LONGNAME2", h), -1);
  EXPECT_EQ(eqhost::slot_of("LONGNAME2"), 0);
  boxes += std_text();
  EXPECT_TRUE(fcctest::matches_golden("feed/registry_boxes.txt", boxes));
}

TEST_F(FblnEntry, TwoInstancesEvaluatedInTurn) {
  write_file("A.CFG", "MODEL SUPPLIED DERIVATIVES = NO\n");
  write_file("B.CFG", "FEED STREAM NAMES = X, Y\nFEED VAPORIZED FRACTION = YES\nTITLE = Instance B\n");
  Host a(53, 33, 115), b(2 * 28 + 28, 2 * 10 + 25, 2 * 72 + 6 * 1 + 47);
  ASSERT_EQ(setup("A", a), 1) << std_text();
  ASSERT_EQ(setup("B", b), 1) << std_text();
  for (int round = 0; round < 2; ++round) {
    set_model("A");
    EXPECT_EQ(a.call(2), 2);
    EXPECT_EQ(a.ideriv, 0);
    set_model("B");
    EXPECT_EQ(b.call(2), 2);
    EXPECT_EQ(b.ideriv, 1);
  }
  // B's counts under A's name are refused.
  set_model("A");
  EXPECT_EQ(b.call(2), -1);
  clear_units();
  set_model("B");
  EXPECT_EQ(b.call(5), 5);
  EXPECT_NE(rpt_text().find("Description: Instance B"), std::string::npos);
}

}  // namespace
