// Positions of the inlet block's variables in the point vector of point 1
// and in the lumped vector, whose layout the inlet block owns.
#include "riser/riser.h"

// Fills pos, indexed by PI name, with 1-based positions: first those in the point vector, then
// those in the lumped vector from F0. It takes its block starts from the same layout_marks call as
// EQX_RIS2NIDX, so an offset changed for a variable both tables hold must change in both.
extern "C" void EQX_RISINIDX(const eqs_int* iopt, const eqs_int* kin_counts, const eqs_int* header,
                             const eqs_int* nrate, const eqs_int* ncoef, const eqs_int* f0, eqs_int* pos) {
  using namespace fcc::risr;
  using fcc::i64;
  const i64 m = header[1], t = header[4], l = header[7], g = header[11];
  const Marks mk = layout_marks(iopt, kin_counts, header, *nrate, *ncoef, *f0);
  auto set = [&](PI p, i64 v) { pos[static_cast<int>(p) - 1] = v; };
  // Consecutive positions from FIRST to LAST, from V on.
  auto run = [&](PI first, PI last, i64 v) {
    for (int p = static_cast<int>(first); p <= static_cast<int>(last); ++p) pos[p - 1] = v++;
  };

  // Point 1.
  run(PI::VapMoles, PI::M1, 1);
  set(PI::W1, l + 7);
  const i64 v = mk.v;
  set(PI::VapMass, v);
  set(PI::MFreeH, v + 2);
  set(PI::MolesCokeYld, v + 3);
  set(PI::MCokeYld, v + 4);
  run(PI::MassCokeYld, PI::MCokeCat, v + 9);
  set(PI::MassCokeOnCat, v + 17);
  set(PI::CokeOnCatWfrac, v + 19);
  run(PI::MassSolid, PI::SolidTemp, v + 21);
  run(PI::SolidEnth, PI::ParticleDiam, v + 24);
  const i64 pl = mk.pl;
  set(PI::Length, pl);
  // In this vector the two totals follow DPTotal directly, at pl + 12 and pl + 13, ahead of their
  // split terms; DPBend closes the group at pl + 20.
  run(PI::DPTotal, PI::DPSolid, pl + 11);
  set(PI::DPBend, pl + 20);
  set(PI::SolidsHoldup, pl + 22);
  set(PI::EffVapResTime, mk.ps + 12);
  set(PI::EffSolResTime, mk.ps + 15);
  set(PI::RiserQtransTot, mk.pb + 2);
  set(PI::RiserVolume, mk.pb + 7);

  // The lumped vector from F0.
  const i64 f = *f0;
  // Five scalars precede the l mole fractions. With l = 10 and t = 4, FdMf1 fills f + 5 to f + 14,
  // TotFdMass is f + 15, WpctFd1 starts at f + 16, MWFd1 at f + 20 and VapDeltaPIn at f + 24.
  run(PI::FdMoles, PI::FdMf1, f);
  set(PI::TotFdMass, f + l + 5);
  set(PI::WpctFd1, f + l + 6);
  set(PI::MWFd1, f + l + t + 6);
  run(PI::VapDeltaPIn, PI::VapMolInit1, f + l + 2 * t + 6);
  run(PI::VapMolesOut, PI::MfOut1, f + 2 * l + 2 * t + 9);
  run(PI::MassVapOut, PI::WfOut1, f + 3 * l + 2 * t + 14);
  // The final vapour leaves out the C lump, so MfFin1 has m - 1 entries, against m for WfOut1.
  run(PI::VapMolesFin, PI::MfFin1, f + 3 * l + 2 * t + m + 15);
  run(PI::MassNonVolCoke, PI::NvolCoke, f + 3 * l + 2 * t + 2 * m + 19);
  set(PI::NV1, mk.nv > 0 ? f + 3 * l + 2 * t + 2 * m + 26 : 1);
  const i64 b = mk.r0;  // Feed_Sulfur_Wpct
  set(PI::FeedVapDuty, b + 3);
  set(PI::CatToOil, b + 5);
  run(PI::SolidInMass, PI::SolidInCoke, b + 6);
  run(PI::SolidInNiEq, PI::InitialWfCoke, b + 22);
  run(PI::CokeOnCatInit, PI::SolidOutCoke, b + 32);
  run(PI::SolidOutNiEq, PI::MolInCoke, b + 50);
  run(PI::MolesCokeYldOut, PI::MolOutCoke, b + 57);
  // MakeInit1 holds g values, one per product group, so MakeFinal1 starts g positions after it.
  run(PI::MassCokeOnCatIn, PI::MakeInit1, b + 63);
  set(PI::MakeFinal1, b + 75 + g);
  const i64 r1 = mk.r1;
  run(PI::RiserLength, PI::LengthFinal, r1);
  run(PI::QTransTotInit, PI::RiserVolFinal, r1 + 10);
  run(PI::TotalDPInit, PI::SolResTimeFinal, r1 + 15);
  set(PI::KinL, mk.kin);
}
