// The non-zeros of the axial balances at a point after the first, row by
// row, written once for the pattern and the Jacobian (the mole-balance
// block's after row 5). An axial-derivative entry d(x) covers x at every
// point of the current spline element: declared by EQS_QLVDELAS, valued by
// EQS_QLVDELJC with the row's derivative by d(x) as its factor. Pressure
// differences and their derivatives convert with the unit factor only.
#include <cmath>

#include "frame/collocation.h"
#include "riser/riser.h"

namespace fcc::risr {

using kin::Key;
using kin::KinSlot;

// Lists the non-zeros of the axial balances in one fixed order through a single template, walk,
// which runs with either of two sinks. PatternSink turns an entry into a row and column, and
// JacobianSink turns the same entry into a number at the next free place of the value array. The
// two runs share no index, only their order, so both need views built from the same options. The
// view made here holds those options, the species count and the column positions.
AxialView::AxialView(const KinSlot& slot, const i64* positions) : k(slot), p{positions} {
  l = k.header(kin::Hdr::NCounted);
  kc = k.keys(Key::CLump);
  kg = k.keys(Key::GLump);
  rate = k.opt(static_cast<int>(Opt::HeatModel)) == kRateModel;
  vertical = k.opt(static_cast<int>(Opt::Orientation)) == kVertical;
  angle = k.opt(static_cast<int>(Opt::Incline)) == 1;
  load = k.opt(static_cast<int>(Opt::LoadKrt));
}

namespace {

// The residuals are not formed here; the entries are their partial derivatives, given as lambdas.
// PatternSink drops the lambdas uncalled, so a read of x or d belongs inside a lambda or under if
// constexpr (V). A new entry must be added unconditionally or under a test that both passes decide
// alike, otherwise all later values shift against their columns.
template <class S>
void walk(S& s, const AxialView& v) {
  constexpr bool V = S::kValues;
  auto x = [&](P2 q, i64 off = 0) { return v.x(q, off); };
  auto d = [&](P2 q, i64 off = 0) { return v.d(q, off); };
  const AxialConst& c = v.c;
  // The factors stay at 1 in the pattern pass, where nothing is evaluated; the value pass loads
  // them once, before the first row.
  double F1 = 1.0, F12 = 1.0, F15 = 1.0, F22 = 1.0, F35 = 1.0, F39 = 1.0;
  if constexpr (V) {
    F1 = v.factor(1);
    F12 = v.factor(12);
    F15 = v.factor(15);
    F22 = v.factor(22);
    F35 = v.factor(35);
    F39 = v.factor(39);
  }
  const i64 L = v.l;
  const double ap = c.a_p;

  // 1. Vapour moles.
  s.row();
  // The residual is the sum of the L species moles minus the total, hence -1 for the total and 1
  // for a species.
  s.e(P2::VapMoles, 0, Fl::FF, [&] { return -1.0; });
  for (i64 i = 1; i <= L; ++i) s.e(P2::M1, i - 1, Fl::FF, [&] { return 1.0; });
  // 2. The overall enthalpy balance.
  double mwc = 0.0, mwg = 0.0, dh = 0.0, qc = 0.0;
  // qc already contains -dh, so the reaction heat acts on this row twice: through the coke term
  // and through the two lump terms. mwc and mwg are taken with kc and kg as species numbers
  // counted from 1.
  if constexpr (V) {
    mwc = v.k.mw[v.kc - 1];
    mwg = v.k.mw[v.kg - 1];
    dh = x(P2::GlblDH);
    qc = x(P2::CokeHeatAds) + kCokeHeatOfFormation * c.f_h - dh;
  }
  // The residual is d(TotalEnth) + d(QTotalLatent) - d(RiserQtransTot) - qc * F12 * d(MassCokeYld)
  // + (mwc * d(M1 at kc) + mwg * d(M1 at kg)) * F1 * dh * F12, with the latent term present in the
  // rate model only.
  s.row();
  s.e(P2::CokeHeatAds, 0, Fl::FF, [&] { return -F12 * d(P2::MassCokeYld); });
  // The coke part is positive here because qc holds -dh and is itself subtracted.
  s.e(P2::GlblDH, 0, Fl::FF,
      [&] { return (d(P2::MassCokeYld) + (mwc * d(P2::M1, v.kc - 1) + mwg * d(P2::M1, v.kg - 1)) * F1) * F12; });
  s.e(P2::MWFd1, v.kc - 1, Fl::FF, [&] { return d(P2::M1, v.kc - 1) * F1 * dh * F12; });
  s.e(P2::MWFd1, v.kg - 1, Fl::FF, [&] { return d(P2::M1, v.kg - 1) * F1 * dh * F12; });
  s.del(P2::TotalEnth, 0, [&] { return 1.0; });
  s.del(P2::MassCokeYld, 0, [&] { return -qc * F12; });
  if (v.rate) s.del(P2::QTotalLatent, 0, [&] { return 1.0; });
  s.del(P2::M1, v.kc - 1, [&] { return mwc * F1 * dh * F12; });
  s.del(P2::M1, v.kg - 1, [&] { return mwg * F1 * dh * F12; });
  s.del(P2::RiserQtransTot, 0, [&] { return -1.0; });
  // 3. Pressure.
  s.row();
  // The two derivatives add up to zero: pressure falls by as much as the accumulated drop grows.
  s.del(P2::RiserPres, 0, [&] { return 1.0; });
  s.del(P2::DPTotal, 0, [&] { return 1.0; });
  // 4. Vapour enthalpy: the host's derivatives with LOAD KRT DATA ALL,
  // zeros otherwise (composition at L + 3 .. 2L + 2, temperature at 2L + 3,
  // pressure at 2L + 4).
  const double* dd = s.enthalpy_derivatives(v);
  s.row();
  s.e(P2::VapEnth, 0, Fl::FT, [&] { return 1.0; });
  // The positions above count from 1 and dd from 0. With L = 3 the compositions are dd[5] to
  // dd[7], the temperature dd[8] and the pressure dd[9].
  s.e(P2::VapTemp, 0, Fl::FF, [&] { return dd == nullptr ? 0.0 : -dd[2 * L + 2]; });
  s.e(P2::RiserPres, 0, Fl::FF, [&] { return dd == nullptr ? 0.0 : -dd[2 * L + 3]; });
  for (i64 i = 1; i <= L; ++i) s.e(P2::M1, i - 1, Fl::FF, [&] { return dd == nullptr ? 0.0 : -dd[L + 1 + i]; });
  // 5. Molar volume (ideal gas; the pressure a level).
  s.row();
  // The residual is f_vm * VapMvol * (a_p * P + b_p) minus the gas constant times the converted
  // temperature. The offset b_p is lost in the derivative by pressure but must stay in the one by
  // volume.
  s.e(P2::RiserPres, 0, Fl::FF, [&] { return x(P2::VapMvol) * c.f_vm * ap; });
  s.e(P2::VapMvol, 0, Fl::FF, [&] { return c.f_vm * (ap * x(P2::RiserPres) + c.b_p); });
  s.e(P2::VapTemp, 0, Fl::FF, [&] { return -kGasConstant * c.a_t; });
  // The species mole balances.
  s.mole_balances();
  // Vapour mass, coke and solids.
  s.row();
  // Vapour loses the mass that coke gains, so the two derivatives cancel.
  s.del(P2::VapMass, 0, [&] { return 1.0; });
  s.del(P2::MassCokeYld, 0, [&] { return 1.0; });
  s.row();
  s.del(P2::MassCokeYld, 0, [&] { return 1.0; });
  s.del(P2::MassKCokeYld, 0, [&] { return -1.0; });
  s.del(P2::MassMCokeYld, 0, [&] { return -1.0; });
  for (int e = 0; e < 5; ++e) {
    // One row for each of five coke components: what is on the catalyst grows at the same rate as
    // the yield.
    s.row();
    s.del(P2::MCokeCat, e, [&] { return 1.0; });
    s.del(P2::MCokeYld, e, [&] { return -1.0; });
  }
  s.row();
  s.del(P2::MassCokeOnCat, 0, [&] { return 1.0; });
  s.del(P2::MassCokeYld, 0, [&] { return -1.0; });
  s.row();
  s.del(P2::MassSolid, 0, [&] { return 1.0; });
  s.del(P2::MassCokeOnCat, 0, [&] { return -1.0; });
  // Solid temperature: the vapour's gain by the interphase flux, or thermal
  // equilibrium.
  s.row();
  // The rate model sets d(TotVapEnth) = QIntphase * RiserLength * XSectArea, and its three level
  // entries are that product with one factor left out. The other case is just SolidTemp - VapTemp
  // = 0, so the number of non-zeros depends on this option.
  if (v.rate) {
    s.e(P2::QIntphase, 0, Fl::FF, [&] { return -x(P2::RiserLength) * x(P2::XSectArea); });
    s.e(P2::XSectArea, 0, Fl::FF, [&] { return -x(P2::QIntphase) * x(P2::RiserLength); });
    s.e(P2::RiserLength, 0, Fl::FF, [&] { return -x(P2::QIntphase) * x(P2::XSectArea); });
    s.del(P2::TotVapEnth, 0, [&] { return 1.0; });
  } else {
    s.e(P2::SolidTemp, 0, Fl::TT, [&] { return 1.0; });
    s.e(P2::VapTemp, 0, Fl::TT, [&] { return -1.0; });
  }
  // Length.
  s.row();
  // Length = LengthInit + Z * RiserLength; for example, 3 + 0.5 * 20 = 13.
  s.e(P2::Z, 0, Fl::FF, [&] { return x(P2::RiserLength); });
  s.e(P2::RiserLength, 0, Fl::FF, [&] { return x(P2::Z); });
  s.e(P2::LengthInit, 0, Fl::FT, [&] { return 1.0; });
  s.e(P2::Length, 0, Fl::FT, [&] { return -1.0; });
  // The pressure-drop split of each phase.
  const P2 vparts[4] = {P2::DPVap, P2::DPVapAccl, P2::DPVapHead, P2::DPVapWallFric};
  const P2 sparts[4] = {P2::DPSolid, P2::DPSolidAccl, P2::DPSolidHead, P2::DPSolidFric};
  // In both lists the total comes first and gets +ap; its three parts get -ap, so the total's
  // slope equals their sum. Reordering a list would change which term is the total.
  for (const P2* parts : {vparts, sparts}) {
    s.row();
    for (int r = 0; r < 4; ++r) s.del(parts[r], 0, [&, r] { return r == 0 ? ap : -ap; });
  }
  const double fv2 = c.f_v * c.f_v;
  s.row();
  // The residual is 2000 * ap * d(DPVapAccl) - VapDens * VoidFrac * d(VapVelSqrd) * f_rho * fv2.
  // The velocity factor is squared because the variable is already a squared velocity.
  s.e(P2::VapDens, 0, Fl::TT, [&] { return -x(P2::VoidFrac) * d(P2::VapVelSqrd) * c.f_rho * fv2; });
  s.e(P2::VoidFrac, 0, Fl::TT, [&] { return -x(P2::VapDens) * d(P2::VapVelSqrd) * c.f_rho * fv2; });
  s.del(P2::DPVapAccl, 0, [&] { return 2000.0 * ap; });
  s.del(P2::VapVelSqrd, 0, [&] { return -x(P2::VapDens) * x(P2::VoidFrac) * c.f_rho * fv2; });
  // Static head: with the angle, over the full height, or none.
  double sn = 0.0, cs = 0.0;
  if constexpr (V) {
    const double angle = x(P2::AngleInclRadians);
    sn = std::sin(angle);
    cs = std::cos(angle);
  }
  const double g = kGravity;
  s.row();
  // The angle option is tested first and so overrides the vertical one. The vertical branch is the
  // same balance with a sine of 1 and no angle column; with neither option the row only says that
  // the head does not change.
  if (v.angle) {
    s.e(P2::VapDens, 0, Fl::FF, [&] { return -g * sn * x(P2::RiserLength) * x(P2::VoidFrac) * c.f_rho * c.f_l; });
    s.e(P2::VoidFrac, 0, Fl::FF, [&] { return -g * sn * x(P2::RiserLength) * x(P2::VapDens) * c.f_rho * c.f_l; });
    s.e(P2::AngleInclRadians, 0, Fl::FF,
        [&] { return -g * cs * x(P2::RiserLength) * x(P2::VapDens) * c.f_rho * x(P2::VoidFrac) * c.f_l; });
    s.e(P2::RiserLength, 0, Fl::FF, [&] { return -g * sn * x(P2::VapDens) * c.f_rho * x(P2::VoidFrac) * c.f_l; });
    s.del(P2::DPVapHead, 0, [&] { return 1000.0 * ap; });
  } else if (v.vertical) {
    s.e(P2::VapDens, 0, Fl::FF, [&] { return -g * x(P2::RiserLength) * x(P2::VoidFrac) * c.f_rho * c.f_l; });
    s.e(P2::VoidFrac, 0, Fl::FF, [&] { return -g * x(P2::RiserLength) * x(P2::VapDens) * c.f_rho * c.f_l; });
    s.e(P2::RiserLength, 0, Fl::FF, [&] { return -g * x(P2::VapDens) * c.f_rho * x(P2::VoidFrac) * c.f_l; });
    s.del(P2::DPVapHead, 0, [&] { return 1000.0 * ap; });
  } else {
    s.del(P2::DPVapHead, 0, [&] { return 1.0; });
  }
  // Wall friction of the vapour.
  const double fw = fv2 * c.f_rho * c.f_l;
  s.row();
  // The residual is 500 * RiserID * d(DPVapWallFric) * f_l * ap minus friction factor * density *
  // squared velocity * length * fw. The entries after the first are that product with one variable
  // removed.
  s.e(P2::RiserID, 0, Fl::FF, [&] { return 500.0 * ap * d(P2::DPVapWallFric) * c.f_l; });
  s.e(P2::VapFricFact, 0, Fl::FF, [&] { return -x(P2::VapDens) * x(P2::SpfclVsqrd) * x(P2::RiserLength) * fw; });
  s.e(P2::VapDens, 0, Fl::FF, [&] { return -x(P2::VapFricFact) * x(P2::SpfclVsqrd) * x(P2::RiserLength) * fw; });
  s.e(P2::SpfclVsqrd, 0, Fl::FF, [&] { return -x(P2::VapDens) * x(P2::VapFricFact) * x(P2::RiserLength) * fw; });
  s.e(P2::RiserLength, 0, Fl::FF, [&] { return -x(P2::VapDens) * x(P2::VapFricFact) * x(P2::SpfclVsqrd) * fw; });
  s.del(P2::DPVapWallFric, 0, [&] { return 500.0 * x(P2::RiserID) * c.f_l * ap; });
  // Acceleration and static head of the solids.
  s.row();
  // BulkDens stands where the vapour row has density times void fraction, so this row has no void
  // fraction column.
  s.e(P2::BulkDens, 0, Fl::FF, [&] { return -d(P2::SolidVsqrd) * c.f_rho * fv2; });
  s.del(P2::DPSolidAccl, 0, [&] { return 2000.0 * ap; });
  s.del(P2::SolidVsqrd, 0, [&] { return -x(P2::BulkDens) * c.f_rho * fv2; });
  s.row();
  // These tests must stay the same in form as those of the vapour head, though a bulk density
  // replaces the product of two variables and each inclined or vertical case has one column fewer.
  if (v.angle) {
    s.e(P2::BulkDens, 0, Fl::FF, [&] { return -g * sn * x(P2::RiserLength) * c.f_rho * c.f_l; });
    s.e(P2::AngleInclRadians, 0, Fl::FF, [&] { return -g * cs * x(P2::RiserLength) * x(P2::BulkDens) * c.f_rho * c.f_l; });
    s.e(P2::RiserLength, 0, Fl::FF, [&] { return -g * sn * x(P2::BulkDens) * c.f_rho * c.f_l; });
    s.del(P2::DPSolidHead, 0, [&] { return 1000.0 * ap; });
  } else if (v.vertical) {
    s.e(P2::BulkDens, 0, Fl::FF, [&] { return -g * x(P2::RiserLength) * c.f_rho * c.f_l; });
    s.e(P2::RiserLength, 0, Fl::FF, [&] { return -g * x(P2::BulkDens) * c.f_rho * c.f_l; });
    s.del(P2::DPSolidHead, 0, [&] { return 1000.0 * ap; });
  } else {
    s.del(P2::DPSolidHead, 0, [&] { return 1.0; });
  }
  // Friction of the solids.
  const double kk = c.f_kg / c.f_a;
  s.row();
  s.e(P2::RiserID, 0, Fl::FF, [&] { return 500.0 * ap * d(P2::DPSolidFric); });
  s.e(P2::SolFricFact, 0, Fl::FF,
      [&] { return -kk * x(P2::SolidFlux) * x(P2::RiserLength) * c.f_v * x(P2::SolidVel); });
  s.e(P2::SolidFlux, 0, Fl::FF,
      [&] { return -kk * x(P2::SolFricFact) * x(P2::RiserLength) * c.f_v * x(P2::SolidVel); });
  s.e(P2::SolidVel, 0, Fl::FF,
      [&] { return -kk * x(P2::SolFricFact) * x(P2::SolidFlux) * x(P2::RiserLength) * c.f_v; });
  s.e(P2::RiserLength, 0, Fl::FF,
      [&] { return -kk * x(P2::SolFricFact) * x(P2::SolidFlux) * c.f_v * x(P2::SolidVel); });
  s.del(P2::DPSolidFric, 0, [&] { return 500.0 * x(P2::RiserID) * ap; });
  // The bend.
  s.row();
  // The residual is ap * (d(DPBend) - BendFactor * (d(DPVap) + d(DPSolid))), which makes the bend
  // loss a fraction of the two phase drops.
  s.e(P2::BendFactor, 0, Fl::FF, [&] { return -ap * (d(P2::DPVap) + d(P2::DPSolid)); });
  s.del(P2::DPBend, 0, [&] { return ap; });
  s.del(P2::DPVap, 0, [&] { return -x(P2::BendFactor) * ap; });
  s.del(P2::DPSolid, 0, [&] { return -x(P2::BendFactor) * ap; });
  // Hold-up, residence times, heat through the wall and volume.
  s.row();
  s.e(P2::BulkDens, 0, Fl::FF, [&] { return -F35 * x(P2::RiserLength) * x(P2::XSectArea); });
  s.e(P2::XSectArea, 0, Fl::FF, [&] { return -F35 * x(P2::RiserLength) * x(P2::BulkDens); });
  s.e(P2::RiserLength, 0, Fl::FF, [&] { return -F35 * x(P2::XSectArea) * x(P2::BulkDens); });
  s.del(P2::SolidsHoldup, 0, [&] { return 1.0; });
  const P2 vel[2] = {P2::VapVel, P2::SolidVel}, time[2] = {P2::EffVapResTime, P2::EffSolResTime};
  for (int r = 0; r < 2; ++r) {
    s.row();
    // Velocity times the slope of the residence time equals the riser length: with F22 = 1, a
    // velocity of 10 and a length of 20, the slope is 2.
    s.e(vel[r], 0, Fl::FT, [&, r] { return d(time[r]) * F22; });
    s.e(P2::RiserLength, 0, Fl::FT, [&] { return -1.0; });
    s.del(time[r], 0, [&, r] { return x(vel[r]) * F22; });
  }
  s.row();
  // Heat through the wall grows by flux times the cylinder surface, pi * InslOD * RiserLength,
  // with F39 as the conversion.
  s.e(P2::ExternFlux, 0, Fl::FT, [&] { return -kPi * x(P2::InslOD) * F39 * x(P2::RiserLength); });
  s.e(P2::InslOD, 0, Fl::FT, [&] { return -kPi * x(P2::ExternFlux) * F39 * x(P2::RiserLength); });
  s.e(P2::RiserLength, 0, Fl::FT, [&] { return -kPi * x(P2::InslOD) * x(P2::ExternFlux) * F39; });
  s.del(P2::RiserQtransTot, 0, [&] { return 1.0; });
  s.row();
  s.e(P2::XSectArea, 0, Fl::FT, [&] { return -F15 * x(P2::RiserLength); });
  s.e(P2::RiserLength, 0, Fl::FT, [&] { return -F15 * x(P2::XSectArea); });
  s.del(P2::RiserVolume, 0, [&] { return 1.0; });
}

// --- the pattern ------------------------------------------------------------------------

struct PatternSink {
  static constexpr bool kValues = false;
  const AxialView& v;
  eqs_int *rowc, *nnz, *rows, *cols;
  const AxialPatternCall& c;

