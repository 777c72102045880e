/*
 * Prints a tool's usage text and returns the exit status to go with it. An empty problem means
 * help was asked for: the full text goes to stdout and the status is 0. Otherwise the problem and
 * a shorter text go to stderr, with kExitUsage.
 */
#include "host/tools/usage.h"

#include <algorithm>
#include <cstdio>

#include "host/installed.h"

namespace eqhost::tools {

namespace {

// Written by length, since a string_view need not end in a NUL.
void put(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

// Text that ends its last line.
void put_lines(std::FILE* f, std::string_view s) {
  put(f, s);
  if (!s.empty() && s.back() != '\n') put(f, "\n");
}

}  // namespace

int usage(const Usage& u, std::string_view problem) {
  const bool help = problem.empty();
  std::FILE* const f = help ? stdout : stderr;
  constexpr std::string_view kHelp = "-h, --help";
  // Starts from the help option, which is not among u.lines. As the widest name sets the column,
  // the padding below cannot underflow: with a widest name of 10, a name of 6 gets 7 blanks.
  std::size_t width = kHelp.size();
  for (const UsageLine& l : u.lines) width = std::max(width, l.name.size());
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
  for (const UsageLine& l : u.lines) line(l.name, l.text);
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

}  // namespace eqhost::tools
