// The freeboard's storage: its registry and call context, the data of each
// instance (written at set-up by the configuration reader, read by every
// later call), the family's index map and Jacobian row counter, the
// property scratch, and the first-call unit factors of the residual and
// Jacobian routines and of the kinetics.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "frame/registry.h"
#include "host/text/ftext.h"
#include "regenerator/freeboard/rgfb_layout.h"

namespace fcc::rgfb {

inline constexpr FamilyId kFamily{"RGFB", "EQS_RGFB", 1, SlotBy::Name, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

// Lengths of the configuration's texts.
inline constexpr i64 kNameLen = 32, kDirLen = 48, kTitleLen = 80, kCompLen = 32;
inline constexpr i64 kThermoWords = 75, kGeneralWords = 50, kConvSlots = 44;

// Words of RGFB_IOPT (1-based) that some routine reads or the reader sets.
enum OptWord : int {
  oGeometry = 1, oMinFluid = 2, oReportUnits = 7, oDerivatives = 8, oReportInterval = 9, oReportFormat = 10,
  oRecordSplines = 11, oBuildLevel = 19, oFixVoid = 25,
};

// The spline configuration: a count, an order per spline (table entries 1
// .. 20 used, 21 kept) and the break points numbered from 0.
struct Splines {
  i64 nspl = 0;
  i64 orders[kSplineTable] = {};
  double breaks[kSplineTable] = {};
};

// One instance's data, as the reader delivers it.
struct InstanceData {
  char title[kTitleLen];
  i64 iopt[kOptWords];
  i64 kin[kKinWords];
  double conv[kConvSlots];
  i64 units[4];
  i64 topt[kThermoWords];
  i64 gopt[kGeneralWords];
  i64 nc;
  i64 nums[kMaxComp];
  char abbr[kMaxComp][kCompLen];
  i64 abbrlen[kMaxComp];
  char names[kMaxComp][kCompLen];
  double mw[kMaxComp];
  i64 trace;
  Splines spl;
  i64 opt(OptWord w) const { return iopt[w - 1]; }
};

Registry& registry();
Instance& context();
// The data of slot 1 .. MAX_MODELS (the caller has checked the slot).
InstanceData& instance(i64 slot);

// The family's state between the calls of one pass: the index map of the
// instance being evaluated (built at point 1) and the Jacobian's running
// row counter; the model directory of the last set-up.
struct FamilyState {
  i64 map[kMapWords] = {};
  bool map_built = false;
  i64 jac_rows = 0;
  char dir[kDirLen] = {};
};
FamilyState& state();

// Scratch of the property routines, overwritten at every call.
struct Scratch {
  double rl[20], rv[20];
  double r3[kMaxComp], r4[kMaxComp], r5[kMaxComp], r6[kMaxComp];
  double xliq[kMaxComp];
  double dx[2 * kMaxComp + 4];  // the gas property derivatives
};
Scratch& scratch();

// ---- first-call unit factors ---------------------------------------------------

// The value of one current unit in the fixed unit of the equations (fL m,
// fD kg/m3, fV cP, fU m/s, fT h), the factor from "KCAL/KG" to the current
// unit of the class of "M BTU/LB" (h217 = 217.39 times it), and the
// conversion kPa = a·p + b from the current pressure unit.
struct Factors {
  bool done = false;
  double fL = 0.0, fD = 0.0, fV = 0.0, fU = 0.0, fT = 0.0, enth = 0.0, a = 0.0, b = 0.0;
  i64 p_cur = 0, p_kpa = 0;  // the current pressure unit and "KPA"
  double h217() const { return 217.39 * enth; }
};
// The residuals' and the Jacobian's caches.
Factors& res_factors();
Factors& jac_factors();
// The look-ups, until they have once all succeeded; a failure adds 1 to
// NERR per failed call and leaves the cache to be filled again.
void lookup_factors(Factors& f, i64 luerr, i64 lulog, i64* nerr);

// Unit codes of the kinetics: the current temperature unit and "K", the
// current pressure unit and "KPA".
struct KinUnits {
  bool done = false;
  i64 t_cur = 0, t_k = 0, p_cur = 0, p_kpa = 0;
};
// The caches of EQS_RGKINRES and EQS_RGKINJAC.
KinUnits& kin_units_res();
KinUnits& kin_units_jac();

// The value of point variable POS (its position in a point) at the top of
// the current model's stored profile.
double top_value(i64 pos);

// ---- messages of the point routines -------------------------------------------------

// " Collocation Point = 1", list-directed: the trace of point 1.
void trace_point1(i64 unit);
// The failure of the gas properties at a later point, without a box, to
// U1 and then U2, naming ROUTINE (EQS_RGFBRES or EQS_RGFBJAC).
void thermo_failure(std::string_view routine, i64 u1, i64 u2);
// Point 1 of a residual pass or a report: true when the host holds a
// distributed block for the current model; otherwise the error lines
// naming ROUTINE and the model, to U1 and then U2.
bool block_present(std::string_view routine, std::string_view model, i64 u1, i64 u2);

// ---- views handed to the members -------------------------------------------------

// Call F with the 78 group arrays of V in the order of RGFB_GROUP_PARAMS.
template <class F, std::size_t... P, std::size_t... D, std::size_t... L>
void expand_groups(const Views& v, F&& f, std::index_sequence<P...>, std::index_sequence<D...>,
                   std::index_sequence<L...>) {
  f(v.p[P]..., v.d[D]..., v.l[L]...);
}
template <class F>
void with_groups(const Views& v, F&& f) {
  expand_groups(v, std::forward<F>(f), std::make_index_sequence<kPointGroups>{},
                std::make_index_sequence<kDerivGroups>{}, std::make_index_sequence<kLumpGroups>{});
}

// The map entries of the outlet values, for the residual routine's seven
// arguments.
struct OutletEntries {
  i64 e[kOutletEntries];
};
inline OutletEntries outlet_entries(const i64* map) {
  OutletEntries o{};
  for (int k = 0; k < kOutletEntries; ++k) o.e[k] = map[kOutletOf[k]];
  return o;
}

}  // namespace fcc::rgfb
