#include <optional>

#include "host/eqs_host.h"
#include "host/modelfiles/modelfiles.h"
#include "host/modelfiles/modelfiles_call.h"

// Do the stored data of KIND ("MPD", "MVD", or another model-file kind) of a
// model exist? A name that is not a plain name or an unknown kind adds 1 to
// STATUS and answers no.
extern "C" void EQS_INQMDL(const char* dir, const char* name, const char* kind, eqs_log* exists, eqs_int* status,
                           eqs_len dir_len, eqs_len name_len, eqs_len kind_len) {
  namespace mdl = eqhost::mdl;
  namespace call = eqhost::mdl::call;
  *exists = 0;
  const std::optional<mdl::Kind> k = mdl::kind_of(fcc::FText(kind, kind_len).full());
  if (!k) {
    ++*status;
    return;
  }
  const std::optional<bool> there = mdl::exists(call::text(dir, dir_len), call::text(name, name_len), *k);
  if (!there) {
    ++*status;
    return;
  }
  *exists = *there ? 1 : 0;
}
