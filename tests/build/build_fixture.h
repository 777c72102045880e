// A host for console builds: the model directory is the working directory,
// so that the model is named at the console by its name alone and the texts
// of the dialogue do not depend on where the test runs; the answers are
// scripted; the builder's workspaces are allocated zero- and blank-filled as
// the host's build tool does.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/csrc.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/support/host_fixture.h"

namespace fcctest {

// The configuration of the builds: every value given, so that the initial
// values are known.
inline const char* const kCsrcCfg =
    "MODEL TYPE = CATALYST SOURCE\n"
    "TITLE = Regenerated catalyst\n"
    "MASS FLOW UNITS = KG/H\n"
    "CATALYST MASS FLOW (KG/H) = 1000\n"
    "COKE MASS FLOW (KG/H) = 10\n"
    "SOLID TEMPERATURE (F) = 1300\n"
    "SOLID PRESSURE (PSIA) = 35\n"
    "CATALYST DIAMETER (FT) = 0.0002\n"
    "CATALYST DENSITY (LB/FT3) = 90\n"
    "COKE DENSITY (LB/FT3) = 75\n"
    "CATALYST HEAT CAPACITY (BTU/LB F) = 0.27\n"
    "COKE HEAT CAPACITY (BTU/LB F) = 0.4\n"
    "COKE STREAM COMPONENTS = CARBON, HYDROGEN, OXYGEN, NITROGEN, SULFUR\n"
    "COKE COMPOSITION (WFRAC) = 0.9, 0.07, 0.01, 0.01, 0.01\n"
    "CATALYST NIEQ (PPM) = 2500\n";

class BuildTest : public HostTest {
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

  // A console builder of the seven-argument form (EQS_CSRCMAK, EQS_RXSZMAK ...).
  using Maker = void (*)(const eqs_int*, const eqs_int*, const eqs_int*, double*, eqs_int*, char*, eqs_int*,
                         eqs_len);

  // Run a builder with these answers; the message file is closed
  // afterwards so that it can be read. The real workspace holds FILL where
  // the host's placement leaves it.
  void build_with(Maker maker, const std::vector<std::string>& answers, eqs_int lw = 20000, eqs_int liw = 20000,
                  eqs_int lcw = 200000, double fill = 0.0) {
    eqhost::script_answers(answers);
    std::vector<double> rw(static_cast<std::size_t>(lw), fill);
    std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
    std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
    eqs_int mfctx = 0;
    maker(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), &mfctx, 1);
    eqhost::close_unit(eqhost::kUnitOut);
  }
  // The catalyst source's builder.
  void build(const std::vector<std::string>& answers, eqs_int lw = 20000, eqs_int liw = 20000,
             eqs_int lcw = 200000) {
    build_with(EQS_CSRCMAK, answers, lw, liw, lcw);
  }

  // A configuration file of the working directory: the builds' one, with
  // statements added.
  void cfg(const std::string& model, const std::string& extra = "") { write_file(model + ".CFG", kCsrcCfg + extra); }

  std::string message_file(const std::string& model) const { return read_file(dir() / (model + ".ERR")); }
  eqhost::mdl::Model load(const std::string& model) const {
    std::string why;
    eqhost::mdl::Model m = eqhost::mdl::load_model("", model, &why);
    EXPECT_EQ(why, "");
    return m;
  }
  // Every model file of a model, by extension, as bytes.
  std::vector<std::string> files(const std::string& model) const {
    std::vector<std::string> v;
    for (const char* e : {"mvd", "mpd", "msd", "ppd", "mdl"}) v.push_back(read_file(dir() / (model + "." + e)));
    return v;
  }
  bool any_file(const std::string& model) const {
    for (const std::string& f : files(model))
      if (!f.empty()) return true;
    return false;
  }

 private:
  std::filesystem::path old_cwd_;
};

}  // namespace fcctest
