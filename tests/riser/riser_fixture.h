// The riser's tests: a reader's own copy of the model data (as a console
// build holds it: two instances, one mechanism slot with its lists and
// build scratch, a mechanism-name table and a name workspace), set-ups of
// that copy from a configuration text, and the boxes the family writes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "riser/riser.h"
#include "tests/support/host_fixture.h"
#include "tests/support/risr_block.h"

namespace risrtest {

using fcc::i64;
using namespace fcc::risr;

// The instance's message units LUERR and LULOG in the copy's set-ups (the
// entry routine's come from EQS_MODLINIT: "STD" and "OUT").
inline constexpr i64 kErr = eqhost::kUnitErr, kLog = eqhost::kUnitOut;

// Zeroed at the start of every test, names blank.
using fcctest::risr::Copy;
using fcctest::risr::copy;

class RiserTest : public fcctest::HostTest {
 protected:
  void SetUp() override;
  // The next case as a new process (HostTest::new_process), the copy zeroed.
  void new_riser_process() {
    new_process();
    fcctest::risr::reset_copy();
  }

  // Set-up of instance I of the copy from the configuration TEXT (written to
  // MODEL.CFG): the slot is offered while the name table's entry is blank,
  // as the entry routine offers it. Returns the error count.
  i64 read(const std::string& text, int i = 0, const std::string& model = "RISER1");
  InstanceData& inst(int i = 0) { return copy().inst[i]; }
  i64 opt(int word, int i = 0) { return copy().inst[i].iopt[word - 1]; }
  std::string mech_name(i64 k = 1) const;

  static std::vector<std::string> err_lines() { return lines(kErr); }
  static std::vector<std::string> log_lines() { return lines(kLog); }
  static void clear_messages();
};

// Boxes as the family writes them: from column 6, a leading empty line.
std::vector<std::string> error_box(const std::vector<std::string>& body);
// A reader's box: the "Reading" line, an empty line, then BODY.
std::vector<std::string> reading_box(const std::string& model, const std::vector<std::string>& body);
std::vector<std::string> concat(const std::vector<std::vector<std::string>>& parts);
std::string joined(const std::vector<std::string>& lines);

}  // namespace risrtest
