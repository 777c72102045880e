// The plant runner's report lists every block's variables with their solved
// values ("  NNNN  NAME   value"); tests read single values from it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

namespace fcctest {

// The value of a variable in the runner's listing of a report; NaN when the
// block or the variable is not listed.
inline double listed(const std::string& report, const std::string& block, const std::string& var) {
  const std::size_t at = report.find(" Block " + block + " (");
  if (at == std::string::npos) return NAN;
  std::smatch m;
  const std::string rest = report.substr(at);
  if (!std::regex_search(rest, m, std::regex("\\n +[0-9]+  " + var + " +([-+0-9.eE]+)"))) return NAN;
  return std::stod(m[1]);
}

// Solved values of a report, each expected to be listed.
struct Listing {
  std::string text;
  double operator()(const std::string& block, const std::string& var) const {
    const double v = listed(text, block, var);
    EXPECT_FALSE(std::isnan(v)) << block << "." << var << " is not listed";
    return v;
  }
};

}  // namespace fcctest
