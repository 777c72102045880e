#include "host/tools/runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/hoststate.h"
#include "host/modelfiles.h"
#include "host/thermo.h"
#include "host/units.h"
#include "host/tools/check.h"
#include "host/tools/evaluate.h"
#include "host/tools/newton.h"
#include "host/tools/plant.h"
#include "host/tools/plantfile.h"

namespace eqhost::runner {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMostPlantBytes = 4u << 20;

std::optional<std::string> read_plant_file(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    say(path + ": the plant file does not exist");
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMostPlantBytes) {
    say(path + ": the plant file is larger than 4 MiB");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  if (!in && !in.eof()) {
    say(path + ": the plant file cannot be read");
    return std::nullopt;
  }
  return s.str();
}

// The variables of every block with their values, after the models' reports.
std::string variable_listing(const Plant& p, const SolveResult& r) {
  std::string out;
  char b[200];
  // The plant file's name may be of any length: it is not formatted into the buffer.
  std::snprintf(b, sizeof b, "%.3e", r.residual);
  out += "\n Plant " + p.source + ": converged in " + std::to_string(r.iterations) +
         (r.iterations == 1 ? " iteration" : " iterations") + ", largest residual " + b + "\n";
  if (!r.isolation.empty()) out += " " + r.isolation + "\n";
  for (std::size_t k = 0; k < p.blocks.size(); ++k) {
    const Block& blk = p.blocks[k];
    out += "\n Block " + blk.name + " (" + std::string(blk.type.substr(0, blk.type.find_last_not_of(' ') + 1)) + ")\n";
    for (i64 j = 0; j < blk.nvar; ++j) {
      const i64 v = p.varptr[k] - 1 + j;
      std::snprintf(b, sizeof b, " %5lld  %-40s %20.12e  %s\n", static_cast<long long>(j + 1), blk.vars[j].c_str(),
                    p.x[v], p.fixed[v] ? "fixed" : "");
      std::string line(b);
      while (line.size() > 1 && line[line.size() - 2] == ' ') line.erase(line.size() - 2, 1);
      out += line;
    }
  }
  return out;
}

// The report, and with save the solved values of every block in its variable
// data: the files are written as one set, all of them or none.
bool write_results(const Plant& p, const std::string& text, bool save) {
  mdl::FileSet set;
  std::string why;
  if (!p.report_path.empty()) set.add(p.report_path, text);
  if (save) {
    for (std::size_t b = 0; b < p.blocks.size(); ++b) {
      const Block& k = p.blocks[b];
      mdl::VariableData v = k.stored;
      std::copy(p.x.begin() + (p.varptr[b] - 1), p.x.begin() + (p.varptr[b + 1] - 1), v.values.begin());
      // Over the file the block was read from, whatever the case of its extension.
      std::string path = find_existing(p.model_dir, k.name, mdl::extension(mdl::Kind::MVD));
      if (path.empty()) path = mdl::path_of(p.model_dir, k.name, mdl::Kind::MVD, &why);
      std::optional<std::string> content = path.empty() ? std::nullopt : mdl::encode(v, &why);
      if (!content) {
        say("The solved values of block \"" + k.name + "\" cannot be saved: " + why + "; nothing is written.");
        return false;
      }
      set.add(path, std::move(*content));
    }
  }
  if (!set.commit(&why)) {
    say(std::string(save ? "The report and the solved values" : "The report " + p.report_path) +
        " cannot be written: " + why + (save ? "; nothing is written." : ""));
    return false;
  }
  if (p.report_path.empty()) {
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      say(text.substr(start, end - start));
      start = end + 1;
    }
  } else {
    say("Report written to " + p.report_path + ".");
  }
  if (save) {
    say("Solved values saved in the variable data of " + std::to_string(p.blocks.size()) +
        (p.blocks.size() == 1 ? " block." : " blocks."));
  }
  return true;
}

// The host settings of the plant file, for the run.
void apply_settings(const Plant& p, Evaluator& ev) {
  for (const SettingDecl& s : p.settings) {
    if (s.name == "DDX" || s.name == "DOFF") {
      set_dble(s.name, s.value);
    } else if (s.name == "ITER") {
      ev.hold_iteration(static_cast<i64>(s.value));
    } else {
      set_int(s.name, static_cast<i64>(s.value));
    }
  }
}

// The routines of the direct blocks. False, with the reasons said, when one
// cannot be found.
bool find_routines(Plant& p, RoutineFinder find) {
  bool ok = true;
  for (Block& b : p.blocks) {
    if (b.form == CallForm::Dispatcher) continue;
    std::string why;
    b.routine = find(b.type, &why);
    if (b.routine == nullptr) {
      say(p.source + ":" + std::to_string(b.line) + ": block \"" + b.name + "\": " + why);
      ok = false;
    }
  }
  return ok;
}

