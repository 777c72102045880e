// The layouts of the blocks whose model description the host holds (the
// equilibrium-catalyst balance, the effluent calculation, the lump-property
// model, the correlation models), written as constant data of the library
// beside each family and reached through the family table's rows
// (FccFixedLayout): the helpers that fill a layout's positions at compile
// time. Nothing of it runs at load: a layout is a constant expression.
//
// A layout names each position of the block, gives its unit class (by an
// example unit; the host labels it with the current unit of that class),
// whether the plant specifies it (an input) and a start value in the
// example unit. The host's fccfixed writes a block's model files from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/family_table.h"

namespace fcc::fixed {

using i64 = std::int64_t;

// A text into a field of the position; a text too long for it stops the
// compilation (a throw is no constant expression).
template <std::size_t N>
constexpr void put(char (&field)[N], std::string_view s) {
  if (s.size() >= N) throw "a layout's text does not fit its field";
  for (std::size_t k = 0; k < N; ++k) field[k] = k < s.size() ? s[k] : '\0';
}

// A text put together at compile time (a name of pieces), at most 31
// characters.
struct Text {
  char s[32] = {};
  std::size_t n = 0;

  constexpr Text() = default;
  constexpr Text(std::string_view v) { *this += v; }
  constexpr Text(const char* c) : Text(std::string_view(c)) {}
  constexpr Text& operator+=(std::string_view v) {
    for (char c : v) push(c);
    return *this;
  }
  constexpr void push(char c) {
    if (n + 1 >= sizeof s) throw "a layout's text is too long";
    s[n++] = c;
  }
  constexpr operator std::string_view() const { return {s, n}; }
  friend constexpr Text operator+(Text a, const Text& b) { return a += b; }
};

// The decimal text of a number.
constexpr Text num(i64 k) {
  if (k < 0) return "-" + num(-k);
  Text digit;
  digit.push(static_cast<char>('0' + k % 10));
  return k < 10 ? digit : num(k / 10) + digit;
}

// A component's name as a plain variable name: upper case, "-" as "_".
constexpr Text plain(std::string_view s) {
  Text r;
  for (char c : s) r.push(c == '-' ? '_' : (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c));
  return r;
}

// The positions of a block of N variables, 1-based.
template <std::size_t N>
struct Positions {
  std::array<FccFixedPosition, N> at{};

  constexpr void set(i64 k, std::string_view name, std::string_view unit = {}, double start = 0.0) {
    FccFixedPosition& p = at[static_cast<std::size_t>(k - 1)];
    put(p.name, name);
    put(p.unit, unit);
    p.start = start;
  }
  // Positions FROM .. TO are inputs.
  constexpr void inputs(i64 from, i64 to) {
    for (i64 k = from; k <= to; ++k) at[static_cast<std::size_t>(k - 1)].input = 1;
  }
  // Position K is held in UNIT, the model's own, whatever the unit set.
  constexpr void own(i64 k, std::string_view unit) {
    put(at[static_cast<std::size_t>(k - 1)].unit, unit);
    at[static_cast<std::size_t>(k - 1)].own = 1;
  }
};

}  // namespace fcc::fixed
