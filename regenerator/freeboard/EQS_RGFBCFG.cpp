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
#include <string_view>

#include "frame/cfgreader.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"

namespace {

using fcc::i64;
using namespace fcc::rgfb;

constexpr std::string_view kDq = "\"";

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
constexpr double kDefaultBreaks[] = {0.0, 0.02, 0.1, 0.55, 1.0};

// A keyword value among words compared by their first four letters.
struct Choice {
  std::string_view stem;
  i64 value;
};

// The value field, left-trimmed and upper-cased, blank-padded.
fcc::Fixed<80> upper_value(const fcc::CfgReader& rd) {
  fcc::Fixed<80> v;
  v.assign(fcc::ltrim(rd.value()));
  v.str().upper();
  return v;
}

// The value among the choices by its first four letters; false when none.
template <std::size_t N>
bool choose(const fcc::CfgReader& rd, const Choice (&choices)[N], i64& out) {
  const fcc::Fixed<80> v = upper_value(rd);
  const std::string_view four = v.full().substr(0, 4);
  for (const Choice& c : choices)
    if (fcc::feq(four, c.stem)) {
      out = c.value;
      return true;
    }
  return false;
}

// A "  <text> on line <n>" statement box with the line in quotes and the
// valid arguments.
void statement_box(fcc::CfgReader& rd, std::string_view head, std::string_view where,
                   std::initializer_list<std::string_view> tail) {
  fcc::Box b = rd.reading_box();
  if (!where.empty()) b.text(head);
  b.line().add(where.empty() ? head : where).I(rd.lineno(), 6);
  b.line().add("  ").add(kDq).add(rd.line_text()).add(kDq);
  for (std::string_view t : tail) b.text(t);
  rd.fail(b);
}

void yes_no(fcc::CfgReader& rd, i64& word) {
  const char c = upper_value(rd).c[0];
  if (c == 'Y' || c == 'N') {
    word = c == 'Y' ? 1 : 0;
    return;
  }
  fcc::Box b = rd.reading_box();
  b.line().add("  Invalid option on line ").I(rd.lineno(), 6);
  b.line().add("  in field ").add(kDq).add(rd.line_text()).add(kDq).add(".");
  b.text("  Valid options are YES or NO.");
  rd.fail(b);
}

// A position of a component list: two digits, or all of them from 100 on.
fcc::Line& position(fcc::Line& l, i64 k) { return k < 100 ? l.I(k, 2) : l.I(k, k < 1000 ? 3 : 6); }

struct Components {
  i64* nc;
  i64* nums;
  char* abbr;
  i64 len;
  i64 cap;
  i64 reference[kGases] = {};  // the host numbers of the gas list
  bool read = false;           // a REGENERATOR COMPONENTS statement was read
  bool looked_up = true;       // every name of the statement is a host component

