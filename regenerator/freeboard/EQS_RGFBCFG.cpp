// The freeboard's configuration reader: presets, the family's statements
// (options, splines, components, trace level), the thermo and general
// options, the kinetics index and the unit conversion factors.
//
// The gas list is N2, O2, CO, CO2, H2O at every read, and a REGENERATOR
// COMPONENTS statement must name exactly those host components in that
// order: the layout, the counts and the kinetics index are fixed for them.
// A spline statement that would leave the tables (more than 20 splines, an
// order other than 2 or 3, a break point outside 0 .. 20) is refused, and
// the break points in use must rise from exactly 0 to exactly 1.
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "frame/cfgreader.h"
#include "frame/splines.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"

namespace {

using fcc::i64;
using namespace fcc::rgfb;

// The default mass-flow unit (the host's current unit of the class of
// "KG/H"), looked up once per process.
constexpr std::string_view kExamples[] = {"KG/H"};
constinit fcc::UnitCache<1> g_units{};

// The gas list the model is written for.
constexpr std::string_view kGasNames[kGases] = {"N2", "O2", "CO", "CO2", "H2O"};

// Defaults of the option words, set at the start of every read (word 2
// keeps the value of the previous read).
struct OptDefault {
  OptWord word;
  i64 value;
};
constexpr OptDefault kOptDefaults[] = {{oGeometry, 11}, {oReportUnits, 0},  {oDerivatives, 0}, {oReportInterval, 32},
                                       {oReportFormat, 2}, {oRecordSplines, 0}, {oBuildLevel, 195}, {oFixVoid, 0}};

using Choice = fcc::CfgReader::Choice;

struct Components {
  i64* nc;
  i64* nums;
  char* abbr;
  i64 len;
  i64 cap;
  bool read = false;   // a REGENERATOR COMPONENTS statement was read
  bool known = true;   // every name of the statement is a host component

