// A plant assembled from its description and its blocks' model files: the
// host's concatenated arrays as the dispatcher takes them (counts, start
// pointers, row starts, columns, directions, variables, residuals and
// Jacobian values), the names of every variable and equation, and the
// unknowns of the Newton solve: the classes of connected variables less the
// fixed ones, with the plant Jacobian's pattern reduced onto them. The
// plant is made by passes (assembly.h: the blocks loaded, the statements
// resolved, the plant judged (judgements.h), the unknowns chosen, the
// pattern reduced); assemble calls them in order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/family_table.h"
#include "host/modelfiles/modelfiles.h"
#include "host/runner/faults.h"
#include "host/runner/plantfile.h"

namespace eqhost::runner {

struct Block {
  std::string name;  // the model name
  std::string type;  // the model type as passed to the dispatcher (at least 8 characters); a direct block's routine
  std::string entry;  // the entry routine its model files name (upper case; "" when none)
  CallForm form = CallForm::Dispatcher;
  void* routine = nullptr;  // a direct block's routine, once resolved
  int line = 0;      // the block statement
  i64 nvar = 0, neqn = 0, nnz = 0;
  std::vector<std::string> vars;  // variable names of the model files
  std::vector<std::string> eqns;  // equation names
  std::vector<i64> rows, cols;    // declared pattern, block-local, equation after equation
  std::vector<double> x0;         // initial values of the model files
  std::vector<char> specified;    // per variable: flagged as to be specified ('N')
  mdl::VariableData stored;       // the variable data as read (labels, flags), to write the solved values back
  const FccFamily* row = nullptr;  // its family's row in the model library's table (nullptr: none)
  i64 ideriv = 0;                 // derivative option after set-up
  bool analytic() const { return ideriv > 0; }
  // "NAME (TYPE): n variables, n equations, n non-zeros, <kind of> Jacobian";
  // a direct block's type reads "ROUTINE, direct, <form> form".
  std::string summary() const;
};

struct Plant {
  std::string source;       // the plant file, for messages
  std::string model_dir;    // as the host setting "MDIR" holds it
  std::string report_path;  // the report file written on success; empty: standard output
  UnitSetChoice units = UnitSetChoice::Default;
  double tolerance = 1e-8, damping = 1.0;
  i64 iterations = 50;
  std::vector<SettingDecl> settings;  // host settings for the run, in plant-file order

  std::vector<Block> blocks;

  // The host's arrays. Values are 1-based numbers as the dispatcher reads
  // them; entry k of a vector is element k+1.
  i64 nvtot = 0, netot = 0, nztot = 0;
  std::vector<i64> nvars, neqns, ndirs;  // per block
  std::vector<i64> varptr, eqnptr, nzptr;  // per block, and one past the end
  std::vector<i64> irow;                   // netot + 1
  std::vector<i64> jcol;                   // nztot
  std::vector<i64> idir;                   // nvtot
  std::vector<double> x, f, a;

  // The role the plant's statements and the model files' flags give each
  // variable: fixed (by a fix statement, itself or through a connection),
  // specified (flagged so in its model files, every variable of its class
  // flagged and none freed), free (flagged, yet an unknown: freed, or
  // connected to an unknown) or an unknown; and whether a connection names it.
  enum class Role : char { Unknown, Fixed, Specified, Free };
  std::vector<Role> roles;       // per plant variable
  std::vector<char> connected;   // per plant variable

  // The classes of connected variables, as the connections made them: per
  // plant variable, the first variable (in plant order) of its class.
  std::vector<i64> class_of;
  // The unknowns.
  std::vector<i64> unknown_of;   // per plant variable: its unknown (0-based), -1 when fixed
  std::vector<char> fixed;       // per plant variable
  // The variables fixed at the values of their model files, because every
  // member of their class is flagged and no fix states one, in plant order.
  std::vector<i64> specified_by_files;
  // The connections as given (plant variables, 0-based, and the statement's
  // line), for checks that need the blocks set up.
  struct Connection {
    i64 a = 0, b = 0;
    int line = 0;
  };
  std::vector<Connection> connections;
  // The physical ranges the plant states (`range` statements): a plant
  // variable (0-based), its range and the statement's line.
  struct StatedRange {
    i64 var = 0;
    double lo = 0.0, hi = 0.0;
    int line = 0;
  };
  std::vector<StatedRange> stated_ranges;
  std::vector<i64> unknown_var;  // per unknown: its first plant variable (0-based)
  i64 n = 0;                     // number of unknowns, equal to netot
  // The reduced Jacobian (equations by unknowns) compressed by column, row
  // numbers 0-based and ascending in each column.
  std::vector<i64> ap, ai;
  std::vector<i64> nz_slot;  // per plant non-zero: its place in the reduced values, -1 when fixed

