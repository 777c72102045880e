// The non-zeros of every row of point 1 only, row by row, written once for
// the pattern and the Jacobian: the inlet block's rows with the
// non-volatile block's after its second row and FCC_IN's last. The pattern
// declares each entry's column with its flags and kind, the Jacobian writes
// its value, so that the k-th value always lands on the k-th declared
// entry. An outlet value x(1) is the last point's variable x, derivative 1.
#include "frame/cokeprops.h"
#include "frame/collocation.h"
#include "riser/riser.h"

namespace fcc::risr {

using kin::Key;
using kin::KinSlot;

// Caches the sizes and options that decide how many rows walk emits and which branches it takes.
// The pattern and the Jacobian must therefore be built from views with the same slot settings, or
// their entries stop matching.
InletView::InletView(const KinSlot& slot, const i64* positions, const i64* fs, const double* coke_aw)
    : k(slot), p{positions}, final_species(fs), aw(coke_aw) {
  m = k.header(kin::Hdr::NHost);
  t = k.header(kin::Hdr::NLumps);
  l = k.header(kin::Hdr::NCounted);
  g = k.header(kin::Hdr::NProductGroups);
  j = k.header(kin::Hdr::LastC4Light);
  kc = k.keys(Key::CLump);
  kg = k.keys(Key::GLump);
  rate = k.opt(static_cast<int>(Opt::HeatModel)) == kRateModel;
  load = k.opt(static_cast<int>(Opt::LoadKrt));
  // First lump of the sum in the catalyst-to-oil row: the naphtha setting starts at kg itself, the
  // others one lump later.
  i0 = k.opt(static_cast<int>(Opt::CatToOil)) == kNaphtha ? kg : kg + 1;
  // Scale of the outlet species flows in row group 5, where it appears as the derivative -s.
  s = k.kin(kin::KinOpt::UnitSet) == 61 ? 1e-6 : 1.0;
}

// Reads an outlet value by giving the interpolation routine the variable's position and the
// coordinate 1.0, the end of the riser. Offsets are zero-based, so lump i is read with i - 1.
double InletView::end(PI q, i64 off) const {
  const eqs_int position = p(q) + off;
  const double outlet = 1.0;
  return EQS_QLVINT(&position, &outlet);
}

// What is left of lump kg's outlet weight fraction once the parts split from it are taken out.
// With 0.20 for the lump and parts of 0.03 and 0.05, the result is 0.12. Parts are looked for from
// l + 1 to m, and those with another parent are skipped.
double InletView::w13() const {
  double w = x(PI::WfOut1, kg - 1);
  for (i64 i = l + 1; i <= m; ++i)
    if (parent(i) == kg) w -= x(PI::WfOut1, i - 1);
  return w;
}

namespace {


// The positions of FCC_IN's values [IN] and of the non-volatile block's [NV].
struct SubPositions {
  // The order in both arrays is the argument order of the two sub-block pattern routines, which
  // receive the elements one by one.
  i64 in[5], nv[9];
};
// Must list the same variables in the same order as the Jacobian calls in JacobianSink::nv and
// fcc_in, otherwise those values belong to other columns.
SubPositions sub_positions(const InletView& v) {
  return {{v.p(PI::KinL), v.p(PI::AMWCoke), v.p(PI::MassCokeYldIn), v.p(PI::MolesCokeYldIn), v.p(PI::MolInCoke)},
          {v.p(PI::TotFdMass), v.p(PI::FdMoles), v.p(PI::FdMf1), v.p(PI::VapMassInit), v.p(PI::VapMolesInit),
           v.p(PI::VapMolInit1), v.p(PI::MassNonVolCoke), v.p(PI::NV1), v.p(PI::MWFd1)}};
}

// The rows. S::e declares or values an entry of point 1 or of the lumped
// vector, S::o one of the last point (an outlet value).
template <class S>
void walk(S& s, const InletView& v) {
  // Known at compile time. With the pattern sink the value lambdas are not called, so the factors
  // can stay 1.0 and no variable is read for them.
  constexpr bool V = S::kValues;
  auto x = [&](PI q, i64 off = 0) { return v.x(q, off); };
  const InletConst& c = v.c;
  double C = 1.0, C11 = 1.0, C12 = 1.0;
  if constexpr (V) {
    C = v.factor(1);
    C11 = v.factor(11);
    C12 = v.factor(12);
  }
  const i64 L = v.l, T = v.t, M = v.m, J = v.j, KC = v.kc, KG = v.kg;
  auto mw = [&](i64 i) { return v.mw(i); };

  // 1. Feed mass.
  s.row();
  // The row is TotFdMass - C * FdMoles * sum(fraction * weight) = 0. With C = 1, 2 moles,
  // fractions 0.5 and 0.5 and weights 100 and 200, the sum is 150: the derivative is -150 by the
  // moles, -200 by the first fraction and -1 by the first weight.
  s.e(PI::TotFdMass, 0, Fl::FT, [&] { return 1.0; });
  for (i64 i = 1; i <= L; ++i) s.e(PI::FdMf1, i - 1, Fl::FF, [&] { return -x(PI::FdMoles) * C * mw(i); });
  s.e(PI::FdMoles, 0, Fl::FT, [&] {
    double sum = 0.0;
    for (i64 i = 1; i <= L; ++i) sum += x(PI::FdMf1, i - 1) * mw(i);
    return -C * sum;
  });
  // Weights are entered for lumps 1 to T, while the fractions above run to L. Later rows keep the
  // same limit for MWFd1.
  for (i64 i = 1; i <= T; ++i) s.e(PI::MWFd1, i - 1, Fl::FF, [&] { return -C * x(PI::FdMoles) * x(PI::FdMf1, i - 1); });
  // 2. Vapour pressure at the inlet (a difference in the factor only).
  s.row();
  // The row says FdPres = RiserPres + VapDeltaPIn. The unit offset cancels between the two levels,
  // which leaves a_p alone.
  s.e(PI::FdPres, 0, Fl::TT, [&] { return -c.a_p; });
  s.e(PI::RiserPres, 0, Fl::TT, [&] { return c.a_p; });
  s.e(PI::VapDeltaPIn, 0, Fl::TT, [&] { return c.a_p; });
  // 3. The non-volatile feed block.
  s.nv();
  // 4. The outlet vapour stream.
  s.row();
  s.e(PI::VapMolesOut, 0, Fl::FT, [&] { return 1.0; });
  s.o(PI::VapMoles, 0, Fl::FT, [&] { return -1.0; });
  // The two arrays are paired by index: each outlet variable is set equal to the profile at the
  // last point. Reordering one without the other ties unlike quantities together.
  const PI out[4] = {PI::VapTempOut, PI::VapPresOut, PI::VapEnthOut, PI::VapMvolOut};
  const PI prof[4] = {PI::VapTemp, PI::RiserPres, PI::VapEnth, PI::VapMvol};
  for (int r = 0; r < 4; ++r) {
    s.row();
    s.e(out[r], 0, Fl::TT3, [&] { return 1.0; });
    s.o(prof[r], 0, Fl::TT3, [&] { return -1.0; });
  }
  // 5. Outlet species flows.
  for (i64 i = 1; i <= L; ++i) {
    s.row();
    // Product form of the species balance: VapMolesOut * MfOut1 equals the scaled species flow at
    // the last point. Nothing is divided by the total flow, so both factors need an entry.
    s.e(PI::MfOut1, i - 1, Fl::FF, [&] { return x(PI::VapMolesOut); });
    s.e(PI::VapMolesOut, 0, Fl::FF, [&] { return x(PI::MfOut1, i - 1); });
    s.o(PI::M1, i - 1, Fl::FT, [&] { return -v.s; });
  }
  // 6, 7. Outlet mass and vapour fractions.
  s.row();
  s.o(PI::VapMass, 0, Fl::TT3, [&] { return -1.0; });
  s.e(PI::MassVapOut, 0, Fl::TT3, [&] { return 1.0; });
  for (i64 i = 1; i <= L; ++i) {
    s.row();
    s.e(PI::WfOut1, i - 1, Fl::TT3, [&] { return 1.0; });
    s.o(PI::W1, i - 1, Fl::TT3, [&] { return -1.0; });
  }
  // 8. The C lump's parts.
  double csum = 0.0;
  // Total of the C lump's parts at the outlet, formed once because each row of the group uses it.
  if constexpr (V)
    for (i64 jj = L + 1; jj <= J; ++jj) csum += v.end(PI::W1, jj - 1);
  for (i64 i = L + 1; i <= J; ++i) {
    double wi = 0.0;
    if constexpr (V) wi = v.end(PI::W1, i - 1);
    s.row();
    // The split is kept as a product, WfOut1(i) * csum = WfOut1(KC) * w(i), so a zero csum causes
    // no division. With parts 0.02 and 0.03 and a C lump of 0.05, the first part comes out as
    // 0.02.
    s.e(PI::WfOut1, i - 1, Fl::FF, [&] { return csum; });
    s.e(PI::WfOut1, KC - 1, Fl::FF, [&] { return -wi; });
    // Each outlet part enters through csum, which gives WfOut1(i); the row's own part also enters
    // on the right-hand side, hence the extra -WfOut1(KC).
    for (i64 jj = L + 1; jj <= J; ++jj)
      s.o(PI::W1, jj - 1, Fl::FF, [&] {
        return jj == i ? x(PI::WfOut1, i - 1) - x(PI::WfOut1, KC - 1) : x(PI::WfOut1, i - 1);
      });
  }
  // 9. The G lump's parts.
  for (i64 i = J + 1; i <= M; ++i) {
    s.row();
    s.e(PI::WfOut1, i - 1, Fl::FF, [&] { return 1.0; });
    // Here the outlet value is a share of the G lump itself, so the row is WfOut1(i) = WfOut1(KG)
    // * w(i), with no normalising sum as for the C lump.
    s.e(PI::WfOut1, KG - 1, Fl::FF, [&] { return -v.end(PI::W1, i - 1); });
    s.o(PI::W1, i - 1, Fl::FF, [&] { return -x(PI::WfOut1, KG - 1); });
  }
  // 10. Final vapour moles.
  double w13 = 0.0, sfin = 0.0;
  if constexpr (V) {
    // Taken before the sum because wfin needs it for each lump. It is reused for the
    // molecular-weight terms below and in the mole-fraction rows.
    w13 = v.w13();
    // Lump KC is left out because its parts, counted in the same loop, stand in for it; including
    // it would count that mass twice.
    for (i64 i = 1; i <= M; ++i)
      if (i != KC) sfin += v.wfin(i, w13) / mw(i);
  }
  const double mass = V ? x(PI::MassVapOut) : 0.0;
  s.row();
  // The row balances C * VapMolesFin against MassVapOut times the sum of weight fraction over
  // molecular weight.
  s.e(PI::VapMolesFin, 0, Fl::FT, [&] { return C; });
  s.e(PI::MassVapOut, 0, Fl::FF, [&] { return -sfin; });
  for (i64 i = 1; i <= M; ++i) {
    if (i == KC) continue;
    // A part of lump KG also lowers w13 by the same amount, so its derivative holds two terms.
    // With mass 100 and weights of 50 for the part and 100 for KG, it is -100 * (0.02 - 0.01) =
    // -1.
    const bool part = i > L && v.parent(i) == KG;
    s.e(PI::WfOut1, i - 1, Fl::FF, [&] { return part ? -mass * (1.0 / mw(i) - 1.0 / mw(KG)) : -mass / mw(i); });
  }
  // The weight stands in the denominator, so its derivative changes sign and carries the square.
  for (i64 i = 1; i <= T; ++i)
    if (i != KC) s.e(PI::MWFd1, i - 1, Fl::FF, [&] { return mass * v.wfin(i, w13) / (mw(i) * mw(i)); });
  // 11. Final temperature and pressure.
  s.row();
  s.e(PI::VapTempFin, 0, Fl::TT3, [&] { return 1.0; });
  s.e(PI::VapTempOut, 0, Fl::TT3, [&] { return -1.0; });
  s.row();
  s.e(PI::VapPresFin, 0, Fl::TT3, [&] { return 1.0; });
  s.e(PI::VapPresOut, 0, Fl::TT3, [&] { return -1.0; });
  // 12. Final enthalpy: the host's derivatives (composition at N + 3 ..
  // 2N + 2, temperature at 2N + 3, pressure at 2N + 4).
  const i64 nf = M - 1;
  // In the Jacobian this points into the call's work array, which inlet_derivatives fills again
  // later. The entries of this row must be written before that call; in the pattern it is null and
  // is not read.
  const double* dh = s.final_derivatives(v);
  s.row();
  s.e(PI::VapEnthFin, 0, Fl::FT, [&] { return 1.0; });
  s.e(PI::VapTempFin, 0, Fl::FF, [&] { return -dh[2 * nf + 2]; });
  s.e(PI::VapPresFin, 0, Fl::FF, [&] { return -dh[2 * nf + 3]; });
  for (i64 jj = 1; jj <= nf; ++jj) s.e(PI::MfFin1, jj - 1, Fl::FF, [&] { return -dh[nf + 1 + jj]; });
  // 13. Final molar volume (ideal gas; the pressure a level).
  s.row();
  // The row is pressure * volume * c.v - R * temperature. Its pressure derivative is a_p times the
  // volume term, while the volume derivative needs the full pressure level, offset included. The
  // temperature offset is a constant and drops out.
  s.e(PI::VapPresFin, 0, Fl::FF, [&] { return c.a_p * c.v * x(PI::VapMvolFin); });
  s.e(PI::VapMvolFin, 0, Fl::FF, [&] { return v.kp(x(PI::VapPresFin)) * c.v; });
  s.e(PI::VapTempFin, 0, Fl::FF, [&] { return -kGasConstant * c.a_t; });
  // 14. Final mole fractions.
  for (i64 jj = 1; jj <= nf; ++jj) {
    // Final species are numbered 1 to N without KC, whereas weight fractions and molecular weights
    // go by lump number; this maps one to the other.
    const i64 n = v.final_species[jj - 1];
    s.row();
    // The row equates C * VapMolesFin * MfFin1 with MassVapOut * weight fraction / molecular
    // weight, the moles of this lump in the final vapour.
    s.e(PI::VapMolesFin, 0, Fl::FF, [&] { return x(PI::MfFin1, jj - 1) * C; });
    s.e(PI::MfFin1, jj - 1, Fl::FF, [&] { return x(PI::VapMolesFin) * C; });
    s.e(PI::MassVapOut, 0, Fl::FF, [&] { return -v.wfin(n, w13) / mw(n); });
    s.e(PI::WfOut1, n - 1, Fl::FF, [&] { return -mass / mw(n); });
    // Lump KG's final fraction is w13, which falls as its parts grow, so each part gets an entry
    // of opposite sign. The range and parent test repeat those of InletView::w13 and must change
    // with them.
    if (n == KG)
      for (i64 kk = L + 1; kk <= M; ++kk)
        if (v.parent(kk) == KG) s.e(PI::WfOut1, kk - 1, Fl::FF, [&] { return mass / mw(n); });
    // The limit T applies here too: a lump above it has no MWFd1 entry to declare.
    if (n <= T) s.e(PI::MWFd1, n - 1, Fl::FF, [&] { return v.wfin(n, w13) * mass / (mw(n) * mw(n)); });
  }
  // 15. Non-volatile coke.
  s.row();
  s.e(PI::MassNonVolCoke, 0, Fl::FT, [&] { return 1.0; });
  s.e(PI::AMWCoke, 0, Fl::FF, [&] { return -C * x(PI::NvolCokeMoles); });
  s.e(PI::NvolCokeMoles, 0, Fl::FF, [&] { return -x(PI::AMWCoke) * C; });
  s.row();
  s.e(PI::NvolCoke, 0, Fl::FT, [&] { return 1.0; });
  s.e(PI::NvolCokeMoles, 0, Fl::FF, [&] { return -1.0; });
  s.row();
  // Element 0 of NvolCoke equals the coke moles and element 1 is those moles times hc(). The
  // second factor is itself a variable, so the row also needs the entry on the next lines.
  s.e(PI::NvolCoke, 1, Fl::FT, [&] { return 1.0; });
  s.e(PI::NvolCokeMoles, 0, Fl::FF, [&] { return -v.hc(); });
  s.hc(Fl::FF, [&] { return -x(PI::NvolCokeMoles); });
  // The remaining three elements have a single entry each: they depend on no other variable.
  for (int e = 2; e < 5; ++e) {
    s.row();
    s.e(PI::NvolCoke, e, Fl::TT, [&] { return 1.0; });
  }
  // 16. Catalyst-to-oil ratio.
  double soil = 0.0;
  // Feed mass per mole over lumps i0 to T, before the factor C. The two entry loops at the end of
  // the row must cover the same lumps.
  if constexpr (V)
    for (i64 i = v.i0; i <= T; ++i) soil += x(PI::FdMf1, i - 1) * mw(i);
  s.row();
  // The row sets CatToOil * oil mass equal to the solid without its coke, SolidInMass * (1 -
  // CokeOnCatIn). For 1000 of solid with 0.01 coke and 165 of oil, the ratio is 990 / 165 = 6.
  s.e(PI::CatToOil, 0, Fl::FF, [&] { return C * x(PI::FdMoles) * soil; });
  s.e(PI::FdMoles, 0, Fl::FF, [&] { return x(PI::CatToOil) * C * soil; });
  s.e(PI::SolidInMass, 0, Fl::FT, [&] { return -(1.0 - x(PI::CokeOnCatIn)); });
  s.e(PI::CokeOnCatIn, 0, Fl::FF, [&] { return x(PI::SolidInMass); });
  for (i64 i = v.i0; i <= T; ++i)
    s.e(PI::FdMf1, i - 1, Fl::FF, [&] { return x(PI::CatToOil) * C * x(PI::FdMoles) * mw(i); });
  for (i64 i = v.i0; i <= T; ++i)
    s.e(PI::MWFd1, i - 1, Fl::FF, [&] { return x(PI::CatToOil) * C * x(PI::FdMoles) * x(PI::FdMf1, i - 1); });
  // 17. Heat of the non-volatile coke, or the catalyst's inlet temperature.
  s.row();
  // With the rate model the heat tied to the non-volatile coke is balanced by the catalyst's
  // enthalpy change from SolidInEnth to InitialCatEnth. Otherwise the catalyst keeps its inlet
  // temperature here and the same heat enters the mixing balance in group 35.
  if (v.rate) {
    s.e(PI::SolidInMass, 0, Fl::FF, [&] { return (x(PI::SolidInEnth) - x(PI::InitialCatEnth)) * C12; });
    s.e(PI::SolidInEnth, 0, Fl::FF, [&] { return x(PI::SolidInMass) * C12; });
    s.e(PI::InitialCatEnth, 0, Fl::FF, [&] { return -x(PI::SolidInMass) * C12; });
    s.e(PI::MassNonVolCoke, 0, Fl::FF, [&] { return (x(PI::CokeHeatAds) + c.q_f) * C12; });
    s.e(PI::CokeHeatAds, 0, Fl::FF, [&] { return x(PI::MassNonVolCoke) * C12; });
  } else {
    s.e(PI::InitialCatTemp, 0, Fl::TT, [&] { return 1.0; });
    s.e(PI::SolidInTemp, 0, Fl::TT, [&] { return -1.0; });
  }
  // 18. The inlet catalyst's enthalpy and density: forward differences of
  // the coke thermal properties (DX(12, 3): input m, property k at
  // 12·(k-1) + m).
  if (v.rate) {
    // One call supplies both rows: the differences for the enthalpy are the first twelve values
    // and those for the density the next twelve.
    const double* dx = s.coke_derivatives(v);
    const PI own[2] = {PI::InitialCatEnth, PI::InitialCatDens};
    for (int r = 0; r < 2; ++r) {
      // mm is the one-based input number, and the sign is negative because the property stands on
      // the right-hand side. For the density (r = 1) and the temperature (mm = 7) the index is 12
      // + 7 - 1 = 18.
      auto d = [&, r](int mm) { return -dx[12 * r + mm - 1]; };
      s.row();
      s.e(own[r], 0, Fl::FT, [&] { return 1.0; });
      // The input numbers follow the order of arguments in coke_derivatives: 1 to 6 are the coke
      // content and make-up, 7 to 12 the temperature, pressure, two densities and two heat
      // capacities. The entries may stand in another order, but each number must stay with its
      // variable.
      s.e(PI::InitialCatTemp, 0, Fl::FF, [&, d] { return d(7); });
      s.e(PI::SolidInPres, 0, Fl::FF, [&, d] { return d(8); });
      s.e(PI::CatInDens, 0, Fl::FF, [&, d] { return d(9); });
      s.e(PI::CokeInDens, 0, Fl::FF, [&, d] { return d(10); });
      s.e(PI::CatInCp, 0, Fl::FF, [&, d] { return d(11); });
      s.e(PI::CokeInCp, 0, Fl::FF, [&, d] { return d(12); });
      s.e(PI::CokeOnCatInit, 0, Fl::FF, [&, d] { return d(1); });
      for (int e = 0; e < 5; ++e) s.e(PI::SolidInCoke, e, Fl::FF, [&, d, e] { return d(2 + e); });
    }
  } else {
    // Without the rate model the catalyst's state is unchanged on entry, so two plain equalities
    // replace the property rows. The row count is the same in both branches; the entry count is
    // not.
    s.row();
    s.e(PI::InitialCatEnth, 0, Fl::TT, [&] { return 1.0; });
    s.e(PI::SolidInEnth, 0, Fl::TT, [&] { return -1.0; });
    s.row();
    s.e(PI::InitialCatDens, 0, Fl::TT, [&] { return 1.0; });
    s.e(PI::SolidInDens, 0, Fl::TT, [&] { return -1.0; });
  }
  // 19. Initial coke make-up.
  for (int e = 0; e < 5; ++e) {
    s.row();
    // Mass of each coke element written two ways: its weight fraction times the coke mass, and C *
    // atomic weight * moles at point 1.
    s.e(PI::InitialWfCoke, e, Fl::FF, [&] { return x(PI::MassCokeInit); });
    s.e(PI::MassCokeInit, 0, Fl::FF, [&, e] { return x(PI::InitialWfCoke, e); });
    s.e(PI::MCokeCat, e, Fl::FF, [&, e] { return -C * v.aw[e]; });
  }
  // 20. Initial coke on catalyst.
  s.row();
  s.e(PI::CokeOnCatInit, 0, Fl::TT, [&] { return 1.0; });
  // The rate model takes the coke fraction from the point-1 profile, the other case from the
  // incoming catalyst.
  if (v.rate)
    s.e(PI::CokeOnCatWfrac, 0, Fl::TT, [&] { return -1.0; });
  else
    s.e(PI::CokeOnCatIn, 0, Fl::TT, [&] { return -1.0; });
  // 21. The spent catalyst from the outlet.
  const PI solid_out[6] = {PI::SolidOutMass, PI::SolidOutTemp, PI::SolidOutPres,
                           PI::SolidOutEnth, PI::SolidOutDens, PI::SolidOutDiam};
  // Paired by index with solid_out. The pressure comes from RiserPres, the same profile that
  // supplies the outlet vapour's pressure.
  const PI solid_prof[6] = {PI::MassSolid, PI::SolidTemp, PI::RiserPres,
                            PI::SolidEnth, PI::ParticleDens, PI::ParticleDiam};
  for (int r = 0; r < 6; ++r) {
    s.row();
    s.e(solid_out[r], 0, Fl::TT, [&] { return 1.0; });
    s.o(solid_prof[r], 0, Fl::TT, [&] { return -1.0; });
  }
  // 22. Densities and heat capacities pass through.
  const PI cat_out[4] = {PI::CatOutDens, PI::CokeOutDens, PI::CatOutCp, PI::CokeOutCp};
  // These have no profile along the riser, so the outlet value is tied to the inlet variable and
  // both entries belong to point 1.
  const PI cat_in[4] = {PI::CatInDens, PI::CokeInDens, PI::CatInCp, PI::CokeInCp};
  for (int r = 0; r < 4; ++r) {
    s.row();
    s.e(cat_out[r], 0, Fl::TT, [&] { return 1.0; });
    s.e(cat_in[r], 0, Fl::TT, [&] { return -1.0; });
  }
  // 23, 24. Outlet coke on catalyst and its make-up.
  s.row();
  s.e(PI::CokeOnCatOut, 0, Fl::TT, [&] { return 1.0; });
  s.o(PI::CokeOnCatWfrac, 0, Fl::TT, [&] { return -1.0; });
  for (int e = 0; e < 5; ++e) {
    s.row();
    // The outlet counterpart of group 19. The moles are those of the last point, so that entry
    // goes through s.o where the inlet rows use s.e.
    s.e(PI::MassCokeFinal, 0, Fl::TT, [&, e] { return x(PI::SolidOutCoke, e); });
    s.e(PI::SolidOutCoke, e, Fl::TT, [&] { return x(PI::MassCokeFinal); });
    s.o(PI::MCokeCat, e, Fl::TT, [&, e] { return -C * v.aw[e]; });
  }
  // 25, 26. Nickel equivalents; outlet coke yields.
  s.row();
  s.e(PI::SolidOutNiEq, 0, Fl::TT, [&] { return 1.0; });
  s.e(PI::SolidInNiEq, 0, Fl::TT, [&] { return -1.0; });
  s.row();
  s.e(PI::MolesCokeYldOut, 0, Fl::TT, [&] { return 1.0; });
  s.o(PI::MolesCokeYld, 0, Fl::TT, [&] { return -1.0; });
  for (int e = 0; e < 5; ++e) {
    s.row();
    s.e(PI::MolOutCoke, e, Fl::TT, [&] { return 1.0; });
    s.o(PI::MCokeYld, e, Fl::TT, [&] { return -1.0; });
  }
  // 27. Coke masses.
  s.row();
  // The coke carried in is SolidInMass * CokeOnCatIn; both factors are variables, which gives one
  // entry for each.
  s.e(PI::MassCokeOnCatIn, 0, Fl::FT, [&] { return 1.0; });
  s.e(PI::SolidInMass, 0, Fl::FF, [&] { return -x(PI::CokeOnCatIn); });
  s.e(PI::CokeOnCatIn, 0, Fl::FF, [&] { return -x(PI::SolidInMass); });
  s.row();
  // The starting coke is what the catalyst brings plus the non-volatile coke. MassCokeYldIn below
  // leaves the catalyst's own coke out and counts the K and M yields with the non-volatile part.
  s.e(PI::MassCokeInit, 0, Fl::TT, [&] { return 1.0; });
  s.e(PI::MassCokeOnCatIn, 0, Fl::TT, [&] { return -1.0; });
  s.e(PI::MassNonVolCoke, 0, Fl::TT, [&] { return -1.0; });
  s.row();
  s.e(PI::MassCokeFinal, 0, Fl::FT, [&] { return 1.0; });
  s.e(PI::SolidOutMass, 0, Fl::FT, [&] { return -x(PI::CokeOnCatOut); });
  s.e(PI::CokeOnCatOut, 0, Fl::FT, [&] { return -x(PI::SolidOutMass); });
  s.row();
  s.e(PI::MassCokeYldIn, 0, Fl::TT, [&] { return 1.0; });
  s.e(PI::MassKCokeYldIn, 0, Fl::TT, [&] { return -1.0; });
  s.e(PI::MassMCokeYldIn, 0, Fl::TT, [&] { return -1.0; });
  s.e(PI::MassNonVolCoke, 0, Fl::TT, [&] { return -1.0; });
  s.row();
  s.e(PI::MassCokeYldOut, 0, Fl::TT, [&] { return 1.0; });
  // The outlet yield in mass is the sum of the five elements' moles times atomic weight, so no
  // profile of the last point is needed here.
  for (int e = 0; e < 5; ++e) s.e(PI::MolOutCoke, e, Fl::TT, [&, e] { return -C * v.aw[e]; });
  // 28, 29. Outlet coke yields by kind; final free hydrogen.
  s.row();
  s.e(PI::MassKCokeYldOut, 0, Fl::TT, [&] { return 1.0; });
  s.o(PI::MassKCokeYld, 0, Fl::TT, [&] { return -1.0; });
  s.row();
  s.e(PI::MassMCokeYldOut, 0, Fl::TT, [&] { return 1.0; });
  s.o(PI::MassMCokeYld, 0, Fl::TT, [&] { return -1.0; });
  s.row();
  // A row with a single entry: the final free hydrogen does not depend on another variable.
  s.e(PI::MFreeHFinal, 0, Fl::TT2, [&] { return 1.0; });
  // 30. Product-group makes (their molecular weights held constant).
  for (int fin = 0; fin < 2; ++fin) {
    // The first pass uses the feed and the second the outlet vapour; the four choices must switch
    // together.
    const PI make = fin == 0 ? PI::MakeInit1 : PI::MakeFinal1;
    const PI basis = fin == 0 ? PI::TotFdMass : PI::MassVapOut;
    const PI moles = fin == 0 ? PI::FdMoles : PI::VapMolesOut;
    const PI frac = fin == 0 ? PI::FdMf1 : PI::MfOut1;
    for (i64 gg = 1; gg <= v.g; ++gg) {
      s.row();
      // Makes are percentages of the basis mass: 0.01 * make * basis equals the group's mass. With
      // a basis of 1000 and 250 in the group, the make is 25.
      s.e(make, gg - 1, Fl::FF, [&] { return 0.01 * x(basis); });
      s.e(basis, 0, Fl::FF, [&] { return 0.01 * x(make, gg - 1); });
      s.e(moles, 0, Fl::FF, [&] {
        double sum = 0.0;
        for (i64 i = 1; i <= L; ++i)
          if (v.group(i) == gg) sum += x(frac, i - 1) * mw(i);
        return -C * sum;
      });
      // Only lumps of group gg get an entry, so the number of entries varies by row. The sum above
      // uses the same test; the two must agree.
      for (i64 i = 1; i <= L; ++i)
        if (v.group(i) == gg) s.e(frac, i - 1, Fl::FF, [&] { return -x(moles) * C * mw(i); });
    }
  }
  // 31, 32. Lengths; the inlet pressure drops (differences in the factor
  // only).
  s.row();
  // The final length is the riser's own length added to the length at the start.
  s.e(PI::LengthFinal, 0, Fl::TT, [&] { return 1.0; });
  s.e(PI::RiserLength, 0, Fl::TT, [&] { return -1.0; });
  s.e(PI::LengthInit, 0, Fl::TT, [&] { return -1.0; });
  s.row();
  // The total drop is the sum of the vapour, solid and bend drops. Multiplying the row by a_p
  // leaves its solution unchanged and sets its scale.
  s.e(PI::TotalDPInit, 0, Fl::TT, [&] { return c.a_p; });
  s.e(PI::VapDPInit, 0, Fl::TT, [&] { return -c.a_p; });
  s.e(PI::SolidDPInit, 0, Fl::TT, [&] { return -c.a_p; });
  s.e(PI::BendDPInit, 0, Fl::TT, [&] { return -c.a_p; });
  // 33. The final totals from the outlet.
  const PI finals[9] = {PI::TotalDPFinal,    PI::VapDPFinal,      PI::SolidDPFinal,
                        PI::BendDPFinal,     PI::SolidHoldupFinal, PI::VapResTimeFinal,
                        PI::SolResTimeFinal, PI::QTransTotFinal,  PI::RiserVolFinal};
  // Paired by index with finals; each total is a profile whose last point holds the accumulated
  // value, hence the outlet entries in the loop.
  const PI totals[9] = {PI::DPTotal,       PI::DPVap,         PI::DPSolid,        PI::DPBend,     PI::SolidsHoldup,
                        PI::EffVapResTime, PI::EffSolResTime, PI::RiserQtransTot, PI::RiserVolume};
  for (int r = 0; r < 9; ++r) {
    s.row();
    s.e(finals[r], 0, Fl::TT, [&] { return 1.0; });
    s.o(totals[r], 0, Fl::TT, [&] { return -1.0; });
  }
  // 34, 35. Point-1 vapour moles; its temperature or the mixing heat balance.
  s.row();
  s.e(PI::VapMoles, 0, Fl::TT, [&] { return 1.0; });
  s.e(PI::VapMolesInit, 0, Fl::TT, [&] { return -1.0; });
  s.row();
  // With the rate model the vapour starts at the feed temperature. Otherwise the balance sets
  // vapour plus solid enthalpy after mixing, plus FeedVapDuty, equal to that of feed and incoming
  // catalyst plus the heat of the non-volatile coke.
  if (v.rate) {
    s.e(PI::VapTemp, 0, Fl::TT, [&] { return 1.0; });
    s.e(PI::FdTemp, 0, Fl::TT, [&] { return -1.0; });
  } else {
    // C11 goes with the molar vapour terms and C12 with the mass-based solid ones, bringing both
    // to the unit of FeedVapDuty, whose derivative is 1.
    s.e(PI::VapMoles, 0, Fl::FF, [&] { return x(PI::VapEnth) * C11; });
    s.e(PI::VapEnth, 0, Fl::FF, [&] { return x(PI::VapMoles) * C11; });
    s.e(PI::FdMoles, 0, Fl::FF, [&] { return -x(PI::FdEnth) * C11; });
    s.e(PI::FdEnth, 0, Fl::FF, [&] { return -x(PI::FdMoles) * C11; });
    s.e(PI::MassSolid, 0, Fl::FF, [&] { return x(PI::SolidEnth) * C12; });
    s.e(PI::SolidEnth, 0, Fl::FF, [&] { return x(PI::MassSolid) * C12; });
    s.e(PI::SolidInMass, 0, Fl::FF, [&] { return -x(PI::SolidInEnth) * C12; });
    s.e(PI::SolidInEnth, 0, Fl::FF, [&] { return -x(PI::SolidInMass) * C12; });
    s.e(PI::FeedVapDuty, 0, Fl::FT, [&] { return 1.0; });
    // The same heat term as in group 17 with the opposite sign. The two uses lie in opposite
    // branches of v.rate, so the heat is counted once.
    s.e(PI::MassNonVolCoke, 0, Fl::FF, [&] { return -(x(PI::CokeHeatAds) + c.q_f) * C12; });
    s.e(PI::CokeHeatAds, 0, Fl::FF, [&] { return -x(PI::MassNonVolCoke) * C12; });
  }
  // 36. Point-1 pressure from the catalyst's (a difference in the factor only).
  s.row();
  // The row says RiserPres = SolidInPres - CatInDeltaP.
  s.e(PI::RiserPres, 0, Fl::TT, [&] { return c.a_p; });
  s.e(PI::SolidInPres, 0, Fl::TT, [&] { return -c.a_p; });
  s.e(PI::CatInDeltaP, 0, Fl::TT, [&] { return c.a_p; });
  // 37. Point-1 vapour enthalpy: the host's derivatives with LOAD KRT DATA
  // ALL, zeros otherwise (the entries are declared in both branches).
  const double* di = s.inlet_derivatives(v);
  s.row();
  s.e(PI::VapEnth, 0, Fl::FT, [&] { return 1.0; });
  // The layout of group 12 with N = L: for L = 10 the temperature is di[22], the pressure di[23]
  // and the first species di[12].
  s.e(PI::VapTemp, 0, Fl::FF, [&] { return di == nullptr ? 0.0 : -di[2 * L + 2]; });
  s.e(PI::RiserPres, 0, Fl::FF, [&] { return di == nullptr ? 0.0 : -di[2 * L + 3]; });
  for (i64 i = 1; i <= L; ++i) s.e(PI::M1, i - 1, Fl::FF, [&] { return di == nullptr ? 0.0 : -di[L + 1 + i]; });
  // 38. Point-1 molar volume (ideal gas; the pressure a level).
  s.row();
  // The same equation as group 13, with the point-1 pressure, volume and temperature.
  s.e(PI::RiserPres, 0, Fl::FF, [&] { return c.a_p * c.v * x(PI::VapMvol); });
  s.e(PI::VapMvol, 0, Fl::FF, [&] { return v.kp(x(PI::RiserPres)) * c.v; });
  s.e(PI::VapTemp, 0, Fl::FF, [&] { return -kGasConstant * c.a_t; });
  // 39. Point-1 species flows.
  for (i64 i = 1; i <= L; ++i) {
    s.row();
    s.e(PI::VapMolInit1, i - 1, Fl::TT, [&] { return -1.0; });
    s.e(PI::M1, i - 1, Fl::TT, [&] { return 1.0; });
  }
  // 40. The point-1 values of the profiles.
  s.row();
  s.e(PI::VapMass, 0, Fl::TT, [&] { return 1.0; });
  s.e(PI::VapMassInit, 0, Fl::TT, [&] { return -1.0; });
  s.row();
  s.e(PI::MFreeH, 0, Fl::TT3, [&] { return 1.0; });
  s.e(PI::MFreeHInit, 0, Fl::TT3, [&] { return -1.0; });
  s.row();
  s.e(PI::MolesCokeYld, 0, Fl::TT, [&] { return 1.0; });
  s.e(PI::MolesCokeYldIn, 0, Fl::TT, [&] { return -1.0; });
  // Kept declared (the stored pattern), its value 0: the inlet yield's
  // moles hold the non-volatile coke already.
  s.e(PI::NvolCokeMoles, 0, Fl::TT, [&] { return 0.0; });
  for (int e = 0; e < 5; ++e) {
    s.row();
    s.e(PI::MCokeYld, e, Fl::TT, [&] { return 1.0; });
    s.e(PI::MolInCoke, e, Fl::TT, [&] { return -1.0; });
  }
  for (int e = 0; e < 5; ++e) {
    s.row();
    s.e(PI::MCokeCat, e, Fl::FT, [&] { return 1.0; });
    // Moles of each element are its share of the incoming coke mass over C * atomic weight, plus
    // the non-volatile moles. With C = 1, 12 of coke, a share of 0.9 and a weight of 12, the first
    // part is 0.9. The atomic weights and C must be non-zero.
    s.e(PI::MassCokeOnCatIn, 0, Fl::FF, [&, e] { return -x(PI::SolidInCoke, e) / (v.aw[e] * C); });
    s.e(PI::SolidInCoke, e, Fl::FF, [&] { return -x(PI::MassCokeOnCatIn) / (v.aw[e] * C); });
    s.e(PI::NvolCoke, e, Fl::FF, [&] { return -1.0; });
  }
  s.row();
  s.e(PI::MassCokeOnCat, 0, Fl::TT, [&] { return 1.0; });
  s.e(PI::MassCokeInit, 0, Fl::TT, [&] { return -1.0; });
  s.row();
  // The non-volatile coke settles on the catalyst, so the solid flow starts higher than
  // SolidInMass by that amount.
  s.e(PI::MassSolid, 0, Fl::TT, [&] { return 1.0; });
  s.e(PI::SolidInMass, 0, Fl::TT, [&] { return -1.0; });
  s.e(PI::MassNonVolCoke, 0, Fl::TT, [&] { return -1.0; });
  s.row();
  s.e(PI::SolidTemp, 0, Fl::TT, [&] { return 1.0; });
  // Without the rate model the solid and the vapour share one temperature at point 1, which the
  // heat balance of group 35 fixes. With it the solid keeps its own initial temperature.
  s.e(v.rate ? PI::InitialCatTemp : PI::VapTemp, 0, Fl::TT, [&] { return -1.0; });
  const PI profiles[9] = {PI::Length,        PI::DPVap,         PI::DPSolid,        PI::DPBend,     PI::SolidsHoldup,
                          PI::EffVapResTime, PI::EffSolResTime, PI::RiserQtransTot, PI::RiserVolume};
  // Paired by index with profiles: each running total starts from its own initial value instead of
  // an assumed zero.
  const PI inits[9] = {PI::LengthInit,      PI::VapDPInit,       PI::SolidDPInit,
                       PI::BendDPInit,      PI::SolidHoldupInit, PI::VapResTimeInit,
                       PI::SolResTimeInit,  PI::QTransTotInit,   PI::RiserVolInit};
  for (int r = 0; r < 9; ++r) {
    s.row();
    s.e(profiles[r], 0, Fl::TT3, [&] { return 1.0; });
    s.e(inits[r], 0, Fl::TT3, [&] { return -1.0; });
  }
  const PI yld[3] = {PI::MassCokeYld, PI::MassKCokeYld, PI::MassMCokeYld};
  const PI yld_in[3] = {PI::MassCokeYldIn, PI::MassKCokeYldIn, PI::MassMCokeYldIn};
  for (int r = 0; r < 3; ++r) {
    s.row();
    // The signs are reversed against the rows before: the row reads inlet minus profile. The
    // solution is the same, but a residual for it must use the same sign.
    s.e(yld[r], 0, Fl::TT3, [&] { return -1.0; });
    s.e(yld_in[r], 0, Fl::TT3, [&] { return 1.0; });
  }
  // 41. The kinetic parameter block.
  s.fcc_in();
}

// --- the pattern ------------------------------------------------------------------------

struct PatternSink {
  // Makes walk skip its value-only sums. The sink ignores each lambda it is given and records the
  // position and flag alone.
  static constexpr bool kValues = false;
  const InletView& v;
  eqs_int *rowc, *nnz, *rows, *cols;
  i64 last, debug, cpt, unit;
  SubPositions sp;

