// The common steps of a model family's entry routine: the modes, the
// set-up's model directory and count checks. The registry (frame/registry.h)
// gives the instance its slot at set-up and checks it on every call.
//
// A family's entry routine, in outline:
//
//   in.ierr = 0;
//   if (*info == kModeSetup) {
//     if (!registry.setup(in, info)) return;
//     read the configuration into the slot's storage (model_dir, the reader);
//     if (!finish_setup(registry, in, configured..., host..., info)) return;
//                          // the read and the counts checked; only now may
//                          // later calls evaluate the slot
//   }
//   if (!registry.refresh(in, info)) return;
//   if (!check_call(in, instance counts..., host counts..., info)) return;
//   *ideriv = the slot's derivative option;
//   mode 7: if (!check_row_starts(in, irow, neqn, nnz, info)) return;
//   the members of the mode; a failure of residuals or Jacobian: *info = -1.
#pragma once

#include <cstdint>

#include "frame/registry.h"

namespace fcc {

inline constexpr i64 kModeSetup = 1;
inline constexpr i64 kModeResiduals = 2;
inline constexpr i64 kModeReport = 5;
inline constexpr i64 kModeJacobian = 7;
inline constexpr i64 kModeRefresh = 10;

// Length of the model directory text.
inline constexpr i64 kDirLen = 48;

// The model directory: the first 48 characters of the host setting "MDIR".
void model_dir(char (&dir)[kDirLen]);

// Compare the configured counts with the host's (context 1, set-up; a
// family may name its own context code). The host writes its own message on
// a mismatch and raises in.ierr; true when every count agrees.
bool check_counts(Instance& in, i64 nvar_cfg, i64 nvar, i64 neqn_cfg, i64 neqn, i64 context = 1);
bool check_nonzeros(Instance& in, i64 nnz_cfg, i64 nnz);

// Every call of every mode, after the slot check and before any array is
// read or written: the host's counts of the block (of the point, in a
// distributed family) against the instance's. A mismatch gives the host's
// count-check message (context 1) and INFO = -1. The form with non-zeros is
// for the families whose set-up compares NNZ.
bool check_call(Instance& in, i64 nvar_inst, i64 nvar, i64 neqn_inst, i64 neqn, i64* info);
bool check_call(Instance& in, i64 nvar_inst, i64 nvar, i64 neqn_inst, i64 neqn, i64 nnz_inst, i64 nnz, i64* info);

// The end of a set-up, after the family's reader: INFO = -1 when the
// reader failed (in.ierr) or a configured count differs from the host's,
// else the slot is made ready for the later calls. The first form compares
// the counts only after a good read; the second, for the families whose
// set-up compares NNZ, compares all three counts after a good read,
// whatever the first ones found. True when the slot is ready.
bool finish_setup(Registry& r, Instance& in, i64 nvar_cfg, i64 nvar, i64 neqn_cfg, i64 neqn, i64* info);
bool finish_setup(Registry& r, Instance& in, i64 nvar_cfg, i64 nvar, i64 neqn_cfg, i64 neqn, i64 nnz_cfg, i64 nnz,
                  i64* info);

// A full-protocol family's later calls: true for mode 2, 7 or 5 once the
// call's three counts agree with the instance's (check_call with
// non-zeros); any other mode is left alone (false, INFO as it was).
bool serves_mode(Instance& in, i64 nvar_inst, i64 nvar, i64 neqn_inst, i64 neqn, i64 nnz_inst, i64 nnz, i64* info);

// Mode 7, before the family's Jacobian routine: the row starts IROW(1 ..
// NEQN+1) must never decrease and span at most NNZ entries (the protocol's
// NNZ, or the family's fixed count in the twelve-argument form), so the
// scatter cannot walk past the block's slice. An equation without entries
// is allowed. Refused: an ERROR box to LUERR and LULOG, INFO = -1.
bool check_row_starts(Instance& in, const i64* irow, i64 neqn, i64 nnz, i64* info);

}  // namespace fcc
