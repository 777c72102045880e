// The host's instance identity runs on every model call: it must not copy the
// model name, however long the name is.
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "host/eqs_host.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

class NoAllocationIdentity : public fcctest::HostTest {};

TEST_F(NoAllocationIdentity, LongModelNamesAreNotCopied) {
  set_model("A_CATALYST_SOURCE_WITH_A_LONG_NAME");
  fcctest::Text<32> name;
  eqs_int slot = 3, luerr = 0, lurpt = 0, lulog = 0, info = 1;
  EQS_MODLINIT(&slot, name.c, &luerr, &lurpt, &lulog, &info, name.len());
  info = 2;
  slot = 0;
  const std::size_t before = fcctest::allocation_count();
  for (int rep = 0; rep < 5; ++rep) EQS_MODLINIT(&slot, name.c, &luerr, &lurpt, &lulog, &info, name.len());
  EXPECT_EQ(fcctest::allocation_count(), before);
  EXPECT_EQ(slot, 3);
  EXPECT_EQ(name.str(), "A_CATALYST_SOURCE_WITH_A_LONG_NA");
  // The model name setting itself, as the families read it.
  fcctest::Text<80> mdl;
  const std::size_t before_char = fcctest::allocation_count();
  for (int rep = 0; rep < 5; ++rep) EQS_CHAR(mdl.c, mdl.len(), "MDL", 3);
  EXPECT_EQ(fcctest::allocation_count(), before_char);
  EXPECT_EQ(mdl.str(), "A_CATALYST_SOURCE_WITH_A_LONG_NAME");
}

}  // namespace
