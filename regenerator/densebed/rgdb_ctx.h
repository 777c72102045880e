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
#include "frame/sparsefwd.h"
#include "frame/twin.h"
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

// The places of the kinetics' inputs in one call's groups (the arguments 15
// to 48 of EQS_RGDKINRES).
struct KinArgs {
  const double *bub_mf, *bed_pres, *bub_mvol, *bed_dens, *bed_void, *lnk, *rate, *netgen, *ratio, *inv, *coef;
  const double *coke_rc, *carbon_rc, *hydrogen_rc, *pp_o2, *emul_temp, *emul_mf, *hc, *mwc;
  const double* par[15];  // the parameter places of words 21 to 35
};
KinArgs kin_args(const Groups& g, const i64* kin, i64 io2);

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

// The twin's context: the same host calls on the operands' values, whose
// results enter the rows as operands.
struct TwinCtx {
  using T = Twin;
  Inst in;
  RowsCtx h;

  Twin p(PointGroup grp, i64 i) const { return h.p(grp, i); }
  Twin dx(DerivGroup grp, i64 i) const { return h.dx(grp, i); }
  Twin l(LumpedGroup grp, i64 i) const { return h.l(grp, i); }
  i64 off(OffsetGroup o) const { return h.off(o); }
  const Factors& factors() const { return h.kf; }
  Twin top(i64 ivar) const { return h.top(ivar); }
  bool vap(const Twin* y, Twin t, Twin p, Twin& v, Twin& hm) const;
  void coke(const Twin* makeup, Twin t, Twin p, Twin catd, Twin coked, Twin catcp, Twin cokecp, Twin& enth,
            Twin& dens) const;
  Twin pk(Twin x) const { return h.kf.fp * x + h.kf.op; }
  Twin to_kpa(Twin x) const { return h.to_kpa(x.v); }
  Twin from_kpa(Twin x) const { return h.from_kpa(x.v); }
  Twin pow(Twin x, double p) const { return h.pow(x.v, p); }
  Twin pow_var(Twin x, Twin p) const { return h.pow(x.v, p.v); }
  Twin exp(Twin x) const { return std::exp(x.v); }
  Twin sgn(Twin x) const { return h.sgn(x.v); }
  void kinetics(Twin* f, i64& k) const;
  bool too_many_gases() const { return h.too_many_gases(); }
};

// The Jacobian's context: every input carries its key, a block column
// (point variables (p - 1) n + k, lumped P n + k) or, for an axial
// derivative, kAxial plus the column of its variable. The derivatives the
// host prescribes: the coke properties' forward differences, the profile
// term -1 at the last point's column, the powers' and the exponential's
// slopes of the guarded routines.
inline constexpr i64 kAxial = i64{1} << 40;
struct JacCtx {
  using T = SparseFwd;
  Inst in;
  const Groups& g;
  const Offsets& o;
  i64 npts;
  const Factors& kf;
  const HostArgs& h;
  double* sc_dx;