  // Names for messages: "BLOCK.VARIABLE" and "BLOCK: equation" (0-based numbers).
  std::string var_name(i64 v) const;
  std::string eqn_name(i64 e) const;
  std::string unknown_name(i64 u) const { return var_name(unknown_var[static_cast<std::size_t>(u)]); }
  std::size_t block_of_var(i64 v) const;
  std::size_t block_of_eqn(i64 e) const;
  // The label its block's variable data give variable v ("" when none).
  const std::string& var_label(i64 v) const;

  // Unknowns from the variables, and the variables of every class from the unknowns.
  std::vector<double> unknowns() const;
  void set_unknowns(const std::vector<double>& u);
  // The reduced Jacobian values from the plant's.
  void reduce(std::vector<double>& values) const;
};

// What the judgements read of the labels (judgements.cpp).
//
// The unit class (eqhost::units::Class) of a variable's label: that of the
// longest tail of the label after its first word (the variable's name) that
// the host knows as a unit, a leading "deg " dropped; kNoClass when none,
// and for a label that fills its 30 characters (its unit may be cut).
int label_unit_class(std::string_view label);
// The host's code of that unit (0 when none).
i64 label_unit_code(std::string_view label);

// The basis of a composition, from the last word of a variable's label:
// "mf" mole fraction, "wf" weight fraction, "wtpct" weight percent,
// "volpct" volume percent. Other labels (a plain "pct", "ppm") name no basis.
enum class CompositionBasis { None, MoleFraction, WeightFraction, WeightPercent, VolumePercent };
CompositionBasis label_composition_basis(std::string_view label);

// A fraction: a label whose last word is a share word (host/runner/shares.h:
// a composition basis, or a number without unit marked as a share: "pct",
// "%", "ppm", "ppm_wt", "Wfrac", "wt_pct", "mol_p", as the models write them).
bool label_is_fraction(std::string_view label);

// The unit of plant variable V as its label names it ("" when it names
// none): the host's text of the unit the runner takes the variable to be
// held in, or a share word's meaning where the host has no unit text
// ("mole fraction"). The listings and the refusals say it so.
std::string_view listed_unit(const Plant& p, i64 v);

// Build the plant of a description. plant_dir is the plant file's directory
// ("" for the current one). The faults are added to FAULTS, which holds
// those of reading T and no other: the passes in order, the blocks loaded
// and the statements resolved, then (when no fault was found) the
// judgements of the plant, its unknowns chosen, its reduced pattern built
// and its unknowns judged; each stage after a fault is skipped, and nothing is
// returned when there is any. Of a description that is not complete (a
// statement was refused) the faults of the statements read are collected
// (names, connections, conflicts), not those of the plant as a whole (its
// unit set, its specified values, its squareness). With PARTIAL, a plant
// that has faults is left there as far as it was assembled: the blocks that
// loaded, with the roles of their variables as far as the statements that
// resolved give them (for a listing of a faulty plant); it has no unknowns.
std::optional<Plant> assemble(const PlantText& t, const std::string& plant_dir, Faults& faults,
                              std::optional<Plant>* partial = nullptr);
// The text of a role: "fixed", "specified", "free" or "unknown", with
// ", connected" when a connection names the variable.
std::string role_text(const Plant& p, i64 v);

// Read and build the plant of a plant file's text in one pass (for tests
// and tools that take a plant's text): its faults added to ERRORS as the
// runner says them (Faults::listing: in line order, faults of no line last,
// at most a hundred). The folders are not settled (the runner's preparation
// settles them between the reading and the assembly), nor are the plant's
// files checked.
std::optional<Plant> load_plant(std::string_view text, const std::string& source, const std::string& plant_dir,
                                std::vector<std::string>& errors);

}  // namespace eqhost::runner
