/*
 * Evaluates one block per call out of plant-wide arrays: the block number picks its sizes and
 * offsets, and INFO on entry selects residuals (2) or Jacobian values (7). The coefficients are
 * decoded from the block's name at each call, so no state is kept between calls.
 */
#include "tests/support/probe_block.h"

#include <array>
#include <string>
#include <string_view>

#include "host/settings/hoststate.h"
#include "host/text/ftext.h"

namespace fcctest {
namespace {

constexpr eqs_int kMostX = 8;
constexpr double kWeight = 0.01;

std::string_view trimmed(const char* s, eqs_len n) { return fcc::rtrim(std::string_view(s, static_cast<std::size_t>(n))); }

}  // namespace

void probe_dispatch(eqs_int*, eqs_int*, eqs_int* nvars, eqs_int* neqns, eqs_int*, eqs_int* varptr, eqs_int* eqnptr,
                    eqs_int*, eqs_int* irow, eqs_int* jcol, eqs_int*, double* x, double* f, double* a, eqs_int* mblk,
                    eqs_int*, const char* mdlname, const char* mdltype, eqs_int* ideriv, const char*, eqs_int* info,
                    eqs_len mdlname_len, eqs_len mdltype_len) {
  const std::string_view name = trimmed(mdlname, mdlname_len);
  const eqs_int b = *mblk - 1;
  const eqs_int n = nvars[b] - 2;  // the X's
  // The range test on n comes before the cast of n to unsigned; the length test keeps name[j + 1]
  // below in bounds.
  if (trimmed(mdltype, mdltype_len) != "TPROBE" || n < 1 || n > kMostX || neqns[b] != n + 1 ||
      name.size() < static_cast<std::size_t>(n) + 1) {
    *info = -1;
    return;
  }
  const std::size_t nx = static_cast<std::size_t>(n);
  std::array<double, kMostX> sign{};
  for (std::size_t j = 0; j < nx; ++j) sign[j] = name[j + 1] == 'P' ? 1.0 : name[j + 1] == 'M' ? -1.0 : 0.0;
  const double k = name.size() > nx + 1 && name[nx + 1] == 'H' ? 1000.0 : 1.0;
  const eqs_int v0 = varptr[b] - 1, e0 = eqnptr[b] - 1;
  const double* v = x + v0;  // X1 .. Xn, W, Y
  *ideriv = 1;
  if (*info == 2) {
    const bool twin = eqhost::get_int("SPAR").value_or(0) == 1;
    // The twin's rows are 1 off, so that they differ at zero values too.
    const double w = twin ? -1.0 : 1.0, ky = twin ? 1.0 : k, off = twin ? 1.0 : 0.0;
    double outside = 0.0;
    for (std::size_t j = 0; j < nx; ++j) outside += sign[j] * v[j];
    for (eqs_int i = 0; i < n; ++i) f[e0 + i] = v[i] - w * v[n] + off;
    f[e0 + n] = ky * v[n + 1] - w * v[n] - kWeight * outside + off;
  } else if (*info == 7) {
    // Values follow the caller's pattern order, so the undeclared X terms of S get no entry here.
    for (eqs_int i = 0; i <= n; ++i)
      for (eqs_int z = irow[e0 + i] - 1; z < irow[e0 + i + 1] - 1; ++z) {
        // Block-local column from 0: with n = 4 and v0 = 10, column 15 gives j = 4, which is W.
        const eqs_int j = jcol[z] - 1 - v0;
        a[z] = j == n ? -1.0 : i == n ? k : 1.0;
      }
  }
}

}  // namespace fcctest
