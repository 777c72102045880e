// The host's component data: the components of the database file
// data/components.dat, found by abbreviation or alias without regard to
// case, numbered from 1 in the order of the file (the alias lines of the
// file are the one table of further names: full names, spellings and
// chemical formulas). Pseudo-components
// (petroleum lumps) get the constants the file does not give estimated from
// their boiling point and gravity.
//
// The exported component routines are thin wrappers over this interface;
// tests and the host programs use it directly. Loading uses the heap; the
// look-ups by number do not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eqhost::comp {

using i64 = std::int64_t;

enum class Kind { Real, Pseudo, Element };

inline constexpr int kAbbrLen = 12;  // abbreviations: at most 12 characters, no blanks
inline constexpr int kNameLen = 32;  // full names and aliases

// Bits of Component::given: the constants the file gave (the others of a
// pseudo-component are estimated).
enum Given : unsigned { kGivenTc = 1, kGivenPc = 2, kGivenVc = 4, kGivenOmega = 8, kGivenCp = 16 };

// Range of the heat-capacity polynomial when the file gives none: one range
// from 50 K to 1000 K (the estimated constants of the lumps).
inline constexpr double kCpFrom = 50.0;
inline constexpr double kCpTo = 1000.0;

struct Component {
  char abbr[kAbbrLen + 1] = {};
  char name[kNameLen + 1] = {};
  Kind kind = Kind::Real;
  double mw = 0.0;             // kg/kmol
  double tb = 0.0;             // normal boiling point, K
  double sg = 0.0;             // specific gravity 60/60 F
  double atoms[5] = {};        // C, H, O, N, S per molecule
  bool vapour = false;         // the constants below are present
  double tc = 0.0;             // K
  double pc = 0.0;             // bar
  double vc = 0.0;             // cm3/mol
  double omega = 0.0;          // acentric factor
  double dipole = 0.0;         // debye
  double assoc = 0.0;          // association factor (Chung viscosity)
  double cp[5] = {};           // ideal-gas Cp/R polynomial, T in K, from t_lo to t_mid
  double cp2[5] = {};          // the same from t_mid to t_hi (a second range)
  double t_lo = kCpFrom;       // K: below, Cp goes on along its tangent at t_lo
  double t_mid = kCpTo;        // K: the end of the first range
  double t_hi = kCpTo;         // K: above, Cp goes on along its tangent at t_hi;
                               // t_hi == t_mid: one range
  bool has_hf = false;         // the heat of formation below is given
  double hf = 0.0;             // ideal-gas heat of formation at 298.15 K, kJ/kmol
  unsigned given = 0;

  bool two_ranges() const { return t_hi > t_mid; }

  std::string_view abbr_view() const { return abbr; }
  std::string_view name_view() const { return name; }
};

// Load the database unless it is loaded: the file the host text setting
// "COMPDB" names when it is not blank, else the component data installed
// with the host (host/settings/installed.h: share/fccmodels/components.dat of the
// build tree or of the installation's prefix). False when no file
// could be read; the reason goes to the host's "ERR" unit. A failed load is
// tried again on the next call.
bool ensure_loaded();

// Forget the database, as a new host process has none: the next look-up
// loads it again (and a failing load fails as it would at the first call).
// For test programs that run many tests in one process; a host program never
// calls it, since its database is loaded once for the life of the process.
void unload();

// Replace the database by the content of a file, or of a text. On an error
// nothing changes and *error (when given) holds "origin:line: reason", or,
// for a file that cannot be read whole, read_file_text's reason ("PATH
// cannot be read (Input/output error)").
bool load_file(const std::string& path, std::string* error = nullptr);
bool load_text(std::string_view text, std::string_view origin, std::string* error = nullptr);

// The file the database was loaded from ("" when loaded from a text or not loaded).
const std::string& loaded_from();

// Number of components held (0 before loading).
i64 count();
// The component of a number; nullptr for a number outside 1..count().
const Component* get(i64 num);
// The number of the component a name (abbreviation or alias) names, leading
// and trailing blanks and case ignored; 0 when none (the database is loaded
// first).
i64 find(std::string_view name);

// Constants of a pseudo-component estimated from its boiling point (K),
// gravity (60/60 F) and molecular weight.
struct Estimate {
  double tc, pc, omega, vc;  // K, bar, -, cm3/mol
  double cp[3];              // ideal-gas Cp/R = cp[0] + cp[1] T + cp[2] T^2
};
Estimate estimate(double tb, double sg, double mw);
// Watson characterisation factor of a boiling point (K) and gravity.
double watson_k(double tb, double sg);

// New molecular weight, normal boiling point (K) and gravity of a
// pseudo-component; a value that is not finite or not positive leaves that
// property as it is. The estimated constants are estimated again. False for
// a number that is not a pseudo-component.
bool update_pseudo(i64 num, double mw, double tb, double sg);

}  // namespace eqhost::comp
