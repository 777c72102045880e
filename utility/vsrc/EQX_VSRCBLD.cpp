// The value source's model description: every variable unbounded, the
// count variable first (role "B", stream 0), the sources after it (role
// "N", port stream 1), one equation with its one non-zero; the model
// structure through EQS_MSDBLD, then the variable data through EQS_MVDFIL.
#include <string_view>

#include "frame/builder.h"
#include "frame/msdbld.h"
#include "utility/vsrc/vsrc.h"

namespace {

using fcc::i64;
namespace build = fcc::build;

// Variable names are converted in place here, while labels are assigned as given; the later
// uniqueness check therefore sees the converted names.
void set_name(char* vn, std::string_view text) {
  fcc::fassign(vn, build::kVarNameLen, text);
  EQS_UPPER(vn, build::kVarNameLen, vn, build::kVarNameLen);
  EQS_BLNK2BAR(vn, build::kVarNameLen);
}

}  // namespace

// Defaults are written for all variables first, then the count variable and the sources override
// theirs. The source loop fills entry *nsrc after entry 0, so the lists need *nsrc + 1 entries: 3
// sources use variables 1 to 4. Apart from srcnames_len, the list widths passed in are ignored and
// the build constants set the strides.
extern "C" void EQX_VSRCBLD(const char* dir, const char* name, const char* tbox, const eqs_int* nsrc,
                            const char* srcnames, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3,
                            const eqs_int* n4, const eqs_int* nnz, double* x, double* lo, double* up, double* b3,
                            eqs_int* idx1, eqs_int* idx2, eqs_int* ishort, eqs_int* rowptr, eqs_int* group,
                            eqs_int* groups, eqs_int* gwork, const eqs_int* maxw, eqs_int* cols, eqs_int* rows,
                            char* labels, char* vnames, char* enames, char* f1, char* f2, char* f3, char* f4,
                            char* f5, char* fstream, char* f7, eqs_int* mfctx, const eqs_int* ustd,
                            const eqs_int* uout, eqs_int* nerr, eqs_len dir_len, eqs_len name_len, eqs_len tbox_len,
                            eqs_len srcnames_len, eqs_len labels_len, eqs_len vnames_len, eqs_len enames_len,
                            eqs_len f1_len, eqs_len f2_len, eqs_len f3_len, eqs_len f4_len, eqs_len f5_len,
                            eqs_len fstream_len, eqs_len f7_len) {
  (void)labels_len, (void)vnames_len, (void)enames_len, (void)f1_len, (void)f2_len, (void)f3_len, (void)f4_len,
      (void)f5_len, (void)fstream_len, (void)f7_len;
  const i64 nv = *nvar;
  for (i64 j = 1; j <= nv; ++j) {
    lo[j - 1] = -1e20;
    up[j - 1] = 1e20;
    // The width of the range, up minus lo: 1e20 - (-1e20) = 2e20.
    b3[j - 1] = 2e20;
    idx1[j - 1] = j;
    idx2[j - 1] = j;
    f1[j - 1] = 'S';
    f2[j - 1] = 'N';
    f3[j - 1] = f4[j - 1] = f5[j - 1] = f7[j - 1] = ' ';
    fstream[j - 1] = 1;
    // Defined start values and short list, not the workspace's leftovers.
    x[j - 1] = 0.0;
  }
  // One entry for each variable beyond the number of equations: 4 variables and 1 equation clear 3
  // entries.
  for (i64 k = 0; k < nv - *neqn; ++k) ishort[k] = 0;

  // Starting at the source count makes the residual x[0] - nsrc of EQX_VSRC zero from the outset.
  x[0] = static_cast<double>(*nsrc);
  // Must follow the loop above, which gave variable 1 the source defaults 'N' and 1.
  f2[0] = 'B';
  fstream[0] = 0;
  fcc::fassign(labels, build::kLabelLen, "Num_Values");
  set_name(vnames, "Num_Values");
  for (i64 i = 1; i <= *nsrc; ++i) {
    const std::string_view src(srcnames + (i - 1) * srcnames_len, static_cast<std::size_t>(srcnames_len));
    // A source name longer than a label is cut here, while set_name receives the full text.
    fcc::fassign(labels + i * build::kLabelLen, build::kLabelLen, src.substr(0, build::kLabelLen));
    set_name(vnames + i * build::kVarNameLen, src);
  }
  fcc::fassign(enames, build::kEqnNameLen, "Num_values");
  // The residual depends on x[0] alone, so the single non-zero sits in row 1, column 1.
  cols[0] = 1;
  rows[0] = 1;

  // A names statement may give a source the default name of one further on.
  if (!build::check_unique_names(vnames, nv, *ustd, *uout, *nerr, build::RepeatedName::FirstRepeat)) {
    // A repeated name ends the build before either host call is made.
    EQS_PAUSE();
    return;
  }

  // A local copy, so the call cannot alter the caller's *maxw.
  eqs_int wlen = *maxw;
  // Both texts are blank-padded to exactly the 12 characters passed as their lengths.
  static constexpr char kEntry[] = "EQX_VSRC    ", kKind[] = "EQSSTD      ";
  EQS_MSDBLD(dir, name, tbox, mfctx, nvar, neqn, n3, n4, nnz, ishort, rowptr, group, groups, gwork, &wlen, cols, rows,
             labels, enames, f2, kEntry, kKind, ustd, uout, nerr, dir_len, name_len, tbox_len, build::kLabelLen,
             build::kEqnNameLen, 1, 12, 12);
  if (*nerr != 0) return;

  // The status goes in as 1 and must still be 1 afterwards; any other value counts as one more
  // error.
  eqs_int sel = 0, status = 1;
  EQS_MVDFIL(dir, name, const_cast<char*>(tbox), mfctx, const_cast<eqs_int*>(nvar), const_cast<eqs_int*>(neqn),
             const_cast<eqs_int*>(n3), const_cast<eqs_int*>(n4), x, lo, up, b3, idx1, idx2, ishort, labels, vnames,
             enames, f1, f2, f3, f4, f5, fstream, f7, &sel, &status, dir_len, name_len, tbox_len, build::kLabelLen,
             build::kVarNameLen, build::kEqnNameLen, 1, 1, 1, 1, 1, 1, 1);
  if (status != 1) {
    *nerr += 1;
    EQS_PAUSE();
  }
}
