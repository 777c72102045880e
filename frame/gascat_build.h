// What the vapour-and-catalyst families' console builders and descriptor
// builders hold alike beyond the outline of frame/builder.h: the copy's
// component list and thermodynamic options, the six coke components' names
// of the model definition (the catalyst word written as each family writes
// it), and the declared pattern listed into the build's entry lists with
// the host's checks of its rows and entries.
#pragma once

#include "frame/builder.h"
#include "frame/gascat.h"
#include "host/console/msgbox.h"

namespace fcc::gascat {

// The coke components of the catalyst stream.
inline constexpr int kCokeComponents = 6;
using CokeNames = char[kCokeComponents][6];
// "On_Cat", C, H, O, N, S (slide valve, cyclone) and "ON_CAT", ... (standpipe,
// transfer line).
inline constexpr CokeNames kCokeNamesMixed = {{'O', 'n', '_', 'C', 'a', 't'}, {'C', ' ', ' ', ' ', ' ', ' '},
                                              {'H', ' ', ' ', ' ', ' ', ' '}, {'O', ' ', ' ', ' ', ' ', ' '},
                                              {'N', ' ', ' ', ' ', ' ', ' '}, {'S', ' ', ' ', ' ', ' ', ' '}};
inline constexpr CokeNames kCokeNamesUpper = {{'O', 'N', '_', 'C', 'A', 'T'}, {'C', ' ', ' ', ' ', ' ', ' '},
                                              {'H', ' ', ' ', ' ', ' ', ' '}, {'O', ' ', ' ', ' ', ' ', ' '},
                                              {'N', ' ', ' ', ' ', ' ', ' '}, {'S', ' ', ' ', ' ', ' ', ' '}};

// The builder's copy of a vapour-and-catalyst model: the common head, the
// vapour list's names as read and the thermodynamic options.
template <i64 MaxComp>
struct BuildCopy : build::CopyHead {
  char names[MaxComp][32];
  i64 topt[75];
};

// The declared pattern, one entry at a time as a family's pattern walk
// emits it (row, column, the two listing flags, the kind), into the entry
// lists through EQS_NEXT_NZ as far as they reach (NNZ entries); every entry
// is counted for the check and the last row kept.
class PatternList {
 public:
  PatternList(i64 nnz, i64* rows, i64* cols, i64 first_row = 0)
      : last_row(first_row), nnz_(nnz), rows_(rows), cols_(cols) {}
  void operator()(i64 row, i64 col, bool f1, bool f2, i64 kind = 1) {
    last_row = row;
    ++declared;
    if (declared > nnz_) return;
    const eqs_log t1 = f1 ? 1 : 0, t2 = f2 ? 1 : 0, arg4 = 0;
    EQS_NEXT_NZ(&t1, &t2, &kind, &arg4, &row, &stored, rows_, cols_, &col);
  }

  // The host's build checks (context 2) of the last row against NEQN and
  // of the entries declared against NNZ, in the order and with the counts
  // in the places each family gives them.
  enum class Checks {
    RowsThenEntriesFoundFirst,    // EQS_MEQNCHK(last row, NEQN), EQS_NZCHK(declared, NNZ)
    EntriesThenRowsExpectedFirst  // EQS_NZCHK(NNZ, declared), EQS_MEQNCHK(NEQN, last row)
  };
  void check(Checks order, FText name, const i64* neqn, const i64* u1, const i64* u2, i64* nerr) const {
    const eqs_int context = 2;
    if (order == Checks::RowsThenEntriesFoundFirst) {
      EQS_MEQNCHK(name.data(), &context, &last_row, neqn, u1, u2, nerr, name.size());
      EQS_NZCHK(name.data(), &context, &declared, &nnz_, u1, u2, nerr, name.size());
    } else {
      EQS_NZCHK(name.data(), &context, &nnz_, &declared, u1, u2, nerr, name.size());
      EQS_MEQNCHK(name.data(), &context, neqn, &last_row, u1, u2, nerr, name.size());
    }
  }

  i64 last_row;
  i64 declared = 0;  // every entry of the walk
  i64 stored = 0;    // the entries in the lists
 private:
  i64 nnz_;
  i64* rows_;
  i64* cols_;
};

// The sparsity listing a build asks for in general options word 2: 4 the
// profile, 5 the report, 6 the report in detail; announced on U1, written
// to U2, over the NNZ entries declared.
inline void sparsity_report(const i64* gopt, const i64* u1, const i64* u2, const i64* nvar, const i64* neqn,
                            const i64* nnz, const i64* rows, const i64* cols, const char* labels,
                            const char* enames) {
  if (gopt[1] < 4) return;
  write_line(*u1, " Preparing the sparsity profile report ...");
  if (gopt[1] == 4) EQS_SPRPROF(rows, cols, labels, enames, u2, build::kLabelLen, build::kEqnNameLen);
  if (gopt[1] == 5 || gopt[1] == 6) {
    const eqs_log detail = gopt[1] == 6 ? 1 : 0;
    EQS_SPRRPT(u2, nvar, neqn, nnz, rows, cols, &detail, labels, enames, build::kLabelLen, build::kEqnNameLen);
  }
}

}  // namespace fcc::gascat
