// The state every test starts from (tests/support/fresh_state.h): putting
// it back gives the library of a new process, whatever the test before
// left in its registries and first-call caches. (The host's part is tried
// in tests/host, since this program stands in for the host's block look-up.)
#include <gtest/gtest.h>

#include <string>

#include "frame/csrc_data.h"
#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "tests/frame/csrc_config.h"
#include "tests/frame/plant.h"
#include "tests/support/fresh_state.h"
#include "tests/support/host_fixture.h"

namespace {

namespace units = eqhost::units;
using fcctest::CsrcConfig;
using fcctest::Plant;

class FreshStateTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    write_file("CSRC1.CFG", "MODEL TYPE = CATALYST SOURCE\n");
    write_file("CSRC2.CFG", "MODEL TYPE = CATALYST SOURCE\n");
  }
  eqs_int setup(const std::string& model) {
    plant.blocks[0].name = model;
    set_model(model);
    return plant.call(1, 1);
  }

  Plant plant{{{"CSRC1", "EQS_CSRC", 26, 11, 42, 26}}};
};

TEST_F(FreshStateTest, TheLibrarysRegistriesAndFirstCallCachesAreThoseOfANewProcess) {
  // The catalyst source holds one model; its reader keeps the unit codes of
  // its first reading.
  ASSERT_EQ(setup("CSRC1"), 1) << std_text();
  EXPECT_EQ(setup("CSRC2"), -1) << "the family's one slot is taken";
  CsrcConfig english;
  EXPECT_FALSE(eqhost::set_char("UNITSET", "METRIC")) << "the first reading looked the units up";
  ASSERT_EQ(english.read("CSRC2"), 0);
  EXPECT_EQ(english.units[0], units::find("LB/H")) << "the first reading's units are kept";

  new_process();
  EXPECT_EQ(fcc::csrc::registry().registered(), 0);
  EXPECT_TRUE(eqhost::set_char("UNITSET", "METRIC")) << "a new process's models hold no units";
  ASSERT_EQ(setup("CSRC2"), 1) << std_text();
  EXPECT_EQ(eqhost::slot_of("CSRC2"), 1);
  CsrcConfig metric;
  ASSERT_EQ(metric.read("CSRC2"), 0);
  EXPECT_EQ(metric.units[0], units::find("KG/H"));
}

}  // namespace
