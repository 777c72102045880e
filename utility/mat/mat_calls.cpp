// The entry's calls of the family's members in their calling forms: the
// offsets, then the residuals or the Jacobian of X(offset k) as variable k.
#include "utility/mat/mat.h"

namespace fcc::mat {
namespace {

// Fetches the variable offsets anew for each evaluation, so nothing is kept between calls. Slot
// o[k - 1] belongs to variable k, and the value in it counts from 1, which is why the calls below
// subtract 1.
struct Offsets {
  eqs_int o[kVars];
  // The array has no initializer, so a slot missing from this list would be read with an
  // indeterminate value. A further variable needs one more argument here and in both calls below.
  Offsets() { EQX_MATIDX(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14], &o[15], &o[16], &o[17], &o[18], &o[19], &o[20], &o[21], &o[22], &o[23], &o[24], &o[25], &o[26], &o[27], &o[28], &o[29], &o[30], &o[31], &o[32], &o[33], &o[34], &o[35], &o[36], &o[37], &o[38], &o[39], &o[40], &o[41], &o[42], &o[43], &o[44], &o[45], &o[46], &o[47], &o[48], &o[49], &o[50], &o[51], &o[52], &o[53], &o[54], &o[55], &o[56], &o[57], &o[58], &o[59], &o[60], &o[61], &o[62], &o[63], &o[64], &o[65], &o[66], &o[67], &o[68], &o[69], &o[70], &o[71], &o[72], &o[73], &o[74], &o[75], &o[76], &o[77]); }
};

}  // namespace

// x[0] is X(1) here, unlike residuals(), which leaves x[0] unused. The caller provides 78 values
// in x and room for 34 in f.
void residuals_of(const double* x, double* f) {
  const Offsets off;
  const eqs_int* o = off.o;
  Instance& in = context();
  // With offset 7 in o[6], the seventh pointer is x + 7 - 1, the address of x[6], which is X(7).
  // The call returns nothing: ierr goes in as a writable field of the shared context, so a status
  // has to be looked up there.
  EQX_MATRES(f, x + o[0] - 1, x + o[1] - 1, x + o[2] - 1, x + o[3] - 1, x + o[4] - 1, x + o[5] - 1, x + o[6] - 1, x + o[7] - 1, x + o[8] - 1, x + o[9] - 1, x + o[10] - 1, x + o[11] - 1, x + o[12] - 1, x + o[13] - 1, x + o[14] - 1, x + o[15] - 1, x + o[16] - 1, x + o[17] - 1, x + o[18] - 1, x + o[19] - 1, x + o[20] - 1, x + o[21] - 1, x + o[22] - 1, x + o[23] - 1, x + o[24] - 1, x + o[25] - 1, x + o[26] - 1, x + o[27] - 1, x + o[28] - 1, x + o[29] - 1, x + o[30] - 1, x + o[31] - 1, x + o[32] - 1, x + o[33] - 1, x + o[34] - 1, x + o[35] - 1, x + o[36] - 1, x + o[37] - 1, x + o[38] - 1, x + o[39] - 1, x + o[40] - 1, x + o[41] - 1, x + o[42] - 1, x + o[43] - 1, x + o[44] - 1, x + o[45] - 1, x + o[46] - 1, x + o[47] - 1, x + o[48] - 1, x + o[49] - 1, x + o[50] - 1, x + o[51] - 1, x + o[52] - 1, x + o[53] - 1, x + o[54] - 1, x + o[55] - 1, x + o[56] - 1, x + o[57] - 1, x + o[58] - 1, x + o[59] - 1, x + o[60] - 1, x + o[61] - 1, x + o[62] - 1, x + o[63] - 1, x + o[64] - 1, x + o[65] - 1, x + o[66] - 1, x + o[67] - 1, x + o[68] - 1, x + o[69] - 1, x + o[70] - 1, x + o[71] - 1, x + o[72] - 1, x + o[73] - 1, x + o[74] - 1, x + o[75] - 1, x + o[76] - 1, x + o[77] - 1, &in.luerr, &in.lulog, &in.ierr);
}

// Needs room for 161 values in a, which come in the order of kPattern; x counts from 0 as in
// residuals_of.
void jacobian_of(const double* x, double* a) {
  const Offsets off;
  const eqs_int* o = off.o;
  Instance& in = context();
  // Working counters the member takes by pointer; their final values are dropped on return.
  eqs_int row = 0, entry = 0;
  // The name's length follows as the last argument, by value. sizeof gives the full field only
  // while name is an array member, not a pointer.
  EQX_MATJAC(in.name, a, &row, &entry, x + o[0] - 1, x + o[1] - 1, x + o[2] - 1, x + o[3] - 1, x + o[4] - 1, x + o[5] - 1, x + o[6] - 1, x + o[7] - 1, x + o[8] - 1, x + o[9] - 1, x + o[10] - 1, x + o[11] - 1, x + o[12] - 1, x + o[13] - 1, x + o[14] - 1, x + o[15] - 1, x + o[16] - 1, x + o[17] - 1, x + o[18] - 1, x + o[19] - 1, x + o[20] - 1, x + o[21] - 1, x + o[22] - 1, x + o[23] - 1, x + o[24] - 1, x + o[25] - 1, x + o[26] - 1, x + o[27] - 1, x + o[28] - 1, x + o[29] - 1, x + o[30] - 1, x + o[31] - 1, x + o[32] - 1, x + o[33] - 1, x + o[34] - 1, x + o[35] - 1, x + o[36] - 1, x + o[37] - 1, x + o[38] - 1, x + o[39] - 1, x + o[40] - 1, x + o[41] - 1, x + o[42] - 1, x + o[43] - 1, x + o[44] - 1, x + o[45] - 1, x + o[46] - 1, x + o[47] - 1, x + o[48] - 1, x + o[49] - 1, x + o[50] - 1, x + o[51] - 1, x + o[52] - 1, x + o[53] - 1, x + o[54] - 1, x + o[55] - 1, x + o[56] - 1, x + o[57] - 1, x + o[58] - 1, x + o[59] - 1, x + o[60] - 1, x + o[61] - 1, x + o[62] - 1, x + o[63] - 1, x + o[64] - 1, x + o[65] - 1, x + o[66] - 1, x + o[67] - 1, x + o[68] - 1, x + o[69] - 1, x + o[70] - 1, x + o[71] - 1, x + o[72] - 1, x + o[73] - 1, x + o[74] - 1, x + o[75] - 1, x + o[76] - 1, x + o[77] - 1, &in.luerr, &in.lulog, &in.ierr, sizeof in.name);
}

}  // namespace fcc::mat
