// Thermal properties of catalyst that carries coke: enthalpy, density and
// heat capacity from the coke-on-catalyst ratio r, the temperature and the
// densities and heat capacities of catalyst and coke, all in the host's
// current units:
//   cp  = (Coke_Cp·r + Cat_Cp) / (1 + r)             kcal/(kg K)
//   rho = (1 + r) / (1/Cat_Dens + r/Coke_Dens)        kg/m3
//   H   = cp·(T − 273.15), T in K                     kcal/kg
//
// The computation is written once as a template on the scalar type:
// EQS_COKTHERM instantiates it on double, G_EQS_COKTHERM on fcc::Fwd, each
// with its own once-per-process unit cache. A family's residual template
// calls fcc::coke_props, which picks the routine of its scalar type; its unit
// conversions are the host's, through fcc::euc_converted (frame/hostfwd.h).
#pragma once

#include <string_view>

#include "frame/hostfwd.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/math/fwd.h"

extern "C" {

// A1 and A10 are not read. PROPS receives enthalpy, density and heat
// capacity (3 words). NERR is the caller's error count, in and out.
void EQS_COKTHERM(const void* a1, const double* makeup, const double* t, const double* p, const double* cat_dens,
                  const double* coke_dens, const double* cat_cp, const double* coke_cp, double* props,
                  const void* a10, eqs_int* nerr);

// EQS_COKTHERM with forward differences of the three properties by all
// twelve inputs: DX(12, 3), row m for input m (1-6 the coke make-up, 7 T,
// 8 P, 9 Cat_Dens, 10 Coke_Dens, 11 Cat_Cp, 12 Coke_Cp), column k for
// property k.
void EQS_COKTHERMDX(const void* a1, const double* makeup, const double* t, const double* p, const double* cat_dens,
                    const double* coke_dens, const double* cat_cp, const double* coke_cp, double* props, double* dx,
                    eqs_int* nerr);

// Forward derivative of EQS_COKTHERM over G_P directions; every real input
// is active and followed by its derivative array and leading dimension.
void G_EQS_COKTHERM(const eqs_int* g_p, const void* a1, const double* makeup, const double* g_makeup,
                    const eqs_int* ldg_makeup, const double* t, const double* g_t, const eqs_int* ldg_t,
                    const double* p, const double* g_pr, const eqs_int* ldg_pr, const double* cat_dens,
                    const double* g_cat_dens, const eqs_int* ldg_cat_dens, const double* coke_dens,
                    const double* g_coke_dens, const eqs_int* ldg_coke_dens, const double* cat_cp,
                    const double* g_cat_cp, const eqs_int* ldg_cat_cp, const double* coke_cp,
                    const double* g_coke_cp, const eqs_int* ldg_coke_cp, double* props, double* g_props,
                    const eqs_int* ldg_props, const void* a10, eqs_int* nerr);

}  // extern "C"

