// The vector math model's descriptor builder: the variables in the order of
// the layout with their labels, names, flags and stream numbers, the
// equation names, the pattern, the count checks (and a check that no two
// variables were given one name), and the model definition to the host.
#include <string_view>

#include "frame/builder.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "utility/vector/vector.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace vect = fcc::vect;

// The index field: the number right-justified in three columns.
struct Index {
  char c[3];
  explicit Index(i64 v) {
    fcc::Line l;
    l.I(v, 3);
    for (int k = 0; k < 3; ++k) c[k] = l.view()[static_cast<std::size_t>(k)];
  }
  std::string_view view() const { return {c, 3}; }
};

// The variables and equations, numbered as they are built; only those the
// lists were laid out for are written.
struct Builder {
  const build::Arrays& a;
  i64 nvar, neqn;
  i64 vars = 0, eqns = 0;

  void variable(std::string_view label, std::string_view name, char role, int stream) {
    if (++vars <= nvar) build::set_variable(a, vars, name, label, fcc::FText(), role, stream);
  }
  void variable(std::string_view text, char role, int stream) { variable(text, text, role, stream); }
  void equation(std::string_view name) {
    if (++eqns <= neqn) build::set_equation(a, eqns, name);
  }
};

std::string_view trimmed(const char* base, i64 len, i64 k) { return fcc::text_elem(base, len, k).trimmed(); }

// A name, its index field, a blank and the element name.
fcc::Line element(std::string_view name, i64 i, std::string_view elem) {
  fcc::Line l;
  l.add(name).add(Index(i).view()).add(" ").add(elem);
  return l;
}

}  // namespace

