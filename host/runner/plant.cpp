#include "host/runner/plant.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/structure/structure.h"
#include "host/runner/assembly.h"
#include "host/programs/families.h"
#include "host/runner/judgements.h"
#include "host/runner/shares.h"
#include "host/units/units.h"

namespace eqhost::runner {

// The words of the programs' messages.
using programs::counted;
using programs::quoted_word;
using programs::upper;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTypeMin = 8;

// The model directory as "MDIR" holds it: the plant file's directory joined
// with the configured one, shortened to a path relative to the working
// directory when that fits the host's field and the full path does not.
std::optional<std::string> model_directory(const PlantText& t, const std::string& plant_dir, std::string* why) {
  fs::path d = fs::path(plant_dir.empty() ? "." : plant_dir);
  if (!t.directory.empty()) d = fs::path(t.directory).is_absolute() ? fs::path(t.directory) : d / t.directory;
  d = d.lexically_normal();
  std::error_code ec;
  if (!fs::is_directory(d, ec)) {
    *why = "the model directory \"" + d.string() + "\" does not exist";
    return std::nullopt;
  }
  auto as_dir = [](std::string s) {
    if (s.empty()) s = ".";
    if (s.back() != '/') s.push_back('/');
    return s;
  };
  std::string s = as_dir(d.string());
  if (s.size() > kDirLen) {
    const fs::path rel = fs::proximate(d, ec);
    if (!ec) s = as_dir(rel.lexically_normal().string());
  }
  if (s.size() > kDirLen) {
    *why = "the model directory \"" + d.string() + "\" is longer than the host's 48 characters";
    return std::nullopt;
  }
  return s;
}

// No model file of NAME is in DIR (whatever the case of its extension).
bool no_model_file(const std::string& dir, const std::string& name) {
  for (mdl::Kind k : mdl::kKinds)
    if (!find_existing(dir, name, mdl::extension(k)).empty()) return false;
  return true;
}

// Of blocks whose model files are not in the model directory: the folder
// searched and what made it so (the plant's directory statement, or its
// absence); when the working folder holds the first block's files, the
// directory statement that would point there (a plant run from the folder
// of its models, the plant file elsewhere).
std::string folder_searched(const PlantText& t, const std::string& plant_dir, const std::string& model_dir,
                            const std::vector<std::string>& absent) {
  std::error_code ec;
  fs::path searched = fs::absolute(model_dir, ec).lexically_normal();
  if (searched.filename().empty()) searched = searched.parent_path();  // "dir/" as "dir"
  std::string s = "the model files of " + (t.blocks.size() == 1 ? std::string("its block") :
                  std::to_string(absent.size()) + " of its " + std::to_string(t.blocks.size()) + " blocks") +
                  " are not in the folder searched, " + searched.string() + " (" +
                  (t.directory.empty() ? std::string("the plant file's folder: the plant has no directory statement")
                                       : "as its statement \"directory " + t.directory + "\" gives it") +
                  ")";
  const fs::path here = fs::current_path(ec);
  if (!ec && !fs::equivalent(here, searched, ec) && !no_model_file(here.string(), absent.front())) {
    const fs::path from = fs::absolute(plant_dir.empty() ? "." : plant_dir, ec).lexically_normal();
    // Relative to the plant file's folder, as the statement reads it, unless the absolute path is shorter.
    fs::path rel = here.lexically_relative(from);
    if (rel.empty() || rel.string().size() > here.string().size()) rel = here;
    s += "; the working folder " + here.string() + " holds them: the statement \"directory " + rel.string() +
         "\" in the plant file would point there";
  }
  return s;
}

// The type a block passes: as written, or the first 8 characters of the
// entry routine its model files name; blank-padded to 8 characters. A
// direct block's routine as written.
std::string block_type(const BlockDecl& b, const mdl::Model& m) {
  std::string t = b.type;
  if (b.form != CallForm::Dispatcher) return t;
  if (t.empty() && m.definition) t = upper(fcc::trim(m.definition->entry));
  if (t.empty() && m.parameters) t = upper(fcc::trim(m.parameters->entry()));
  if (t.size() > kTypeMin && b.type.empty()) t.resize(kTypeMin);
  if (!t.empty() && t.size() < kTypeMin) t.resize(kTypeMin, ' ');
  return t;
}

// Load one block's model files and check that they agree with each other.
std::optional<Block> load_block(const BlockDecl& d, const std::string& dir, std::string* why) {
  std::string reason;
  mdl::Model m = mdl::load_model(dir, d.name, &reason);
  if (!reason.empty()) {
    *why = reason;
    return std::nullopt;
  }
  if (!m.variables) {
    *why = "its variable data (" + d.name + ".mvd) are missing";
    return std::nullopt;
  }
  if (!m.sparsity) {
    *why = "its sparsity data (" + d.name + ".msd) are missing";
    return std::nullopt;
  }
  const mdl::VariableData& v = *m.variables;
  const mdl::SparsityData& s = *m.sparsity;
  Block b;
  b.name = d.name;
  b.line = d.line;
  b.form = d.form;
  b.type = block_type(d, m);
  if (m.definition) b.entry = upper(fcc::trim(m.definition->entry));
  if (b.entry.empty() && m.parameters) b.entry = upper(fcc::trim(m.parameters->entry()));
  b.row = programs::row_of(b.entry, b.type, b.form == CallForm::Dispatcher);
  if (b.type.empty()) {
    *why = "no model type is given and its model files name no entry routine";
    return std::nullopt;
  }
  b.nvar = v.nvar;
  b.neqn = v.neqn;
  b.nnz = static_cast<i64>(s.rows.size());
  if (s.nvar != v.nvar || s.neqn != v.neqn) {
    *why = "its variable data (" + std::to_string(v.nvar) + " variables, " + std::to_string(v.neqn) +
           " equations) and sparsity data (" + std::to_string(s.nvar) + ", " + std::to_string(s.neqn) + ") differ";
    return std::nullopt;
  }
  if (m.definition && (m.definition->nvar != v.nvar || m.definition->neqn != v.neqn || m.definition->nnz != b.nnz)) {
    *why = "its model definition counts (" + std::to_string(m.definition->nvar) + ", " +
           std::to_string(m.definition->neqn) + ", " + std::to_string(m.definition->nnz) +
           ") differ from its variable and sparsity data (" + std::to_string(v.nvar) + ", " + std::to_string(v.neqn) +
           ", " + std::to_string(b.nnz) + ")";
    return std::nullopt;
  }
  if (v.nvar < 1 || v.neqn < 0) {
    *why = "it has no variables";
    return std::nullopt;
  }
  std::map<std::pair<i64, i64>, bool> seen;
  for (std::size_t k = 0; k < s.rows.size(); ++k) {
    const i64 r = s.rows[k], c = s.cols[k];
    const std::string at = "non-zero " + std::to_string(k + 1) + " (row " + std::to_string(r) + ", column " +
                           std::to_string(c) + ")";
    if (r < 1 || r > v.neqn || c < 1 || c > v.nvar) {
      *why = "its sparsity data are damaged: " + at + " lies outside the block";
      return std::nullopt;
    }
    if (k > 0 && r < s.rows[k - 1]) {
      *why = "its sparsity data are not in equation order at " + at;
      return std::nullopt;
    }
    if (!seen.emplace(std::make_pair(r, c), true).second) {
      *why = "its sparsity data give " + at + " twice";
      return std::nullopt;
    }
  }
  b.rows = s.rows;
  b.cols = s.cols;
  b.x0 = v.values;
  b.vars.reserve(v.names.size());
  for (const std::string& n : v.names) b.vars.push_back(upper(fcc::trim(n)));
  for (const std::string& e : v.equations) b.eqns.emplace_back(fcc::trim(e));
  b.specified.assign(static_cast<std::size_t>(v.nvar), 0);
  const std::string& roles = v.flags[mdl::kRoleFlag];
  for (std::size_t j = 0; j < roles.size() && j < b.specified.size(); ++j) b.specified[j] = roles[j] == 'N';
  b.stored = v;
  return b;
}

}  // namespace

