// The light-species block's non-zeros at one point.
#include "kinetics/blocks/kinblocks.h"

using namespace fcc::kin;
using fcc::i64;

// Adds the size of the rows declared by EQX_FCCDLAS to *count without clearing it first. With 10
// lumps, 4 selectivity parameters and kZsm5, a species adds 10 + 1 + 4 + 1 = 16. A column added
// there needs the same change here.
extern "C" void EQX_FCCDLNZ(eqs_int* count, const eqs_int* first, const eqs_int* nlight_rec,
                            const eqs_int* /*riser_options*/, const eqs_int* kin_options, const eqs_int* header,
                            const void* /*a7*/, const eqs_int* species_record, const eqs_int* /*keys*/,
                            const eqs_int* /*kin_counts*/, const eqs_int* /*class_record*/, const eqs_int* sel_int) {
  const i64 h5 = header[static_cast<int>(Hdr::NLumps) - 1];
  const bool zsm5 = kin_options[static_cast<int>(KinOpt::LightForm) - 1] == light::kZsm5;
  const SpcRec spc(const_cast<eqs_int*>(species_record));
  const SelRec sel(const_cast<eqs_int*>(sel_int));
  for (i64 i = 0; i < nlight_rec[0]; ++i)
    *count += h5 + 1 + sel(spc(*first + i, Spc::SelClass), Sel::NParams) + (zsm5 ? 1 : 0);
}
