// What the writing and the reading of the model files share: the tag of
// their first line, the records of each data set in file order (one list
// for writing and reading) and the checks of a data set's values. Internal
// to the host's model-file code (host/modelfiles/modelfiles.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/modelfiles/modelfiles.h"

namespace eqhost::mdl::records {

inline constexpr std::string_view kTag = "EQSDATA";

// The record keys of the flag arrays of the variable data.
inline constexpr const char* kFlagKeys[kFlagArrays] = {"kind", "role", "flag3", "flag4", "flag5", "stream", "flag7"};

std::string upper(std::string_view s);
// Trailing blanks only: a trailing NUL is data and is kept.
std::string_view cut_blanks(std::string_view s);

// Where a record of a file that was read is: "line L (record "key"): ", of
// the record or of its value K (0-based, -1 the record); empty for a key the
// file does not hold.
class RecordLines {
 public:
  virtual std::string where(std::string_view key, std::ptrdiff_t k) const = 0;

 protected:
  ~RecordLines() = default;
};

// The checks of a data set's values (modelfiles_checks.cpp). When the data
// were read from a file (FIELDS), a fault names the line and record it was
// found in.
bool check(const VariableData& d, std::string* why, const RecordLines* f = nullptr);
bool check(const ParameterData& d, std::string* why, const RecordLines* f = nullptr);
bool check(const SparsityData& d, std::string* why, const RecordLines* f = nullptr);
bool check(const PlantData& d, std::string* why, const RecordLines* f = nullptr);
bool check(const CollocationData& d, std::string* why, const RecordLines* f = nullptr);
bool check(const Definition& d, std::string* why, const RecordLines* f = nullptr);

// ---- layouts ------------------------------------------------------------------
// The records of each data set in file order, one list for writing and reading:
// IO is the writer or the reader.


template <class IO>
void layout(IO& io, VariableData& d) {
  io.title(d.title);
  io.integer("nvar", d.nvar);
  io.integer("neqn", d.neqn);
  io.integer("n3", d.n3);
  io.integer("n4", d.n4);
  io.reals("values", d.values);
  io.reals("lower", d.lower);
  io.reals("upper", d.upper);
  io.reals("third", d.third);
  io.ints("index1", d.index1);
  io.ints("index2", d.index2);
  io.ints("list3", d.list3);
  io.texts("labels", d.labels);
  io.texts("names", d.names);
  io.texts("equations", d.equations);
  for (int f = 0; f < kFlagArrays; ++f) io.codes(kFlagKeys[f], d.flags[f]);
}

template <class IO>
void layout(IO& io, ParameterData& d) {
  io.title(d.title);
  io.integer("context", d.context);
  io.integer("nvar", d.nvar);
  io.integer("neqn", d.neqn);
  io.integer("n3", d.n3);
  io.integer("n4", d.n4);
  io.integer("nnz", d.nnz);
  io.integer("minspan", d.min_span);
  io.integer("maxspan", d.max_span);
  io.integer("groups", d.groups);
  io.real("density", d.density);
  io.text("line", d.line);
  io.integer("flag1", d.flags[0]);
  io.integer("flag2", d.flags[1]);
  io.integer("flag3", d.flags[2]);
  io.text("word18", d.word18);
  io.integer("word19", d.word19);
  io.integer("word20", d.word20);
}

template <class IO>
void layout(IO& io, SparsityData& d) {
  io.title(d.title);
  io.integer("nvar", d.nvar);
  io.integer("neqn", d.neqn);
  i64 nnz = static_cast<i64>(d.rows.size());
  io.integer("nnz", nnz);
  io.integer("directions", d.directions);
  io.ints("rows", d.rows);
  io.ints("cols", d.cols);
  io.ints("groups", d.groups);
  io.expect(static_cast<i64>(d.rows.size()) == nnz, "the non-zero count is not the length of the pattern");
}

template <class IO>
void layout(IO& io, PlantData& d) {
  io.title(d.title);
  io.integer("context", d.context);
  io.integer("nvar", d.nvar);
  io.integer("nnz", d.nnz);
  io.integer("word", d.word);
}

template <class IO>
void layout(IO& io, CollocationData& d) {
  io.title(d.title);
  io.integer("nvp", d.nvp);
  io.integer("nlump", d.nlump);
  io.integer("neqlater", d.neq_later);
  io.integer("neqfirst", d.neq_first);
  io.integer("neqlater2", d.neq_later2);
  io.integer("nsplines", d.nsplines);
  io.integer("maxsplines", d.max_splines);
  io.integer("word11", d.word11);
  io.integer("word13", d.word13);
  io.integer("nvp2", d.nvp2);
  io.real("zlast", d.zlast);
  io.reals("breaks", d.breaks);
  io.ints("points", d.points);
  io.ints("index2a", d.index2a);
  io.ints("index2b", d.index2b);
  io.reals("first", d.first);
  io.reals("last", d.last);
  io.texts("names", d.names);
  io.texts("lumped", d.lumped);
  io.reals("lumpeda", d.lumped_a);
  io.reals("lumpedb", d.lumped_b);
}

template <class IO>
void layout(IO& io, Definition& d) {
  io.title(d.title);
  io.integer("level", d.level);
  io.integer("nvar", d.nvar);
  io.integer("neqn", d.neqn);
  io.integer("n3", d.n3);
  io.integer("n4", d.n4);
  io.integer("nnz", d.nnz);
  io.ints("options", d.options);
  io.text("entry", d.entry);
  io.text("kind", d.kind);
}

}  // namespace eqhost::mdl::records
