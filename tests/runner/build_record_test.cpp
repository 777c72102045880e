// A block's configuration and model files against the record of its build.
// Set-up reads the .CFG again and every statement has a default: the
// transfer line's .CFG without its last line (THERMO ENTHALPY METHOD =
// FORMATION) gave an outlet of 504 C instead of 681 C, and MASS FLOW UNITS =
// LB/H another pressure drop, with exit 0; model files of an LB/H build
// beside the .CFG and record of a KG/H build were solved without a word
// (682.2 C where the files' own build gives 681.1 C). Such a block is
// refused now, and so is one of a family that reads a configuration without
// a record.
#include <gtest/gtest.h>

#include "host/units/labels.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "host/modelfiles/modelfiles.h"
#include "host/tools/buildrecord.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/cut_off.h"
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

// The committed variable data of the example with EDIT applied to it, as a
// file's text.
std::string edited_variables(const std::function<void(eqhost::mdl::VariableData&)>& edit) {
  std::string why;
  std::optional<eqhost::mdl::VariableData> v =
      eqhost::mdl::read_variables((fs::path(FCC_SOURCE_DIR) / "examples/transferline").string(), "TL1", &why);
  EXPECT_TRUE(v) << why;
  if (!v) return "";
  edit(*v);
  return eqhost::mdl::encode(*v, &why).value_or("");
}

