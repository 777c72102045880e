// fccbuild: generate a model's files at the console with its family's
// console builder.
//
//   fccbuild BUILDER                 answers typed at the console
//   fccbuild BUILDER --answers FILE  answers taken from FILE, one a line
//   --units SET                      the host's unit set (METRIC or ENGLISH,
//                                    the default), as the plant will be run
//   fccbuild --help                  what it does, its options and builders
//
// BUILDER is the builder's exported name (EQS_CSRCMAK, ...): one of the
// builders the family table of libfccmodels.so lists, called in its calling
// form and found in the library. Exit status 0 when the model was generated,
// 1 when it was not (or the dialogue was left), 2 for a wrong command line,
// a builder that is not one of the library's, or a library that cannot be
// loaded or lacks it.
#include <cstdio>
#include <string>
#include <vector>

#include "host/tools/buildcmd.h"
#include "host/programs/dispatch.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string unread;
  const auto builders = eqhost::buildcmd::library_builders(&unread);
  if (builders.empty()) {
    std::fprintf(stderr, "fccbuild: the model library's builders cannot be read: %s\n", unread.c_str());
    return 2;
  }
  return eqhost::buildcmd::command(args, builders,
                                   [](const std::string& routine, std::string* why) {
                                     return eqhost::programs::load_model_routine(routine, why);
                                   });
}
