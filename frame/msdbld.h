// The model-structure writers of the families whose builders do not hand
// their definition to EQS_MDLFILE: the pattern put into row order (or taken
// as the caller keeps it), the variables grouped and the pattern checked by
// the host, the pattern's density and row spans, and the model sparsity,
// model parameter and plant parameter data written by the host.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/eqs_host.h"

extern "C" {

// ROWPTR (NEQN + 1) receives the row starts, IA12..IA15 go to the grouping
// (IA15 its work length), IA13 receives each variable's group; W10 is not
// read. COLS and ROWS are put into row order. ROLE: the B/N flag of each
// variable. ENTRY and KIND (12 characters) form the parameter data's line.
// A failed step writes its box to U1 and U2, pauses and adds 1 to NERR;
// no later data set is written. With NERR already non-zero nothing is done.
void EQS_MSDBLD(const char* dir, const char* name, const char* tbox, const eqs_int* mfctx, const eqs_int* nvar,
                const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz, const eqs_int* w10,
                eqs_int* rowptr, eqs_int* ia12, eqs_int* ia13, eqs_int* ia14, eqs_int* ia15, eqs_int* cols,
                eqs_int* rows, const char* labels, const char* enames, const char* role, const char* entry,
                const char* kind, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len dir_len,
                eqs_len name_len, eqs_len tbox_len, eqs_len labels_len, eqs_len enames_len, eqs_len role_len,
                eqs_len entry_len, eqs_len kind_len);

// The same for a pattern the caller already keeps in row order: KEPT is the
// caller's column list, copied into COLS for the grouping; the sparsity data
// receive KEPT.
void EQS_XMSDBLD(const char* dir, const char* name, const char* tbox, const eqs_int* mfctx, const eqs_int* nvar,
                 const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz, const eqs_int* w10,
                 eqs_int* rowptr, eqs_int* ia12, eqs_int* ia13, eqs_int* ia14, eqs_int* ia15, const eqs_int* kept,
                 eqs_int* cols, eqs_int* rows, const char* labels, const char* enames, const char* role,
                 const char* entry, const char* kind, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr,
                 eqs_len dir_len, eqs_len name_len, eqs_len tbox_len, eqs_len labels_len, eqs_len enames_len,
                 eqs_len role_len, eqs_len entry_len, eqs_len kind_len);

}  // extern "C"

namespace fcc::msd {

using i64 = std::int64_t;

// Everything the two writers pass on, and how they differ.
struct Call {
  const char* dir;
  const char* name;
  const char* tbox;
  const i64* mfctx;
  const i64* nvar;
  const i64* neqn;
  const i64* n3;
  const i64* n4;
  const i64* nnz;
  i64* rowptr;
  i64* ia12;
  i64* ia13;
  i64* ia14;
  i64* ia15;
  const i64* msd_cols;  // the column list the sparsity data receive
  i64* cols;            // the column list of the grouping
  i64* rows;
  const char* labels;
  const char* enames;
  const char* role;
  const char* entry;
  const char* kind;
  const i64* u1;
  const i64* u2;
  i64* nerr;
  i64 dir_len, name_len, tbox_len, labels_len, enames_len, role_len, entry_len, kind_len;
  bool sort;         // put the pairs into row order first (else the caller has)
  int status_width;  // columns of the status in the grouping and check boxes
};

// The statistics of a row-ordered pattern: density in percent (0 without
// variables or equations) and the smallest and largest row span (NVAR and
// 0 when there are no equations).
struct Stats {
  double density;
  i64 min_span, max_span;
};
Stats statistics(i64 nvar, i64 neqn, i64 nnz, const i64* rowptr);

// The MPD line: ENTRY and KIND without trailing blanks joined by ", ",
// blank-filled to 80.
void mpd_line(std::string_view entry, std::string_view kind, char (&line)[80]);

void write(const Call& c);

}  // namespace fcc::msd
