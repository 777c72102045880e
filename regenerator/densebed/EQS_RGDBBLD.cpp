// The dense bed's descriptor builder: the names, labels, flags and stream
// numbers of its variables (the point template repeated for every
// collocation point, then the lumped variables), the names of its
// equations, the three count checks, the pattern, and the model files by
// the build level. Every check and the pattern come before the first file,
// so a build that fails writes nothing.
#include <cmath>
#include <string_view>

#include "frame/builder.h"
#include "frame/msdbld.h"
#include "host/console/msgbox.h"
#include "regenerator/densebed/rgdb_data.h"
#include "regenerator/densebed/rgdb_names.h"
#include "regenerator/densebed/rgdb_pattern.h"

namespace {

using fcc::i64;
using namespace fcc::rgdb;
namespace names = fcc::rgdb::names;
namespace build = fcc::build;

// Names, labels and equation names are fixed-width fields laid end to end without terminators, so
// entry v (from 1) starts at (v - 1) times the width; with 30-character labels, label 3 starts at
// character 60.
constexpr i64 kLab = build::kLabelLen, kVar = build::kVarNameLen, kEqn = build::kEqnNameLen;

// The count boxes: "Should be = <expected> is = <generated>".
void count_box(std::string_view what, i64 expected, i64 got, i64 ucon, i64 umsg) {
  // The box only reports. The caller adds the error and decides whether to go on, as steps 3 and 8
  // return while step 5 continues.
  fcc::Box b = fcc::Box::error();
  b.empty();
  b.line().add("  Number of ").add(what).add(" during descriptor");
  b.text("  generation does not equal calculated.");
  b.line().add("  Should be = ").I(expected, 7).add(" is = ").I(got, 7);
  b.empty();
  b.write2(ucon, umsg);
  EQS_PAUSE();
}

// Unit texts of the labels, 16 characters each.
struct UnitTexts {
  // The texts carry no terminating NUL, so a reader must take exactly kUnitLen characters and
  // trim. The pointer from of() points into this object and is valid only as long as it lives.
  char t[names::kUnitKeys][build::kUnitLen];
  const char* of(names::UnitKey k) const { return t[k]; }
};

// Keeps src through its last slash and appends tail: "kg/s" with "h" gives "kg/h". A src without a
// slash is kept whole, so "kg" with "h" gives "kgh".
void up_to_last_slash(const char* src, const char* tail, char* dst) {
  const std::string_view s = fcc::rtrim(std::string_view(src, build::kUnitLen));
  const std::size_t slash = s.rfind('/');
  fcc::Line l;
  l.add(slash == std::string_view::npos ? s : s.substr(0, slash + 1)).add(fcc::rtrim(std::string_view(tail, build::kUnitLen)));
  fcc::fassign(dst, build::kUnitLen, l.view());
}

// Failed look-ups do not stop the function. They are counted in nerr, and the builder's error test
// ahead of the first file then ends the build.
UnitTexts unit_texts(i64 mass_code, i64& nerr) {
  UnitTexts u;
  using namespace names;
  struct Cls {
    UnitKey k;
    std::string_view example, prefix;
  };
  // Entries are stored by key, so their order is free. A new key needs an entry here, in kFixed or
  // among the derived texts, or its text stays blank.
  static constexpr Cls kClasses[] = {
      {uMolarFlow, "LBMOL/H", ""},   {uTemp, "F", "deg "},         {uPres, "PSIA", ""},
      {uMolarEnth, "M BTU/LBMOL", ""}, {uMolarVol, "FT3/LBMOL", ""}, {uDens, "kg/m3", ""},
      {uVisc, "CP", ""},             {uLength, "M", ""},           {uArea, "M2", ""},
      {uSpecEnth, "BTU/LB", ""},     {uDuty, "MM BTU/H", ""},      {uVelocity, "M/S", ""},
      {uTime, "S", ""},              {uHeatCap, "kcal/kg k", ""},  {uMolarHeatCap, "KJ/KMOL K", ""},
      {uMass, "kg", ""},             {uThermCond, "kcal/h m k", ""}, {uVolume, "m3", ""},
      {uVolFlow, "M3/S", ""}};
  // Blanking everything first leaves defined text under a key that no later step fills.
  for (auto& t : u.t) fcc::fblank(t, build::kUnitLen);
  for (const Cls& c : kClasses) build::unit_of_class(c.example, c.prefix, u.t[c.k], nerr);
  build::unit_of_code(mass_code, u.t[uMassFlow], nerr);
  char hour[build::kUnitLen];
  i64 st = 0, h = 0;
  EQS_EUCINDEX("H", &h, &st, 1);
  if (st != 0) ++nerr;
  build::unit_of_code(h, hour, nerr);
  // The derived texts read entries of u.t filled above, so these calls must stay behind the class
  // loop and the mass-flow look-up.
  up_to_last_slash(u.t[uMassFlow], hour, u.t[uMassPerHour]);
  up_to_last_slash(u.t[uMolarFlow], hour, u.t[uMolesPerHour]);
  up_to_last_slash(u.t[uDuty], u.t[uArea], u.t[uDutyPerArea]);
  static constexpr std::pair<UnitKey, std::string_view> kFixed[] = {
      {uMf, "mf"},       {uWf, "wf"},           {uPct, "pct"}, {uPpm, "ppm_wt"}, {uInvKpaH, "1/KPa H"},
      {uKmolKgKpaH, "KMol/Kg Kpa^1.5 H"}, {uKmolKpaHm3, "KMol/KPa^1.5 H m3void"}};
  for (const auto& [k, text] : kFixed) fcc::fassign(u.t[k], build::kUnitLen, text);
  return u;
}

// A variable's name (65) and label (30): the stem and its unit text, or the
// bare stem.
void name_variable(char* name, char* label, std::string_view stem, const char* unit) {
  // The unit goes into the label only; the name keeps the bare stem in both cases.
  fcc::fassign(name, kVar, stem);
  if (unit == nullptr) {
    fcc::fassign(label, kLab, stem);
    return;
  }
  fcc::Line l;
  l.add(stem).add(" ").add(std::string_view(unit, build::kUnitLen));
  fcc::fassign(label, kLab, l.view());
}

// "s,p" of a point block: one-digit spline with fewer than 10 splines (a
// 5-character field at column 23), else two digits (6 characters at 22).
void suffix(char* field, i64 len, i64 nspl, i64 s, i64 p) {
  // With 4 splines, spline 2 and point 3 give "2,3" in columns 23 to 25; with 12 splines, spline
  // 12 gives "12,3" in columns 22 to 25. The loop then blanks on to column 29, so stem text from
  // the start column on is lost, while column 30 and beyond keep what they held.
  fcc::Line l;
  const int col = nspl < 10 ? 23 : 22;
  l.I(s, nspl < 10 ? 1 : 2).add(",").I(p, 1);
  char buf[8];
  fcc::fassign(buf, 8, l.view());
  for (int c = col; c <= 29 && c <= len; ++c) field[c - 1] = c - col < 8 ? buf[c - col] : ' ';
}

// Upper case; each run of blanks, commas, parentheses and NULs one "_";
// no "_" at the end.
void normalise(char* name) {
  // "Temp (in)  1,2" becomes "TEMP_IN_1_2": the blank writes the underscore, the parenthesis after
  // it adds none, and the closing parenthesis with the two blanks gives one more.
  const i64 len = EQS_STRLENB(name, kVar);
  char up[kVar];
  EQS_UPPER(up, kVar, name, kVar);
  char out[kVar];
  i64 k = 0;
  for (i64 i = 0; i < len; ++i) {
    const char c = up[i];
    // The first character is copied even when it is a separator, so a name never loses its start.
    const bool sep = i > 0 && (c == ' ' || c == ',' || c == '(' || c == ')' || c == '\0');
    if (sep) {
      if (k > 0 && out[k - 1] != '_') out[k++] = '_';
    } else {
      out[k++] = c;
    }
  }
  while (k > 1 && out[k - 1] == '_') --k;
  fcc::fassign(name, kVar, std::string_view(out, static_cast<std::size_t>(k)));
}

// Equation names from the declaration walk.
struct NameSink {
  // The builder fills this struct by position (enames, cap, n, kin), so the order of these first
  // four fields must not change.
  char* enames;
  i64 cap;
  i64 n = 0;
  const i64* kin;
  i64 spl = 0, place = 0;
  bool suffixed = false;
  void row(const RowName& r) {
    // Counting goes on past cap while storing stops, so the final n is the true number of rows and
    // the third count check can report it without a write beyond the array.
    ++n;
    if (n > cap) return;
    fcc::Line l;
    l.add(r.pre);
    // A number of 0 or less and a negative component index mean that the part is absent from the
    // name.
    if (r.num > 0) l.I(r.num, 1);
    l.add(r.mid);
    if (r.comp >= 0) l.add(kGasNames[r.comp]);
    l.add(r.post);
    char* e = enames + (n - 1) * kEqn;
    fcc::fassign(e, kEqn, l.view());
    if (suffixed) {
      // Spline 2, point 3 gives "[  2,3]", seven characters in columns 26 to 32; columns 33 to 40
      // are blanked. The blanking loop does not test kEqn, so the width must be at least 40.
      fcc::Line sfx;
      sfx.add("[").I(spl, 3).add(",").I(place, 1).add("]");
      for (int c = 26; c <= 40; ++c) e[c - 1] = ' ';
      for (std::size_t c = 0; c < sfx.view().size() && 25 + c < static_cast<std::size_t>(kEqn); ++c)
        e[25 + c] = sfx.view()[c];
    }
  }
  // Names need only the rows, so the walk's non-zero entries and its spline and top calls are
  // dropped.
  void nz(i64, bool, bool) {}
  void spline(i64) {}
  void top(i64) {}
  // Hands the sink itself to declare_kinetics, so kinetic rows come back through row() and join
  // the same count.
  void kinetics(const KinCols& k, bool seg) { declare_kinetics(*this, k, kin, seg); }
};

}  // namespace

