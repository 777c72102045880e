// SCD element look-up: names to element numbers by a depth-first walk of
// the element tree, or element numbers to their first names.
#include "host/text/ftext.h"
#include "riser/riser.h"

namespace {

using namespace fcc;
using namespace fcc::risr;

// The name left-trimmed and upper-cased into the table's field.
Fixed<kScdNameLen> key_of(std::string_view name) {
  Fixed<kScdNameLen> k(ltrim(name));
  k.str().upper();
  return k;
}

bool name_matches(const char* entry, i64 len, const Fixed<kScdNameLen>& key) {
  if (len != static_cast<i64>(key.trimmed().size())) return false;
  return key_of(std::string_view(entry, kScdNameLen)).trimmed() == key.trimmed();
}

}  // namespace

extern "C" void EQX_SCDELIDX(const eqs_int* n, char* names, eqs_int* numbers, eqs_int* nerr, eqs_len len) {
  const ScdTables& t = scd_tables();
  if (*n <= 0) return;
  for (i64 k = 1; k <= *n; ++k) {
    FStr item = text_elem(names, len, k);
    if (numbers[k - 1] > 0) {
      const i64 e = numbers[k - 1];
      if (e > t.count || e > kScdMaxElements) {
        *nerr += 1;
        continue;
      }
      if (t.elem[e - 1].excluded == 1) {
        *nerr = *n;
        return;
      }
      const i64 no = t.elem[e - 1].name_no;
      item.assign(no >= 1 && no <= kScdMaxElements ? std::string_view(t.name1[no - 1], kScdNameLen) : "");
      continue;
    }
    const Fixed<kScdNameLen> key = key_of(item.full());
    if (key.trimmed().empty()) {
      *nerr += 1;
      return;
    }
    // Depth first from the first top-level element; the next siblings of
    // the elements descended from wait on the stack.
    i64 stack[kScdStack];
    i64 depth = 0;
    i64 e = t.first;
    bool found = false;
    while (e >= 1 && e <= t.count && e <= kScdMaxElements) {
      const ScdElement& el = t.elem[e - 1];
      if (name_matches(t.name1[e - 1], el.len1, key) || name_matches(t.name2[e - 1], el.len2, key)) {
        numbers[k - 1] = e;
        found = true;
        break;
      }
      if (el.child > 0) {
        if (depth >= kScdStack) {
          *nerr += 1;
          return;
        }
        stack[depth++] = el.sibling;
        e = el.child;
      } else if (el.sibling > 0) {
        e = el.sibling;
      } else {
        e = 0;
        while (depth > 0 && e <= 0) e = stack[--depth];
      }
    }
    if (!found) {
      *nerr = *n;
      return;
    }
  }
}
