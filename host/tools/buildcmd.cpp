#include "host/tools/buildcmd.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/settings/installed.h"
#include "host/modelfiles/modelfiles.h"
#include "host/console/msgbox.h"
#include "host/tools/buildrecord.h"
#include "host/programs/families.h"
#include "host/programs/usage.h"
#include "host/units/units.h"

namespace eqhost::buildcmd {

namespace {

// Workspace sizes: room for the largest model of the library.
constexpr eqs_int kRealWords = 2000000, kIntWords = 2000000, kChars = 20000000;

// The command's arguments and options, and its usage and help with the
// library's builders listed in the help.
const programs::UsageLine kArguments[] = {
    {"BUILDER", "the console builder by its exported name (EQS_CSRCMAK, ...)"},
};
const programs::Option kOptions[] = {
    {"--answers", "FILE", "the builder's answers from FILE, one a line"},
    {"--units", "SET", "the unit set as the plant's: METRIC, or ENGLISH (the default)"},
    {"--keep-values", "", "the model's unknowns start from the saved values of the files it replaces"},
};

programs::Usage command_usage(std::span<const Builder> table) {
  std::string more = "The builders:\n";
  for (const Builder& b : table)
    more += "  " + std::string(b.routine) + std::string(b.routine.size() < 14 ? 14 - b.routine.size() : 1, ' ') +
            std::string(b.model) + "\n";
  return {"fccbuild",
          "BUILDER [--answers=FILE] [--units=METRIC|ENGLISH] [--keep-values]",
          "generates a model's files (.mvd, .mpd, .msd, .ppd, with .mdl or .mcd\n"
          "or both) in the working folder with its family's console builder, from\n"
          "its .CFG file, with the record of the .CFG they were built from (.mbr:\n"
          "the runner refuses the block once the .CFG has changed) and the\n"
          "builder's messages (.ERR).",
          kArguments,
          kOptions,
          more,
          "Exit status: 0 the model was generated, 1 it was not (or the dialogue was\n"
          "left), 2 a wrong command line, a builder the library lacks, or answers that\n"
          "cannot be read.",
          "docs/builders.md"};
}

// A builder's name: "EQS_" or "EQX_", the family's letters and digits, "MAK".
bool builder_name(const std::string& s) {
  if (s.size() < 8 || s.size() > 31 || (s.compare(0, 4, "EQS_") != 0 && s.compare(0, 4, "EQX_") != 0) ||
      s.compare(s.size() - 3, 3, "MAK") != 0)
    return false;
  for (std::size_t k = 4; k < s.size(); ++k)
    if (!((s[k] >= 'A' && s[k] <= 'Z') || (s[k] >= '0' && s[k] <= '9'))) return false;
  return true;
}

void list_builders(std::span<const Builder> table) {
  for (const Builder& b : table)
    std::fprintf(stderr, "  %-14.*s %.*s\n", static_cast<int>(b.routine.size()), b.routine.data(),
                 static_cast<int>(b.model.size()), b.model.data());
}

int unknown_builder(const std::string& routine, std::span<const Builder> table) {
  std::fprintf(stderr, "fccbuild: %s is not a console builder of the model library; the builders are:\n",
               routine.c_str());
  list_builders(table);
  return 2;
}

// Close the build message file, opened on the unit of "OUT" or of "ERR"
// (the builders use either). A unit that is no file is left as it is.
void close_message_files() {
  for (const char* key : {"OUT", "ERR"}) {
    const std::optional<i64> u = get_int(key);
    if (!u) continue;
    const TextUnit* t = find_unit(*u);
    if (t == nullptr || t->kind != TextUnit::Kind::File) continue;
    const std::string path = t->path;
    errno = 0;
    const bool closed = close_unit(*u);
    const int err = errno;
    if (!closed)
      std::fprintf(stderr, "fccbuild: the message file %s could not be written whole%s%s%s\n", path.c_str(),
                   err != 0 ? " (" : "", err != 0 ? std::strerror(err) : "", err != 0 ? ")" : "");
  }
}

void console_line(const std::string& line) { put_line(get_int("STD").value_or(kUnitStd), line); }

// The end of a build that succeeded: the model files it wrote (held until
// now) and the record of each model, put in place as one set; then the
// stray temporaries of earlier writes of those models removed (unless the
// set's own clearing up failed: the next start settles both). The record
// names the configuration as the builder read it and the digest of every
// model file the build wrote. False, with the line that says why in
// REFUSAL, when the set cannot be written: then no file is (or, said so,
// some or all are, but may not be on the disk). True with the line in
// LEFTOVER when every file is written and only the clearing up after them
// failed (what it left the next run or build removes); LEFTOVER is empty
// otherwise.
bool put_build_in_place(std::string& refusal, std::string& leftover) {
  namespace fs = std::filesystem;
  std::set<std::pair<std::string, std::string>> models;  // folder, model name
  for (const std::string& path : mdl::held_paths())
    models.emplace(fs::path(path).parent_path().string(), fs::path(path).stem().string());
  mdl::FileSet records;
  const auto refuse = [&](const std::string& why) {
    mdl::drop_held();
    refusal = " The model files cannot be put in place: " + why + ". No model file was written.";
    return false;
  };
  for (const auto& [dir, name] : models) {
    // The configuration as the builder read it (even if it is gone since);
    // one it did not read, as it is now.
    std::string cfg = find_existing(dir, name, "CFG");
    if (cfg.empty()) cfg = join_path(dir, name, "CFG");
    std::optional<std::string> text = text_read(cfg);
    if (!text && find_existing(dir, name, "CFG").empty()) continue;  // a model of no configuration
    std::vector<std::pair<std::string, std::string>> files;
    for (mdl::Kind k : mdl::kKinds)
      if (std::optional<std::string> text = mdl::held_file(dir, name, mdl::extension(k)))
        files.emplace_back(join_path(dir, name, mdl::extension(k)), std::move(*text));
    std::string why;
    const std::optional<std::vector<buildrecord::FileDigest>> digests = buildrecord::file_digests(files, &why);
    if (!digests) return refuse(why);
    if (!text) text = buildrecord::file_text(cfg, &why);
    if (!text) return refuse("the configuration of model \"" + name + "\" cannot be read for its build record: " + why);
    // A record without its digest would read as damaged: none is written.
    if (buildrecord::configuration_digest(*text).empty()) return refuse(buildrecord::no_digest(cfg));
    records.add(buildrecord::record_path(dir, name),
                buildrecord::built_from(fs::path(cfg).filename().string(), *text, *digests));
  }
  std::string why;
  leftover.clear();
  if (!mdl::commit_held(std::move(records), &why)) {
    // Said as the files are: written, in place but maybe not on the disk, or not in place.
    const std::string placed = mdl::set_placed_text();
    if (placed.empty()) {
      refusal = " The model files cannot be put in place: " + why +
                (mdl::set_partly_written() ? "." : ". No model file was written.");
      return false;
    }
    const std::string line = " The model files are " + placed + ".";
    if (mdl::set_placed() != mdl::Placed::OnDisk) {
      refusal = line;
      return false;
    }
    // Left for the next start, as the line says (a settle now would take
    // this build's own journal for one cut off).
    leftover = line;
    return true;
  }
  for (const auto& [dir, name] : models)
    mdl::settle_for_use(dir, buildrecord::file_names(name), "of model \"" + name + "\"", &why);
  return true;
}

// --keep-values: the unknowns of each model the build wrote (the variables
// its equations determine, role 'B') take the values of the variable data
// the build replaces, variable by variable of the same name and label (so
// of the same unit); the specified ones keep the build's (its
// configuration's, its other models' streams). A rebuilt block so starts
// where its plant was solved; the values are only where the solve starts,
// so the specified values, which the result rests on, are never taken from
// the old files. False, with the line that says why in REFUSAL, when a
// model has no variable data to take them from, it cannot be read, or none
// of its unknowns is in it.
bool keep_saved_values(std::string& refusal) {
  namespace fs = std::filesystem;
  const auto refuse = [&](const std::string& why) {
    mdl::drop_held();
    refusal = " --keep-values: " + why + ". No model file was written.";
    return false;
  };
  for (const std::string& path : mdl::held_paths()) {
    const std::string ext = fs::path(path).extension().string();
    if (ext.size() < 2 || mdl::kind_of(std::string_view(ext).substr(1)) != mdl::Kind::MVD) continue;
    const std::string dir = fs::path(path).parent_path().string(), name = fs::path(path).stem().string();
    std::string why;
    const std::optional<std::string> held = mdl::held_file(dir, name, "mvd");
    std::optional<mdl::VariableData> built = held ? mdl::decode_variables(*held, path, &why) : std::nullopt;
    if (!built) return refuse("the variable data the build wrote cannot be read again: " + why);
    // The file on disk, not the held one the readers would give; named as
    // the runner names a file of the working folder (./NAME.mvd).
    const std::string saved = find_existing(dir, name, "mvd");
    const auto shown = [&](const std::string& file) {
      return dir.empty() ? "./" + fs::path(file).filename().string() : file;
    };
    if (saved.empty())
      return refuse("model \"" + name + "\" has no saved variable data (" + shown(path) + ") to take them from");
    const std::optional<std::string> text = read_file_text(saved, kMostTextBytes, &why);
    const std::optional<mdl::VariableData> old = text ? mdl::decode_variables(*text, saved, &why) : std::nullopt;
    if (!old) return refuse("its saved variable data cannot be read: " + why);
    // Replaced only if it still holds this text then (no other program wrote it since).
    note_text_read(saved, *text);
    std::map<std::string, std::size_t> at;
    for (std::size_t k = old->names.size(); k-- > 0;) at[old->names[k]] = k;
    const std::string& role = built->flags[mdl::kRoleFlag];
    i64 unknowns = 0, kept = 0;
    for (std::size_t k = 0; k < built->names.size(); ++k) {
      if (k >= role.size() || role[k] != 'B') continue;
      ++unknowns;
      const auto it = at.find(built->names[k]);
      if (it == at.end() || old->labels[it->second] != built->labels[k]) continue;
      built->values[k] = old->values[it->second];
      ++kept;
    }
    if (unknowns > 0 && kept == 0)
      return refuse("none of the unknowns of model \"" + name + "\" is in " + shown(saved) +
                    " under its name and unit (another unit set, or another model's files)");
    std::optional<std::string> updated = mdl::encode(*built, &why);
    if (!updated) return refuse(why);
    // A later commit of a held path replaces the held file.
    mdl::FileSet set;
    set.add(path, std::move(*updated));
    if (!set.commit(&why)) return refuse(why);
    const i64 specified = static_cast<i64>(built->names.size()) - unknowns;
    std::string line = " The unknowns of model \"" + name + "\" start from its saved values (" + shown(saved) +
                       "): " + std::to_string(kept) + " of " + std::to_string(unknowns);
    if (kept < unknowns)
      line += " (the other " + std::to_string(unknowns - kept) +
              ", not in it under their name and unit, from the build's)";
    line += "; its " + std::to_string(specified) + " specified variables take the build's values.";
    console_line(line);
  }
  return true;
}

// Is LINE, its indent aside, a box's title line with WORD ("+--- WORD ---+"),
// or with no word a box's closing line ("+------+")?
bool box_line(std::string_view line, std::string_view word) {
  const std::string_view t = fcc::trim(line);
  if (t.size() < 4 || t.front() != '+' || t.back() != '+') return false;
  const std::string_view inner = t.substr(1, t.size() - 2);
  const auto dashes = [](std::string_view s) {
    return !s.empty() && s.find_first_not_of('-') == std::string_view::npos;
  };
  if (word.empty()) return dashes(inner);
  const std::string padded = " " + std::string(word) + " ";
  const std::size_t at = inner.find(padded);
  return at != std::string_view::npos && dashes(inner.substr(0, at)) && dashes(inner.substr(at + padded.size()));
}

// A build's closing box as the build command meets it on its way to a unit:
// the build's files are put in place (or refused) before its SUCCESS box is
// written, so that the box is true when it is shown and the pause after it
// loses nothing. A box whose files cannot be put in place is left out on
// every unit, the line that says why written in its place, and the builder
// is told (success_refused), which then closes with its failure box. A box
// whose files are written but whose clearing up failed comes after the line
// that says what was left.
struct ClosingBox {
  enum class Then { Awaited, Written, Refused };
  Then then = Then::Awaited;
  bool keep_values = false;
  std::string refusal;        // why the files were not put in place
  std::string leftover;       // written, but what their clearing up left (said before the box)
  std::set<i64> leaving_out;  // units whose refused SUCCESS box is being left out
  std::set<i64> told;         // units the leftover was said on
};
ClosingBox& closing_box() {
  static ClosingBox b;
  return b;
}

bool before_each_line(i64 unit, std::string_view text) {
  ClosingBox& b = closing_box();
  if (b.leaving_out.count(unit) != 0) {
    if (box_line(text, "")) b.leaving_out.erase(unit);
    return false;
  }
  if (!box_line(text, "SUCCESS")) return true;
  if (b.then == ClosingBox::Then::Awaited) {
    const mdl::WriteRecord record = mdl::write_record();
    if (!generated(record.written, record.failed, written(kUnitStd))) {
      mdl::drop_held();
      b.refusal =
          " The model files cannot be put in place: the build's writers failed (above). No model file was written.";
      b.then = ClosingBox::Then::Refused;
    } else {
      b.then = (!b.keep_values || keep_saved_values(b.refusal)) && put_build_in_place(b.refusal, b.leftover)
                   ? ClosingBox::Then::Written
                   : ClosingBox::Then::Refused;
    }
    if (b.then == ClosingBox::Then::Refused) set_success_refused(true);
    set_closing_pause(true);
  }
  if (b.then == ClosingBox::Then::Written) {
    // Once on each unit the box goes to, just before it (its blank line kept).
    if (!b.leftover.empty() && b.told.insert(unit).second) {
      put_line(unit, b.leftover);
      put_line(unit, "");
    }
    return true;
  }
  // The reason in the box's place, on the console and in the message file.
  put_line(unit, b.refusal);
  b.leaving_out.insert(unit);
  return false;
}

}  // namespace

std::span<const Builder> library_builders(std::string* why) {
  // The rows of the library's table that have a builder, in its order.
  static const std::vector<Builder> builders = [] {
    std::vector<Builder> b;
    for (const FccFamily& f : programs::table())
      if (f.builder_form != FCC_BUILDER_NONE && !programs::text(f.builder).empty())
        b.push_back({programs::text(f.builder), programs::text(f.description),
                     f.builder_form == FCC_BUILDER_HOST_WORD ? Form::HostWord : Form::Six});
    return b;
  }();
  programs::table(why);
  return builders;
}

const Builder* find_builder(std::span<const Builder> table, std::string_view routine) {
  const auto it = std::find_if(table.begin(), table.end(), [&](const Builder& b) { return b.routine == routine; });
  return it == table.end() ? nullptr : &*it;
}

bool is_error_title(std::string_view line) { return box_line(line, "ERROR"); }

bool generated(i64 files_written, i64 write_failures, std::string_view console) {
  if (files_written < 1 || write_failures != 0) return false;
  while (!console.empty()) {
    const std::size_t end = console.find('\n');
    if (is_error_title(console.substr(0, end))) return false;
    console = end == std::string_view::npos ? std::string_view() : console.substr(end + 1);
  }
  return true;
}

int command(const std::vector<std::string>& args, std::span<const Builder> table, const Resolver& resolve) {
  const programs::Usage u = command_usage(table);
  std::string routine, answers, units;
  bool with_answers = false, keep_values = false;
  const auto option = [&](const programs::Option& o, const std::string& v) -> std::string {
    if (o.name == "--keep-values") {
      if (keep_values) return "--keep-values is given twice";
      keep_values = true;
      return "";
    }
    if (o.name == "--answers") {
      if (with_answers) return "--answers is given twice";
      if (v.empty()) return "--answers takes the name of a file of answers, not an empty word";
      answers = v;
      with_answers = true;
      return "";
    }
    if (o.name == "--units") {
      if (!units.empty()) return "--units is given twice";
      if (v != "METRIC" && v != "ENGLISH" && v != "metric" && v != "english")
        return "--units takes METRIC or ENGLISH, not \"" + v + "\"";
      units = v;
    }
    return "";
  };
  const auto argument = [&](const std::string& a) -> std::string {
    if (!routine.empty()) return "one BUILDER only: \"" + a + "\" is one too many";
    routine = a;
    return "";
  };
  if (const std::optional<int> rc = programs::read_command_line(u, args, option, argument)) return *rc;
  if (routine.empty()) return programs::usage(u, "the BUILDER to run is missing");
  if (!builder_name(routine)) {
    // A family's name typed for its builder's ("csrc"): the usage, and the
    // builders to choose from.
    programs::usage(u, "\"" + routine + "\" is no builder's name (EQS_ or EQX_, capitals and digits, MAK)");
    std::fprintf(stderr, "The builders are:\n");
    list_builders(table);
    return 2;
  }
  const Builder* entry = find_builder(table, routine);
  if (entry == nullptr) return unknown_builder(routine, table);

  std::string why;
  void* const address = resolve(routine, &why);
  if (address == nullptr) {
    std::fprintf(stderr, "fccbuild: the %.*s builder %s is missing: %s\n", static_cast<int>(entry->model.size()),
                 entry->model.data(), routine.c_str(), why.c_str());
    return 2;
  }

  // The console ("STD", kept to judge the outcome) on standard output; the
  // host's own messages to the console until a builder opens its message
  // file.
  reset();
  attach_console(kUnitStd, true);
  // The host refuses another unit set once the models of this process have
  // looked their units up: then no builder runs, and the host's reason is
  // the command's (its message kept off the console).
  attach_memory(kUnitErr);
  if (!units.empty() && !set_char("UNITSET", units)) {
    const std::string_view refusal = eqhost::units::last_refusal();
    std::fprintf(stderr, "fccbuild: no model was built: %.*s\n", static_cast<int>(refusal.size()), refusal.data());
    return 1;
  }
  attach_redirect(kUnitErr, kUnitStd);
  if (with_answers) {
    if (std::string unread; !answers_from_file(answers, &unread)) {
      std::fprintf(stderr, "fccbuild: cannot read the answers in \"%s\": %s\n", answers.c_str(), unread.c_str());
      return 2;
    }
  } else {
    console_reads_stdin(true);
  }

  // The builder's workspaces, zero- and blank-filled: the host's placement
  // only hands out positions in them.
  const std::unique_ptr<double[]> rw(new double[kRealWords]());
  const std::unique_ptr<eqs_int[]> iw(new eqs_int[kIntWords]());
  const std::unique_ptr<char[]> cw(new char[kChars]);
  std::fill(cw.get(), cw.get() + kChars, ' ');
  mdl::clear_write_record();
  // A folder whose model files the build reads or writes is settled first
  // (a write cut off there finished or undone); the model files the build
  // writes are held until it has succeeded.
  const mdl::FolderAccess folders(console_line);
  mdl::drop_held();
  mdl::hold_writes(true);
  closing_box() = ClosingBox{};
  closing_box().keep_values = keep_values;
  set_line_filter(before_each_line);
  if (entry->form == Form::HostWord) {
    eqs_int host_word = 0;
    reinterpret_cast<HostWordBuilder>(address)(&kRealWords, &kIntWords, &kChars, rw.get(), iw.get(), cw.get(),
                                               &host_word, 1);
  } else {
    reinterpret_cast<SixBuilder>(address)(&kRealWords, &kIntWords, &kChars, rw.get(), iw.get(), cw.get(), 1);
  }
  set_line_filter(nullptr);
  set_closing_pause(false);
  set_success_refused(false);
  const mdl::WriteRecord record = mdl::write_record();

  close_message_files();
  const std::string console = written(kUnitStd);
  const ClosingBox::Then then = closing_box().then;
  bool ok = then == ClosingBox::Then::Written ||
            (then == ClosingBox::Then::Awaited && generated(record.written, record.failed, console));
  if (ok && then == ClosingBox::Then::Awaited) {
    // A builder that wrote no SUCCESS box: its files go in place at its end.
    std::string refusal, leftover;
    ok = (!keep_values || keep_saved_values(refusal)) && put_build_in_place(refusal, leftover);
    if (!ok) console_line(refusal);
    if (ok && !leftover.empty()) console_line(leftover);
  } else if (!ok) {
    mdl::drop_held();
    // The configuration reader's boxes send the reader to "the EQS manual":
    // ours is the statements page.
    if (console.find("Check the EQS manual for valid") != std::string::npos)
      std::printf("fccbuild: the configuration's statements of each family are listed in %s.\n",
                  installed::docs_file("docs/statements.md").c_str());
  }
  std::fflush(stdout);
  return ok ? 0 : 1;
}

}  // namespace eqhost::buildcmd
