#include "host/tools/plant.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>

#include "host/ftext.h"
#include "host/hoststate.h"
#include "host/modelfiles.h"
#include "host/structure.h"
#include "host/tools/faults.h"
#include "host/tools/fixedlayouts.h"
#include "host/units.h"

namespace eqhost::runner {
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

// Classes of connected variables.
struct Classes {
  std::vector<i64> parent;
  explicit Classes(i64 n) : parent(static_cast<std::size_t>(n)) { std::iota(parent.begin(), parent.end(), 0); }
  i64 root(i64 v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
  }
  void join(i64 a, i64 b) {
    a = root(a);
    b = root(b);
    if (a != b) parent[std::max(a, b)] = std::min(a, b);  // the first variable stays the root
  }
};

// The shortest text that reads back to the same value.
std::string number_text(double v) {
  char buf[40];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

const char* set_name(units::UnitSet s) { return s == units::UnitSet::Metric ? "metric" : "english"; }

// Two units of one size and zero.
bool same_unit(i64 a, i64 b) {
  const units::Unit* ua = units::unit(a);
  const units::Unit* ub = units::unit(b);
  return ua != nullptr && ub != nullptr && ua->factor == ub->factor && ua->offset == ub->offset;
}

}  // namespace

i64 label_unit_code(std::string_view label) { return units::label_unit(label, mdl::kLabelWidth); }

int label_unit_class(std::string_view label) {
  const i64 code = label_unit_code(label);
  return code > 0 ? units::class_of(code) : units::kNoClass;
}

namespace {

// The composition bases, by the last word of a label, and as refusals name them.
struct BasisWord {
  const char* word;
  CompositionBasis basis;
  const char* text;
};
constexpr BasisWord kBases[] = {
    {"MF", CompositionBasis::MoleFraction, "mole fraction"},
    {"WF", CompositionBasis::WeightFraction, "weight fraction"},
    {"WTPCT", CompositionBasis::WeightPercent, "weight percent"},
    {"VOLPCT", CompositionBasis::VolumePercent, "volume percent"},
};

const char* basis_text(CompositionBasis k) {
  for (const BasisWord& b : kBases)
    if (b.basis == k) return b.text;
  return "";
}

}  // namespace

CompositionBasis label_composition_basis(std::string_view label) {
  label = fcc::trim(label);
  const std::size_t at = label.find_last_of(' ');
  if (at == std::string_view::npos) return CompositionBasis::None;  // the name alone
  const std::string last = upper(label.substr(at + 1));
  for (const BasisWord& b : kBases)
    if (last == b.word) return b.basis;
  return CompositionBasis::None;
}

bool label_is_fraction(std::string_view label) {
  if (label_composition_basis(label) != CompositionBasis::None) return true;
  label = fcc::trim(label);
  const std::size_t at = label.find_last_of(' ');
  if (at == std::string_view::npos) return false;  // the name alone
  const std::string last = upper(label.substr(at + 1));
  for (const char* w : {"PCT", "%", "PPM", "PPM_WT", "WFRAC", "WT_PCT", "MOL_P"})
    if (last == w) return true;
  return false;
}

std::string Block::summary() const {
  const std::string kind = form == CallForm::Dispatcher
                               ? std::string(fcc::rtrim(type))
                               : type + ", direct, " + form_name(form) + " form";
  return name + " (" + kind + "): " + std::to_string(nvar) + " variables, " +
         std::to_string(neqn) + " equations, " + std::to_string(nnz) + " non-zeros, " +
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

std::optional<Plant> assemble(const PlantText& t, const std::string& plant_dir, std::vector<std::string>& errors) {
  Faults faults(t.source);
  std::optional<Plant> p = assemble(t, plant_dir, faults);
  const std::vector<std::string> found = faults.found();
  errors.insert(errors.end(), found.begin(), found.end());
  return p;
}

std::optional<Plant> assemble(const PlantText& t, const std::string& plant_dir, Faults& faults) {
  const std::size_t errors_before = faults.size();
  auto fault = [&](int line, const std::string& what) { faults.add(line, what); };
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

  if (t.directory_refused) return std::nullopt;  // the model files cannot be found
  std::string why;
  std::optional<std::string> dir = model_directory(t, plant_dir, &why);
  if (!dir) {
    fault(0, why);
    return std::nullopt;
  }
  p.model_dir = *dir;

  // Names compare in upper case. References to a block whose statement was
  // refused or whose model files cannot be read are not judged again.
  std::set<std::string> unjudged(t.refused_blocks.begin(), t.refused_blocks.end());
  std::vector<std::string> declared;  // the block names, for the nearest names
  for (const BlockDecl& d : t.blocks) {
    declared.push_back(d.name);
    std::optional<Block> b = load_block(d, p.model_dir, &why);
    if (!b) {
      fault(d.line, "block " + quoted_word(d.name) + ": " + why);
      unjudged.insert(upper(d.name));
      continue;
    }
    p.blocks.push_back(std::move(*b));
  }
  const bool all_loaded = faults.size() == errors_before;

  // The concatenated arrays.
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
  }
  p.irow[p.netot] = p.nztot + 1;

  // Initial values of the model files, and the names.
  std::map<std::string, std::size_t> block_index;  // upper-cased name -> block
  for (std::size_t b = 0; b < nb; ++b) block_index[upper(p.blocks[b].name)] = b;
  std::vector<std::map<std::string, i64>> var_index(nb);
  for (std::size_t b = 0; b < nb; ++b) {
    std::copy(p.blocks[b].x0.begin(), p.blocks[b].x0.end(), p.x.begin() + (p.varptr[b] - 1));
    for (i64 j = 0; j < p.blocks[b].nvar; ++j) {
      auto [it, fresh] = var_index[b].emplace(p.blocks[b].vars[j], j);
      if (!fresh) it->second = -1;  // a name given twice cannot be referred to
    }
  }
  auto nearest = [&](std::string_view name, const std::vector<std::string>& names) {
    return faults.nearest(name, names);
  };
  auto resolve = [&](const VarRef& r, int line) -> i64 {
    const std::string key = upper(r.block);
    auto bi = block_index.find(key);
    if (bi == block_index.end()) {
      if (unjudged.count(key) == 0) fault(line, "unknown block " + quoted_word(r.block) + nearest(r.block, declared));
      return -1;
    }
    const auto& names = var_index[bi->second];
    auto vi = names.find(r.var);
    if (vi == names.end()) {
      fault(line, "block " + quoted_word(r.block) + " has no variable " + quoted_word(r.var) +
                      nearest(r.var, p.blocks[bi->second].vars));
      return -1;
    }
    if (vi->second < 0) {
      fault(line, "variable " + quoted_word(r.var) + " is named more than once in the model files of block " +
                      quoted_word(r.block));
      return -1;
    }
    return p.varptr[bi->second] - 1 + vi->second;
  };

  // Connections join variables into classes; both sides of a connection
  // carry the same quantity, so labels of different unit classes are refused.
  // (Molar vapour enthalpies of blocks whose enthalpy methods differ are
  // refused after set-up, once each block's set-up has recorded its method:
  // see run_plant.)
  auto label_of = [&](i64 v) -> const std::string& { return p.var_label(v); };
  Classes cls(p.nvtot);
  i64 joined = 0;
  for (const ConnectDecl& c : t.connects) {
    const i64 a = resolve(c.a, c.line), b = resolve(c.b, c.line);
    if (a < 0 || b < 0) continue;
    if (a == b) {
      fault(c.line, quoted_word(c.a.text()) + " is connected with itself");
      continue;
    }
    if (cls.root(a) == cls.root(b)) {
      fault(c.line, quoted_word(c.a.text()) + " and " + quoted_word(c.b.text()) + " are already connected");
      continue;
    }
    const int ca = label_unit_class(label_of(a)), cb = label_unit_class(label_of(b));
    if (ca != units::kNoClass && cb != units::kNoClass && ca != cb) {
      fault(c.line, quoted_word(c.a.text()) + " (" + std::string(units::class_name(ca)) + ") and " +
                        quoted_word(c.b.text()) + " (" + std::string(units::class_name(cb)) +
                        ") are of different unit classes and cannot be connected");
      continue;
    }
    // A fraction (a composition, a percent, ppm) is a number without unit:
    // joined to a quantity with one it would stand for a flow or a
    // temperature. Only a label with neither connects to anything.
    const bool fa = label_is_fraction(label_of(a)), fb = label_is_fraction(label_of(b));
    if ((fa && cb != units::kNoClass) || (fb && ca != units::kNoClass)) {
      const auto kind = [&](bool fraction, int cl, i64 v) {
        if (!fraction) return std::string(units::class_name(cl));
        const std::string_view l = fcc::trim(label_of(v));
        return "FRACTION, " + std::string(l.substr(l.find_last_of(' ') + 1));
      };
      fault(c.line, quoted_word(c.a.text()) + " (" + kind(fa, ca, a) + ") and " + quoted_word(c.b.text()) + " (" +
                        kind(fb, cb, b) + ") are of different unit classes and cannot be connected");
      continue;
    }
    // A composition on one basis is not the same number on another (mole
    // fractions against weight fractions or percents): the stream needs a
    // conversion, which a connection does not make.
    const CompositionBasis ka = label_composition_basis(label_of(a)), kb = label_composition_basis(label_of(b));
    if (ka != CompositionBasis::None && kb != CompositionBasis::None && ka != kb) {
      fault(c.line, quoted_word(c.a.text()) + " (" + basis_text(ka) + ") and " + quoted_word(c.b.text()) + " (" +
                        basis_text(kb) + ") are compositions on different bases, which a connection does not convert");
      continue;
    }
    // Mass flows are held in each model's own MASS FLOW UNITS, and a block
    // the host describes may hold a position in the unit its equations fix
    // (every other variable is in the run's unit set): two blocks holding the
    // same quantity in different units would hand each other numbers a
    // connection does not convert.
    if (ca != units::kNoClass && ca == cb) {
      const units::Unit* ua = units::unit(label_unit_code(label_of(a)));
      const units::Unit* ub = units::unit(label_unit_code(label_of(b)));
      if (ua->factor != ub->factor || ua->offset != ub->offset) {
        const std::string head = quoted_word(c.a.text()) + " (" + std::string(ua->text) + ") and " +
                                 quoted_word(c.b.text()) + " (" + std::string(ub->text) + ") hold ";
        if (ca == units::kMassFlow) {
          fault(c.line, head + "mass flows in different units, which a connection does not convert: give both " +
                            "models the same MASS FLOW UNITS");
        } else {
          std::string quantity(units::class_name(ca));
          for (char& ch : quantity) ch = fcc::to_lower(ch);
          fault(c.line, head + quantity + " values in different units, which a connection does not convert");
        }
        continue;
      }
    }
    cls.join(a, b);
    p.connections.push_back({a, b, c.line});
    ++joined;
  }

  // Variables the model files flag as to be specified, less the freed ones.
  std::vector<char> flagged(static_cast<std::size_t>(p.nvtot), 0);
  for (std::size_t b = 0; b < nb; ++b)
    std::copy(p.blocks[b].specified.begin(), p.blocks[b].specified.end(), flagged.begin() + (p.varptr[b] - 1));
  std::map<i64, const RefDecl*> freed_by;  // class root -> the first free statement in it
  std::map<i64, const RefDecl*> freed_var;
  for (const RefDecl& f : t.frees) {
    const i64 v = resolve(f.ref, f.line);
    if (v < 0) continue;
    if (auto [it, fresh] = freed_var.emplace(v, &f); !fresh) {
      fault(f.line, quoted_word(f.ref.text()) + " is already freed on line " + std::to_string(it->second->line));
      continue;
    }
    if (!flagged[v]) {
      fault(f.line, quoted_word(f.ref.text()) + " is not flagged as to be specified in its model files: it is an "
                    "unknown without a free");
      continue;
    }
    flagged[v] = 0;
    freed_by.emplace(cls.root(v), &f);
  }

  std::map<i64, const ValueDecl*> fixed_by, guessed_by;  // class root -> statement
  for (const ValueDecl& f : t.fixes) {
    const i64 v = resolve(f.ref, f.line);
    if (v < 0) continue;
    const i64 r = cls.root(v);
    if (auto fr = freed_by.find(r); fr != freed_by.end()) {
      fault(f.line, quoted_word(f.ref.text()) + " is freed on line " + std::to_string(fr->second->line) +
                        (upper(fr->second->ref.text()) == upper(f.ref.text()) ? "" : " (through a connection)") +
                        "; it cannot be fixed as well");
      continue;
    }
    auto [it, fresh] = fixed_by.emplace(r, &f);
    if (!fresh) {
      fault(f.line, quoted_word(f.ref.text()) + " is already fixed on line " + std::to_string(it->second->line) +
                        (upper(it->second->ref.text()) == upper(f.ref.text()) ? "" : " (through a connection)"));
    }
  }
  // A class not fixed by a statement is fixed when every member is flagged.
  std::vector<char> all_flagged(static_cast<std::size_t>(p.nvtot), 1);
  for (i64 v = 0; v < p.nvtot; ++v)
    if (!flagged[v]) all_flagged[cls.root(v)] = 0;
  for (const ValueDecl& g : t.guesses) {
    const i64 v = resolve(g.ref, g.line);
    if (v < 0) continue;
    const i64 r = cls.root(v);
    if (auto fx = fixed_by.find(r); fx != fixed_by.end()) {
      fault(g.line, quoted_word(g.ref.text()) + " is fixed on line " + std::to_string(fx->second->line) +
                        "; it takes no initial value");
      continue;
    }
    if (all_flagged[r]) {
      fault(g.line, quoted_word(g.ref.text()) + " is specified by its model files and keeps its stored value; fix it "
                    "to give it a value, or free it");
      continue;
    }
    auto [it, fresh] = guessed_by.emplace(r, &g);
    if (!fresh) fault(g.line, quoted_word(g.ref.text()) + " already has an initial value on line " +
                                  std::to_string(it->second->line));
  }
  // Faults of the plant as a whole are judged once its statements are sound.
  if (faults.size() != errors_before || !t.complete || !all_loaded) return std::nullopt;

  // The unit set: a block whose labels name the other set's units, and none
  // of the run's, was built in the other set (fccbuild --units): its numbers
  // would be read in the wrong units. Mass flows are held in each model's
  // own MASS FLOW UNITS, positions of a block the host describes in the
  // units its equations fix, and classes of one unit in both sets tell
  // nothing: these are not judged.
  {
    units::UnitSet run_set = units::UnitSet::English;
    std::array<i64, units::kClassCount> run_unit{}, other_unit{};
    const std::optional<std::string> held = get_char("UNITSET");
    if (t.units != UnitSetChoice::Default) set_char("UNITSET", t.units == UnitSetChoice::Metric ? "METRIC" : "ENGLISH");
    run_set = units::current_set();
    for (int c = 1; c < units::kClassCount; ++c) run_unit[c] = units::current(c);  // with the run's own choices
    set_char("UNITSET", held.value_or(""));
    const units::UnitSet other = run_set == units::UnitSet::Metric ? units::UnitSet::English : units::UnitSet::Metric;
    for (int c = 1; c < units::kClassCount; ++c) other_unit[c] = units::find(units::set_unit_text(other, c));
    for (std::size_t b = 0; b < nb; ++b) {
      const Block& k = p.blocks[b];
      std::vector<char> own(static_cast<std::size_t>(k.nvar), 0);
      const std::optional<fixed::Layout> lay = fixed::layout(k.form == CallForm::Dispatcher ? k.entry : k.type);
      if (lay && lay->nvar == k.nvar)
        for (i64 j = 0; j < k.nvar; ++j) own[j] = lay->vars[j].own && upper(lay->vars[j].name) == k.vars[j];
      i64 first_other = -1;
      bool run_seen = false;
      for (i64 j = 0; j < k.nvar && !run_seen; ++j) {
        const i64 code = label_unit_code(p.var_label(p.varptr[b] - 1 + j));
        const int c = units::class_of(code);
        if (code <= 0 || c == units::kMassFlow || own[j]) continue;
        if (same_unit(code, run_unit[c])) {
          run_seen = !same_unit(code, other_unit[c]);
        } else if (first_other < 0 && same_unit(code, other_unit[c])) {
          first_other = j;
        }
      }
      if (first_other < 0 || run_seen) continue;
      const i64 v = p.varptr[b] - 1 + first_other;
      const int c = label_unit_class(p.var_label(v));
      fault(t.units_line > 0 ? t.units_line : k.line,
            "block " + quoted_word(k.name) + " was built in the " + set_name(other) +
                " unit set, the plant is solved in the " + set_name(run_set) + " set: " + quoted_word(p.var_name(v)) +
                " is in " +
                std::string(units::unit(label_unit_code(p.var_label(v)))->text) + " by its label, in " +
                std::string(units::unit(run_unit[c])->text) + " by the plant's unit set; give the plant \"units " +
                set_name(other) + "\", or build the block in the " + set_name(run_set) + " set");
    }
  }

  // A class of connected variables that are all specified by their model
  // files takes one stored value: members that hold different ones would
  // make the answer depend on the order of the blocks (and --save write one
  // over the others). A fix of the class states its value.
  {
    std::map<i64, std::vector<int>> lines_of;  // class root -> its connections' lines
    for (const Plant::Connection& c : p.connections) lines_of[cls.root(c.a)].push_back(c.line);
    std::map<i64, std::vector<i64>> members;  // class root -> members, in plant order
    for (i64 v = 0; v < p.nvtot; ++v) {
      const i64 r = cls.root(v);
      if (all_flagged[r] && fixed_by.count(r) == 0 && lines_of.count(r) != 0) members[r].push_back(v);
    }
    for (const auto& [r, ms] : members) {
      const double x0 = p.x[r];
      const bool differ = std::any_of(ms.begin(), ms.end(), [&](i64 m) {
        return std::fabs(p.x[m] - x0) > 1e-12 * std::max(std::fabs(p.x[m]), std::fabs(x0));
      });
      if (!differ) continue;
      std::vector<int> lines = lines_of[r];
      std::sort(lines.begin(), lines.end());
      std::vector<std::string> held, at;
      for (i64 m : ms) held.push_back(quoted_word(p.var_name(m)) + " (stored " + number_text(p.x[m]) + ")");
      for (int l : lines) at.push_back(std::to_string(l));
      fault(lines.front(), listed_text(held) + (ms.size() == 2 ? " are connected and both" : " are connected and all") +
                               " specified by their model files, but their stored values differ" +
                               (lines.size() > 1 ? " (connected on lines " + listed_text(at) + ")" : std::string()) +
                               ": fix one of them to the value the plant is to hold, or free one");
    }
  }
  if (faults.size() != errors_before) return std::nullopt;

  // Every variable of a class takes the class's value; classes not fixed are
  // the unknowns. A class fixed by its flags keeps the stored value its
  // members share (the first member's in plant-file order, the class's root).
  p.fixed.assign(static_cast<std::size_t>(p.nvtot), 0);
  p.unknown_of.assign(static_cast<std::size_t>(p.nvtot), -1);
  std::vector<i64> unknown_of_root(static_cast<std::size_t>(p.nvtot), -1);
  for (i64 v = 0; v < p.nvtot; ++v) {
    const i64 r = cls.root(v);
    if (auto fx = fixed_by.find(r); fx != fixed_by.end()) {
      p.fixed[v] = 1;
      p.x[v] = fx->second->value;
      continue;
    }
    if (all_flagged[r]) {
      p.fixed[v] = 1;
      p.x[v] = p.x[r];
      ++p.nspecified;
      continue;
    }
    if (r == v) {
      unknown_of_root[v] = static_cast<i64>(p.unknown_var.size());
      p.unknown_var.push_back(v);
      if (auto gs = guessed_by.find(r); gs != guessed_by.end()) p.x[v] = gs->second->value;
    } else {
      p.x[v] = p.x[r];  // the class's first variable gives the initial value
    }
    p.unknown_of[v] = unknown_of_root[r];
  }
  p.n = static_cast<i64>(p.unknown_var.size());
  if (p.n != p.netot) {
    const i64 nfixed = std::count(p.fixed.begin(), p.fixed.end(), 1);
    const i64 diff = p.n - p.netot;
    const std::string by_flags =
        p.nspecified > 0 ? " (" + std::to_string(p.nspecified) + " of them specified by the model files' flags)" : "";
    fault(0, "the plant is not square: " + std::to_string(p.netot) + " equations, " + std::to_string(p.n) +
                 " unknowns (" + std::to_string(p.nvtot) + " variables, " + std::to_string(nfixed) + " fixed" +
                 by_flags + ", " + std::to_string(joined) + (joined == 1 ? " connection); " : " connections); ") +
                 (diff > 0 ? "fix or connect " + std::to_string(diff) + " more"
                           : "free " + std::to_string(-diff) + " fixed or connected") +
                 " variable" + (std::abs(diff) == 1 ? "" : "s"));
    return std::nullopt;
  }

  // The reduced pattern, column by column, and where each plant non-zero adds in.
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
  return p;
}

std::optional<Plant> load_plant(std::string_view text, const std::string& source, const std::string& plant_dir,
                                std::vector<std::string>& errors) {
  Faults faults(source);
  const PlantText t = read_plant_text(text, faults);
  std::optional<Plant> p = assemble(t, plant_dir, faults);
  const std::vector<std::string> found = faults.in_line_order();
  errors.insert(errors.end(), found.begin(), found.end());
  return p;
}

}  // namespace eqhost::runner
