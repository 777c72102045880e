// The catalyst stream of the circulation families: its 17 fields in order,
// the unit class of each field's label, and the unit texts that labels and
// reports print beside the values (16 characters each).
#pragma once

#include <string_view>

#include "host/ftext.h"

namespace fcc::catstream {

inline constexpr int kFields = 17;
inline constexpr int kUnitLen = 16;

// Positions within a stream, from 0.
enum Field : int {
  kSolidMass = 0,
  kSolidTemp,
  kSolidPres,
  kSolidEnth,
  kSolidDens,
  kCatDiam,
  kCatDens,
  kCokeDens,
  kCatCp,
  kCokeCp,
  kCokeOnCat,  // then Coke_C .. Coke_S
  kCokeC,
  kCokeH,
  kCokeO,
  kCokeN,
  kCokeS,
  kCatNiEq,
};
// Fields of the coke make-up handed to the coke thermal properties.
inline constexpr int kMakeup = 6;

// The unit texts.
enum Unit : int { kFlow, kTemp, kPres, kEnth, kDens, kLength, kHeatCap, kWf, kPpm, kHeatRate, kUnits };

inline constexpr Unit kFieldUnit[kFields] = {kFlow,    kTemp,    kPres, kEnth, kDens, kLength,
                                             kDens,    kDens,    kHeatCap, kHeatCap, kWf, kWf,
                                             kWf,      kWf,      kWf,   kWf,   kPpm};

struct UnitTexts {
  char t[kUnits][kUnitLen] = {};
  FText of(Unit u) const { return FText(t[u], kUnitLen); }
  FText of_field(int f) const { return of(kFieldUnit[f]); }
};

// The texts of one build or report: the mass-flow unit of code FLOW, "deg "
// and the host's current temperature unit, the host's current units of the
// classes of pressure, specific enthalpy, density, length and heat capacity
// (and, with HEAT, of heat rate), "wf" and "ppm_wt". A host failure adds 1
// to NERR.
void unit_texts(i64 flow, bool heat, UnitTexts& u, i64& nerr);

// The number of a stream in names: one digit to 9, two from 10 (at most 99).
struct Number {
  char c[3] = {};
  int n = 0;
  explicit Number(i64 k);
  std::string_view view() const { return {c, static_cast<std::size_t>(n)}; }
};

}  // namespace fcc::catstream