  // The counter moves before the entries are declared, so a row has to be opened before its first
  // e or del.
  void row() { *rowc += 1; }
  template <class Fn>
  void e(P2 q, i64 off, Fl fl, Fn) {
    declare(rowc, nnz, rows, cols, v.p(q) + off, fl);
  }
  template <class Fn>
  void del(P2 q, i64 off, Fn) {
    // The column is that of x itself; the routine spreads it over the points of the element, so
    // one call can add several non-zeros.
    const eqs_int col = v.p(q) + off, unread = 0;
    EQS_QLVDELAS(rowc, nnz, rows, cols, &col, &unread, c.orders, &c.nvp, &c.iel, &c.ipt);
  }
  const double* enthalpy_derivatives(const AxialView&) { return nullptr; }
  void mole_balances() {
    const i64 before = *nnz;
    auto col = [&](P2 q, i64 off = 0) -> eqs_int { return v.p(q) + off; };
    // The counts are positions from 1, hence the -1: a block starting at column 100 with count 5
    // gives column 104.
    auto kl = [&](int w) -> eqs_int { return v.p(P2::KinL) + v.k.counts(w) - 1; };
    // The order is the argument order of the mole-balance routine and matches, item by item, the
    // values JacobianSink passes to EQX_FCCMBJAC. Change both lists together.
    const eqs_int mb[18] = {col(P2::M1),           col(P2::M1),          col(P2::MCokeYld),  col(P2::MCokeYld, 2),
                            col(P2::MassCokeYld),  col(P2::MassKCokeYld), col(P2::MFreeH),    col(P2::MolesCokeYld),
                            col(P2::XSectArea),    col(P2::RiserLength), col(P2::AMWCoke),   kl(36),
                            v.p(P2::KinPt) + v.k.counts(45) - 1, col(P2::NetGen), col(P2::RateVar), col(P2::MWFd1),
                            kl(35),                kl(27)};
    EQX_FCCMBAS(nullptr, rowc, nnz, rows, cols, c.orders, &c.nvp, &c.iel, &c.ipt, RISR_KSLOT(v.k), &mb[0], &mb[1],
                &mb[2], &mb[3], &mb[4], &mb[5], &mb[6], &mb[7], &mb[8], &mb[9], &mb[10], &mb[11], &mb[12], &mb[13],
                &mb[14], &mb[15], &mb[16], &mb[17]);
    if (c.debug == 110) trace_line(c.unit, "Spar FCC_MB: Cpt, NZ_pt, NZ_tot = ", {c.cpt, *nnz - before, *nnz});
  }
};

// --- the Jacobian -----------------------------------------------------------------------

struct JacobianSink {
  static constexpr bool kValues = true;
  const AxialView& v;
  eqs_int *eqn, *nz;
  double* a;
  AxialJacobianCall& j;

