// The 18 kinetic residuals of a point: three Arrhenius rate constants, the
// intrinsic coke-burn rate and its molar form, the catalytic and the
// homogeneous CO afterburn rates, the net generation of the five gases and
// the coke-burn stoichiometry from the intrinsic CO/CO2 ratio and the
// coke's H/C ratio. With the host flag "SPAR" 1 the structural twin.
#include "frame/guarded.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_kin.h"

// Writes each equation as left side minus right side, so a solved point gives zeros, starting at f
// + *k and then moving k on for the next block. Temperature, pressure and oxygen pressure are
// converted first, because the rate laws work in fixed units while the variables stay in the
// caller's. If the unit set-up or the conversion fails, it returns with f and k untouched. The row
// order is shared with EQS_RGKINAS and EQS_RGKINJAC, so an equation changed here must be changed
// there and in the twin.
extern "C" void EQS_RGKINRES(const char* name, eqs_int* k, double* f, const void* a4, const void* a5,
                             const eqs_int* kin, const void* a7, const void* a8, const void* a9, const void* a10,
                             const void* a11, const void* a12, const void* a13, const void* a14, const double* frac,
                             const double* p, const void* a17, const double* rho, const double* eps,
                             const double* kconst, const double* rate, const double* netgen, const double* ratio,
                             const double* inv, const double* coef, const double* coke, const double* po2,
                             const double* t, const void* a29, const double* hc, const double* mw,
                             const double* preexp, const double* acttemp, const double* intr, const double* catact,
                             const double* gasact, const double* burnpow, const double* hetpow,
                             const double* hompow, const double* crc, const double* desorp, const double* fdens,
                             const void* /*a43*/, eqs_int* u1, eqs_int* u2, eqs_int* nerr, eqs_len name_len) {
  using namespace fcc::rgfb;
  if (EQS_INT("SPAR", 4) == 1) {
    // The twin advances k itself, so returning at once keeps the block from being counted twice.
    EQS_RGKINNS(name, k, f, a4, a5, kin, a7, a8, a9, a10, a11, a12, a13, a14, frac, p, a17, rho, eps, kconst, rate,
                netgen, ratio, inv, coef, coke, po2, t, a29, hc, mw, preexp, acttemp, intr, catact, gasact, burnpow,
                hetpow, hompow, crc, desorp, u1, u2, nerr, name_len);
    return;
  }
  fcc::noop_hook_once();
  KinUnits& u = kin_units_res();
  if (!kin_first_call(u, u1, u2, nerr)) return;
  KinConverted c;
  if (!kin_convert(u, *t, *p, *po2, *u1, *u2, nerr, c)) return;

  const KinOperands o{kin,  frac, *p,      *rho,    *eps, kconst,  rate,    netgen,    *ratio,  *inv,
                      coef, *coke, *po2,   *t,      *hc,  *mw,     preexp,  acttemp,   intr,    *catact,
                      *gasact, *burnpow, *hetpow, *hompow, *fdens};
  // The rate-constant variables hold logarithms, hence the exponentials before use.
  const double k1 = EQS_DEXP(&o.kconst[0]), k2 = EQS_DEXP(&o.kconst[1]), k3 = EQS_DEXP(&o.kconst[2]);
  // The Jacobian takes its slopes from the same kin_pow, so a plain pow() here would no longer
  // agree with it.
  const double y1 = fcc::kin_pow(c.po2k, o.pow_burn);
  const double y2 = fcc::kin_pow(c.po2k, o.pow_het);
  const double y3 = fcc::kin_pow(c.po2k, o.pow_hom);
  const double burn = o.rate_at(kwBurnIntr), molar = o.rate_at(kwBurnMolar);
  const double het = o.rate_at(kwCoHet), hom = o.rate_at(kwCoHom);
  const double yco = o.y_co();
  const double arg = o.intr[0] - o.intr[1] / c.tk;
  const double e = EQS_DEXP(&arg);

  double* r = f + *k;
  // Logarithmic Arrhenius form: with preexp 20, acttemp 18000 and tk 900 the residual vanishes at
  // kconst = 20 - 20 = 0.
  for (int j = 0; j < 3; ++j) r[j] = o.kconst[j] - (o.preexp[j] - o.acttemp[j] / c.tk);
  // Activity enters as a percentage: 80 gives a factor of 0.8.
  r[3] = burn - 0.01 * o.catact * k1 * y1 * o.c;
  r[4] = molar - burn * o.rho * o.f / o.m;
  // yco * c.pk is the partial pressure of CO. Density scales this rate, while the homogeneous one
  // below takes the void fraction instead.
  r[5] = het - 0.01 * o.catact * k2 * (yco * c.pk * y2) * o.rho * o.f;
  r[6] = hom - 0.01 * o.gasact * k3 * (yco * c.pk * y3) * o.eps;
  r[7] = o.net(kwN2);
  // Each mole of CO burnt takes half a mole of O2, consumes one CO and yields one CO2, which sets
  // the signs of het and hom in these three rows.
  r[8] = o.net(kwO2) + o.coef[kCoefO2] * molar + 0.5 * (het + hom);
  r[9] = o.net(kwCO) - o.coef[kCoefCO] * molar + het + hom;
  r[10] = o.net(kwCO2) - o.coef[kCoefCO2] * molar - het - hom;
  r[11] = o.net(kwH2O) - o.coef[kCoefH2O] * molar;
  // e is the reciprocal of the CO/CO2 ratio, so with a positive intr[1] the ratio falls as
  // temperature rises.
  r[12] = e * o.r - 1.0;
  // s = 1 / (1 + r) is the CO2 share of the burnt carbon. For r = 1 and h = 1 the rows below give
  // s = 0.5, CO 0.5, CO2 0.5, H2O 0.5 and O2 0.5 * 3 * 0.5 + 0.25 = 1.
  r[13] = (1.0 + o.r) * o.s - 1.0;
  r[14] = o.coef[kCoefO2] - 0.5 * (2.0 + o.r) * o.s - 0.25 * o.h;
  r[15] = o.coef[kCoefCO] - o.r * o.s;
  r[16] = o.coef[kCoefCO2] - o.s;
  r[17] = o.coef[kCoefH2O] - 0.5 * o.h;
  *k += kKinEqns;
}
