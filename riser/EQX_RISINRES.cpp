// The residuals of the riser's inlet ("Initial Only" rows of point 1): the
// feed and the inlet vapour, the non-volatile feed block, the outlet and
// final vapour streams from the stored profiles at the outlet, the
// non-volatile coke, the catalyst-to-oil ratio, the inlet catalyst, the
// spent catalyst and the coke yields, product-group makes, lengths,
// pressure drops and the point-1 values of the profiles; the kinetic
// parameter block last. Pressure differences convert with the unit factor
// only; pressure levels with its offset too.
#include "frame/cokeprops.h"
#include "kinetics/blocks/kinblocks.h"
#include "riser/riser.h"

namespace {
constinit fcc::risr::ConstCache<fcc::risr::InletConst> g_const{};
}  // namespace

extern "C" void EQX_RISINRES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, const eqs_int* comp_no,
                             const eqs_int* final_comp_no, const eqs_int* final_species, const double* coke_aw,
                             const eqs_int* thermo, const double* xp, const double* xl, const eqs_int* pos,
                             const double* factors, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr) {
  using namespace fcc::risr;
  using fcc::i64;
  fcc::kin::blocks::read_spar();
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  InletView v(k, pos, final_species, coke_aw);
  v.xp = xp;
  v.xl = xl;
  v.f = factors;
  v.c = g_const.get(*luerr, *lulog, ierr);
  const InletConst& c = v.c;
  auto x = [&](PI q, i64 off = 0) { return v.x(q, off); };
  auto end = [&](PI q, i64 off = 0) { return v.end(q, off); };
  auto put = [&](double r) { f[(*counter)++] = r; };
  auto mwt = [&](i64 i) { return v.mw(i); };
  const double C = factors[0], C11 = factors[10], C12 = factors[11];
  const i64 L = v.l, T = v.t, M = v.m, J = v.j, KC = v.kc, KG = v.kg;

  // 1, 2. Feed mass; the inlet vapour's pressure.
  double sf = 0.0;
  for (i64 i = 1; i <= L; ++i) sf += x(PI::FdMf1, i - 1) * mwt(i);
  put(x(PI::TotFdMass) - x(PI::FdMoles) * C * sf);
  put(c.a_p * (x(PI::RiserPres) - x(PI::FdPres) + x(PI::VapDeltaPIn)));
  // 3. The non-volatile feed block.
  EQX_RISNVRES(counter, f, FCC_KIN_SLOT_HEAD_NAMES, v.at(PI::TotFdMass), v.at(PI::FdMoles), v.at(PI::FdMf1),
               v.at(PI::VapMassInit), v.at(PI::VapMolesInit), v.at(PI::VapMolInit1), v.at(PI::MassNonVolCoke),
               v.at(PI::NV1), v.at(PI::MWFd1), factors);
  // 4 .. 9. The outlet vapour from the profiles at the outlet.
  put(x(PI::VapMolesOut) - end(PI::VapMoles));
  put(x(PI::VapTempOut) - end(PI::VapTemp));
  put(x(PI::VapPresOut) - end(PI::RiserPres));
  put(x(PI::VapEnthOut) - end(PI::VapEnth));
  put(x(PI::VapMvolOut) - end(PI::VapMvol));
  for (i64 i = 1; i <= L; ++i) put(x(PI::VapMolesOut) * x(PI::MfOut1, i - 1) - v.s * end(PI::M1, i - 1));
  put(x(PI::MassVapOut) - end(PI::VapMass));
  for (i64 i = 1; i <= L; ++i) put(x(PI::WfOut1, i - 1) - end(PI::W1, i - 1));
  double csum = 0.0;
  for (i64 j = L + 1; j <= J; ++j) csum += end(PI::W1, j - 1);
  for (i64 i = L + 1; i <= J; ++i) put(csum * x(PI::WfOut1, i - 1) - x(PI::WfOut1, KC - 1) * end(PI::W1, i - 1));
  for (i64 i = J + 1; i <= M; ++i) put(x(PI::WfOut1, i - 1) - x(PI::WfOut1, KG - 1) * end(PI::W1, i - 1));
  // 10, 11. The final vapour: the outlet vapour without the C lump, the G
  // lump without its detailed parts.
  const double w13 = v.w13(), mass = x(PI::MassVapOut);
  double sfin = 0.0;
  for (i64 i = 1; i <= M; ++i)
    if (i != KC) sfin += v.wfin(i, w13) / mwt(i);
  put(x(PI::VapMolesFin) * C - sfin * mass);
  put(x(PI::VapTempFin) - x(PI::VapTempOut));
  put(x(PI::VapPresFin) - x(PI::VapPresOut));
  // 12. The final vapour's enthalpy from the host.
  double h = 0.0;
  if (!vapour_enthalpy(thermo, M - 1, final_comp_no, v.at(PI::MfFin1), v.at(PI::VapTempFin), v.at(PI::VapPresFin), h,
                       nullptr, ierr)) {
    property_failure(*luerr, *lulog, {"===== Error in EQX_RISINRES Routine =====", "Error Returned from EQS_THERMO Routine"});
    return;
  }
  put(x(PI::VapEnthFin) - h);
  // 13, 14. Its molar volume and mole fractions.
  put(v.kp(x(PI::VapPresFin)) * c.v * x(PI::VapMvolFin) - kGasConstant * v.tk(x(PI::VapTempFin)));
  for (i64 j = 1; j <= M - 1; ++j) {
    const i64 n = final_species[j - 1];
    put(x(PI::MfFin1, j - 1) * x(PI::VapMolesFin) * C - v.wfin(n, w13) / mwt(n) * mass);
  }
  // 15. The non-volatile coke holds carbon and hydrogen only.
  put(x(PI::MassNonVolCoke) - x(PI::AMWCoke) * C * x(PI::NvolCokeMoles));
  put(x(PI::NvolCoke) - x(PI::NvolCokeMoles));
  put(x(PI::NvolCoke, 1) - x(PI::NvolCokeMoles) * v.hc());
  put(x(PI::NvolCoke, 2));
  put(x(PI::NvolCoke, 3));
  put(x(PI::NvolCoke, 4));
  // 16. Catalyst (coke-free) per oil, the oil the lumps from i0 on.
  double soil = 0.0;
  for (i64 i = v.i0; i <= T; ++i) soil += x(PI::FdMf1, i - 1) * mwt(i);
  put(x(PI::CatToOil) * C * x(PI::FdMoles) * soil - (1.0 - x(PI::CokeOnCatIn)) * x(PI::SolidInMass));
  // 17. The heat that laying down the non-volatile coke releases (its
  // adsorption and formation, as the EQUI inlet and the axial balance book
  // it, and as the regenerator takes it back) warms the regenerated
  // catalyst; or the catalyst's temperature.
  if (v.rate)
    put((x(PI::MassNonVolCoke) * (x(PI::CokeHeatAds) + c.q_f) +
         (x(PI::SolidInEnth) - x(PI::InitialCatEnth)) * x(PI::SolidInMass)) *
        C12);
  else
    put(x(PI::InitialCatTemp) - x(PI::SolidInTemp));
  // 18. The inlet catalyst's enthalpy and density.
  const double makeup[6] = {x(PI::CokeOnCatInit),     x(PI::SolidInCoke),    x(PI::SolidInCoke, 1),
                            x(PI::SolidInCoke, 2), x(PI::SolidInCoke, 3), x(PI::SolidInCoke, 4)};
  double props[3] = {};
  EQS_COKTHERM(nullptr, makeup, v.at(PI::InitialCatTemp), v.at(PI::SolidInPres), v.at(PI::CatInDens),
               v.at(PI::CokeInDens), v.at(PI::CatInCp), v.at(PI::CokeInCp), props, nullptr, ierr);
  if (v.rate) {
    put(x(PI::InitialCatEnth) - props[0]);
    put(x(PI::InitialCatDens) - props[1]);
  } else {
    put(x(PI::InitialCatEnth) - x(PI::SolidInEnth));
    put(x(PI::InitialCatDens) - x(PI::SolidInDens));
  }
  // 19, 20. Initial coke make-up and coke on catalyst.
  for (int e = 0; e < 5; ++e) put(x(PI::InitialWfCoke, e) * x(PI::MassCokeInit) - C * coke_aw[e] * x(PI::MCokeCat, e));
  put(x(PI::CokeOnCatInit) - (v.rate ? x(PI::CokeOnCatWfrac) : x(PI::CokeOnCatIn)));
  // 21 .. 26. The spent catalyst and the outlet coke yields.
  put(x(PI::SolidOutMass) - end(PI::MassSolid));
  put(x(PI::SolidOutTemp) - end(PI::SolidTemp));
  put(x(PI::SolidOutPres) - end(PI::RiserPres));
  put(x(PI::SolidOutEnth) - end(PI::SolidEnth));
  put(x(PI::SolidOutDens) - end(PI::ParticleDens));
  put(x(PI::SolidOutDiam) - end(PI::ParticleDiam));
  put(x(PI::CatOutDens) - x(PI::CatInDens));
  put(x(PI::CokeOutDens) - x(PI::CokeInDens));
  put(x(PI::CatOutCp) - x(PI::CatInCp));
  put(x(PI::CokeOutCp) - x(PI::CokeInCp));
  put(x(PI::CokeOnCatOut) - end(PI::CokeOnCatWfrac));
  for (int e = 0; e < 5; ++e) put(x(PI::MassCokeFinal) * x(PI::SolidOutCoke, e) - C * coke_aw[e] * end(PI::MCokeCat, e));
  put(x(PI::SolidOutNiEq) - x(PI::SolidInNiEq));
  put(x(PI::MolesCokeYldOut) - end(PI::MolesCokeYld));
  for (int e = 0; e < 5; ++e) put(x(PI::MolOutCoke, e) - end(PI::MCokeYld, e));
  // 27 .. 29. Coke masses; final free hydrogen.
  put(x(PI::MassCokeOnCatIn) - x(PI::CokeOnCatIn) * x(PI::SolidInMass));
  put(x(PI::MassCokeInit) - x(PI::MassNonVolCoke) - x(PI::MassCokeOnCatIn));
  put(x(PI::MassCokeFinal) - x(PI::SolidOutMass) * x(PI::CokeOnCatOut));
  put(x(PI::MassCokeYldIn) - x(PI::MassKCokeYldIn) - x(PI::MassMCokeYldIn) - x(PI::MassNonVolCoke));
  double out = 0.0;
  for (int e = 0; e < 5; ++e) out += coke_aw[e] * x(PI::MolOutCoke, e);
  put(x(PI::MassCokeYldOut) - C * out);
  put(x(PI::MassKCokeYldOut) - end(PI::MassKCokeYld));
  put(x(PI::MassMCokeYldOut) - end(PI::MassMCokeYld));
  put(x(PI::MFreeHFinal));
  // 30. Product-group makes, weight per cent of the feed and of the outlet
  // vapour.
  for (int fin = 0; fin < 2; ++fin) {
    const PI make = fin == 0 ? PI::MakeInit1 : PI::MakeFinal1;
    const PI basis = fin == 0 ? PI::TotFdMass : PI::MassVapOut;
    const PI moles = fin == 0 ? PI::FdMoles : PI::VapMolesOut;
    const PI frac = fin == 0 ? PI::FdMf1 : PI::MfOut1;
    for (i64 g = 1; g <= v.g; ++g) {
      double sum = 0.0;
      for (i64 i = 1; i <= L; ++i)
        if (v.group(i) == g) sum += x(frac, i - 1) * mwt(i);
      put(x(make, g - 1) * 0.01 * x(basis) - x(moles) * C * sum);
    }
  }
  // 31 .. 33. Lengths, the inlet pressure drops and the final totals.
  put(x(PI::LengthFinal) - x(PI::RiserLength) - x(PI::LengthInit));
  put(c.a_p * (x(PI::TotalDPInit) - x(PI::VapDPInit) - x(PI::BendDPInit) - x(PI::SolidDPInit)));
  put(x(PI::TotalDPFinal) - end(PI::DPTotal));
  put(x(PI::VapDPFinal) - end(PI::DPVap));
  put(x(PI::SolidDPFinal) - end(PI::DPSolid));
  put(x(PI::BendDPFinal) - end(PI::DPBend));
  put(x(PI::SolidHoldupFinal) - end(PI::SolidsHoldup));
  put(x(PI::VapResTimeFinal) - end(PI::EffVapResTime));
  put(x(PI::SolResTimeFinal) - end(PI::EffSolResTime));
  put(x(PI::QTransTotFinal) - end(PI::RiserQtransTot));
  put(x(PI::RiserVolFinal) - end(PI::RiserVolume));
  // 34 .. 36. Point-1 vapour moles, temperature (or the mixing heat
  // balance) and pressure.
  put(x(PI::VapMoles) - x(PI::VapMolesInit));
  if (v.rate)
    put(x(PI::VapTemp) - x(PI::FdTemp));
  else
    put((x(PI::MassSolid) * x(PI::SolidEnth) - x(PI::SolidInMass) * x(PI::SolidInEnth) -
         x(PI::MassNonVolCoke) * (x(PI::CokeHeatAds) + c.q_f)) *
            C12 +
        (x(PI::VapMoles) * x(PI::VapEnth) - x(PI::FdMoles) * x(PI::FdEnth)) * C11 + x(PI::FeedVapDuty));
  put(c.a_p * (x(PI::RiserPres) - x(PI::SolidInPres) + x(PI::CatInDeltaP)));
  // 37. Point-1 vapour enthalpy: from the host with LOAD KRT DATA ALL, the
  // fixed value otherwise.
  if (v.load >= 2) {
    double hin = 0.0;
    if (!vapour_enthalpy(thermo, L, comp_no, v.at(PI::M1), v.at(PI::VapTemp), v.at(PI::RiserPres), hin, nullptr,
                         ierr)) {
      property_failure(*luerr, *lulog,
                       {"===== Error in EQX_RISINRES Routine =====", "Error Returned from EQS_THERMO Routine"});
      return;
    }
    put(x(PI::VapEnth) - hin);
  } else {
    put(x(PI::VapEnth) - kFixedVapourEnthalpy);
  }
  // 38, 39. Point-1 molar volume and species flows.
  put(v.kp(x(PI::RiserPres)) * c.v * x(PI::VapMvol) - kGasConstant * v.tk(x(PI::VapTemp)));
  for (i64 i = 1; i <= L; ++i) put(x(PI::M1, i - 1) - x(PI::VapMolInit1, i - 1));
  // 40. The point-1 values of the profiles.
  put(x(PI::VapMass) - x(PI::VapMassInit));
  put(x(PI::MFreeH) - x(PI::MFreeHInit));
  // The inlet coke yield's moles hold the non-volatile coke already.
  put(x(PI::MolesCokeYld) - x(PI::MolesCokeYldIn));
  for (int e = 0; e < 5; ++e) put(x(PI::MCokeYld, e) - x(PI::MolInCoke, e));
  for (int e = 0; e < 5; ++e)
    put(x(PI::MCokeCat, e) - x(PI::NvolCoke, e) - x(PI::SolidInCoke, e) * x(PI::MassCokeOnCatIn) / (coke_aw[e] * C));
  put(x(PI::MassCokeOnCat) - x(PI::MassCokeInit));
  put(x(PI::MassSolid) - x(PI::MassNonVolCoke) - x(PI::SolidInMass));
  put(x(PI::SolidTemp) - (v.rate ? x(PI::InitialCatTemp) : x(PI::VapTemp)));
  put(x(PI::Length) - x(PI::LengthInit));
  put(x(PI::DPVap) - x(PI::VapDPInit));
  put(x(PI::DPSolid) - x(PI::SolidDPInit));
  put(x(PI::DPBend) - x(PI::BendDPInit));
  put(x(PI::SolidsHoldup) - x(PI::SolidHoldupInit));
  put(x(PI::EffVapResTime) - x(PI::VapResTimeInit));
  put(x(PI::EffSolResTime) - x(PI::SolResTimeInit));
  put(x(PI::RiserQtransTot) - x(PI::QTransTotInit));
  put(x(PI::RiserVolume) - x(PI::RiserVolInit));
  put(x(PI::MassCokeYldIn) - x(PI::MassCokeYld));
  put(x(PI::MassKCokeYldIn) - x(PI::MassKCokeYld));
  put(x(PI::MassMCokeYldIn) - x(PI::MassMCokeYld));
  // 41. The kinetic parameter block.
  EQX_FCCINRES(counter, f, FCC_KIN_SLOT_NAMES, coke_aw, factors, v.at(PI::KinL), v.at(PI::AMWCoke),
               v.at(PI::MassCokeYldIn), v.at(PI::MolesCokeYldIn), v.at(PI::MolInCoke), luerr, lulog, ierr);
}
