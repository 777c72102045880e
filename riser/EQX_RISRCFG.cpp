// The riser's configuration reader: the option record, title, general
// options, debug level, component-profile selection, spline configuration,
// mass-flow unit and unit conversion factors of one instance, and the
// selection of its mechanism slot (reused by name, loaded from a compiled
// network file, or filled with the built-in network). A slot is named in
// the mechanism-name table only once it is filled and checked, so that a
// failed fill is never reused.
#include <cmath>
#include <cstring>
#include <string_view>

#include "frame/cfgreader.h"
#include "kinetics/blocks/kinblocks.h"
#include "kinetics/builtin_network.h"
#include "kinetics/eqx_kinetics.h"
#include "riser/riser.h"

namespace {

using namespace fcc;
using namespace fcc::kin;
using fcc::risr::kMechNameLen;
using fcc::risr::Opt;
using fcc::risr::ProfSel;
using fcc::risr::Splines;

constexpr std::string_view kDq = "\"";
constexpr std::string_view kBuiltinName = "FCC10LMP";

// The first read of the process: the host's component data, and the
// current mass-flow unit with its class.
constexpr std::string_view kExamples[] = {"KG/H"};
// Shared by the reads of all instances in the process; constinit settles it before any code runs.
// Entry cls[0] is the unit class handed to the choice in MASS FLOW UNIT, and code[0] is the unit
// EQX_RISRCFG falls back on when a file names none.
constinit UnitCache<1> g_first{};

// --- unit conversion factors -------------------------------------------------------

enum class Src : char { Def, Exact, Flow };  // [X], {X}, [mass flow]
// One unit of a conversion equation. The exponent doubles as the side marker: 0 puts the unit on
// the left, anything else is its power on the right, so a left unit cannot carry a power and is
// repeated or moved across instead.
struct Term {
  Src src;
  std::string_view unit;
  int expo;  // 0 on the left, +1 or -1 on the right
};
// What is done to a factor once EQS_EUCCONV has returned it: kept, replaced by its cube root, or
// overwritten with 1.
enum class After : char { None, CubeRoot, One };
// One equation and the place of its factor. The slot counts from 1, and only the first n terms are
// used. Example: slot 18 is M3/H = factor x M/S x M2, and 1 m/s through 1 m2 is 3600 m3/h, so its
// factor is 3600.
struct Group {
  int slot;
  After after;
  int n;
  Term t[10];
};
constexpr Term L(std::string_view u) { return {Src::Def, u, 0}; }
constexpr Term R(std::string_view u, int e = 1) { return {Src::Def, u, e}; }
// Same shape as R, but the unit is looked up as written through EQS_EUCINDEX instead of going
// through EQS_EUCDEF.
constexpr Term X(std::string_view u, int e = 1) { return {Src::Exact, u, e}; }
// The flow terms carry no unit text, because their code is the mass-flow unit passed to
// conversion_factors. The factors built on them therefore change with the MASS FLOW UNIT
// statement.
constexpr Term kFlowL{Src::Flow, {}, 0};
constexpr Term kFlowR{Src::Flow, {}, 1};

// Left = factor x right, in the order the groups are evaluated.
constexpr Group kGroups[] = {
    {1, After::None, 2, {kFlowL, R("LBMOL/H")}},
    {19, After::None, 3, {L("KG"), R("KG/M3"), R("M3")}},
    {14, After::None, 3, {L("M2"), R("M"), R("M")}},
    {10, After::None, 3, {L("FT3/H"), R("LBMOL/H"), R("FT3/LBMOL")}},
    {24, After::None, 4, {L("cp"), R("kg/m3"), R("m"), R("m/s")}},
    {26, After::None, 3, {L("FT3/H"), R("M2"), R("M/S")}},
    {6, After::None, 3, {kFlowL, R("KG/M3"), R("M3/H")}},
    {11, After::None, 3, {L("MM BTU/H"), R("gmol/H"), R("cal/gmol")}},
    {23,
     After::CubeRoot,
     10,
     {L("cP"), R("cP", -1), R("m"), R("m"), R("m"), R("m"), R("kg/m3"), R("kg/m3"), R("s", -1), R("s", -1)}},
    {27, After::None, 8, {L("CP"), L("m/s"), R("kg/m3"), R("m"), R("m"), R("m"), R("s", -1), R("s", -1)}},
    {13, After::None, 6, {L("PSIA"), R("kg/m3"), R("m"), R("m"), R("s", -1), R("s", -1)}},
    {35, After::None, 4, {L("KG"), R("KG/M3"), R("M2"), R("M")}},
    {22, After::None, 3, {L("M"), R("S"), R("M/S")}},
    {7, After::None, 5, {kFlowL, X("H", -1), R("KG/M3"), R("M2"), R("M")}},
    {8, After::None, 5, {kFlowL, X("S", -1), R("KG"), R("M2", -1), R("M2")}},
    {36, After::None, 5, {L("KMOL/H"), X("KMOL/H"), X("M3", -1), R("M2"), R("M")}},
    {12, After::None, 3, {L("MM BTU/H"), kFlowR, R("kcal/kg")}},
    {18, After::None, 3, {L("M3/H"), R("M/S"), R("M2")}},
    {17, After::None, 3, {L("M3/H"), kFlowR, R("KG/M3", -1)}},
    {4, After::None, 4, {kFlowL, R("LBMOL/H"), R("LB/FT3"), R("FT3/LBMOL")}},
    {5, After::None, 4, {kFlowL, R("M/S"), R("M2"), R("KG/M3")}},
    {15, After::None, 4, {L("M3"), R("M"), R("M"), R("M")}},
    {20, After::None, 4, {L("kg/m3"), R("kg/s"), R("kmol/s", -1), R("m3/kmol", -1)}},
    {38, After::None, 5, {L("kg/m3"), R("kg"), R("M2", -1), X("S", -1), R("M/S", -1)}},
    {21, After::None, 3, {L("s"), R("m"), R("m/s", -1)}},
    {25, After::None, 4, {L("m/s"), R("kmol/h"), R("m3/kmol"), R("m2", -1)}},
    {28, After::None, 4, {L("PSIA"), R("kg/m3"), R("m/s"), R("m/s")}},
    {29, After::None, 3, {L("kcal/h m k"), R("kcal/h m2 k"), R("m")}},
    {30, After::None, 3, {L("kcal/h m k"), R("kcal/kg k"), R("CP")}},
    {31, After::None, 5, {L("MM BTU/h"), R("kcal/h m2 K"), R("M"), R("M"), R("C")}},
    {32, After::None, 6, {L("kcal/kmol"), L("kmol/h"), R("MM BTU/h"), R("m", -1), R("m", -1), R("m2")}},
    {33, After::One, 4, {L("MM BTU/h"), R("kcal/h m2 K"), R("M2"), R("K")}},
    // The wall flux is per hour (slots 33 and 40 are 1: a heat-transfer
    // coefficient times a degree), whatever the host's time unit.
    {39, After::None, 6, {L("MM BTU/H"), R("FT"), R("FT"), R("BTU"), X("H", -1), R("FT2", -1)}},
    {41, After::None, 5, {L("MM BTU/H"), R("Kcal/Kmol"), R("M3", -1), R("M2"), R("M")}},
    {40, After::One, 7, {L("MM BTU/h"), R("kcal/h m K"), R("M2", -1), R("M"), R("M"), R("M"), R("K")}},
};
// Guards against a group lost or added by accident. The slots run up to 41, so the caller's array
// must hold at least 41 values; slots 2, 3, 9, 16, 34 and 37 have no group and are not touched
// here.
static_assert(std::size(kGroups) == 35);

// Evaluates the groups one by one: each term becomes a unit code and an exponent, and EQS_EUCCONV
// turns the two lists into one factor. MFUNIT must already be a usable code, which is why the
// caller fills in its default first.
void conversion_factors(double* factors, i64 mfunit, i64 luerr, i64 lulog, i64& nerr) {
  for (const Group& g : kGroups) {
    // Cleared for each group so that nothing of a longer group is left behind a shorter one. The
    // size matches Group::t.
    i64 codes[10] = {}, expo[10] = {};
    for (int k = 0; k < g.n; ++k) {
      const Term& t = g.t[k];
      expo[k] = t.expo;
      if (t.src == Src::Flow) {
        codes[k] = mfunit;
      } else if (t.src == Src::Exact) {
        EQS_EUCINDEX(t.unit.data(), &codes[k], &nerr, static_cast<i64>(t.unit.size()));
      } else {
        char label[16];
        // Only the code is wanted; the label is a buffer the call requires and is dropped. Lengths
        // are passed explicitly because string_view text is not promised to end in a null.
        EQS_EUCDEF(t.unit.data(), label, &codes[k], &nerr, static_cast<i64>(t.unit.size()), sizeof label);
      }
    }
    double& f = factors[g.slot - 1];
    // Zeroed before the call, so a factor left unset by the conversion reads as 0 and not as a
    // value from an earlier read.
    f = 0.0;
    double offset = 0.0;
    const i64 n = g.n;
    EQS_EUCCONV(codes, expo, &n, &f, &offset, &luerr, &lulog, &nerr);
    // Slot 23 has cP on the left and cP to the power -1 on the right, so its raw factor is for a
    // viscosity squared. With 1 kg/(m s) = 1000 cP that is 1000 x 1000 = 1e6, and the value stored
    // is its cube root, 100.
    if (g.after == After::CubeRoot) f = std::cbrt(f);
    // The conversion has still been run for these groups, so errors in their units are reported
    // although the result is replaced.
    if (g.after == After::One) f = 1.0;
  }
}

// --- the reader -------------------------------------------------------------------------

class Reader {
 public:
  // Keeps references and pointers to the caller's storage and owns none of it, so the caller's
  // arrays must outlive the reader. Whether a slot was offered is taken from *slot here, before
  // any statement can overwrite *slot with the number of a matching one.
  Reader(CfgReader& rd, MechSlot& s, MechBuild& b, const i64* caps, char* names, i64* slot, i64* opt, i64* gopt,
         i64* thermo, char* title, char* tag, ProfSel& prof, i64* element, char* ws, i64* debug, Splines& spl,
         i64* mfunit, eqs_int* start_count, eqs_int* entry_count, FText dir, FText model, i64 luerr, i64 lulog)
      : rd_(rd), s_(s), b_(b), caps_(caps), names_(names), slot_(slot), opt_(opt), gopt_(gopt), thermo_(thermo),
        title_(title), tag_(tag), prof_(prof), element_(element), ws_(ws), debug_(debug), spl_(spl),
        mfunit_(mfunit), start_count_(start_count), entry_count_(entry_count), dir_(dir), model_(model),
        luerr_(luerr), lulog_(lulog), offered_(*slot != 0) {
    repopt_.blank();
  }

