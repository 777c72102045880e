// What the unit example's tests share: the committed example (and the
// partial burn's state beside it), the built programs run as commands,
// the figures and refusals docs/unit.md quotes beside a run's, a plant
// file's `fix` lines and blocks, a stored value of the model files, the
// coke's element weights and the regenerator families' coke-heat
// convention, the riser's species and the host component each is, the
// elements a set of flows carries, and the regenerator side's heat terms
// from a report.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/components/compdb.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/support/host_fixture.h"
#include "tests/support/report_listing.h"

namespace unitex {

namespace fs = std::filesystem;

inline const fs::path kExample = fs::path(FCC_SOURCE_DIR) / "examples" / "unit";

// The partial burn's state, from which the unit at 75 % of the air starts:
// a folder of its own beside the unit's.
inline const fs::path kPartialExample = fs::path(FCC_SOURCE_DIR) / "examples" / "unit-partial";

// A program of the build (fccplant, fccbuild, ...).
inline std::string bin(const std::string& program) { return (fs::path(FCC_BINARY_DIR) / program).string(); }

// A command run in a shell, its console in LOG; its exit status (-1 when
// it did not exit).
inline int run_command(const std::string& cmd, const fs::path& log) {
  const int rc = std::system(("(" + cmd + ") >'" + log.string() + "' 2>&1 </dev/null").c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// A plant file's `fix` line of VARIABLE (BLOCK.NAME): the line's start,
// then its value.
inline std::regex fix_line(const std::string& variable) {
  return std::regex("(^|\\n)fix[ \\t]+" + std::regex_replace(variable, std::regex("\\."), "\\.") +
                    "[ \\t]+([^ \\t\\n]+)");
}

// PLANT's `fix` of VARIABLE set to VALUE: its `fix` lines of the variable
// rewritten, or one added at the end when it has none.
inline void set_fix(const fs::path& plant, const std::string& variable, const std::string& value) {
  std::string text = fcctest::read_file(plant);
  const std::regex line = fix_line(variable);
  if (std::regex_search(text, line))
    text = std::regex_replace(text, line, "$1fix " + variable + " " + value);
  else
    text += "fix " + variable + " " + value + "\n";
  std::ofstream(plant, std::ios::trunc) << text;
}

// PLANT's `fix` of VARIABLE made a `free` (the variable then solved for).
inline void free_fix(const fs::path& plant, const std::string& variable) {
  std::string text = fcctest::read_file(plant);
  const std::regex line = fix_line(variable);
  ASSERT_TRUE(std::regex_search(text, line)) << variable;
  text = std::regex_replace(text, line, "$1free " + variable);
  std::ofstream(plant, std::ios::trunc) << text;
}

// The blocks a plant file names, in order.
inline std::vector<std::string> plant_blocks(const fs::path& plant) {
  std::istringstream in(fcctest::read_file(plant));
  std::vector<std::string> blocks;
  for (std::string l; std::getline(in, l);) {
    std::istringstream w(l);
    std::string word, name;
    if (w >> word >> name && word == "block") blocks.push_back(name);
  }
  return blocks;
}

// The value of VARIABLE (BLOCK.NAME) in the model files of folder DIR.
inline double stored(const fs::path& dir, const std::string& variable) {
  const std::size_t dot = variable.find('.');
  std::string why;
  const auto v = eqhost::mdl::read_variables(dir.string(), variable.substr(0, dot), &why);
  EXPECT_TRUE(v) << variable << ": " << why;
  if (!v) return NAN;
  for (std::size_t i = 0; i < v->names.size(); ++i)
    if (v->names[i] == variable.substr(dot + 1)) return v->values[i];
  ADD_FAILURE() << variable << " is not a variable of its block";
  return NAN;
}

// Coke element weights of the catalyst streams.
constexpr double kC = 12.01115, kH = 1.00797;
// Heat the dense bed and the freeboard take from their energy balances per
// kg of coke burnt, besides the coke's desorption heat DH_COKE_DESORP: both
// add 217.39 kcal/kg to the catalyst's enthalpy change (the same coke burnt
// heats either vessel alike).
constexpr double kCokeHeat = 217.39;

// A copy of the committed example FROM in DIR/unit, its reports left out.
inline fs::path copy_committed(const fs::path& dir, const fs::path& from = kExample) {
  const fs::path copy = dir / "unit";
  fs::create_directories(copy);
  for (const auto& e : fs::directory_iterator(from))
    if (e.path().extension() != ".rpt") fs::copy_file(e.path(), copy / e.path().filename());
  return copy;
}

// What docs/unit.md quotes of the runs the unit's tests make, beside what
// the runs print: so that a change of damping or of a connection fails a
// test until the page follows.
//
// A page of docs/ (PAGE, "unit.md") with every run of white space one
// blank: a figure is found whatever the page's line breaks.
inline std::string folded_page(const char* page) {
  return std::regex_replace(fcctest::read_file(fs::path(FCC_SOURCE_DIR) / "docs" / page), std::regex("\\s+"), " ");
}
inline std::string unit_page() { return folded_page("unit.md"); }

// The numbers the page quotes where PATTERN (a regular expression on the
// folded page, each group a number) matches; it must match once.
inline std::vector<double> page_figures(const std::string& pattern) {
  const std::string page = unit_page();
  const std::regex re(pattern);
  std::vector<double> figures;
  auto it = std::sregex_iterator(page.begin(), page.end(), re);
  if (it == std::sregex_iterator()) {
    ADD_FAILURE() << "docs/unit.md quotes nothing that matches \"" << pattern << "\"";
    return figures;
  }
  for (std::size_t k = 1; k < it->size(); ++k) figures.push_back(std::stod((*it)[k].str()));
  EXPECT_EQ(std::distance(it, std::sregex_iterator()), 1) << "docs/unit.md matches \"" << pattern << "\" more than once";
  return figures;
}

// How far a run's iteration count may lie from the one the page quotes:
// an eighth of it, whole (a count below 8 exactly; a larger one the page
// may round, while a change of damping or of a connection moves it by
// more).
inline double iteration_band(double quoted) { return std::floor(quoted / 8); }

// The iteration counts the page quotes where PATTERN matches (a group
// each), beside the RUNS' counts, in turn.
inline void expect_page_iterations(const std::string& pattern, const std::vector<int>& runs) {
  const std::vector<double> quoted = page_figures(pattern);
  ASSERT_EQ(quoted.size(), runs.size()) << pattern;
  for (std::size_t k = 0; k < runs.size(); ++k)
    EXPECT_LE(std::abs(quoted[k] - runs[k]), iteration_band(quoted[k]))
        << "docs/unit.md quotes " << quoted[k] << " iterations where \"" << pattern << "\", the run took " << runs[k];
}

// The page's range of iteration counts LO-HI where PATTERN matches (its two
// groups), beside each of the RUNS' counts.
inline void expect_page_iteration_range(const std::string& pattern, const std::vector<int>& runs) {
  const std::vector<double> quoted = page_figures(pattern);
  ASSERT_EQ(quoted.size(), 2u) << pattern;
  for (const int n : runs)
    EXPECT_TRUE(n >= quoted[0] - iteration_band(quoted[0]) && n <= quoted[1] + iteration_band(quoted[1]))
        << "docs/unit.md quotes " << quoted[0] << "-" << quoted[1] << " iterations where \"" << pattern
        << "\", the run took " << n;
}

// The iteration counts of the solves a runner's console LOG shows, in turn.
inline std::vector<int> converged_iterations(const std::string& log) {
  std::vector<int> counts;
  const std::regex re("The plant converged in ([0-9]+) iterations?");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator(); ++it)
    counts.push_back(std::stoi((*it)[1].str()));
  return counts;
}

// The refusals the page quotes in its section TITLE ("### TITLE"), in
// turn: each a quoted line "unit.plant: the plant is not square: ..." with
// the lines indented under it.
inline std::vector<std::vector<std::string>> page_refusals(const std::string& title) {
  std::istringstream in(fcctest::read_file(fs::path(FCC_SOURCE_DIR) / "docs" / "unit.md"));
  std::vector<std::vector<std::string>> quotes;
  bool inside = false, quoting = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("### ", 0) == 0) inside = line == "### " + title;
    if (inside && line.rfind("    unit.plant: the plant is not square: ", 0) == 0) {
      quotes.push_back({line.substr(4)});
      quoting = true;
    } else if (inside && quoting && line.find_first_not_of(' ') == 6) {
      quotes.back().push_back(line.substr(4));
    } else {
      quoting = false;
    }
  }
  EXPECT_FALSE(quotes.empty()) << "docs/unit.md quotes no refusal in \"" << title << "\"";
  return quotes;
}

