// A catalyst transfer line at a realistic point, as the entry routine hands
// it to its members: the instance's data read from a configuration file by
// the family's reader, start values from flue-gas, steam and catalyst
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

#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"
#include "frame/cokeprops.h"
#include "host/settings/hoststate.h"
#include "tests/support/colouring.h"
#include "tests/support/gascat_block.h"
#include "tests/support/stream_buffer.h"

namespace fcctest {

// The streams of a point, in the host's metric units (C, kPa, kmol/h, kg/h,
// kg/m3, kcal/kg C, m).
struct Rrdp2Streams {
  double vap_moles = 900, vap_temp = 705, vap_pres = 245;
  double stm_moles = 60, stm_temp = 220, stm_pres = 262;
  double solid_mass = 6.0e5, solid_temp = 700, solid_pres = 256;
  // Mole fractions by component name, normalised over the listed ones.
  std::map<std::string, double> vap = {{"N2", 0.79}, {"O2", 0.015}, {"CO", 0.005}, {"CO2", 0.135}, {"H2O", 0.055},
                                       {"SO2", 0.002}};
};

// A configuration of the family (VERT or SLOP, with or without the angle).
inline std::string rrdp2_config(const std::string& list, bool vertical, bool angle, const std::string& extra = "") {
  return "MODEL TYPE = TRANSFER LINE\n"
         "TITLE = Regenerated catalyst transfer line\n"
         "VAPOR STREAM COMPONENTS = " + list + "\n" +
         "PIPE ORIENTATION = " + (vertical ? "VERTICAL" : "SLOPING") + "\n" +
         "ANGLE OF INCLINATION = " + (angle ? "YES" : "NO") + "\n" + "MASS FLOW UNITS = KG/H\n" + extra;
}

struct Rrdp2Block : DeclaredStructure, GasCatData<fcc::rrdp2::kMaxComp> {
  // The instance's data beyond the common ones.
  double res10[10] = {};
  eqs_int iopt[26] = {};
  eqs_int nv = 0, nums[fcc::rrdp2::kMaxComp] = {};
  eqs_int ncoke = fcc::rrdp2::kCoke;
  eqs_int lu1 = eqhost::kUnitStd, lu3 = eqhost::kUnitOut;
  eqs_int nerr = 0;  // the reader's, then the start values' errors

  std::vector<double> x, start_values, streams;
  fcc::rrdp2::Offsets o;
  eqs_int w = 0;  // water position

  // Read the configuration CFG of model MODEL from directory DIR (with a
  // trailing "/"), then the start values of STREAMS moved off the solution.
  Rrdp2Block(const std::string& dir, const std::string& model, const std::string& cfg,
             const Rrdp2Streams& s = Rrdp2Streams()) {
    prepare_reading(dir, model, cfg);
    const eqs_int ntopt = 75, ngopt = 50, cap = fcc::rrdp2::kMaxComp;
    EQS_RRDP2CFG(mdir, name, title, names, iopt, &ncoke, conv, units, repopt, topt, &ntopt, res10, &nv, nums, gopt,
                 &ngopt, &cap, &nvar, &neqn, &nnz, &lu1, &lu3, &nerr, 48, 32, 80, 32, 8);
    if (nerr != 0) return;
    o = fcc::rrdp2::offsets(iopt, nv, ncoke);
    w = iopt[25];
    start(s);
    structure();
  }

  bool ok() const { return nerr == 0 && nvar > 0; }
  bool vertical() const { return iopt[0] == 1; }
  double& at(int v, long k = 0) { return x[static_cast<std::size_t>(o.at(v, k) - 1)]; }

