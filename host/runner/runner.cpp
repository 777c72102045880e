#include "host/runner/runner.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/thermo/thermo.h"
#include "host/units/units.h"
#include "host/tools/buildcmd.h"
#include "host/tools/buildrecord.h"
#include "host/runner/check.h"
#include "host/runner/evaluate.h"
#include "host/runner/explain_setup.h"
#include "host/programs/families.h"
#include "host/runner/faults.h"
#include "host/tools/fixedlayouts.h"
#include "host/runner/newton.h"
#include "host/runner/plant.h"
#include "host/runner/plantfile.h"
#include "host/runner/shares.h"

namespace eqhost::runner {

// The dispatcher as the programs load it, and the words of their messages.
using programs::Dispatcher;
using programs::listed_text;
using programs::quoted_word;
using programs::upper;

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMostPlantBytes = 4u << 20;
// What prepare returns once it has listed the plant (--list): nothing more is done.
constexpr int kExitListed = -1;

std::optional<std::string> read_plant_file(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (!fs::exists(st)) {
    say(path + ": the plant file does not exist");
    return std::nullopt;
  }
  // A directory or a FIFO is never opened (reading a FIFO would wait for a writer).
  if (!fs::is_regular_file(st)) {
    say(path + ": the plant file is not a regular file");
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMostPlantBytes) {
    say(path + ": the plant file is larger than 4 MiB");
    return std::nullopt;
  }
  // Read whole or not at all: a read that fails after the file was opened
  // is a failure, never the end of the file (a plant read short would solve
  // without its last statements).
  std::string why;
  std::optional<std::string> text = read_file_text(path, kMostPlantBytes, &why);
  if (!text) {
    const std::string named = path + " ";
    say(path + ": the plant file " + (why.rfind(named, 0) == 0 ? why.substr(named.size()) : why));
    return std::nullopt;
  }
  return text;
}

// One variable's line of a listing: number (in its block), name, value,
// unit and role, with LABEL its label after the role's column (quoted: it
// holds blanks); trailing blanks dropped.
std::string listed_line(const Plant& p, std::size_t k, i64 j, double value, std::string_view role,
                        bool label = false) {
  const i64 v = p.varptr[k] - 1 + j;
  const std::string unit(listed_unit(p, v));
  char b[200];
  std::snprintf(b, sizeof b, " %5lld  %-40s %20.12e  %-12s  ", static_cast<long long>(j + 1),
                p.blocks[k].vars[j].c_str(), value, unit.c_str());
  std::string line = std::string(b) + std::string(role);
  if (label) {
    line.resize(std::max(line.size() + 2, std::string_view(b).size() + 22), ' ');
    line += "\"" + std::string(fcc::rtrim(p.var_label(v))) + "\"";
  }
  return std::string(fcc::rtrim(line)) + "\n";
}

std::string block_heading(const Block& blk) {
  return "\n Block " + blk.name + " (" + std::string(blk.type.substr(0, blk.type.find_last_not_of(' ') + 1)) + ")\n";
}

// How many specified variables hold the values of their model files, no
// fix stating them: a plant that lost a fix solves from the stored value,
// which shows so. With the end of the sentence that lists them (": ").
std::string stored_specified_head(const Plant& p, const std::string& listed) {
  const std::size_t n = p.specified_by_files.size();
  if (n == 0) return "No specified variable holds the value of its model files: the plant fixes every one.";
  return std::to_string(n) + (n == 1 ? " specified variable holds the value of its model files"
                                     : " specified variables hold the values of their model files") +
         ", not of a fix" + listed;
}

// The variables of every block with their values, units and roles, after
// the models' reports. The columns up to the value are what scripts read:
// number, name, value; the unit and the role follow.
std::string variable_listing(const Plant& p, const SolveResult& r) {
  std::string out;
  char b[200];
  // The plant file's name may be of any length: it is not formatted into the buffer.
  std::snprintf(b, sizeof b, "%.3e", r.residual);
  out += "\n Plant " + p.source + (r.converged ? ": converged in " : ": not solved, the last iterate after ") +
         std::to_string(r.iterations) + (r.iterations == 1 ? " iteration" : " iterations") + ", largest residual " +
         b + "\n";
  if (!r.isolation.empty()) out += " " + r.isolation + "\n";
  out += " " + stored_specified_head(p, ":") + "\n";
  for (const i64 v : p.specified_by_files) {
    const std::string unit(listed_unit(p, v));
    std::snprintf(b, sizeof b, "   %-40s %20.12e  %s", p.var_name(v).c_str(), p.x[v], unit.c_str());
    out += std::string(fcc::rtrim(b)) + "\n";
  }
  for (std::size_t k = 0; k < p.blocks.size(); ++k) {
    const Block& blk = p.blocks[k];
    out += block_heading(blk);
    for (i64 j = 0; j < blk.nvar; ++j) {
      const i64 v = p.varptr[k] - 1 + j;
      out += listed_line(p, k, j, p.x[v], p.fixed[v] ? "fixed" : "");
    }
  }
  return out;
}

// The list of the blocks' variables with their stored values (those of
// the model files), units, roles in the plant and labels; nothing is
// solved. BLOCK: its variables alone ("" every block's). FAULTY: the plant
// has faults (said after the list), so it is listed as far as it loaded.
std::string plant_listing(const Plant& p, std::string_view block, bool faulty) {
  std::string out = "\n Plant " + p.source + ": " + std::to_string(p.blocks.size()) +
                    (p.blocks.size() == 1 ? " block, " : " blocks, ") + std::to_string(p.nvtot) +
                    (p.nvtot == 1 ? " variable, " : " variables, ");
  out += faulty ? std::string("faults below (the blocks that loaded, the roles their statements give)")
                : std::to_string(p.n) + (p.n == 1 ? " unknown" : " unknowns");
  out += "; the values stored in the model files\n";
  for (std::size_t k = 0; k < p.blocks.size(); ++k) {
    const Block& blk = p.blocks[k];
    if (!block.empty() && upper(blk.name) != upper(block)) continue;
    out += block_heading(blk);
    for (i64 j = 0; j < blk.nvar; ++j)
      out += listed_line(p, k, j, blk.x0[static_cast<std::size_t>(j)], role_text(p, p.varptr[k] - 1 + j), true);
  }
  return out;
}

std::vector<std::string> block_names(const Plant& p) {
  std::vector<std::string> names;
  for (const Block& b : p.blocks) names.push_back(quoted_word(b.name));
  return names;
}

// TEXT on the console, line by line.
void say_lines(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    say(text.substr(start, end - start));
    start = end + 1;
  }
}

