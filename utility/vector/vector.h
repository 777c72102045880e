// The vector math model: NVEC named vectors of NELEM elements combined
// element by element into a result vector (summation, difference, product
// or ratio), optionally combined with NSCAL named scalars into a final
// vector, and optionally summed. This header holds the family's calling
// forms, its configuration record, capacities and variable layout, and the
// residuals, written once as a template on the scalar type.
//
// Texts: model name 32, model directory 48, title 80, vector, element and
// scalar names 32 each, report option 8, property-curve name 8.
#pragma once

#include <cstdint>

#include "host/eqs_host.h"
#include "host/text/ftext.h"

extern "C" {

// Entry routine, full model protocol; mode 201 publishes the property-curve
// block that GET_PCUR returns once.
void EQS_VECTOR(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
                eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
                eqs_int* ideriv, eqs_int* info);

// The block published by the last mode-201 call, once: value, scale,
// offset, count, the curve name and COUNT element names, each name as two
// 8-byte words of 4 characters and 4 blanks. Empties the block.
void GET_PCUR(double* value, double* scale, eqs_int* offset, eqs_int* count, char* curve, char* names);

// Configuration reader (30 arguments; NERR receives the number of errors).
// Every box goes to LU1, then to LU2.
void EQX_VECTCFG(const char* mdir, const char* name, char* title, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz,
                 const eqs_int* elemcap, const eqs_int* veccap, const eqs_int* scalcap, char* vecnames,
                 char* elemnames, char* scalnames, char* resname, char* finname, eqs_int* nvec, eqs_int* nscal,
                 eqs_int* nelem, eqs_int* ioper, eqs_int* isoper, eqs_int* incscal, eqs_int* isumfin, eqs_int* gopt,
                 char* repopt, char* propcurve, double* propreftemp, double* proprefscale, eqs_int* propoffset,
                 const eqs_int* lu1, const eqs_int* lu2, eqs_int* nerr, eqs_len mdir_len, eqs_len name_len,
                 eqs_len title_len, eqs_len vecnames_len, eqs_len elemnames_len, eqs_len scalnames_len,
                 eqs_len resname_len, eqs_len finname_len, eqs_len repopt_len, eqs_len propcurve_len);

// Counts of variables, equations and non-zeros.
void EQX_VECTNMNZ(const eqs_int* nvec, const eqs_int* nscal, const eqs_int* nelem, const eqs_int* incscal,
                  const eqs_int* isumfin, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz);

// Start positions of the variable groups (1 for an absent group); IOPER and
// ISOPER are not read.
void EQX_VECTIDX(const eqs_int* nvec, const eqs_int* nscal, const eqs_int* nelem, const eqs_int* ioper,
                 const eqs_int* isoper, const eqs_int* incscal, const eqs_int* isumfin, eqs_int* ivec, eqs_int* ires,
                 eqs_int* iscal, eqs_int* ifin, eqs_int* isum);

// Residuals (mode 2). The name, the general options, the report option,
// the unit and the mode are not read.
void EQX_VECTRES(const char* name, const double* x, double* f, const eqs_int* nvec, const eqs_int* nscal,
                 const eqs_int* nelem, const eqs_int* ioper, const eqs_int* isoper, const eqs_int* incscal,
                 const eqs_int* isumfin, const eqs_int* gopt, const char* repopt, const eqs_int* lu3,
                 const eqs_int* mode, eqs_len name_len, eqs_len repopt_len);

// Forward derivative of EQX_VECTRES (19 arguments): X and F are active. More
// than 100 directions stops the process; below 1 only F is written.
void G_EQX_VECTRES(const eqs_int* g_p, const char* name, const double* x, const double* g_x, const eqs_int* ldg_x,
                   double* f, double* g_f, const eqs_int* ldg_f, const eqs_int* nvec, const eqs_int* nscal,
                   const eqs_int* nelem, const eqs_int* ioper, const eqs_int* isoper, const eqs_int* incscal,
                   const eqs_int* isumfin, const eqs_int* gopt, const char* repopt, const eqs_int* lu3,
                   eqs_int* nerr, eqs_len name_len, eqs_len repopt_len);

// Jacobian values (mode 7), in passes of the forward derivative; C20 is a
// constant 20 that is not read. The work-space ERROR box goes to the
// process's standard output, then to LU3.
void EQS_VECTJAC(const char* name, const eqs_int* nvar, const eqs_int* neqn, const double* x, double* f, double* a,
                 const eqs_int* irow, const eqs_int* jcol, const eqs_int* ndir, const eqs_int* idir,
                 const eqs_int* voff, double* work, const eqs_int* lwork, const eqs_int* c20, const eqs_int* nvec,
                 const eqs_int* nscal, const eqs_int* nelem, const eqs_int* ioper, const eqs_int* isoper,
                 const eqs_int* incscal, const eqs_int* isumfin, const eqs_int* gopt, const char* repopt,
                 const eqs_int* lu3, eqs_int* nerr, eqs_len name_len, eqs_len repopt_len);

// Report (mode 5) on LURPT: the head and the three counts. X and MODE are
// not read.
void EQX_VECTRPT(const double* x, const eqs_int* nvec, const eqs_int* nscal, const eqs_int* nelem,
                 const eqs_int* ioper, const eqs_int* isoper, const eqs_int* incscal, const eqs_int* isumfin,
                 const char* name, const char* title, const char* repopt, const eqs_int* lurpt, const eqs_int* mode,
                 eqs_len name_len, eqs_len title_len, eqs_len repopt_len);

// Console builder: the dialogue, the configuration, the build arrays in the
// host's workspaces, the initialisation from another model, the initial
// values and the model definition. CW's length is not used.
void EQX_VECTMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_int* mfctx, eqs_len cw_len);