extern "C" void EQX_VECTBLD(const char* dir, const char* name, const char* tbox, const char* vecnames,
                            const char* elemnames, const char* scalnames, const char* resname, const char* finname,
                            const eqs_int* nvec, const eqs_int* nscal, const eqs_int* nelem, const eqs_int* ioper,
                            const eqs_int* isoper, const eqs_int* incscal, const eqs_int* isumfin, eqs_int* gopt,
                            const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4,
                            const eqs_int* nnz, double* x0, double* lo, double* up, double* b3, eqs_int* idx1,
                            eqs_int* idx2, eqs_int* ia1, eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5,
                            eqs_int* icount, eqs_int* cols, eqs_int* rows, char* labels, char* vnames, char* enames,
                            char* f1, char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7, eqs_int* ti_n,
                            eqs_int* ti, eqs_int* tr_n, double* tr, eqs_int* tc_n, char* tc, eqs_int* mfctx,
                            const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len dir_len, eqs_len name_len,
                            eqs_len /*tbox_len*/, eqs_len vecnames_len, eqs_len elemnames_len, eqs_len scalnames_len,
                            eqs_len resname_len, eqs_len finname_len, eqs_len /*labels_len*/, eqs_len /*vnames_len*/,
                            eqs_len /*enames_len*/, eqs_len /*f1_len*/, eqs_len /*f2_len*/, eqs_len /*f3_len*/,
                            eqs_len /*f4_len*/, eqs_len /*f5_len*/, eqs_len /*fs_len*/, eqs_len /*f7_len*/,
                            eqs_len /*tc_len*/) {
  const build::Arrays a = build::arrays(x0, lo, up, b3, idx1, idx2, ia1, ia2, ia3, ia4, ia5, icount, cols, rows,
                                        labels, vnames, enames, f1, f2, f3, f4, f5, fstream, f7, ti_n, ti, tr_n, tr,
                                        tc_n, tc);
  const fcc::FText mdl_name(name, name_len);
  const vect::Ints c = vect::Ints::of(nvec, nscal, nelem, ioper, isoper, incscal, isumfin);
  // The name lists hold the family's capacities.
  const i64 nv = c.nvec < vect::kMaxVectors ? c.nvec : vect::kMaxVectors;
  const i64 ns = c.nscal < vect::kMaxScalars ? c.nscal : vect::kMaxScalars;
  const i64 ne = c.nelem < vect::kMaxElements ? c.nelem : vect::kMaxElements;

  build::preset_variables(a, *nvar);
  eqs_int ivec = 0, ires = 0, iscal = 0, ifin = 0, isum = 0;
  EQX_VECTIDX(nvec, nscal, nelem, ioper, isoper, incscal, isumfin, &ivec, &ires, &iscal, &ifin, &isum);

  const std::string_view res = fcc::FText(resname, resname_len).trimmed();
  const std::string_view fin = fcc::FText(finname, finname_len).trimmed();
  const auto elem = [&](i64 i) { return trimmed(elemnames, elemnames_len, i); };
  Builder b{a, *nvar, *neqn};
  int stream = 0;
  for (i64 k = 1; k <= nv; ++k) {
    ++stream;
    for (i64 i = 1; i <= ne; ++i) b.variable(element(trimmed(vecnames, vecnames_len, k), i, elem(i)).view(), 'N', stream);
  }
  if (c.nvec >= 2) {
    ++stream;
    for (i64 i = 1; i <= ne; ++i) b.variable(element(res, i, elem(i)).view(), 'B', stream);
  }
  if (c.incscal == 1) {
    for (i64 s = 1; s <= ns; ++s) {
      fcc::Line l;
      l.add(trimmed(scalnames, scalnames_len, s)).add(Index(s).view());
      b.variable(l.view(), 'N', ++stream);
    }
    ++stream;
    for (i64 i = 1; i <= ne; ++i) b.variable(element(fin, i, elem(i)).view(), 'B', stream);
  }
  const std::string_view base = c.incscal == 1 ? fin : res;
  if (c.isumfin == 1) {
    fcc::Line label, vname;
    label.add("Sum ").add(base);
    vname.add("SUM_").add(base);
    b.variable(label.view(), vname.view(), 'B', 0);
    b.variable("Sum Mult", "Sum_Mult", 'N', 0);
    b.variable("Sum Final", "SUM_FINAL", 'B', ++stream);
  }

  if (c.nvec >= 2)
    for (i64 i = 1; i <= ne; ++i) {
      fcc::Line l;
      l.add(res).add(Index(i).view()).add(" Calc ").add(elem(i));
      b.equation(l.view());
    }
  if (c.incscal == 1)
    for (i64 i = 1; i <= ne; ++i) {
      fcc::Line l;
      l.add(fin).add(Index(i).view()).add(" Calc ").add(elem(i));
      b.equation(l.view());
    }
  if (c.isumfin == 1) {
    fcc::Line l;
    l.add("Sum ").add(base).add(" Calc");
    b.equation(l.view());
    b.equation("Sum Fin Calc");
  }

  const eqs_int context = 2;
  EQS_NVARCHK(mdl_name.data(), &context, nvar, &b.vars, u1, u2, nerr, name_len);
  EQS_MEQNCHK(mdl_name.data(), &context, neqn, &b.eqns, u1, u2, nerr, name_len);
  // Names are compared as built: two that differ only in case or in
  // blanks against underscores are one name to the host.
  build::check_unique_names(a, b.vars < *nvar ? b.vars : *nvar, *u1, *u2, *nerr);

  // The pattern is declared only into lists laid out for all of it.
  eqs_int rowctr = 0, declared = 0;
  if (vect::counts_of(c).nnz <= *nnz)
    EQX_VECTAS(name, &rowctr, &declared, rows, cols, gopt, nvec, nscal, nelem, ioper, isoper, incscal, isumfin, &ivec,
               &ires, &iscal, &ifin, &isum, u1, u2, nerr, name_len);
  EQS_NZCHK(mdl_name.data(), &context, nnz, &declared, u1, u2, nerr, name_len);
  if (*nerr != 0) fcc::write_line(fcc::kProcessOutput, " Error in nonzero count - Check analytical sparsity");
  EQS_MEQNCHK(mdl_name.data(), &context, neqn, &rowctr, u1, u2, nerr, name_len);
  if (*nerr != 0) fcc::write_line(fcc::kProcessOutput, " Error in equation count - Check analytical sparsity");

  build::hand_over(gopt, fcc::FText(dir, dir_len), mdl_name, tbox, *nvar, *neqn, *n3, *n4, *nnz, a, "EQS_VECTOR",
                   "KRTANA", mfctx, *u1, *u2, *nerr);
}