// The variable data block B's solved values are saved in: the file it was
// read from, whatever the case of its extension; empty (with the reason)
// when its name cannot form one.
std::string saved_values_path(const Plant& p, std::size_t b, std::string* why) {
  const std::string path = find_existing(p.model_dir, p.blocks[b].name, mdl::extension(mdl::Kind::MVD));
  return path.empty() ? mdl::path_of(p.model_dir, p.blocks[b].name, mdl::Kind::MVD, why) : path;
}

// The report, and with save the solved values of every block in its variable
// data: the files are written as one set, all of them or none; a report
// alone is one file put in place whole. False, said, when they are not
// written or may not be on the disk; files written whose clearing up failed
// are said so first, and count as written.
bool write_results(const Plant& p, const std::string& text, bool save) {
  mdl::FileSet set;
  std::string why;
  if (!p.report_path.empty()) set.add(p.report_path, text);
  if (save) {
    for (std::size_t b = 0; b < p.blocks.size(); ++b) {
      const Block& k = p.blocks[b];
      mdl::VariableData v = k.stored;
      std::copy(p.x.begin() + (p.varptr[b] - 1), p.x.begin() + (p.varptr[b + 1] - 1), v.values.begin());
      const std::string path = saved_values_path(p, b, &why);
      std::optional<std::string> content = path.empty() ? std::nullopt : mdl::encode(v, &why);
      if (!content) {
        say("The solved values of block \"" + k.name + "\" cannot be saved: " + why + "; nothing is written.");
        return false;
      }
      set.add(path, std::move(*content));
    }
  }
  const bool written = save ? set.commit(&why) : p.report_path.empty() || mdl::write_whole(p.report_path, text, &why);
  if (!written) {
    // Said as the files are: not written, in place but maybe not on the
    // disk (a failure), or written with something left over (the run goes on).
    const std::string what = save ? "The report and the solved values" : "The report " + p.report_path;
    const std::string placed = mdl::set_placed_text();
    if (placed.empty()) {
      say(what + " cannot be written: " + why + (save && !mdl::set_partly_written() ? "; nothing is written." : "."));
      return false;
    }
    say(what + (save ? " are " : " is ") + placed + ".");
    if (mdl::set_placed() != mdl::Placed::OnDisk) return false;
  }
  if (p.report_path.empty()) {
    say_lines(text);
  } else {
    say("Report written to " + p.report_path + ".");
  }
  if (save) {
    say("Solved values saved in the variable data of " + std::to_string(p.blocks.size()) +
        (p.blocks.size() == 1 ? " block." : " blocks."));
  }
  return true;
}

