// The delumped light species: the weight fraction of each light species
// from the C and G lumps' fractions, the feed's lump composition and its
// selectivity class's parameters.
#include "kinetics/blocks/kinblocks.h"

namespace fcc::kin::light {

namespace {

// The quantities of one row.
struct Terms {
  const double* p;  // the class's parameters: Mul, X_G, X_C, Fd_3 .. Fd_H5, then a1 .. a4
  double wfc, wfg, v, w, t, s;
  i64 h5;
};

// Splits the prediction into Mul * t * s, where t depends on the C and G fractions and s on the
// feed. Residual and Jacobian share these terms and so stay consistent.
Terms terms(const KinSlot& k, i64 sp, const Values<const double>& val, double z) {
  Terms r{};
  const i64 cls = k.species(sp, Spc::SelClass);
  r.p = val.sel_par + k.selw(cls, Sel::FirstParam) - 1;
  r.h5 = k.header(Hdr::NLumps);
  r.wfc = val.wf[k.keys(Key::CLump) - 1];
  r.wfg = val.wf[k.keys(Key::GLump) - 1];
  // Factors of 1 drop the z dependence for the other light forms.
  r.v = r.w = 1.0;
  if (k.kin(KinOpt::LightForm) == kZsm5) {
    // Parameters 0 to h5 come first, so with h5 = 20 a1 is p[21].
    const double* a = r.p + r.h5 + 1;
    r.v = a[0] + a[1] * z;
    r.w = a[2] + a[3] * z;
  }
  r.t = r.p[2] * r.wfc * r.v + r.p[1] * r.wfg * r.w;
  r.s = 0.0;
  // Parameter j belongs to feed lump j; lumps 1 and 2 take no part. The 0.01 turns percent into a
  // fraction.
  for (i64 j = 3; j <= r.h5; ++j) r.s += r.p[j] * 0.01 * val.wpct_fd[j - 1];
  return r;
}

}  // namespace

// Returns a 1-based group number, or 0 when no group has the id.
i64 zsm5_group(const KinSlot& k) {
  for (i64 g = 1; g <= k.counts(Cnt::NActGroups); ++g)
    if (k.g(g, Act::Id) == kZsm5GroupId) return g;
  return 0;
}

double residual(const KinSlot& k, i64 s, const Values<const double>& v, double z) {
  const Terms r = terms(k, s, v, z);
  return v.wf[s - 1] - r.p[0] * r.t * r.s;
}

// Entry order is the species itself, G, C, the feed lumps, the parameters and, for the kZsm5 form,
// z. With h5 = 20 and 25 parameters that is 46 values, or 47 with z; out must hold them.
i64 jacobian(const KinSlot& k, i64 s, const Values<const double>& v, double z, double* out) {
  const Terms r = terms(k, s, v, z);
  const double mul = r.p[0], xg = r.p[1], xc = r.p[2];
  i64 n = 0;
  out[n++] = 1.0;
  out[n++] = -xg * r.w * r.s * mul;
  out[n++] = -xc * r.v * r.s * mul;
  for (i64 j = 3; j <= r.h5; ++j) out[n++] = -0.01 * r.p[j] * r.t * mul;
  const bool zsm5 = k.kin(KinOpt::LightForm) == kZsm5;
  const i64 nparams = k.selw(k.species(s, Spc::SelClass), Sel::NParams);
  for (i64 q = 0; q < nparams; ++q) {
    // A parameter not used by the current form keeps its entry with value 0.
    double d = 0.0;
    if (q == 0) d = -r.t * r.s;
    else if (q == 1) d = -r.w * r.wfg * r.s * mul;
    else if (q == 2) d = -r.v * r.wfc * r.s * mul;
    else if (q <= r.h5) d = -0.01 * v.wpct_fd[q - 1] * r.t * mul;
    else if (zsm5 && q == r.h5 + 1) d = -xc * r.wfc * r.s * mul;
    else if (zsm5 && q == r.h5 + 2) d = -z * xc * r.wfc * r.s * mul;
    else if (zsm5 && q == r.h5 + 3) d = -xg * r.wfg * r.s * mul;
    else if (zsm5 && q == r.h5 + 4) d = -z * xg * r.wfg * r.s * mul;
    out[n++] = d;
  }
  if (zsm5) {
    const double* a = r.p + r.h5 + 1;
    // z acts through both v and w, so the two contributions add.
    out[n++] = -(a[1] * xc * r.wfc + a[3] * xg * r.wfg) * r.s * mul;
  }
  return n;
}

}  // namespace fcc::kin::light