std::string Block::summary() const {
  const std::string kind = form == CallForm::Dispatcher
                               ? std::string(fcc::rtrim(type))
                               : type + ", direct, " + form_name(form) + " form";
  return name + " (" + kind + "): " + counted(nvar, "variable", "variables") + ", " +
         counted(neqn, "equation", "equations") + ", " + counted(nnz, "non-zero", "non-zeros") + ", " +
         (analytic() ? "model Jacobian" : "finite-difference Jacobian");
}

std::string Plant::var_name(i64 v) const {
  const std::size_t b = block_of_var(v);
  return blocks[b].name + "." + blocks[b].vars[static_cast<std::size_t>(v - (varptr[b] - 1))];
}

std::string Plant::eqn_name(i64 e) const {
  const std::size_t b = block_of_eqn(e);
  const std::string& n = blocks[b].eqns[static_cast<std::size_t>(e - (eqnptr[b] - 1))];
  return blocks[b].name + ": " + (n.empty() ? "equation " + std::to_string(e - (eqnptr[b] - 1) + 1) : n);
}

std::size_t Plant::block_of_var(i64 v) const {
  auto it = std::upper_bound(varptr.begin(), varptr.end() - 1, v + 1);
  return static_cast<std::size_t>(it - varptr.begin()) - 1;
}