  // The hand-over array of the streams, the start values from it (kept),
  // then a point off the solution: the definition's parameters, pressure
  // drops, slip and a heat loss.
  void start(const Rrdp2Streams& s) {
    using namespace fcc::rrdp2;
    streams.assign(static_cast<std::size_t>(nvar), 0.0);
    double* v = streams.data();
    vapour_fractions(nv, [&](long k) { return std::string(fcc::rtrim(std::string_view(names + 32 * k, 32))); }, s.vap,
                     v + 5);
    vapour(s.vap_moles, s.vap_temp, s.vap_pres, nv, nums, v + 5, v);
    double* steam = v + nv + 5;
    const double water = 1.0;
    vapour(s.stm_moles, s.stm_temp, s.stm_pres, 1, &nums[w - 1], &water, steam);
    steam[5] = water;
    double* cat = steam + kSteamValues;
    const double solid[17] = {s.solid_mass, s.solid_temp, s.solid_pres, 0, 0, 7e-5, 1450, 1200, 0.27, 0.4,
                              0.006, 0.9, 0.07, 0.01, 0.01, 0.01, 1500};
    solid_stream(solid, res10, &famw, cat, nerr);
    x.assign(static_cast<std::size_t>(nvar), 0.0);
    const eqs_int zero = 0;
    double rw2 = 0;
    char cw = ' ';
    eqs_int iw = 0, mfctx = 0;
    EQS_RRDP2INI(&nvar, x.data(), v, iopt, conv, units, &nv, &ncoke, ck, &famw, res10, topt, nums, gopt, rl, rv, r3,
                 r4, r5, r6, &zero, &zero, &zero, &rw2, &cw, &iw, &mfctx, &lu1, &lu3, &nerr, 1);
    start_values = x;
    for (int p : {TRLINE_VAP_DP_PARM, TRLINE_SOLID_DP_PARM, TRLINE_VAP_HEAD_DP_PARM, TRLINE_VAP_FRICTION_DP_PARM,
                  TRLINE_SOLID_HEAD_DP_PARM, TRLINE_SOLID_FRICTION_DP_PARM, TRLINE_VAP_ACL_DP_PARM,
                  TRLINE_SOLID_ACL_DP_PARM, SLIP_FACT_PARM_IN, SLIP_FACT_PARM_OUT})
      at(p) = 1.0;
    at(TRLINE_BEND_DP_PARM) = 0.15;
    at(TRLINE_SOLID_FRICTION_PARM) = 0.001;
    at(SLIP_FACT_PARM_OUT) = 1.2;
    at(HEAT_LOSS_PARM) = 0.004;
    at(TRLINE_VAP_DP) = 0.3;
    at(TRLINE_SOLID_DP) = 4.0;
    at(TRLINE_BEND_DP) = 0.5;
    at(TRLINE_DELTA_P) = -4.9;
    at(TRLINE_VAP_HEAD_DP) = 0.05;
    at(TRLINE_VAP_FRICTION_DP) = 0.2;
    at(TRLINE_VAP_ACL_DP) = 0.04;
    at(TRLINE_SOLID_HEAD_DP) = 2.5;
    at(TRLINE_SOLID_FRICTION_DP) = 0.9;
    at(TRLINE_SOLID_ACL_DP) = 0.6;
    at(VOID_FRAC_OUT) *= 0.995;
    at(VOID_FRAC_MEAN) *= 0.997;
    at(OUTLET_VAP_TEMP) += 3.0;
    at(OUTLET_SOLID_TEMP) -= 2.0;
    at(OUTLET_VAP_MOLE) *= 1.01;
    for (long k = 0; k < nv; ++k) at(OUTLET_VAP_Y, k) *= 1.0 + 0.01 * static_cast<double>(k + 1);
    at(VAP_MEAN_PRES) -= 1.0;
    at(SOLID_VEL_IN) *= 0.8;
    at(SOLID_VEL_OUT) *= 0.85;
    at(SOLID_VEL_MEAN) *= 0.82;
    at(MEAN_SLIP_RATIO) = 1.25;
    at(MEAN_SLIP_VEL) = 1.5;
    at(REY_NO_PART) = 3.0;
    at(PART_DRAG_COEF) = 5.0;
    at(TRLINE_SOLID_FRICTION_TERM) *= 1.1;
    at(TRLINE_SOLID_FRICTION_FACT) *= 0.9;
    at(TRLINE_ANGLE_INCL) = 55.0;
    at(INLET_VAP_DP_IN) = 0.8;
    at(TRLINE_LENGTH_INIT) = 0.5;
    if (vertical()) {
      at(PAR_TERM_VEL) *= 1.05;
      at(ARCHEMEDES_NO) *= 0.97;
    }
  }