  i64 col(PointGroup grp, i64 i) const { return (in.cpt - 1) * o.npv + o.point[grp] + i; }
  SparseFwd p(PointGroup grp, i64 i) const { return SparseFwd(g.xp[grp][i], col(grp, i)); }
  SparseFwd dx(DerivGroup grp, i64 i) const { return SparseFwd(g.dx[grp][i], kAxial + col(kDerivOf[grp], i)); }
  SparseFwd l(LumpedGroup grp, i64 i) const {
    return SparseFwd(g.xl[grp][i], npts * o.npv + o.lumped[grp] + i);
  }
  i64 off(OffsetGroup og) const { return g.io[og]; }
  const Factors& factors() const { return kf; }
  SparseFwd top(i64 ivar) const {
    const double end = 1.0;
    return SparseFwd(EQS_QLVINT(&ivar, &end), (npts - 1) * o.npv + ivar);
  }
  bool vap(const SparseFwd* y, const SparseFwd& t, const SparseFwd& p, SparseFwd& v, SparseFwd& hm) const;
  void coke(const SparseFwd* makeup, const SparseFwd& t, const SparseFwd& p, const SparseFwd& catd,
            const SparseFwd& coked, const SparseFwd& catcp, const SparseFwd& cokecp, SparseFwd& enth,
            SparseFwd& dens) const;
  SparseFwd pk(const SparseFwd& x) const { return kf.fp * x + kf.op; }
  SparseFwd to_kpa(const SparseFwd& x) const;
  SparseFwd from_kpa(const SparseFwd& x) const;
  SparseFwd pow(const SparseFwd& x, double p) const;
  SparseFwd pow_var(const SparseFwd& x, const SparseFwd& p) const;
  SparseFwd exp(const SparseFwd& x) const {
    const double e = std::exp(x.v);
    return SparseFwd::chain(e, e, x);
  }
  SparseFwd sgn(const SparseFwd& x) const { return SparseFwd(x.v < 0.0 ? -1.0 : 1.0); }
  // The kinetics rows are the kinetics Jacobian's: skipped here.
  void kinetics(SparseFwd*, i64& k) const { k += 28; }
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

// The start of a kinetics routine: its first call's look-ups (the message
// units LU1, LU2 then set to the host's), then the temperature and the two
// pressures converted. False when the routine must stop (a look-up failed,
// or a box could not be written).
bool kin_begin(KinUnits& u, char* name, i64 name_len, i64* lu1, i64* lu2, i64* nerr, double emul_temp, double pp_o2,
               double bed_pres, double& t, double& po2, double& p);

// The kinetics' contexts: on double, on the twin, with sparse derivatives.
struct KinCtx {
  using T = double;
  double dexp(double x) const { return EQS_DEXP(&x); }
  double kinpow(double x, double m) const;
};
struct KinTwinCtx {
  using T = Twin;
  Twin dexp(Twin x) const { return EQS_DEXP(&x.v); }
  Twin kinpow(Twin x, Twin m) const { return KinCtx{}.kinpow(x.v, m.v); }
};
struct KinJacCtx {
  using T = SparseFwd;
  SparseFwd dexp(const SparseFwd& x) const;
  SparseFwd kinpow(const SparseFwd& x, const SparseFwd& m) const;
};

// The kinetics' inputs of one call from the places of its arguments.
template <class T>
KinIn<T> kin_in(const i64* kin, const KinArgs& a, const T& t, const T& po2, const T& p) {
  KinIn<T> in;
  in.t = t, in.po2 = po2, in.p = p;
  in.dens = *a.bed_dens;
  in.bvoid = *a.bed_void;
  in.yco = a.bub_mf[kin[37] - 1];
  for (int i = 0; i < 7; ++i) in.lnk[i] = a.lnk[i], in.ln_a[i] = a.par[0][i], in.ea[i] = a.par[1][i];
  for (int i = 0; i < 10; ++i) in.rate[i] = a.rate[kin[4 + i] - 1];
  for (int i = 0; i < 5; ++i) in.netgen[i] = a.netgen[kin[35 + i] - 1];
  in.ratio = *a.ratio;
  in.inv = *a.inv;
  for (int i = 0; i < 4; ++i) in.coef[i] = a.coef[i];
  in.coke_rc = *a.coke_rc, in.carbon_rc = *a.carbon_rc, in.hydrogen_rc = *a.hydrogen_rc;
  in.hc = *a.hc, in.mwc = *a.mwc;
  in.a_ratio = a.par[2][0], in.ea_ratio = a.par[2][1];
  in.cat_act = *a.par[3], in.gas_act = *a.par[4];
  for (int i = 0; i < 7; ++i) in.m[i] = *a.par[5 + i];
  in.pk = *a.par[12], in.pc = *a.par[13];
  return in;
}

}  // namespace fcc::rgdb
