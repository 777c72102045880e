// The yield model's descriptor builder: every variable named and labelled
// with its unit, role and stream number, the equation names, the declared
// pattern, the three count checks, and the model definition to the host.
// It has no error branch of its own: the host counts every failure.
#include "frame/builder.h"
#include "reactor/yield/rryl.h"
#include "reactor/yield/rryl_names.h"

namespace {

namespace build = fcc::build;
namespace rryl = fcc::rryl;
using fcc::i64;

// The variables of the largest configuration, named once per build.
constinit rryl::VarInfo g_vars[rryl::kMaxVars]{};

}  // namespace

extern "C" void EQS_RRYLBLD(const char* dir, const char* name, const char* tbox, const eqs_int* iopt,
                            const eqs_int* unitc, eqs_int* gopt, const eqs_int* /*topt*/, const eqs_int* nz,
                            const char* zones, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3,
                            const eqs_int* n4, const eqs_int* nnz, double* x, double* lo, double* up, double* b3,
                            eqs_int* idx1, eqs_int* idx2, eqs_int* ia1, eqs_int* ia2, eqs_int* ia3, eqs_int* ia4,
                            eqs_int* ia5, eqs_int* icount, eqs_int* cols, eqs_int* rows, char* labels, char* vnames,
                            char* enames, char* f1, char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7,
                            eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n, double* tr, eqs_int* tc_n, char* tc,
                            eqs_int* own, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr, eqs_len dir_len,
                            eqs_len name_len, eqs_len /*tbox_len*/, eqs_len /*zones_len*/, eqs_len, eqs_len, eqs_len,
                            eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len) {
  const build::Arrays a = build::arrays(x, lo, up, b3, idx1, idx2, ia1, ia2, ia3, ia4, ia5, icount, cols, rows, labels,
                                        vnames, enames, f1, f2, f3, f4, f5, fstream, f7, ti_n, ti, tr_n, tr, tc_n, tc);
  const fcc::FText mdl_name(name, name_len);

  build::preset_variables(a, *nvar);
  const i64 z = rryl::zones(nz) < rryl::kZoneMax ? rryl::zones(nz) : rryl::kZoneMax;
  const rryl::Layout l = rryl::layout(iopt, z);

  // The unit texts of the labels, in the order of rryl::Unit.
  char unit[rryl::kUnitCount][build::kUnitLen];
  using U = rryl::Unit;
  const auto fixed = [&](U u, std::string_view text) {
    fcc::fassign(unit[static_cast<int>(u)], build::kUnitLen, text);
  };
  const auto cls = [&](U u, std::string_view example, std::string_view prefix = "") {
    i64 e = *nerr;
    build::unit_of_class(example, prefix, unit[static_cast<int>(u)], e);
    *nerr = e;
  };
  cls(U::kLbmolH, "LBMOL/H");
  cls(U::kTemp, "F", "deg ");
  cls(U::kPsia, "PSIA");
  cls(U::kMBtuLbmol, "M BTU/LBMOL");
  cls(U::kFt3Lbmol, "FT3/LBMOL");
  fixed(U::kMf, "mf");
  {
    i64 e = *nerr;
    build::unit_of_code(unitc[0], unit[static_cast<int>(U::kMassFlow)], e);
    *nerr = e;
  }
  cls(U::kCfm, "CFM");
  fixed(U::kWtpct, "wtpct");
  fixed(U::kPpm, "ppm");
  fixed(U::kWf, "wf");
  cls(U::kMBtuLb, "M BTU/LB");
  cls(U::kLbFt3, "LB/FT3");
  cls(U::kFt, "FT");
  cls(U::kBtuLbR, "BTU/LB R");
  fixed(U::kMmBtuFoeb, "MM BTU/FOEB");
  fixed(U::kVolpct, "volpct");
  fixed(U::kSpgr, "SPGR");
  fixed(U::kBlank, "");

  // Variables: names and labels (labels before the names are upper-cased).
  const rryl::NameSource src{z, l.s, zones};
  const i64 named = rryl::variables(src, g_vars, rryl::kMaxVars);
  const i64 nv = named < *nvar ? named : *nvar;
  for (i64 k = 1; k <= nv; ++k) {
    const rryl::VarInfo& v = g_vars[k - 1];
    const char* text = unit[static_cast<int>(v.unit)];
    const std::string_view u = v.cut7 ? fcc::rtrim(std::string_view(text, 7)) : fcc::rtrim(std::string_view(text, build::kUnitLen));
    build::set_variable(a, k, v.name_text(), fcc::FText(u), v.role, v.stream);
  }
  const eqs_int context = 2, found_vars = named;
  EQS_NVARCHK(mdl_name.data(), &context, nvar, &found_vars, u1, u2, nerr, name_len);

  // Equation names: 40 characters, case and blanks kept.
  const eqs_int equations = l.neqn();
  const i64 ne = equations < *neqn ? equations : *neqn;
  for (i64 e = 1; e <= ne; ++e) {
    char text[rryl::kVarNameLen];
    const int n = rryl::equation(src, e, text);
    build::set_equation(a, e, std::string_view(text, static_cast<std::size_t>(n < rryl::kEqnNameLen ? n : rryl::kEqnNameLen)));
  }

  // The pattern, into lists laid out for all of it.
  eqs_int declared = 0;
  if (*nnz >= rryl::nnz_of(z, l.s)) {
    const eqs_int zc = z;
    EQS_RRYLAS(mdl_name.data(), &equations, &declared, rows, cols, iopt, &zc, RRYL_POSITION_ARGS(l.p), name_len);
  }
  EQS_NZCHK(mdl_name.data(), &context, nnz, &declared, u1, u2, nerr, name_len);
  EQS_MEQNCHK(mdl_name.data(), &context, neqn, &equations, u1, u2, nerr, name_len);

  gopt[5] = 1;
  i64 e = *nerr;
  build::hand_over(gopt, fcc::FText(dir, dir_len), mdl_name, tbox, *nvar, *neqn, *n3, *n4, *nnz, a, "EQS_RRYL",
                   "KRTANA", own, *u1, *u2, e);
  *nerr = e;
}
