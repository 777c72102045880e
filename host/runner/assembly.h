// The passes that make a plant of its description, in the order assemble
// calls them: the blocks loaded, the statements resolved (the connections
// made, the frees, fixes and guesses taken), the plant judged, its unknowns
// chosen and the reduced pattern built. A pass takes the plant as the one
// before left it, an Assembly (the plant, and what the passes work out on
// the way: the classes of connected variables, the statements that fix,
// free or guess each class), and adds what it refuses to the one collection
// of faults. The runner's preparation (runner.cpp) calls assemble between
// the reading of the description and the checks of the plant's files.
#pragma once

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/runner/faults.h"
#include "host/runner/plant.h"
#include "host/runner/plantfile.h"

namespace eqhost::runner {

// Classes of connected variables (finding a root shortens the paths to it).
struct Classes {
  mutable std::vector<i64> parent;
  explicit Classes(i64 n) : parent(static_cast<std::size_t>(n)) { std::iota(parent.begin(), parent.end(), 0); }
  i64 root(i64 v) const {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
  }
  void join(i64 a, i64 b) {
    a = root(a);
    b = root(b);
    if (a != b) parent[std::max(a, b)] = std::min(a, b);  // the first variable stays the root
  }
};

struct Assembly {
  Assembly(const PlantText& t, Plant&& p) : text(t), plant(std::move(p)) {}
  const PlantText& text;
  Plant plant;
  // Names compare in upper case. References to a block whose statement was
  // refused or whose model files cannot be read are not judged again.
  std::set<std::string> unjudged;
  std::vector<std::string> declared;                  // the block names, for the nearest names
  std::map<std::string, std::size_t> block_index;     // upper-cased name -> block
  std::vector<std::map<std::string, i64>> var_index;  // per block: variable name -> index, -1 when named twice
  Classes classes{0};
  i64 joined = 0;  // connections made
  // Per variable: flagged as to be specified by its model files, less the freed ones.
  std::vector<char> flagged;
  // Per class root: every member flagged (the class keeps its stored value).
  std::vector<char> all_flagged;
  std::map<i64, const RefDecl*> freed_by;                // class root -> the first free statement in it
  std::map<i64, const ValueDecl*> fixed_by, guessed_by;  // class root -> statement
};

// The plant's settings and its blocks loaded, their arrays concatenated,
// their names indexed; nothing when its model directory cannot be found.
std::optional<Assembly> load_blocks(const PlantText& t, const std::string& plant_dir, Faults& faults);
// The connections made (each judged first: see connection_refusal), then
// the frees, fixes, guesses and ranges taken, each name resolved.
void resolve_statements(Assembly& a, Faults& faults);
// Every variable of a class takes the class's value; classes not fixed are
// the unknowns.
void choose_unknowns(Assembly& a);
// The reduced Jacobian's pattern, and where each plant non-zero adds in.
void build_reduced_pattern(Plant& p);

}  // namespace eqhost::runner
