// The catalyst splitter's descriptor builder: the names, labels, roles and
// ports of its 18N + 17 variables, its 17N + 1 equations, its non-zero
// pattern, the count checks and the model definition to the host.
#include <string_view>

#include "circulation/splitter/rrcs.h"
#include "circulation/splitter/rrcs_res.h"
#include "frame/builder.h"
#include "frame/catstream.h"
#include "host/text/fformat.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace cs = fcc::catstream;

// The fields' names after "Inlet" or "Outlet_<k>", and the stems of the
// outlets' equations.
constexpr std::string_view kSuffix[cs::kFields] = {
    "_Solid_Mass", "_Solid_Temp", "_Solid_Pres", "_Solid_Enth", "_Solid_Dens",  "_Cat_Diam",
    "_Cat_Dens",   "_Coke_Dens",  "_Cat_Cp",     "_Coke_Cp",    "_Coke_On_Cat", "_Coke_C",
    "_Coke_H",     "_Coke_O",     "_Coke_N",     "_Coke_S",     "_Cat_NiEq"};
// Same field order as kSuffix, and the outlet number follows the underscore directly, so field 0
// of outlet 3 gives the equation "Solid_Mass_3" beside the variable "Outlet_3_Solid_Mass". A field
// added to one table needs its entry at the same place in the other.
constexpr std::string_view kEquationStem[cs::kFields] = {
    "Solid_Mass_", "Solid_Temp_", "Solid_Pres_", "Solid_Enth_", "Solid_Dens_",  "Cat_Diam_",
    "Cat_Dens_",   "Coke_Dens_",  "Cat_Cp_",     "Coke_Cp_",    "Coke_On_Cat_", "Coke_C_",
    "Coke_H_",     "Coke_O_",     "Coke_N_",     "Coke_S_",     "Cat_NiEq_"};

}  // namespace