// Before the solve: the folders the run writes in held as its writes will
// need them (waiting now for another run there, said), so that a solve is
// never done to find them held at its end. False, said, when they cannot be.
bool hold_written_folders(const Plant& p, bool save) {
  std::vector<std::string> paths;
  if (!p.report_path.empty()) paths = {p.report_path, failed_report_path(p.report_path)};
  std::string why;
  if (save)
    for (std::size_t b = 0; b < p.blocks.size(); ++b)
      if (const std::string path = saved_values_path(p, b, &why); !path.empty()) paths.push_back(path);
  if (paths.empty() || mdl::hold_for_writing(paths, save, &why)) return true;
  say(p.source + ": " + why + "; nothing was solved.");
  return false;
}

// The last iterate of a failed solve, in a report of its own beside the
// report (none when the report goes to standard output): its first line
// says it is not a solution.
void write_failed(const Plant& p, const SolveResult& r) {
  if (p.report_path.empty() || !r.has_iterate) return;
  const std::string path = failed_report_path(p.report_path);
  std::string why;
  if (mdl::write_whole(path, "Not a solution: the last iterate of a failed solve of " + p.source + ". " + r.failure +
                                 "\n" + variable_listing(p, r),
                       &why)) {
    say("The last iterate (not a solution) written to " + path + ".");
  } else if (const std::string placed = mdl::set_placed_text(" in " + path); !placed.empty()) {
    // In place: said so first, as the report is.
    say("The last iterate (not a solution) is " + placed + ".");
  } else {
    say("The last iterate cannot be written to " + path + ": " + why + ".");
  }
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

// The model types of the blocks the library's dispatcher routes: one that
// is no row of its family table's would fail the block's set-up, far from
// its statement. Of another dispatcher (a host's, a test's) the table says
// nothing.
void dispatcher_types(const Plant& p, Dispatcher dispatcher, Faults& faults) {
  std::string why;
  if (dispatcher == nullptr || dispatcher != programs::load_model_library(&why)) return;
  for (const Block& b : p.blocks)
    if (b.form == CallForm::Dispatcher)
      if (const std::string refusal = programs::type_refusal(b.name, b.type, b.entry); !refusal.empty())
        faults.add(b.line, refusal);
}

// The routines of the direct blocks; one that cannot be found is a fault
// of its block statement.
void find_routines(Plant& p, RoutineFinder find, Faults& faults) {
  for (Block& b : p.blocks) {
    if (b.form == CallForm::Dispatcher) continue;
    std::string why;
    b.routine = find(b.type, &why);
    if (b.routine == nullptr) faults.add(b.line, "block \"" + b.name + "\": " + why);
  }
}

// Once every block's set-up has recorded its thermodynamic options: a
// connection of two molar (vapour) enthalpies of blocks whose enthalpy
// methods differ joins numbers of different bases (with and without heats of
// formation) and is refused. Solid enthalpies come from the coke properties
// in every method and are not molar. A block that recorded no method is not
// judged.
void enthalpy_methods_agree(const Plant& p, Faults& faults) {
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
    faults.add(c.line, "\"" + p.var_name(c.a) + "\" (enthalpy method " + method(ma) + ") and \"" +
                           p.var_name(c.b) + "\" (enthalpy method " + method(mb) +
                           ") are molar enthalpies on different bases and cannot be connected");
  }
}

