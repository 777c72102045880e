// The copy and restore of the model library's static storage. What it
// assumes (tests/frame/static_init_test.cpp refuses a library with
// thread-local storage or with anything made after the copy is taken):
//   - all the library's state is in its own writable segments (initialised
//     and zero-filled data): it keeps no heap memory past a call and no
//     thread-local storage;
//   - nothing of it is made after the copy is taken: no dynamic initialiser,
//     no constructor function, no function-local static made at its first
//     use (a guard variable put back as "not made" would make it again over
//     what it holds);
//   - what the host keeps because of the library's state is reset beside it
//     (process_state.cpp: the units the models have looked up, the block
//     numbers of the distributed models, the recorded slots).
#include "tests/support/library_state.h"

#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/plantdsp.h"

#if defined(__SANITIZE_ADDRESS__)
#define FCC_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FCC_TEST_ASAN 1
#endif
#endif
#ifdef FCC_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace fcctest {
namespace {

using Addr = std::uintptr_t;

// A writable stretch of the library. Pages the loader maps from the file
// (the initialised data and the start of the zero-filled data) are kept
// whole; the zero-filled pages beyond are anonymous memory, of which only
// the pages that are not all zero are kept.
struct Stretch {
  char* lo;
  char* hi;
  bool anonymous;
  std::vector<char> bytes;                          // file-mapped: the whole stretch; anonymous: the pages kept
  std::vector<std::pair<Addr, std::size_t>> pages;  // anonymous: page offset, place in `bytes`
};

struct State {
  bool taken = false;
  Addr page = 4096;
  std::vector<Stretch> stretches;
};

State& state() {
  static State s;
  return s;
}

Addr align_down(Addr a, Addr page) { return a & ~(page - 1); }
Addr align_up(Addr a, Addr page) { return (a + page - 1) & ~(page - 1); }

// fn(p, q) for each run of [lo, hi) that may be read and written: all of it,
// or under AddressSanitizer all of it but the red zones around globals
// (within a shadow granule the addressable bytes are a prefix), in runs of
// at most a window: a region's poison check reads the shadow of all of it,
// so asked of the rest of a large segment after every red zone it would
// take time of the square of the segment's globals.
template <class Fn>
void addressable_runs(char* lo, char* hi, Fn fn) {
#ifdef FCC_TEST_ASAN
  constexpr Addr kGranule = 8;
  constexpr std::ptrdiff_t kWindow = 4096;
  char* p = lo;
  while (p < hi) {
    char* const end = hi - p > kWindow ? p + kWindow : hi;
    char* q = static_cast<char*>(__asan_region_is_poisoned(p, static_cast<std::size_t>(end - p)));
    if (q == nullptr) {
      fn(p, end);
      p = end;
      continue;
    }
    if (q > p) fn(p, q);
    p = reinterpret_cast<char*>(align_down(reinterpret_cast<Addr>(q), kGranule) + kGranule);
    while (p < hi && __asan_address_is_poisoned(p)) p += kGranule;
  }
#else
  fn(lo, hi);
#endif
}

struct Found {
  Addr target;
  std::vector<std::pair<Addr, Addr>> writable;  // [lo, hi) of each writable segment
  std::vector<Addr> file_end;                   // where the file-mapped part of each ends
  Addr relro_lo = 0, relro_hi = 0;
  bool found = false;
};

int find_library(dl_phdr_info* info, std::size_t, void* data) {
  Found& f = *static_cast<Found*>(data);
  bool ours = false;
  for (int i = 0; i < info->dlpi_phnum && !ours; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    const Addr lo = info->dlpi_addr + ph.p_vaddr;
    ours = ph.p_type == PT_LOAD && f.target >= lo && f.target < lo + ph.p_memsz;
  }
  if (!ours) return 0;
  const Addr page = state().page;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    const Addr lo = info->dlpi_addr + ph.p_vaddr;
    if (ph.p_type == PT_LOAD && (ph.p_flags & PF_W) != 0 && ph.p_memsz > 0) {
      f.writable.emplace_back(lo, lo + ph.p_memsz);
      f.file_end.push_back(align_up(lo + ph.p_filesz, page));
    } else if (ph.p_type == PT_GNU_RELRO) {
      // The loader protects the whole pages of it.
      f.relro_lo = align_down(lo, page);
      f.relro_hi = align_down(lo + ph.p_memsz, page);
    }
  }
  f.found = true;
  return 1;
}

