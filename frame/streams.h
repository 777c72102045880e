// The fields of the port streams that the families share: a catalyst
// stream's 17 values after its first (the solid mass), in stream order,
// and a vapour stream's five values before its mole fractions. A family
// names the fields with its own port prefix (Inlet_, Spent_, Fd_ ...).
#pragma once

#include <string_view>

namespace fcc {

enum CatalystField : int {
  kSolidMass = 0,
  kSolidTemp = 1,
  kSolidPres = 2,
  kSolidEnth = 3,
  kSolidDens = 4,
  kCatDiam = 5,
  kCatDens = 6,
  kCokeDens = 7,
  kCatCp = 8,
  kCokeCp = 9,
  kCokeOnCat = 10,  // then Coke_C .. Coke_S at 11 .. 15
  kCatNiEq = 16,
};
inline constexpr int kCatalystFields = 17;

// A vapour stream: ncomp + 5 values, the total molar flow, temperature,
// pressure, molar enthalpy and molar volume, then the mole fraction of each
// component of the stream's list in list order; every value carries the
// port's stream number. Each of the five is named by the port prefix and
// its field word and labelled with the host's current unit of the class of
// its example unit (the temperature with "deg " before it); the fractions
// are labelled "mf".
enum VaporField : int { kVapMoles = 0, kVapTemp = 1, kVapPres = 2, kVapEnth = 3, kVapMvol = 4, kVapFractions = 5 };
struct VaporFieldText {
  std::string_view word, example, prefix;
};
inline constexpr VaporFieldText kVaporFields[5] = {
    {"Moles", "LBMOL/H", ""}, {"Temp", "F", "deg "}, {"Pres", "PSIA", ""}, {"Enth", "M BTU/LBMOL", ""},
    {"Mvol", "FT3/LBMOL", ""}};
inline constexpr std::string_view kVaporFractionLabel = "mf";
inline constexpr int vapor_values(int ncomp) { return ncomp + kVapFractions; }

}  // namespace fcc