// ---- the plant's files -------------------------------------------------------------

// The model directory a plant names, as its assembly forms it.
std::string model_folder(const PlantText& t, const std::string& plant_dir) {
  fs::path d = fs::path(plant_dir.empty() ? "." : plant_dir);
  if (!t.directory.empty()) d = fs::path(t.directory).is_absolute() ? fs::path(t.directory) : d / t.directory;
  return d.lexically_normal().string();
}

// Before anything of the plant is read: the lock of the model directory
// and of the plant file's folder (its report) taken, every journal a write
// cut off there left finished or undone, and the stray temporaries of the
// plant's blocks and report removed, each said; the folders are then held
// shared until the blocks are set up. False, said, when a journal cannot be
// taken, or (*BUSY then set) when another program held a folder past the wait.
bool settle_plant_folders(const PlantText& t, const std::string& plant_dir, bool* busy = nullptr) {
  const std::string models = model_folder(t, plant_dir);
  const std::string here = fs::path(plant_dir.empty() ? "." : plant_dir).lexically_normal().string();
  std::error_code ec;
  const bool one = fs::equivalent(models, here, ec) && !ec;
  std::vector<std::string> names;
  for (const BlockDecl& b : t.blocks) {
    const std::vector<std::string> of = buildrecord::file_names(b.name);
    names.insert(names.end(), of.begin(), of.end());
  }
  std::vector<std::string> report_names;
  if (!t.report_stdout)
    report_names.push_back(t.report.empty() ? fs::path(t.source).filename().replace_extension(".rpt").string()
                                            : t.report);
  if (one) names.insert(names.end(), report_names.begin(), report_names.end());
  struct Use {
    std::string key, dir;
    std::vector<std::string> names;
  };
  std::vector<Use> uses{{canonical_path(models), models, names}};
  if (!one) uses.push_back({canonical_path(here), here, report_names});
  // Taken in one order whatever the plant: two runs that each hold one
  // folder never wait for each other's other one.
  std::sort(uses.begin(), uses.end(), [](const Use& a, const Use& b) { return a.key < b.key; });
  for (const Use& u : uses) {
    if (!fs::is_directory(u.dir, ec)) continue;
    std::string why;
    // The folder named so that the sentence's full stop is not taken for
    // part of it ("from .." for the working folder).
    const std::string from = u.dir == "." ? "the working folder" : "folder \"" + u.dir + "\"";
    if (!mdl::settle_for_use(u.dir, u.names, "of the plant's files from " + from, &why)) {
      say(t.source + ": " + why + ".");
      if (busy != nullptr) *busy = mdl::stopped_by_lock(why);
      return false;
    }
  }
  return true;
}

// How to write a block's files again, from its family's row: its
// builder, or fccfixed for a block the host describes.
bool host_describes(const Block& b) { return b.row != nullptr && b.row->layout != nullptr; }

// The command that rebuilds a block in its folder; with KEEP, with the
// build's option that starts its unknowns from their saved values, in the
// plant's unit set (the rebuild after a changed .CFG that keeps the plant
// at its solution).
std::string rebuild_hint(const Plant& p, const Block& b, bool keep = false) {
  const std::string in = " in " + (p.model_dir.empty() ? std::string("./") : p.model_dir);
  if (host_describes(b)) return "fccfixed " + std::string(programs::text(b.row->routine)) + " " + b.name + in;
  // The builder in the plant's unit set: one of the other set would make
  // model files the plant refuses.
  const std::string how = std::string(keep ? " --keep-values" : "") +
                          (p.units == UnitSetChoice::Metric ? " --units METRIC" : "");
  const std::string_view builder = b.row != nullptr ? programs::text(b.row->builder) : std::string_view();
  if (!builder.empty()) return "fccbuild " + std::string(builder) + how + in;
  return "its family's builder" + (how.empty() ? std::string() : " with" + how) + in;
}

