#include <string>

#include "host/eqs_host.h"
#include "host/modelfiles/modelfiles.h"
#include "host/modelfiles/modelfiles_call.h"

// Plant parameter data, written atomically. W0 and SEL are read, not
// changed. STATUS added (1 on failure).
extern "C" void EQS_PPDFIL(const char* dir, const char* name, const char* tbox, const eqs_int* mfctx,
                           const eqs_int* nvar, const eqs_int* nnz, eqs_int* w0, eqs_int* /*sel*/, eqs_int* status,
                           eqs_len dir_len, eqs_len name_len, eqs_len tbox_len) {
  namespace mdl = eqhost::mdl;
  namespace call = eqhost::mdl::call;
  mdl::PlantData p;
  p.title = call::title_box(tbox, tbox_len);
  p.context = *mfctx;
  p.nvar = *nvar;
  p.nnz = *nnz;
  p.word = *w0;
  std::string why;
  if (!mdl::write(call::text(dir, dir_len), call::text(name, name_len), mdl::Kind::PPD, p, &why)) {
    ++*status;
    mdl::report_write_failure("EQS_PPDFIL", why);
  }
}