  // Steps 1 to 3 of every read.
  void presets() {
    // Defaults go in before the file is opened, so the statements only override them and a file
    // that cannot be opened still leaves the outputs preset.
    EQX_RISOPDEF(opt_.data());
    default_needed_ = true;
    new_mech_ = false;
    *debug_ = 0;
    const i64 ngopt = fcc::risr::kGenWords;
    EQS_GENINIT(title_, repopt_.c, gopt_, &ngopt, fcc::risr::kTitleLen, repopt_.size());
    // Has to follow EQS_GENINIT, which is handed the whole general option array and would
    // otherwise have the last word on this entry.
    gopt_[5] = 0;
    spl_.count = 4;
    // Runs to kMaxSplines inclusive because N splines have N + 1 break points, numbered from 0.
    // Presetting them all means that raising the spline count later never exposes leftovers of an
    // earlier read.
    for (i64 k = 0; k <= fcc::risr::kMaxSplines; ++k) {
      spl_.order[k] = 3;
      spl_.breaks[k] = 0.0;
    }
    // Five points for the four default splines. A file that changes the number of splines normally
    // has to move points as well, see check_breaks.
    const double breaks[] = {0.0, 0.02, 0.1, 0.55, 1.0};
    for (int k = 0; k < 5; ++k) spl_.breaks[k] = breaks[k];
    prof_.header[1] = 0;
    *mfunit_ = 0;
  }

