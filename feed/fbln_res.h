// The feed blender's equations, written once on the scalar type: the
// residual routine and the structural twin instantiate them on double, the
// generated derivative routines on fcc::Fwd. Variables are read through an
// accessor X(j) (1-based position in the block) and each row is handed to
// OUT(i, value), so that the derivative routines move only the seed columns
// they read and the derivative columns they write. Temperatures convert
// through the host (fcc::euc_converted: EQS_EUCX, or G_EQS_EUCX on Fwd).
//
// The declared non-zero pattern is walked here too, in row order, so that
// the pattern routine and the tests read one description.
#pragma once

#include <cstdint>

#include "feed/fbln.h"
#include "frame/hostfwd.h"

namespace fcc::fbln {

// The once-per-process look-ups of a residual routine: unit indexes of "R",
// "F" and "BTU/LB", the current temperature and specific-enthalpy units,
// the enthalpy factor hf (1 BTU/lb in the current unit) and the host's
// sulfur and hydrogen sulfide with their molecular weights (which the
// equations do not read).
struct Setup {
  bool done = false;
  i64 r = 0, f = 0, btulb = 0, temp = 0, enth = 0;
  double hf = 0.0;
  i64 s = 0, h2s = 0;
  double mw_s = 0.0, mw_h2s = 0.0;
};

// The look-ups, every one of them; the host adds its failures to IERR. S is
// done only when all succeeded.
template <class T>
bool look_up(Setup& s, i64* ierr) {
  i64 st = 0;
  char label[16];
  EQS_EUCINDEX("R", &s.r, &st, 1);
  EQS_EUCINDEX("F", &s.f, &st, 1);
  EQS_EUCINDEX("BTU/LB", &s.btulb, &st, 6);
  EQS_EUCDEF("C", label, &s.temp, &st, 1, sizeof label);
  EQS_EUCDEF("BTU/LB", label, &s.enth, &st, 6, sizeof label);
  s.hf = value(euc_converted(s.btulb, s.enth, T(1.0), &st));
  EQS_COMPLOAD("S", &s.s, &st, 1);
  EQS_COMPLOAD("H2S", &s.h2s, &st, 3);
  const i64 one = 1;
  EQS_COMPMW(&one, &s.s, &s.mw_s, &st);
  EQS_COMPMW(&one, &s.h2s, &s.mw_h2s, &st);
  *ierr += st;
  s.done = st == 0;
  return s.done;
}

// A routine's first call: the look-ups until they have once succeeded;
// until then every call fails.
template <class T>
bool first_call(Setup& s, i64* ierr) {
  return s.done || look_up<T>(s, ierr);
}

// What the equations read of an instance.
struct Model {
  Layout L;
  double uf12 = 0.0, uf42 = 0.0;
  i64 nr = 0;
  const i64* rmap = nullptr;
};

inline Model model(const i64* iopt, const double* conv, i64 nf, i64 nl, i64 np, i64 nr, const i64* rmap) {
  return Model{offsets(iopt, nf, nl, np), conv[11], conv[41], nr, rmap};
}

// Sum of TERM(k) over the feeds.
template <class T, class Term>
inline T over_feeds(const Layout& L, Term&& term) {
  T s = 0.0;
  for (i64 k = 1; k <= L.nf; ++k) s += term(k);
  return s;
}

// The recycle sums: each recycle stream adds the volume and mass rate of
// the feed its map entry names (a feed named twice counts twice).
template <class T, class X>
inline void recycle_sums(const Model& m, X&& x, T& rv, T& rm) {
  rv = 0.0;
  rm = 0.0;
  for (i64 k = 1; k <= m.L.nf; ++k)
    for (i64 r = 0; r < m.nr; ++r)
      if (m.rmap[r] == k) {
        rv += x(m.L.feed(k, kVol));
        rm += x(m.L.feed(k, kMass));
      }
}

// What the rows of feed K read of it in both the residuals and the twin:
// its variables and its temperatures converted (T50 to R, the preheat and
// the blend temperature to F, in that order).
template <class T>
struct FeedTerms {
  T vol, sg, mass, api, wk, liqh, hin, tr, tp, tb;
};
template <class T, class X>
FeedTerms<T> feed_terms(const Layout& L, const Setup& u, X&& x, i64 k, i64* ierr) {
  auto fv = [&](int w) { return x(L.feed(k, w)); };
  const T tr = euc_converted(u.temp, u.r, fv(kT50), ierr);
  const T tp = euc_converted(u.temp, u.f, fv(kPreheat), ierr);
  const T tb = euc_converted(u.temp, u.f, x(L.b[kBPreheat]), ierr);
  return {fv(kVol), fv(kSG), fv(kMass), fv(kAPI), fv(kK), fv(kLiqH), fv(L.hin()), tr, tp, tb};
}

// The residuals, row by row: per feed 8 (10 with the vaporised fraction),
// then NL + NP + 24 blend rows.
template <class T, class X, class Out>
void residuals(const Model& m, const Setup& u, X&& x, Out&& out, i64* ierr) {
  const Layout& L = m.L;
  const double hf = u.hf;
  i64 row = 0;
  auto put = [&](const T& r) { out(++row, r); };

  const T tv = euc_converted(u.temp, u.f, x(L.b[kBVapTemp]), ierr);
  for (i64 k = 1; k <= L.nf; ++k) {
    auto fv = [&](int w) { return x(L.feed(k, w)); };
    const FeedTerms<T> t = feed_terms<T>(L, u, x, k, ierr);
    put(t.mass - m.uf42 * 8.32817 * t.vol * t.sg);
    put((t.api + 131.5) * t.sg - 141.5);
    put(t.wk * t.sg - power333(t.tr));
    put(t.liqh - liquid_enthalpy(t.tp, t.api, t.wk, hf));
    if (L.v == 1) {
      const T pct = fv(kPctVap), vaphin = fv(kVapHIn);
      put(vaphin - vapour_enthalpy(t.tp, t.api, t.wk, hf));
      put(t.hin - vaphin * (pct / 100.0) - ((100.0 - pct) / 100.0) * t.liqh);
    }
    const T vaphout = fv(kVapHOut), vdm = fv(kVapDutyMass);
    put(vaphout - vapour_enthalpy(tv, t.api, t.wk, hf));
    put(t.hin - vaphout + vdm);
    put(fv(kVapDuty) - m.uf12 * fv(kVapDutyParm) * t.mass * vdm);
    put(fv(kLiqHOut) - liquid_enthalpy(t.tb, t.api, t.wk, hf));
  }

  auto fx = [&](i64 k, int w) { return x(L.feed(k, w)); };
  const T bvol = x(L.b[kBVol]), bmass = x(L.b[kBMass]), bsg = x(L.b[kBSG]);
  put(bvol - over_feeds<T>(L, [&](i64 k) { return fx(k, kVol); }));
  put(over_feeds<T>(L, [&](i64 k) { return (fx(k, kLiqHOut) - fx(k, kLiqH)) * fx(k, kMass); }));
  put(x(L.b[kBT50]) * bvol - over_feeds<T>(L, [&](i64 k) { return fx(k, kVol) * fx(k, kT50); }));
  put(bsg * bvol - over_feeds<T>(L, [&](i64 k) { return fx(k, kVol) * fx(k, kSG); }));
  for (i64 q = 0; q < L.nqual(); ++q)
    put(x(L.blend_quality(q)) * bmass -
        over_feeds<T>(L, [&](i64 k) { return fx(k, kMass) * x(L.feed_quality(k, q)); }));
  put(10000.0 * x(L.b[kBBasicNWt]) - x(L.b[kBBasicN]));
  put(x(L.b[kBSProc]) * x(L.b[kBSulfur]) * bmass -
      over_feeds<T>(L, [&](i64 k) { return fx(k, kFdS) * fx(k, kSulfur) * fx(k, kMass); }));
  put(bmass - over_feeds<T>(L, [&](i64 k) { return fx(k, kMass); }));
  put((131.5 + x(L.b[kBAPI])) * bsg - 141.5);
  const T bt50 = euc_converted(u.temp, u.r, x(L.b[kBT50]), ierr);
  put(x(L.b[kBK]) * bsg - power333(bt50));
  put(x(L.b[kBMassLess]) + x(L.b[kBSH2S]) - bmass);
  put(x(L.b[kBH]) * bmass - over_feeds<T>(L, [&](i64 k) { return fx(k, kMass) * fx(k, L.hin()); }));
  put(x(L.b[kBVapDuty]) - x(L.b[kBVapDutyParm]) * over_feeds<T>(L, [&](i64 k) { return fx(k, kVapDuty); }));
  T rv, rm;
  recycle_sums(m, x, rv, rm);
  put(x(L.b[kBNetVol]) - bvol + rv);
  put(x(L.b[kBNetMass]) - bmass + rm);
}

// The structural twin: the same rows, each the plain sum of the operands
// its residual combines (converted temperatures, unit factors, hf and the
// residual's constants folded into one number); the net rows add the
// recycle sums with the opposite sign. Its derivative is non-zero exactly
// where a row depends on a variable.
template <class T, class X, class Out>
void twin(const Model& m, const Setup& u, X&& x, Out&& out, i64* ierr) {
  const Layout& L = m.L;
  const double hf = u.hf;
  i64 row = 0;
  auto put = [&](const T& r) { out(++row, r); };

  const T tv = euc_converted(u.temp, u.f, x(L.b[kBVapTemp]), ierr);
  for (i64 k = 1; k <= L.nf; ++k) {
    auto fv = [&](int w) { return x(L.feed(k, w)); };
    const FeedTerms<T> t = feed_terms<T>(L, u, x, k, ierr);
    put(m.uf42 + 8.32817 + t.vol + t.mass + t.sg);
    put(t.sg + 273.0 + t.api);
    put(t.tr + 0.333 + t.wk + t.sg);
    put(-281.14726 + 4.0 * t.tp + t.api + hf + t.wk + t.liqh);
    if (L.v == 1) {
      const T pct = fv(kPctVap), vaphin = fv(kVapHIn);
      put(-331.334839 + 3.0 * t.tp + t.api + hf + t.wk + vaphin);
      // The residual's weights Pct_Vap/100 and (100 - Pct_Vap)/100 sum to
      // 1 whatever Pct_Vap is; the twin keeps Pct_Vap itself as an operand.
      put(t.hin + t.liqh + vaphin + pct);
    }
    const T vaphout = fv(kVapHOut), vdm = fv(kVapDutyMass);
    put(t.api - 331.334839 + hf + t.wk + 3.0 * tv + vaphout);
    put(t.hin + vaphout + vdm);
    put(m.uf12 + fv(kVapDuty) + fv(kVapDutyParm) + t.mass + vdm);
    put(hf - 281.14726 + 4.0 * t.tb + t.api + t.wk + fv(kLiqHOut));
  }

  auto fx = [&](i64 k, int w) { return x(L.feed(k, w)); };
  const T bvol = x(L.b[kBVol]), bmass = x(L.b[kBMass]), bsg = x(L.b[kBSG]);
  put(over_feeds<T>(L, [&](i64 k) { return fx(k, kVol); }) + bvol);
  put(over_feeds<T>(L, [&](i64 k) { return fx(k, kLiqHOut) + 2.0 * fx(k, kMass) + fx(k, kLiqH); }));
  put(x(L.b[kBT50]) + bvol + over_feeds<T>(L, [&](i64 k) { return fx(k, kVol) + fx(k, kT50); }));
  put(bvol + bsg + over_feeds<T>(L, [&](i64 k) { return fx(k, kVol) + fx(k, kSG); }));
  for (i64 q = 0; q < L.nqual(); ++q)
    put(x(L.blend_quality(q)) + bmass +
        over_feeds<T>(L, [&](i64 k) { return fx(k, kMass) + x(L.feed_quality(k, q)); }));
  put(10000.0 + x(L.b[kBBasicN]) + x(L.b[kBBasicNWt]));
  put(over_feeds<T>(L, [&](i64 k) { return fx(k, kFdS) + fx(k, kSulfur) + fx(k, kMass); }) + x(L.b[kBSProc]) +
      x(L.b[kBSulfur]) + bmass);
  put(over_feeds<T>(L, [&](i64 k) { return fx(k, kMass); }) + bmass);
  put(273.0 + x(L.b[kBAPI]) + bsg);
  const T bt50 = euc_converted(u.temp, u.r, x(L.b[kBT50]), ierr);
  put(0.333 + bt50 + x(L.b[kBK]) + bsg);
  put(x(L.b[kBMassLess]) + x(L.b[kBSH2S]) + bmass);
  put(x(L.b[kBH]) + bmass + over_feeds<T>(L, [&](i64 k) { return fx(k, kMass) + fx(k, L.hin()); }));
  put(x(L.b[kBVapDuty]) + x(L.b[kBVapDutyParm]) + over_feeds<T>(L, [&](i64 k) { return fx(k, kVapDuty); }));
  T rv, rm;
  recycle_sums(m, x, rv, rm);
  put(x(L.b[kBNetVol]) + bvol - rv);
  put(x(L.b[kBNetMass]) + bmass - rm);
}

// The declared pattern, row by row in row order: NZ(row, column, first
// flag, second flag) for each entry, the column block-local. The second
// flag marks entries of constant derivative, the first the entries of rows
// linear in all their variables. A row whose entries are all per feed still
// takes its row number when there are no feeds.
template <class Sink>
void pattern(const Layout& L, Sink&& nz) {
  i64 row = 0;
  auto feed = [&](i64 k, int w, bool f1, bool f2) { nz(row, L.feed(k, w), f1, f2); };
  auto blend = [&](i64 pos, bool f1, bool f2) { nz(row, pos, f1, f2); };
  constexpr bool F = false, T = true;

  for (i64 k = 1; k <= L.nf; ++k) {
    ++row;  // _Mass
    feed(k, kMass, F, T), feed(k, kVol, F, F), feed(k, kSG, F, F);
    ++row;  // _API
    feed(k, kAPI, F, F), feed(k, kSG, F, F);
    ++row;  // _T50_K_Fact
    feed(k, kK, F, F), feed(k, kSG, F, F), feed(k, kT50, F, F);
    ++row;  // _Liq_H
    feed(k, kLiqH, F, T), feed(k, kPreheat, F, F), feed(k, kAPI, F, F), feed(k, kK, F, F);
    if (L.v == 1) {
      ++row;  // _Vap_H_In
      feed(k, kVapHIn, F, T), feed(k, kPreheat, F, F), feed(k, kAPI, F, F), feed(k, kK, F, F);
      ++row;  // _In_H
      feed(k, kInH, F, T), feed(k, kPctVap, F, F), feed(k, kVapHIn, F, F), feed(k, kLiqH, F, F);
    }
    ++row;  // _Vap_H_Out
    feed(k, kVapHOut, F, T), blend(L.b[kBVapTemp], F, F), feed(k, kAPI, F, F), feed(k, kK, F, F);
    ++row;  // _Ht_Vaporiz
    feed(k, kVapDutyMass, T, T), feed(k, kVapHOut, T, T), feed(k, L.hin(), T, T);
    ++row;  // _Vap_duty
    feed(k, kVapDuty, F, T), feed(k, kVapDutyParm, F, F), feed(k, kVapDutyMass, F, F), feed(k, kMass, F, F);
    ++row;  // _Liq_H_Out
    feed(k, kLiqHOut, F, T), blend(L.b[kBPreheat], F, F), feed(k, kAPI, F, F), feed(k, kK, F, F);
  }

  auto each_feed = [&](auto&& entries) {
    for (i64 k = 1; k <= L.nf; ++k) entries(k);
  };
  ++row;  // Blnd_Volume
  blend(L.b[kBVol], T, T);
  each_feed([&](i64 k) { feed(k, kVol, T, T); });
  ++row;  // Blnd_Liq_Preheat_temp
  each_feed([&](i64 k) { feed(k, kMass, F, F), feed(k, kLiqHOut, F, F), feed(k, kLiqH, F, F); });
  ++row;  // Blnd_T50_Vol
  blend(L.b[kBVol], F, F), blend(L.b[kBT50], F, F);
  each_feed([&](i64 k) { feed(k, kVol, F, F), feed(k, kT50, F, F); });
  ++row;  // Blnd_60/60_SG
  blend(L.b[kBVol], F, F), blend(L.b[kBSG], F, F);
  each_feed([&](i64 k) { feed(k, kVol, F, F), feed(k, kSG, F, F); });
  for (i64 q = 0; q < L.nqual(); ++q) {
    ++row;  // the mixing rows
    blend(L.b[kBMass], F, F), blend(L.blend_quality(q), F, F);
    each_feed([&](i64 k) { feed(k, kMass, F, F), nz(row, L.feed_quality(k, q), F, F); });
  }
  ++row;  // Blnd_Basic_N2_wtpct
  blend(L.b[kBBasicNWt], T, T), blend(L.b[kBBasicN], T, T);
  ++row;  // Blnd_S_PROCESSED
  blend(L.b[kBSProc], F, F), blend(L.b[kBSulfur], F, F), blend(L.b[kBMass], F, F);
  each_feed([&](i64 k) { feed(k, kFdS, F, F), feed(k, kSulfur, F, F), feed(k, kMass, F, F); });
  ++row;  // Blnd_Mass
  blend(L.b[kBMass], T, T);
  each_feed([&](i64 k) { feed(k, kMass, T, T); });
  ++row;  // Blnd_API
  blend(L.b[kBAPI], F, F), blend(L.b[kBSG], F, F);
  ++row;  // Blnd_T50_K_Fact
  blend(L.b[kBK], F, F), blend(L.b[kBSG], F, F), blend(L.b[kBT50], F, F);
  ++row;  // Blnd_Mass_Adj
  blend(L.b[kBMassLess], T, T), blend(L.b[kBMass], T, T), blend(L.b[kBSH2S], T, T);
  ++row;  // Blnd_H
  blend(L.b[kBMass], F, F), blend(L.b[kBH], F, F);
  each_feed([&](i64 k) { feed(k, kMass, F, F), feed(k, L.hin(), F, F); });
  ++row;  // Blnd_Vap_duty
  blend(L.b[kBVapDuty], F, T), blend(L.b[kBVapDutyParm], F, F);
  each_feed([&](i64 k) { feed(k, kVapDuty, F, F); });
  // The net rows declare every feed; only the recycled ones enter the
  // residual, so the others are structural zeros.
  ++row;  // Net_Blnd_Volume
  each_feed([&](i64 k) { feed(k, kVol, T, T); });
  blend(L.b[kBVol], T, T), blend(L.b[kBNetVol], T, T);
  ++row;  // Net_Blnd_Mass
  each_feed([&](i64 k) { feed(k, kMass, T, T); });
  blend(L.b[kBMass], T, T), blend(L.b[kBNetMass], T, T);
}

}  // namespace fcc::fbln
