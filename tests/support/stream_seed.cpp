/*
 * Turns seed descriptions into stored model files and checks that the files beside a description
 * still match it. parse_stream_seed reads the text into a StreamSeed and leaves the limits on
 * numbers, names and labels to write_stream_seed, which checks and encodes it. seed_files_current
 * joins the two: it writes into a scratch folder, compares the bytes and, when asked, rewrites
 * files that differ. The bool and optional results signal a refusal, with its reason in why if the
 * caller passed one.
 */
#include "tests/support/stream_seed.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <unistd.h>

#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/support/host_fixture.h"
#include "tests/support/scratch_folder.h"

namespace fcctest {

namespace mdl = eqhost::mdl;

namespace {

bool fail(std::string* why, const std::string& text) {
  if (why != nullptr) *why = text;
  return false;
}

// A variable name as a builder writes it: upper case, blanks as underscores.
std::string variable_name(std::string_view s) {
  std::string n(s);
  for (char& c : n) c = c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n;
}

}  // namespace

bool write_stream_seed(const std::filesystem::path& dir, std::string_view name, const StreamSeed& seed,
                       std::string* why) {
  if (!eqhost::plain_name(name) || name.size() > eqhost::kNameLen)
    return fail(why, "\"" + std::string(name) + "\" is not a plain model name of at most 32 characters");
  if (seed.title.size() > 80) return fail(why, "the title is longer than 80 characters");
  mdl::VariableData v;
  v.title[2] = seed.title;
  for (const SeedStream& s : seed.streams) {
    if (s.number < 1 || s.number > 255)
      return fail(why, "stream number " + std::to_string(s.number) + " is outside 1 to 255");
    if (s.variables.empty()) return fail(why, "stream " + std::to_string(s.number) + " holds no variable");
    for (const SeedVariable& x : s.variables) {
      // The name standing in for an empty label must also meet the label's limit: a 40-character
      // name without a label passes the limit of 65 and is then refused by that of 30.
      const std::string label = x.label.empty() ? x.name : x.label;
      if (!eqhost::plain_name(x.name) || x.name.size() > static_cast<std::size_t>(mdl::kNameWidth))
        return fail(why, "\"" + x.name + "\" is not a plain variable name of at most 65 characters");
      if (label.size() > static_cast<std::size_t>(mdl::kLabelWidth))
        return fail(why, "the label of " + x.name + " is longer than 30 characters");
      if (!std::isfinite(x.value)) return fail(why, "the value of " + x.name + " is not finite");
      // Each list gets one entry per variable, so an index means the same variable in all of them.
      v.values.push_back(x.value);
      v.lower.push_back(-1e20);
      v.upper.push_back(1e20);
      v.third.push_back(2e20);
      v.labels.push_back(label);
      v.names.push_back(variable_name(x.name));
      // The stream number is stored in a single byte, which is why it cannot exceed 255; above 127
      // the char may be negative, but its bits are the same.
      const char flags[mdl::kFlagArrays] = {'S', 'B', ' ', ' ', ' ', static_cast<char>(s.number), ' '};
      for (int k = 0; k < mdl::kFlagArrays; ++k) v.flags[k].push_back(flags[k]);
    }
  }
  v.nvar = static_cast<mdl::i64>(v.values.size());
  v.list3.assign(static_cast<std::size_t>(v.nvar + 1), 0);

  mdl::ParameterData p;
  p.title = v.title;
  p.nvar = v.nvar;
  p.line = "SEED, SEED";
  p.flags = {1, 1, 1};

  // Both files or neither.
  const std::string d = dir.string() + "/";
  std::string reason;
  mdl::FileSet files;
  for (const mdl::Kind k : {mdl::Kind::MVD, mdl::Kind::MPD}) {
    const std::string path = mdl::path_of(d, name, k, &reason);
    const std::optional<std::string> text = k == mdl::Kind::MVD ? mdl::encode(v, &reason) : mdl::encode(p, &reason);
    // A failed encoding returns here, before commit is reached, so the first file is not written
    // without the second.
    if (path.empty() || !text) return fail(why, reason);
    files.add(path, *text);
  }
  if (!files.commit(&reason)) return fail(why, reason);
  return true;
}

std::optional<StreamSeed> parse_stream_seed(std::string_view text, std::string* why) {
  StreamSeed seed;
  std::istringstream in{std::string(text)};
  std::string line;
  int n = 0;
  // n is captured by reference, so the message carries the line being read at the time of the
  // refusal.
  auto refuse = [&](const std::string& what) {
    fail(why, "line " + std::to_string(n) + ": " + what);
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++n;
    // Without a '#', find gives npos and the whole line stays. A '#' inside a title or label cuts
    // it too: "title Feed #2" gives "Feed".
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    std::string rest;
    // A statement of one word leaves rest empty: a bare title clears the title, while a bare
    // stream or variable is refused below.
    std::getline(words >> std::ws, rest);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
    std::string key = first;
    // Keywords match in any letter case, so a variable called Title or STREAM would be read as a
    // statement.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    if (key == "title") {
      seed.title = rest;
    } else if (key == "stream") {
      char* end = nullptr;
      const long s = std::strtol(rest.c_str(), &end, 10);
      if (rest.empty() || *end != '\0') return refuse("\"" + rest + "\" is not a stream number");
      // Clamping keeps the conversion to int in range and a bad number bad: 70000 becomes 256 and
      // -5 becomes -1, which write_stream_seed refuses.
      seed.streams.push_back(SeedStream{static_cast<int>(std::clamp<long>(s, -1, 256)), {}});
    } else {
      if (seed.streams.empty()) return refuse("a variable before the first stream statement");
      std::istringstream r(rest);
      std::string value, label;
      r >> value;
      std::getline(r >> std::ws, label);
      char* end = nullptr;
      // strtod also accepts "inf" and "nan", and these pass here; write_stream_seed refuses them
      // as not finite.
      const double x = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0') return refuse("\"" + value + "\" is not the value of " + first);
      seed.streams.back().variables.push_back(SeedVariable{first, x, label});
    }
  }
  return seed;
}

