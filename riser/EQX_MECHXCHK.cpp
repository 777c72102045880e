// The net-generation domain of a riser instance against its mechanism: a
// domain left open takes the mechanism's default; the X domain checks
// nothing; any other domain needs a mechanism whose rates are all in the X
// domain and whose reactions are all counted there.
#include <string_view>

#include "host/console/msgbox.h"
#include "riser/riser.h"

namespace {

void domain_box(std::string_view model, std::string_view mech, std::string_view why, fcc::i64 ue, fcc::i64 ul) {
  fcc::Box b = fcc::Box::error();
  b.line().add("  Kinetic model \"").add(model).add("\".");
  b.line().add("  Using mechanism set \"").add(mech).add("\".");
  b.text("  NET GENERATION variables must be in X domain");
  b.line().add(why);
  b.text("  (current restriction only).");
  b.write2(ue, ul);
}

}  // namespace

extern "C" void EQX_MECHXCHK(const char* model, const void*, const void*, const void*, const void*, const void*,
                             const void*, const void*, const void*, const void*, const void*, const void*,
                             const void*, const void*, const void*, const void*, const void*, const void*,
                             const void*, const char* mech_name, eqs_int* iopt, const eqs_int* kin_options,
                             const void*, const void*, const void*, const void*, const eqs_int* nrxn,
                             const eqs_int* ndomain, const void*, const void*, const void*, const void*, const void*,
                             const void*, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr,
                             eqs_len model_len, eqs_len mech_len) {
  eqs_int& domain = iopt[static_cast<int>(fcc::risr::Opt::NetGenDomain) - 1];
  if (domain == -1) domain = kin_options[8];
  if (domain != 0) return;
  const std::string_view m = fcc::FText(model, model_len).trimmed(), n = fcc::FText(mech_name, mech_len).trimmed();
  if (kin_options[1] == 22) {
    *nerr += 1;
    domain_box(m, n, "  of a mechanism with any NON-X domain rxn rates.", *luerr, *lulog);
  }
  if (*ndomain != *nrxn) {
    *nerr += 1;
    domain_box(m, n, "  of a mechanism with Dynamic Equilibrium active.", *luerr, *lulog);
  }
}
