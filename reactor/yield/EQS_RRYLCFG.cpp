// The yield model's configuration reader: the thermo options, the family's
// statements (model type, title, reaction zones, mass-flow unit, sulfur),
// the effluent component slate in host component numbers and weights, the
// four unit conversion factors and the counts.
#include <string_view>

#include "frame/cfgreader.h"
#include "reactor/yield/rryl.h"
#include "reactor/yield/rryl_cache.h"
#include "reactor/yield/rryl_names.h"

namespace {

using fcc::i64;
namespace rryl = fcc::rryl;

// The host's current mass-flow unit and its class, from the first reading.
constexpr std::string_view kExamples[] = {"KG/H"};
constinit fcc::UnitCache<1> g_units{};

constexpr std::string_view kDq = "\"";

// The reaction-zone statement's names: the host's reader, then the checks
// of the list (equal names, and names that give the model a name twice).
// False when the statement loop must end.
bool zone_statement(fcc::CfgReader& rd, i64 luerr, i64 lulog, i64* nz, char* zones, i64 zones_len, int s) {
  i64& nerr = rd.errors();
  const i64 before = nerr;
  const i64 n = rd.names(zones, zones_len, rryl::kZoneMax);
  *nz = n;
  if (nerr > before) {
    fcc::Box b = rd.reading_box();
    b.text("  Error during reading of the");
    b.text("  Reaction Zone Names statement.");
    b.line().add("  near line ").I(rd.lineno(), 6);
    b.write2(luerr, lulog);
    return false;
  }
  if (nerr != 0) return true;
  bool equal = false;
  for (i64 i = 1; i <= n; ++i)
    for (i64 j = i + 1; j <= n; ++j) {
      const std::string_view a = fcc::text_elem(zones, zones_len, i).trimmed();
      if (a != fcc::text_elem(zones, zones_len, j).trimmed()) continue;
      fcc::Box b = rd.reading_box();
      b.line().add("  Component ").add(kDq).add(a).add(kDq).add(" specified more than once");
      b.line().add("  as components ").I(i, 2).add(" and ").I(j, 2).add(".");
      rd.fail(b);
      equal = true;
      break;
    }
  if (equal) return true;
  // Names the host would receive twice: "Riser" and "RISER", a zone named
  // TOT, a name long enough to cut two equation names to one.
  static constinit rryl::Clash clash[rryl::kZoneMax]{};
  rryl::zone_clashes(rryl::NameSource{n, s, zones}, clash);
  for (i64 z = 1; z <= n; ++z) {
    if (clash[z - 1].len == 0) continue;
    fcc::Box b = rd.reading_box();
    b.line().add("  Reaction zone ").add(kDq).add(rryl::zone_name(zones, z)).add(kDq);
    b.line().add("  gives the name ").add(kDq).add(clash[z - 1].text()).add(kDq);
    b.text("  twice.");
    rd.fail(b);
  }
  return true;
}

// The current unit of the class of an example unit; a failure counts.
i64 current_unit(std::string_view example, i64& nerr) {
  char label[16];
  i64 code = 0, st = 0;
  EQS_EUCDEF(example.data(), label, &code, &st, static_cast<i64>(example.size()), sizeof label);
  nerr += st != 0 ? 1 : 0;
  return code;
}
i64 exact_unit(std::string_view unit, i64& nerr) {
  i64 code = 0, st = 0;
  EQS_EUCINDEX(unit.data(), &code, &st, static_cast<i64>(unit.size()));
  nerr += st != 0 ? 1 : 0;
  return code;
}

}  // namespace