  fcc::FStr name(i64 k) const { return fcc::FStr(abbr + (k - 1) * len, len); }
};

// The gas list of every read.
void reset_components(Components& c, i64* nerr) {
  *c.nc = kGases;
  for (i64 k = 1; k <= kGases; ++k) {
    c.name(k).assign(kGasNames[k - 1]);
    i64 st = 0;
    EQS_COMPLOAD(kGasNames[k - 1].data(), &c.nums[k - 1], &st, static_cast<i64>(kGasNames[k - 1].size()));
    *nerr += st;
  }
}

// The configured list must be the gas list of the model, in its order.
void check_gas_list(fcc::CfgReader& rd, const Components& c) {
  if (!c.read || !c.known || fcc::is_component_list(*c.nc, c.nums, {"N2", "O2", "CO", "CO2", "H2O"})) return;
  fcc::Box b = rd.reading_box();
  b.text("  REGENERATOR COMPONENTS must be N2, O2, CO, CO2, H2O");
  b.text("  in this order.");
  rd.fail(b);
}

// ---- unit conversion factors ---------------------------------------------------

// A unit of a factor's group: the host's current unit of the class of the
// example, the exact unit, or the instance's mass-flow unit.
enum class UnitKind { Current, Fixed, Flow };
struct GroupUnit {
  UnitKind kind;
  std::string_view text;
  int expo;  // 0 on the left, +1 or -1 on the right
};
// A factor's units, copied from the table's list into fixed storage so that
// the table is constant data (at most 10, the size of the group's codes).
struct Group {
  GroupUnit unit[10] = {};
  int n = 0;
  constexpr Group(std::initializer_list<GroupUnit> list) {
    for (const GroupUnit& u : list) unit[n++] = u;
  }
  constexpr const GroupUnit* begin() const { return unit; }
  constexpr const GroupUnit* end() const { return unit + n; }
};
struct Slot {
  int slot;
  bool cube_root;
  Group units;
};

constexpr UnitKind C = UnitKind::Current, X = UnitKind::Fixed;
constexpr GroupUnit kFlowLeft{UnitKind::Flow, "", 0}, kFlowRight{UnitKind::Flow, "", 1};

constexpr Slot kSlots[] = {
    {1, false, {kFlowLeft, {C, "LBMOL/H", 1}}},
    {6, false, {kFlowLeft, {C, "KG/M3", 1}, {C, "M3/H", 1}}},
    {7, false, {kFlowLeft, {X, "H", -1}, {C, "KG/M3", 1}, {C, "M2", 1}, {C, "M", 1}}},
    {8, false, {kFlowLeft, {X, "KG", 1}, {X, "S", -1}, {X, "M2", -1}, {C, "M2", 1}}},
    {10, false, {{C, "FT3/H", 0}, {C, "LBMOL/H", 1}, {C, "FT3/LBMOL", 1}}},
    {11, false, {{C, "MM BTU/H", 0}, {C, "gmol/H", 1}, {C, "cal/gmol", 1}}},
    {12, false, {{C, "MM BTU/H", 0}, kFlowRight, {C, "kcal/kg", 1}}},
    {13, false, {{C, "PSIA", 0}, {C, "kg/m3", 1}, {C, "m", 1}, {C, "m", 1}, {C, "s", -1}, {C, "s", -1}}},
    {14, false, {{C, "M2", 0}, {C, "M", 1}, {C, "M", 1}}},
    {15, false, {{C, "M3", 0}, {C, "M", 1}, {C, "M", 1}, {C, "M", 1}}},
    {17, false, {{C, "M3/H", 0}, kFlowRight, {C, "KG/M3", -1}}},
    {18, false, {{C, "M3/H", 0}, {C, "M/S", 1}, {C, "M2", 1}}},
    {19, false, {{C, "KG", 0}, {C, "KG/M3", 1}, {C, "M3", 1}}},
    {22, false, {{C, "M", 0}, {C, "S", 1}, {C, "M/S", 1}}},
    {23,
     true,
     {{C, "cP", 0},
      {C, "cP", -1},
      {C, "m", 1},
      {C, "m", 1},
      {C, "m", 1},
      {C, "m", 1},
      {C, "kg/m3", 1},
      {C, "kg/m3", 1},
      {C, "s", -1},
      {C, "s", -1}}},
    {24, false, {{C, "cp", 0}, {C, "kg/m3", 1}, {C, "m", 1}, {C, "m/s", 1}}},
    {26, false, {{C, "FT3/H", 0}, {C, "M2", 1}, {C, "M/S", 1}}},
    {27, false, {{C, "CP", 0}, {C, "m/s", 0}, {C, "kg/m3", 1}, {C, "m", 1}, {C, "m", 1}, {C, "m", 1}, {C, "s", -1}, {C, "s", -1}}},
    {35, false, {{C, "KG", 0}, {C, "KG/M3", 1}, {C, "M2", 1}, {C, "M", 1}}},
    {36, false, {{C, "KMOL/H", 0}, {X, "KMOL/H", 1}, {X, "M3", -1}, {C, "M2", 1}, {C, "M", 1}}},
};

void conversion_factors(fcc::CfgReader& rd, double* conv, i64 flow_unit) {
  i64& nerr = rd.errors();
  for (int k = 0; k < kConvSlots; ++k) conv[k] = 0.0;
  for (const Slot& s : kSlots) {
    i64 codes[10] = {}, expo[10] = {};
    i64 n = 0;
    bool ok = true;
    for (const GroupUnit& u : s.units) {
      i64 st = 0, code = 0;
      if (u.kind == UnitKind::Flow) {
        code = flow_unit;
      } else if (u.kind == UnitKind::Fixed) {
        EQS_EUCINDEX(u.text.data(), &code, &st, static_cast<i64>(u.text.size()));
      } else {
        fcc::Fixed<16> label;
        EQS_EUCDEF(u.text.data(), label.c, &code, &st, static_cast<i64>(u.text.size()), label.size());
      }
      if (st != 0) ok = false;
      nerr += st;
      codes[n] = code;
      expo[n] = u.expo;
      ++n;
    }
    if (!ok) continue;
    const double f = rd.group_factor(codes, expo, n, "unit conversion");
    conv[s.slot - 1] = s.cube_root ? std::cbrt(f) : f;
  }
}

}  // namespace

