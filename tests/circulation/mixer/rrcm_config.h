// A catalyst-mixer configuration as the reader fills it, and one reading of
// a model's configuration file into it with the console and the log as
// message units.
#pragma once

#include <string>

#include "circulation/mixer/rrcm.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace fcctest {

struct RrcmConfig {
  Text<80> title;
  double conv[44] = {};
  eqs_int units[4] = {};
  eqs_int gopt[50] = {};
  eqs_int n = -7, nvar = -7, neqn = -7, nnz = -7;
  eqs_int nerr = -1;

  // Read the configuration of MODEL from the model directory.
  eqs_int read(const std::string& model) {
    Text<48> dir(eqhost::get_char("MDIR").value_or(""));
    Text<32> name(model);
    const eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
    EQS_RRCMCFG(dir.c, name.c, title.c, conv, units, gopt, &n, &nvar, &neqn, &nnz, &luerr, &lulog, &nerr, 48, 32, 80);
    return nerr;
  }
};

}  // namespace fcctest
