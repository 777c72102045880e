// The equilibrium-catalyst balance's 34 residuals, its 161 Jacobian values
// and their non-zero table. Nothing is converted: the constants tie the
// host's units together (24 hours a day, 2000 pounds a ton, 1e-4 from ppm to
// percent, 459.4 from Fahrenheit to the model's Rankine scale).
#include "frame/guarded.h"
#include "utility/mat/mat.h"

namespace fcc::mat {
namespace {

constexpr double kEps = 1e-6;     // passed to the signed power, not read
// The law is centred on x[26] = 26, where the exponent is zero; the residual and its slope both
// use this constant and must stay in step.
constexpr double kRepl = 0.161030596;  // slope of the replacement law, row 33

// The power y with its slopes by the base (dyb) and by the exponent (dyp), which the Jacobian
// multiplies by the chain-rule factors of each row.
struct Pow {
  double y, dyb, dyp;
};
// The signed power [b]^p; with the slopes of EQX_EXTPOW when asked.
Pow spow(double b, double p, bool slopes) {
  // Zeroed first so that all three fields are defined whatever the flag; callers passing false use
  // y alone.
  Pow r{0.0, 0.0, 0.0};
  const eqs_log lderiv = slopes ? 1 : 0;
  EQX_EXTPOW(&b, &p, &r.y, &r.dyb, &r.dyp, &kEps, &lderiv);
  return r;
}

}  // namespace

// Rows 1-34 in order; row r from its pattern entries.
const Nonzero kPattern[kNonzeros] = {
    // rows 1-5: contaminant balances
    {1, 1}, {1, 2}, {1, 7}, {1, 8}, {1, 15}, {1, 16}, {1, 30}, {1, 31},
    {2, 1}, {2, 3}, {2, 7}, {2, 9}, {2, 15}, {2, 17}, {2, 30}, {2, 32},
    {3, 1}, {3, 4}, {3, 7}, {3, 10}, {3, 15}, {3, 18}, {3, 30}, {3, 33},
    {4, 1}, {4, 5}, {4, 7}, {4, 11}, {4, 15}, {4, 19}, {4, 30}, {4, 34},
    {5, 1}, {5, 6}, {5, 7}, {5, 12}, {5, 15}, {5, 20}, {5, 30}, {5, 35},
    {6, 10}, {6, 18}, {6, 23},
    {7, 16}, {7, 17}, {7, 23}, {7, 24}, {7, 37}, {7, 38},
    {8, 16}, {8, 17}, {8, 19}, {8, 20}, {8, 25}, {8, 39}, {8, 40}, {8, 41}, {8, 52},
    {9, 28}, {9, 29}, {9, 30},
    {10, 7}, {10, 15}, {10, 30},
    {11, 13}, {11, 43},
    {12, 21}, {12, 44},
    {13, 8}, {13, 16}, {13, 31}, {13, 45},
    {14, 9}, {14, 17}, {14, 32}, {14, 46},
    {15, 10}, {15, 18}, {15, 33}, {15, 47},
    {16, 11}, {16, 19}, {16, 34}, {16, 48},
    {17, 12}, {17, 20}, {17, 35}, {17, 49},
    {18, 36}, {18, 53},
    {19, 53}, {19, 54}, {19, 55}, {19, 58},
    {20, 53}, {20, 55}, {20, 56}, {20, 59},
    {21, 57}, {21, 58}, {21, 59}, {21, 60},
    {22, 7}, {22, 42}, {22, 61},
    {23, 24}, {23, 60}, {23, 62}, {23, 63}, {23, 64}, {23, 65},
    {24, 43}, {24, 44}, {24, 60}, {24, 61}, {24, 62}, {24, 66}, {24, 67},
    {25, 21}, {25, 68}, {25, 69}, {25, 70},
    {26, 21}, {26, 71}, {26, 72}, {26, 73},
    {27, 13}, {27, 14}, {27, 21}, {27, 22}, {27, 74},
    {28, 10}, {28, 33}, {28, 75},
    {29, 31}, {29, 32}, {29, 37}, {29, 38}, {29, 75}, {29, 76},
    {30, 60}, {30, 63}, {30, 64}, {30, 65}, {30, 76}, {30, 77},
    {31, 43}, {31, 51}, {31, 60}, {31, 61}, {31, 66}, {31, 67}, {31, 77}, {31, 78},
    {32, 50}, {32, 78},
    {33, 26}, {33, 61},
    {34, 25}, {34, 26}, {34, 27},
};

// x counts from 1 and f from 0, so row r is written to f[r - 1]. A term added or dropped here must
// also change jacobian() and, if it brings in or removes a variable, kPattern and kNonzeros.
void residuals(const double* x, double* f) {
  // The five contaminants lie in parallel runs of five positions: j = 3 pairs x[4], x[18], x[10]
  // and x[33] with the flows x[1], x[15], x[7] and x[30].
  for (int j = 1; j <= 5; ++j)
    f[j - 1] = 24.0 * x[1] * x[1 + j] - 2000.0 * (x[15] * x[15 + j] - x[7] * x[7 + j] + x[30] * x[30 + j]);
  f[5] = x[23] - (x[18] - x[10]);
  f[6] = x[24] - x[16] - x[37] * x[17] - x[23] * x[38];
  f[7] = x[25] - x[39] * x[16] - x[40] * x[19] - x[41] * x[20] - (1.0 - 1.4 * x[52]) * x[17];
  f[8] = x[30] - x[28] - x[29];
  f[9] = x[15] - x[7] + x[30];
  // Solves to x[43] = x[13] / (100 - x[13]), so 80 gives 4. Multiplied out, it has no division to
  // fail at 100, though the row then stays at -100 and has no root.
  f[10] = (100.0 - x[13]) * x[43] - x[13];
  f[11] = (100.0 - x[21]) * x[44] - x[21];
  // x[44 + j] sets how far the lost value moves from fresh to equilibrium: with 50, 2000 and 0.8
  // it is 50 + 1950 * 0.8 = 1610.
  for (int j = 1; j <= 5; ++j) f[11 + j] = x[30 + j] - x[7 + j] - (x[15 + j] - x[7 + j]) * x[44 + j];
  f[17] = x[53] - 459.4 - x[36];
  // The signed power keeps the sign of the temperature difference, so the cubic term turns
  // negative below x[55]. At 1759.4 against 1700 the base is 59.4.
  f[18] = x[58] - x[54] * spow(x[53] - x[55], 3.0, false).y;
  f[19] = x[59] - x[56] * (x[53] - x[55]);
  f[20] = x[60] - x[57] - x[58] - x[59];
  f[21] = x[61] * x[42] - x[7];
  // The factor 1e-4 applies before the power: 1800 enters as 0.18. Row 30 repeats this law with
  // x[76] in place of x[24].
  f[22] = x[62] - (x[65] * x[60] * spow(1e-4 * x[24], x[64], false).y + 1.0) * x[63];
  f[23] = (x[60] * x[66] + x[44]) * (x[62] + x[61]) - x[67] * x[43] * x[61];
  f[24] = x[70] - x[68] * spow(x[21], x[69], false).y;
  f[25] = x[73] - x[71] * x[21] - x[72];
  f[26] = x[22] - x[14] - (x[13] - x[21]) * x[74];
  f[27] = x[10] - x[33] + x[75];
  f[28] = x[76] - x[31] - x[32] * x[37] - x[75] * x[38];
  f[29] = x[77] - (1.0 + x[65] * x[60] * spow(1e-4 * x[76], x[64], false).y) * x[63];
  // Row 24 for the lost catalyst: x[78] and x[77] replace x[44] and x[62], and the right side
  // gains the factor x[51].
  f[30] = (x[60] * x[66] + x[78]) * (x[77] + x[61]) - x[67] * x[51] * x[43] * x[61];
  f[31] = x[78] * (100.0 - x[50]) - x[50];
  const double e = kRepl * (x[26] - 26.0);
  f[32] = EQS_DEXP(&e) - 100.0 * x[61];
  f[33] = x[27] - 0.01 * x[25] * x[26];
}

// Writes values only, with no positions, so the order of the put calls is the sole link to
// kPattern. One call missing or swapped would shift or misplace slopes without any error here.
void jacobian(const double* x, double* a) {
  int k = 0;
  const auto put = [&](double v) { a[k++] = v; };
  for (int j = 1; j <= 5; ++j) {
    // Each pass gives the eight slopes of row j by rising position, so a flow's slope, which is a
    // concentration, comes just before that concentration's own.
    put(24.0 * x[1 + j]);
    put(24.0 * x[1]);
    put(2000.0 * x[7 + j]);
    put(2000.0 * x[7]);
    put(-2000.0 * x[15 + j]);
    put(-2000.0 * x[15]);
    put(-2000.0 * x[30 + j]);
    put(-2000.0 * x[30]);
  }
  // The comma operator evaluates from left to right, so calls joined on one line still fill a in
  // the order written.
  put(1.0), put(-1.0), put(1.0);                                            // row 6
  put(-1.0), put(-x[37]), put(-x[38]), put(1.0), put(-x[17]), put(-x[23]);  // row 7
  put(-x[39]), put(-(1.0 - 1.4 * x[52])), put(-x[40]), put(-x[41]), put(1.0), put(-x[16]), put(-x[19]),
      put(-x[20]), put(1.4 * x[17]);                                        // row 8
  put(-1.0), put(-1.0), put(1.0);                                           // row 9
  put(-1.0), put(1.0), put(1.0);                                            // row 10
  put(-x[43] - 1.0), put(100.0 - x[13]);                                    // row 11
  put(-x[44] - 1.0), put(100.0 - x[21]);                                    // row 12
  for (int j = 1; j <= 5; ++j) {                                            // rows 13-17
    // x[7 + j] occurs twice in the residual, alone and inside the difference, hence x[44 + j] - 1.
    put(x[44 + j] - 1.0);
    put(-x[44 + j]);
    put(1.0);
    put(-(x[15 + j] - x[7 + j]));
  }
  put(-1.0), put(1.0);  // row 18
  {                     // row 19
    // The base is a difference, so x[53] and x[55] get the same slope with opposite signs.
    const Pow c = spow(x[53] - x[55], 3.0, true);
    put(-x[54] * c.dyb), put(-c.y), put(x[54] * c.dyb), put(1.0);
  }
  put(-x[56]), put(x[56]), put(-(x[53] - x[55])), put(1.0);  // row 20
  put(-1.0), put(-1.0), put(-1.0), put(1.0);                  // row 21
  put(-1.0), put(x[61]), put(x[42]);                          // row 22
  {                                                           // row 23
    const Pow c = spow(1e-4 * x[24], x[64], true);
    // The inner factor 1e-4 returns through the chain rule, because dyb is the slope by the scaled
    // base and not by x[24].
    put(-1e-4 * x[60] * x[63] * x[65] * c.dyb);
    put(-x[63] * x[65] * c.y);
    put(1.0);
    put(-(x[65] * x[60] * c.y + 1.0));
    put(-x[60] * x[63] * x[65] * c.dyp);
    put(-x[63] * x[60] * c.y);
  }
  // row 24
  put(-x[61] * x[67]);
  put(x[62] + x[61]);
  put(x[66] * (x[62] + x[61]));
  // x[61] stands on both sides of row 24, so its slope is the left bracket less x[67] * x[43].
  put(x[66] * x[60] + x[44] - x[67] * x[43]);
  put(x[66] * x[60] + x[44]);
  put(x[60] * (x[62] + x[61]));
  put(-x[43] * x[61]);
  {  // row 25
    const Pow c = spow(x[21], x[69], true);
    put(-x[68] * c.dyb), put(-c.y), put(-x[68] * c.dyp), put(1.0);
  }
  put(-x[71]), put(-x[21]), put(-1.0), put(1.0);                           // row 26
  put(-x[74]), put(-1.0), put(x[74]), put(1.0), put(-(x[13] - x[21]));     // row 27
  put(1.0), put(-1.0), put(1.0);                                           // row 28
  put(-1.0), put(-x[37]), put(-x[32]), put(-x[75]), put(-x[38]), put(1.0);  // row 29
  {                                                                        // row 30
    // Same power as in row 23, but x[76] has a higher position than the coefficients, so its slope
    // comes fifth here instead of first.
    const Pow c = spow(1e-4 * x[76], x[64], true);
    put(-x[63] * x[65] * c.y);
    put(-(1.0 + x[65] * x[60] * c.y));
    put(-x[63] * x[65] * x[60] * c.dyp);
    put(-x[63] * x[60] * c.y);
    put(-1e-4 * x[63] * x[65] * x[60] * c.dyb);
    put(1.0);
  }
  // row 31
  put(-x[61] * x[67] * x[51]);
  put(-x[67] * x[43] * x[61]);
  put(x[66] * (x[77] + x[61]));
  // As in row 24, x[61] stands on both sides; the subtracted product also carries x[51].
  put(x[66] * x[60] - x[67] * x[51] * x[43] + x[78]);
  put(x[60] * (x[77] + x[61]));
  put(-x[43] * x[51] * x[61]);
  put(x[66] * x[60] + x[78]);
  put(x[77] + x[61]);
  put(-(x[78] + 1.0)), put(100.0 - x[50]);  // row 32
  {                                         // row 33
    const double e = kRepl * (x[26] - 26.0);
    double y = 0.0, s = 0.0;
    EQS_DEXPDX(&e, &y, &s);
    // s is the slope by the exponent, so kRepl is still needed to reach the slope by x[26].
    put(kRepl * s), put(-100.0);
  }
  // Last three of the 161 values; k must equal kNonzeros after them.
  put(-0.01 * x[26]), put(-0.01 * x[25]), put(1.0);  // row 34
}

}  // namespace fcc::mat
