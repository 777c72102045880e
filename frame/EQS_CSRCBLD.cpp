// The catalyst source's descriptor builder: its 26 variables with names,
// labels, roles and stream numbers, its 11 equations, its non-zero pattern,
// the count checks, and the model definition to the host.
#include <string_view>

#include "frame/builder.h"
#include "frame/csrc.h"
#include "frame/csrc_res.h"

namespace {

using fcc::i64;
namespace build = fcc::build;

// Unit texts of the labels.
enum Unit { kFlow, kCatFlow, kCokeFlow, kComp, kTemp, kPres, kEnth, kDens, kLength, kHeatCap, kWf, kPpm, kUnits };

// A variable's place in the table is its number in the block, so reordering entries renumbers the
// variables. The unit selects a row of the unit texts, and stream 0 marks a variable that belongs
// to no stream. Eleven entries have role B, as many as there are equations.
struct Variable {
  std::string_view name;
  Unit unit;
  char role;
  int stream;
};

// Stream 1 is the outlet catalyst stream, 2 and 3 the inlet flows.
constexpr Variable kVariables[fcc::csrc::kNvar] = {
    {"Inlet_Cat_Mass", kCatFlow, 'N', 2}, {"Inlet_Coke_Mass", kCokeFlow, 'N', 3},
    {"Inlet_Coke_C", kComp, 'N', 0},      {"Inlet_Coke_H", kComp, 'N', 0},
    {"Inlet_Coke_O", kComp, 'N', 0},      {"Inlet_Coke_N", kComp, 'N', 0},
    {"Inlet_Coke_S", kComp, 'N', 0},      {"Sum_Inlet_Coke_Comp", kComp, 'B', 0},
    {"Solid_Mass", kFlow, 'B', 1},        {"Solid_Temp", kTemp, 'N', 1},
    {"Solid_Pres", kPres, 'N', 1},        {"Solid_Enth", kEnth, 'B', 1},
    {"Solid_Dens", kDens, 'B', 1},        {"Cat_Diam", kLength, 'N', 1},
    {"Cat_Dens", kDens, 'N', 1},          {"Coke_Dens", kDens, 'N', 1},
    {"Cat_Cp", kHeatCap, 'N', 1},         {"Coke_Cp", kHeatCap, 'N', 1},
    {"Coke_On_Cat", kWf, 'B', 1},         {"Coke_C", kWf, 'B', 1},
    {"Coke_H", kWf, 'B', 1},              {"Coke_O", kWf, 'B', 1},
    {"Coke_N", kWf, 'B', 1},              {"Coke_S", kWf, 'B', 1},
    {"Cat_NiEq", kPpm, 'N', 1},           {"Sum_Coke_Comp", kWf, 'B', 0},
};

// The place in this list is the row number, which has to agree with the rows in kPattern: row 3 is
// Solid_Enth. Too many names would not compile, but too few would leave empty names at the end.
constexpr std::string_view kEquations[fcc::csrc::kNeqn] = {
    "Solid_Mass", "Coke_On_Cat", "Solid_Enth", "Solid_Dens", "Sum_Inlet_Coke_Composition", "Coke_C",
    "Coke_H",     "Coke_O",      "Coke_N",     "Coke_S",     "Sum_Coke_Composition",
};

}  // namespace

