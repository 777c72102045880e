// The process-wide constants of the yield equations: the molecular weights
// of "C" and "H2", 60 F and 1 atm in the host's current units and the
// standard liquid molar volume of slate members 5 to 48. The residual
// routine, the twin and their two derivatives each keep a cache of their
// own. A cache is filled only when every host call of the block succeeded
// (a failure writes two lines, naming the failed host routine, and the next
// call tries again), and again after each successful set-up of the family.
// The initial values compute the same constants at every call.
#pragma once

#include <string_view>

#include "host/math/fwd.h"

#include "reactor/yield/rryl_data.h"
#include "reactor/yield/rryl_res.h"

namespace fcc::rryl {

struct Cache {
  bool done = false;
  i64 setup = -1;  // the set-up count the cache was filled under
  double mw_c = 0, mw_h2 = 0, t60 = 0, p1 = 0;
  double sv[kSlate] = {};
};

// Whether the cache holds constants of the current set-up.
inline bool current(const Cache& c) { return c.done && c.setup == setups(); }

// The two lines of a failed host call of the block: "===== Error in ROUTINE
// Routine =====" from column 2, "Error Returned from HOST Routine" from
// column 5, to LUERR and then to LULOG.
void host_failure(std::string_view routine, std::string_view host, i64 luerr, i64 lulog);

// The host calls of the block up to the property calls: the weights of "C"
// and "H2", 60 F and 1 atm. False, with the failed routine named in HOST,
// when one of them fails.
bool reference_data(Cache& c, std::string_view& host);

// The pure member NUM's liquid molar volume at T, P (word 2 of the liquid
// result of EQS_THERMO), the results in the caller's arrays; ST its status.
double liquid_volume(const i64* topt, i64 num, double t, double p, double* rl, double* rv, double* r3, double* r4,
                     double* r5, double* r6, i64& st);

// The property arrays of the host's forward derivative G_EQS_THERMO as the
// two derivative routines receive them: G_P directions, each result array
// with its derivatives and their leading dimension (the last one has none).
struct FwdProps {
  const i64* g_p;
  double *rl, *g_rl;
  const i64* ldg_rl;
  double *rv, *g_rv;
  const i64* ldg_rv;
  double *r3, *g_r3;
  const i64* ldg_r3;
  double *r4, *g_r4;
  const i64* ldg_r4;
  double *r5, *g_r5;
  const i64* ldg_r5;
  double* r6;
};

// The same through G_EQS_THERMO: the inputs seeded with zero derivatives
// (fixed arrays of 100, leading dimension 100), the results and their
// derivatives in the caller's arrays.
double liquid_volume(const FwdProps& pr, const i64* topt, i64 num, double t, double p, i64& st);

// Fill C: the reference data, then for slate members 5 to 48 the property
// call THERMO(component number, T, P, sv, status), its status its own.
// When all succeeded the cache is complete (DONE only then); otherwise the
// lines are written, IERR is raised and the cache keeps what it held.
template <class Thermo>
bool fill(Cache& c, std::string_view routine, std::string_view thermo_name, const i64* comp, i64 luerr, i64 lulog,
          i64* ierr, Thermo&& thermo) {
  Cache t;
  std::string_view host;
  bool ok = reference_data(t, host);
  for (int k = kH2S; ok && k <= kRA3Lump; ++k) {
    i64 st = 0;
    double v = 0.0;
    thermo(comp[k - 1], t.t60, t.p1, v, st);
    if (st != 0) {
      ok = false;
      host = thermo_name;
    } else {
      t.sv[k - 1] = v;
    }
  }
  if (!ok) {
    host_failure(routine, host, luerr, lulog);
    *ierr += 1;
    return false;
  }
  t.done = true;
  t.setup = setups();
  c = t;
  return true;
}

// Fill C (as fill) through the host's plain property routine, the results
// in the caller's arrays: the residuals, the twin (ROUTINE "EQS_RRYLRES")
// and the initial values ("EQS_RRYLINI").
bool fill_plain(Cache& c, std::string_view routine, const i64* comp, const i64* topt, double* rl, double* rv,
                double* r3, double* r4, double* r5, double* r6, i64 luerr, i64 lulog, i64* ierr);
// Fill C through the host's forward derivative: the two derivative routines.
bool fill_fwd(Cache& c, const FwdProps& pr, const i64* comp, const i64* topt, i64 luerr, i64 lulog, i64* ierr);

// The constants of the rows from the instance's factors and weights and a cache.
inline Consts consts(const double* conv, const double* mw, const Cache& c) {
  Consts k;
  k.u1 = conv[0];
  k.u10 = conv[9];
  k.u42 = conv[41];
  k.u43 = conv[42];
  for (int i = 0; i < kSlate; ++i) {
    k.mw[i] = mw[i];
    k.sv[i] = c.sv[i];
  }
  k.mw_c = c.mw_c;
  k.mw_h2 = c.mw_h2;
  return k;
}

// What the two derivative routines do after their own checks, each on its
// own cache C and static arrays GX, GF (sized for the largest configuration
// the reader accepts): nothing written and IERR raised for more zones than
// that or when the cache cannot be filled; otherwise ROWS (the residual or
// the twin template) on Fwd at X with its G_P seeds, F and the derivatives
// of directions 1 .. G_P written.
template <class Rows>
void fwd_evaluate(Cache& c, Fwd* gx, Fwd* gf, const FwdProps& pr, const i64* iopt, const i64* nz, const double* conv,
                  const i64* comp, const double* mw, const i64* topt, const double* x, const double* g_x_,
                  i64 ldg_x, double* f, double* g_f_, i64 ldg_f, i64 luerr, i64 lulog, i64* ierr, Rows rows) {
  if (*nz > kZoneMax) {
    *ierr += 1;
    return;
  }
  const Layout l = layout(iopt, *nz);
  if (!current(c) && !fill_fwd(c, pr, comp, topt, luerr, lulog, ierr)) return;
  FwdPass pass(static_cast<int>(*pr.g_p));
  fwd_load(gx, x, g_x_, ldg_x, l.nvar());
  rows(l, gx, gf, consts(conv, mw, c));
  fwd_store(gf, f, g_f_, ldg_f, l.neqn());
}

}  // namespace fcc::rryl
