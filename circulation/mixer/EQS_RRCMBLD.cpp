// The catalyst mixer's descriptor builder: the names, labels, roles and
// ports of its 19N + 20 variables, its 2N + 17 equations, its non-zero
// pattern, the count checks and the model definition to the host.
#include <string_view>

#include "circulation/mixer/rrcm.h"
#include "circulation/mixer/rrcm_res.h"
#include "frame/builder.h"
#include "frame/catstream.h"
#include "host/text/fformat.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace cs = fcc::catstream;

// The suffixes of an inlet's stream fields, its pressure drop and its coke
// mass flow; the names of the mixed stream's fields.
constexpr std::string_view kInletSuffix[cs::kFields] = {
    "_Solid_Mass", "_Solid_Temp", "_Solid_Pres",  "_Solid_Enth", "_Solid_Dens", "_Cat_Diam",
    "_Cat_Dens",   "_Cok_Dens",   "_Cat_Cp",      "_Cok_Cp",     "_Coke_On_Cat", "_Coke_C",
    "_Coke_H",     "_Coke_O",     "_Coke_N",      "_Coke_S",     "_Cat_NiEq"};
constexpr std::string_view kMixed[cs::kFields] = {
    "Mix_Solid_Mass", "Mix_Solid_Temp",  "Mix_Solid_Pres", "Mix_Solid_Enth", "Mix_Solid_Dens", "Mix_Cat_Diam",
    "Mix_Cat_Dens",   "Mix_Coke_Dens",   "Mix_Cat_Cp",     "Mix_Coke_Cp",    "Mix_Coke_On_Cat", "Mix_Coke_C",
    "Mix_Coke_H",     "Mix_Coke_O",      "Mix_Coke_N",     "Mix_Coke_S",     "Mix_Cat_NiEq"};
// The mixed stream's equations, after the two of each inlet.
constexpr std::string_view kMixedEquations[17] = {
    "Mix_Solid_Mass", "Mix_Solid_Temp", "Mix_Solid_Enth", "Mix_Solid_Dens", "Mix_Cat_Diam", "Mix_Cat_Dens",
    "Mix_Cok_Dens",   "Mix_Cat_Cp",     "Mix_Cok_Cp",     "Mix_Coke_On_Cat", "Mix_Coke_C",  "Mix_Coke_H",
    "Mix_Coke_O",     "Mix_Coke_N",     "Mix_Coke_S",     "Mix_Cat_NiEq",   "Tot_Mass_Coke"};

// The port of the heat loss: 11 while that is no stream of the block.
int heat_loss_port(i64 n) { return n <= 9 ? 11 : static_cast<int>(n + 2); }

}  // namespace