// Names are set first and counted as they go; the counts are then checked against the sizes the
// caller passed, and only after that is everything handed to the host. A mismatch goes to the
// check routines and does not stop the build here.
extern "C" void EQS_RRCSBLD(const char* dir, const char* name, const char* tbox, const eqs_int* units, eqs_int* gopt,
                            const eqs_int* n, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3,
                            const eqs_int* n4, const eqs_int* nnz, double* x, double* lo, double* up, double* b3,
                            eqs_int* idx1, eqs_int* idx2, eqs_int* ia1, eqs_int* ia2, eqs_int* ia3, eqs_int* ia4,
                            eqs_int* ia5, eqs_int* icount, eqs_int* cols, eqs_int* rows, char* labels, char* vnames,
                            char* enames, char* f1, char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7,
                            eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n, double* tr, eqs_int* tc_n, char* tc,
                            const eqs_int* /*elemlen*/, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr,
                            eqs_len dir_len, eqs_len name_len, eqs_len /*tbox_len*/, eqs_len /*labels_len*/,
                            eqs_len /*vnames_len*/, eqs_len /*enames_len*/, eqs_len /*f1_len*/, eqs_len /*f2_len*/,
                            eqs_len /*f3_len*/, eqs_len /*f4_len*/, eqs_len /*f5_len*/, eqs_len /*fs_len*/,
                            eqs_len /*f7_len*/, eqs_len /*tc_len*/) {
  using namespace fcc::rrcs;
  const build::Arrays a = build::arrays(x, lo, up, b3, idx1, idx2, ia1, ia2, ia3, ia4, ia5, icount, cols, rows,
                                           labels, vnames, enames, f1, f2, f3, f4, f5, fstream, f7, ti_n, ti, tr_n,
                                           tr, tc_n, tc);
  const fcc::FText mdl_name(name, name_len);
  build::preset_variables(a, *nvar);
  // Every loop and layout below uses this clamped count instead of *n, so a negative count gives a
  // model with the inlet and the balance row only, and a large one stops at kMaxOutlets.
  const i64 nout = *n < 0 ? 0 : (*n > kMaxOutlets ? kMaxOutlets : *n);

  eqs_int o[3];
  EQS_RRCSIDX(&nout, &o[0], &o[1], &o[2]);
  const Layout l = Layout::of(nout, o[0], o[1], o[2]);
  cs::UnitTexts ut;
  cs::unit_texts(units[0], false, ut, *nerr);
  const fcc::FText no_unit("");

  // The lists hold the entries the build arrays were laid out for.
  i64 named = 0;
  // The count goes up even when j falls outside 1..*nvar and nothing is stored. Arrays that are
  // too short therefore show up as a difference between named and *nvar in EQS_NVARCHK, not as a
  // write past their end.
  auto variable = [&](i64 j, std::string_view vname, fcc::FText unit, char role, int port) {
    ++named;
    if (j >= 1 && j <= *nvar) build::set_variable(a, j, vname, unit, role, port);
  };
  // Ports are numbered inlet first, then outlets, then fractions. With three outlets the inlet is
  // port 1, the outlets are ports 2 to 4 and the fractions ports 5 to 7.
  for (int f = 0; f < cs::kFields; ++f)
    variable(l.in(f), fcc::Line().add("Inlet").add(kSuffix[f]).view(), ut.of_field(f), 'N', 1);
  for (i64 k = 1; k <= nout; ++k) {
    const cs::Number num(k);
    for (int f = 0; f < cs::kFields; ++f)
      variable(l.out(k, f), fcc::Line().add("Outlet_").add(num.view()).add(kSuffix[f]).view(), ut.of_field(f), 'B',
               static_cast<int>(k + 1));
    // The last fraction takes role 'B' because the others settle it. That leaves 17 inlet fields
    // and N - 1 fractions with role 'N', which is N + 16, exactly the 18N + 17 variables less the
    // 17N + 1 equations.
    variable(l.frac(k), fcc::Line().add("Outlet_").add(num.view()).add("_Solid_Fraction").view(), no_unit,
             k < nout ? 'N' : 'B', static_cast<int>(nout + 1 + k));
    // Equal split as the starting value, 0.25 each for four outlets. The loop does not run for
    // nout = 0, so the division is never by zero; the test keeps the write inside x.
    if (l.frac(k) <= *nvar) x[l.frac(k) - 1] = 1.0 / static_cast<double>(nout);
  }

  const eqs_int context = 2;
  EQS_NVARCHK(mdl_name.data(), &context, nvar, &named, u1, u2, nerr, name_len);

  i64 equations = 0;
  // Equations have no layout index: each takes the next number, so the order of the calls below
  // fixes the numbering. As with the variables, the count runs on past *neqn while storing stops.
  auto equation = [&](std::string_view ename) {
    ++equations;
    if (equations <= *neqn) build::set_equation(a, equations, ename);
  };
  // Outlet k fills equations 17(k - 1) + 1 to 17k and the balance comes last. For two outlets that
  // is 1 to 17, 18 to 34, and 35.
  for (i64 k = 1; k <= nout; ++k) {
    const cs::Number num(k);
    for (std::string_view stem : kEquationStem) equation(fcc::Line().add(stem).add(num.view()).view());
  }
  equation("Total_Solid_Balance");

  // With gopt[0] equal to 2 the pattern is neither declared nor checked, and rows and cols are not
  // filled here.
  if (gopt[0] != 2) {
    // Both counts start at zero because the declaration may be skipped; the two checks then
    // compare zero with *nnz and *neqn.
    eqs_int declared = 0, rows_declared = 0;
    // The pattern is declared only into lists laid out for all of it.
    if (*nnz >= nnz_of(nout))
      EQS_RRCSAS(mdl_name.data(), &rows_declared, &declared, rows, cols, &nout, &o[0], &o[1], &o[2], u1, u2, nerr,
                 name_len);
    EQS_NZCHK(mdl_name.data(), &context, nnz, &declared, u1, u2, nerr, name_len);
    EQS_MEQNCHK(mdl_name.data(), &context, neqn, &rows_declared, u1, u2, nerr, name_len);
  }

  gopt[5] = 1;
  const eqs_int no_host_word = 0;  // the six-argument builders have none
  build::hand_over(gopt, fcc::FText(dir, dir_len), mdl_name, tbox, *nvar, *neqn, *n3, *n4, *nnz, a, "EQS_RRCS",
                   "KRTANA", &no_host_word, *u1, *u2, *nerr);
}
