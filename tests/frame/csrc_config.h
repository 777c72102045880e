// A catalyst-source configuration as the reader fills it, and one reading of
// a model's .CFG file into it with the console and the log as message units.
#pragma once

#include <string>

#include "frame/csrc.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace fcctest {

struct CsrcConfig {
  Text<80> title;
  double conv[44] = {};
  eqs_int units[4] = {};
  char elem[6][40];
  double reserved = 0, temp = 0, pres = 0, catmass = 0, diam = 0, catdens = 0, cokedens = 0, catcp = 0, cokecp = 0;
  double cokecomp[5] = {};
  double nieq = 0, cokemass = 0;
  Text<16> compunit;
  Text<8> repopt;
  eqs_int gopt[50] = {};
  eqs_int nvar = 0, neqn = 0, nnz = 0;
  eqs_int nerr = -1;

  CsrcConfig() {
    for (auto& e : elem) std::fill(e, e + 40, ' ');
  }
  std::string element(int k) const {
    std::string s(elem[k - 1], 40);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }

  // Read the configuration of MODEL from the model directory.
  eqs_int read(const std::string& model) {
    Text<48> dir(eqhost::get_char("MDIR").value_or(""));
    Text<32> name(model);
    const eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
    EQS_CSRCCFG(dir.c, name.c, title.c, conv, units, &elem[0][0], &reserved, &temp, &pres, &catmass, &diam, &catdens,
                &cokedens, &catcp, &cokecp, cokecomp, &nieq, &cokemass, compunit.c, repopt.c, gopt, &nvar, &neqn,
                &nnz, &luerr, &lulog, &nerr, 48, 32, 80, 40, 16, 8);
    return nerr;
  }
};

}  // namespace fcctest
