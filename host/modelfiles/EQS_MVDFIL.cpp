#include <algorithm>
#include <string>

#include "host/eqs_host.h"
#include "host/modelfiles/modelfiles.h"
#include "host/modelfiles/modelfiles_call.h"

// Model variable data. SEL 0 writes them (atomically), SEL 1 reads another
// model's. The character arrays always have the widths 30, 65, 40 and 1.
// Reading needs the counts the caller passes (those of the model's parameter
// data, which sized the caller's arrays) to be the stored ones; otherwise
// nothing is written into the arrays. At most NVAR equation names are read
// back: that is the room the callers lay out. STATUS: preset 1 by the
// caller, set to 0 on failure.
namespace {

using eqhost::mdl::i64;
namespace mdl = eqhost::mdl;
namespace call = eqhost::mdl::call;

}  // namespace

extern "C" void EQS_MVDFIL(const char* dir, const char* name, char* text, const eqs_int* mfctx, eqs_int* nvar,
                           eqs_int* neqn, eqs_int* n3, eqs_int* n4, double* r1, double* r2, double* r3, double* r4,
                           eqs_int* i1, eqs_int* i2, eqs_int* i3, char* labels, char* vnames, char* enames, char* f1,
                           char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7, const eqs_int* sel,
                           eqs_int* status, eqs_len dir_len, eqs_len name_len, eqs_len text_len, eqs_len /*lab_len*/,
                           eqs_len /*vn_len*/, eqs_len /*en_len*/, eqs_len /*f1_len*/, eqs_len /*f2_len*/,
                           eqs_len /*f3_len*/, eqs_len /*f4_len*/, eqs_len /*f5_len*/, eqs_len /*fs_len*/,
                           eqs_len /*f7_len*/) {
  (void)mfctx;
  const std::string d = call::text(dir, dir_len), n = call::text(name, name_len);
  char* const flags[mdl::kFlagArrays] = {f1, f2, f3, f4, f5, fstream, f7};
  std::string why;
  if (*sel == 1) {
    const std::optional<mdl::VariableData> v = mdl::read_variables(d, n, &why);
    if (!v) {
      *status = 0;
      mdl::report_failure("EQS_MVDFIL", why);
      return;
    }
    if (v->nvar != *nvar || v->neqn != *neqn || v->n3 != *n3 || v->n4 != *n4) {
      *status = 0;
      mdl::report_failure("EQS_MVDFIL", "the variable data of \"" + n + "\" hold other counts than its parameter data");
      return;
    }
    fcc::fassign(text, text_len, v->title[2]);
    call::put_values(r1, v->values);
    call::put_values(r2, v->lower);
    call::put_values(r3, v->upper);
    call::put_values(r4, v->third);
    call::put_values(i1, v->index1);
    call::put_values(i2, v->index2);
    call::put_values(i3, v->list3);
    call::put_texts(labels, mdl::kLabelWidth, v->labels, v->labels.size());
    call::put_texts(vnames, mdl::kNameWidth, v->names, v->names.size());
    call::put_texts(enames, mdl::kEquationWidth, v->equations, static_cast<std::size_t>(v->nvar));
    for (int k = 0; k < mdl::kFlagArrays; ++k) call::put_chars(flags[k], v->flags[k]);
    return;
  }
  mdl::VariableData v;
  v.title = call::title_box(text, text_len);
  v.nvar = *nvar;
  v.neqn = *neqn;
  v.n3 = *n3;
  v.n4 = *n4;
  if (v.nvar < 0 || v.neqn < 0 || v.n3 < 0 || v.n4 < 0) {
    *status = 0;
    mdl::report_write_failure("EQS_MVDFIL", "the counts of \"" + n + "\" are out of range");
    return;
  }
  v.values = call::values(r1, v.nvar);
  v.lower = call::values(r2, v.nvar);
  v.upper = call::values(r3, v.nvar);
  v.third = call::values(r4, v.nvar);
  v.index1 = call::values(i1, v.n3);
  v.index2 = call::values(i2, v.n4);
  v.list3 = call::values(i3, std::max<i64>(0, v.nvar - v.neqn + 1));
  v.labels = call::texts(labels, mdl::kLabelWidth, v.nvar);
  v.names = call::texts(vnames, mdl::kNameWidth, v.nvar);
  v.equations = call::texts(enames, mdl::kEquationWidth, v.neqn);
  for (int k = 0; k < mdl::kFlagArrays; ++k) v.flags[k] = call::chars(flags[k], 1, v.nvar);
  if (!mdl::write(d, n, mdl::Kind::MVD, v, &why)) {
    *status = 0;
    mdl::report_write_failure("EQS_MVDFIL", why);
  }
}
