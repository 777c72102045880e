// Starting values of the inlet block: its relations evaluated forward, each
// from the values before it (the feed, the regenerated catalyst and the
// parameters the build vector already holds), then the non-volatile feed
// block's and the kinetic parameter block's starting values. A division by
// 0 gives 0 (the values are only a start).
#include "kinetics/blocks/kinblocks.h"
#include "riser/riser.h"

namespace {
double quot(double a, double b) { return b == 0.0 ? 0.0 : a / b; }
}  // namespace

extern "C" void EQX_RISININI(FCC_KIN_SLOT_PARAMS, const eqs_int* final_species, const double* coke_aw, double* xv,
                             const eqs_int* pos, const double* factors, const eqs_int* luerr, const eqs_int* lulog,
                             eqs_int* ierr) {
  using namespace fcc::risr;
  using fcc::i64;
  fcc::kin::blocks::read_spar();
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  InletView v(k, pos, final_species, coke_aw);
  v.xp = xv;
  v.xl = xv;
  auto x = [&](PI q, i64 off = 0) -> double& { return xv[v.p(q) - 1 + off]; };
  auto mwt = [&](i64 i) { return v.mw(i); };
  const double C = factors[0];
  const i64 L = v.l, T = v.t, M = v.m, J = v.j, KC = v.kc, KG = v.kg;
  const double* aw = coke_aw;

  // 1. Feed mass; the inlet vapour's pressure drop from the point-1
  // pressure held so far.
  double sf = 0.0;
  for (i64 i = 1; i <= L; ++i) sf += x(PI::FdMf1, i - 1) * mwt(i);
  x(PI::VapDeltaPIn) = x(PI::FdPres) - x(PI::RiserPres);
  x(PI::TotFdMass) = x(PI::FdMoles) * C * sf;
  // 2. The non-volatile feed block.
  EQX_RISNVINI(FCC_KIN_SLOT_HEAD_NAMES, &x(PI::TotFdMass), &x(PI::FdMoles), &x(PI::FdMf1), &x(PI::VapMassInit),
               &x(PI::VapMolesInit), &x(PI::VapMolInit1), &x(PI::MassNonVolCoke), &x(PI::NV1), &x(PI::MWFd1),
               factors);
  // 3 .. 5. The outlet vapour as the feed.
  const PI out[5] = {PI::VapMolesOut, PI::VapTempOut, PI::VapPresOut, PI::VapEnthOut, PI::VapMvolOut};
  const PI feed[5] = {PI::FdMoles, PI::FdTemp, PI::FdPres, PI::FdEnth, PI::FdMvol};
  for (int r = 0; r < 5; ++r) x(out[r]) = x(feed[r]);
  for (i64 i = 1; i <= L; ++i) x(PI::MfOut1, i - 1) = x(PI::FdMf1, i - 1);
  x(PI::MassVapOut) = x(PI::TotFdMass);
  for (i64 i = 1; i <= L; ++i)
    x(PI::WfOut1, i - 1) = quot(C * x(PI::VapMolesOut) * x(PI::MfOut1, i - 1) * mwt(i), x(PI::MassVapOut));
  double csum = 0.0;
  for (i64 j = L + 1; j <= J; ++j) csum += x(PI::WfOut1, j - 1);
  for (i64 i = L + 1; i <= J; ++i) x(PI::WfOut1, i - 1) = quot(x(PI::WfOut1, KC - 1) * x(PI::WfOut1, i - 1), csum);
  for (i64 i = J + 1; i <= M; ++i) x(PI::WfOut1, i - 1) = x(PI::WfOut1, KG - 1) * x(PI::WfOut1, i - 1);
  // 6. The final vapour.
  const double w13 = v.w13();
  double s = 0.0;
  for (i64 i = 1; i <= M; ++i)
    if (i != KC) s += quot(v.wfin(i, w13), mwt(i));
  x(PI::VapMolesFin) = quot(s * x(PI::MassVapOut), C);
  x(PI::VapTempFin) = x(PI::FdTemp);
  x(PI::VapPresFin) = x(PI::FdPres);
  x(PI::VapEnthFin) = x(PI::FdEnth);
  x(PI::VapMvolFin) = x(PI::FdMvol);
  for (i64 j = 1; j <= M - 1; ++j) {
    const i64 n = final_species[j - 1];
    x(PI::MfFin1, j - 1) = quot(quot(v.wfin(n, w13), mwt(n)), s);
  }
  // 7. The non-volatile coke.
  const double hc = v.hc();
  x(PI::AMWCoke) = aw[0] + hc * aw[1];
  const double nvm = quot(x(PI::MassNonVolCoke), x(PI::AMWCoke) * C);
  x(PI::NvolCokeMoles) = nvm;
  x(PI::NvolCoke) = nvm;
  x(PI::NvolCoke, 1) = hc * nvm;
  for (int e = 2; e < 5; ++e) x(PI::NvolCoke, e) = 0.0;
  // 8. Coke on the inlet catalyst; catalyst-to-oil ratio.
  double so = 0.0;
  for (i64 i = v.i0; i <= T; ++i) so += x(PI::FdMf1, i - 1) * mwt(i);
  x(PI::MassCokeOnCatIn) = x(PI::CokeOnCatIn) * x(PI::SolidInMass);
  for (int e = 0; e < 5; ++e)
    x(PI::MCokeCat, e) = quot(x(PI::SolidInCoke, e) * x(PI::MassCokeOnCatIn), C * aw[e]) + x(PI::NvolCoke, e);
  x(PI::CatToOil) = quot((1.0 - x(PI::CokeOnCatIn)) * x(PI::SolidInMass), so * x(PI::FdMoles) * C);
  x(PI::MassCokeInit) = x(PI::MassCokeOnCatIn) + x(PI::MassNonVolCoke);
  for (int e = 0; e < 5; ++e) x(PI::InitialWfCoke, e) = quot(x(PI::MCokeCat, e) * C * aw[e], x(PI::MassCokeInit));
  x(PI::MassCokeOnCat) = x(PI::MassCokeInit);
  x(PI::MassSolid) = x(PI::MassNonVolCoke) + x(PI::SolidInMass);
  x(PI::CokeOnCatInit) = quot(x(PI::MassCokeInit), x(PI::MassSolid));
  // 9. The starting temperature: the feed's and the catalyst's, weighted by
  // their heat capacity flows (the feed's by its molar flow, the
  // constants single-precision 0.1272 and 0.288); the spent catalyst as
  // the regenerated one.
  const double wf = 0.12720000743865967 * C * x(PI::FdMoles), wc = 0.2879999876022339 * x(PI::SolidInMass);
  const double t0 = quot(wf * x(PI::FdTemp) + wc * x(PI::SolidInTemp), wf + wc);
  x(PI::VapTemp) = t0;
  x(PI::SolidOutTemp) = t0;
  x(PI::SolidTemp) = t0;
  x(PI::SolidOutMass) = x(PI::MassSolid);
  x(PI::InitialCatEnth) = x(PI::SolidInEnth);
  x(PI::InitialCatDens) = x(PI::SolidInDens);
  for (i64 f = 0; f < 15; ++f) x(PI::SolidOutPres, f) = x(PI::SolidInPres, f);
  // 10. Coke yields: the coke laid down at the inlet, of the ratio HC.
  x(PI::MassCokeYldIn) = x(PI::MassKCokeYldIn) + x(PI::MassMCokeYldIn) + x(PI::MassNonVolCoke);
  x(PI::MassCokeFinal) = x(PI::SolidOutMass) * x(PI::CokeOnCatOut);
  const double m = quot(x(PI::MassCokeYldIn), x(PI::AMWCoke) * C);
  const double make[5] = {m, hc * m, 0.0, 0.0, 0.0};
  for (int e = 0; e < 5; ++e) {
    x(PI::MolInCoke, e) = make[e];
    x(PI::MCokeYld, e) = make[e];
    x(PI::MolOutCoke, e) = make[e];
  }
  // m holds the non-volatile coke already (in Mass_Coke_Yld_In).
  x(PI::MolesCokeYld) = m;
  x(PI::MolesCokeYldOut) = m;
  x(PI::MassCokeYld) = x(PI::MassCokeYldIn);
  x(PI::MassCokeYldOut) = (aw[0] * m + aw[1] * hc * m) * C;
  x(PI::MassKCokeYld) = x(PI::MassKCokeYldIn);
  x(PI::MassKCokeYldOut) = x(PI::MassKCokeYldIn);
  x(PI::MassMCokeYld) = x(PI::MassMCokeYldIn);
  x(PI::MassMCokeYldOut) = x(PI::MassMCokeYldIn);
  x(PI::MolesCokeYldIn) = m;
  x(PI::MFreeHFinal) = 0.0;
  // 11. Product-group makes.
  for (i64 g = 1; g <= v.g; ++g) {
    double in = 0.0, outv = 0.0;
    for (i64 i = 1; i <= L; ++i)
      if (v.group(i) == g) {
        in += x(PI::FdMf1, i - 1) * mwt(i);
        outv += x(PI::MfOut1, i - 1) * mwt(i);
      }
    x(PI::MakeInit1, g - 1) = quot(C * x(PI::FdMoles) * in, 0.01 * x(PI::TotFdMass));
    x(PI::MakeFinal1, g - 1) = quot(C * x(PI::VapMolesOut) * outv, 0.01 * x(PI::TotFdMass));
  }
  // 12. Pressure drops, hold-up, times and lengths.
  x(PI::DPSolid) = x(PI::SolidDPInit);
  x(PI::DPVap) = x(PI::VapDPInit);
  x(PI::SolidsHoldup) = x(PI::SolidHoldupInit);
  x(PI::DPBend) = x(PI::BendDPInit);
  x(PI::EffVapResTime) = x(PI::VapResTimeInit);
  x(PI::EffSolResTime) = x(PI::SolResTimeInit);
  x(PI::SolResTimeFinal) = x(PI::SolResTimeInit);
  x(PI::RiserQtransTot) = x(PI::QTransTotInit);
  x(PI::QTransTotFinal) = x(PI::QTransTotInit);
  x(PI::TotalDPInit) = x(PI::VapDPInit) + x(PI::SolidDPInit) + x(PI::BendDPInit);
  x(PI::TotalDPFinal) = x(PI::TotalDPInit);
  x(PI::BendDPFinal) = x(PI::BendDPInit);
  x(PI::LengthFinal) = x(PI::RiserLength) + x(PI::LengthInit);
  x(PI::RiserVolume) = x(PI::RiserVolInit);
  x(PI::RiserVolFinal) = x(PI::RiserVolInit);
  x(PI::SolidDPFinal) = x(PI::SolidDPInit);
  x(PI::SolidHoldupFinal) = x(PI::SolidHoldupInit);
  x(PI::VapResTimeFinal) = x(PI::VapResTimeInit);
  x(PI::VapDPFinal) = x(PI::VapDPInit);
  // 13. The point-1 vapour.
  x(PI::VapMoles) = x(PI::FdMoles);
  x(PI::VapMolesInit) = x(PI::FdMoles);
  x(PI::RiserPres) = x(PI::SolidInPres) - x(PI::CatInDeltaP);
  x(PI::VapEnth) = v.load < 2 ? kFixedVapourEnthalpy : x(PI::FdEnth);
  x(PI::VapMvol) = x(PI::FdMvol);
  for (i64 i = 1; i <= L; ++i) x(PI::M1, i - 1) = x(PI::FdMoles) * x(PI::FdMf1, i - 1);
  x(PI::VapMass) = x(PI::VapMassInit);
  x(PI::MFreeH) = x(PI::MFreeHInit);
  x(PI::Length) = x(PI::LengthInit);
  // 14. The kinetic parameter block.
  EQX_FCCININI(FCC_KIN_SLOT_NAMES, coke_aw, factors, &x(PI::KinL), &x(PI::AMWCoke), &x(PI::MassCokeYldIn),
               &x(PI::MolesCokeYldIn), &x(PI::MolInCoke), luerr, lulog, ierr);
}
