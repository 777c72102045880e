// The catalyst mixer's initial values: the inlet streams as the
// initialisation delivered them, the mixed stream as their mass- and
// coke-weighted means, its enthalpy and density from the coke thermal
// properties. Every residual but the energy balance then holds (the
// temperature is a mass-weighted mean, not an enthalpy balance).
#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "frame/cokeprops.h"

namespace {

// A weighted mean, or FALLBACK (inlet 1's value) when the weights sum to 0.
double mean(double sum, double weight, double fallback) { return weight == 0.0 ? fallback : sum / weight; }

}  // namespace

extern "C" void EQS_RRCMINI(const eqs_int* nvar, double* x, const double* streams, const eqs_int* /*cfgrec*/,
                            const double* /*conv*/, const eqs_int* /*units*/, double* instw, const eqs_int* n,
                            const eqs_int* /*gopt*/, const eqs_int* /*w1*/, const eqs_int* /*w2*/,
                            const eqs_int* /*w3*/, double* /*w4*/, eqs_int* /*w5*/, char* /*w6*/,
                            const eqs_int* /*w7*/, const eqs_int* /*luerr*/, const eqs_int* /*lulog*/, eqs_int* nerr,
                            eqs_len /*w6_len*/) {
  using namespace fcc::rrcm;
  if (*n < 1 || *n > kMaxInlets || *nvar < nvar_of(*n)) {
    ++*nerr;
    return;
  }
  const Layout l = Layout::of(*n);
  auto X = [x](i64 col) -> double& { return x[col - 1]; };
  auto in = [&](i64 k, int f) -> double& { return X(l.inlet(k, f)); };
  auto mix = [&](int f) -> double& { return X(l.mixed(f)); };

  for (i64 k = 1; k <= l.n; ++k)
    for (int f = 0; f < kFields; ++f) in(k, f) = streams[kFields * (k - 1) + f];
  mix(kSolidPres) = in(1, kSolidPres);
  X(l.delta) = 0.0;
  X(l.loss) = 0.0;

  double mass = 0.0, coke = 0.0, temp = 0.0, diam = 0.0, catdens = 0.0, catcp = 0.0, ni = 0.0;
  double cokedens = 0.0, cokecp = 0.0, elem[5] = {};
  for (i64 k = 1; k <= l.n; ++k) {
    X(l.inlet_dp(k)) = in(k, kSolidPres) - X(l.delta) - mix(kSolidPres);
    const double mk = in(k, kSolidMass), mck = mk * in(k, kCokeOnCat);
    X(l.inlet_mc(k)) = mck;
    mass += mk;
    coke += mck;
    temp += mk * in(k, kSolidTemp);
    diam += mk * in(k, kCatDiam);
    catdens += mk * in(k, kCatDens);
    catcp += mk * in(k, kCatCp);
    ni += mk * in(k, kCatNiEq);
    cokedens += mck * in(k, kCokeDens);
    cokecp += mck * in(k, kCokeCp);
    for (int e = 0; e < 5; ++e) elem[e] += mck * in(k, kCokeC + e);
  }
  mix(kSolidMass) = mass;
  X(l.tot) = coke;
  mix(kSolidTemp) = mean(temp, mass, in(1, kSolidTemp));
  mix(kCatDiam) = mean(diam, mass, in(1, kCatDiam));
  mix(kCatDens) = mean(catdens, mass, in(1, kCatDens));
  mix(kCatCp) = mean(catcp, mass, in(1, kCatCp));
  mix(kCatNiEq) = mean(ni, mass, in(1, kCatNiEq));
  mix(kCokeDens) = mean(cokedens, coke, in(1, kCokeDens));
  mix(kCokeCp) = mean(cokecp, coke, in(1, kCokeCp));
  // Without coke flow the mixture carries none; without solids it takes
  // inlet 1's coke on catalyst.
  mix(kCokeOnCat) = coke == 0.0 ? 0.0 : mean(coke, mass, in(1, kCokeOnCat));
  for (int e = 0; e < 5; ++e) mix(kCokeC + e) = mean(elem[e], mix(kCokeOnCat) * mass, in(1, kCokeC + e));

  double props[kPropLen] = {};
  EQS_COKTHERM(instw, &mix(kCokeOnCat), &mix(kSolidTemp), &mix(kSolidPres), &mix(kCatDens), &mix(kCokeDens),
               &mix(kCatCp), &mix(kCokeCp), props, instw, nerr);
  mix(kSolidEnth) = props[0];
  mix(kSolidDens) = props[1];
}
