// The catalyst source's equations, written once on the scalar type: the
// residual routine instantiates them on double, the generated derivative
// routines on fcc::Fwd. The coke thermal properties are reached through a
// callable so that each instantiation calls the property routine of its own
// kind (the plain one, or its forward-mode derivative).
#pragma once

#include <cstdint>

#include "frame/streams.h"

namespace fcc::csrc {

using i64 = std::int64_t;

// Counts of the model.
inline constexpr i64 kNvar = 26;
inline constexpr i64 kNeqn = 11;
inline constexpr i64 kNnz = 42;
// Words of the property array handed to the coke thermal properties.
inline constexpr int kPropLen = 10;

// The six variable groups, in the order of their offsets.
enum Group : int { kCatMass = 0, kCokeMass = 1, kInlet = 2, kInletSum = 3, kStream = 4, kFracSum = 5 };

// First variable (1-based) of each group, as the offsets routine gives them.
struct Offsets {
  i64 o[6] = {1, 2, 3, 8, 9, 26};

  // The offsets as a routine receives them, one word each.
  static Offsets of(const i64* o1, const i64* o2, const i64* o3, const i64* o4, const i64* o5, const i64* o6) {
    return Offsets{{*o1, *o2, *o3, *o4, *o5, *o6}};
  }
};

// Positions within the catalyst stream group (0 = Solid_Mass).
using Stream = CatalystField;
using enum CatalystField;

// Conversion factors: word 1 the MASS FLOW UNITS, word 2 the coke mass unit,
// word 3 the catalyst mass unit (value in that unit = factor x value in the
// host's current mass-flow unit).
struct Factors {
  double c1, c2, c3;
};
inline Factors factors(const double* conv) { return {conv[0], conv[1], conv[2]}; }

// Variable k of group g (k from 0).
template <class T>
inline const T& var(const T* x, const Offsets& o, int g, int k = 0) {
  return x[o.o[g] - 1 + k];
}

// The coke thermal properties at the stream's state: the callable receives
// the six-word coke make-up (Coke_On_Cat, Coke_C .. Coke_S), T, P, Cat_Dens,
// Coke_Dens, Cat_Cp, Coke_Cp and the property array (enthalpy, density and
// heat capacity in its first three words), and counts its own failures.
template <class T, class CokeProps>
inline void stream_properties(const T* x, const Offsets& o, T* prop, CokeProps&& coke) {
  T makeup[6];
  for (int k = 0; k < 6; ++k) makeup[k] = var(x, o, kStream, kCokeOnCat + k);
  coke(makeup, var(x, o, kStream, kSolidTemp), var(x, o, kStream, kSolidPres), var(x, o, kStream, kCatDens),
       var(x, o, kStream, kCokeDens), var(x, o, kStream, kCatCp), var(x, o, kStream, kCokeCp), prop);
}

// The eleven residuals. The properties are written into prop; a failure of
// the property call still leaves every residual written.
template <class T, class CokeProps>
void residuals(const Offsets& o, const T* x, T* f, const double* conv, T* prop, CokeProps&& coke) {
  const Factors c = factors(conv);
  stream_properties(x, o, prop, coke);
  const T& h = prop[0];
  const T& rho = prop[1];

  const T& solid = var(x, o, kStream, kSolidMass);
  const T& cat = var(x, o, kCatMass);
  const T& cokem = var(x, o, kCokeMass);
  const T& isum = var(x, o, kInletSum);

  f[0] = solid / c.c1 - cat / c.c3 - cokem / c.c2;
  f[1] = var(x, o, kStream, kCokeOnCat) * solid / c.c1 - cokem / c.c2;
  f[2] = var(x, o, kStream, kSolidEnth) - h;
  f[3] = var(x, o, kStream, kSolidDens) - rho;
  T s = var(x, o, kInlet, 0);
  for (int k = 1; k < 5; ++k) s = s + var(x, o, kInlet, k);
  f[4] = isum - s;
  for (int k = 0; k < 5; ++k) f[5 + k] = var(x, o, kStream, kCokeOnCat + 1 + k) * isum - var(x, o, kInlet, k);
  T fs = var(x, o, kStream, kCokeOnCat + 1);
  for (int k = 1; k < 5; ++k) fs = fs + var(x, o, kStream, kCokeOnCat + 1 + k);
  f[10] = var(x, o, kFracSum) - fs;
}

// The structural twin: the same rows, each the plain sum of every operand
// that the residual combines, conversion factors included. Its derivative
// is non-zero exactly where a row depends on a variable.
template <class T, class CokeProps>
void twin(const Offsets& o, const T* x, T* f, const double* conv, CokeProps&& coke) {
  const Factors c = factors(conv);
  T prop[kPropLen];
  for (int k = 0; k < kPropLen; ++k) prop[k] = 0.0;
  stream_properties(x, o, prop, coke);

  const T& solid = var(x, o, kStream, kSolidMass);
  const T& cat = var(x, o, kCatMass);
  const T& cokem = var(x, o, kCokeMass);
  const T& isum = var(x, o, kInletSum);

  f[0] = c.c3 + cat + c.c1 + cokem + c.c2 + solid;
  f[1] = c.c1 + cokem + c.c2 + var(x, o, kStream, kCokeOnCat) + solid;
  f[2] = prop[0] + var(x, o, kStream, kSolidEnth);
  f[3] = prop[1] + var(x, o, kStream, kSolidDens);
  T s = var(x, o, kInlet, 0);
  for (int k = 1; k < 5; ++k) s = s + var(x, o, kInlet, k);
  f[4] = s + isum;
  for (int k = 0; k < 5; ++k) f[5 + k] = var(x, o, kStream, kCokeOnCat + 1 + k) + isum + var(x, o, kInlet, k);
  T fs = var(x, o, kStream, kCokeOnCat + 1);
  for (int k = 1; k < 5; ++k) fs = fs + var(x, o, kStream, kCokeOnCat + 1 + k);
  f[10] = fs + var(x, o, kFracSum);
}

// The declared non-zero pattern, row by row in declaration order: the
// column is the group's offset plus the position; the two flags go to the
// host with each entry.
struct NonZero {
  i64 row;
  int group;
  int pos;
  bool flag1, flag2;
};

inline constexpr NonZero kPattern[kNnz] = {
    // row 1: solid mass balance
    {1, kStream, kSolidMass, false, false},
    {1, kCatMass, 0, false, false},
    {1, kCokeMass, 0, false, false},
    // row 2: coke on catalyst
    {2, kStream, kSolidMass, false, false},
    {2, kCokeMass, 0, false, false},
    {2, kStream, kCokeOnCat, false, false},
    // row 3: solid enthalpy
    {3, kStream, kSolidTemp, false, false},
    {3, kStream, kSolidEnth, false, false},
    {3, kStream, kCatCp, false, false},
    {3, kStream, kCokeCp, false, false},
    {3, kStream, kCokeOnCat, false, false},
    // row 4: solid density
    {4, kStream, kSolidDens, false, false},
    {4, kStream, kCatDens, false, false},
    {4, kStream, kCokeDens, false, false},
    {4, kStream, kCokeOnCat, false, false},
    // row 5: inlet composition sum
    {5, kInletSum, 0, true, true},
    {5, kInlet, 0, true, true},
    {5, kInlet, 1, true, true},
    {5, kInlet, 2, true, true},
    {5, kInlet, 3, true, true},
    {5, kInlet, 4, true, true},
    // rows 6 to 10: element fractions
    {6, kStream, kCokeOnCat + 1, false, false},
    {6, kInletSum, 0, false, false},
    {6, kInlet, 0, false, true},
    {7, kStream, kCokeOnCat + 2, false, false},
    {7, kInletSum, 0, false, false},
    {7, kInlet, 1, false, true},
    {8, kStream, kCokeOnCat + 3, false, false},
    {8, kInletSum, 0, false, false},
    {8, kInlet, 2, false, true},
    {9, kStream, kCokeOnCat + 4, false, false},
    {9, kInletSum, 0, false, false},
    {9, kInlet, 3, false, true},
    {10, kStream, kCokeOnCat + 5, false, false},
    {10, kInletSum, 0, false, false},
    {10, kInlet, 4, false, true},
    // row 11: fraction sum
    {11, kFracSum, 0, false, true},
    {11, kStream, kCokeOnCat + 1, true, true},
    {11, kStream, kCokeOnCat + 2, true, true},
    {11, kStream, kCokeOnCat + 3, true, true},
    {11, kStream, kCokeOnCat + 4, true, true},
    {11, kStream, kCokeOnCat + 5, true, true},
};

inline i64 column(const NonZero& nz, const Offsets& o) { return o.o[nz.group] + nz.pos; }

}  // namespace fcc::csrc
