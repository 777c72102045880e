// The fields of the port streams that the families share: a catalyst
// stream's 17 values after its first (the solid mass), in stream order.
// A family names the fields with its own port prefix (Inlet_, Spent_ ...).
#pragma once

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

}  // namespace fcc
