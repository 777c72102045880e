// The command-line texts of the host's tools, one form for all of them:
// --help (what the tool does, its usage, one line for each argument and
// option, the exit statuses and the page of the docs installed with the
// program to read) on standard output, and a wrong command line (what is
// wrong, the usage and the same lines) on standard error.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace eqhost::tools {

// Exit status of a wrong command line, in every tool.
inline constexpr int kExitUsage = 2;

// An argument or option and what it does, on one line.
struct UsageLine {
  std::string_view name;  // "PLANT", "--check", "--units SET"
  std::string text;
};

struct Usage {
  std::string_view program;          // "fccplant"
  std::string_view synopsis;         // what follows the program's name
  std::string_view purpose;          // what the tool does (lines of at most 78 columns)
  std::span<const UsageLine> lines;  // arguments, then options ("-h, --help" follows them)
  std::string more;                  // help only: further lines (a list of names), or empty
  std::string_view exits;            // the exit statuses
  std::string_view docs;             // the page to read, "docs/runner.md" (the installed one is named)
};

// With PROBLEM empty, the help on standard output: 0. Otherwise
// "PROGRAM: PROBLEM", the usage and its lines on standard error: kExitUsage.
int usage(const Usage& u, std::string_view problem);

}  // namespace eqhost::tools