// Per page of [lo, hi) (page-aligned) whether it may hold anything but
// zeros: a page of anonymous memory that is neither in memory nor swapped
// out was never written. Reading the page map saves reading the untouched
// pages themselves (the zero-filled data is large); without it every page
// is read.
std::vector<bool> maybe_written(char* lo, char* hi, Addr page) {
  const std::size_t n = static_cast<std::size_t>((hi - lo + page - 1) / page);
  std::vector<bool> maybe(n, true);
  const int fd = open("/proc/self/pagemap", O_RDONLY);
  if (fd < 0) return maybe;
  std::vector<std::uint64_t> entries(n);
  const off_t at = static_cast<off_t>(reinterpret_cast<Addr>(lo) / page * sizeof(std::uint64_t));
  const ssize_t want = static_cast<ssize_t>(n * sizeof(std::uint64_t));
  const bool read_all = pread(fd, entries.data(), static_cast<std::size_t>(want), at) == want;
  close(fd);
  if (!read_all) return maybe;
  constexpr std::uint64_t kPresent = 1ULL << 63, kSwapped = 1ULL << 62;
  for (std::size_t k = 0; k < n; ++k) maybe[k] = (entries[k] & (kPresent | kSwapped)) != 0;
  return maybe;
}

void add_stretch(State& s, Addr lo, Addr hi, bool anonymous) {
  if (hi <= lo) return;
  Stretch st{reinterpret_cast<char*>(lo), reinterpret_cast<char*>(hi), anonymous, {}, {}};
  if (!anonymous) {
    st.bytes.assign(static_cast<std::size_t>(hi - lo), 0);
    addressable_runs(st.lo, st.hi, [&](char* p, char* q) { std::memcpy(st.bytes.data() + (p - st.lo), p, q - p); });
  } else {
    const std::vector<bool> maybe = maybe_written(st.lo, st.hi, s.page);
    std::size_t k = 0;
    for (char* pg = st.lo; pg < st.hi; pg += s.page, ++k) {
      if (!maybe[k]) continue;
      char* end = std::min(pg + s.page, st.hi);
      bool zero = true;
      addressable_runs(pg, end, [&](char* p, char* q) {
        // All bytes equal to the first, and the first zero.
        if (zero) zero = *p == 0 && std::memcmp(p, p + 1, static_cast<std::size_t>(q - p - 1)) == 0;
      });
      if (zero) continue;
      const std::size_t at = st.bytes.size();
      st.bytes.resize(at + static_cast<std::size_t>(end - pg), 0);
      addressable_runs(pg, end, [&](char* p, char* q) { std::memcpy(st.bytes.data() + at + (p - pg), p, q - p); });
      st.pages.emplace_back(static_cast<Addr>(pg - st.lo), at);
    }
  }
  s.stretches.push_back(std::move(st));
}

}  // namespace

bool snapshot_library_state() {
  State& s = state();
  if (s.taken) return true;
  s.page = static_cast<Addr>(sysconf(_SC_PAGESIZE));
  Found f;
  f.target = reinterpret_cast<Addr>(&PLANTDSP);
  dl_iterate_phdr(find_library, &f);
  if (!f.found || f.writable.empty()) {
    std::fprintf(stderr, "library_state: the model library's storage was not found\n");
    return false;
  }
  for (std::size_t k = 0; k < f.writable.size(); ++k) {
    const auto [lo, hi] = f.writable[k];
    // The segment less the protected pages: at most a piece before and one after.
    const std::pair<Addr, Addr> pieces[2] = {{lo, std::min(hi, f.relro_hi > f.relro_lo ? f.relro_lo : hi)},
                                             {std::max(lo, f.relro_hi > f.relro_lo ? f.relro_hi : hi), hi}};
    for (const auto& [plo, phi] : pieces) {
      // Anonymous stretches start on a page: a part page goes with the copied ones.
      const Addr split = std::min(phi, align_up(std::max(f.file_end[k], plo), s.page));
      add_stretch(s, plo, split, false);
      add_stretch(s, split, phi, true);
    }
  }
  s.taken = true;
  return true;
}

void restore_library_state() {
  State& s = state();
  if (!s.taken) return;
  for (Stretch& st : s.stretches) {
    if (!st.anonymous) {
      addressable_runs(st.lo, st.hi, [&](char* p, char* q) { std::memcpy(p, st.bytes.data() + (p - st.lo), q - p); });
      continue;
    }
    // Dropping the anonymous pages gives them back zero-filled: the cost is
    // that of the pages the last test touched, not of the whole stretch.
    if (madvise(st.lo, static_cast<std::size_t>(st.hi - st.lo), MADV_DONTNEED) != 0)
      addressable_runs(st.lo, st.hi, [](char* p, char* q) { std::memset(p, 0, q - p); });
    for (const auto& [off, at] : st.pages) {
      char* pg = st.lo + off;
      char* end = std::min(pg + s.page, st.hi);
      addressable_runs(pg, end, [&](char* p, char* q) { std::memcpy(p, st.bytes.data() + at + (p - pg), q - p); });
    }
  }
}

}  // namespace fcctest
