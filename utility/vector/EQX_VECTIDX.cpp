// The vector math model's variable layout: the start of each group.
#include "utility/vector/vector.h"

// Unpacks the shared layout into separate integers, so callers with plain arguments get the same
// positions as the C++ code. Starts are one-based: element i of a group sits at start + i - 1.
extern "C" void EQX_VECTIDX(const eqs_int* nvec, const eqs_int* nscal, const eqs_int* nelem, const eqs_int* ioper,
                            const eqs_int* isoper, const eqs_int* incscal, const eqs_int* isumfin, eqs_int* ivec,
                            eqs_int* ires, eqs_int* iscal, eqs_int* ifin, eqs_int* isum) {
  const fcc::vect::Layout p =
      fcc::vect::layout_of(fcc::vect::Ints::of(nvec, nscal, nelem, ioper, isoper, incscal, isumfin));
  *ivec = p.ivec;
  *ires = p.ires;
  *iscal = p.iscal;
  *ifin = p.ifin;
  *isum = p.isum;
}
