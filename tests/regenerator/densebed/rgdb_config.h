// One reading of a dense-bed configuration file into an instance's storage
// and a spline configuration, with the console and the log as message units.
#pragma once

#include <string>

#include "host/settings/hoststate.h"
#include "regenerator/densebed/rgdb_data.h"
#include "tests/support/host_fixture.h"

namespace fcctest {

struct RgdbConfig {
  fcc::rgdb::InstanceData d{};
  fcc::rgdb::Splines s{};
  eqs_int nerr = -1;

  eqs_int read(const std::string& model) {
    Text<48> dir(eqhost::get_char("MDIR").value_or(""));
    Text<32> name(model);
    const eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut, ccap = 175, scap = 20;
    EQS_RGDBCFG(dir.c, name.c, d.title, &ccap, d.iopt, d.kin, d.geom, d.conv, d.unitc, d.topt, d.gopt, &d.ncomp,
                d.comp, &d.abbr[0][0], d.abbrlen, &d.cname[0][0], d.mw, &d.trace, &scap, &s.n, s.orders, s.breaks,
                &luerr, &lulog, &nerr, 48, 32, 80, 32, 32);
    return nerr;
  }
  eqs_int word(int k) const { return d.iopt[k - 1]; }
  std::string abbr(int k) const {
    std::string v(d.abbr[k - 1], 32);
    v.erase(v.find_last_not_of(' ') + 1);
    return v;
  }
};

}  // namespace fcctest
