#include "host/tools/fixedlayouts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <utility>

#include "host/ftext.h"
#include "host/hoststate.h"
#include "host/structure.h"
#include "host/tools/usage.h"
#include "host/units.h"
#include "host/tools/buildrecord.h"

namespace eqhost::fixed {

namespace {

using ShortEntry = void (*)(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);

constexpr std::array<std::string_view, 9> kRoutines{"EQX_MAT",  "EQX_EFFLCALC", "EQX_LMPRP",
                                                    "EQS_HRXN", "EQS_RONCOR",   "EQS_SPGRCOR",
                                                    "EQS_SULFCOR", "EQS_SBALANCE", "YLDPARM"};

std::string plain(std::string_view s) {
  std::string r;
  for (char c : s) r.push_back(c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return r;
}

// Positions FROM .. TO of a layout are inputs.
void inputs(Layout& l, i64 from, i64 to) {
  for (i64 k = from; k <= to; ++k) l.vars[k - 1].input = true;
}
void set(Layout& l, i64 k, std::string name, std::string_view unit = {}, double start = 0.0) {
  l.vars[k - 1].name = std::move(name);
  l.vars[k - 1].unit = unit;
  l.vars[k - 1].start = start;
}
Layout sized(std::string_view routine, std::string_view title, i64 nvar, i64 neqn) {
  Layout l;
  l.routine = routine, l.title = title, l.nvar = nvar, l.neqn = neqn;
  l.vars.resize(nvar);
  return l;
}

// ---- the equilibrium-catalyst balance ---------------------------------------------------

Layout mat() {
  Layout l = sized("EQX_MAT", "Equilibrium catalyst balance", 78, 34);
  l.call = Call::Twelve;
  constexpr std::array<std::string_view, 78> kNames{
      "FEED_RATE",  "FEED_C1",    "FEED_C2",    "FEED_C3",    "FEED_C4",    "FEED_C5",    "FRESH_RATE",
      "FRESH_C1",   "FRESH_C2",   "FRESH_C3",   "FRESH_C4",   "FRESH_C5",   "FRESH_ACT",  "FRESH_PROP",
      "WDRAW_RATE", "ECAT_C1",    "ECAT_C2",    "ECAT_C3",    "ECAT_C4",    "ECAT_C5",    "ECAT_ACT",
      "ECAT_PROP",  "ECAT_LAID3", "ECAT_SUM1",  "ECAT_SUM2",  "REPL_PCT",   "SUM2_PCT",   "LOSS1_RATE",
      "LOSS2_RATE", "LOSS_RATE",  "LOST_C1",    "LOST_C2",    "LOST_C3",    "LOST_C4",    "LOST_C5",
      "TEMP_F",     "W1_C2",      "W1_LAID3",   "W2_C1",      "W2_C4",      "W2_C5",      "INVENTORY",
      "FRESH_KACT", "ECAT_KACT",  "APPR_C1",    "APPR_C2",    "APPR_C3",    "APPR_C4",    "APPR_C5",
      "LOST_ACT",   "LOST_ACTF",  "RED_C2",     "TEMP_R",     "TF_CUBIC",   "TF_TREF",    "TF_LINEAR",
      "TF_CONST",   "TF_CUBTERM", "TF_LINTERM", "TF_VALUE",   "REPL_FRAC",  "DEACT_EFF",  "DEACT_BASE",
      "DEACT_EXP",  "DEACT_COEF", "ACT_TFCOEF", "ACT_FRESHF", "PL_COEF",    "PL_EXP",     "PL_ACT",
      "LIN_SLOPE",  "LIN_ICPT",   "LIN_ACT",    "PROP_SLOPE", "LOST_LAID3", "LOST_SUM1",  "DEACT_LOST",
      "LOST_KACT"};
  // A catalyst inventory near a working unit: 100000 lb/h of feed, 5 t/d of
  // fresh catalyst, 150 t of inventory at 1300 F, an equilibrium activity of 68.
  constexpr std::array<double, 78> kStart{
      100000, 0.3,  0.5,    0.2,  1.0,    0.4,   5.0,   50,     80,    30,   100,  20,    80,   0.9,  4.0,   2000,
      1500,   500,  3000,   800,  68,     0.85,  470,   1800,   4200,  30,   1260, 0.6,   0.4,  1.0,  1610,  1216,
      406,    2420, 644,    1300, 0.25,   0.9,   0.1,   0.05,   0.2,   150,  4.0,  2.1,   0.8,  0.8,  0.8,   0.8,
      0.8,    60,   0.9,    0.3,  1759.4, 1e-8,  1700,  0.002,  1.0,   2e-3, 0.12, 1.12,  5.0 / 150, 0.02, 0.015,
      0.7,    0.3,  0.05,   1.0,  10,     0.45,  67,    0.9,    5,     66,   0.004, 380, 1500, 0.018, 1.5};
  for (i64 k = 1; k <= 78; ++k) set(l, k, std::string(kNames[k - 1]), {}, kStart[k - 1]);
  // The balance converts nothing: its constants fix the feed rate in LB/H
  // and the catalyst rates in short tons a day (24 h, 2000 lb), the inventory
  // in short tons and the temperatures in F and R (459.4). These are held and
  // labelled in those units whatever the unit set, so the runner refuses a
  // connection with a stream in other units instead of passing it unconverted.
  for (auto [k, unit] : {std::pair<i64, std::string_view>{1, "LB/H"}, {7, "STON/D"}, {15, "STON/D"}, {28, "STON/D"},
                         {29, "STON/D"}, {30, "STON/D"}, {36, "F"}, {42, "STON"}, {53, "R"}, {55, "R"}}) {
    l.vars[k - 1].unit = unit;
    l.vars[k - 1].own = true;
  }
  for (auto [a, b] : {std::pair<i64, i64>{1, 14}, {28, 29}, {36, 42}, {45, 49}, {51, 52}, {54, 57}, {63, 69},
                      {71, 72}, {74, 74}})
    inputs(l, a, b);
  return l;
}

// ---- the effluent calculation ------------------------------------------------------------

constexpr std::array<std::string_view, 49> kEffluent{
    "N2",       "O2",       "CO",       "CO2",      "H2S",      "H2",       "Methane",  "Ethane",   "Ethylene",
    "Propane",  "Propylen", "nButane",  "isoButan", "ISOBUTEN", "1BUTENE",  "c2BUTENE", "t2BUTENE", "BUTADIEN",
    "nPentane", "Isopenta", "CyPENTAN", "3M1BUTEN", "1PENTENE", "2M1BUTEN", "c2PENTEN", "t2PENTEN", "2M2BUTEN",
    "CyPENTEN", "ISOPRENE", "Benzene",  "G-Lmp",    "L-P-Lmp",  "L-N-Lmp",  "L-AS-Lmp", "L-A1-Lmp", "L-A2-Lmp",
    "H-P-Lmp",  "H-N-Lmp",  "H-AS-Lmp", "H-A1-Lmp", "H-A2-Lmp", "H-A3-Lmp", "R-P-Lmp",  "R-N-Lmp",  "R-AS-Lmp",
    "R-A1-Lmp", "R-A2-Lmp", "R-A3-Lmp", "Water"};

Layout efflcalc() {
  Layout l = sized("EQX_EFFLCALC", "Reactor effluent", 190, 127);
  // A cracked effluent, moles per mole (normalised below).
  constexpr std::array<double, 49> kMoles{
      0.01,  0.0,   0.002, 0.003, 0.01,  0.06,  0.12,  0.06,  0.05,  0.04,  0.10,  0.02,  0.04,  0.02,  0.015, 0.015,
      0.02,  0.001, 0.005, 0.02,  0.002, 0.002, 0.005, 0.008, 0.005, 0.008, 0.01,  0.002, 0.001, 0.003, 0.15,  0.01,
      0.01,  0.01,  0.01,  0.005, 0.004, 0.004, 0.004, 0.004, 0.004, 0.004, 0.002, 0.002, 0.002, 0.002, 0.002, 0.002,
      0.05};
  double total = 0.0;
  for (double m : kMoles) total += m;
  set(l, 1, "EFF_MOLES", "LBMOL/H", 3000.0);
  set(l, 2, "EFF_TEMP", "F", 980.0);
  set(l, 3, "EFF_PRES", "PSIA", 35.0);
  set(l, 4, "EFF_ENTH", "BTU/LBMOL", 20000.0);
  set(l, 5, "EFF_MVOL", "FT3/LBMOL", 600.0);
  for (i64 i = 1; i <= 49; ++i) {
    set(l, 5 + i, "Y_" + plain(kEffluent[i - 1]), {}, kMoles[i - 1] / total);
    set(l, 54 + i, "M_" + plain(kEffluent[i - 1]), "LB/H");
  }
  set(l, 104, "SPLIT_P", {}, 0.45);
  set(l, 105, "SPLIT_N", {}, 0.15);
  set(l, 106, "SPLIT_A", {}, 0.40);
  const char* totals[] = {"HC_TOTAL",   "LE_TOTAL",  "PARAFFINS", "LE_PARAFFINS",
                          "NAPHTHENES", "NAPH_NO_CP", "AROMATICS", "AROM_NO_BZ"};
  for (i64 k = 0; k < 8; ++k) set(l, 107 + k, totals[k], "LB/H");
  i64 v = 115;
  for (std::string_view p : {"PCT", "PPCT"})
    for (std::string_view r : {"LE", "GASOLINE", "LIGHT", "HEAVY", "RESID"}) set(l, v++, std::string(p) + "_" + std::string(r));
  for (std::string_view p : {"NPCT", "APCT"})
    for (std::string_view r : {"GASOLINE", "LIGHT", "HEAVY", "RESID"}) set(l, v++, std::string(p) + "_" + std::string(r));
  constexpr int kBoiling[22] = {7, 9, 8, 11, 10, 13, 14, 15, 18, 12, 17, 16, 22, 20, 23, 24, 29, 19, 26, 25, 27, 28};
  for (int e : kBoiling) set(l, v++, "CUM_" + plain(kEffluent[e - 1]));
  for (std::string_view r : {"GASOLINE", "LIGHT", "HEAVY"}) set(l, v++, "CUM_" + std::string(r));
  for (int e : {9, 8, 11, 13, 16}) set(l, v++, "PCUM_" + plain(kEffluent[e - 1]));
  for (std::string_view r : {"LE", "GASOLINE", "LIGHT", "HEAVY"}) set(l, v++, "PCUM_" + std::string(r));
  for (std::string_view r : {"GASOLINE", "LIGHT", "HEAVY"}) set(l, v++, "NCUM_" + std::string(r));
  set(l, v++, "ACUM_BENZENE");
  for (std::string_view r : {"GASOLINE", "LIGHT", "HEAVY"}) set(l, v++, "ACUM_" + std::string(r));
  for (std::string_view r : {"LIGHT_PPCT", "LIGHT_NPCT", "HEAVY_PPCT", "HEAVY_NPCT"}) set(l, v++, std::string(r));
  for (std::string_view r : {"XFER_LA_P", "XFER_HA_P", "XFER_RA_P", "XFER_LA_N", "XFER_HA_N", "XFER_RA_N"})
    set(l, v++, std::string(r), "LB/H");
  for (std::string_view r : {"CUT_INORG", "CUT_C1C4", "CUT_C5GAS", "CUT_LIGHT", "CUT_HEAVY", "CUT_WATER", "CUT_TOTAL"})
    set(l, v++, std::string(r), "LB/H");
  inputs(l, 1, 54);
  inputs(l, 104, 106);
  inputs(l, 178, 183);
  return l;
}

// ---- the lump-property model -----------------------------------------------------------

Layout lmprp() {
  Layout l = sized("EQX_LMPRP", "Kinetic lump properties", 191, 116);
  constexpr std::array<std::string_view, 19> kLumps{"C",  "G",  "LP", "LN",  "LAS", "LA1", "LA2",
                                                    "HP", "HN", "HAS", "HA1", "HA2", "HA3", "RP",
                                                    "RN", "RAS", "RA1", "RA2", "RA3"};
  set(l, 1, "LMP_WORD");
  for (i64 k = 2; k <= 19; ++k) {
    const std::string lump(kLumps[k - 1]);
    set(l, k, "UPD_A_" + lump);
    set(l, 18 + k, "UPD_B_" + lump);
    set(l, 36 + k, "UPD_C_" + lump);
  }
  set(l, 75, "MASS_TOTAL", "LB/H", 200000.0);
  set(l, 76, "MEAN_MW", {}, 250.0);
  set(l, 96, "MOLES_TOTAL", {}, 1.0);
  for (i64 k = 1; k <= 19; ++k) {
    const std::string lump(kLumps[k - 1]);
    set(l, 55 + k, "MASS_" + lump, "LB/H");
    set(l, 76 + k, "MOLES_" + lump, {}, k == 1 ? 0.01 : 0.02 + 0.1 * ((k * 7) % 5) / 4.0);
    set(l, 96 + k, "MW_" + lump);
    set(l, 115 + k, "TB_" + lump, "F");
    set(l, 134 + k, "SG_" + lump);
    set(l, 153 + k, "C_" + lump);
    set(l, 172 + k, "H_" + lump);
  }
  inputs(l, 1, 55);
  inputs(l, 75, 75);
  inputs(l, 77, 95);
  return l;
}

// ---- the correlation models -------------------------------------------------------------

Layout hrxn() {
  Layout l = sized("EQS_HRXN", "Heat of reaction", 31, 11);
  struct V {
    const char* name;
    std::string_view unit;
    double start;
  };
  const V vars[31] = {
      {"MASS_FLOW_1", "LB/H", 0},        {"MOLE_FLOW_1", "LBMOL/H", 700},   {"HEAT_1", "BTU/LBMOL", 0},
      {"SPARE_4", {}, 0},                {"SPARE_5", {}, 0},                {"MASS_FLOW_2", "LB/H", 0},
      {"MOLE_FLOW_2", "LBMOL/H", 2500},  {"HEAT_2", "BTU/LBMOL", -9000},    {"HEAT_PART_1", {}, 1.5},
      {"HEAT_PART_2", {}, 2.0},          {"HEAT_PART_3", {}, 0.5},          {"HEAT_PART_4", {}, 1.0},
      {"HEAT_PART_5", {}, 0.8},          {"HEAT_PART_6", {}, 0.2},          {"HEAT_PART_7", {}, 0.1},
      {"SHARE_A", {}, 5.0},              {"CONVERSION", {}, 72.0},          {"SHARE_FACTOR", {}, 0.3},
      {"DIVISOR_A", {}, 1.0},            {"DIVISOR_B", {}, 1.1},            {"MW_1", {}, 320.0},
      {"SPEC_HEAT_1", "M BTU/LB", -0.2}, {"MW_2", {}, 85.0},                {"SPEC_HEAT_2", "M BTU/LB", 0},
      {"HEAT_CRACK", "BTU/LB", 0},       {"HEAT_NET", "BTU/LB", 0},         {"HEAT_NET_R", "BTU/LB", 0},
      {"HEAT_TOTAL", "BTU/LB", 0},       {"HEAT_TOTAL_R", "BTU/LB", 0},     {"HEAT_PART_SUM", {}, 0},
      {"HEAT_SHARE", {}, 0}};
  for (i64 k = 1; k <= 31; ++k) set(l, k, vars[k - 1].name, vars[k - 1].unit, vars[k - 1].start);
  for (i64 k : {2, 4, 5, 7, 8}) inputs(l, k, k);
  inputs(l, 9, 23);
  return l;
}

// Linear corrections of N outputs in three inputs (octane, gravity).
Layout linear(std::string_view routine, std::string_view title, i64 n, double coef) {
  Layout l = sized(routine, title, 4 * n + 3 + n, n);
  const double in[3] = {0.5, 2.0, 1.0};
  for (i64 k = 1; k <= 3; ++k) set(l, k, "INPUT_" + std::to_string(k), {}, in[k - 1]);
  for (i64 k = 1; k <= n; ++k) {
    for (i64 j = 0; j < 3; ++j) set(l, 4 * k + j, "COEF_" + std::to_string(k) + "_" + std::to_string(j + 1), {}, coef);
    set(l, 4 * k + 3, "OFFSET_" + std::to_string(k), {}, 0.0);
    set(l, 4 * n + 3 + k, "OUTPUT_" + std::to_string(k));
  }
  inputs(l, 1, 4 * n + 3);
  return l;
}

Layout sulfcor() {
  Layout l = sized("EQS_SULFCOR", "Sulfur correlations", 34, 5);
  set(l, 1, "BASE", {}, 1.2);
  for (i64 k = 1; k <= 3; ++k) set(l, 1 + k, "INPUT_" + std::to_string(k), {}, 0.5 * k);
  for (i64 k = 1; k <= 5; ++k) {
    const std::string s = std::to_string(k);
    set(l, 5 * k, "CONST_" + s, {}, 0.1 * k);
    for (i64 j = 1; j <= 3; ++j) set(l, 5 * k + j, "COEF_" + s + "_" + std::to_string(j), {}, 0.01 * j);
    set(l, 5 * k + 4, "MULT_" + s, {}, 1.0);
    set(l, 29 + k, "OUTPUT_" + s);
  }
  inputs(l, 1, 29);
  return l;
}

Layout sbalance() {
  Layout l = sized("EQS_SBALANCE", "Sulfur balance", 24, 13);
  const double flows[5] = {200000, 90000, 40000, 15000, 5000}, pct[5] = {1.2, 0.1, 0.8, 2.5, 1.0};
  for (i64 k = 1; k <= 5; ++k) {
    set(l, k, "FLOW_" + std::to_string(k), "LB/H", flows[k - 1]);
    set(l, 5 + k, "SULFUR_PCT_" + std::to_string(k), {}, pct[k - 1]);
  }
  set(l, 11, "O2_RATIO", {}, 3.0);
  const char* out[13] = {"S_IN",      "S_OUT",     "S_H2S",     "S_STREAM_5", "H2S_PLUS_S5", "O2_MASS",  "PCT_S_H2S",
                         "PCT_S_5",   "PCT_S_2",   "PCT_S_3",   "PCT_S_4",    "PCT_TOTAL",   "H2S_MASS"};
  const std::string_view unit[13] = {"LB/H", "LB/H", "LB/H", "LB/H", "LB/H", "LB/H", {}, {}, {}, {}, {}, {}, "LB/H"};
  for (i64 k = 0; k < 13; ++k) set(l, 12 + k, out[k], unit[k]);
  inputs(l, 1, 11);
  return l;
}

Layout yldparm() {
  Layout l = sized("YLDPARM", "Yield parameters", 146, 69);
  for (i64 j = 1; j <= 68; ++j) {
    set(l, j, "IN_" + std::to_string(j), {}, 0.5 + 0.25 * (j % 9));
    set(l, 78 + j, "OUT_" + std::to_string(j));
  }
  for (i64 k = 1; k <= 10; ++k) set(l, 68 + k, "OFFSET_" + std::to_string(k), {}, 0.01 * k);
  inputs(l, 1, 78);
  l.vars[72].input = false;  // X(73), the difference of two offsets
  return l;
}

// ---- the block's start and pattern -------------------------------------------------------

// A start value in the current unit of its example unit's class (a position
// held in the model's own unit keeps its start).
double current_value(const Position& p) {
  if (p.unit.empty() || p.own) return p.start;
  const i64 from = units::find(p.unit);
  const i64 to = units::current(units::class_of(from));
  double y = p.start;
  units::convert(from, to, p.start, y);
  return y;
}

// The text of a position's unit: the current one of its class, or the
// model's own ("" for none).
std::string unit_text(const Position& p) {
  if (p.unit.empty()) return {};
  const i64 code = p.own ? units::find(p.unit) : units::current(units::class_of(units::find(p.unit)));
  const units::Unit* u = units::unit(code);
  return u ? std::string(u->text) : std::string();
}

// The residuals of a block at X: the short-protocol routine in mode 2, or
// the balance's residual routine EQX_MATRES (its entry checks the layout
// this is to find).
class Residuals {
 public:
  Residuals(const Layout& l, void* routine) : l_(l), routine_(routine) {}

  bool set_up(std::string* why) {
    if (l_.call == Call::Twelve) return true;  // the balance is probed through its residual routine
    eqs_int nv = l_.nvar, ne = l_.neqn, info = 1;
    std::vector<double> x(l_.nvar, 0.0), f(l_.neqn, 0.0);
    reinterpret_cast<ShortEntry>(routine_)(&nv, &ne, x.data(), f.data(), &info);
    if (info != 1) *why = std::string(l_.routine) + " refused the set-up (INFO " + std::to_string(info) + ")";
    return info == 1;
  }

  bool operator()(std::vector<double>& x, std::vector<double>& f) const {
    f.assign(l_.neqn, 0.0);
    if (l_.call == Call::Twelve) {
      mat_residuals(x, f, std::make_index_sequence<78>());
      return true;
    }
    eqs_int nv = l_.nvar, ne = l_.neqn, info = 2;
    reinterpret_cast<ShortEntry>(routine_)(&nv, &ne, x.data(), f.data(), &info);
    return info == 2;
  }

 private:
  template <std::size_t... I>
  void mat_residuals(std::vector<double>& x, std::vector<double>& f, std::index_sequence<I...>) const {
    using MatRes = void (*)(double*, decltype((void)I, static_cast<const double*>(nullptr))..., const eqs_int*,
                            const eqs_int*, eqs_int*);
    const eqs_int lu = kUnitStd;
    eqs_int ierr = 0;
    reinterpret_cast<MatRes>(routine_)(f.data(), &x[I]..., &lu, &lu, &ierr);
  }

  const Layout& l_;
  void* routine_;
};

// The variables on which each row depends: a change of the variable moves
// the row's residual (bitwise) at either of two points.
bool probe(const Residuals& res, const std::vector<double>& x0, std::set<std::pair<i64, i64>>& nz, std::string* why) {
  std::mt19937 gen(36);
  std::uniform_real_distribution<double> u(0.7, 1.3);
  std::vector<double> x1 = x0;
  for (double& v : x1) v = (v == 0.0 ? 0.5 : v) * u(gen);
  for (const std::vector<double>* at : std::array<const std::vector<double>*, 2>{&x0, &x1}) {
    std::vector<double> x = *at, f0, f1;
    if (!res(x, f0)) {
      *why = "the residuals failed at the probe point";
      return false;
    }
    for (std::size_t k = 0; k < x.size(); ++k) {
      const double kept = x[k];
      x[k] = kept + 1e-3 * std::max(1.0, std::abs(kept));
      if (!res(x, f1)) {
        *why = "the residuals failed at the probe point";
        return false;
      }
      x[k] = kept;
      for (std::size_t r = 0; r < f0.size(); ++r)
        if (f1[r] != f0[r]) nz.emplace(static_cast<i64>(r) + 1, static_cast<i64>(k) + 1);
    }
  }
  return true;
}

// The position each equation determines: a matching of equations to the
// positions the plant does not specify, each in its equation's pattern
// (rows that leave one candidate first, then augmenting paths).
bool match(const Layout& l, const std::set<std::pair<i64, i64>>& nz, std::vector<i64>& det, std::string* why) {
  std::vector<std::vector<i64>> cand(l.neqn);
  for (auto [r, c] : nz)
    if (!l.vars[c - 1].input) cand[r - 1].push_back(c);
  std::vector<i64> owner(l.nvar + 1, 0);
  det.assign(l.neqn, 0);
  for (bool progress = true; progress;) {
    progress = false;
    for (i64 r = 0; r < l.neqn; ++r) {
      if (det[r] != 0) continue;
      i64 free = 0, n = 0;
      for (i64 c : cand[r])
        if (owner[c] == 0) free = c, ++n;
      if (n == 1) det[r] = free, owner[free] = r + 1, progress = true;
    }
  }
  std::function<bool(i64, std::vector<char>&)> augment = [&](i64 r, std::vector<char>& seen) {
    for (i64 c : cand[r]) {
      if (seen[c]) continue;
      seen[c] = 1;
      if (owner[c] == 0 || augment(owner[c] - 1, seen)) {
        det[r] = c, owner[c] = r + 1;
        return true;
      }
    }
    return false;
  };
  for (i64 r = 0; r < l.neqn; ++r) {
    if (det[r] != 0) continue;
    std::vector<char> seen(l.nvar + 1, 0);
    if (!augment(r, seen)) {
      *why = "equation " + std::to_string(r + 1) + " determines none of the unspecified variables";
      return false;
    }
  }
  return true;
}

// The block's solution from its inputs, equation by equation along the
// determined positions (each residual is affine in its position).
void solve(const Layout& l, const Residuals& res, const std::vector<i64>& det, std::vector<double>& x) {
  std::vector<double> f0, f1;
  for (int pass = 0; pass < 20; ++pass) {
    double worst = 0.0;
    for (i64 r = 0; r < l.neqn; ++r) {
      const i64 v = det[r] - 1;
      if (!res(x, f0)) return;
      worst = std::max(worst, std::abs(f0[r]));
      const double kept = x[v];
      x[v] = kept + 1.0;
      if (!res(x, f1)) return;
      x[v] = kept;
      const double slope = f1[r] - f0[r];
      if (slope != 0.0 && std::isfinite(f0[r] / slope)) x[v] = kept - f0[r] / slope;
    }
    if (worst < 1e-12) return;
  }
}

mdl::TitleBox title_box(std::string_view title) {
  mdl::TitleBox t;
  const std::string stars = " " + std::string(78, '*');
  const std::string side = " *" + std::string(76, ' ') + "*";
  t = {stars, side, side, side, stars};
  const std::size_t c = (80 - title.size()) / 2;
  t[2].replace(c - 1, title.size(), title);
  for (std::string& s : t) s.erase(s.find_last_not_of(' ') + 1);
  return t;
}

}  // namespace

std::span<const std::string_view> routines() { return kRoutines; }

std::optional<Layout> layout(std::string_view routine) {
  if (routine == "EQX_MAT") return mat();
  if (routine == "EQX_EFFLCALC") return efflcalc();
  if (routine == "EQX_LMPRP") return lmprp();
  if (routine == "EQS_HRXN") return hrxn();
  if (routine == "EQS_RONCOR") return linear("EQS_RONCOR", "Octane corrections", 2, 0.1);
  if (routine == "EQS_SPGRCOR") return linear("EQS_SPGRCOR", "Gravity corrections", 4, 0.01);
  if (routine == "EQS_SULFCOR") return sulfcor();
  if (routine == "EQS_SBALANCE") return sbalance();
  if (routine == "YLDPARM") return yldparm();
  return std::nullopt;
}

bool write_block(const Layout& l, std::string_view dir, std::string_view name, const Resolver& resolve,
                 std::string* why) {
  void* routine = resolve(std::string(l.call == Call::Twelve ? "EQX_MATRES" : l.routine), why);
  if (routine == nullptr) return false;
  Residuals res(l, routine);
  set_char("MDL", name);
  if (!res.set_up(why)) return false;

  std::vector<double> x(l.nvar);
  for (i64 k = 0; k < l.nvar; ++k) x[k] = current_value(l.vars[k]);
  std::set<std::pair<i64, i64>> nz;
  if (!probe(res, x, nz, why)) return false;
  std::vector<i64> det;
  if (!match(l, nz, det, why)) return false;
  if (l.call == Call::Short) solve(l, res, det, x);
  for (double v : x)
    if (!std::isfinite(v)) {
      *why = "the block's start is not finite";
      return false;
    }

  mdl::VariableData v;
  v.title = title_box(l.title);
  v.nvar = v.n3 = v.n4 = l.nvar;
  v.neqn = l.neqn;
  v.values = x;
  v.lower.assign(l.nvar, -1e20);
  v.upper.assign(l.nvar, 1e20);
  v.third.assign(l.nvar, 2e20);
  for (i64 k = 1; k <= l.nvar; ++k) v.index1.push_back(k), v.index2.push_back(k);
  v.list3.assign(l.nvar - l.neqn + 1, 0);
  for (const Position& p : l.vars) {
    const std::string u = unit_text(p);
    v.labels.push_back((u.empty() ? p.name : p.name + " " + u).substr(0, mdl::kLabelWidth));
    v.names.push_back(p.name);
  }
  for (i64 r = 0; r < l.neqn; ++r) v.equations.push_back(l.vars[det[r] - 1].name);
  for (std::string& f : v.flags) f.assign(l.nvar, ' ');
  v.flags[0].assign(l.nvar, 'S');
  for (i64 k = 0; k < l.nvar; ++k) v.flags[mdl::kRoleFlag][k] = l.vars[k].input ? 'N' : 'B';
  v.flags[mdl::kStreamFlag].assign(l.nvar, '\0');

  mdl::SparsityData s;
  s.title = v.title;
  s.nvar = l.nvar, s.neqn = l.neqn;
  for (auto [r, c] : nz) s.rows.push_back(r), s.cols.push_back(c);
  const std::optional<Colouring> col = colour_columns(s.rows, s.cols, l.nvar);
  if (!col) {
    *why = "the pattern cannot be grouped";
    return false;
  }
  s.groups = col->dir;
  s.directions = col->count;

  mdl::ParameterData p;
  p.title = v.title;
  p.nvar = p.n3 = p.n4 = l.nvar;
  p.neqn = l.neqn;
  p.nnz = static_cast<i64>(nz.size());
  p.groups = col->count;
  p.density = 100.0 * static_cast<double>(p.nnz) / static_cast<double>(l.nvar * l.neqn);
  std::vector<i64> span(l.neqn, 0);
  for (auto [r, c] : nz) ++span[r - 1];
  p.min_span = *std::min_element(span.begin(), span.end());
  p.max_span = *std::max_element(span.begin(), span.end());
  p.line = std::string(l.routine) + ", FIXED";
  p.flags = {1, 1, 1};

  mdl::PlantData pp;
  pp.title = v.title;
  pp.nvar = l.nvar, pp.nnz = p.nnz;

  std::vector<std::pair<std::string, std::string>> texts;
  const auto add = [&](mdl::Kind k, const auto& data) {
    const std::string path = mdl::path_of(dir, name, k, why);
    if (path.empty()) return false;
    std::optional<std::string> text = mdl::encode(data, why);
    if (!text) return false;
    texts.emplace_back(path, std::move(*text));
    return true;
  };
  if (!(add(mdl::Kind::MVD, v) && add(mdl::Kind::MPD, p) && add(mdl::Kind::MSD, s) && add(mdl::Kind::PPD, pp)))
    return false;
  // The build record: a block the host describes has no configuration.
  const std::optional<std::vector<buildrecord::FileDigest>> digests = buildrecord::file_digests(texts, why);
  if (!digests) return false;
  mdl::FileSet files;
  for (auto& [path, text] : texts) files.add(path, std::move(text));
  files.add(buildrecord::record_path(dir, name), buildrecord::described(l.routine, *digests));
  return files.commit(why);
}

namespace {

// The routines with a layout, on lines of at most 78 columns, the first
// after LEAD columns, the others indented by two.
std::string routine_list(std::size_t lead) {
  std::string list;
  std::size_t column = lead;
  bool line_start = true;
  for (std::string_view r : kRoutines) {
    if (!line_start && column + 1 + r.size() > 78) {
      list += "\n  ";
      column = 2;
      line_start = true;
    }
    if (!line_start) {
      list += ' ';
      ++column;
    }
    list += r;
    column += r.size();
    line_start = false;
  }
  return list;
}

// The usage and help of the command.
int usage(std::string_view problem) {
  const tools::UsageLine lines[] = {
      {"ROUTINE", "the block's model routine, one that the host describes"},
      {"NAME", "a block name: letters, digits, _ and -, up to 32 characters"},
      {"--units SET", "the unit set as the plant's: METRIC, or ENGLISH (the default)"},
  };
  const tools::Usage u{"fccfixed",
                       "ROUTINE NAME [--units METRIC|ENGLISH]",
                       "writes the model files NAME.mvd, .mpd, .msd and .ppd and the build\n"
                       "record NAME.mbr in the working folder for a block whose model\n"
                       "description the host holds, the pattern taken from its routine in\n"
                       "libfccmodels.so.",
                       lines,
                       "The routines: " + routine_list(14),
                       "Exit status: 0 written, 1 not written (none of the files is), 2 a wrong\n"
                       "command line or a routine without a layout.",
                       "docs/builders.md"};
  return tools::usage(u, problem);
}

bool plain_name(const std::string& s) {
  if (s.empty() || s.size() > 32) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

}  // namespace

int command(const std::vector<std::string>& args, const Resolver& resolve) {
  std::vector<std::string> words;
  std::string units;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--help" || args[k] == "-h") return usage("");
    if (args[k] == "--units") {
      if (k + 1 >= args.size()) return usage("--units needs a value");
      if (!units.empty()) return usage("--units is given twice");
      units = args[++k];
      for (char& c : units) c = fcc::to_upper(c);
      if (units != "METRIC" && units != "ENGLISH")
        return usage("--units takes METRIC or ENGLISH, not \"" + args[k] + "\"");
    } else if (!args[k].empty() && args[k][0] == '-') {
      return usage("unknown option \"" + args[k] + "\"");
    } else {
      words.push_back(args[k]);
    }
  }
  if (words.size() != 2)
    return usage(words.size() < 2 ? "ROUTINE and NAME are both needed" : "ROUTINE and NAME only: \"" + words[2] + "\" is one too many");
  if (!plain_name(words[1])) return usage("\"" + words[1] + "\" is no plain block name");
  const std::optional<Layout> l = layout(words[0]);
  if (!l) return usage(words[0] + " is no routine the host describes; they are:\n  " + routine_list(2));
  reset();
  attach_console(kUnitStd, false);
  attach_redirect(kUnitErr, kUnitStd);
  if (!units.empty()) set_char("UNITSET", units);
  std::string why;
  // A write cut off in the folder is finished or undone before the block's
  // files are written, and the stray temporaries of earlier writes of them go.
  mdl::settle_folders_on_access([](const std::string& line) { std::printf("fccfixed: %s\n", line.c_str()); });
  const bool written = write_block(*l, "./", words[1], resolve, &why);
  if (written) mdl::settle_for_use("./", buildrecord::file_names(words[1]), "of " + words[1], nullptr);
  mdl::release_folders();
  mdl::settle_folders_on_access(nullptr);
  if (!written) {
    std::fprintf(stderr, "fccfixed: the files of %s were not written: %s\n", words[1].c_str(), why.c_str());
    return 1;
  }
  std::printf("fccfixed: %s written (%s, %lld variables, %lld equations)\n", words[1].c_str(),
              std::string(l->routine).c_str(), static_cast<long long>(l->nvar), static_cast<long long>(l->neqn));
  return 0;
}

}  // namespace eqhost::fixed
