// The stripping zone's descriptor builder: its variables with names,
// labels, roles and stream numbers in layout order, its equation names,
// the non-zero pattern, the count checks and the model definition to the
// host. The general options are handed on as the reader left them.
#include <string_view>

#include "frame/builder.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/stripper/rxsz_res.h"

namespace {

using fcc::i64;
namespace build = fcc::build;

// Width in characters of one unit text. Every text in Texts has exactly this size, so a longer
// combined unit loses its end.
constexpr i64 kUnitField = 20;
// Stride of the component name lists: they arrive as one block of characters with no terminators,
// so name k (from 0) starts at k * 32. The third name, for instance, starts at offset 64.
constexpr i64 kCompLen = 32;

// Unit texts of the labels.
enum Unit {
  // uUnits comes last because it counts the texts and sizes Texts. A new unit goes before it and
  // also needs a line in unit_texts, since nothing else gives its text a value.
  uNone, uMolar, uTemp, uPres, uMolarEnth, uMolarVol, uVolFlow, uMass, uSpecEnth, uDens, uLength, uHeatCap, uArea,
  uVolume, uHeat, uMf, uWf, uPpm, uWtpct, uVolPerMass, uMassPerMass, uHeatPerArea, uHeatPerMass, uDP, uUnits
};

// Holds the texts as plain characters without initial values, so unit_texts has to run before
// anything reads them. The index operator returns a view onto the stored characters, and assigning
// through it changes the table.
struct Texts {
  char t[uUnits][kUnitField];
  fcc::FStr operator[](Unit u) { return fcc::FStr(t[u], kUnitField); }
};

// A combined unit: A's numerator, the joint, B's numerator, cut at 20.
void combine(Texts& u, Unit out, Unit a, std::string_view joint, Unit b) {
  // The text is put together in a separate line before OUT is assigned, so both inputs are read in
  // full first. With numerators FT3 and LB and the joint "/1E3*" the result is FT3/1E3*LB.
  fcc::Line l;
  l.add(build::unit_numerator(u[a].full())).add(joint).add(build::unit_numerator(u[b].full()));
  u[out].assign(l.view());
}

// Fills every text of the table. The simple units come first, because the combined ones at the end
// are built from the texts already stored. NERR is handed to each lookup and is not reset here.
void unit_texts(Texts& u, i64 mass_code, i64& nerr) {
  struct ByClass {
    Unit unit;
    std::string_view example, prefix;
  };
  // Each row gives the unit to fill, an example unit that selects its class and a prefix for the
  // text; only the temperature has a prefix. Mass is absent because its unit comes from the
  // caller's code instead.
  static constexpr ByClass kByClass[] = {
      {uMolar, "LBMOL/H", ""},   {uTemp, "F", "deg "},       {uPres, "PSIA", ""},     {uMolarEnth, "M BTU/LBMOL", ""},
      {uMolarVol, "FT3/LBMOL", ""}, {uVolFlow, "FT3/H", ""}, {uSpecEnth, "kcal/kg", ""}, {uDens, "kg/m3", ""},
      {uLength, "m", ""},        {uHeatCap, "kcal/kg k", ""}, {uArea, "m2", ""},       {uVolume, "FT3", ""},
      {uHeat, "MM BTU/h", ""},
  };
  u[uNone].blank();
  for (const ByClass& c : kByClass) build::unit_of_class(c.example, c.prefix, u[c.unit], nerr);
  build::unit_of_code(mass_code, u[uMass], nerr);
  u[uMf].assign("mf");
  u[uWf].assign("wf");
  u[uPpm].assign("ppm_wt");
  u[uWtpct].assign("wtpct");
  // The combinations read uVolFlow, uMass, uHeat and uArea, so these lines must stay below the
  // lookups that fill them.
  combine(u, uVolPerMass, uVolFlow, "/1E3*", uMass);
  combine(u, uMassPerMass, uMass, "/1E3*", uMass);
  combine(u, uHeatPerArea, uHeat, "/", uArea);
  combine(u, uHeatPerMass, uHeat, "/1E-6*", uMass);
  // Only the first six characters of the pressure unit are kept, so the result has at most 11
  // characters and fits the field. A pressure text of kg/cm2_g would give kg/cm2/1000.
  fcc::Line dp;
  dp.add(u[uPres].full().substr(0, 6)).add("/1000");
  u[uDP].assign(dp.view());
}

struct Single {
  std::string_view name;
  Unit unit;
  char role;
};

// The fields of the two stream kinds.
constexpr Single kVapourFields[5] = {
    {"Moles", uMolar, 'B'}, {"Temp", uTemp, 'B'}, {"Pres", uPres, 'B'}, {"Enth", uMolarEnth, 'B'}, {"Mvol", uMolarVol, 'B'}};
// The order is the field order within a catalyst stream. The bound comes from the shared field
// count: an entry too many does not compile, but one too few would leave a field with an empty
// name and no unit.
constexpr Single kCatalystFieldNames[fcc::kCatalystFields] = {
    {"Solid_Mass", uMass, 'B'}, {"Solid_Temp", uTemp, 'B'},  {"Solid_Pres", uPres, 'B'},  {"Solid_Enth", uSpecEnth, 'B'},
    {"Solid_Dens", uDens, 'B'}, {"Cat_Diam", uLength, 'B'},  {"Cat_Dens", uDens, 'B'},    {"Coke_Dens", uDens, 'B'},
    {"Cat_Cp", uHeatCap, 'B'},  {"Coke_Cp", uHeatCap, 'B'},  {"Coke_On_Cat", uWf, 'B'},   {"Coke_C", uWf, 'B'},
    {"Coke_H", uWf, 'B'},       {"Coke_O", uWf, 'B'},        {"Coke_N", uWf, 'B'},        {"Coke_S", uWf, 'B'},
    {"Cat_NiEq", uPpm, 'B'}};

// The single variables between the streams, in layout order.
constexpr Single kAfterEffluent[] = {
    {"RXEffl_VolFlow_In", uVolFlow, 'B'}, {"VEffl_Per_Mass_Cat_In", uVolPerMass, 'B'}, {"RXEffl_AMW", uNone, 'B'}};
constexpr Single kAfterSteam[] = {
    {"Inlet_Stm_Mass", uMass, 'B'},          {"Inlet_Stm_Vol", uVolFlow, 'B'},
    {"Inlet_Stm_DP", uPres, 'B'},            {"Mass_Ent_Coke_Lo", uMass, 'B'},
    {"Moles_Ent_Coke_Lo", uMolar, 'B'},      {"Vol_Ent_Coke_Lo", uVolFlow, 'B'},
    {"VEffl_Per_Mass_Cat_Lo", uVolPerMass, 'B'}, {"Vol_Ent_Per_Mass_Cat", uVolPerMass, 'B'}};
constexpr Single kAfterEntrained[] = {
    {"Entr_HC_Mass", uMass, 'B'},        {"Entr_HC_AMW", uNone, 'B'},         {"Entr_Coke_C", uWf, 'B'},
    {"Entr_Coke_H", uWf, 'B'},           {"Entr_Coke_O", uWf, 'B'},           {"Entr_Coke_N", uWf, 'B'},
    {"Entr_Coke_S", uWf, 'B'},           {"Entr_Coke_H2_Bias", uWf, 'N'},     {"Adj_Entr_Coke_C", uWf, 'B'},
    {"Adj_Entr_Coke_H", uWf, 'B'},       {"Adj_Entr_Coke_O", uWf, 'B'},       {"Adj_Entr_Coke_N", uWf, 'B'},
    {"Adj_Entr_Coke_S", uWf, 'B'},       {"Adj_Entr_Coke_Moles", uMolar, 'B'}, {"Adj_Entr_Coke_Mass", uMass, 'B'},
    {"Adj_Entr_Coke_AMW", uNone, 'B'}};
constexpr Single kAfterStripped[] = {{"Stripd_HC_Mass", uMass, 'B'}, {"Stripd_HC_AMW", uNone, 'B'}};
// Of these 39 entries 21 have role B and 18 have role N. Names meet their variables by position
// alone, so swapping two entries would mislabel both without any count check noticing; the
// assertion below only guards the number.
constexpr Single kTail[] = {
    {"H_to_C_Coke_Final", uMf, 'B'},       {"Wt_Pct_Coke_Entr", uWtpct, 'B'},     {"Wt_Pct_Coke_Kin", uWtpct, 'B'},
    {"Moles_Coke_In", uMolar, 'B'},        {"Moles_Coke_Out", uMolar, 'B'},       {"Mass_Coke_In", uMass, 'B'},
    {"Mass_Coke_Out", uMass, 'B'},         {"Strip_Well_Diam", uLength, 'N'},     {"Strip_Well_Height", uLength, 'N'},
    {"Strip_Well_Annul_Diam", uLength, 'N'}, {"Strip_Well_Xsect_Area", uArea, 'B'}, {"Strip_Well_Volume", uVolume, 'B'},
    {"Strip_Cat_Inventory", uVolume, 'B'}, {"Gas_Density", uDens, 'B'},           {"Bulk_Density", uDens, 'B'},
    {"Bulk_Density_DB", uDens, 'N'},       {"Bulk_Dens_Param", uDens, 'B'},       {"Stm_to_Cat_Ratio", uMassPerMass, 'B'},
    {"Strip_Cat_DP", uDP, 'B'},            {"Cat_Rate_DP_Param", uNone, 'N'},     {"Stm_Rate_DP_Param", uNone, 'N'},
    {"DP_Param", uNone, 'N'},              {"Avg_Void_Frac", uNone, 'N'},         {"Frac_Coke_Precursors", uNone, 'B'},
    {"Ent_Strpd_Split_Frac", uNone, 'B'},  {"Stripping_Eff", uNone, 'B'},         {"EntrCoke_Lo_Param", uNone, 'N'},
    {"Strip_Term1", uVolPerMass, 'B'},     {"Strip_Term2", uNone, 'N'},           {"StripEff_SSCat_Param", uNone, 'N'},
    {"Strip_Eff_Param1", uNone, 'N'},      {"Strip_Eff_Param2", uMassPerMass, 'N'}, {"Strip_Eff_Param3", uNone, 'N'},
    {"Strip_Heat_In", uHeat, 'N'},         {"Strip_Wall_Area", uArea, 'B'},       {"Heat_Loss", uHeat, 'B'},
    {"Heat_Loss_Wall_Param", uHeatPerArea, 'N'}, {"Heat_Loss_Circ_Param", uHeatPerMass, 'N'},
    {"DH_Ent_Coke_Ads", uSpecEnth, 'N'}};
static_assert(std::size(kTail) == 39);

// Writes the variables one after another, in layout order.
class Writer {
 public:
  // Keeps references to the arrays and the unit texts, so both must outlive the writer.
  Writer(const build::Arrays& a, i64 nvar, Texts& u) : a_(a), nvar_(nvar), u_(u) {}

