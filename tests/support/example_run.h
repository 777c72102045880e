// Example folders copied into a test's directory and the build's programs
// (fccbuild, fccplant) run in them, as a user runs them from a shell.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace fcctest {

// Copies of examples/FOLDER, for each of FOLDERS, into DIR/FOLDER (their
// reports left out), side by side as the examples' answers name them.
inline void copy_example_folders(const std::filesystem::path& dir, std::initializer_list<const char*> folders) {
  namespace fs = std::filesystem;
  for (const char* folder : folders) {
    fs::create_directories(dir / folder);
    for (const auto& e : fs::directory_iterator(fs::path(FCC_SOURCE_DIR) / "examples" / folder))
      if (e.path().extension() != ".rpt") fs::copy_file(e.path(), dir / folder / e.path().filename());
  }
}

// The program at PROGRAM run with ARGS in the folder HERE, its console in
// HERE/out.txt and HERE/err.txt; its exit status (-1 when it did not exit).
inline int run_program_at(const std::filesystem::path& here, const std::filesystem::path& program,
                          const std::string& args) {
  const std::string cmd =
      "cd '" + here.string() + "' && '" + program.string() + "' " + args + " >out.txt 2>err.txt </dev/null";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The build's program NAME, the same way.
inline int run_program(const std::filesystem::path& here, const std::string& name, const std::string& args) {
  return run_program_at(here, std::filesystem::path(FCC_BINARY_DIR) / name, args);
}

}  // namespace fcctest
