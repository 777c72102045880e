// The faults found in a plant description while the runner prepares it:
// one collection that every pass (the reading of the statements, the
// loading of the blocks, the resolution of the names, each judgement of the
// plant, the checks of its blocks' files and of the files a run writes, the
// direct blocks' routines found, what a failed set-up tells and the
// judgement of the set-up's enthalpy methods) adds to, so that a faulty
// plant is answered with all its faults in one run. The collection says where each fault is ("<source>:<line>: ..."),
// suggests the nearest names of a misspelt one, and lists the faults in line
// order, at most a hundred of them: no pass formats, orders or counts them
// itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/programs/words.h"

namespace eqhost::runner {

class Faults {
 public:
  // Faults beyond these are counted, not listed, and have no nearest names looked for.
  static constexpr std::size_t kMostListed = 100;

  explicit Faults(std::string source) : source_(std::move(source)) {}

  const std::string& source() const { return source_; }
  // "<source>:<line>: WHAT", or "<source>: WHAT" for a fault of no line (LINE 0).
  std::string located(int line, std::string_view what) const;

  void add(int line, std::string_view what);
  std::size_t size() const { return faults_.size(); }
  bool empty() const { return faults_.empty(); }

  // "; did you mean ...?" with the names nearest a misspelt one (compared in
  // upper case): up to three within an edit distance of a quarter of its
  // length (one for names of three to seven characters, none below), nearest
  // first; "" when none is that close, and once kMostListed were asked for.
  std::string nearest(std::string_view name, const std::vector<std::string>& names);

  // What the runner says, and the one form tests read the faults in: in
  // line order (a fault by its line, those of no line last, each line's in
  // the order found), the first kMostListed, then "<source>: N more faults
  // are not listed" when there are more.
  std::vector<std::string> listing() const;

 private:
  struct Fault {
    int line;
    std::string text;
  };
  std::string source_;
  std::vector<Fault> faults_;
  std::size_t suggestions_left_ = kMostListed;
};

}  // namespace eqhost::runner
