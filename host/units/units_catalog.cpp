// The host's unit catalogue and its unit sets, kept as data. Every text is in
// the normal form of the look-up (upper case, single inner blanks, no blanks
// next to "/"). A unit's code is its position in the table: add new units at
// the end so that the codes of the others stay as they are.
#include <cstddef>
#include <iterator>

#include "host/units/units.h"

namespace eqhost::units {
namespace {

// Defining values of the English and other units, in base units.
constexpr double kLb = 0.45359237;                // kg
// FT2 and FT3 are built from this by multiplication, and so are the compound units, so length,
// area and volume in feet agree with one another.
constexpr double kFt = 0.3048;                    // m
constexpr double kIn = 0.0254;                    // m
// Exactly 231 cubic inches of 0.0254 m each.
constexpr double kGal = 3.785411784e-3;           // m3 (US gallon)
// Written out, not computed from kGal, so the two must be kept in step: 42 x 0.003785411784 =
// 0.158987294928.
constexpr double kBbl = 0.158987294928;           // m3 (42 US gallons)
// A pound-force is the pound's mass times standard gravity, 9.80665 m/s2; over one square inch
// this gives about 6894.76 Pa.
constexpr double kPsi = kLb * 9.80665 / (kIn * kIn);  // Pa
// Used both as the factor of ATM and as the offset of the gauge units, so a gauge reading of 0 is
// 101325 Pa. Converting 0 PSIG to PSIA gives 101325 / 6894.76, about 14.696.
constexpr double kAtm = 101325.0;                 // Pa
// One kilogram-force, 9.80665 N, on 1e-4 m2.
constexpr double kKgfCm2 = 98066.5;               // Pa
constexpr double kMmHg = 133.322387415;           // Pa
// Tied to kKcal through the pound and the Fahrenheit degree: kBtu / (kLb x 5/9) is 4186.8, so
// BTU/LB F and KCAL/KG C have the same factor up to rounding. Changing one of the two heat
// constants alone breaks that.
constexpr double kBtu = 1055.05585262;            // J (International Table)
// CAL/G and CAL/MOL take this value unscaled, because the thousandth in the calorie cancels the
// one in the gram or mole. CAL alone has nothing to cancel it and is multiplied by 1.0e-3.
constexpr double kKcal = 4186.8;                  // J (International Table)
// Time units multiply by this and rates divide by it: 1 H is 3600 s, while 3600 KG/H is 1 kg/s.
constexpr double kHour = 3600.0;                  // s
constexpr double kMin = 60.0;                     // s
constexpr double kDay = 86400.0;                  // s
// The size of a degree, without the shift of the scale. The operands are floating point because 5
// / 9 in integers is 0. Units per degree F or R have it in the denominator; the F entry also
// scales 459.67 by it, since offsets are in kelvin.
constexpr double kRankine = 5.0 / 9.0;            // K per degree F or R

// Each row is text, class, factor and offset, the offset in base units. For 212 F to C, convert
// computes 212 x 5/9 + 255.372 = 373.15, then takes off 273.15 and gets 100. Factors must not be
// 0, as convert, slope and group_factor divide by them. The look-up compares texts exactly after
// normalising its input and returns the first match, so a text repeated further down is never
// found. The class comes from the row's own field, not from the block it stands in, which lets the
// short tons sit at the end.
constexpr Unit kUnits[] = {
    // temperature (K)
    {"K", kTemperature, 1.0, 0.0},
    {"C", kTemperature, 1.0, 273.15},
    {"F", kTemperature, kRankine, 459.67 * kRankine},
    {"R", kTemperature, kRankine, 0.0},
    // pressure (Pa); the gauge units are read against one standard atmosphere
    {"PA", kPressure, 1.0, 0.0},
    {"KPA", kPressure, 1.0e3, 0.0},
    {"MPA", kPressure, 1.0e6, 0.0},
    {"BAR", kPressure, 1.0e5, 0.0},
    {"MBAR", kPressure, 1.0e2, 0.0},
    {"ATM", kPressure, kAtm, 0.0},
    {"PSIA", kPressure, kPsi, 0.0},
    {"KG/CM2", kPressure, kKgfCm2, 0.0},
    {"MMHG", kPressure, kMmHg, 0.0},
    {"KPAG", kPressure, 1.0e3, kAtm},
    {"BARG", kPressure, 1.0e5, kAtm},
    {"PSIG", kPressure, kPsi, kAtm},
    {"KG/CM2G", kPressure, kKgfCm2, kAtm},
    // mass flow (kg/s)
    {"KG/S", kMassFlow, 1.0, 0.0},
    {"KG/MIN", kMassFlow, 1.0 / kMin, 0.0},
    {"KG/H", kMassFlow, 1.0 / kHour, 0.0},
    {"KG/D", kMassFlow, 1.0 / kDay, 0.0},
    {"G/S", kMassFlow, 1.0e-3, 0.0},
    {"T/H", kMassFlow, 1.0e3 / kHour, 0.0},
    {"T/D", kMassFlow, 1.0e3 / kDay, 0.0},
    {"LB/S", kMassFlow, kLb, 0.0},
    {"LB/MIN", kMassFlow, kLb / kMin, 0.0},
    {"LB/H", kMassFlow, kLb / kHour, 0.0},
    {"LB/D", kMassFlow, kLb / kDay, 0.0},
    {"KLB/H", kMassFlow, 1.0e3 * kLb / kHour, 0.0},
    // molar flow (kmol/s)
    {"KMOL/S", kMolarFlow, 1.0, 0.0},
    {"KMOL/MIN", kMolarFlow, 1.0 / kMin, 0.0},
    {"KMOL/H", kMolarFlow, 1.0 / kHour, 0.0},
    {"KMOL/D", kMolarFlow, 1.0 / kDay, 0.0},
    {"MOL/S", kMolarFlow, 1.0e-3, 0.0},
    {"MOL/H", kMolarFlow, 1.0e-3 / kHour, 0.0},
    {"GMOL/S", kMolarFlow, 1.0e-3, 0.0},
    {"GMOL/MIN", kMolarFlow, 1.0e-3 / kMin, 0.0},
    {"GMOL/H", kMolarFlow, 1.0e-3 / kHour, 0.0},
    {"LBMOL/S", kMolarFlow, kLb, 0.0},
    {"LBMOL/MIN", kMolarFlow, kLb / kMin, 0.0},
    {"LBMOL/H", kMolarFlow, kLb / kHour, 0.0},
    {"LBMOL/D", kMolarFlow, kLb / kDay, 0.0},
    // amount (kmol)
    {"KMOL", kAmount, 1.0, 0.0},
    {"MOL", kAmount, 1.0e-3, 0.0},
    {"GMOL", kAmount, 1.0e-3, 0.0},
    {"LBMOL", kAmount, kLb, 0.0},
    // mass (kg)
    {"KG", kMass, 1.0, 0.0},
    {"G", kMass, 1.0e-3, 0.0},
    {"T", kMass, 1.0e3, 0.0},
    {"LB", kMass, kLb, 0.0},
    // length (m)
    {"M", kLength, 1.0, 0.0},
    {"CM", kLength, 1.0e-2, 0.0},
    {"MM", kLength, 1.0e-3, 0.0},
    {"MICRON", kLength, 1.0e-6, 0.0},
    {"FT", kLength, kFt, 0.0},
    {"IN", kLength, kIn, 0.0},
    // area (m2)
    {"M2", kArea, 1.0, 0.0},
    {"CM2", kArea, 1.0e-4, 0.0},
    {"FT2", kArea, kFt * kFt, 0.0},
    {"IN2", kArea, kIn * kIn, 0.0},
    // volume (m3)
    {"M3", kVolume, 1.0, 0.0},
    {"L", kVolume, 1.0e-3, 0.0},
    {"CM3", kVolume, 1.0e-6, 0.0},
    {"FT3", kVolume, kFt * kFt * kFt, 0.0},
    {"GAL", kVolume, kGal, 0.0},
    {"BBL", kVolume, kBbl, 0.0},
    // time (s)
    {"S", kTime, 1.0, 0.0},
    {"MIN", kTime, kMin, 0.0},
    {"H", kTime, kHour, 0.0},
    {"D", kTime, kDay, 0.0},
    // density (kg/m3)
    {"KG/M3", kDensity, 1.0, 0.0},
    {"G/CM3", kDensity, 1.0e3, 0.0},
    {"KG/L", kDensity, 1.0e3, 0.0},
    {"G/L", kDensity, 1.0, 0.0},
    {"LB/FT3", kDensity, kLb / (kFt * kFt * kFt), 0.0},
    {"LB/GAL", kDensity, kLb / kGal, 0.0},
    // velocity (m/s)
    {"M/S", kVelocity, 1.0, 0.0},
    {"M/MIN", kVelocity, 1.0 / kMin, 0.0},
    {"M/H", kVelocity, 1.0 / kHour, 0.0},
    {"FT/S", kVelocity, kFt, 0.0},
    {"FT/MIN", kVelocity, kFt / kMin, 0.0},
    {"FT/H", kVelocity, kFt / kHour, 0.0},
    // volume flow (m3/s)
    {"M3/S", kVolumeFlow, 1.0, 0.0},
    {"M3/MIN", kVolumeFlow, 1.0 / kMin, 0.0},
    {"M3/H", kVolumeFlow, 1.0 / kHour, 0.0},
    {"M3/D", kVolumeFlow, 1.0 / kDay, 0.0},
    {"L/S", kVolumeFlow, 1.0e-3, 0.0},
    {"L/MIN", kVolumeFlow, 1.0e-3 / kMin, 0.0},
    {"L/H", kVolumeFlow, 1.0e-3 / kHour, 0.0},
    {"FT3/S", kVolumeFlow, kFt * kFt * kFt, 0.0},
    {"FT3/MIN", kVolumeFlow, kFt * kFt * kFt / kMin, 0.0},
    {"CFM", kVolumeFlow, kFt * kFt * kFt / kMin, 0.0},
    {"FT3/H", kVolumeFlow, kFt * kFt * kFt / kHour, 0.0},
    {"GAL/MIN", kVolumeFlow, kGal / kMin, 0.0},
    {"BBL/D", kVolumeFlow, kBbl / kDay, 0.0},
    // viscosity (Pa s)
    {"PA S", kViscosity, 1.0, 0.0},
    {"CP", kViscosity, 1.0e-3, 0.0},
    {"LB/FT S", kViscosity, kLb / kFt, 0.0},
    {"LB/FT H", kViscosity, kLb / (kFt * kHour), 0.0},
    // specific enthalpy (J/kg)
    {"J/KG", kSpecificEnthalpy, 1.0, 0.0},
    {"KJ/KG", kSpecificEnthalpy, 1.0e3, 0.0},
    {"MJ/KG", kSpecificEnthalpy, 1.0e6, 0.0},
    {"CAL/G", kSpecificEnthalpy, kKcal, 0.0},
    {"KCAL/KG", kSpecificEnthalpy, kKcal, 0.0},
    {"BTU/LB", kSpecificEnthalpy, kBtu / kLb, 0.0},
    {"M BTU/LB", kSpecificEnthalpy, 1.0e3 * kBtu / kLb, 0.0},
    // molar enthalpy (J/kmol)
    {"J/KMOL", kMolarEnthalpy, 1.0, 0.0},
    {"KJ/KMOL", kMolarEnthalpy, 1.0e3, 0.0},
    {"MJ/KMOL", kMolarEnthalpy, 1.0e6, 0.0},
    {"J/MOL", kMolarEnthalpy, 1.0e3, 0.0},
    {"KJ/MOL", kMolarEnthalpy, 1.0e6, 0.0},
    {"KCAL/KMOL", kMolarEnthalpy, kKcal, 0.0},
    {"CAL/MOL", kMolarEnthalpy, kKcal, 0.0},
    {"CAL/GMOL", kMolarEnthalpy, kKcal, 0.0},
    {"BTU/LBMOL", kMolarEnthalpy, kBtu / kLb, 0.0},
    {"M BTU/LBMOL", kMolarEnthalpy, 1.0e3 * kBtu / kLb, 0.0},
    // molar volume (m3/kmol)
    {"M3/KMOL", kMolarVolume, 1.0, 0.0},
    {"L/MOL", kMolarVolume, 1.0, 0.0},
    {"CM3/MOL", kMolarVolume, 1.0e-3, 0.0},
    {"CM3/GMOL", kMolarVolume, 1.0e-3, 0.0},
    {"FT3/LBMOL", kMolarVolume, kFt * kFt * kFt / kLb, 0.0},
    // heat rate (W); "M BTU" is a thousand and "MM BTU" a million Btu
    {"W", kHeatRate, 1.0, 0.0},
    {"KW", kHeatRate, 1.0e3, 0.0},
    {"MW", kHeatRate, 1.0e6, 0.0},
    {"KJ/H", kHeatRate, 1.0e3 / kHour, 0.0},
    {"MJ/H", kHeatRate, 1.0e6 / kHour, 0.0},
    {"GJ/H", kHeatRate, 1.0e9 / kHour, 0.0},
    {"KCAL/S", kHeatRate, kKcal, 0.0},
    {"KCAL/H", kHeatRate, kKcal / kHour, 0.0},
    {"MM KCAL/H", kHeatRate, 1.0e6 * kKcal / kHour, 0.0},
    {"BTU/S", kHeatRate, kBtu, 0.0},
    {"BTU/H", kHeatRate, kBtu / kHour, 0.0},
    {"M BTU/H", kHeatRate, 1.0e3 * kBtu / kHour, 0.0},
    {"MM BTU/H", kHeatRate, 1.0e6 * kBtu / kHour, 0.0},
    {"MM BTU/D", kHeatRate, 1.0e6 * kBtu / kDay, 0.0},
    // energy (J)
    {"J", kEnergy, 1.0, 0.0},
    {"KJ", kEnergy, 1.0e3, 0.0},
    {"MJ", kEnergy, 1.0e6, 0.0},
    {"GJ", kEnergy, 1.0e9, 0.0},
    {"KWH", kEnergy, 3.6e6, 0.0},
    {"CAL", kEnergy, kKcal * 1.0e-3, 0.0},
    {"KCAL", kEnergy, kKcal, 0.0},
    {"BTU", kEnergy, kBtu, 0.0},
    {"M BTU", kEnergy, 1.0e3 * kBtu, 0.0},
    {"MM BTU", kEnergy, 1.0e6 * kBtu, 0.0},
    // heat capacity per mass (J/kg K)
    {"J/KG K", kSpecificHeat, 1.0, 0.0},
    {"KJ/KG K", kSpecificHeat, 1.0e3, 0.0},
    {"KJ/KG C", kSpecificHeat, 1.0e3, 0.0},
    {"KCAL/KG K", kSpecificHeat, kKcal, 0.0},
    {"KCAL/KG C", kSpecificHeat, kKcal, 0.0},
    {"CAL/G K", kSpecificHeat, kKcal, 0.0},
    {"CAL/G C", kSpecificHeat, kKcal, 0.0},
    {"BTU/LB F", kSpecificHeat, kBtu / (kLb * kRankine), 0.0},
    {"BTU/LB R", kSpecificHeat, kBtu / (kLb * kRankine), 0.0},
    // heat capacity per mole (J/kmol K)
    {"J/KMOL K", kMolarHeatCapacity, 1.0, 0.0},
    {"KJ/KMOL K", kMolarHeatCapacity, 1.0e3, 0.0},
    {"KJ/KMOL C", kMolarHeatCapacity, 1.0e3, 0.0},
    {"J/MOL K", kMolarHeatCapacity, 1.0e3, 0.0},
    {"KCAL/KMOL K", kMolarHeatCapacity, kKcal, 0.0},
    {"KCAL/KMOL C", kMolarHeatCapacity, kKcal, 0.0},
    {"CAL/MOL K", kMolarHeatCapacity, kKcal, 0.0},
    {"CAL/GMOL K", kMolarHeatCapacity, kKcal, 0.0},
    {"BTU/LBMOL F", kMolarHeatCapacity, kBtu / (kLb * kRankine), 0.0},
    {"BTU/LBMOL R", kMolarHeatCapacity, kBtu / (kLb * kRankine), 0.0},
    // thermal conductivity (W/m K)
    {"W/M K", kThermalConductivity, 1.0, 0.0},
    {"KCAL/H M K", kThermalConductivity, kKcal / kHour, 0.0},
    {"KCAL/H M C", kThermalConductivity, kKcal / kHour, 0.0},
    {"BTU/H FT F", kThermalConductivity, kBtu / (kHour * kFt * kRankine), 0.0},
    {"BTU/H FT R", kThermalConductivity, kBtu / (kHour * kFt * kRankine), 0.0},
    // heat-transfer coefficient (W/m2 K)
    {"W/M2 K", kHeatTransferCoefficient, 1.0, 0.0},
    {"KW/M2 K", kHeatTransferCoefficient, 1.0e3, 0.0},
    {"KCAL/H M2 K", kHeatTransferCoefficient, kKcal / kHour, 0.0},
    {"KCAL/H M2 C", kHeatTransferCoefficient, kKcal / kHour, 0.0},
    {"BTU/H FT2 F", kHeatTransferCoefficient, kBtu / (kHour * kFt * kFt * kRankine), 0.0},
    {"BTU/H FT2 R", kHeatTransferCoefficient, kBtu / (kHour * kFt * kFt * kRankine), 0.0},
    // specific gravity (dimensionless)
    {"SPGR", kSpecificGravity, 1.0, 0.0},
    // short tons (2000 lb): catalyst additions, losses and inventory
    {"STON/D", kMassFlow, 2000.0 * kLb / kDay, 0.0},
    {"STON", kMass, 2000.0 * kLb, 0.0},
};

// Indexed by the Class value, so the order must follow the enum: entry 2 is PRESSURE because
// kPressure is 2. A name too many does not compile, but one too few leaves the last class with an
// empty name and no error. The names appear in the refusal messages for a change of current unit.
constexpr std::string_view kClassNames[kClassCount] = {
    "",
    "TEMPERATURE",
    "PRESSURE",
    "MASS FLOW",
    "MOLAR FLOW",
    "AMOUNT",
    "MASS",
    "LENGTH",
    "AREA",
    "VOLUME",
    "TIME",
    "DENSITY",
    "VELOCITY",
    "VOLUME FLOW",
    "VISCOSITY",
    "SPECIFIC ENTHALPY",
    "MOLAR ENTHALPY",
    "MOLAR VOLUME",
    "HEAT RATE",
    "ENERGY",
    "SPECIFIC HEAT",
    "MOLAR HEAT CAPACITY",
    "THERMAL CONDUCTIVITY",
    "HEAT TRANSFER COEFFICIENT",
    "SPECIFIC GRAVITY",
};

// One class's row in kSets. It holds texts, not codes, and current_in resolves them with find, so
// each text must match a catalogue row in normal form and be a unit of that class. A text that
// matches none gives the class the code 0, which EQS_EUCDEF reports as an error.
struct SetEntry {
  // Also what an unrecognised UNITSET value leads to, as set_of picks English for anything but
  // METRIC or SI.
  std::string_view english;
  // Customary metric units, which often differ from the base units, so values in them still need
  // their factors: 1 MM KCAL/H is 1.163e6 W.
  std::string_view metric;
};

// The current unit of each class in the two unit sets.
constexpr SetEntry kSets[kClassCount] = {
    {"", ""},
    {"F", "C"},
    {"PSIA", "KPA"},
    {"LB/H", "KG/H"},
    {"LBMOL/H", "KMOL/H"},
    {"LBMOL", "KMOL"},
    {"LB", "KG"},
    {"FT", "M"},
    {"FT2", "M2"},
    {"FT3", "M3"},
    {"S", "S"},
    {"LB/FT3", "KG/M3"},
    {"FT/S", "M/S"},
    {"FT3/H", "M3/H"},
    {"CP", "CP"},
    {"BTU/LB", "KCAL/KG"},
    {"BTU/LBMOL", "KCAL/KMOL"},
    {"FT3/LBMOL", "M3/KMOL"},
    {"MM BTU/H", "MM KCAL/H"},
    {"BTU", "KCAL"},
    {"BTU/LB F", "KCAL/KG C"},
    {"BTU/LBMOL F", "KCAL/KMOL C"},
    {"BTU/H FT F", "KCAL/H M C"},
    {"BTU/H FT2 F", "KCAL/H M2 C"},
    {"SPGR", "SPGR"},
};

}  // namespace

// Taken from the table itself, so a new row is at once within reach of the loops over codes. The
// result is signed like the codes, which may be 0 or negative when a unit is not chosen.
i64 unit_count() { return static_cast<i64>(std::size(kUnits)); }

// The pointer leads into the constant table: it stays valid for the whole process and is not to be
// freed. Callers such as group_factor keep it across further calls.
const Unit* unit(i64 code) {
  // Both ends are checked before the table is indexed, since codes arrive unchecked from the
  // exported routines. The nullptr is what class_of, convert and slope test to recognise an
  // invalid code.
  if (code < 1 || code > unit_count()) return nullptr;
  // Codes start at 1 and the table at 0: code 1 is K at index 0, code 4 is R at index 3.
  return &kUnits[code - 1];
}

// For an invalid class the view has no characters and a null data pointer, so callers must go by
// its size, as refuse does by passing a length for each text.
std::string_view class_name(int cls) {
  // Valid classes are 1 to 24; kClassCount, 25, is one past the end of the array.
  if (cls <= kNoClass || cls >= kClassCount) return {};
  return kClassNames[cls];
}

// Gives the set's own unit and takes no account of overrides. current_in looks at the override
// first and comes here only without one; clear_overrides calls it to learn which unit a class
// would fall back to.
std::string_view set_unit_text(UnitSet set, int cls) {
  // The empty text normalises to length 0, for which find returns code 0, the same answer as for
  // an unknown unit.
  if (cls <= kNoClass || cls >= kClassCount) return {};
  // Every value other than Metric reads the English column, so a third unit set needs its own
  // field in SetEntry and its own case here.
  return set == UnitSet::Metric ? kSets[cls].metric : kSets[cls].english;
}

}  // namespace eqhost::units
