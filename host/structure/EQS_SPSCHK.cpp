#include <algorithm>
#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "host/text/fformat.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/console/msgbox.h"
#include "host/structure/structure.h"

// Checks the row starts of a pattern against the pattern EQS_GROUP last
// grouped (the check is given no column list of its own): row starts from 1
// and non-decreasing, each row holding exactly the grouped entries of that
// row, columns in range, no column twice in a row, group starts rising from
// 1 to NVAR+1. An equation without entries is sound. A pattern without
// entries needs no grouping. STATUS: left as it is when sound, otherwise
// 1 counts out of range, 2 row starts not rising from 1, 3 row starts that
// do not fit the grouped pattern, 4 a column out of range, 5 a column twice
// in a row, 6 group starts out of order. The fault is named in one line on
// the "OUT" unit.
namespace {

using fcc::i64;

void explain(const std::string& text) {
  fcc::Line l;
  l.add(" Sparsity check: ").add(text);
  fcc::write_line(eqhost::get_int("OUT").value_or(eqhost::kUnitOut), l);
}

std::string quoted(std::string_view s) { return "\"" + std::string(fcc::trim(s)) + "\""; }

}  // namespace

extern "C" void EQS_SPSCHK(const eqs_int* nvar, const eqs_int* neqn, const eqs_int* rowptr, const eqs_int* grouplist,
                           const char* /*flags*/, const char* labels, const char* enames, eqs_int* status,
                           eqs_len /*flags_len*/, eqs_len labels_len, eqs_len enames_len) {
  const i64 nv = *nvar, ne = *neqn;
  auto fail = [&](eqs_int code, const std::string& why) {
    *status = code;
    explain(why);
  };
  auto eqname = [&](i64 i) { return quoted(fcc::text_elem(enames, enames_len, i).full()); };
  if (nv < 0 || ne < 0) return fail(1, "the counts are out of range.");
  if (rowptr[0] != 1) return fail(2, "the row starts do not begin at 1.");
  for (i64 i = 1; i <= ne; ++i)
    if (rowptr[i] < rowptr[i - 1])
      return fail(2, "the row start of equation " + eqname(i) + " (row " + std::to_string(i) + ") goes back.");
  const i64 nnz = rowptr[ne] - 1;
  if (nnz == 0) return;

  const eqhost::GroupedPattern& g = eqhost::grouped_pattern();
  if (!g.valid || g.nvar != nv || g.neqn != ne || static_cast<i64>(g.rows.size()) != nnz)
    return fail(3, "the row starts do not fit the grouped pattern.");
  for (i64 i = 1; i <= ne; ++i)
    for (i64 k = rowptr[i - 1]; k < rowptr[i]; ++k)
      if (g.rows[k - 1] != i)
        return fail(3, "the row starts of equation " + eqname(i) + " (row " + std::to_string(i) +
                           ") do not fit the grouped pattern.");
  std::vector<i64> seen(static_cast<std::size_t>(nv) + 1, 0);
  for (i64 i = 1; i <= ne; ++i)
    for (i64 k = rowptr[i - 1]; k < rowptr[i]; ++k) {
      const i64 c = g.cols[k - 1];
      if (c < 1 || c > nv)
        return fail(4, "equation " + eqname(i) + " (row " + std::to_string(i) + ") holds column " + std::to_string(c) +
                           ", outside 1.." + std::to_string(nv) + ".");
      if (seen[c] == i)
        return fail(5, "equation " + eqname(i) + " (row " + std::to_string(i) + ") holds variable " +
                           quoted(fcc::text_elem(labels, labels_len, c).full()) + " (column " + std::to_string(c) +
                           ") twice.");
      seen[c] = i;
    }
  if (grouplist[0] != 1) return fail(6, "the group starts do not begin at 1.");
  for (i64 k = 1; k <= nv; ++k) {
    if (grouplist[k] <= grouplist[k - 1]) return fail(6, "the group starts do not rise to the variable count.");
    if (grouplist[k] == nv + 1) return;
  }
  fail(6, "the group starts do not rise to the variable count.");
}
