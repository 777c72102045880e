#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/eqs_host.h"
#include "host/config/genopts.h"
#include "host/modelfiles/modelfiles.h"
#include "host/modelfiles/modelfiles_call.h"
#include "host/console/msgbox.h"
#include "host/structure/structure.h"

// The model definition of a standard family's build, written as far as the
// build level (general-options word 1) asks:
//   ALL              MVD, MPD, MSD, PPD and the definition (MDL)
//   MVDONLY (2, 3)   MVD, MPD (without pattern statistics) and MDL; the
//                    pattern is not read, the build has not filled it
//   MSDONLY (4)      MSD, MPD, PPD and MDL; the variable data are not written
//   COUNTONLY, NONE  nothing
// Everything is checked and prepared before the first file is replaced:
// with NERR already non-zero nothing is written; a value that is not
// finite, a count out of range, a pattern entry outside the block or given
// twice, or a name that is not a plain name leaves every earlier file as it
// was and adds 1 to NERR, with a box on U1 and U2. The five integer arrays,
// the count and the three tails carry nothing for this host and are not read;
// the variable data's third integer list is written as zeros.
namespace {

using eqhost::i64;
namespace mdl = eqhost::mdl;
namespace call = eqhost::mdl::call;

void failure_box(std::string_view name, const std::string& why, i64 u1, i64 u2) {
  fcc::Box b = fcc::Box::error();
  b.line().add("  Model files of \"").add(name).add("\" not written:");
  // The reason, wrapped at blanks to the width of the box.
  std::string_view rest = why;
  while (!rest.empty()) {
    std::size_t cut = rest.size();
    if (cut > 46) {
      cut = rest.rfind(' ', 46);
      if (cut == std::string_view::npos || cut == 0) cut = 46;
    }
    b.line().add("  ").add(rest.substr(0, cut));
    rest = fcc::ltrim(rest.substr(cut));
  }
  b.write2(u1, u2);
}

struct Pattern {
  std::vector<i64> rows, cols;
  i64 min_span = 0, max_span = 0;
  mdl::SparsityData msd;
};

// The declared pattern, checked, with its row spans and its directions.
bool take_pattern(i64 nvar, i64 neqn, const i64* rows, const i64* cols, i64 nnz, Pattern& p, std::string* why) {
  p.rows = call::values(rows, nnz);
  p.cols = call::values(cols, nnz);
  std::set<std::pair<i64, i64>> seen;
  std::vector<i64> span(static_cast<std::size_t>(neqn) + 1, 0);
  for (i64 k = 0; k < nnz; ++k) {
    const i64 r = p.rows[k], c = p.cols[k];
    if (r < 1 || r > neqn || c < 1 || c > nvar) {
      *why = "non-zero " + std::to_string(k + 1) + " (row " + std::to_string(r) + ", column " + std::to_string(c) +
             ") lies outside the block.";
      return false;
    }
    if (!seen.insert({r, c}).second) {
      *why = "non-zero " + std::to_string(k + 1) + " (row " + std::to_string(r) + ", column " + std::to_string(c) +
             ") is declared twice.";
      return false;
    }
    ++span[r];
  }
  p.min_span = nvar;
  p.max_span = 0;
  for (i64 i = 1; i <= neqn; ++i) {
    p.min_span = std::min(p.min_span, span[i]);
    p.max_span = std::max(p.max_span, span[i]);
  }
  const std::optional<eqhost::Colouring> c = eqhost::colour_columns(p.rows, p.cols, nvar);
  if (!c) {
    *why = "the pattern cannot be grouped.";
    return false;
  }
  p.msd.nvar = nvar;
  p.msd.neqn = neqn;
  p.msd.rows = p.rows;
  p.msd.cols = p.cols;
  p.msd.groups = c->dir;
  p.msd.directions = c->count;
  return true;
}

}  // namespace

