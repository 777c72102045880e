#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"

// The slot table is keyed by the current model (setting "MDL"): set-up records
// the family's slot for it, every later call of that model gets it back. The
// host never refuses, so INFO is left as it is.
extern "C" void EQS_MODLINIT(eqs_int* slot, char* name, eqs_int* luerr, eqs_int* lurpt, eqs_int* lulog,
                             eqs_int* info, eqs_len name_len) {
  const std::string_view model = eqhost::current_model_view();  // no copy: this runs on every call
  if (*info == 1) {
    eqhost::record_slot(model, *slot);
  } else if (const eqs_int s = eqhost::slot_of(model); s > 0) {
    *slot = s;
  }
  fcc::fassign(name, name_len, model.substr(0, eqhost::kNameLen));
  *luerr = eqhost::get_int("STD").value_or(eqhost::kUnitStd);
  *lurpt = eqhost::get_int("RPT").value_or(eqhost::kUnitRpt);
  *lulog = eqhost::get_int("OUT").value_or(eqhost::kUnitOut);
}
