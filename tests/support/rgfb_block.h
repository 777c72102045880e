// A freeboard block for tests: its configuration file, its collocation data
// (written through EQS_MCDFIL as a build would), its pattern from the
// family's own pattern routine, a state at a realistic operating point and
// calls through the plant dispatcher and the host's distributed-model
// driver, as a plant of one block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/eqs_host.h"

namespace fcctest::rgfb {

struct Splines {
  std::vector<eqs_int> orders;  // per spline
  std::vector<double> breaks;   // orders.size() + 1, from 0 to 1
  // The default configuration: 4 cubic splines on 0, 0.02, 0.1, 0.55, 1.0.
  static Splines standard();
  // NSPL splines of one order on equal lengths.
  static Splines even(int nspl, eqs_int order);
  eqs_int nspl() const { return static_cast<eqs_int>(orders.size()); }
  eqs_int points() const;
};

struct Counts {
  eqs_int nvar = 0, neqn = 0, nnz = 0;
};
// The family's closed-form counts (EQS_RGFBNMNZ).
Counts counts(const Splines& s);

// The configuration's text: MODE TYPE, the spline statements (none for the
// standard splines) and the extra lines.
std::string cfg_text(const Splines& s, std::string_view extra = {});

// The declared non-zeros (EQS_RGFBASDR with the columns of a model
// description), in row order, with the row starts IROW (NEQN + 1 words);
// NERR is what the pattern's count checks added.
struct Pattern {
  std::vector<eqs_int> rows, cols, irow;
  eqs_int neq = 0, nerr = 0;
};
Pattern pattern(const Splines& s, eqs_int trace = 0, eqs_int unit = 0);

// The collocation data of model NAME in DIR; false when the host refused.
bool write_mcd(const std::string& dir, const std::string& name, const Splines& s);

// A state at a realistic operating point in the host's current (English)
// units, the profile varying along the height. BAND puts the oxygen partial
// pressure inside the kinetic power law's band (below 1e-4 kPa) and all
// three oxygen exponents below 1.
std::vector<double> state(const Splines& s, bool band = false);
// Column (1-based) of point variable VAR (1..80) at point P, and of lumped
// variable J (1..136).
inline eqs_int col(eqs_int p, eqs_int var) { return (p - 1) * 80 + var; }
eqs_int lumped_col(const Splines& s, eqs_int j);

// One freeboard block, called as the host calls a plant of one block.
struct Block {
  std::string name;
  Splines s;
  Counts c;
  Pattern p;
  std::vector<double> x, f, a;
  std::vector<eqs_int> idir;
  eqs_int ideriv = 0;

  Block(std::string model, Splines splines);
  // Make the block's model the host's current model ("MDL").
  void select() const;
  // PLANTDSP with the mode, for the current model; returns INFO.
  eqs_int call(eqs_int mode);
};

}  // namespace fcctest::rgfb
