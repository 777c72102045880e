// A derivative routine called with more than 100 directions stops the
// process with its one-line message on standard output.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/host_fixture.h"
#include "tests/support/scratch_folder.h"

namespace fcctest {

inline void expect_stops_with_message(const std::function<void()>& call, const std::string& tag) {
  const std::filesystem::path folder = scratch_folder("fcc_stop");
  const std::string path = (folder / ("stop_" + tag + ".txt")).string();
  EXPECT_EXIT(
      {
        if (std::freopen(path.c_str(), "w", stdout) == nullptr) std::_Exit(9);
        call();
        std::_Exit(0);  // not reached when the routine stops
      },
      testing::ExitedWithCode(1), "")
      << tag;
  EXPECT_EQ(read_file(path), " Parameter g_p_ is greater than g_pmax_\n") << tag;
  std::filesystem::remove_all(folder);
}

}  // namespace fcctest
