// A block's configuration against the record of its build. Set-up reads the
// .CFG again and every statement has a default: the transfer line's .CFG
// without its last line (THERMO ENTHALPY METHOD = FORMATION) gave an outlet
// of 504 C instead of 681 C, and MASS FLOW UNITS = LB/H another pressure
// drop, with exit 0. Such a block is refused now; one built before records
// were kept runs as before, with a note.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tools/buildrecord.h"
#include "tests/support/example_run.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;

class BuildRecords : public fcctest::HostTest {
 protected:
  fs::path here() const { return dir() / "transferline"; }
  std::string out() const { return fcctest::read_file(here() / "out.txt"); }
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(BuildRecords, ABlockWhoseConfigurationChangedSinceItsBuildIsRefused) {
  const std::string cfg = fcctest::read_file(fs::path(FCC_SOURCE_DIR) / "examples/transferline/TL1.CFG");
  const std::string record = fcctest::read_file(fs::path(FCC_SOURCE_DIR) / "examples/transferline/TL1.mbr");
  std::string crlf;
  for (char c : cfg) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  struct Case {
    std::string what;
    std::string cfg;     // empty: no .CFG
    std::string record;  // empty: no record
    int rc;
    std::string says;
  };
  const std::string changed = "TL1.CFG has changed since its model files were built";
  const std::vector<Case> cases = {
      {"as built", cfg, record, 0, "The plant converged"},
      {"its last line lost", replaced(cfg, "THERMO ENTHALPY METHOD = FORMATION\n", ""), record, 2, changed},
      {"another mass flow unit", replaced(cfg, "MASS FLOW UNITS = KG/H", "MASS FLOW UNITS = LB/H"), record, 2,
       changed},
      {"a comment added", cfg + "! a note\n", record, 2, "rebuild the model or restore "},
      {"its line ends as another system writes them", crlf, record, 0, "The plant converged"},
      {"its last line without its line end", cfg.substr(0, cfg.size() - 1), record, 0, "The plant converged"},
      {"the .CFG gone", "", record, 2, "which its model files were built from, is missing; restore it or rebuild"},
      {"a damaged record", cfg, "FCCBUILD 1\nconfiguration \"TL1.CFG\" sha256 0\nend\n", 2,
       "its build record ./TL1.mbr is damaged"},
      {"built before records were kept", cfg, "", 0,
       "Note: block \"TL1\" has no build record (./TL1.mbr): its model files were made before records were kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(here());
    fcctest::copy_example_folders(dir(), {"transferline"});
    fs::remove(here() / "TL1.CFG");
    fs::remove(here() / "TL1.mbr");
    if (!c.cfg.empty()) write_file("transferline/TL1.CFG", c.cfg);
    if (!c.record.empty()) write_file("transferline/TL1.mbr", c.record);
    for (const char* mode : {"", "--check "}) {
      EXPECT_EQ(fcctest::run_program(here(), "fccplant", std::string(mode) + "transferline.plant"), c.rc)
          << mode << out();
      if (c.rc == 0) continue;
      EXPECT_NE(out().find("transferline.plant:"), std::string::npos) << out();
      EXPECT_NE(out().find(c.says), std::string::npos) << out();
      EXPECT_EQ(out().find("converged"), std::string::npos) << out();
    }
    if (c.rc == 0) {
      fcctest::run_program(here(), "fccplant", "transferline.plant");
      EXPECT_NE(out().find(c.says), std::string::npos) << out();
      EXPECT_EQ(out().find("Note:") != std::string::npos, c.record.empty()) << out();
    }
  }
}

}  // namespace
