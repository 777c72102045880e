// A catalyst standpipe at a realistic point, as the entry routine hands it
// to its members: the instance's data read from a configuration file by the
// family's reader, start values from flue-gas, catalyst and aeration
// streams (the family's start-value routine) moved off the solution, the
// block's non-zero structure (row starts, global columns) and a colouring
// of its variables into derivative directions. Shared by the tests and the
// benchmark; header only, no test framework.
#pragma once

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "circulation/standpipe/rrsp.h"
#include "circulation/standpipe/rrsp_res.h"
#include "frame/cokeprops.h"
#include "host/settings/hoststate.h"
#include "tests/support/colouring.h"
#include "tests/support/gascat_block.h"
#include "tests/support/stream_buffer.h"

namespace fcctest {

// The streams of a point, in the host's metric units (C, kPa, kmol/h,
// kg/h, kg/m3, kcal/kg C, m).
struct RrspStreams {
  double vap_moles = 20, vap_temp = 700, vap_pres = 250;
  double solid_mass = 1.2e6, solid_temp = 700, solid_pres = 260;
  double aer_moles = 5, aer_temp = 200, aer_pres = 300;
  double cat_diam = 7e-5, cat_dens = 1450;
  // Mole fractions by component name, normalised over the listed ones.
  std::map<std::string, double> vap = {{"N2", 0.79}, {"O2", 0.015}, {"CO", 0.01}, {"CO2", 0.13}, {"H2O", 0.055}};
  std::map<std::string, double> aer = {{"H2O", 0.9}, {"N2", 0.1}};
};

struct RrspBlock : DeclaredStructure, GasCatData<fcc::rrsp::kMaxComp> {
  // The instance's data beyond the common ones.
  eqs_int iopt[25] = {};
  double res10[10] = {};
  eqs_int nv = 0, vnums[fcc::rrsp::kMaxComp] = {}, na = 0, anums[fcc::rrsp::kMaxComp] = {};
  eqs_int ncoke = fcc::rrsp::kCoke;
  std::vector<std::string> vnames, anames;
  eqs_int lu1 = eqhost::kUnitStd, lu3 = eqhost::kUnitOut;
  eqs_int nerr = 0;  // the reader's, then the start values' errors

  std::vector<double> x, start_values, buffer;
  fcc::rrsp::Offsets o;

  // Read the configuration CFG of model MODEL from directory DIR (with a
  // trailing "/"), then the start values of STREAMS; OFF moves them off
  // the solution.
  RrspBlock(const std::string& dir, const std::string& model, const std::string& cfg,
            const RrspStreams& streams = RrspStreams(), bool off = true) {
    prepare_reading(dir, model, cfg);
    const eqs_int ntopt = 75, ngopt = 50, cap = fcc::rrsp::kMaxComp;
    EQS_RRSPCFG(mdir, name, title, names, iopt, &ncoke, &na, anums, conv, units, repopt, topt, &ntopt, res10, &nv,
                vnums, gopt, &ngopt, &cap, &nvar, &neqn, &nnz, &lu1, &lu3, &nerr, 48, 32, 80, 32, 8);
    if (nerr != 0) return;
    o = fcc::rrsp::offsets(iopt, nv, ncoke, na);
    for (eqs_int k = 0; k < nv; ++k) vnames.push_back(component_name(vnums[k]));
    for (eqs_int k = 0; k < na; ++k) anames.push_back(component_name(anums[k]));
    start(streams, off);
    structure();
  }

  static std::string component_name(eqs_int num) {
    char n[32];
    eqs_int st = 0, one = 1;
    EQS_COMPABBR(&one, &num, n, &st, 32);
    return std::string(fcc::rtrim(std::string_view(n, 32)));
  }

  bool ok() const { return nerr == 0 && nvar > 0; }
  double& at(int out, long k = 0) { return x[static_cast<std::size_t>(o.at(out, k) - 1)]; }

