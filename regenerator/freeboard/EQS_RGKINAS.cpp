// The declared entries of the 18 kinetic rows of a point (74), with the
// columns of the operands the caller hands over.
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_layout.h"
#include "regenerator/freeboard/rgfb_pattern.h"

namespace {

// Short names for the two flags of entry(). The first flag is T only in the three rows whose
// residual is linear in all its variables: N2 generation, the CO2 coefficient and the H2O
// coefficient.
constexpr bool F = false, T = true;

}  // namespace

// Each row() starts an equation and the entry() calls after it name the columns that equation
// depends on. Rows follow the residuals r[0] to r[17] of EQS_RGKINRES. Within a row the order must
// match the put() calls of EQS_RGKINJAC, which writes bare values without columns: swapping two
// entries here alone would attach derivatives to the wrong variables. Adding or dropping an entry
// also changes the count that EQS_RGKINNZ adds.
extern "C" void EQS_RGKINAS(eqs_int* neq, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const void* /*a5*/,
                            const void* /*a6*/, const eqs_int* kin, const void* /*a8*/, const void* /*a9*/,
                            const void* /*a10*/, const void* /*a11*/, const void* /*a12*/, const void* /*a13*/,
                            const eqs_int* c_frac, const eqs_int* c_pres, const eqs_int* /*c_mvol*/,
                            const eqs_int* c_bulk, const eqs_int* c_void, const eqs_int* c_const,
                            const eqs_int* c_rate, const eqs_int* c_netgen, const eqs_int* c_ratio,
                            const eqs_int* c_inv, const eqs_int* c_coef, const eqs_int* c_coke, const eqs_int* c_po2,
                            const eqs_int* c_temp, const eqs_int* /*c_frac2*/, const eqs_int* c_hc,
                            const eqs_int* c_mw, const eqs_int* c_preexp, const eqs_int* c_acttemp,
                            const eqs_int* c_intr, const eqs_int* c_catact, const eqs_int* c_gasact,
                            const eqs_int* c_burnpow, const eqs_int* c_hetpow, const eqs_int* c_hompow) {
  using namespace fcc::rgfb;
  const PatternRows r{neq, nnz, rows, cols};
  // Index words count from 1, and so do the positions they hold, hence the two subtractions: CO is
  // third in the gas list, so its column is c_frac + 3 - 1 = c_frac + 2.
  auto word = [&](int w) { return kin[w - 1]; };
  const eqs_int burn = *c_rate + word(kwBurnIntr) - 1, molar = *c_rate + word(kwBurnMolar) - 1;
  const eqs_int het = *c_rate + word(kwCoHet) - 1, hom = *c_rate + word(kwCoHom) - 1;
  const eqs_int co = *c_frac + word(kwCO) - 1;
  auto net = [&](int w) { return *c_netgen + word(w) - 1; };

  for (int j = 0; j < 3; ++j) {
    r.row();
    r.entry(*c_const + j, F, T);
    r.entry(*c_temp, F, F);
    r.entry(*c_preexp + j, F, F);
    r.entry(*c_acttemp + j, F, F);
  }
  r.row();
  r.entry(burn, F, T);
  r.entry(*c_const, F, T);
  r.entry(*c_coke, F, F);
  r.entry(*c_po2, F, F);
  r.entry(*c_burnpow, F, F);
  r.entry(*c_catact, F, F);

  // The molar row takes the intrinsic rate as a variable, so coke, oxygen and activity act on it
  // only through burn and need no entries here.
  r.row();
  r.entry(molar, F, T);
  r.entry(burn, F, F);
  r.entry(*c_bulk, F, F);
  r.entry(*c_mw, F, F);

  // The two CO afterburn rates: the catalytic one on the bulk density and
  // the catalyst's activity, the homogeneous one on the void fraction and
  // the gas activity.
  struct CoBurn {
    eqs_int rate, lnk, medium, act, pow;
  };
  // Offsets 1 and 2 pick the second and third rate constants; the first belongs to the coke burn.
  const CoBurn burns[2] = {{het, *c_const + 1, *c_bulk, *c_catact, *c_hetpow},
                           {hom, *c_const + 2, *c_void, *c_gasact, *c_hompow}};
  for (const CoBurn& b : burns) {
    r.row();
    r.entry(b.rate, F, T);
    r.entry(b.lnk, F, T);
    r.entry(b.medium, F, F);
    r.entry(b.act, F, F);
    r.entry(*c_po2, F, F);
    r.entry(b.pow, F, F);
    r.entry(co, F, F);
    r.entry(*c_pres, F, F);
  }

  r.row();
  r.entry(net(kwN2), T, T);
  // Coefficient j belongs to gases[j], so this order is tied to the coefficient group; H2O follows
  // at offset 3 and N2 has none.
  const int gases[3] = {kwO2, kwCO, kwCO2};
  for (int j = 0; j < 3; ++j) {
    r.row();
    r.entry(net(gases[j]), F, T);
    r.entry(molar, F, F);
    r.entry(het, F, T);
    r.entry(hom, F, T);
    r.entry(*c_coef + j, F, F);
  }
  r.row();
  r.entry(net(kwH2O), F, T);
  r.entry(molar, F, F);
  r.entry(*c_coef + 3, F, F);

  r.row();
  r.entry(*c_ratio, F, F);
  r.entry(*c_intr, F, F);
  r.entry(*c_intr + 1, F, F);
  // Temperature comes last here but second in the Arrhenius rows, as in the Jacobian.
  r.entry(*c_temp, F, F);

  r.row();
  r.entry(*c_inv, F, F);
  r.entry(*c_ratio, F, F);

  r.row();
  r.entry(*c_coef, F, T);
  r.entry(*c_ratio, F, F);
  r.entry(*c_inv, F, F);
  r.entry(*c_hc, F, F);

  r.row();
  r.entry(*c_coef + 1, F, T);
  r.entry(*c_ratio, F, F);
  r.entry(*c_inv, F, F);

  // The CO2 coefficient equals the inverse group itself, so the ratio has no entry.
  r.row();
  r.entry(*c_coef + 2, T, T);
  r.entry(*c_inv, T, T);

  r.row();
  r.entry(*c_coef + 3, T, T);
  r.entry(*c_hc, T, T);
}