// A line of the runner's OUT as the page QUOTED it: the quote's pieces
// between its elisions ("...") in order, the first starting the line and
// the last ending it.
inline bool line_as_quoted(const std::string& line, const std::string& quoted) {
  std::vector<std::string> pieces;
  std::string rest = quoted;
  for (std::size_t at; (at = rest.find("...")) != std::string::npos; rest = rest.substr(at + 3))
    pieces.push_back(rest.substr(0, at));
  pieces.push_back(rest);
  if (pieces.size() == 1) return line == quoted;
  const std::string &first = pieces.front(), &last = pieces.back();
  if (line.size() < first.size() + last.size() || line.compare(0, first.size(), first) != 0 ||
      line.compare(line.size() - last.size(), last.size(), last) != 0)
    return false;
  std::size_t at = first.size();
  const std::size_t end = line.size() - last.size();
  for (std::size_t k = 1; k + 1 < pieces.size(); ++k) {
    const std::size_t found = line.find(pieces[k], at);
    if (found == std::string::npos || found + pieces[k].size() > end) return false;
    at = found + pieces[k].size();
  }
  return true;
}

// Each line of the page's QUOTE printed by the runner in OUT.
inline void expect_quoted(const std::vector<std::string>& quote, const std::string& out) {
  for (const std::string& quoted : quote) {
    std::istringstream lines(out);
    bool found = false;
    for (std::string line; !found && std::getline(lines, line);) found = line_as_quoted(line, quoted);
    EXPECT_TRUE(found) << "docs/unit.md quotes a line the runner does not print:\n" << quoted << "\nit printed:\n"
                       << out;
  }
}