// Each block's configuration and model files against the record of its
// build. Set-up reads the .CFG again, and every statement has a default: a
// .CFG changed since the build would give other results without a word;
// model files of another build would be solved as this one's. A block of a
// family that reads no configuration whose files have no record (built
// before records were kept) is set up as it is, with a note. A block that
// does not match is a fault of its block statement.
void builds_match(const Plant& p, Faults& faults) {
  for (const Block& b : p.blocks) {
    const std::string rebuild = "rebuild the model (" + rebuild_hint(p, b) + ")";
    const auto refuse = [&](const std::string& what) { faults.add(b.line, "block \"" + b.name + "\": " + what); };
    const std::string record = find_existing(p.model_dir, b.name, buildrecord::kExtension);
    if (record.empty()) {
      const std::string path = join_path(p.model_dir, b.name, buildrecord::kExtension);
      if (reads_configuration(b)) {
        refuse("it has no build record (" + path +
               "): its model files cannot be checked against the configuration they were built from; " + rebuild);
      } else {
        say("Note: block \"" + b.name + "\" has no build record (" + path +
            "): its model files were made before records were kept, and are not checked against what they were "
            "made from.");
      }
      continue;
    }
    std::string why;
    const std::optional<std::string> text = buildrecord::file_text(record, &why);
    if (!text) {
      // A read that failed is not damage: the system's reason, and no rebuild asked for.
      refuse("its build record cannot be read: " + why);
      continue;
    }
    const std::optional<buildrecord::Record> r = buildrecord::parse(*text, &why);
    if (!r) {
      refuse("its build record " + record + " is damaged (" + why + "); " + rebuild);
      continue;
    }
    if (r->layout < 2) {
      refuse("its build record " + record + " is of an earlier layout, which does not name its model files; " +
             rebuild);
      continue;
    }
    if (!r->configured) {
      // The record of a block the host describes: of this block's own routine only.
      const std::string entry = b.entry.empty() ? std::string("no entry routine") : b.entry;
      if (!host_describes(b)) {
        refuse("its build record " + record + " is that of a block the host describes (with " + r->routine +
               "), but the host does not describe its model files' " + entry + "; " + rebuild);
        continue;
      }
      if (r->routine != b.entry) {
        refuse("its build record " + record + " is that of a block the host describes with " + r->routine +
               ", but its model files name " + entry + "; " + rebuild);
        continue;
      }
    } else {
      const std::string cfg = find_existing(p.model_dir, b.name, "CFG");
      if (cfg.empty()) {
        refuse("its configuration " + join_path(p.model_dir, b.name, "CFG") +
               ", which its model files were built from, is missing; restore it or rebuild the model");
        continue;
      }
      const std::optional<std::string> cfg_text = buildrecord::file_text(cfg, &why);
      if (!cfg_text) {
        refuse("its configuration cannot be read: " + why);
        continue;
      }
      const std::string digest = buildrecord::configuration_digest(*cfg_text);
      if (digest.empty()) {
        refuse(buildrecord::no_digest(cfg));
        continue;
      }
      if (digest != r->digest) {
        refuse("its configuration " + cfg + " has changed since its model files were built (" + record +
               "); rebuild the model or restore " + cfg + "; to rebuild it so that the plant still starts from its "
               "solution, keep its saved values (" + rebuild_hint(p, b, true) + ", with the answers of its build)");
        continue;
      }
    }
    // Every model file there is one the build wrote, as it wrote it (the
    // variable data's values aside, which a save rewrites).
    for (const buildrecord::FileDigest& f : r->files) {
      const std::size_t dot = f.file.rfind('.');
      if (dot == std::string::npos || f.file.substr(0, dot) != b.name ||
          !mdl::kind_of(std::string_view(f.file).substr(dot + 1)))
        refuse("its build record " + record + " names " + f.file + ", which is not a model file of \"" + b.name +
               "\"; " + rebuild);
    }
    for (mdl::Kind k : mdl::kKinds) {
      const std::string ext(mdl::extension(k));
      const std::string path = find_existing(p.model_dir, b.name, ext);
      const auto listed = std::find_if(r->files.begin(), r->files.end(), [&](const buildrecord::FileDigest& f) {
        return f.file.size() == b.name.size() + 1 + ext.size() && f.file.compare(0, b.name.size(), b.name) == 0 &&
               fcc::feq_nocase(std::string_view(f.file).substr(b.name.size() + 1), ext);
      });
      if (path.empty() && listed == r->files.end()) continue;
      if (path.empty()) {
        refuse("its model file " + join_path(p.model_dir, b.name, ext) + ", which its build wrote (" + record +
               "), is missing; " + rebuild);
        continue;
      }
      if (listed == r->files.end()) {
        refuse(path + " is not a file its build wrote (" + record + "): it is of another build; " + rebuild);
        continue;
      }
      std::optional<std::string> file = text_read(path);
      if (!file) file = buildrecord::file_text(path, &why);
      const std::optional<std::string> digest = file ? buildrecord::model_file_digest(path, *file, &why) : std::nullopt;
      if (!digest) {
        refuse(why);
      } else if (*digest != listed->digest) {
        refuse(path + " is not the file its build wrote (" + record +
               "): it has changed since, or it is of another build; " + rebuild + " or restore the build's files");
      }
    }
  }
}

