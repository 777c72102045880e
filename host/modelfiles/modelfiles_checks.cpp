// The checks of a model data set's values, before it is written and after
// it is read.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/structure/structure.h"
#include "host/modelfiles/modelfiles_layout.h"

namespace eqhost::mdl::records {

namespace {

// The checks of one data set's values, each in turn until one fails. When
// the data were read from a file (FIELDS), a fault names the line and
// record it was found in.
class Rules {
 public:
  // Both pointers are borrowed, and either may be null: without WHY the fault text is dropped and
  // only the result remains, without FIELDS the text carries no line prefix.
  Rules(std::string* why, const RecordLines* fields) : why_(why), fields_(fields) {}
  // Returning the object lets checks be chained. After a first failure each later link does
  // nothing, so the order of a chain decides which fault is reported.
  Rules& at_least(std::string_view key, std::string_view what, i64 v, i64 low) {
    if (ok_ && v < low) set(key, -1, std::string(what) + " is " + std::to_string(v) + ", below " + std::to_string(low));
    return *this;
  }
  Rules& at_most(std::string_view key, std::string_view what, i64 v, i64 high) {
    if (ok_ && v > high)
      set(key, -1, std::string(what) + " is " + std::to_string(v) + ", above " + std::to_string(high));
    return *this;
  }
  // V is any container with size(), so the flag arrays, held as strings of codes, go through here
  // as well as the vectors. The length must match exactly.
  template <class V>
  Rules& size(std::string_view key, std::string_view what, const V& v, i64 n) {
    if (ok_ && static_cast<i64>(v.size()) != n)
      set(key, -1, std::string(what) + " holds " + std::to_string(v.size()) + " entries, not " + std::to_string(n));
    return *this;
  }
  // Reals from a file have already been refused by parse_real if not finite, so this matters for
  // data about to be written. K goes to set 0-based to find the value's line, while the message
  // counts from 1.
  Rules& finite(std::string_view key, std::string_view what, const std::vector<double>& v) {
    for (std::size_t k = 0; ok_ && k < v.size(); ++k)
      if (!std::isfinite(v[k])) set(key, static_cast<std::ptrdiff_t>(k), std::string(what) + " " + std::to_string(k + 1) + " is not finite");
    return *this;
  }
  Rules& finite(std::string_view key, std::string_view what, double v) {
    if (ok_ && !std::isfinite(v)) set(key, -1, std::string(what) + " is not finite");
    return *this;
  }
  // Trailing blanks do not count towards the width, so a blank-filled field passes if its content
  // fits.
  Rules& width(std::string_view key, std::string_view what, const std::vector<std::string>& v, std::size_t w) {
    for (std::size_t k = 0; ok_ && k < v.size(); ++k)
      if (cut_blanks(v[k]).size() > w)
        set(key, static_cast<std::ptrdiff_t>(k), std::string(what) + " " + std::to_string(k + 1) + " is longer than " + std::to_string(w));
    return *this;
  }
  // Both ends are allowed. An empty list passes whatever the range, and when HIGH is below LOW any
  // entry at all fails.
  Rules& within(std::string_view key, std::string_view what, const std::vector<i64>& v, i64 low, i64 high) {
    for (std::size_t k = 0; ok_ && k < v.size(); ++k)
      if (v[k] < low || v[k] > high)
        set(key, static_cast<std::ptrdiff_t>(k),
            std::string(what) + " " + std::to_string(k + 1) + " is " + std::to_string(v[k]) + ", outside " +
                std::to_string(low) + ".." + std::to_string(high));
    return *this;
  }
  // COND is evaluated by the caller even after an earlier failure. A condition that relies on
  // earlier checks therefore needs an ok() test before it.
  Rules& require(std::string_view key, bool cond, std::string_view text) {
    if (ok_ && !cond) set(key, -1, std::string(text));
    return *this;
  }
  bool ok() const { return ok_; }

