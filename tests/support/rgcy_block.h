// A regenerator cyclone at a realistic point, as the entry routine hands it
// to its members: the instance's data read from a configuration file by the
// family's reader, start values from flue-gas, catalyst and quench streams
// (the family's start-value routine) moved off the solution, the block's
// non-zero structure (row starts, global columns) and a colouring of its
// variables into derivative directions. Shared by the tests and the
// benchmarks; header only, no test framework.
#pragma once

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "frame/cokeprops.h"
#include "host/settings/hoststate.h"
#include "tests/support/colouring.h"
#include "tests/support/gascat_block.h"
#include "tests/support/stream_buffer.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

namespace fcctest {

// The streams of a point, in the host's metric units (C, kPa, kmol/h,
// kg/h, kg/m3, kcal/kg C, m).
struct RgcyStreams {
  double vap_moles = 3000, vap_temp = 705, vap_pres = 245;
  double solid_mass = 1.2e6, solid_temp = 700, solid_pres = 255;
  double q_moles = 250, q_temp = 180, q_pres = 260;
  // Mole fractions by component name, normalised over the listed ones.
  std::map<std::string, double> vap = {{"N2", 0.79}, {"O2", 0.015}, {"CO", 0.01}, {"CO2", 0.13}, {"H2O", 0.05},
                                       {"SO2", 0.005}};
  std::map<std::string, double> quench = {{"N2", 0.77}, {"O2", 0.2}, {"CO", 0.0}, {"CO2", 0.005}, {"H2O", 0.025},
                                          {"SO2", 0.0}};
};

struct RgcyBlock : DeclaredStructure, GasCatData<fcc::rgcy::kMaxComp> {
  // The instance's data beyond the common ones.
  char res80[80];
  double mw[fcc::rgcy::kMaxComp] = {}, res15[15] = {};
  eqs_int nc = 0, nums[fcc::rgcy::kMaxComp] = {}, quench = 0;
  eqs_int ncoke = fcc::rgcy::kCoke;
  eqs_int lu1 = eqhost::kUnitStd, lu3 = eqhost::kUnitOut;
  eqs_int nerr = 0;  // the reader's, then the start values' errors

  std::vector<double> x, start_values;
  fcc::rgcy::Offsets o;
  eqs_int w = 0;  // water position

  // Read the configuration CFG of model MODEL from directory DIR (with a
  // trailing "/"), then the start values of STREAMS moved off the solution.
  RgcyBlock(const std::string& dir, const std::string& model, const std::string& cfg,
            const RgcyStreams& streams = RgcyStreams()) {
    prepare_reading(dir, model, cfg);
    std::fill(res80, res80 + sizeof res80, ' ');
    const eqs_int ntopt = 75, ngopt = 50, cap = fcc::rgcy::kMaxComp;
    EQS_RGCYCFG(mdir, name, title, names, &ncoke, conv, units, repopt, topt, &ntopt, &nc, nums, &quench, gopt, &ngopt,
                &cap, &nvar, &neqn, &nnz, &lu1, &lu3, &nerr, 48, 32, 80, 32, 8);
    if (nerr != 0) return;
    o = fcc::rgcy::offsets(nc, ncoke, quench, res15);
    w = fcc::rgcy::water_position(nc, nums);
    start(streams);
    structure();
  }

  bool ok() const { return nerr == 0 && nvar > 0; }
  double& at(int out, long k = 0) { return x[static_cast<std::size_t>(o.at(out, k) - 1)]; }

