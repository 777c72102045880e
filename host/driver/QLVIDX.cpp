#include <algorithm>
#include <string>

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/driver/qlv.h"
#include "host/driver/qlvdriver.h"

// Block numbers of the distributed models, by model name (compared without
// trailing blanks). Mode 1 finds the model's block or gives it the next free
// one; every other mode only looks it up. A failure sets MODE to -1 and IBLK
// to 0, so that no caller goes on with another block's number.
namespace {

using eqhost::dist::i64;

constexpr std::size_t kNameCap = 80;

struct Entry {
  char name[kNameCap];
  std::size_t len;
};
Entry g_names[qlv::kMaxBlocks];
i64 g_count = 0;

// The block of a name (1-based); 0 when it has none.
i64 find(std::string_view name) {
  for (i64 b = 0; b < g_count; ++b)
    if (std::string_view(g_names[b].name, g_names[b].len) == name) return b + 1;
  return 0;
}

}  // namespace

extern "C" void QLVIDX(const char* mdlname, eqs_int* iblk, const eqs_int* maxblk, eqs_int* mode,
                       eqs_len mdlname_len) {
  const std::string_view name = fcc::FText(mdlname, mdlname_len).trimmed();
  const i64 limit = std::min<i64>(*maxblk, qlv::kMaxBlocks);
  const i64 found = name.empty() ? 0 : find(name);
  if (found >= 1 && found <= limit) {
    *iblk = found;
    return;
  }
  auto refuse = [&](const std::string& why) {
    *iblk = 0;
    *mode = -1;
    eqhost::dist::message("QLVIDX", why);
  };
  const std::string quoted = "\"" + std::string(name) + "\"";
  if (name.empty()) return refuse("a distributed model without a name has no block");
  if (found > limit)
    return refuse("the block of model " + quoted + " lies beyond the " + std::to_string(std::max<i64>(limit, 0)) +
                  " blocks the caller holds");
  if (*mode != 1) return refuse("no distributed block is set up for model " + quoted);
  if (name.size() > kNameCap) return refuse("the model name " + quoted + " is too long for the block table");
  if (g_count >= limit)
    return refuse("model " + quoted + " gets no block: all " + std::to_string(std::max<i64>(limit, 0)) +
                  " distributed blocks are taken");
  std::copy(name.begin(), name.end(), g_names[g_count].name);
  g_names[g_count].len = name.size();
  *iblk = ++g_count;
}

void eqhost::dist::forget_block_names() {
  for (Entry& e : g_names) e = Entry{};
  g_count = 0;
}
