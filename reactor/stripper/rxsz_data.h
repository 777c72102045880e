// The stripping zone's storage: its registry and call context, the data of
// each instance (written at set-up, read by the later modes), the family's
// scratch and the forward-mode values of the derivative routines.
#pragma once

#include <cstdint>

#include "frame/registry.h"
#include "host/math/fwd.h"
#include "reactor/stripper/rxsz_res.h"

namespace fcc::rxsz {

inline constexpr FamilyId kFamily{"RXSZ", "EQS_RXSZ", 2, SlotBy::Name, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

// Lengths of the configuration's texts.
inline constexpr i64 kNameLen = 32, kTitleLen = 80, kCompLen = 32;

// One instance's configuration, as the reader delivers it.
struct InstanceData {
  char title[kTitleLen];
  i64 gopt[50];
  i64 topt[75];
  i64 units[4];
  double conv[44];
  i64 wpos[2];
  // Stripping-zone components.
  i64 nc;
  i64 hnum[kMaxComp];
  char cname[kMaxComp][kCompLen];
  char hname[kMaxComp][kCompLen];
  double mw[kMaxComp];
  double chons[kMaxComp][5];
  i64 prec[kMaxComp];
  // Steam components.
  i64 ns;
  i64 shnum[kMaxComp];
  char scname[kMaxComp][kCompLen];
  char shname[kMaxComp][kCompLen];
  double smw[kMaxComp];
  i64 nvar, neqn, nnz;
  // Handed on unread: to the coke thermal properties, to the residuals and report.
  double rec10[10];
  i64 instw;
};

Registry& registry();
Instance& context();
// The data of slot 1 .. MAX_MODELS (the caller has checked the slot).
InstanceData& instance(i64 slot);

// Vapour property results of one caller (residuals, Jacobian, initial values).
struct ThermoScratch {
  double rl[kThermoWords], rv[kThermoWords];
  double r3[kMaxComp], r4[kMaxComp], r5[kMaxComp], r6[kMaxComp];
};

// Family scratch: the coke result, the word handed to the coke properties,
// and the property results of the residuals and of the Jacobian. (The
// report option the general reader returns is not used: the reader keeps
// it for the reading only.)
struct Scratch {
  double coke[kCokeWords];
  double famw;
  ThermoScratch res, jac;
};
Scratch& scratch();

// The forward-mode values of one call of a derivative routine (the largest
// layout), shared by the derivative of the residuals and of the twin.
struct FwdScratch {
  Fwd x[kMaxNvar];
  Fwd f[kMaxNeqn];
  Fwd rl[kThermoWords], rv[kThermoWords];
  Fwd r3[kMaxComp], r4[kMaxComp], r5[kMaxComp];
  Fwd coke[kCokeWords];
};
FwdScratch& fwd_scratch();

// The instance's data as the equations read them (from the calling form's
// arguments).
Data data_of(const double* conv, const i64* topt, const i64* nc, const i64* hnum, const double* mw,
             const double* chons, const i64* prec, const i64* ns, const i64* shnum, const double* smw,
             const void* rec10, const void* famw, const i64* luerr, const i64* lulog);

// Whether both lists are within their capacity (a layout the static storage holds).
inline bool counts_fit(i64 nc, i64 ns) { return nc >= 0 && nc <= kMaxComp && ns >= 0 && ns <= kMaxComp; }

}  // namespace fcc::rxsz

namespace fcc::rxsz {

// The derivative routines' arrays in the generated calling form: a value
// array, its derivative array and leading dimension.
struct Active {
  double* v;
  double* g;
  i64 ld;
};

// One call of a derivative routine: the residual rows (twin false) or the
// twin's, with their derivatives in the pass's directions, from X and its
// seed; F and the property results with their derivatives are written
// back (F only for the rows written before a refused property call). Each
// routine keeps its own gravity cache.
// One call of the residual routine (twin false) or of the twin on double,
// with the routine's own gravity cache. Returns the rows written.
i64 plain(bool twin_rows, const double* x, double* f, const i64* wpos, const Data& d, const Results<double>& r,
          Gravity& gravity_cache, i64* nerr);

void forward(bool twin_rows, i64 g_p, const double* x, const double* g_x, i64 ldg_x, Active f, const i64* wpos,
             const Data& d, Active coke, Active rl, Active rv, Active r3, Active r4, Active r5, double* r6,
             Gravity& gravity_cache, i64* nerr);

}  // namespace fcc::rxsz