  // Must run before the entries of a row, since declare receives the row counter as it stands.
  void row() { *rowc += 1; }
  template <class Fn>
  void e(PI q, i64 off, Fl fl, Fn) {
    declare(rowc, nnz, rows, cols, v.p(q) + off, fl);
  }
  template <class Fn>
  void o(PI q, i64 off, Fl fl, Fn) {
    // An outlet entry is the same variable shifted by last, the column offset of the final point.
    declare(rowc, nnz, rows, cols, last + v.p(q) + off, fl);
  }
  template <class Fn>
  void hc(Fl fl, Fn) {
    // The column of hc() lies inside the KinL block; counts(36) is a one-based place, hence the
    // -1.
    declare(rowc, nnz, rows, cols, v.p(PI::KinL) + v.k.counts(36) - 1, fl);
  }
  // Null is enough because these arrays are read inside the value lambdas, which this sink does
  // not call.
  const double* final_derivatives(const InletView&) { return nullptr; }
  const double* inlet_derivatives(const InletView&) { return nullptr; }
  const double* coke_derivatives(const InletView&) { return nullptr; }
  void nv() {
    const i64* n = sp.nv;
    // The sub-block gets the same counters, so its rows and entries continue the numbering and
    // walk carries on after them.
    EQX_RISNVAS(rowc, nnz, rows, cols, RISR_KHEAD(v.k), &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7],
                &n[8]);
  }
  void fcc_in() {
    const i64 before = *nnz;
    const i64* c = sp.in;
    const eqs_int luerr = 0, lulog = 0;
    eqs_int ierr = 0;
    EQX_FCCINAS(nullptr, rowc, nnz, rows, cols, RISR_KSLOT(v.k), nullptr, nullptr, &c[0], &c[1], &c[2], &c[3],
                &c[4], &luerr, &lulog, &ierr);
    if (debug == 110) trace_line(unit, "Spar FCC_IN: Cpt, NZ_pt, NZ_tot = ", {cpt, *nnz - before, *nnz});
  }
};

// --- the Jacobian -----------------------------------------------------------------------

struct JacobianSink {
  static constexpr bool kValues = true;
  const InletView& v;
  eqs_int *eqn, *nz;
  double* a;
  // Holds the host-call arguments, the work array and the error counter; it is kept by reference,
  // so errors reach the caller.
  InletJacobianCall& j;
  // Kept in the sink because coke_derivatives returns a pointer to it that must outlive that call.
  // It has room for 12 inputs by 3 properties, of which walk reads the first two.
  double coke_dx[36] = {};

