// The slide valve's start values from the stream buffer: the inlet streams
// placed, a half-open valve of 0.2 m2 with Cv 1.5 and no heat loss, the
// outlet streams equal to the inlets, the open and effective areas, the
// flux and the pressure drop at which the flux equation holds. The flux
// units are looked up at every call (they follow the host's current
// units); every division by zero leaves its value 0, and no value that is
// not finite is handed on.
#include <cmath>

#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"

namespace {

double quotient(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

}  // namespace

extern "C" void EQS_RRSVINI(const eqs_int* nvar, double* x, const double* v, const double* conv,
                            const eqs_int* units, const eqs_int* nc, const eqs_int* m, const eqs_int* /*topt*/,
                            const eqs_int* nums, const eqs_int* /*gopt*/, const eqs_int* /*lrfree*/,
                            const eqs_int* /*lcw*/, const eqs_int* /*liw*/, double* /*rw2*/, char* /*cw*/,
                            eqs_int* /*iw*/, const eqs_int* /*nnz*/, const eqs_int* lu1, const eqs_int* lu2,
                            eqs_int* nerr, eqs_len /*cw_len*/) {
  using namespace fcc::rrsv;
  if (!(v[0] > 0.0)) return;
  const i64 n = *nc;
  if (n < 1 || n > kMaxComp || *m != kCoke || *nvar != variable_count(n)) {
    ++*nerr;
    return;
  }
  FluxUnits u;
  lookup_units<double>(u, *lu1, *lu2, nerr);
  if (!u.done) return;
  const double a_m = mass_flow_factor<double>(u, units[0], nerr);
  const Offsets o = offsets(n, *m);
  auto X = [&](int out, i64 k = 0) -> double& { return x[o.at(out, k) - 1]; };
  const double c1 = conv[0], c14 = conv[13];

  for (i64 j = 0; j < *nvar; ++j) x[j] = 0.0;
  for (i64 k = 0; k < n + 5; ++k) X(kInVap, k) = v[k];
  for (i64 k = 0; k < kStreamFields; ++k) X(kInSolid, k) = v[n + 5 + k];

  X(kValve, kVoid) = 0.5;
  X(kValve, kMaxArea) = quotient(0.2, u.a_area);
  X(kValve, kPctOpen) = 50.0;
  X(kValve, kCvParam) = 1.5;
  X(kValve, kHeatLoss) = 0.0;
  X(kInDp) = 0.0;

  for (int k : {kMoles, kTemp, kEnth, kMvol}) X(kOutVap, k) = X(kInVap, k);
  for (i64 k = 0; k < n; ++k) X(kOutFrac, k) = X(kInFrac, k);
  for (i64 k = 0; k < kStreamFields; ++k) X(kOutSolid, k) = X(kInSolid, k);

  X(kOutMass) = fcc::stream_mw(n, nums, &X(kOutFrac)) * c1 * X(kOutVap, kMoles);
  X(kVolPerMass) = quotient(X(kOutVap, kMvol) * X(kOutVap, kMoles), X(kOutMass));
  X(kValve, kBulk) = (1.0 - X(kValve, kVoid)) * X(kInSolid, kSolidDens);
  X(kValve, kOpenArea) = X(kValve, kPctOpen) * X(kValve, kMaxArea) / 100.0;
  const double d2 = quotient(4.0 * X(kValve, kOpenArea) / kPi5, c14);
  X(kValve, kEffDiam) = EQS_DSQRT(&d2);
  const double e = X(kValve, kEffDiam) - 1.5 * X(kInSolid, kCatDiam);
  X(kValve, kEffArea) = 0.7853975 * c14 * e * e;
  X(kValve, kFlux) = quotient(X(kInSolid, kSolidMass), X(kValve, kEffArea));
  X(kValve, kCv) = X(kValve, kCvParam);
  // The flux equation solved for the drop: kPa from kg/(s m2) and kg/m3,
  // then into the current pressure unit by the factor alone.
  const double g = quotient(a_m, u.a_area) * X(kValve, kFlux);
  const double cv = kFluxCoef * X(kValve, kCv);
  X(kValve, kDeltaP) = quotient(quotient(g * g, u.a_rho * X(kValve, kBulk) * cv * cv), u.f_p);
  X(kOutVap, kPres) = X(kInVap, kPres) - X(kValve, kDeltaP);

  for (i64 j = 0; j < *nvar; ++j)
    if (!std::isfinite(x[j])) x[j] = 0.0;
}
