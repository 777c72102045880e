#include "host/eqs_host.h"
#include "host/thermo/thermo.h"

// EQS_THERMO with the derivative block D (2N+4 words): the molar volume by
// the N composition entries as given, by T and by P, then the molar
// enthalpy in the same order, in the units of the results and inputs. The
// derivatives come from the forward-mode evaluation of the same code, in
// balanced passes of at most 100 directions.
extern "C" void EQS_THERMODX(const eqs_int* topt, const eqs_int* phase, const eqs_int* n, const eqs_int* nums,
                             const double* x, const double* y, const double* t, const double* p, double* rl,
                             double* rv, double* r3, double* r4, double* r5, double* d, eqs_int* ierr) {
  namespace th = eqhost::thermo;
  using fcc::Fwd;
  double r6[th::kMaxComp];
  th::Call call;
  const int nc = static_cast<int>(*n);
  bool ok = th::resolve_call(topt, *phase, *n, nums, call);
  const int ph = call.phase;
  const double* z = ph > 0 ? y : x;
  ok = ok && th::properties<double>(call, nc, z, *t, *p, true, rl, rv, r3, r4, r5, r6);
  if (ok) {
    static Fwd zf[th::kMaxComp], rlf[th::kResultWords], rvf[th::kResultWords];
    const int m = nc + 2;  // directions: the entries, T, P
    const int passes = (m + fcc::kMaxDirections - 1) / fcc::kMaxDirections;
    const int size = (m + passes - 1) / passes;
    for (int first = 0; ok && first < m; first += size) {
      const int k = first + size <= m ? size : m - first;
      fcc::FwdPass pass(k);
      Fwd tf(*t), pf(*p);
      for (int i = 0; i < nc; ++i) {
        zf[i] = z[i];
        if (i >= first && i < first + k) zf[i].d[i - first] = 1.0;
      }
      if (nc >= first && nc < first + k) tf.d[nc - first] = 1.0;
      if (nc + 1 >= first && nc + 1 < first + k) pf.d[nc + 1 - first] = 1.0;
      ok = th::properties<Fwd>(call, nc, zf, tf, pf, false, rlf, rvf, nullptr, nullptr, nullptr, nullptr);
      const Fwd& vol = ph > 0 ? rvf[th::kVolume - 1] : rlf[th::kVolume - 1];
      const Fwd& enth = ph > 0 ? rvf[th::kEnthalpy - 1] : rlf[th::kEnthalpy - 1];
      for (int j = 0; ok && j < k; ++j) {
        d[first + j] = vol.d[j];
        d[m + first + j] = enth.d[j];
      }
    }
  }
  if (ok) return;
  for (int k = 0; k < th::kResultWords; ++k) rl[k] = rv[k] = 0.0;
  const eqs_int mm = *n < 0 ? 0 : (*n > th::kMaxComp ? th::kMaxComp : *n);
  for (eqs_int i = 0; i < mm; ++i) r3[i] = r4[i] = r5[i] = 0.0;
  for (eqs_int i = 0; i < 2 * mm + 4; ++i) d[i] = 0.0;
  *ierr += 1;
}