// Initialisation from other models' stored data: the values of every vector
// (and scalar) stream appended to XCOPY (NVAR, zeroed first); ANSWER becomes
// "N" when the user declines. RW holds LRFREE reals for the other model's
// data.
void EQS_VECTQINI(const eqs_int* nvar, double* xcopy, char* answer, const eqs_int* nvec, const eqs_int* nscal,
                  const eqs_int* nelem, const eqs_int* incscal, const char* vecnames, const char* scalnames,
                  const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw,
                  char* cw, eqs_int* iw, eqs_int* mfctx, const eqs_int* ustd, const eqs_int* uout, eqs_int* nerr,
                  eqs_len answer_len, eqs_len vecnames_len, eqs_len scalnames_len, eqs_len cw_len);

// Initial values X0 (NVAR): the vectors and scalars from XCOPY, the result,
// final vector and sum group computed from them, 1.0 elsewhere. A zero
// divisor of a ratio: its box and NERR = 1. Arguments 11 to 18 are not read.
void EQX_VECTINI(const eqs_int* nvar, double* x0, const double* xcopy, const eqs_int* nvec, const eqs_int* nscal,
                 const eqs_int* nelem, const eqs_int* ioper, const eqs_int* isoper, const eqs_int* incscal,
                 const eqs_int* isumfin, const eqs_int* gopt, const eqs_int* lw, const eqs_int* lcw,
                 const eqs_int* liw, const double* xcopy2, char* cw, eqs_int* iw, eqs_int* mfctx, const eqs_int* ustd,
                 const eqs_int* uout, eqs_int* nerr, eqs_len cw_len);