  // The stream buffer, the start values from it (kept), then, with OFF, a
  // point off the solution with pressure drops, flows and a heat loss.
  void start(const RrspStreams& s, bool off) {
    buffer.assign(static_cast<std::size_t>(nv + na + 27), 0.0);
    vapour(s.vap_moles, s.vap_temp, s.vap_pres, s.vap, vnames, vnums, buffer.data());
    double* cat = buffer.data() + nv + 5;
    const double solid[17] = {s.solid_mass, s.solid_temp, s.solid_pres, 0, 0, s.cat_diam, s.cat_dens, 1800, 0.27,
                              0.4, 0.0012, 0.9, 0.07, 0.01, 0.01, 0.01, 2500};
    solid_stream(solid, res10, &famw, cat, nerr);
    vapour(s.aer_moles, s.aer_temp, s.aer_pres, s.aer, anames, anums, cat + 17);
    x.assign(static_cast<std::size_t>(nvar), 0.0);
    EQS_RRSPINI(&nvar, x.data(), buffer.data(), &nv, &ncoke, &na, vnums, anums, iopt, conv, units, ck, &famw, res10,
                topt, gopt, rl, rv, r3, r4, r5, r6, &lu1, &lu3, &nerr);
    start_values = x;
    if (!off) return;
    using namespace fcc::rrsp;
    at(kOutTemp) += 3.0;
    at(kOutMole) *= 1.01;
    at(kOutSolid, kSolidTemp) -= 2.0;
    for (long k = 0; k < nv; ++k) at(kOutFrac, k) *= 1.0 + 0.01 * static_cast<double>(k + 1);
    at(kInDp) = 1.5;
    at(kInSolidDp) = 0.7;
    at(kHeatLossParm) = 0.02;
    at(kHeatLoss) = 0.4;
    at(kVapFricDp) = 0.05;
    at(kVoidOut) *= 0.97;
    at(kVoidMean) *= 1.02;
    at(kMeanDens) *= 1.05;
    at(kVelMfl) *= 1.3;
    at(kReyMfl) *= 0.8;
    at(kArchimedes) *= 1.1;
    at(kVoidMfl) = 0.45;
    at(kVapDpParm) = 1.1;
    at(kSolidFricDpParm) = 0.9;
  }

  // A vapour stream (moles, T, P, H, V, fractions) with its enthalpy and
  // molar volume from the host's properties.
  void vapour(double moles, double t, double p, const std::map<std::string, double>& y,
              const std::vector<std::string>& list, const eqs_int* nums, double* v) {
    const auto n = static_cast<long>(list.size());
    vapour_fractions(n, [&](long k) { return list[static_cast<std::size_t>(k)]; }, y, v + 5);
    vapour_head(topt, n, nums, v + 5, moles, t, p, v, nerr);
  }

  // The declared pattern and the host's structure from it.
  void structure() {
    restart();
    fcc::rrsp::pattern(o, nv, vnums, na, anums, ncoke, iopt[4],
                       [&](long row, long col, bool, bool, long) { add(row, col); });
    finish(nvar, neqn);
  }

  // The residual routine at XV (the twin when the host flag "SPAR" is 1);
  // returns the error count.
  eqs_int residuals(const double* xv, double* f) {
    eqs_int err = 0;
    EQS_RRSPRES(name, xv, f, iopt, conv, units, &nv, &ncoke, &na, vnums, anums, ck, &famw, res10, topt, gopt, rl, rv,
                r3, r4, r5, r6, &lu1, &lu3, &err, 32);
    return err;
  }

  // The Jacobian member into A (one value per declared non-zero); F
  // receives the residuals.
  eqs_int jacobian(double* a, double* f, double* work, eqs_int lwork) {
    const eqs_int c20 = 20;
    eqs_int err = 0;
    EQS_RRSPJAC(name, &nvar, &neqn, x.data(), f, a, irow.data(), jcol.data(), &ndir, idir.data(), &voff, work, &lwork,
                &c20, iopt, conv, units, &nv, &ncoke, &na, vnums, anums, ck, &famw, res10, topt, gopt, rl, rv, r3, r4,
                r5, r6, &lu1, &lu3, &err, 32);
    return err;
  }
};

// The standpipe's console builder with these answers, on workspaces zero-
// and blank-filled as the host's build tool hands them over; the build
// message file is closed afterwards so that it can be read.
inline void build_standpipe(const std::vector<std::string>& answers) {
  console_build(answers, eqhost::kUnitOut, 50000, 50000, 500000,
                [](auto... w) { EQS_RRSPMAK(w..., 1); });
}

}  // namespace fcctest
