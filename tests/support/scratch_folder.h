// A new folder of the calling test's own for its files: made by mkdtemp
// under the temporary folder (TMPDIR, else the system's), so that no other
// run, user or link has it, and a run can be kept apart from others by its
// TMPDIR.
#pragma once

#include <filesystem>
#include <string_view>

namespace fcctest {

// A new, empty folder <temporary folder>/PREFIX-XXXXXX (absolute, mode 0700);
// the caller removes it. Where it cannot be made the calling test fails, by
// an exception, so that nothing after the call runs without its folder.
std::filesystem::path scratch_folder(std::string_view prefix);

}  // namespace fcctest
