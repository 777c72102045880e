// The Jacobian values of the 18 kinetic rows of a point (74), in the order
// of their declared entries, each the partial derivative of the residual
// by the entry's variable in that variable's own unit. The oxygen powers'
// derivatives are those of the kinetic power law (inside its band the
// exponent derivative is Y·ln 1e-4).
#include "frame/guarded.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_kin.h"

namespace {

// The linear factor d(fixed)/d(current) of the conversion between two units.
double slope_of(eqs_int fixed, eqs_int current, eqs_int luerr, eqs_int lulog, eqs_int* nerr) {
  const eqs_int codes[2] = {fixed, current}, expo[2] = {0, 1}, n = 2;
  double factor = 1.0, offset = 0.0;
  eqs_int st = 0;
  EQS_EUCCONV(codes, expo, &n, &factor, &offset, &luerr, &lulog, &st);
  if (st != 0) ++*nerr;
  return factor;
}

}  // namespace

extern "C" void EQS_RGKINJAC(const char* /*name*/, eqs_int* k, double* a, const void* /*a4*/, eqs_int* nz,
                             const void* /*a6*/, const void* /*a7*/, const eqs_int* kin, const void* /*a9*/,
                             const void* /*a10*/, const void* /*a11*/, const void* /*a12*/, const void* /*a13*/,
                             const void* /*a14*/, const void* /*a15*/, const void* /*a16*/, const double* frac,
                             const double* p, const void* /*a19*/, const double* rho, const double* eps,
                             const double* kconst, const double* rate, const double* netgen, const double* ratio,
                             const double* inv, const double* coef, const double* coke, const double* po2,
                             const double* t, const void* /*a31*/, const void* /*a32*/, const double* mw,
                             const double* preexp, const double* acttemp, const double* intr, const double* catact,
                             const double* gasact, const double* burnpow, const double* hetpow,
                             const double* hompow, const double* /*crc*/, const double* /*desorp*/,
                             const double* fdens, const void* /*a45*/, eqs_int* u1, eqs_int* u2, eqs_int* nerr,
                             eqs_len /*name_len*/) {
  using namespace fcc::rgfb;
  KinUnits& u = kin_units_jac();
  if (!kin_first_call(u, u1, u2, nerr)) return;
  KinConverted c;
  if (!kin_convert(u, *t, *p, *po2, *u1, *u2, nerr, c)) return;
  const double ft = slope_of(u.t_k, u.t_cur, *u1, *u2, nerr);
  const double fp = slope_of(u.p_kpa, u.p_cur, *u1, *u2, nerr);

  const KinOperands o{kin,  frac, *p,      *rho,    *eps, kconst,  rate,    netgen,    *ratio,  *inv,
                      coef, *coke, *po2,   *t,      0.0,  *mw,     preexp,  acttemp,   intr,    *catact,
                      *gasact, *burnpow, *hetpow, *hompow, *fdens};
  const double dtk = -ft / (c.tk * c.tk);  // d(1/TK)/dT
  double kk[3], dk[3];
  for (int j = 0; j < 3; ++j) EQS_DEXPDX(&o.kconst[j], &kk[j], &dk[j]);
  double y[3];
  fcc::PowSlopes s[3];
  const double pows[3] = {o.pow_burn, o.pow_het, o.pow_hom};
  for (int j = 0; j < 3; ++j) {
    y[j] = fcc::kin_pow(c.po2k, pows[j]);
    s[j] = fcc::kin_pow_slopes(c.po2k, pows[j], y[j]);
  }
  const double am = 0.01 * o.catact, ag = 0.01 * o.gasact;
  const double burn = o.rate_at(kwBurnIntr), molar = o.rate_at(kwBurnMolar);
  const double yco = o.y_co();
  const double arg = o.intr[0] - o.intr[1] / c.tk;
  double e = 0.0, de = 0.0;
  EQS_DEXPDX(&arg, &e, &de);

  double* v = a + *nz;
  int n = 0;
  auto put = [&](double x) { v[n++] = x; };

  for (int j = 0; j < 3; ++j) {
    put(1.0);
    put(o.acttemp[j] * dtk);
    put(-1.0);
    put(1.0 / c.tk);
  }
  // Intrinsic coke burn and its molar form.
  put(1.0);
  put(-am * dk[0] * y[0] * o.c);
  put(-am * kk[0] * y[0]);
  put(-am * kk[0] * o.c * s[0].dydx * fp);
  put(-am * kk[0] * o.c * s[0].dydp);
  put(-0.01 * kk[0] * y[0] * o.c);
  put(1.0);
  put(-o.rho * o.f / o.m);
  put(-burn * o.f / o.m);
  put(burn * o.rho * o.f / (o.m * o.m));
  // Catalytic CO burn.
  {
    const double w = y[1] * yco * c.pk, q = am * kk[1] * o.rho * o.f;
    put(1.0);
    put(-am * dk[1] * w * o.rho * o.f);
    put(-am * kk[1] * w * o.f);
    put(-0.01 * kk[1] * o.rho * o.f * w);
    put(-q * yco * c.pk * s[1].dydx * fp);
    put(-q * yco * c.pk * s[1].dydp);
    put(-q * y[1] * c.pk);
    put(-q * y[1] * yco * fp);
  }
  // Homogeneous CO burn.
  {
    const double w = y[2] * yco * c.pk, q = ag * kk[2] * o.eps;
    put(1.0);
    put(-ag * dk[2] * w * o.eps);
    put(-ag * kk[2] * w);
    put(-0.01 * kk[2] * o.eps * w);
    put(-q * yco * c.pk * s[2].dydx * fp);
    put(-q * yco * c.pk * s[2].dydp);
    put(-q * y[2] * c.pk);
    put(-q * y[2] * yco * fp);
  }
  // Net generation.
  put(1.0);
  put(1.0), put(o.coef[kCoefO2]), put(0.5), put(0.5), put(molar);
  put(1.0), put(-o.coef[kCoefCO]), put(1.0), put(1.0), put(-molar);
  put(1.0), put(-o.coef[kCoefCO2]), put(-1.0), put(-1.0), put(-molar);
  put(1.0), put(-o.coef[kCoefH2O]), put(-molar);
  // Stoichiometry of the coke burn.
  put(e), put(o.r * de), put(-o.r * de / c.tk), put(-o.r * de * o.intr[1] * dtk);
  put(1.0 + o.r), put(o.s);
  put(1.0), put(-0.5 * o.s), put(-0.5 * (2.0 + o.r)), put(-0.25);
  put(1.0), put(-o.s), put(-o.r);
  put(1.0), put(-1.0);
  put(1.0), put(-0.5);

  *nz += n;
  *k += kKinEqns;
}
