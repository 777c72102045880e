/*
 * Writes component names by number into the elements of a fixed-length text array; a number not
 * held gives an empty text and counts one error.
 */
#include "host/components/compdb.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"

extern "C" void EQS_COMPNAME(const eqs_int* n, const eqs_int* nums, char* names, eqs_int* ierr, eqs_len names_len) {
  if (*n <= 0) return;
  eqhost::comp::ensure_loaded();
  for (eqs_int j = 0; j < *n; ++j) {
    const eqhost::comp::Component* c = eqhost::comp::get(nums[j]);
    fcc::text_elem(names, names_len, j + 1).assign(c != nullptr ? c->name_view() : std::string_view());
    if (c == nullptr) *ierr += 1;
  }
}
