/*
 * Replaces the global operator new and delete with malloc and free, and counts each single or
 * array request in one atomic that any thread may raise.
 */
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_allocations{0};
}

namespace fcctest {
std::size_t allocation_count() { return g_allocations.load(); }
}  // namespace fcctest

void* operator new(std::size_t n) {
  ++g_allocations;
  // malloc(0) may return null, which would pass for exhausted memory here.
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
