// The structural twin of the kinetic residuals: each of the 18 equations as
// the plain sum of its operands (the temperature as T + 274.15), so that its
// derivative is non-zero exactly where the residual depends on a variable.
// No unit service and no hook are called.
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_kin.h"

extern "C" void EQS_RGKINNS(const char* /*name*/, eqs_int* k, double* f, const void* /*a4*/, const void* /*a5*/,
                            const eqs_int* kin, const void* /*a7*/, const void* /*a8*/, const void* /*a9*/,
                            const void* /*a10*/, const void* /*a11*/, const void* /*a12*/, const void* /*a13*/,
                            const void* /*a14*/, const double* frac, const double* p, const void* /*a17*/,
                            const double* rho, const double* eps, const double* kconst, const double* rate,
                            const double* netgen, const double* ratio, const double* inv, const double* coef,
                            const double* coke, const double* po2, const double* t, const void* /*a29*/,
                            const double* hc, const double* mw, const double* preexp, const double* acttemp,
                            const double* intr, const double* catact, const double* gasact, const double* burnpow,
                            const double* hetpow, const double* hompow, const double* /*crc*/,
                            const double* /*desorp*/, eqs_int* /*u1*/, eqs_int* /*u2*/, eqs_int* /*nerr*/,
                            eqs_len /*name_len*/) {
  using namespace fcc::rgfb;
  const KinOperands o{kin,  frac, *p,      *rho,    *eps, kconst,  rate,    netgen,    *ratio,  *inv,
                      coef, *coke, *po2,   *t,      *hc,  *mw,     preexp,  acttemp,   intr,    *catact,
                      *gasact, *burnpow, *hetpow, *hompow, 0.0};
  const double tc = o.t + 274.15;
  const double burn = o.rate_at(kwBurnIntr), molar = o.rate_at(kwBurnMolar);
  const double het = o.rate_at(kwCoHet), hom = o.rate_at(kwCoHom);
  const double yco = o.y_co();

  double* r = f + *k;
  for (int j = 0; j < 3; ++j) r[j] = o.preexp[j] + o.acttemp[j] + tc + o.kconst[j];
  r[3] = burn + o.kconst[0] + o.c + o.po2 + o.catact + o.pow_burn + 3600.01;
  r[4] = burn + o.rho + o.m + molar;
  r[5] = het - (o.rho + o.p + 3600.011 + o.kconst[1] + o.po2 + o.catact + o.pow_het + yco);
  r[6] = o.p + 3600.011 + o.eps + o.po2 + o.gasact + o.pow_hom + yco + o.kconst[2] + hom;
  r[7] = o.net(kwN2);
  r[8] = 0.5 * (hom + het) + o.net(kwO2) + o.coef[kCoefO2] + molar;
  r[9] = o.net(kwCO) + o.coef[kCoefCO] + molar + het + hom;
  r[10] = o.net(kwCO2) + o.coef[kCoefCO2] + molar + het + hom;
  r[11] = o.net(kwH2O) + o.coef[kCoefH2O] + molar;
  r[12] = o.intr[0] + o.intr[1] + tc + o.r;
  r[13] = 2.0 + o.r + o.s;
  r[14] = 8.0 + o.r + o.s + o.coef[kCoefO2] + o.h;
  r[15] = o.r + o.s + o.coef[kCoefCO];
  r[16] = o.s + o.coef[kCoefCO2];
  r[17] = 2.0 + o.coef[kCoefH2O] + o.h;
  *k += kKinEqns;
}