extern "C" void EQS_RRYLCFG(const char* mdir, const char* name, char* title, eqs_int* iopt, double* conv,
                            eqs_int* unitc, eqs_int* nz, char* zones, eqs_int* comp, double* mw, eqs_int* gopt,
                            eqs_int* topt, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* luerr,
                            const eqs_int* lulog, eqs_int* ierr, eqs_len mdir_len, eqs_len name_len,
                            eqs_len title_len, eqs_len zones_len) {
  using fcc::FStr;
  *ierr = 0;
  unitc[0] = 0;
  fcc::fblank(title, title_len);
  for (int k = 0; k < 44; ++k) conv[k] = 0.0;
  iopt[0] = 0;
  *nz = 0;
  fcc::fblank(zones, zones_len);
  i64 thcfg1 = 0, thcfg2 = 0;
  char text48[48];
  fcc::fblank(text48, sizeof text48);

  // The thermo options: the host's defaults, the properties the volumes need.
  i64 thermo_st = 0;
  fcc::thermo_options(fcc::FText(name, name_len), 76, topt, thermo_st);

  fcc::CfgReader rd(fcc::FText(mdir, mdir_len), fcc::FText(name, name_len), *luerr, *lulog, *ierr);
  char repopt[8];
  const i64 ngopt = 50;
  EQS_GENINIT(title, repopt, gopt, &ngopt, title_len, sizeof repopt);
  if (!rd.first_call(g_units, kExamples)) return;

  topt[15] = 0;
  *ierr += thermo_st;
  if (*ierr != 0) {
    fcc::host_failure_lines("EQS_RRYLCFG", *luerr, *lulog);
    return;
  }
  topt[17] = 0;

  if (!rd.open()) return;
  const i64 flow_cls = g_units.cls[0];
  while (rd.next(5)) {
    if (rd.is("MODE", "TYPE", "    ")) {
      // The whole value, left-trimmed and upper-cased: the box shows it all.
      char v[fcc::CfgReader::kLineLen];
      rd.upper_value(v);
      const std::string_view vs(v, sizeof v);
      if (!fcc::starts_with(vs, "RRYL")) {
        fcc::Box b = rd.reading_box();
        b.line().add("  The model type is specified as ").add(kDq).add(fcc::rtrim(vs)).add(kDq);
        b.text("  but a RRYL model was called.");
        rd.fail(b);
      }
    } else if (rd.is("TITL", "    ", "    ")) {
      fcc::fassign(title, title_len, rd.value());
    } else if (rd.is("REAC", "ZONE", "NAME")) {
      if (!zone_statement(rd, *luerr, *lulog, nz, zones, zones_len, rryl::sulfur(iopt))) break;
    } else if (rd.is("MASS", "FLOW", "UNIT")) {
      rd.unit_choice(flow_cls, unitc[0]);
    } else if (rd.is("INCL", "SULF", "    ")) {
      const char c = fcc::to_upper(fcc::ltrim(rd.value()).empty() ? ' ' : fcc::ltrim(rd.value())[0]);
      if (c == 'Y' || c == 'N') {
        iopt[0] = c == 'Y' ? 1 : 0;
      } else {
        fcc::Box b = rd.reading_box();
        b.line().add("  Invalid option on line ").I(rd.lineno(), 6);
        b.line().add("  in field ").add(kDq).add(rd.line_text()).add(kDq).add(".");
        b.text("  Valid options are YES or NO.");
        rd.fail(b);
      }
    } else if (!rd.offer_general(FStr(title, title_len), FStr(repopt, sizeof repopt), gopt) &&
               !rd.offer_thermo(topt, &thcfg1, &thcfg2, text48)) {
      rd.invalid_keyword();
    }
  }
  rd.close();

  // The slate, then the two components the equations weigh the coke with.
  const auto lookup = [&](std::string_view cname, i64& num) {
    char field[rryl::kNameLen];
    fcc::fassign(field, sizeof field, cname);
    i64 st = 0;
    EQS_COMPLOAD(field, &num, &st, sizeof field);
    if (st == 0) return;
    fcc::Box b = rd.reading_box();
    b.line().add("  Invalid component name ").add(kDq).add(cname).add(kDq).add(" specified.");
    b.text("  Check the EQS property file for valid components");
    b.text("  and correct spellings.");
    b.write2(*luerr, *lulog);
    *ierr += st;
  };
  for (int k = 0; k < rryl::kSlate; ++k) {
    lookup(rryl::kSlateNames[k], comp[k]);
    if (*ierr > fcc::CfgReader::kMaxErrors) return;
  }
  for (std::string_view element : {std::string_view("C"), std::string_view("H2")}) {
    i64 num = 0;
    lookup(element, num);
  }
  const i64 nslate = rryl::kSlate;
  EQS_COMPMW(&nslate, comp, mw, ierr);
  if (*ierr > 0) return;

  if (unitc[0] < 1) unitc[0] = g_units.code[0];

  // Factor 1: a molar flow times a molecular weight into the instance's mass
  // flow; 10: a molar flow times a molar volume into a volume flow; 43: a
  // mass flow times a heat per mass into thousands of MM BTU per day; 42: a
  // volume flow times a gravity times pounds per gallon into the mass flow.
  i64& nerr = rd.errors();
  const i64 molar = current_unit("LBMOL/H", nerr), volume = current_unit("FT3/H", nerr),
            molar_volume = current_unit("FT3/LBMOL", nerr), heat = current_unit("M BTU/LB", nerr),
            gravity = current_unit("SPGR", nerr), mmbtu = exact_unit("MM BTU/H", nerr),
            lb_gal = exact_unit("LB/GAL", nerr);
  {
    const i64 codes[2] = {unitc[0], molar}, expo[2] = {0, 1};
    conv[0] = rd.group_factor(codes, expo, 2, "mass flow per molar flow");
  }
  {
    const i64 codes[3] = {volume, molar, molar_volume}, expo[3] = {0, 1, 1};
    conv[9] = rd.group_factor(codes, expo, 3, "volume flow per molar flow");
  }
  {
    const i64 codes[3] = {mmbtu, unitc[0], heat}, expo[3] = {0, 1, 1};
    conv[42] = rd.group_factor(codes, expo, 3, "heat rate per mass flow") * 24.0 / 1000.0;
  }
  {
    const i64 codes[4] = {unitc[0], volume, gravity, lb_gal}, expo[4] = {0, 1, 1, 1};
    conv[41] = rd.group_factor(codes, expo, 4, "mass flow per volume flow");
  }

  EQS_RRYLNMNZ(iopt, nz, gopt, nvar, neqn, nnz);
}
