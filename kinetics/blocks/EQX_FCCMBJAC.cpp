// The mole-balance block's Jacobian values in the declared order; the
// species rows of the net generation recompute it into RISR_NETGEN.
#include "frame/collocation.h"
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

// Fills the values slot by slot from *nz_tot on, following the rows and columns EQX_FCCMBAS
// declares. A balance is a derivative less phi times a net generation, so its entries follow the
// product rule over net generation, area and length. Rows are counted apart from values, and both
// counters go back to the caller at the end.
extern "C" void EQX_FCCMBJAC(eqs_int* eqn, double* a, const double* dwt, eqs_int* nz_tot, FCC_KIN_SLOT_PARAMS,
                             FCC_MB_VALUES(const double), const double* coke_aw, const double* factors,
                             double* netgen) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const molebal::Values<const double> v{FCC_MB_VALUE_NAMES};
  const netgen::RowValues rv{v.rate_var, v.ng_terms, v.amw_coke, v.ext_coef};
  const bool on = netgen::explicit_rows(k);
  const double f1 = factors[0], f36 = factors[35], x_area = *v.area, len = *v.riser_len, amw = *v.amw_coke;
  const double phi = 1000.0 * x_area * len * f36;
  eqs_int pos = *nz_tot;
  i64 rows = 0;
  const double diag = 0.0, one = 1.0;
  auto derivative = [&] { EQS_QLVDELJC(&pos, dwt, &diag, &one, a); };
  // The net generation of species I times SCALE: its variable's value
  // VARIABLE (G), or its row, whose recomputed net generation is G.
  struct Gen {
    double g;
    // start is the index in a of the row's first value; amw_at counts from there to the coke
    // weight entry, or is -1 when the row has none.
    i64 start, amw_at;
  };
  auto generation = [&](i64 i, double variable, double scale) {
    Gen gen{variable, pos, -1};
    if (on) {
      a[pos++] = scale;
      return gen;
    }
    const netgen::Row r = netgen::species_row(k, i, nullptr, nullptr, a + pos, scale, &rv);
    pos += r.n;
    netgen[i - 1] = r.ng;
    gen.g = r.ng;
    gen.amw_at = r.amw_at;
    return gen;
  };
  const i64 nl = k.header(Hdr::NCounted), m = k.header(Hdr::NHost), form = k.kin(KinOpt::MoleBalanceForm);
  if (form == molebal::kMoleBalanceAll || form == molebal::kMoleBalanceHeld) {
    const i64 integrated = form == molebal::kMoleBalanceAll ? nl : m;
    for (i64 i = 1; i <= nl; ++i, ++rows) {
      if (i > integrated) {
        // The residual here is the net generation itself, hence scale 1 and no geometry entries;
        // the loop header still counts the row after the continue.
        generation(i, 0.0, 1.0);
        continue;
      }
      const Gen g = generation(i, v.net_gen[i - 1], -phi);
      a[pos++] = -1000.0 * len * f36 * g.g;
      a[pos++] = -1000.0 * x_area * f36 * g.g;
      derivative();
    }
  }
  a[pos++] = coke_aw[0] * f1;
  a[pos++] = coke_aw[1] * f1;
  a[pos++] = -1.0;
  // From coke_ch[1] - hc * coke_ch[0]: with hc = 0.5 and coke_ch[0] = 2 the values are -0.5, 1 and
  // -2.
  a[pos++] = -*v.hc_ratio;
  a[pos++] = 1.0;
  a[pos++] = -v.coke_ch[0];
  for (i64 q = 0; q < 3; ++q) derivative();
  rows += 5;
  for (i64 q = 0; q < 2; ++q, ++rows) {
    const Gen g = generation(k.keys(q == 0 ? Key::CatCoke : Key::MetCoke), v.ng_terms[q], -phi * f1 * amw);
    a[pos++] = -1000.0 * len * f36 * f1 * amw * g.g;
    a[pos++] = -1000.0 * x_area * f36 * f1 * amw * g.g;
    // The weight multiplies the whole term and may also sit inside the net generation. In that
    // case the row already has a slot for it, holding the inner part, and the outer part is added
    // there.
    if (on || g.amw_at < 0) a[pos++] = -phi * f1 * g.g;
    else a[g.start + g.amw_at] += -phi * f1 * g.g;
    derivative();
  }
  a[pos++] = -phi;
  a[pos++] = -1000.0 * len * f36 * v.ng_terms[3];
  a[pos++] = -1000.0 * x_area * f36 * v.ng_terms[3];
  derivative();
  a[pos++] = 1.0;
  a[pos++] = -1.0;
  rows += 2;
  *eqn += rows;
  *nz_tot = pos;
}
