// fccbuild --keep-values: a model rebuilt after a change of its .CFG starts
// its unknowns from the saved values of the files it replaces, so that its
// plant starts from its solution; the specified values stay the build's
// (the result rests on them). The catalyst source, saved at a case the
// plant fixes away from its build's values, is the fixture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "host/modelfiles/modelfiles.h"
#include "tests/build/build_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;

class KeepValues : public fcctest::BuildTest {
 protected:
  // PROGRAM (fccbuild, fccplant) run in the model directory; its exit status.
  int program(const std::string& name, const std::string& args) {
    const char* bin = std::getenv("FCC_BINARY_DIR");
    const std::string cmd = std::string(bin != nullptr ? bin : FCC_BINARY_DIR) + "/" + name + " " + args +
                            " > console.txt 2>&1 < /dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string console() const { return fcctest::read_file(dir() / "console.txt"); }
  // The catalyst source built in the metric set and saved at 3000 kg/h of
  // catalyst (its build's 1000), then its .CFG given a comment.
  void saved_then_changed() {
    cfg("CSRC");
    write_file("answers", "CSRC\nN\n");
    ASSERT_EQ(program("fccbuild", "EQS_CSRCMAK --answers answers --units METRIC"), 0) << console();
    write_file("csrc.plant", "units metric\nblock CSRC EQS_CSRC\nfix CSRC.INLET_CAT_MASS 3000\nreport csrc.rpt\n");
    ASSERT_EQ(program("fccplant", "--save csrc.plant"), 0) << console();
    saved_ = variables();
    cfg("CSRC", "! the unit's test run of May\n");
  }
  static mdl::VariableData variables() {
    std::string why;
    const std::optional<mdl::VariableData> v = mdl::read_variables("", "CSRC", &why);
    EXPECT_TRUE(v) << why;
    return v.value_or(mdl::VariableData{});
  }
  static double value(const mdl::VariableData& v, const std::string& name) {
    for (std::size_t k = 0; k < v.names.size(); ++k)
      if (v.names[k] == name) return v.values[k];
    ADD_FAILURE() << name;
    return 0;
  }
  // Every model file and record of the model, by name.
  std::map<std::string, std::string> model_files() const {
    std::map<std::string, std::string> m;
    for (const char* e : {"mvd", "mpd", "msd", "ppd", "mdl", "mbr"})
      m[e] = fcctest::read_file(dir() / (std::string("CSRC.") + e));
    return m;
  }
  mdl::VariableData saved_;
};

// The runner's refusal names the rebuild that keeps the saved values;
// followed, the unknowns hold the saved solution and the plant converges
// in no iteration, while the specified values are the new build's (its
// catalyst flow the .CFG's 1000 kg/h, not the 3000 the plant fixed) and
// the result follows the new .CFG. A plain rebuild starts from the build's
// values and takes iterations.
TEST_F(KeepValues, TheRebuiltModelStartsFromItsSavedSolution) {
  saved_then_changed();
  EXPECT_EQ(program("fccplant", "csrc.plant"), 2);
  EXPECT_NE(console().find("CSRC.CFG has changed since its model files were built (./CSRC.mbr); rebuild the model "
                           "or restore ./CSRC.CFG; to rebuild it so that the plant still starts from its solution, "
                           "keep its saved values (fccbuild EQS_CSRCMAK --keep-values --units METRIC in ./, with "
                           "the answers of its build)"),
            std::string::npos)
      << console();

  ASSERT_EQ(program("fccbuild", "EQS_CSRCMAK --keep-values --units METRIC --answers answers"), 0) << console();
  EXPECT_NE(console().find(" The unknowns of model \"CSRC\" start from its saved values (./CSRC.mvd): 11 of 11; its "
                           "15 specified variables take the build's values."),
            std::string::npos)
      << console();
  const mdl::VariableData kept = variables();
  ASSERT_EQ(kept.names, saved_.names);
  const std::string& role = kept.flags[mdl::kRoleFlag];
  for (std::size_t k = 0; k < kept.names.size(); ++k) {
    if (role[k] != 'B') continue;
    EXPECT_EQ(kept.values[k], saved_.values[k]) << kept.names[k];
  }
  EXPECT_EQ(value(saved_, "SOLID_MASS"), 3010.0);
  EXPECT_EQ(value(kept, "INLET_CAT_MASS"), 1000.0);
  EXPECT_EQ(value(saved_, "INLET_CAT_MASS"), 3000.0);
  ASSERT_EQ(program("fccplant", "csrc.plant"), 0) << console();
  EXPECT_NE(console().find("The plant converged in 0 iterations"), std::string::npos) << console();

  // The plant's fix taken away: the result is the new build's case.
  write_file("own.plant", "units metric\nblock CSRC EQS_CSRC\nreport own.rpt\n");
  ASSERT_EQ(program("fccplant", "--save own.plant"), 0) << console();
  EXPECT_EQ(value(variables(), "SOLID_MASS"), 1010.0);

  // A plain rebuild: the build's start values, away from the solution.
  write_file("csrc.plant", "units metric\nblock CSRC EQS_CSRC\nfix CSRC.INLET_CAT_MASS 3000\nreport csrc.rpt\n");
  ASSERT_EQ(program("fccplant", "--save csrc.plant"), 0) << console();
  cfg("CSRC", "! and of June\n");
  ASSERT_EQ(program("fccbuild", "EQS_CSRCMAK --units METRIC --answers answers"), 0) << console();
  EXPECT_EQ(console().find("saved values"), std::string::npos) << console();
  EXPECT_EQ(value(variables(), "SOLID_MASS"), 1010.0);
  ASSERT_EQ(program("fccplant", "csrc.plant"), 0) << console();
  EXPECT_EQ(console().find("The plant converged in 0 iterations"), std::string::npos) << console();
}

// Refused, the build's files not written and the earlier ones kept: no
// saved variable data to take the values from, saved data that cannot be
// read, and saved data holding none of the unknowns under its name and
// unit. Unknowns of which only some are there under their unit (saved in
// another unit set) take those, the rest the build's, and it says how many.
TEST_F(KeepValues, RefusedWithoutSavedValuesToTake) {
  cfg("CSRC");
  write_file("answers", "CSRC\nN\n");
  EXPECT_EQ(program("fccbuild", "EQS_CSRCMAK --keep-values --answers answers"), 1);
  EXPECT_NE(console().find(" --keep-values: model \"CSRC\" has no saved variable data (./CSRC.mvd) to take them "
                           "from. No model file was written."),
            std::string::npos)
      << console();
  EXPECT_FALSE(any_file("CSRC"));
  EXPECT_FALSE(fs::exists(dir() / "CSRC.mbr"));

  saved_then_changed();
  mdl::VariableData relabelled = saved_;
  for (std::string& l : relabelled.labels) l = l.substr(0, l.find(' ')) + " OLD";
  std::string why;
  const std::optional<std::string> relabelled_text = mdl::encode(relabelled, &why);
  ASSERT_TRUE(relabelled_text) << why;
  const struct {
    const char* what;
    std::string mvd;
    const char* says;
  } cases[] = {
      {"damaged", "EQSDATA 1 MVD\nend\n", " --keep-values: its saved variable data cannot be read: "},
      {"no unknown under its unit", *relabelled_text,
       " --keep-values: none of the unknowns of model \"CSRC\" is in ./CSRC.mvd under its name and unit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("CSRC.mvd", c.mvd);
    const std::map<std::string, std::string> before = model_files();
    EXPECT_EQ(program("fccbuild", "EQS_CSRCMAK --keep-values --units METRIC --answers answers"), 1);
    EXPECT_NE(console().find(c.says), std::string::npos) << console();
    EXPECT_NE(console().find("No model file was written."), std::string::npos) << console();
    EXPECT_EQ(model_files(), before);
  }

  // Saved in the metric set, rebuilt in the English one: the unknowns of
  // a unit both sets share (kg/h, as the .CFG states its mass flows, and
  // the fractions) are taken, the others (the enthalpy, the density) not.
  write_file("CSRC.mvd", *mdl::encode(saved_, &why));
  ASSERT_EQ(program("fccbuild", "EQS_CSRCMAK --keep-values --answers answers"), 0) << console();
  EXPECT_NE(console().find(" start from its saved values (./CSRC.mvd): 9 of 11 (the other 2, not in it under their "
                           "name and unit, from the build's); its 15 specified variables take the build's values."),
            std::string::npos)
      << console();
  EXPECT_EQ(value(variables(), "SOLID_MASS"), 3010.0);
}

}  // namespace
