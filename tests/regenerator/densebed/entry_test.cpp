// The dense bed's entry routine: the registry, the derivative option, the
// modes it answers, and the host's counts checked against a configuration
// edited after the build, in every mode.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "host/settings/hoststate.h"
#include "regenerator/densebed/rgdb.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rgdb_block.h"

namespace {

namespace rb = fcctest::rgdb;

class RgdbEntry : public fcctest::HostTest {
 protected:
  void write_cfg(const std::string& name, const rb::Options& o) {
    std::ofstream(dir() / (name + ".CFG")) << rb::cfg_text(o);
  }
};

TEST_F(RgdbEntry, OneInstanceByName) {
  rb::Block first("BED1", rb::Options{}), second("BED2", rb::Options{});
  ASSERT_TRUE(first.write_files(model_dir()));
  ASSERT_TRUE(second.write_files(model_dir()));
  eqs_int ideriv = -5;
  ASSERT_EQ(first.call(1, &ideriv), 1) << std_text();
  EXPECT_EQ(ideriv, 0);  // no MODEL SUPPLIED DERIVATIVES statement
  clear_units();
  EXPECT_EQ(second.call(1, &ideriv), -1);
  const std::string box = std_text();
  EXPECT_NE(box.find("The maximum number of RGDB models (  1) has"), std::string::npos) << box;
  EXPECT_NE(box.find("\"EQS_RGDB\" and recompile."), std::string::npos) << box;
  EXPECT_EQ(out_text(), box);
  // The first model sets up again and reads its file again.
  rb::Options yes;
  yes.derivatives = true;
  write_cfg("BED1", yes);
  ASSERT_EQ(first.call(1, &ideriv), 1) << std_text();
  EXPECT_EQ(ideriv, 1);
}

TEST_F(RgdbEntry, DerivativeOptionOnEveryCall) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    rb::Options o;
    o.derivatives = yes;
    rb::Block b("BED1", o);
    ASSERT_TRUE(b.write_files(model_dir()));
    eqs_int ideriv = -5;
    ASSERT_EQ(b.call(1, &ideriv), 1) << std_text();
    EXPECT_EQ(ideriv, yes ? 1 : 0);
    for (eqs_int mode : {10, 2, 5}) {
      ideriv = -5;
      b.call(mode, &ideriv);
      EXPECT_EQ(ideriv, yes ? 1 : 0) << "mode " << mode;
    }
  }
}

TEST_F(RgdbEntry, OtherModesDoNothing) {
  rb::Block b("BED1", rb::Options{});
  ASSERT_TRUE(b.write_files(model_dir()));
  ASSERT_EQ(b.call(1), 1) << std_text();
  clear_units();
  // Called directly, as the driver would: nothing is read or written.
  set_model("BED1");
  for (eqs_int mode : {3, 6, 0, 201}) {
    eqs_int nvar = 121, neqn = 277, cpt = 1, nz = 0, ideriv = -5, info = mode;
    double z = 0.0, a16 = 1.0;
    EQS_RGDB(&nvar, &neqn, nullptr, nullptr, nullptr, nullptr, &z, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, &cpt, nullptr, &a16, &nz, nullptr, nullptr, nullptr, nullptr, &ideriv, &info);
    EXPECT_EQ(info, mode);
    EXPECT_EQ(ideriv, -5);
  }
  EXPECT_EQ(std_text(), "");
  EXPECT_EQ(out_text(), "");
}

// A configuration edited after the build to segregated burning has two more
// variables per point and four more lumped ones than the block. Set-up
// fails at the count check; any later call (made directly, as a driver that
// kept the block would make it) is refused at once, the instance not being
// set up, before any array is read or written: the arrays here are null.
TEST_F(RgdbEntry, CountsOfAnEditedConfigurationAreRefusedInEveryMode) {
  rb::Block b("BED1", rb::Options{});
  ASSERT_TRUE(b.write_files(model_dir()));
  rb::Options seg;
  seg.segregated = true;
  write_cfg("BED1", seg);
  auto expect_boxes = [&] {
    const std::string box = std_text();
    EXPECT_NE(box.find("the numbers of variables differ at set-up."), std::string::npos) << box;
    EXPECT_NE(box.find("One count is 121, the other 123."), std::string::npos) << box;
    EXPECT_NE(box.find("the numbers of equations differ at set-up."), std::string::npos) << box;
    EXPECT_NE(box.find("One count is 277, the other 281."), std::string::npos) << box;
  };
  EXPECT_EQ(b.call(1), -1);
  expect_boxes();
  set_model("BED1");
  for (eqs_int mode : {2, 5, 7}) {
    SCOPED_TRACE(mode);
    clear_units();
    eqs_int nvar = 121, neqn = 277, cpt = 1, nz = 0, ideriv = -5, info = mode;
    EQS_RGDB(&nvar, &neqn, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, &cpt, nullptr, nullptr, &nz, nullptr, nullptr, nullptr, nullptr, &ideriv, &info);
    EXPECT_EQ(info, -1);
    EXPECT_EQ(ideriv, -5);
    EXPECT_NE(std_text().find("RGDB model \"BED1\" is not set up."), std::string::npos) << std_text();
  }
  EXPECT_EQ(rpt_text(), "");
}

}  // namespace