  fcc::FStr name(i64 k) const { return fcc::FStr(abbr + (k - 1) * len, len); }
};

// The gas list of every read, and the host numbers of its five gases.
void reset_components(Components& c, i64* nerr) {
  *c.nc = kGases;
  for (i64 k = 1; k <= kGases; ++k) {
    c.name(k).assign(kGasNames[k - 1]);
    i64 st = 0;
    EQS_COMPLOAD(kGasNames[k - 1].data(), &c.reference[k - 1], &st, static_cast<i64>(kGasNames[k - 1].size()));
    *nerr += st;
    c.nums[k - 1] = c.reference[k - 1];
  }
}

// REGENERATOR COMPONENTS: the names, their host numbers, duplicates. False
// when the reading must stop.
bool read_components(fcc::CfgReader& rd, Components& c, i64 luerr, i64 lulog) {
  i64& nerr = rd.errors();
  const i64 before = nerr;
  const i64 count = rd.names(c.abbr, c.len, c.cap);
  c.read = true;
  c.looked_up = false;
  *c.nc = count;
  if (nerr != before) {
    fcc::Box b = rd.reading_box();
    b.text("  Error during reading of the");
    b.text("  REGENERATOR COMPONENTS statement.");
    b.line().add("  near line ").I(rd.lineno(), 6);
    b.write(luerr);
    b.write(lulog);
    return false;
  }
  bool all = true;
  for (i64 k = 1; k <= count; ++k) {
    fcc::FStr n = c.name(k);
    i64 st = 0;
    c.nums[k - 1] = 0;
    EQS_COMPLOAD(n.data(), &c.nums[k - 1], &st, n.size());
    if (st == 0) continue;
    all = false;
    nerr += st;
    fcc::Box b = rd.reading_box();
    b.line().add("  Invalid component name ").add(kDq).add(n.trimmed()).add(kDq).add(" specified.");
    b.text("  Check the EQS property file for valid components ");
    b.text("  and correct spellings.");
    b.write(luerr);
    b.write(lulog);
    if (nerr > fcc::CfgReader::kMaxErrors) return false;
  }
  c.looked_up = all;
  if (nerr != 0) return true;
  for (i64 i = 1; i <= count; ++i)
    for (i64 j = i + 1; j <= count; ++j) {
      if (c.nums[j - 1] != c.nums[i - 1]) continue;
      fcc::Box b = rd.reading_box();
      b.line().add("  Component ").add(kDq).add(c.name(i).trimmed()).add(kDq).add(" specified more than once ");
      position(position(b.line().add("  as components "), i).add(" and "), j).add(".");
      rd.fail(b);
      break;
    }
  return true;
}

// The configured list must be the gas list of the model, in its order.
void check_gas_list(fcc::CfgReader& rd, const Components& c) {
  if (!c.read || !c.looked_up) return;
  bool same = *c.nc == kGases;
  for (i64 k = 0; same && k < kGases; ++k) same = c.nums[k] == c.reference[k];
  if (same) return;
  fcc::Box b = rd.reading_box();
  b.text("  REGENERATOR COMPONENTS must be N2, O2, CO, CO2, H2O");
  b.text("  in this order.");
  rd.fail(b);
}

struct SplineTables {
  i64* nspl;
  i64* orders;
  double* breaks;
  i64 limit;
};

void number_of_splines(fcc::CfgReader& rd, SplineTables& s) {
  i64 n = 0;
  if (!rd.integer(n)) return;
  if (n > s.limit) {
    fcc::Box b = rd.reading_box();
    b.line().add("  NUMBER OF SPLINES for build or reconfig: ").I(n, 3);
    b.line().add("  exceeds maximum allowed: ").I(s.limit, 3).add(".");
    rd.fail(b);
  } else if (n < 1) {
    rd.invalid_keyword();
  } else {
    *s.nspl = n;
  }
}

void spline_order(fcc::CfgReader& rd, SplineTables& s) {
  const fcc::Fixed<80> v = upper_value(rd);
  i64 order = 0;
  if (fcc::starts_with(v.full(), "QUAD"))
    order = 2;
  else if (fcc::starts_with(v.full(), "CUBI"))
    order = 3;
  else if (v.c[0] >= '0' && v.c[0] <= '9')
    order = v.c[0] - '0';
  if (order != 2 && order != 3) {
    rd.invalid_keyword();
    return;
  }
  for (i64 k = 0; k < *s.nspl; ++k) s.orders[k] = order;
}

void spline_location(fcc::CfgReader& rd, SplineTables& s) {
  char text[fcc::CfgReader::kUnitLen];
  const i64 n = rd.unit(text);
  i64 st = 0;
  const i64 k = n > 0 ? EQS_ATOI(text, &st, n) : -1;
  if (n < 1 || st != 0 || k < 0 || k >= kSplineTable) {
    rd.invalid_keyword();
    return;
  }
  double v = 0.0;
  if (rd.number(v)) s.breaks[k] = v;
}

// The break points in use rise from exactly 0 to exactly 1.
void check_breaks(fcc::CfgReader& rd, const SplineTables& s) {
  bool ok = s.breaks[0] == 0.0 && s.breaks[*s.nspl] == 1.0;
  for (i64 k = 1; ok && k <= *s.nspl; ++k) ok = s.breaks[k] > s.breaks[k - 1];
  if (ok) return;
  fcc::Box b = rd.reading_box();
  b.text("  SPLINE POINT LOCATIONS must rise from 0 to 1.0.");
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
struct Slot {
  int slot;
  bool cube_root;
  std::initializer_list<GroupUnit> units;
};

constexpr UnitKind C = UnitKind::Current, X = UnitKind::Fixed;
constexpr GroupUnit kFlowLeft{UnitKind::Flow, "", 0}, kFlowRight{UnitKind::Flow, "", 1};

const Slot kSlots[] = {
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
  SplineTables spl{nspl, orders, breaks, *splimit < kMaxSplines ? *splimit : kMaxSplines};
  *nspl = 4;
  for (int k = 0; k < kSplineTable; ++k) {
    orders[k] = 3;
    breaks[k] = k < 5 ? kDefaultBreaks[k] : 0.0;
  }
  for (int k = 0; k < 4; ++k) units[k] = 0;

  // Thermo options: the host's defaults, the properties Z, V and H.
  const eqs_int zero = 0, iword = 0;
  EQS_THERMOP(name, &zero, "Initialize", &iword, " 75", topt, nerr, name_len, 10, 3);
  EQS_THERMOP(name, &zero, "Thermo Properties", &iword, "Z, V, H", topt, nerr, name_len, 17, 7);
  topt[15] = 0;
  if (*nerr != 0) {
    static constexpr std::string_view kLines[] = {" ===== Error in EQS_RGFBCFG Routine =====",
                                                  "    Invalid Vapor Compressibility Method Specified Internally"};
    for (eqs_int u : {*luerr, *lulog})
      for (std::string_view l : kLines) fcc::write_line(u, l);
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

  if (!rd.open("STATUS=OLD")) return;

  const i64 flow_cls = g_units.cls[0];
  while (rd.next(5)) {
    if (rd.is("MODE", "TYPE", "    ")) {
      const fcc::Fixed<80> v = upper_value(rd);
      if (!fcc::starts_with(v.full(), "RGFB")) {
        fcc::Box b = rd.reading_box();
        b.line().add("  The model type is specified as ").add(kDq).add(v.trimmed()).add(kDq).add(" ");
        b.text("  but a RGFB model was called.");
        rd.fail(b);
      }
    } else if (rd.is("TITL", "    ", "    ")) {
      fcc::fassign(title, title_len, rd.value());
    } else if (rd.is("MASS", "FLOW", "UNIT")) {
      rd.unit_choice(flow_cls, units[0]);
    } else if (rd.is("TRAC", "LEVE", "    ") || rd.is("DEBU", "LEVE", "    ")) {
      rd.integer(*trace);
    } else if (rd.is("REGE", "COMP", "    ")) {
      if (!read_components(rd, comp, *luerr, *lulog)) break;
    } else if (rd.is("MODE", "SUPP", "DERI")) {
      yes_no(rd, iopt[oDerivatives - 1]);
    } else if (rd.is("FIX ", "VOID", "FRAC")) {
      yes_no(rd, iopt[oFixVoid - 1]);
    } else if (rd.is("REGE", "GEOM", "    ")) {
      static constexpr Choice kGeometry[] = {{"SIMP", 11}, {"VARI", 12}};
      if (!choose(rd, kGeometry, iopt[oGeometry - 1]))
        statement_box(rd, "  Unrecognized REGEN GEOMETRY statement on line ", {},
                      {"  Valid arguments are \"SIMPLE\" or \"VARIABLE\"."});
    } else if (rd.is("MINI", "FLUI", "METH")) {
      static constexpr Choice kMethod[] = {{"1", 21}, {"2", 22}, {"3", 23}};
      if (!choose(rd, kMethod, iopt[oMinFluid - 1]))
        statement_box(rd, "  Unrecognized MINIMUM FLUIDIZATION METHOD", "  statement on line ",
                      {"  Valid arguments are 1,2 or 3."});
    } else if (rd.stem(1) == "NUMB" && rd.stem(2).substr(0, 2) == "OF" && rd.stem(3) == "SPLI") {
      number_of_splines(rd, spl);
    } else if (rd.is("SPLI", "POIN", "LOCA")) {
      spline_location(rd, spl);
    } else if (rd.is("SPLI", "POLY", "ORDE")) {
      spline_order(rd, spl);
    } else if (rd.is("MODE", "BUIL", "LEVE")) {
      static constexpr Choice kLevel[] = {{"NONE", 191}, {"COUN", 192}, {"MVDO", 193}, {"MSDO", 194}, {"ALL", 195}};
      if (!choose(rd, kLevel, iopt[oBuildLevel - 1]))
        statement_box(rd, "  Unrecognized MODEL BUILD LEVEL statement line ", {},
                      {"  Valid arguments are \"NONE\", \"COUNTONLY\",",
                       "                      \"MVDONLY\", \"MSDONLY\", \"ALL\"."});
    } else if (rd.is("REPO", "UNIT", "    ")) {
      static constexpr Choice kUnits[] = {{"METR", 0}, {"ENGL", 1}, {"DEFA", 2}};
      if (!choose(rd, kUnits, iopt[oReportUnits - 1]))
        statement_box(rd, "  Unrecognized REPORT UNITS statement line ", {},
                      {"  Valid arguments are \"METRIC\", \"ENGLISH\",", "                      \"DEFAULT\"."});
    } else if (rd.is("REPO", "INTE", "    ")) {
      rd.integer(iopt[oReportInterval - 1]);
    } else if (rd.is("REPO", "FORM", "    ")) {
      static constexpr Choice kFormat[] = {{"FULL", 3}, {"SUMM", 2}, {"NONE", 0}};
      choose(rd, kFormat, iopt[oReportFormat - 1]);  // any other value: unchanged, silently
    } else if (rd.is("RECO", "SPLI", "PLAC")) {
      yes_no(rd, iopt[oRecordSplines - 1]);
    } else if (!rd.offer_general(FStr(title, title_len), FStr(repopt, sizeof repopt), gopt)) {
      eqs_int i1 = 0, i2 = 0;
      char text48[48];
      if (!rd.offer_thermo(topt, &i1, &i2, text48)) rd.invalid_keyword();
    }
  }
  rd.close();
  check_breaks(rd, spl);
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
