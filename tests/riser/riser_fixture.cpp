/*
 * Gives each riser test a fresh copy of the model data, feeds configuration text to the reader
 * through a real file, and builds the message boxes that tests compare with the captured output.
 */
#include "tests/riser/riser_fixture.h"

#include <cstring>
#include <fstream>

namespace risrtest {

void RiserTest::SetUp() {
  fcctest::HostTest::SetUp();
  // The copy is shared between tests, so a derived SetUp must call this one before filling in its
  // own data.
  fcctest::risr::reset_copy();
}

i64 RiserTest::read(const std::string& text, int i, const std::string& model) {
  {
    // The inner scope closes the stream, so the text is on disk before the reader opens it.
    std::ofstream f(dir() / (model + ".CFG"), std::ios::trunc);
    f << text;
  }
  return fcctest::risr::read_copy(model_dir(), model, i, false, kErr, kLog);
}

std::string RiserTest::mech_name(i64 k) const {
  return std::string(fcc::FText(copy().names[k - 1], kMechNameLen).trimmed());
}

void RiserTest::clear_messages() {
  eqhost::clear_written(kErr);
  eqhost::clear_written(kLog);
  eqhost::clear_written(eqhost::kUnitStd);
}

std::vector<std::string> error_box(const std::vector<std::string>& body) {
  std::vector<std::string> v = {"", "     +---------------------- ERROR ---------------------+", ""};
  // Empty lines get no margin, so they match output without trailing blanks.
  for (const auto& s : body) v.push_back(s.empty() ? s : "     " + s);
  v.push_back("");
  v.push_back("     +--------------------------------------------------+");
  return v;
}

std::vector<std::string> reading_box(const std::string& model, const std::vector<std::string>& body) {
  // error_box() adds its five blanks to these two, so "Reading" starts in column 8.
  std::vector<std::string> b = {"  Reading \"" + model + "\" configuration file.", ""};
  b.insert(b.end(), body.begin(), body.end());
  return error_box(b);
}

std::vector<std::string> concat(const std::vector<std::vector<std::string>>& parts) {
  std::vector<std::string> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string t;
  for (const auto& l : lines) t += l + "\n";
  return t;
}

}  // namespace risrtest
