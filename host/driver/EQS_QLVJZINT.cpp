#include "host/eqs_host.h"
#include "host/driver/qlvdriver.h"

// The Jacobian row of FACT x the stored profile's value at ZPOS: FACT times
// the Lagrange basis values at ZPOS of the points of the spline that holds
// it, in point order, written after position K of A; K is advanced by
// order + 1. Nothing is written for a block that is not set up, a failed
// block look-up (MODE negative) or a position outside the length, as the
// profile-term pattern declares nothing there.
extern "C" void EQS_QLVJZINT(const eqs_int* w_a12, const eqs_int* /*rec10*/, const eqs_int* /*c10*/,
                             const double* wk35, const double* wk32, const double* wk31, const double* zpos,
                             const eqs_int* w_a11, const eqs_int* rec11, const double* fact, double* a, eqs_int* k,
                             eqs_int* mode) {
  namespace d = eqhost::dist;
  const d::Layout l{*w_a11, *w_a12, wk31, wk32, wk35};
  d::Span sp;
  if (*mode < 0 || rec11[d::kHdrTag] != d::kTag || !d::layout_ok(l) || !d::spline_at(l, *zpos, &sp)) return;
  const eqs_int n = sp.order + 1;
  double w[d::kMaxPoints];
  d::lagrange(l.nodes + (sp.first - 1), n, *zpos, w);
  for (eqs_int j = 0; j < n; ++j) a[*k + j] = *fact * w[j];
  *k += n;
}
