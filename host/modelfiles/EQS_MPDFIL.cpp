#include <cstring>
#include <string>

#include "host/eqs_host.h"
#include "host/modelfiles/modelfiles.h"
#include "host/modelfiles/modelfiles_call.h"

// Model parameter data. SEL 0 writes them (atomically) from the title box
// (five lines), the counts, the pattern statistics, W13 the density, LINE
// ("<entry>, <kind>"), three flags, C1 and two words; SEL 1 reads another
// model's back: TEXT the title line, the words as stored, LINE the entry
// routine's name. STATUS added (1 on failure).
namespace {

namespace mdl = eqhost::mdl;
namespace call = eqhost::mdl::call;

}  // namespace

extern "C" void EQS_MPDFIL(const char* dir, const char* name, char* text, const eqs_int* mfctx, eqs_int* nvar,
                           eqs_int* neqn, eqs_int* n3, eqs_int* n4, eqs_int* w9, eqs_int* w10, eqs_int* w11,
                           eqs_int* w12, double* w13, char* line, eqs_int* fl1, eqs_int* fl2, eqs_int* fl3, char* c1,
                           eqs_int* w19, eqs_int* w20, const eqs_int* sel, eqs_int* status, eqs_len dir_len,
                           eqs_len name_len, eqs_len text_len, eqs_len line_len, eqs_len c1_len) {
  const std::string d = call::text(dir, dir_len), n = call::text(name, name_len);
  std::string why;
  if (*sel == 1) {
    const std::optional<mdl::ParameterData> p = mdl::read_parameters(d, n, &why);
    if (!p) {
      ++*status;
      mdl::report_failure("EQS_MPDFIL", why);
      return;
    }
    fcc::fassign(text, text_len, p->title[2]);
    *nvar = p->nvar;
    *neqn = p->neqn;
    *n3 = p->n3;
    *n4 = p->n4;
    *w9 = p->nnz;
    *w10 = p->min_span;
    *w11 = p->max_span;
    *w12 = p->groups;
    *w13 = p->density;
    fcc::fassign(line, line_len, p->entry());
    *fl1 = p->flags[0];
    *fl2 = p->flags[1];
    *fl3 = p->flags[2];
    fcc::fassign(c1, c1_len, p->word18);
    *w19 = p->word19;
    *w20 = p->word20;
    return;
  }
  mdl::ParameterData p;
  p.title = call::title_box(text, text_len);
  p.context = *mfctx;
  p.nvar = *nvar;
  p.neqn = *neqn;
  p.n3 = *n3;
  p.n4 = *n4;
  p.nnz = *w9;
  p.min_span = *w10;
  p.max_span = *w11;
  p.groups = *w12;
  p.density = *w13;
  p.line = std::string(fcc::FText(line, line_len).full());
  p.flags = {*fl1, *fl2, *fl3};
  p.word18 = std::string(fcc::FText(c1, c1_len).full());
  p.word19 = *w19;
  p.word20 = *w20;
  if (!mdl::write(d, n, mdl::Kind::MPD, p, &why)) {
    ++*status;
    mdl::report_write_failure("EQS_MPDFIL", why);
  }
}
