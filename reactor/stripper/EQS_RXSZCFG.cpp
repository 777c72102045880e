// The stripping zone's configuration reader: the two component lists and
// the components that are not coke precursors, the mass-flow unit, the
// general and thermodynamic statements, then the components' host data,
// the water positions, the unit conversion factors and the counts.
#include <cstring>
#include <string_view>

#include "frame/cfgreader.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_res.h"

namespace {

using fcc::i64;
using fcc::rxsz::kMaxComp;

constexpr std::string_view kDq = "\"";
constexpr i64 kNameLen = 32;

// The current mass-flow unit and its class, once per process.
constexpr std::string_view kExamples[] = {"KG/H"};
constinit fcc::UnitCache<1> g_units{};

// Components that are not coke precursors, by default (applied when the
// stripping-zone list has at least two components).
constexpr std::string_view kDefaultNonPrecursors[] = {"H2O", "N2", "O2", "CO", "CO2", "H2S", "H2"};

// The list of the non-coke-precursor statement: scratch of one reading.
struct NonPrecursors {
  bool given = false;
  i64 n = 0;
  char names[kMaxComp][kNameLen];
  i64 nums[kMaxComp];
};
constinit NonPrecursors g_nonprec{};

// The boxes of the family's statements.
void invalid_component_box(fcc::CfgReader& rd, std::string_view name, i64 luerr, i64 lulog) {
  fcc::Box b = rd.reading_box();
  b.line().add("  Invalid component name ").add(kDq).add(fcc::rtrim(name)).add(kDq).add(" specified.");
  b.text("  Check the EQS property file for valid components ");
  b.text("  and correct spellings.");
  b.write2(luerr, lulog);
}

void list_box(fcc::CfgReader& rd, i64 luerr, i64 lulog) {
  fcc::Box b = rd.reading_box();
  b.text("  Error during reading of the");
  b.text("  STREAM COMPONENTS statement.");
  b.line().add("  near line ").I(rd.lineno(), 6);
  b.write2(luerr, lulog);
}

// A list position in two digits, a longer one in full.
int digits(i64 v) { return v >= 100 ? 3 : 2; }

void duplicate_box(fcc::CfgReader& rd, std::string_view name, i64 i, i64 j) {
  fcc::Box b = rd.reading_box();
  b.line().add("  Component ").add(kDq).add(fcc::rtrim(name)).add(kDq).add(" specified more than once ");
  b.line().add("  as components ").I(i, digits(i)).add(" and ").I(j, digits(j)).add(".");
  rd.fail(b);
}

// Host numbers of names 1..n; a name the host does not hold adds the
// load's status to the count and gets the invalid-component box.
void load(fcc::CfgReader& rd, const char* names, i64 n, i64* nums, i64 luerr, i64 lulog) {
  for (i64 k = 0; k < n; ++k) {
    const char* nm = names + k * kNameLen;
    i64 st = 0;
    nums[k] = 0;
    EQS_COMPLOAD(nm, &nums[k], &st, kNameLen);
    if (st == 0) continue;
    rd.errors() += st;
    invalid_component_box(rd, std::string_view(nm, kNameLen), luerr, lulog);
    if (rd.errors() > fcc::CfgReader::kMaxErrors) return;
  }
}

// A list statement: the names and their count, then their host numbers;
// when no error has been counted, each component that appears again later
// in the list is one error. False when the list itself could not be read
// (reading stops).
bool read_list(fcc::CfgReader& rd, char* names, i64 cap, i64& count, i64* nums, i64 luerr, i64 lulog) {
  const i64 before = rd.errors();
  const i64 n = rd.names(names, kNameLen, cap);
  if (rd.errors() != before) {
    list_box(rd, luerr, lulog);
    return false;
  }
  count = n;
  load(rd, names, n, nums, luerr, lulog);
  if (rd.errors() != 0) return true;
  for (i64 i = 0; i < n; ++i)
    for (i64 j = i + 1; j < n; ++j)
      if (nums[j] == nums[i]) {
        duplicate_box(rd, std::string_view(names + i * kNameLen, kNameLen), i + 1, j + 1);
        break;
      }
  return true;
}

// Unit conversion factors: value in the left unit = factor x the product
// of the right units (exponents +1 or -1). Units are named by an example of
// their class (the host's current unit of it), or are the instance's
// mass-flow unit.
enum Ex : int { kMass, kLbmolH, kLbFt3, kFt3Lbmol, kFt3H, kKcalH, kGmolH, kCalGmol, kKcalKg, kPsia, kKgM3, kM, kS,
                kM2, kM3, kCfm, kExCount };
constexpr std::string_view kClassExamples[kExCount] = {"",      "LBMOL/H", "LB/FT3",  "FT3/LBMOL", "FT3/H",  "kcal/H",
                                                       "gmol/H", "cal/gmol", "kcal/kg", "PSIA",      "kg/m3",  "m",
                                                       "s",      "M2",       "M3",      "CFM"};

struct Factor {
  int word;
  std::string_view what;
  int n;
  struct {
    Ex unit;
    int expo;
  } u[6];
};
constexpr Factor kFactors[] = {
    {1, "mass from moles", 2, {{kMass, 0}, {kLbmolH, 1}}},
    {4, "steam mass from volumes", 4, {{kMass, 0}, {kLbmolH, 1}, {kLbFt3, 1}, {kFt3Lbmol, 1}}},
    {10, "volume flow from moles", 3, {{kFt3H, 0}, {kLbmolH, 1}, {kFt3Lbmol, 1}}},
    {11, "vapour heat flow", 3, {{kKcalH, 0}, {kGmolH, 1}, {kCalGmol, 1}}},
    {12, "catalyst heat flow", 3, {{kKcalH, 0}, {kMass, 1}, {kKcalKg, 1}}},
    {13, "bed pressure drop", 6, {{kPsia, 0}, {kKgM3, 1}, {kM, 1}, {kM, 1}, {kS, -1}, {kS, -1}}},
    {14, "areas from lengths", 3, {{kM2, 0}, {kM, 1}, {kM, 1}}},
    {15, "volumes from areas", 3, {{kM3, 0}, {kM2, 1}, {kM, 1}}},
    {16, "vapour volume per catalyst mass", 4, {{kCfm, 0}, {kCfm, 1}, {kMass, -1}, {kMass, 1}}},
    {37, "entrained moles per catalyst mass", 5, {{kFt3Lbmol, 0}, {kCfm, 1}, {kMass, -1}, {kMass, 1}, {kLbmolH, -1}}},
};

void factors(fcc::CfgReader& rd, i64 mass_code, double* conv) {
  i64 code[kExCount] = {mass_code};
  for (int e = 1; e < kExCount; ++e) {
    char label[16];
    i64 st = 0;
    EQS_EUCDEF(kClassExamples[e].data(), label, &code[e], &st, static_cast<i64>(kClassExamples[e].size()),
               sizeof label);
    rd.errors() += st;
  }
  for (const Factor& f : kFactors) {
    i64 codes[6], expo[6];
    for (int k = 0; k < f.n; ++k) {
      codes[k] = code[f.u[k].unit];
      expo[k] = f.u[k].expo;
    }
    conv[f.word - 1] = rd.group_factor(codes, expo, f.n, f.what);
  }
}

}  // namespace