namespace fcc {

// Unit codes (current unit of the class, fixed unit of the equations) and
// message units, looked up once per process.
struct CokeUnits {
  bool done = false;
  i64 t_cur = 0, t_fix = 0;  // temperature, K
  i64 p_cur = 0, p_fix = 0;  // pressure, PSIA
  i64 h_cur = 0, h_fix = 0;  // specific enthalpy, kcal/kg
  i64 d_cur = 0, d_fix = 0;  // density, kg/m3
  i64 c_cur = 0, c_fix = 0;  // heat capacity, Kcal/Kg K
  i64 lu_std = 0, lu_out = 0;
};

// The caches of EQS_COKTHERM and of G_EQS_COKTHERM.
CokeUnits& coke_units_plain();
CokeUnits& coke_units_fwd();

// The first-call look-ups: each with a status word of its own, failures
// added to NERR; the cache is marked done only when all succeeded.
void coke_units_lookup(CokeUnits& u, i64* nerr);

// The unit message of a failed conversion, to the "STD " and then the
// "OUT " unit; false when a line could not be written.
bool coke_unit_message(const CokeUnits& u, std::string_view what, i64 code);

// The box of a failed unit conversion in ROUTINE, to U1 and then U2: the
// routine and the model (the first 8 characters of the host's "MDL"), then
// WHAT with the unit code in six columns and " is invalid.", both text
// lines after LEAD. False when a line could not be written.
bool unit_index_message(std::string_view routine, std::string_view what, i64 code, i64 u1, i64 u2,
                        std::string_view lead = {});

// The properties on either scalar type with the given unit cache. PROPS
// words 1 to 3 are written (0 on a failed conversion); the first call that
// finds a failed look-up, or a count that is already non-zero after the
// look-ups, returns with PROPS untouched (false).
template <class T>
bool coke_therm(CokeUnits& u, const T* makeup, const T& t, const T& p, const T& cat_dens, const T& coke_dens,
                const T& cat_cp, const T& coke_cp, T* props, i64* nerr) {
  if (!u.done) {
    coke_units_lookup(u, nerr);
    if (!u.done || *nerr != 0) return false;
  }
  props[0] = 0.0;
  props[1] = 0.0;
  props[2] = 0.0;

  i64 st = 0;
  T tk = euc_converted(u.t_cur, u.t_fix, t, &st);
  if (st != 0) {
    ++*nerr;
    if (!coke_unit_message(u, "Input temperature index =", u.t_cur)) return true;
  }
  if (tk == 0.0) tk = 0.01;  // a constant: no derivative

  st = 0;
  T pr = euc_converted(u.p_cur, u.p_fix, p, &st);
  if (st != 0) {
    ++*nerr;
    if (!coke_unit_message(u, "Input pressure index =", u.p_cur)) return true;
  }
  if (pr == 0.0) pr = 0.01;  // the pressure enters no result

  st = 0;
  const T dcoke = euc_converted(u.d_cur, u.d_fix, coke_dens, &st);
  const T dcat = euc_converted(u.d_cur, u.d_fix, cat_dens, &st);
  if (st != 0) {
    ++*nerr;
    if (!coke_unit_message(u, "Input Density index =", u.d_cur)) return true;
  }

  st = 0;
  const T cpcoke = euc_converted(u.c_cur, u.c_fix, coke_cp, &st);
  const T cpcat = euc_converted(u.c_cur, u.c_fix, cat_cp, &st);
  if (st != 0) {
    ++*nerr;
    if (!coke_unit_message(u, "Input heat Capacity index =", u.c_cur)) return true;
  }

  if (*nerr != 0) return true;

  const T& r = makeup[0];
  const T cp = (cpcoke * r + cpcat) / (1.0 + r);
  const T rho = (1.0 + r) / (1.0 / dcat + r / dcoke);
  const T h = cp * (tk - 273.15);

  st = 0;
  props[0] = euc_converted(u.h_fix, u.h_cur, h, &st);
  if (st != 0) {
    ++*nerr;
    if (!coke_unit_message(u, "Output Enthalpy index =", u.h_cur)) return true;
  }
  st = 0;
  props[1] = euc_converted(u.d_fix, u.d_cur, rho, &st);
  if (st != 0) ++*nerr;
  st = 0;
  props[2] = euc_converted(u.c_fix, u.c_cur, cp, &st);
  if (st != 0) ++*nerr;
  return true;
}

// The coke thermal properties for a residual template: EQS_COKTHERM on
// double, the forward-mode computation of G_EQS_COKTHERM on Fwd.
inline void coke_props(const void* a1, const double* makeup, const double& t, const double& p,
                       const double& cat_dens, const double& coke_dens, const double& cat_cp, const double& coke_cp,
                       double* props, const void* a10, i64* nerr) {
  EQS_COKTHERM(a1, makeup, &t, &p, &cat_dens, &coke_dens, &cat_cp, &coke_cp, props, a10, nerr);
}
inline void coke_props(const void* /*a1*/, const Fwd* makeup, const Fwd& t, const Fwd& p, const Fwd& cat_dens,
                       const Fwd& coke_dens, const Fwd& cat_cp, const Fwd& coke_cp, Fwd* props, const void* /*a10*/,
                       i64* nerr) {
  coke_therm(coke_units_fwd(), makeup, t, p, cat_dens, coke_dens, cat_cp, coke_cp, props, nerr);
}

}  // namespace fcc