const std::string& Plant::var_label(i64 v) const {
  static const std::string kNone;
  const std::size_t b = block_of_var(v);
  const std::vector<std::string>& labels = blocks[b].stored.labels;
  const std::size_t at = static_cast<std::size_t>(v - (varptr[b] - 1));
  return at < labels.size() ? labels[at] : kNone;
}

std::size_t Plant::block_of_eqn(i64 e) const {
  // Blocks without equations share a start with the next block: take the last block starting at or before e.
  std::size_t b = 0;
  for (std::size_t k = 0; k < blocks.size(); ++k)
    if (eqnptr[k] - 1 <= e && eqnptr[k + 1] - 1 > e) b = k;
  return b;
}

std::vector<double> Plant::unknowns() const {
  std::vector<double> u(static_cast<std::size_t>(n));
  for (i64 k = 0; k < n; ++k) u[k] = x[unknown_var[k]];
  return u;
}

void Plant::set_unknowns(const std::vector<double>& u) {
  for (i64 v = 0; v < nvtot; ++v)
    if (unknown_of[v] >= 0) x[v] = u[unknown_of[v]];
}

void Plant::reduce(std::vector<double>& values) const {
  values.assign(ai.size(), 0.0);
  for (i64 p = 0; p < nztot; ++p)
    if (nz_slot[p] >= 0) values[nz_slot[p]] += a[p];
}


