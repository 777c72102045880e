// The coke thermal properties with forward differences by all twelve
// inputs; the caller's inputs are not changed (the perturbed values live in
// storage of this routine).
#include <cmath>

#include "frame/cokeprops.h"

namespace {

// Step of input x: (|x| + DOFF)·DDX, kept positive when a setting is 0
// (or negative) so that no quotient divides by zero.
double fd_step(double x, double ddx, double doff) {
  const double rel = ddx > 0.0 ? ddx : 1e-6;
  double base = std::fabs(x) + doff;
  if (!(base > 0.0)) base = std::fabs(x) > 0.0 ? std::fabs(x) : 1.0;
  return base * rel;
}

}  // namespace

extern "C" void EQS_COKTHERMDX(const void* a1, const double* makeup, const double* t, const double* p,
                               const double* cat_dens, const double* coke_dens, const double* cat_cp,
                               const double* coke_cp, double* props, double* dx, eqs_int* nerr) {
  static double s_in[6];     // T, P, Cat_Dens, Coke_Dens, Cat_Cp, Coke_Cp
  static double s_makeup[6];
  static double s_props[3];
  static double s_scratch;   // the unread tenth argument

  const double ddx = EQS_DBLE("DDX ", 4);
  const double doff = EQS_DBLE("DOFF", 4);

  EQS_COKTHERM(a1, makeup, t, p, cat_dens, coke_dens, cat_cp, coke_cp, props, &s_scratch, nerr);
  if (*nerr != 0) return;

  const double base[6] = {*t, *p, *cat_dens, *coke_dens, *cat_cp, *coke_cp};
  for (int k = 0; k < 6; ++k) s_makeup[k] = makeup[k];

  // Row m of DX(12, 3), column k: derivative of property k by input m.
  auto store = [&](int row, double h) {
    for (int k = 0; k < 3; ++k) dx[k * 12 + (row - 1)] = (s_props[k] - props[k]) / h;
  };

  for (int m = 0; m < 6; ++m) {  // T, P, densities, heat capacities: rows 7 to 12
    for (int k = 0; k < 6; ++k) s_in[k] = base[k];
    const double h = fd_step(base[m], ddx, doff);
    s_in[m] = base[m] + h;
    EQS_COKTHERM(a1, s_makeup, &s_in[0], &s_in[1], &s_in[2], &s_in[3], &s_in[4], &s_in[5], s_props, &s_scratch,
                 nerr);
    if (*nerr != 0) return;
    store(7 + m, h);
  }
  for (int m = 0; m < 6; ++m) {  // the coke make-up: rows 1 to 6
    const double h = fd_step(makeup[m], ddx, doff);
    s_makeup[m] = makeup[m] + h;
    EQS_COKTHERM(a1, s_makeup, t, p, cat_dens, coke_dens, cat_cp, coke_cp, s_props, &s_scratch, nerr);
    s_makeup[m] = makeup[m];
    if (*nerr != 0) return;
    store(1 + m, h);
  }
}
