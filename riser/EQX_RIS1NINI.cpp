// Starting values of the every-point block at one point: most of the
// block's equations evaluated forward, each solved for one variable, from
// the flows, temperatures, pressure, coke, pressure-drop parts and lumped
// values the point already holds; then the light species, the rates and
// the net generation. Every quotient with a zero divisor is 0, so that the
// values stay finite (they are only a start).
#include <cmath>

#include "frame/cokeprops.h"
#include "frame/guarded.h"
#include "riser/riser.h"


namespace {

double quot(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

}  // namespace

extern "C" void EQX_RIS1NINI(FCC_KIN_SLOT_PARAMS, const eqs_int* debug, double* rates, double* rconst,
                             double* netgen, const double* zp, double* xp, double* xl, const double* factors,
                             const eqs_int* pos, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr) {
  using namespace fcc::risr;
  using fcc::ext_pow;
  using fcc::i64;
  // 1. The constants, from the host's units of this call.
  BlockConst c;
  block_constants(c, *luerr, *lulog, ierr);
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  BlockView b(k, pos);
  b.xp = xp;
  b.xl = xl;
  auto at = [&](P1 q, i64 off = 0) -> double& { return const_cast<double&>(*b.at(q, off)); };
  auto F = [&](int n) { return factors[n - 1]; };
  const double third = 1.0 / 3.0;
  const double sf = 0.02499997615814209, vf = 0.9750000238418579;  // single-precision 0.025 and 0.975

  // 2. Mean molecular weight and weight fractions.
  const double moles = at(P1::VapMoles), mass = at(P1::VapMass), mvol = at(P1::VapMvol);
  at(P1::VapAMW) = quot(mass, moles * F(1));
  for (i64 i = 1; i <= b.h8; ++i) at(P1::WF1, i - 1) = quot(at(P1::M1, i - 1) * F(1) * k.mw[i - 1], mass);
  // 3. The light species.
  {
    const eqs_int first = b.h8 + 1, nlight = b.h6;
    EQX_FCCDLINI(&first, &nlight, FCC_KIN_SLOT_HEAD_NAMES, &at(P1::WF1), const_cast<double*>(b.kin_pt(43)),
                 &at(P1::WpctFd1), const_cast<double*>(b.kin_l(35)), luerr, lulog, ierr);
  }
  // 4. Volume, catalyst and coke on catalyst.
  const double w0 = at(P1::CokeWfrac), msolid = at(P1::MassSolid), mcoke = at(P1::MassCokeOnCat);
  at(P1::VapVolume) = moles * mvol * F(10);
  at(P1::MassCatalyst) = (1.0 - w0) * msolid;
  at(P1::CokeWfrac) = quot(mcoke, msolid);
  at(P1::CokeRatio) = quot(mcoke, (1.0 - w0) * msolid);
  // 5. Coke thermal properties.
  const double makeup[6] = {quot(mcoke, msolid),    at(P1::SolidInCokeC),    at(P1::SolidInCokeC, 1),
                            at(P1::SolidInCokeC, 2), at(P1::SolidInCokeC, 3), at(P1::SolidInCokeC, 4)};
  double props[3] = {};
  EQS_COKTHERM(nullptr, makeup, &at(P1::SolidTemp), &at(P1::SolidInPres), &at(P1::CatInDens), &at(P1::CokeInDens),
               &at(P1::CatInCp), &at(P1::CokeInCp), props, nullptr, ierr);
  const double h = props[0], rhos = props[1], cp = props[2];
  // 6. Solids, geometry and densities.
  const double d = at(P1::SolidInDiam);
  at(P1::ParticleDiam) = d;
  at(P1::SolidFrac) = sf;
  at(P1::VoidFrac) = vf;
  at(P1::SolidCp) = cp;
  at(P1::BulkDens) = sf * rhos;
  const double od = at(P1::RiserODOverall);
  at(P1::RiserOD) = od;
  at(P1::KinBulkDens) = (1.0 - w0) * sf * rhos;
  const double wall = at(P1::WallthckOverall);
  at(P1::Wallthck) = wall;
  const double id = od - 2.0 * wall;
  at(P1::RiserID) = id;
  at(P1::ParticleDens) = rhos;
  const double area = 0.7853975 * F(14) * id * id;
  at(P1::XSectArea) = area;
  const double rho = quot(mass, F(4) * moles * mvol);
  at(P1::VapDens) = rho;
  const double drho = rhos - rho;
  at(P1::DeltaDens) = drho;
  at(P1::SolidEnth) = h;
  // 7. Transport properties.
  const double mu = quot(0.01078, c.f_mu);
  at(P1::VapVisc) = mu;
  at(P1::VapHeatCap) = kVapHeatCap * c.f_cp;
  at(P1::VapThCond) = 0.02485 * c.f_k;
  // 8. Enthalpy flows and the total pressure drop (a plain sum of the
  // differences).
  at(P1::TotVapEnth) = at(P1::VapEnth) * F(11) * moles;
  at(P1::TotSolidEnth) = F(12) * msolid * h;
  at(P1::TotalEnth) = at(P1::TotVapEnth) + at(P1::TotSolidEnth);
  at(P1::DPTotal) = at(P1::DPVap) + at(P1::DPBend) + at(P1::DPSolid);
  // 9. Flux and velocities.
  const double flux = quot(msolid, F(8) * area);
  at(P1::SolidFlux) = flux;
  const double spfcl = quot(F(25) * moles * mvol, area);
  at(P1::SpfclVel) = spfcl;
  const double vv = spfcl / vf;
  at(P1::VapVel) = vv;
  at(P1::VapVelSqrd) = vv * std::fabs(vv);
  at(P1::SpfclVsqrd) = spfcl * std::fabs(spfcl);
  at(P1::SolidVel) = vv;
  at(P1::SolidVsqrd) = at(P1::VapVelSqrd);
  at(P1::SolidsLoading) = quot(flux, vv);
  // 10. Friction, in the vertical forms for both orientations.
  const double lx = 0.5 * quot(id, at(P1::WallRoughness));
  const double term1 = 1.7632 * EQS_DLN(&lx) + 3.36;
  at(P1::VapFrTerm1) = term1;
  at(P1::VapFricFact) = quot(at(P1::VapFricDpParam), term1 * term1);
  const double sterm1 = c.f_v * vf * vf * vf * vv;
  at(P1::SolFrTerm1) = sterm1;
  at(P1::SolFricFact) = quot(12.2 * at(P1::SolFricDpParam) * sf, sterm1);
  // 11. Drag and terminal velocity (vertical pipe).
  if (b.vertical) {
    const double fd = F(23) * d;
    const double ar = quot(fd * fd * fd * rho * c.gc * drho, mu * mu);
    at(P1::ArchNo) = ar;
    // A plain power of the single-precision 0.33 (signed below 0, so that
    // it stays finite).
    const double ds = ar >= 0.0 ? std::pow(ar, 0.33000001311302185) : -std::pow(-ar, 0.33000001311302185);
    at(P1::NdimDiam) = ds;
    const double us = quot(ds * ds, 0.591 * ext_pow(ds, 1.5) + 18.0);
    at(P1::NdimTermVel) = us;
    const double xr = quot(c.f_rho * rho * rho, 0.009806599617004395 * c.f_mu * mu * drho);
    at(P1::TermVel) = quot(us, c.f_v * ext_pow(xr, third));
  }
  // 12. Slip and Reynolds numbers.
  at(P1::SlipRatio) = quot(vv, at(P1::SolidVel));
  at(P1::SlipVel) = vv - at(P1::SolidVel);
  const double sx = quot(-500.0 * *zp, at(P1::SlipEntrzonePct));
  at(P1::SlipFact) = EQS_DEXP(&sx) * (at(P1::SlipParamEntry) - at(P1::SlipParamBase)) + at(P1::SlipParamBase);
  at(P1::PipeRe) = quot(id * spfcl * rho * F(24), mu);
  double re = 0.0;
  if (b.vertical) {
    re = quot(rho * F(24) * d * at(P1::TermVel), mu);
    at(P1::PartRe) = re;
    at(P1::DragCoef) = quot(at(P1::ArchNo), 0.75 * re * re);
  } else {
    // The superficial velocity in place of the slip, which starts at 0:
    // the drag row is then met by a finite coefficient.
    re = quot(rho * F(24) * d * spfcl, mu);
    at(P1::PartRe) = re;
    at(P1::DragCoef) = quot(18.5, ext_pow(re, 0.6));
  }
  // 13. Interphase heat transfer.
  if (b.heat) {
    const double kc = at(P1::VapThCond), hc = at(P1::HCoef);
    at(P1::Prandtl) = quot(F(30) * at(P1::VapHeatCap) * mu, kc);
    const double nu = quot(hc * F(29) * d, kc);
    at(P1::Nusselt) = nu;
    at(P1::QIntphase) = (at(P1::SolidTemp) - at(P1::VapTemp)) * hc * F(31) * at(P1::AIntphase);
    at(P1::HCoefParam) = quot(nu, 0.03 * ext_pow(re, 1.3));
    at(P1::AIntphase) = quot(6.0 * sf, d);
    at(P1::APartsurf) = 3.14159 * F(14) * d * d;
    const double qx = quot(-*zp * at(P1::QvapRateParam), at(P1::QvapEntrZonePct));
    at(P1::QLatent) = at(P1::FeedVapDuty) * at(P1::QvapDutyEffParam) * (1.0 - EQS_DEXP(&qx));
  }
  // 14. Wall and insulation: the insulation's inner face 90 K above its
  // outer face, the flux through the insulation for that difference.
  const double insl = at(P1::InslThckOverall), insl_od = 2.0 * insl + od;
  at(P1::InslOD) = insl_od;
  at(P1::InsideWallHCoef) = at(P1::WallHCoefParam);
  const double dt = quot(90.0, c.f_tk);
  const double q = quot(-0.5 * at(P1::InslThCond) * F(40) * (od + insl_od) * dt, insl_od * insl);
  at(P1::ExternFlux) = q;
  at(P1::TempWall, 1) = at(P1::TempWall, 2) + dt;
  at(P1::Inslthck) = insl;
  at(P1::TempWall) = quot(q, F(33) * at(P1::WallHCoefParam)) + at(P1::SolidTemp);
  // 15. Saltation.
  if (b.salt) {
    const double ex = -2.3025 * (1440.0 * c.lm * d + 1.96);
    const double t1 = EQS_DEXP(&ex);
    at(P1::SaltTerm1) = t1;
    const double u = 5.0 * spfcl;
    at(P1::SaltVel) = u;
    const double t2 = 1100.0 * c.lm * d + 2.5;
    at(P1::SaltTerm2) = t2;
    const double g = c.gc * id;
    const double fr = quot(u, F(21) * EQS_DSQRT(&g));
    at(P1::SaltFroude) = fr;
    double pw = 0.0, unused = 0.0;
    const double eps = 0.0001;
    const eqs_log no = 0;
    EQS_EPOWDX(&fr, &t2, &pw, &unused, &unused, &eps, &no);
    at(P1::SaltLoad) = pw * t1;
    at(P1::PctAbvSalt) = quot((spfcl - u) * 100.0, u);
  }
  // 16. Choking.
  if (b.chok) {
    at(P1::ChokVoid) = 0.5;
    const double t = quot(flux * F(38), 0.5 * rhos);
    at(P1::ChokTerm1) = t;
    // Part_Term_Vel as the choking rows read it (a horizontal pipe has
    // none: they read position 1 there).
    const double cv = 0.5 * (t - at(P1::TermVel));
    at(P1::ChokVel) = cv;
    at(P1::PctAbvChok) = quot((spfcl - cv) * 100.0, cv);
  }
  // 17. Rates (the molar flows in the host's unit) and net generation.
  auto pt = [&](int wd) { return const_cast<double*>(b.kin_pt(wd)); };
  auto lp = [&](int wd) { return const_cast<double*>(b.kin_l(wd)); };
  EQX_FCCRAINI(FCC_KIN_SLOT_NAMES, debug, &at(P1::VapTemp), &at(P1::RiserPres), &at(P1::M1), &at(P1::WF1),
               &at(P1::VapVolume), &at(P1::CokeWfrac), &at(P1::VapTemp), &at(P1::SolidTemp), &at(P1::KinBulkDens),
               &at(P1::VoidFrac), &at(P1::Activity), &at(P1::RateVar), &at(P1::RcoefVar), pt(40), pt(41), pt(42),
               pt(43), pt(44), &at(P1::FeedN), &at(P1::FeedMetals), &at(P1::CatToOil), lp(33), lp(38), lp(29),
               lp(30), lp(31), lp(24), lp(25), lp(26), lp(27), lp(32), rates, rconst, luerr, lulog, ierr);
  EQX_FCCNGINI(FCC_KIN_SLOT_NAMES, &at(P1::RateVar), pt(45), &at(P1::NetGen), &at(P1::MWFd1), &at(P1::AMWCoke),
                 lp(33), lp(34), lp(35), lp(38), lp(36), lp(37), lp(29), lp(30), lp(31), lp(24), lp(25), lp(26),
                 lp(27), lp(28), rates, netgen);
}
