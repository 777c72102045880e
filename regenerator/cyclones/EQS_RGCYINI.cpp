// The cyclone's start values from the inlet streams of the hand-over
// array: the mass and volume flows, the mixed outlet vapour, the geometry
// of a 5 m inlet and 2.5 m outlet, the bulk density, velocities and velocity
// head, the pressure chain, the dry gas and the outlet catalyst. Every
// division by zero leaves its value 0, and no value that is not finite is
// handed on. The scratch is fixed static storage.
#include <cmath>

#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

namespace {

using fcc::i64;
namespace rgcy = fcc::rgcy;

// Looked up once and kept for later calls; done stays unset until a look-up succeeds, so a failed
// one is tried again.
rgcy::EqnUnits g_units;
double g_mw[rgcy::kMaxComp];

// Catches a divisor of exactly zero; overflow from a tiny one is left to the sweep at the end of
// the routine.
double quotient(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

}  // namespace

extern "C" void EQS_RGCYINI(const eqs_int* nvar, double* x, const double* v, const double* conv,
                            const eqs_int* /*units*/, const eqs_int* nc, const eqs_int* ncoke, const eqs_int* quench,
                            const eqs_int* /*topt*/, const eqs_int* nums, const eqs_int* /*gopt*/,
                            const eqs_int* /*lcw*/, const eqs_int* /*liw*/, double* /*rw2*/, char* /*cw*/,
                            eqs_int* /*iw*/, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr,
                            eqs_len /*cw_len*/) {
  using namespace fcc::rgcy;
  // Without a positive inlet vapour flow, NaN included, x is left untouched and no error is
  // counted.
  if (!(v[0] > 0.0)) return;
  const bool q = *quench == 1;
  const i64 n = *nc;
  // The copies and loops below rely on these counts, so a mismatch is counted as an error before x
  // is written.
  if (n < 1 || n > kMaxComp || *ncoke != kCoke || *nvar != variable_count(n, q)) {
    ++*nerr;
    return;
  }
  if (!g_units.done) lookup_units<double>(g_units, *u1, *u2, nerr);
  if (!g_units.done) return;
  const Offsets o = offsets(n, *ncoke, *quench, nullptr);
  const i64 h = water_position(n, nums);
  // Offsets give positions from 1, the array counts from 0. Taking the address of X(kInFrac)
  // passes the whole run of fractions.
  auto X = [&](int out, i64 k = 0) -> double& { return x[o.at(out, k) - 1]; };
  const double f1 = conv[0], f6 = conv[5], f10 = conv[9], f14 = conv[13], f17 = conv[16], f18 = conv[17];
  const double a = g_units.f_p, c_rho = g_units.c_rho, c_v = g_units.c_v;

  for (i64 j = 0; j < *nvar; ++j) x[j] = 0.0;
  // v holds n + 5 vapour values, kStreamFields catalyst values and, with quench, n + 5 more. For n
  // = 3 the catalyst starts at v[8].
  for (i64 k = 0; k < n + 5; ++k) x[o.at(kInVap, k) - 1] = v[k];
  for (i64 k = 0; k < kStreamFields; ++k) x[o.at(kInSolid, k) - 1] = v[n + 5 + k];
  if (q)
    for (i64 k = 0; k < n + 5; ++k) x[o.at(kQVap, k) - 1] = v[n + 5 + kStreamFields + k];

  X(kCycl, kDpVapParm) = 1.0;
  X(kCycl, kDpVapor) = 0.0;
  X(kCycl, kDpSolidParm) = 1.0;
  X(kCycl, kDpSolid) = 0.0;
  X(kCycl, kDpVelParm) = 1.0;
  X(kInDp) = 0.0;
  i64 st = 0;
  X(kCycl, kInletDiam) = fcc::euc_converted(g_units.m_exact, g_units.m_cur, 5.0, &st);
  X(kCycl, kOutletDiam) = fcc::euc_converted(g_units.m_exact, g_units.m_cur, 2.5, &st);
  if (st != 0) ++*nerr;

  X(kInMass) = fcc::stream_mw(n, nums, &X(kInFrac)) * f1 * X(kInVap, kMoles);
  X(kInVolume) = X(kInVap, kMoles) * X(kInVap, kMvol) * f10;
  if (q) {
    X(kQMass) = fcc::stream_mw(n, nums, &X(kQFrac)) * f1 * X(kQVap, kMoles);
    X(kQVolume) = X(kQVap, kMvol) * f10 * X(kQVap, kMoles);
    X(kOutVap, kMoles) = X(kQVap, kMoles) + X(kInVap, kMoles);
  } else {
    X(kOutVap, kMoles) = X(kInVap, kMoles);
  }
  // Temperature, enthalpy and molar volume start at the inlet vapour's values even with quench;
  // just the moles and fractions are mixed.
  X(kOutVap, kTemp) = X(kInVap, kTemp);
  X(kOutVap, kEnth) = X(kInVap, kEnth);
  X(kOutVap, kMvol) = X(kInVap, kMvol);
  // Mole-weighted mixing: 100 moles at 0.2 and 50 at 0.8 give 60 / 150 = 0.4.
  for (i64 k = 0; k < n; ++k)
    X(kOutFrac, k) = q ? quotient(X(kInVap, kMoles) * X(kInFrac, k) + X(kQVap, kMoles) * X(kQFrac, k), X(kOutVap, kMoles))
                       : X(kInFrac, k);

  const double d_in = X(kCycl, kInletDiam), d_out = X(kCycl, kOutletDiam);
  // 0.7853975 is about pi/4. With an area factor of 1, a diameter of 5 gives 19.63.
  X(kCycl, kInletArea) = 0.7853975 * d_in * d_in * f14;
  X(kCycl, kOutletArea) = 0.7853975 * f14 * d_out * d_out;
  double mass = X(kInMass) + X(kInSolid, kSolidMass), volume = X(kInVolume);
  if (q) mass += X(kQMass), volume += X(kQVolume);
  // Total mass over gas plus solid volume. With factors of 1, gas of mass 10 and volume 10 and
  // catalyst of mass 1000 and density 1000 give 1010 / 11 = 91.8. A zero solid density drops the
  // solid's volume.
  X(kCycl, kBulk) = quotient(mass, f6 * (volume + f17 * quotient(X(kInSolid, kSolidMass), X(kInSolid, kSolidDens))));
  X(kCycl, kInletVel) = quotient(X(kInVolume), X(kCycl, kInletArea) * f18);
  // There is no outlet volume variable, so the flow is formed from outlet moles and molar volume,
  // which must be set by now.
  X(kCycl, kOutletVel) = quotient(f10 * X(kOutVap, kMoles) * X(kOutVap, kMvol), X(kCycl, kOutletArea) * f18);
  // The pressure drops in the current unit by the factor alone.
  const double head = c_v * X(kCycl, kInletVel);
  // Half of density times velocity squared. With factors and parameter 1, density 10 and velocity
  // 20 give 0.5 * 0.001 * 10 * 400 = 2.
  X(kCycl, kDpVelIn) = quotient(0.5 * 0.001 * c_rho * X(kCycl, kDpVelParm) * X(kCycl, kBulk) * head * head, a);
  X(kOutVap, kPres) = X(kInVap, kPres) - X(kInDp) - X(kCycl, kDpVelIn) - X(kCycl, kDpVapor);
  if (q) X(kQDp) = X(kQVap, kPres) - X(kOutVap, kPres) - X(kCycl, kDpVelIn) - X(kCycl, kDpVapor);

  const double y_h = h > 0 ? X(kOutFrac, h - 1) : 0.0;
  X(kDryMoles) = (1.0 - y_h) * X(kOutVap, kMoles);
  // Rescales to the water-free gas: with 0.2 water, a fraction of 0.4 becomes 50 percent. Pure
  // water makes the divisor zero and the percentages 0.
  for_each_dry(n, h, [&](i64 k, i64 e) { X(kDryMolPct, e) = quotient(100.0 * X(kOutFrac, k - 1), 1.0 - y_h); });
  EQS_COMPMW(&n, nums, g_mw, nerr);
  const double mw_h = h > 0 ? g_mw[h - 1] : 0.0;
  const double dry_mass = X(kInMass) - X(kOutVap, kMoles) * y_h * f1 * mw_h;
  for_each_dry(n, h, [&](i64 k, i64 e) {
    // The mole percentage already carries the factor 100, so the quotient is a percentage too.
    X(kDryWtPct, e) = quotient(X(kDryMoles) * f1 * X(kDryMolPct, e) * g_mw[k - 1], dry_mass);
  });

  X(kOutSolid, kSolidMass) = X(kInSolid, kSolidMass);
  X(kOutSolid, kSolidTemp) = X(kOutVap, kTemp);
  X(kOutSolid, kSolidPres) = X(kInSolid, kSolidPres) - X(kInSolidDp) - X(kCycl, kDpVelIn) - X(kCycl, kDpSolid) +
                             X(kCycl, kDpDipleg);
  X(kInSolidDp) = X(kInSolid, kSolidPres) - (X(kInVap, kPres) - X(kInDp));
  // Mass, temperature and pressure are set singly above; the loop copies the remaining fields and
  // needs their enumerators to be consecutive.
  for (int k = kSolidEnth; k <= kCokeCp; ++k) X(kOutSolid, k) = X(kInSolid, k);
  for (i64 k = 0; k < kCoke; ++k) X(kOutCoke, k) = X(kInCoke, k);
  X(kOutNiEq) = X(kInNiEq);
  X(kCycl, kRatio) = quotient(d_out, d_in);

  // Must stay last, so that it covers every value computed above.
  for (i64 j = 0; j < *nvar; ++j)
    if (!std::isfinite(x[j])) x[j] = 0.0;
}
