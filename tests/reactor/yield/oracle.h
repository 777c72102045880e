// A reference Jacobian of the yield equations, written from the derivative
// statements of the yield model's generated derivative, equation group by
// equation group, with that description's own numbering of the variables
// (result n at R0 + n). It shares nothing with the residual template but
// the member numbers of the slate, so that a derivative the template gets
// wrong, or a position the layout gets wrong, shows as a difference.
//
// Where that description differs from the yield equations as mended, the
// oracle takes the mended form (an explicit list): equation 548 subtracts
// 100 x DET_GR_COKE; equations 636 and 637 sum iPENTANE, CyPENTANE and
// 3M1BUTENE .. ISOPRENE (the members of their weight twins 625 and 626);
// equation 653 carries the single-precision 0.01.
#pragma once

#include <map>
#include <utility>
#include <vector>

namespace fcctest::rryl_oracle {

// The pointers are borrowed and must outlive the call. mw is read at indices 0 to 48, vstd at 9 to
// 47 only, since members below 10 get their volumes another way.
struct Inputs {
  int nz = 0, s = 0;
  double fm = 0, fv = 0, fg = 0, fe = 0;  // factors 1, 10, 42, 43
  const double* mw = nullptr;             // slate molecular weights (49)
  const double* vstd = nullptr;           // standard volumes of members 1 .. 48 (index k - 1)
  double mw_c = 0, mw_h2 = 0;
};

using Jacobian = std::map<std::pair<int, int>, double>;  // (row, column), 1-based

// Each block differentiates its residual by hand and adds the terms one column at a time. xv is
// indexed unchecked, so it must hold at least 875 + 44 * nz + s values, which is 920 for one zone
// with sulfur.
inline Jacobian jacobian(const Inputs& in, const std::vector<double>& xv) {
  Jacobian j;
  const auto X = [&](int pos) { return xv[static_cast<std::size_t>(pos - 1)]; };
  // Terms accumulate because two terms of one row can meet in one column: in row 688 two lumps
  // share each aromatic core. A term whose value is zero still creates its key.
  const auto add = [&](int row, int col, double v) { j[{row, col}] += v; };
  // Each zone takes 34 positions after the first 172, and sulfur takes one more if present. With
  // nz = 1 and s = 1, R0 is 207 and R(1) is position 208.
  const int R0 = 172 + 34 * in.nz + in.s;
  const auto R = [&](int n) { return R0 + n; };
  const double* MW = in.mw;
  const auto V = [&](int k) { return in.vstd[k - 1]; };
  const int moles = 1, ffm = 80, ffv = 100, frm = 101;
  const auto xk = [](int k) { return 5 + k; };
  const auto dry = [&](int k) { return R(15 + k - 5); };
  const auto net = [&](int k) { return R(60 + k - 5); };
  const auto dwt = [&](int k) { return R(139 + k - 5); };  // k = 5 .. 48
  const auto dgr = [&](int k) { return R(319 + k - 5); };
  const auto dvl = [&](int k) { return R(231 + k - 6); };  // k = 6 .. 48
  const auto dvp = [&](int k) { return R(275 + k - 6); };
  const auto ewt = [&](int k) { return R(411 + k - 5); };  // k = 5 .. 31
  const auto evl = [&](int k) { return R(473 + k - 6); };  // k = 6 .. 31
  const double fm = in.fm, fv = in.fv, fg = in.fg, fe = in.fe;

  // 1 .. 91: the effluent.
  {
    // The mole flow multiplies the whole sum, so its column needs s complete, while each
    // fraction's column needs just its own molecular weight.
    double s = 0.0;
    for (int k = 1; k <= 49; ++k) s += X(xk(k)) * MW[k - 1];
    add(1, 55, 1.0);
    add(1, moles, -fm * s);
    for (int k = 1; k <= 49; ++k) add(1, xk(k), -fm * X(moles) * MW[k - 1]);
  }
  add(2, R(14), 1.0);
  for (int k = 5; k <= 48; ++k) add(2, dry(k), -1.0);
  for (int k = 5; k <= 48; ++k) {
    const int e = k - 2;
    add(e, dry(k), 1.0);
    add(e, xk(k), -fm * MW[k - 1] * X(moles));
    add(e, moles, -fm * MW[k - 1] * X(xk(k)));
  }
  add(47, R(59), 1.0);
  for (int k = 5; k <= 48; ++k) add(47, net(k), -1.0);
  for (int k = 5; k <= 30; ++k) {
    add(k + 43, net(k), 1.0);
    add(k + 43, dry(k), -1.0);
  }
  // Members 31 to 48 also lose what the recycle brought in: a percentage at 103 to 120 times the
  // recycle mass at 101, hence the 0.01 and two more columns than the rows for members 5 to 30.
  for (int k = 31; k <= 48; ++k) {
    const int e = k + 43, rk = 103 + k - 31;
    add(e, net(k), 1.0);
    add(e, dry(k), -1.0);
    add(e, frm, 0.01 * X(rk));
    add(e, rk, 0.01 * X(frm));
  }

  // 92 .. 126: coke. Streams: regenerated 122, stripper inlet 139, spent 156;
  // coke on catalyst at +10, C .. S at +11 .. +15.
  const int regen = 122, strpin = 139, spnt = 156;
  const auto flow = [&](int s) { return X(s) * X(s + 10); };
  // A coke mass row: + mass, - downstream flow, + upstream flow.
  const auto mass_row = [&](int row, int mass, int down, int up) {
    add(row, mass, 1.0);
    add(row, down, -X(down + 10));
    add(row, down + 10, -X(down));
    add(row, up, X(up + 10));
    add(row, up + 10, X(up));
  };
  // The residual is mass * elem - 100 * (down element * down flow - up element * up flow). The 100
  // turns stream fractions into a percentage of the coke difference, and each three-factor product
  // gives three columns, eight in all.
  const auto element_row = [&](int row, int mass, int elem, int down, int up, int e) {
    add(row, mass, X(elem));
    add(row, elem, X(mass));
    add(row, down + 11 + e, -100.0 * flow(down));
    add(row, down, -100.0 * X(down + 11 + e) * X(down + 10));
    add(row, down + 10, -100.0 * X(down + 11 + e) * X(down));
    add(row, up + 11 + e, 100.0 * flow(up));
    add(row, up, 100.0 * X(up + 11 + e) * X(up + 10));
    add(row, up + 10, 100.0 * X(up + 11 + e) * X(up));
  };
  // The ratio h / c is kept as c * wf - h, so nothing is divided by c.
  const auto wf_row = [&](int row, int c, int h, int wf) {
    add(row, wf, X(c));
    add(row, c, X(wf));
    add(row, h, -1.0);
  };
  // This is the ratio of atoms: h over half of MW_H2, divided by c over MW_C. It is multiplied
  // out, so the mf and c columns carry the hydrogen mass and the h column the carbon mass.
  const auto mf_row = [&](int row, int c, int h, int mf) {
    add(row, mf, 0.5 * in.mw_h2 * X(c));
    add(row, c, 0.5 * in.mw_h2 * X(mf));
    add(row, h, -in.mw_c);
  };
  // The residual is base * pct - 100 * part. Both factors are variables, so each one's value is
  // the other's derivative, and a base of zero causes no division.
  const auto pct_row = [&](int row, int base, int pct, int part, double coefficient = 100.0) {
    add(row, base, X(pct));
    add(row, pct, X(base));
    add(row, part, -coefficient);
  };
  // Three differences are taken over the same three streams: spent less regenerated at R(104),
  // stripper inlet less regenerated at R(113), spent less stripper inlet at R(123). Where the rows
  // hold, the first is the sum of the other two.
  mass_row(92, R(104), spnt, regen);
  for (int e = 0; e < 5; ++e) element_row(93 + e, R(104), R(105 + e), spnt, regen, e);
  wf_row(98, R(105), R(106), R(110));
  mf_row(99, R(105), R(106), R(111));
  pct_row(100, ffm, R(112), R(104));
  mass_row(101, R(113), strpin, regen);
  for (int e = 0; e < 5; ++e) element_row(102 + e, R(113), R(114 + e), strpin, regen, e);
  wf_row(107, R(114), R(115), R(119));
  mf_row(108, R(114), R(115), R(120));
  pct_row(109, R(104), R(121), R(113));
  pct_row(110, ffm, R(122), R(113));
  mass_row(111, R(123), spnt, strpin);
  for (int e = 0; e < 5; ++e) element_row(112 + e, R(123), R(124 + e), spnt, strpin, e);
  wf_row(117, R(124), R(125), R(129));
  mf_row(118, R(124), R(125), R(130));
  pct_row(119, R(104), R(131), R(123));
  pct_row(120, ffm, R(132), R(123));
  for (int k = 0; k < 3; ++k) pct_row(121 + k, R(104), R(133 + k), 56 + k);
  for (int k = 0; k < 3; ++k) pct_row(124 + k, ffm, R(136 + k), 56 + k);

  // 127 .. 218: detailed weights.
  const int sox = 173 + 34 * in.nz;
  for (int k = 5; k <= 48; ++k) {
    add(126 + k - 4, dwt(k), 1.0);
    add(126 + k - 4, net(k), -1.0);
  }
  add(171, R(183), 1.0);
  add(171, R(104), -1.0);
  // The test on s is needed because without sulfur the position in sox belongs to another
  // variable: with nz = 1 and s = 0, both sox and R(1) are 207.
  if (in.s == 1) add(171, sox, -1.0);
  add(172, R(184), 1.0);
  for (int m = 0; m < 45; ++m) add(172, R(139 + m), -1.0);
  for (int m = 0; m < 45; ++m) pct_row(173 + m, R(184), R(185 + m), R(139 + m));
  add(218, R(230), 1.0);
  for (int m = 0; m < 45; ++m) add(218, R(185 + m), -1.0);

  // 219 .. 306: detailed volumes.
  for (int k = 6; k <= 9; ++k) {
    // Members 6 to 9 get their volume from heat rather than density: weight times the member's own
    // heat times fe, divided by R(10). Rows 219 to 222 therefore have four variable factors and no
    // constant entry.
    const int row = 213 + k, h = R(k);  // FOEB_H2 .. FOEB_C2O at R0 + 6 .. 9
    add(row, dvl(k), X(R(10)));
    add(row, R(10), X(dvl(k)));
    add(row, dwt(k), -fe * X(h));
    add(row, h, -fe * X(dwt(k)));
  }
  for (int k = 10; k <= 48; ++k) {
    const int row = 213 + k;
    // Members 31, 32 to 36 and 37 to 48 each have a density parameter that scales the standard
    // volume. Zero marks the members without one, which is unambiguous because positions start at
    // 1; they use p = 1 and get no third column.
    const int parm = k == 31 ? R(11) : (k >= 32 && k <= 36 ? R(12) : (k >= 37 ? R(13) : 0));
    const double p = parm == 0 ? 1.0 : X(parm);
    add(row, dvl(k), fm * MW[k - 1]);
    add(row, net(k), -fv * V(k) * p);
    if (parm != 0) add(row, parm, -fv * V(k) * X(net(k)));
  }
  add(262, R(274), 1.0);
  // The sum starts at member 10, so the heat-based volumes of members 6 to 9 stay out of the
  // liquid total. That leaves 39 members and the total itself, 40 entries.
  for (int k = 10; k <= 48; ++k) add(262, dvl(k), -1.0);
  for (int k = 6; k <= 48; ++k) pct_row(257 + k, ffv, dvp(k), dvl(k));
  add(306, R(318), 1.0);
  for (int k = 10; k <= 48; ++k) add(306, dvp(k), -1.0);

  // 307 .. 398: gross weights.
  for (int k = 5; k <= 48; ++k) {
    // Gross weights start from the dry effluent and detailed weights from the net, so only the
    // detailed ones have the recycle taken out.
    add(302 + k, dgr(k), 1.0);
    add(302 + k, dry(k), -1.0);
  }
  add(351, R(363), 1.0);
  add(351, R(104), -1.0);
  if (in.s == 1) add(351, sox, -1.0);
  add(352, R(364), 1.0);
  for (int m = 0; m < 45; ++m) add(352, R(319 + m), -1.0);
  for (int m = 0; m < 45; ++m) pct_row(353 + m, R(364), R(365 + m), R(319 + m));
  add(398, R(410), 1.0);
  for (int m = 0; m < 45; ++m) add(398, R(365 + m), -1.0);

  // 399 .. 489: extended weights and volumes.
  for (int k = 5; k <= 31; ++k) {
    // Members 5 to 31 are carried over singly, then 32 to 36 and 37 to 48 are pooled and coke
    // follows. That makes 27 + 3 = 30 results, the count the loops over R(411 + m) rely on.
    add(394 + k, ewt(k), 1.0);
    add(394 + k, dwt(k), -1.0);
  }
  add(426, R(438), 1.0);
  for (int k = 32; k <= 36; ++k) add(426, dwt(k), -1.0);
  add(427, R(439), 1.0);
  for (int k = 37; k <= 48; ++k) add(427, dwt(k), -1.0);
  add(428, R(440), 1.0);
  add(428, R(183), -1.0);
  add(429, R(441), 1.0);
  for (int m = 0; m < 30; ++m) add(429, R(411 + m), -1.0);
  for (int m = 0; m < 30; ++m) pct_row(430 + m, R(441), R(442 + m), R(411 + m));
  add(460, R(472), 1.0);
  for (int m = 0; m < 30; ++m) add(460, R(442 + m), -1.0);
  for (int k = 6; k <= 31; ++k) {
    add(455 + k, evl(k), 1.0);
    add(455 + k, dvl(k), -1.0);
  }
  add(487, R(499), 1.0);
  for (int k = 32; k <= 36; ++k) add(487, dvl(k), -1.0);
  add(488, R(500), 1.0);
  for (int k = 37; k <= 48; ++k) add(488, dvl(k), -1.0);
  add(489, R(501), 1.0);
  for (int k = 10; k <= 31; ++k) add(489, evl(k), -1.0);
  add(489, R(499), -1.0);
  add(489, R(500), -1.0);

  // 490 .. 581.
  for (int m = 0; m < 28; ++m) pct_row(490 + m, ffv, R(502 + m), R(473 + m));
  add(518, R(530), 1.0);
  // Starting at m = 4 skips members 6 to 9 again, so this percentage total agrees with the volume
  // total of row 489.
  for (int m = 4; m < 28; ++m) add(518, R(502 + m), -1.0);
  for (int m = 0; m < 27; ++m) pct_row(519 + m, R(364), R(531 + m), R(319 + m));
  // The pooled gross percentages have no summed weight variable to refer to, so the member weights
  // stand in the row directly, each with -100. pct_row cannot express this, as it takes a single
  // part.
  add(546, R(364), X(R(558)));
  add(546, R(558), X(R(364)));
  for (int k = 32; k <= 36; ++k) add(546, dgr(k), -100.0);
  add(547, R(364), X(R(559)));
  add(547, R(559), X(R(364)));
  for (int k = 37; k <= 48; ++k) add(547, dgr(k), -100.0);
  pct_row(548, R(364), R(560), R(363));  // mended: 100, as its siblings
  add(549, R(561), 1.0);
  for (int m = 0; m < 30; ++m) add(549, R(531 + m), -1.0);
  // Standard-cut weights: the extended members of each cut.
  const std::vector<std::vector<int>> ext_members = {
      {411}, {412, 413, 414, 415}, {416}, {417}, {418}, {419}, {420, 421, 422, 423, 424},
      {425, 426, 427, 428, 429, 430, 431, 432, 433, 434, 435, 436, 437}, {438}, {439}, {440}};
  // The lists hold result numbers, not slate numbers: 411 is member 5 and 437 is member 31. Each
  // of the 30 extended weights is in exactly one cut, so where the rows hold the cut total R(573)
  // equals the extended total R(441).
  for (int c = 0; c < 11; ++c) {
    add(550 + c, R(562 + c), 1.0);
    for (int n : ext_members[static_cast<std::size_t>(c)]) add(550 + c, R(n), -1.0);
  }
  add(561, R(573), 1.0);
  for (int c = 0; c < 11; ++c) add(561, R(562 + c), -1.0);
  for (int c = 0; c < 11; ++c) pct_row(562 + c, R(573), R(574 + c), R(562 + c));
  add(573, R(585), 1.0);
  for (int c = 0; c < 11; ++c) add(573, R(574 + c), -1.0);
  const std::vector<std::vector<int>> vol_members = {
      {473, 474, 475, 476}, {477}, {478}, {479}, {480}, {481, 482, 483, 484, 485},
      {486, 487, 488, 489, 490, 491, 492, 493, 494, 495, 496, 497, 498}, {499}, {500}};
  for (int c = 0; c < 9; ++c) {
    add(574 + c, R(586 + c), 1.0);
    for (int n : vol_members[static_cast<std::size_t>(c)]) add(574 + c, R(n), -1.0);
  }

  // 582 .. 626 (582 stands above with the standard volumes).
  add(583, R(595), 1.0);
  // R(586), the cut of the heat-based volumes, is left out by starting at m = 1. The percentage
  // total in row 593 does the same.
  for (int m = 1; m <= 8; ++m) add(583, R(586 + m), -1.0);
  for (int m = 0; m < 9; ++m) pct_row(584 + m, ffv, R(596 + m), R(586 + m));
  add(593, R(605), 1.0);
  for (int m = 1; m <= 8; ++m) add(593, R(596 + m), -1.0);
  const std::vector<std::vector<int>> gr_members = {
      {319}, {320, 321, 322, 323}, {324}, {325}, {326}, {327}, {328, 329, 330, 331, 332},
      {333, 334, 335, 336, 337, 338, 339, 340, 341, 342, 343, 344, 345}, {346, 347, 348, 349, 350},
      {351, 352, 353, 354, 355, 356, 357, 358, 359, 360, 361, 362}, {363}};
  for (int c = 0; c < 11; ++c) {
    const int row = 594 + c;
    add(row, R(364), X(R(606 + c)));
    add(row, R(606 + c), X(R(364)));
    for (int n : gr_members[static_cast<std::size_t>(c)]) add(row, R(n), -100.0);
  }
  add(605, R(617), 1.0);
  for (int c = 0; c < 11; ++c) add(605, R(606 + c), -1.0);
  for (int m = 0; m < 9; ++m) pct_row(606 + m, R(441), R(618 + m), R(411 + m));
  // The yield list joins nine single members (5 to 13) with the last five standard cuts. Together
  // they cover members 5 to 48 and coke once each, so the 14 percentages in row 620 make a full
  // total.
  for (int m = 0; m < 5; ++m) pct_row(615 + m, R(573), R(627 + m), R(568 + m));
  add(620, R(632), 1.0);
  for (int m = 0; m < 14; ++m) add(620, R(618 + m), -1.0);
  // Unlike the cut lists above, these hold slate numbers and are passed to dwt and dvl. The groups
  // overlap, for instance 10 and 11 are in both the first and the fourth, so they must not be
  // summed into a total.
  const std::vector<std::vector<int>> tot_members = {{10, 11}, {12, 13, 14, 15, 16, 17, 18},
                                                     {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
                                                     {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
                                                     {20, 21}, {22, 23, 24, 25, 26, 27, 28, 29}};
  for (int c = 0; c < 6; ++c) {
    add(621 + c, R(633 + c), 1.0);
    for (int k : tot_members[static_cast<std::size_t>(c)]) add(621 + c, dwt(k), -1.0);
  }

  // 627 .. 653.
  for (int c = 0; c < 6; ++c) pct_row(627 + c, R(184), R(639 + c), R(633 + c));
  // mended: TOT_VL_IC5 and TOT_VL_C5_OLE take the members of their weight rows
  const int vol_cut[5] = {0, 1, 2, 4, 5};
  // Group 3 is absent from vol_cut; it is the only group holding members 6 to 9, whose volumes are
  // heat-based.
  for (int c = 0; c < 5; ++c) {
    add(633 + c, R(645 + c), 1.0);
    for (int k : tot_members[static_cast<std::size_t>(vol_cut[c])]) add(633 + c, dvl(k), -1.0);
  }
  for (int c = 0; c < 5; ++c) pct_row(638 + c, ffv, R(650 + c), R(645 + c));
  for (int c = 0; c < 3; ++c) {
    const int row = 643 + c, m = R(569 + c), v = R(592 + c), g = R(655 + c);
    add(row, m, 1.0);
    add(row, v, -fg * 8.32817 * X(g));
    add(row, g, -fg * 8.32817 * X(v));
  }
  for (int c = 0; c < 3; ++c) {
    // The residual is (131.5 + API) * gravity - 141.5, whose constant drops out. At API 10 and
    // gravity 1 the entries are 141.5 for the gravity and 1 for the API.
    add(646 + c, R(655 + c), 131.5 + X(R(658 + c)));
    add(646 + c, R(658 + c), X(R(655 + c)));
  }
  for (int k = 0; k < 4; ++k) {
    add(649 + k, R(661 + k), 1.0);
    add(649 + k, dvl(6 + k), -1.0);
  }
  {
    const double c = 0.009999999776482582;  // mended: the single-precision 0.01
    // h is the heat per unit of coke, from its carbon and hydrogen percentages and their heats at
    // R(4) and R(5). It is the whole derivative by coke mass, while the other four columns each
    // take one product of it.
    const double h = X(R(105)) * X(R(4)) + X(R(106)) * X(R(5));
    add(653, R(10), X(R(665)));
    add(653, R(665), X(R(10)));
    add(653, R(104), -fe * c * h);
    add(653, R(105), -fe * c * X(R(104)) * X(R(4)));
    add(653, R(4), -fe * c * X(R(104)) * X(R(105)));
    add(653, R(106), -fe * c * X(R(104)) * X(R(5)));
    add(653, R(5), -fe * c * X(R(104)) * X(R(106)));
  }

  // 654 .. 669.
  const std::vector<std::vector<int>> orva = {{661}, {662}, {663}, {664}, {235}, {236}, {237},
                                              {238}, {239, 240, 241, 242, 243}, {592}, {593}, {594}, {665}};
  // The part enters with -1 rather than -100, so these results are plain ratios to the feed
  // volume, not percentages.
  for (int m = 0; m < 13; ++m) {
    const int row = 654 + m;
    add(row, ffv, X(R(666 + m)));
    add(row, R(666 + m), X(ffv));
    for (int n : orva[static_cast<std::size_t>(m)]) add(row, R(n), -1.0);
  }
  const int conv_lh[3][2] = {{614, 615}, {582, 583}, {603, 604}};
  for (int m = 0; m < 3; ++m) {
    // All three signs are plus: a rise in either heavy cut must lower the conversion by the same
    // amount.
    add(667 + m, R(679 + m), 1.0);
    add(667 + m, R(conv_lh[m][0]), 1.0);
    add(667 + m, R(conv_lh[m][1]), 1.0);
  }

  // 670 .. 690 with the aromatic cores.
  const double sgrp = in.mw_h2 + in.mw_c;
  double w[3], cder[3];
  const double ak[3] = {3, 4, 5}, bk[3] = {6, 10, 14};
  // w is the ring's share of the mass in percent, with m methyl groups on C6H6, C10H8 or C14H10.
  // cder is minus dw/dm, so the rows add it with a plus. For one ring and m = 1, d is 92.141, w is
  // 84.7766 and cder is about 12.91.
  for (int k = 0; k < 3; ++k) {
    const double m = X(R(1 + k));
    const double d = ak[k] * in.mw_h2 + bk[k] * in.mw_c + sgrp * m;
    const double q = 100.0 * sgrp * m / d;
    w[k] = 100.0 - q;
    cder[k] = sgrp * w[k] / d;
  }
  for (int m = 0; m < 5; ++m) pct_row(670 + m, R(438), R(682 + m), dwt(32 + m));
  add(675, R(687), 100.0);
  add(675, R(685), -w[0]);
  add(675, R(686), -w[1]);
  add(675, R(1), X(R(685)) * cder[0]);
  add(675, R(2), X(R(686)) * cder[1]);
  for (int m = 0; m < 12; ++m) pct_row(676 + m, R(439), R(688 + m), dwt(37 + m));
  add(688, R(700), 100.0);
  // Each pair is a lump's result number and its core index. Every core serves two lumps, so its
  // methyl column collects two terms, giving 1 + 6 + 3 = 10 entries.
  const int pairs[6][2] = {{691, 0}, {692, 1}, {693, 2}, {697, 0}, {699, 2}, {698, 1}};
  for (const auto& p : pairs) {
    add(688, R(p[0]), -w[p[1]]);
    add(688, R(1 + p[1]), X(R(p[0])) * cder[p[1]]);
  }
  add(689, R(10), X(R(702)));
  add(689, R(702), X(R(10)));
  add(689, R(139), -fe * X(R(701)));
  add(689, R(701), -fe * X(R(139)));
  add(690, ffv, X(R(703)));
  add(690, R(703), X(ffv));
  add(690, R(702), -1.0);

  // The zones.
  for (int z = 1; z <= in.nz; ++z) {
    // A zone's 34 positions are an inlet and an outlet stream of 17 each, laid out like the coke
    // streams above: for zone 1 they start at 173 and 190. Coke made is outlet less inlet.
    const int zb = 172 + 34 * (z - 1), rz = R(703 + 10 * (z - 1)), e0 = 690 + 10 * (z - 1);
    const int smi = zb + 1, coci = zb + 11, smo = zb + 18, coco = zb + 28;
    const double ci = X(smi) * X(coci), co = X(smo) * X(coco);
    add(e0 + 1, rz + 1, 1.0);
    add(e0 + 1, smi, X(coci));
    add(e0 + 1, coci, X(smi));
    add(e0 + 1, smo, -X(coco));
    add(e0 + 1, coco, -X(smo));
    for (int e = 0; e < 5; ++e) {
      const int row = e0 + 2 + e, el = rz + 2 + e, ine = zb + 12 + e, oute = zb + 29 + e;
      add(row, rz + 1, X(el));
      add(row, el, X(rz + 1));
      add(row, oute, -100.0 * co);
      add(row, smo, -100.0 * X(oute) * X(coco));
      add(row, coco, -100.0 * X(oute) * X(smo));
      add(row, ine, 100.0 * ci);
      add(row, smi, 100.0 * X(ine) * X(coci));
      add(row, coci, 100.0 * X(ine) * X(smi));
    }
    wf_row(e0 + 7, rz + 2, rz + 3, rz + 7);
    // The molar ratio is taken from the weight ratio at rz + 7 rather than from the element
    // percentages, so both entries are constants, unlike those of mf_row.
    add(e0 + 8, rz + 8, 0.5 * in.mw_h2);
    add(e0 + 8, rz + 7, -in.mw_c);
    pct_row(e0 + 9, R(104), rz + 9, rz + 1);
    pct_row(e0 + 10, ffm, rz + 10, rz + 1);
  }
  return j;
}

}  // namespace fcctest::rryl_oracle
