// The catalyst splitter's initial values: the inlet stream as the
// initialisation delivered it, every outlet a copy of it with the split
// fraction 1/N and its share of the mass flow, each outlet's enthalpy and
// density from the coke thermal properties. Every residual then holds.
#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "frame/cokeprops.h"

extern "C" void EQS_RRCSINI(const eqs_int* nvar, double* x, const double* stream, const double* /*conv*/,
                            const eqs_int* /*units*/, double* instw, const eqs_int* n, const eqs_int* /*gopt*/,
                            const eqs_int* /*w1*/, const eqs_int* /*w2*/, const eqs_int* /*w3*/, double* /*w4*/,
                            eqs_int* /*w5*/, char* /*w6*/, const eqs_int* /*w7*/, const eqs_int* /*luerr*/,
                            const eqs_int* /*lulog*/, eqs_int* nerr, eqs_len /*w6_len*/) {
  using namespace fcc::rrcs;
  if (*n < 1 || *n > kMaxOutlets || *nvar < nvar_of(*n)) {
    ++*nerr;
    return;
  }
  eqs_int o[3];
  EQS_RRCSIDX(n, &o[0], &o[1], &o[2]);
  const Layout l = Layout::of(*n, o[0], o[1], o[2]);
  for (eqs_int j = 0; j < *nvar; ++j) x[j] = 0.0;
  for (int f = 0; f < kFields; ++f) x[l.in(f) - 1] = stream[f];

  const double share = 1.0 / static_cast<double>(l.n);
  for (i64 k = 1; k <= l.n; ++k) {
    double* out = x + (l.out(k, 0) - 1);
    const double* in = x + (l.in(0) - 1);
    x[l.frac(k) - 1] = share;
    out[kSolidMass] = share * in[kSolidMass];
    out[kSolidTemp] = in[kSolidTemp];
    out[kSolidPres] = in[kSolidPres];
    for (int f = kCatDiam; f < kFields; ++f) out[f] = in[f];
    double props[kPropLen] = {};
    EQS_COKTHERM(instw, &out[kCokeOnCat], &out[kSolidTemp], &out[kSolidPres], &out[kCatDens], &out[kCokeDens],
                 &out[kCatCp], &out[kCokeCp], props, instw, nerr);
    out[kSolidEnth] = props[0];
    out[kSolidDens] = props[1];
  }
}
