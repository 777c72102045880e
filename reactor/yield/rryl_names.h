// The yield model's vocabulary: the name, label unit, role and stream number
// of its k-th variable and the name of its e-th equation, generated from the
// layout, the suffix lists and the zone names. The descriptor builder names
// the model through it, and the configuration reader asks it whether a zone
// name makes two names of the model equal.
#pragma once

#include <string_view>

#include "reactor/yield/rryl.h"

namespace fcc::rryl {

// The unit texts of the labels, in the order the descriptor builder forms them.
enum class Unit : int {
  kLbmolH, kTemp, kPsia, kMBtuLbmol, kFt3Lbmol, kMf, kMassFlow, kCfm, kWtpct, kPpm, kWf, kMBtuLb, kLbFt3, kFt,
  kBtuLbR, kMmBtuFoeb, kVolpct, kSpgr, kBlank, kCount
};
inline constexpr int kUnitCount = static_cast<int>(Unit::kCount);

// What the names depend on: the zone count, the sulfur option and the zone
// names (kZoneLen characters each).
struct NameSource {
  i64 nz = 0;
  int s = 0;
  const char* zones = nullptr;
};

inline constexpr int kVarNameLen = 65, kEqnNameLen = 40, kLabelLen = 30;

struct VarInfo {
  char name[kVarNameLen];  // as listed: lower-case letters and a zone's blanks kept
  int len = 0;
  Unit unit = Unit::kBlank;
  bool cut7 = false;  // only the first 7 characters of the unit text
  char role = 'B';    // 'N' for an input
  int stream = 0;
  std::string_view name_text() const { return {name, static_cast<std::size_t>(len)}; }
};

// Variable k (1 .. NVAR); false for a k outside the model.
bool variable(const NameSource& src, i64 k, VarInfo& v);
// Every variable into OUT(1 .. CAP) by position; the number generated.
i64 variables(const NameSource& src, VarInfo* out, i64 cap);
// Equation e (1 .. NEQN) into OUT (kVarNameLen characters at most, not cut
// to the equation-name width); its length, 0 for an e outside the model.
int equation(const NameSource& src, i64 e, char (&out)[kVarNameLen]);

// A zone's first name (its variables in layout order, then its equations)
// that the model would hand to the host twice: a variable name (upper-cased,
// inner blanks as underscores) equal to another variable's, or an equation
// name (cut to 40 characters) equal to another equation's. Only the names of
// the fixed part, of earlier zones and of the zone itself are compared, so a
// pair of zones is reported once, for the later.
struct Clash {
  char name[kVarNameLen];
  int len = 0;  // 0: the zone gives no name twice
  std::string_view text() const { return {name, static_cast<std::size_t>(len)}; }
};
// The clash of every zone 1 .. nz (at most 50) into OUT(1 .. nz).
void zone_clashes(const NameSource& src, Clash* out);

// A zone name without trailing blanks (at most kZoneLen characters).
std::string_view zone_name(const char* zones, i64 z);

}  // namespace fcc::rryl