  // Numbers variables from 1. Once NVAR are written further ones are dropped and the count stands
  // still, which keeps writes inside the caller's lists and lets the later count check see the
  // shortfall.
  void single(std::string_view name, Unit unit, char role, int stream) {
    if (j_ >= nvar_) return;
    ++j_;
    build::set_variable(a_, j_, name, fcc::FText(u_[unit].full()), role, stream);
  }
  void singles(const Single* s, std::size_t n, int stream = 0) {
    for (std::size_t k = 0; k < n; ++k) single(s[k].name, s[k].unit, s[k].role, stream);
  }
  // Takes the entry count from the array itself, so a table can grow without a change at its call.
  // The stream number stays 0.
  template <std::size_t N>
  void singles(const Single (&s)[N]) {
    singles(s, N);
  }
  // A vapour stream: the five fields, then one fraction per component.
  void vapour(std::string_view prefix, const char* names, i64 n, char role, int stream) {
    // ROLE applies to the whole stream, and the role in the field table is not consulted. With n =
    // 0 only the five fields are written.
    for (const Single& f : kVapourFields) single(joined(prefix, f.name), f.unit, role, stream);
    // Trailing blanks of the 32-character slot are cut, so prefix Entr_HC_ and component H2S give
    // Entr_HC_H2S.
    for (i64 k = 0; k < n; ++k)
      single(joined(prefix, fcc::rtrim(std::string_view(names + k * kCompLen, kCompLen))), uMf, role, stream);
  }
  void catalyst(std::string_view prefix, char role, int stream) {
    for (const Single& f : kCatalystFieldNames) single(joined(prefix, f.name), f.unit, role, stream);
  }
  i64 written() const { return j_; }

