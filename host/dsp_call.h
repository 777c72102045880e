// One call of a model routine in the full, twelve-argument or short form on
// one block of the host's concatenated arrays: the block's slices, its NNZ
// and VOFF, and the work array lent to the full form. The dispatcher of the
// model library makes its calls through it, and so does the plant runner for
// the blocks it calls directly, so both reach a routine with the same
// arguments. Header only: the runner does not link the model library.
#pragma once

#include <cstdint>

#include "host/eqs_host.h"
#include "host/family_table.h"

namespace fcc {

// The calling forms, numbered as the family table numbers them.
enum class DspForm : std::int32_t {
  Full = FCC_FORM_FULL,
  Twelve = FCC_FORM_TWELVE,
  Short = FCC_FORM_SHORT,
  Distributed = FCC_FORM_DISTRIBUTED
};

using FullEntry = FccFullEntry;
using TwelveEntry = FccTwelveEntry;
using ShortEntry = FccShortEntry;

// A routine to call: its form and its address in the member of that form.
struct DspRoute {
  DspForm form;
  FccEntry entry;
};

// Whether the route's routine is loaded.
inline bool dsp_present(const DspRoute& r) {
  switch (r.form) {
    case DspForm::Full:
      return r.entry.full != nullptr;
    case DspForm::Twelve:
      return r.entry.twelve != nullptr;
    case DspForm::Short:
      return r.entry.brief != nullptr;
    case DspForm::Distributed:
      return r.entry.dist != nullptr;
  }
  return false;
}

// The host's arrays as the dispatcher receives them.
struct DspArrays {
  eqs_int* nvars;
  eqs_int* neqns;
  eqs_int* ndirs;
  eqs_int* varptr;
  eqs_int* eqnptr;
  eqs_int* nzptr;
  eqs_int* irow;
  eqs_int* jcol;
  eqs_int* idir;
  double* x;
  double* f;
  double* a;
};

// The cells the caller keeps for the call: NNZ and VOFF are rewritten before
// they are passed; WORK and LWORK go to the full form only.
struct DspCells {
  eqs_int* nnz;
  eqs_int* voff;
  double* work;
  eqs_int* lwork;
};

// The block's slices: each array from the block's first element.
struct DspSlices {
  double* x;
  double* f;
  double* a;
  eqs_int* irow;
  eqs_int* jcol;
  eqs_int* idir;
};
inline DspSlices dsp_slices(const DspArrays& h, std::int64_t b) {
  return {h.x + (h.varptr[b] - 1),    h.f + (h.eqnptr[b] - 1),    h.a + (h.nzptr[b] - 1),
          h.irow + (h.eqnptr[b] - 1), h.jcol + (h.nzptr[b] - 1), h.idir + (h.varptr[b] - 1)};
}

// Call the route's routine for block b (0-based) in its form. The short form
// is not called in the Jacobian modes 6 and 7 (INFO stays as it is); the
// distributed form is not made here (the dispatcher hands it to the host's
// driver). IDERIV is passed as the caller preset it.
inline void dsp_call(const DspRoute& r, const DspArrays& h, std::int64_t b, const DspCells& c, eqs_int* ideriv,
                     eqs_int* info) {
  const DspSlices s = dsp_slices(h, b);
  *c.nnz = h.nzptr[b + 1] - h.nzptr[b];
  *c.voff = h.varptr[b] - 1;
  switch (r.form) {
    case DspForm::Short:
      if (*info == 6 || *info == 7) return;
      r.entry.brief(&h.nvars[b], &h.neqns[b], s.x, s.f, info);
      return;
    case DspForm::Full:
      r.entry.full(&h.nvars[b], &h.neqns[b], c.nnz, s.x, s.f, s.a, s.irow, s.jcol, &h.ndirs[b], s.idir, c.voff,
                   c.work, c.lwork, ideriv, info);
      return;
    case DspForm::Twelve:
      r.entry.twelve(&h.nvars[b], &h.neqns[b], s.x, s.f, s.a, s.irow, s.jcol, &h.ndirs[b], s.idir, c.voff, ideriv,
                     info);
      return;
    case DspForm::Distributed:
      return;
  }
}

}  // namespace fcc
