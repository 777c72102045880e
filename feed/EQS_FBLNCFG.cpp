// The feed blender's configuration reader: the thermo options, the eight
// statements (feed, lump, property and recycle names, the vaporised
// fraction, the mass-flow unit, model type and title), the recycle map,
// the defaults, the two conversion factors and the counts.
#include <string_view>

#include "feed/fbln.h"
#include "frame/cfgreader.h"

namespace {

using fcc::i64;
using fcc::fbln::kMaxList;
using fcc::fbln::kNameLen;

// The host's current mass-flow unit and its class, once per process.
constexpr std::string_view kExamples[] = {"KG/H"};
constinit fcc::UnitCache<1> g_units{};

// What the host's general and thermodynamic readers return that the
// family reads no further: the report option, two integers and a text.
char g_repopt[8];
i64 g_thermo_i1 = 0, g_thermo_i2 = 0;
char g_thermo_text[48];

constexpr std::string_view kDq = "\"";
// Characters of a recycle name that identify the feed it names.
constexpr i64 kRecycleKey = 7;

std::string_view name_of(const char* list, i64 k) { return fcc::text_elem(list, kNameLen, k).trimmed(); }

void name_list_box(fcc::CfgReader& rd) {
  fcc::Box b = rd.reading_box();
  b.text("  Error during reading of the");
  b.text("  STREAM NAMES statement.");
  b.line().add("  near line ").I(rd.lineno(), 6);
  rd.report(b);
}

void duplicate_box(fcc::CfgReader& rd, std::string_view name, i64 i, i64 j) {
  fcc::Box b = rd.reading_box();
  b.line().add("  Component ").add(kDq).add(name).add(kDq).add(" specified more than once ");
  b.line().add("  as components ").I(i, 2).add(" and ").I(j, 2).add(".");
  rd.fail(b);
}

void component_box(fcc::CfgReader& rd, std::string_view name) {
  fcc::Box b = rd.reading_box();
  b.line().add("  Invalid component name ").add(kDq).add(name).add(kDq).add(" specified.");
  b.text("  Check the EQS property file for valid components ");
  b.text("  and correct spellings.");
  rd.report(b);
}

void default_lump_box(fcc::CfgReader& rd) {
  fcc::Box b = rd.reading_box();
  b.text("  lump names not specified.Please specify them");
  b.empty();
  b.text("  A Single lump with the name G_LUMP is assumed");
  b.empty();
  b.text("  However, G_LUMP was not found in the property file");
  b.text("  Check the EQS property file for valid components ");
  b.text("  and correct spellings.");
  rd.report(b);
}

void model_type_box(fcc::CfgReader& rd, std::string_view value) {
  fcc::Box b = rd.reading_box();
  b.line().add("  The model type is specified as ").add(kDq).add(value).add(kDq).add(" ");
  b.text("  but a FBLN model was called.");
  rd.fail(b);
}

void option_box(fcc::CfgReader& rd) {
  fcc::Box b = rd.reading_box();
  b.line().add("  Invalid option on line ").I(rd.lineno(), 6);
  b.line().add("  in field ").add(kDq).add(rd.line_text()).add(kDq).add(".");
  b.text("  Valid options are YES or NO.");
  rd.fail(b);
}

// Names i < j of a list that are equal (without trailing blanks): one box
// for each i that has a later twin, naming the first such j.
template <class Same>
void duplicates(fcc::CfgReader& rd, const char* list, i64 n, Same&& same) {
  for (i64 i = 1; i < n; ++i)
    for (i64 j = i + 1; j <= n; ++j)
      if (same(i, j)) {
        duplicate_box(rd, name_of(list, i), i, j);
        break;
      }
}

// Recycle r names feed f when their first 7 characters agree exactly
// (blanks and case included); for each feed in order the lowest such r
// takes it, so a later feed of the same 7 characters wins.
void recycle_map(const char* feeds, i64 nf, const char* recycles, i64 nr, i64* rmap) {
  for (i64 f = 1; f <= nf; ++f) {
    const std::string_view key = fcc::text_elem(feeds, kNameLen, f).full().substr(0, kRecycleKey);
    for (i64 r = 1; r <= nr; ++r)
      if (fcc::text_elem(recycles, kNameLen, r).full().substr(0, kRecycleKey) == key) {
        rmap[r - 1] = f;
        break;
      }
  }
}

}  // namespace

