// The transfer line's console builder: the console of a build without
// initialisation (golden), the model files' counts against the set-up's
// and the pattern's, the names, labels, equations and flags of three
// components in both orientations (golden), and a failed build that
// leaves the earlier files.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "circulation/transferline/rrdp2.h"
#include "circulation/transferline/rrdp2_res.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrdp2_block.h"

namespace {

namespace mdl = eqhost::mdl;
using namespace fcc::rrdp2;

class Build : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  // A build of TL1 from DIR's TL1.CFG; the typed name carries the path.
  void build(const std::string& cfg, const std::vector<std::string>& more = {"N"}) {
    write_file("TL1.CFG", cfg);
    std::vector<std::string> answers = {model_dir() + "TL1"};
    answers.insert(answers.end(), more.begin(), more.end());
    fcctest::build_transfer_line(answers);
  }
  // The console with the model directory's path taken out.
  std::string console() const {
    std::string s = std_text();
    const std::string d = model_dir();
    for (std::size_t p; (p = s.find(d)) != std::string::npos;) s.replace(p, d.size(), "<dir>/");
    return s;
  }
};

TEST_F(Build, ConsoleOfABuildWithoutInitialisation) {
  build(fcctest::rrdp2_config("N2, O2, H2O", true, false));
  EXPECT_TRUE(fcctest::matches_golden("rrdp2/build_console.txt", console()));
}

TEST_F(Build, ModelFilesOfThreeComponents) {
  for (bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "VERT" : "SLOP");
    clear_units();
    build(fcctest::rrdp2_config("N2, O2, H2O", vertical, false));
    ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
    std::string why;
    const auto v = mdl::read_variables(model_dir(), "TL1", &why);
    ASSERT_TRUE(v) << why;
    const auto p = mdl::read_parameters(model_dir(), "TL1", &why);
    ASSERT_TRUE(p) << why;
    // The files' counts are the closed form's and the set-up's.
    const eqs_int nv = 3;
    const eqs_int iopt[26] = {vertical ? 1 : 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    EXPECT_EQ(v->nvar, variable_count(vertical, nv));
    EXPECT_EQ(v->neqn, equation_count(vertical, nv));
    EXPECT_EQ(p->nnz, nonzero_count(Options(iopt), nv));
    set_model("TL1");
    fcctest::Rrdp2Block b(model_dir(), "TL1", fcctest::rrdp2_config("N2, O2, H2O", vertical, false));
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.nvar, v->nvar);
    EXPECT_EQ(b.neqn, v->neqn);
    EXPECT_EQ(b.nnz, p->nnz);
    // Names, labels and flags of every variable, the equations' names.
    std::ostringstream os;
    for (std::size_t j = 0; j < v->names.size(); ++j) {
      os << j + 1 << " " << v->names[j] << " | " << v->labels[j] << " |";
      // Flags as characters, a code outside the printable ones as its number.
      for (const std::string& f : v->flags) {
        const unsigned char c = static_cast<unsigned char>(f[j]);
        if (c >= 32 && c < 127) os << " " << f[j];
        else os << " #" << static_cast<int>(c);
      }
      os << "\n";
    }
    for (std::size_t i = 0; i < v->equations.size(); ++i) os << "E" << i + 1 << " " << v->equations[i] << "\n";
    EXPECT_TRUE(fcctest::matches_golden(vertical ? "rrdp2/names_vert.txt" : "rrdp2/names_slop.txt", os.str()));
    // Set by the block's equations, or specified: NVAR - NEQN specified.
    long specified = 0;
    for (char c : v->flags[1]) specified += c == 'N';
    EXPECT_EQ(specified, v->nvar - v->neqn);
  }
}

TEST_F(Build, AFailedBuildKeepsTheEarlierFiles) {
  build(fcctest::rrdp2_config("N2, O2, H2O", true, false));
  ASSERT_NE(std_text().find("successfully generated"), std::string::npos) << std_text();
  const std::string before = fcctest::read_file(dir() / "TL1.mvd");
  clear_units();
  build("MODEL TYPE = TRANSFER LINE\nVAPOR STREAM COMPONENTS = N2, O2\n", {});
  EXPECT_EQ(std_text().find("successfully generated"), std::string::npos) << std_text();
  EXPECT_EQ(fcctest::read_file(dir() / "TL1.mvd"), before);
}

}  // namespace