  // The statement loop; false when reading stopped before the end of the
  // file because a mechanism file could not be loaded (the end of reading
  // is skipped then).
  bool statements() {
    while (rd_.next(5))
      if (!statement()) break;
    // A wrong model type or a lack of slots (Stop::Read) also ends the loop, but yields true, so
    // end_of_reading still runs in those cases.
    return stop_ != Stop::Load;
  }

  // After the file is closed: the spline break points, the mechanism of the
  // end of reading, the consequences of the options.
  void check_breaks() {
    // Done after the whole file is read, so the count and the locations may come in either order.
    // Example: NUMBER OF SPLINES 3 with the default points fails, because point 3 is 0.55 and not
    // 1.
    const i64 n = spl_.count;
    // The range of n is tested first, since breaks[n] is read in the same expression. The end
    // points are compared exactly, without a tolerance.
    bool ok = n >= 1 && n <= fcc::risr::kMaxSplines && spl_.breaks[0] == 0.0 && spl_.breaks[n] == 1.0;
    for (i64 k = 1; ok && k <= n; ++k) ok = spl_.breaks[k - 1] < spl_.breaks[k];
    if (ok) return;
    Box b = rd_.reading_box();
    b.line().add("  SPLINE POINT LOCATIONS 0 to ").I(n, 3);
    b.text("  must rise from exactly 0 to exactly 1.");
    rd_.fail(b);
  }

  // default_needed_ is still true when no mechanism was taken from a slot or a file, which
  // includes an FCC MECH DATA statement with a new name. If the built-in network cannot be
  // supplied, the option rules below are skipped.
  void end_of_reading() {
    if (default_needed_ && !default_mechanism()) return;
    // Needed for a mechanism reused through FCC MECH DATA or supplied just above, as neither path
    // copies the thermodynamic options itself.
    std::memcpy(thermo_, s_.MechThermoOptions, sizeof s_.MechThermoOptions);
    // Choking belongs to vertical pipes and saltation to the others, so the calculation that does
    // not apply is switched off even if the file asked for it. The one that applies is switched on
    // only from -1; an explicit NO has stored 0 and is respected.
    if (opt_(Opt::Orientation) == fcc::risr::kVertical) {
      opt_(Opt::Saltation) = 0;
      if (opt_(Opt::Choking) == -1) opt_(Opt::Choking) = 1;
    } else {
      if (opt_(Opt::Saltation) == -1) opt_(Opt::Saltation) = 1;
      opt_(Opt::Choking) = 0;
    }
    // The rate model overrides a HEAT TRANSFER VARIABLES statement that said NO.
    if (opt_(Opt::HeatModel) == fcc::risr::kRateModel) opt_(Opt::HeatVars) = 1;
  }

  // Becomes *selected. It is set before the slot is filled, so it tells that a fill was begun, not
  // that it succeeded; the error count tells that.
  bool new_mechanism() const { return new_mech_; }

 private:
  // Read ends the statements but keeps the end of reading; Load skips that too.
  enum class Stop { None, Read, Load };

  // --- values ---

  // The value left-trimmed and upper-cased.
  Fixed<CfgReader::kLineLen> upper_value() const {
    Fixed<CfgReader::kLineLen> v(ltrim(rd_.value()));
    v.str().upper();
    return v;
  }
  // Its first N characters, blank-padded.
  static std::string_view head(const Fixed<CfgReader::kLineLen>& v, std::size_t n) { return v.full().substr(0, n); }

  struct Code {
    std::string_view key;
    i64 value;
  };
  // A word set from the value compared by its first N letters; false (the
  // word kept) when no code matches.
  bool code(Opt word, std::size_t n, std::initializer_list<Code> codes) {
    const auto v = upper_value();
    for (const Code& c : codes)
      if (head(v, n) == c.key) {
        opt_(word) = c.value;
        return true;
      }
    return false;
  }
  void yes_no(Opt word) {
    if (!code(word, 1, {{"Y", 1}, {"N", 0}})) yes_no_box();
  }
  // Four letters are compared, so shorter keys must be padded with blanks. The box is a member
  // function pointer so that each statement can bring its own message.
  void coded(Opt word, std::initializer_list<Code> codes, void (Reader::*box)()) {
    if (!code(word, 4, codes)) (this->*box)();
  }

  // --- boxes ---

