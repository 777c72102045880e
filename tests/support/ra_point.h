// The rate block of one collocation point as the riser's every-point block
// calls it: every value of its list in one vector (host units, the species
// flows in the host's molar-flow unit), converted to kmol/h around the
// residual and Jacobian calls, with the columns of the vector for the
// pattern. Shared by the tests and the benchmark; header only.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "host/settings/hoststate.h"
#include "kinetics/blocks/kinblocks.h"

namespace fcctest {

using fcc::i64;

struct RaPoint {
  // The values of the block's list, in its order.
  enum V {
    VapTemp, RiserPres, MFlow, Wf, VapVolume, CokeWfrac, VapTemp2, SolidTemp, BulkDens, VoidFrac, Activity,
    RateVar, RcoefVar, KCls, LnkCls, LnkInd, Acls, AfCls, FeedN, FeedMetals, CatOil, StrFac, ActPar, ACls,
    EaCls, KrCls, AInd, EaInd, KrInd, ExtCoef, XPower, kCount
  };

  fcc::kin::MechSlot& s;
  i64 iopt[60] = {};
  i64 debug = 0;
  i64 luerr = eqhost::kUnitErr, lulog = eqhost::kUnitOut, ierr = 0;
  std::array<i64, kCount> off{}, len{};
  std::vector<double> x;  // the point, host units
  std::vector<double> rates = std::vector<double>(fcc::kin::MAX_INT_RXN, 0.0);
  std::vector<double> rconst = std::vector<double>(fcc::kin::MAX_INT_RXN, 0.0);

  explicit RaPoint(fcc::kin::MechSlot& slot) : s(slot) {
    iopt[5] = 61;
    layout();
    defaults();
  }

  void layout() {
    const fcc::kin::Words<fcc::kin::Cnt> k = s.counts();
    using fcc::kin::Cnt;
    const i64 n = k(Cnt::NClasses);
    len.fill(1);
    len[MFlow] = s.header()(fcc::kin::Hdr::NCounted);
    len[Wf] = s.header()(fcc::kin::Hdr::NHost);
    len[RateVar] = s.NIndepRate;
    len[RcoefVar] = s.NExtNumbered;
    len[KCls] = len[AfCls] = len[ACls] = len[EaCls] = n;
    len[LnkCls] = k(Cnt::NRevClasses);
    len[LnkInd] = k(Cnt::NRevRate);
    len[Acls] = k(Cnt::NActGroups);
    len[StrFac] = k(Cnt::NStrTerms);
    len[ActPar] = k(Cnt::NActParams);
    len[KrCls] = 5 * k(Cnt::NRevClasses);
    len[AInd] = len[EaInd] = k(Cnt::NRateRxn);
    len[KrInd] = 5 * k(Cnt::NRevRate);
    len[ExtCoef] = k(Cnt::OffExtPgrp) - k(Cnt::OffExtStoich);
    len[XPower] = k(Cnt::NXPower);
    len[VapTemp2] = 0;  // the same variable as Vap_Temp
    i64 at = 0;
    for (int v = 0; v < kCount; ++v) {
      off[v] = at;
      at += len[v];
    }
    off[VapTemp2] = off[VapTemp];
    x.assign(static_cast<std::size_t>(at) + 1, 0.0);
  }

  // A realistic point in English units (F, PSIA, LBMOL/H, FT3/H, LB/FT3).
  void defaults() {
    auto fill = [&](V v, double base, double step) {
      for (i64 q = 0; q < len[v]; ++q) x[off[v] + q] = base + step * std::sin(1.0 + static_cast<double>(q));
    };
    fill(VapTemp, 950.0, 0.0);
    fill(RiserPres, 30.0, 0.0);
    fill(MFlow, 40.0, 25.0);
    fill(Wf, 0.05, 0.03);
    fill(VapVolume, 4.0e4, 0.0);
    fill(CokeWfrac, 0.008, 0.0);
    fill(SolidTemp, 980.0, 0.0);
    fill(BulkDens, 3.0, 0.0);
    fill(VoidFrac, 0.93, 0.0);
    fill(Activity, 70.0, 0.0);
    fill(RateVar, 0.0, 0.0);
    fill(RcoefVar, 0.0, 0.0);
    fill(KCls, 0.6, 0.2);
    fill(LnkCls, 0.4, 0.1);
    fill(LnkInd, 0.3, 0.1);
    fill(Acls, 0.8, 0.15);
    fill(AfCls, 0.7, 0.1);
    fill(FeedN, 0.12, 0.0);
    fill(FeedMetals, 4.0, 0.0);
    fill(CatOil, 6.5, 0.0);
    fill(StrFac, 1.0, 0.2);
    fill(ActPar, 0.6, 0.3);
    fill(ACls, 4.0, 0.5);
    fill(EaCls, 3000.0, 300.0);
    // Reverse-constant coefficients of terms of like size in u = 1/T.
    auto reverse = [&](V v) {
      const double scale[5] = {1.0, 0.8, 900.0, 7.0e5, 5.0e8};
      for (i64 q = 0; q < len[v]; ++q)
        x[off[v] + q] = scale[q % 5] * (1.0 + 0.1 * std::sin(2.0 + static_cast<double>(q)));
    };
    reverse(KrCls);
    fill(AInd, 3.0, 0.5);
    fill(EaInd, 2500.0, 200.0);
    reverse(KrInd);
    fill(ExtCoef, 1.1, 0.3);
    fill(XPower, 1.2, 0.1);
  }

