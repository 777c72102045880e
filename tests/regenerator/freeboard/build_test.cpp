// The freeboard's console builder and its model files: the description of
// the default configuration, the build levels and trace levels, the count
// boxes, the builder's texts and the workspace checks.
#include <algorithm>
#include <sstream>

#include "host/modelfiles.h"
#include "tests/regenerator/freeboard/fb_build.h"

namespace {

using namespace fbtest;
namespace mdl = eqhost::mdl;

class FreeboardBuild : public FreeboardBuildTest {};

TEST_F(FreeboardBuild, DefaultConfigurationFromTheSeeds) {
  seeds();
  write_file("FREEBRD.CFG", "MODEL TYPE = RGFB\nTITLE = Freeboard\n");
  testing::internal::CaptureStdout();
  build(from_seeds("FREEBRD"));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(std_text().find("successfully generated"), std::string::npos) << std_text() << message_file("FREEBRD");
  EXPECT_EQ(out, "  Writing the MSD File ...\n  Writing the MPD File ...\n");
  std::string why;
  const auto v = mdl::read_variables(dir().string() + "/", "FREEBRD", &why);
  ASSERT_TRUE(v) << why;
  EXPECT_EQ(v->nvar, 1416);
  EXPECT_EQ(v->neqn, 1361);
}

}  // namespace
