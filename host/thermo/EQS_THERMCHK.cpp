#include "host/components/compdb.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/console/msgbox.h"
#include "host/thermo/thermo.h"

namespace {

void report(const eqs_int* luerr, const eqs_int* lulog, std::string_view mdl, std::string_view what,
            std::string_view detail) {
  fcc::Box box = fcc::Box::error();
  box.line().add("  Thermodynamic data check of model ").add(mdl);
  box.line().add("  ").add(what);
  if (!detail.empty()) box.line().add("  ").add(detail);
  box.write2(*luerr, *lulog);
}

}  // namespace

// Every component must be held with vapour data, the method words must be
// defaults (<= 0) or 1 (the enthalpy method also 2, formation, in which
// every component needs a heat of formation), and the unit words 3, 4, 5
// and 7, when positive, units of their class. Each failure: an ERROR box to
// LUERR and LULOG and 1 added to IERR. K1..K5 are not read.
extern "C" void EQS_THERMCHK(const char* mdl, const char* names, const eqs_int* n, const eqs_int* nums,
                             const eqs_int* topt, const eqs_int* k1, const eqs_int* k2, const eqs_int* k3,
                             const eqs_int* k4, const eqs_int* k5, const eqs_int* luerr, const eqs_int* lulog,
                             eqs_int* ierr, eqs_len mdl_len, eqs_len names_len) {
  (void)k1, (void)k2, (void)k3, (void)k4, (void)k5;
  namespace th = eqhost::thermo;
  namespace comp = eqhost::comp;
  if (*n <= 0) return;
  const std::string_view model = fcc::FText(mdl, mdl_len).trimmed();
  comp::ensure_loaded();
  const bool formation = topt[th::kWordEnthMethod - 1] == th::kEnthFormation;
  for (eqs_int j = 0; j < *n; ++j) {
    const comp::Component* c = comp::get(nums[j]);
    if (c != nullptr && c->vapour && (c->has_hf || !formation)) continue;
    const std::string_view name = fcc::trim(fcc::text_elem(names, names_len, j + 1).full());
    fcc::Line what;
    what.add("Component ").add(name);
    report(luerr, lulog, model, what.view(),
           c == nullptr  ? "is not held by the host."
           : !c->vapour ? "has no vapour data."
                        : "has no heat of formation (enthalpy method FORMATION).");
    *ierr += 1;
  }
  if (*n > th::kMaxComp) {
    report(luerr, lulog, model, "More than 175 components.", "");
    *ierr += 1;
  }
  for (int word : {th::kWordVapourMethod, th::kWordEnthMethod, th::kWordLiquidMethod}) {
    const eqs_int highest = word == th::kWordEnthMethod ? th::kEnthFormation : 1;
    if (topt[word - 1] <= highest) continue;
    fcc::Line what;
    what.add("Thermo option word").I(word, 3).add(" holds").I(topt[word - 1], 6).add(",");
    report(luerr, lulog, model, what.view(), "an unknown method.");
    *ierr += 1;
  }
  th::Units u;
  if (!th::resolve_units(topt, u)) {
    report(luerr, lulog, model, "The units of thermo option words 3, 4, 5 and 7", "are not valid.");
    *ierr += 1;
  }
}
