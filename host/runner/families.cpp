/*
 * Finds the model library's family table and looks up rows in it. The table is fetched through the
 * library's own routine at the first request and kept for the run; each lookup then scans it in
 * order and returns the first match, or null.
 */
#include "host/runner/families.h"

#include <cstdint>

#include "host/text/ftext.h"
#include "host/runner/dispatch.h"

namespace eqhost::families {
namespace {

struct Loaded {
  std::span<const FccFamily> rows;
  std::string why;
};

Loaded load() {
  Loaded l;
  void* const address = runner::load_model_routine("FCC_FAMILIES", &l.why);
  if (address == nullptr) return l;
  std::int64_t count = 0, row_bytes = 0;
  const FccFamily* const first = reinterpret_cast<FccFamiliesRoutine*>(address)(&count, &row_bytes);
  // Rows are read in place with this host's struct layout, so another row size would misplace the
  // fields.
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
  // Loaded once: a failure is kept too, and later calls give the same reason with no rows.
  static const Loaded loaded = load();
  if (why != nullptr) *why = loaded.why;
  return loaded.rows;
}

const FccFamily* row_of(std::string_view entry, std::string_view type, bool by_key) {
  const std::span<const FccFamily> rows = table();
  entry = fcc::rtrim(entry);
  type = fcc::rtrim(type);
  // The row of what is called: the dispatcher routes by a row's key, a
  // direct block calls a row's routine.
  if (!type.empty())
    for (const FccFamily& f : rows)
      if (by_key ? !text(f.key).empty() && type == text(f.key) : type == text(f.routine)) return &f;
  // Reached when the type is blank or matches no row.
  if (!entry.empty())
    for (const FccFamily& f : rows)
      if (entry == text(f.routine)) return &f;
  return nullptr;
}

}  // namespace eqhost::families