namespace {

// The plant's settings from its description: its source, unit set,
// Newton controls, host settings and report file.
Plant plant_settings(const PlantText& t, const std::string& plant_dir) {
  Plant p;
  p.source = t.source;
  p.units = t.units;
  p.tolerance = t.tolerance;
  p.damping = t.damping;
  p.iterations = t.iterations;
  p.settings = t.settings;
  if (!t.report_stdout) {
    std::string rep = t.report;
    if (rep.empty()) rep = fs::path(t.source).filename().replace_extension(".rpt").string();
    p.report_path = (fs::path(plant_dir.empty() ? "." : plant_dir) / rep).lexically_normal().string();
  }
  return p;
}

// The host's concatenated arrays of the blocks loaded, each block's
// directions coloured, and the initial values of the model files.
void lay_out_arrays(Plant& p) {
  const std::size_t nb = p.blocks.size();
  p.varptr.assign(nb + 1, 1);
  p.eqnptr.assign(nb + 1, 1);
  p.nzptr.assign(nb + 1, 1);
  for (std::size_t b = 0; b < nb; ++b) {
    const Block& k = p.blocks[b];
    p.nvars.push_back(k.nvar);
    p.neqns.push_back(k.neqn);
    p.varptr[b + 1] = p.varptr[b] + k.nvar;
    p.eqnptr[b + 1] = p.eqnptr[b] + k.neqn;
    p.nzptr[b + 1] = p.nzptr[b] + k.nnz;
  }
  p.nvtot = p.varptr[nb] - 1;
  p.netot = p.eqnptr[nb] - 1;
  p.nztot = p.nzptr[nb] - 1;
  p.irow.assign(static_cast<std::size_t>(p.netot) + 1, 0);
  p.jcol.assign(static_cast<std::size_t>(p.nztot), 0);
  p.idir.assign(static_cast<std::size_t>(p.nvtot), 1);
  p.x.assign(static_cast<std::size_t>(p.nvtot), 0.0);
  p.f.assign(static_cast<std::size_t>(p.netot), 0.0);
  p.a.assign(static_cast<std::size_t>(p.nztot), 0.0);
  for (std::size_t b = 0; b < nb; ++b) {
    const Block& k = p.blocks[b];
    const i64 voff = p.varptr[b] - 1, eoff = p.eqnptr[b] - 1, zoff = p.nzptr[b] - 1;
    // Row starts: equation i of the block owns its entries, in the declared order.
    i64 z = 0;
    for (i64 i = 1; i <= k.neqn; ++i) {
      p.irow[eoff + i - 1] = zoff + z + 1;
      while (z < k.nnz && k.rows[z] == i) {
        p.jcol[zoff + z] = voff + k.cols[z];
        ++z;
      }
    }
    const std::optional<Colouring> c = colour_columns(k.rows, k.cols, k.nvar);
    p.ndirs.push_back(c ? std::max<i64>(c->count, 1) : 1);
    if (c)
      for (i64 j = 0; j < k.nvar; ++j) p.idir[voff + j] = c->dir[j];
    std::copy(k.x0.begin(), k.x0.end(), p.x.begin() + voff);
  }
  p.irow[p.netot] = p.nztot + 1;
}

// The blocks and their variables by name.
void index_names(Assembly& a) {
  const Plant& p = a.plant;
  a.var_index.assign(p.blocks.size(), {});
  for (std::size_t b = 0; b < p.blocks.size(); ++b) {
    a.block_index[upper(p.blocks[b].name)] = b;
    for (i64 j = 0; j < p.blocks[b].nvar; ++j) {
      auto [it, fresh] = a.var_index[b].emplace(p.blocks[b].vars[j], j);
      if (!fresh) it->second = -1;  // a name given twice cannot be referred to
    }
  }
}

// The plant variable (0-based) a statement names; -1, said, when it names none.
i64 resolve(const Assembly& a, Faults& faults, const VarRef& r, int line) {
  const std::string key = upper(r.block);
  auto bi = a.block_index.find(key);
  if (bi == a.block_index.end()) {
    if (a.unjudged.count(key) == 0)
      faults.add(line, "unknown block " + quoted_word(r.block) + faults.nearest(r.block, a.declared));
    return -1;
  }
  const auto& names = a.var_index[bi->second];
  auto vi = names.find(r.var);
  if (vi == names.end()) {
    faults.add(line, "block " + quoted_word(r.block) + " has no variable " + quoted_word(r.var) +
                         faults.nearest(r.var, a.plant.blocks[bi->second].vars) + " (fccplant --list " +
                         faults.source() + " lists the names of every block)");
    return -1;
  }
  if (vi->second < 0) {
    faults.add(line, "variable " + quoted_word(r.var) + " is named more than once in the model files of block " +
                         quoted_word(r.block));
    return -1;
  }
  return a.plant.varptr[bi->second] - 1 + vi->second;
}

// A unit after a value: the statement is refused, saying the variable's
// unit, in which its values are read.
void unit_words(const Assembly& a, Faults& faults) {
  for (const UnitWordDecl& u : a.text.unit_words) {
    const std::string head = quoted_word(u.word) + " after the value: values are in their variable's unit";
    const std::string tail = " (fccplant --list " + faults.source() + " shows each variable's unit)";
    const i64 v = resolve(a, faults, u.ref, u.line);
    if (v < 0) {
      faults.add(u.line, head + ", written without a unit word" + tail);
      continue;
    }
    const std::string unit(listed_unit(a.plant, v));
    const std::string name = quoted_word(u.ref.text());
    if (unit.empty())
      faults.add(u.line, head + ", and " + name + " is a number without unit: give the value alone" + tail);
    else
      faults.add(u.line, head + ", and " + name + " is in " + unit + ": give the value alone, in " + unit + tail);
  }
}

// Connections join variables into classes, each judged before it joins.
void connect_variables(Assembly& a, Faults& faults) {
  for (const ConnectDecl& c : a.text.connects) {
    const i64 va = resolve(a, faults, c.a, c.line), vb = resolve(a, faults, c.b, c.line);
    if (va < 0 || vb < 0) continue;
    if (va == vb) {
      faults.add(c.line, quoted_word(c.a.text()) + " is connected with itself");
      continue;
    }
    if (a.classes.root(va) == a.classes.root(vb)) {
      faults.add(c.line, quoted_word(c.a.text()) + " and " + quoted_word(c.b.text()) + " are already connected");
      continue;
    }
    if (const std::optional<std::string> why = connection_refusal(a.plant, c, va, vb)) {
      faults.add(c.line, *why);
      continue;
    }
    a.classes.join(va, vb);
    a.plant.connections.push_back({va, vb, c.line});
    ++a.joined;
  }
}

// Variables the model files flag as to be specified, less the freed ones.
void free_variables(Assembly& a, Faults& faults) {
  const Plant& p = a.plant;
  a.flagged.assign(static_cast<std::size_t>(p.nvtot), 0);
  for (std::size_t b = 0; b < p.blocks.size(); ++b)
    std::copy(p.blocks[b].specified.begin(), p.blocks[b].specified.end(), a.flagged.begin() + (p.varptr[b] - 1));
  std::map<i64, const RefDecl*> freed_var;
  for (const RefDecl& f : a.text.frees) {
    const i64 v = resolve(a, faults, f.ref, f.line);
    if (v < 0) continue;
    if (auto [it, fresh] = freed_var.emplace(v, &f); !fresh) {
      faults.add(f.line, quoted_word(f.ref.text()) + " is already freed on line " + std::to_string(it->second->line));
      continue;
    }
    if (!a.flagged[v]) {
      faults.add(f.line, quoted_word(f.ref.text()) +
                             " is not flagged as to be specified in its model files: it is an unknown without a free");
      continue;
    }
    a.flagged[v] = 0;
    a.freed_by.emplace(a.classes.root(v), &f);
  }
}

// " (through a connection)" when statement B names the class of A's variable by another member.
std::string through_connection(const VarRef& a, const VarRef& b) {
  return upper(a.text()) == upper(b.text()) ? "" : " (through a connection)";
}

void fix_variables(Assembly& a, Faults& faults) {
  for (const ValueDecl& f : a.text.fixes) {
    const i64 v = resolve(a, faults, f.ref, f.line);
    if (v < 0) continue;
    const i64 r = a.classes.root(v);
    if (auto fr = a.freed_by.find(r); fr != a.freed_by.end()) {
      faults.add(f.line, quoted_word(f.ref.text()) + " is freed on line " + std::to_string(fr->second->line) +
                             through_connection(fr->second->ref, f.ref) + "; it cannot be fixed as well");
      continue;
    }
    if (auto [it, fresh] = a.fixed_by.emplace(r, &f); !fresh)
      faults.add(f.line, quoted_word(f.ref.text()) + " is already fixed on line " +
                             std::to_string(it->second->line) + through_connection(it->second->ref, f.ref));
  }
}

// A class not fixed by a statement is fixed when every member is flagged:
// it takes no guess.
void guess_variables(Assembly& a, Faults& faults) {
  a.all_flagged.assign(static_cast<std::size_t>(a.plant.nvtot), 1);
  for (i64 v = 0; v < a.plant.nvtot; ++v)
    if (!a.flagged[v]) a.all_flagged[a.classes.root(v)] = 0;
  for (const ValueDecl& g : a.text.guesses) {
    const i64 v = resolve(a, faults, g.ref, g.line);
    if (v < 0) continue;
    const i64 r = a.classes.root(v);
    if (auto fx = a.fixed_by.find(r); fx != a.fixed_by.end()) {
      faults.add(g.line, quoted_word(g.ref.text()) + " is fixed on line " + std::to_string(fx->second->line) +
                             "; it takes no initial value");
      continue;
    }
    if (a.all_flagged[r]) {
      faults.add(g.line, quoted_word(g.ref.text()) + " is specified by its model files and keeps its stored value; "
                                                     "fix it to give it a value, or free it");
      continue;
    }
    if (auto [it, fresh] = a.guessed_by.emplace(r, &g); !fresh)
      faults.add(g.line, quoted_word(g.ref.text()) + " already has an initial value on line " +
                             std::to_string(it->second->line));
  }
}

// The physical ranges the plant states: one a variable, and a fixed class's
// value inside it.
void range_variables(Assembly& a, Faults& faults) {
  std::map<i64, int> ranged_on;  // plant variable -> the line of its range
  for (const RangeDecl& r : a.text.ranges) {
    const i64 v = resolve(a, faults, r.ref, r.line);
    if (v < 0) continue;
    if (auto [it, fresh] = ranged_on.emplace(v, r.line); !fresh) {
      faults.add(r.line, quoted_word(r.ref.text()) + " already has a range on line " + std::to_string(it->second));
      continue;
    }
    if (auto fx = a.fixed_by.find(a.classes.root(v));
        fx != a.fixed_by.end() && !(fx->second->value >= r.lo && fx->second->value <= r.hi)) {
      faults.add(r.line, quoted_word(r.ref.text()) + " is fixed on line " + std::to_string(fx->second->line) +
                             " at a value outside its range");
      continue;
    }
    a.plant.stated_ranges.push_back({v, r.lo, r.hi, r.line});
  }
}

}  // namespace

