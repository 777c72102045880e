// The steps the two model-structure writers share.
#include "frame/msdbld.h"

#include "host/text/ftext.h"
#include "host/modelfiles/modelfiles.h"
#include "host/console/msgbox.h"

namespace fcc::msd {
namespace {

// Callers return straight after this, so one failed step adds exactly one to the error count and
// stops the later steps.
void fail(const Call& c, const Box& b) {
  ++*c.nerr;
  eqhost::mdl::note_write_failure();
  b.write2(*c.u1, *c.u2);
  EQS_PAUSE();
}

Box box2(std::string_view l1, std::string_view l2) {
  Box b = Box::error();
  b.text(l1).text(l2);
  return b;
}

Box status_box(std::string_view text, i64 status, int width, std::string_view contact) {
  Box b = Box::error();
  b.line().add(text).I(status, width);
  b.text(contact);
  return b;
}

}  // namespace

// The spans are differences of neighbouring row starts. With 4 variables, 2 equations, 5 entries
// and row starts 1, 3, 6, the spans are 2 and 3 and the density is 62.5 percent.
Stats statistics(i64 nvar, i64 neqn, i64 nnz, const i64* rowptr) {
  Stats s{0.0, nvar, 0};
  // The product is formed in floating point, so it can neither overflow an integer nor truncate
  // the quotient.
  if (nvar > 0 && neqn > 0) s.density = 100.0 * static_cast<double>(nnz) / (static_cast<double>(nvar) * neqn);
  for (i64 i = 1; i <= neqn; ++i) {
    const i64 span = rowptr[i] - rowptr[i - 1];
    if (span < s.min_span) s.min_span = span;
    if (span > s.max_span) s.max_span = span;
  }
  return s;
}

// Both parts may arrive blank-padded to their fixed length; "ABC   " and "X  " give "ABC, X"
// followed by blanks.
void mpd_line(std::string_view entry, std::string_view kind, char (&line)[80]) {
  Line l;
  l.add(rtrim(entry)).add(", ").add(rtrim(kind));
  fassign(line, 80, l.view());
}

// The order of the steps matters: the grouping needs row-ordered pairs and supplies the row starts
// that the check, the statistics and the sparsity data use, and the group count that goes into the
// parameter data. Each step runs only if the one before it succeeded.
void write(const Call& c) {
  if (*c.nerr != 0) return;  // a failed build writes no model file
  const i64 nv = *c.nvar, ne = *c.neqn, nz = *c.nnz;
  i64 status = 0;

  if (c.sort) {
    const i64 sel = 2;
    EQS_MSDSORT(&sel, c.cols, c.rows, c.nnz, c.u1, c.u2, &status);
    if (status != 0)
      return fail(c, Box::error()
                         .text("  Error sorting column and row pointers for MSD")
                         .text("  file generation.  ")
                         .text("  Contact TOVA for assistance."));
  } else {
    // The grouping works on this copy, while the sparsity data are still written from msd_cols.
    for (i64 k = 0; k < nz; ++k) c.cols[k] = c.msd_cols[k];
  }

  // Both stay zero for a pattern without entries, so the parameter data then record no groups.
  i64 groups = 0, second = 0;
  if (nz > 0) {
    // The grouping reports success as 1, unlike the other host calls here, which report it as 0.
    status = 1;
    EQS_GROUP(c.neqn, c.nvar, c.nnz, c.rows, c.cols, c.ia13, &groups, &second, &status, c.rowptr, c.ia12, c.ia14,
              c.ia15);
    if (status != 1)
      return fail(c, status_box("   Error during variable grouping.  ERROR = ", status, c.status_width,
                                "   Contact TOVA for assistance."));
  } else {
    // No entries: every row starts at 1 and nothing is grouped.
    for (i64 i = 0; i <= ne; ++i) c.rowptr[i] = 1;
  }

  // Needed because a successful grouping leaves 1 in this word, which the test below would take
  // for an error.
  status = 0;
  EQS_SPSCHK(c.nvar, c.neqn, c.rowptr, c.ia12, c.role, c.labels, c.enames, &status, c.role_len, c.labels_len,
             c.enames_len);
  if (status != 0)
    return fail(c, status_box("        Error in model sparsity.  ERROR = ", status, c.status_width,
                              "        Contact TOVA for assistance."));

  // Must come after the grouping, since the row starts are not filled before it. Without entries
  // all starts are 1, so every span and the density are zero.
  const Stats st = statistics(nv, ne, nz, c.rowptr);

  i64 sel = 0;
  status = 0;
  EQS_MSDFIL(c.dir, c.name, c.tbox, c.nvar, c.neqn, c.nnz, c.msd_cols, c.rowptr, c.ia13, &sel, &status, c.dir_len,
             c.name_len, c.tbox_len);
  if (status != 0)
    return fail(c, box2("          Writing model sparsity data file ", "          Contact TOVA for assistance."));

  char line[80];
  mpd_line(FText(c.entry, c.entry_len).full(), FText(c.kind, c.kind_len).full(), line);
  // Local copies, because the host routine takes these arguments by address and the caller's
  // counts are const.
  i64 fl1 = 1, fl2 = 1, fl3 = 1, w19 = 0, w20 = 0, min_span = st.min_span, max_span = st.max_span, nnz = nz;
  i64 counts[4] = {nv, ne, *c.n3, *c.n4};
  double density = st.density;
  char word18 = ' ';
  // The selector went to the previous writer by address, so it is set again before this call.
  sel = 0;
  status = 0;
  // In write mode the text argument is the title box and is only read.
  EQS_MPDFIL(c.dir, c.name, const_cast<char*>(c.tbox), c.mfctx, &counts[0], &counts[1], &counts[2], &counts[3], &nnz, &min_span, &max_span, &groups, &density, line,
             &fl1, &fl2, &fl3, &word18, &w19, &w20, &sel, &status, c.dir_len, c.name_len, c.tbox_len, 80, 1);
  if (status != 0)
    return fail(c, box2("          Writing model parameter data file ", "          Contact TOVA for assistance."));

  i64 word = 0;
  status = 0;
  EQS_PPDFIL(c.dir, c.name, c.tbox, c.mfctx, c.nvar, c.nnz, &word, &sel, &status, c.dir_len, c.name_len,
             c.tbox_len);
  if (status != 0)
    return fail(c, box2("          Writing plant parameter data file ", "          Contact TOVA for assistance."));
}

}  // namespace fcc::msd
