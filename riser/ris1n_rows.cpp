// The non-zeros of the every-point block, row by row, written once for the
// pattern and the Jacobian: the pattern declares each entry's column with
// its flags and kind, the Jacobian writes its value, so that the k-th value
// always lands on the k-th declared entry. The kinetic blocks' pattern and
// Jacobian routines are called where the residuals call theirs.
#include <cmath>

#include "frame/cokeprops.h"
#include "frame/guarded.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "riser/riser.h"


namespace fcc::risr {

namespace {

using kin::Cnt;
using kin::KinSlot;

}  // namespace

// Turns the walk's one-word kind into the two flags and the number the solver call takes. FF gives
// false, false, 1; FT gives false, true, 1; TT gives true, true, 1; TT2 and TT3 differ from TT
// only in the number, 2 or 3. The non-volatile block declares its entries through this function
// too.
void declare(const eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, i64 col, Fl fl) {
  const eqs_log t = 1, f = 0, unused = 0;
  const eqs_int kind = fl == Fl::TT3 ? 3 : fl == Fl::TT2 ? 2 : 1;
  const bool f1 = fl == Fl::TT || fl == Fl::TT2 || fl == Fl::TT3, f2 = fl != Fl::FF;
  EQS_NEXT_NZ(f1 ? &t : &f, f2 ? &t : &f, &kind, &unused, row, nnz, rows, cols, &col);
}

// Takes the sizes and switches out of the slot once. The walk chooses its rows by these members,
// so the views used for the pattern and the Jacobian must come from the same options, or the
// entries no longer line up.
BlockView::BlockView(const KinSlot& slot, const i64* positions) : k(slot), p{positions} {
  h2 = k.header(kin::Hdr::NHost);
  h5 = k.header(kin::Hdr::NLumps);
  h6 = k.header(kin::Hdr::NLight);
  h8 = k.header(kin::Hdr::NCounted);
  auto o = [&](Opt w) { return k.opt(static_cast<int>(w)); };
  vertical = o(Opt::Orientation) == kVertical;
  heat = o(Opt::HeatVars) == 1;
  salt = o(Opt::Saltation) == 1;
  chok = o(Opt::Choking) == 1;
  kothari = o(Opt::HeatCoef) == kKothari;
}

namespace {

// The columns of the kinetic blocks' value lists, position by position.
struct KinColumns {
  // The array order is the argument order of the kinetic pattern calls, and it has to agree with
  // the value lists in the Jacobian sink's ra, ng and dl.
  i64 ra[31], ng[19], dl[4];
};
KinColumns kinetic_columns(const BlockView& b) {
  // The counts are positions from 1 within their list, hence the minus one: a list starting at
  // column 500 with a count of 3 gives column 502.
  auto pt = [&](int w) { return b.p(P1::KinPt) + b.k.counts(w) - 1; };
  auto lp = [&](int w) { return b.p(P1::KinL) + b.k.counts(w) - 1; };
  KinColumns c{{b.p(P1::VapTemp), b.p(P1::RiserPres), b.p(P1::M1), b.p(P1::WF1), b.p(P1::VapVolume),
                b.p(P1::CokeWfrac), b.p(P1::VapTemp), b.p(P1::SolidTemp), b.p(P1::KinBulkDens), b.p(P1::VoidFrac),
                b.p(P1::Activity), b.p(P1::RateVar), b.p(P1::RcoefVar), pt(40), pt(41), pt(42), pt(43), pt(44),
                b.p(P1::FeedN), b.p(P1::FeedMetals), b.p(P1::CatToOil), lp(33), lp(38), lp(29), lp(30), lp(31),
                lp(24), lp(25), lp(26), lp(27), lp(32)},
               {b.p(P1::RateVar), pt(45), b.p(P1::NetGen), b.p(P1::MWFd1), b.p(P1::AMWCoke), lp(33), lp(34), lp(35),
                lp(38), lp(36), lp(37), lp(29), lp(30), lp(31), lp(24), lp(25), lp(26), lp(27), lp(28)},
               {b.p(P1::WF1), pt(43), b.p(P1::WpctFd1), lp(35)}};
  return c;
}


// --- the rows ---------------------------------------------------------------------------

template <class S>
void walk(S& s, const BlockView& b) {
  // Guards the work that needs real variable values, such as logarithms and powers. The pattern
  // sink cannot supply them; the locals stay zero there and are captured by lambdas it does not
  // call.
  constexpr bool V = S::kValues;
  auto x = [&](P1 q, i64 off = 0) { return b.value(q, off); };
  auto F = [&](int n) { return b.factor(n); };
  const BlockConst& c = b.c;
  using F_ = Fl;

  // 1. Vapour mass.
  s.row();
  // Read each group of entries as the partial derivatives of one residual, here
  // F(1)·VapAMW·VapMoles - VapMass. The residual routine must keep the same signs and scale.
  s.e(P1::VapAMW, 0, F_::FF, [&] { return F(1) * x(P1::VapMoles); });
  s.e(P1::VapMoles, 0, F_::FF, [&] { return F(1) * x(P1::VapAMW); });
  s.e(P1::VapMass, 0, F_::FT, [&] { return -1.0; });
  // 2. Species masses.
  for (i64 i = 1; i <= b.h8; ++i) {
    s.row();
    // The row is F(1)·mw·M1 - WF1·VapMass = 0.
    s.e(P1::M1, i - 1, F_::FT, [&] { return F(1) * b.k.mw[i - 1]; });
    s.e(P1::WF1, i - 1, F_::FF, [&] { return -x(P1::VapMass); });
    s.e(P1::VapMass, 0, F_::FF, [&] { return -x(P1::WF1, i - 1); });
    // The molecular weight is a variable only for the first h5 species, so the others have three
    // entries instead of four.
    if (i <= b.h5) s.e(P1::MWFd1, i - 1, F_::FF, [&] { return F(1) * x(P1::M1, i - 1); });
  }
  // 3. The delumped light species.
  s.dl();
  // 4 .. 7. Volume, catalyst and coke on catalyst.
  s.row();
  s.e(P1::VapVolume, 0, F_::FT, [&] { return 1.0; });
  s.e(P1::VapMoles, 0, F_::FF, [&] { return -F(10) * x(P1::VapMvol); });
  s.e(P1::VapMvol, 0, F_::FF, [&] { return -F(10) * x(P1::VapMoles); });
  s.row();
  s.e(P1::MassCatalyst, 0, F_::FT, [&] { return 1.0; });
  s.e(P1::CokeWfrac, 0, F_::FF, [&] { return x(P1::MassSolid); });
  // The row is MassCatalyst - (1 - CokeWfrac)·MassSolid = 0. With 100 of solid and a coke fraction
  // of 0.01 the catalyst is 99, the next row gives 1 of coke, and the ratio row gives 1/99.
  s.e(P1::MassSolid, 0, F_::FF, [&] { return -(1.0 - x(P1::CokeWfrac)); });
  s.row();
  s.e(P1::CokeWfrac, 0, F_::FF, [&] { return x(P1::MassSolid); });
  s.e(P1::MassSolid, 0, F_::FF, [&] { return x(P1::CokeWfrac); });
  s.e(P1::MassCokeOnCat, 0, F_::FT, [&] { return -1.0; });
  s.row();
  s.e(P1::CokeRatio, 0, F_::FF, [&] { return x(P1::MassCatalyst); });
  s.e(P1::MassCatalyst, 0, F_::FF, [&] { return x(P1::CokeRatio); });
  s.e(P1::MassCokeOnCat, 0, F_::FT, [&] { return -1.0; });
  // 8. Coke thermal properties: forward differences of the properties by
  // their twelve inputs (DX(12, 3): input m, property k at 12·(k-1) + m).
  double dx[36] = {};
  // This has to be a compile-time branch: the pattern sink has no coke_derivatives, so an ordinary
  // if would not compile.
  if constexpr (V) s.coke_derivatives(dx);
  // The rows' properties: heat capacity (3), enthalpy (1), density (2).
  const P1 own[3] = {P1::SolidCp, P1::SolidEnth, P1::ParticleDens};
  // Property numbers in the order of the rows above, not ascending. They pick the block of twelve
  // slopes: heat capacity is property 3 and temperature input 7, so its slope is dx[12·2 + 6] =
  // dx[30].
  const int prop[3] = {3, 1, 2};
  for (int r = 0; r < 3; ++r) {
    // Negated because the row is the variable minus the computed property. Input 1 is the coke
    // fraction, 2..6 the coke composition and 7..12 the temperature, pressure, densities and heat
    // capacities, as coke_derivatives passes them.
    auto d = [&, r](int m) { return -dx[12 * (prop[r] - 1) + m - 1]; };
    s.row();
    s.e(own[r], 0, F_::FT, [&] { return 1.0; });
    s.e(P1::SolidTemp, 0, F_::FT, [&, d] { return d(7); });
    s.e(P1::SolidInPres, 0, F_::FF, [&, d] { return d(8); });
    s.e(P1::CatInDens, 0, F_::FF, [&, d] { return d(9); });
    s.e(P1::CokeInDens, 0, F_::FF, [&, d] { return d(10); });
    s.e(P1::CatInCp, 0, F_::FF, [&, d] { return d(11); });
    s.e(P1::CokeInCp, 0, F_::FF, [&, d] { return d(12); });
    s.e(P1::CokeWfrac, 0, F_::FF, [&, d] { return d(1); });
    for (int e = 0; e < 5; ++e) s.e(P1::SolidInCokeC, e, F_::FF, [&, d, e] { return d(2 + e); });
  }
  // 9 .. 22. Diameter, bulk density, position, geometry, enthalpies,
  // pressure drops, loading and the vapour friction factor.
  s.row();
  // The kind is 3 here and 2 for the position row below; both still carry two true flags.
  s.e(P1::ParticleDiam, 0, F_::TT3, [&] { return 1.0; });
  s.e(P1::SolidInDiam, 0, F_::TT3, [&] { return -1.0; });
  s.row();
  s.e(P1::KinBulkDens, 0, F_::FT, [&] { return 1.0; });
  s.e(P1::BulkDens, 0, F_::FF, [&] { return -(1.0 - x(P1::CokeWfrac)); });
  s.e(P1::CokeWfrac, 0, F_::FF, [&] { return x(P1::BulkDens); });
  s.row();
  s.e(P1::Z, 0, F_::TT2, [&] { return 1.0; });
  s.row();
  s.e(P1::RiserOD, 0, F_::TT, [&] { return 1.0; });
  s.e(P1::RiserODOverall, 0, F_::TT, [&] { return -1.0; });
  s.row();
  // The wall counts twice across the diameter: an outer diameter of 1.0 and an inner one of 0.9
  // give a thickness of 0.05.
  s.e(P1::Wallthck, 0, F_::TT, [&] { return 2.0; });
  s.e(P1::RiserOD, 0, F_::TT, [&] { return -1.0; });
  s.e(P1::RiserID, 0, F_::TT, [&] { return 1.0; });
  s.row();
  s.e(P1::Wallthck, 0, F_::TT, [&] { return 1.0; });
  s.e(P1::WallthckOverall, 0, F_::TT, [&] { return -1.0; });
  s.row();
  s.e(P1::XSectArea, 0, F_::FT, [&] { return 1.0; });
  // The slope of π/4·F(14)·RiserID², with π taken as 3.14159.
  s.e(P1::RiserID, 0, F_::FF, [&] { return -1.570795 * F(14) * x(P1::RiserID); });
  s.row();
  s.e(P1::TotalEnth, 0, F_::TT, [&] { return 1.0; });
  s.e(P1::TotVapEnth, 0, F_::TT, [&] { return -1.0; });
  s.e(P1::TotSolidEnth, 0, F_::TT, [&] { return -1.0; });
  s.row();
  s.e(P1::TotVapEnth, 0, F_::FT, [&] { return 1.0; });
  s.e(P1::VapMoles, 0, F_::FF, [&] { return -F(11) * x(P1::VapEnth); });
  s.e(P1::VapEnth, 0, F_::FF, [&] { return -F(11) * x(P1::VapMoles); });
  s.row();
  s.e(P1::TotSolidEnth, 0, F_::FT, [&] { return 1.0; });
  s.e(P1::MassSolid, 0, F_::FF, [&] { return -F(12) * x(P1::SolidEnth); });
  s.e(P1::SolidEnth, 0, F_::FF, [&] { return -F(12) * x(P1::MassSolid); });
  s.row();
  // All four entries carry the same scale f_p, which leaves the solution of the row unchanged but
  // must match the residual's scale.
  s.e(P1::DPTotal, 0, F_::TT, [&] { return c.f_p; });
  s.e(P1::DPVap, 0, F_::TT, [&] { return -c.f_p; });
  s.e(P1::DPSolid, 0, F_::TT, [&] { return -c.f_p; });
  s.e(P1::DPBend, 0, F_::TT, [&] { return -c.f_p; });
  s.row();
  s.e(P1::SolidsLoading, 0, F_::FF, [&] { return x(P1::SolidVel); });
  s.e(P1::SolidVel, 0, F_::FF, [&] { return x(P1::SolidsLoading); });
  s.e(P1::SolidFlux, 0, F_::FT, [&] { return -1.0; });
  double lslope = 0.0, lx = 0.0;
  if constexpr (V) {
    // The term depends on the diameter over twice the roughness, so the roughness must not be
    // zero. The chain rule through lx gives both slopes: lx rises with the diameter and falls with
    // the roughness, hence the opposite signs.
    lx = x(P1::RiserID) / (2.0 * x(P1::WallRoughness));
    lslope = EQS_DDLNDX(&lx);
  }
  s.row();
  s.e(P1::VapFrTerm1, 0, F_::FT, [&] { return 1.0; });
  s.e(P1::RiserID, 0, F_::FF, [&] { return -1.7632 * lslope / (2.0 * x(P1::WallRoughness)); });
  s.e(P1::WallRoughness, 0, F_::FF, [&] { return 1.7632 * lx * lslope / x(P1::WallRoughness); });
  s.row();
  s.e(P1::VapFricFact, 0, F_::FF, [&] { return x(P1::VapFrTerm1) * x(P1::VapFrTerm1); });
  s.e(P1::VapFrTerm1, 0, F_::FF, [&] { return 2.0 * x(P1::VapFricFact) * x(P1::VapFrTerm1); });
  s.e(P1::VapFricDpParam, 0, F_::FT, [&] { return -1.0; });

  // 23. Solids friction, drag and terminal velocity.
  if (b.vertical) {
    s.row();
    // The row is SolFrTerm1 - f_v·SolidVel·VoidFrac³ = 0.
    s.e(P1::SolFrTerm1, 0, F_::FT, [&] { return 1.0; });
    s.e(P1::SolidVel, 0, F_::FF, [&] {
      const double e = x(P1::VoidFrac);
      return -c.f_v * e * e * e;
    });
    s.e(P1::VoidFrac, 0, F_::FF, [&] {
      const double e = x(P1::VoidFrac);
      return -3.0 * c.f_v * x(P1::SolidVel) * e * e;
    });
    s.row();
    s.e(P1::SolFricFact, 0, F_::FF, [&] { return x(P1::SolFrTerm1); });
    s.e(P1::SolFrTerm1, 0, F_::FF, [&] { return x(P1::SolFricFact); });
    s.e(P1::SolidFrac, 0, F_::FF, [&] { return -12.2 * x(P1::SolFricDpParam); });
    s.e(P1::SolFricDpParam, 0, F_::FF, [&] { return -12.2 * x(P1::SolidFrac); });
    s.row();
    // The row is 0.75·DragCoef·PartRe² - ArchNo = 0, without a division by the Reynolds number.
    s.e(P1::DragCoef, 0, F_::FF, [&] { return 0.75 * x(P1::PartRe) * x(P1::PartRe); });
    s.e(P1::PartRe, 0, F_::FF, [&] { return 1.5 * x(P1::DragCoef) * x(P1::PartRe); });
    s.e(P1::ArchNo, 0, F_::FT, [&] { return -1.0; });
    // The cube roots and their slopes.
    double d1 = 0.0, d2 = 0.0, r2 = 0.0, xr = 0.0, d3 = 0.0, r3 = 0.0, d4 = 0.0, p15 = 0.0;
    // Declared outside the guarded block because the lambdas below refer to them in both passes.
    double dx_rho = 0.0, dx_mu = 0.0, dx_drho = 0.0;
    if constexpr (V) {
      const double third = 1.0 / 3.0, mu = x(P1::VapVisc), rho = x(P1::VapDens), drho = x(P1::DeltaDens);
      const double a1 = x(P1::ArchNo) * mu * mu;
      d1 = ext_pow_slopes(a1, third, ext_pow(a1, third)).dydx;
      const double a2 = c.gc * drho * rho;
      r2 = ext_pow(a2, third);
      d2 = ext_pow_slopes(a2, third, r2).dydx;
      // Viscosity and density difference both divide here, so neither may be zero in a Jacobian
      // pass.
      const double den = 0.009806599617004395 * c.f_mu * mu * drho;
      xr = c.f_rho * rho * rho / den;
      r3 = ext_pow(xr, third);
      d3 = ext_pow_slopes(xr, third, r3).dydx;
      // dX by density, viscosity and density difference, free of X/0.
      dx_rho = 2.0 * c.f_rho * rho / den;
      dx_mu = -xr / mu;
      dx_drho = -xr / drho;
      const double ds = x(P1::NdimDiam);
      p15 = ext_pow(ds, 1.5);
      d4 = ext_pow_slopes(ds, 1.5, p15).dydx;
    }
    s.row();
    // The Archimedes relation in cube-root form: (ArchNo·VapVisc²)^(1/3) -
    // (gc·DeltaDens·VapDens)^(1/3)·F(23)·ParticleDiam = 0. Taking the root makes the row linear in
    // the particle diameter.
    s.e(P1::ArchNo, 0, F_::FF, [&] { return x(P1::VapVisc) * x(P1::VapVisc) * d1; });
    s.e(P1::VapVisc, 0, F_::FF, [&] { return 2.0 * x(P1::ArchNo) * x(P1::VapVisc) * d1; });
    s.e(P1::VapDens, 0, F_::FF,
        [&] { return -c.gc * x(P1::DeltaDens) * d2 * F(23) * x(P1::ParticleDiam); });
    s.e(P1::DeltaDens, 0, F_::FF,
        [&] { return -c.gc * x(P1::VapDens) * d2 * F(23) * x(P1::ParticleDiam); });
    s.e(P1::ParticleDiam, 0, F_::FF, [&] { return -r2 * F(23); });
    s.row();
    // The row is NdimDiam³ - ArchNo = 0.
    s.e(P1::NdimDiam, 0, F_::FF, [&] { return 3.0 * x(P1::NdimDiam) * x(P1::NdimDiam); });
    s.e(P1::ArchNo, 0, F_::FT, [&] { return -1.0; });
    s.row();
    s.e(P1::NdimTermVel, 0, F_::FT, [&] { return 1.0; });
    s.e(P1::TermVel, 0, F_::FF, [&] { return -c.f_v * r3; });
    s.e(P1::VapDens, 0, F_::FF, [&] { return -c.f_v * x(P1::TermVel) * d3 * dx_rho; });
    s.e(P1::VapVisc, 0, F_::FF, [&] { return -c.f_v * x(P1::TermVel) * d3 * dx_mu; });
    s.e(P1::DeltaDens, 0, F_::FF, [&] { return -c.f_v * x(P1::TermVel) * d3 * dx_drho; });
    s.row();
    // The row is NdimTermVel·(0.591·N^1.5 + 18) - N² = 0, with N the dimensionless diameter. For N
    // = 4 the bracket is 22.728 and the velocity about 0.704.
    s.e(P1::NdimTermVel, 0, F_::FF, [&] { return 0.591 * p15 + 18.0; });
    s.e(P1::NdimDiam, 0, F_::FF, [&] { return 0.591 * d4 * x(P1::NdimTermVel) - 2.0 * x(P1::NdimDiam); });
  } else {
    s.row();
    s.e(P1::SolFrTerm1, 0, F_::FT, [&] { return 1.0; });
    // The term is (SlipRatio - 1)²: a ratio of 1.5 gives 0.25 and an entry of -1.0. At a ratio of
    // 1 the slope vanishes, but the entry stays declared.
    s.e(P1::SlipRatio, 0, F_::FF, [&] { return -2.0 * (x(P1::SlipRatio) - 1.0); });
    s.row();
    const auto D = [&] { return x(P1::RiserID); };
    const auto Cd = [&] { return x(P1::DragCoef); };
    const auto rg = [&] { return x(P1::VapDens); };
    const auto P = [&] { return x(P1::SolFricDpParam); };
    const auto T = [&] { return x(P1::SolFrTerm1); };
    s.e(P1::SolFricFact, 0, F_::FF, [&] { return x(P1::ParticleDens) * x(P1::ParticleDiam); });
    s.e(P1::ParticleDens, 0, F_::FF, [&] { return x(P1::ParticleDiam) * x(P1::SolFricFact); });
    s.e(P1::ParticleDiam, 0, F_::FF, [&] { return x(P1::ParticleDens) * x(P1::SolFricFact); });
    // The second product of the row is 0.375·RiserID·DragCoef·VapDens·SolFricDpParam·SolFrTerm1;
    // each of the next five entries leaves out its own factor.
    s.e(P1::VapDens, 0, F_::FF, [&] { return -0.375 * D() * Cd() * P() * T(); });
    s.e(P1::DragCoef, 0, F_::FF, [&] { return -0.375 * D() * rg() * P() * T(); });
    s.e(P1::RiserID, 0, F_::FF, [&] { return -0.375 * Cd() * rg() * P() * T(); });
    s.e(P1::SolFrTerm1, 0, F_::FF, [&] { return -0.375 * D() * Cd() * rg() * P(); });
    s.e(P1::SolFricDpParam, 0, F_::FF, [&] { return -0.375 * D() * Cd() * rg() * T(); });
    double r6 = 0.0, d5 = 0.0;
    if constexpr (V) {
      r6 = ext_pow(x(P1::PartRe), 0.6);
      d5 = ext_pow_slopes(x(P1::PartRe), 0.6, r6).dydx;
    }
    s.row();
    // The drag coefficient times PartRe^0.6 is held at a constant, which has no derivative and so
    // does not appear here.
    s.e(P1::DragCoef, 0, F_::FF, [&] { return r6; });
    s.e(P1::PartRe, 0, F_::FF, [&] { return d5 * x(P1::DragCoef); });
  }

  // 24 .. 28. Slip and Reynolds numbers.
  s.row();
  s.e(P1::SlipRatio, 0, F_::FF, [&] { return x(P1::SolidVel); });
  s.e(P1::SolidVel, 0, F_::FF, [&] { return x(P1::SlipRatio); });
  s.e(P1::VapVel, 0, F_::FT, [&] { return -1.0; });
  s.row();
  // Slip velocity is vapour minus solid velocity, so it is negative when the solid runs faster.
  s.e(P1::SlipVel, 0, F_::TT, [&] { return 1.0; });
  s.e(P1::VapVel, 0, F_::TT, [&] { return -1.0; });
  s.e(P1::SolidVel, 0, F_::TT, [&] { return 1.0; });
  double se = 0.0, sde = 0.0, sx = 0.0;
  if constexpr (V) {
    // The slip factor decays from its entry value to its base value as base + (entry -
    // base)·exp(sx). With zp = 0.1 and a zone of 10 per cent, sx = -5 and under one per cent of
    // the difference is left. The position enters as the number zp, so the row has no entry for Z.
    sx = -500.0 * b.zp / x(P1::SlipEntrzonePct);
    EQS_DEXPDX(&sx, &se, &sde);
  }
  s.row();
  s.e(P1::SlipFact, 0, F_::FT, [&] { return 1.0; });
  s.e(P1::SlipParamEntry, 0, F_::FF, [&] { return -se; });
  s.e(P1::SlipParamBase, 0, F_::FF, [&] { return se - 1.0; });
  s.e(P1::SlipEntrzonePct, 0, F_::FF, [&] {
    return sx * sde * (x(P1::SlipParamEntry) - x(P1::SlipParamBase)) / x(P1::SlipEntrzonePct);
  });
  s.row();
  s.e(P1::PipeRe, 0, F_::FF, [&] { return x(P1::VapVisc); });
  s.e(P1::VapVisc, 0, F_::FF, [&] { return x(P1::PipeRe); });
  s.e(P1::VapDens, 0, F_::FF, [&] { return -F(24) * x(P1::RiserID) * x(P1::SpfclVel); });
  s.e(P1::RiserID, 0, F_::FF, [&] { return -F(24) * x(P1::VapDens) * x(P1::SpfclVel); });
  s.e(P1::SpfclVel, 0, F_::FF, [&] { return -F(24) * x(P1::RiserID) * x(P1::VapDens); });
  // Vertical risers use the terminal velocity and others the slip velocity. Both cases have five
  // entries, but in different columns, so the pattern depends on the orientation.
  const P1 vel = b.vertical ? P1::TermVel : P1::SlipVel;
  s.row();
  s.e(P1::PartRe, 0, F_::FF, [&] { return x(P1::VapVisc); });
  s.e(P1::VapVisc, 0, F_::FF, [&] { return x(P1::PartRe); });
  s.e(P1::VapDens, 0, F_::FF, [&] { return -F(24) * x(vel) * x(P1::ParticleDiam); });
  s.e(P1::ParticleDiam, 0, F_::FF, [&] { return -F(24) * x(P1::VapDens) * x(vel); });
  s.e(vel, 0, F_::FF, [&] { return -F(24) * x(P1::VapDens) * x(P1::ParticleDiam); });

  // 29. Interphase heat transfer.
  if (b.heat) {
    s.row();
    // Nusselt and Prandtl numbers are kept multiplied by the conductivity, so these two rows
    // contain no division.
    s.e(P1::Nusselt, 0, F_::FF, [&] { return x(P1::VapThCond); });
    s.e(P1::VapThCond, 0, F_::FF, [&] { return x(P1::Nusselt); });
    s.e(P1::HCoef, 0, F_::FF, [&] { return -F(29) * x(P1::ParticleDiam); });
    s.e(P1::ParticleDiam, 0, F_::FF, [&] { return -F(29) * x(P1::HCoef); });
    s.row();
    s.e(P1::Prandtl, 0, F_::FF, [&] { return x(P1::VapThCond); });
    s.e(P1::VapThCond, 0, F_::FF, [&] { return x(P1::Prandtl); });
    s.e(P1::VapHeatCap, 0, F_::FF, [&] { return -F(30) * x(P1::VapVisc); });
    s.e(P1::VapVisc, 0, F_::FF, [&] { return -F(30) * x(P1::VapHeatCap); });
    s.row();
    s.e(P1::Nusselt, 0, F_::FT, [&] { return 1.0; });
    // The correlation decides the shape of the row: three entries with this one, five with the
    // other, which also depends on the Prandtl number and the voidage. Changing the option calls
    // for a new pattern.
    if (b.kothari) {
      double r13 = 0.0, d6 = 0.0;
      if constexpr (V) {
        r13 = ext_pow(x(P1::PartRe), 1.3);
        d6 = ext_pow_slopes(x(P1::PartRe), 1.3, r13).dydx;
      }
      s.e(P1::PartRe, 0, F_::FF, [&] { return -0.03 * d6 * x(P1::HCoefParam); });
      s.e(P1::HCoefParam, 0, F_::FT, [&] { return -0.03 * r13; });
    } else {
      double A = 0.0, B = 0.0, C = 0.0, r2 = 0.0, r7 = 0.0, p3 = 0.0, d7 = 0.0, d8 = 0.0, d9 = 0.0;
      if constexpr (V) {
        const double re = x(P1::PartRe), pr = x(P1::Prandtl), e = x(P1::VoidFrac);
        r2 = ext_pow(re, 0.2);
        r7 = ext_pow(re, 0.7);
        p3 = ext_pow(pr, 1.0 / 3.0);
        d7 = ext_pow_slopes(re, 0.2, r2).dydx;
        d8 = ext_pow_slopes(re, 0.7, r7).dydx;
        d9 = ext_pow_slopes(pr, 1.0 / 3.0, p3).dydx;
        // With e = 0.5 this gives A = 3.25 and B = 0.43. The form e·|e| has slope 2·|e|, so both
        // polynomials share the factor |e| - 1 in the voidage entry below.
        A = 7.0 - 10.0 * e + 5.0 * e * std::fabs(e);
        B = 1.33 - 2.4 * e + 1.2 * e * std::fabs(e);
        C = 1.0 + 0.7 * r2 * p3;
      }
      const auto P = [&] { return x(P1::HCoefParam); };
      s.e(P1::PartRe, 0, F_::FF, [&] { return -P() * p3 * (0.7 * d7 * A + d8 * B); });
      s.e(P1::Prandtl, 0, F_::FF, [&] { return -P() * d9 * (0.7 * r2 * A + r7 * B); });
      s.e(P1::VoidFrac, 0, F_::FF,
          [&] { return -P() * (10.0 * C + 2.4 * r7 * p3) * (std::fabs(x(P1::VoidFrac)) - 1.0); });
      s.e(P1::HCoefParam, 0, F_::FT, [&] { return -(C * A + r7 * p3 * B); });
    }
    const auto dt = [&] { return x(P1::SolidTemp) - x(P1::VapTemp); };
    s.row();
    s.e(P1::QIntphase, 0, F_::FT, [&] { return 1.0; });
    // Heat is counted positive from solid to vapour; the two temperature entries are equal and
    // opposite.
    s.e(P1::HCoef, 0, F_::FF, [&] { return -F(31) * dt() * x(P1::AIntphase); });
    s.e(P1::AIntphase, 0, F_::FF, [&] { return -F(31) * dt() * x(P1::HCoef); });
    s.e(P1::SolidTemp, 0, F_::FF, [&] { return -F(31) * x(P1::HCoef) * x(P1::AIntphase); });
    s.e(P1::VapTemp, 0, F_::FF, [&] { return F(31) * x(P1::HCoef) * x(P1::AIntphase); });
    s.row();
    s.e(P1::AIntphase, 0, F_::FF, [&] { return x(P1::ParticleDiam); });
    s.e(P1::ParticleDiam, 0, F_::FF, [&] { return x(P1::AIntphase); });
    // Spheres have an area of 6/d per unit of their volume; the row keeps it as
    // AIntphase·ParticleDiam - 6·SolidFrac = 0.
    s.e(P1::SolidFrac, 0, F_::FT, [&] { return -6.0; });
    s.row();
    s.e(P1::APartsurf, 0, F_::FT, [&] { return 1.0; });
    s.e(P1::ParticleDiam, 0, F_::FT, [&] { return -6.28318 * F(14) * x(P1::ParticleDiam); });
    double le = 0.0, lde = 0.0, lxq = 0.0;
    if constexpr (V) {
      // The latent duty builds up along the riser as duty·efficiency·(1 - exp(lxq)), so it is zero
      // at zp = 0. The zone length divides and must not be zero.
      lxq = -b.zp * x(P1::QvapRateParam) / x(P1::QvapEntrZonePct);
      EQS_DEXPDX(&lxq, &le, &lde);
    }
    const auto q1 = [&] { return x(P1::FeedVapDuty); };
    const auto q2 = [&] { return x(P1::QvapDutyEffParam); };
    const auto q4 = [&] { return x(P1::QvapEntrZonePct); };
    s.row();
    s.e(P1::QLatent, 0, F_::FT, [&] { return 1.0; });
    s.e(P1::FeedVapDuty, 0, F_::FF, [&] { return -q2() * (1.0 - le); });
    s.e(P1::QvapDutyEffParam, 0, F_::FF, [&] { return -q1() * (1.0 - le); });
    s.e(P1::QvapRateParam, 0, F_::FF, [&] { return -b.zp * lde * q1() * q2() / q4(); });
    s.e(P1::QvapEntrZonePct, 0, F_::FF, [&] { return -lxq * lde * q1() * q2() / q4(); });
  }

  // 30. Densities, properties, velocities, flux and the wall.
  s.row();
  // F(38) converts the flux; the product of velocity, solid fraction and particle density is on
  // the other side of the row.
  s.e(P1::SolidFlux, 0, F_::FT, [&] { return F(38); });
  s.e(P1::ParticleDens, 0, F_::FF, [&] { return -x(P1::SolidVel) * x(P1::SolidFrac); });
  s.e(P1::SolidFrac, 0, F_::FF, [&] { return -x(P1::SolidVel) * x(P1::ParticleDens); });
  s.e(P1::SolidVel, 0, F_::FF, [&] { return -x(P1::SolidFrac) * x(P1::ParticleDens); });
  s.row();
  s.e(P1::SolidFrac, 0, F_::TT, [&] { return 1.0; });
  s.e(P1::VoidFrac, 0, F_::TT, [&] { return 1.0; });
  s.row();
  s.e(P1::BulkDens, 0, F_::FT, [&] { return 1.0; });
  s.e(P1::ParticleDens, 0, F_::FF, [&] { return -x(P1::SolidFrac); });
  s.e(P1::SolidFrac, 0, F_::FF, [&] { return -x(P1::ParticleDens); });
  s.row();
  s.e(P1::DeltaDens, 0, F_::TT, [&] { return 1.0; });
  s.e(P1::ParticleDens, 0, F_::TT, [&] { return -1.0; });
  s.e(P1::VapDens, 0, F_::TT, [&] { return 1.0; });
  s.row();
  s.e(P1::VapDens, 0, F_::FF, [&] { return F(4) * x(P1::VapMoles) * x(P1::VapMvol); });
  s.e(P1::VapMoles, 0, F_::FF, [&] { return F(4) * x(P1::VapMvol) * x(P1::VapDens); });
  s.e(P1::VapMvol, 0, F_::FF, [&] { return F(4) * x(P1::VapMoles) * x(P1::VapDens); });
  s.e(P1::VapMass, 0, F_::FT, [&] { return -1.0; });
  // Each property row has only its own column, so for the solver these properties do not move with
  // temperature or composition within the Jacobian. Adding such a dependence means adding entries
  // here as well as in the residual.
  for (const P1 q : {P1::VapVisc, P1::VapHeatCap, P1::VapThCond}) {
    s.row();
    s.e(q, 0, F_::TT, [&] { return 1.0; });
  }
  s.row();
  s.e(P1::VapVel, 0, F_::FF, [&] { return x(P1::VoidFrac); });
  s.e(P1::VoidFrac, 0, F_::FF, [&] { return x(P1::VapVel); });
  s.e(P1::SpfclVel, 0, F_::FF, [&] { return -1.0; });
  s.row();
  s.e(P1::VapVelSqrd, 0, F_::FT, [&] { return 1.0; });
  // The square keeps its sign, v·|v|, whose slope is 2·|v|. At v = -3 the row gives -9 and an
  // entry of -6; a plain square would lose the flow direction.
  s.e(P1::VapVel, 0, F_::FF, [&] { return -2.0 * std::fabs(x(P1::VapVel)); });
  s.row();
  s.e(P1::SpfclVel, 0, F_::FF, [&] { return x(P1::XSectArea); });
  s.e(P1::XSectArea, 0, F_::FF, [&] { return x(P1::SpfclVel); });
  s.e(P1::VapMoles, 0, F_::FF, [&] { return -F(25) * x(P1::VapMvol); });
  s.e(P1::VapMvol, 0, F_::FF, [&] { return -F(25) * x(P1::VapMoles); });
  s.row();
  s.e(P1::SpfclVsqrd, 0, F_::FT, [&] { return 1.0; });
  s.e(P1::SpfclVel, 0, F_::FF, [&] { return -2.0 * std::fabs(x(P1::SpfclVel)); });
  if (b.vertical) {
    s.row();
    // The vertical row is f_v·(SolidVel - VapVel + SlipFact·TermVel) = 0: the solid lags the
    // vapour by a corrected terminal velocity.
    s.e(P1::SolidVel, 0, F_::FT, [&] { return c.f_v; });
    s.e(P1::VapVel, 0, F_::FT, [&] { return -c.f_v; });
    s.e(P1::SlipFact, 0, F_::FF, [&] { return c.f_v * x(P1::TermVel); });
    s.e(P1::TermVel, 0, F_::FF, [&] { return c.f_v * x(P1::SlipFact); });
  } else {
    double G = 0.0, H = 0.0, d10 = 0.0, d11 = 0.0;
    if constexpr (V) {
      const double gd = c.lm * x(P1::ParticleDiam), hd = c.f_rho * x(P1::ParticleDens);
      G = ext_pow(gd, 0.3);
      H = ext_pow(hd, 0.5);
      d10 = ext_pow_slopes(gd, 0.3, G).dydx;
      d11 = ext_pow_slopes(hd, 0.5, H).dydx;
    }
    s.row();
    s.e(P1::SolidVel, 0, F_::FF, [&] { return x(P1::SlipFact); });
    // The other orientation solves SlipFact·SolidVel = (1 - 0.0638·G·H)·SpfclVel. With G·H = 5 the
    // bracket is 0.681. G and H depend on particle diameter and density, which adds the last two
    // entries.
    s.e(P1::SpfclVel, 0, F_::FF, [&] { return 0.0638 * G * H - 1.0; });
    s.e(P1::SlipFact, 0, F_::FF, [&] { return x(P1::SolidVel); });
    s.e(P1::ParticleDiam, 0, F_::FF, [&] { return 0.0638 * c.lm * d10 * H * x(P1::SpfclVel); });
    s.e(P1::ParticleDens, 0, F_::FF, [&] { return 0.0638 * c.f_rho * d11 * G * x(P1::SpfclVel); });
  }
  s.row();
  s.e(P1::SolidVsqrd, 0, F_::FT, [&] { return 1.0; });
  s.e(P1::SolidVel, 0, F_::FF, [&] { return -2.0 * std::fabs(x(P1::SolidVel)); });
  s.row();
  s.e(P1::SolidFlux, 0, F_::FF, [&] { return F(8) * x(P1::XSectArea); });
  s.e(P1::XSectArea, 0, F_::FF, [&] { return F(8) * x(P1::SolidFlux); });
  s.e(P1::MassSolid, 0, F_::FT, [&] { return -1.0; });
  s.row();
  s.e(P1::InslOD, 0, F_::TT, [&] { return 1.0; });
  s.e(P1::Inslthck, 0, F_::TT, [&] { return -2.0; });
  s.e(P1::RiserOD, 0, F_::TT, [&] { return -1.0; });
  s.row();
  s.e(P1::Inslthck, 0, F_::TT, [&] { return 1.0; });
  s.e(P1::InslThckOverall, 0, F_::TT, [&] { return -1.0; });
  s.row();
  s.e(P1::InsideWallHCoef, 0, F_::TT, [&] { return 1.0; });
  s.e(P1::WallHCoefParam, 0, F_::TT, [&] { return -1.0; });
  // Three temperatures stored side by side: offset 0 faces the solid, offset 1 lies between wall
  // and insulation and offset 2 is on the far side of the insulation.
  const auto Tw = [&] { return x(P1::TempWall); };
  const auto Ti = [&] { return x(P1::TempWall, 1); };
  const auto Te = [&] { return x(P1::TempWall, 2); };
  s.row();
  s.e(P1::ExternFlux, 0, F_::FF, [&] { return 1.0; });
  // The flux is F(33)·h·(wall - solid), so it is negative when the wall is colder than the solid.
  s.e(P1::InsideWallHCoef, 0, F_::FF, [&] { return -F(33) * (Tw() - x(P1::SolidTemp)); });
  s.e(P1::TempWall, 0, F_::FF, [&] { return -F(33) * x(P1::InsideWallHCoef); });
  s.e(P1::SolidTemp, 0, F_::FF, [&] { return F(33) * x(P1::InsideWallHCoef); });
  const auto W = [&] { return x(P1::Wallthck); };
  const auto Di = [&] { return x(P1::InslOD); };
  const auto q = [&] { return x(P1::ExternFlux); };
  const auto kw = [&] { return x(P1::WallThCond); };
  const auto id_od = [&] { return x(P1::RiserID) + x(P1::RiserOD); };
  s.row();
  // The row is W·InslOD·q - 0.5·k·(RiserID + RiserOD)·(Ti - Tw)·F(40) = 0: conduction over the
  // mean wall diameter, with the flux referred to the insulation's outer diameter.
  s.e(P1::InslOD, 0, F_::FF, [&] { return W() * q(); });
  s.e(P1::ExternFlux, 0, F_::FF, [&] { return W() * Di(); });
  s.e(P1::Wallthck, 0, F_::FF, [&] { return Di() * q(); });
  s.e(P1::TempWall, 0, F_::FF, [&] { return 0.5 * kw() * id_od() * F(40); });
  s.e(P1::TempWall, 1, F_::FF, [&] { return -0.5 * kw() * id_od() * F(40); });
  s.e(P1::RiserOD, 0, F_::FF, [&] { return -0.5 * kw() * (Ti() - Tw()) * F(40); });
  s.e(P1::RiserID, 0, F_::FF, [&] { return -0.5 * kw() * (Ti() - Tw()) * F(40); });
  s.e(P1::WallThCond, 0, F_::FF, [&] { return -0.5 * id_od() * (Ti() - Tw()) * F(40); });
  const auto Wi = [&] { return x(P1::Inslthck); };
  const auto ki = [&] { return x(P1::InslThCond); };
  const auto di_od = [&] { return Di() + x(P1::RiserOD); };
  s.row();
  // The insulation diameter occurs in the flux term and in the mean diameter, so both parts go
  // into one entry; two entries would break the count. Since the thickness multiplies, a zero
  // thickness simply makes the two temperatures equal.
  s.e(P1::InslOD, 0, F_::FF, [&] { return Wi() * q() - 0.5 * ki() * (Te() - Ti()) * F(40); });
  s.e(P1::ExternFlux, 0, F_::FF, [&] { return Wi() * Di(); });
  s.e(P1::Inslthck, 0, F_::FF, [&] { return Di() * q(); });
  s.e(P1::TempWall, 1, F_::FF, [&] { return 0.5 * ki() * di_od() * F(40); });
  s.e(P1::TempWall, 2, F_::FF, [&] { return -0.5 * ki() * di_od() * F(40); });
  s.e(P1::RiserOD, 0, F_::FF, [&] { return -0.5 * ki() * (Te() - Ti()) * F(40); });
  s.e(P1::InslThCond, 0, F_::FF, [&] { return -0.5 * di_od() * (Te() - Ti()) * F(40); });

  // 31. Saltation.
  if (b.salt) {
    double pw = 0.0, dfr = 0.0, dt2 = 0.0, sq = 0.0, dsq = 0.0;
    if constexpr (V) {
      const double fr = x(P1::SaltFroude), t2 = x(P1::SaltTerm2);
      // Base and exponent are both variables here, so both slopes of the power are needed: dydx
      // for the Froude number and dydp for the second term.
      pw = ext_pow(fr, t2);
      const PowSlopes sl = ext_pow_slopes(fr, t2, pw);
      dfr = sl.dydx;
      dt2 = sl.dydp;
      const double g = c.gc * x(P1::RiserID);
      EQS_DSQRTDX(&g, &sq, &dsq);
    }
    const auto T1 = [&] { return x(P1::SaltTerm1); };
    const auto U = [&] { return x(P1::SaltVel); };
    s.row();
    s.e(P1::SaltLoad, 0, F_::FF, [&] { return 1.0; });
    s.e(P1::SaltTerm1, 0, F_::FF, [&] { return -pw; });
    s.e(P1::SaltFroude, 0, F_::FF, [&] { return -T1() * dfr; });
    s.e(P1::SaltTerm2, 0, F_::FF, [&] { return -T1() * dt2; });
    s.row();
    s.e(P1::SaltTerm1, 0, F_::FF, [&] {
      const double t1 = T1();
      // The slope of a base-10 logarithm, with ln 10 taken as 2.3025. The residual has to use the
      // same digits for the derivative to be exact.
      return EQS_DDLNDX(&t1) / 2.3025;
    });
    s.e(P1::ParticleDiam, 0, F_::FT, [&] { return 1440.0 * c.lm; });
    s.row();
    s.e(P1::SaltTerm2, 0, F_::FT, [&] { return 1.0; });
    s.e(P1::ParticleDiam, 0, F_::FT, [&] { return -1100.0 * c.lm; });
    s.row();
    // The row is F(21)·SaltFroude·√(gc·RiserID) - SaltVel = 0; gc in the diameter entry comes from
    // the chain rule.
    s.e(P1::SaltFroude, 0, F_::FF, [&] { return F(21) * sq; });
    s.e(P1::RiserID, 0, F_::FF, [&] { return F(21) * x(P1::SaltFroude) * c.gc * dsq; });
    s.e(P1::SaltVel, 0, F_::FT, [&] { return -1.0; });
    const auto A = [&] { return x(P1::XSectArea); };
    const auto rg = [&] { return x(P1::VapDens); };
    const auto L = [&] { return x(P1::SaltLoad); };
    s.row();
    s.e(P1::SaltLoad, 0, F_::FF, [&] { return F(5) * A() * rg() * U(); });
    s.e(P1::VapDens, 0, F_::FF, [&] { return F(5) * A() * L() * U(); });
    s.e(P1::XSectArea, 0, F_::FF, [&] { return F(5) * rg() * L() * U(); });
    s.e(P1::SaltVel, 0, F_::FF, [&] { return F(5) * A() * rg() * L(); });
    s.e(P1::MassSolid, 0, F_::FT, [&] { return -1.0; });
    s.row();
    // The row is (100 + pct)·SaltVel - 100·SpfclVel = 0. A saltation velocity of 10 and a
    // superficial one of 12 give 20 per cent, and a negative result means below saltation.
    s.e(P1::PctAbvSalt, 0, F_::FF, [&] { return U(); });
    s.e(P1::SaltVel, 0, F_::FF, [&] { return 100.0 + x(P1::PctAbvSalt); });
    s.e(P1::SpfclVel, 0, F_::FT, [&] { return -100.0; });
  }

  // 32. Choking.
  if (b.chok) {
    const auto ec = [&] { return x(P1::ChokVoid); };
    const auto T = [&] { return x(P1::ChokTerm1); };
    s.row();
    // The row is ChokTerm1·ParticleDens·(1 - ChokVoid) - F(38)·SolidFlux = 0.
    s.e(P1::ChokTerm1, 0, F_::FF, [&] { return x(P1::ParticleDens) * (1.0 - ec()); });
    s.e(P1::ParticleDens, 0, F_::FF, [&] { return (1.0 - ec()) * T(); });
    s.e(P1::ChokVoid, 0, F_::FF, [&] { return -x(P1::ParticleDens) * T(); });
    s.e(P1::SolidFlux, 0, F_::FT, [&] { return -F(38); });
    s.row();
    s.e(P1::ChokVel, 0, F_::FT, [&] { return 1.0; });
    // The choking velocity is the voidage times the first term less the terminal velocity. TermVel
    // has its own rows only in the vertical branch of this walk.
    s.e(P1::ChokVoid, 0, F_::FF, [&] { return -(T() - x(P1::TermVel)); });
    s.e(P1::ChokTerm1, 0, F_::FF, [&] { return -ec(); });
    s.e(P1::TermVel, 0, F_::FF, [&] { return ec(); });
    double R = 0.0, d13 = 0.0, e47 = 0.0, d12 = 0.0, vv = 0.0;
    if constexpr (V) {
      const double a = c.f_rho * x(P1::VapDens);
      R = ext_pow(a, 0.77);
      d13 = ext_pow_slopes(a, 0.77, R).dydx;
      e47 = ext_pow(ec(), 4.7);
      d12 = ext_pow_slopes(ec(), 4.7, e47).dydx;
      vv = c.f_v * T();
    }
    const double lm2250 = 2250.0 * c.lm;
    s.row();
    // The row is (R·vv·|vv| + 2250·lm·D)·e47 - 2250·lm·D = 0, with e47 the choking voidage to the
    // power 4.7. Multiplying through by that power avoids a negative exponent; vv·|vv| again keeps
    // the sign.
    s.e(P1::ChokVoid, 0, F_::FF, [&] { return (R * vv * std::fabs(vv) + lm2250 * x(P1::RiserID)) * d12; });
    s.e(P1::VapDens, 0, F_::FF, [&] { return c.f_rho * d13 * vv * std::fabs(vv) * e47; });
    s.e(P1::ChokTerm1, 0, F_::FF, [&] { return 2.0 * R * c.f_v * std::fabs(vv) * e47; });
    s.e(P1::RiserID, 0, F_::FF, [&] { return lm2250 * (e47 - 1.0); });
    s.row();
    // The same percentage form as for saltation, measured from the choking velocity.
    s.e(P1::PctAbvChok, 0, F_::FF, [&] { return x(P1::ChokVel); });
    s.e(P1::ChokVel, 0, F_::FF, [&] { return 100.0 + x(P1::PctAbvChok); });
    s.e(P1::SpfclVel, 0, F_::FT, [&] { return -100.0; });
  }

  // 33, 34. Rates and net generation.
  s.ra();
  // The kinetic rows come last and advance the same row and entry counters, so both sinks must
  // make these two calls in this order.
  s.ng();
}

// --- the pattern ------------------------------------------------------------------------

struct PatternSink {
  // This sink has no coke_derivatives and its e ignores the value lambda, so a pattern can be
  // built before the variables hold usable numbers.
  static constexpr bool kValues = false;
  const BlockView& b;
  eqs_int *rowc, *nnz, *rows, *cols;
  i64 cpt, debug, unit;
  KinColumns kc;

