// The residuals of the every-point block: the vapour's mass, volume and
// composition, catalyst and coke on catalyst, the solids' thermal
// properties, geometry, enthalpy and pressure-drop totals, friction, drag
// and terminal velocity, slip, Reynolds numbers, interphase heat transfer,
// densities and transport properties, velocities, saltation and choking,
// the wall; then the light species, the rates and the net generation.
#include <cmath>

#include "frame/cokeprops.h"
#include "frame/guarded.h"
#include "riser/riser.h"


namespace {
constinit fcc::risr::BlockConstCache g_const{};
}  // namespace

// Each row is left side minus right side, zero at the solution, and its place in f is fixed only
// by the order of the calls below. Moving, adding or dropping a row therefore needs the same
// change in the pattern and the Jacobian. The options change the number of rows together with the
// number of variables. No step here tests ierr, so the rows are all written and the caller has to
// look at it afterwards.
extern "C" void EQX_RIS1NRES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, const eqs_int* debug, double* rates,
                             double* rconst, double* netgen, const double* zp, const double* xp, const double* xl,
                             const double* factors, const eqs_int* pos, const eqs_int* luerr, const eqs_int* lulog,
                             eqs_int* ierr) {
  using namespace fcc::risr;
  using fcc::ext_pow;
  using fcc::i64;
  const BlockConst& c = g_const.get(*luerr, *lulog, ierr);
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  const BlockView b(k, pos, xp, xl, factors, c, *zp);
  auto x = [&](P1 q, i64 off = 0) { return b.value(q, off); };
  // Factors are numbered from 1: F(1) is factors[0].
  auto F = [&](int n) { return factors[n - 1]; };
  // The counter is the zero-based index of the next free row. Entered at 40, the first residual
  // goes to f[40] and leaves 41; the kinetic routines below continue from the same counter.
  auto put = [&](double r) { f[(*counter)++] = r; };
  const double third = 1.0 / 3.0;

  const double moles = x(P1::VapMoles), mass = x(P1::VapMass), w = x(P1::CokeWfrac);
  const double msolid = x(P1::MassSolid);
  // 1, 2. Vapour and species masses.
  put(x(P1::VapAMW) * moles * F(1) - mass);
  // Kept as a product, so a zero vapour mass causes no division, where the starting values need a
  // guarded quotient.
  for (i64 i = 1; i <= b.h8; ++i) put(x(P1::M1, i - 1) * F(1) * k.mw[i - 1] - x(P1::WF1, i - 1) * mass);
  // 3. The delumped light species.
  {
    // The light species come right after the first h8 ones: with h8 = 10 and h6 = 4 they are
    // species 11 to 14.
    const eqs_int first = b.h8 + 1, nlight = b.h6;
    EQX_FCCDLRES(counter, f, &first, &nlight, FCC_KIN_SLOT_HEAD_NAMES, b.at(P1::WF1), b.kin_pt(43),
                 b.at(P1::WpctFd1), b.kin_l(35), luerr, lulog, ierr);
  }
  // 4 .. 7.
  put(x(P1::VapVolume) - moles * x(P1::VapMvol) * F(10));
  // The coke fraction is based on total solids, the coke ratio on catalyst alone. For 1000 of
  // solids and w = 0.01, the catalyst is 990, the coke 10 and the ratio 10/990 = 0.0101.
  put(x(P1::MassCatalyst) - (1.0 - w) * msolid);
  put(msolid * w - x(P1::MassCokeOnCat));
  put(x(P1::CokeRatio) * x(P1::MassCatalyst) - x(P1::MassCokeOnCat));
  // 8. Coke thermal properties of the solid.
  const double makeup[6] = {w,
                            x(P1::SolidInCokeC),
                            x(P1::SolidInCokeC, 1),
                            x(P1::SolidInCokeC, 2),
                            x(P1::SolidInCokeC, 3),
                            x(P1::SolidInCokeC, 4)};
  double props[3] = {};
  EQS_COKTHERM(nullptr, makeup, b.at(P1::SolidTemp), b.at(P1::SolidInPres), b.at(P1::CatInDens),
               b.at(P1::CokeInDens), b.at(P1::CatInCp), b.at(P1::CokeInCp), props, nullptr, ierr);
  // props holds enthalpy, density and heat capacity in that order, while the rows take heat
  // capacity first.
  put(x(P1::SolidCp) - props[2]);
  put(x(P1::SolidEnth) - props[0]);
  put(x(P1::ParticleDens) - props[1]);
  // 9 .. 22.
  put(x(P1::ParticleDiam) - x(P1::SolidInDiam));
  put(x(P1::KinBulkDens) - x(P1::BulkDens) * (1.0 - w));
  put(x(P1::Z) - *zp);
  const double od = x(P1::RiserOD), id = x(P1::RiserID), wall = x(P1::Wallthck);
  put(od - x(P1::RiserODOverall));
  put(2.0 * wall - od + id);
  put(wall - x(P1::WallthckOverall));
  const double area = x(P1::XSectArea);
  put(area - 0.7853975 * F(14) * id * id);
  put(x(P1::TotalEnth) - x(P1::TotVapEnth) - x(P1::TotSolidEnth));
  put(x(P1::TotVapEnth) - moles * x(P1::VapEnth) * F(11));
  put(x(P1::TotSolidEnth) - msolid * F(12) * x(P1::SolidEnth));
  // Pressure differences convert with the unit factor only.
  put(c.f_p * (x(P1::DPTotal) - x(P1::DPVap) - x(P1::DPBend) - x(P1::DPSolid)));
  const double vs = x(P1::SolidVel), flux = x(P1::SolidFlux);
  put(x(P1::SolidsLoading) * vs - flux);
  // Inner radius over roughness, so the roughness must not be zero. A ratio of 500 gives a term of
  // 1.7632 * 6.2146 + 3.36 = 14.32, and the friction factor is the parameter divided by its
  // square.
  const double lx = 0.5 * id / x(P1::WallRoughness);
  const double term1 = x(P1::VapFrTerm1);
  put(term1 - (1.7632 * EQS_DLN(&lx) + 3.36));
  put(x(P1::VapFricFact) * term1 * term1 - x(P1::VapFricDpParam));
  // 23. Solids friction, drag and terminal velocity.
  const double eps = x(P1::VoidFrac), sfrac = x(P1::SolidFrac), mu = x(P1::VapVisc), rho = x(P1::VapDens);
  const double drho = x(P1::DeltaDens), d = x(P1::ParticleDiam), re = x(P1::PartRe), cd = x(P1::DragCoef);
  // Seven rows for a vertical pipe against three for a horizontal one; the difference matches the
  // four extra positions EQX_RIS1NIDX gives a vertical pipe. SolFrTerm1 changes meaning with the
  // branch: solids velocity times void fraction cubed, or the squared excess of the slip ratio
  // over 1.
  if (b.vertical) {
    const double ar = x(P1::ArchNo), ds = x(P1::NdimDiam), us = x(P1::NdimTermVel), ut = x(P1::TermVel);
    put(x(P1::SolFrTerm1) - c.f_v * vs * eps * eps * eps);
    put(x(P1::SolFricFact) * x(P1::SolFrTerm1) - 12.2 * sfrac * x(P1::SolFricDpParam));
    put(0.75 * cd * re * re - ar);
    // The Archimedes number's definition with the cube root taken on both sides, which makes the
    // row linear in the particle diameter.
    put(ext_pow(ar * mu * mu, third) - ext_pow(c.gc * drho * rho, third) * d * F(23));
    // The starting value uses the power 0.33 instead of the exact cube root, so this row does not
    // start at zero: for ar = 1500 it gives ds = 11.17, whose cube is about 1394.
    put(ds * ds * ds - ar);
    const double xr = c.f_rho * rho * rho / (0.009806599617004395 * c.f_mu * mu * drho);
    put(us - c.f_v * ext_pow(xr, third) * ut);
    // Gives the dimensionless terminal velocity directly from the diameter: ds = 4 yields 16 /
    // (0.591 * 8 + 18) = 0.704.
    put((0.591 * ext_pow(ds, 1.5) + 18.0) * us - ds * ds);
  } else {
    const double sr = x(P1::SlipRatio) - 1.0;
    put(x(P1::SolFrTerm1) - sr * sr);
    put(x(P1::ParticleDens) * d * x(P1::SolFricFact) -
        0.375 * id * cd * rho * x(P1::SolFricDpParam) * x(P1::SolFrTerm1));
    put(ext_pow(re, 0.6) * cd - 18.5);
  }
  // 24 .. 28.
  const double vv = x(P1::VapVel), spfcl = x(P1::SpfclVel), slip = x(P1::SlipFact);
  put(x(P1::SlipRatio) * vs - vv);
  put(x(P1::SlipVel) + vs - vv);
  // The slip factor falls from its entry value at zp = 0 towards its base value. With a zone of 10
  // and zp = 0.02 the exponent is -1, so entry 2.0 and base 1.2 give 1.2 + 0.8 * 0.368 = 1.49. The
  // zone must not be zero.
  const double sx = -500.0 * *zp / x(P1::SlipEntrzonePct);
  put(slip - x(P1::SlipParamBase) - EQS_DEXP(&sx) * (x(P1::SlipParamEntry) - x(P1::SlipParamBase)));
  put(x(P1::PipeRe) * mu - id * rho * F(24) * spfcl);
  const double vel = b.vertical ? x(P1::TermVel) : x(P1::SlipVel);
  put(re * mu - vel * rho * F(24) * d);
  // 29. Interphase heat transfer.
  if (b.heat) {
    const double kc = x(P1::VapThCond), h = x(P1::HCoef), nu = x(P1::Nusselt), pr = x(P1::Prandtl);
    put(nu * kc - h * F(29) * d);
    put(pr * kc - x(P1::VapHeatCap) * F(30) * mu);
    // Either correlation writes exactly one row, so the choice leaves the row count alone, and
    // HCoefParam scales the result in both. The second is Gunn's: at a void fraction of 1 and
    // vanishing Reynolds number it leaves a Nusselt number of 2. The Prandtl row is written even
    // where the first form does not use it.
    if (b.kothari) {
      put(nu - 0.03 * ext_pow(re, 1.3) * x(P1::HCoefParam));
    } else {
      const double p3 = ext_pow(pr, third);
      const double a = (1.0 + 0.7 * ext_pow(re, 0.2) * p3) * (7.0 - 10.0 * eps + 5.0 * eps * std::fabs(eps));
      const double bb = ext_pow(re, 0.7) * p3 * (1.33 - 2.4 * eps + 1.2 * eps * std::fabs(eps));
      put(nu - (a + bb) * x(P1::HCoefParam));
    }
    // h·a·ΔT, a duty per volume: the coefficient's factor to the duty unit
    // (F31), with no mass flow in it and the difference a difference.
    put(x(P1::QIntphase) - (x(P1::SolidTemp) - x(P1::VapTemp)) * h * F(31) * x(P1::AIntphase));
    put(x(P1::AIntphase) * d - 6.0 * sfrac);
    put(x(P1::APartsurf) - 3.14159 * F(14) * d * d);
    // The latent duty taken up grows from 0 at zp = 0 towards the feed duty times its efficiency;
    // an exponent of -1 means 63 % of it.
    const double qx = -*zp * x(P1::QvapRateParam) / x(P1::QvapEntrZonePct);
    // The vaporisation duty is a duty already: no mass-flow factor.
    put(x(P1::QLatent) - x(P1::FeedVapDuty) * x(P1::QvapDutyEffParam) * (1.0 - EQS_DEXP(&qx)));
  }
  // 30.
  const double rhop = x(P1::ParticleDens);
  put(flux * F(38) - rhop * vs * sfrac);
  put(sfrac - 1.0 + eps);
  put(x(P1::BulkDens) - sfrac * rhop);
  put(drho - rhop + rho);
  put(F(4) * moles * x(P1::VapMvol) * rho - mass);
  put(mu - 0.01078 / c.f_mu);
  // A specific heat capacity: 153.6 kcal/(kmol K) over the feed's mean
  // molecular weight (247.1).
  put(x(P1::VapHeatCap) - kVapHeatCap * c.f_cp);
  put(x(P1::VapThCond) - 0.02485 * c.f_k);
  put(eps * vv - spfcl);
  // The product with the absolute value keeps the direction of flow: -3 gives -9, not 9.
  put(x(P1::VapVelSqrd) - vv * std::fabs(vv));
  put(spfcl * area - F(25) * moles * x(P1::VapMvol));
  put(x(P1::SpfclVsqrd) - spfcl * std::fabs(spfcl));
  // One row either way closes the solids velocity. In a vertical pipe the solids lag the vapour by
  // terminal velocity times slip factor: vapour 10, terminal 0.5 and slip 2 give 9.
  if (b.vertical)
    put(c.f_v * (vs - vv + x(P1::TermVel) * slip));
  else
    put(slip * vs - (1.0 - 0.0638 * ext_pow(c.lm * d, 0.3) * ext_pow(c.f_rho * rhop, 0.5)) * spfcl);
  put(x(P1::SolidVsqrd) - vs * std::fabs(vs));
  put(area * F(8) * flux - msolid);
  const double insl_od = x(P1::InslOD), insl = x(P1::Inslthck), q = x(P1::ExternFlux);
  // Inner wall face, wall-to-insulation face and outer face. The same flux q passes the inside
  // film, the wall and the insulation in the three rows below, positive when heat flows inwards.
  // The wall and insulation rows use the layer's mean diameter and are multiplied out, so an
  // insulation thickness of 0 simply makes the two outer temperatures equal.
  const double tw = x(P1::TempWall), ti = x(P1::TempWall, 1), te = x(P1::TempWall, 2);
  put(insl_od - od - 2.0 * insl);
  put(insl - x(P1::InslThckOverall));
  put(x(P1::InsideWallHCoef) - x(P1::WallHCoefParam));
  put(q - F(33) * x(P1::InsideWallHCoef) * (tw - x(P1::SolidTemp)));
  put(wall * insl_od * q - 0.5 * x(P1::WallThCond) * (id + od) * (ti - tw) * F(40));
  put(insl * insl_od * q - 0.5 * x(P1::InslThCond) * (insl_od + od) * (te - ti) * F(40));
  // 31. Saltation (Rizk).
  if (b.salt) {
    const double t1 = x(P1::SaltTerm1), u = x(P1::SaltVel), load = x(P1::SaltLoad);
    put(load - t1 * ext_pow(x(P1::SaltFroude), x(P1::SaltTerm2)));
    // In logarithmic form, 2.3025 being ln 10, so SaltTerm1 must stay positive. With a length
    // factor of 1 and d = 0.0001 it is 10^-2.104 = 0.0079, and the exponent in the next row is
    // 2.61.
    put(EQS_DLN(&t1) / 2.3025 + 1.96 + 1440.0 * c.lm * d);
    put(x(P1::SaltTerm2) - 2.5 - 1100.0 * c.lm * d);
    const double g = c.gc * id;
    put(x(P1::SaltFroude) * F(21) * EQS_DSQRT(&g) - u);
    put(area * rho * load * F(5) * u - msolid);
    put(x(P1::PctAbvSalt) * u - 100.0 * (spfcl - u));
  }
  // 32. Choking (Yang).
  if (b.chok) {
    const double ec = x(P1::ChokVoid), t = x(P1::ChokTerm1), cv = x(P1::ChokVel);
    // A mass flux per second and area on both sides (the flux's factor).
    put(rhop * (1.0 - ec) * t - flux * F(38));
    put(cv - ec * (t - x(P1::TermVel)));
    const double v = c.f_v * t;
    // Multiplied through by the void fraction's power, which avoids a negative power. When the
    // velocity term equals 2250.0 * c.lm * id, ec^4.7 is 0.5 and ec about 0.863.
    put((ext_pow(c.f_rho * rho, 0.77) * v * std::fabs(v) + 2250.0 * c.lm * id) * ext_pow(ec, 4.7) -
        2250.0 * c.lm * id);
    put(x(P1::PctAbvChok) * cv - 100.0 * (spfcl - cv));
  }
  // 33. Rates, on a copy of the molar flows in kmol/h.
  const double* flows = flows_in_kmolh(c, b.at(P1::M1), b.h8, ierr);
  // Only the rates take the converted flows; the mass rows above use M1 with its own factor. The
  // same rates array goes to this call and then to the net generation, so keep their order.
  EQX_FCCRARES(counter, f, FCC_KIN_SLOT_NAMES, debug, b.at(P1::VapTemp), b.at(P1::RiserPres), flows, b.at(P1::WF1),
               b.at(P1::VapVolume), b.at(P1::CokeWfrac), b.at(P1::VapTemp), b.at(P1::SolidTemp),
               b.at(P1::KinBulkDens), b.at(P1::VoidFrac), b.at(P1::Activity), b.at(P1::RateVar), b.at(P1::RcoefVar),
               b.kin_pt(40), b.kin_pt(41), b.kin_pt(42), b.kin_pt(43), b.kin_pt(44), b.at(P1::FeedN),
               b.at(P1::FeedMetals), b.at(P1::CatToOil), b.kin_l(33), b.kin_l(38), b.kin_l(29), b.kin_l(30),
               b.kin_l(31), b.kin_l(24), b.kin_l(25), b.kin_l(26), b.kin_l(27), b.kin_l(32), rates, rconst, luerr,
               lulog, ierr);
  // 34. Net generation.
  EQX_FCCNGRES(counter, f, FCC_KIN_SLOT_NAMES, b.at(P1::RateVar), b.kin_pt(45), b.at(P1::NetGen),
                 b.at(P1::MWFd1), b.at(P1::AMWCoke), b.kin_l(33), b.kin_l(34), b.kin_l(35), b.kin_l(38),
                 b.kin_l(36), b.kin_l(37), b.kin_l(29), b.kin_l(30), b.kin_l(31), b.kin_l(24), b.kin_l(25),
                 b.kin_l(26), b.kin_l(27), b.kin_l(28), rates, netgen);
}