// The riser's feed species (their names in its feed stream) and the host
// component each is.
struct Species {
  const char* riser;  // the riser's name of the species
  const char* comp;   // the host component
};
inline const Species kFeed[] = {
    {"FCC_C_LUMP", "C-Lmp"},   {"FCC_G_LUMP", "G-Lmp"},   {"FCC_L_P_LUMP", "L-P-Lmp"}, {"FCC_L_N_LUMP", "L-N-Lmp"},
    {"FCC_L_AS_LUMP", "L-AS-Lmp"}, {"FCC_L_A1_LUMP", "L-A1-Lmp"}, {"FCC_L_A2_LUMP", "L-A2-Lmp"},
    {"FCC_H_P_LUM", "H-P-Lmp"}, {"FCC_H_N_LUMP", "H-N-Lmp"}, {"FCC_H_AS_LUMP", "H-AS-Lmp"},
    {"FCC_H_A1_LUMP", "H-A1-Lmp"}, {"FCC_H_A2_LUMP", "H-A2-Lmp"}, {"FCC_H_A3_LUMP", "H-A3-Lmp"},
    {"FCC_R_P_LUMP", "R-P-Lmp"}, {"FCC_R_N_LUMP", "R-N-Lmp"}, {"FCC_R_AS_LUMP", "R-AS-Lmp"},
    {"FCC_R_A1_LUMP", "R-A1-Lmp"}, {"FCC_R_A2_LUMP", "R-A2-Lmp"}, {"FCC_R_A3_LUMP", "R-A3-Lmp"},
    {"WATER", "H2O"},          {"NITROGEN", "N2"},        {"OXYGEN", "O2"},           {"CARBON_MONOXIDE", "CO"},
    {"CARBON_DIOXIDE", "CO2"}, {"HYDROGEN_SULFIDE", "H2S"}};

