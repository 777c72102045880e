#include <algorithm>
#include <string>

#include "host/eqs_host.h"
#include "host/modelfiles/modelfiles.h"
#include "host/modelfiles/modelfiles_call.h"

// Model sparsity data from a row-ordered pattern: the columns, the row starts
// (from 1, rising, ending at NNZ+1) and the direction of each variable,
// which must keep the variables of every equation apart. SEL is not
// changed. STATUS added (1 on failure; nothing is written then).
namespace {

using eqhost::mdl::i64;
namespace mdl = eqhost::mdl;
namespace call = eqhost::mdl::call;

}  // namespace

extern "C" void EQS_MSDFIL(const char* dir, const char* name, const char* tbox, const eqs_int* nvar,
                           const eqs_int* neqn, const eqs_int* nnz, const eqs_int* cols, const eqs_int* rowptr,
                           const eqs_int* grp, eqs_int* /*sel*/, eqs_int* status, eqs_len dir_len, eqs_len name_len,
                           eqs_len tbox_len) {
  const std::string d = call::text(dir, dir_len), n = call::text(name, name_len);
  auto refuse = [&](const std::string& why) {
    ++*status;
    mdl::report_write_failure("EQS_MSDFIL", why);
  };
  const i64 nv = *nvar, ne = *neqn, nz = *nnz;
  if (nv < 0 || ne < 0 || nz < 0) return refuse("the counts of \"" + n + "\" are out of range");
  mdl::SparsityData s;
  s.title = call::title_box(tbox, tbox_len);
  s.nvar = nv;
  s.neqn = ne;
  if (rowptr[0] != 1 || rowptr[ne] != nz + 1) return refuse("the row starts of \"" + n + "\" do not fit its pattern");
  for (i64 i = 1; i <= ne; ++i) {
    if (rowptr[i] < rowptr[i - 1]) return refuse("the row starts of \"" + n + "\" go back");
    for (i64 k = rowptr[i - 1]; k < rowptr[i]; ++k) s.rows.push_back(i);
  }
  s.cols = call::values(cols, nz);
  s.groups = call::values(grp, nv);
  s.directions = s.groups.empty() ? 0 : *std::max_element(s.groups.begin(), s.groups.end());
  std::string why;
  if (!mdl::write(d, n, mdl::Kind::MSD, s, &why)) refuse(why);
}