// Level 193 writes the MCD, MVD and MPD files and builds no pattern; level 194 builds the pattern
// and writes only the listings and the MSD file; other levels build the pattern and write MCD,
// MVD, listings and MSD. An error already counted in nerr on entry also keeps every file from
// being written.
extern "C" void EQS_RGDBBLD(const char* dir, const char* name, const char* tbox, const char* tblock,
                            const eqs_int* iopt, const eqs_int* kin_index, const double* geom, const eqs_int* unitc,
                            const eqs_int* topt, const eqs_int* ncomp, const eqs_int* comp, const char*,
                            const eqs_int*, const char*, const eqs_int* trace, const eqs_int* npv,
                            const eqs_int* nlump, const eqs_int*, const eqs_int* ne_every, const eqs_int* ne_diff,
                            const eqs_int* ne_pt1, const eqs_int* ne_later, const eqs_int* scap, const eqs_int* nspl,
                            const eqs_int* orders, const double* breaks, const eqs_int* nvar, const eqs_int* neqn,
                            const eqs_int* nvar29, const eqs_int* nvar30, const eqs_int* nnz, double* x, double* lo,
                            double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ia38, eqs_int* rowptr,
                            eqs_int* iw40, eqs_int* grp, eqs_int* iw42, const eqs_int* l6, eqs_int* cols,
                            eqs_int* cols_copy, eqs_int* rows, char* labels, char* vnames, char* enames, char* f1,
                            char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7, eqs_int* mfctx,
                            const eqs_int* lucon, const eqs_int* lumsg, eqs_int* nerr, eqs_len dir_len,
                            eqs_len name_len, eqs_len tbox_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len,
                            eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len) {
  (void)ne_every;
  // Set to true just before a writer is called, so it tells that files may have been touched, not
  // that writing succeeded.
  build_wrote_files() = false;
  const i64 ucon = *lucon, umsg = *lumsg;
  const i64 level = iopt[kWordBuildLevel - 1];
  const Shape sh = shape_of(iopt, *ncomp);
  // 1. The offsets, the lumped groups behind the point blocks.
  const i64 l0 = *nvar - *nlump + 1;
  // l0 is the 1-based position of the first lumped variable: 100 variables with 20 lumped give 81.
  const Offsets off = layout(sh, l0);

  // 2. Defaults and unit texts.
  build::Arrays a;
  a.x = x, a.lo = lo, a.up = up, a.b3 = b3, a.idx1 = idx1, a.idx2 = idx2;
  a.labels = labels, a.names = vnames, a.enames = enames;
  char* const flags[7] = {f1, f2, f3, f4, f5, fstream, f7};
  for (int k = 0; k < 7; ++k) a.flags[k] = flags[k];
  // Runs before the naming steps so that the flags, stream numbers and start values they set later
  // are not overwritten by defaults.
  build::preset_variables(a, *nvar);
  const UnitTexts units = unit_texts(unitc[0], *nerr);
  // The null pointer for uNone is what makes name_variable use the bare stem as label.
  auto unit_text = [&](names::UnitKey k) { return k == names::uNone ? nullptr : units.of(k); };

  // 3. The point template, checked against the expected count.
  i64 j = 0;
  // The template is written straight into block 1 of the name and label arrays, which step 4 then
  // copies to the other points. Entries past nvar are counted but not stored.
  names::point_template(sh, [&](std::string_view stem, names::UnitKey u) {
    ++j;
    if (j <= *nvar) name_variable(vnames + (j - 1) * kVar, labels + (j - 1) * kLab, stem, unit_text(u));
  });
  const i64 template_count = j;
  // A wrong template count ends the build here, because every later block is laid out in strides
  // of npv.
  if (template_count != *npv) {
    count_box("discretized variables", *npv, template_count, ucon, umsg);
    ++*nerr;
    return;
  }

  // 4. Every point block from the template, then the lumped variables.
  const i64 n = *npv;
  i64 npts = 0;
  // A spline of order m has m + 1 points, and the point where two splines meet is held twice:
  // orders 3 and 4 give 4 + 5 = 9 points.
  for (i64 s = 0; s < *nspl; ++s) npts += orders[s] + 1;
  {
    i64 p = 0;
    char tname[kVar], tlabel[kLab];
    for (i64 s = 1; s <= *nspl; ++s)
      for (i64 q = 1; q <= orders[s - 1] + 1; ++q, ++p) {
        for (i64 k = 1; k <= n; ++k) {
          const i64 v = p * n + k;
          if (v > *nvar) break;
          std::copy(vnames + (k - 1) * kVar, vnames + k * kVar, tname);
          std::copy(labels + (k - 1) * kLab, labels + k * kLab, tlabel);
          if (p > 0) {
            std::copy(tname, tname + kVar, vnames + (v - 1) * kVar);
            std::copy(tlabel, tlabel + kLab, labels + (v - 1) * kLab);
            // Start values are copied from block 1 except at the first point of a later spline,
            // which keeps the value it already had.
            if (q > 1) x[v - 1] = x[k - 1];
          }
          // The start column depends only on the number of splines, so a copy's suffix covers the
          // one inherited from block 1 completely.
          suffix(vnames + (v - 1) * kVar, kVar, *nspl, s, q);
          suffix(labels + (v - 1) * kLab, kLab, *nspl, s, q);
        }
      }
  }
  // Block 1 takes its suffix first; every copy takes block 1's text and
  // its own suffix over it.
  j = npts * n;
  names::lumped_list(sh, iopt, [&](std::string_view stem, names::UnitKey u, char flag, int stream) {
    ++j;
    if (j > *nvar) return;
    name_variable(vnames + (j - 1) * kVar, labels + (j - 1) * kLab, stem, unit_text(u));
    f2[j - 1] = flag;
    // The stream number is kept as one byte, so it must lie in 0 to 255.
    fstream[j - 1] = static_cast<char>(static_cast<unsigned char>(stream));
  });
  x[off.lumped[Spent] + 13 - 1] = 0.0;  // Spent_Coke_O
  // 5. The second count check: the build goes on.
  if (j != *nvar) {
    // Going on lets the equation count be checked in the same run; the error counted here still
    // stops the build before any file.
    count_box("total variables", *nvar, j, ucon, umsg);
    ++*nerr;
  }

  // 7. The equation names: the point-1 rows, the point rows block by block,
  // the junction rows.
  NameSink ns{enames, *nvar, 0, kin_index};
  {
    WalkArgs w{};
    // The point positions stay those of block 1 for every point, which is enough here because the
    // name sink ignores columns.
    for (int g = 0; g < kPointGroups; ++g) w.pt[g] = off.point[g];
    // Moves the lumped groups from l0 to the place right behind the generated point blocks. With
    // 80 point variables and l0 = 81, a group at 85 gives 80 + 85 - 81 + 1 = 85; the two differ
    // only when the counts disagree.
    for (int g = 0; g < kLumpedGroups; ++g) w.lm[g] = npts * n + off.lumped[g] - l0 + 1;
    w.nc = *ncomp, w.iopt = iopt, w.kin = kin_index;
    i64 pt = 0;
    for (i64 s = 1; s <= *nspl; ++s)
      for (i64 q = 1; q <= orders[s - 1] + 1; ++q) {
        ++pt;
        // The first point of a later spline has no rows of its own; junction rows take its place.
        // With orders 3 and 4, point 5 is skipped. EQS_RGDBASDR skips the same points, and both
        // must agree for names to match rows.
        if (s > 1 && q == 1) continue;
        w.point = pt;
        ns.spl = s, ns.place = q;
        if (pt == 1) {
          // Point 1's own rows bare, then its point rows with the suffix.
          struct Split {
            NameSink& s;
            i64 bare;
            void row(const RowName& r) {
              // n still excludes the current row, so with bare = 5 rows 1 to 5 stay bare and row 6
              // is the first with a suffix.
              s.suffixed = s.n >= bare;
              s.row(r);
            }
            void nz(i64, bool, bool) {}
            void spline(i64) {}
            void top(i64) {}
            void kinetics(const KinCols& k, bool seg) {
              s.suffixed = true;
              // Passes the inner sink, not Split, so the test in Split::row cannot clear the flag
              // for kinetic rows.
              declare_kinetics(s, k, s.kin, seg);
            }
          } split{ns, *ne_pt1 - (*ne_every)};
          declare_point(split, w);
        } else {
          // Set again because Split leaves the flag as its last row needed it.
          ns.suffixed = true;
          declare_point(ns, w);
        }
      }
    // Variables run outside and junctions inside, the order in which EQS_RGDBASDR emits these
    // rows. Ten variables and 3 splines give 20 names.
    for (i64 k = 1; k <= n; ++k)
      for (i64 s = 1; s < *nspl; ++s) {
        ++ns.n;
        if (ns.n > *nvar) continue;
        fcc::Line l;
        l.add("Cxn Eq Var").I(k, 4).add(": Spline ").I(s, 3).add("-> ").I(s + 1, 3);
        fcc::fassign(enames + (ns.n - 1) * kEqn, kEqn, l.view());
      }
  }
  (void)ne_diff;
  // 8. The third count check.
  if (ns.n != *neqn) {
    count_box("total equations", *neqn, ns.n, ucon, umsg);
    ++*nerr;
    return;
  }

  // The pattern (levels 194, 195), before any file is written.
  i64 prow = 0, pnz = 0;
  // EQS_RGDBASDR fills rows and cols, and its own count checks can add to nerr, which the test
  // below it picks up. At 193 pnz stays 0.
  if (level != 193) {
    eqs_int pt1[kPointGroups], lm[kLumpedGroups];
    for (int g = 0; g < kPointGroups; ++g) pt1[g] = off.point[g];
    for (int g = 0; g < kLumpedGroups; ++g) lm[g] = npts * n + off.lumped[g] - l0 + 1;
// Each macro expands to one address argument with its leading comma, so the group lists alone fix
// the order and number of arguments.
#define RGDB_B_PT_(stem, ...) , &pt1[::fcc::rgdb::stem]
#define RGDB_B_LM_(stem, ...) , &lm[::fcc::rgdb::stem]
    EQS_RGDBASDR(name, &prow, &pnz, rows, cols, npv, nspl, orders, breaks, nnz, neqn, iopt, kin_index, geom, topt,
                 ncomp, comp, trace RGDB_POINT_GROUPS(RGDB_B_PT_) RGDB_LUMPED_GROUPS(RGDB_B_LM_), lucon, lumsg,
                 nerr, name_len);
#undef RGDB_B_PT_
#undef RGDB_B_LM_
  }
  // Nothing is written once an error is counted.
  if (*nerr != 0) return;

  // 6. The collocation data (not at 194).
  if (level != 194) {
    fcc::write_line(ucon, " Writing MCD file ...");
    // The number of splines must not exceed kEntries, since the loop below does not test it.
    eqs_int npoints[fcc::splines::kEntries];
    for (i64 s = 0; s < *nspl; ++s) npoints[s] = orders[s] + 1;
    const eqs_int zero = 0, one = 1;
    eqs_int counter = 0;
    const double zlast = breaks[*nspl - 1];
    const i64 lumped0 = npts * n;
    build_wrote_files() = true;
    // Takes the variable names as spelled, blanks included, so it must run before the normalising
    // loop. The last point's values start at (npts - 1) * n and the lumped ones at npts * n: 80
    // and 90 for 9 points of 10 variables.
    EQS_MCDFIL(dir, name, tblock, npv, nlump, ne_later, ne_pt1, ne_later, nspl, scap, &zero, &zlast, &one, breaks,
               npoints, idx2, idx2, &counter, npv, x, x + (npts - 1) * n, vnames, labels + lumped0 * kLab, x + lumped0,
               x + lumped0, nerr, dir_len, name_len, 80, kVar, kLab);
    if (*nerr != 0) return;
  }
  // 7 (cont.). The names normalised.
  for (i64 v = 1; v <= *nvar; ++v) normalise(vnames + (v - 1) * kVar);

  if (level != 194) {
    fcc::write_line(ucon, "");
    fcc::write_line(ucon, " Writing the MVD File ...");
    fcc::write_line(ucon, "");
    eqs_int sel = 0, status = 1, nv = *nvar, ne = *neqn, n3 = *nvar29, n4 = *nvar30;
    // The title box: five lines of the passed length.
    char* const text = const_cast<char*>(tbox);
    build_wrote_files() = true;
    EQS_MVDFIL(dir, name, text, mfctx, &nv, &ne, &n3, &n4, x, lo, up, b3, idx1, idx2, ia38, labels, vnames, enames,
               f1, f2, f3, f4, f5, fstream, f7, &sel, &status, dir_len, name_len, tbox_len, kLab, kVar, kEqn, 1, 1, 1,
               1, 1, 1, 1);
    // This writer reports success as 1, unlike EQS_XMSDBLD below, where 0 is success.
    if (status != 1) {
      ++*nerr;
      EQS_PAUSE();
      return;
    }
  }
  if (level == 193) {
    // No pattern was generated at this level, so the non-zero count is the caller's expected one.
    eqs_int nv = *nvar, ne = *neqn, n3 = *nvar29, n4 = *nvar30, w9 = *nnz, w10 = *nvar, w11 = 0, w12 = 1;
    eqs_int fl = 1, fl2 = 1, fl3 = 1, w19 = 0, w20 = 0, sel = 0;
    double density = 0.0;
    char line[17], c1[20];
    char* const text = const_cast<char*>(tbox);
    fcc::fassign(line, 17, "EQS_RGDB , QLVMSD");
    fcc::fblank(c1, 20);
    EQS_MPDFIL(dir, name, text, mfctx, &nv, &ne, &n3, &n4, &w9, &w10, &w11, &w12, &density, line, &fl, &fl2, &fl3, c1,
               &w19, &w20, &sel, nerr, dir_len, name_len, tbox_len, 17, 20);
    return;
  }

  // 12. Sparsity listings by the trace level.
  const i64 t = *trace;
  if (t >= 20) fcc::write_line(ucon, " Preparing the sparsity profile report ...");
  // Trace 20 prints the profile, 25 the report, 30 the report with detail, 75 both without detail
  // and 100 both with detail.
  const eqs_log detail = (t == 30 || t == 100) ? 1 : 0;
  if (t == 20 || t == 75 || t == 100) EQS_SPRPROF(rows, cols, labels, enames, &umsg, kLab, kEqn);
  if (t == 25 || t == 30 || t == 75 || t == 100)
    EQS_SPRRPT(&umsg, nvar, neqn, &pnz, rows, cols, &detail, labels, enames, kLab, kEqn);

  // 13. The structure files.
  fcc::write_line(ucon, " Writing the MSD File ...");
  EQS_PAUSE();
  eqs_int status = 0;
  build_wrote_files() = true;
  // Gets the generated count pnz together with the rows and cols it describes. The two names are
  // padded to the 12 characters passed as their lengths.
  EQS_XMSDBLD(dir, name, tbox, mfctx, nvar, neqn, nvar29, nvar30, &pnz, ia38, rowptr, iw40, grp, iw42, const_cast<eqs_int*>(l6), cols,
              cols_copy, rows, labels, enames, f2, "EQS_RGDB    ", "QLVMSD      ", lucon, lumsg, &status, dir_len,
              name_len, tbox_len, kLab, kEqn, 1, 12, 12);
  if (status != 0) {
    ++*nerr;
    EQS_PAUSE();
  }
}
