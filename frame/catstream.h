// The catalyst stream of the circulation families: its 17 fields in order,
// the unit class of each field's label, the unit texts that labels and
// reports print beside the values (16 characters each), and the numbers of
// streams in names.
#pragma once

#include <string_view>

#include "frame/streams.h"
#include "host/text/ftext.h"

namespace fcc::catstream {

inline constexpr int kUnitLen = 16;

// Positions within a stream, from 0 (frame/streams.h), with the coke's
// element fractions by name.
using enum CatalystField;
inline constexpr int kFields = kCatalystFields;
inline constexpr int kCokeC = kCokeOnCat + 1, kCokeH = kCokeOnCat + 2, kCokeO = kCokeOnCat + 3,
                     kCokeN = kCokeOnCat + 4, kCokeS = kCokeOnCat + 5;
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

// The family scratch of a catalyst-only family's residual routine: the
// property array and the family word that reaches the coke thermal
// properties' unread tenth position.
template <int PropLen>
struct CatScratch {
  double prop[PropLen];
  double famw;
};

}  // namespace fcc::catstream
