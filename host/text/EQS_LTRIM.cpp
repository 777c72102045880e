#include "host/eqs_host.h"
#include "host/text/ftext.h"

// The result may share storage with the text.
extern "C" void EQS_LTRIM(char* result, eqs_len result_len, const char* text, eqs_len text_len) {
  eqs_len lead = 0;
  while (lead < text_len && text[lead] == ' ') ++lead;
  for (eqs_len i = 0; i < result_len; ++i) {
    const eqs_len src = i + lead;
    result[i] = src < text_len ? text[src] : ' ';
  }
}
