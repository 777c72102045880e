// Collocation on elements for the distributed models: the pattern and the
// Jacobian row of an axial-derivative term, and a stored profile's value,
// pattern and Jacobian row at a position on the dimensionless length.
//
// Points are numbered element after element, ORDERS(e) + 1 points in every
// element; NVPT variables per point, so the same variable at consecutive
// points lies NVPT columns apart.
#pragma once

#include <string_view>

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/driver/qlv.h"

extern "C" {

// Declares the ORDERS(IEL) + 1 columns JVAR + (j - IPT)·NVPT, j = 1 ..
// ORDERS(IEL) + 1, in row IEQ. A4 is not read.
void EQS_QLVDELAS(const eqs_int* ieq, eqs_int* nz, eqs_int* irows, eqs_int* jcols, const eqs_int* jvar,
                  const eqs_int* a4, const eqs_int* orders, const eqs_int* nvpt, const eqs_int* iel,
                  const eqs_int* ipt);
// Writes A(K + j) = W(j)·FACT (+ DIAG at the current point) for the current
// element's ORDER + 1 points and advances K.
void EQS_QLVDELJC(eqs_int* k, const double* w, const double* diag, const double* fact, double* a);
// The number of entries of an axial-derivative row of element IEL. A2 is not read.
eqs_int EQS_QLVNZJAC(const eqs_int* iel, const eqs_int* a2, const eqs_int* orders);
// Declares the columns of a profile term at ZPOS: the points of its element
// (IMODE 1: and of the neighbouring elements). A position outside the
// length adds 1 to NERR and declares nothing.
void EQS_QLVINTAS(const eqs_int* ieq, eqs_int* nz, eqs_int* irows, eqs_int* jcols, const eqs_int* nel,
                  const eqs_int* orders, const double* zbnd, const eqs_int* nvpt, const eqs_int* jvar,
                  const double* zpos, const eqs_int* imode, eqs_int* nerr);
// The number of columns EQS_QLVINTAS declares for the same arguments.
eqs_int EQS_QLVNZINT(const eqs_int* nel, const eqs_int* orders, const double* zbnd, const double* zpos,
                     const eqs_int* imode, eqs_int* nerr);
// Value of point variable IVAR of the current model's stored profile at ZPOS.
double EQS_QLVINT(const eqs_int* ivar, const double* zpos);
// The Jacobian row of FACT × that value, written after position K; K is advanced.
void EQS_QLVINTJC(const double* zpos, const double* fact, eqs_int* k, double* a);

}  // extern "C"

// The host's distributed-model routines are referenced weakly: a host built
// without its distributed-model driver still loads the library, and the
// routines below then find no block (and no current element).
#pragma weak QLVIDX
#pragma weak EQS_QLVINFO
#pragma weak QLVVAL
#pragma weak EQS_QLVJZINT

namespace fcc::colloc {

// Points of an element; an order below 0 gives none.
inline i64 points(i64 order) { return order + 1 > 0 ? order + 1 : 0; }

// The elements that a profile term at ZPOS covers (1-based, first .. last)
// and the element e that holds ZPOS. A position on an inner boundary belongs
// to the element that begins there, the end of the length to the last
// element. ok is false for a position outside the length (or no element).
struct Span {
  bool ok = false;
  i64 e = 0, first = 0, last = 0;
};

inline Span span_of(i64 nel, const double* zbnd, double zpos, i64 imode) {
  Span s;
  if (nel < 1 || !(zpos >= zbnd[0] && zpos <= zbnd[nel])) return s;
  s.e = nel;
  for (i64 j = 1; j <= nel; ++j)
    if (zpos < zbnd[j]) {
      s.e = j;
      break;
    }
  s.first = s.last = s.e;
  if (imode == 1) {
    if (s.e > 1) s.first = s.e - 1;
    if (s.e < nel) s.last = s.e + 1;
  }
  s.ok = true;
  return s;
}

// The block of the current model (host setting "MDL") in the dispatcher's
// storage, looked up with QLVIDX in look-up mode. NAME and MODE are the
// caller's own scratch; nullptr when the host finds no block.
struct BlockRef {
  const qlv::Block* block = nullptr;
  i64 iblk = 0;
};
BlockRef current_block(Fixed<80>& name, i64& iblk, i64& mode);

// A 1-based position in the block work area as a pointer; nullptr when it
// lies outside the area.
const double* work_at(const qlv::Block& b, i64 pos);

// The host's current element order and point place (-1 when the host has
// no distributed-model driver or no current point).
i64 qlv_info(std::string_view key);

}  // namespace fcc::colloc
