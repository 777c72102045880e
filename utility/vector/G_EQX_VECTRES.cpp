// Forward derivative of the vector math model's residuals: X and F carry
// derivatives; the equations are those of the residual routine.
#include "host/math/fwd.h"
#include "utility/vector/vector.h"

namespace {

using fcc::Fwd;
using fcc::i64;

// The block's variables with their seed columns, and the residuals with
// their derivative columns, in the generated calling form.
struct Forward {
  const double* xv;
  const double* gx;
  i64 ldx;
  double* fv;
  double* gf;
  i64 ldf;
  Fwd x(i64 j) const {
    Fwd r(0.0, Fwd::Uninit{});
    fcc::fwd_load(&r, xv + (j - 1), gx + (j - 1) * ldx, ldx, 1);
    return r;
  }
  void f(i64 i, const Fwd& v) const { fcc::fwd_store(&v, fv + (i - 1), gf + (i - 1) * ldf, ldf, 1); }
};

}  // namespace

extern "C" void G_EQX_VECTRES(const eqs_int* g_p, const char* /*name*/, const double* x, const double* g_x,
                              const eqs_int* ldg_x, double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* nvec,
                              const eqs_int* nscal, const eqs_int* nelem, const eqs_int* ioper, const eqs_int* isoper,
                              const eqs_int* incscal, const eqs_int* isumfin, const eqs_int* /*gopt*/,
                              const char* /*repopt*/, const eqs_int* /*lu3*/, eqs_int* /*nerr*/,
                              eqs_len /*name_len*/, eqs_len /*repopt_len*/) {
  namespace vect = fcc::vect;
  fcc::fwd_check_directions(*g_p);
  // Below one direction only the residuals are written.
  fcc::FwdPass pass(static_cast<int>(*g_p < 0 ? 0 : *g_p));
  vect::vect_res<Fwd>(vect::Ints::of(nvec, nscal, nelem, ioper, isoper, incscal, isumfin),
                      Forward{x, g_x, *ldg_x, f, g_f, *ldg_f});
}
