// The pass split, seed, scatter and work-space boxes of the Jacobian passes.
#include "frame/jacdriver.h"

#include "host/text/fformat.h"
#include "host/console/msgbox.h"

namespace fcc::jac {

// The pass count n starts at the smallest one that respects the group limit, and the largest pass
// is m = ceil(ndir / n). With 250 directions and a limit of 100, n starts at 3 and m is 84; if
// that does not fit, n = 4 gives m = 63.
Plan plan(i64 ndir, i64 group_limit, i64 nvar, i64 neqn, i64 e, i64 lwork) {
  Plan pl;
  // Zero passes with fits still true, so having no directions is not reported as a lack of space.
  if (ndir < 1) return pl;
  i64 g = group_limit < 1 ? 1 : group_limit;
  if (g > kMaxDirections) g = kMaxDirections;
  const i64 per_direction = nvar + neqn + e;
  const i64 first = (ndir + g - 1) / g;
  pl.fits = false;
  // After a miss n jumps to the next count that lowers m: for 10 directions, n = 5 gives m = 2,
  // and 6 to 9 would too, so 10 is tried next. The last try is therefore m = 1.
  for (i64 n = first; n <= ndir; ++n) {
    const i64 m = (ndir + n - 1) / n;
    const i64 need = m * per_direction;
    if (n == first) pl.optimum = need;
    pl.need = need;
    if (need <= lwork) {
      pl.passes = n;
      pl.ld = m;
      pl.fits = true;
      return pl;
    }
    // Counts up to the next smaller pass size need the same work space.
    if (m > 1) n = (ndir + m - 2) / (m - 1) - 1;
  }
  return pl;
}

// Only the ones are written, so the caller must zero the seed before each pass.
void seed_pass(const Block& b, i64 lo, i64 count, i64 ld, double* seed) {
  for (i64 j = 0; j < b.nvar; ++j) {
    const i64 d = b.idir[j] - lo;
    if (d >= 1 && d <= count) seed[j * ld + (d - 1)] = 1.0;
  }
}

bool scatter_pass(const Block& b, i64 lo, i64 count, i64 ld, const double* fder) {
  bool ok = true;
  const i64* col = b.jcol;
  double* a = b.a;
  const double* di = fder;  // column of equation i
  for (i64 i = 0; i < b.neqn; ++i, di += ld) {
    // Only differences of row starts are used, so their base does not matter; a negative length
    // counts as an empty row.
    const i64* end = col + (b.irow[i + 1] - b.irow[i] > 0 ? b.irow[i + 1] - b.irow[i] : 0);
    for (; col < end; ++col, ++a) {
      const i64 j = *col - b.voff;
      if (j < 1 || j > b.nvar) {
        ok = false;
        // The loop step still advances col and a together, which keeps later entries aligned with
        // their values.
        continue;
      }
      const i64 d = b.idir[j - 1];
      // Entries whose direction belongs to another pass keep their value; that pass fills them.
      if (d > lo && d <= lo + count) *a = di[d - lo - 1];
    }
  }
  return ok;
}

namespace {

// The three work-space figures, right-aligned in 10 columns.
void figures(Box& box, const Block& b, const Plan& pl) {
  // When no count fits, need is left from the pass size of one direction, the least the block can
  // run with.
  box.line().add("          Available: ").I(b.lwork, 10);
  box.line().add("            Minimum: ").I(pl.need, 10);
  box.line().add("            Optimum: ").I(pl.optimum, 10);
}

void advice(Box& box) {
  box.text(" Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter");
  box.text(" in EQS.INI or <Model|Plant>.PPD and run EQSBLD.");
}

}  // namespace

void error_box(const Block& b, const Plan& pl, const MessageUnits& u) {
  // The first text line follows the title line directly.
  Box box = Box::error();
  box.gap(false);
  box.line().add(" Error in model \"").add(b.name.trimmed()).add("\".");
  box.empty().text(" The analytical derivative workspace is too small.");
  figures(box, b, pl);
  box.empty();
  advice(box);
  box.write(u.err1);
  box.write(u.err2);
}

void information_box(const Block& b, const Plan& pl, const MessageUnits& u) {
  Box box = Box::information();
  box.gap(false);
  box.line().add(" In model \"").add(b.name.trimmed()).add("\".");
  box.empty();
  box.line().add(" ").I(pl.passes, 2).add(" calls are required to calculate analytical");
  box.text(" derivatives because of limited work space.");
  figures(box, b, pl);
  box.empty();
  advice(box);
  box.trailing(1).write(u.info);
}

}  // namespace fcc::jac