  void row() { *rowc += 1; }
  template <class Fn>
  void e(P1 q, i64 off, Fl fl, Fn) {
    // A variable's column is the block position of its first element plus the offset, so TempWall
    // with offset 2 is two columns further on.
    declare(rowc, nnz, rows, cols, b.p(q) + off, fl);
  }
  void dl() {
    // The light species follow the h8 counted ones, so their first index is h8 + 1; with h8 = 20
    // they start at 21.
    const eqs_int first = b.h8 + 1, nlight = b.h6;
    const i64* d = kc.dl;
    EQX_FCCDLAS(rowc, nnz, rows, cols, &first, &nlight, RISR_KHEAD(b.k), &d[0], &d[1], &d[2], &d[3]);
  }
  void ra() {
    // Kept only for the trace below, which reports how many entries the call added at this point
    // and the running total.
    const i64 before = *nnz;
    const i64* r = kc.ra;
    EQX_FCCRAAS(nullptr, rowc, nnz, rows, cols, RISR_KSLOT(b.k), &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6],
                &r[7], &r[8], &r[9], &r[10], &r[11], &r[12], &r[13], &r[14], &r[15], &r[16], &r[17], &r[18], &r[19],
                &r[20], &r[21], &r[22], &r[23], &r[24], &r[25], &r[26], &r[27], &r[28], &r[29], &r[30]);
    if (debug == 110) trace_line(unit, "Spar FCC_RA: Cpt, NZ_pt, NZ_tot = ", {cpt, *nnz - before, *nnz});
  }
  void ng() {
    const i64 before = *nnz;
    const i64* g = kc.ng;
    EQX_FCCNGAS(rowc, nnz, rows, cols, RISR_KSLOT(b.k), &g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &g[6], &g[7],
                &g[8], &g[9], &g[10], &g[11], &g[12], &g[13], &g[14], &g[15], &g[16], &g[17], &g[18]);
    if (debug == 110) trace_line(unit, "Spar FCC_NG: Cpt, NZ_pt, NZ_tot = ", {cpt, *nnz - before, *nnz});
  }
};

// --- the Jacobian -----------------------------------------------------------------------

struct JacobianSink {
  static constexpr bool kValues = true;
  const BlockView& b;
  // Both counters belong to the caller and run on across blocks, so nz is the index of the next
  // free value in a.
  eqs_int *eqn, *nz;
  double* a;
  JacobianCall& j;

