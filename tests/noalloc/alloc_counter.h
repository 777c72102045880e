// Counts the allocations of this test program: the global operator new is
// replaced in alloc_counter.cpp (which covers the host and model libraries
// too), so that a test can show that a code path allocates nothing. The
// replacement lives in a test program of its own so that it affects no other.
#pragma once

#include <cstddef>

namespace fcctest {

// Allocations made so far by the whole process.
std::size_t allocation_count();

}  // namespace fcctest
