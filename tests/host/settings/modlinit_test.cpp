// Instance identity: the slot recorded at set-up for the current model, the
// slot handed back on later calls, and the name and units returned.
#include <gtest/gtest.h>

#include <string>

#include "host/eqs_host.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::Text;

struct Call {
  eqs_int slot;
  std::string name;
  eqs_int luerr, lurpt, lulog, info;
};

Call modlinit(eqs_int slot, eqs_int info) {
  Text<32> name("stale");
  Call c{slot, "", -1, -1, -1, info};
  EQS_MODLINIT(&c.slot, name.c, &c.luerr, &c.lurpt, &c.lulog, &c.info, 32);
  c.name = name.str();
  return c;
}

class ModlInit : public fcctest::HostTest {};

TEST_F(ModlInit, SetUpRecordsAndLaterCallsReturnTheSlot) {
  set_model("RISER1");
  Call c = modlinit(3, 1);
  EXPECT_EQ(c.slot, 3);
  EXPECT_EQ(c.info, 1);
  EXPECT_EQ(c.name, "RISER1");
  EXPECT_EQ(c.luerr, eqhost::kUnitStd);
  EXPECT_EQ(c.lurpt, eqhost::kUnitRpt);
  EXPECT_EQ(c.lulog, eqhost::kUnitOut);
  set_model("RISER2");
  modlinit(5, 1);
  // A repeated set-up is accepted; a slot below 1 is not recorded.
  modlinit(5, 1);
  modlinit(0, 1);
  modlinit(-2, 1);

  struct Case {
    std::string model;
    eqs_int info, slot_in, slot_out;
  };
  const Case cases[] = {
      {"RISER1", 2, 99, 3}, {"RISER2", 7, 99, 5}, {"RISER1", 5, 0, 3},
      {"RISER2", 10, 1, 5}, {"NEWONE", 2, 42, 42},  // nothing recorded: left as it is
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.model + " mode " + std::to_string(k.info));
    set_model(k.model);
    c = modlinit(k.slot_in, k.info);
    EXPECT_EQ(c.slot, k.slot_out);
    EXPECT_EQ(c.info, k.info);
    EXPECT_EQ(c.name, k.model);
  }
}

TEST_F(ModlInit, ANewSetUpReplacesTheSlot) {
  set_model("SLIDEV");
  modlinit(1, 1);
  modlinit(4, 1);  // counter families pass a fresh slot at every set-up
  EXPECT_EQ(modlinit(0, 2).slot, 4);
}

TEST_F(ModlInit, UnitsFollowTheHostSettings) {
  eqhost::set_int("STD", 16);
  eqhost::set_int("RPT", 19);
  eqhost::set_int("OUT", 17);
  set_model("A_MODEL_NAME_LONGER_THAN_THIRTY_TWO_CHARACTERS");
  const Call c = modlinit(1, 1);
  EXPECT_EQ(c.luerr, 16);
  EXPECT_EQ(c.lurpt, 19);
  EXPECT_EQ(c.lulog, 17);
  EXPECT_EQ(c.name, "A_MODEL_NAME_LONGER_THAN_THIRTY_");
}

}  // namespace
