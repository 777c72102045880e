// The standpipe's start values for the build: the three inlet streams from
// the hand-over array, default geometry and parameters, then the block
// worked through from inlet to outlet, each equation solved for the
// variable it defines. A division by zero (no gas, no cross-section, no
// viscosity ...) gives 0, so nothing non-finite reaches the model files.
#include <cmath>

#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"

namespace {

using fcc::i64;

// A quotient that is 0 where the divisor is 0 or the result not finite.
double quot(double a, double b) {
  // Zero is tested before dividing; the second test catches NaN operands and quotients that
  // overflow, such as 1e300 / 1e-300. In nested calls an inner 0 carries through as 0.
  if (b == 0.0) return 0.0;
  const double q = a / b;
  return std::isfinite(q) ? q : 0.0;
}

}  // namespace

extern "C" void EQS_RRSPINI(const eqs_int* nvar, double* x, const double* v, const eqs_int* nv, const eqs_int* ncoke,
                            const eqs_int* na, const eqs_int* vnums, const eqs_int* anums, const eqs_int* iopt,
                            const double* conv, const eqs_int* /*units*/, double* ck, double* famw,
                            const double* res10, const eqs_int* topt, const eqs_int* /*gopt*/, double* rl,
                            double* rv, double* r3, double* r4, double* r5, double* r6, const eqs_int* lu1,
                            const eqs_int* lu3, eqs_int* ierr) {
  namespace rrsp = fcc::rrsp;
  using namespace fcc::rrsp;
  // The writes to x below go through positions derived from these counts, so a count that does not
  // fit is refused before x is touched: ierr grows by one and x keeps the caller's values.
  if (*nv < 1 || *nv > kMaxComp || *na < 1 || *na > kMaxComp || *ncoke != kCoke ||
      *nvar != variable_count(*nv, *na, *ncoke)) {
    ++*ierr;
    return;
  }
  FamUnits fu;
  lookup_units<double>(fu, true, *lu1, *lu3, ierr);
  if (!fu.done) return;
  const Offsets o = rrsp::offsets(iopt, *nv, *ncoke, *na);
  // Offsets are 1-based, hence the - 1. k steps through a group whose members lie side by side, so
  // &X(kInFrac) can be handed on as an array.
  auto X = [&](int out, i64 k = 0) -> double& { return x[o.at(out, k) - 1]; };
  const double c1 = conv[0], c4 = conv[3], c11 = conv[10], c12 = conv[11], c14 = conv[13], c15 = conv[14],
               c19 = conv[18], c20 = conv[19], c23 = conv[22], c24 = conv[23], c25 = conv[24];
  const double Pk = fu.Pk, fL = fu.fL, fR = fu.fR, fV = fu.fV, gC = fu.gC;

  for (i64 j = 0; j < *nvar; ++j) x[j] = 0.0;
  // The three copies rely on each stream lying in x in the order of v. With nv = 10 and na = 3 the
  // vapour is v[0..14], the catalyst v[15..31] and the aeration gas v[32..39]; the 17 catalyst
  // fields are ten properties, six coke values and kInNiEq.
  for (i64 k = 0; k < *nv + 5; ++k) X(kInMole, k) = v[k];
  for (i64 k = 0; k < kStreamFields; ++k) X(kInSolid, k) = v[*nv + 5 + k];
  for (i64 k = 0; k < *na + 5; ++k) X(kAerMole, k) = v[*nv + 5 + kStreamFields + k];

  // Geometry defaults, given in metres.
  i64 st = 0, m_x = 0, m_c = 0;
  char label[16];
  // st runs through all the unit calls and is looked at once after the last, so a failure here
  // adds one to ierr and the start values are still worked out.
  EQS_EUCINDEX("M", &m_x, &st, 1);
  EQS_EUCDEF("M", label, &m_c, &st, 1, sizeof label);
  const auto metres = [&](double m) { return fcc::euc_converted(m_x, m_c, m, &st); };
  X(kLength) = metres(4.63);
  X(kOuterDiam) = metres(0.928);
  X(kWallThck) = metres(0.0873);
  X(kRoughness) = metres(1e-06);
  if (st != 0) ++*ierr;

  X(kVapFricParm) = 1.0;
  X(kSolidFricParm) = 0.01291;
  X(kHeatLossParm) = 0.0;
  for (int p : {kVapDpParm, kSolidDpParm, kVapHeadDpParm, kVapFricDpParm, kSolidHeadDpParm, kSolidFricDpParm})
    X(p) = 1.0;

  const double n_in = X(kInMole), W_si = X(kInSolid, kSolidMass), rho_si = X(kInSolid, kSolidDens);
  // h is the gas volume flow times the solid density, so h / (W_si + h) is the gas share of the
  // total volume flow. With W_si = 900 and h = 100 the void fraction is 0.1.
  const double h = n_in * rho_si * X(kInMvol) * c4;
  X(kVoidIn) = quot(h, W_si + h);
  const double mw_in = fcc::stream_mw(*nv, vnums, &X(kInFrac));
  X(kInMass) = mw_in * c1 * n_in;
  X(kOutMole) = X(kAerMole) + n_in;
  X(kOutTemp) = X(kInSolid, kSolidTemp);
  X(kHeatLoss) = X(kHeatLossParm) * X(kSurArea);
  // The wall counts on both sides: the defaults give 0.928 - 2 * 0.0873 = 0.7534 m.
  X(kInnerDiam) = X(kOuterDiam) - 2.0 * X(kWallThck);
  const double D = X(kInnerDiam), L = X(kLength);
  X(kSurArea) = 3.14159 * D * L;

  // The pressure change: the solids head less three quarters of it taken
  // back by friction; differences convert with the factor alone.
  X(kVapHeadDp) = -quot(X(kVapHeadDpParm) * 0.009806599617004395 * fL * fR * L * X(kMeanDens) * X(kVoidMean), Pk);
  X(kSolidHeadDp) =
      -quot(0.009806599617004395 * X(kSolidHeadDpParm) * rho_si * fL * fR * L * (1.0 - X(kVoidMean)), Pk);
  // With kSolidDpParm at 1, a solids head of -4 gives friction +3 and a sum of -1; the sign change
  // in kDeltaP makes that a gain of 1 in the outlet pressure.
  X(kSolidFricDp) = -0.75 * X(kSolidHeadDp);
  X(kVapDp) = (X(kVapFricDp) + X(kVapHeadDp)) * X(kVapDpParm);
  X(kSolidDp) = (X(kSolidFricDp) + X(kSolidHeadDp)) * X(kSolidDpParm);
  X(kDeltaP) = -(X(kVapDp) + X(kSolidDp));
  X(kOutPres) = X(kInPres) - X(kInDp) + X(kDeltaP);
  X(kMeanPres) = (X(kOutPres) + X(kInPres)) * 0.5;
  // The outlet takes the inlet composition unchanged, which is why mw_in also serves for kOutMass;
  // the aeration gas enters through the moles in kOutMole.
  for (i64 j = 0; j < *nv; ++j) X(kOutFrac, j) = X(kInFrac, j);

  // ierr accumulates and may already be non-zero on entry, so only a change counts as a failure of
  // this call. The call needs the outlet temperature, pressure and fractions set above; if it
  // fails, the variables not yet reached stay 0.
  const i64 before = *ierr;
  fcc::thermo_props(topt, 1, *nv, vnums, &X(kOutFrac), &X(kOutFrac), X(kOutTemp), X(kOutPres), rl, rv, r3, r4, r5,
                    r6, ierr);
  if (*ierr != before) {
    thermo_failure(kThermoFailureIni, *lu1, *lu3);
    return;
  }
  X(kOutEnth) = rv[2];
  X(kOutMvol) = rv[1];
  X(kViscosity) = rv[9];
  X(kMeanMvol) = (X(kInMvol) + X(kOutMvol)) * 0.5;

  X(kOutMass) = mw_in * X(kOutMole) * c1;
  X(kOutSolid, kSolidMass) = W_si;
  X(kOutSolid, kSolidTemp) = X(kOutTemp);
  X(kOutSolid, kSolidPres) = X(kOutPres);
  // The coke make-up and these four properties must be in the outlet stream before coke_props,
  // which reads them there together with the outlet temperature and pressure.
  for (i64 k = 0; k < kCoke; ++k) X(kOutCoke, k) = X(kInCoke, k);
  for (int k : {kCatDens, kCokeDens, kCatCp, kCokeCp}) X(kOutSolid, k) = X(kInSolid, k);
  fcc::coke_props(res10, &X(kOutCoke), X(kOutSolid, kSolidTemp), X(kOutSolid, kSolidPres), X(kOutSolid, kCatDens),
                  X(kOutSolid, kCokeDens), X(kOutSolid, kCatCp), X(kOutSolid, kCokeCp), ck, famw, ierr);
  X(kOutSolid, kSolidEnth) = ck[0];
  X(kOutSolid, kSolidDens) = ck[1];
  X(kOutSolid, kCatDiam) = X(kInSolid, kCatDiam);
  X(kOutNiEq) = X(kInNiEq);

  const double mw_a = fcc::stream_mw(*na, anums, &X(kAerFrac));
  X(kAerMass) = mw_a * X(kAerMole) * c1;
  X(kAerDp) = X(kAerPres) - X(kInPres);

  X(kVoidOut) = X(kVoidIn);
  X(kVoidMean) = (X(kVoidIn) + X(kVoidOut)) * 0.5;
  X(kLenInit) = 0.0;
  X(kLenEnd) = L;
  const double eps_m = X(kVoidMean);
  X(kMeanDens) = quot(X(kOutMass) * c20, X(kMeanMvol) * X(kOutMole));
  const double rho_g = X(kMeanDens);
  // Gas and solid densities are weighted by their volume shares: a void fraction of 0.1 with
  // densities 1 and 1500 gives 0.1 + 1350 = 1350.1.
  X(kBulkDens) = rho_g * eps_m + (1.0 - eps_m) * X(kOutSolid, kSolidDens);
  X(kSecArea) = c14 * 0.7853975 * D * D;
  X(kVolume) = 0.7853975 * c15 * D * D * L;
  X(kCatInv) = c19 * X(kBulkDens) * X(kVolume);
  X(kTotEnth) = W_si * X(kOutSolid, kSolidEnth) * c12 + X(kOutEnth) * c11 * X(kOutMole);

  // u is the outlet gas flow over the whole cross-section; dividing by the void fraction gives the
  // velocity in the gas space. The solids start at the same velocity, so there is no slip.
  const double u = quot(X(kOutMvol) * c25 * X(kOutMole), X(kSecArea));
  X(kVapSpfVel) = u;
  X(kVapVel) = quot(u, eps_m);
  X(kSolidVel) = quot(u, eps_m);
  // The ratio of radius to roughness has no unit. The defaults give 0.3767 / 1e-06 = 376700, a
  // term of about 26.0 and, with parameter 1, a friction factor of about 0.00148.
  const double tau_v = 1.7632 * fcc::dln(quot(0.5 * D, X(kRoughness))) + 3.36;
  X(kVapFricTerm) = tau_v;
  X(kVapFricFact) = quot(quot(X(kVapFricParm), tau_v), tau_v);
  const double tau_s = fV * X(kSolidVel) * (eps_m * eps_m * eps_m);
  X(kSolidFricTerm) = tau_s;
  X(kSolidFricFact) = quot(12.2 * X(kSolidFricParm) * (1.0 - eps_m), tau_s);

  const double d = X(kInSolid, kCatDiam), rho_c = X(kInSolid, kCatDens), mu = X(kViscosity);
  const double cd = c23 * d;
  X(kArchimedes) = quot(cd * cd * cd * gC * rho_g * (rho_c - rho_g), mu * mu);
  X(kReyPipe) = quot(D * rho_g * u * c24, mu);
  X(kReyPart) = quot(rho_g * d * u * c24, mu);
  // 33.7 squared is 1135.69, so an Archimedes number of 0 gives 0; 1000 gives the root of 1176.49,
  // which is 34.3, less 33.7 = 0.6.
  X(kReyMfl) = spow(0.0408 * X(kArchimedes) + 1135.69, 0.5) - 33.7;
  // This start value is the same whichever method iopt selects.
  const double eps_mf = 0.41491326668312173;
  X(kVoidMfl) = eps_mf;
  // This is the kReyPart formula solved for the velocity, so it must use the same density,
  // diameter, viscosity and factor c24.
  X(kVelMfl) = quot(mu * X(kReyMfl), rho_g * d * c24);
  // Both margins are percentages of the minimum-fluidisation value: a void fraction of 0.5 gives
  // about 20.5, and a velocity twice kVelMfl gives 100.
  X(kAbvMflVoid) = (eps_m - eps_mf) * 100.0 / eps_mf;
  X(kAbvMflVel) = quot(100.0 * (u - X(kVelMfl)), X(kVelMfl));
}
