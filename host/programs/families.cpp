/*
 * Reads the family table out of the model library once, then finds a block's row in it and words
 * the refusal of an unknown model type. The rows handed out lie in the library's own memory, which
 * stays valid because the lookup never closes the library. A failed load leaves an empty span, so
 * row_of finds no row and type_refusal returns an empty text.
 */
#include "host/programs/families.h"

#include <cstdint>
#include <vector>

#include "host/programs/words.h"
#include "host/programs/dispatch.h"
#include "host/text/ftext.h"

namespace eqhost::programs {
namespace {

struct Loaded {
  std::span<const FccFamily> rows;
  std::string why;
};

Loaded load() {
  Loaded l;
  void* const address = load_model_routine("FCC_FAMILIES", &l.why);
  if (address == nullptr) return l;
  std::int64_t count = 0, row_bytes = 0;
  const FccFamily* const first = reinterpret_cast<FccFamiliesRoutine*>(address)(&count, &row_bytes);
  // Stepping through the rows uses this host's sizeof, so another row size would put the fields at
  // wrong offsets. A null address is accepted with a count of 0, as an empty table.
  if (row_bytes != static_cast<std::int64_t>(sizeof(FccFamily)) || count < 0 || (count > 0 && first == nullptr)) {
    l.why = "the model library's family table has rows of " + std::to_string(row_bytes) + " bytes, this host reads " +
            std::to_string(sizeof(FccFamily));
    return l;
  }
  l.rows = {first, static_cast<std::size_t>(count)};
  return l;
}

}  // namespace

std::span<const FccFamily> table(std::string* why) {
  // Loaded at the first call and kept for the process, a failure included: later calls give the
  // same reason and do not try again.
  static const Loaded loaded = load();
  if (why != nullptr) *why = loaded.why;
  return loaded.rows;
}

// The type is tried against all rows before the entry is looked at, so the entry decides only when
// the type is blank or matches no row. The first matching row wins.
const FccFamily* row_of(std::string_view entry, std::string_view type, bool by_key) {
  const std::span<const FccFamily> rows = table();
  entry = fcc::rtrim(entry);
  type = fcc::rtrim(type);
  // The row of what is called: the dispatcher routes by a row's key, a
  // direct block calls a row's routine.
  if (!type.empty())
    for (const FccFamily& f : rows)
      if (by_key ? !text(f.key).empty() && type == text(f.key) : type == text(f.routine)) return &f;
  if (!entry.empty())
    for (const FccFamily& f : rows)
      if (entry == text(f.routine)) return &f;
  return nullptr;
}

std::string type_refusal(std::string_view name, std::string_view type, std::string_view entry) {
  const std::span<const FccFamily> rows = table();
  type = fcc::rtrim(type);
  entry = fcc::rtrim(entry);
  std::vector<std::string> keys;
  for (const FccFamily& f : rows) {
    if (text(f.key).empty()) continue;
    if (type == text(f.key)) return "";
    keys.emplace_back(text(f.key));
  }
  // This also covers a table that did not load.
  if (keys.empty()) return "";
  // A routine the host calls directly, which the type names (or else the
  // model files), and the row of the routine the model files name.
  const FccFamily* direct = nullptr;
  const FccFamily* own = nullptr;
  bool named = false;
  for (const FccFamily& f : rows) {
    if (text(f.key).empty() && type == text(f.routine)) {
      direct = &f;
      named = true;
    }
    if (!entry.empty() && entry == text(f.routine)) own = &f;
  }
  // A routine named by the type comes first. The model files' routine counts as direct only when
  // its row has no key, so past the next branch a row in own is sure to have a key to offer.
  if (direct == nullptr && own != nullptr && text(own->key).empty()) direct = own;
  // A misspelt type: the nearest; a routine named as a type is none of them.
  const std::string nearest = named ? std::string() : nearest_names(type, keys);
  const std::string s = "block " + quoted_word(name) + ": its model type " + quoted_word(type) +
                        " is none of those the model library holds (" + listed_text(keys, ", ") + ")" +
                        (nearest.empty() ? "." : nearest);
  if (direct != nullptr) {
    // For a block B1 and a short-form routine SUB the advice ends: "block B1 SUB direct short".
    const char* form = direct->form == FCC_FORM_SHORT ? " short" : direct->form == FCC_FORM_TWELVE ? " twelve" : "";
    return s + " " + std::string(text(direct->routine)) + " (" + std::string(text(direct->description)) +
           ") is called directly: \"block " + std::string(name) + " " + std::string(text(direct->routine)) +
           " direct" + form + "\".";
  }
  if (own != nullptr)
    return s + " A block may leave its type out to take the one its model files name: " +
           std::string(text(own->key)) + " (" + std::string(text(own->description)) + ").";
  return s;
}

}  // namespace eqhost::programs
