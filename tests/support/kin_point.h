// The kinetic parameter, light-species, net-generation and mole-balance
// blocks of one collocation point as the riser calls them: every value in
// one vector (the point variables at each point of the current spline
// element, then the lumped variables), the axial derivatives formed from the
// element's points with the current point's derivative weights, and the
// columns of the vector for the patterns. Shared by the tests and the
// benchmark; header only.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/driver/qlvdriver.h"
#include "kinetics/blocks/kinblocks.h"

namespace fcctest {

using fcc::i64;

struct KinPoint {
  // The point variables (one copy per point of the element) and the lumped ones.
  enum P { MFlow, CokeCH, CokeONS, MassCoke, MassKM, FreeH, MolesCoke, Area, RateVar, NgTerms, NetGen, Wf, Acls, kP };
  enum L { MwFd, AmwCoke, KinPar, RiserLen, MassCokeIn, MolesCokeIn, MolCokeIn, WpctFd, kL };

  fcc::kin::MechSlot& s;
  i64 iopt[60] = {};
  i64 order = 3, place = 2;  // the current element's order and the point's place in it
  std::vector<double> dwt;   // the derivative weights of the current point
  std::array<i64, kP> poff{}, plen{};
  std::array<i64, kL> loff{}, llen{};
  i64 nvp = 0, lump_base = 0;
  std::vector<double> x, dxp;
  double coke_aw[5] = {12.011, 1.008, 15.999, 14.007, 32.06};
  double factors[41] = {};
  std::vector<double> netgen = std::vector<double>(fcc::kin::MAX_SPECIES, 0.0);
  std::vector<double> rates = std::vector<double>(fcc::kin::MAX_INT_RXN, 0.0);
  i64 luerr = eqhost::kUnitErr, lulog = eqhost::kUnitOut, ierr = 0;

  explicit KinPoint(fcc::kin::MechSlot& slot, i64 element_order = 3, i64 point_place = 2)
      : s(slot), order(element_order), place(point_place) {
    iopt[5] = 61;
    iopt[24] = 1;
    factors[0] = 2.2046;
    factors[35] = 0.4536;
    // Weights of a derivative on the element's points (a row of a
    // differentiation matrix: they sum to 0).
    dwt.assign(static_cast<std::size_t>(order + 1), 0.0);
    for (i64 k = 0; k <= order; ++k) dwt[k] = 1.5 * std::sin(2.0 + static_cast<double>(k + place));
    double sum = 0.0;
    for (double w : dwt) sum += w;
    dwt[static_cast<std::size_t>(place - 1)] -= sum;
    layout();
    defaults();
  }

  fcc::kin::Words<fcc::kin::Cnt> counts() const { return s.counts(); }
  i64 kc(fcc::kin::Cnt w) const { return s.counts()(w); }

  void layout() {
    using fcc::kin::Cnt;
    using fcc::kin::Hdr;
    const i64 nl = s.header()(Hdr::NCounted), m = s.header()(Hdr::NHost), t = s.header()(Hdr::NLumps);
    plen = {nl, 2, 3, 1, 2, 1, 1, 1, s.NIndepRate, 11, nl, m, kc(Cnt::NActGroups)};
    llen = {t, 1, kc(Cnt::NNonDiscVars), 1, 1, 1, 5, t};
    nvp = 0;
    for (int g = 0; g < kP; ++g) {
      poff[g] = nvp;
      nvp += plen[g];
    }
    lump_base = nvp * (order + 1);
    i64 at = lump_base;
    for (int g = 0; g < kL; ++g) {
      loff[g] = at - lump_base;
      at += llen[g];
    }
    x.assign(static_cast<std::size_t>(at) + 1, 0.0);
    dxp.assign(static_cast<std::size_t>(nvp), 0.0);
  }

  // Offsets in x.
  i64 point_at(i64 k) const { return (k - 1) * nvp; }
  i64 at(P g, i64 q = 1) const { return point_at(place) + poff[g] + q - 1; }
  i64 at(L g, i64 q = 1) const { return lump_base + loff[g] + q - 1; }
  i64 par(fcc::kin::Cnt w, i64 q = 1) const { return at(KinPar, kc(w) + q - 1); }
  double& v(P g, i64 q = 1) { return x[at(g, q)]; }
  double& v(L g, i64 q = 1) { return x[at(g, q)]; }
  double& vpar(fcc::kin::Cnt w, i64 q = 1) { return x[par(w, q)]; }

