#include <string>

#include "host/eqs_host.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"

// Places the build arrays of a model with NVAR variables, NEQN equations and
// NNZ non-zeros, in the order of the offsets, from the start of each
// workspace:
//   RW  initial values, lower, upper and third bounds       4*NVAR
//   IW  two index arrays (NVAR each), the first integer array (NVAR+1),
//       four integer arrays of one word, column and row lists (NNZ each)
//   CW  labels (30 each), names (65 each), equation names (40 each, per
//       equation), seven flag arrays (one character each)  102*NVAR+40*NEQN
// Offset 12 is the count handed through untouched: 0. The tails are what is
// left at the end of each workspace. Only the lengths are passed here, so the
// workspaces themselves are filled by their owner (the host's build tool
// zero- and blank-fills them before it calls a builder).
// KIND other than 1, negative counts or a workspace too small: STATUS + 1,
// a box on both units, every offset 1 and every tail 0.
namespace {

using fcc::i64;

void line_of_need(fcc::Box& b, const char* what, i64 need, i64 have) {
  b.line()
      .add("  ")
      .add(what)
      .add(" workspace: ")
      .add(std::to_string(need))
      .add(" needed, ")
      .add(std::to_string(have))
      .add(" given.");
}

}  // namespace

extern "C" void EQS_MDLPTR(const eqs_int* kind, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* nnz,
                           eqs_int* o1, eqs_int* o2, eqs_int* o3, eqs_int* o4, eqs_int* o5, eqs_int* o6, eqs_int* o7,
                           eqs_int* o8, eqs_int* o9, eqs_int* o10, eqs_int* o11, eqs_int* o12, eqs_int* o13,
                           eqs_int* o14, eqs_int* o15, eqs_int* o16, eqs_int* o17, eqs_int* o18, eqs_int* o19,
                           eqs_int* o20, eqs_int* o21, eqs_int* o22, eqs_int* o23, eqs_int* o24, const eqs_int* lw,
                           const eqs_int* liw, const eqs_int* lcw, eqs_int* tail_r, eqs_int* tail_i, eqs_int* tail_c,
                           const eqs_int* u_std, const eqs_int* u_out, eqs_int* status) {
  eqs_int* const off[24] = {o1,  o2,  o3,  o4,  o5,  o6,  o7,  o8,  o9,  o10, o11, o12,
                            o13, o14, o15, o16, o17, o18, o19, o20, o21, o22, o23, o24};
  const i64 nv = *nvar, ne = *neqn, nz = *nnz;
  const bool counts_ok = *kind == 1 && nv >= 0 && ne >= 0 && nz >= 0;
  const i64 need_r = 4 * nv;
  const i64 need_i = 3 * nv + 1 + 4 + 2 * nz;
  const i64 need_c = 102 * nv + 40 * ne;
  if (!counts_ok || need_r > *lw || need_i > *liw || need_c > *lcw) {
    ++*status;
    fcc::Box b = fcc::Box::error();
    if (!counts_ok) {
      b.line().add("  Build workspaces asked for kind ").add(std::to_string(*kind)).add(" with");
      b.line()
          .add("  ")
          .add(std::to_string(nv))
          .add(" variables, ")
          .add(std::to_string(ne))
          .add(" equations, ")
          .add(std::to_string(nz))
          .add(" non-zeros.");
    } else {
      b.text("  The build workspaces are too small for the model.");
      b.empty();
      if (need_r > *lw) line_of_need(b, "Real", need_r, *lw);
      if (need_i > *liw) line_of_need(b, "Integer", need_i, *liw);
      if (need_c > *lcw) line_of_need(b, "Character", need_c, *lcw);
    }
    b.write2(*u_std, *u_out);
    for (eqs_int* o : off) *o = 1;
    *tail_r = *tail_i = *tail_c = 0;
    return;
  }
  // Real workspace.
  *o1 = 1;
  *o2 = nv + 1;
  *o3 = 2 * nv + 1;
  *o4 = 3 * nv + 1;
  // Integer workspace.
  *o5 = 1;
  *o6 = nv + 1;
  *o7 = 2 * nv + 1;
  i64 next = 3 * nv + 2;
  for (eqs_int* o : {o8, o9, o10, o11}) *o = next++;
  *o12 = 0;
  *o13 = next;
  *o14 = next + nz;
  // Character workspace.
  *o15 = 1;
  *o16 = 30 * nv + 1;
  *o17 = 95 * nv + 1;
  next = 95 * nv + 40 * ne + 1;
  for (eqs_int* o : {o18, o19, o20, o21, o22, o23, o24}) {
    *o = next;
    next += nv;
  }
  *tail_r = *lw - need_r;
  *tail_i = *liw - need_i;
  *tail_c = *lcw - need_c;
}
