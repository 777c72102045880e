// The catalyst source's initial values: from the configured flows, state and
// coke make-up, or, after an initialisation from another model, from the
// copied catalyst stream with the inlet flows and compositions recomputed
// from it. No value is left that is not finite.
#include <cmath>
#include <cstring>

#include "frame/cokeprops.h"
#include "frame/csrc.h"
#include "frame/csrc_res.h"

namespace {

using fcc::i64;

// Once-per-process look-ups of the length and area units; done only when
// all succeeded.
bool g_units_done = false;

void lookup_units(i64* nerr) {
  bool ok = true;
  for (const char* u : {"M", "M2"}) {
    const i64 len = static_cast<i64>(std::strlen(u));
    i64 code = 0, st = 0;
    EQS_EUCINDEX(u, &code, &st, len);
    char label[16];
    i64 cur = 0, st2 = 0;
    EQS_EUCDEF(u, label, &cur, &st2, len, sizeof label);
    if (st != 0 || st2 != 0) {
      ++*nerr;
      ok = false;
    }
  }
  g_units_done = ok;
}

// A / B, 0 when B is 0.
double quotient(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

// The coke make-up X3..X7 normalised into X20..X24 with their sums X8, X26.
void normalise_coke(double* x) {
  double s = 0.0;
  for (int k = 3; k <= 7; ++k) s += x[k - 1];
  if (s == 0.0) s = 1.0;
  x[8 - 1] = s;
  double f = 0.0;
  for (int k = 0; k < 5; ++k) {
    x[20 + k - 1] = x[3 + k - 1] / s;
    f += x[20 + k - 1];
  }
  x[26 - 1] = f;
}

}  // namespace

extern "C" void EQS_CSRCINI(const eqs_int* nvar, double* x, const double* v, const char* answer, const double* conv,
                            const eqs_int* /*units*/, const char* /*elem*/, const double* /*reserved*/,
                            const double* temp, const double* pres, const double* catmass, const double* diam,
                            const double* catdens, const double* cokedens, const double* catcp,
                            const double* cokemass, const double* cokecp, const double* cokecomp, const double* nieq,
                            double* rec10, const eqs_int* /*gopt*/, const eqs_int* /*lrfree*/, const eqs_int* /*lcw*/,
                            const eqs_int* /*liw*/, double* /*rw2*/, char* /*cw*/, eqs_int* /*iw*/,
                            eqs_int* /*mfctx*/, const eqs_int* /*u1*/, const eqs_int* /*u2*/, eqs_int* nerr,
                            eqs_len /*answer_len*/, eqs_len /*elem_len*/, eqs_len /*cw_len*/) {
  if (!g_units_done) lookup_units(nerr);
  if (*nvar < fcc::csrc::kNvar) {
    ++*nerr;
    return;
  }
  const double f1 = conv[0], f2 = conv[1], f3 = conv[2];
  auto X = [x](int k) -> double& { return x[k - 1]; };

  X(1) = *catmass;
  X(2) = *cokemass;
  const double cat = quotient(X(1), f3), coke = quotient(X(2), f2);
  X(9) = (cat + coke) * f1;
  X(19) = quotient(coke, cat + coke);
  X(10) = *temp;
  X(11) = *pres;
  X(14) = *diam;
  X(15) = *catdens;
  X(16) = *cokedens;
  X(17) = *catcp;
  X(18) = *cokecp;
  X(25) = *nieq;
  for (int k = 0; k < 5; ++k) X(3 + k) = cokecomp[k];
  normalise_coke(x);

  double props[fcc::csrc::kPropLen] = {};
  EQS_COKTHERM(rec10, &X(19), &X(10), &X(11), &X(15), &X(16), &X(17), &X(18), props, rec10, nerr);
  X(12) = props[0];
  X(13) = props[1];

  if (*answer == 'Y') {
    for (int k = 0; k < 17; ++k) X(9 + k) = v[k];
    for (int k = 0; k < 5; ++k) X(3 + k) = X(20 + k);
    normalise_coke(x);
    X(2) = X(19) * X(9) * quotient(f2, f1);
    X(1) = (1.0 - X(19)) * X(9) * quotient(f3, f1);
  }

  for (i64 k = 1; k <= fcc::csrc::kNvar; ++k)
    if (!std::isfinite(X(static_cast<int>(k)))) X(static_cast<int>(k)) = 0.0;
}
