#include "host/programs/words.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

#include "host/modelfiles/modelfiles.h"
#include "host/text/ftext.h"

namespace eqhost::programs {
namespace {

// The edit distance of two names (insertions, deletions, substitutions and
// swaps of neighbours), or limit + 1 once it is known to exceed limit.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
  if (a.size() > b.size() + limit || b.size() > a.size() + limit) return limit + 1;
  std::vector<std::size_t> back2(b.size() + 1), back1(b.size() + 1), row(b.size() + 1);
  std::iota(back1.begin(), back1.end(), std::size_t{0});
  std::size_t back1_min = 0;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    std::size_t row_min = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min({back1[j] + 1, row[j - 1] + 1, back1[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], back2[j - 2] + 1);
      row_min = std::min(row_min, row[j]);
    }
    // A swap reaches back two rows: two rows beyond the limit end the search.
    if (row_min > limit && back1_min > limit) return limit + 1;
    back1_min = row_min;
    std::swap(back2, back1);
    std::swap(back1, row);
  }
  return std::min(back1[b.size()], limit + 1);
}

// NAME with a point index, in either form the families name their points
// in: the name, "_" and digits, further indices after "_"
// ("FLUE_GAS_O2_1_4" of "FLUE_GAS_O2"), or the name, "_[", the indices
// joined by "_" and "]" ("RISER_OD_[1_4]" of "RISER_OD").
bool indexed_name_of(std::string_view indexed, std::string_view name) {
  if (indexed.size() < name.size() + 2 || indexed.substr(0, name.size()) != name || indexed[name.size()] != '_')
    return false;
  std::string_view index = indexed.substr(name.size() + 1);
  if (index.size() >= 3 && index.front() == '[' && index.back() == ']') index = index.substr(1, index.size() - 2);
  if (index.front() < '0' || index.front() > '9' || index.back() == '_') return false;
  for (std::size_t k = 0; k < index.size(); ++k) {
    const char c = index[k];
    if (c == '_' ? index[k - 1] == '_' : (c < '0' || c > '9')) return false;
  }
  return true;
}

}  // namespace

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = fcc::to_upper(c);
  return u;
}

std::string quoted_word(std::string_view word) {
  // A word may be of any length (a plant file of one 4 MB word): its first
  // characters and its length say which it is.
  constexpr std::size_t kShown = 80;
  if (word.size() <= kShown) return "\"" + mdl::escape_text(word) + "\"";
  return "\"" + mdl::escape_text(word.substr(0, kShown)) + "...\" (" + std::to_string(word.size()) + " characters)";
}

std::string nearest_names(std::string_view name, const std::vector<std::string>& names) {
  const std::string u = upper(name);
  if (u.size() < 3) return {};
  std::vector<std::string> near;
  std::set<std::string> seen;
  // The name's indexed names first: a name given without its point index
  // is one of them. Many are shown by the first and the last.
  std::vector<std::size_t> indexed;
  for (std::size_t k = 0; k < names.size(); ++k)
    if (std::string n = upper(names[k]); indexed_name_of(n, u) && seen.insert(std::move(n)).second)
      indexed.push_back(k);
  if (indexed.size() > 3) {
    near.push_back("one of the " + std::to_string(indexed.size()) + " indexed names " +
                   quoted_word(names[indexed.front()]) + " to " + quoted_word(names[indexed.back()]));
  } else {
    for (std::size_t k : indexed) near.push_back(quoted_word(names[k]));
  }
  const std::size_t limit = std::max<std::size_t>(1, u.size() / 4);
  std::vector<std::pair<std::size_t, std::size_t>> found;  // distance, index
  for (std::size_t k = 0; k < names.size(); ++k) {
    std::string n = upper(names[k]);
    if (seen.count(n) != 0) continue;
    const std::size_t d = edit_distance(u, n, limit);
    if (d <= limit && seen.insert(std::move(n)).second) found.emplace_back(d, k);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (std::size_t f = 0; f < found.size() && near.size() < 3; ++f) near.push_back(quoted_word(names[found[f].second]));
  if (near.empty()) return {};
  return "; did you mean " + listed_text(near, " or ") + "?";
}

std::string counted(long long n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace eqhost::programs
