// The forward forms of the host's property calls: the active arrays are
// packed into the generated calling form (values apart, one row of 100
// derivative words per element) in static scratch, and the results
// unpacked into Fwd values. Nothing is allocated; the library has no
// threads and no property call re-enters another.
#include "frame/hostfwd.h"

#include "host/thermo/thermo.h"

namespace fcc {
namespace {

static_assert(kHostComponents == eqhost::thermo::kMaxComp);
static_assert(kThermoWords == eqhost::thermo::kResultWords);

constexpr i64 kLd = kMaxDirections;

// Values and derivative rows of up to 175 elements.
struct Packed {
  double v[kHostComponents];
  double g[kHostComponents * kMaxDirections];
};

struct Scratch {
  Packed x, y, r3, r4, r5;
  double rl[kThermoWords], rv[kThermoWords];
  double grl[kThermoWords * kMaxDirections], grv[kThermoWords * kMaxDirections];
};
constinit Scratch g_s{};

i64 clamp_count(i64 n) { return n < 0 ? 0 : (n > kHostComponents ? kHostComponents : n); }

// The first m elements of a into p.
void pack(const Fwd* a, i64 m, Packed& p) {
  const int nd = fwd_dirs();
  for (i64 e = 0; e < m; ++e) {
    p.v[e] = a[e].v;
    double* row = p.g + e * kLd;
    for (int k = 0; k < nd; ++k) row[k] = a[e].d[k];
  }
}

}  // namespace

void thermo_props(const i64* topt, i64 phase, i64 n, const i64* nums, const double* x, const double* y, double t,
                  double p, double* rl, double* rv, double* r3, double* r4, double* r5, double* r6, i64* ierr) {
  EQS_THERMO(topt, &phase, &n, nums, x, y, &t, &p, rl, rv, r3, r4, r5, r6, ierr);
}

void thermo_props(const i64* topt, i64 phase, i64 n, const i64* nums, const Fwd* x, const Fwd* y, const Fwd& t,
                  const Fwd& p, Fwd* rl, Fwd* rv, Fwd* r3, Fwd* r4, Fwd* r5, double* r6, i64* ierr) {
  Scratch& s = g_s;
  const i64 gp = fwd_dirs(), ld = kLd;
  // The host reads at most 175 elements (a longer list fails there).
  const i64 m = clamp_count(n);
  const Packed* px = nullptr;
  const Packed* py = nullptr;
  if (x != nullptr) {
    pack(x, m, s.x);
    px = &s.x;
  }
  if (y == x) {
    py = px;
  } else if (y != nullptr) {
    pack(y, m, s.y);
    py = &s.y;
  }
  G_EQS_THERMO(&gp, topt, &phase, &n, nums, px ? px->v : nullptr, px ? px->g : nullptr, &ld, py ? py->v : nullptr,
               py ? py->g : nullptr, &ld, &t.v, t.d, &ld, &p.v, p.d, &ld, s.rl, s.grl, &ld, s.rv, s.grv, &ld, s.r3.v,
               s.r3.g, &ld, s.r4.v, s.r4.g, &ld, s.r5.v, s.r5.g, &ld, r6, ierr);
  fwd_load(rl, s.rl, s.grl, kLd, kThermoWords);
  fwd_load(rv, s.rv, s.grv, kLd, kThermoWords);
  fwd_load(r3, s.r3.v, s.r3.g, kLd, m);
  fwd_load(r4, s.r4.v, s.r4.g, kLd, m);
  fwd_load(r5, s.r5.v, s.r5.g, kLd, m);
}

double stream_mw(i64 n, const i64* nums, const double* x) {
  double mw = 0.0;
  EQS_STREAMMW(&n, nums, x, &mw);
  return mw;
}

Fwd stream_mw(i64 n, const i64* nums, const Fwd* x) {
  const i64 gp = fwd_dirs(), ld = kLd;
  const int nd = fwd_dirs();
  Fwd mw(0.0);
  // The sum is linear: a longer list is summed piece by piece.
  for (i64 first = 0; first < n; first += kHostComponents) {
    const i64 m = clamp_count(n - first);
    pack(x + first, m, g_s.x);
    double v = 0.0, g[kMaxDirections];
    G_EQS_STREAMMW(&gp, &m, nums + first, g_s.x.v, g_s.x.g, &ld, &v, g, &ld);
    mw.v += v;
    for (int k = 0; k < nd; ++k) mw.d[k] += g[k];
  }
  return mw;
}

}  // namespace fcc