std::optional<Assembly> load_blocks(const PlantText& t, const std::string& plant_dir, Faults& faults) {
  Plant p = plant_settings(t, plant_dir);
  if (t.directory_refused) return std::nullopt;  // the model files cannot be found
  std::string why;
  std::optional<std::string> dir = model_directory(t, plant_dir, &why);
  if (!dir) {
    faults.add(0, why);
    return std::nullopt;
  }
  p.model_dir = *dir;
  std::optional<Assembly> a(std::in_place, t, std::move(p));
  a->unjudged.insert(t.refused_blocks.begin(), t.refused_blocks.end());
  std::vector<std::string> absent;  // blocks of which the folder holds no model file
  for (const BlockDecl& d : t.blocks) {
    a->declared.push_back(d.name);
    std::optional<Block> b = load_block(d, a->plant.model_dir, &why);
    if (!b) {
      faults.add(d.line, "block " + quoted_word(d.name) + ": " + why);
      a->unjudged.insert(upper(d.name));
      if (no_model_file(a->plant.model_dir, d.name)) absent.push_back(d.name);
      continue;
    }
    a->plant.blocks.push_back(std::move(*b));
  }
  if (!absent.empty()) faults.add(t.directory_line, folder_searched(t, plant_dir, a->plant.model_dir, absent));
  lay_out_arrays(a->plant);
  index_names(*a);
  a->classes = Classes(a->plant.nvtot);
  return a;
}

