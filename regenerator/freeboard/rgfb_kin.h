// Shared pieces of the freeboard's coke-burn and afterburn kinetics: the
// operands of the 18 kinetic equations at one point, gathered from the
// groups the callers hand over, and the unit steps that the residual and
// Jacobian routines both make (the first-call unit codes and message
// units, the temperature in kelvin and the pressures in kilopascal).
#pragma once

#include <string_view>

#include "regenerator/freeboard/rgfb_data.h"

namespace fcc::rgfb {

// The operands of the kinetic rows at one point. Groups of the point's
// kinetic block: kconst (3 rate constants, as logarithms), rate (the rate
// group), netgen (the net generations), coef (the coke-burn coefficients);
// of the kinetic parameters: preexp (3), acttemp (3), intr (A_Intr_Ratio,
// EA_Intr_Ratio).
struct KinOperands {
  const i64* kin;
  const double* frac;
  double p, rho, eps;
  const double *kconst, *rate, *netgen;
  double r, s;
  const double* coef;
  double c, po2, t, h, m;
  const double *preexp, *acttemp, *intr;
  double catact, gasact, pow_burn, pow_het, pow_hom;
  double f;  // kg/m3 per current density unit

  // Word w of the kinetics index (1-based), and the elements it places.
  i64 word(int w) const { return kin[w - 1]; }
  double rate_at(int w) const { return rate[word(w) - 1]; }
  double net(int w) const { return netgen[word(w) - 1]; }
  double y_co() const { return frac[word(kwCO) - 1]; }
};

// Positions of the net generation, rate and coefficient entries.
enum CoefEntry : int { kCoefO2, kCoefCO, kCoefCO2, kCoefH2O };

// The kinetics' first call: the unit codes of the cache and the two message
// units ("STD ", "OUT "). False when the call must return without writing
// (the error count is not 0 after the look-ups of a first call).
bool kin_first_call(KinUnits& u, i64* u1, i64* u2, i64* nerr);

// The kinetic temperature in K (0 becomes 0.01) and the pressures in kPa.
// A failed conversion counts one error and writes its box (naming
// EQS_RGKINRES) to both message units; false when the second unit could
// not take it (the routine then returns at once).
struct KinConverted {
  double tk = 0.0, pk = 0.0, po2k = 0.0;
};
bool kin_convert(const KinUnits& u, double t, double p, double po2, i64 u1, i64 u2, i64* nerr, KinConverted& out);

}  // namespace fcc::rgfb
