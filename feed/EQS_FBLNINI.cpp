// The feed blender's initial values: each feed's stream values from the
// feed stream table, the duty parameters and the riser mixed temperature
// preset, and every other variable by explicit assignment from the
// correlations, so that every equation but the blend temperature's enthalpy
// balance holds (the blend temperature starts at the mass-weighted mean of
// the preheat temperatures).
//
// A table that was not filled (the user declined the initialisation, or
// the build level asked for no dialogue) still gives finite values: a zero
// gravity gives API gravity and Watson factor 0, a mean over zero weight is
// the plain mean of the feeds' values (0 without feeds) and a T50 below
// absolute zero a Watson factor 0.
#include <cmath>

#include "feed/fbln.h"
#include "feed/fbln_res.h"

namespace {

using fcc::i64;
using namespace fcc::fbln;

// The plain mean of v_k over the feeds, 0 without feeds.
template <class V>
double plain_mean(i64 nf, V&& v) {
  double sv = 0.0;
  for (i64 k = 1; k <= nf; ++k) sv += v(k);
  return nf > 0 ? sv / static_cast<double>(nf) : 0.0;
}

// sum(w_k v_k) / sum(w_k), or the plain mean when the weights sum to 0.
template <class W, class V>
double weighted_mean(i64 nf, W&& w, V&& v) {
  double sw = 0.0, swv = 0.0;
  for (i64 k = 1; k <= nf; ++k) {
    sw += w(k);
    swv += w(k) * v(k);
  }
  return sw != 0.0 ? swv / sw : plain_mean(nf, v);
}

double api_of(double sg) { return sg != 0.0 ? 141.5 / sg - 131.5 : 0.0; }
double watson_of(double tr, double sg) { return sg != 0.0 && tr >= 0.0 ? power333(tr) / sg : 0.0; }

}  // namespace

