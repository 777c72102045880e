// Helpers of the thermodynamic routines: the unit factors of a call through
// the host's unit service, the phase, component and method checks, the
// property list of the thermo options and the per-model record of the
// enthalpy method.
#include "host/thermo/thermo.h"

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"

namespace eqhost::thermo {
namespace {

// The quantities of a call and the fixed unit each is computed in (also the
// example unit naming its class).
enum Quantity { kTemp, kPres, kEnth, kVol, kCp, kVisc, kCond, kQuantities };
constexpr std::string_view kFixed[kQuantities] = {"K", "KPA", "KCAL/KMOL", "M3/KMOL", "KCAL/KG K", "CP", "KCAL/H M K"};
// The thermo-option word of each quantity's unit (0: none).
constexpr int kOptionWord[kQuantities] = {kWordTempUnit, kWordPresUnit, kWordEnthUnit, kWordVolUnit, 0, 0, 0};
// kJ/kmol, m3/kmol, kJ/(kg K), Pa s, W/(m K) in the fixed units.
constexpr double kToFixed[kQuantities] = {1.0, 1.0, 1.0 / 4.1868, 1.0, 1.0 / 4.1868, 1000.0, 3600.0 / 4186.8};

struct Fixed {
  bool done = false;
  i64 code[kQuantities] = {};
  i64 cls[kQuantities] = {};
};

// Codes and classes of the fixed units, asked once; marked done only when
// every look-up succeeded.
const Fixed* fixed_units() {
  static Fixed f;
  if (f.done) return &f;
  i64 err = 0;
  for (int q = 0; q < kQuantities; ++q) {
    EQS_EUCINDEX(kFixed[q].data(), &f.code[q], &err, static_cast<eqs_len>(kFixed[q].size()));
    EQS_EUCCLASS(&f.code[q], &f.cls[q], &err);
  }
  if (err != 0) return nullptr;
  f.done = true;
  return &f;
}

// Value of a linear conversion: y = slope x + offset.
bool linear(i64 from, i64 to, double& slope, double& offset) {
  i64 err = 0;
  const double zero = 0.0, one = 1.0;
  double y0 = 0.0, y1 = 0.0;
  EQS_EUCX(&from, &to, &zero, &y0, &err);
  EQS_EUCX(&from, &to, &one, &y1, &err);
  slope = y1 - y0;
  offset = y0;
  return err == 0 && std::isfinite(slope) && std::isfinite(offset) && slope != 0.0;
}

}  // namespace

bool resolve_units(const i64* topt, Units& u) {
  const Fixed* f = fixed_units();
  if (f == nullptr) return false;
  i64 code[kQuantities];
  for (int q = 0; q < kQuantities; ++q) {
    const i64 word = kOptionWord[q] > 0 ? topt[kOptionWord[q] - 1] : 0;
    i64 err = 0;
    if (word > 0) {
      i64 cls = 0;
      EQS_EUCCLASS(&word, &cls, &err);
      if (err != 0 || cls != f->cls[q]) return false;
      code[q] = word;
    } else {
      char label[16];
      EQS_EUCDEF(kFixed[q].data(), label, &code[q], &err, static_cast<eqs_len>(kFixed[q].size()), 16);
      if (err != 0) return false;
    }
  }
  double slope = 0.0, offset = 0.0;
  if (!linear(code[kTemp], f->code[kTemp], u.t_a, u.t_b)) return false;
  if (!linear(code[kPres], f->code[kPres], u.p_a, u.p_b)) return false;
  const auto out = [&](Quantity q, double& factor) {
    if (!linear(f->code[q], code[q], slope, offset)) return false;
    factor = slope * kToFixed[q];
    return true;
  };
  return out(kEnth, u.h) && out(kVol, u.v) && out(kCp, u.cp) && out(kVisc, u.visc) && out(kCond, u.cond);
}

bool resolve_method(const i64* topt, int& method) {
  const i64 word = topt[kWordEnthMethod - 1];
  if (word > kEnthFormation) return false;
  method = word == kEnthFormation ? kEnthFormation : kEnthSensible;
  return true;
}

bool resolve_call(const i64* topt, i64 phase, i64 n, const i64* nums, Call& call) {
  call.phase = phase == 1 ? 1 : (phase == -1 ? -1 : 0);
  if (call.phase == 0 || n < 1 || n > kMaxComp || !comp::ensure_loaded()) return false;
  if (!resolve_units(topt, call.u) || !resolve_method(topt, call.method)) return false;
  for (i64 i = 0; i < n; ++i) {
    const comp::Component* c = comp::get(nums[i]);
    if (c == nullptr || (call.phase > 0 && !c->vapour)) return false;
    if (call.phase > 0 && call.method == kEnthFormation && !c->has_hf) return false;
    call.comps[i] = c;
  }
  return true;
}

int enthalpy_method_of(std::string_view model) { return static_cast<int>(eqhost::recorded_enthalpy_method(model)); }

void record_enthalpy_method(int method) { eqhost::record_enthalpy_method(eqhost::current_model_view(), method); }

bool parse_property_list(std::string_view text, i64* codes, int& count) {
  struct Name {
    std::string_view name;
    i64 word;
  };
  static constexpr Name kNames[] = {{"Z", kZ},         {"V", kVolume},         {"H", kEnthalpy},
                                    {"CP", kCpMass},   {"VISC", kViscosity},   {"COND", kConductivity}};
  count = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
    const std::size_t b = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t') ++i;
    if (i == b) break;
    const std::string_view tok = text.substr(b, i - b);
    i64 word = 0;
    for (const Name& nm : kNames)
      if (fcc::feq_nocase(tok, nm.name)) word = nm.word;
    if (word == 0 || count == kMaxList) return false;
    codes[count++] = word;
  }
  return count > 0;
}

}  // namespace eqhost::thermo