  double* at(std::vector<double>& v, V w) { return v.data() + off[w]; }
  i64 col(V w) const { return off[w] + 1; }
  double value(V w, i64 q = 1) const { return x[off[w] + q - 1]; }
  void set(V w, double v, i64 q = 1) { x[off[w] + q - 1] = v; }

  // The host's factor from its molar-flow unit to kmol/h.
  static double flow_factor() {
    eqs_int e = 0;
    return fcc::kin::blocks::flow_factor("LBMOL/H", "KMOL/H", &e);
  }
  // The point with the species flows in kmol/h, as the every-point block
  // hands it to the residual and Jacobian routines.
  std::vector<double> in_kmol(const std::vector<double>& xv) const {
    std::vector<double> w = xv;
    const double c = flow_factor();
    for (i64 q = 0; q < len[MFlow]; ++q) w[off[MFlow] + q] *= c;
    return w;
  }

  // Number of rows the residual writes.
  i64 rows() const {
    using fcc::kin::Cnt;
    const fcc::kin::Words<fcc::kin::Cnt> k = s.counts();
    return s.NIndepRate + s.NExtNumbered + 2 * k(Cnt::NClasses) + k(Cnt::NRevClasses) + k(Cnt::NRevRate) +
           k(Cnt::NActGroups);
  }

#define FCC_RA_POINTERS(p)                                                                                        \
  p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15], p[16], \
      p[17], p[18], p[19], p[20], p[21], p[22], p[23], p[24], p[25], p[26], p[27], p[28], p[29], p[30]

  template <class T>
  std::array<T*, kCount> pointers(T* base) const {
    std::array<T*, kCount> p{};
    for (int v = 0; v < kCount; ++v) p[v] = base + off[v];
    return p;
  }

  // Residuals at XV (host units); COUNTER the counter before and after.
  std::vector<double> residuals(const std::vector<double>& xv, i64 start = 0, i64* counter_after = nullptr) {
    std::vector<double> w = in_kmol(xv);
    std::vector<double> f(static_cast<std::size_t>(rows() + start) + 4, 0.0);
    const auto p = pointers<const double>(w.data());
    eqs_int counter = start;
    EQX_FCCRARES(&counter, f.data(), FCC_KIN_SLOT_ARGS(iopt, s), &debug, FCC_RA_POINTERS(p), rates.data(),
                 rconst.data(), &luerr, &lulog, &ierr);
    if (counter_after != nullptr) *counter_after = counter;
    f.resize(static_cast<std::size_t>(counter));
    f.erase(f.begin(), f.begin() + start);
    return f;
  }
  void residuals_into(std::vector<double>& w, double* f) {
    const auto p = pointers<const double>(w.data());
    eqs_int counter = 0;
    EQX_FCCRARES(&counter, f, FCC_KIN_SLOT_ARGS(iopt, s), &debug, FCC_RA_POINTERS(p), rates.data(), rconst.data(),
                 &luerr, &lulog, &ierr);
  }

  // Jacobian values at XV; EQN the equation count it reports.
  std::vector<double> jacobian(const std::vector<double>& xv, i64 nnz, i64* eqn_after = nullptr) {
    std::vector<double> w = in_kmol(xv);
    std::vector<double> a(static_cast<std::size_t>(nnz) + 4, 0.0);
    eqs_int eqn = 0, nz = 0;
    jacobian_into(w, a.data(), eqn, nz);
    if (eqn_after != nullptr) *eqn_after = eqn;
    a.resize(static_cast<std::size_t>(nz));
    return a;
  }
  void jacobian_into(std::vector<double>& w, double* a, eqs_int& eqn, eqs_int& nz) {
    const auto p = pointers<const double>(w.data());
    EQX_FCCRAJAC(&eqn, a, nullptr, &nz, FCC_KIN_SLOT_ARGS(iopt, s), &debug, FCC_RA_POINTERS(p), rates.data(),
                 rconst.data(), &luerr, &lulog, &ierr);
  }

  // The declared pattern (1-based rows and columns).
  void pattern(std::vector<eqs_int>& rows_out, std::vector<eqs_int>& cols_out, i64* row_count = nullptr) {
    std::vector<eqs_int> cols_of(kCount);
    for (int v = 0; v < kCount; ++v) cols_of[v] = off[v] + 1;
    std::array<const eqs_int*, kCount> c{};
    for (int v = 0; v < kCount; ++v) c[v] = &cols_of[v];
    const std::size_t cap = 200000;
    rows_out.assign(cap, 0);
    cols_out.assign(cap, 0);
    eqs_int row = 0, nnz = 0;
    EQX_FCCRAAS(nullptr, &row, &nnz, rows_out.data(), cols_out.data(), FCC_KIN_SLOT_ARGS(iopt, s),
                FCC_RA_POINTERS(c));
    rows_out.resize(static_cast<std::size_t>(nnz));
    cols_out.resize(static_cast<std::size_t>(nnz));
    if (row_count != nullptr) *row_count = row;
  }

  // Initial values written into XV (species flows in the host's unit).
  void initial(std::vector<double>& xv) {
    const auto p = pointers<double>(xv.data());
    EQX_FCCRAINI(FCC_KIN_SLOT_ARGS(iopt, s), &debug, FCC_RA_POINTERS(p), rates.data(), rconst.data(), &luerr, &lulog,
                 &ierr);
  }
};

}  // namespace fcctest