// A file as the runner compares it with another: its absolute path with the
// folders' links resolved and the extension in lower case (the model files
// are found whatever the case of their extensions), and the file itself
// when it exists.
struct FileIdentity {
  std::string key;
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
};

FileIdentity identity(const std::string& path) {
  FileIdentity id;
  std::error_code ec;
  const fs::path abs = fs::absolute(path, ec).lexically_normal();
  id.key = mdl::path_key((fs::path(canonical_path(abs.parent_path().string())) / abs.filename()).string());
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    id.exists = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
  }
  return id;
}

bool same_file(const FileIdentity& a, const FileIdentity& b) {
  return a.key == b.key || (a.exists && b.exists && a.dev == b.dev && a.ino == b.ino);
}

// The files a solve writes (the report, with --save every block's variable
// data), checked before any block is called: the report must not be a model
// file, a build record, a configuration, a build message file, a compiled
// kinetic network, the plant file or any other file the plant reads, and no
// file may be named twice: each that is is a fault of the plant file (the
// report's name judged no further once it is refused).
void write_targets_sound(const Plant& p, const std::string& plant_file, bool save, Faults& faults) {
  struct Target {
    std::string path, what;
  };
  std::vector<Target> targets;
  const auto refuse = [&](const std::string& what) { faults.add(0, what); };
  if (!p.report_path.empty()) {
    const std::string ext = fs::path(mdl::path_key(p.report_path)).extension().string();
    const std::string bare = ext.empty() ? ext : ext.substr(1);
    const char* kind = nullptr;
    for (mdl::Kind k : mdl::kKinds)
      if (bare == mdl::extension(k)) kind = "a model file";
    if (bare == buildrecord::kExtension) kind = "a build record";
    if (bare == "cfg") kind = "a configuration file";
    if (bare == "err") kind = "a build message file";
    if (bare == "xks") kind = "a compiled kinetic network";
    if (bare == "answers") kind = "a builder's answers";
    if (bare == "seed") kind = "a stream seed's description";
    if (kind != nullptr) {
      refuse("the report \"" + p.report_path + "\" would replace " + kind + " (extension " + ext +
             "); name a report file of another kind");
      return;
    }
    // The report, and beside it the one a failed solve writes its last iterate to.
    for (const Target& t : {Target{p.report_path, "the report"},
                            Target{failed_report_path(p.report_path), "the report of a failed solve"}}) {
      // The names of the files a write of the runner's own keeps beside the
      // files: a report of one is taken for it (a journal stops every later
      // run, a temporary is removed by the next start).
      const std::string leaf = fs::path(t.path).filename().string();
      if (const std::string_view own = mdl::own_file_kind(leaf); !own.empty()) {
        refuse(t.what + " \"" + t.path + "\" has the name of " + std::string(own) +
               ", a file of the runner's own; name another report file");
        return;
      }
      const FileIdentity report = identity(t.path);
      if (same_file(report, identity(plant_file))) {
        refuse(t.what + " \"" + t.path + "\" is the plant file itself; name another report file");
        return;
      }
      for (const Block& b : p.blocks) {
        std::vector<std::string> read;
        for (mdl::Kind k : mdl::kKinds) read.push_back(find_existing(p.model_dir, b.name, mdl::extension(k)));
        read.push_back(find_existing(p.model_dir, b.name, "CFG"));
        read.push_back(find_existing(p.model_dir, b.name, buildrecord::kExtension));
        for (const std::string& f : read)
          if (!f.empty() && same_file(report, identity(f))) {
            refuse(t.what + " \"" + t.path + "\" is " + f + ", a file the plant reads; name another report file");
            return;
          }
      }
      targets.push_back(t);
    }
  }
  if (save) {
    for (const Block& b : p.blocks) {
      std::string path = find_existing(p.model_dir, b.name, mdl::extension(mdl::Kind::MVD));
      if (path.empty()) path = join_path(p.model_dir, b.name, mdl::extension(mdl::Kind::MVD));
      targets.push_back({path, "the variable data of block \"" + b.name + "\""});
    }
  }
  std::vector<FileIdentity> ids;
  for (const Target& t : targets) ids.push_back(identity(t.path));
  for (std::size_t a = 0; a < targets.size(); ++a)
    for (std::size_t b = 0; b < a; ++b)
      if (same_file(ids[a], ids[b])) {
        refuse(targets[b].what + " (" + targets[b].path + ") and " + targets[a].what + " (" + targets[a].path +
               ") are one file: the files a run writes must be distinct");
        return;
      }
}
}  // namespace