  void row() { *eqn += 1; }
  template <class Fn>
  void e(P2, i64, Fl, Fn value) {
    // *nz is the number of values written so far and thus also the index of the next free place,
    // counted from 0.
    a[*nz] = value();
    *nz += 1;
  }
  template <class Fn>
  void del(P2, i64, Fn factor) {
    // diag is zero because no row written by walk enters the same variable through both e and del;
    // the factor carries the whole contribution.
    const double fact = factor(), diag = 0.0;
    EQS_QLVDELJC(nz, j.dwt, &diag, &fact, a);
  }
  const double* enthalpy_derivatives(const AxialView& w) {
    // Below 2 the host is not called and the enthalpy row gets zeros. Otherwise the enthalpy h is
    // thrown away and only the derivatives left in j.work are used, so that array must stay
    // untouched until the row is written.
    if (w.load < 2) return nullptr;
    double h = 0.0;
    vapour_enthalpy(j.thermo, w.l, j.comp_no, w.at(P2::M1), w.at(P2::VapTemp), w.at(P2::RiserPres), h, j.work,
                    j.ierr);
    return j.work;
  }
  void mole_balances() {
    const i64 nz0 = *nz, eqn0 = *eqn;
    // The counters go in by pointer and advance by the whole block; the copies taken above only
    // serve the trace.
    EQX_FCCMBJAC(eqn, a, j.dwt, nz, RISR_KSLOT(v.k), v.at(P2::M1), v.dat(P2::M1), v.at(P2::MCokeYld),
                 v.dat(P2::MCokeYld, 2), v.at(P2::MassCokeYld), v.dat(P2::MassKCokeYld), v.dat(P2::MFreeH),
                 v.at(P2::MolesCokeYld), v.at(P2::XSectArea), v.at(P2::RiserLength), v.at(P2::AMWCoke), v.kin_l(36),
                 v.kin_pt(45), v.at(P2::NetGen), v.at(P2::RateVar), v.at(P2::MWFd1), v.kin_l(35), v.kin_l(27),
                 j.coke_aw, v.f, j.netgen);
    if (j.debug == 110) {
      trace_line(j.lulog, "Jac FCC_MB: Cpt, NZ_pt, NZ_tot = ", {j.cpt, *nz - nz0, *nz});
      trace_line(j.lulog, "            RES_pt, RES_tot = ", {*eqn - eqn0, *eqn});
    }
  }
};

}  // namespace

// Counting continues from the caller's row and nnz, so these rows can follow others already
// declared.
void axial_pattern(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const AxialView& v,
                   const AxialPatternCall& c) {
  PatternSink s{v, row, nnz, rows, cols, c};
  walk(s, v);
}

// eqn and nz must start in step with the pattern's counters for the same point. j is not const
// because the enthalpy call writes its work array and error code.
void axial_jacobian(eqs_int* eqn, double* a, eqs_int* nz, const AxialView& v, AxialJacobianCall& j) {
  JacobianSink s{v, eqn, nz, a, j};
  walk(s, v);
}

}  // namespace fcc::risr
