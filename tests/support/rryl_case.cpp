#include "tests/support/rryl_case.h"

#include <numeric>

#include "host/settings/hoststate.h"
#include "host/text/ftext.h"

namespace fcctest {

eqs_int RrylConfig::read(const std::string& model) {
  fcc::Fixed<48> dir(eqhost::get_char("MDIR").value_or(""));
  fcc::Fixed<32> name(model);
  const eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
  EQS_RRYLCFG(dir.c, name.c, d.title, d.iopt, d.conv, d.unitc, &d.nz, &d.zones[0][0], d.comp, d.mw, d.gopt, d.topt,
              &d.nvar, &d.neqn, &d.nnz, &luerr, &lulog, &nerr, 48, 32, 80, 32);
  // A configuration read for direct calls stands for a set-up: the family's
  // caches fill again under the host's current units and options, as they
  // do after the entry's set-up (a test's fresh host may differ from the
  // one an earlier test of the process filled them under).
  if (nerr == 0) fcc::rryl::count_setup();
  return nerr;
}

eqs_int RrylConfig::residuals(const std::vector<double>& x, std::vector<double>& f) {
  f.assign(static_cast<std::size_t>(fcc::rryl::neqn_of(d.nz)), 0.0);
  fcc::Fixed<32> name("RRYL");
  const eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut;
  eqs_int ierr = 0;
  EQS_RRYLRES(name.c, x.data(), f.data(), d.iopt, d.conv, d.unitc, &d.nz, d.comp, d.mw, d.topt, d.gopt, p.rl, p.rv,
              p.r3, p.r4, p.r5, p.r6, &luerr, &lulog, &ierr, 32);
  return ierr;
}

eqs_int RrylConfig::initial_values(const std::vector<double>& buffer, std::vector<double>& x) {
  const eqs_int nvar = fcc::rryl::nvar_of(d.nz, fcc::rryl::sulfur(d.iopt));
  x.assign(static_cast<std::size_t>(nvar), -1.0);
  std::vector<double> v(buffer);
  v.resize(static_cast<std::size_t>(nvar), 0.0);
  const eqs_int luerr = eqhost::kUnitStd, lulog = eqhost::kUnitOut, unused = 0;
  double up = 0.0;
  char cw = ' ';
  eqs_int iw = 0, ierr = 0;
  EQS_RRYLINI(&nvar, x.data(), v.data(), d.iopt, d.conv, d.unitc, d.topt, d.gopt, &d.nz, d.comp, d.mw, p.rl, p.rv,
              p.r3, p.r4, p.r5, p.r6, &unused, &unused, &unused, &up, &cw, &iw, &unused, &luerr, &lulog, &ierr, 1);
  return ierr;
}

namespace {

// A catalyst stream: solid mass, temperature, pressure, enthalpy, density,
// particle diameter, catalyst and coke densities and heat capacities, coke
// on catalyst and its C, H, O, N, S fractions, nickel equivalent.
std::vector<double> catalyst(double mass, double temp, double coke, double c, double h) {
  const double rest = (1.0 - c - h) / 3.0;
  return {mass, temp, 40.0, 0.28 * (temp - 32.0), 45.0, 2.3e-4, 90.0, 75.0, 0.27, 0.4,
          coke, c,    h,    rest, rest, rest, 3500.0};
}

}  // namespace

std::vector<double> rryl_design_buffer(eqs_int nz) {
  std::vector<double> v = {6000.0, 980.0, 35.0, 20000.0, 300.0};
  // Mole fractions of the effluent, N2 .. R_A3_LUMP; water takes the rest.
  const double x[48] = {0.005, 0.0,   0.002, 0.003, 0.01,  0.06,  0.08,  0.04,  0.035, 0.025, 0.06,  0.01,
                        0.03,  0.015, 0.012, 0.01,  0.013, 0.002, 0.006, 0.02,  0.002, 0.003, 0.004, 0.006,
                        0.004, 0.006, 0.008, 0.002, 0.001, 0.004, 0.12,  0.02,  0.015, 0.02,  0.015, 0.02,
                        0.01,  0.008, 0.012, 0.006, 0.006, 0.008, 0.002, 0.002, 0.004, 0.002, 0.002, 0.003};
  v.insert(v.end(), x, x + 48);
  v.push_back(1.0 - std::accumulate(x, x + 48, 0.0));
  v.insert(v.end(), {150.0, 9000.0, 1500.0});
  // Feeds: mass, the lump contents (C_LUMP and the 18 lumps, wtpct), volume.
  const auto feed = [&](double mass, double vol, const std::vector<double>& lumps) {
    v.push_back(mass);
    v.insert(v.end(), lumps.begin(), lumps.end());
    v.push_back(vol);
  };
  const std::vector<double> fresh = {0, 2, 3, 3, 4, 3, 3, 20, 12, 10, 6, 6, 8, 4, 4, 4, 3, 2, 3};
  std::vector<double> total = fresh;
  for (double& w : total) w *= 0.95;
  total[3] += 2.0;
  total[16] += 3.0;
  const std::vector<double> recycle = {0, 0, 10, 8, 10, 12, 10, 15, 5, 8, 4, 5, 6, 1, 1, 1, 1, 1, 2};
  feed(270000.0, 4800.0, total);
  feed(250000.0, 4450.0, fresh);
  feed(20000.0, 350.0, recycle);
  for (const auto& s : {catalyst(1.5e6, 1320.0, 0.0008, 0.95, 0.02), catalyst(1.5e6, 985.0, 0.0068, 0.90, 0.07),
                        catalyst(1.5e6, 970.0, 0.0076, 0.92, 0.05)})
    v.insert(v.end(), s.begin(), s.end());
  for (eqs_int z = 1; z <= nz; ++z) {
    const double cin = 0.0008 + 0.002 * static_cast<double>(z - 1);
    for (const auto& s : {catalyst(1.5e6, 1320.0 - 50.0 * z, cin, 0.93, 0.04),
                          catalyst(1.5e6, 1270.0 - 50.0 * z, cin + 0.002, 0.91, 0.06)})
      v.insert(v.end(), s.begin(), s.end());
  }
  return v;
}

eqs_int rryl_stream_values(eqs_int k) {
  static constexpr eqs_int kValues[15] = {54, 2, 1, 1, 19, 1, 1, 19, 1, 1, 19, 1, 17, 17, 17};
  return k <= 15 ? kValues[k - 1] : 17;
}

std::string rryl_config_text(int nz, int s, const std::string& extra) {
  std::string t = "MODEL TYPE = RRYL\nTITLE = Reactor yields\n";
  if (nz > 0) {
    // One name a line: a list ending in "," goes on on the next line.
    t += "REACTION ZONE NAMES = ";
    for (int z = 1; z <= nz; ++z) t += "'Zone " + std::to_string(z) + "'" + (z < nz ? ",\n" : "\n");
  }
  if (s == 1) t += "INCLUDE SULFUR = YES\n";
  return t + extra;
}

}  // namespace fcctest
