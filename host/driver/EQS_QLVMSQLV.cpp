#include <string>

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/driver/qlvdriver.h"

// Evaluate one distributed block through its family's entry routine, one
// call per collocation point, and write its junction rows (host/driver/qlvdriver.h
// gives the block layout and the meaning of the lent storage).
//   Mode 1: lay the block out from its model's collocation data (model
//           directory "MDIR", model "MDL"), then one entry call at point 1.
//   Modes 5 and 10: one entry call at point 1.
//   Modes 2 and 7: a pass: point 1, then every point that carries rows in
//           increasing order, each with its own slice of the residuals (in
//           mode 7 each writing exactly the values of its own rows, as the
//           row starts give them), then
//           the junction rows (residuals x_i(last point of spline s) -
//           x_i(first point of spline s + 1); Jacobian values +1, -1).
// Each point's share is bounded before the point writes: its argument 15 is
// a record of two words, the rows of its residual slice and, in mode 7, the
// count NZ_tot must reach with its values (the end of its share of the row
// starts; 0 in the other modes), so that a family that knows its counts can
// refuse a point whose entries would leave the share before it writes one.
// A share that does not begin at the carried count or ends outside the
// points' values is refused before the point is called; a point that left
// its share is refused after it.
//   Other modes: nothing.
// Before the entry calls of every mode the stored profile is refreshed from
// X, so that QLVVAL gives the values of the iterate being evaluated. An entry
// call that returns INFO negative ends the call with that INFO; the driver's
// own failures write a message and set INFO to -1. Modes 2 and 7 allocate
// nothing.
namespace {

namespace d = eqhost::dist;
using d::i64;

constexpr const char* kRoutine = "EQS_QLVMSQLV";

void fail(eqs_int* info, const std::string& why) {
  d::message(kRoutine, "model \"" + eqhost::current_model() + "\": " + why);
  *info = -1;
}

// One entry call for point P (its spline's first point FIRST, its ORDER and
// its PLACE in the spline), with residual slice F and the running count NZ.
struct Caller {
  const d::Storage& s;
  double* x;
  double* a;
  eqs_int* ideriv;
  EQS_DistEntry entry;

  void call(i64 p, i64 first, i64 order, i64 place, double* f, eqs_int* nz, eqs_int* bound, eqs_int* info) const {
    const i64 nvp = *s.nvp, n = order + 1;
    double* dxp = s.ra[1];
    double* dwt = s.ra[2];
    const double* w = s.at(s.pos_dwt()) + (p - 1) * d::kMaxPoints;
    for (i64 j = 0; j < n; ++j) dwt[j] = w[j];
    const double* xs = x + (first - 1) * nvp;  // the spline's first point
    for (i64 k = 0; k < nvp; ++k) {
      double v = 0.0;
      for (i64 j = 0; j < n; ++j) v += w[j] * xs[j * nvp + k];
      dxp[k] = v;
    }
    static double unread[8];  // the arguments the entry routines do not read
    for (double& u : unread) u = 0.0;
    eqs_int nvar = nvp, neqn = *s.nvl, cpt = p;
    double zp = s.at(s.pos_nodes())[p - 1];
    d::current_point() = {order, place};
    entry(&nvar, &neqn, unread, unread, x + (p - 1) * nvp, x + *s.npts * nvp, &zp, f, a, dxp, dwt, unread, unread,
          &cpt, bound, s.ra[0], nz, unread, unread, unread, unread, ideriv, info);
    d::current_point() = {};
  }
};

void refresh_profile(const d::Storage& s, const double* x) {
  double* prof = s.at(s.pos_profile());
  const i64 n = *s.npts * *s.nvp;
  for (i64 k = 0; k < n; ++k) prof[k] = x[k];
  s.hdr[d::kHdrProfile] = 1;
}

}  // namespace