 private:
  // Reached only while ok_ still holds, so WHY keeps the first fault. K is -1 when the record as a
  // whole is at fault.
  void set(std::string_view key, std::ptrdiff_t k, const std::string& t) {
    ok_ = false;
    if (why_ != nullptr) *why_ = (fields_ != nullptr ? fields_->where(key, k) : std::string()) + t;
  }
  std::string* why_;
  const RecordLines* fields_;
  bool ok_ = true;
};

}  // namespace

bool check(const VariableData& d, std::string* why, const RecordLines* f) {
  Rules r(why, f);
  r.at_least("nvar", "the variable count", d.nvar, 0)
      .at_least("neqn", "the equation count", d.neqn, 0)
      .at_least("n3", "the third count", d.n3, 0)
      .at_least("n4", "the fourth count", d.n4, 0);
  // The calls below would do nothing after a failure, but their arguments would still be worked
  // out; leaving here keeps negative counts out of the list3 length.
  if (!r.ok()) return false;
  // The length of list3 follows from the counts: 10 variables and 7 equations need 4 entries,
  // while 10 and 12 give -1, which is raised to 0.
  r.size("values", "the initial values", d.values, d.nvar)
      .size("lower", "the lower bounds", d.lower, d.nvar)
      .size("upper", "the upper bounds", d.upper, d.nvar)
      .size("third", "the third bounds", d.third, d.nvar)
      .size("index1", "the first index array", d.index1, d.n3)
      .size("index2", "the second index array", d.index2, d.n4)
      .size("list3", "the third integer array", d.list3, std::max<i64>(0, d.nvar - d.neqn + 1))
      .size("labels", "the labels", d.labels, d.nvar)
      .size("names", "the names", d.names, d.nvar)
      .size("equations", "the equation names", d.equations, d.neqn)
      .finite("values", "initial value", d.values)
      .finite("lower", "lower bound", d.lower)
      .finite("upper", "upper bound", d.upper)
      .finite("third", "third bound", d.third)
      .width("labels", "label", d.labels, kLabelWidth)
      .width("names", "name", d.names, kNameWidth)
      .width("equations", "equation name", d.equations, kEquationWidth);
  // Inside the loop f is the array number and hides the parameter f; the record lines are still
  // reached through r.
  for (int f = 0; f < kFlagArrays; ++f)
    r.size(kFlagKeys[f], "flag array " + std::to_string(f + 1), d.flags[f], d.nvar);
  return r.ok();
}

// Only the data set itself is looked at here; load_model compares its counts with those of the
// variable and sparsity data.
bool check(const ParameterData& d, std::string* why, const RecordLines* f) {
  Rules r(why, f);
  r.at_least("nvar", "the variable count", d.nvar, 0)
      .at_least("neqn", "the equation count", d.neqn, 0)
      .at_least("n3", "the third count", d.n3, 0)
      .at_least("n4", "the fourth count", d.n4, 0)
      .at_least("nnz", "the non-zero count", d.nnz, 0)
      .finite("density", "the density", d.density);
  return r.ok();
}

bool check(const SparsityData& d, std::string* why, const RecordLines* f) {
  Rules r(why, f);
  r.at_least("nvar", "the variable count", d.nvar, 0).at_least("neqn", "the equation count", d.neqn, 0);
  if (!r.ok()) return false;
  // Rows and cols are parallel lists, one pair per non-zero, numbered from 1. A direction of 0 is
  // accepted only when the pattern is empty.
  r.size("cols", "the column list", d.cols, static_cast<i64>(d.rows.size()))
      .size("groups", "the groups", d.groups, d.nvar)
      .within("rows", "row", d.rows, 1, d.neqn)
      .within("cols", "column", d.cols, 1, d.nvar)
      .within("groups", "direction of variable", d.groups, d.rows.empty() ? 0 : 1, d.nvar);
  // The colouring test below must only see lists of matching length with entries in range.
  if (!r.ok()) return false;
  // With no variables there is no largest element to dereference, so the maximum is taken as 0.
  // Groups 1, 2, 1 give 2, which directions must equal.
  const i64 most = d.groups.empty() ? 0 : *std::max_element(d.groups.begin(), d.groups.end());
  r.require("directions", d.directions == most, "the direction count is not the largest direction");
  r.require("rows", d.rows.empty() || valid_colouring(d.rows, d.cols, d.groups, d.nvar),
            "two variables of one equation share a direction");
  return r.ok();
}

bool check(const PlantData& d, std::string* why, const RecordLines* f) {
  Rules r(why, f);
  r.at_least("nvar", "the variable count", d.nvar, 0).at_least("nnz", "the non-zero count", d.nnz, 0);
  return r.ok();
}

bool check(const CollocationData& d, std::string* why, const RecordLines* f) {
  Rules r(why, f);
  // Three splines need four break points and three point counts. The limit of 1000 points a spline
  // is also what most_bytes assumes when it bounds the file's size.
  r.at_least("nvp", "the variables per point", d.nvp, 0)
      .at_least("nlump", "the lumped variables", d.nlump, 0)
      .at_least("nsplines", "the number of splines", d.nsplines, 1)
      .at_least("maxsplines", "the spline limit", d.max_splines, d.nsplines)
      .size("breaks", "the break points", d.breaks, d.nsplines + 1)
      .size("points", "the point counts", d.points, d.nsplines)
      .within("points", "point count of spline", d.points, 1, 1000)
      // The per-point and lumped counts are held to their lists before the
      // block's variable count is formed from them.
      .size("first", "the first point's values", d.first, d.nvp)
      .size("last", "the last point's values", d.last, d.nvp)
      .size("names", "the point-variable names", d.names, d.nvp)
      .size("lumped", "the lumped texts", d.lumped, d.nlump)
      .size("lumpeda", "the first lumped values", d.lumped_a, d.nlump)
      .size("lumpedb", "the second lumped values", d.lumped_b, d.nlump);
  if (!r.ok()) return false;
  // Formed only now, when nvp, nlump and the point counts are known to agree with lists that are
  // really there.
  const i64 nvar = d.nvar();
  // A negative total is how a count too large is recognised; the index columns are then not
  // compared with it.
  r.require("nvp", nvar >= 0, "the collocation counts give more variables than a block can hold");
  r.size("index2a", "the first index column", d.index2a, nvar)
      .size("index2b", "the second index column", d.index2b, nvar)
      .finite("zlast", "the start of the last spline", d.zlast)
      .finite("breaks", "break point", d.breaks)
      .finite("first", "value at the first point", d.first)
      .finite("last", "value at the last point", d.last)
      .finite("lumpeda", "lumped value", d.lumped_a)
      .finite("lumpedb", "lumped value", d.lumped_b);
  return r.ok();
}

// The options list must hold exactly 50 entries; a shorter or longer one is refused.
bool check(const Definition& d, std::string* why, const RecordLines* f) {
  Rules r(why, f);
  r.at_least("nvar", "the variable count", d.nvar, 0)
      .at_least("neqn", "the equation count", d.neqn, 0)
      .at_least("nnz", "the non-zero count", d.nnz, 0)
      .size("options", "the general options", d.options, 50);
  return r.ok();
}

}  // namespace eqhost::mdl::records
