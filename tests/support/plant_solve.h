// Example plants solved through the plant runner's library, as fccplant
// solves them: the plant text without its report statement, and the
// converged plant (the assembly's faults as test failures). A test program
// that includes it links the runner's library.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/plantdsp.h"
#include "host/runner/newton.h"
#include "host/runner/plant.h"
#include "host/runner/plantfile.h"
#include "host/runner/runner.h"
#include "tests/support/host_fixture.h"

namespace fcctest {

inline std::string plant_text_without_report(const std::filesystem::path& file) {
  std::istringstream in(read_file(file));
  std::string out, line;
  while (std::getline(in, line))
    if (line.rfind("report", 0) != 0) out += line + "\n";
  return out;
}

// TEXT (named NAME in messages) solved with the model files of DIR.
inline std::optional<eqhost::runner::Plant> solve_plant(const std::string& text, const std::string& name,
                                                         const std::string& dir) {
  namespace run = eqhost::runner;
  std::vector<std::string> errors;
  std::optional<run::Plant> plant = run::load_plant(text, name, dir, errors);
  if (!plant) {
    for (const auto& e : errors) ADD_FAILURE() << e;
    return std::nullopt;
  }
  run::Evaluator ev(*plant, &PLANTDSP);
  if (!ev.setup()) return std::nullopt;
  if (!run::solve(ev, *plant).converged) return std::nullopt;
  return plant;
}

}  // namespace fcctest
