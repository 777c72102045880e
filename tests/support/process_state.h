// The model library's static storage and the host's state put back as a
// fresh process has them, without the test framework: the tests' fresh
// state (fresh_state.h) is this and their own stand-ins, and a benchmark
// that runs the plant runner many times in one process (bench_check) puts
// it back between runs, as a host process would start each run afresh (a
// family's set-up counter, kept for the life of a process, would otherwise
// run past its most models).
#pragma once

namespace fcctest {

// Put back the library's storage as snapshot_library_state (library_state.h)
// took it, and the host's state beside it: its settings, units and slots as
// reset() leaves them, and what a host process keeps for its whole life.
void restore_process_state();

}  // namespace fcctest
