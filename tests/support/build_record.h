// The build record of a model that a test built by calling its builder
// itself (not through fccbuild, which writes the record): what the build
// command would write beside the model files made from the model's .CFG.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/tools/buildrecord.h"
#include "tests/support/host_fixture.h"

namespace fcctest {

// NAME.mbr in DIR: the record of NAME.CFG and of the model files of NAME
// there, as they are.
inline void write_build_record(const std::filesystem::path& dir, const std::string& name) {
  namespace rec = eqhost::buildrecord;
  std::vector<std::pair<std::string, std::string>> files;
  for (eqhost::mdl::Kind k : eqhost::mdl::kKinds) {
    const std::string f = eqhost::find_existing(dir.string(), name, eqhost::mdl::extension(k));
    if (!f.empty()) files.emplace_back(f, read_file(f));
  }
  std::string why;
  const auto digests = rec::file_digests(files, &why);
  ASSERT_TRUE(digests) << why;
  const std::string cfg = eqhost::find_existing(dir.string(), name, "CFG");
  ASSERT_FALSE(cfg.empty()) << name << " has no configuration";
  std::ofstream(dir / (name + "." + std::string(rec::kExtension)), std::ios::binary)
      << rec::built_from(std::filesystem::path(cfg).filename().string(), read_file(cfg), *digests);
}

}  // namespace fcctest