extern "C" void EQS_MDLFILE(eqs_int* gopt, const char* dir, const char* name, const char* tbox, const eqs_int* nvar,
                            const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz,
                            const double* x0, const double* lo, const double* up, const double* b3, const eqs_int* idx1,
                            const eqs_int* idx2, const eqs_int* /*ia1*/, const eqs_int* /*ia2*/, const eqs_int* /*ia3*/,
                            const eqs_int* /*ia4*/, const eqs_int* /*ia5*/, const eqs_int* /*icount*/,
                            const eqs_int* cols, const eqs_int* rows, const char* labels, const char* vnames,
                            const char* enames, const char* f1, const char* f2, const char* f3, const char* f4,
                            const char* f5, const char* fstream, const char* f7, const char* entry, const char* kind,
                            const eqs_int* /*ti_n*/, const eqs_int* /*ti*/, const eqs_int* /*tr_n*/,
                            const double* /*tr*/, const eqs_int* /*tc_n*/, const char* /*tc*/, const eqs_int* mfctx,
                            const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len dir_len, eqs_len name_len,
                            eqs_len tbox_len, eqs_len lab_len, eqs_len vn_len, eqs_len en_len, eqs_len f1_len,
                            eqs_len f2_len, eqs_len f3_len, eqs_len f4_len, eqs_len f5_len, eqs_len fs_len,
                            eqs_len f7_len, eqs_len entry_len, eqs_len kind_len, eqs_len /*tc_len*/) {
  if (*nerr != 0) return;
  const eqhost::BuildLevel level = eqhost::build_level(gopt[0]);
  if (level == eqhost::BuildLevel::CountOnly) return;
  const std::string d = call::text(dir, dir_len), n = call::text(name, name_len);
  auto refuse = [&](const std::string& why) {
    ++*nerr;
    mdl::note_write_failure();
    failure_box(n, why, *u1, *u2);
  };
  const i64 nv = *nvar, ne = *neqn, nz = *nnz;
  if (nv < 0 || ne < 0 || nz < 0 || *n3 < 0 || *n3 > nv || *n4 < 0 || *n4 > nv)
    return refuse("the counts " + std::to_string(nv) + ", " + std::to_string(ne) + ", " + std::to_string(*n3) + ", " +
                  std::to_string(*n4) + " and " + std::to_string(nz) + " are out of range.");
  const bool variables = level == eqhost::BuildLevel::All || level == eqhost::BuildLevel::MvdOnly;
  const bool pattern = level == eqhost::BuildLevel::All || level == eqhost::BuildLevel::MsdOnly;
  const mdl::TitleBox title = call::title_box(tbox, tbox_len);
  const std::string entry_name(fcc::trim(fcc::FText(entry, entry_len).full()));
  const std::string kind_name(fcc::trim(fcc::FText(kind, kind_len).full()));
  std::string why;
  mdl::FileSet files;
  auto add = [&](mdl::Kind k, const auto& data) {
    const std::string path = mdl::path_of(d, n, k, &why);
    if (path.empty()) return false;
    std::optional<std::string> text = mdl::encode(data, &why);
    if (!text) return false;
    files.add(path, std::move(*text));
    return true;
  };

  if (variables) {
    mdl::VariableData v;
    v.title = title;
    v.nvar = nv;
    v.neqn = ne;
    v.n3 = *n3;
    v.n4 = *n4;
    v.values = call::values(x0, nv);
    v.lower = call::values(lo, nv);
    v.upper = call::values(up, nv);
    v.third = call::values(b3, nv);
    v.index1 = call::values(idx1, *n3);
    v.index2 = call::values(idx2, *n4);
    v.list3.assign(static_cast<std::size_t>(std::max<i64>(0, nv - ne + 1)), 0);
    v.labels = call::texts(labels, lab_len, nv);
    v.names = call::texts(vnames, vn_len, nv);
    v.equations = call::texts(enames, en_len, ne);
    const char* const flags[7] = {f1, f2, f3, f4, f5, fstream, f7};
    const eqs_len strides[7] = {f1_len, f2_len, f3_len, f4_len, f5_len, fs_len, f7_len};
    for (int k = 0; k < 7; ++k) v.flags[k] = call::chars(flags[k], strides[k], nv);
    if (!add(mdl::Kind::MVD, v)) return refuse(why);
  }

  Pattern p;
  if (pattern && !take_pattern(nv, ne, rows, cols, nz, p, &why)) return refuse(why);

  mdl::ParameterData par;
  par.title = title;
  par.context = *mfctx;
  par.nvar = nv;
  par.neqn = ne;
  par.n3 = *n3;
  par.n4 = *n4;
  par.nnz = nz;
  par.min_span = pattern ? p.min_span : nv;
  par.max_span = pattern ? p.max_span : 0;
  par.groups = pattern ? p.msd.directions : 0;
  par.density = (pattern && nv > 0 && ne > 0) ? 100.0 * static_cast<double>(nz) / (static_cast<double>(nv) * ne) : 0.0;
  par.line = entry_name + ", " + kind_name;
  par.flags = {1, 1, 1};
  if (!add(mdl::Kind::MPD, par)) return refuse(why);

  if (pattern) {
    p.msd.title = title;
    if (!add(mdl::Kind::MSD, p.msd)) return refuse(why);
    mdl::PlantData ppd;
    ppd.title = title;
    ppd.context = *mfctx;
    ppd.nvar = nv;
    ppd.nnz = nz;
    if (!add(mdl::Kind::PPD, ppd)) return refuse(why);
  }

  mdl::Definition def;
  def.title = title;
  def.level = gopt[0];
  def.nvar = nv;
  def.neqn = ne;
  def.n3 = *n3;
  def.n4 = *n4;
  def.nnz = nz;
  def.options = call::values(gopt, eqhost::kGeneralOptionWords);
  def.entry = entry_name;
  def.kind = kind_name;
  if (!add(mdl::Kind::MDL, def)) return refuse(why);

  if (!files.commit(&why)) return refuse(why);
}
