#include "host/runner/prescribed.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "host/programs/words.h"
#include "host/text/ftext.h"
#include "host/units/units.h"

namespace eqhost::runner {
namespace {

// An equation's name before its point tag and the suffix "_e_p" of its
// point's variables ("Rate_CO_Het_Burn         [  2,3]": "Rate_CO_Het_Burn"
// and "_2_3"; an equation without a tag: its name and "").
struct EquationName {
  std::string_view name;
  std::string suffix;
};
EquationName read_equation(std::string_view eq) {
  EquationName n{fcc::trim(eq), ""};
  const std::size_t open = eq.find('['), close = eq.find(']');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return n;
  n.name = fcc::trim(eq.substr(0, open));
  n.suffix = "_";
  for (char c : eq.substr(open + 1, close - open - 1)) {
    if (c == ' ') continue;
    n.suffix += c == ',' ? '_' : c;
  }
  return n;
}

}  // namespace

std::vector<PrescribedEntry> prescribed_entries(const Block& k) {
  std::vector<PrescribedEntry> out;
  if (k.row == nullptr || k.row->prescribed == nullptr) return out;
  std::map<std::string, i64> var;
  for (i64 j = 0; j < k.nvar; ++j) var.emplace(programs::upper(k.vars[j]), j);
  const auto find = [&](const std::string& name) {
    const auto it = var.find(programs::upper(name));
    return it == var.end() ? i64{-1} : it->second;
  };
  for (const FccPrescribed* r = k.row->prescribed; r->kind != FCC_PRESCRIBED_END; ++r) {
    if (r->kind != FCC_PRESCRIBED_POWER_BAND) continue;
    const i64 column = find(r->column);
    if (column < 0) continue;
    for (i64 z = 0; z < k.nnz; ++z) {
      if (k.cols[z] - 1 != column) continue;
      const EquationName eq = read_equation(k.eqns[k.rows[z] - 1]);
      if (!fcc::feq_nocase(eq.name, r->rows)) continue;
      const i64 base = find(std::string(r->base) + eq.suffix);
      if (base >= 0) out.push_back({z, r, base});
    }
  }
  std::sort(out.begin(), out.end(),
            [](const PrescribedEntry& a, const PrescribedEntry& b) { return a.entry < b.entry; });
  return out;
}

std::optional<double> prescribed_factor(const PrescribedEntry& e, const Block& k, const double* x) {
  const FccPrescribed& r = *e.region;
  if (r.kind != FCC_PRESCRIBED_POWER_BAND) return std::nullopt;
  const double p = x[k.cols[e.entry] - 1];
  const i64 to = units::find(r.unit);
  const i64 from = units::current(units::class_of(to));
  double base = 0.0;
  if (to <= 0 || !units::convert(from, to, x[e.base], base)) return std::nullopt;
  const double t = std::fabs(base), band = r.band;
  if (!(p <= 1.0) || !(t <= band) || !(band > 0.0)) return std::nullopt;
  const double l = std::log(band);
  if (p == 1.0) {
    // At an exponent of 1 the law is X itself, its derivative by P on the
    // right X ln|X| (the model's) and on the left the bridge's X (|X| / b
    // - 1 + ln b): central differences give their mean.
    if (t == 0.0) return 2.0;
    const double lt = std::log(t);
    return 2.0 * lt / (t / band - 1.0 + l + lt);
  }
  // Inside the band Y = X (A|X| + B), A = (P - 1) b^(P - 2), B = (2 - P) b^(P - 1)
  // of the band b; the model gives dY/dP as Y ln b. Their ratio to the
  // bridge's own dY/dP = X (|X| dA/dP + dB/dP), with the common b^(P - 2)
  // taken out: 1 at the band's edge, finite down to X = 0.
  const double value = (p - 1.0) * t + (2.0 - p) * band;
  const double slope = (1.0 + (p - 1.0) * l) * t + band * ((2.0 - p) * l - 1.0);
  if (!(slope != 0.0) || !std::isfinite(slope)) return std::nullopt;
  return value * l / slope;
}

}  // namespace eqhost::runner
