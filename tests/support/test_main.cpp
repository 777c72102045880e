// The main of every test program: each test starts from a fresh process's
// state, whether the program runs one test (as CTest runs it) or all of them
// in any order (--gtest_shuffle).
#include <gtest/gtest.h>

#include "tests/support/fresh_state.h"

int main(int argc, char** argv) {
  // Before InitGoogleTest: the generators of parameterised tests may call
  // the library.
  fcctest::take_fresh_state();
  ::testing::InitGoogleTest(&argc, argv);
  fcctest::restore_fresh_state_before_each_test();
  return RUN_ALL_TESTS();
}
