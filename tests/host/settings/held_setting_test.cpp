// A text setting held by the service that keeps its rule (hold_char): its
// changes are asked of the rule, a reset keeps it, and letting it go gives
// it back to the host's defaults. (The unit set's own rule, which the units
// hold "UNITSET" to, is tested with the units.)
#include <gtest/gtest.h>

#include <string>

#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

// Refuses the value "NO", in any case.
bool no_no(std::string_view value) { return value != "NO" && value != "no"; }
bool anything(std::string_view) { return true; }

class HeldSetting : public fcctest::HostTest {
 protected:
  // The test's own keys, let go whatever the test did.
  void TearDown() override {
    for (int k = 0; k <= static_cast<int>(eqhost::kMostHeld); ++k) eqhost::hold_char("HELD" + std::to_string(k), nullptr);
    fcctest::HostTest::TearDown();
  }
};

TEST_F(HeldSetting, ChangesAreAskedOfItsRuleAndAResetKeepsIt) {
  ASSERT_TRUE(eqhost::set_char("HELD0", "FIRST"));
  ASSERT_TRUE(eqhost::hold_char(" held0 ", no_no)) << "the key compares as set_char's do";
  EXPECT_FALSE(eqhost::set_char("Held0", "NO"));
  EXPECT_EQ(eqhost::get_char("HELD0"), "FIRST") << "a refused value changes nothing";
  EXPECT_TRUE(eqhost::set_char("HELD0", "SECOND"));
  EXPECT_TRUE(eqhost::set_char("MDIR", "NO")) << "the rule is its setting's only";

  eqhost::reset();
  EXPECT_EQ(eqhost::get_char("HELD0"), "SECOND") << "a reset keeps a held setting";
  EXPECT_EQ(eqhost::get_char("MDIR"), "") << "and puts back every other";
  EXPECT_FALSE(eqhost::set_char("HELD0", "no")) << "and the rule with it";

  // Held again, the new rule holds; let go, the setting is the host's.
  ASSERT_TRUE(eqhost::hold_char("HELD0", anything));
  EXPECT_TRUE(eqhost::set_char("HELD0", "NO"));
  ASSERT_TRUE(eqhost::hold_char("HELD0", nullptr));
  EXPECT_TRUE(eqhost::hold_char("HELD0", nullptr)) << "letting go of what is not held is no fault";
  eqhost::reset();
  EXPECT_EQ(eqhost::get_char("HELD0"), std::nullopt) << "the defaults have no such setting";

  // A held setting that was never given is not made by a reset.
  ASSERT_TRUE(eqhost::hold_char("HELD1", no_no));
  eqhost::reset();
  EXPECT_EQ(eqhost::get_char("HELD1"), std::nullopt);
}

TEST_F(HeldSetting, ItsStorageIsFixedAndSaysWhenItIsFull) {
  for (std::size_t k = 0; k < eqhost::kMostHeld; ++k) {
    // The units may hold "UNITSET" already; the places left are the test's.
    if (!eqhost::hold_char("HELD" + std::to_string(k), no_no)) {
      EXPECT_EQ(k + 1, eqhost::kMostHeld) << "only the unit set's place is taken";
      break;
    }
  }
  EXPECT_FALSE(eqhost::hold_char("HELD" + std::to_string(eqhost::kMostHeld), no_no)) << "one more than it holds";
  EXPECT_TRUE(eqhost::hold_char("HELD0", nullptr));
  EXPECT_TRUE(eqhost::hold_char("HELD" + std::to_string(eqhost::kMostHeld), no_no)) << "a place let go is free";
  EXPECT_FALSE(eqhost::hold_char(std::string(eqhost::kHeldKeyLen + 1, 'K'), no_no)) << "a key longer than its field";
  EXPECT_FALSE(eqhost::hold_char("  ", no_no)) << "a blank key";
}

}  // namespace
