// The pieces of a stream buffer as a family's start-value routine reads
// them: a vapour stream (moles, T, P, H, V, fractions) and a solid stream
// (mass, T, P, H, density, then the catalyst's and coke's data), their
// enthalpies and densities from the host's properties. Header only, no test
// framework.
#pragma once

#include <algorithm>
#include <map>
#include <string>

#include "frame/cokeprops.h"
#include "host/eqs_host.h"

namespace fcctest {

// The fractions of N components, the k-th named NAME(k), from Y (0.01 for
// a component Y does not name), normalised, into X.
template <class Name>
inline void vapour_fractions(long n, Name name, const std::map<std::string, double>& y, double* x) {
  double sum = 0.0;
  for (long k = 0; k < n; ++k) {
    const auto it = y.find(name(k));
    x[k] = it == y.end() ? 0.01 : it->second;
    sum += x[k];
  }
  for (long k = 0; k < n; ++k) x[k] /= sum;
}

// The head of a vapour stream V (moles, T, P, H, V) at the fractions Y of
// N components numbered NUMS, H and V from the host's properties with the
// options TOPT; the host's errors add to NERR.
inline void vapour_head(const eqs_int* topt, eqs_int n, const eqs_int* nums, const double* y, double moles, double t,
                        double p, double* v, eqs_int& nerr) {
  v[0] = moles;
  v[1] = t;
  v[2] = p;
  const eqs_int one = 1;
  double l[20], r[20], w3[176], w4[176], w5[176], w6[176];
  EQS_THERMO(topt, &one, &n, nums, y, y, &t, &p, l, r, w3, w4, w5, w6, &nerr);
  v[3] = r[2];
  v[4] = r[1];
}

// The 17 words of a solid stream SOLID into CAT, its enthalpy and density
// (words 4 and 5) from the coke properties (RES and FAMW as the family hands
// them over); the errors add to NERR.
inline void solid_stream(const double (&solid)[17], const void* res, const double* famw, double* cat,
                         eqs_int& nerr) {
  std::copy(solid, solid + 17, cat);
  double props[10] = {};
  EQS_COKTHERM(res, cat + 10, cat + 1, cat + 2, cat + 6, cat + 7, cat + 8, cat + 9, props, famw, &nerr);
  cat[3] = props[0];
  cat[4] = props[1];
}

}  // namespace fcctest
