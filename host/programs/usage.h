// The command lines of the host's tools, one form for all of them: each
// tool's options are one table, which gives both the parsing (getopt_long:
// "--name", "--name VALUE" or "--name=VALUE", "--" before arguments that
// begin with "-") and the help's lines; --help (what the tool does, its
// usage, one line for each argument and option, the exit statuses and the
// page of the docs installed with the program to read) goes to standard
// output, and a wrong command line (what is wrong, the usage and the same
// lines) to standard error.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eqhost::programs {

// Exit status of a wrong command line, in every tool.
inline constexpr int kExitUsage = 2;

// An argument and what it is, on one line.
struct UsageLine {
  std::string_view name;  // "PLANT"
  std::string text;
};

// An option: its name, the name of its value (its help line reads
// "--units=SET"; "" for a flag, which takes none), what it does on one
// line, and for a flag the setting it sets (nullptr: the tool's own
// handling takes it, see read_command_line).
struct Option {
  std::string_view name;   // "--units"
  std::string_view value;  // "SET"
  std::string_view text;
  bool* flag = nullptr;
};

struct Usage {
  std::string_view program;           // "fccplant"
  std::string_view synopsis;          // what follows the program's name
  std::string_view purpose;           // what the tool does (lines of at most 78 columns)
  std::span<const UsageLine> arguments;
  std::span<const Option> options;    // listed after the arguments ("-h, --help" follows them)
  std::string more;                   // help only: further lines (a list of names), or empty
  std::string_view exits;             // the exit statuses
  std::string_view docs;              // the page to read, "docs/runner.md" (the installed one is named)
};

// With PROBLEM empty, the help on standard output: 0. Otherwise
// "PROGRAM: PROBLEM", the usage and its lines on standard error: kExitUsage.
int usage(const Usage& u, std::string_view problem);

// What a tool makes of an option of its table that sets no setting, with
// its value ("" for a flag), or of an argument: "" to go on, or what is
// wrong with it (a flag given twice, a value it does not take).
using OnOption = std::function<std::string(const Option& option, const std::string& value)>;
using OnArgument = std::function<std::string(const std::string& argument)>;

// The command line ARGS (the program's name left out) read by U's options,
// in order: a flag with a setting sets it, every other option goes to
// ON_OPTION, an argument (a word that is no option, and every word after
// "--") to ON_ARGUMENT. Nothing when it was read whole; otherwise what
// usage returned: the help for -h or --help, or the first problem (an
// unknown option, an option without its value or a flag with one, or what
// the tool's handling says).
std::optional<int> read_command_line(const Usage& u, const std::vector<std::string>& args, const OnOption& on_option,
                                     const OnArgument& on_argument);

}  // namespace eqhost::programs
