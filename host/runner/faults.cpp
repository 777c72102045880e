/*
 * Gathers faults as finished texts in the order found, and sorts them by line only when they are
 * listed.
 */
#include "host/runner/faults.h"

#include <algorithm>
#include <climits>

namespace eqhost::runner {

std::string Faults::located(int line, std::string_view what) const {
  return source_ + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + std::string(what);
}

void Faults::add(int line, std::string_view what) { faults_.push_back({line, located(line, what)}); }

std::string Faults::nearest(std::string_view name, const std::vector<std::string>& names) {
  // Each call uses up one suggestion, whether or not a near name is found.
  if (suggestions_left_ == 0) return {};
  --suggestions_left_;
  return programs::nearest_names(name, names);
}

std::vector<std::string> Faults::listing() const {
  std::vector<const Fault*> order;
  order.reserve(faults_.size());
  for (const Fault& f : faults_) order.push_back(&f);
  const auto key = [](const Fault* f) { return f->line > 0 ? f->line : INT_MAX; };
  std::stable_sort(order.begin(), order.end(), [&](const Fault* a, const Fault* b) { return key(a) < key(b); });
  std::vector<std::string> out;
  for (std::size_t k = 0; k < order.size() && k < kMostListed; ++k) out.push_back(order[k]->text);
  if (order.size() <= kMostListed) return out;
  // With 103 faults, 100 texts are followed by "3 more faults are not listed".
  const std::size_t more = order.size() - kMostListed;
  out.push_back(located(0, std::to_string(more) + " more fault" + (more == 1 ? " is" : "s are") + " not listed"));
  return out;
}

}  // namespace eqhost::runner
