// The net-generation block's Jacobian values in the declared order; the
// species rows recompute the net generation of their species into
// RISR_NETGEN.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

// Writes the values row by row: first puts down the leading entries and counts the row, then
// species appends the net-generation part at scale -1, because the residual is a term less its net
// generation. species counts no row, so it has to come after the first call of its row.
extern "C" void EQX_FCCNGJAC(eqs_int* eqn, double* a, const void* /*a3*/, eqs_int* nz_tot, FCC_KIN_SLOT_PARAMS,
                             FCC_NG_VALUES(const double), const double* /*rates*/, double* netgen) {
  const KinSlot k(FCC_KIN_SLOT_NAMES);
  const netgen::Values<const double> v{FCC_NG_VALUE_NAMES};
  const netgen::RowValues rv{v.rate_var, v.ng_terms, v.amw_coke, v.ext_coef};
  double* out = a + *nz_tot;
  i64 n = 0, rows = 0;
  auto species = [&](i64 s) {
    const netgen::Row r = netgen::species_row(k, s, nullptr, nullptr, out + n, -1.0, &rv);
    n += r.n;
    netgen[s - 1] = r.ng;
  };
  auto first = [&](std::initializer_list<double> values) {
    for (double v : values) out[n++] = v;
    ++rows;
  };
  if (netgen::explicit_rows(k))
    for (i64 i = 1; i <= k.header(Hdr::NCounted); ++i) {
      first({1.0});
      species(i);
    }
  const double* t = v.ng_terms;
  first({1.0});
  species(k.keys(Key::CatCoke));
  first({1.0});
  species(k.keys(Key::MetCoke));
  first({1.0});
  species(k.keys(Key::PreCoke));
  // The zeros fill the declared slots of terms 5 and 7; without them the species values would
  // shift by two.
  first({1.0, 0.0, 0.0});
  species(k.keys(Key::FreeH));
  first({1.0});
  first({1.0, 0.0, 0.0});
  first({1.0, -1.0, 1.0});
  // With coke_par[0] = 0.1 and t[6] = 3 the row reads 1, -0.1, -3.
  first({1.0, -v.coke_par[0], -t[6]});
  first({1.0});
  species(k.keys(Key::OCoke));
  first({1.0});
  species(k.keys(Key::NCoke));
  first({1.0});
  species(k.keys(Key::SCoke));
  *eqn += rows;
  *nz_tot += n;
}
