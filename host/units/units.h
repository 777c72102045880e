// The host's engineering units: a catalogue of unit classes and units, each
// unit with the factor and offset that take a value in it to its class's
// base unit (base = factor x value + offset), and the host's current unit of
// each class. The base units are one coherent set (kg, m, s, K, kmol and what
// follows from them: Pa, J, W, Pa s ...), so that a product of units converts
// by the product of their factors. Amount units have the factors of the mass
// units of the same name (1 lbmol counts as 1 lb, 1 kmol as 1 kg), which turns
// a molar flow times a molecular weight into a mass flow.
//
// The exported unit routines are thin wrappers over this interface; tests
// and the host programs use it directly. Nothing here allocates memory.
#pragma once

#include <cstdint>
#include <string_view>

namespace eqhost::units {

using i64 = std::int64_t;

// Unit classes. Class numbers are what EQS_EUCCLASS returns.
enum Class : int {
  kNoClass = 0,
  kTemperature,
  kPressure,
  kMassFlow,
  kMolarFlow,
  kAmount,
  kMass,
  kLength,
  kArea,
  kVolume,
  kTime,
  kDensity,
  kVelocity,
  kVolumeFlow,
  kViscosity,
  kSpecificEnthalpy,
  kMolarEnthalpy,
  kMolarVolume,
  kHeatRate,
  kEnergy,
  kSpecificHeat,
  kMolarHeatCapacity,
  kThermalConductivity,
  kHeatTransferCoefficient,
  kSpecificGravity,
  kClassCount  // one past the last class
};

struct Unit {
  std::string_view text;  // the host's text of the unit, in normal form
  int cls;
  double factor;  // base = factor x value + offset
  double offset;
};

// The host's unit sets.
enum class UnitSet { English, Metric };

// ---- the catalogue (units_catalog.cpp) --------------------------------------

// Number of units; codes are 1..unit_count().
i64 unit_count();
// The unit of a code; nullptr for a code <= 0 or beyond the catalogue.
const Unit* unit(i64 code);
// Name of a class ("TEMPERATURE", ...); "" for an invalid class.
std::string_view class_name(int cls);
// Text of the current unit of a class in a unit set ("" for an invalid class).
std::string_view set_unit_text(UnitSet set, int cls);

// ---- look-up ------------------------------------------------------------------

// Normal form of a unit text: upper case, no leading or trailing blanks, one
// blank for each run of inner blanks and none next to "/". Writes at most cap
// characters into out and returns the length, or -1 when the text does not fit.
int normalise(std::string_view text, char* out, int cap);
// Code of exactly that unit (matched in normal form); 0 when unknown.
i64 find(std::string_view text);
// Class of a code; kNoClass for an invalid code.
int class_of(i64 code);

// (A label's unit is read by host/units/labels.h.)

// ---- current units --------------------------------------------------------------

// The unit set a value of the host text setting "UNITSET" chooses: "METRIC"
// or "SI" (any case) give the metric set, anything else the English set.
UnitSet set_of(std::string_view value);
// The unit set chosen by "UNITSET" now.
UnitSet current_set();
// Code of the host's current unit of a class: the override of the class if
// one is set, otherwise the unit of the current unit set; 0 for an invalid class.
i64 current(int cls);
// The same were SET the unit set (the overrides as they are): what a run in
// that set will take, without choosing it.
i64 current_in(UnitSet set, int cls);
// Make a unit the current unit of its class, whatever the unit set; false
// (nothing changed) for an unknown unit, or one refused (below).
bool set_current(std::string_view text);
bool set_current(i64 code);
// Drop every per-class override; false (nothing changed) when refused.
bool clear_overrides();

// ---- one unit set a process -----------------------------------------------------

// The model routines keep the unit codes and factors of their first call
// for the whole process (their first-call caches, the coke properties, the
// riser's block constants), which holds only while the host's current units
// stay as they were. So once a model has looked its units up (EQS_EUCDEF),
// the host refuses every change of the current unit set ("UNITSET") or of a
// class's current unit that would give a class another current unit: the
// refusal is written as a host message ("ERR", or the console) and the
// setter returns false. A change that leaves every class's unit as it is
// ("METRIC" for "SI", the set's own unit as an override) is no change.

// A model looks a current unit up: from then on the units hold the
// setting "UNITSET" (hoststate.h, hold_char), every change of it is asked
// of may_choose_set, and a reset of the host keeps it. False, with the
// refusal written, when the host holds as many settings as it can (the set
// unheld could change under the model): the model gets no unit.
bool note_looked_up();
// Whether one has, in this process.
bool looked_up();
// Whether "UNITSET" may take VALUE; false, with the refusal written, when it
// would change a class's current unit after a look-up.
bool may_choose_set(std::string_view value);
// The text of the last refusal ("" before any).
std::string_view last_refusal();
// Forget the look-ups and let "UNITSET" go: only for a process whose model
// library has been put back as it was loaded (the test support's restore of
// a fresh process), whose models then hold no units.
void forget_looked_up();

// ---- conversion -----------------------------------------------------------------

// y for x in unit `from` converted to unit `to`. Units of one class convert
// with their offsets; units of different classes by their factors alone.
// False (y = x) when either code is invalid.
bool convert(i64 from, i64 to, double x, double& y);
// dy/dx of that conversion (1 when either code is invalid).
double slope(i64 from, i64 to);

// Factor and offset of a unit group of n units: those with exponent 0 are
// multiplied on the left, those with +1 or -1 form the right-hand product,
// and left = factor x right + offset. The offset is not 0 only for one left
// and one right unit (+1) of one class whose offsets differ (temperature
// levels, gauge pressures); in a product every unit converts by its factor.
// A code <= 0 anywhere in an otherwise valid group (a unit not chosen) gives
// factor 1 and offset 0.
struct GroupResult {
  enum Status { Ok, BadCount, BadCode, BadExponent } status = Ok;
  i64 position = 0;  // 1-based entry of a bad code or exponent
};
inline constexpr i64 kMaxGroup = 10;  // most units in one group
GroupResult group_factor(const i64* codes, const i64* expo, i64 n, double& factor, double& offset);

}  // namespace eqhost::units