  // The hand-over array of the streams, the start values from it (kept),
  // then a point off the solution with pressure drops and a heat loss.
  void start(const RgcyStreams& s) {
    std::vector<double> v(static_cast<std::size_t>(nvar), 0.0);
    vapour(s.vap_moles, s.vap_temp, s.vap_pres, s.vap, v.data());
    double* cat = v.data() + nc + 5;
    const double solid[17] = {s.solid_mass, s.solid_temp, s.solid_pres, 0, 0, 7e-5, 1400, 1800, 0.27, 0.4,
                              0.0012, 0.9, 0.07, 0.01, 0.01, 0.01, 2500};
    solid_stream(solid, res80, &famw, cat, nerr);
    if (quench == 1) vapour(s.q_moles, s.q_temp, s.q_pres, s.quench, cat + 17);
    x.assign(static_cast<std::size_t>(nvar), 0.0);
    const eqs_int zero = 0;
    double rw2 = 0;
    char cw = ' ';
    eqs_int iw = 0;
    EQS_RGCYINI(&nvar, x.data(), v.data(), conv, units, &nc, &ncoke, &quench, topt, nums, gopt, &zero, &zero, &rw2,
                &cw, &iw, &lu1, &lu3, &nerr, 1);
    start_values = x;
    using namespace fcc::rgcy;
    at(kCycl, kDpVapor) = 0.8;
    at(kCycl, kDpSolid) = 0.5;
    at(kCycl, kDpDipleg) = 12.0;
    at(kCycl, kHeatLoss) = 0.35;
    at(kCycl, kDpVapParm) = 1.3;
    at(kCycl, kDpSolidParm) = 0.7;
    at(kCycl, kDpVelParm) = 1.1;
    at(kOutVap, kTemp) += 3.0;
    at(kOutVap, kMoles) *= 1.01;
    at(kOutSolid, kSolidTemp) -= 2.0;
    for (long k = 0; k < nc; ++k) at(kOutFrac, k) *= 1.0 + 0.01 * static_cast<double>(k + 1);
    at(kDryMoles) = 0.99 * at(kDryMoles) + 1.0;
    at(kInSolidDp) += 1.0;
    at(kInDp) = 1.5;
    // A cyclone's inlet speed rather than the start's wide inlet.
    at(kCycl, kInletVel) = 21.0;
    at(kCycl, kDpVelIn) = 0.9;
  }

  // A vapour stream (moles, T, P, H, V, fractions) with its enthalpy and
  // molar volume from the host's properties.
  void vapour(double moles, double t, double p, const std::map<std::string, double>& y, double* v) {
    vapour_fractions(nc, [&](long k) { return std::string(fcc::rtrim(std::string_view(names + 32 * k, 32))); }, y,
                     v + 5);
    vapour_head(topt, nc, nums, v + 5, moles, t, p, v, nerr);
  }

  // The declared pattern and the host's structure from it; a greedy
  // colouring of the variables.
  void structure() {
    restart();
    fcc::rgcy::pattern(o, nc, w, quench == 1, ncoke, [&](long row, long col, bool, bool) { add(row, col); });
    finish(nvar, neqn);
  }

  // The residual routine at XV (the twin when the host flag "SPAR" is 1);
  // returns the error count.
  eqs_int residuals(const double* xv, double* f) {
    eqs_int err = 0;
    EQS_RGCYRES(name, xv, f, res15, conv, units, &nc, nums, mw, &quench, &ncoke, ck, &famw, res80, topt, gopt, rl, rv,
                r3, r4, r5, r6, &lu1, &lu3, &err, 32);
    return err;
  }

  // The Jacobian member into A (one value per declared non-zero); F
  // receives the residuals.
  eqs_int jacobian(double* a, double* f, double* work, eqs_int lwork) {
    const eqs_int c20 = 20, c10 = 10;
    eqs_int err = 0;
    EQS_RGCYJAC(name, &nvar, &neqn, x.data(), f, a, irow.data(), jcol.data(), &ndir, idir.data(), &voff, work, &lwork,
                &c20, res15, conv, units, &nc, nums, mw, &quench, &ncoke, ck, &famw, res80, &c10, topt, gopt, rl, rv,
                r3, r4, r5, r6, &lu1, &lu3, &err, 32);
    return err;
  }
};

// The cyclone's console builder with these answers, on workspaces zero- and
// blank-filled as the host's build tool hands them over; the build message
// file is closed afterwards so that it can be read.
inline void build_cyclone(const std::vector<std::string>& answers) {
  console_build(answers, eqhost::kUnitErr, 50000, 50000, 500000,
                [](auto... w) { EQS_RGCYMAK(w..., 1); });
}

}  // namespace fcctest
