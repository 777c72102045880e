// The scalar of a structural twin: every +, -, x, / and negation of a row
// becomes the sum of its operands, so a row written once as a template on
// the scalar type gives, on this type, the twin row by construction: the
// same rows in the same order, each the plain sum of what the residual row
// combines. A function keeps its function of its argument's sum (the caller
// applies it to the value); constants and property or profile values enter
// as operands of their own value.
#pragma once

namespace fcc {

struct Twin {
  double v = 0.0;
  Twin() = default;
  Twin(double x) : v(x) {}  // NOLINT: constants are operands
};

inline Twin operator+(Twin a, Twin b) { return Twin(a.v + b.v); }
inline Twin operator-(Twin a, Twin b) { return Twin(a.v + b.v); }
inline Twin operator*(Twin a, Twin b) { return Twin(a.v + b.v); }
inline Twin operator/(Twin a, Twin b) { return Twin(a.v + b.v); }
inline Twin operator-(Twin a) { return a; }
inline Twin operator+(Twin a) { return a; }
inline Twin& operator+=(Twin& a, Twin b) { return a = a + b; }
inline Twin& operator-=(Twin& a, Twin b) { return a = a - b; }
inline Twin& operator*=(Twin& a, Twin b) { return a = a * b; }
inline Twin& operator/=(Twin& a, Twin b) { return a = a / b; }
inline Twin operator+(Twin a, double b) { return a + Twin(b); }
inline Twin operator-(Twin a, double b) { return a - Twin(b); }
inline Twin operator*(Twin a, double b) { return a * Twin(b); }
inline Twin operator/(Twin a, double b) { return a / Twin(b); }
inline Twin operator+(double a, Twin b) { return Twin(a) + b; }
inline Twin operator-(double a, Twin b) { return Twin(a) - b; }
inline Twin operator*(double a, Twin b) { return Twin(a) * b; }
inline Twin operator/(double a, Twin b) { return Twin(a) / b; }

inline double value(Twin a) { return a.v; }

}  // namespace fcc