namespace {

// What the checks of a plant's files take beside the plant.
struct CheckedRun {
  const std::string& plant_file;
  const RunOptions* run;  // nullptr: a preparation of no run (prepare_plant)
  RoutineFinder routines;
  Dispatcher dispatcher;
};

// The checks of the files a plant reads and a run writes, in order, once
// the plant is assembled and before any block is called: every one runs,
// each adding its faults to the plant's (its notes it says), so that the
// faults of every file come in one run.
using FileCheck = void (*)(Plant& p, const CheckedRun& c, Faults& faults);
constexpr FileCheck kFileChecks[] = {
    [](Plant& p, const CheckedRun& c, Faults& faults) { dispatcher_types(p, c.dispatcher, faults); },
    [](Plant& p, const CheckedRun&, Faults& faults) { builds_match(p, faults); },
    // Of a solve only (a check writes nothing).
    [](Plant& p, const CheckedRun& c, Faults& faults) {
      if (c.run != nullptr && !c.run->check) write_targets_sound(p, c.plant_file, c.run->save, faults);
    },
    [](Plant& p, const CheckedRun& c, Faults& faults) { find_routines(p, c.routines, faults); },
};

// The faults said, as the runner lists them: the plant is refused.
int refused(const Faults& faults) {
  for (const std::string& line : faults.listing()) say(line);
  return kExitBadInput;
}

// Every block set up with the plant file's settings, its reports kept in
// memory until the plant has converged; then what only a set-up tells is
// judged. A set-up that fails is a fault of the description or of the
// block's files (what the runner can tell of it added to FAULTS); one that
// fails its refresh query fails the plant.
int set_up(Plant&& plant, Dispatcher dispatcher, Faults& faults, std::unique_ptr<PreparedPlant>& out) {
  const i64 rpt = get_int("RPT").value_or(kUnitRpt);
  attach_memory(rpt);
  auto pp = std::make_unique<PreparedPlant>(std::move(plant), dispatcher);
  pp->report_unit = rpt;
  apply_settings(pp->plant, pp->ev);
  const bool set_up = pp->ev.setup();
  // Every file of the plant is read: the folders are no longer held.
  mdl::release_folders();
  if (!set_up) {
    say("The plant failed: " + pp->ev.failure() + ".");
    // A set-up reads the configuration and compares it with the model files:
    // its failure is a fault of the description or of those files.
    if (pp->ev.failed_mode() != kModeSetup) return kExitFailed;
    const std::size_t b = pp->ev.failed_block();
    if (const std::string why = explain_setup(pp->plant, b); !why.empty()) faults.add(pp->plant.blocks[b].line, why);
    return refused(faults);
  }
  enthalpy_methods_agree(pp->plant, faults);
  if (!faults.empty()) return refused(faults);
  out = std::move(pp);
  return kExitSolved;
}

// The preparation of a plant, pass after pass: its description read, the
// folders it reads settled (before any model file is read, and only of a
// description whose statements read), the plant assembled and judged (see
// assemble), its files checked (with RUN, those the run writes as well),
// its direct blocks' routines found, every block set up. Every pass adds
// its faults to one collection, said together; a pass that needs what a
// faulty one did not give (the set-up after a fault of the files) is not
// run.
int prepare(const std::string& plant_file, Dispatcher dispatcher, RoutineFinder routines, const RunOptions* run,
            std::unique_ptr<PreparedPlant>& out) {
  out.reset();
  const std::optional<std::string> text = read_plant_file(plant_file);
  if (!text) return kExitBadInput;
  const std::string plant_dir = fs::path(plant_file).parent_path().string();
  Faults faults(plant_file);
  const PlantText t = read_plant_text(*text, faults);
  // The texts this run reads, to be checked before a write replaces them.
  forget_texts_read();
  bool busy = false;
  if (faults.empty() && !settle_plant_folders(t, plant_dir, &busy)) return busy ? kExitFailed : kExitBadInput;
  const bool list = run != nullptr && run->list;
  std::optional<Plant> partial;
  std::optional<Plant> plant = assemble(t, plant_dir, faults, list ? &partial : nullptr);
  // A list reads the model files and calls no model; of a faulty plant it
  // lists what loaded, then the faults.
  if (list) {
    const Plant* listed = plant ? &*plant : partial ? &*partial : nullptr;
    if (listed != nullptr && !run->list_block.empty() &&
        std::none_of(listed->blocks.begin(), listed->blocks.end(),
                     [&](const Block& b) { return upper(b.name) == upper(run->list_block); }))
      faults.add(0, "no block " + quoted_word(run->list_block) + " to list: the plant's blocks that loaded are " +
                        listed_text(block_names(*listed)));
    else if (listed != nullptr)
      say_lines(plant_listing(*listed, run->list_block, !plant));
  }
  if (!plant || !faults.empty()) return refused(faults);
  if (list) return kExitListed;
  const CheckedRun checked{plant_file, run, routines != nullptr ? routines : programs::load_model_routine, dispatcher};
  for (const FileCheck check : kFileChecks) check(*plant, checked, faults);
  if (!faults.empty()) return refused(faults);
  return set_up(std::move(*plant), dispatcher, faults, out);
}

// The folders a run settles and writes in, with the lines said on the
// console; none held once the run is over.
// READS_ONLY for a run that writes nothing (a check, a list).
struct FolderUse : mdl::FolderAccess {
  explicit FolderUse(bool reads_only = false) : mdl::FolderAccess(say, reads_only) {}
};

}  // namespace

