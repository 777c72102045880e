// The storage that the dispatcher lends to the host's distributed-model
// driver: per block seven, three, two, eleven and one integer words, an
// eleven-word and two ten-word records, four real arrays of 1000 words and a
// work area of 72751 reals; six scratch arrays shared by all blocks. The
// driver (host) gives the words their meaning; their sizes are fixed here so
// that neither side writes beyond them.
#pragma once

#include <cstdint>

namespace qlv {

inline constexpr std::int64_t kMaxBlocks = 20;
inline constexpr std::int64_t kRealLen = 1000;   // each of the four real arrays
inline constexpr std::int64_t kRecLen = 10;      // the two ten-word records (the other holds 11)
inline constexpr std::int64_t kCap5 = 5;
inline constexpr std::int64_t kWorkLen = 72751;  // the block work area
inline constexpr std::int64_t kScratchLen = 1000;  // each shared scratch array

struct Block {
  std::int64_t w1_7[7];     // driver arguments 6 to 12
  std::int64_t w8_10[3];    // driver arguments 15 to 17
  std::int64_t rec11[11];   // driver argument 18
  std::int64_t rec10a[10];  // driver argument 19
  std::int64_t rec10b[10];  // driver argument 20
  double ra[4][kRealLen];   // driver arguments 22 to 25
  std::int64_t w11_12[2];   // driver arguments 26, 27
  std::int64_t w13_23[11];  // driver arguments 29 to 39
  double work[kWorkLen];    // driver argument 40
  std::int64_t w24;         // driver argument 48
};

struct Scratch {
  double s[6][kScratchLen];  // driver arguments 5 and 41 to 45
};

}  // namespace qlv
