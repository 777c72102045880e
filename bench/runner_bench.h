// What the benchmarks of the runner's library share (bench_unit,
// bench_check): a committed example copied into a fresh temporary folder,
// removed at the end, the repetitions asked for on the command line, and a
// host with the model library loaded whose lines are kept in memory.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/programs/dispatch.h"
#include "host/settings/hoststate.h"

namespace runbench {

namespace fs = std::filesystem;

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0.0 : (n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]));
}

// The committed example EXAMPLE (examples/EXAMPLE) in a fresh temporary
// folder; an empty path when it cannot be copied.
struct Copy {
  fs::path path;
  explicit Copy(const char* example) {
    char tmpl[] = "/tmp/fccbench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) return;
    path = tmpl;
    std::error_code ec;
    fs::copy(fs::path(FCC_SOURCE_DIR) / "examples" / example, path, fs::copy_options::recursive, ec);
    if (ec) {
      fs::remove_all(path, ec);
      path.clear();
    }
  }
  ~Copy() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;
};

// A whole number of repetitions from 1 to 1000000 in TEXT, or 0.
inline int repetitions(const std::string& text) {
  if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  const int n = std::atoi(text.c_str());
  return n <= 1000000 ? n : 0;
}

// The repetitions of PROGRAM's command line: LEAST (the default), more
// with a count, exactly N with the family benchmarks'
// --benchmark_repetitions=N; 0, with the usage said, for anything else.
inline int repetitions(int argc, char** argv, const char* program, int least) {
  if (argc < 2) return least;
  const std::string option = "--benchmark_repetitions=", a = argv[1];
  const bool exact = a.rfind(option, 0) == 0;
  const int n = repetitions(exact ? a.substr(option.size()) : a);
  if (n == 0 || argc > 2) {
    std::fprintf(stderr,
                 "%s: %s\n"
                 "usage: %s [REPETITIONS | --benchmark_repetitions=N]\n"
                 "  REPETITIONS                  %d (the default), or more\n"
                 "  --benchmark_repetitions=N    exactly N, 1 to 1000000\n",
                 program, argc > 2 ? "one argument at most" : ("\"" + a + "\" is not a count of repetitions").c_str(),
                 program, least);
    return 0;
  }
  return exact ? n : std::max(least, n);
}

// The host's console and log kept in memory (the runs' lines are not timed
// on a terminal).
inline void quiet_units() {
  for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut, eqhost::kUnitErr}) eqhost::attach_memory(u);
}

// A fresh host whose console and log are kept in memory, and the model
// library loaded; nullptr, said as PROGRAM's, when it cannot be.
inline eqhost::programs::Dispatcher quiet_host(const char* program) {
  eqhost::reset();
  quiet_units();
  std::string why;
  const eqhost::programs::Dispatcher d = eqhost::programs::load_model_library(&why);
  if (d == nullptr) std::fprintf(stderr, "%s: %s\n", program, why.c_str());
  return d;
}

}  // namespace runbench