extern "C" void EQS_RGFBCFG(const char* mdir, const char* name, char* title, const eqs_int* cap, eqs_int* iopt,
                            eqs_int* kin, double* conv, eqs_int* units, eqs_int* topt, eqs_int* gopt, eqs_int* nc,
                            eqs_int* nums, char* abbr, eqs_int* abbrlen, char* names, double* mw, eqs_int* trace,
                            const eqs_int* splimit, eqs_int* nspl, eqs_int* orders, double* breaks,
                            const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len mdir_len,
                            eqs_len name_len, eqs_len title_len, eqs_len abbr_len, eqs_len names_len) {
  using fcc::FStr;
  *nerr = 0;
  fcc::CfgReader rd(fcc::FText(mdir, mdir_len), fcc::FText(name, name_len), *luerr, *lulog, *nerr);

  // Presets of every read.
  fcc::fblank(title, title_len);
  for (const OptDefault& d : kOptDefaults) iopt[d.word - 1] = d.value;
  *trace = 0;
  const i64 spline_cap = *splimit < fcc::splines::kCap ? *splimit : fcc::splines::kCap;
  fcc::splines::preset(*nspl, orders, breaks);
  for (int k = 0; k < 4; ++k) units[k] = 0;

  // Thermo options: the host's defaults, the properties Z, V and H.
  const eqs_int zero = 0, iword = 0;
  EQS_THERMOP(name, &zero, "Initialize", &iword, " 75", topt, nerr, name_len, 10, 3);
  EQS_THERMOP(name, &zero, "Thermo Properties", &iword, "Z, V, H", topt, nerr, name_len, 17, 7);
  topt[15] = 0;
  if (*nerr != 0) {
    fcc::host_failure_lines("EQS_RGFBCFG", *luerr, *lulog);
    conversion_factors(rd, conv, units[0] >= 1 ? units[0] : g_units.code[0]);
    return;
  }

  gopt[5] = 0;
  topt[17] = 0;
  topt[55] = 1;
  char repopt[8];
  const eqs_int ngopt = kGeneralWords;
  EQS_GENINIT(title, repopt, gopt, &ngopt, title_len, sizeof repopt);
  if (!rd.first_call(g_units, kExamples)) return;

  Components comp{nc, nums, abbr, abbr_len, *cap < kMaxComp ? *cap : kMaxComp};
  reset_components(comp, nerr);

  if (!rd.open("cfg", "STATUS=OLD")) return;

  const i64 flow_cls = g_units.cls[0];
  while (rd.next(5)) {
    if (rd.is("MODE", "TYPE", "    ")) {
      rd.model_type("RGFB", "RGFB");
    } else if (rd.is("TITL", "    ", "    ")) {
      fcc::fassign(title, title_len, rd.value());
    } else if (rd.is("MASS", "FLOW", "UNIT")) {
      rd.unit_choice(flow_cls, units[0], fcc::CfgReader::kUnitAsWritten);
    } else if (rd.is("TRAC", "LEVE", "    ") || rd.is("DEBU", "LEVE", "    ")) {
      rd.integer(*trace);
    } else if (rd.is("REGE", "COMP", "    ")) {
      const fcc::CfgReader::NameList l = rd.component_list("REGENERATOR COMPONENTS", abbr, abbr_len, comp.cap, nums);
      *nc = l.count;  // the list is kept as read
      comp.read = true;
      comp.known = l.read && l.known;
      if (l.stop) break;
    } else if (rd.is("MODE", "SUPP", "DERI")) {
      rd.yes_no(iopt[oDerivatives - 1]);
    } else if (rd.is("FIX ", "VOID", "FRAC")) {
      rd.yes_no(iopt[oFixVoid - 1]);
    } else if (rd.is("REGE", "GEOM", "    ")) {
      static constexpr Choice kGeometry[] = {{"SIMP", 11}, {"VARI", 12}};
      if (!rd.choose(kGeometry, iopt[oGeometry - 1]))
        rd.unrecognised("  Unrecognized REGEN GEOMETRY statement on line ", {},
                        {"  Valid arguments are \"SIMPLE\" or \"VARIABLE\"."});
    } else if (rd.is("MINI", "FLUI", "METH")) {
      static constexpr Choice kMethod[] = {{"1", 21}, {"2", 22}, {"3", 23}};
      if (!rd.choose(kMethod, iopt[oMinFluid - 1]))
        rd.unrecognised("  Unrecognized MINIMUM FLUIDIZATION METHOD", "  statement on line ",
                        {"  Valid arguments are 1,2 or 3."});
    } else if (rd.stem(1) == "NUMB" && rd.stem(2).substr(0, 2) == "OF" && rd.stem(3) == "SPLI") {
      i64 requested = 0;
      if (fcc::splines::count(rd, spline_cap, *nspl, requested) == fcc::splines::Count::Above)
        fcc::splines::above_box(rd, requested, spline_cap);
    } else if (rd.is("SPLI", "POIN", "LOCA")) {
      fcc::splines::location(rd, spline_cap, breaks);
    } else if (rd.is("SPLI", "POLY", "ORDE")) {
      fcc::splines::order(rd, *nspl, orders);
    } else if (rd.is("MODE", "BUIL", "LEVE")) {
      static constexpr Choice kLevel[] = {{"NONE", 191}, {"COUN", 192}, {"MVDO", 193}, {"MSDO", 194}, {"ALL ", 195}};
      if (!rd.choose(kLevel, iopt[oBuildLevel - 1]))
        rd.unrecognised("  Unrecognized MODEL BUILD LEVEL statement line ", {},
                        {"  Valid arguments are \"NONE\", \"COUNTONLY\",",
                         "                      \"MVDONLY\", \"MSDONLY\", \"ALL\"."});
    } else if (rd.is("REPO", "UNIT", "    ")) {
      static constexpr Choice kUnits[] = {{"METR", 0}, {"ENGL", 1}, {"DEFA", 2}};
      if (!rd.choose(kUnits, iopt[oReportUnits - 1]))
        rd.unrecognised("  Unrecognized REPORT UNITS statement line ", {},
                        {"  Valid arguments are \"METRIC\", \"ENGLISH\",", "                      \"DEFAULT\"."});
    } else if (rd.is("REPO", "INTE", "    ")) {
      rd.integer(iopt[oReportInterval - 1]);
    } else if (rd.is("REPO", "FORM", "    ")) {
      static constexpr Choice kFormat[] = {{"FULL", 3}, {"SUMM", 2}, {"NONE", 0}};
      rd.choose(kFormat, iopt[oReportFormat - 1]);  // any other value: unchanged, silently
    } else if (rd.is("RECO", "SPLI", "PLAC")) {
      rd.yes_no(iopt[oRecordSplines - 1]);
    } else if (!rd.offer_general(FStr(title, title_len), FStr(repopt, sizeof repopt), gopt)) {
      eqs_int i1 = 0, i2 = 0;
      char text48[48];
      if (!rd.offer_thermo(topt, &i1, &i2, text48)) rd.invalid_keyword();
    }
  }
  rd.close();
  if (!fcc::splines::rising(*nspl, spline_cap, breaks)) {
    fcc::Box b = rd.reading_box();
    b.text("  SPLINE POINT LOCATIONS must rise from 0 to 1.0.");
    rd.fail(b);
  }
  check_gas_list(rd, comp);

  // The host's abbreviations and names of the list, their lengths, the
  // molecular weights and the kinetics index.
  if (*nc > 0) {
    eqs_int st = 0;
    EQS_COMPABBR(nc, nums, abbr, &st, abbr_len);
    EQS_COMPNAME(nc, nums, names, &st, names_len);
    *nerr += st;
    for (i64 k = 1; k <= *nc; ++k) abbrlen[k - 1] = comp.name(k).len_trim();
  }
  eqs_int st = 0;
  EQS_COMPMW(nc, nums, mw, &st);
  if (st != 0) {
    *nerr += st;
  } else {
    EQS_RGKINSET(kin, nc, nums, nerr);
  }

  if (units[0] < 1) units[0] = g_units.code[0];
  conversion_factors(rd, conv, units[0]);
}
