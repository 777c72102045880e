/*
 * Returns the length of a fixed-length text without its trailing blanks.
 */
#include "host/eqs_host.h"
#include "host/ftext.h"

extern "C" eqs_int EQS_STRLEN(const char* text, eqs_len text_len) { return fcc::FText(text, text_len).len_trim(); }
