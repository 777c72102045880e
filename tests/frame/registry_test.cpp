// The instance registry with the host's slot table: slots by name and by
// counter, the limit, names that clash in their first 8 characters, and
// slots from the host that do not belong to the family.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/entry.h"
#include "frame/registry.h"
#include "host/eqs_host.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

using fcc::FamilyId;
using fcc::Instance;
using fcc::MaxBox;
using fcc::Registry;
using fcc::SlotBy;

constexpr FamilyId kByName{"RRCS", "EQS_RRCS", 2, SlotBy::Name, MaxBox::A};
constexpr FamilyId kCounter{"Slide Valve", "", 2, SlotBy::Counter, MaxBox::B};

class RegistryTest : public fcctest::HostTest {
 protected:
  // A set-up of the named model, whose reading (here: none) succeeds when
  // the slot is given; INFO after it.
  eqs_int setup(Registry& r, const std::string& model) {
    set_model(model);
    eqs_int info = 1;
    ok = r.setup(in, &info);
    if (ok) r.ready(in);
    return info;
  }
  eqs_int refresh(Registry& r, const std::string& model, eqs_int mode) {
    set_model(model);
    eqs_int info = mode;
    ok = r.refresh(in, &info);
    return info;
  }
  static std::vector<std::string> box(const std::vector<std::string>& body) {
    std::vector<std::string> v = {"", "     +---------------------- ERROR ---------------------+", ""};
    for (const auto& s : body) v.push_back("     " + s);
    v.push_back("");
    v.push_back("     +--------------------------------------------------+");
    return v;
  }
  // The same box on both message units.
  static std::vector<std::string> twice(const std::vector<std::string>& b) {
    std::vector<std::string> v = b;
    v.insert(v.end(), b.begin(), b.end());
    return v;
  }

  Instance in;
  bool ok = false;
};

