// The riser's initialisation dialogue (EQS_RISRQINI) against a stored seed
// model: the three streams in their places, the stream count, the answer
// "N", a build level without the dialogue, and a short stream that keeps
// the streams after it in place. A small header: three vapour species, two
// feed lumps.
#include <string>
#include <vector>

#include "tests/riser/riser_fixture.h"
#include "tests/support/stream_seed.h"

namespace {

using namespace risrtest;

class Initialisation : public RiserTest {
 protected:
  static constexpr i64 kNv = 3, kNl = 2;
  i64 header[16] = {};
  i64 gopt[kGenWords] = {};
  std::vector<double> v = std::vector<double>(60, -1.0);
  i64 nstreams = -5;
  char answer = '?';

  void SetUp() override {
    RiserTest::SetUp();
    header[4] = kNl;
    header[7] = kNv;
  }
  // A seed of streams 1 .. N, stream k holding COUNTS[k - 1] values 100k + j.
  void seed(const std::vector<int>& counts) {
    fcctest::StreamSeed s;
    s.title = "Seed";
    for (std::size_t k = 0; k < counts.size(); ++k) {
      fcctest::SeedStream st;
      st.number = static_cast<int>(k + 1);
      for (int j = 0; j < counts[k]; ++j)
        st.variables.push_back({"S" + std::to_string(k + 1) + "_" + std::to_string(j), value(k + 1, j), ""});
      s.streams.push_back(st);
    }
    std::string why;
    ASSERT_TRUE(fcctest::write_stream_seed(dir(), "SEED", s, &why)) << why;
  }
  std::string seed_path() const { return model_dir() + "SEED"; }
  static double value(std::size_t stream, int j) { return 100.0 * static_cast<double>(stream) + j; }
  i64 run(const std::vector<std::string>& answers) {
    eqhost::script_answers(answers);
    std::vector<double> rw(20000, 0.0);
    std::vector<i64> iw(20000, 0);
    std::vector<char> cw(200000, ' ');
    const i64 nvar = static_cast<i64>(v.size()), lr = static_cast<i64>(rw.size()),
              lcw = static_cast<i64>(cw.size()), liw = static_cast<i64>(iw.size());
    i64 mfctx = 0, nerr = 0;
    const i64 ustd = eqhost::kUnitStd, uout = eqhost::kUnitOut;
    EQS_RISRQINI(&nvar, v.data(), &answer, header, &nstreams, gopt, &lr, &lcw, &liw, rw.data(), cw.data(), iw.data(),
                 &mfctx, &ustd, &uout, &nerr, 1, lcw);
    return nerr;
  }
};

// The whole dialogue: the feed vapour (L + 5), the catalyst (17) and the
// lumps' values (2T) one after the other, two headings (the third stream
// has none), the stream count 2.
TEST_F(Initialisation, ThreeStreamsInTheirPlaces) {
  seed({kNv + 5, 17, 2 * kNl});
  ASSERT_EQ(run({"Y", seed_path(), "1", seed_path(), "2", seed_path(), "3"}), 0) << std_text();
  EXPECT_EQ(nstreams, 2);
  EXPECT_NE(answer, 'N');
  std::size_t k = 0;
  for (int s = 1; s <= 3; ++s)
    for (int j = 0; j < (s == 1 ? kNv + 5 : s == 2 ? 17 : 2 * kNl); ++j, ++k)
      EXPECT_EQ(v[k], value(static_cast<std::size_t>(s), j)) << "stream " << s << " value " << j;
  for (; k < v.size(); ++k) EXPECT_EQ(v[k], 0.0);
  const std::string con = std_text();
  EXPECT_NE(con.find("... Initializing Riser Feed Stream [mf]..."), std::string::npos) << con;
  EXPECT_NE(con.find("... Initializing Riser Catalyst Stream..."), std::string::npos);
  EXPECT_EQ(con.find("Initializing", con.find("Catalyst Stream") + 1), std::string::npos) << "no third heading";
}

// A feed stream two values short, taken with C: its missing values stay 0
// and the catalyst keeps its place.
TEST_F(Initialisation, AShortStreamKeepsTheLaterStreamsInPlace) {
  seed({kNv + 3, 17, 2 * kNl});
  ASSERT_EQ(run({"Y", seed_path(), "1", "C", seed_path(), "2", seed_path(), "3"}), 0) << std_text();
  EXPECT_NE(out_text().find("elements are expected"), std::string::npos) << out_text();
  EXPECT_EQ(v[kNv + 3], 0.0);
  EXPECT_EQ(v[kNv + 4], 0.0);
  EXPECT_EQ(v[kNv + 5], value(2, 0));
  EXPECT_EQ(v[kNv + 5 + 17], value(3, 0));
}

// "N" declines at once; a build level without the dialogue (general options
// word 1 at 4) asks nothing; "Q" and "QUIT" count an error.
TEST_F(Initialisation, DeclinedSkippedAndQuit) {
  ASSERT_EQ(run({"N"}), 0);
  EXPECT_EQ(answer, 'N');
  EXPECT_EQ(nstreams, -5) << "the count is not written";
  for (double x : v) EXPECT_EQ(x, 0.0);

  answer = '?';
  gopt[0] = 4;
  clear_units();
  ASSERT_EQ(run({}), 0);
  EXPECT_EQ(answer, '?');
  EXPECT_EQ(nstreams, -5);
  EXPECT_EQ(std_text().find("Initialize this model"), std::string::npos);

  gopt[0] = 0;
  EXPECT_EQ(run({"Q"}), 1);
  EXPECT_EQ(run({"Y", "QUIT"}), 1);
}

}  // namespace
