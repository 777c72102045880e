// The vector math model's initial values: the vectors and scalars from the
// copied streams, the result vector, final vector and sum group computed
// from them so that the model starts on the solution of its equations, 1.0
// for everything else. A ratio's zero divisor stops with its box.
#include <string_view>

#include "host/console/msgbox.h"
#include "utility/vector/vector.h"

namespace {

using fcc::i64;
namespace vect = fcc::vect;

// The model word of the boxes, printed whole.
constexpr std::string_view kModelWord = "VECT                            ";
static_assert(kModelWord.size() == 32);

void ratio_box(std::string_view l1, std::string_view l2, i64 ustd, i64 uout) {
  fcc::Box b = fcc::Box::error();
  b.line().add("  Initialize \"").add(kModelWord).add("\" ").add(l1);
  b.empty();
  b.text(l2);
  b.write(ustd);
  b.write(uout);
}

}  // namespace

extern "C" void EQX_VECTINI(const eqs_int* nvar, double* x0, const double* xcopy, const eqs_int* nvec,
                            const eqs_int* nscal, const eqs_int* nelem, const eqs_int* ioper, const eqs_int* isoper,
                            const eqs_int* incscal, const eqs_int* isumfin, const eqs_int* /*gopt*/,
                            const eqs_int* /*lw*/, const eqs_int* /*lcw*/, const eqs_int* /*liw*/,
                            const double* /*xcopy2*/, char* /*cw*/, eqs_int* /*iw*/, eqs_int* /*mfctx*/,
                            const eqs_int* ustd, const eqs_int* uout, eqs_int* nerr, eqs_len /*cw_len*/) {
  const vect::Ints c = vect::Ints::of(nvec, nscal, nelem, ioper, isoper, incscal, isumfin);
  const vect::Layout p = vect::layout_of(c);
  const i64 n = c.nelem;
  for (i64 j = 1; j <= *nvar; ++j) x0[j - 1] = 1.0;
  // The layout's positions lie within the configuration's count.
  if (vect::counts_of(c).nvar > *nvar) return;
  const auto X = [&](i64 j) -> double& { return x0[j - 1]; };
  const auto copied = [&](i64 j) { return xcopy[j - 1]; };

  for (i64 k = 1; k <= c.nvec; ++k)
    for (i64 i = 1; i <= n; ++i) X((k - 1) * n + i) = copied((k - 1) * n + i);
  if (c.incscal == 1)
    for (i64 s = 1; s <= c.nscal; ++s) X(p.iscal + s - 1) = copied(c.nvec * n + s);

  // With fewer than two vectors the result vector is vector 1.
  if (c.nvec >= 2 && vect::is_operation(c.ioper)) {
    for (i64 i = 1; i <= n; ++i) {
      if (c.ioper == vect::kRatio) {
        const double v2 = X(n + i);
        if (v2 == 0.0) {
          ratio_box("MVD file. Vector 2 can not ", "  have zero elements for ratio operation ", *ustd, *uout);
          *nerr = 1;
          return;
        }
        X(p.ires + i - 1) = X(i) / v2;
        continue;
      }
      double w = X(i);
      for (i64 k = 2; k <= c.nvec; ++k) vect::fold(c.ioper, w, X((k - 1) * n + i));
      X(p.ires + i - 1) = w;
    }
  }

  if (c.incscal == 1 && vect::is_operation(c.isoper) && n >= 1) {
    double w = X(p.iscal);
    if (c.isoper != vect::kRatio)
      for (i64 j = 2; j <= c.nscal; ++j) vect::fold(c.isoper, w, X(p.iscal + j - 1));
    for (i64 i = 1; i <= n; ++i) {
      const double r = X(p.ires + i - 1);
      double& y = X(p.ifin + i - 1);
      switch (c.isoper) {
        case vect::kSummation: y = r + w; break;
        case vect::kDifference: y = r - w; break;
        case vect::kProduct: y = r * w; break;
        default:
          if (w == 0.0) {
            ratio_box("MVD file. The scalar can not", "  be zero for a ratio operation          ", *ustd, *uout);
            *nerr = 1;
            return;
          }
          y = r / w;
      }
    }
  }

  if (c.isumfin == 1) {
    const i64 last = c.incscal == 1 ? p.ifin : p.ires;
    double s = 0.0;
    for (i64 i = 1; i <= n; ++i) s += X(last + i - 1);
    X(p.isum) = s;
    X(p.isum + 2) = X(p.isum + 1) * s;
  }
}
