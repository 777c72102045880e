// A host for freeboard builds: the model directory is the working
// directory, the answers are scripted, the builder's workspaces are
// allocated zero- and blank-filled as the host's build tool does; stored
// stream seeds stand for the dense bed's flue gas and the entrained
// catalyst.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "regenerator/freeboard/rgfb.h"
#include "tests/support/host_fixture.h"
#include "tests/support/stream_seed.h"

namespace fbtest {

// The flue gas leaving the dense bed and the entrained catalyst, in the
// metric unit set: moles (kmol/h), T (C), P (kPa), H (kcal/kmol), V
// (m3/kmol), the fractions of N2, O2, CO, CO2, H2O; the 17 fields of a
// catalyst stream.
inline const std::vector<double> kFlueGas = {3000.0, 700.0, 250.0, 5000.0, 33.0, 0.76, 0.02, 0.01, 0.16, 0.05};
inline const std::vector<double> kCatalyst = {400000.0, 700.0, 250.0, 180.0, 800.0, 7.0e-5, 1400.0, 1100.0,
                                              0.27,     0.4,   0.004, 0.9,   0.07,  0.01,   0.01,   0.01,
                                              2500.0};

class FreeboardBuildTest : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir());
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  }
  void TearDown() override {
    std::filesystem::current_path(old_cwd_);
    HostTest::TearDown();
  }

  // A stored model holding a stream (its values in order) as stream NUMBER.
  void seed(const std::string& name, int number, const std::vector<double>& values) {
    fcctest::StreamSeed s;
    s.title = "Seed " + name;
    fcctest::SeedStream st;
    st.number = number;
    for (std::size_t k = 0; k < values.size(); ++k) st.variables.push_back({"V" + std::to_string(k + 1), values[k], ""});
    s.streams.push_back(st);
    std::string why;
    ASSERT_TRUE(fcctest::write_stream_seed(dir(), name, s, &why)) << why;
  }
  void seeds() {
    seed("FLUEGAS", 1, kFlueGas);
    seed("ENTCAT", 4, kCatalyst);
  }
  // The answers of a build of MODEL initialised from the two seeds.
  static std::vector<std::string> from_seeds(const std::string& model) {
    return {model, "Y", "FLUEGAS", "1", "ENTCAT", "4"};
  }

  // Run the freeboard's builder with these answers; the message file is
  // closed afterwards so that it can be read.
  void build(const std::vector<std::string>& answers, eqs_int lw = 200000, eqs_int liw = 400000,
             eqs_int lcw = 2000000) {
    eqhost::script_answers(answers);
    rw_.assign(static_cast<std::size_t>(lw), 0.0);
    std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
    std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
    eqs_int host = 0;
    EQS_RGFBMAK(&lw, &liw, &lcw, rw_.data(), iw.data(), cw.data(), &host, 1);
    eqhost::close_unit(eqhost::kUnitOut);
  }

  std::string message_file(const std::string& model) const { return fcctest::read_file(dir() / (model + ".ERR")); }
  // Every model file of a model, by extension, as bytes.
  std::vector<std::string> files(const std::string& model) const {
    std::vector<std::string> v;
    for (const char* e : {"mcd", "mvd", "mpd", "msd", "ppd"})
      v.push_back(fcctest::read_file(dir() / (model + "." + e)));
    return v;
  }
  bool exists(const std::string& model, const std::string& ext) const {
    return std::filesystem::exists(dir() / (model + "." + ext));
  }
  // The real workspace of the last build: the initial values from RW(1).
  std::vector<double> rw_;

 private:
  std::filesystem::path old_cwd_;
};

}  // namespace fbtest