void resolve_statements(Assembly& a, Faults& faults) {
  unit_words(a, faults);
  connect_variables(a, faults);
  free_variables(a, faults);
  fix_variables(a, faults);
  guess_variables(a, faults);
  range_variables(a, faults);
}

// A class fixed by its flags keeps the stored value its members share (the
// first member's in plant-file order, the class's root).
void choose_unknowns(Assembly& a) {
  Plant& p = a.plant;
  p.fixed.assign(static_cast<std::size_t>(p.nvtot), 0);
  p.unknown_of.assign(static_cast<std::size_t>(p.nvtot), -1);
  p.class_of.assign(static_cast<std::size_t>(p.nvtot), -1);
  std::vector<i64> unknown_of_root(static_cast<std::size_t>(p.nvtot), -1);
  for (i64 v = 0; v < p.nvtot; ++v) {
    const i64 r = a.classes.root(v);
    p.class_of[v] = r;
    if (auto fx = a.fixed_by.find(r); fx != a.fixed_by.end()) {
      p.fixed[v] = 1;
      p.x[v] = fx->second->value;
      continue;
    }
    if (a.all_flagged[r]) {
      p.fixed[v] = 1;
      p.x[v] = p.x[r];
      p.specified_by_files.push_back(v);
      continue;
    }
    if (r == v) {
      unknown_of_root[v] = static_cast<i64>(p.unknown_var.size());
      p.unknown_var.push_back(v);
      if (auto gs = a.guessed_by.find(r); gs != a.guessed_by.end()) p.x[v] = gs->second->value;
    } else {
      p.x[v] = p.x[r];  // the class's first variable gives the initial value
    }
    p.unknown_of[v] = unknown_of_root[r];
  }
  p.n = static_cast<i64>(p.unknown_var.size());
}

