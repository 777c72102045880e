#include "host/eqs_host.h"

// Length without trailing blanks or NUL characters.
extern "C" eqs_int EQS_STRLENB(const char* text, eqs_len text_len) {
  eqs_len n = text_len;
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return n;
}