extern "C" void EQS_FBLNINI(const eqs_int* nvar, double* xv, const double* table, const eqs_int* iopt,
                            const double* conv, const eqs_int* /*units*/, const eqs_int* /*topt*/,
                            const eqs_int* /*gopt*/, const eqs_int* nf, const eqs_int* nl, const eqs_int* np,
                            const eqs_int* /*compnums*/, const double* /*mws*/, const eqs_int* nr,
                            const eqs_int* rmap, double* /*s1*/, double* /*s2*/, double* /*s3*/, double* /*s4*/,
                            double* /*s5*/, double* /*s6*/, const eqs_int* /*lrfree*/, const eqs_int* /*lcw*/,
                            const eqs_int* /*liw*/, double* /*rw2*/, char* /*cw*/, eqs_int* /*iw*/,
                            eqs_int* /*mfctx*/, const eqs_int* /*ustd*/, const eqs_int* /*uout*/, eqs_int* ierr,
                            eqs_len /*cw_len*/) {
  Setup u;
  look_up<double>(u, ierr);
  const Model m = model(iopt, conv, *nf, *nl, *np, *nr, rmap);
  const Layout& L = m.L;
  for (i64 j = 0; j < *nvar; ++j) xv[j] = 0.0;
  // The values are written into the block of the instance's layout only.
  if (*nvar != L.count().nvar) {
    ++*ierr;
    return;
  }
  auto X = [xv](i64 j) -> double& { return xv[j - 1]; };
  auto F = [&](i64 k, int w) -> double& { return X(L.feed(k, w)); };
  auto to = [&](i64 from, i64 dest, double v) { return fcc::euc_converted(from, dest, v, ierr); };
  const double hf = u.hf;

  const i64 record = L.nl + L.np + 15;
  for (i64 k = 1; k <= L.nf; ++k) {
    for (i64 p = 1; p <= record; ++p) X((k - 1) * L.npf + p) = table[(k - 1) * record + p - 1];
    F(k, kVapDutyParm) = 1.0;
    if (L.v == 1) F(k, kPctVap) = 0.0;
  }
  X(L.b[kBVapDutyParm]) = 1.0;
  X(L.b[kBVapTemp]) = to(u.f, u.temp, 1050.0);
  const double tv = to(u.temp, u.f, X(L.b[kBVapTemp]));

  double sv = 0.0, sm = 0.0, ss = 0.0;
  for (i64 k = 1; k <= L.nf; ++k) {
    const double vol = F(k, kVol), sg = F(k, kSG);
    F(k, kMass) = m.uf42 * 8.32817 * vol * sg;
    F(k, kAPI) = api_of(sg);
    F(k, kK) = watson_of(to(u.temp, u.r, F(k, kT50)), sg);
    const double tp = to(u.temp, u.f, F(k, kPreheat)), api = F(k, kAPI), wk = F(k, kK);
    F(k, kLiqH) = liquid_enthalpy(tp, api, wk, hf);
    if (L.v == 1) {
      const double pct = F(k, kPctVap);
      F(k, kVapHIn) = vapour_enthalpy(tp, api, wk, hf);
      F(k, kInH) = ((100.0 - pct) / 100.0) * F(k, kLiqH) + (pct / 100.0) * F(k, kVapHIn);
    }
    F(k, kVapHOut) = vapour_enthalpy(tv, api, wk, hf);
    F(k, kVapDutyMass) = F(k, kVapHOut) - F(k, L.hin());
    F(k, kVapDuty) = m.uf12 * F(k, kVapDutyParm) * F(k, kVapDutyMass) * F(k, kMass);
    sv += vol;
    sm += F(k, kMass);
    ss += F(k, kSulfur) * F(k, kFdS) * F(k, kMass);
  }
  X(L.b[kBVol]) = sv;
  X(L.b[kBMass]) = sm;

  auto mass = [&](i64 k) { return F(k, kMass); };
  auto vol = [&](i64 k) { return F(k, kVol); };
  X(L.b[kBPreheat]) = weighted_mean(L.nf, mass, [&](i64 k) { return F(k, kPreheat); });
  for (i64 k = 1; k <= L.nf; ++k)
    F(k, kLiqHOut) = liquid_enthalpy(to(u.temp, u.f, X(L.b[kBPreheat])), F(k, kAPI), F(k, kK), hf);
  X(L.b[kBT50]) = weighted_mean(L.nf, vol, [&](i64 k) { return F(k, kT50); });
  X(L.b[kBSG]) = weighted_mean(L.nf, vol, [&](i64 k) { return F(k, kSG); });
  for (i64 q = 0; q < L.nqual(); ++q)
    X(L.blend_quality(q)) = weighted_mean(L.nf, mass, [&](i64 k) { return X(L.feed_quality(k, q)); });
  X(L.b[kBBasicNWt]) = X(L.b[kBBasicN]) / 10000.0;
  const double sulfur_mass = X(L.b[kBSulfur]) * X(L.b[kBMass]);
  X(L.b[kBSProc]) = sulfur_mass != 0.0 ? ss / sulfur_mass : plain_mean(L.nf, [&](i64 k) { return F(k, kFdS); });
  X(L.b[kBAPI]) = api_of(X(L.b[kBSG]));
  X(L.b[kBK]) = watson_of(to(u.temp, u.r, X(L.b[kBT50])), X(L.b[kBSG]));
  X(L.b[kBMassLess]) = X(L.b[kBMass]) - X(L.b[kBSH2S]);
  X(L.b[kBH]) = weighted_mean(L.nf, mass, [&](i64 k) { return F(k, L.hin()); });
  double duty = 0.0;
  for (i64 k = 1; k <= L.nf; ++k) duty += F(k, kVapDuty);
  X(L.b[kBVapDuty]) = duty * X(L.b[kBVapDutyParm]);
  double rv = 0.0, rm = 0.0;
  recycle_sums(m, [&](i64 j) { return X(j); }, rv, rm);
  X(L.b[kBNetVol]) = X(L.b[kBVol]) - rv;
  X(L.b[kBNetMass]) = X(L.b[kBMass]) - rm;

  for (i64 j = 1; j <= *nvar; ++j)
    if (!std::isfinite(X(j))) X(j) = 0.0;
}