  Line& quoted_field(Box& b) { return b.line().add("  in field ").add(kDq).add(rd_.line_text()).add(kDq).add("."); }
  void option_box(std::string_view valid) {
    Box b = rd_.reading_box();
    b.line().add("  Invalid option on line ").I(rd_.lineno(), 6);
    quoted_field(b);
    b.text(valid);
    rd_.fail(b);
  }
  void yes_no_box() { option_box("  Valid options are YES or NO."); }
  // The parameter head hides the member function head() inside this method.
  void unrecognised(std::string_view head, std::string_view valid, std::string_view more = {}) {
    Box b = rd_.reading_box();
    b.line().add(head).I(rd_.lineno(), 6);
    b.line().add("  ").add(kDq).add(rd_.line_text()).add(kDq);
    b.line().add("  Valid arguments are ").add(valid);
    if (!more.empty()) b.text(more);
    rd_.fail(b);
  }
  void reactor_class_box() {
    unrecognised("  Unrecognized FCC REACTOR CLASS statement line ", "\"FLUIDIZED\" or \"FIXED-BED\".");
  }
  void report_units_box() {
    unrecognised("  Unrecognized REPORT UNITS statement line ", "\"METRIC\", \"ENGLISH\",",
                 "                      \"DEFAULT\".");
  }
  void geometry_box() {
    unrecognised("  Unrecognized PIPE GEOMETRY statement on line ", "\"SIMPLE\" or \"VARIABLE\".");
  }
  void orientation_box() {
    unrecognised("  Unrecognized PIPE ORIENTATION statement on line ", "\"VERTICAL\" or \"HORIZONTAL\".");
  }
  void heat_model_box() {
    unrecognised("  Unrecognized HEAT TRANSFER MODEL statement line ", "\"RATE\" or \"EQUILIBRIUM\".");
  }
  void heat_coef_box() {
    unrecognised("  Unrecognized HEAT TRANSFER COEFF statement line ", "\"KOTHARI\" or \"GUNN\".");
  }
  void cat_to_oil_box() {
    unrecognised("  Unrecognized CAT TO OIL BASIS statement line ", "\"NAPHTHA\" or \"NONAPHTHA\".");
  }
  void species_box() { unrecognised("  Invalid INLET/OUTLET SPECIES statement line ", "\"ALL\" or \"STABLE\"."); }
  void heat_balance_box() {
    unrecognised("  Unrecognized HEAT BALANCE statement on line ", "\"NONADIABATIC\" or \"ADIABATIC\".");
  }
  void effective_temp_box() {
    Box b = rd_.reading_box();
    b.text("  Unrecognized CALCULATE EFFECTIVE TEMPERATURE");
    b.line().add("  statement on line ").I(rd_.lineno(), 6);
    b.line().add("  ").add(kDq).add(rd_.line_text()).add(kDq);
    b.text("  Valid arguments are \"YES\" or \"NO\".");
    rd_.fail(b);
  }
  void profile_box() {
    Box b = rd_.reading_box();
    b.line().add("  Invalid COMPONENT PROFILE option on line ").I(rd_.lineno(), 6);
    quoted_field(b);
    b.text("  Valid options are WMFRAC, DMFRAC, WWFRAC, DWFRAC");
    rd_.fail(b);
  }
  void splines_box(i64 value, bool below) {
    Box b = rd_.reading_box();
    b.line().add("  NUMBER OF SPLINES for build or reconfig: ").I(value, 3);
    if (below)
      b.text("  is below the minimum allowed:   1.");
    else
      b.line().add("  exceeds maximum allowed: ").I(fcc::risr::kMaxSplines, 3).add(".");
    rd_.fail(b);
  }
  // To LULOG first.
  void slots_box(std::string_view name) {
    // Written to both units by hand instead of through rd_.fail, which is why the error is also
    // counted by hand below.
    Box b = rd_.reading_box();
    b.line().add("  Cannot load mechanism data set: ").add(kDq).add(name).add(kDq);
    b.text("  insufficient mechanism data slots.");
    b.line().add("  Increase MAX_MECH parameter = ").I(MAX_MECH, 3);
    b.write(lulog_);
    b.write(luerr_);
    rd_.errors() += 1;
  }
  void name_box(std::string_view what, std::string_view name) {
    Box b = rd_.reading_box();
    b.line().add("  Unknown SCD ").add(what).add(" name ").add(kDq).add(name).add(kDq).add(".");
    rd_.fail(b);
  }

  // --- the statement table ---

