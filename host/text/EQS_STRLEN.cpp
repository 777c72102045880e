#include "host/eqs_host.h"

// Only blanks count as trailing space here; EQS_STRLENB also passes over NULs.
extern "C" eqs_int EQS_STRLEN(const char* text, eqs_len text_len) {
  eqs_len n = text_len > 0 ? text_len : 0;
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}