// Once every block's set-up has recorded its thermodynamic options: a
// connection of two molar (vapour) enthalpies of blocks whose enthalpy
// methods differ joins numbers of different bases (with and without heats of
// formation) and is refused. Solid enthalpies come from the coke properties
// in every method and are not molar. A block that recorded no method is not
// judged.
bool enthalpy_methods_agree(const Plant& p) {
  bool ok = true;
  for (const Plant::Connection& c : p.connections) {
    const std::size_t ba = p.block_of_var(c.a), bb = p.block_of_var(c.b);
    if (ba == bb) continue;
    const auto label = [&](i64 v, std::size_t b) -> const std::string& {
      return p.blocks[b].stored.labels[static_cast<std::size_t>(v - (p.varptr[b] - 1))];
    };
    if (label_unit_class(label(c.a, ba)) != units::kMolarEnthalpy ||
        label_unit_class(label(c.b, bb)) != units::kMolarEnthalpy)
      continue;
    const int ma = thermo::enthalpy_method_of(p.blocks[ba].name), mb = thermo::enthalpy_method_of(p.blocks[bb].name);
    if (ma == 0 || mb == 0 || ma == mb) continue;
    const auto method = [](int m) { return std::string(m == thermo::kEnthFormation ? "FORMATION" : "IDEAL GAS"); };
    say(p.source + ":" + std::to_string(c.line) + ": \"" + p.var_name(c.a) + "\" (enthalpy method " + method(ma) +
        ") and \"" + p.var_name(c.b) + "\" (enthalpy method " + method(mb) +
        ") are molar enthalpies on different bases and cannot be connected");
    ok = false;
  }
  return ok;
}

}  // namespace

int prepare_plant(const std::string& plant_file, Dispatcher dispatcher, RoutineFinder routines,
                  std::unique_ptr<PreparedPlant>& out) {
  out.reset();
  const std::optional<std::string> text = read_plant_file(plant_file);
  if (!text) return kExitBadInput;
  std::vector<std::string> errors;
  const std::optional<PlantText> t = parse_plant(*text, plant_file, errors);
  std::optional<Plant> plant;
  if (t) plant = assemble(*t, fs::path(plant_file).parent_path().string(), errors);
  if (!plant) {
    for (const std::string& e : errors) say(e);
    return kExitBadInput;
  }
  if (!find_routines(*plant, routines != nullptr ? routines : load_model_routine)) return kExitBadInput;

  // The reports are kept until the plant has converged.
  const i64 rpt = get_int("RPT").value_or(kUnitRpt);
  attach_memory(rpt);

  auto pp = std::make_unique<PreparedPlant>(std::move(*plant), dispatcher);
  pp->report_unit = rpt;
  apply_settings(pp->plant, pp->ev);
  if (!pp->ev.setup()) {
    say("The plant failed: " + pp->ev.failure() + ".");
    return kExitFailed;
  }
  if (!enthalpy_methods_agree(pp->plant)) return kExitBadInput;
  out = std::move(pp);
  return kExitSolved;
}

int run_plant(const std::string& plant_file, Dispatcher dispatcher, const RunOptions& options) {
  std::unique_ptr<PreparedPlant> pp;
  if (const int rc = prepare_plant(plant_file, dispatcher, options.routines, pp); rc != kExitSolved) return rc;
  Plant& p = pp->plant;
  Evaluator& ev = pp->ev;
  const i64 rpt = pp->report_unit;
  if (options.check) {
    ev.set_iteration(1);
    if (!ev.residuals()) {
      say("The check failed: " + ev.failure() + " at the starting point.");
      return kExitFailed;
    }
    say("Checking " + std::to_string(p.blocks.size()) + " block" + (p.blocks.size() == 1 ? "" : "s") +
        " at the starting point:");
    return check_plant(ev, p) ? kExitSolved : kExitFailed;
  }

  for (const Block& b : p.blocks) say("  Block " + b.summary());
  const SolveResult r = solve(ev, p, options.fresh);
  if (!r.converged) return kExitFailed;
  if (!ev.reports()) {
    say("The plant failed: " + ev.failure() + ".");
    return kExitFailed;
  }
  const std::string report = written(rpt) + variable_listing(p, r);
  clear_written(rpt);
  if (!write_results(p, report, options.save)) return kExitFailed;
  // The saved values are the iteration's; those the plant does not determine are said to be so.
  if (options.save && !r.undetermined.empty())
    say("The saved values of the " + std::to_string(r.undetermined.size()) +
        (r.undetermined.size() == 1 ? " unknown" : " unknowns") +
        " the equations leave undetermined (above) are where the iteration left them: the equations hold for "
        "other values of them as well.");
  return kExitSolved;
}

}  // namespace eqhost::runner
