// A dense-bed block for tests: its configuration file, the collocation data
// the driver lays it out from (written through EQS_MCDFIL, as the builder
// will), its counts, and calls of the block through the plant dispatcher
// PLANTDSP, which hands it to the host's driver and the family's entry.
#pragma once

#include <string>
#include <vector>

#include "host/eqs_host.h"

namespace fcctest::rgdb {

struct Options {
  bool segregated = false;
  int standpipes = 1, outlets = 1;
  bool spent_top = false;
  std::string method = "KUNI";
  std::vector<eqs_int> orders = {3, 3, 3, 3};
  std::vector<double> breaks = {0.0, 0.02, 0.1, 0.55, 1.0};
  bool derivatives = false;
  std::string extra;  // further statements, one a line
};

// The configuration text: five gases, the options, the splines.
std::string cfg_text(const Options& o);

struct Counts {
  eqs_int npv = 0, nlump = 0, ne1 = 0, nel = 0, points = 0, nvar = 0, neqn = 0;
};
Counts counts(const Options& o);

// The collocation data of the block (DIR with its trailing "/"); false when
// the host refused.
bool write_mcd(const std::string& dir, const std::string& name, const Options& o);

// The declared pattern of a configuration, by the sparsity driver (the
// instance read from DIR/NAME.CFG); rows and columns 1-based in entry order,
// the row starts of the NEQN rows. ok is false when the driver's count
// checks failed.
struct Pattern {
  bool ok = false;
  std::vector<eqs_int> rows, cols, irow;
  eqs_int nrows = 0;
};
Pattern pattern(const std::string& dir, const std::string& name, eqs_int trace = 0);

// The block's arrays and calls through the dispatcher.
struct Block {
  std::string name;
  Options opt;
  Counts c;
  std::vector<double> x, f, a;
  std::vector<eqs_int> irow, jcol, idir;

  Block(std::string model, const Options& o);
  // Writes NAME.CFG and NAME.mcd into DIR.
  bool write_files(const std::string& dir) const;
  // The pattern of the block's configuration (DIR/NAME.CFG) for mode 7.
  bool use_pattern(const std::string& dir);
  // A smooth state away from every guard: each variable its own value in
  // [0.5, 1.5].
  void smooth_state(unsigned seed = 1);
  // One call of the block in MODE; the INFO the dispatcher returns.
  eqs_int call(eqs_int mode, eqs_int* ideriv = nullptr);
  // Column (1-based) of point variable K at point P; of lumped variable K.
  eqs_int point_col(eqs_int p, eqs_int k) const { return (p - 1) * c.npv + k; }
  eqs_int lumped_col(eqs_int k) const { return c.points * c.npv + k; }
  double& xp(eqs_int p, eqs_int k) { return x[static_cast<std::size_t>(point_col(p, k) - 1)]; }
  double& xl(eqs_int k) { return x[static_cast<std::size_t>(lumped_col(k) - 1)]; }
  // Row (1-based) in the block of row R (1-based) of point P; 0 for the
  // first point of a spline after the first, which carries no rows.
  eqs_int row(eqs_int p, eqs_int r) const;
  // Positions of the points (the driver's layout).
  std::vector<double> positions() const;
};

}  // namespace fcctest::rgdb
