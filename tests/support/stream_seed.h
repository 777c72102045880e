// Stream seeds: stored models that hold nothing but port streams, for a
// builder's initialisation dialogue to read as another model when no model
// of the plant provides the stream (the riser's feed vapour, a flue gas,
// steam).
//
// A seed is the variable data (.mvd) and the parameter data (.mpd) of a
// model in the host's model-file format: every value of every stream is a
// variable carrying its stream number (1 to 255), the streams one after the
// other in the order given, values in the order the builder takes them and
// in the units of the unit set the builder runs in. It has no equations and
// no pattern, so it is no model to solve: only to initialise from.
//
// Examples describe their seeds in text files NAME.seed beside the model
// files (one statement a line; '#' starts a comment):
//
//   title  Feed vapour to the riser       the title of the stored model
//   stream 3                              the variables below are stream 3
//   FLOW   1200.5   Vapour_Flow kg/h      a variable: name, value, label
//
// and commit the NAME.mvd and NAME.mpd written from them. The test
// ExampleSeeds.CommittedSeedsAreCurrent (test_build) compares every
// examples/*/*.seed with its committed files; run with FCC_UPDATE_SEEDS=1
// in the environment it (re)writes them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fcctest {

struct SeedVariable {
  std::string name;   // plain variable name (upper-cased when written)
  double value = 0.0;
  std::string label;  // label with its unit text; the name when empty
};

struct SeedStream {
  int number = 0;  // 1 .. 255
  std::vector<SeedVariable> variables;
};

struct StreamSeed {
  std::string title;
  std::vector<SeedStream> streams;
};

// Write the seed as the stored model NAME in DIR. False, with the reason and
// nothing written, when a stream number is out of range, a name is not a
// plain name, a text does not fit its field or a value is not finite.
bool write_stream_seed(const std::filesystem::path& dir, std::string_view name, const StreamSeed& seed,
                       std::string* why);

// A seed description (the text of a NAME.seed file). Nothing, with the line
// and the reason, when a statement is not understood.
std::optional<StreamSeed> parse_stream_seed(std::string_view text, std::string* why);

// The seed descriptions of the examples: every examples/*/*.seed of the
// source tree.
std::vector<std::filesystem::path> example_seed_descriptions();

// Are the model files beside the description FOLDER/NAME.seed (NAME.mvd and
// NAME.mpd) those it describes? With UPDATE they are (re)written when they
// are not, and the answer is whether they are now. A description that
// cannot be read or written: false, with the reason.
bool seed_files_current(const std::filesystem::path& description, bool update, std::string* why);

}  // namespace fcctest