int prepare_plant(const std::string& plant_file, Dispatcher dispatcher, RoutineFinder routines,
                  std::unique_ptr<PreparedPlant>& out) {
  const FolderUse folders;
  return prepare(plant_file, dispatcher, routines, nullptr, out);
}

int run_plant(const std::string& plant_file, Dispatcher dispatcher, const RunOptions& options) {
  const FolderUse folders(options.check || options.list);
  std::unique_ptr<PreparedPlant> pp;
  if (const int rc = prepare(plant_file, dispatcher, options.routines, &options, pp); rc != kExitSolved)
    return rc == kExitListed ? kExitSolved : rc;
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
    return check_plant(ev, p, {}, options.verbose) ? kExitSolved : kExitFailed;
  }

  if (!hold_written_folders(p, options.save)) return kExitFailed;
  for (const Block& b : p.blocks) say("  Block " + b.summary());
  const SolveResult r = solve(ev, p, options.fresh);
  if (!r.converged) {
    write_failed(p, r);
    return kExitFailed;
  }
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
  say(stored_specified_head(p, p.report_path.empty() ? " (listed above)." : " (the report lists them)."));
  return kExitSolved;
}

std::string failed_report_path(const std::string& report) {
  fs::path f(report);
  const std::string ext = f.extension().string();
  return f.replace_extension().string() + ".failed" + ext;
}

}  // namespace eqhost::runner
