// fccfixed: write the model files of a block whose model description the
// host holds (the equilibrium-catalyst balance, the effluent calculation,
// the lump-property model and the correlation models).
//
//   fccfixed ROUTINE NAME [--units METRIC|ENGLISH]
//   fccfixed --help      what it does, its options and routines
//
// writes NAME.mvd, NAME.mpd, NAME.msd and NAME.ppd in the working folder:
// the layout's variables and equations (the rows of the family table of
// libfccmodels.so, read by host/tools/fixedlayouts.cpp), the start of the
// block and the pattern taken from the routine of the library. Exit status 0 written (what its clearing up left
// said first), 1 not written or put in place but maybe not on the disk, 2 a wrong command line or a routine
// without a layout.
#include <cstdio>
#include <string>
#include <vector>

#include "host/programs/dispatch.h"
#include "host/programs/families.h"
#include "host/tools/fixedlayouts.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string unread;
  if (eqhost::programs::table(&unread).empty()) {
    std::fprintf(stderr, "fccfixed: the model library's layouts cannot be read: %s\n", unread.c_str());
    return 2;
  }
  return eqhost::fixed::command(args, [](const std::string& routine, std::string* why) {
    return eqhost::programs::load_model_routine(routine, why);
  });
}