// The records' digests are SHA-256's, in lower-case hexadecimal: the
// vectors of FIPS 180-2 (a message of 56 bytes fills a block's padding; a
// million bytes), and a text with a zero byte, digested whole. The records
// committed with the examples stay valid (ExampleRecords checks each).
TEST(BuildRecordDigest, IsSha256OfTheWholeText) {
  using eqhost::buildrecord::sha256_hex;
  EXPECT_EQ(sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(sha256_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(sha256_hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  EXPECT_EQ(sha256_hex(std::string("a\0b", 3)), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138");
}

// A digest that cannot be computed (OpenSSL without memory) is said as such:
// no model file's digest, none of a set, and no configuration's. Before, an
// empty digest went into a record that then read as damaged.
TEST(BuildRecordDigest, ADigestThatFailsIsSaidAndGivesNone) {
  namespace br = eqhost::buildrecord;
  const fcctest::FailingDigest failing;
  std::string why;
  EXPECT_FALSE(br::model_file_digest("/m/A.mdl", "text", &why));
  EXPECT_EQ(why, "the digest of /m/A.mdl cannot be computed (OpenSSL's SHA-256 failed: no memory)");
  why.clear();
  EXPECT_FALSE(br::file_digests({{"/m/A.msd", "text"}}, &why));
  EXPECT_EQ(why, br::no_digest("/m/A.msd"));
  EXPECT_EQ(br::configuration_digest("MODEL TYPE = CSRC\n"), "");
}

// A build record that cannot be read (a disk's bad block) is said as a read
// failure with the system's reason, and the run stops; not as a damaged
// record to rebuild. Before, it was "damaged ... rebuild the model".
using RecordReads = runtest::RunnerTest;
TEST_F(RecordReads, ABuildRecordThatCannotBeReadIsSaidAsARead) {
  runtest::ModelFiles q = runtest::quad_files();
  q.roles = "BBN";
  q.x0 = {1.0, 1.0, 6.0};
  model("Q1", q);
  write_file("Q1.mbr", "FCCBUILD 2\ndescribed TQUAD\nend\n");
  int rc = 0;
  {
    const fcctest::FailingRead failing(".mbr", 0);
    rc = run("block Q1\n", true);
  }
  EXPECT_EQ(rc, eqhost::runner::kExitBadInput);
  EXPECT_NE(console().find("block \"Q1\": its build record cannot be read: " + (dir() / "Q1.mbr").string() +
                           " cannot be read (Input/output error)"),
            std::string::npos)
      << console();
  EXPECT_EQ(console().find("damaged"), std::string::npos) << console();
}

TEST_F(BuildRecords, ABlockWhoseConfigurationChangedSinceItsBuildIsRefused) {
  const std::string cfg = fcctest::read_file(fs::path(FCC_SOURCE_DIR) / "examples/transferline/TL1.CFG");
  const std::string record = fcctest::read_file(fs::path(FCC_SOURCE_DIR) / "examples/transferline/TL1.mbr");
  std::string crlf;
  for (char c : cfg) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The record's configuration line alone, as the first layout wrote it.
  const std::size_t line2 = record.find('\n') + 1;
  const std::string configuration_line = record.substr(line2, record.find('\n', line2) + 1 - line2);
  const std::string first_layout = "FCCBUILD 1\n" + configuration_line + "end\n";
  const std::string described = replaced(record, configuration_line, "described EQS_RRDP2\n");
  // Moved towards zero, every value stays inside its physical range (a
  // mole fraction of 1 is not pushed past it).
  const std::string saved = edited_variables([](eqhost::mdl::VariableData& v) {
    // Shares keep their values: a coke's elements still add to their whole.
    for (std::size_t j = 0; j < v.values.size(); ++j)
      if (eqhost::labels::share_of(v.labels[j]) == nullptr) v.values[j] *= 0.99;
  });
  const std::string relabelled =
      edited_variables([](eqhost::mdl::VariableData& v) { v.labels[0] = v.labels[0].substr(0, 10) + " LB/H"; });
  const std::string another_kind = fcctest::read_file(fs::path(FCC_SOURCE_DIR) / "examples/riser/RISER.mcd");
  struct Case {
    std::string what;
    std::string cfg;     // empty: no .CFG
    std::string record;  // empty: no record
    int rc;
    std::string says;
    std::map<std::string, std::string> files = {};  // model files replaced ("" removed)
  };
  const std::string changed = "TL1.CFG has changed since its model files were built";
  const std::string rebuild = "; rebuild the model (fccbuild EQS_RRDP2MAK --units METRIC in ./)";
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
      {"no record", cfg, "", 2,
       "it has no build record (./TL1.mbr): its model files cannot be checked against the configuration they "
       "were built from" + rebuild},
      {"a record of the first layout", cfg, first_layout, 2,
       "its build record ./TL1.mbr is of an earlier layout, which does not name its model files" + rebuild},
      {"the record of a block the host describes", cfg, described, 2,
       "its build record ./TL1.mbr is that of a block the host describes (with EQS_RRDP2), but the host does not "
       "describe its model files' EQS_RRDP2" + rebuild},
      {"its values saved since", cfg, record, 0, "The plant converged", {{"TL1.mvd", saved}}},
      {"a label of its variable data changed", cfg, record, 2,
       "./TL1.mvd is not the file its build wrote (./TL1.mbr): it has changed since, or it is of another build",
       {{"TL1.mvd", relabelled}}},
      {"a model file its build wrote removed", cfg, record, 2,
       "its model file ./TL1.ppd, which its build wrote (./TL1.mbr), is missing" + rebuild, {{"TL1.ppd", ""}}},
      {"a model file its build did not write", cfg, record, 2,
       "./TL1.mcd is not a file its build wrote (./TL1.mbr): it is of another build" + rebuild,
       {{"TL1.mcd", another_kind}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(here());
    fcctest::copy_example_folders(dir(), {"transferline"});
    fs::remove(here() / "TL1.CFG");
    fs::remove(here() / "TL1.mbr");
    if (!c.cfg.empty()) write_file("transferline/TL1.CFG", c.cfg);
    if (!c.record.empty()) write_file("transferline/TL1.mbr", c.record);
    for (const auto& [name, text] : c.files) {
      fs::remove(here() / name);
      if (!text.empty()) write_file("transferline/" + name, text);
    }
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
      EXPECT_EQ(out().find("Note:"), std::string::npos) << out();
    }
  }
}

// Model files of an LB/H build of the transfer line put beside the .CFG
// and record of its KG/H build: refused, naming the file. Before, they
// were solved without a word (682.2 C at the outlet where their own build,
// with its own .CFG, gives 681.1 C).
TEST_F(BuildRecords, ModelFilesOfAnotherBuildAreRefused) {
  fcctest::copy_example_folders(dir(), {"transferline", "seeds", "csrc"});
  const fs::path other = dir() / "other";
  fs::create_directory(other);
  fs::copy_file(here() / "TL1.answers", other / "TL1.answers");
  write_file("other/TL1.CFG", replaced(fcctest::read_file(here() / "TL1.CFG"), "MASS FLOW UNITS = KG/H",
                                       "MASS FLOW UNITS = LB/H"));
  ASSERT_EQ(fcctest::run_program(other, "fccbuild", "EQS_RRDP2MAK --answers TL1.answers --units METRIC"), 0)
      << fcctest::read_file(other / "out.txt");
  for (const char* ext : {"mvd", "mpd", "msd", "ppd", "mdl"})
    fs::copy_file(other / (std::string("TL1.") + ext), here() / (std::string("TL1.") + ext),
                  fs::copy_options::overwrite_existing);
  EXPECT_EQ(fcctest::run_program(here(), "fccplant", "transferline.plant"), 2) << out();
  EXPECT_NE(out().find("transferline.plant:8: block \"TL1\": ./TL1.mvd is not the file its build wrote (./TL1.mbr)"),
            std::string::npos)
      << out();
  EXPECT_EQ(out().find("converged"), std::string::npos) << out();
}

// The record of a block the host describes is taken for its own routine
// only.
TEST_F(BuildRecords, TheRecordOfADescribedBlockNamesItsRoutine) {
  fcctest::copy_example_folders(dir(), {"utility"});
  const fs::path utility = dir() / "utility";
  const std::string record = fcctest::read_file(utility / "MAT1.mbr");
  ASSERT_EQ(fcctest::run_program(utility, "fccplant", "mat.plant"), 0) << fcctest::read_file(utility / "out.txt");
  write_file("utility/MAT1.mbr", replaced(record, "described EQX_MAT\n", "described EQX_EFFLCALC\n"));
  EXPECT_EQ(fcctest::run_program(utility, "fccplant", "mat.plant"), 2);
  EXPECT_NE(fcctest::read_file(utility / "out.txt")
                .find("its build record ./MAT1.mbr is that of a block the host describes with EQX_EFFLCALC, but its "
                      "model files name EQX_MAT; rebuild the model (fccfixed EQX_MAT MAT1 in ./)"),
            std::string::npos)
      << fcctest::read_file(utility / "out.txt");
}

}  // namespace