extern "C" void EQS_RRCMBLD(const char* dir, const char* name, const char* tbox, const eqs_int* cfgrec,
                            const eqs_int* units, eqs_int* gopt, const eqs_int* n, const eqs_int* nvar,
                            const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz, double* x,
                            double* lo, double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ia1,
                            eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5, eqs_int* icount, eqs_int* cols,
                            eqs_int* rows, char* labels, char* vnames, char* enames, char* f1, char* f2, char* f3,
                            char* f4, char* f5, char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n,
                            double* tr, eqs_int* tc_n, char* tc, const eqs_int* /*elemlen*/, const eqs_int* u1,
                            const eqs_int* u2, eqs_int* nerr, eqs_len dir_len, eqs_len name_len,
                            eqs_len /*tbox_len*/, eqs_len /*labels_len*/, eqs_len /*vnames_len*/,
                            eqs_len /*enames_len*/, eqs_len /*f1_len*/, eqs_len /*f2_len*/, eqs_len /*f3_len*/,
                            eqs_len /*f4_len*/, eqs_len /*f5_len*/, eqs_len /*fs_len*/, eqs_len /*f7_len*/,
                            eqs_len /*tc_len*/) {
  using namespace fcc::rrcm;
  const build::Arrays a = build::arrays(x, lo, up, b3, idx1, idx2, ia1, ia2, ia3, ia4, ia5, icount, cols, rows,
                                           labels, vnames, enames, f1, f2, f3, f4, f5, fstream, f7, ti_n, ti, tr_n,
                                           tr, tc_n, tc);
  const fcc::FText mdl_name(name, name_len);
  build::preset_variables(a, *nvar);
  const i64 nin = *n < 0 ? 0 : (*n > kMaxInlets ? kMaxInlets : *n);

  eqs_int o[7];
  EQS_RRCMIDX(cfgrec, &nin, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
  const Layout l = Layout::of(nin, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
  cs::UnitTexts ut;
  cs::unit_texts(units[0], true, ut, *nerr);
  {
    char mass[16];
    i64 code = 0, st = 0;
    EQS_EUCDEF("Kg", mass, &code, &st, 2, sizeof mass);  // asked, and not used
  }

  // The lists hold the entries the build arrays were laid out for.
  i64 named = 0;
  auto variable = [&](i64 j, std::string_view vname, cs::Unit unit, char role, int port) {
    ++named;
    if (j >= 1 && j <= *nvar) build::set_variable(a, j, vname, ut.of(unit), role, port);
  };
  for (i64 k = 1; k <= nin; ++k) {
    const cs::Number num(k);
    for (int f = 0; f < cs::kFields; ++f) {
      fcc::Line v;
      v.add("Inlet_").add(num.view()).add(kInletSuffix[f]);
      variable(l.inlet(k, f), v.view(), cs::kFieldUnit[f], 'N', static_cast<int>(k));
    }
    fcc::Line dp, mc;
    dp.add("Inlet_").add(num.view()).add("_Solid_DP_In");
    mc.add("Inlet_").add(num.view()).add("_Mass_Coke");
    variable(l.inlet_dp(k), dp.view(), cs::kPres, k == 1 ? 'N' : 'B', 0);
    variable(l.inlet_mc(k), mc.view(), cs::kFlow, 'B', 0);
    if (l.inlet_mc(k) <= *nvar) x[l.inlet_mc(k) - 1] = 1000.0;
  }
  for (int f = 0; f < cs::kFields; ++f)
    variable(l.mixed(f), kMixed[f], cs::kFieldUnit[f], 'B', static_cast<int>(nin + 1));
  variable(l.tot, "Tot_Mass_Coke", cs::kFlow, 'B', 0);
  variable(l.delta, "Delta_P", cs::kPres, 'N', 0);
  variable(l.loss, "Heat_Loss", cs::kHeatRate, 'N', heat_loss_port(nin));
  for (i64 col : {l.tot, l.delta, l.loss})
    if (col <= *nvar) x[col - 1] = col == l.tot ? 1000.0 : 0.0;

  const eqs_int context = 2;
  EQS_NVARCHK(mdl_name.data(), &context, nvar, &named, u1, u2, nerr, name_len);

  i64 equations = 0;
  auto equation = [&](std::string_view ename) {
    ++equations;
    if (equations <= *neqn) build::set_equation(a, equations, ename);
  };
  for (i64 k = 1; k <= nin; ++k) {
    const cs::Number num(k);
    equation(fcc::Line().add("Cat_DP_In_").add(num.view()).view());
    equation(fcc::Line().add("Mass_Coke_").add(num.view()).view());
  }
  for (std::string_view e : kMixedEquations) equation(e);

  if (gopt[0] != 2) {
    eqs_int declared = 0;
    // The pattern is declared only into lists laid out for all of it.
    if (*nnz >= nnz_of(nin))
      EQS_RRCMAS(mdl_name.data(), &equations, &declared, rows, cols, cfgrec, &nin, &o[0], &o[1], &o[2], &o[3], &o[4],
                 &o[5], &o[6], u1, u2, nerr, name_len);
    EQS_NZCHK(mdl_name.data(), &context, nnz, &declared, u1, u2, nerr, name_len);
    EQS_MEQNCHK(mdl_name.data(), &context, neqn, &equations, u1, u2, nerr, name_len);
  }

  gopt[5] = 1;
  const eqs_int no_host_word = 0;  // the six-argument builders have none
  build::hand_over(gopt, fcc::FText(dir, dir_len), mdl_name, tbox, *nvar, *neqn, *n3, *n4, *nnz, a, "EQS_RRCM",
                   "KRTANA", &no_host_word, *u1, *u2, *nerr);
}
