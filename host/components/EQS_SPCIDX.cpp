#include "host/components/compdb.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"

// The name is resolved to a component first, so that any of its names finds
// it whatever name the list was loaded by.
extern "C" void EQS_SPCIDX(const eqs_int* n, const eqs_int* nums, const char* abbr, eqs_int* pos, eqs_len abbr_len) {
  *pos = 0;
  if (*n <= 0) return;
  const eqs_int k = eqhost::comp::find(fcc::FText(abbr, abbr_len).full());
  if (k == 0) return;
  for (eqs_int j = 0; j < *n; ++j) {
    if (nums[j] == k) {
      *pos = j + 1;
      return;
    }
  }
}
