// A host for console builds of the six-argument form: the model directory is
// the working directory, so that a model is named at the console by its name
// alone and the dialogue's texts do not depend on where the test runs; the
// answers are scripted; the workspaces are allocated zero- and blank-filled
// as the host's build tool does.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/support/host_fixture.h"

namespace fcctest {

using SixBuilder = void(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                        eqs_len cw_len);

class ConsoleBuildTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir());
  }
  void TearDown() override {
    std::filesystem::current_path(old_cwd_);
    HostTest::TearDown();
  }

  // Run BUILDER with these answers; the message file is closed afterwards so
  // that it can be read.
  void build(SixBuilder* builder, const std::vector<std::string>& answers, eqs_int lw = 200000,
             eqs_int liw = 200000, eqs_int lcw = 2000000) {
    eqhost::script_answers(answers);
    std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
    std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
    std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
    builder(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), 1);
    eqhost::close_unit(eqhost::kUnitOut);
  }

  std::string message_file(const std::string& model) const { return read_file(dir() / (model + ".ERR")); }
  eqhost::mdl::Model load(const std::string& model) const {
    std::string why;
    eqhost::mdl::Model m = eqhost::mdl::load_model("", model, &why);
    EXPECT_EQ(why, "");
    return m;
  }
  bool any_file(const std::string& model) const {
    for (const char* e : {"mvd", "mpd", "msd", "ppd", "mdl"})
      if (!read_file(dir() / (model + "." + e)).empty()) return true;
    return false;
  }

 private:
  std::filesystem::path old_cwd_;
};

}  // namespace fcctest
