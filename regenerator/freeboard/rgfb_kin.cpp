/*
 * Prepares the units of the kinetics: kin_first_call caches the unit codes, then kin_convert uses
 * them to turn one temperature and two pressures into kelvin and kilopascal. The caller must keep
 * the two message units, since a call that finds the cache filled does not set them again.
 */
#include "regenerator/freeboard/rgfb_kin.h"

#include "frame/cokeprops.h"
#include "frame/unitcodes.h"
#include "host/eqs_host.h"

namespace fcc::rgfb {
namespace {

constexpr std::string_view kRoutine = "EQS_RGKINRES";
constexpr std::string_view kLead = "     ";  // the box's text lines begin in column 11

// V converted from FROM to TO; a failure counts one error and writes the box.
bool converted(i64 from, i64 to, double v, double& out, std::string_view what, i64 code, i64 u1, i64 u2, i64* nerr,
               bool& written) {
  i64 st = 0;
  out = v;
  EQS_EUCX(&from, &to, &v, &out, &st);
  written = true;
  if (st == 0) return true;
  ++*nerr;
  written = unit_index_message(kRoutine, what, code, u1, u2, kLead);
  return false;
}

}  // namespace

bool kin_first_call(KinUnits& u, i64* u1, i64* u2, i64* nerr) {
  if (u.done) return true;
  bool ok = current_unit_code("R", u.t_cur, nerr);
  ok = unit_code("K", u.t_k, nerr) && ok;
  ok = current_unit_code("PSIA", u.p_cur, nerr) && ok;
  ok = unit_code("KPA", u.p_kpa, nerr) && ok;
  *u1 = EQS_INT("STD ", 4);
  *u2 = EQS_INT("OUT ", 4);
  u.done = ok;
  // Tests the whole count, so an error counted before this call also gives false.
  return *nerr == 0;
}

bool kin_convert(const KinUnits& u, double t, double p, double po2, i64 u1, i64 u2, i64* nerr, KinConverted& out) {
  bool written = true;
  // A failed conversion whose box was written does not stop the routine: it shows only in nerr,
  // and the remaining values are still converted.
  converted(u.t_cur, u.t_k, t, out.tk, "Input temperature index =", u.t_cur, u1, u2, nerr, written);
  if (!written) return false;
  if (out.tk == 0.0) out.tk = 0.01;
  converted(u.p_cur, u.p_kpa, p, out.pk, "Input pressure index =", u.p_cur, u1, u2, nerr, written);
  if (!written) return false;
  converted(u.p_cur, u.p_kpa, po2, out.po2k, "Input pressure index =", u.p_cur, u1, u2, nerr, written);
  return written;
}

}  // namespace fcc::rgfb