void build_reduced_pattern(Plant& p) {
  // Column by column: the rows of each unknown.
  std::vector<std::vector<i64>> col_rows(static_cast<std::size_t>(p.n));
  std::vector<i64> row_of(static_cast<std::size_t>(p.nztot));
  for (i64 e = 0; e < p.netot; ++e)
    for (i64 z = p.irow[e] - 1; z < p.irow[e + 1] - 1; ++z) {
      row_of[z] = e;
      const i64 u = p.unknown_of[p.jcol[z] - 1];
      if (u >= 0) col_rows[u].push_back(e);
    }
  p.ap.assign(static_cast<std::size_t>(p.n) + 1, 0);
  for (i64 u = 0; u < p.n; ++u) {
    std::vector<i64>& rs = col_rows[u];
    std::sort(rs.begin(), rs.end());
    rs.erase(std::unique(rs.begin(), rs.end()), rs.end());
    p.ap[u + 1] = p.ap[u] + static_cast<i64>(rs.size());
    p.ai.insert(p.ai.end(), rs.begin(), rs.end());
  }
  p.nz_slot.assign(static_cast<std::size_t>(p.nztot), -1);
  for (i64 z = 0; z < p.nztot; ++z) {
    const i64 u = p.unknown_of[p.jcol[z] - 1];
    if (u < 0) continue;
    const auto first = p.ai.begin() + p.ap[u], last = p.ai.begin() + p.ap[u + 1];
    p.nz_slot[z] = std::lower_bound(first, last, row_of[z]) - p.ai.begin();
  }
}

// The roles of the variables as the statements that resolved give them.
void assign_roles(Assembly& a) {
  Plant& p = a.plant;
  const auto n = static_cast<std::size_t>(p.nvtot);
  p.roles.assign(n, Plant::Role::Unknown);
  p.connected.assign(n, 0);
  for (const Plant::Connection& c : p.connections) p.connected[c.a] = p.connected[c.b] = 1;
  for (std::size_t b = 0; b < p.blocks.size(); ++b)
    for (i64 j = 0; j < p.blocks[b].nvar; ++j) {
      const i64 v = p.varptr[b] - 1 + j;
      const i64 r = a.classes.root(v);
      if (a.fixed_by.count(r) != 0)
        p.roles[v] = Plant::Role::Fixed;
      else if (!a.all_flagged.empty() && a.all_flagged[r])
        p.roles[v] = Plant::Role::Specified;
      else if (p.blocks[b].specified[j])
        p.roles[v] = Plant::Role::Free;
    }
}

std::optional<Plant> assemble(const PlantText& t, const std::string& plant_dir, Faults& faults,
                              std::optional<Plant>* partial) {
  std::optional<Assembly> a = load_blocks(t, plant_dir, faults);
  if (!a) return std::nullopt;
  resolve_statements(*a, faults);
  assign_roles(*a);
  const auto stop = [&] {
    if (partial != nullptr) partial->emplace(std::move(a->plant));
    return std::nullopt;
  };
  // Faults of the plant as a whole are judged once its statements are sound.
  if (!faults.empty() || !t.complete) return stop();
  judge_plant(*a, faults);
  if (!faults.empty()) return stop();
  choose_unknowns(*a);
  // Built before the unknowns are judged: the hints of a plant that is not
  // square come from it.
  build_reduced_pattern(a->plant);
  judge_unknowns(*a, faults);
  if (!faults.empty()) return stop();
  return std::move(a->plant);
}

std::string_view listed_unit(const Plant& p, i64 v) {
  const units::Unit* u = units::unit(label_unit_code(p.var_label(v)));
  if (u != nullptr) return u->text;
  const ShareWord* share = label_share(p.var_label(v));
  return share != nullptr ? share->meaning : std::string_view();
}

std::string role_text(const Plant& p, i64 v) {
  static constexpr const char* kText[] = {"unknown", "fixed", "specified", "free"};
  const auto k = static_cast<std::size_t>(v);
  std::string s = k < p.roles.size() ? kText[static_cast<int>(p.roles[k])] : "unknown";
  if (k < p.connected.size() && p.connected[k]) s += ", connected";
  return s;
}

std::optional<Plant> load_plant(std::string_view text, const std::string& source, const std::string& plant_dir,
                                std::vector<std::string>& errors) {
  Faults faults(source);
  const PlantText t = read_plant_text(text, faults);
  std::optional<Plant> p = assemble(t, plant_dir, faults);
  const std::vector<std::string> found = faults.listing();
  errors.insert(errors.end(), found.begin(), found.end());
  return p;
}

}  // namespace eqhost::runner