// The riser's final effluent species, in its order, which the stripper's
// components follow (the riser's name, the stripper's, the host component).
struct Effluent {
  const char* riser;
  const char* stripper;
  const char* comp;
};
inline const Effluent kEffluent[] = {
    {"NITROGEN", "N2", "N2"}, {"OXYGEN", "O2", "O2"}, {"CARBON_MONOXIDE", "CO", "CO"},
    {"CARBON_DIOXIDE", "CO2", "CO2"}, {"HYDROGEN_SULFIDE", "H2S", "H2S"}, {"HYDROGEN", "H2", "H2"},
    {"METHANE", "METHANE", "Methane"}, {"ETHANE", "ETHANE", "Ethane"}, {"ETHYLENE", "ETHYLENE", "Ethylene"},
    {"PROPANE", "PROPANE", "Propane"}, {"PROPYLENE", "PROPYLEN", "Propylen"}, {"N-BUTANE", "NBUTANE", "nButane"},
    {"ISOBUTANE", "ISOBUTAN", "Isobutan"}, {"BUTENES", "BUTENES", "Butenes"},
    {"N-PENTANE", "NPENTANE", "nPentane"}, {"ISOPENTANE", "ISOPENTA", "Isopenta"},
    {"PENTENES", "PENTENES", "Pentenes"}, {"FCC_G_LUMP", "G-LMP", "G-Lmp"}, {"FCC_L_P_LUMP", "L-P-LMP", "L-P-Lmp"},
    {"FCC_L_N_LUMP", "L-N-LMP", "L-N-Lmp"}, {"FCC_L_AS_LUMP", "L-AS-LMP", "L-AS-Lmp"},
    {"FCC_L_A1_LUMP", "L-A1-LMP", "L-A1-Lmp"}, {"FCC_L_A2_LUMP", "L-A2-LMP", "L-A2-Lmp"},
    {"FCC_H_P_LUM", "H-P-LMP", "H-P-Lmp"}, {"FCC_H_N_LUMP", "H-N-LMP", "H-N-Lmp"},
    {"FCC_H_AS_LUMP", "H-AS-LMP", "H-AS-Lmp"}, {"FCC_H_A1_LUMP", "H-A1-LMP", "H-A1-Lmp"},
    {"FCC_H_A2_LUMP", "H-A2-LMP", "H-A2-Lmp"}, {"FCC_H_A3_LUMP", "H-A3-LMP", "H-A3-Lmp"},
    {"FCC_R_P_LUMP", "R-P-LMP", "R-P-Lmp"}, {"FCC_R_N_LUMP", "R-N-LMP", "R-N-Lmp"},
    {"FCC_R_AS_LUMP", "R-AS-LMP", "R-AS-Lmp"}, {"FCC_R_A1_LUMP", "R-A1-LMP", "R-A1-Lmp"},
    {"FCC_R_A2_LUMP", "R-A2-LMP", "R-A2-Lmp"}, {"FCC_R_A3_LUMP", "R-A3-LMP", "R-A3-Lmp"},
    {"WATER", "WATER", "H2O"}};

// What a set of component flows (kmol/h) and coke (kg/h) carry: mass and
// the carbon and hydrogen (kmol/h), from the host's molecular weights and
// formulas and the coke's element weight fractions.
struct Elements {
  double mass = 0, carbon = 0, hydrogen = 0;
  void add(const char* comp, double kmol) {
    namespace db = eqhost::comp;
    ASSERT_TRUE(db::ensure_loaded());
    const eqhost::i64 n = db::find(comp);
    ASSERT_GT(n, 0) << comp;
    const db::Component* c = db::get(n);
    mass += kmol * c->mw;
    carbon += kmol * c->atoms[0];
    hydrogen += kmol * c->atoms[1];
  }
  void add_coke(double coke_mass, double c, double h) {
    mass += coke_mass;
    carbon += coke_mass * c / kC;
    hydrogen += coke_mass * h / kH;
  }
};

// The regenerator side's wall losses and the catalyst cooler's duty
// (MM kcal/h).
inline double regenerator_losses(const fcctest::Listing& l) {
  return l("TLINE", "HEAT_LOSS") + l("RGDB", "HEAT_LOSS_TOT") + l("RGDB", "EXT_HEAT_REMOVAL") -
         l("RGDB", "EXT_HEAT_ADDITION") + l("CYC1", "CYCL_HEAT_LOSS") + l("STPIPE", "HEAT_LOSS") +
         l("SLVALVE", "HEAT_LOSS");
}

// The heat (kcal/h) the regenerator's energy balances take for the coke
// burnt in the bed and in the freeboard (kg/h, from their catalyst
// streams): the coke the stripper entrained desorbs with its own heat.
inline double regenerator_coke_heat(const fcctest::Listing& l, double burnt_bed, double burnt_board) {
  const double stripper_coke = l("RGDB", "MASS_STRIPPER_COKE");
  return stripper_coke * l("RGDB", "DH_STRIPPER_COKE_DESORP") +
         (burnt_bed - stripper_coke) * l("RGDB", "DH_COKE_DESORP") - burnt_bed * kCokeHeat +
         burnt_board * (l("FREEBRD", "DH_COKE_DESORP") - kCokeHeat);
}

}  // namespace unitex
