/*
 * Small algebraic blocks with known answers stand in for real models, so the runner's solve and
 * check can be tested. The dispatcher takes the block type, hands foreign types on, and otherwise
 * records the call, checks the index arrays and does the work of the mode passed in INFO. The
 * records live in function-local statics shared by the whole process, so a test has to call
 * clear_record() before it counts anything. The last two functions produce the files that describe
 * such a block, with column groups that satisfy the direction check made at each call.
 */
#include "tests/runner/test_models.h"

#include "host/thermo/thermo.h"

#include <set>
#include <string_view>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/structure/structure.h"
#include "host/thermo/thermo.h"

namespace runtest {
namespace {

// Not reset by clear_record(): a fallback stays in force until set_fallback() is called again.
eqhost::programs::Dispatcher g_fallback = nullptr;

// Starts at zero, so entries that jacobian() leaves unset reach the caller as true zeros.
struct Dense {
  double d[2][3] = {};
};

// TCROSS's first residual without B: roots 0.3 and -0.5, and its derivative.
double cross(double A) { return (A - 0.3) * (A + 0.5) / (1.0 + 2.0 * A * A); }
// Quotient rule: the numerator A*A + 0.2A - 0.15 has slope 2A + 0.2, the denominator 4A. At the
// root A = 0.3 the second term vanishes, leaving 0.8 / 1.18 = 0.678.
double cross_slope(double A) {
  const double d = 1.0 + 2.0 * A * A;
  return ((2.0 * A + 0.2) * d - (A - 0.3) * (A + 0.5) * 4.0 * A) / (d * d);
}

// The twin outranks the type flags, so all types share one twin. Each formula chosen here needs
// its derivative under the same flag in jacobian().
void residuals(const double* x, double* f, bool twin, bool recip, bool cancel = false, bool shut = false,
               bool crossing = false) {
  const double A = x[0], B = x[1], C = x[2];
  if (crossing && !twin) {
    f[0] = cross(A) - B;
    f[1] = A + B - C;
    return;
  }
  // With C = 0 the second equation forces A = 0; dF1/dB = A is then zero too, which leaves B
  // without a pivot.
  if (shut && !twin) {
    f[0] = A * (B - 2.0);
    f[1] = A - C;
    return;
  }
  if (twin) {
    f[0] = A + B;
    f[1] = A + B + C;
  } else {
    // kCancel: two large terms that cancel, as in an enthalpy row by the
    // moles of an absent species.
    constexpr double kCancel = 2.0e7;
    // Doubles near 2e7 are about 3.7e-9 apart, so A*A comes back rounded to that step and small
    // differences of F1 turn noisy. The parentheses fix the order that causes this.
    f[0] = recip ? 1.0 / A - B : cancel ? (A * A + kCancel) - kCancel - B : A * A - B;
    f[1] = A + B - C;
  }
}

// There is no flag for TCANCEL, because its exact derivative is still 2A.
Dense jacobian(const double* x, bool wrong, bool recip, bool shut = false, bool crossing = false) {
  Dense j;
  if (crossing) {
    j.d[0][0] = cross_slope(x[0]);
    j.d[0][1] = -1.0;
    j.d[1][0] = 1.0;
    j.d[1][1] = 1.0;
    j.d[1][2] = -1.0;
    return j;
  }
  // d[1][1] stays zero: B does not occur in A - C, although the full pattern declares it.
  if (shut) {
    j.d[0][0] = x[1] - 2.0;
    j.d[0][1] = x[0];
    j.d[1][0] = 1.0;
    j.d[1][2] = -1.0;
    return j;
  }
  j.d[0][0] = recip ? -1.0 / (x[0] * x[0]) : wrong ? x[0] : 2.0 * x[0];
  j.d[0][1] = -1.0;
  j.d[1][0] = 1.0;
  j.d[1][1] = 1.0;
  j.d[1][2] = -1.0;
  return j;
}

// Collects instead of stopping, so one call can leave several faults.
void fault(const std::string& s) { faults().push_back(s); }

// Check the arguments of one call as the protocol promises them.
void check_arguments(i64 b, const eqs_int* nvtot, const eqs_int* netot, const eqs_int* nvars, const eqs_int* neqns,
                     const eqs_int* ndirs, const eqs_int* varptr, const eqs_int* eqnptr, const eqs_int* nzptr,
                     const eqs_int* irow, const eqs_int* jcol, const eqs_int* idir, std::string_view name) {
  // The pointers count from 1 over the whole plant; v0 and e0 are the block's offsets from 0.
  // Entry b + 1 is read as well, so the arrays need a closing entry after the last block.
  const i64 v0 = varptr[b] - 1, e0 = eqnptr[b] - 1;
  if (varptr[b + 1] - varptr[b] != nvars[b]) fault("VARPTR does not follow NVARS");
  if (eqnptr[b + 1] - eqnptr[b] != neqns[b]) fault("EQNPTR does not follow NEQNS");
  if (varptr[b + 1] - 1 > *nvtot || eqnptr[b + 1] - 1 > *netot) fault("a block beyond the totals");
  // IROW also needs a closing entry. For a lone block with the full pattern, NZPTR is 1, 6 and
  // IROW is 1, 3, 6.
  if (irow[e0] != nzptr[b] || irow[e0 + neqns[b]] != nzptr[b + 1]) fault("IROW does not span the block's non-zeros");
  for (i64 i = 0; i < neqns[b]; ++i) {
    if (irow[e0 + i + 1] < irow[e0 + i]) fault("IROW decreases");
    // Variables sharing a direction are moved together, so two of them in one equation could not
    // be told apart. Sum uses A, B and C and therefore needs three directions.
    std::set<i64> dirs;
    for (i64 z = irow[e0 + i] - 1; z < irow[e0 + i + 1] - 1; ++z) {
      const i64 j = jcol[z] - 1 - v0;
      // Skipped after the fault, as IDIR would otherwise be read outside this block's part.
      if (j < 0 || j >= nvars[b]) {
        fault("JCOL outside the block");
        continue;
      }
      const i64 d = idir[v0 + j];
      if (d < 1 || d > ndirs[b]) fault("IDIR outside 1..NDIRS");
      if (!dirs.insert(d).second) fault("two variables of one equation share a direction");
    }
  }
  if (eqhost::current_model() != name) fault("\"MDL\" is not the block's name");
  if (eqhost::get_int("MNDX").value_or(0) != b + 1) fault("\"MNDX\" is not the block's place");
}

}  // namespace

std::vector<Call>& calls() {
  static std::vector<Call> c;
  return c;
}
std::vector<std::string>& faults() {
  static std::vector<std::string> f;
  return f;
}
int& refusals() {
  static int n = 0;
  return n;
}
void clear_record() {
  calls().clear();
  faults().clear();
  refusals() = 0;
}
void set_fallback(eqhost::programs::Dispatcher d) { g_fallback = d; }

extern "C" void TEST_PLANTDSP(eqs_int* nvtot, eqs_int* netot, eqs_int* nvars, eqs_int* neqns, eqs_int* ndirs,
                              eqs_int* varptr, eqs_int* eqnptr, eqs_int* nzptr, eqs_int* irow, eqs_int* jcol,
                              eqs_int* idir, double* x, double* f, double* a, eqs_int* mblk, eqs_int* nmdl,
                              const char* mdlname, const char* mdltype, eqs_int* ideriv, const char* dspopt,
                              eqs_int* info, eqs_len mdlname_len, eqs_len mdltype_len) {
  // The names arrive with separate lengths and trailing blanks, not as C strings.
  const std::string type(fcc::rtrim(std::string_view(mdltype, static_cast<std::size_t>(mdltype_len))));
  const std::string name(fcc::rtrim(std::string_view(mdlname, static_cast<std::size_t>(mdlname_len))));
  const bool ours = type == "TQUAD" || type == "TQUADFD" || type == "TQUADBAD" || type == "TFAILSET" ||
                    type == "TQUADSENS" || type == "TQUADFORM" || type == "TRECIP" || type == "TCANCEL" ||
                    type == "TSHUT" || type == "TBOUND" || type == "TCROSS";
  // Foreign types are neither recorded nor checked.
  if (!ours) {
    if (g_fallback) {
      g_fallback(nvtot, netot, nvars, neqns, ndirs, varptr, eqnptr, nzptr, irow, jcol, idir, x, f, a, mblk, nmdl,
                 mdlname, mdltype, ideriv, dspopt, info, mdlname_len, mdltype_len);
    } else {
      *info = -1;
    }
    return;
  }
  const i64 b = *mblk - 1;
  // Recorded while INFO still holds the mode, and before any refusal, so failed calls count too.
  calls().push_back({name, *info, eqhost::get_int("MNDX").value_or(0), eqhost::get_int("ITER").value_or(0),
                     eqhost::get_int("SPAR").value_or(0)});
  check_arguments(b, nvtot, netot, nvars, neqns, ndirs, varptr, eqnptr, nzptr, irow, jcol, idir, name);
  // The formulas index exactly three variables and two equations.
  if (nvars[b] != 3 || neqns[b] != 2) {
    *info = -1;
    return;
  }
  const i64 v0 = varptr[b] - 1, e0 = eqnptr[b] - 1;
  *ideriv = 0;
  // INFO carries the mode in and the failure out; on success it is left as it came.
  switch (*info) {
    case 1:
      if (type == "TFAILSET") {
        *info = -1;
        return;
      }
      // The set-up of a block with thermodynamic options records its enthalpy method.
      if (type == "TQUADSENS") eqhost::thermo::record_enthalpy_method(eqhost::thermo::kEnthSensible);
      if (type == "TQUADFORM") eqhost::thermo::record_enthalpy_method(eqhost::thermo::kEnthFormation);
      break;
    // Only true residuals are refused: with SPAR at 1 the twin is still evaluated beyond the
    // limit. A = 2.2 itself passes.
    case 2:
      // A point beyond the model's range: refused, with the message a model writes.
      if (type == "TBOUND" && x[v0] > kBoundA && eqhost::get_int("SPAR").value_or(0) == 0) {
        ++refusals();
        for (const char* unit : {"ERR", "OUT"}) {
          const i64 u = eqhost::get_int(unit).value_or(0);
          eqhost::put_line(u, " ===== Error in TBOUND Routine =====");
          eqhost::put_line(u, "    A beyond its range");
        }
        *info = -1;
        return;
      }
      residuals(x + v0, f + e0, eqhost::get_int("SPAR").value_or(0) == 1, type == "TRECIP", type == "TCANCEL",
                type == "TSHUT", type == "TCROSS");
      break;
    case 7:
      // TQUADFD leaves the array untouched, and IDERIV 0 tells the caller so.
      if (type != "TQUADFD") {
        const Dense d = jacobian(x + v0, type == "TQUADBAD", type == "TRECIP", type == "TSHUT", type == "TCROSS");
        // Copies only declared entries, in their order. In a first block the fifth non-zero is row
        // 2, column 3, so a[4] = d[1][2] = -1.
        for (i64 i = 0; i < 2; ++i)
          for (i64 z = irow[e0 + i] - 1; z < irow[e0 + i + 1] - 1; ++z) a[z] = d.d[i][jcol[z] - 1 - v0];
      }
      break;
    case 5:
      eqhost::put_line(eqhost::get_int("RPT").value_or(eqhost::kUnitRpt), "Report of " + name);
      break;
    default:
      break;
  }
  // Refusals return earlier and so leave IDERIV at 0.
  if (type != "TQUADFD") *ideriv = 1;
}

// For TQUAD the starting point satisfies Square (1 - 1 = 0) but leaves Sum at 1. With three
// variables and two equations, one variable must be fixed.
ModelFiles quad_files(const std::string& entry) {
  ModelFiles m;
  m.vars = {"A", "B", "C"};
  m.eqns = {"Square", "Sum"};
  m.x0 = {1.0, 1.0, 1.0};
  m.rows = {1, 1, 2, 2, 2};
  m.cols = {1, 2, 1, 2, 3};
  m.entry = entry;
  return m;
}

// Roles and streams, when given, need one character per variable, and rows and cols must be
// equally long.
bool write_model(const std::string& dir, const std::string& name, const ModelFiles& m, std::string* why) {
  namespace mdl = eqhost::mdl;
  const i64 nv = static_cast<i64>(m.vars.size()), ne = static_cast<i64>(m.eqns.size());
  mdl::VariableData v;
  v.nvar = nv;
  v.neqn = ne;
  v.values = m.x0;
  v.lower.assign(nv, -1e20);
  v.upper.assign(nv, 1e20);
  v.third.assign(nv, 2e20);
  // Three variables and two equations give 2 entries; the clamp keeps the size from going
  // negative.
  v.list3.assign(static_cast<std::size_t>(std::max<i64>(0, nv - ne + 1)), 0);
  v.labels = m.labels.empty() ? m.vars : m.labels;
  v.names = m.vars;
  v.equations = m.eqns;
  for (std::string& f : v.flags) f.assign(static_cast<std::size_t>(nv), ' ');
  if (!m.roles.empty()) v.flags[mdl::kRoleFlag] = m.roles;
  if (!m.streams.empty()) v.flags[mdl::kStreamFlag] = m.streams;
  mdl::SparsityData s;
  s.nvar = nv;
  s.neqn = ne;
  s.rows = m.rows;
  s.cols = m.cols;
  // Grouping comes before any writing, so a pattern that cannot be grouped leaves no files behind.
  const std::optional<eqhost::Colouring> c = eqhost::colour_columns(m.rows, m.cols, nv);
  if (!c) {
    *why = "pattern cannot be grouped";
    return false;
  }
  s.groups = c->dir;
  s.directions = c->count;
  mdl::Definition d;
  d.nvar = nv;
  d.neqn = ne;
  d.n3 = nv;
  d.n4 = nv;
  d.nnz = static_cast<i64>(m.rows.size());
  d.options.assign(50, 0);
  d.entry = m.entry;
  d.kind = m.kind;
  // Stops at the first failure; files written before it remain.
  return mdl::write(dir, name, mdl::Kind::MVD, v, why) && mdl::write(dir, name, mdl::Kind::MSD, s, why) &&
         mdl::write(dir, name, mdl::Kind::MDL, d, why);
}

}  // namespace runtest