  void row() { *eqn += 1; }
  template <class Fn>
  void e(P1, i64, Fl, Fn value) {
    // Constant and zero derivatives are written too; position in a is the only link to the
    // declared column.
    a[*nz] = value();
    *nz += 1;
  }
  void coke_derivatives(double* dx) {
    // Coke fraction first, then the five composition values. This order defines inputs 1..6 of the
    // slope array that the walk reads.
    const double makeup[6] = {b.value(P1::CokeWfrac),        b.value(P1::SolidInCokeC),
                              b.value(P1::SolidInCokeC, 1), b.value(P1::SolidInCokeC, 2),
                              b.value(P1::SolidInCokeC, 3), b.value(P1::SolidInCokeC, 4)};
    double props[3] = {};
    // Of the outputs only dx is used; props is discarded here. The status goes to j.ierr, which is
    // not tested before the walk continues, so the caller has to look at it.
    EQS_COKTHERMDX(nullptr, makeup, b.at(P1::SolidTemp), b.at(P1::SolidInPres), b.at(P1::CatInDens),
                   b.at(P1::CokeInDens), b.at(P1::CatInCp), b.at(P1::CokeInCp), props, dx, j.ierr);
  }
  void dl() {
    const eqs_int first = b.h8 + 1, nlight = b.h6;
    EQX_FCCDLJAC(eqn, a, nullptr, nz, &first, &nlight, RISR_KHEAD(b.k), b.at(P1::WF1), b.kin_pt(43),
                 b.at(P1::WpctFd1), b.kin_l(35), &j.luerr, &j.lulog, j.ierr);
  }
  void ra() {
    const i64 nz0 = *nz, eqn0 = *eqn;
    // The species flows come from the call's own array, while the pattern declares their entries
    // in the columns of M1, so the array must follow the species order of M1.
    const double* flows = j.flows;
    EQX_FCCRAJAC(eqn, a, nullptr, nz, RISR_KSLOT(b.k), &j.debug, b.at(P1::VapTemp), b.at(P1::RiserPres), flows,
                 b.at(P1::WF1), b.at(P1::VapVolume), b.at(P1::CokeWfrac), b.at(P1::VapTemp), b.at(P1::SolidTemp),
                 b.at(P1::KinBulkDens), b.at(P1::VoidFrac), b.at(P1::Activity), b.at(P1::RateVar),
                 b.at(P1::RcoefVar), b.kin_pt(40), b.kin_pt(41), b.kin_pt(42), b.kin_pt(43), b.kin_pt(44),
                 b.at(P1::FeedN), b.at(P1::FeedMetals), b.at(P1::CatToOil), b.kin_l(33), b.kin_l(38), b.kin_l(29),
                 b.kin_l(30), b.kin_l(31), b.kin_l(24), b.kin_l(25), b.kin_l(26), b.kin_l(27), b.kin_l(32), j.rates,
                 j.rconst, &j.luerr, &j.lulog, j.ierr);
    if (j.debug == 110) {
      trace_line(j.lulog, "Jac FCC_RA: Cpt, NZ_pt, NZ_tot = ", {j.cpt, *nz - nz0, *nz});
      trace_line(j.lulog, "            RES_pt, RES_tot = ", {*eqn - eqn0, *eqn});
    }
  }
  void ng() {
    const i64 nz0 = *nz, eqn0 = *eqn;
    // Argument for argument this follows the ng list of kinetic_columns, then adds the rates and
    // net generation from the call.
    EQX_FCCNGJAC(eqn, a, nullptr, nz, RISR_KSLOT(b.k), b.at(P1::RateVar), b.kin_pt(45), b.at(P1::NetGen),
                   b.at(P1::MWFd1), b.at(P1::AMWCoke), b.kin_l(33), b.kin_l(34), b.kin_l(35), b.kin_l(38),
                   b.kin_l(36), b.kin_l(37), b.kin_l(29), b.kin_l(30), b.kin_l(31), b.kin_l(24), b.kin_l(25),
                   b.kin_l(26), b.kin_l(27), b.kin_l(28), j.rates, j.netgen);
    if (j.debug == 110) {
      trace_line(j.lulog, "Jac FCC_NG: Cpt, NZ_pt, NZ_tot = ", {j.cpt, *nz - nz0, *nz});
      trace_line(j.lulog, "            RES_pt, RES_tot = ", {*eqn - eqn0, *eqn});
    }
  }
};

}  // namespace

// The counters are advanced in place, so blocks can be declared one after another; cpt, debug and
// unit only serve the trace.
void ris1n_pattern(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, i64 cpt, const BlockView& b, i64 debug,
                   i64 unit) {
  PatternSink s{b, row, nnz, rows, cols, cpt, debug, unit, kinetic_columns(b)};
  walk(s, b);
}

// The view must have the same sizes and switches as the one given to ris1n_pattern, and the blocks
// must be visited in the same order.
void ris1n_jacobian(eqs_int* eqn, double* a, eqs_int* nz_tot, const BlockView& b, JacobianCall& j) {
  JacobianSink s{b, eqn, nz_tot, a, j};
  walk(s, b);
}

}  // namespace fcc::risr
