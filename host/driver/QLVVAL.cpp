#include "host/eqs_host.h"
#include "host/driver/qlvdriver.h"

// Value of point variable IVAR of the block's stored profile at ZPOS: the
// Lagrange interpolant through the points of the spline that holds ZPOS, so
// exactly the value of a point at its own position (the end of the length
// gives the last point). RESULT is left as it was for a block that is not
// set up or holds no profile, a variable outside 1..NVP or a position outside
// the length.
extern "C" double QLVVAL(const eqs_int* w_a6, const eqs_int* w_a12, const eqs_int* /*rec10*/, const eqs_int* /*c10*/,
                         const double* wk39, const double* wk35, const double* wk32, const double* wk31,
                         const eqs_int* ivar, const double* zpos, const eqs_int* w_a11, const eqs_int* rec11,
                         double* result) {
  namespace d = eqhost::dist;
  const d::Layout l{*w_a11, *w_a12, wk31, wk32, wk35};
  const eqs_int nvp = *w_a6;
  d::Span sp;
  if (rec11[d::kHdrTag] != d::kTag || rec11[d::kHdrProfile] != 1 || wk39 == nullptr || !d::layout_ok(l) ||
      *ivar < 1 || *ivar > nvp || !d::spline_at(l, *zpos, &sp))
    return *result;
  const eqs_int n = sp.order + 1;
  double w[d::kMaxPoints];
  d::lagrange(l.nodes + (sp.first - 1), n, *zpos, w);
  double v = 0.0;
  for (eqs_int j = 0; j < n; ++j) v += w[j] * wk39[(sp.first - 1 + j) * nvp + (*ivar - 1)];
  *result = v;
  return v;
}
