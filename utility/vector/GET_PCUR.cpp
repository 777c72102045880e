// The property-curve block a vector math model published in mode 201,
// returned once: each name as two 8-byte words of 4 characters and 4 blanks.
#include <cstring>

#include "utility/vector/vector.h"
#include "utility/vector/vector_data.h"

namespace {

// Characters 1 to 4 of an 8-character name into the first word, 5 to 8
// into the second, each followed by four blanks.
void split(const char* name, char* words) {
  std::memset(words, ' ', 16);
  std::memcpy(words, name, 4);
  std::memcpy(words + 8, name + 4, 4);
}

}  // namespace

extern "C" void GET_PCUR(double* value, double* scale, eqs_int* offset, eqs_int* count, char* curve, char* names) {
  namespace vect = fcc::vect;
  vect::Published& p = vect::published();
  std::memset(curve, ' ', 16);
  if (p.count < 1) {
    *value = 1e35;
    *scale = 1.0;
    *offset = 0;
    *count = 0;
  } else {
    *value = p.value;
    *scale = p.scale;
    *offset = p.offset;
    *count = p.count;
    split(p.curve, curve);
    for (fcc::i64 i = 0; i < p.count; ++i) split(p.names[i], names + 16 * i);
  }
  vect::empty(p);
}
