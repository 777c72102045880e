// The dense bed's configuration reader: the option record, geometry, title,
// trace level, gas list, thermodynamic and general options, mass-flow unit,
// spline configuration, kinetics index table and the 19 conversion factors.
#include <cmath>
#include <string_view>

#include "frame/cfgreader.h"
#include "frame/splines.h"
#include "regenerator/densebed/rgdb_data.h"

namespace {

using fcc::i64;

// Example units of the classes the reader needs, in cache order.
constexpr std::string_view kExamples[] = {"KG/H",  "LBMOL/H", "KG",       "KG/M3",    "M3",       "M2",
                                          "M",     "FT3/H",   "FT3/LBMOL", "M/S",     "CP",       "KCAL/H",
                                          "CAL/GMOL", "S",    "MM BTU/H", "KCAL/KG", "PSIA",      "M3/H"};
// Each enumerator is the position of its example in kExamples and of its entry in g_units, so the
// two lists must change together. kVolFlow is 7 and stands for "FT3/H", while kVolFlowH is 17 and
// stands for "M3/H".
enum Example : int {
  kFlow, kMolarFlow, kMass, kDensity, kVolume, kArea, kLength, kVolFlow, kMolarVol, kVelocity, kVisc, kHeatRate,
  kMolarEnth, kTime, kDuty, kSpecEnth, kPres, kVolFlowH
};
// Kept for the life of the process and shared by all calls. first_call receives it together with
// kExamples, and the statement loop and step 9 then read its class numbers and unit codes. The
// size 18 must equal the number of examples.
constinit fcc::UnitCache<18> g_units{};

// The option record's presets (words 1 .. 27).
constexpr i64 kPresets[27] = {11, 21, 0, 0, 0, 1, 0, 0, 32, 2, 0, 0, 0, 1, 0, 0, 0, 0, 195, 0, 0, 0, 0, 0, 0, 0, 0};

// The value field without leading blanks, upper-cased, in a field of 16.
struct Upper {
  // No terminator is kept, so full() hands out the fixed length along with the pointer.
  char v[16];
  explicit Upper(const fcc::CfgReader& rd) {
    fcc::FStr vs(v, sizeof v);
    vs.assign(fcc::ltrim(rd.value()));
    vs.upper();
  }
  std::string_view full() const { return {v, sizeof v}; }
  bool starts(std::string_view p) const { return fcc::starts_with(full(), p); }
};

using Choice = fcc::CfgReader::Choice;

// A count that sizes the layout: 1 .. 99.
void count_1_99(fcc::CfgReader& rd, i64& word) {
  // The number goes into a local first, so text that is no integer, or a count such as 0 or 100,
  // leaves the option word at its earlier value.
  i64 v = 0;
  if (!rd.integer(v)) return;
  if (v < 1 || v > 99) {
    rd.invalid_value("1 to 99");
    return;
  }
  word = v;
}

struct Units {
  i64 luerr, lulog;
};

// REGENERATOR COMPONENTS: the names, their host numbers, duplicates. False
// when the statement loop must end.
bool components(fcc::CfgReader& rd, i64& ncomp, i64* comp, char* names, i64 len, i64 cap) {
  // A refused list gives a count of 0, which later skips the name look-ups. The return value only
  // tells the caller whether to go on reading statements.
  const fcc::CfgReader::NameList l = rd.component_list("REGENERATOR COMPONENTS", names, len, cap, comp);
  ncomp = l.read ? l.count : 0;  // no host numbers were looked up of a list the reader refused
  return !l.stop;
}

}  // namespace

