// The state every test starts from (tests/support/fresh_state.h): putting
// it back gives the host of a new process, whatever the test before left:
// its component data, the current units set by class, the record that a
// model has looked its units up and the distributed models' block numbers.
#include <gtest/gtest.h>

#include <string>

#include "host/components/compdb.h"
#include "host/eqs_host.h"
#include "host/settings/hoststate.h"
#include "host/driver/qlv.h"
#include "host/units/units.h"
#include "tests/support/fresh_state.h"
#include "tests/support/host_fixture.h"

namespace {

namespace units = eqhost::units;

class FreshStateTest : public fcctest::HostTest {
 protected:
  // The block of a model at set-up; -1 when refused.
  static eqs_int block_of(const std::string& model) {
    eqs_int iblk = 0, mode = 1;
    const eqs_int max = qlv::kMaxBlocks;
    QLVIDX(model.data(), &iblk, &max, &mode, static_cast<eqs_len>(model.size()));
    return mode == 1 ? iblk : -1;
  }
};

TEST_F(FreshStateTest, TheHostsProcessDataAreThoseOfANewProcess) {
  ASSERT_TRUE(eqhost::comp::load_text(
      "component N2\n name Nitrogen\n kind real\n mw 28.014\n tb 77.35\n sg 0.8094\n"
      " atoms 0 0 0 2 0\n tc 126.2\n pc 33.98\n vc 90.1\n omega 0.037\n cp 3.5\nend\n",
      "one component"));
  ASSERT_EQ(eqhost::comp::count(), 1);
  for (int b = 1; b <= qlv::kMaxBlocks; ++b) ASSERT_EQ(block_of("M" + std::to_string(b)), b);
  EXPECT_EQ(block_of("ONE_MORE"), -1) << "every distributed block is taken";
  const eqs_int psia = units::find("PSIA");
  ASSERT_TRUE(units::set_current("KPA"));
  ASSERT_NE(units::current(units::class_of(psia)), psia);
  // A model looks its units up: the host keeps them from now on.
  char label[16];
  eqs_int code = 0, ierr = 0;
  EQS_EUCDEF("PSIA", label, &code, &ierr, 4, sizeof label);
  ASSERT_EQ(code, units::find("KPA"));
  EXPECT_FALSE(eqhost::set_char("UNITSET", "METRIC"));

  fcctest::restore_fresh_state();
  EXPECT_EQ(eqhost::comp::count(), 0) << "no component data before the first look-up";
  EXPECT_GT(eqhost::comp::find("G-Lmp"), 0) << "the host's own database is loaded again";
  EXPECT_EQ(block_of("ONE_MORE"), 1);
  EXPECT_EQ(units::current(units::class_of(psia)), psia);
  // The models hold no units: the host may choose another set.
  EXPECT_FALSE(units::looked_up());
  EXPECT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
}

}  // namespace
