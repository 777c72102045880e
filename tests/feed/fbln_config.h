// A feed blender configuration as the reader fills it, and one reading of a
// model's .CFG file into it with the console and the log as message units.
#pragma once

#include <string>
#include <vector>

#include "feed/fbln.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace fcctest {

struct FblnConfig {
  Text<80> title;
  eqs_int iopt[5] = {-9, -9, -9, -9, -9};
  double conv[44];
  eqs_int units[4] = {};
  eqs_int nf = -1, nl = -1, np = -1, nr = -1;
  char feeds[175][32], lumps[175][32], lumpcomp[175][32], props[175][32], recycles[175][32];
  eqs_int compnums[175], rmap[175];
  double mws[175];
  eqs_int gopt[50] = {}, topt[75] = {};
  eqs_int nvar = 0, neqn = 0, nnz = 0;
  eqs_int nerr = -1;

  FblnConfig() {
    for (double& c : conv) c = -1.0;
    for (auto* list : {feeds, lumps, lumpcomp, props, recycles})
      for (int k = 0; k < 175; ++k) std::fill(list[k], list[k] + 32, '?');
    for (int k = 0; k < 175; ++k) {
      compnums[k] = rmap[k] = -3;
      mws[k] = -1.0;
    }
  }
  static std::string name(const char (&list)[175][32], int k) {
    std::string s(list[k - 1], 32);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  std::vector<eqs_int> map() const { return std::vector<eqs_int>(rmap, rmap + (nr > 0 ? nr : 0)); }

  // Read the configuration of MODEL from the model directory.
  eqs_int read(const std::string& model) {
    Text<48> dir(eqhost::get_char("MDIR").value_or(""));
    Text<32> mdl(model);
    const eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
    EQS_FBLNCFG(dir.c, mdl.c, title.c, iopt, conv, units, &nf, &nl, &np, &feeds[0][0], &lumps[0][0],
                &lumpcomp[0][0], compnums, mws, &props[0][0], &nr, &recycles[0][0], rmap, gopt, topt, &nvar, &neqn,
                &nnz, &luerr, &lulog, &nerr, 48, 32, 80, 32, 32, 32, 32, 32);
    return nerr;
  }
};

}  // namespace fcctest