  // One statement; false when reading stops.
  bool statement() {
    // The branches are tried in order and the first match wins. A keyword none of them knows is
    // offered to the general options, and only if those refuse it too is it reported as invalid.
    const std::string_view s4 = rd_.stem(4);
    // Comes back directly, because a wrong model type makes the rest of the file meaningless for
    // this reader.
    if (rd_.is("MODE", "TYPE", "    ")) return model_type();
    if (rd_.is("TITL", "    ", "    ")) {
      fassign(title_, fcc::risr::kTitleLen, rd_.value());
    } else if (rd_.is("FCC ", "MECH", "FILE")) {
      mechanism(true);
    } else if (rd_.is("FCC ", "MECH", "DATA")) {
      mechanism(false);
    } else if (rd_.is("TRAC", "LEVE", "    ") || rd_.is("DEBU", "LEVE", "    ")) {
      rd_.integer(*debug_);
    } else if (rd_.is("MODE", "SUPP", "DERI")) {
      yes_no(Opt::Derivatives);
    } else if (rd_.is("FCC ", "REAC", "CLAS")) {
      coded(Opt::ReactorClass, {{"FLUI", 55}, {"FIXE", 56}}, &Reader::reactor_class_box);
    } else if (rd_.is("REPO", "UNIT", "    ")) {
      coded(Opt::ReportUnits, {{"METR", 0}, {"ENGL", 1}, {"DEFA", 2}}, &Reader::report_units_box);
    } else if (rd_.is("LOAD", "KRT ", "DATA")) {
      // Not a yes_no: A is a third answer with its own code, though the message box is shared.
      if (!code(Opt::LoadKrt, 1, {{"A", 2}, {"Y", 1}, {"N", 0}})) yes_no_box();
    } else if (rd_.is("FIX ", "VOID", "FRAC")) {
      yes_no(Opt::FixVoid);
    } else if (rd_.is("PIPE", "GEOM", "    ") || rd_.is("REAC", "GEOM", "    ")) {
      coded(Opt::Geometry, {{"SIMP", 21}, {"VARI", 22}}, &Reader::geometry_box);
    } else if (rd_.is("PIPE", "ORIE", "    ")) {
      coded(Opt::Orientation, {{"VERT", 3101}, {"HORI", 3102}}, &Reader::orientation_box);
    } else if (rd_.is("ANGL", "OF  ", "INCL")) {
      yes_no(Opt::Incline);
    } else if (rd_.is("HEAT", "TRAN", "MODE")) {
      coded(Opt::HeatModel, {{"RATE", 3201}, {"EQUI", 3202}}, &Reader::heat_model_box);
    } else if (rd_.is("HEAT", "TRAN", "COEF")) {
      coded(Opt::HeatCoef, {{"KOTH", 3601}, {"GUNN", 3602}}, &Reader::heat_coef_box);
    } else if (rd_.is("HEAT", "TRAN", "VARI")) {
      yes_no(Opt::HeatVars);
    } else if (rd_.is("NONV", "COKE", "CALC")) {
      yes_no(Opt::NonVolatile);
    } else if (rd_.is("NONV", "COKE", "COMP")) {
      yes_no(Opt::NonVolatileComp);
    } else if (rd_.is("CAT ", "TO  ", "OIL ")) {
      coded(Opt::CatToOil, {{"NAPH", 13001}, {"NONA", 13002}}, &Reader::cat_to_oil_box);
    } else if (rd_.is("CALC", "CHOK", "VELO")) {
      yes_no(Opt::Choking);
    } else if (rd_.is("CALC", "SALT", "VELO")) {
      yes_no(Opt::Saltation);
    } else if (rd_.is("INLE", "SPEC", "    ")) {
      coded(Opt::InletSpecies, {{"ALL ", 1}, {"STAB", 0}}, &Reader::species_box);
    } else if (rd_.is("OUTL", "SPEC", "    ")) {
      coded(Opt::OutletSpecies, {{"ALL ", 1}, {"STAB", 0}}, &Reader::species_box);
    } else if (rd_.is("HEAT", "BALA", "    ")) {
      // Two spellings set the same word. The second has four words, one more than is() compares,
      // hence the extra test of the fourth stem.
      coded(Opt::HeatBalance, {{"NONA", 41}, {"ADIA", 42}}, &Reader::heat_balance_box);
    } else if (rd_.is("CALC", "EFFE", "TEMP") || (rd_.is("CALC", "CATA", "SURF") && s4 == "TEMP")) {
      if (!code(Opt::EffectiveTemp, 1, {{"Y", 1}, {"N", 0}})) effective_temp_box();
    } else if (rd_.is("REPO", "PROF", "COMP")) {
      profile_components();
    } else if (rd_.is("COMP", "PROF", "    ")) {
      // Two letters are enough to tell the four bases apart.
      if (!code(Opt::ProfileBasis, 2, {{"WM", 201}, {"DM", 202}, {"WW", 203}, {"DW", 204}})) profile_box();
    } else if (rd_.is("FILT", "COMP", "PROF")) {
      yes_no(Opt::ProfileFilter);
    } else if (rd_.stem(1) == "NUMB" && rd_.stem(2).substr(0, 2) == "OF" && rd_.stem(3) == "SPLI") {
      number_of_splines();
    } else if (rd_.is("SPLI", "POIN", "LOCA")) {
      break_point();
    } else if (rd_.is("SPLI", "POLY", "ORDE")) {
      spline_order();
    } else if (rd_.is("MODE", "BUIL", "LEVE")) {
      build_level();
    } else if (rd_.is("REPO", "INTE", "    ")) {
      rd_.integer(opt_(Opt::ReportInterval));
    } else if (rd_.is("REPO", "FORM", "    ")) {
      // The first eight letters are kept as text for the general report option and also turned
      // into a code. An unknown form raises no box and leaves the coded word as it was.
      repopt_.assign(head(upper_value(), 8));
      code(Opt::ReportForm, 4, {{"FULL", 3}, {"SUMM", 2}, {"NONE", 0}});
    } else if (rd_.is("RECO", "SPLI", "PLAC")) {
      yes_no(Opt::ReportPlaces);
    } else if (rd_.is("MASS", "FLOW", "UNIT")) {
      mass_flow_unit();
    } else if (!rd_.offer_general(FStr(title_, fcc::risr::kTitleLen), repopt_.str(), gopt_)) {
      rd_.invalid_keyword();
    }
    // The mechanism branches return nothing and signal an end of reading through stop_.
    return stop_ == Stop::None;
  }

  bool model_type() {
    const auto v = upper_value();
    if (head(v, 8) == "FCCRISER") return true;
    Box b = rd_.reading_box();
    b.line().add("  The model type is specified as ").add(kDq).add(v.trimmed()).add(kDq).add(" ");
    b.text("  but a FCCRISER model was called.");
    rd_.fail(b);
    stop_ = Stop::Read;
    return false;
  }

  // Keeps two words in step: the riser's own build level and the general one in gopt_[0]. NONE and
  // COUNT are settled here, both with general level 1; other values are read by the general
  // options and then translated, for example 2 or 3 to 193 and 4 to 194.
  void build_level() {
    const auto v = upper_value();
    if (head(v, 4) == "NONE" || head(v, 4) == "COUN") {
      opt_(Opt::BuildLevel) = head(v, 4) == "NONE" ? 191 : 192;
      gopt_[0] = 1;
      return;
    }
    // The general reader shows a bad value only by a raised error count. In that case the build
    // level keeps its earlier value.
    const i64 before = rd_.errors();
    rd_.offer_general(FStr(title_, fcc::risr::kTitleLen), repopt_.str(), gopt_);
    if (rd_.errors() != before) return;
    const i64 w = gopt_[0];
    opt_(Opt::BuildLevel) = w == 1 ? 192 : (w == 2 || w == 3) ? 193 : w == 4 ? 194 : 195;
  }

  void mass_flow_unit() {
    const i64 before = rd_.errors();
    i64 code = 0;
    // The code goes to a local first, so a refused unit leaves *mfunit_ as it was; if that is
    // still 0, the process-wide unit is used at the end.
    rd_.unit_choice(g_first.cls[0], code);
    if (rd_.errors() == before) *mfunit_ = code;
  }

  // --- splines ---

  void number_of_splines() {
    i64 n = 0;
    if (!rd_.integer(n)) return;
    if (n > fcc::risr::kMaxSplines || n < 1)
      splines_box(n, n < 1);
    else
      spl_.count = n;
  }

  // The position is taken from the statement's unit field and the location from its value. It is
  // checked against the largest possible number of splines, not the current one, since NUMBER OF
  // SPLINES may come later.
  void break_point() {
    char text[CfgReader::kUnitLen];
    const i64 len = rd_.unit(text);
    i64 st = 0;
    // An empty field is never passed to EQS_ATOI; the len test below rejects it.
    const i64 pos = len > 0 ? EQS_ATOI(text, &st, len) : 0;
    if (len <= 0 || st != 0 || pos < 0 || pos > fcc::risr::kMaxSplines) {
      option_box("  Valid positions are 0 to 20.");
      return;
    }
    double v = 0.0;
    // A value that cannot be read leaves the earlier location in place.
    if (rd_.number(v)) spl_.breaks[pos] = v;
  }

