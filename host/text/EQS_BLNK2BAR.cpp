#include "host/eqs_host.h"
#include "host/text/ftext.h"

// Interior blanks become underscores; leading and trailing blanks stay, so a
// padded name keeps its padding.
extern "C" void EQS_BLNK2BAR(char* name, eqs_len name_len) {
  if (name == nullptr || name_len <= 0) return;
  eqs_len first = 0;
  while (first < name_len && name[first] == ' ') ++first;
  eqs_len last = name_len;
  while (last > first && (name[last - 1] == ' ' || name[last - 1] == '\0')) --last;
  for (eqs_len k = first; k < last; ++k)
    if (name[k] == ' ') name[k] = '_';
}
