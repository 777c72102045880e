// The dense bed's storage: its registry and call context, the data of each
// instance (written at set-up by the configuration reader, read by every
// later mode), and the family-wide words: the group offsets of the current
// pass, the running row counts, the spline configuration of the last
// set-up and the scratch that receives the host's property results.
// Everything is constant-initialised static storage.
#pragma once

#include <cstdint>

#include "frame/registry.h"
#include "frame/splines.h"
#include "regenerator/densebed/rgdb.h"

namespace fcc::rgdb {

inline constexpr FamilyId kFamily{"RGDB", "EQS_RGDB", 1, SlotBy::Name, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

inline constexpr i64 kNameLen = 32, kTitleLen = 80, kCompLen = 32;
inline constexpr i64 kCompCap = 175;             // gases of a list at most
inline constexpr i64 kSplineCap = splines::kCap;  // splines at most

// Words of the option record (1-based, as the configuration names them).
inline constexpr int kWordGeometry = 1, kWordMethod = 2, kWordStandpipes = 6, kWordReportUnits = 7,
                     kWordDerivatives = 8, kWordReportInterval = 9, kWordReportFormat = 10, kWordReconfig = 11,
                     kWordH2O = 12, kWordO2 = 13, kWordOutlets = 14, kWordBuildLevel = 19, kWordFixVoid = 25,
                     kWordSegregated = 26, kWordSpentStandpipe = 27;
inline constexpr i64 kMethodKunii = 21, kMethodErgun = 22, kMethodGeldart = 23;

struct InstanceData {
  char title[kTitleLen];
  i64 iopt[27];
  i64 kin[41];
  double geom[10];
  double conv[44];
  i64 unitc[4];
  i64 topt[75];
  i64 gopt[50];
  i64 ncomp;
  i64 comp[kCompCap];
  char abbr[kCompCap][kCompLen];
  i64 abbrlen[kCompCap];
  char cname[kCompCap][kCompLen];
  double mw[kCompCap];
  i64 trace;
};

// The family's spline configuration (orders and break points 0 .. 20).
struct Splines {
  i64 n = 0;
  i64 orders[splines::kEntries] = {};
  double breaks[splines::kEntries] = {};
};

// The property scratch lent to the residual and Jacobian routines: the
// host's liquid fractions and results, vapour results, per-component
// results and the property derivative block (2N + 4 words).
struct Scratch {
  double xl[kCompCap];
  double rl[20], rv[20];
  double r3[kCompCap], r4[kCompCap], r5[kCompCap], r6[kCompCap];
  double dx[2 * kCompCap + 4];
  double cokerec[10];  // handed on unread to the coke thermal properties
};

struct FamilyWords {
  Offsets off;       // of the current pass
  i64 jcount = 0;    // rows walked in the current Jacobian pass
  Splines splines;   // of the last set-up
  Scratch scratch;
};

// Whether the last build's descriptor builder called a model-file writer
// (its console builder then knows whether earlier files are unchanged).
bool& build_wrote_files();

Registry& registry();
Instance& context();
// The data of slot 1 .. MAX_MODELS (the caller has checked the slot).
InstanceData& instance(i64 slot);
FamilyWords& family();

}  // namespace fcc::rgdb