  // Applies one order to splines 1 up to the count in force when the statement is read. Example:
  // QUADRATIC read with 4 splines, then NUMBER OF SPLINES 6, leaves splines 5 and 6 at the preset
  // order 3.
  void spline_order() {
    const std::string_view v = ltrim(rd_.value());
    const std::string_view four = v.substr(0, v.size() < 4 ? v.size() : 4);
    i64 order = 0;
    if (four == "QUAD")
      order = 2;
    else if (four == "CUBI")
      order = 3;
    else if (!v.empty() && (v[0] == '2' || v[0] == '3'))
      order = v[0] - '0';
    if (order == 0) {
      option_box("  Valid orders are QUADRATIC, CUBIC, 2 or 3.");
      return;
    }
    for (i64 s = 1; s <= spl_.count; ++s) spl_.order[s] = order;
  }

  // --- component profiles ---

  void profile_components() {
    // Turns the listed names into element numbers, expanding macros, and then into species numbers
    // of the slot. Taking a mechanism calls default_profile, which replaces this list, so the
    // statement has a lasting effect only when it is read after that.
    i64& length = prof_.header[1];
    const i64 lineno = rd_.lineno();
    length = rd_.names(ws_, fcc::risr::kWsNameLen, MAX_SPECIES);
    // Copied because header[1], first the number of names, is rewritten below as the number of
    // entries, and one macro name can stand for many.
    const i64 nnames = length;
    i64 scratch[fcc::risr::kScdMaxElements];
    const FText first(ws_, fcc::risr::kWsNameLen);
    if (nnames == 1 && ltrim(first.full()).substr(0, 1) == "&") {
      eqs_int n = 0, err = 0;
      EQX_SCDMACRO(first.data(), &n, scratch, &err, fcc::risr::kWsNameLen);
      if (err != 0) {
        name_box("MACRO", ltrim(first.trimmed()).substr(1));
        return;
      }
      length = 0;
      append(scratch, n, length, lineno);
    } else {
      // Counted apart from header[1], which is set once all names are through.
      i64 p = 0;
      bool full = false;
      for (i64 k = 1; k <= nnames; ++k) {
        const FText name(ws_ + (k - 1) * fcc::risr::kWsNameLen, fcc::risr::kWsNameLen);
        const std::string_view t = ltrim(name.trimmed());
        eqs_int n = 0, err = 0;
        if (!t.empty() && (t[0] == '@' || t[0] == '&')) {
          EQX_SCDMACRO(name.data(), &n, scratch, &err, fcc::risr::kWsNameLen);
          if (err != 0) {
            name_box("MACRO", t.substr(1));
            return;
          }
        } else {
          char item[fcc::risr::kWsNameLen];
          // A copy is passed because the same call can also write its name argument, as
          // match_species uses it to do. A zero in scratch[0] asks for the number of the name.
          std::memcpy(item, name.data(), sizeof item);
          const eqs_int one = 1;
          scratch[0] = 0;
          EQX_SCDELIDX(&one, item, scratch, &err, fcc::risr::kWsNameLen);
          if (err != 0) {
            name_box("element", t);
            return;
          }
          n = 1;
        }
        // After the first overflow nothing more is stored and no second box is written, but the
        // remaining names are still looked up, so an unknown one is reported as well.
        if (!full) full = !append(scratch, n, p, lineno);
      }
      length = p;
    }
    match_species();
  }

  // Entries appended at LENGTH + 1 onward up to the list's capacity; false
  // (with the box, once) when they do not all fit.
  bool append(const i64* entries, i64 n, i64& length, i64 lineno) {
    // Whatever fits is kept. With 3 places left and 5 entries, 3 are stored, LENGTH grows by 3 and
    // the result is false.
    const i64 room = MAX_SPECIES - length;
    const i64 take = n < room ? n : room;
    for (i64 k = 0; k < take; ++k) prof_.list[length + k] = entries[k];
    length += take;
    if (take == n) return true;
    Box b = rd_.reading_box();
    b.line().add("  REPORT PROFILE COMPONENTS on line ").I(lineno, 6);
    b.line().add("  lists more than ").I(MAX_SPECIES, 5).add(" components.");
    rd_.fail(b);
    return false;
  }

  // Each element of the list replaced by the first species of the slot that
  // belongs to it.
  void match_species() {
    // Replaces the list in place, element number by 1-based species number. An element without a
    // species becomes 0 and gets a box, and the loop goes on so that all mismatches are reported
    // in one read.
    const i64 nsp = s_.KinSpeciesHeader[1];
    for (i64 k = 0; k < prof_.header[1]; ++k) {
      const i64 e = prof_.list[k];
      i64 found = 0;
      for (i64 j = 1; j <= nsp && j <= MAX_SPECIES && found == 0; ++j)
        if (element_[j - 1] == e) found = j;
      prof_.list[k] = found;
      if (found != 0) continue;
      char name[40];
      eqs_int number = e, err = 0;
      const eqs_int one = 1;
      fblank(name, sizeof name);
      // The reverse of the lookup in profile_components: a blank name with a number given asks for
      // the name, here for the message.
      EQX_SCDELIDX(&one, name, &number, &err, sizeof name);
      rd_.errors() += err;
      Box b = rd_.reading_box();
      b.line().add("  Reactant selection element ").add(kDq).add(rtrim(std::string_view(name, sizeof name))).add(kDq);
      b.empty();
      b.text("  does not match any loaded SCD component or structure.");
      rd_.fail(b);
    }
  }

  // Selects all species in order, cut off at the list's capacity: with 5 species the list is 1, 2,
  // 3, 4, 5. It overwrites any list already there.
  void default_profile() {
    const i64 n = s_.KinSpeciesHeader[7];
    const i64 m = n < MAX_SPECIES ? n : MAX_SPECIES;
    for (i64 k = 0; k < m; ++k) prof_.list[k] = k + 1;
    prof_.header[1] = m;
  }

