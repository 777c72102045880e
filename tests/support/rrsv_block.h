// A slide valve at a realistic point, as the entry routine hands it to its
// members: the instance's data read from a configuration file by the
// family's reader, start values from a flue-gas and a catalyst stream (the
// family's start-value routine) moved off the solution, the block's
// non-zero structure (row starts, global columns) and a colouring of its
// variables into derivative directions. Shared by the tests and the
// benchmark; header only, no test framework.
#pragma once

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "circulation/slidevalve/rrsv.h"
#include "circulation/slidevalve/rrsv_res.h"
#include "frame/cokeprops.h"
#include "host/settings/hoststate.h"
#include "tests/support/colouring.h"
#include "tests/support/gascat_block.h"
#include "tests/support/stream_buffer.h"

namespace fcctest {

// The streams of a point, in the host's metric units (C, kPa, kmol/h,
// kg/h, kg/m3, kcal/kg C, m).
struct RrsvStreams {
  double vap_moles = 2900, vap_temp = 710, vap_pres = 240;
  double solid_mass = 1.0e6, solid_temp = 680, solid_pres = 250, cat_diam = 7e-5, cat_dens = 1450;
  std::map<std::string, double> vap = {{"N2", 0.79}, {"O2", 0.015}, {"CO", 0.005}, {"CO2", 0.135}, {"H2O", 0.055}};
};

struct RrsvBlock : DeclaredStructure, GasCatData<fcc::rrsv::kMaxComp> {
  double res10[10] = {};
  eqs_int nc = 0, nums[fcc::rrsv::kMaxComp] = {};
  eqs_int m = fcc::rrsv::kCoke;
  eqs_int lu1 = eqhost::kUnitStd, lu2 = eqhost::kUnitOut;
  eqs_int nerr = 0;  // the reader's, then the start values' errors

  std::vector<double> x, start_values, buffer;
  fcc::rrsv::Offsets o;

  // Read the configuration CFG of model MODEL from directory DIR (with a
  // trailing "/"), then the start values of STREAMS; OFF moves them off the
  // solution.
  RrsvBlock(const std::string& dir, const std::string& model, const std::string& cfg,
            const RrsvStreams& streams = RrsvStreams(), bool off = true) {
    prepare_reading(dir, model, cfg);
    const eqs_int ntopt = 75, ngopt = 50, cap = fcc::rrsv::kMaxComp;
    EQS_RRSVCFG(mdir, name, title, names, &m, conv, units, repopt, topt, &ntopt, &nc, nums, gopt, &ngopt, &cap, &nvar,
                &neqn, &nnz, &lu1, &lu2, &nerr, 48, 32, 80, 32, 8);
    if (nerr != 0) return;
    o = fcc::rrsv::offsets(nc, m);
    start(streams, off);
    structure();
  }

  bool ok() const { return nerr == 0 && nvar > 0; }
  double& at(int out, long k = 0) { return x[static_cast<std::size_t>(o.at(out, k) - 1)]; }

  // The stream buffer of the streams (the catalyst's enthalpy and density
  // from the coke properties), the start values from it (kept), then, with
  // OFF, a point off the solution.
  void start(const RrsvStreams& s, bool off) {
    buffer.assign(static_cast<std::size_t>(nc) + 22, 0.0);
    vapour(s.vap_moles, s.vap_temp, s.vap_pres, s.vap, buffer.data());
    double* cat = buffer.data() + nc + 5;
    const double solid[17] = {s.solid_mass, s.solid_temp, s.solid_pres, 0, 0, s.cat_diam, s.cat_dens, 1200, 0.27, 0.4,
                              0.005, 0.92, 0.06, 0.01, 0.005, 0.005, 1500};
    solid_stream(solid, res10, &famw, cat, nerr);
    x.assign(static_cast<std::size_t>(nvar), 0.0);
    ini(x.data());
    start_values = x;
    if (!off) return;
    using namespace fcc::rrsv;
    at(kValve, kHeatLoss) = 0.02;
    at(kInDp) = 2.0;
    at(kValve, kCvParam) = 1.4;
    at(kOutVap, kTemp) -= 20.0;
    at(kOutVap, kPres) -= 1.0;
    at(kOutSolid, kSolidTemp) += 2.0;
    at(kOutSolid, kSolidPres) += 0.5;
    at(kValve, kDeltaP) *= 1.1;
    at(kValve, kFlux) *= 0.97;
    at(kValve, kEffDiam) *= 1.02;
    for (long k = 0; k < nc; ++k) at(kOutFrac, k) *= 1.0 + 0.01 * static_cast<double>(k + 1);
  }

  // The start-value routine from the stream buffer into XV; its error count.
  eqs_int ini(double* xv) {
    const eqs_int zero = 0;
    double rw2 = 0;
    char cw = ' ';
    eqs_int iw = 0, err = 0;
    EQS_RRSVINI(&nvar, xv, buffer.data(), conv, units, &nc, &m, topt, nums, gopt, &zero, &zero, &zero, &rw2, &cw, &iw,
                &nnz, &lu1, &lu2, &err, 1);
    nerr += err;
    return err;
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
    fcc::rrsv::pattern(o, nc, m, [&](long row, long col, bool, bool) { add(row, col); });
    finish(nvar, neqn);
  }

  // The residual routine at XV; returns the error count.
  eqs_int residuals(const double* xv, double* f) {
    eqs_int err = 0;
    EQS_RRSVRES(name, xv, f, &nc, nums, &m, conv, units, ck, &famw, res10, topt, gopt, rl, rv, r3, r4, r5, r6, &lu1,
                &lu2, &err, 32);
    return err;
  }

  // The Jacobian member into A (one value per declared non-zero); F
  // receives the residuals.
  eqs_int jacobian(double* a, double* f, double* work, eqs_int lwork) {
    const eqs_int c20 = 20, c10 = 10;
    eqs_int err = 0;
    EQS_RRSVJAC(name, &nvar, &neqn, x.data(), f, a, irow.data(), jcol.data(), &ndir, idir.data(), &voff, work, &lwork,
                &c20, &nc, nums, &m, conv, units, ck, &famw, res10, &c10, topt, gopt, rl, rv, r3, r4, r5, r6, &lu1,
                &lu2, &err, 32);
    return err;
  }
};

// The slide valve's console builder with these answers, on workspaces zero-
// and blank-filled as the host's build tool hands them over; the build
// message file is closed afterwards so that it can be read.
inline void build_slide_valve(const std::vector<std::string>& answers) {
  console_build(answers, eqhost::kUnitErr, 50000, 50000, 500000,
                [](auto... w) { EQS_RRSVMAK(w..., 1); });
}

}  // namespace fcctest
