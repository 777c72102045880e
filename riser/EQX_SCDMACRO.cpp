// One component-selection item: a macro's members or an element's leaves.
#include "host/text/ftext.h"
#include "riser/riser.h"

// Turns one selection item into a list of numbers: an item starting with '@' goes to the element
// expansion, and other items are matched against the macro table, where the first match has its
// members copied and no match adds one to nerr.
extern "C" void EQX_SCDMACRO(const char* item, eqs_int* n, eqs_int* list, eqs_int* nerr, eqs_len len) {
  using namespace fcc;
  using namespace fcc::risr;
  const ScdTables& t = scd_tables();
  *n = 0;
  const FText it(item, len);
  if (it.len_trim() == 0) {
    *nerr += 1;
    return;
  }
  const std::string_view text = ltrim(it.full());
  const char first = text.empty() ? ' ' : text[0];
  // The '&' is optional, so "&abc" and " abc" both give "ABC"; the second trim allows blanks after
  // the prefix.
  Fixed<kScdNameLen> name(ltrim(first == '&' || first == '@' ? text.substr(1) : text));
  name.str().upper();
  if (first == '@') {
    EQX_SCDELEXP(name.c, n, list, nerr, kScdNameLen);
    return;
  }
  const std::string_view want = name.trimmed();
  for (i64 m = 0; m < t.nmacro && m < kScdMaxMacros; ++m) {
    Fixed<kScdNameLen> mac(ltrim(std::string_view(t.macro_name[m], kScdNameLen)));
    mac.str().upper();
    if (mac.trimmed() != want) continue;
    const i64 count = t.macro_count[m] < kScdMaxMembers ? t.macro_count[m] : kScdMaxMembers;
    for (i64 k = 0; k < count; ++k) list[k] = t.macro_members[m][k];
    *n = count;
    return;
  }
  *nerr += 1;
}