extern "C" void EQS_QLVMSQLV(const eqs_int* nvar, const eqs_int* neqn, double* f, double* x, double* /*scr1*/,
                             eqs_int* w1, eqs_int* w2, eqs_int* w3, eqs_int* w4, eqs_int* w5, eqs_int* w6,
                             eqs_int* w7, const eqs_int* c10, const eqs_int* /*c5*/, eqs_int* w8, eqs_int* w9,
                             eqs_int* /*w10*/, eqs_int* rec11, eqs_int* /*rec10a*/, eqs_int* /*rec10b*/,
                             const eqs_int* c1000, double* ra1, double* ra2, double* ra3, double* ra4,
                             eqs_int* /*w11*/, eqs_int* /*w12*/, const eqs_int* c72751, eqs_int* w13, eqs_int* w14,
                             eqs_int* w15, eqs_int* w16, eqs_int* w17, eqs_int* w18, eqs_int* w19, eqs_int* w20,
                             eqs_int* w21, eqs_int* w22, eqs_int* w23, double* work, double* /*scr2*/,
                             double* /*scr3*/, double* /*scr4*/, double* /*scr5*/, double* /*scr6*/, eqs_int* info,
                             double* a, eqs_int* /*w24*/, eqs_int* ideriv, const eqs_int* /*jcol*/,
                             const eqs_int* irow, EQS_DistEntry entry) {
  const eqs_int mode = *info;
  if (mode != 1 && mode != 2 && mode != 5 && mode != 7 && mode != 10) return;
  const d::Capacities& rec = d::recorded_capacities();
  i64 cap_real = *c1000;
  if (rec.real > 0 && rec.real < cap_real) cap_real = rec.real;
  const d::Storage s{w1,  w2,  w3,  w4,  w5,  w6,  w7,  w8,  w9,  rec11, {ra1, ra2, ra3, ra4},
                     {w13, w14, w15, w16, w17, w18, w19, w20, w21, w22, w23},
                     work, cap_real, *c72751};

  if (mode == 1) {
    rec11[d::kHdrTag] = 0;
    if (entry == nullptr) return fail(info, "the block has no entry routine");
    if (*c10 + 1 <= d::kHdrProfile || cap_real < d::kMaxPoints)
      return fail(info, "the lent block storage is too small for the driver");
    const std::string dir = eqhost::get_char("MDIR").value_or("").substr(0, eqhost::kDirLen);
    std::string why;
    if (!d::set_up(s, dir, eqhost::current_model(), *nvar, *neqn, &why)) return fail(info, why);
  } else {
    if (!s.set_up()) return fail(info, "its distributed block is not set up");
    if (entry == nullptr) return fail(info, "the block has no entry routine");
    if (*nvar != *s.nvar || *neqn != *s.neqn)
      return fail(info, "the block has " + std::to_string(*nvar) + " variables and " + std::to_string(*neqn) +
                            " equations; it was set up with " + std::to_string(*s.nvar) + " and " +
                            std::to_string(*s.neqn));
  }
  refresh_profile(s, x);
  const Caller c{s, x, a, ideriv, entry};
  const double* orders = s.at(s.pos_orders());
  eqs_int nz = 0;

  // The share of the point being called: its rows, and the count its values
  // bring NZ_tot to (mode 7).
  eqs_int bound[2] = {*s.ne1, 0};

  if (mode == 1 || mode == 5 || mode == 10) {
    c.call(1, 1, static_cast<i64>(orders[0]), 1, f, &nz, bound, info);
    if (mode == 1 && *info < 0) rec11[d::kHdrTag] = 0;
    return;
  }

  // A pass. Jacobian values: the points' entries, then two per junction row.
  const i64 nvp = *s.nvp, nspl = *s.nspl, njn = *s.njn;
  const i64 nnz = mode == 7 ? irow[*neqn] - irow[0] : 0;
  const i64 point_nz = nnz - 2 * njn;
  i64 row = 0;  // residual rows written so far
  i64 p = 0, first = 1;
  for (i64 sp = 1; sp <= nspl; ++sp) {
    const i64 order = static_cast<i64>(orders[sp - 1]);
    for (i64 j = 1; j <= order + 1; ++j) {
      ++p;
      if (sp > 1 && j == 1) continue;  // the junction copy carries no rows
      eqs_int pinfo = mode;
      const eqs_int before = nz;
      const i64 rows = p == 1 ? *s.ne1 : *s.nel;
      // A point writes the values of its own rows: the row starts of the
      // point's rows tell how many, from the count carried to it.
      const i64 start = mode == 7 ? irow[row] - irow[0] : 0, own = mode == 7 ? irow[row + rows] - irow[row] : 0;
      if (mode == 7 && (start != before || own < 0 || start + own > point_nz))
        return fail(info, "the row starts give point " + std::to_string(p) + " the Jacobian values " +
                              std::to_string(start + 1) + " to " + std::to_string(start + own) + "; " +
                              std::to_string(before) + " are written before it and the points hold " +
                              std::to_string(point_nz));
      bound[0] = rows;
      bound[1] = mode == 7 ? before + own : 0;
      c.call(p, first, order, j, f + row, &nz, bound, &pinfo);
      if (pinfo < 0) {
        *info = pinfo;
        return;
      }
      if (mode == 7 && nz - before != own)
        return fail(info, "point " + std::to_string(p) + " took the Jacobian count from " + std::to_string(before) +
                              " to " + std::to_string(nz) + "; its rows hold " + std::to_string(own) +
                              " values");
      row += rows;
    }
    first += order + 1;
  }
  if (mode == 7 && nz != point_nz)
    return fail(info, "its points wrote " + std::to_string(nz) + " Jacobian values; the block's pattern holds " +
                          std::to_string(point_nz) + " before its " + std::to_string(2 * njn) + " junction entries");

  // Junction rows: variable i at the last point of spline s against its copy
  // at the first point of spline s + 1, variable after variable.
  for (i64 i = 0; i < nvp; ++i) {
    i64 last = 0;  // the last point of spline s
    for (i64 sp = 1; sp < nspl; ++sp) {
      last += static_cast<i64>(orders[sp - 1]) + 1;
      if (mode == 2) {
        f[row++] = x[(last - 1) * nvp + i] - x[last * nvp + i];
      } else {
        a[nz++] = 1.0;
        a[nz++] = -1.0;
      }
    }
  }
}
