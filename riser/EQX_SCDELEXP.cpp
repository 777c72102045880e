// SCD element expansion: the leaf elements of one element's subtree.
#include "riser/riser.h"

extern "C" void EQX_SCDELEXP(const char* name, eqs_int* n, eqs_int* list, eqs_int* nerr, eqs_len len) {
  using namespace fcc::risr;
  const ScdTables& t = scd_tables();
  *n = 0;
  char item[kScdNameLen];
  fcc::fassign(item, kScdNameLen, std::string_view(name, static_cast<std::size_t>(len > 0 ? len : 0)));
  eqs_int number = 0, err = 0;
  const eqs_int one = 1;
  EQX_SCDELIDX(&one, item, &number, &err, kScdNameLen);
  if (err != 0) {
    *nerr += err;
    return;
  }
  const ScdElement& top = t.elem[number - 1];
  if (top.excluded == 1 && t.exclusion == 1) return;
  if (top.child <= 0) {
    list[0] = number;
    *n = 1;
    return;
  }
  // Depth first inside the subtree: the walk ends when the stack runs out,
  // never at the subtree's own siblings.
  fcc::i64 stack[kScdStack];
  fcc::i64 depth = 0;
  fcc::i64 e = top.child;
  while (e >= 1 && e <= t.count && e <= kScdMaxElements) {
    const ScdElement& el = t.elem[e - 1];
    if (el.child > 0) {
      if (depth >= kScdStack) {
        *nerr = 1;
        return;
      }
      stack[depth++] = el.sibling;
      e = el.child;
      continue;
    }
    if (*n < kScdMaxElements) list[(*n)++] = e;
    if (el.sibling > 0) {
      e = el.sibling;
    } else {
      e = 0;
      while (depth > 0 && e <= 0) e = stack[--depth];
    }
  }
}
