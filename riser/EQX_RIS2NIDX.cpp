// Positions of the axial balances' variables in the point vector (and its
// derivatives) and in the lumped vector.
#include "riser/riser.h"

// Fills pos, indexed by P2 name, with the 1-based positions through which AxialView finds each
// variable for the pattern, residual and Jacobian routines. layout_marks gives the start of each
// block and fixed offsets place the names inside it. An entry does not say which vector it refers
// to, so the caller must pair it with the right one.
extern "C" void EQX_RIS2NIDX(const eqs_int* iopt, const eqs_int* kin_counts, const eqs_int* header,
                             const eqs_int* nrate, const eqs_int* ncoef, const eqs_int* f0, eqs_int* pos) {
  using namespace fcc::risr;
  using fcc::i64;
  const i64 t = header[4], l = header[7];
  const Marks mk = layout_marks(iopt, kin_counts, header, *nrate, *ncoef, *f0);
  auto set = [&](P2 p, i64 v) { pos[static_cast<int>(p) - 1] = v; };
  auto run = [&](P2 first, P2 last, i64 v) {
    // Both ends are included, and P2 must list the names between them in vector order. An array
    // may only stand last, since each name advances by one position.
    for (int p = static_cast<int>(first); p <= static_cast<int>(last); ++p) pos[p - 1] = v++;
  };
  // Without these variables QIntphase and QTotalLatent get position 1, which is in range but holds
  // VapMoles, so they must not be read then.
  const bool heat = iopt[static_cast<int>(Opt::HeatVars) - 1] == 1;

  run(P2::VapMoles, P2::M1, 1);
  const i64 v = mk.v;
  set(P2::VapMass, v);
  // MCokeYld is the first of five values, v + 4 to v + 8, so the next run starts at v + 9.
  run(P2::MFreeH, P2::MCokeYld, v + 2);
  run(P2::MassCokeYld, P2::MCokeCat, v + 9);
  set(P2::MassCokeOnCat, v + 17);
  run(P2::MassSolid, P2::SolidTemp, v + 21);
  set(P2::RateVar, mk.rate);
  set(P2::KinPt, mk.kin_pt);
  set(P2::NetGen, mk.net_gen);
  const i64 pl = mk.pl;
  run(P2::Length, P2::Z, pl);
  set(P2::RiserID, pl + 3);
  set(P2::InslOD, pl + 5);
  run(P2::XSectArea, P2::TotVapEnth, pl + 7);
  run(P2::DPTotal, P2::DPBend, pl + 11);
  run(P2::SolidsHoldup, P2::SolFricFact, pl + 22);
  const i64 ps = mk.ps;
  set(P2::QIntphase, heat ? ps - 4 : 1);
  set(P2::QTotalLatent, heat ? ps - 1 : 1);
  set(P2::VoidFrac, ps);
  set(P2::BulkDens, ps + 2);
  set(P2::VapDens, ps + 4);
  run(P2::VapVel, P2::VapVelSqrd, ps + 8);
  run(P2::SpfclVsqrd, P2::SolidFlux, ps + 11);
  run(P2::BendFactor, P2::RiserQtransTot, mk.pb);
  set(P2::RiserVolume, mk.pb + 7);

  // The lumped vector from F0.
  set(P2::MWFd1, *f0 + l + t + 6);
  set(P2::GlblDH, mk.r0 + 4);
  set(P2::AMWCoke, mk.r0 + 33);
  set(P2::CokeHeatAds, mk.r0 + 72);
  run(P2::RiserLength, P2::LengthInit, mk.r1);
  set(P2::AngleInclRadians, mk.r1 + 14);
  set(P2::KinL, mk.kin);
}