std::vector<std::filesystem::path> example_seed_descriptions() {
  namespace fs = std::filesystem;
  std::vector<fs::path> found;
  std::error_code ec;
  // If the examples folder cannot be opened, ec takes the error and the loop has nothing to visit,
  // so the result is empty.
  for (const fs::directory_entry& family : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "examples", ec)) {
    if (!family.is_directory()) continue;
    for (const fs::directory_entry& f : fs::directory_iterator(family.path(), ec))
      if (f.is_regular_file() && f.path().extension() == ".seed") found.push_back(f.path());
  }
  // Directory order is unspecified; sorting makes the result the same on each run.
  std::sort(found.begin(), found.end());
  return found;
}

bool seed_files_current(const std::filesystem::path& description, bool update, std::string* why) {
  namespace fs = std::filesystem;
  const std::string text = read_file(description);
  if (text.empty()) return fail(why, description.string() + " cannot be read or is empty");
  std::string reason;
  const std::optional<StreamSeed> seed = parse_stream_seed(text, &reason);
  if (!seed) return fail(why, description.string() + ", " + reason);
  const std::string name = description.stem().string();
  // Written afresh beside a scratch copy, then compared byte for byte.
  std::error_code ec;
  fs::path scratch;
  try {
    scratch = scratch_folder("fccseed");
  } catch (const std::exception& e) {
    return fail(why, e.what());
  }
  const bool written = write_stream_seed(scratch, name, *seed, &reason);
  bool current = written;
  for (const char* e : {".mvd", ".mpd"})
    current = current && read_file(scratch / (name + e)) == read_file(description.parent_path() / (name + e));
  // The scratch folder is removed before the outcome is examined, so the returns below need no
  // cleanup. An error in removing it goes into ec and does not affect the answer.
  fs::remove_all(scratch, ec);
  if (!written) return fail(why, name + ": " + reason);
  if (current) return true;
  if (!update) return fail(why, name + ": the committed files differ from " + description.string());
  // The rewrite goes through the same function and seed as the scratch copy, and its success is
  // the answer without a second comparison.
  if (!write_stream_seed(description.parent_path(), name, *seed, &reason)) return fail(why, name + ": " + reason);
  return true;
}

}  // namespace fcctest