extern "C" void EQS_FBLNCFG(const char* mdir, const char* name, char* title, eqs_int* iopt, double* conv,
                            eqs_int* units, eqs_int* nf, eqs_int* nl, eqs_int* np, char* feeds, char* lumps,
                            char* lumpcomp, eqs_int* compnums, double* mws, char* props, eqs_int* nr, char* recycles,
                            eqs_int* rmap, eqs_int* gopt, eqs_int* topt, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz,
                            const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len mdir_len,
                            eqs_len name_len, eqs_len title_len, eqs_len /*feeds_len*/, eqs_len /*lumps_len*/,
                            eqs_len /*lumpcomp_len*/, eqs_len /*props_len*/, eqs_len /*recycles_len*/) {
  using fcc::FStr;
  // Presets. The whole recycle map is cleared: a file read again must not
  // keep the feed numbers of an earlier reading.
  *ierr = 0;
  units[0] = 0;
  iopt[0] = 0;
  *nf = *nl = *np = *nr = 0;
  fcc::fblank(title, title_len);
  for (i64 k = 0; k < fcc::fbln::kConvWords; ++k) conv[k] = 0.0;
  for (char* list : {feeds, lumps, lumpcomp, props, recycles}) fcc::fblank(list, kMaxList * kNameLen);
  for (i64 k = 0; k < kMaxList; ++k) {
    rmap[k] = 0;
    compnums[k] = 0;
    mws[k] = 0.0;
  }
  g_thermo_i1 = g_thermo_i2 = 0;
  fcc::fblank(g_thermo_text, sizeof g_thermo_text);

  fcc::CfgReader rd(fcc::FText(mdir, mdir_len), fcc::FText(name, name_len), *luerr, *lulog, *ierr);
  fcc::thermo_options(fcc::FText(name, name_len), 76, topt, *ierr);
  const i64 ngopt = fcc::fbln::kGeneralWords;
  EQS_GENINIT(title, g_repopt, gopt, &ngopt, title_len, sizeof g_repopt);
  if (!rd.first_call(g_units, kExamples)) {
    fcc::host_failure_lines("EQS_FBLNCFG", *luerr, *lulog);
    return;
  }
  topt[15] = 0;
  if (*ierr != 0) {
    fcc::host_failure_lines("EQS_FBLNCFG", *luerr, *lulog);
    return;
  }
  topt[17] = 0;

  if (!rd.open()) return;

  // A name list the host cannot read ends the reading (its errors counted).
  auto read_list = [&](char* list, eqs_int* count) {
    const i64 before = *ierr;
    i64 n = rd.names(list, kNameLen, kMaxList);
    *count = n < 0 ? 0 : (n > kMaxList ? kMaxList : n);
    if (*ierr == before) return true;
    name_list_box(rd);
    return false;
  };

  bool reading = true;
  while (reading && rd.next(5)) {
    if (rd.is("MODE", "TYPE", "    ")) {
      char v[fcc::CfgReader::kLineLen];
      FStr vs(v, sizeof v);
      vs.assign(fcc::ltrim(rd.value()));
      vs.upper();
      if (!fcc::starts_with(vs.full(), "FBLN")) model_type_box(rd, vs.trimmed());
    } else if (rd.is("TITL", "    ", "    ")) {
      fcc::fassign(title, title_len, rd.value());
    } else if (rd.is("FEED", "STRE", "NAME")) {
      reading = read_list(feeds, nf);
      if (reading && *ierr == 0)
        duplicates(rd, feeds, *nf, [&](i64 i, i64 j) { return name_of(feeds, i) == name_of(feeds, j); });
    } else if (rd.is("FEED", "LUMP", "NAME")) {
      reading = read_list(lumps, nl);
      for (i64 k = 1; reading && k <= *nl; ++k) {
        i64 st = 0;
        EQS_COMPLOAD(fcc::text_elem(lumps, kNameLen, k).data(), &compnums[k - 1], &st, kNameLen);
        if (st == 0) continue;
        *ierr += st;
        if (*ierr > fcc::CfgReader::kMaxErrors)
          reading = false;
        else
          component_box(rd, name_of(lumps, k));
      }
      if (reading && *ierr == 0)
        duplicates(rd, lumps, *nl, [&](i64 i, i64 j) { return compnums[i - 1] == compnums[j - 1]; });
    } else if (rd.is("FEED", "PROP", "    ")) {
      reading = read_list(props, np);
    } else if (rd.is("RECY", "STRE", "NAME")) {
      reading = read_list(recycles, nr);
      for (i64 k = 0; k < kMaxList; ++k) rmap[k] = 0;
      if (reading && *ierr == 0) recycle_map(feeds, *nf, recycles, *nr, rmap);
    } else if (rd.is("MASS", "FLOW", "UNIT")) {
      rd.unit_choice(g_units.cls[0], units[0]);
    } else if (rd.is("FEED", "VAPO", "FRAC")) {
      const char c = fcc::to_upper(fcc::ltrim(rd.value()).empty() ? ' ' : fcc::ltrim(rd.value()).front());
      if (c == 'Y')
        iopt[0] = 1;
      else if (c == 'N')
        iopt[0] = 0;
      else
        option_box(rd);
    } else if (!rd.offer_general(FStr(title, title_len), FStr(g_repopt, sizeof g_repopt), gopt) &&
               !rd.offer_thermo(topt, &g_thermo_i1, &g_thermo_i2, g_thermo_text)) {
      rd.invalid_keyword();
    }
  }
  rd.close();

  // Defaults: one feed "Feed", one lump "G_Lump" (which the host must hold).
  if (*nf == 0) {
    *nf = 1;
    fcc::fassign(feeds, kNameLen, "Feed");
  }
  if (*nl == 0) {
    *nl = 1;
    fcc::fassign(lumps, kNameLen, "G_Lump");
    fcc::fassign(lumpcomp, kNameLen, "G_Lump");
    i64 st = 0;
    EQS_COMPLOAD(lumps, &compnums[0], &st, kNameLen);
    if (st != 0) {
      *ierr += st;
      default_lump_box(rd);
      EQS_PAUSE();
    }
  }
  EQS_COMPNAME(nl, compnums, lumpcomp, ierr, kNameLen);
  EQS_COMPMW(nl, compnums, mws, ierr);
  if (*ierr != 0) return;

  if (units[0] < 1) units[0] = g_units.code[0];

  // UF(12): duty = UF(12) x mass rate x specific duty; UF(42): mass rate =
  // UF(42) x 8.32817 x volume rate x gravity (8.32817 in LB/GAL).
  char label[16];
  i64 heat = 0, enth = 0, volume = 0, gravity = 0, lbgal = 0;
  EQS_EUCDEF("kcal/H", label, &heat, ierr, 6, sizeof label);
  EQS_EUCDEF("kcal/kg", label, &enth, ierr, 7, sizeof label);
  EQS_EUCDEF("FT3/H", label, &volume, ierr, 5, sizeof label);
  EQS_EUCDEF("SPGR", label, &gravity, ierr, 4, sizeof label);
  EQS_EUCINDEX("LB/GAL", &lbgal, ierr, 6);
  const i64 duty_codes[3] = {heat, units[0], enth}, duty_expo[3] = {0, 1, 1};
  conv[11] = rd.group_factor(duty_codes, duty_expo, 3, "vaporisation duty");
  const i64 mass_codes[4] = {units[0], volume, gravity, lbgal}, mass_expo[4] = {0, 1, 1, 1};
  conv[41] = rd.group_factor(mass_codes, mass_expo, 4, "feed mass rate");

  EQS_FBLNNMNZ(iopt, nf, nl, np, nvar, neqn, nnz);
}