TEST_F(RegistryTest, SlotsByNameAndTheHostsRecord) {
  Registry r(kByName);
  struct Case {
    std::string model;
    eqs_int slot;
  };
  // A name shorter or longer than 8 characters keeps its slot at a repeated set-up.
  const Case cases[] = {{"SPLIT1", 1}, {"SPLITTER_TWO", 2}, {"SPLIT1", 1}, {"SPLITTER_TWO", 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(setup(r, c.model), 1) << c.model;
    EXPECT_TRUE(ok);
    EXPECT_EQ(in.slot, c.slot) << c.model;
    EXPECT_EQ(eqhost::slot_of(c.model), c.slot) << c.model;
    EXPECT_EQ(in.name_text(), c.model);
  }
  EXPECT_EQ(r.registered(), 2);
  // Later calls learn the slot from the host, whichever model came before.
  EXPECT_EQ(refresh(r, "SPLIT1", 2), 2);
  EXPECT_EQ(in.slot, 1);
  EXPECT_EQ(refresh(r, "SPLITTER_TWO", 7), 7);
  EXPECT_EQ(in.slot, 2);
  EXPECT_EQ(in.luerr, eqhost::kUnitStd);
  EXPECT_EQ(in.lurpt, eqhost::kUnitRpt);
  EXPECT_EQ(in.lulog, eqhost::kUnitOut);
  EXPECT_EQ(std_text(), "");
}

TEST_F(RegistryTest, FullRegistryRefusesBeforeTheHostRecords) {
  Registry r(kByName);
  setup(r, "S1");
  setup(r, "S2");
  clear_units();
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(setup(r, "THIRD_SPLITTER"), -1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(eqhost::slot_of("THIRD_SPLITTER"), 0) << "the host recorded a refused slot";
    EXPECT_EQ(r.registered(), 2);
  }
  const auto want = box({
      " The maximum number of RRCS models (  2) has ",
      " been exceeded with model \"THIRD_SPLITTER.",
      " Increase the MAX_MODELS parameter in subroutine ",
      " \"EQS_RRCS\" and recompile.",
  });
  EXPECT_EQ(lines(eqhost::kUnitStd), twice(want));
  EXPECT_EQ(lines(eqhost::kUnitOut), twice(want));
  // The registered models go on.
  EXPECT_EQ(setup(r, "S2"), 1);
  EXPECT_EQ(in.slot, 2);
}

TEST_F(RegistryTest, CounterFamilyTakesANewSlotAtEverySetUp) {
  Registry r(kCounter);
  EXPECT_EQ(setup(r, "SV"), 1);
  EXPECT_EQ(in.slot, 1);
  EXPECT_EQ(setup(r, "SV"), 1);
  EXPECT_EQ(in.slot, 2);
  EXPECT_EQ(eqhost::slot_of("SV"), 2);
  clear_units();
  EXPECT_EQ(setup(r, "SV"), -1);
  EXPECT_EQ(eqhost::slot_of("SV"), 2);
  EXPECT_EQ(lines(eqhost::kUnitStd), box({
                                          " The maximum number of Slide Valve models",
                                          " (  2) has been exceeded with model \"SV\".",
                                          " Run EQSSIZE to increase the maximum number of models.",
                                      }));
}

TEST_F(RegistryTest, NamesAlikeInTheirFirstEightCharactersAreRefused) {
  Registry r(kByName);
  EXPECT_EQ(setup(r, "CATSPLIT_EAST"), 1);
  clear_units();
  EXPECT_EQ(setup(r, "CATSPLIT_WEST"), -1);
  EXPECT_FALSE(ok);
  EXPECT_EQ(eqhost::slot_of("CATSPLIT_WEST"), 0);
  EXPECT_EQ(r.registered(), 1);
  const auto want = box({
      " The RRCS model \"CATSPLIT_WEST\"",
      " has the first 8 characters of model \"CATSPLIT_EAST\".",
      " Model names must differ within their first",
      " 8 characters.",
  });
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  EXPECT_EQ(lines(eqhost::kUnitOut), want);
  // The registered model keeps its slot; the refused one is never evaluated
  // as the other's instance.
  EXPECT_EQ(setup(r, "CATSPLIT_EAST"), 1);
  EXPECT_EQ(in.slot, 1);
  EXPECT_EQ(refresh(r, "CATSPLIT_WEST", 2), -1) << "a model without a slot reached another model's data";
}

TEST_F(RegistryTest, SlotFromTheHostIsChecked) {
  Registry r(kByName);
  setup(r, "ONLY");
  struct Case {
    eqs_int recorded, want_info;
  };
  // 1 is the registered slot; 2 is within MAX_MODELS but was never handed out.
  const Case cases[] = {{1, 2}, {2, -1}, {3, -1}, {1000000, -1}};
  for (const auto& c : cases) {
    eqhost::record_slot("ONLY", c.recorded);
    EXPECT_EQ(refresh(r, "ONLY", 2), c.want_info) << c.recorded;
    EXPECT_EQ(ok, c.want_info == 2);
  }
  // A model the host holds no slot for does not inherit the current one.
  EXPECT_EQ(refresh(r, "ONLY", 2), -1);
  in.slot = 1;
  EXPECT_EQ(refresh(r, "NEVER_SET_UP", 10), -1);
}

// A slot given by name is evaluated only for that name: a host record that
// points at another model's slot is refused in every mode, the refresh query
// included, with the not-set-up box. A counter family knows no names and
// keeps taking the host's word.
TEST_F(RegistryTest, SlotOfAnotherNameIsRefused) {
  Registry r(kByName);
  ASSERT_EQ(setup(r, "SPLIT1"), 1);
  ASSERT_EQ(setup(r, "SPLITTER_TWO"), 1);
  const auto want = box({"  RRCS model \"SPLITTER_TWO\" is not set up."});
  eqhost::record_slot("SPLITTER_TWO", 1);
  for (const eqs_int mode : {2, 7, 5, 10}) {
    SCOPED_TRACE(mode);
    clear_units();
    EXPECT_EQ(refresh(r, "SPLITTER_TWO", mode), -1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines(eqhost::kUnitStd), want);
    EXPECT_EQ(lines(eqhost::kUnitOut), want);
  }
  // A model never set up, whose record points at a registered slot.
  eqhost::record_slot("NEVER_SET_UP", 2);
  EXPECT_EQ(refresh(r, "NEVER_SET_UP", 2), -1);
  // The records as set-up left them.
  eqhost::record_slot("SPLITTER_TWO", 2);
  clear_units();
  EXPECT_EQ(refresh(r, "SPLITTER_TWO", 2), 2);
  EXPECT_EQ(refresh(r, "SPLIT1", 7), 7);
  EXPECT_EQ(std_text(), "");

  Registry counter(kCounter);
  ASSERT_EQ(setup(counter, "SV_A"), 1);
  ASSERT_EQ(setup(counter, "SV_B"), 1);
  eqhost::record_slot("SV_B", 1);
  EXPECT_EQ(refresh(counter, "SV_B", 2), 2);
  EXPECT_EQ(in.slot, 1);
}

TEST_F(RegistryTest, CountChecksRaiseTheErrorFlag) {
  Registry r(kByName);
  setup(r, "M");
  struct Case {
    eqs_int nv_cfg, nv, ne_cfg, ne;
    bool ok;
  };
  const Case cases[] = {{26, 26, 11, 11, true}, {26, 25, 11, 11, false}, {26, 26, 11, 12, false}};
  for (const auto& c : cases) {
    in.ierr = 0;
    EXPECT_EQ(fcc::check_counts(in, c.nv_cfg, c.nv, c.ne_cfg, c.ne), c.ok);
    EXPECT_EQ(in.ierr != 0, !c.ok);
  }
  in.ierr = 0;
  EXPECT_FALSE(fcc::check_nonzeros(in, 42, 41));
  EXPECT_TRUE(fcc::check_nonzeros(in, 42, 42));
}

}  // namespace

