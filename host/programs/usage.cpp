/*
 * Turns a tool's option table into both the parsing of its command line and the text it prints.
 * read_command_line builds getopt_long's table from the Usage, then hands options and arguments to
 * flags or callbacks in the order given. Its first problem, or a request for help, ends in usage,
 * whose result becomes the exit status. The parsing goes through getopt's global variables, so two
 * threads must not read command lines at once.
 */
#include "host/programs/usage.h"

#include <getopt.h>

#include <algorithm>
#include <cstdio>

#include "host/programs/words.h"
#include "host/settings/installed.h"

namespace eqhost::programs {

namespace {

// Writes by length, since a string_view need not end in a null character.
void put(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

// Text that ends its last line.
void put_lines(std::FILE* f, std::string_view s) {
  put(f, s);
  if (!s.empty() && s.back() != '\n') put(f, "\n");
}

// "; did you mean ...?" with the options nearest a misspelt one (its
// value, after "=", aside).
std::string nearest_option(const Usage& u, std::string_view given) {
  // --help is added by hand because the tool's table does not hold it. Without "=", find gives
  // npos and the whole word is compared; "--unit=SI" is compared as "--unit".
  std::vector<std::string> names{"--help"};
  for (const Option& o : u.options) names.emplace_back(o.name);
  return nearest_names(given.substr(0, given.find('=')), names);
}

}  // namespace

int usage(const Usage& u, std::string_view problem) {
  const bool help = problem.empty();
  std::FILE* const f = help ? stdout : stderr;
  constexpr std::string_view kHelp = "-h, --help";
  std::vector<std::string> options;
  // Entry k stays the label of u.options[k]; the printing loop below relies on the equal order.
  for (const Option& o : u.options)
    options.push_back(std::string(o.name) + (o.value.empty() ? "" : "=" + std::string(o.value)));
  std::size_t width = kHelp.size();
  for (const UsageLine& l : u.arguments) width = std::max(width, l.name.size());
  for (const std::string& o : options) width = std::max(width, o.size());
  // With "--units=SET" (11 characters) the longest, width is 14, so texts start after 2 + 14
  // columns. Being wider than each name, it keeps the padding's unsigned subtraction from
  // wrapping.
  width += 3;
  const auto line = [&](std::string_view name, std::string_view text) {
    put(f, "  ");
    put(f, name);
    put(f, std::string(width - name.size(), ' '));
    put_lines(f, text);
  };

  if (help) {
    put(f, u.program);
    put(f, ": ");
    put_lines(f, u.purpose);
    put(f, "\n");
  } else {
    put(f, u.program);
    put(f, ": ");
    put_lines(f, problem);
  }
  put(f, "usage: ");
  put(f, u.program);
  put(f, " ");
  put_lines(f, u.synopsis);
  if (help) put(f, "\n");
  for (const UsageLine& l : u.arguments) line(l.name, l.text);
  for (std::size_t k = 0; k < options.size(); ++k) line(options[k], u.options[k].text);
  line(kHelp, help ? "this text" : "what the tool does, and more");
  if (help) {
    if (!u.more.empty()) {
      put(f, "\n");
      put_lines(f, u.more);
    }
    put(f, "\n");
    put_lines(f, u.exits);
    put(f, "Read ");
    put(f, installed::docs_file(u.docs));
    put(f, ".\n");
  }
  std::fflush(f);
  return help ? 0 : kExitUsage;
}

std::optional<int> read_command_line(const Usage& u, const std::vector<std::string>& args, const OnOption& on_option,
                                     const OnArgument& on_argument) {
  // getopt_long's table: row k of the options has the code kFirst + k.
  constexpr int kFirst = 256, kHelpCode = 'h', kArgument = 1;
  // The table keeps pointers into these strings, so names must be complete before it is built and
  // unchanged while getopt runs. A name needs a character other than "-", or substr throws.
  std::vector<std::string> names;
  for (const Option& o : u.options) names.push_back(std::string(o.name.substr(o.name.find_first_not_of('-'))));
  std::vector<option> table;
  for (std::size_t k = 0; k < names.size(); ++k)
    table.push_back({names[k].c_str(), u.options[k].value.empty() ? no_argument : required_argument, nullptr,
                     kFirst + static_cast<int>(k)});
  table.push_back({"help", no_argument, nullptr, kHelpCode});
  table.push_back({nullptr, 0, nullptr, 0});
  // getopt skips word 0, hence the program's name; argv points into these copies, so words must
  // not grow afterwards.
  std::vector<std::string> words{std::string(u.program)};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());
  // Codes from 256 up cannot collide with 'h' or 1: row 2 has code 258. Other codes give nullptr.
  const auto option_of = [&](int code) -> const Option* {
    return code >= kFirst && code - kFirst < static_cast<int>(u.options.size()) ? &u.options[code - kFirst]
                                                                                 : nullptr;
  };
  // In order ("-"), whatever the environment says (POSIXLY_CORRECT would
  // stop at the first argument); problems said here (":"), not by getopt.
  optind = 0;  // a fresh start: a process may read more than one command line
  opterr = 0;
  std::string problem;
  for (;;) {
    const int c = getopt_long(argc, argv.data(), "-:h", table.data(), nullptr);
    if (c == -1) break;
    if (c == kHelpCode) return usage(u, "");
    if (c == kArgument) {
      problem = on_argument(optarg);
    } else if (c == ':') {
      const Option* o = option_of(optopt);
      problem = std::string(o != nullptr ? o->name : "an option") + " needs a value";
    } else if (c == '?') {
      const Option* o = option_of(optopt);
      // For --help=x, optopt holds 'h', which no table row covers. An unknown short option leaves
      // its character there, an unknown long one 0.
      if (o != nullptr || (optopt == kHelpCode && std::string_view(argv[optind - 1]).substr(0, 2) == "--"))
        problem = std::string(o != nullptr ? o->name : "--help") + " takes no value";
      else if (optopt != 0)
        problem = "unknown option \"-" + std::string(1, static_cast<char>(optopt)) + "\"";
      else
        problem = "unknown option \"" + std::string(argv[optind - 1]) + "\"" + nearest_option(u, argv[optind - 1]);
    } else if (const Option* o = option_of(c); o != nullptr && o->flag != nullptr) {
      *o->flag = true;
    } else if (o != nullptr && on_option) {
      // optarg is null for a flag, and a std::string cannot be made from null.
      problem = on_option(*o, optarg != nullptr ? optarg : "");
    }
    // Flags set before the problem stay set.
    if (!problem.empty()) return usage(u, problem);
  }
  // The words after "--".
  for (int k = optind; k < argc; ++k)
    if (problem = on_argument(argv[k]); !problem.empty()) return usage(u, problem);
  return std::nullopt;
}

}  // namespace eqhost::programs
