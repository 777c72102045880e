// A point of the equilibrium-catalyst balance for its tests and benchmark:
// X(1..78) at indices 1..78 (index 0 unused).
#pragma once

#include <vector>

namespace fcctest {

// A catalyst inventory near a working unit: 100000 lb/h of feed, 5 t/d of
// fresh catalyst, 150 t of inventory, an equilibrium activity of 68.
inline std::vector<double> mat_realistic() {
  std::vector<double> x(79, 0.0);
  x[1] = 100000;
  const double feed[5] = {0.3, 0.5, 0.2, 1.0, 0.4}, fresh[5] = {50, 80, 30, 100, 20};
  const double ecat[5] = {2000, 1500, 500, 3000, 800};
  for (int j = 1; j <= 5; ++j) {
    x[1 + j] = feed[j - 1];
    x[7 + j] = fresh[j - 1];
    x[15 + j] = ecat[j - 1];
    x[30 + j] = 0.8 * ecat[j - 1] + 0.2 * fresh[j - 1];
    x[44 + j] = 0.8;
  }
  x[7] = 5.0, x[13] = 80, x[14] = 0.9, x[15] = 4.0, x[21] = 68, x[22] = 0.85, x[23] = 470;
  x[24] = 1800, x[25] = 4200, x[26] = 30, x[27] = 1260, x[28] = 0.6, x[29] = 0.4, x[30] = 1.0;
  x[36] = 1300, x[37] = 0.25, x[38] = 0.9, x[39] = 0.1, x[40] = 0.05, x[41] = 0.2, x[42] = 150;
  x[43] = 4.0, x[44] = 2.1, x[50] = 60, x[51] = 0.9, x[52] = 0.3, x[53] = 1759.4, x[54] = 1e-8;
  x[55] = 1700, x[56] = 0.002, x[57] = 1.0, x[58] = 2e-3, x[59] = 0.12, x[60] = 1.12, x[61] = 5.0 / 150;
  x[62] = 0.02, x[63] = 0.015, x[64] = 0.7, x[65] = 0.3, x[66] = 0.05, x[67] = 1.0, x[68] = 10, x[69] = 0.45;
  x[70] = 67, x[71] = 0.9, x[72] = 5, x[73] = 66, x[74] = 0.004, x[75] = 380, x[76] = 1500, x[77] = 0.018;
  x[78] = 1.5;
  return x;
}

}  // namespace fcctest
