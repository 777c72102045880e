/*
 * Tests the first character only; an empty text gives 0.
 */
#include "host/eqs_host.h"

extern "C" eqs_log EQS_ISDIGIT(const char* ch, eqs_len ch_len) {
  return (ch_len > 0 && ch[0] >= '0' && ch[0] <= '9') ? 1 : 0;
}
