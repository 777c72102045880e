#include "tests/riser/riser_fixture.h"

#include <cstring>
#include <fstream>

namespace risrtest {

namespace {
Copy g_copy;
}  // namespace

Copy& copy() { return g_copy; }

void RiserTest::SetUp() {
  fcctest::HostTest::SetUp();
  std::memset(static_cast<void*>(&g_copy), 0, sizeof g_copy);
  std::memset(g_copy.names, ' ', sizeof g_copy.names);
}

i64 RiserTest::read(const std::string& text, int i, const std::string& model) {
  {
    std::ofstream f(dir() / (model + ".CFG"), std::ios::trunc);
    f << text;
  }
  Copy& c = g_copy;
  InstanceData& d = c.inst[i];
  d.mechslot = fcc::FText(c.names[0], kMechNameLen).len_trim() == 0 ? 1 : 0;
  fcctest::Text<48> dir48(model_dir());
  fcctest::Text<32> name(model);
  return kinetic_setup(dir48.c, name.c, d, c.slot, c.lists, c.build, &c.names[0][0], &c.ws[0][0],
                       fcc::kin::kMaxkin, kErr, kLog);
}

std::string RiserTest::mech_name(i64 k) const {
  return std::string(fcc::FText(g_copy.names[k - 1], kMechNameLen).trimmed());
}

void RiserTest::clear_messages() {
  eqhost::clear_written(kErr);
  eqhost::clear_written(kLog);
  eqhost::clear_written(eqhost::kUnitStd);
}

std::vector<std::string> error_box(const std::vector<std::string>& body) {
  std::vector<std::string> v = {"", "     +---------------------- ERROR ---------------------+", ""};
  for (const auto& s : body) v.push_back(s.empty() ? s : "     " + s);
  v.push_back("");
  v.push_back("     +--------------------------------------------------+");
  return v;
}

std::vector<std::string> reading_box(const std::string& model, const std::vector<std::string>& body) {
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