// Fills the caller's arrays in stages: presets, unit texts, variables, equations, pattern, and
// finally the hand-over to the host. Most stages receive nerr, but it is not tested in between, so
// a failed unit look-up does not stop the later stages.
extern "C" void EQS_CSRCBLD(const char* dir, const char* name, const char* tbox, const eqs_int* units,
                            const char* /*elem*/, const char* compunit, eqs_int* gopt, const eqs_int* nvar,
                            const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz, double* x,
                            double* lo, double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ia1,
                            eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5, eqs_int* icount, eqs_int* cols,
                            eqs_int* rows, char* labels, char* vnames, char* enames, char* f1, char* f2, char* f3,
                            char* f4, char* f5, char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n,
                            double* tr, eqs_int* tc_n, char* tc, eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2,
                            eqs_int* nerr, eqs_len dir_len, eqs_len name_len, eqs_len /*tbox_len*/,
                            eqs_len /*elem_len*/, eqs_len compunit_len, eqs_len /*labels_len*/,
                            eqs_len /*vnames_len*/, eqs_len /*enames_len*/, eqs_len /*f1_len*/, eqs_len /*f2_len*/,
                            eqs_len /*f3_len*/, eqs_len /*f4_len*/, eqs_len /*f5_len*/, eqs_len /*fs_len*/,
                            eqs_len /*f7_len*/, eqs_len /*tc_len*/) {
  using fcc::csrc::kNeqn;
  using fcc::csrc::kNnz;
  using fcc::csrc::kNvar;
  const build::Arrays a = build::arrays(x, lo, up, b3, idx1, idx2, ia1, ia2, ia3, ia4, ia5, icount, cols, rows, labels,
                                        vnames, enames, f1, f2, f3, f4, f5, fstream, f7, ti_n, ti, tr_n, tr, tc_n, tc);
  const fcc::FText mdl_name(name, name_len);
  // The lists hold the entries the build arrays were laid out for.
  const i64 nv = *nvar < kNvar ? *nvar : kNvar;
  // A caller's count of 20 gives 11 names and a count of 8 gives 8. The checks further down still
  // receive the caller's own counts, so this limit does not hide a mismatch from them.
  const i64 ne = *neqn < kNeqn ? *neqn : kNeqn;

  // Uses the caller's full count rather than nv, and runs before the table is applied so that the
  // table's values are written last.
  build::preset_variables(a, *nvar);

  eqs_int o[6];
  EQS_CSRCIDX(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);

  // Starts uninitialised, so each of the twelve rows must be filled before the variable loop reads
  // it. A new Unit value needs an assignment below as well.
  char unit[kUnits][build::kUnitLen];
  // The three flow labels depend on the configured codes: units[0] for the total solid flow,
  // units[1] for catalyst and units[2] for coke.
  build::unit_of_code(units[1], unit[kCatFlow], *nerr);
  build::unit_of_code(units[2], unit[kCokeFlow], *nerr);
  build::unit_of_code(units[0], unit[kFlow], *nerr);
  build::unit_of_class("F", "deg ", unit[kTemp], *nerr);
  build::unit_of_class("PSIA", "", unit[kPres], *nerr);
  build::unit_of_class("kcal/kg", "", unit[kEnth], *nerr);
  build::unit_of_class("kg/m3", "", unit[kDens], *nerr);
  build::unit_of_class("m", "", unit[kLength], *nerr);
  build::unit_of_class("kcal/kg k", "", unit[kHeatCap], *nerr);
  fcc::fassign(unit[kWf], build::kUnitLen, "wf");
  fcc::fassign(unit[kPpm], build::kUnitLen, "ppm_wt");
  // The caller supplies this text; it labels the five inlet coke components and their sum.
  fcc::fassign(unit[kComp], build::kUnitLen, fcc::FText(compunit, compunit_len).full());

  for (i64 j = 1; j <= nv; ++j) {
    // j counts from 1 and the table from 0: j = 9 reads kVariables[8], which is Solid_Mass with
    // role B in stream 1.
    const Variable& v = kVariables[j - 1];
    build::set_variable(a, j, v.name, fcc::FText(unit[v.unit], build::kUnitLen), v.role, v.stream);
  }
  const eqs_int context = 2, defined_vars = kNvar, defined_eqns = kNeqn;
  // Passes the caller's count next to the 26 variables defined here.
  EQS_NVARCHK(mdl_name.data(), &context, nvar, &defined_vars, u1, u2, nerr, name_len);

  for (i64 i = 1; i <= ne; ++i) build::set_equation(a, i, kEquations[i - 1]);

  // With gopt[0] equal to 2, rows and cols are not filled here, and the non-zero and equation
  // counts are not checked. The variable count has already been checked by then.
  if (gopt[0] != 2) {
    // Stays 0 if the lists are too short for the pattern, and EQS_NZCHK then gets 0 as the
    // declared count. Otherwise EQS_CSRCAS resets it and passes it on with each entry.
    eqs_int declared = 0;
    // The pattern is declared only into lists laid out for all of it.
    if (*nnz >= kNnz)
      EQS_CSRCAS(mdl_name.data(), &defined_eqns, &declared, rows, cols, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], u1,
                 u2, nerr, name_len);
    EQS_NZCHK(mdl_name.data(), &context, nnz, &declared, u1, u2, nerr, name_len);
    EQS_MEQNCHK(mdl_name.data(), &context, neqn, &defined_eqns, u1, u2, nerr, name_len);
  }

  // Written into the caller's array, and set before the hand-over because that call receives gopt.
  gopt[5] = 1;
  build::hand_over(gopt, fcc::FText(dir, dir_len), mdl_name, tbox, *nvar, *neqn, *n3, *n4, *nnz, a, "EQS_CSRC",
                   "KRTANA", mfctx, *u1, *u2, *nerr);
}