  // A vapour stream (moles, T, P, H, V) of N components with fractions Y,
  // its enthalpy and molar volume from the host's properties.
  void vapour(double moles, double t, double p, eqs_int n, const eqs_int* cnums, const double* y, double* v) {
    vapour_head(topt, n, cnums, y, moles, t, p, v, nerr);
  }

  // The declared pattern and the host's structure from it; a greedy
  // colouring of the variables.
  void structure() {
    restart();
    fcc::rrdp2::pattern(o, nv, fcc::rrdp2::Options(iopt), [&](const fcc::rrdp2::Entry& e) { add(e.row, e.col); });
    finish(nvar, neqn);
  }

  // The residual routine at XV (the twin when the host flag "SPAR" is 1);
  // returns the error count.
  eqs_int residuals(const double* xv, double* f) {
    eqs_int err = 0;
    EQS_RRDP2RES(name, xv, f, iopt, conv, units, &nv, &ncoke, nums, ck, &famw, res10, topt, gopt, rl, rv, r3, r4, r5,
                 r6, &lu1, &lu3, &err, 32);
    return err;
  }

  // The Jacobian member into A (one value per declared non-zero); F
  // receives the residuals.
  eqs_int jacobian(double* a, double* f, double* work, eqs_int lwork) {
    const eqs_int c20 = 20;
    eqs_int err = 0;
    EQS_RRDP2JAC(name, &nvar, &neqn, x.data(), f, a, irow.data(), jcol.data(), &ndir, idir.data(), &voff, work, &lwork,
                 &c20, iopt, conv, units, &nv, &ncoke, nums, ck, &famw, res10, topt, gopt, rl, rv, r3, r4, r5, r6, &lu1,
                 &lu3, &err, 32);
    return err;
  }
};

// The arrays of the entry routine's calls in the full protocol, as the
// host hands them over when it calls the line directly: the block starts at
// variable 1 (VOFF 0), with the block's row starts, columns and directions.
struct Rrdp2Calls {
  std::vector<double> x, f, a, work;
  std::vector<eqs_int> irow, jcol, idir;
  eqs_int nvar = 0, neqn = 0, nnz = 0, ndir = 0, voff = 0, lwork = 500000;

  Rrdp2Calls() = default;
  explicit Rrdp2Calls(const Rrdp2Block& b)
      : x(b.x), f(static_cast<std::size_t>(b.neqn), 0.0), a(b.cols.size(), 0.0),
        work(static_cast<std::size_t>(500000), 0.0), irow(b.irow), jcol(b.cols.begin(), b.cols.end()), idir(b.idir),
        nvar(b.nvar), neqn(b.neqn), nnz(b.nnz), ndir(b.ndir) {}
  // One call in MODE; returns INFO, the derivative option into IDERIV.
  eqs_int call(eqs_int mode, eqs_int* ideriv = nullptr) {
    eqs_int info = mode, d = -99;
    EQS_RRDP2(&nvar, &neqn, &nnz, x.data(), f.data(), a.data(), irow.data(), jcol.data(), &ndir, idir.data(), &voff,
              work.data(), &lwork, &d, &info);
    if (ideriv != nullptr) *ideriv = d;
    return info;
  }
};

// The transfer line's console builder with these answers, on workspaces
// zero- and blank-filled as the host's build tool hands them over; the
// build message file is closed afterwards so that it can be read.
inline void build_transfer_line(const std::vector<std::string>& answers, eqs_int lw = 50000, eqs_int liw = 50000,
                                eqs_int lcw = 500000) {
  eqs_int mfctx = 0;
  console_build(answers, eqhost::kUnitOut, lw, liw, lcw, [&](auto... w) { EQS_RRDP2MAK(w..., &mfctx, 1); });
}

}  // namespace fcctest
