#include <string>
#include <string_view>

#include "host/eqs_host.h"
#include "host/text/ftext.h"

// The text without its outer blanks, cut to WIDTH, centred in the first
// WIDTH columns of OUT (an odd blank goes to the right); the rest of OUT is
// blank. A width beyond OUT is taken as OUT's length.
extern "C" void EQS_STRCENT(char* out, const char* text, const eqs_int* width, eqs_len out_len, eqs_len text_len) {
  if (out == nullptr || out_len <= 0) return;
  eqs_int w = width != nullptr ? *width : 0;
  if (w > out_len) w = out_len;
  if (w < 0) w = 0;
  // A copy first: OUT and TEXT may be one field.
  std::string s(fcc::trim(fcc::FText(text, text_len).full()));
  if (static_cast<eqs_int>(s.size()) > w) s.resize(static_cast<std::size_t>(w));
  const std::size_t pad = static_cast<std::size_t>((w - static_cast<eqs_int>(s.size())) / 2);
  fcc::fassign(out, out_len, std::string(pad, ' ') + s);
}
