#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/units/units.h"

extern "C" void EQS_EUCDEF(const char* example, char* label, eqs_int* code, eqs_int* ierr, eqs_len example_len,
                           eqs_len label_len) {
  namespace u = eqhost::units;
  // From now on the host's current units stay as they are: the model may
  // keep what it is given for the life of the process (none when they
  // cannot be held, as for an unknown example).
  const eqs_int current =
      u::note_looked_up() ? u::current(u::class_of(u::find(fcc::FText(example, example_len).full()))) : 0;
  if (current == 0) {
    *code = 0;
    fcc::fblank(label, label_len);
    *ierr += 1;
    return;
  }
  *code = current;
  fcc::fassign(label, label_len, u::unit(current)->text);
}
