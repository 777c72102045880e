// Blank-padded fixed-length texts and 1-based arrays as they cross the host
// boundary: every routine receives a text as a pointer plus a hidden length,
// compares it without trailing blanks and assigns it with blank padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace fcc {

using i64 = std::int64_t;

// Logical arguments are 64-bit words, true when the lowest bit is set.
inline bool is_true(i64 v) { return (v & 1) != 0; }
inline bool is_true(const i64* v) { return v != nullptr && (*v & 1) != 0; }

// --- plain helpers on string_view -------------------------------------------

inline std::string_view rtrim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
  return s.substr(0, n);
}

inline std::string_view ltrim(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

inline std::string_view trim(std::string_view s) { return ltrim(rtrim(s)); }

inline char to_upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
inline char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Equality of two blank-padded texts: the shorter is taken as padded with blanks.
inline bool feq(std::string_view a, std::string_view b) { return rtrim(a) == rtrim(b); }

// Case-insensitive equality without trailing blanks.
inline bool feq_nocase(std::string_view a, std::string_view b) {
  a = rtrim(a);
  b = rtrim(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (to_upper(a[i]) != to_upper(b[i])) return false;
  return true;
}

// True when the text begins with the given prefix (exact case).
inline bool starts_with(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// Length without trailing blanks (0 for an all-blank text).
inline i64 len_trim(std::string_view s) { return static_cast<i64>(rtrim(s).size()); }

// Copy src into a fixed field of n characters: truncate, then pad with blanks.
inline void fassign(char* dst, i64 n, std::string_view src) {
  if (dst == nullptr || n <= 0) return;
  const std::size_t m = src.size() < static_cast<std::size_t>(n) ? src.size() : static_cast<std::size_t>(n);
  if (m > 0) std::memmove(dst, src.data(), m);
  if (static_cast<std::size_t>(n) > m) std::memset(dst + m, ' ', static_cast<std::size_t>(n) - m);
}

inline void fblank(char* dst, i64 n) {
  if (dst != nullptr && n > 0) std::memset(dst, ' ', static_cast<std::size_t>(n));
}

// --- views of text arguments ----------------------------------------------------

// Read-only view of a text argument (pointer plus hidden length).
class FText {
 public:
  FText() = default;
  FText(const char* p, i64 n) : p_(p), n_(n < 0 ? 0 : n) {}
  FText(std::string_view s) : p_(s.data()), n_(static_cast<i64>(s.size())) {}

  i64 size() const { return n_; }
  std::string_view full() const { return {p_, static_cast<std::size_t>(n_)}; }
  std::string_view trimmed() const { return rtrim(full()); }
  i64 len_trim() const { return fcc::len_trim(full()); }
  // Character i, 1-based; a blank beyond the field.
  char at(i64 i) const { return (i >= 1 && i <= n_) ? p_[i - 1] : ' '; }
  // Substring of columns [first, last], 1-based, clipped to the field.
  std::string_view cols(i64 first, i64 last) const {
    if (first < 1) first = 1;
    if (last > n_) last = n_;
    if (last < first) return {};
    return {p_ + (first - 1), static_cast<std::size_t>(last - first + 1)};
  }
  bool operator==(std::string_view s) const { return feq(full(), s); }
  const char* data() const { return p_; }

 private:
  const char* p_ = "";
  i64 n_ = 0;
};

// Writable view of a text argument.
class FStr {
 public:
  FStr(char* p, i64 n) : p_(p), n_(n < 0 ? 0 : n) {}

  i64 size() const { return n_; }
  std::string_view full() const { return {p_, static_cast<std::size_t>(n_)}; }
  std::string_view trimmed() const { return rtrim(full()); }
  i64 len_trim() const { return fcc::len_trim(full()); }
  FText text() const { return FText(p_, n_); }
  char* data() { return p_; }

  void assign(std::string_view s) { fassign(p_, n_, s); }
  void blank() { fblank(p_, n_); }
  // Write s from column col (1-based), leaving the rest of the field as it is.
  void put(i64 col, std::string_view s) {
    for (std::size_t k = 0; k < s.size(); ++k) {
      const i64 c = col + static_cast<i64>(k);
      if (c >= 1 && c <= n_) p_[c - 1] = s[k];
    }
  }
  char& operator()(i64 i) { return p_[i - 1]; }
  void upper() {
    for (i64 i = 0; i < n_; ++i) p_[i] = to_upper(p_[i]);
  }
  void lower() {
    for (i64 i = 0; i < n_; ++i) p_[i] = to_lower(p_[i]);
  }
  bool operator==(std::string_view s) const { return feq(full(), s); }

 private:
  char* p_;
  i64 n_;
};

// The tag of a Fixed left zero-filled: for a text that is written whole
// before it is first read, so that static storage holding it stays
// zero-initialised.
struct ZeroFilled {};
inline constexpr ZeroFilled kZeroFilled{};

// A text of fixed capacity kept in static or automatic storage, blank-filled.
template <std::size_t N>
struct Fixed {
  char c[N];
  // Blank; constant initialised in static storage (nothing run at load).
  constexpr Fixed() {
    for (char& x : c) x = ' ';
  }
  constexpr explicit Fixed(ZeroFilled) : c{} {}
  explicit Fixed(std::string_view s) { fassign(c, N, s); }
  static constexpr i64 size() { return static_cast<i64>(N); }
  FStr str() { return FStr(c, N); }
  FText text() const { return FText(c, N); }
  std::string_view full() const { return {c, N}; }
  std::string_view trimmed() const { return rtrim(full()); }
  void assign(std::string_view s) { fassign(c, N, s); }
  void blank() { std::memset(c, ' ', N); }
  bool operator==(std::string_view s) const { return feq(full(), s); }
};

// --- 1-based arrays ----------------------------------------------------------------

// 1-based view of a vector argument.
template <class T>
class Vec1 {
 public:
  Vec1(T* p) : p_(p) {}
  T& operator()(i64 i) const { return p_[i - 1]; }
  T* at(i64 i) const { return p_ + (i - 1); }  // slice from element i
  T* data() const { return p_; }

 private:
  T* p_;
};

// 1-based column-major matrix view with leading dimension ld.
template <class T>
class Mat1 {
 public:
  Mat1(T* p, i64 ld) : p_(p), ld_(ld) {}
  T& operator()(i64 i, i64 j) const { return p_[(j - 1) * ld_ + (i - 1)]; }
  T* col(i64 j) const { return p_ + (j - 1) * ld_; }
  i64 ld() const { return ld_; }

 private:
  T* p_;
  i64 ld_;
};

// Element k of an array of n-character texts, 1-based.
inline FStr text_elem(char* base, i64 n, i64 k) { return FStr(base + (k - 1) * n, n); }
inline FText text_elem(const char* base, i64 n, i64 k) { return FText(base + (k - 1) * n, n); }

}  // namespace fcc
