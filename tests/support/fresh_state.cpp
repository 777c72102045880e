#include "tests/support/fresh_state.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/library_state.h"
#include "tests/support/process_state.h"
#include "tests/support/riser_standin.h"

namespace fcctest {
namespace {

class FreshState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { restore_fresh_state(); }
};

}  // namespace

void take_fresh_state() {
  if (!snapshot_library_state()) std::abort();
}

void restore_fresh_state() {
  // The library's storage and the host's state.
  restore_process_state();
  // The tests' own stand-in of the riser's mechanism data slot.
  kintest::reset();
}

void restore_fresh_state_before_each_test() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
}

}  // namespace fcctest
