// The light-species block's non-zero pattern.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

// Declares one row per light species with the columns its equation uses. The value arguments hold
// the column number of each array's first entry, so a one-based index is added less one.
// EQX_FCCDLJAC must supply values in the order of these d.add calls.
extern "C" void EQX_FCCDLAS(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const eqs_int* first,
                            const eqs_int* nlight_rec, FCC_KIN_SLOT_HEAD_PARAMS, FCC_DL_VALUES(const eqs_int)) {
  const KinSlot k(FCC_KIN_SLOT_HEAD_NAMES);
  const light::Values<const eqs_int> col{FCC_DL_VALUE_NAMES};
  const blocks::Declarer d{row, nnz, rows, cols};
  const i64 h5 = k.header(Hdr::NLumps), g = light::zsm5_group(k);
  const bool zsm5 = k.kin(KinOpt::LightForm) == light::kZsm5;
  for (i64 i = 0; i < nlight_rec[0]; ++i) {
    const i64 s = *first + i, cls = k.species(s, Spc::SelClass);
    d.next_row();
    d.add(*col.wf + s - 1, false, false);
    d.add(*col.wf + k.keys(Key::GLump) - 1, false, false);
    d.add(*col.wf + k.keys(Key::CLump) - 1, false, false);
    // Starting at 3 gives h5 - 2 entries, which with the three above makes h5 + 1.
    for (i64 j = 3; j <= h5; ++j) d.add(*col.wpct_fd + j - 1, false, false);
    const i64 p0 = *col.sel_par + k.selw(cls, Sel::FirstParam) - 1;
    for (i64 q = 0; q < k.selw(cls, Sel::NParams); ++q) d.add(p0 + q, false, false);
    if (zsm5) d.add(*col.acls + g - 1, false, false);
  }
}