extern "C" void EQS_RXSZCFG(const char* mdir, const char* name, char* title, const eqs_int* cap, eqs_int* wpos,
                            double* conv, eqs_int* units, eqs_int* gopt, eqs_int* topt, eqs_int* nc, eqs_int* hnum,
                            char* cname, char* hname, double* mw, double* chons, eqs_int* prec, eqs_int* ns,
                            eqs_int* shnum, char* scname, char* shname, double* smw, eqs_int* nvar, eqs_int* neqn,
                            eqs_int* nnz, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr,
                            eqs_len mdir_len, eqs_len name_len, eqs_len title_len, eqs_len /*cname_len*/,
                            eqs_len /*hname_len*/, eqs_len /*scname_len*/, eqs_len /*shname_len*/) {
  using fcc::FStr;
  const i64 lcap = *cap < 0 ? 0 : (*cap > kMaxComp ? kMaxComp : *cap);
  const i64 ue = *luerr, ul = *lulog;
  *nerr = 0;
  for (int k = 0; k < 4; ++k) units[k] = 0;
  for (int k = 0; k < 44; ++k) conv[k] = 0.0;
  fcc::fblank(title, title_len);
  for (i64 k = 0; k < kMaxComp; ++k) hnum[k] = shnum[k] = 0;
  NonPrecursors& np = g_nonprec;
  np.given = false;
  np.n = 0;
  std::memset(np.names, ' ', sizeof np.names);
  for (i64& v : np.nums) v = 0;
  fcc::CfgReader rd(fcc::FText(mdir, mdir_len), fcc::FText(name, name_len), ue, ul, *nerr);

  // The default lists; the steam component falls back to the name "h2o".
  *nc = 1;
  fcc::fassign(cname, kNameLen, "methane");
  load(rd, cname, 1, hnum, ue, ul);
  *ns = 1;
  fcc::fassign(scname, kNameLen, "water");
  {
    i64 st = 0;
    EQS_COMPLOAD(scname, &shnum[0], &st, kNameLen);
    if (st != 0) {
      st = 0;
      char h2o[kNameLen];
      fcc::fassign(h2o, kNameLen, "h2o");
      EQS_COMPLOAD(h2o, &shnum[0], &st, kNameLen);
    }
    if (st != 0) {
      *nerr += st;
      invalid_component_box(rd, "water", ue, ul);
    }
  }

  // Thermo options for vapour properties: Z, V, H.
  fcc::thermo_options(fcc::FText(name, name_len), 76, topt, *nerr);

  char repopt[8];
  const i64 ngopt = 50;
  EQS_GENINIT(title, repopt, gopt, &ngopt, title_len, sizeof repopt);
  if (!rd.first_call(g_units, kExamples)) return;

  topt[15] = 0;
  if (*nerr > 0) {
    fcc::host_failure_lines("EQS_RXSZCFG", ue, ul);
    return;
  }
  topt[17] = 0;
  if (!rd.open()) return;

  const i64 flow_cls = g_units.cls[0];
  i64 tc1 = 0, tc2 = 0;
  char tc_text[48];
  fcc::fblank(tc_text, sizeof tc_text);
  while (rd.next(5)) {
    if (rd.is("MODE", "TYPE", "    ")) {
      char v[80];
      FStr vs(v, sizeof v);
      vs.assign(fcc::ltrim(rd.value()));
      vs.upper();
      if (!fcc::starts_with(vs.full(), "STRI")) {
        fcc::Box b = rd.reading_box();
        b.line().add("  The model type is specified as ").add(kDq).add(vs.trimmed()).add(kDq).add(" ");
        b.text("  but a STRIPPING ZONE model was called.");
        rd.fail(b);
      }
    } else if (rd.is("TITL", "    ", "    ")) {
      fcc::fassign(title, title_len, rd.value());
    } else if (rd.is("STRI", "ZONE", "COMP")) {
      if (!read_list(rd, cname, lcap, *nc, hnum, ue, ul)) break;
    } else if (rd.is("NON ", "COKE", "PREC")) {
      np.given = true;
      if (!read_list(rd, &np.names[0][0], lcap, np.n, np.nums, ue, ul)) break;
    } else if (rd.is("STEA", "STRE", "COMP")) {
      if (!read_list(rd, scname, lcap, *ns, shnum, ue, ul)) break;
    } else if (rd.is("MASS", "FLOW", "UNIT")) {
      rd.unit_choice(flow_cls, units[0]);
    } else if (!rd.offer_general(FStr(title, title_len), FStr(repopt, sizeof repopt), gopt) &&
               !rd.offer_thermo(topt, &tc1, &tc2, tc_text)) {
      rd.invalid_keyword();
    }
  }
  rd.close();

  // Element numbers, also after errors.
  const i64 one = 1;
  for (i64 k = 0; k < *nc; ++k) EQS_GETCHONS(&one, &hnum[k], &chons[5 * k], nerr);

  // Coke-precursor flags: a single stripping-zone component always is one.
  for (i64 k = 0; k < *nc; ++k) prec[k] = 1;
  if (!np.given && *nc >= 2) {
    np.n = 0;
    for (std::string_view dflt : kDefaultNonPrecursors) {
      fcc::fassign(np.names[np.n], kNameLen, dflt);
      i64 st = 0;
      EQS_COMPLOAD(np.names[np.n], &np.nums[np.n], &st, kNameLen);
      if (st != 0) {
        ++*nerr;
        invalid_component_box(rd, dflt, ue, ul);
      }
      ++np.n;
    }
  }
  for (i64 k = 0; k < *nc; ++k)
    for (i64 m = 0; m < np.n; ++m)
      if (np.nums[m] != 0 && np.nums[m] == hnum[k]) prec[k] = 0;
  // Without a precursor (an empty list has none) the entrained composition
  // would be all 0, which the property routines refuse.
  if (*nerr == 0) {
    bool any = false;
    for (i64 k = 0; k < *nc; ++k) any = any || prec[k] == 1;
    if (!any) {
      fcc::Box b = rd.reading_box();
      b.text("  No coke precursor in the STRIPPING ZONE COMPONENTS list.");
      rd.fail(b);
    }
  }

  if (*nc != 0) {
    EQS_COMPNAME(nc, hnum, hname, nerr, kNameLen);
    EQS_COMPMW(nc, hnum, mw, nerr);
  }
  if (*ns != 0) {
    EQS_COMPNAME(ns, shnum, shname, nerr, kNameLen);
    EQS_COMPMW(ns, shnum, smw, nerr);
  }
  if (*nerr > 0) {
    ++*nerr;
    return;
  }

  EQS_SPCIDX(nc, hnum, "H2O", &wpos[0], 3);
  EQS_SPCIDX(ns, shnum, "H2O", &wpos[1], 3);
  if (wpos[1] == 0) {
    fcc::Box b = rd.reading_box();
    b.text("  Water not found in Steam component list.");
    rd.fail(b);
    return;
  }
  {
    const i64 zero = 0;
    EQS_THERMCHK(name, shname, ns, shnum, topt, &one, &zero, &tc1, &tc2, &zero, luerr, lulog, nerr, name_len,
                 kNameLen);
  }

  if (*nerr == 0) {
    if (units[0] < 1) units[0] = g_units.code[0];
    factors(rd, units[0], conv);
    EQS_RXSZNMNZ(wpos, nc, ns, gopt, nvar, neqn, nnz);
  }
}
