// Counts the allocations of the test program (the global operator new is
// replaced in alloc_counter.cpp, which covers the host library too), so that
// a test can show that a code path allocates nothing.
#pragma once

#include <cstddef>

namespace fcctest {

// Allocations made so far by the whole process.
std::size_t allocation_count();

}  // namespace fcctest
