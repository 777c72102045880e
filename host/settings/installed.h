// Where the host finds the files installed with it (the component data, the
// docs): by their paths under the installation's prefix, from the folder of
// the host library in this process. An installed tree holds the library in
// PREFIX/lib and the files under PREFIX/share; the build tree lays the same
// files out under share/ beside its libraries, so a program finds them from
// either tree and from no source tree.
#pragma once

#include <string>
#include <string_view>

namespace eqhost::installed {

// The component data and the docs, as paths under the prefix.
inline constexpr std::string_view kComponents = "share/fccmodels/components.dat";
inline constexpr std::string_view kDocs = "share/doc/fccmodels";

// The file (or folder) REL under the prefix: the library's own folder (the
// build tree) or the folder above it (an installed tree), the first that
// holds it, its path made plain; "" when neither does or the library's
// folder is not known.
std::string find(std::string_view rel);

// Where an installed tree would hold REL (for a message when find gives "").
std::string expected(std::string_view rel);

// A file of the docs by its path in the source tree's layout
// ("docs/runner.md", "README.md"), which the installed docs keep: its
// installed path when the docs are found, else REL as it is.
std::string docs_file(std::string_view rel);

}  // namespace eqhost::installed
