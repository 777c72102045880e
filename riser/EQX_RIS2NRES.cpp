// The residuals of the axial balances at a point after the first: vapour
// moles, the overall enthalpy balance, pressure, vapour enthalpy and
// volume, the species mole balances, then the vapour mass, coke, solids,
// solid temperature, length, the pressure-drop split, hold-up, residence
// times, heat through the wall and volume. Pressure differences and their
// derivatives convert with the unit factor only, levels with its offset.
#include <cmath>

#include "riser/riser.h"

namespace {
constinit fcc::risr::ConstCache<fcc::risr::AxialConst> g_const{};
}  // namespace

extern "C" void EQX_RIS2NRES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, const eqs_int* comp_no,
                             const double* coke_aw, const eqs_int* thermo, const double* xp, const double* dxp,
                             const double* xl, const eqs_int* pos, const double* factors, const double* netgen,
                             const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr) {
  using namespace fcc::risr;
  using fcc::i64;
  const fcc::kin::KinSlot k(FCC_KIN_SLOT_NAMES);
  AxialView v(k, pos);
  v.xp = xp;
  v.dxp = dxp;
  v.xl = xl;
  v.f = factors;
  v.c = g_const.get(*luerr, *lulog, ierr);
  const AxialConst& c = v.c;
  auto x = [&](P2 q, i64 off = 0) { return v.x(q, off); };
  auto d = [&](P2 q, i64 off = 0) { return v.d(q, off); };
  auto put = [&](double r) { f[(*counter)++] = r; };
  auto F = [&](int n) { return factors[n - 1]; };
  const double ap = c.a_p, lr = x(P2::RiserLength), area = x(P2::XSectArea);
  const double sn = std::sin(x(P2::AngleInclRadians));

  // 1 .. 3. Vapour moles, the overall enthalpy balance, pressure.
  double sum = 0.0;
  for (i64 i = 1; i <= v.l; ++i) sum += x(P2::M1, i - 1);
  put(sum - x(P2::VapMoles));
  const double dh = x(P2::GlblDH);
  const double e = ((d(P2::M1, v.kc - 1) * k.mw[v.kc - 1] + d(P2::M1, v.kg - 1) * k.mw[v.kg - 1]) * F(1) * dh -
                    (x(P2::CokeHeatAds) + kCokeHeatOfFormation * c.f_h - dh) * d(P2::MassCokeYld)) *
                   F(12);
  put(e + d(P2::TotalEnth) - d(P2::RiserQtransTot) + (v.rate ? d(P2::QTotalLatent) : 0.0));
  put(d(P2::RiserPres) + d(P2::DPTotal));
  // 4. Vapour enthalpy: from the host with LOAD KRT DATA ALL, the fixed
  // value otherwise.
  if (v.load >= 2) {
    double h = 0.0;
    if (!vapour_enthalpy(thermo, v.l, comp_no, v.at(P2::M1), v.at(P2::VapTemp), v.at(P2::RiserPres), h, nullptr,
                         ierr)) {
      property_failure(*luerr, *lulog,
                       {"===== Error in EQX_RISRRES Routine =====   ", "Error Returned from EQS_THERMO Routine  ",
                        "from Collocation Point 2..N             ", "Calls to Routine                        "});
      return;
    }
    put(x(P2::VapEnth) - h);
  } else {
    put(x(P2::VapEnth) - kFixedVapourEnthalpy);
  }
  // 5. Molar volume.
  put((ap * x(P2::RiserPres) + c.b_p) * c.f_vm * x(P2::VapMvol) - kGasConstant * (c.a_t * x(P2::VapTemp) + c.b_t));
  // The species mole balances.
  EQX_FCCMBRES(counter, f, FCC_KIN_SLOT_NAMES, v.at(P2::M1), v.dat(P2::M1), v.at(P2::MCokeYld),
               v.dat(P2::MCokeYld, 2), v.at(P2::MassCokeYld), v.dat(P2::MassKCokeYld), v.dat(P2::MFreeH),
               v.at(P2::MolesCokeYld), v.at(P2::XSectArea), v.at(P2::RiserLength), v.at(P2::AMWCoke), v.kin_l(36),
               v.kin_pt(45), v.at(P2::NetGen), v.at(P2::RateVar), v.at(P2::MWFd1), v.kin_l(35), v.kin_l(27),
               coke_aw, factors, netgen);
  // Vapour mass, coke and solids.
  put(d(P2::VapMass) + d(P2::MassCokeYld));
  put(d(P2::MassCokeYld) - d(P2::MassKCokeYld) - d(P2::MassMCokeYld));
  for (int q = 0; q < 5; ++q) put(d(P2::MCokeCat, q) - d(P2::MCokeYld, q));
  put(d(P2::MassCokeOnCat) - d(P2::MassCokeYld));
  put(d(P2::MassSolid) - d(P2::MassCokeOnCat));
  // Q_Intphase is already a duty per volume (its row carries the duty
  // factor), so the riser's volume per unit z turns it into the duty.
  if (v.rate)
    put(d(P2::TotVapEnth) - x(P2::QIntphase) * lr * area);
  else
    put(x(P2::SolidTemp) - x(P2::VapTemp));
  put(x(P2::LengthInit) - x(P2::Length) + lr * x(P2::Z));
  // The pressure-drop split.
  put(ap * (d(P2::DPVap) - d(P2::DPVapAccl) - d(P2::DPVapHead) - d(P2::DPVapWallFric)));
  put(ap * (d(P2::DPSolid) - d(P2::DPSolidAccl) - d(P2::DPSolidHead) - d(P2::DPSolidFric)));
  const double fv2 = c.f_v * c.f_v, rho = x(P2::VapDens), eps = x(P2::VoidFrac), bulk = x(P2::BulkDens);
  put(2000.0 * ap * d(P2::DPVapAccl) - d(P2::VapVelSqrd) * rho * c.f_rho * eps * fv2);
  auto head = [&](P2 dp, double density) {
    if (v.angle) return 1000.0 * ap * d(dp) - kGravity * sn * lr * density * c.f_rho * c.f_l;
    if (v.vertical) return 1000.0 * ap * d(dp) - kGravity * lr * density * c.f_rho * c.f_l;
    return d(dp);
  };
  put(head(P2::DPVapHead, rho * eps));
  put((500.0 * ap * d(P2::DPVapWallFric) * x(P2::RiserID) -
       fv2 * x(P2::VapFricFact) * x(P2::SpfclVsqrd) * lr * rho * c.f_rho) *
      c.f_l);
  put(2000.0 * ap * d(P2::DPSolidAccl) - d(P2::SolidVsqrd) * bulk * c.f_rho * fv2);
  put(head(P2::DPSolidHead, bulk));
  put(500.0 * ap * d(P2::DPSolidFric) * x(P2::RiserID) -
      (c.f_kg / c.f_a) * x(P2::SolFricFact) * x(P2::SolidFlux) * lr * c.f_v * x(P2::SolidVel));
  put(ap * d(P2::DPBend) - ap * (d(P2::DPVap) + d(P2::DPSolid)) * x(P2::BendFactor));
  // Hold-up, residence times, heat through the wall, volume.
  put(d(P2::SolidsHoldup) - F(35) * lr * area * bulk);
  put(x(P2::VapVel) * d(P2::EffVapResTime) * F(22) - lr);
  put(x(P2::SolidVel) * d(P2::EffSolResTime) * F(22) - lr);
  put(d(P2::RiserQtransTot) - kPi * x(P2::InslOD) * x(P2::ExternFlux) * F(39) * lr);
  put(d(P2::RiserVolume) - F(15) * lr * area);
}
