/*
 * Collects faults with their line numbers and returns them as finished messages, in order of
 * arrival, in line order, or as a listing cut to a limit. The text is put together when a fault is
 * added, so the stored line number serves only for sorting. Spelling suggestions for unknown names
 * come from an edit distance and draw on a count held in the object, which each request lowers.
 */
#include "host/tools/faults.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>

#include "host/tools/plantfile.h"

namespace eqhost::runner {
namespace {

// The edit distance of two names (insertions, deletions, substitutions and
// swaps of neighbours), or limit + 1 once it is known to exceed limit.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
  // The distance is at least the difference in length, so such pairs need no table.
  if (a.size() > b.size() + limit || b.size() > a.size() + limit) return limit + 1;
  std::vector<std::size_t> back2(b.size() + 1), back1(b.size() + 1), row(b.size() + 1);
  // Row zero: making the first j letters of b from nothing takes j insertions.
  std::iota(back1.begin(), back1.end(), std::size_t{0});
  std::size_t back1_min = 0;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    std::size_t row_min = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min({back1[j] + 1, row[j - 1] + 1, back1[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Two neighbours swapped cost 1 on top of the row two back: "AB" against "BA" gives 1, where
      // substitutions alone would give 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], back2[j - 2] + 1);
      row_min = std::min(row_min, row[j]);
    }
    // A swap reaches back two rows: two rows beyond the limit end the search.
    if (row_min > limit && back1_min > limit) return limit + 1;
    back1_min = row_min;
    // After both swaps back2 holds the previous row, back1 the one just filled, and row a spent
    // buffer to overwrite.
    std::swap(back2, back1);
    std::swap(back1, row);
  }
  return std::min(back1[b.size()], limit + 1);
}

std::string nearest_names(std::string_view name, const std::vector<std::string>& names) {
  const std::string u = upper(name);
  if (u.size() < 3) return {};
  // Names of 3 to 7 letters may differ by 1 edit, 8 to 11 by 2, 12 to 15 by 3.
  const std::size_t limit = std::max<std::size_t>(1, u.size() / 4);
  std::vector<std::pair<std::size_t, std::size_t>> found;  // distance, index
  std::set<std::string> seen;
  for (std::size_t k = 0; k < names.size(); ++k) {
    std::string n = upper(names[k]);
    const std::size_t d = edit_distance(u, n, limit);
    // Names that differ only in case are offered once, in the spelling that comes first.
    if (d <= limit && seen.insert(std::move(n)).second) found.emplace_back(d, k);
  }
  if (found.empty()) return {};
  // Stable, so equally near names keep the caller's order when the list is cut to three.
  std::stable_sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  if (found.size() > 3) found.resize(3);
  std::vector<std::string> near;
  for (const auto& [d, k] : found) near.push_back(quoted_word(names[k]));
  return "; did you mean " + listed_text(near, " or ") + "?";
}

}  // namespace

std::string listed_text(const std::vector<std::string>& items, std::string_view last) {
  std::string s;
  for (std::size_t k = 0; k < items.size(); ++k) {
    // With " or " as the last separator, three items read "a, b or c" and two read "a or b".
    if (k > 0) s += k + 1 == items.size() ? std::string(last) : ", ";
    s += items[k];
  }
  return s;
}

std::string Faults::located(int line, std::string_view what) const {
  return source_ + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + std::string(what);
}

void Faults::add(int line, std::string_view what) { faults_.push_back({line, located(line, what)}); }

std::string Faults::nearest(std::string_view name, const std::vector<std::string>& names) {
  // A request uses up a suggestion even when no name turns out near enough, which bounds the
  // searching done for a source full of faults.
  if (suggestions_left_ == 0) return {};
  --suggestions_left_;
  return nearest_names(name, names);
}

std::vector<std::string> Faults::found() const {
  std::vector<std::string> out;
  out.reserve(faults_.size());
  for (const Fault& f : faults_) out.push_back(f.text);
  return out;
}

std::vector<std::string> Faults::in_line_order() const {
  std::vector<const Fault*> order;
  order.reserve(faults_.size());
  for (const Fault& f : faults_) order.push_back(&f);
  // Faults without a line number sort after all numbered ones, and faults of the same line keep
  // the order they were added in.
  const auto key = [](const Fault* f) { return f->line > 0 ? f->line : INT_MAX; };
  std::stable_sort(order.begin(), order.end(), [&](const Fault* a, const Fault* b) { return key(a) < key(b); });
  std::vector<std::string> out;
  out.reserve(order.size());
  for (const Fault* f : order) out.push_back(f->text);
  return out;
}

std::vector<std::string> Faults::listing() const {
  std::vector<std::string> out = in_line_order();
  if (out.size() <= kMostListed) return out;
  const std::size_t more = out.size() - kMostListed;
  // The cut comes after sorting, so the faults nearest the top of the source are kept; the closing
  // count is an extra entry beyond kMostListed.
  out.resize(kMostListed);
  out.push_back(located(0, std::to_string(more) + " more fault" + (more == 1 ? " is" : "s are") + " not listed"));
  return out;
}

}  // namespace eqhost::runner
