// Counts heap allocations of the whole process: malloc, calloc and realloc
// are replaced (forwarded to the C library's own entry points), which the
// libraries' calls and the run time's operator new all reach.
#include <cstddef>
#include <cstdlib>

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
