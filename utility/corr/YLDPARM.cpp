// Yield values shifted by group offsets (short model protocol): X(1..68)
// inputs, X(69..78) offsets, X(78 + j) the output of input j. The groups
// are data: each gives its inputs in equation order, its offset and the
// inputs that carry an extra offset.
#include "frame/entry.h"
#include "utility/corr/corr.h"

namespace {

struct Group {
  int offset;                // position of the group's offset, 0 for none
  int first, last;           // a run of inputs, when list is empty
  int list[9];               // the inputs in equation order (0 ends)
  int extra;                 // position of the extra offset, 0 for none
  int extra_inputs[3];       // the inputs that carry it (0 ends)
};

constexpr Group kGroups[] = {
    {69, 0, 0, {1, 2, 3, 7, 8, 12, 13}, 0, {}},
    {0, 0, 0, {17, 18}, 0, {}},
    {70, 0, 0, {4, 5, 9, 10, 14, 15, 20, 21}, 74, {20}},
    {71, 0, 0, {6, 11, 16, 19, 22, 24, 27, 29, 32}, 75, {19, 29}},
    {72, 0, 0, {23, 25, 26, 28, 30, 31, 33}, 75, {28, 30, 31}},
    {76, 34, 40, {}, 0, {}},
    {0, 41, 45, {}, 0, {}},
    {77, 46, 58, {}, 0, {}},
    {78, 59, 68, {}, 0, {}},
};

}  // namespace

extern "C" void YLDPARM(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info) {
  if (*info != fcc::kModeSetup && *info != fcc::kModeResiduals) return;
  if (!fcc::corr::counts_fit(*nvar, 146, *neqn, 69)) {
    *info = -1;
    return;
  }
  if (*info != fcc::kModeResiduals) return;
  const auto X = [x](int k) { return x[k - 1]; };
  int row = 0;
  f[row++] = X(73) - X(71) + X(72);
  for (const Group& g : kGroups) {
    const auto put = [&](int j) {
      double r = X(78 + j) - X(j) - (g.offset > 0 ? X(g.offset) : 0.0);
      for (int e : g.extra_inputs)
        if (e == j) r -= X(g.extra);
      f[row++] = r;
    };
    if (g.list[0] != 0) {
      for (int j : g.list)
        if (j != 0) put(j);
    } else {
      for (int j = g.first; j <= g.last; ++j) put(j);
    }
  }
}
