// The freeboard's model description and its hand-over to the host: the
// template block of the 80 point variables expanded over every collocation
// point (name and label with the point's suffix, the first point's initial
// values copied over the later points of each spline), the 136 lumped
// variables with their B/N flags and port streams, the equation names of
// every point and of the junctions, the count checks, and then, as far as
// the model build level goes, the collocation (MCD), variable (MVD) and
// parameter data, the pattern with its listings, and the structure files.
//
// A build writes no model file once it has counted an error: every check
// (the counts, and the pattern's own checks at the levels that build it) is
// made before the first file of the level is written, so that a failed
// build leaves the files of an earlier good build as they were.
#include <cstdio>
#include <string_view>

#include "frame/builder.h"
#include "frame/msdbld.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "regenerator/freeboard/rgfb.h"
#include "regenerator/freeboard/rgfb_data.h"
#include "regenerator/freeboard/rgfb_desc.h"

namespace {

using fcc::i64;
using namespace fcc::rgfb;
namespace build = fcc::build;
namespace desc = fcc::rgfb::desc;

constexpr i64 kLabel = build::kLabelLen, kName = build::kVarNameLen, kEqn = build::kEqnNameLen;
constexpr i64 kUnitText = build::kUnitLen;

// The build levels of word 19.
constexpr i64 kMvdOnly = 193, kMsdOnly = 194;

// The routine's own storage, rewritten at every call.
struct Storage {
  i64 map[kMapWords];
  char first_names[kPointVars * kName];  // the first block's names before cleaning (MCD data)
  char units[desc::kUnits][kUnitText];
  i64 points[kMaxSplines];
};
Storage g;

void count_box(std::string_view what, i64 should, i64 is, i64 u1, i64 u2, i64& nerr) {
  fcc::Box b = fcc::Box::error();
  b.line().add("  Number of ").add(what).add(" during descriptor");
  b.text("  generation does not equal calculated.");
  b.line().add("  Should be = ").I(should, 7).add(" is = ").I(is, 7);
  b.write2(u1, u2);
  ++nerr;
  EQS_PAUSE();
}

// The text up to and including its last "/" (the whole text without one),
// followed by TAIL, into a unit text.
void rate_text(const char (&head)[kUnitText], const char (&tail)[kUnitText], char (&out)[kUnitText]) {
  std::string_view h = fcc::rtrim(std::string_view(head, kUnitText));
  const std::size_t slash = h.rfind('/');
  if (slash != std::string_view::npos) h = h.substr(0, slash + 1);
  fcc::Line l;
  l.add(h).add(fcc::rtrim(std::string_view(tail, kUnitText)));
  fcc::fassign(out, kUnitText, l.view());
}

void unit_texts(i64 flow_unit, i64& nerr) {
  using namespace desc;
  auto& u = g.units;
  fcc::fblank(u[uNone], kUnitText);
  build::unit_of_class("LBMOL/H", "", u[uMolarFlow], nerr);
  build::unit_of_class("F", "deg ", u[uTemp], nerr);
  build::unit_of_class("PSIA", "", u[uPres], nerr);
  build::unit_of_class("M BTU/LBMOL", "", u[uMolarEnth], nerr);
  build::unit_of_class("FT3/LBMOL", "", u[uMolarVol], nerr);
  fcc::fassign(u[uMoleFrac], kUnitText, "mf");
  build::unit_of_class("kg/m3", "", u[uDens], nerr);
  fcc::fassign(u[uWtFrac], kUnitText, "wf");
  build::unit_of_code(flow_unit, u[uMassFlow], nerr);
  build::unit_of_class("CP", "", u[uVisc], nerr);
  build::unit_of_class("M", "", u[uLength], nerr);
  build::unit_of_class("M2", "", u[uArea], nerr);
  build::unit_of_class("BTU/LB", "", u[uMassEnth], nerr);
  build::unit_of_class("MM BTU/H", "", u[uDuty], nerr);
  build::unit_of_class("M/S", "", u[uVel], nerr);
  build::unit_of_class("S", "", u[uTime], nerr);
  fcc::fassign(u[uPct], kUnitText, "pct");
  build::unit_of_class("kcal/kg k", "", u[uMassCp], nerr);
  build::unit_of_class("KJ/KMOL K", "", u[uMolarCp], nerr);
  build::unit_of_class("kcal/h m k", "", u[uThCond], nerr);
  fcc::fassign(u[uPpm], kUnitText, "ppm_wt");
  build::unit_of_class("M3/S", "", u[uVolFlow], nerr);
  char hour[kUnitText];
  i64 code = 0, st = 0;
  EQS_EUCINDEX("H", &code, &st, 1);
  if (st != 0) ++nerr;
  build::unit_of_code(code, hour, nerr);
  rate_text(u[uMassFlow], hour, u[uMassRate]);
  rate_text(u[uMolarFlow], hour, u[uMolarRate]);
  rate_text(u[uDuty], u[uArea], u[uHeatLossParm]);
  fcc::fassign(u[uKinPreExp], kUnitText, "1/KPa H");
  fcc::fassign(u[uKinHet], kUnitText, "KMol/Kg Kpa^1.5 H");
  fcc::fassign(u[uKinHom], kUnitText, "KMol/KPa^1.5 H m3void");
}

// The label of a variable: its text, a blank and the unit text, cut to 30;
// the text alone without a unit.
void label(char* dst, std::string_view text, desc::Unit unit) {
  fcc::Line l;
  l.add(text);
  if (unit != desc::uNone) l.add(" ").add(std::string_view(g.units[unit], kUnitText));
  fcc::fassign(dst, kLabel, l.view());
}

// The name cleaning of a model description: the first character as it is,
// then each blank, comma, parenthesis or NUL as one "_" (none after an
// "_"), a trailing separator dropped; upper case.
void clean(char* name) {
  const i64 len = EQS_STRLENB(name, kName);
  char up[kName];
  EQS_UPPER(up, kName, name, kName);
  char out[kName];
  fcc::fblank(out, kName);
  if (len < 1) {
    fcc::fassign(name, kName, std::string_view(out, kName));
    return;
  }
  i64 n = 0;
  out[n++] = up[0];
  bool last_separator = false;
  for (i64 k = 1; k < len; ++k) {
    const char c = up[k];
    const bool sep = c == ' ' || c == ',' || c == '(' || c == ')' || c == '\0';
    if (sep) {
      if (out[n - 1] != '_') out[n++] = '_';
    } else {
      out[n++] = c;
    }
    last_separator = sep || c == '_';
  }
  if (last_separator) out[n - 1] = ' ';
  std::copy(out, out + kName, name);
}

struct Arrays {
  double* x;
  char* labels;
  char* names;
  char* enames;
  char* spec;
  char* stream;
};

void name_lumped(const Arrays& a, i64 k, std::string_view name, desc::Unit unit, char flag, int stream) {
  fcc::fassign(a.names + (k - 1) * kName, kName, name);
  label(a.labels + (k - 1) * kLabel, name, unit);
  a.spec[k - 1] = flag;
  a.stream[k - 1] = static_cast<char>(static_cast<unsigned char>(stream));
}

// The equation names; returns how many were named (at most CAP written).
struct Equations {
  char* enames;
  i64 cap;
  i64 n = 0;
  void add(std::string_view text) {
    ++n;
    if (n <= cap) fcc::fassign(enames + (n - 1) * kEqn, kEqn, text);
  }
  void add2(std::string_view a, std::string_view b, std::string_view c = {}) {
    fcc::Line l;
    l.add(a).add(b).add(c);
    add(l.view());
  }
  // A point equation: the template name in 25 columns and "[  s,j]".
  void point(std::string_view text, i64 s, i64 j) {
    fcc::Line l;
    l.add(text).tab(26).add("[").I(s, 3).add(",").I(j, 1).add("]");
    add(l.view());
  }
};

void lumped_equations(Equations& e) {
  using namespace desc;
  e.add("DB_Flue_Mass");
  for (std::string_view f : kFlueNames) e.add2("Cycl_Flue_", f);
  for (std::string_view gas : kGasNames) e.add2("Cycl_Flue_mf_", gas);
  e.add("Cycl_Flue_Mass");
  e.add("Entrain_Cat_Mass");
  for (std::string_view prefix : {"Cycl", "RflTop", "RflToDB"})
    for (int j = 0; j < kCatFields; ++j) {
      if (j == cCokeOnCat)
        e.add2("Coke_On_", prefix, "_Cat");
      else
        e.add2(prefix, "_", kCatEquationTails[j]);
    }
  e.add("Total_Coke_Mass_In");
  e.add("Total_Coke_Mass_Out");
  for (std::string_view t : kLumpedEquations67) e.add(t);
  for (std::string_view f : kFlueNames) e.add2("Flue_Gas_", f, "_Init");
  for (std::string_view gas : kGasNames) e.add2("Flue_Gas_Mf_", gas, "_Init");
  for (std::string_view gas : kGasNames) e.add2("Flue_Gas_Mol_", gas, "_Init");
  e.add("Mass_Flue_Gas_Init");
  for (std::string_view t : kFbInitEquations) e.add(t);
  e.add("Mass_Coke_Init");
  e.add("Mass_Coke_Burn_Init");
  e.add("Eff_Res_Time_Init");
}

void point_equations(Equations& e, i64 s, i64 j, bool later) {
  for (std::string_view t : desc::kEveryPointEquations) e.point(t, s, j);
  for (int v = mKin; v < mKin + static_cast<int>(kKinEqns); ++v)
    e.point(desc::kPointVariables[62 + (v - mKin)].name, s, j);
  if (later)
    for (std::string_view t : desc::kLaterEquations) e.point(t, s, j);
}

void write_stdout(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

// A list-directed line: a blank, then the text.
void progress(i64 unit, std::string_view text) {
  fcc::Line l;
  l.add(" ").add(text);
  fcc::write_line(unit, l);
}

}  // namespace

extern "C" void EQS_RGFBBLD(const char* dir, const char* name, const char* tbox, const char* tbox2, eqs_int* iopt,
                            eqs_int* kin, const char* abbr, const eqs_int* flow_unit, const char* names_c,
                            const eqs_int* nc, const eqs_int* nums, const double* /*mw*/, const eqs_int* /*topt*/,
                            const eqs_int* /*gopt*/, const eqs_int* trace, const eqs_int* npv,
                            const eqs_int* nlump, const eqs_int* /*ne1only*/, const eqs_int* /*neevery*/,
                            const eqs_int* /*nelater*/, const eqs_int* ne1, const eqs_int* nepoint,
                            const eqs_int* splimit, const eqs_int* nspl, const eqs_int* orders, const double* breaks,
                            const eqs_int* nvar, const eqs_int* neqn, const eqs_int* /*nvar2*/,
                            const eqs_int* /*nvar3*/, const eqs_int* nnz, double* x, double* lo, double* up,
                            double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* list3, eqs_int* rowptr, eqs_int* ia12,
                            eqs_int* ia13, eqs_int* ia14, eqs_int* ia15, eqs_int* cols, eqs_int* cols2, eqs_int* rows,
                            char* labels, char* vnames, char* enames, char* f_kind, char* f_spec, char* f3, char* f4,
                            char* f5, char* f_stream, char* f7, eqs_int* hostarg, const eqs_int* u1,
                            const eqs_int* u2, eqs_int* nerr, eqs_len dir_len, eqs_len name_len, eqs_len tbox_len,
                            eqs_len /*tbox2_len*/, eqs_len abbr_len, eqs_len names_len, eqs_len, eqs_len, eqs_len,
                            eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len) {
  using namespace desc;
  const i64 nv = *nvar, ne = *neqn, ns = *nspl;
  i64& errors = *nerr;

  // The index map with the lumped base of the description.
  const eqs_int base = nv - kLumpedVars + 1;
  EQS_RGFBVIDX(iopt, kin, nc, &base, g.map);

  // Presets of every variable.
  build::Arrays pre;
  pre.lo = lo;
  pre.up = up;
  pre.b3 = b3;
  pre.idx1 = idx1;
  pre.idx2 = idx2;
  char* const flags[7] = {f_kind, f_spec, f3, f4, f5, f_stream, f7};
  for (int k = 0; k < 7; ++k) pre.flags[k] = flags[k];
  build::preset_variables(pre, nv);
  unit_texts(*flow_unit, errors);

  // The template block.
  const i64 np_nv = nv < kPointVars ? nv : kPointVars;
  for (i64 i = 0; i < np_nv; ++i) {
    const Variable& v = kPointVariables[i];
    fcc::fassign(vnames + i * kName, kName, v.name);
    label(labels + i * kLabel, v.label.empty() ? v.name : v.label, v.unit);
  }
  if (*npv != kPointVars) return count_box("discretized variables", *npv, kPointVars, *u1, *u2, errors);

  // The point expansion.
  i64 np = 0;
  for (i64 s = 0; s < ns; ++s) np += orders[s] + 1;
  const i64 named = kPointVars * np + kLumpedVars;
  const bool wide = ns >= 10;
  i64 k = 0;  // the variable before the block
  for (i64 s = 1; s <= ns && k + kPointVars <= nv; ++s)
    for (i64 j = 1; j <= orders[s - 1] + 1 && k + kPointVars <= nv; ++j) {
      // The point suffix "s,j" (two columns for s from ten splines on); a
      // number too wide for its column is written as an asterisk.
      fcc::Line suffix;
      suffix.I(s, wide ? 2 : 1).add(",").I(j, 1);
      const i64 from = wide ? 22 : 23;
      for (i64 i = 0; i < kPointVars; ++i) {
        char* nm = vnames + (k + i) * kName;
        char* lb = labels + (k + i) * kLabel;
        if (k > 0) {
          std::copy(vnames + i * kName, vnames + (i + 1) * kName, nm);
          std::copy(labels + i * kLabel, labels + (i + 1) * kLabel, lb);
        }
        fcc::FStr(nm, kName).put(from, std::string_view("        ", 30 - from));
        fcc::FStr(nm, kName).put(from, suffix.view());
        fcc::FStr(lb, kLabel).put(from, std::string_view("        ", 30 - from));
        fcc::FStr(lb, kLabel).put(from, suffix.view());
        if (j > 1) x[k + i] = x[i];
      }
      k += kPointVars;
    }

  // The lumped variables.
  const Arrays a{x, labels, vnames, enames, f_spec, f_stream};
  const i64 l0 = kPointVars * np;
  if (l0 + kLumpedVars <= nv) {
    i64 pos = l0;
    for (const Lumped& v : kLumpedHead) name_lumped(a, ++pos, v.name, v.unit, v.flag, v.stream);
    for (const CatStream& c : kCatStreams)
      for (int f = 0; f < kCatFields; ++f) {
        fcc::Line n;
        n.add(c.prefix).add(kCatFieldNames[f]);
        name_lumped(a, ++pos, n.view(), kCatFieldUnits[f], f == cMass ? c.mass_flag : c.field_flag, c.stream);
      }
    for (const Lumped& v : kLumpedTail) name_lumped(a, ++pos, v.name, v.unit, v.flag, v.stream);
  }
  if (named != nv) count_box("total variables", nv, named, *u1, *u2, errors);

  // The MCD data receive the first block's names before cleaning.
  std::copy(vnames, vnames + kPointVars * kName, g.first_names);
  for (i64 j = 1; j <= nv; ++j) clean(vnames + (j - 1) * kName);

  // The equation names: point 1, the later points with rows, the junctions.
  Equations e{enames, ne};
  lumped_equations(e);
  for (i64 s = 1; s <= ns; ++s)
    for (i64 j = 1; j <= orders[s - 1] + 1; ++j) {
      if (j == 1 && s > 1) continue;
      point_equations(e, s, j, !(s == 1 && j == 1));
    }
  for (i64 v = 1; v <= kPointVars; ++v)
    for (i64 jn = 1; jn < ns; ++jn) {
      fcc::Line l;
      l.add("Cxn Eq Var").I(v, 4).add(": Spline ").I(jn, 3).add("-> ").I(jn + 1, 3);
      e.add(l.view());
    }
  if (e.n != ne) {
    count_box("total equations", ne, e.n, *u1, *u2, errors);
    return;
  }

  // The pattern, at the levels that build it, with its own checks.
  const i64 level = iopt[oBuildLevel - 1];
  eqs_int neq_declared = 0, nnz_declared = 0;
  if (level != kMvdOnly)
    EQS_RGFBASDR(name, &neq_declared, &nnz_declared, rows, cols, npv, nspl, orders, breaks, nnz, neqn, iopt, kin,
                 abbr, names_c, nc, nums, trace, g.map, u1, u2, nerr, name_len);
  if (errors != 0) return;

  // The hand-over.
  if (level != kMsdOnly) {
    progress(*u1, " Writing MCD file ...");
    for (i64 s = 0; s < ns; ++s) g.points[s] = orders[s] + 1;
    eqs_int status = 0;
    const eqs_int zero = 0, one = 1;
    EQS_MCDFIL(dir, name, tbox2, npv, nlump, nepoint, ne1, nepoint, nspl, splimit, &zero, &breaks[ns - 1], &one,
               breaks, g.points, idx2, idx2, &status, npv, x, x + kPointVars * (np - 1), g.first_names,
               labels + l0 * kLabel, x + l0, x + l0, nerr, dir_len, name_len, tbox_len, kName, kLabel);
    if (errors != 0) return;

    progress(*u1, " Writing the MVD File ...");
    eqs_int sel = 0, ok = 1;
    EQS_MVDFIL(dir, name, const_cast<char*>(tbox), hostarg, const_cast<eqs_int*>(nvar), const_cast<eqs_int*>(neqn),
               const_cast<eqs_int*>(nvar), const_cast<eqs_int*>(nvar), x, lo, up, b3, idx1, idx2, list3, labels,
               vnames, enames, f_kind, f_spec, f3, f4, f5, f_stream, f7, &sel, &ok, dir_len, name_len, tbox_len,
               kLabel, kName, kEqn, 1, 1, 1, 1, 1, 1, 1);
    if (ok != 1) {
      ++errors;
      EQS_PAUSE();
      return;
    }
    if (level == kMvdOnly) {
      static constexpr std::string_view kLine = "EQS_RGFB , QLVMSD";
      eqs_int n9 = *nnz, n10 = nv, n11 = 0, n12 = 1, f1 = 1, f2 = 1, f3w = 1, w19 = 0, w20 = 0, write = 0;
      double n13 = 0.0;
      char line[17], c1[20];
      fcc::fassign(line, sizeof line, kLine);
      fcc::fblank(c1, sizeof c1);
      EQS_MPDFIL(dir, name, const_cast<char*>(tbox), hostarg, const_cast<eqs_int*>(nvar),
                 const_cast<eqs_int*>(neqn), const_cast<eqs_int*>(nvar), const_cast<eqs_int*>(nvar), &n9, &n10, &n11,
                 &n12, &n13, line, &f1, &f2, &f3w, c1, &w19, &w20, &write, nerr, dir_len, name_len, tbox_len,
                 sizeof line, sizeof c1);
      return;
    }
  }

  // The sparsity listings that the trace level asks for.
  const i64 t = *trace;
  if (t >= 20) progress(*u1, " Preparing the sparsity profile report ...");
  const bool profile = t == 20 || t == 75 || t == 100;
  const int summary = t == 25 || t == 75 ? 1 : (t == 30 || t == 100 ? 2 : 0);
  if (profile) EQS_SPRPROF(rows, cols, labels, enames, u2, kLabel, kEqn);
  if (summary != 0) {
    const eqs_log detail = summary == 2 ? 1 : 0;
    EQS_SPRRPT(u2, nvar, neqn, &nnz_declared, rows, cols, &detail, labels, enames, kLabel, kEqn);
  }

  write_stdout("  Writing the MSD File ...");
  write_stdout("  Writing the MPD File ...");
  eqs_int status = 0;
  EQS_XMSDBLD(dir, name, tbox, hostarg, nvar, neqn, nvar, nvar, &nnz_declared, list3, rowptr, ia12, ia13, ia14, ia15,
              cols, cols2, rows, labels, enames, f_spec, "EQS_RGFB    ", "QLVMSD      ", u1, u2, &status, dir_len,
              name_len, tbox_len, kLabel, kEqn, 1, 12, 12);
  if (status != 0) {
    ++errors;
    EQS_PAUSE();
  }
  (void)abbr_len, (void)names_len;
}