// Descriptor builder (55 arguments): names, labels, flags and stream numbers
// of the variables, equation names, the pattern (EQX_VECTAS), the count
// checks and the definition to the host. The lists have the fixed widths 30
// (labels), 65 (names), 40 (equation names) and 1 (flags).
void EQX_VECTBLD(const char* dir, const char* name, const char* tbox, const char* vecnames, const char* elemnames,
                 const char* scalnames, const char* resname, const char* finname, const eqs_int* nvec,
                 const eqs_int* nscal, const eqs_int* nelem, const eqs_int* ioper, const eqs_int* isoper,
                 const eqs_int* incscal, const eqs_int* isumfin, eqs_int* gopt, const eqs_int* nvar,
                 const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz, double* x0, double* lo,
                 double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ia1, eqs_int* ia2, eqs_int* ia3,
                 eqs_int* ia4, eqs_int* ia5, eqs_int* icount, eqs_int* cols, eqs_int* rows, char* labels,
                 char* vnames, char* enames, char* f1, char* f2, char* f3, char* f4, char* f5, char* fstream,
                 char* f7, eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n, double* tr, eqs_int* tc_n, char* tc,
                 eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len dir_len,
                 eqs_len name_len, eqs_len tbox_len, eqs_len vecnames_len, eqs_len elemnames_len,
                 eqs_len scalnames_len, eqs_len resname_len, eqs_len finname_len, eqs_len labels_len,
                 eqs_len vnames_len, eqs_len enames_len, eqs_len f1_len, eqs_len f2_len, eqs_len f3_len,
                 eqs_len f4_len, eqs_len f5_len, eqs_len fs_len, eqs_len f7_len, eqs_len tc_len);

// The declared non-zero pattern through EQS_NEXT_NZ (block-local numbers):
// ROWCTR receives the equations, NZCTR the non-zeros declared.
void EQX_VECTAS(const char* name, eqs_int* rowctr, eqs_int* nzctr, eqs_int* rows, eqs_int* cols, const eqs_int* gopt,
                const eqs_int* nvec, const eqs_int* nscal, const eqs_int* nelem, const eqs_int* ioper,
                const eqs_int* isoper, const eqs_int* incscal, const eqs_int* isumfin, const eqs_int* ivec,
                const eqs_int* ires, const eqs_int* iscal, const eqs_int* ifin, const eqs_int* isum,
                const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len name_len);

}  // extern "C"

namespace fcc::vect {

// Capacities: vectors, elements of every vector, scalars, instances.
inline constexpr i64 kMaxVectors = 25, kMaxElements = 150, kMaxScalars = 25, kMaxModels = 11;
// Lengths of the configuration's texts.
inline constexpr i64 kNameLen = 32, kTitleLen = 80, kRepOptLen = 8, kCurveLen = 8;

// Operation codes of the element and the scalar operation.
inline constexpr i64 kSummation = 1, kDifference = 2, kProduct = 3, kRatio = 4;

// One instance's configuration, as the reader delivers it.
struct VectCfg {
  char title[kTitleLen];
  i64 gopt[50];
  char repopt[kRepOptLen];
  char vecnames[kMaxVectors][kNameLen];
  char elemnames[kMaxElements][kNameLen];
  char scalnames[kMaxScalars][kNameLen];
  char resname[kNameLen];
  char finname[kNameLen];
  i64 nvec, nscal, nelem, ioper, isoper, incscal, isumfin;
  char propcurve[kCurveLen];
  double propreftemp, proprefscale;
  i64 propoffset;
};

// The seven configuration integers, as every member receives them.
struct Ints {
  i64 nvec, nscal, nelem, ioper, isoper, incscal, isumfin;

