// Counts heap allocations of the whole process: every form of the global
// operator new, and malloc, calloc and realloc (forwarded to the C library's
// own entry points), so that allocations inside the libraries count too.
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
}

namespace benchalloc {
std::size_t g_count = 0;
std::size_t count() { return g_count; }
}  // namespace benchalloc

extern "C" {
void* malloc(std::size_t n) {
  ++benchalloc::g_count;
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t m) {
  ++benchalloc::g_count;
  return __libc_calloc(n, m);
}
void* realloc(void* p, std::size_t n) {
  ++benchalloc::g_count;
  return __libc_realloc(p, n);
}
}

namespace {
void* counted(std::size_t n) noexcept { return std::malloc(n == 0 ? 1 : n); }
}  // namespace

void* operator new(std::size_t n) {
  if (void* p = counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