  void row() { *eqn += 1; }
  template <class Fn>
  void e(PI, i64, Fl, Fn value) {
    // *nz is the zero-based index of the next free value. No column is stored, so the order of
    // calls alone ties the value to its declared entry.
    a[*nz] = value();
    *nz += 1;
  }
  template <class Fn>
  void o(PI, i64, Fl, Fn value) {
    a[*nz] = value();
    *nz += 1;
  }
  template <class Fn>
  void hc(Fl, Fn value) {
    a[*nz] = value();
    *nz += 1;
  }
  // The host's derivatives of the final vapour's enthalpy (N = M - 1).
  const double* final_derivatives(const InletView& w) {
    // The enthalpy itself is discarded. Passing j.work makes vapour_enthalpy choose the derivative
    // call, and walk then reads up to 2N + 4 values from that array.
    double h = 0.0;
    vapour_enthalpy(j.thermo, w.m - 1, j.final_comp_no, w.at(PI::MfFin1), w.at(PI::VapTempFin),
                    w.at(PI::VapPresFin), h, j.work, j.ierr);
    return j.work;
  }
  // Those of the point-1 vapour's (N = L), with LOAD KRT DATA ALL only.
  const double* inlet_derivatives(const InletView& w) {
    // Returning before the property call also leaves the work array untouched.
    if (w.load < 2) return nullptr;
    double h = 0.0;
    vapour_enthalpy(j.thermo, w.l, j.comp_no, w.at(PI::M1), w.at(PI::VapTemp), w.at(PI::RiserPres), h, j.work,
                    j.ierr);
    return j.work;
  }
  const double* coke_derivatives(const InletView& w) {
    // Inputs 1 to 6 of the derivative table: the coke content, then the five make-up values. walk
    // relies on this order when it asks for d(1) and d(2 + e).
    const double makeup[6] = {w.x(PI::CokeOnCatInit),     w.x(PI::SolidInCoke),    w.x(PI::SolidInCoke, 1),
                              w.x(PI::SolidInCoke, 2), w.x(PI::SolidInCoke, 3), w.x(PI::SolidInCoke, 4)};
    double props[3] = {};
    EQS_COKTHERMDX(nullptr, makeup, w.at(PI::InitialCatTemp), w.at(PI::SolidInPres), w.at(PI::CatInDens),
                   w.at(PI::CokeInDens), w.at(PI::CatInCp), w.at(PI::CokeInCp), props, coke_dx, j.ierr);
    return coke_dx;
  }
  void nv() {
    // Adds the values of the rows that PatternSink::nv declared at this same place in the walk,
    // and moves both counters on.
    EQX_RISNVJAC(eqn, a, nz, RISR_KHEAD(v.k), v.at(PI::TotFdMass), v.at(PI::FdMoles), v.at(PI::FdMf1),
                 v.at(PI::VapMassInit), v.at(PI::VapMolesInit), v.at(PI::VapMolInit1), v.at(PI::MassNonVolCoke),
                 v.at(PI::NV1), v.at(PI::MWFd1), v.f);
  }
  void fcc_in() {
    // Saved so that the trace can report what this block alone added beside the running totals.
    const i64 nz0 = *nz, eqn0 = *eqn;
    EQX_FCCINJAC(nullptr, eqn, a, nullptr, nz, RISR_KSLOT(v.k), v.aw, v.f, v.at(PI::KinL), v.at(PI::AMWCoke),
                 v.at(PI::MassCokeYldIn), v.at(PI::MolesCokeYldIn), v.at(PI::MolInCoke), &j.luerr, &j.lulog,
                 j.ierr);
    if (j.debug == 110) {
      trace_line(j.lulog, "Jac FCC_IN: Cpt, NZ_pt, NZ_tot = ", {j.cpt, *nz - nz0, *nz});
      trace_line(j.lulog, "            RES_pt, RES_tot = ", {*eqn - eqn0, *eqn});
    }
  }
};

}  // namespace

// Declares the structure; row and nnz continue from the caller's counts. last must be the column
// offset of the final point, since the outlet entries are placed by it.
void inlet_pattern(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, i64 last, const InletView& v,
                   i64 debug, i64 cpt, i64 unit) {
  PatternSink s{v, row, nnz, rows, cols, last, debug, cpt, unit, sub_positions(v)};
  walk(s, v);
}

// Fills the values in the order inlet_pattern declared them. The view must have the same options
// and sizes as for the pattern, and eqn and nz must start where that block's rows and entries
// start.
void inlet_jacobian(eqs_int* eqn, double* a, eqs_int* nz, const InletView& v, InletJacobianCall& j) {
  JacobianSink s{v, eqn, nz, a, j};
  walk(s, v);
}

}  // namespace fcc::risr
