/*
 * Holds the family's static storage and the two passes, plain and with forward derivatives, that
 * evaluate either the residuals or their structural twin. Callers bundle their arguments with
 * data_of; each pass then checks the counts, obtains gravity in the host's units, builds the
 * layout and runs the chosen rows. The forward pass works in one shared static scratch, so two of
 * them must not overlap.
 */
#include "reactor/stripper/rxsz_data.h"

#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace fcc::rxsz {
namespace {

constinit Registry g_registry{kFamily};
constinit Instance g_context{};
constinit InstanceData g_data[kFamily.max_models]{};
constinit Scratch g_scratch{};
constinit FwdScratch g_fwd{};

}  // namespace

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }
// Slots count from 1, so slot 1 is g_data[0]; the range is not checked here.
InstanceData& instance(i64 slot) { return g_data[slot - 1]; }
Scratch& scratch() { return g_scratch; }
FwdScratch& fwd_scratch() { return g_fwd; }

// Only the two counts and the two unit numbers are copied. The rest stay pointers into the
// caller's arrays, which must outlive the Data.
Data data_of(const double* conv, const i64* topt, const i64* nc, const i64* hnum, const double* mw,
             const double* chons, const i64* prec, const i64* ns, const i64* shnum, const double* smw,
             const void* rec10, const void* famw, const i64* luerr, const i64* lulog) {
  Data d;
  d.conv = conv;
  d.topt = topt;
  d.nc = *nc;
  d.hnum = hnum;
  d.mw = mw;
  d.chons = chons;
  d.prec = prec;
  d.ns = *ns;
  d.shnum = shnum;
  d.smw = smw;
  d.rec10 = rec10;
  d.famw = famw;
  d.luerr = *luerr;
  d.lulog = *lulog;
  return d;
}

// Writes the same three lines to both units but counts no error; that is left to the caller.
void property_failure(std::string_view routine, i64 luerr, i64 lulog) {
  Line head;
  head.at(2, "===== Error in ").add(routine).add(" Routine =====").tab(45);
  const Line what = Line().at(5, "Error Returned from EQS_THERMO Routine").tab(45);
  const Line calls = Line().at(5, "Calls to Routine").tab(45);
  for (i64 u : {luerr, lulog}) {
    write_line(u, head);
    write_line(u, what);
    write_line(u, calls);
  }
}

// Converts kGravity from metres and seconds to the host's current length and time units. With
// metres and minutes, one second is 1/60, so dividing by ft * ft multiplies the constant by 3600.
void gravity_lookup(Gravity& cache, i64* ierr) {
  // Each look-up has its own status word; their failures are added.
  i64 st[4] = {};
  i64 fix_l = 0, fix_t = 0, cur_l = 0, cur_t = 0;
  char label[16];
  EQS_EUCINDEX("M", &fix_l, &st[0], 1);
  EQS_EUCINDEX("S", &fix_t, &st[1], 1);
  EQS_EUCDEF("M", label, &cur_l, &st[2], 1, sizeof label);
  EQS_EUCDEF("S", label, &cur_t, &st[3], 1, sizeof label);
  i64 cx[2] = {};
  const double one = 1.0;
  double fl = 1.0, ft = 1.0;
  EQS_EUCX(&fix_l, &cur_l, &one, &fl, &cx[0]);
  EQS_EUCX(&fix_t, &cur_t, &one, &ft, &cx[1]);
  const i64 failed = st[0] + st[1] + st[2] + st[3] + cx[0] + cx[1];
  cache.g = kGravity * fl / (ft * ft);
  *ierr += failed;
  // A failed look-up still leaves a value in the cache but does not mark it done.
  cache.done = failed == 0;
}

// Returns what the chosen row routine returns, or 0 with one error added when the counts do not
// fit; F is then untouched.
i64 plain(bool twin_rows, const double* x, double* f, const i64* wpos, const Data& d, const Results<double>& r,
          Gravity& gravity_cache, i64* nerr) {
  if (!counts_fit(d.nc, d.ns)) {
    ++*nerr;
    return 0;
  }
  const double g = gravity<double>(gravity_cache, nerr);
  const Layout L = layout_of(wpos, d.nc, d.ns);
  return twin_rows ? twin(L, d, x, f, r, g, nerr) : residuals(L, d, x, f, r, g, nerr);
}

void forward(bool twin_rows, i64 g_p, const double* x, const double* g_x, i64 ldg_x, Active f, const i64* wpos,
             const Data& d, Active coke, Active rl, Active rv, Active r3, Active r4, Active r5, double* r6,
             Gravity& gravity_cache, i64* nerr) {
  fwd_check_directions(g_p);
  if (!counts_fit(d.nc, d.ns)) {
    ++*nerr;
    return;
  }
  // A negative direction count is taken as 0.
  FwdPass pass(static_cast<int>(g_p < 0 ? 0 : g_p));
  FwdScratch& s = fwd_scratch();
  const Layout L = layout_of(wpos, d.nc, d.ns);
  // The per-component results hold the longer list's entries.
  const i64 wide = d.nc > d.ns ? d.nc : d.ns;
  // The scratch keeps the last call's values, so results the rows do not set would otherwise be
  // stored as stale numbers. With nc = 10 and ns = 6, ten entries are cleared here and ten stored
  // below.
  for (i64 k = 0; k < wide; ++k) s.r3[k] = s.r4[k] = s.r5[k] = 0.0;
  for (int k = 0; k < kThermoWords; ++k) s.rl[k] = s.rv[k] = 0.0;
  // COKE is loaded before the rows run because it is stored back afterwards: words they leave
  // alone return with the caller's values and derivatives.
  fwd_load(s.coke, coke.v, coke.g, coke.ld, kCokeWords);
  fwd_load(s.x, x, g_x, ldg_x, L.nvar());
  const Fwd g = gravity<Fwd>(gravity_cache, nerr);
  const Results<Fwd> r{s.rl, s.rv, s.r3, s.r4, s.r5, r6, s.coke};
  const i64 rows = twin_rows ? twin(L, d, s.x, s.f, r, g, nerr) : residuals(L, d, s.x, s.f, r, g, nerr);
  // Only as many rows as the routine reports are copied out.
  fwd_store(s.f, f.v, f.g, f.ld, rows);
  fwd_store(s.coke, coke.v, coke.g, coke.ld, kCokeWords);
  fwd_store(s.rl, rl.v, rl.g, rl.ld, kThermoWords);
  fwd_store(s.rv, rv.v, rv.g, rv.ld, kThermoWords);
  fwd_store(s.r3, r3.v, r3.g, r3.ld, wide);
  fwd_store(s.r4, r4.v, r4.g, r4.ld, wide);
  fwd_store(s.r5, r5.v, r5.g, r5.ld, wide);
}

}  // namespace fcc::rxsz
