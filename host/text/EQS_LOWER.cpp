#include "host/eqs_host.h"
#include "host/text/ftext.h"

// The result may share storage with the text (callers lower-case in place).
extern "C" void EQS_LOWER(char* result, eqs_len result_len, const char* text, eqs_len text_len) {
  for (eqs_len i = 0; i < result_len; ++i) result[i] = i < text_len ? fcc::to_lower(text[i]) : ' ';
}