  // A realistic point; every point of the element near the current one.
  void defaults() {
    using fcc::kin::Cnt;
    auto wave = [](double base, double step, i64 q) { return base + step * std::sin(1.0 + 0.7 * static_cast<double>(q)); };
    for (i64 k = 1; k <= order + 1; ++k) {
      const double shift = 1.0 + 0.05 * static_cast<double>(k - place);
      auto fill = [&](P g, double base, double step) {
        for (i64 q = 0; q < plen[g]; ++q) x[point_at(k) + poff[g] + q] = shift * wave(base, step, q);
      };
      fill(MFlow, 30.0, 10.0);
      fill(CokeCH, 2.0, 0.5);
      fill(CokeONS, 0.02, 0.01);
      fill(MassCoke, 30.0, 0.0);
      fill(MassKM, 20.0, 5.0);
      fill(FreeH, 0.3, 0.0);
      fill(MolesCoke, 2.0, 0.0);
      fill(Area, 0.8, 0.0);
      fill(RateVar, 0.02, 0.015);
      fill(NgTerms, 0.05, 0.03);
      fill(NetGen, 0.01, 0.02);
      fill(Wf, 0.06, 0.04);
      fill(Acls, 0.8, 0.15);
    }
    auto lfill = [&](L g, double base, double step) {
      for (i64 q = 0; q < llen[g]; ++q) x[at(g, q + 1)] = wave(base, step, q);
    };
    lfill(MwFd, 250.0, 80.0);
    lfill(AmwCoke, 12.9, 0.0);
    lfill(RiserLen, 35.0, 0.0);
    lfill(MassCokeIn, 5.0, 0.0);
    lfill(MolesCokeIn, 0.4, 0.0);
    lfill(MolCokeIn, 0.4, 0.1);
    lfill(WpctFd, 8.0, 3.0);
    // The kinetic parameters, group by group in the order of their start words.
    const Cnt order_of[] = {Cnt::OffAClass,    Cnt::OffEaClass,    Cnt::OffKrevClass,  Cnt::OffXPower,
                            Cnt::OffStrTerms,  Cnt::OffStrParams,  Cnt::OffSelParams,  Cnt::OffActParams,
                            Cnt::OffCokeParams, Cnt::OffCatParams, Cnt::OffRefRate,    Cnt::OffSpecialParams,
                            Cnt::OffAInd,      Cnt::OffEaInd,      Cnt::OffKrevInd,    Cnt::OffExtStoich,
                            Cnt::OffExtPgrp};
    const double base[] = {4.0, 3000.0, 1.0, 1.2, 1.0, 0.2, 0.5, 0.6, 0.8, 20.0, 900.0, 1.0, 3.0, 2500.0, 1.0, 1.1, 0.4};
    const double step[] = {0.5, 300.0, 0.3, 0.1, 0.2, 0.05, 0.3, 0.3, 0.1, 8.0, 0.0, 0.2, 0.5, 200.0, 0.3, 0.3, 0.1};
    const int ngroups = static_cast<int>(std::size(order_of));
    for (int g = 0; g < ngroups; ++g) {
      const i64 first = kc(order_of[g]);
      const i64 end = g + 1 < ngroups ? kc(order_of[g + 1]) : kc(Cnt::NNonDiscVars) + 1;
      for (i64 q = first; q < end; ++q) x[par(Cnt::OffAClass, q)] = wave(base[g], step[g], q);
    }
  }

  // The axial derivatives of the current point from the element's points.
  void derivatives(const std::vector<double>& xv) {
    for (i64 j = 0; j < nvp; ++j) {
      double d = 0.0;
      for (i64 k = 1; k <= order + 1; ++k) d += dwt[k - 1] * xv[point_at(k) + j];
      dxp[j] = d;
    }
  }
  // The point-1 copy of the lumps' molecular weights.
  void copy_weights(const std::vector<double>& xv) {
    for (i64 q = 0; q < llen[MwFd]; ++q) s.SpeciesMW[q] = xv[at(MwFd, q + 1)];
  }

  // --- the blocks' value lists --------------------------------------------------------

