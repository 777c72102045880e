// The blocks whose model description the host holds (the equilibrium-
// catalyst balance, the effluent calculation, the lump-property model and
// the six correlation models): their layouts as the rows of the model
// library's family table give them (host/programs/families.h; the library keeps
// each beside its family), and the command fccfixed that writes a block's
// model files from them.
//
// A layout names each position of the block, gives its unit class (by an
// example unit; the label carries the current unit of that class), whether
// the plant specifies it (an input, flagged 'N') and a start value in the
// example unit. Each equation is named after the position it determines.
// The non-zero pattern is taken from the model routine itself: every
// variable whose change moves a residual at two points of the block, row by
// row in rising position (the equilibrium-catalyst balance's order). The
// start of the short-protocol blocks is their solution from the inputs'
// start values, row by row.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/eqs_host.h"
#include "host/modelfiles/modelfiles.h"

namespace eqhost::fixed {

using i64 = std::int64_t;

enum class Call { Short, Twelve };

struct Position {
  std::string name;        // the variable's name (letters, digits and "_")
  std::string_view unit;   // example unit of its class ("" for none)
  double start = 0.0;      // in the example unit
  bool input = false;      // specified by the plant
  bool own = false;        // held in the model's own unit (its equations fix it), not the unit set's
};

struct Layout {
  std::string_view routine;
  std::string_view title;
  std::string_view probe;  // the routine the pattern is taken from (the balance's residual routine)
  Call call = Call::Short;
  i64 nvar = 0, neqn = 0;
  std::vector<Position> vars;  // nvar
};

// The layout of a routine; nothing for a routine without one.
std::optional<Layout> layout(std::string_view routine);

// The routine's address by name (the model library's), or nullptr with the reason.
using Resolver = std::function<void*(const std::string& routine, std::string* why)>;

// The model files of block NAME of a layout in DIR, from the routine RESOLVE
// finds: the start, the pattern and the four data sets (variables,
// parameters, sparsity, plant), written all or none. False with the reason.
bool write_block(const Layout& l, std::string_view dir, std::string_view name, const Resolver& resolve,
                 std::string* why);

// fccfixed ROUTINE NAME [--units SET]: the block's files in the working
// folder. Exit status 0 written, 1 not written, 2 a wrong command line or a
// routine without a layout.
int command(const std::vector<std::string>& args, const Resolver& resolve);

}  // namespace eqhost::fixed
