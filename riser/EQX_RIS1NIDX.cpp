// Positions of the every-point block in the point and lumped vectors, from
// the options and the slot's counts.
#include "riser/riser.h"

// Fills pos with one-based positions, the first variable being at 1. The block starts come from
// layout_marks and the offsets are added here, so both must agree on the room each optional group
// takes.
extern "C" void EQX_RIS1NIDX(const eqs_int* iopt, const eqs_int* kin_counts, const eqs_int* header,
                             const eqs_int* nrate, const eqs_int* ncoef, const eqs_int* r, eqs_int* pos) {
  using namespace fcc::risr;
  using fcc::i64;
  const i64 h8 = header[7];
  const Marks mk = layout_marks(iopt, kin_counts, header, *nrate, *ncoef, *r);
  auto o = [&](Opt w) { return iopt[static_cast<int>(w) - 1]; };
  const bool vertical = o(Opt::Orientation) == kVertical;
  const bool heat = o(Opt::HeatVars) == 1, salt = o(Opt::Saltation) == 1, chok = o(Opt::Choking) == 1;
  auto set = [&](P1 p, i64 v) { pos[static_cast<int>(p) - 1] = v; };
  // Consecutive positions from P on.
  auto run = [&](P1 first, P1 last, i64 v) {
    // Needs the enumerators from first to last to stand in layout order: one inserted between them
    // moves every later position of the run.
    for (int p = static_cast<int>(first); p <= static_cast<int>(last); ++p) pos[p - 1] = v++;
  };
  // Variables of an unused option all share position 1. The index is valid but belongs to the
  // first vapour variable, so test the option before using such a position.
  auto absent = [&](P1 first, P1 last) {
    for (int p = static_cast<int>(first); p <= static_cast<int>(last); ++p) pos[p - 1] = 1;
  };

  // With h8 = 10, M1 takes 6 to 15, VapAMW 16 and WF1 17 to 26, and XWF1 is 27, right behind the
  // WF1 values.
  run(P1::VapMoles, P1::VapMvol, 1);
  set(P1::M1, 6);
  set(P1::VapAMW, h8 + 6);
  set(P1::WF1, h8 + 7);
  set(P1::XWF1, 2 * h8 + 7);
  const i64 k = mk.v;
  set(P1::VapMass, k);
  set(P1::VapVolume, k + 1);
  set(P1::MassCokeYld, k + 9);
  run(P1::MassCokeOnCat, P1::Activity, k + 17);
  set(P1::RateVar, mk.rate);
  set(P1::RcoefVar, mk.rate + *nrate);
  set(P1::KinPt, mk.kin_pt);
  const i64 u = mk.pl;
  set(P1::NetGen, mk.net_gen);
  run(P1::Length, P1::DPSolid, u);
  set(P1::DPBend, u + 20);
  set(P1::SolidsLoading, u + 21);
  run(P1::VapFricFact, P1::DragCoef, u + 23);
  if (vertical)
    run(P1::ArchNo, P1::NdimTermVel, u + 28);
  else
    absent(P1::ArchNo, P1::NdimTermVel);
  // A vertical pipe puts four more variables before the slip group. With u = 100, SlipRatio is at
  // 132 when vertical and at 128 when horizontal.
  const i64 v = u + 28 + (vertical ? 4 : 0);
  run(P1::SlipRatio, P1::PartRe, v);
  if (heat)
    run(P1::Nusselt, P1::QLatent, v + 5);
  else
    absent(P1::Nusselt, P1::QLatent);
  const i64 w = mk.ps;
  run(P1::VoidFrac, P1::SpfclVsqrd, w);
  set(P1::SolidVel, w + 13);
  set(P1::SolidVsqrd, w + 14);
  set(P1::SolidFlux, w + 16);
  if (salt)
    run(P1::SaltVel, P1::PctAbvSalt, w + 17);
  else
    absent(P1::SaltVel, P1::PctAbvSalt);
  // Choking follows saltation's six positions when that is active, so it starts at w + 23,
  // otherwise at w + 17.
  if (chok)
    run(P1::ChokVel, P1::PctAbvChok, w + 17 + (salt ? 6 : 0));
  else
    absent(P1::ChokVel, P1::PctAbvChok);
  const i64 y = mk.pb;
  set(P1::ExternFlux, y + 1);
  set(P1::TempWall, y + 3);
  set(P1::InsideWallHCoef, y + 6);

  // The lumped vector from R.
  const i64 r0 = *r, h5 = header[4];
  set(P1::WpctFd1, r0 + h8 + 6);
  set(P1::MWFd1, r0 + h8 + h5 + 6);
  // mk.r0 is a block mark, not the local r0, which is R itself.
  const i64 b = mk.r0;
  run(P1::FeedN, P1::FeedVapDuty, b + 1);
  set(P1::CatToOil, b + 5);
  set(P1::SolidInPres, b + 8);
  set(P1::SolidInDiam, b + 11);
  run(P1::CatInDens, P1::CokeInCp, b + 12);
  set(P1::SolidInCokeC, b + 17);
  set(P1::AMWCoke, b + 33);
  set(P1::CokeHeatAds, b + 72);
  const i64 g = mk.r1 + 3;
  run(P1::RiserODOverall, P1::WallHCoefParam, g);
  run(P1::VapFricDpParam, P1::SlipEntrzonePct, g + 26);
  if (heat)
    run(P1::HCoefParam, P1::QvapEntrZonePct, g + 31);
  else
    absent(P1::HCoefParam, P1::QvapEntrZonePct);
  set(P1::KinL, mk.kin);
}