  template <class T>
  struct Lists {
    fcc::kin::kinpar::Values<T> in;
    fcc::kin::light::Values<T> dl;
    fcc::kin::netgen::Values<T> ng;
    fcc::kin::molebal::Values<T> mb;
  };
  template <class T, class At, class Dat>
  Lists<T> lists(const At& p, const Dat& d) const {
    using fcc::kin::Cnt;
    auto kp = [&](Cnt w) { return p(at(KinPar, kc(w))); };
    Lists<T> o{};
    o.in = {p(at(KinPar)), p(at(AmwCoke)), p(at(MassCokeIn)), p(at(MolesCokeIn)), p(at(MolCokeIn))};
    o.dl = {p(at(Wf)), p(at(Acls)), p(at(WpctFd)), kp(Cnt::OffSelParams)};
    o.ng = {p(at(RateVar)),        p(at(NgTerms)),          p(at(NetGen)),          p(at(MwFd)),
            p(at(AmwCoke)),        kp(Cnt::OffStrTerms),    kp(Cnt::OffStrParams),  kp(Cnt::OffSelParams),
            kp(Cnt::OffActParams), kp(Cnt::OffCokeParams),  kp(Cnt::OffCatParams),  kp(Cnt::OffAClass),
            kp(Cnt::OffEaClass),   kp(Cnt::OffKrevClass),   kp(Cnt::OffAInd),       kp(Cnt::OffEaInd),
            kp(Cnt::OffKrevInd),   kp(Cnt::OffExtStoich),   kp(Cnt::OffExtPgrp)};
    o.mb = {p(at(MFlow)),   d(poff[MFlow]), p(at(CokeCH)),       d(poff[CokeONS]),         p(at(MassCoke)),
            d(poff[MassKM]), d(poff[FreeH]), p(at(MolesCoke)),    p(at(Area)),              p(at(RiserLen)),
            p(at(AmwCoke)), kp(Cnt::OffCokeParams), p(at(NgTerms)), p(at(NetGen)),          p(at(RateVar)),
            p(at(MwFd)),    kp(Cnt::OffSelParams),  kp(Cnt::OffExtStoich)};
    return o;
  }
  Lists<const double> values(const std::vector<double>& xv) const {
    return lists<const double>([&](i64 off) { return xv.data() + off; }, [&](i64 j) { return dxp.data() + j; });
  }
  // The columns, 1-based over x: a derivative's column is its point variable's.
  struct Columns {
    std::vector<eqs_int> c;
    Lists<const eqs_int> l;
  };
  Columns columns() const {
    Columns out;
    out.c.resize(x.size() + 1);
    for (std::size_t k = 0; k < out.c.size(); ++k) out.c[k] = static_cast<eqs_int>(k + 1);
    const eqs_int* base = out.c.data();
    const i64 pb = point_at(place);
    out.l = lists<const eqs_int>([&](i64 off) { return base + off; }, [&](i64 j) { return base + pb + j; });
    return out;
  }

  // --- one pass -------------------------------------------------------------------------

  i64 first_light() const { return s.header()(fcc::kin::Hdr::NCounted) + 1; }
  i64 nlight() const { return s.header()(fcc::kin::Hdr::NLight); }

  // The four blocks in the order of a pass.
  enum Block { In, Dl, Ng, Mb, kBlocks };

