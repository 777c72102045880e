#include <string>

#include "host/eqs_host.h"
#include "host/modelfiles/modelfiles.h"
#include "host/modelfiles/modelfiles_call.h"

// Model collocation data of a distributed model, written atomically. The
// block's variable count follows from the data: NVP per point of every
// spline (NPTS points each), then NLUMP lumped ones; the two index columns
// hold that many words, X_PT1, X_LAST and the names NVP, the lumped texts
// and XL_A, XL_B NLUMP. Nothing is written when NERR is already non-zero;
// counts out of range (NSPL outside 1..MAXSPL, a spline without points) or a
// value that is not finite add 1 to NERR. COUNTER is not changed.
namespace {

using eqhost::mdl::i64;
namespace mdl = eqhost::mdl;
namespace call = eqhost::mdl::call;

}  // namespace

extern "C" void EQS_MCDFIL(const char* dir, const char* name, const char* title, const eqs_int* nvp,
                           const eqs_int* nlump, const eqs_int* ne_later, const eqs_int* ne_pt1,
                           const eqs_int* ne_later2, const eqs_int* nspl, const eqs_int* maxspl, const eqs_int* zero,
                           const double* zlast, const eqs_int* one, const double* bp, const eqs_int* npts,
                           const eqs_int* idx2a, const eqs_int* idx2b, eqs_int* /*counter*/, const eqs_int* nvp2,
                           const double* x_pt1, const double* x_last, const char* names, const char* lump_txt,
                           const double* xl_a, const double* xl_b, eqs_int* nerr, eqs_len dir_len, eqs_len name_len,
                           eqs_len title_len, eqs_len names_len, eqs_len lump_len) {
  if (*nerr != 0) return;
  const std::string d = call::text(dir, dir_len), n = call::text(name, name_len);
  auto refuse = [&](const std::string& why) {
    ++*nerr;
    mdl::report_write_failure("EQS_MCDFIL", why);
  };
  mdl::CollocationData c;
  c.title = call::title_box(title, title_len);
  c.nvp = *nvp;
  c.nlump = *nlump;
  c.neq_later = *ne_later;
  c.neq_first = *ne_pt1;
  c.neq_later2 = *ne_later2;
  c.nsplines = *nspl;
  c.max_splines = *maxspl;
  c.word11 = *zero;
  c.word13 = *one;
  c.nvp2 = *nvp2;
  c.zlast = *zlast;
  if (c.nvp < 0 || c.nlump < 0 || c.nsplines < 1 || c.nsplines > c.max_splines)
    return refuse("the collocation counts of \"" + n + "\" are out of range");
  c.points = call::values(npts, c.nsplines);
  for (i64 p : c.points)
    if (p < 1 || p > 1000) return refuse("a spline of \"" + n + "\" has " + std::to_string(p) + " points");
  const i64 nvar = c.nvar();
  if (nvar < 0) return refuse("the collocation counts of \"" + n + "\" give more variables than a block can hold");
  c.breaks = call::values(bp, c.nsplines + 1);
  c.index2a = call::values(idx2a, nvar);
  c.index2b = call::values(idx2b, nvar);
  c.first = call::values(x_pt1, c.nvp);
  c.last = call::values(x_last, c.nvp);
  c.names = call::texts(names, names_len, c.nvp);
  c.lumped = call::texts(lump_txt, lump_len, c.nlump);
  c.lumped_a = call::values(xl_a, c.nlump);
  c.lumped_b = call::values(xl_b, c.nlump);
  std::string why;
  if (!mdl::write(d, n, mdl::Kind::MCD, c, &why)) refuse(why);
}