  // --- mechanism selection ---

  // The slot of the table that holds the mechanism of that name (only a
  // filled slot has a name), 0 none.
  i64 matching_slot(std::string_view name8) const {
    const std::string_view want = rtrim(name8);
    // Blanks at the end do not count. An empty name is refused outright, because it would
    // otherwise match the first unnamed slot.
    for (i64 k = 1; k <= MAX_MECH; ++k)
      if (!want.empty() && text_elem(names_, kMechNameLen, k).trimmed() == want) return k;
    return 0;
  }

  // A name already in the table is reused at once. A new name needs an offered slot: a file is
  // loaded immediately, while the built-in network is put off to the end of reading.
  void mechanism(bool file) {
    Fixed<40> name(ltrim(rd_.value()));
    name.str().upper();
    // A view into the local name, valid only until this method returns; pending_ therefore takes a
    // copy.
    const std::string_view name8 = rtrim(name.full().substr(0, kMechNameLen));
    if (name8.empty()) {
      Box b = rd_.reading_box();
      b.line().add("  No mechanism named on line ").I(rd_.lineno(), 6);
      quoted_field(b);
      rd_.fail(b);
      return;
    }
    const i64 match = matching_slot(name8);
    if (match != 0) {
      *slot_ = match;
      // The matched mechanism replaces the default, so end_of_reading builds nothing.
      default_needed_ = false;
      if (file)
        taken_from_slot();
      else
        default_profile();
      return;
    }
    if (!offered_) {
      slots_box(name8);
      stop_ = Stop::Read;
      return;
    }
    new_mech_ = true;
    // default_needed_ stays true here, and that is what makes end_of_reading build the network
    // under the pending name.
    if (!file) {
      // Built at the end of reading, and named then.
      pending_.assign(name8);
      return;
    }
    default_needed_ = false;
    if (!load_file(name8)) {
      stop_ = Stop::Load;
      return;
    }
    taken_from_slot();
  }

  // A compiled network file into the offered slot, named once it is in and
  // checked.
  bool load_file(std::string_view name8) {
    // The loader expects the new name in the table it is given, so it gets a private copy with the
    // name entered. The shared table changes only after the load and the check succeed, and a
    // failure needs no undoing.
    char names[MAX_MECH * kMechNameLen];
    std::memcpy(names, names_, sizeof names);
    text_elem(names, kMechNameLen, *slot_).assign(name8);
    pending_or_file_ = name8;
    const i64 errors = xks_slot(s_, 1, dir_, names, *slot_, tag_, caps_, luerr_, lulog_, start_count_, entry_count_);
    rd_.errors() += errors;
    if (errors != 0 || !checked()) return false;
    text_elem(names_, kMechNameLen, *slot_).assign(name8);
    return true;
  }

  // Cases of a slot now holding the mechanism of an FCC MECH FILE statement.
  void taken_from_slot() {
    // Replaces the whole riser option record with the one stored with the mechanism. Option
    // statements read before FCC MECH FILE are thereby lost, and those after it override the
    // stored values.
    std::memcpy(thermo_, s_.MechThermoOptions, sizeof s_.MechThermoOptions);
    std::memcpy(opt_.data(), s_.MechRiserOptions, sizeof s_.MechRiserOptions);
    default_profile();
  }

  // The mechanism of the end of reading: found by name, or the built-in
  // network built into the offered slot. False when the read goes on with
  // the conversion factors alone.
  bool default_mechanism() {
    // If new_mech_ is set, FCC MECH DATA has already searched the table, made sure of a slot and
    // left a name in pending_. Otherwise the built-in name is looked up first, so that an earlier
    // build is reused.
    if (!new_mech_) {
      const i64 match = matching_slot(kBuiltinName);
      if (match != 0) {
        *slot_ = match;
        default_profile();
        return true;
      }
      if (!offered_) {
        slots_box(kBuiltinName);
        return false;
      }
      pending_.assign(kBuiltinName);
    }
    if (!build_builtin()) return false;
    default_profile();
    return true;
  }

  // The steps depend on each other: clear the slot and the build area, put in the default options,
  // fill the network, check it, and name it last. Any failure returns before the naming.
  bool build_builtin() {
    // Must precede the default options, which are written into the slot itself.
    std::memset(static_cast<void*>(&s_), 0, sizeof s_);
    std::memset(static_cast<void*>(&b_), 0, sizeof b_);
    EQX_RISOPDEF(s_.MechRiserOptions);
    new_mech_ = true;
    const i64 thermo_words = MECH_THERMO_WORDS;
    // EQX_THMOPDEF reports through the running error count, so failure is recognised by comparing
    // it with the count before the call.
    const i64 before = rd_.errors();
    EQX_THMOPDEF(s_.MechThermoOptions, &thermo_words, &luerr_, &lulog_, &rd_.errors());
    if (rd_.errors() != before) return false;
    const i64 errors = fill_builtin(s_, b_, caps_, model_, luerr_, lulog_);
    pending_or_file_ = pending_.trimmed();
    rd_.errors() += errors;
    if (errors != 0 || !checked()) return false;
    text_elem(names_, kMechNameLen, *slot_).assign(pending_.trimmed());
    return true;
  }

  // The kinetic blocks' check of the network just built or loaded into the
  // slot; a refused network fails the read.
  bool checked() {
    // Reads the name from pending_or_file_, which must be set just before; both load_file and
    // build_builtin do so.
    const Fixed<kMechNameLen> mech(pending_or_file_);
    const i64 refused = check_mechanism(KinSlot(s_, nullptr), model_, mech.text(), luerr_, lulog_);
    rd_.errors() += refused;
    return refused == 0;
  }

