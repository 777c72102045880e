#include "host/tools/fixedlayouts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <utility>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/structure/structure.h"
#include "host/tools/buildrecord.h"
#include "host/programs/families.h"
#include "host/programs/usage.h"
#include "host/units/units.h"

namespace eqhost::fixed {

namespace {

using ShortEntry = void (*)(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);

// The layout of a row of the library's family table.
Layout of_row(const FccFamily& f) {
  const FccFixedLayout& t = *f.layout;
  Layout l;
  l.routine = programs::text(f.routine);
  l.title = programs::text(t.title);
  l.probe = programs::text(t.probe);
  l.call = f.form == FCC_FORM_TWELVE ? Call::Twelve : Call::Short;
  l.nvar = t.nvar;
  l.neqn = t.neqn;
  l.vars.reserve(static_cast<std::size_t>(t.nvar > 0 ? t.nvar : 0));
  for (i64 k = 0; k < t.nvar; ++k) {
    const FccFixedPosition& q = t.vars[k];
    l.vars.push_back({std::string(q.name, strnlen(q.name, sizeof q.name)),
                      std::string_view(q.unit, strnlen(q.unit, sizeof q.unit)), q.start, q.input != 0, q.own != 0});
  }
  return l;
}

// The rows of the table that have a layout, in its order.
std::span<const FccFamily* const> described() {
  static const std::vector<const FccFamily*> rows = [] {
    std::vector<const FccFamily*> r;
    for (const FccFamily& f : programs::table())
      if (f.layout != nullptr) r.push_back(&f);
    return r;
  }();
  return rows;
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
// the balance's residual routine (EQX_MATRES, the layout's probe: its entry
// checks the layout this is to find).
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

std::optional<Layout> layout(std::string_view routine) {
  for (const FccFamily* f : described())
    if (programs::text(f->routine) == routine) return of_row(*f);
  return std::nullopt;
}

namespace {

// The set of files write_block puts in place; nothing, with the reason,
// when they cannot be made.
std::optional<mdl::FileSet> block_files(const Layout& l, std::string_view dir, std::string_view name,
                                        const Resolver& resolve, std::string* why) {
  void* routine = resolve(std::string(l.probe), why);
  if (routine == nullptr) return std::nullopt;
  Residuals res(l, routine);
  set_char("MDL", name);
  if (!res.set_up(why)) return std::nullopt;

  std::vector<double> x(l.nvar);
  for (i64 k = 0; k < l.nvar; ++k) x[k] = current_value(l.vars[k]);
  std::set<std::pair<i64, i64>> nz;
  if (!probe(res, x, nz, why)) return std::nullopt;
  std::vector<i64> det;
  if (!match(l, nz, det, why)) return std::nullopt;
  if (l.call == Call::Short) solve(l, res, det, x);
  for (double v : x)
    if (!std::isfinite(v)) {
      *why = "the block's start is not finite";
      return std::nullopt;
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
    return std::nullopt;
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
    return std::nullopt;
  // The build record: a block the host describes has no configuration.
  const std::optional<std::vector<buildrecord::FileDigest>> digests = buildrecord::file_digests(texts, why);
  if (!digests) return std::nullopt;
  mdl::FileSet files;
  for (auto& [path, text] : texts) files.add(path, std::move(text));
  files.add(buildrecord::record_path(dir, name), buildrecord::described(l.routine, *digests));
  return files;
}

}  // namespace

bool write_block(const Layout& l, std::string_view dir, std::string_view name, const Resolver& resolve,
                 std::string* why) {
  std::optional<mdl::FileSet> files = block_files(l, dir, name, resolve, why);
  return files && files->commit(why);
}

namespace {

// The routines with a layout, on lines of at most 78 columns, the first
// after LEAD columns, the others indented by two.
std::string routine_list(std::size_t lead) {
  std::string list;
  std::size_t column = lead;
  bool line_start = true;
  for (const FccFamily* f : described()) {
    const std::string_view r = programs::text(f->routine);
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

// The command's arguments and options, and its usage and help.
const programs::UsageLine kArguments[] = {
    {"ROUTINE", "the block's model routine, one that the host describes"},
    {"NAME", "a block name: letters, digits, _ and -, up to 32 characters"},
};
const programs::Option kOptions[] = {
    {"--units", "SET", "the unit set as the plant's: METRIC, or ENGLISH (the default)"},
};

programs::Usage command_usage() {
  return {"fccfixed",
          "ROUTINE NAME [--units=METRIC|ENGLISH]",
          "writes the model files NAME.mvd, .mpd, .msd and .ppd and the build\n"
          "record NAME.mbr in the working folder for a block whose model\n"
          "description the host holds, the pattern taken from its routine in\n"
          "libfccmodels.so.",
          kArguments,
          kOptions,
          "The routines: " + routine_list(14),
          "Exit status: 0 written (what its clearing up left said first), 1 not\n"
          "written, or put in place but maybe not on the disk, 2 a wrong command\n"
          "line or a routine without a layout.",
          "docs/builders.md"};
}

bool plain_name(const std::string& s) {
  if (s.empty() || s.size() > 32) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

}  // namespace

int command(const std::vector<std::string>& args, const Resolver& resolve) {
  const programs::Usage u = command_usage();
  std::vector<std::string> words;
  std::string units;
  const auto option = [&](const programs::Option&, const std::string& v) -> std::string {
    if (!units.empty()) return "--units is given twice";
    units = v;
    for (char& c : units) c = fcc::to_upper(c);
    if (units != "METRIC" && units != "ENGLISH") return "--units takes METRIC or ENGLISH, not \"" + v + "\"";
    return "";
  };
  const auto argument = [&](const std::string& a) -> std::string {
    words.push_back(a);
    return "";
  };
  if (const std::optional<int> rc = programs::read_command_line(u, args, option, argument)) return *rc;
  if (words.size() != 2)
    return programs::usage(u, words.size() < 2 ? "ROUTINE and NAME are both needed"
                                            : "ROUTINE and NAME only: \"" + words[2] + "\" is one too many");
  if (!plain_name(words[1])) return programs::usage(u, "\"" + words[1] + "\" is no plain block name");
  const std::optional<Layout> l = layout(words[0]);
  if (!l) return programs::usage(u, words[0] + " is no routine the host describes; they are:\n  " + routine_list(2));
  reset();
  attach_console(kUnitStd, false);
  // The host refuses another unit set once the models of this process have
  // looked their units up: then nothing is written, for the host's reason
  // (its message kept off the console).
  attach_memory(kUnitErr);
  if (!units.empty() && !set_char("UNITSET", units)) {
    const std::string_view refusal = eqhost::units::last_refusal();
    std::fprintf(stderr, "fccfixed: the files of %s were not written: %.*s\n", words[1].c_str(),
                 static_cast<int>(refusal.size()), refusal.data());
    return 1;
  }
  attach_redirect(kUnitErr, kUnitStd);
  std::string why;
  // A write cut off in the folder is finished or undone before the block's
  // files are written, and the stray temporaries of earlier writes of them go.
  bool written = false;
  std::string placed;  // the files in place, and what failed after (set_placed_text)
  {
    const mdl::FolderAccess folders([](const std::string& line) { std::printf("fccfixed: %s\n", line.c_str()); });
    std::optional<mdl::FileSet> files = block_files(*l, "./", words[1], resolve, &why);
    written = files && files->commit(&why);
    if (files && !written) placed = mdl::set_placed_text();
    // Only after a whole write: a settle after one whose clearing up failed
    // would take its own journal for one cut off (the next start removes
    // what it left, as its line says).
    if (written) mdl::settle_for_use("./", buildrecord::file_names(words[1]), "of " + words[1], nullptr);
  }
  // Said as the files are: written, with what was left, or in place but
  // maybe not on the disk (a failure), as the runner and fccbuild say it.
  if (!placed.empty() && mdl::set_placed() != mdl::Placed::OnDisk) {
    std::fprintf(stderr, "fccfixed: %s %s.\n", words[1].c_str(), placed.c_str());
    return 1;
  }
  if (!placed.empty()) {
    std::printf("fccfixed: %s %s.\n", words[1].c_str(), placed.c_str());
  } else if (!written) {
    std::fprintf(stderr, "fccfixed: the files of %s were not written: %s\n", words[1].c_str(), why.c_str());
    return 1;
  }
  std::printf("fccfixed: %s written (%s, %lld variables, %lld equations)\n", words[1].c_str(),
              std::string(l->routine).c_str(), static_cast<long long>(l->nvar), static_cast<long long>(l->neqn));
  return 0;
}

}  // namespace eqhost::fixed
