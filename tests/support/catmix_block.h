// What the tests' catalyst-only blocks (mixer, splitter) hold alike: the
// instance's factors, units and general options, the family's scratch, the
// units of the messages and the model's name. Header only.
#pragma once

#include <algorithm>
#include <string_view>

#include "host/eqs_host.h"
#include "host/settings/hoststate.h"

namespace fcctest {

struct CatBlockData {
  double conv[44] = {};
  eqs_int units[4] = {};
  double prop[10] = {};
  double famw = 0.0, instw[10] = {};
  eqs_int gopt[50] = {};
  eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
  char name[32];

  // NAME blank-filled after MODEL (32 characters at most).
  void name_model(std::string_view model) {
    std::fill(name, name + sizeof name, ' ');
    std::copy(model.begin(), model.begin() + static_cast<long>(std::min<std::size_t>(model.size(), 32)), name);
  }
};

}  // namespace fcctest