// Presets come first, then thermodynamic options, general options, the file, the component
// look-ups and last the conversion factors. A failure of the thermodynamic options skips
// everything up to the factors, while a failed first call or open returns at once, before any
// factor is written.
extern "C" void EQS_RGDBCFG(const char* dir, const char* name, char* title, const eqs_int* ccap, eqs_int* iopt,
                            eqs_int* kin_index, double* geom, double* conv, eqs_int* unitc, eqs_int* topt,
                            eqs_int* gopt, eqs_int* ncomp, eqs_int* comp, char* abbr, eqs_int* abbrlen, char* cname,
                            double* mw, eqs_int* trace, const eqs_int* scap, eqs_int* nspl, eqs_int* orders,
                            double* breaks, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr,
                            eqs_len dir_len, eqs_len name_len, eqs_len title_len, eqs_len abbr_len,
                            eqs_len cname_len) {
  using fcc::FStr;
  *nerr = 0;
  const Units lu{*luerr, *lulog};
  // The smaller of the caller's capacity and the model's own limit, so that a component list fits
  // both.
  const i64 cap = *ccap < fcc::rgdb::kCompCap ? *ccap : fcc::rgdb::kCompCap;
  const i64 spline_cap = *scap < fcc::splines::kCap ? *scap : fcc::splines::kCap;

  // 1. Presets.
  geom[0] = 0.0, geom[1] = 0.0, geom[2] = 18.0;
  // Option words are numbered from 1 and stored from 0, hence the "- 1" after each kWord name.
  // Words 6 and 14, read later as the numbers of standpipes and gas outlets, start at 1. Words 12
  // and 13, the places of water and oxygen, start at 0, which means not found.
  for (int k = 0; k < 27; ++k) iopt[k] = kPresets[k];
  fcc::fblank(title, title_len);
  fcc::splines::preset(*nspl, orders, breaks);
  *trace = 0;
  *ncomp = 0;

  fcc::CfgReader rd(fcc::FText(dir, dir_len), fcc::FText(name, name_len), *luerr, *lulog, *nerr);

  // 2. Thermodynamic options.
  fcc::thermo_options(fcc::FText(name, name_len), 22, topt, *nerr);
  topt[15] = 0;
  // The error count was set to 0 at the top, so a nonzero count here comes from the set-up calls
  // and not from a statement of the file.
  const bool thermo_ok = *nerr == 0;
  if (!thermo_ok) fcc::host_failure_lines("EQS_RGDBCFG", lu.luerr, lu.lulog);

  if (thermo_ok) {
    // 3. General options and the first call's look-ups.
    gopt[5] = 0;
    topt[17] = 0;
    topt[55] = 1;
    char repopt[8];
    const i64 ngopt = 50;
    EQS_GENINIT(title, repopt, gopt, &ngopt, title_len, sizeof repopt);
    // The unit classes and codes must be known before the loop, because the MASS FLOW UNIT
    // statement is checked against the class of kFlow.
    if (!rd.first_call(g_units, kExamples)) return;

    // 4. The file.
    if (!rd.open("cfg", "STATUS=OLD")) return;

    // 5. The statements.
    const i64 flow_cls = g_units.cls[kFlow];
    // A keyword is compared as three words of four characters, padded with blanks: REGENERATOR
    // COMPONENTS is "REGE", "COMP" and four blanks. The first branch that matches takes the
    // statement, so a new keyword must differ from the others within these twelve characters.
    while (rd.next(5)) {
      if (rd.is("MODE", "TYPE", "    ")) {
        rd.model_type("RGDB", "RGDB");
      } else if (rd.is("TITL", "    ", "    ")) {
        fcc::fassign(title, title_len, rd.value());
      } else if (rd.is("MASS", "FLOW", "UNIT")) {
        rd.unit_choice(flow_cls, unitc[0]);
      } else if (rd.is("TRAC", "LEVE", "    ") || rd.is("DEBU", "LEVE", "    ")) {
        rd.integer(*trace);
      } else if (rd.is("REGE", "COMP", "    ")) {
        // The break only ends the reading. The file is still closed, and the component look-ups
        // and the factors still run.
        if (!components(rd, *ncomp, comp, abbr, abbr_len, cap)) break;
      } else if (rd.is("MODE", "SUPP", "DERI")) {
        rd.yes_no(iopt[fcc::rgdb::kWordDerivatives - 1]);
      } else if (rd.is("FIX ", "VOID", "FRAC")) {
        rd.yes_no(iopt[fcc::rgdb::kWordFixVoid - 1]);
      } else if (rd.is("SEGR", "COKE", "BURN")) {
        rd.yes_no(iopt[fcc::rgdb::kWordSegregated - 1]);
      } else if (rd.is("SPEN", "CATA", "STAN")) {
        rd.yes_no(iopt[fcc::rgdb::kWordSpentStandpipe - 1]);
      } else if (rd.is("REGE", "GEOM", "    ")) {
        if (Upper(rd).starts("SIMP"))
          iopt[fcc::rgdb::kWordGeometry - 1] = 11;
        else
          rd.unrecognised("  Unrecognized REGEN GEOMETRY statement on line ", {},
                          {"  Valid arguments are \"SIMPLE\" or \"VARIABLE\"."});
      } else if (rd.is("MINI", "FLUI", "METH")) {
        static constexpr Choice kMethods[] = {{"KUNI", 21}, {"ERGU", 22}, {"GELD", 23}};
        // choose reports whether the value matched one of the entries; without a match the error
        // box is written. The stored codes 21 to 23 are the option word's own values.
        if (!rd.choose(kMethods, iopt[fcc::rgdb::kWordMethod - 1]))
          rd.unrecognised("  Unrecognized MINIMUM FLUIDIZATION METHOD", "  statement on line ",
                          {"  Valid arguments are KUNI,ERGUN or GELDARDT."});
      } else if (rd.is("SPEN", "CATA", "INLE")) {
        rd.number(geom[0]);
      } else if (rd.is("REGE", "CATA", "OUTL")) {
        rd.number(geom[1]);
      } else if (rd.is("REGE", "REFE", "DIAM")) {
        rd.number(geom[2]);
      } else if (rd.is("NUMB", "OF  ", "STAN")) {
        count_1_99(rd, iopt[fcc::rgdb::kWordStandpipes - 1]);
      } else if (rd.is("NUMB", "OF  ", "GASS")) {
        count_1_99(rd, iopt[fcc::rgdb::kWordOutlets - 1]);
      } else if (rd.is("NUMB", "OF  ", "SPLI")) {
        i64 requested = 0;
        // Only the result Above is handled here, with a box that shows the number asked for and
        // the limit spline_cap.
        if (fcc::splines::count(rd, spline_cap, *nspl, requested) == fcc::splines::Count::Above)
          fcc::splines::above_box(rd, requested, spline_cap);
      } else if (rd.is("SPLI", "POIN", "LOCA")) {
        fcc::splines::location(rd, spline_cap, breaks);
      } else if (rd.is("SPLI", "POLY", "ORDE")) {
        fcc::splines::order(rd, *nspl, orders);
      } else if (rd.is("MODE", "BUIL", "LEVE")) {
        static constexpr Choice kLevels[] = {{"NONE", 191}, {"COUN", 192}, {"MVDO", 193}, {"MSDO", 194}, {"ALL ", 195}};
        if (!rd.choose(kLevels, iopt[fcc::rgdb::kWordBuildLevel - 1]))
          rd.unrecognised("  Unrecognized MODEL BUILD LEVEL statement line ", {},
                          {"  Valid arguments are \"NONE\", \"COUNTONLY\",",
                           "                      \"MVDONLY\", \"MSDONLY\", \"ALL\"."});
      } else if (rd.is("REPO", "UNIT", "    ")) {
        static constexpr Choice kUnits[] = {{"METR", 0}, {"ENGL", 1}, {"DEFA", 2}};
        if (!rd.choose(kUnits, iopt[fcc::rgdb::kWordReportUnits - 1]))
          rd.unrecognised("  Unrecognized REPORT UNITS statement line ", {},
                          {"  Valid arguments are \"METRIC\", \"ENGLISH\",", "                      \"DEFAULT\"."});
      } else if (rd.is("REPO", "INTE", "    ")) {
        rd.integer(iopt[fcc::rgdb::kWordReportInterval - 1]);
      } else if (rd.is("REPO", "FORM", "    ")) {
        // Another value leaves the word as it is, without an error.
        static constexpr Choice kFormats[] = {{"FULL", 3}, {"SUMM", 2}, {"NONE", 0}};
        rd.choose(kFormats, iopt[fcc::rgdb::kWordReportFormat - 1]);
      } else if (rd.is("RECO", "SPLI", "PLAC")) {
        // What no branch above knows is offered to the general options, then to the thermodynamic
        // options, and is an invalid keyword only when both refuse it. The model's own keywords
        // therefore win over general ones.
        rd.yes_no(iopt[fcc::rgdb::kWordReconfig - 1]);
      } else if (!rd.offer_general(FStr(title, title_len), FStr(repopt, sizeof repopt), gopt)) {
        i64 i1 = 0, i2 = 0;
        char text48[48];
        if (!rd.offer_thermo(topt, &i1, &i2, text48)) rd.invalid_keyword();
      }
    }

    // 6.
    rd.close();

    // 7. The host's abbreviations replace the configured names.
    if (*ncomp > 0) {
      EQS_COMPABBR(ncomp, comp, abbr, nerr, abbr_len);
      EQS_COMPNAME(ncomp, comp, cname, nerr, cname_len);
      // Names lie back to back in fields of abbr_len characters without terminators, so name k
      // starts at k * abbr_len and its used length has to be measured. This must follow
      // EQS_COMPABBR, which replaces the names.
      for (i64 k = 0; k < *ncomp; ++k) abbrlen[k] = fcc::len_trim({abbr + k * abbr_len, static_cast<std::size_t>(abbr_len)});
    }

    // 8. Molecular weights, water and oxygen, the kinetics index table.
    const i64 before = *nerr;
    // The count is compared with its value just before the call, so errors in earlier statements
    // do not suppress the component checks; only a failure of EQS_COMPMW does.
    EQS_COMPMW(ncomp, comp, mw, nerr);
    if (*nerr == before) {
      i64& ih2o = iopt[fcc::rgdb::kWordH2O - 1];
      i64& io2 = iopt[fcc::rgdb::kWordO2 - 1];
      EQS_SPCIDX(ncomp, comp, "H2O", &ih2o, 3);
      // Oxygen is looked up only when water was found. Otherwise its word keeps the preset 0, and
      // the single box below covers either one missing.
      if (ih2o > 0) EQS_SPCIDX(ncomp, comp, "O2", &io2, 2);
      if (ih2o > 0 && io2 > 0) {
        EQS_RGDKINSET(kin_index, ncomp, comp, luerr, lulog, nerr);
        // The same five components in another order are refused too, since the test is on the
        // sequence and not just on presence.
        if (!fcc::is_component_list(*ncomp, comp, {"N2", "O2", "CO", "CO2", "H2O"})) {
          fcc::Box b = rd.reading_box();
          b.text("  REGENERATOR COMPONENTS must be N2, O2, CO, CO2 and");
          b.text("  H2O, in this order.");
          rd.fail(b);
        }
      } else {
        fcc::Box b = rd.reading_box();
        b.text("  Oxygen or Water not found in component list.");
        rd.fail(b);
      }
    }
  }

  // 9. The mass-flow unit and the conversion factors.
  if (unitc[0] < 1) unitc[0] = g_units.code[kFlow];
  auto cur = [](Example e) { return g_units.code[e]; };
  // Code of a unit given by name whatever the current units are, for groups that need a fixed unit
  // such as hours. A failed look-up adds one to the error count.
  auto exact = [&](std::string_view u) {
    i64 code = 0, st = 0;
    EQS_EUCINDEX(u.data(), &code, &st, static_cast<i64>(u.size()));
    *nerr += st != 0 ? 1 : 0;
    return code;
  };
  struct Term {
    i64 code;
    i64 expo;
  };
  // The term with exponent 0 is the unit the result is wanted in, and the other terms form the
  // product to be converted. The slot counts from 1. The local arrays hold 10 terms, which factor
  // 23 fills completely, so a longer group needs larger arrays.
  auto factor = [&](int slot, std::initializer_list<Term> terms) {
    i64 codes[10], expo[10];
    i64 n = 0;
    for (const Term& t : terms) codes[n] = t.code, expo[n] = t.expo, ++n;
    conv[slot - 1] = 0.0;
    conv[slot - 1] = rd.group_factor(codes, expo, n, "dense-bed unit group");
  };
  const i64 flow = unitc[0];
  const i64 m = cur(kLength), s = cur(kTime), rho = cur(kDensity), cp = cur(kVisc);
  // Molar flow times molecular weight, expressed in the chosen mass-flow unit. EQS_RGDBININI uses
  // it as U(1) to turn moles of gas into mass.
  factor(1, {{flow, 0}, {cur(kMolarFlow), 1}});
  factor(19, {{cur(kMass), 0}, {rho, 1}, {cur(kVolume), 1}});
  factor(14, {{cur(kArea), 0}, {m, 1}, {m, 1}});
  factor(10, {{cur(kVolFlow), 0}, {cur(kMolarFlow), 1}, {cur(kMolarVol), 1}});
  factor(15, {{cur(kVolume), 0}, {m, 1}, {m, 1}, {m, 1}});
  factor(24, {{cp, 0}, {rho, 1}, {m, 1}, {cur(kVelocity), 1}});
  factor(26, {{cur(kVolFlow), 0}, {cur(kArea), 1}, {cur(kVelocity), 1}});
  factor(6, {{flow, 0}, {rho, 1}, {cur(kVolFlowH), 1}});
  factor(11, {{cur(kHeatRate), 0}, {cur(kMolarFlow), 1}, {cur(kMolarEnth), 1}});
  factor(23, {{cp, 0}, {cp, -1}, {m, 1}, {m, 1}, {m, 1}, {m, 1}, {rho, 1}, {rho, 1}, {s, -1}, {s, -1}});
  // The Archimedes number applies this factor to the particle diameter before cubing it. The cube
  // root is stored so that the cube gives back the full group factor; it must follow the call that
  // fills slot 23.
  conv[22] = std::cbrt(conv[22]);
  // Two terms have exponent 0 here: the result is wanted in viscosity times velocity.
  factor(27, {{cp, 0}, {cur(kVelocity), 0}, {rho, 1}, {m, 1}, {m, 1}, {m, 1}, {s, -1}, {s, -1}});
  // Density times length squared over time squared is a pressure, the unit of the static head
  // density * g * height.
  factor(13, {{cur(kPres), 0}, {rho, 1}, {m, 1}, {m, 1}, {s, -1}, {s, -1}});
  factor(35, {{cur(kMass), 0}, {rho, 1}, {cur(kArea), 1}, {m, 1}});
  factor(22, {{m, 0}, {s, 1}, {cur(kVelocity), 1}});
  // Density times area times length is a mass, and dividing it by an hour gives a mass flow,
  // whatever the current time unit is.
  factor(7, {{flow, 0}, {exact("H"), -1}, {rho, 1}, {cur(kArea), 1}, {m, 1}});
  factor(36, {{cur(kMolarFlow), 0}, {exact("KMOL/H"), 1}, {exact("M3"), -1}, {cur(kArea), 1}, {m, 1}});
  factor(12, {{cur(kDuty), 0}, {flow, 1}, {cur(kSpecEnth), 1}});
  factor(18, {{cur(kVolFlowH), 0}, {cur(kVelocity), 1}, {cur(kArea), 1}});
  factor(17, {{cur(kVolFlowH), 0}, {flow, 1}, {rho, -1}});
}
