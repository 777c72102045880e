#include "host/tools/runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/hoststate.h"
#include "host/modelfiles.h"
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

bool write_report(const Plant& p, const std::string& text) {
  if (p.report_path.empty()) {
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      say(text.substr(start, end - start));
      start = end + 1;
    }
    return true;
  }
  mdl::FileSet set;
  set.add(p.report_path, text);
  std::string why;
  if (!set.commit(&why)) {
    say("The report " + p.report_path + " cannot be written: " + why);
    return false;
  }
  say("Report written to " + p.report_path + ".");
  return true;
}

}  // namespace

int run_plant(const std::string& plant_file, Dispatcher dispatcher, const RunOptions& options) {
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
  Plant& p = *plant;

  // The reports are kept until the plant has converged.
  const i64 rpt = get_int("RPT").value_or(kUnitRpt);
  attach_memory(rpt);

  Evaluator ev(p, dispatcher);
  if (!ev.setup()) {
    say("The plant failed: " + ev.failure() + ".");
    return kExitFailed;
  }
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
  const SolveResult r = solve(ev, p);
  if (!r.converged) return kExitFailed;
  if (!ev.reports()) {
    say("The plant failed: " + ev.failure() + ".");
    return kExitFailed;
  }
  const std::string report = written(rpt) + variable_listing(p, r);
  clear_written(rpt);
  return write_report(p, report) ? kExitSolved : kExitFailed;
}

}  // namespace eqhost::runner