 private:
  std::string_view joined(std::string_view a, std::string_view b) {
    // The returned view points into the one shared line, so it holds only until the next call.
    // Each name is therefore passed to single before another is built.
    name_.clear();
    name_.add(a).add(b);
    return name_.view();
  }
  const build::Arrays& a_;
  i64 nvar_;
  Texts& u_;
  i64 j_ = 0;
  fcc::Line name_;
};

// Equation names: the per-component ones carry the configured name.
class Names {
 public:
  Names(const build::Arrays& a, i64 neqn) : a_(a), neqn_(neqn) {}
  void add(std::string_view name) {
    // The row number advances only when a name is stored, so rows count from 1 and stop at NEQN,
    // as the variables do at NVAR.
    if (i_ < neqn_) build::set_equation(a_, ++i_, name);
  }
  void add(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) add(n);
  }
  void per_component(std::string_view prefix, const char* names, i64 n) {
    for (i64 k = 0; k < n; ++k) {
      fcc::Line l;
      // Here the whole 32-character slot is appended, trailing blanks included, unlike the
      // variable names, which are trimmed.
      l.add(prefix).add(std::string_view(names + k * kCompLen, kCompLen));
      add(l.view());
    }
  }
  i64 written() const { return i_; }

 private:
  const build::Arrays& a_;
  i64 neqn_;
  i64 i_ = 0;
};

}  // namespace

