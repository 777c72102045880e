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
// library's builders (host/tools/buildcmd.cpp), called in its calling form
// and found in libfccmodels.so. Exit status 0 when the model was generated,
// 1 when it was not (or the dialogue was left), 2 for a wrong command line,
// a builder that is not one of the library's, or a library that cannot be
// loaded or lacks it.
#include <string>
#include <vector>

#include "host/tools/buildcmd.h"
#include "host/tools/dispatch.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return eqhost::buildcmd::command(args, eqhost::buildcmd::library_builders(),
                                   [](const std::string& routine, std::string* why) {
                                     return eqhost::runner::load_model_routine(routine, why);
                                   });
}
