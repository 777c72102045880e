#include "tests/support/probe_block.h"

#include <array>
#include <string>
#include <string_view>

#include "host/settings/hoststate.h"
#include "host/text/ftext.h"

namespace fcctest {
namespace {

constexpr eqs_int kVars = 6, kEqns = 5;
constexpr double kWeight = 0.01;

std::string_view trimmed(const char* s, eqs_len n) { return fcc::rtrim(std::string_view(s, static_cast<std::size_t>(n))); }

}  // namespace

void probe_dispatch(eqs_int*, eqs_int*, eqs_int* nvars, eqs_int* neqns, eqs_int*, eqs_int* varptr, eqs_int* eqnptr,
                    eqs_int*, eqs_int* irow, eqs_int* jcol, eqs_int*, double* x, double* f, double* a, eqs_int* mblk,
                    eqs_int*, const char* mdlname, const char* mdltype, eqs_int* ideriv, const char*, eqs_int* info,
                    eqs_len mdlname_len, eqs_len mdltype_len) {
  const std::string_view name = trimmed(mdlname, mdlname_len);
  const eqs_int b = *mblk - 1;
  if (trimmed(mdltype, mdltype_len) != "TPROBE" || nvars[b] != kVars || neqns[b] != kEqns || name.size() < 5) {
    *info = -1;
    return;
  }
  std::array<double, 4> sign{};
  for (std::size_t j = 0; j < 4; ++j) sign[j] = name[j + 1] == 'P' ? 1.0 : name[j + 1] == 'M' ? -1.0 : 0.0;
  const double k = name.size() > 5 && name[5] == 'H' ? 1000.0 : 1.0;
  const eqs_int v0 = varptr[b] - 1, e0 = eqnptr[b] - 1;
  const double* v = x + v0;  // X1 .. X4, W, Y
  *ideriv = 1;
  if (*info == 2) {
    const bool twin = eqhost::get_int("SPAR").value_or(0) == 1;
    // The twin's rows are 1 off, so that they differ at zero values too.
    const double w = twin ? -1.0 : 1.0, ky = twin ? 1.0 : k, off = twin ? 1.0 : 0.0;
    double outside = 0.0;
    for (std::size_t j = 0; j < 4; ++j) outside += sign[j] * v[j];
    for (eqs_int i = 0; i < 4; ++i) f[e0 + i] = v[i] - w * v[4] + off;
    f[e0 + 4] = ky * v[5] - w * v[4] - kWeight * outside + off;
  } else if (*info == 7) {
    for (eqs_int i = 0; i < kEqns; ++i)
      for (eqs_int z = irow[e0 + i] - 1; z < irow[e0 + i + 1] - 1; ++z) {
        const eqs_int j = jcol[z] - 1 - v0;
        a[z] = j == 4 ? -1.0 : i == 4 ? k : 1.0;
      }
  }
}

}  // namespace fcctest
