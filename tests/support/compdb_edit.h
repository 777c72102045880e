// The host's component data with pieces taken out, for tests of models that
// look components up: the database file's text with whole components
// removed (by abbreviation) or aliases dropped, loaded in place of it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/components/compdb.h"
#include "tests/support/host_fixture.h"

namespace fcctest {

// A field of a component given another value: {abbreviation, key, value}.
struct FieldValue {
  std::string component, key, value;
};

// Load data/components.dat without the components whose abbreviation is
// in DROP, with the alias lines for which DROP_ALIAS is true removed and
// the fields of SET given their values.
inline void load_components_without(const std::vector<std::string>& drop,
                                    const std::function<bool(std::string_view)>& drop_alias = nullptr,
                                    const std::vector<FieldValue>& set = {}) {
  std::istringstream in(read_file(std::string(FCC_SOURCE_DIR) + "/data/components.dat"));
  std::string out, line;
  bool skipping = false;
  std::string current;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key, value;
    words >> key >> value;
    if (key == "component") {
      skipping = false;
      current = value;
      for (const std::string& d : drop) skipping = skipping || d == value;
    }
    for (const FieldValue& fv : set)
      if (fv.component == current && fv.key == key) line = "  " + key + " " + fv.value;
    const bool alias = key == "alias" && drop_alias && drop_alias(line);
    if (!skipping && !alias) out += line + "\n";
    if (key == "end") skipping = false;
  }
  std::string error;
  ASSERT_TRUE(eqhost::comp::load_text(out, "edited components", &error)) << error;
}

}  // namespace fcctest
