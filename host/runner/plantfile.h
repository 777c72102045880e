// The plant description read by the plant runner: a plain text file of
// statements, one a line, words separated by blanks or tabs. Keywords are
// matched in any case; "#" or "!" starts a comment that runs to the end of
// the line; blank lines are skipped.
//
//   directory  <path>                 model directory (model files and .CFG
//                                     files), relative to the plant file;
//                                     default: the plant file's directory
//   units      english | metric       the host's unit set (default english);
//                                     models must be built in the same set
//   block      <name> [<type>]        a model instance; the type is the key
//                                     the dispatcher matches (EQS_CSRC ...),
//                                     by default the first 8 characters of
//                                     the entry routine its model files name
//   block      <name> <routine> direct [full|short|twelve]
//                                     a model instance whose routine the
//                                     runner calls itself, in that calling
//                                     form (default full), as the host calls
//                                     the models that have no dispatcher key
//   connect    <blk>.<VAR> <blk>.<VAR>  the two variables are one
//   fix        <blk>.<VAR> <value>    a specification: the variable is held
//                                     at the value (in the variable's unit)
//   free       <blk>.<VAR>            a variable its model files flag as to
//                                     be specified is an unknown instead
//   setting    <name> <value>         a host setting for the run: DDX, DOFF,
//                                     MAXGROUP (1 to 100), ITER (held at the
//                                     value on every call instead of the
//                                     iteration number), DEQS (the
//                                     dispatcher's trace level)
//   guess      <blk>.<VAR> <value>    initial value instead of the model
//                                     file's
//   range      <blk>.<VAR> <lo> <hi>  a physical range (in the variable's
//                                     unit) that its label does not give
//   tolerance  <value>                converged when no residual exceeds it
//                                     in magnitude (default 1e-8)
//   iterations <n>                    Newton iteration limit (default 50)
//   damping    <value>                largest fraction of a Newton step
//                                     taken, 0 < value <= 1 (default 1);
//                                     steps are halved further while the
//                                     residual norm does not fall
//   report     <file> | stdout        where the model reports go on
//                                     success: a plain file name written in
//                                     the plant file's directory (default
//                                     the plant file's name with ".rpt")
//
// Block names are plain names (they name the model files and the .CFG file)
// of at most 32 characters, distinct in their first 8 characters (the
// families register instances by those). Variable names are those of the
// model files. Block and variable names are compared in upper case (a block
// keeps its spelling for its files). Every statement but block, connect,
// fix, free, guess and setting is given at most once; a setting once per
// name. A value is in its variable's unit: a word after it (a unit) is
// refused, naming that unit. Words that are none of a statement's (its
// keyword, a unit set, a setting, a calling form) are refused with the
// nearest known ones. The file's last line ends with a newline: a file without one looks
// cut (a lost "fix" would fall back to a stored value, a cut number would
// still read as one) and is refused, and so is an empty file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/programs/words.h"

namespace eqhost::runner {

using i64 = std::int64_t;

class Faults;

// A variable named as <block>.<VARIABLE>.
struct VarRef {
  std::string block;
  std::string var;  // upper-cased
  std::string text() const { return block + "." + var; }
};

// How a block is reached: through the dispatcher, or called directly in one
// of the calling forms.
enum class CallForm { Dispatcher, Full, Short, Twelve };

struct BlockDecl {
  std::string name;
  std::string type;  // upper-cased; empty: from the model files; the routine of a direct block
  CallForm form = CallForm::Dispatcher;
  int line = 0;
};

// "full", "short" or "twelve" ("dispatcher" for the dispatcher's blocks).
const char* form_name(CallForm f);

struct RefDecl {
  VarRef ref;
  int line = 0;
};

// A host setting for the run; integer settings hold whole values.
struct SettingDecl {
  std::string name;  // upper-cased
  double value = 0.0;
  int line = 0;
};

struct ValueDecl {
  VarRef ref;
  double value = 0.0;
  int line = 0;
};

// A variable's physical range, stated in the plant (in the variable's
// unit): for a quantity whose label does not say what it is (a valve's
// opening in per cent).
struct RangeDecl {
  VarRef ref;
  double lo = 0.0, hi = 0.0;
  int line = 0;
};

// A statement refused for a word after its value (a unit written with a
// value: "fix B.FLOW 800 t/h"): the variable, the word and the line, for
// the refusal to say the variable's unit once the blocks are loaded.
struct UnitWordDecl {
  VarRef ref;
  std::string word;
  int line = 0;
};

struct ConnectDecl {
  VarRef a, b;
  int line = 0;
};

enum class UnitSetChoice { Default, English, Metric };

struct PlantText {
  std::string source;     // the plant file's name, for messages
  std::string directory;  // as written; empty: the plant file's directory
  int directory_line = 0; // the directory statement (0: none)
  UnitSetChoice units = UnitSetChoice::Default;
  int units_line = 0;     // the units statement (0: none)
  // False when a statement was refused: the rest holds what was read, for
  // the faults of names to be found in the same pass.
  bool complete = true;
  std::vector<std::string> refused_blocks;  // upper-cased names of refused block statements
  bool directory_refused = false;            // a directory statement was refused: the blocks cannot be found
  std::vector<BlockDecl> blocks;
  std::vector<ConnectDecl> connects;
  std::vector<ValueDecl> fixes;
  std::vector<RefDecl> frees;
  std::vector<ValueDecl> guesses;
  std::vector<RangeDecl> ranges;
  std::vector<SettingDecl> settings;
  std::vector<UnitWordDecl> unit_words;  // refused statements, said when the names resolve
  double tolerance = 1e-8;
  i64 iterations = 50;
  double damping = 1.0;
  std::string report;     // empty: default; "stdout"; or a plain file name
  bool report_stdout = false;
};

// Read a plant description, adding its faults to FAULTS (their source the
// plant file's name): what was read, complete false when a statement was
// refused.
PlantText read_plant_text(std::string_view text, Faults& faults);

}  // namespace eqhost::runner