// Runs straight through without an early return: errors gather in NERR, which is not cleared here,
// and its value goes to the host with the finished definition.
extern "C" void EQS_RXSZBLD(const char* dir, const char* name, const char* tbox, const eqs_int* wpos,
                            const eqs_int* units, eqs_int* gopt, const eqs_int* nc, const char* cname,
                            const eqs_int* prec, const eqs_int* ns, const char* scname, const eqs_int* nvar,
                            const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz, double* x,
                            double* lo, double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ia1,
                            eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5, eqs_int* icount, eqs_int* cols,
                            eqs_int* rows, char* labels, char* vnames, char* enames, char* f1, char* f2, char* f3,
                            char* f4, char* f5, char* fstream, char* f7, eqs_int* ti_n, eqs_int* ti, eqs_int* tr_n,
                            double* tr, eqs_int* tc_n, char* tc, eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2,
                            eqs_int* nerr, eqs_len dir_len, eqs_len name_len, eqs_len /*tbox_len*/,
                            eqs_len /*cname_len*/, eqs_len /*scname_len*/, eqs_len /*labels_len*/,
                            eqs_len /*vnames_len*/, eqs_len /*enames_len*/, eqs_len /*f1_len*/, eqs_len /*f2_len*/,
                            eqs_len /*f3_len*/, eqs_len /*f4_len*/, eqs_len /*f5_len*/, eqs_len /*fs_len*/,
                            eqs_len /*f7_len*/, eqs_len /*tc_len*/) {
  using namespace fcc::rxsz;
  // The writer and the equation names below hold references to this bundle, so it has to stay
  // alive until both are done.
  const build::Arrays a = build::arrays(x, lo, up, b3, idx1, idx2, ia1, ia2, ia3, ia4, ia5, icount, cols, rows, labels,
                                          vnames, enames, f1, f2, f3, f4, f5, fstream, f7, ti_n, ti, tr_n, tr, tc_n, tc);
  const fcc::FText mdl_name(name, name_len);
  const i64 hc = *nc, st = *ns;

  // Comes before the writer, so that what the writer sets stands over the presets.
  build::preset_variables(a, *nvar);
  // These positions serve the pattern call only. The writer does not look at them, so the order of
  // its calls must agree with them by itself.
  Layout L = layout_of(wpos, hc, st);

  Texts u;
  unit_texts(u, units[0], *nerr);

  // The variables, group by group in layout order (the lists hold NVAR).
  Writer w(a, *nvar, u);
  // With HC hydrocarbons and ST steam components the calls below write 133 + 3 HC + 3 ST
  // variables. For HC = 20 and ST = 1 that is 196: this stream takes 1 to 25, the three singles 26
  // to 28, and the inlet catalyst starts at 29.
  w.vapour("RXEffl_", cname, hc, 'N', 1);
  w.singles(kAfterEffluent);
  w.catalyst("Inlet_", 'N', 2);
  w.vapour("Inlet_Stm_", scname, st, 'N', 3);
  w.singles(kAfterSteam);
  // Stream number 0, as for the single variables: the entrained vapour has the fields of a stream
  // but no number of its own.
  w.vapour("Entr_HC_", cname, hc, 'B', 0);
  w.singles(kAfterEntrained);
  w.vapour("Stripd_HC_", cname, hc, 'B', 4);
  w.singles(kAfterStripped);
  w.vapour("Stm_to_DB_", scname, st, 'B', 5);
  w.vapour("Stm_to_SP_", scname, st, 'B', 6);
  // A lone variable that still has its own stream number, between the steam streams 5 and 6 and
  // the spent catalyst 8.
  w.single("Frac_Stm_to_DB", uMf, 'N', 7);
  w.catalyst("Spent_", 'B', 8);
  w.singles(kTail);
  // The expected count comes from the component counts, not from the caller's NVAR. Were NVAR 190
  // where 196 are needed, the writer would stop at 190 and the two would differ.
  const eqs_int context = 2, expected_vars = nvar_of(hc, st), written_vars = w.written();
  EQS_NVARCHK(mdl_name.data(), &context, &expected_vars, &written_vars, u1, u2, nerr, name_len);

  // The equation names in residual order; rows P + 5 .. P + 9 carry the
  // catalyst fields' names in stream order over rows that copy them in
  // another.
  Names e(a, *neqn);
  // The lists below give 86 + 2 HC + 2 ST names, 128 for HC = 20 and ST = 1, which equals the
  // number of variables with role B. A variable whose role is changed upsets that balance.
  e.add({"RXEffl_VolFlow_In", "VEffl_Per_Mass_Cat_In", "RXEffl_AMW", "Inlet_Stm_Mass", "Inlet_Stm_Vol", "Inlet_Stm_DP",
         "Mass_Ent_Coke_Lo", "Moles_Ent_Coke_Lo", "Vol_Ent_Coke_Lo", "VEffl_Per_Mass_Cat_Lo", "Vol_Ent_Per_Mass_Cat",
         "Entr_HC_Moles", "Entr_HC_Temp", "Entr_HC_Pres", "Entr_HC_Enth", "Entr_HC_Mvol"});
  e.per_component("Entr_HC_mf_", cname, hc);
  e.add({"Entr_HC_Mass", "Entr_HC_AMW", "Entr_COKE_C", "Entr_COKE_H", "Entr_COKE_O", "Entr_COKE_N", "Entr_COKE_S",
         "Adjusted_Entr_COKE_C", "Adjusted_Entr_COKE_H", "Adjusted_Entr_COKE_O", "Adjusted_Entr_COKE_N",
         "Adjusted_Entr_COKE_S", "Adjusted_Entr_COKE_Moles", "Adjusted_Entr_COKE_Mass", "Adjusted_Entr_COKE_AMW",
         "Strpd_HC_Moles", "Strpd_HC_Temp", "Strpd_HC_Pres", "Strpd_HC_Enth", "Strpd_HC_Mvol"});
  e.per_component("Strpd_HC_mf_", cname, hc);
  // The normalising row has no variable of its name. In turn Ent_Strpd_Split_Frac has role B but
  // no row of its name, which keeps the two counts equal.
  e.add({"Normalize_Strpd_HC_mf", "Strpd_HC_Mass", "Strpd_HC_AMW", "Stm_to_DB_Moles", "Stm_to_DB_Temp",
         "Stm_to_DB_Pres", "Stm_to_DB_Enth", "Stm_to_DB_Mvol"});
  e.per_component("Stm_to_DB_mf_", scname, st);
  e.add({"Stm_to_SP_Moles", "Stm_to_SP_Temp", "Stm_to_SP_Pres", "Stm_to_SP_Enth", "Stm_to_SP_Mvol"});
  e.per_component("Stm_to_SP_mf_", scname, st);
  // Variables with role N are passed over, so Strip_Well_Xsect_Area follows Mass_Coke_Out
  // directly. Spellings differ in places, such as Stripper_Cat_DP for the variable Strip_Cat_DP,
  // so the names cannot be used to pair rows with variables.
  e.add({"Spent_Solid_Mass", "Spent_Solid_Temp", "Spent_Solid_Pres", "Spent_Solid_Enth", "Spent_Solid_Dens",
         "Spent_Cat_Diam", "Spent_Cat_Dens", "Spent_Coke_Dens", "Spent_Cat_Cp", "Spent_Coke_Cp", "Spent_Coke_On_Cat",
         "Spent_Coke_C", "Spent_Coke_H", "Spent_Coke_O", "Spent_Coke_N", "Spent_Coke_S", "Spent_Cat_NiEq",
         "H_to_C_Coke_Final", "Wt_Pct_Coke_Entr", "Wt_Pct_Coke_Kin", "Moles_Coke_In", "Moles_Coke_Out",
         "Mass_Coke_In", "Mass_Coke_Out", "Strip_Well_Xsect_Area", "Strip_Well_Volume", "Strip_Cat_Inventory",
         "Gas_Density", "Bulk_Density", "Bulk_Dens_Param", "Stm_to_Cat_Ratio", "Stripper_Cat_DP",
         "Frac_Coke_Precursors", "Stripping_Eff", "Strip_Term1", "Stripper_Wall_Area", "Heat_Loss"});

  // The pattern is declared only into lists laid out for all of it.
  eqs_int declared = 0;
  const eqs_int expected_nnz = nnz_of(hc, st), expected_eqns = neqn_of(hc, st), written_eqns = e.written();
  // When the caller's lists are too short nothing is declared, and the zero count then goes to the
  // check against the expected one.
  if (*nnz >= expected_nnz) {
// Each expansion starts with a comma, so the list follows PREC without one. Arguments here and
// parameters of EQS_RXSZAS come from the same position list, which keeps them in step when a
// position is added.
#define RXSZ_ARG(en, n) , &L.p[en]
    // The count goes to a local variable because the callee resets it to zero before counting, and
    // the caller's NNZ must keep its value.
    EQS_RXSZAS(mdl_name.data(), neqn, &declared, rows, cols, nc, ns, prec RXSZ_POSITIONS(RXSZ_ARG), name_len);
#undef RXSZ_ARG
  }
  EQS_NZCHK(mdl_name.data(), &context, &expected_nnz, &declared, u1, u2, nerr, name_len);
  EQS_MEQNCHK(mdl_name.data(), &context, &expected_eqns, &written_eqns, u1, u2, nerr, name_len);

  // Comes last, since it passes on the filled arrays and the final error count; it is called even
  // when a check has raised that count.
  build::hand_over(gopt, fcc::FText(dir, dir_len), mdl_name, tbox, *nvar, *neqn, *n3, *n4, *nnz, a, "EQS_RXSZ",
                   "KRTANA", mfctx, *u1, *u2, *nerr);
}