  // One block's residuals at F[counter ..] (the point's derivatives and the
  // lumps' molecular weights as the pass left them).
  void block_residuals(Block b, const Lists<const double>& v, double* f, eqs_int& counter) {
    const eqs_int first = first_light(), nl = nlight();
    switch (b) {
      case In:
        EQX_FCCINRES(&counter, f, FCC_KIN_SLOT_ARGS(iopt, s), coke_aw, factors,
                     FCC_IN_LIST(FCC_KIN_MEMBER, v.in, FCC_KIN_COMMA), &luerr, &lulog, &ierr);
        break;
      case Dl:
        EQX_FCCDLRES(&counter, f, &first, &nl, FCC_KIN_SLOT_HEAD_ARGS(iopt, s),
                     FCC_DL_LIST(FCC_KIN_MEMBER, v.dl, FCC_KIN_COMMA), &luerr, &lulog, &ierr);
        break;
      case Ng:
        EQX_FCCNGRES(&counter, f, FCC_KIN_SLOT_ARGS(iopt, s), FCC_NG_LIST(FCC_KIN_MEMBER, v.ng, FCC_KIN_COMMA),
                     rates.data(), netgen.data());
        break;
      default:
        EQX_FCCMBRES(&counter, f, FCC_KIN_SLOT_ARGS(iopt, s), FCC_MB_LIST(FCC_KIN_MEMBER, v.mb, FCC_KIN_COMMA),
                     coke_aw, factors, netgen.data());
        break;
    }
  }
  void block_jacobian(Block b, const Lists<const double>& v, double* a, eqs_int& nz, eqs_int& eqn) {
    const eqs_int first = first_light(), nl = nlight();
    switch (b) {
      case In:
        EQX_FCCINJAC(nullptr, &eqn, a, nullptr, &nz, FCC_KIN_SLOT_ARGS(iopt, s), coke_aw, factors,
                     FCC_IN_LIST(FCC_KIN_MEMBER, v.in, FCC_KIN_COMMA), &luerr, &lulog, &ierr);
        break;
      case Dl:
        EQX_FCCDLJAC(&eqn, a, nullptr, &nz, &first, &nl, FCC_KIN_SLOT_HEAD_ARGS(iopt, s),
                     FCC_DL_LIST(FCC_KIN_MEMBER, v.dl, FCC_KIN_COMMA), &luerr, &lulog, &ierr);
        break;
      case Ng:
        EQX_FCCNGJAC(&eqn, a, nullptr, &nz, FCC_KIN_SLOT_ARGS(iopt, s), FCC_NG_LIST(FCC_KIN_MEMBER, v.ng, FCC_KIN_COMMA),
                     rates.data(), netgen.data());
        break;
      default:
        eqhost::dist::current_point() = {order, place};
        EQX_FCCMBJAC(&eqn, a, dwt.data(), &nz, FCC_KIN_SLOT_ARGS(iopt, s),
                     FCC_MB_LIST(FCC_KIN_MEMBER, v.mb, FCC_KIN_COMMA), coke_aw, factors, netgen.data());
        eqhost::dist::current_point() = {};
        break;
    }
  }
  void block_pattern(Block b, const Columns& c, eqs_int& row, eqs_int& nnz, eqs_int* rows, eqs_int* cols) {
    const eqs_int first = first_light(), nl = nlight(), iel = 1, nv = nvp, ipt = place;
    const eqs_int orders[1] = {order};
    switch (b) {
      case In:
        EQX_FCCINAS(nullptr, &row, &nnz, rows, cols, FCC_KIN_SLOT_ARGS(iopt, s), nullptr, nullptr,
                    FCC_IN_LIST(FCC_KIN_MEMBER, c.l.in, FCC_KIN_COMMA), &luerr, &lulog, &ierr);
        break;
      case Dl:
        EQX_FCCDLAS(&row, &nnz, rows, cols, &first, &nl, FCC_KIN_SLOT_HEAD_ARGS(iopt, s),
                    FCC_DL_LIST(FCC_KIN_MEMBER, c.l.dl, FCC_KIN_COMMA));
        break;
      case Ng:
        EQX_FCCNGAS(&row, &nnz, rows, cols, FCC_KIN_SLOT_ARGS(iopt, s), FCC_NG_LIST(FCC_KIN_MEMBER, c.l.ng, FCC_KIN_COMMA));
        break;
      default:
        EQX_FCCMBAS(nullptr, &row, &nnz, rows, cols, orders, &nv, &iel, &ipt, FCC_KIN_SLOT_ARGS(iopt, s),
                    FCC_MB_LIST(FCC_KIN_MEMBER, c.l.mb, FCC_KIN_COMMA));
        break;
    }
  }

  // The residuals of the four blocks at XV in the order of a pass (kinetic
  // parameters, light species, net generation, mole balances); the rows
  // written after each in N (optional).
  void residuals_into(const std::vector<double>& xv, double* f, i64* n = nullptr) {
    derivatives(xv);
    copy_weights(xv);
    const Lists<const double> v = values(xv);
    eqs_int counter = 0;
    for (int b = 0; b < kBlocks; ++b) {
      block_residuals(static_cast<Block>(b), v, f, counter);
      if (n != nullptr) n[b] = counter;
    }
  }
  std::vector<double> residuals(const std::vector<double>& xv, i64* n = nullptr) {
    std::vector<double> f(20000, 0.0);
    i64 counts[4] = {};
    residuals_into(xv, f.data(), counts);
    if (n != nullptr)
      for (int k = 0; k < 4; ++k) n[k] = counts[k];
    f.resize(static_cast<std::size_t>(counts[3]));
    return f;
  }

