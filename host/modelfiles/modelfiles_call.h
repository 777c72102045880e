// Conversions between the calling form's arrays and fixed-width texts and
// the model-file data of host/modelfiles/modelfiles.h, shared by the
// model-file routines.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "host/text/ftext.h"
#include "host/modelfiles/modelfiles.h"

namespace eqhost::mdl::call {

// The directory and name texts as paths take them.
inline std::string text(const char* p, i64 len) { return std::string(fcc::trim(fcc::FText(p, len).full())); }

// The five lines of a title box, LEN characters each.
inline TitleBox title_box(const char* box, i64 len) {
  TitleBox t;
  for (int k = 0; k < kTitleLines; ++k) t[k] = std::string(fcc::text_elem(box, len, k + 1).full());
  return t;
}

// N texts of WIDTH characters each.
inline std::vector<std::string> texts(const char* base, i64 width, i64 n) {
  std::vector<std::string> v;
  v.reserve(static_cast<std::size_t>(std::max<i64>(n, 0)));
  for (i64 k = 1; k <= n; ++k) v.emplace_back(fcc::text_elem(base, width, k).full());
  return v;
}

// The first character of each of N elements of STRIDE characters.
inline std::string chars(const char* base, i64 stride, i64 n) {
  std::string s;
  for (i64 k = 0; k < n; ++k) s.push_back(base[k * std::max<i64>(stride, 1)]);
  return s;
}

template <class T>
std::vector<T> values(const T* p, i64 n) {
  return n > 0 ? std::vector<T>(p, p + n) : std::vector<T>();
}

// Write texts back as blank-filled fields of WIDTH characters.
inline void put_texts(char* base, i64 width, const std::vector<std::string>& v, std::size_t most) {
  for (std::size_t k = 0; k < v.size() && k < most; ++k) fcc::fassign(base + static_cast<i64>(k) * width, width, v[k]);
}

inline void put_chars(char* base, const std::string& s) { std::copy(s.begin(), s.end(), base); }

template <class T>
void put_values(T* p, const std::vector<T>& v) {
  std::copy(v.begin(), v.end(), p);
}

}  // namespace eqhost::mdl::call