  static Ints of(const i64* nvec, const i64* nscal, const i64* nelem, const i64* ioper, const i64* isoper,
                 const i64* incscal, const i64* isumfin) {
    return {*nvec, *nscal, *nelem, *ioper, *isoper, *incscal, *isumfin};
  }
  static Ints of(const VectCfg& c) { return {c.nvec, c.nscal, c.nelem, c.ioper, c.isoper, c.incscal, c.isumfin}; }
};

// Start positions (1-based) of the variable groups; an absent group starts at 1.
struct Layout {
  i64 ivec = 1, ires = 1, iscal = 1, ifin = 1, isum = 1;
};

constexpr Layout layout_of(const Ints& c) {
  Layout p;
  i64 next = 1;
  if (c.nvec >= 2) {
    p.ires = c.nvec * c.nelem + 1;
    next = p.ires + c.nelem;
  } else {
    next = c.nelem + 1;  // vector 1 alone is the result vector
  }
  if (c.incscal == 1) {
    p.iscal = next;
    p.ifin = p.iscal + c.nscal;
    next = p.ifin + c.nelem;
  }
  if (c.isumfin == 1) p.isum = next;
  return p;
}

struct Counts {
  i64 nvar = 0, neqn = 0, nnz = 0;
};

constexpr Counts counts_of(const Ints& c) {
  Counts k;
  if (c.nvec >= 2) {
    k.nvar += c.nelem * (c.nvec + 1);
    k.neqn += c.nelem;
    k.nnz += c.nelem * (c.nvec + 1);
  } else {
    k.nvar += c.nelem;
  }
  if (c.incscal == 1) {
    k.nvar += c.nelem + c.nscal;
    k.neqn += c.nelem;
    k.nnz += c.nelem * (c.nscal + 2);
  }
  if (c.isumfin == 1) {
    k.nvar += 3;
    k.neqn += 2;
    k.nnz += c.nelem + 4;
  }
  return k;
}

inline bool is_operation(i64 code) { return code >= kSummation && code <= kRatio; }

// One step of a left fold: W := W + V, W - V or W * V (summation,
// difference, product).
template <class T>
void fold(i64 op, T& w, const T& v) {
  if (op == kSummation)
    w += v;
  else if (op == kDifference)
    w -= v;
  else
    w *= v;
}

// The residuals of one instance: the element equations (NVEC >= 2), the
// scalar equations (INCSCAL = 1) and the two sum equations (ISUMFIN = 1), in
// this order; a group whose operation code is not 1 to 4 writes nothing.
// B reads the block's variables, B.x(j) -> T, and takes its residuals,
// B.f(i, value), both 1-based. The element operation is folded left to
// right for one element at a time, so nothing is kept between elements.
// The two ratios are written multiplied out: nothing divides.
template <class T, class B>
void vect_res(const Ints& c, const B& b) {
  const Layout p = layout_of(c);
  const i64 n = c.nelem;
  i64 row = 0;

  if (c.nvec >= 2 && is_operation(c.ioper)) {
    for (i64 i = 1; i <= n; ++i) {
      const T r = b.x(p.ires + i - 1);
      if (c.ioper == kRatio) {
        b.f(row + i, b.x(i) - b.x(n + i) * r);
        continue;
      }
      T w = b.x(i);
      for (i64 k = 2; k <= c.nvec; ++k) fold(c.ioper, w, b.x((k - 1) * n + i));
      b.f(row + i, r - w);
    }
    row += n;
  }

  // Scalar 1 is read only when there is an equation to use it in.
  if (c.incscal == 1 && is_operation(c.isoper) && n >= 1) {
    T s = b.x(p.iscal);
    if (c.isoper != kRatio)
      for (i64 j = 2; j <= c.nscal; ++j) fold(c.isoper, s, b.x(p.iscal + j - 1));
    for (i64 i = 1; i <= n; ++i) {
      const T r = b.x(p.ires + i - 1);
      const T y = b.x(p.ifin + i - 1);
      switch (c.isoper) {
        case kSummation: b.f(row + i, y - (r + s)); break;
        case kDifference: b.f(row + i, y - (r - s)); break;
        case kProduct: b.f(row + i, y - s * r); break;
        default: b.f(row + i, s * y - r); break;
      }
    }
    row += n;
  }

  if (c.isumfin == 1) {
    const i64 last = c.incscal == 1 ? p.ifin : p.ires;
    T sum = 0.0;
    for (i64 i = 1; i <= n; ++i) sum += b.x(last + i - 1);
    b.f(row + 1, b.x(p.isum) - sum);
    b.f(row + 2, b.x(p.isum + 2) - b.x(p.isum + 1) * b.x(p.isum));
  }
}

}  // namespace fcc::vect
