// Every test starts from the state of a fresh process: the model library's
// static storage as loaded (see library_state.h) and the host's state as a
// new host process has it. The test programs' main takes the state before
// the first test and puts it back before each test, so that a program
// passes whether CTest runs each test in a process of its own or the
// program runs all its tests in one process, in any order.
#pragma once

namespace fcctest {

// Take the state: in main, before any test or test generator runs.
void take_fresh_state();
// Put it back before each test (a listener of the test program).
void restore_fresh_state_before_each_test();
// Put it back now.
void restore_fresh_state();

}  // namespace fcctest