  CfgReader& rd_;
  MechSlot& s_;
  MechBuild& b_;
  const i64* caps_;
  char* names_;
  i64* slot_;
  Words<Opt> opt_;
  i64* gopt_;
  i64* thermo_;
  char* title_;
  char* tag_;
  ProfSel& prof_;
  i64* element_;
  char* ws_;
  i64* debug_;
  Splines& spl_;
  i64* mfunit_;
  eqs_int* start_count_;
  eqs_int* entry_count_;
  FText dir_, model_;
  i64 luerr_, lulog_;
  // Fixed at construction: true if the caller supplied a slot number that a new mechanism may
  // fill.
  bool offered_;
  bool default_needed_ = true;
  bool new_mech_ = false;
  Stop stop_ = Stop::None;
  Fixed<kMechNameLen> pending_;     // the name the built-in network is built under
  // Only a view. After load_file it points into a local of mechanism(), so it must not be read
  // outside the check it was set for.
  std::string_view pending_or_file_;  // the name of the network being checked
  Fixed<8> repopt_;
};

}  // namespace

// The parameter list is a fixed calling interface: arguments are matched by position, so those not
// used here stay in place unnamed. Of the text lengths at the end only those of dir and model are
// used; the other texts have fixed lengths.
extern "C" void EQX_RISRCFG(
    const char* dir, const char* model, char* title, const eqs_int* mech_opt_words, const eqs_int* kincap2,
    const eqs_int* max_species, const eqs_int* max_components, const eqs_int* max_rxn_class,
    const eqs_int* max_sel_class, const eqs_int* max_act_group, const eqs_int* kincap9, const eqs_int* kincap10,
    const eqs_int* max_int_rxn, const eqs_int* max_ext_rxn, const eqs_int* max_rev_rxn,
    const eqs_int* max_extgrp_idx, const eqs_int* max_extgrp_ptr, const eqs_int* kincap16,
    const eqs_int* kincap17, const eqs_int* kincap18, const eqs_int* max_intrxn_rcoef,
    const eqs_int* max_intrxn_pcoef, const eqs_int* max_ng_ptr, const eqs_int* kincap22, const eqs_int* kincap23,
    const eqs_int* max_mech, char* mech_names, eqs_int* slot, char* tag, eqs_log* selected,
    eqs_int* ext_prod_start_count, eqs_int* ext_prod_entry_count, eqs_int* mech_riser_options,
    eqs_int* riser_options, eqs_int*, void* p33, eqs_int*, eqs_int*, void* p38, eqs_int*, eqs_int*, eqs_int*, char*,
    eqs_int*, char*, eqs_int*, double*, eqs_int*, eqs_int*, eqs_int* thermo, eqs_int*, eqs_int*, eqs_int*, eqs_int*,
    eqs_int*, eqs_int*, char*, char*, char*, double*, eqs_int*, eqs_int*, eqs_int*, eqs_int*, eqs_int*, eqs_int*,
    eqs_int*, eqs_int*, eqs_int*, eqs_int*, double*, double*, eqs_int*, eqs_int*, eqs_int*, eqs_int*, eqs_int*,
    eqs_int*, eqs_int*, eqs_int*, eqs_int*, eqs_int*, eqs_int*, eqs_int*, eqs_int*, eqs_int*, eqs_int*, eqs_int*,
    eqs_int*, double*, eqs_int*, eqs_int*, double*, double*, void* k96, void* k97, void* k98, void*, void* k100,
    void* k101, void* k102, void* k103, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*,
    void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, eqs_int*, void*,
    void*, const eqs_int* err_unit, const eqs_int* log_unit, eqs_int* nerr, eqs_len dir_len, eqs_len model_len,
    eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len, eqs_len) {
  *nerr = 0;
  *selected = 0;
  // The order is a contract with the code that loads, fills and checks a slot. The fifth entry is
  // a constant and not an argument, which shifts the later capacities by one against the parameter
  // list.
  const i64 caps[kMaxkinCount] = {*mech_opt_words,   *kincap2,          *max_species,    *max_components,
                                  MECH_THERMO_WORDS, *max_rxn_class,    *max_sel_class,  *max_act_group,
                                  *kincap9,          *kincap10,         *max_int_rxn,    *max_ext_rxn,
                                  *max_rev_rxn,      *max_extgrp_idx,   *max_extgrp_ptr, *kincap16,
                                  *kincap17,         *kincap18,         *max_intrxn_rcoef, *max_intrxn_pcoef,
                                  *max_ng_ptr,       *kincap22,         *kincap23,       *max_mech};
  MechSlot& s = fcc::risr::slot_of(mech_riser_options);
  // The void pointers are cast without a check, so the caller must pass blocks of exactly these
  // layouts.
  auto& prof = *static_cast<ProfSel*>(k96);
  auto& spl = *static_cast<Splines*>(k100);
  const FText dirt(dir, dir_len), name(model, model_len);
  // The reader works on the caller's error count itself, so errors added through rd are in *nerr
  // without a copy at the end.
  CfgReader rd(dirt, name, *err_unit, *log_unit, *nerr);
  Reader r(rd, s, *static_cast<MechBuild*>(k103), caps, mech_names, slot, riser_options, static_cast<i64*>(p33),
           thermo, title, tag, prof, static_cast<i64*>(p38), static_cast<char*>(k97), static_cast<i64*>(k98), spl,
           static_cast<i64*>(k102), ext_prod_start_count, ext_prod_entry_count, dirt, name, *err_unit, *log_unit);
  r.presets();
  // The two early returns leave the presets in place, *selected at 0 and the conversion factors
  // unwritten.
  if (!rd.first_call(g_first, kExamples)) return;
  if (!rd.open()) return;
  const bool to_end = r.statements();
  rd.close();
  // Runs even when a mechanism file failed to load, so errors in the spline points are reported in
  // the same read.
  r.check_breaks();
  if (to_end) r.end_of_reading();
  *selected = r.new_mechanism() ? 1 : 0;
  i64* mfunit = static_cast<i64*>(k102);
  // Covers both a file without MASS FLOW UNIT and one whose unit was refused, as *mfunit is then
  // still 0 from the presets.
  if (*mfunit < 1) *mfunit = g_first.code[0];
  // Computed even if the statements or the mechanism failed; only the two early returns above skip
  // it.
  conversion_factors(static_cast<double*>(k101), *mfunit, *err_unit, *log_unit, *nerr);
}
