// The model library's state as a fresh process has it, for the tests.
//
// The library keeps all its state (instance registries and set-up counters,
// first-call caches, the riser's mechanism data slot, the distributed-model
// blocks, per-instance data and scratch) in its own static storage for the
// life of the process, and nothing on the heap. A test program that runs
// many tests in one process therefore takes a copy of that storage before
// the first test and puts it back before each test: every test starts from
// the library as it was loaded, as it does under CTest, where each test runs
// in a process of its own. The library itself has no reset and needs none.
//
// The storage is found from the loaded library's program headers (its
// writable segments, less the part the loader makes read-only after
// relocation), so new static data of any family is covered without a list
// to keep. Under AddressSanitizer the red zones between the library's
// globals are neither read nor written.
#pragma once

namespace fcctest {

// Take the copy: once, before any test has called the library. False (and
// a line on standard error) when the library's storage cannot be found.
bool snapshot_library_state();
// Put the copy back; nothing before a snapshot.
void restore_library_state();

}  // namespace fcctest
