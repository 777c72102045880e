// A riser block for tests: a reader's own copy of the riser's model data
// (as a console build holds it), its configuration file, the closed-form
// counts and the declared pattern of that copy, the collocation data the
// host's driver lays the block out from (written through EQS_MCDFIL, as the
// builder will), a starting state from the initial-value routines, and
// calls of the block through the plant dispatcher PLANTDSP, which hands it
// to the host's driver and the riser's entry.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "riser/riser.h"

namespace fcctest::risr {

using fcc::i64;
using namespace fcc::risr;

// The copy: two instances, one mechanism slot with its lists and build
// scratch, a mechanism-name table and a name workspace.
// The groups of a section of N values in the order of their start words
// (ORDER, words of COUNTS), each group running to the next start (the last
// to the section's end): BASE's value of the group's word (1 when absent),
// varied a little from variable to variable.
void fill_groups(double* sec, i64 n, const i64* counts, std::initializer_list<int> order,
                 const std::map<int, double>& base);

struct Copy {
  InstanceData inst[2];
  MechSlot slot;
  MechLists lists;
  MechBuild build;
  char names[MAX_MECH][kMechNameLen];
  char ws[MAX_SPECIES][kWsNameLen];
};
Copy& copy();
// Zeroes the copy, names blank.
void reset_copy();
// Set-up of instance I of the copy from DIR/MODEL.CFG (DIR with its
// trailing "/"), the slot offered while the name table's entry is blank,
// as the entry routine offers it; with SETTLE the mechanism check settles
// RISR_IOPT word 25 as the entry's set-up does. The error count.
i64 read_copy(const std::string& dir, const std::string& model, int i = 0, bool settle = true,
              i64 luerr = 0, i64 lulog = 0);

struct Options {
  std::vector<i64> orders = {3, 3, 3, 3};
  std::vector<double> breaks = {0.0, 0.02, 0.1, 0.55, 1.0};
  std::string extra;  // further statements, one a line
};
// The configuration text: the splines, then the further statements.
std::string cfg_text(const Options& o);

// The declared pattern of instance 0 of the copy (EQX_RISRASDR): rows and
// columns in entry order, the row starts of the rows, the flags and kinds
// of the entries; ok when the host's count checks passed.
struct Pattern {
  bool ok = false;
  std::vector<eqs_int> rows, cols, irow;
  eqs_int nrows = 0;
};
Pattern pattern(const std::string& model, i64 debug = 0);

struct Block {
  std::string name;
  Options opt;
  Counts c{};
  i64 points = 0;
  std::vector<double> x, f, a;
  std::vector<eqs_int> irow, jcol, idir, rows;  // rows: the row of each entry

  Block(std::string model, const Options& o) : name(std::move(model)), opt(o) {}
  // Writes NAME.CFG into DIR, reads it into the copy, takes the counts and
  // the pattern of the copy, writes NAME.mcd; false when any step failed.
  bool prepare(const std::string& dir);
  // The starting state: a feed and a regenerated catalyst of a working
  // riser, the riser's parameters, the inlet block's starting values at
  // point 1 and along the riser, the every-point block's at every point.
  void initial_state();
  // One call of the block in MODE; the INFO the dispatcher returns.
  eqs_int call(eqs_int mode, eqs_int* ideriv = nullptr);
  // The block's point variables written into the driver's stored profile,
  // as the driver refreshes it before a call (the block set up first).
  void store_profile() const;

  // Columns (1-based): point variable K at point P, lumped variable K.
  i64 point_col(i64 p, i64 k) const { return (p - 1) * c.nvp + k; }
  i64 lumped_col(i64 k) const { return points * c.nvp + k; }
  double& xp(i64 p, i64 k) { return x[static_cast<std::size_t>(point_col(p, k) - 1)]; }
  double& xl(i64 k) { return x[static_cast<std::size_t>(lumped_col(k) - 1)]; }
  // The positions of the inlet block (point 1 and lumped, as block columns).
  std::vector<i64> inlet_columns() const;
  // The first row of point P (0 for a junction copy), 1-based.
  i64 first_row(i64 p) const;
  // Positions of the points.
  std::vector<double> positions() const;
};

}  // namespace fcctest::risr
