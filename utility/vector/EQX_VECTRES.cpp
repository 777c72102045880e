// The vector math model's residuals on plain reals.
#include "utility/vector/vector.h"

namespace {

// Lets vect_res run on bare arrays: variable and equation numbers are 1-based, so x(1) reads xv[0]
// and f(1, v) writes fv[0], with no bounds check.
struct Plain {
  const double* xv;
  double* fv;
  double x(fcc::i64 j) const { return xv[j - 1]; }
  void f(fcc::i64 i, double v) const { fv[i - 1] = v; }
};

}  // namespace

extern "C" void EQX_VECTRES(const char* /*name*/, const double* x, double* f, const eqs_int* nvec,
                            const eqs_int* nscal, const eqs_int* nelem, const eqs_int* ioper, const eqs_int* isoper,
                            const eqs_int* incscal, const eqs_int* isumfin, const eqs_int* /*gopt*/,
                            const char* /*repopt*/, const eqs_int* /*lu3*/, const eqs_int* /*mode*/,
                            eqs_len /*name_len*/, eqs_len /*repopt_len*/) {
  namespace vect = fcc::vect;
  // G_EQX_VECTRES instantiates the same template, so an equation changed there changes values and
  // derivatives together.
  vect::vect_res<double>(vect::Ints::of(nvec, nscal, nelem, ioper, isoper, incscal, isumfin), Plain{x, f});
}