// A set-up that fails (the family never marks its slot ready) leaves the
// slot unusable: every later call but the refresh query is refused with the
// not-set-up box until a set-up of it succeeds. Refusals for a full registry
// or a clashing name mark no slot, and no set-up marks another model's slot.
class RegistryUsable : public RegistryTest {
 protected:
  // A set-up whose reading fails after the slot was given.
  eqs_int failed_setup(Registry& r, const std::string& model) {
    set_model(model);
    eqs_int info = 1;
    ok = r.setup(in, &info);
    return ok ? -1 : info;
  }
};

TEST_F(RegistryUsable, FailedSetUpIsRefusedUntilASetUpSucceeds) {
  Registry r(kByName);
  ASSERT_EQ(setup(r, "SPLIT1"), 1);
  ASSERT_EQ(setup(r, "SPLIT2"), 1);
  clear_units();
  EXPECT_EQ(failed_setup(r, "SPLIT1"), -1);
  EXPECT_EQ(std_text(), "");
  const auto want = box({"  RRCS model \"SPLIT1\" is not set up."});
  for (const eqs_int mode : {2, 5, 7, 6, 201}) {
    SCOPED_TRACE(mode);
    clear_units();
    EXPECT_EQ(refresh(r, "SPLIT1", mode), -1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines(eqhost::kUnitStd), want);
    EXPECT_EQ(lines(eqhost::kUnitOut), want);
  }
  clear_units();
  EXPECT_EQ(refresh(r, "SPLIT1", 10), 10) << "the refresh query still answers";
  // For a family whose refresh query evaluates: the same refusal.
  eqs_int info = 10;
  EXPECT_FALSE(r.check_usable(in, &info));
  EXPECT_EQ(info, -1);
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  // The other instance is untouched.
  EXPECT_EQ(refresh(r, "SPLIT2", 2), 2);
  EXPECT_TRUE(ok);
  clear_units();
  // A set-up that succeeds makes the slot usable again.
  ASSERT_EQ(setup(r, "SPLIT1"), 1);
  EXPECT_EQ(refresh(r, "SPLIT1", 2), 2);
  EXPECT_EQ(refresh(r, "SPLIT1", 7), 7);
  EXPECT_EQ(std_text(), "");
}

TEST_F(RegistryUsable, RefusedModelsMarkNoSlot) {
  Registry r(kByName);
  ASSERT_EQ(setup(r, "CATSPLIT_EAST"), 1);
  ASSERT_EQ(setup(r, "OTHER"), 1);
  EXPECT_EQ(failed_setup(r, "CATSPLIT_WEST"), -1);  // the first 8 characters of slot 1
  EXPECT_EQ(failed_setup(r, "THIRD"), -1);          // the registry is full
  clear_units();
  EXPECT_EQ(refresh(r, "CATSPLIT_EAST", 2), 2);
  EXPECT_EQ(refresh(r, "OTHER", 7), 7);
  EXPECT_EQ(std_text(), "");
}

TEST_F(RegistryUsable, CounterSetUpMarksOnlyItsNewSlot) {
  Registry r(kCounter);
  ASSERT_EQ(setup(r, "SV_A"), 1);  // slot 1
  EXPECT_EQ(failed_setup(r, "SV_B"), -1);
  EXPECT_EQ(in.slot, 2);
  clear_units();
  EXPECT_EQ(refresh(r, "SV_A", 2), 2);
  EXPECT_EQ(refresh(r, "SV_B", 2), -1);
  EXPECT_NE(std_text().find("Slide Valve model \"SV_B\" is not set up."), std::string::npos) << std_text();
}

TEST_F(RegistryUsable, LastSlotTakenAgainKeepsItsMark) {
  constexpr FamilyId kLast{"MAT", "EQX_MAT.cpp", 3, SlotBy::LastSlot, MaxBox::A};
  Registry r(kLast);
  ASSERT_EQ(setup(r, "MAT_A"), 1);  // slot 1
  ASSERT_EQ(setup(r, "MAT_B"), 1);  // slot 2
  ASSERT_EQ(refresh(r, "MAT_A", 2), 2);
  // After a call of A the next set-up takes slot 2 again, B's: its failure
  // leaves B usable.
  EXPECT_EQ(failed_setup(r, "MAT_C"), -1);
  EXPECT_EQ(in.slot, 2);
  EXPECT_EQ(refresh(r, "MAT_B", 2), 2);
  // A new slot is marked.
  ASSERT_EQ(refresh(r, "MAT_B", 2), 2);
  EXPECT_EQ(failed_setup(r, "MAT_D"), -1);
  EXPECT_EQ(in.slot, 3);
  EXPECT_EQ(refresh(r, "MAT_D", 2), -1);
}
