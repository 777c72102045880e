// The test fixture of the freeboard's programs: a fresh host, a freeboard
// model whose configuration file and collocation data are written into the
// model directory, set up through the dispatcher and the host's driver.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rgfb_block.h"

namespace fbtest {

namespace fb = fcctest::rgfb;

class FreeboardTest : public fcctest::HostTest {
 protected:
  // A block of model NAME on the splines S: its configuration (with EXTRA
  // statements) and collocation data written, made the current model.
  std::unique_ptr<fb::Block> block(const fb::Splines& s, std::string_view extra = {},
                                   const std::string& name = "FREEBRD") {
    write_file(name + ".CFG", fb::cfg_text(s, extra));
    EXPECT_TRUE(fb::write_mcd(model_dir(), name, s));
    auto b = std::make_unique<fb::Block>(name, s);
    b->select();
    return b;
  }
  // The same, set up (mode 1); the set-up must succeed.
  std::unique_ptr<fb::Block> set_up(const fb::Splines& s, std::string_view extra = {},
                                    const std::string& name = "FREEBRD") {
    auto b = block(s, extra, name);
    EXPECT_EQ(b->call(1), 1) << std_text();
    return b;
  }
};

}  // namespace fbtest
