// The initialisation dialogue of every family with another model whose
// stored data cannot be read: the donor's parameter data or its variable
// data damaged, each alone. The dialogue pauses and starts again from the
// first stream; the good donor then named runs it to its end. Whether the
// failure stays in the build's error count is each family's rule: kept (the
// build then ends NOT generated) by the dense bed, the cyclones, the
// transfer line, the standpipe, the catalyst mixer and splitter, the slide
// valve and the yield report; dropped by the catalyst source, the riser (its next good
// read clears the count), the freeboard and the stripping zone. The feed
// blender's own rule (unreadable parameter data end its dialogue) is
// tested with its builder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "circulation/mixer/rrcm.h"
#include "circulation/slidevalve/rrsv.h"
#include "circulation/splitter/rrcs.h"
#include "circulation/standpipe/rrsp.h"
#include "circulation/transferline/rrdp2.h"
#include "frame/csrc.h"
#include "host/settings/hoststate.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/yield/rryl.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/densebed/rgdb.h"
#include "regenerator/freeboard/rgfb.h"
#include "riser/riser.h"
#include "tests/build/build_fixture.h"
#include "tests/support/stream_seed.h"

namespace {

// The workspaces of one dialogue: room for any of the donors below.
struct Work {
  static constexpr eqs_int nvar = 400, lrfree = 100000, lcw = 200000, liw = 100000;
  std::vector<double> v = std::vector<double>(nvar, 0.0), rw2 = std::vector<double>(lrfree, 0.0);
  std::vector<char> cw = std::vector<char>(lcw, ' ');
  std::vector<eqs_int> iw = std::vector<eqs_int>(liw, 0);
  eqs_int gopt[50] = {};
  eqs_int mfctx = 0;
  const eqs_int u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut;
  char answer = ' ';
};

struct Family {
  const char* name;
  bool kept;    // the failure stays counted
  int streams;  // streams the dialogue asks for
  std::function<void(Work&, eqs_int& nerr)> run;
};

const eqs_int kNvar = Work::nvar, kLr = Work::lrfree, kLcw = Work::lcw, kLiw = Work::liw;
const eqs_int kNc = 5, kCoke = 6, kSeventeen = 17, kTwo = 2, kZero = 0, kOne = 1;

const Family kFamilies[] = {
    {"catalyst source", false, 1,
     [](Work& w, eqs_int& nerr) {
       EQS_CSRCQINI(&kNvar, w.v.data(), &w.answer, &kSeventeen, w.gopt, &kLr, &kLcw, &kLiw, w.rw2.data(), w.cw.data(),
                    w.iw.data(), &w.mfctx, &w.u1, &w.u2, &nerr, 1, 1);
     }},
    {"riser", false, 3,
     [](Work& w, eqs_int& nerr) {
       eqs_int header[20] = {};
       header[4] = 2;  // feed lumps
       header[7] = 6;  // vapour species
       eqs_int nstreams = 0;
       EQS_RISRQINI(&kNvar, w.v.data(), &w.answer, header, &nstreams, w.gopt, &kLr, &kLcw, &kLiw, w.rw2.data(),
                    w.cw.data(), w.iw.data(), &w.mfctx, &w.u1, &w.u2, &nerr, 1, 1);
     }},
    {"dense bed", true, 4,
     [](Work& w, eqs_int& nerr) {
       EQS_RGDBQINI(&kNvar, w.v.data(), &w.answer, &kNc, w.gopt, &kLr, &kLcw, &kLiw, w.rw2.data(), w.cw.data(),
                    w.iw.data(), &w.mfctx, &w.u1, &w.u2, &nerr, 1, 1);
     }},
    {"freeboard", false, 2,
     [](Work& w, eqs_int& nerr) {
       EQS_RGFBQINI(&kNvar, w.v.data(), &w.answer, &kNc, w.gopt, &kLr, &kLcw, &kLiw, w.rw2.data(), w.cw.data(),
                    w.iw.data(), &w.mfctx, &w.u1, &w.u2, &nerr, 1, 1);
     }},
    {"stripping zone", false, 3,
     [](Work& w, eqs_int& nerr) {
       EQS_RXSZQINI(&kNvar, w.v.data(), &w.answer, &kSeventeen, &kNc, &kTwo, w.gopt, &kLr, &kLcw, &kLiw,
                    w.rw2.data(), w.cw.data(), w.iw.data(), &w.mfctx, &w.u1, &w.u2, &nerr, 1, 1);
     }},
    {"cyclones", true, 2,
     [](Work& w, eqs_int& nerr) {
       EQS_RGCYQINI(&kNvar, w.v.data(), &w.answer, &kNc, &kCoke, &kZero, w.gopt, &kLr, &kLcw, &kLiw, w.rw2.data(),
                    w.cw.data(), w.iw.data(), &w.u1, &w.u2, &nerr, 1, 1);
     }},
    {"transfer line", true, 3,
     [](Work& w, eqs_int& nerr) {
       EQS_RRDP2QINI(&kNvar, w.v.data(), &w.answer, &kNc, &kCoke, w.gopt, &kLr, &kLcw, &kLiw, w.rw2.data(),
                     w.cw.data(), w.iw.data(), &w.mfctx, &w.u1, &w.u2, &nerr, 1, 1);
     }},
    {"standpipe", true, 3,
     [](Work& w, eqs_int& nerr) {
       EQS_RRSPQINI(&kNvar, w.v.data(), &w.answer, &kNc, &kCoke, &kOne, w.gopt, &kLr, &kLcw, &kLiw, w.rw2.data(),
                    w.cw.data(), w.iw.data(), &kOne, &w.u1, &w.u2, &nerr, 1, 1);
     }},
    {"catalyst mixer", true, 2,
     [](Work& w, eqs_int& nerr) {
       EQS_RRCMQINI(&kNvar, w.v.data(), &w.answer, &kTwo, &kSeventeen, w.gopt, &kLr, &kLcw, &kLiw, w.rw2.data(),
                    w.cw.data(), w.iw.data(), &kOne, &w.u1, &w.u2, &nerr, 1, 1);
     }},
    {"catalyst splitter", true, 1,
     [](Work& w, eqs_int& nerr) {
       EQS_RRCSQINI(&kNvar, w.v.data(), &w.answer, &kSeventeen, w.gopt, &kLr, &kLcw, &kLiw, w.rw2.data(),
                    w.cw.data(), w.iw.data(), &kOne, &w.u1, &w.u2, &nerr, 1, 1);
     }},
    {"slide valve", true, 2,
     [](Work& w, eqs_int& nerr) {
       EQS_RRSVQINI(&kNvar, w.v.data(), &w.answer, &kNc, &kCoke, w.gopt, &kLr, &kLcw, &kLiw, w.rw2.data(),
                    w.cw.data(), w.iw.data(), &w.mfctx, &w.u1, &w.u2, &nerr, 1, 1);
     }},
    {"yield report (one zone)", true, 17,
     [](Work& w, eqs_int& nerr) {
       EQS_RRYLQINI(&kNvar, w.v.data(), &w.answer, &kOne, w.gopt, &kLr, &kLcw, &kLiw, w.rw2.data(), w.cw.data(),
                    w.iw.data(), &kOne, &w.u1, &w.u2, &nerr, 1, 1);
     }},
};

class DonorRead : public fcctest::BuildTest {
 protected:
  // The good donor SEED: stream 1 of three values, fewer than any of the
  // streams above expects, so each is taken short with C.
  void SetUp() override {
    BuildTest::SetUp();
    fcctest::StreamSeed seed;
    seed.title = "Donor";
    seed.streams.push_back({1, {{"A", 1.0, ""}, {"B", 2.0, ""}, {"C", 3.0, ""}}});
    std::string why;
    ASSERT_TRUE(fcctest::write_stream_seed(dir(), "SEED", seed, &why)) << why;
  }
};

TEST_F(DonorRead, AnUnreadableDonorIsCountedAsTheFamilySays) {
  for (const char* damaged : {"mpd", "mvd"}) {
    write_file("BAD.mpd", fcctest::read_file(dir() / "SEED.mpd"));
    write_file("BAD.mvd", fcctest::read_file(dir() / "SEED.mvd"));
    write_file(std::string("BAD.") + damaged, "EQSDATA 1 damaged\n");
    for (const Family& f : kFamilies) {
      SCOPED_TRACE(std::string(f.name) + ", damaged " + damaged);
      // The damaged donor, the pause, then the good one for every stream.
      std::vector<std::string> answers = {"Y", "BAD", ""};
      for (int s = 0; s < f.streams; ++s) answers.insert(answers.end(), {"SEED", "1", "C"});
      eqhost::script_answers(answers);
      clear_units();
      const int pauses = eqhost::pause_count();
      Work w;
      eqs_int nerr = 0;
      f.run(w, nerr);
      EXPECT_FALSE(eqhost::next_answer().has_value()) << "the dialogue ended early\n" << std_text();
      EXPECT_EQ(eqhost::pause_count(), pauses + 1);
      EXPECT_EQ(nerr, f.kept ? 1 : 0) << std_text();
      EXPECT_NE(w.answer, 'N');
    }
  }
}

// The good donor alone: no error, whatever the family's rule.
TEST_F(DonorRead, AGoodDonorCountsNoError) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    std::vector<std::string> answers = {"Y"};
    for (int s = 0; s < f.streams; ++s) answers.insert(answers.end(), {"SEED", "1", "C"});
    eqhost::script_answers(answers);
    Work w;
    eqs_int nerr = 0;
    f.run(w, nerr);
    EXPECT_FALSE(eqhost::next_answer().has_value()) << std_text();
    EXPECT_EQ(nerr, 0);
  }
}

}  // namespace
