// The yield model's design case as a stored model of its inlet streams.
#include "tests/support/rryl_case.h"
#include "tests/support/stream_seed.h"

namespace fcctest {

bool write_rryl_design_seed(const std::filesystem::path& dir, const std::string& name, eqs_int nz, std::string* why) {
  const std::vector<double> v = rryl_design_buffer(nz);
  StreamSeed seed;
  seed.title = "Reactor design case";
  std::size_t pos = 0;
  for (eqs_int k = 1; k <= 15 + 2 * nz; ++k) {
    SeedStream s;
    s.number = static_cast<int>(k);
    for (eqs_int j = 0; j < rryl_stream_values(k); ++j)
      s.variables.push_back({"S" + std::to_string(k) + "_" + std::to_string(j + 1), v[pos++], ""});
    seed.streams.push_back(s);
  }
  return write_stream_seed(dir, name, seed, why);
}

}  // namespace fcctest
