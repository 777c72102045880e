// fccxks: compile the built-in kinetic network to a compiled network file.
//
//   fccxks DIR NAME
//   fccxks --help     what it does, on standard output
//
// Generates, post-processes and counts the built-in network as the riser's
// configuration reader does, with the riser's option and thermo-option
// presets in the slot, and writes it as DIR/name.xks (NAME a mechanism
// name: letters, digits, "_" and "-", at most 8 characters; the file name is
// in lower case). The file is written in a scratch folder inside DIR and
// moved into place whole, so an existing file is replaced only by a
// complete one; the closing line names the file written and its size.
// Messages go to the console. Exit status 0 when the file was written, 1
// when the network or the file failed, 2 for a wrong command line.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/eqs_host.h"
#include "host/settings/hoststate.h"
#include "host/programs/usage.h"
#include "kinetics/builtin_network.h"
#include "riser/riser.h"

namespace {

using fcc::i64;
using namespace fcc::kin;

MechSlot g_slot;
MechBuild g_build;

// The tool's arguments (it has no option but --help), and its usage and help.
const eqhost::programs::UsageLine kArguments[] = {
    {"DIR", "the folder the file is written in (it must exist)"},
    {"NAME", "a mechanism name: letters, digits, _ and -, up to 8 characters"},
};
const eqhost::programs::Usage kUsage{
    "fccxks",
    "DIR NAME",
    "compiles the built-in kinetic network, with the riser's option\n"
    "presets, to the compiled network file DIR/name.xks (the name in lower\n"
    "case), which a riser's configuration names by FCC MECH FILE = NAME. An\n"
    "existing file is replaced only by a complete one.",
    kArguments,
    {},
    "",
    "Exit status: 0 the file was written, 1 the network or the file failed, 2 a\n"
    "wrong command line.",
    "docs/builders.md"};

int usage(std::string_view problem) { return eqhost::programs::usage(kUsage, problem); }

bool mechanism_name(const std::string& s) {
  if (s.empty() || s.size() > static_cast<std::size_t>(MECH_NAME_LEN)) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

// Writes the slot as NAME.xks into FOLDER; the error count.
i64 write_file(const std::string& folder, const std::string& name, i64 unit) {
  const std::string dir = folder + "/";
  std::string names = name;
  names.resize(MECH_NAME_LEN, ' ');
  char tag[10] = {'F', 'C', 'C', 'X', 'K', 'S', ' ', ' ', ' ', ' '};
  i64 start_count = 0, entry_count = 0;
  return xks_slot(g_slot, 2, fcc::FText(dir), names.data(), 1, tag, kMaxkin, unit, unit, &start_count, &entry_count);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto argument = [&](const std::string& a) {
    words.push_back(a);
    return std::string();
  };
  if (const std::optional<int> rc = eqhost::programs::read_command_line(kUsage, args, nullptr, argument)) return *rc;
  if (words.size() != 2)
    return usage(words.size() < 2 ? "DIR and NAME are both needed"
                                  : "DIR and NAME only: \"" + words[2] + "\" is one too many");
  if (!mechanism_name(words[1])) return usage("\"" + words[1] + "\" is no mechanism name");
  namespace fs = std::filesystem;
  const std::string folder = words[0], name = words[1];
  const i64 unit = eqhost::get_int("STD").value_or(eqhost::kUnitStd);
  fcc::Fixed<32> model("FCCXKS");
  EQX_RISOPDEF(g_slot.MechRiserOptions);
  i64 errors = 0;
  const i64 thermo_words = MECH_THERMO_WORDS;
  EQX_THMOPDEF(g_slot.MechThermoOptions, &thermo_words, &unit, &unit, &errors);
  if (errors == 0) errors = fill_builtin(g_slot, g_build, kMaxkin, model.text(), unit, unit);
  if (errors != 0) return 1;

  // A scratch folder beside the file, then the file moved into place.
  std::error_code ec;
  const std::string lower = [&] {
    std::string l = name;
    for (char& c : l) c = fcc::to_lower(c);
    return l;
  }();
  const fs::path scratch = fs::path(folder) / (".fccxks-" + lower);
  fs::remove_all(scratch, ec);
  if (!fs::create_directory(scratch, ec)) {
    std::fprintf(stderr, "fccxks: cannot make the scratch folder \"%s\"\n", scratch.c_str());
    return 1;
  }
  errors = write_file(scratch.string(), name, unit);
  const fs::path target = fs::path(folder) / (lower + ".xks");
  if (errors == 0) fs::rename(scratch / (lower + ".xks"), target, ec);
  std::error_code left;
  fs::remove_all(scratch, left);
  if (errors != 0 || ec) {
    if (ec)
      std::fprintf(stderr, "fccxks: cannot move the file into \"%s\": %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  const std::uintmax_t bytes = fs::file_size(target, ec);
  if (ec) {
    std::fprintf(stderr, "fccxks: \"%s\" is not there after the move: %s\n", target.c_str(), ec.message().c_str());
    return 1;
  }
  std::printf("fccxks: %s written (%ju bytes)\n", target.c_str(), bytes);
  return 0;
}
