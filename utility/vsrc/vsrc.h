// The value source: a block of named source variables and their count, its
// configuration reader and console builder. Texts: model directory 48,
// model name 32, title 80, source names 32 each.
#pragma once

#include <cstdint>

#include "frame/registry.h"
#include "host/eqs_host.h"

extern "C" {

// Value source entry routine, short model protocol (NVAR, NEQN, X, F, INFO):
// set-up 1 reads the configuration; mode 2 writes F(1) = X(1) - NSRC.
void EQX_VSRC(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);

// Value source configuration reader (12 arguments): title, NSRC and the
// source names (CAP of them, preset "Value Source i"), the counts NSRC + 1,
// 1, 1; NERR the number of errors.
void EQX_VSRCCFG(const char* dir, const char* name, char* title, eqs_int* nsrc, char* names, const eqs_int* cap,
                 eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr,
                 eqs_len dir_len, eqs_len name_len, eqs_len title_len, eqs_len names_len);

// Value source console builder (the host word form).
void EQX_VSRCMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_int* mfctx, eqs_len cw_len);

// Value source model description (38 arguments): bounds, labels, names and
// flags of the NSRC + 1 variables, then EQS_MSDBLD and EQS_MVDFIL.
void EQX_VSRCBLD(const char* dir, const char* name, const char* tbox, const eqs_int* nsrc, const char* srcnames,
                 const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz,
                 double* x, double* lo, double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ishort,
                 eqs_int* rowptr, eqs_int* group, eqs_int* groups, eqs_int* gwork, const eqs_int* maxw,
                 eqs_int* cols, eqs_int* rows, char* labels, char* vnames, char* enames, char* f1, char* f2,
                 char* f3, char* f4, char* f5, char* fstream, char* f7, eqs_int* mfctx, const eqs_int* ustd,
                 const eqs_int* uout, eqs_int* nerr, eqs_len dir_len, eqs_len name_len, eqs_len tbox_len,
                 eqs_len srcnames_len, eqs_len labels_len, eqs_len vnames_len, eqs_len enames_len, eqs_len f1_len,
                 eqs_len f2_len, eqs_len f3_len, eqs_len f4_len, eqs_len f5_len, eqs_len fstream_len,
                 eqs_len f7_len);

}  // extern "C"

namespace fcc::vsrc {

inline constexpr FamilyId kFamily{"VSRC", "EQX_VSRC.cpp", 1, SlotBy::Name, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

inline constexpr i64 kMaxSrc = 5000;
inline constexpr i64 kNameLen = 32, kTitleLen = 80, kSrcLen = 32;

// The one instance's configuration, as the reader delivers it.
struct InstanceData {
  char title[kTitleLen];
  i64 nsrc;
  char names[kMaxSrc][kSrcLen];
  i64 nvar, neqn, nnz;
};

Registry& registry();
Instance& context();
InstanceData& instance(i64 slot);

// Workspace needs of a build of NSRC sources (reals, integers, characters)
// and MAXW, the grouping work length.
struct Needs {
  i64 nvar, maxw, reals, ints, chars;
};
constexpr Needs needs(i64 nsrc) {
  const i64 nvar = nsrc + 1, neqn = 1, nnz = 1;
  const i64 maxw = neqn > 6 * nvar ? neqn : 6 * nvar;
  return {nvar, maxw, 4 * nvar + 1, 2 * nnz + maxw + 5 * nvar + 4, 142 * nvar + 1};
}

}  // namespace fcc::vsrc
