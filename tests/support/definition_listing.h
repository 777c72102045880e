// A model definition's variables and equations as one text, for comparing
// a build's lists, labels and flags with a golden file: the title lines,
// a line a variable (number, name, [label], fixed flag, stream flag) and a
// line an equation (its text, in brackets with BRACKETED). Header only.
#pragma once

#include <string>

#include "host/modelfiles/modelfiles.h"

namespace fcctest {

inline std::string definition_listing(const eqhost::mdl::VariableData& v, eqs_int nvar, eqs_int neqn,
                                      bool bracketed = false) {
  std::string s;
  for (const std::string& t : v.title) s += t + "\n";
  for (eqs_int j = 0; j < nvar; ++j) {
    const auto jj = static_cast<std::size_t>(j);
    s += std::to_string(j + 1) + " " + v.names[jj] + " [" + v.labels[jj] + "] " + v.flags[1][jj] + " " +
         std::to_string(static_cast<int>(v.flags[eqhost::mdl::kStreamFlag][jj])) + "\n";
  }
  for (eqs_int i = 0; i < neqn; ++i) {
    const std::string& e = v.equations[static_cast<std::size_t>(i)];
    s += std::to_string(i + 1) + (bracketed ? " [" + e + "]\n" : " " + e + "\n");
  }
  return s;
}

}  // namespace fcctest