  // The Jacobian values of the pass; EQN (optional) the equations covered.
  void jacobian_into(const std::vector<double>& xv, double* a, eqs_int& nz, eqs_int& eqn) {
    derivatives(xv);
    copy_weights(xv);
    const Lists<const double> v = values(xv);
    for (int b = 0; b < kBlocks; ++b) block_jacobian(static_cast<Block>(b), v, a, nz, eqn);
  }
  std::vector<double> jacobian(const std::vector<double>& xv, eqs_int* eqn_out = nullptr) {
    std::vector<double> a(200000, 0.0);
    eqs_int nz = 0, eqn = 0;
    jacobian_into(xv, a.data(), nz, eqn);
    if (eqn_out != nullptr) *eqn_out = eqn;
    a.resize(static_cast<std::size_t>(nz));
    return a;
  }

  // The declared pattern of the pass; the running non-zero count after each
  // block in N (optional).
  void pattern(std::vector<eqs_int>& rows, std::vector<eqs_int>& cols, i64* n = nullptr, eqs_int* row_out = nullptr) {
    const Columns c = columns();
    rows.assign(200000, 0);
    cols.assign(200000, 0);
    eqs_int row = 0, nnz = 0;
    for (int b = 0; b < kBlocks; ++b) {
      block_pattern(static_cast<Block>(b), c, row, nnz, rows.data(), cols.data());
      if (n != nullptr) n[b] = nnz;
    }
    if (row_out != nullptr) *row_out = row;
    rows.resize(static_cast<std::size_t>(nnz));
    cols.resize(static_cast<std::size_t>(nnz));
  }

  // The initial values of the kinetic parameters, the light species and the
  // net generation, written into XV.
  void initial(std::vector<double>& xv) {
    const Lists<double> v = lists<double>([&](i64 off) { return xv.data() + off; }, [&](i64 j) { return dxp.data() + j; });
    const auto& in = v.in;
    const auto& dl = v.dl;
    const auto& ng = v.ng;
    copy_weights(xv);
    const eqs_int first = first_light(), nl = nlight();
    EQX_FCCININI(FCC_KIN_SLOT_ARGS(iopt, s), coke_aw, factors, FCC_IN_LIST(FCC_KIN_MEMBER, in, FCC_KIN_COMMA), &luerr,
                 &lulog, &ierr);
    EQX_FCCDLINI(&first, &nl, FCC_KIN_SLOT_HEAD_ARGS(iopt, s), FCC_DL_LIST(FCC_KIN_MEMBER, dl, FCC_KIN_COMMA), &luerr,
                 &lulog, &ierr);
    EQX_FCCNGINI(FCC_KIN_SLOT_ARGS(iopt, s), FCC_NG_LIST(FCC_KIN_MEMBER, ng, FCC_KIN_COMMA), rates.data(),
                 netgen.data());
  }

  // The closed-form counts: non-zeros of section 21 (at point 1), 22 and 33.
  i64 nz_count(i64 section, i64 cpt = 1, eqs_int debug = 0) {
    eqs_int count = 0, spline = 1, unit = lulog;
    const eqs_int cp = cpt, sec = section;
    std::vector<eqs_int> orders = {order};
    EQX_FCCNZCNT(&sec, &count, &cp, nullptr, orders.data(), nullptr, &spline, nullptr, FCC_KIN_SLOT_ARGS(iopt, s),
                 &debug, &unit);
    return count;
  }
  i64 nm_count(i64 selector, i64 section) {
    eqs_int count = 0;
    const eqs_int sel = selector, sec = section;
    EQX_FCCNMCNT(&sel, &sec, &count, FCC_KIN_SLOT_ARGS(iopt, s));
    return count;
  }
  i64 dl_count() {
    eqs_int count = 0;
    const eqs_int first = first_light(), nl = nlight();
    EQX_FCCDLNZ(&count, &first, &nl, iopt, s.KinOptions, s.KinSpeciesHeader, nullptr, &s.SpeciesRecord[0][0],
                s.KinKeySpecies, s.KinCounts, &s.ReactionClassRecord[0][0], &s.SelClassInt[0][0]);
    return count;
  }
};

}  // namespace fcctest
