// How the dense bed's rows reach the host on double: the groups of one call
// packed from the exported routines' arguments, and the contexts of the
// residuals (RowsCtx) and of the kinetics (KinCtx) that the row templates
// of rgdb_rows.h call for variables, profile values, properties, unit
// conversions and guarded functions. The twin and the Jacobian have
// contexts of their own scalar types with the same members.
#pragma once

#include <cmath>
#include <string_view>

#include "frame/collocation.h"
#include "host/eqs_host.h"
#include "regenerator/densebed/rgdb.h"
#include "regenerator/densebed/rgdb_rows.h"

namespace fcc::rgdb {

// The group starts of one call.
struct Groups {
  const double* xp[kPointGroups];
  const double* dx[kDerivGroups];
  const double* xl[kLumpedGroups];
  i64 io[kOffsetGroups];
};

// Groups from the three vectors of the entry and the offsets of the pass.
Groups groups_of(const double* xp, const double* dxp, const double* xl, const Offsets& o);

#define RGDB_PACK_XP_(stem, ...) g.xp[::fcc::rgdb::stem] = xp_##stem;
#define RGDB_PACK_DX_(stem) g.dx[::fcc::rgdb::d_##stem] = dx_##stem;
#define RGDB_PACK_XL_(stem, ...) g.xl[::fcc::rgdb::stem] = xl_##stem;
#define RGDB_PACK_IO_(stem) g.io[::fcc::rgdb::o_##stem] = *io_##stem;
// Pack the generated parameters of RGDB_GROUP_PARAMS into the record g.
#define RGDB_PACK_GROUPS(g)                                                                                      \
  RGDB_POINT_GROUPS(RGDB_PACK_XP_) RGDB_DERIV_GROUPS(RGDB_PACK_DX_) RGDB_LUMPED_GROUPS(RGDB_PACK_XL_)            \
      RGDB_OFFSET_GROUPS(RGDB_PACK_IO_)

#define RGDB_ARG_XP_(stem, ...) , rgdb_g_.xp[::fcc::rgdb::stem]
#define RGDB_ARG_DX_(stem) , rgdb_g_.dx[::fcc::rgdb::d_##stem]
#define RGDB_ARG_XL_(stem, ...) , rgdb_g_.xl[::fcc::rgdb::stem]
#define RGDB_ARG_IO_(stem) , &rgdb_g_.io[::fcc::rgdb::o_##stem]
// The arguments of RGDB_GROUP_PARAMS from a record named rgdb_g_.
#define RGDB_GROUP_ARGS                                                                                          \
  RGDB_POINT_GROUPS(RGDB_ARG_XP_) RGDB_DERIV_GROUPS(RGDB_ARG_DX_) RGDB_LUMPED_GROUPS(RGDB_ARG_XL_)               \
      RGDB_OFFSET_GROUPS(RGDB_ARG_IO_)

// The host's part of a residual call: properties, units, message units.
struct HostArgs {
  const char* name;
  i64 name_len;
  const i64* topt;
  const i64* comp;
  const void* cokerec;
  double *sc_xl, *sc_rl, *sc_rv, *sc_r3, *sc_r4, *sc_r5, *sc_r6;
  i64 luerr, lulog;
  i64* nerr;
  const i64* trace;
  const double* geom;
};

// The four lines of a failed property call of the residuals or the twin, to
// LUERR and then to LULOG.
void property_failure(i64 luerr, i64 lulog, std::string_view routine, std::string_view callee);

// The residuals' context on double.
struct RowsCtx {
  using T = double;
  Inst in;
  const Groups& g;
  const Factors& kf;
  const HostArgs& h;

  double p(PointGroup grp, i64 i) const { return g.xp[grp][i]; }
  double dx(DerivGroup grp, i64 i) const { return g.dx[grp][i]; }
  double l(LumpedGroup grp, i64 i) const { return g.xl[grp][i]; }
  i64 off(OffsetGroup o) const { return g.io[o]; }
  const Factors& factors() const { return kf; }

  double top(i64 ivar) const {
    const double end = 1.0;
    return EQS_QLVINT(&ivar, &end);
  }
  bool vap(const double* y, double t, double p, double& v, double& hm) const;
  void coke(const double* makeup, double t, double p, double catd, double coked, double catcp, double cokecp,
            double& enth, double& dens) const;
  double pk(double x) const { return kf.fp * x + kf.op; }
  double to_kpa(double x) const;
  double from_kpa(double x) const;
  double pow(double x, double p) const;
  double pow_var(double x, double p) const { return pow(x, p); }
  double exp(double x) const { return std::exp(x); }
  double sgn(double x) const { return x < 0.0 ? -1.0 : 1.0; }
  void kinetics(double* f, i64& k) const;
  bool too_many_gases() const;
};

// The kinetics' unit codes and message units, looked up on a routine's
// first call (each routine of the block keeps its own).
struct KinUnits {
  bool done = false;
  i64 t_cur = 0, t_k = 0, p_cur = 0, p_kpa = 0;
  i64 lu_std = 0, lu_out = 0;
};
// The look-ups; marked done only when all succeeded. False (the failures
// added to NERR) when a look-up failed.
bool kin_units_lookup(KinUnits& u, i64* nerr);

// The conversions of the kinetics routines: each failure adds 1 to NERR and
// writes the block's box to the two units; false when a box could not be
// written (the routine then returns at once).
struct KinConvert {
  const KinUnits& u;
  char* name;       // argument 1: receives the current model name
  i64 name_len;
  i64 lu1, lu2;
  i64* nerr;
  bool with_model;  // the initial values' box names no model

  bool kelvin(double x, double& y);
  bool kpa(double x, double& y);
};

// The kinetics' context on double.
struct KinCtx {
  using T = double;
  double dexp(double x) const { return EQS_DEXP(&x); }
  double kinpow(double x, double m) const;
};

}  // namespace fcc::rgdb
